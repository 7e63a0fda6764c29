// Scroll views: sizes and positions in logical units (y <= 0 in
// MM_LOMETRIC), the default page and line steps, the bars following the
// window's size, line/page/thumb/wheel scrolling, OnPrepareDC's origin, and
// a drawing that moves on screen as the view scrolls.

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CScrollView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Black block at logical (100, -100)-(300, -300) in MM_LOMETRIC: 1 to 3 cm
// from the document's top left corner.
class CPageView : public CScrollView {
    DECLARE_DYNCREATE(CPageView)
public:
    using CScrollView::m_bCenter;

protected:
    void OnDraw(CDC* pDC) override
    {
        CBrush black(RGB(0, 0, 0));
        CRect block(100, -100, 300, -300);
        pDC->FillRect(&block, &black);
    }
};
IMPLEMENT_DYNCREATE(CPageView, CScrollView)

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// Screen pixels for a length in 0.1 mm at 96 dpi, rounded as the mapping does.
int LoMetricToPixels(int tenthsOfMm)
{
    return (tenthsOfMm * 96 + 127) / 254;
}

class CScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        ASSERT_EQ(GetHeadlessDisplay()->GetDpi(), 96);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        previousUi_ = &AfxGetUiServices();
        AfxSetUiServices(&ui_);
        app_ = std::make_unique<CWinApp>("Scroll Test");

        // A frame whose only pane is the view, sized so that the view's
        // client area is 400 x 300 without bars.
        frame_ = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPageView);
        ASSERT_TRUE(frame_->Create(nullptr, "Scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 600, 500),
                                   nullptr, nullptr, 0, &context));
        view_ = static_cast<CPageView*>(frame_->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view_, nullptr);
        SizeViewClient(400, 300);
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        app_.reset();
        AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    // Sizes the view so that its client area without bars is cx x cy.
    void SizeViewClient(int cx, int cy)
    {
        CRect window, client;
        view_->GetWindowRect(&window);
        view_->GetClientRect(&client);
        int extraX = window.Width() - client.Width();
        int extraY = window.Height() - client.Height();
        const DWORD style = view_->GetStyle();
        if ((style & WS_VSCROLL) != 0)
            extraX -= ::GetSystemMetrics(SM_CXVSCROLL);
        if ((style & WS_HSCROLL) != 0)
            extraY -= ::GetSystemMetrics(SM_CYHSCROLL);
        view_->SetWindowPos(nullptr, 0, 0, cx + extraX, cy + extraY, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
    }

    void VScroll(UINT code, UINT pos = 0)
    {
        view_->SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), 0);
        Pump();
    }

    bool HasBar(DWORD bar) const { return (view_->GetStyle() & bar) != 0; }

    std::unique_ptr<CWinApp> app_;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    CFrameWnd* frame_ = nullptr;
    CPageView* view_ = nullptr;
};

TEST_F(CScrollViewTest, TextModeSizesStepsAndScrolling)
{
    view_->SetScrollSizes(MM_TEXT, CSize(1000, 2000));
    int mode = 0;
    SIZE total{}, page{}, line{};
    view_->GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(mode, MM_TEXT);
    EXPECT_EQ(total.cx, 1000);
    EXPECT_EQ(total.cy, 2000);
    // A page is a tenth of the total, a line a tenth of the page.
    EXPECT_EQ(page.cy, 200);
    EXPECT_EQ(line.cy, 20);
    EXPECT_EQ(page.cx, 100);
    EXPECT_EQ(line.cx, 10);
    EXPECT_TRUE(HasBar(WS_VSCROLL));
    EXPECT_TRUE(HasBar(WS_HSCROLL));

    VScroll(SB_LINEDOWN);
    EXPECT_EQ(view_->GetScrollPosition(), CPoint(0, 20));
    VScroll(SB_PAGEDOWN);
    EXPECT_EQ(view_->GetScrollPosition(), CPoint(0, 220));
    VScroll(SB_LINEUP);
    EXPECT_EQ(view_->GetScrollPosition().y, 200);
    VScroll(SB_THUMBTRACK, 777);
    EXPECT_EQ(view_->GetScrollPosition().y, 777);
    // The bottom is the total less the client height (the horizontal bar is shown).
    CRect client;
    view_->GetClientRect(&client);
    VScroll(SB_BOTTOM);
    EXPECT_EQ(view_->GetScrollPosition().y, 2000 - client.Height());
    VScroll(SB_PAGEDOWN);
    EXPECT_EQ(view_->GetScrollPosition().y, 2000 - client.Height());
    VScroll(SB_TOP);
    EXPECT_EQ(view_->GetScrollPosition().y, 0);
    view_->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(view_->GetScrollPosition(), CPoint(100, 0));

    // The wheel: three lines a notch.
    view_->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(view_->GetScrollPosition(), CPoint(100, 60));

    view_->ScrollToPosition(CPoint(-50, 5000));
    EXPECT_EQ(view_->GetScrollPosition(), CPoint(0, 2000 - client.Height()));
}

TEST_F(CScrollViewTest, LoMetricPositionsAreLogicalWithYAtOrBelowZero)
{
    // An A4 page, as the report views show it.
    view_->SetScrollSizes(MM_LOMETRIC, CSize(2100, 2970));
    EXPECT_EQ(view_->GetTotalSize(), CSize(2100, 2970));
    int mode = 0;
    SIZE total{}, page{}, line{};
    view_->GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(total.cx, LoMetricToPixels(2100));   // 794
    EXPECT_EQ(total.cy, LoMetricToPixels(2970));   // 1123
    EXPECT_EQ(page.cy, total.cy / 10);
    EXPECT_EQ(line.cy, page.cy / 10);
    EXPECT_EQ(view_->GetScrollPosition(), CPoint(0, 0));

    // A page down moves by the page: 112 pixels, -296 in 0.1 mm.
    VScroll(SB_PAGEDOWN);
    EXPECT_EQ(view_->GetDeviceScrollPosition().y, page.cy);
    EXPECT_EQ(view_->GetScrollPosition().y, -(page.cy * 254 + 48) / 96);
    EXPECT_LE(view_->GetScrollPosition().y, 0);

    // Logical positions in, the same logical positions out (to the pixel).
    view_->ScrollToPosition(CPoint(0, -1000));
    EXPECT_EQ(view_->GetDeviceScrollPosition().y, LoMetricToPixels(1000));
    EXPECT_NEAR(view_->GetScrollPosition().y, -1000, 2);
    // A positive y is above the document: the top.
    view_->ScrollToPosition(CPoint(0, 500));
    EXPECT_EQ(view_->GetScrollPosition().y, 0);

    // OnPrepareDC puts the scroll position at the client's top left corner.
    view_->ScrollToPosition(CPoint(200, -700));
    const CPoint logical = view_->GetScrollPosition();
    CClientDC dc(view_);
    view_->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    EXPECT_EQ(dc.GetViewportOrg(), -view_->GetDeviceScrollPosition());
    CPoint origin = logical;
    dc.LPtoDP(&origin);
    EXPECT_NEAR(origin.x, 0, 1);
    EXPECT_NEAR(origin.y, 0, 1);
    // Printing: no scroll offset.
    dc.m_bPrinting = TRUE;
    view_->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    dc.m_bPrinting = FALSE;
}

TEST_F(CScrollViewTest, BarsFollowTheClientSizeAndThePositionStaysInRange)
{
    view_->SetScrollSizes(MM_TEXT, CSize(500, 400));
    EXPECT_TRUE(HasBar(WS_HSCROLL));
    EXPECT_TRUE(HasBar(WS_VSCROLL));
    VScroll(SB_BOTTOM);
    EXPECT_GT(view_->GetScrollPosition().y, 0);

    // Room for everything: no bars, back at the origin.
    SizeViewClient(600, 500);
    EXPECT_FALSE(HasBar(WS_HSCROLL));
    EXPECT_FALSE(HasBar(WS_VSCROLL));
    EXPECT_EQ(view_->GetScrollPosition(), CPoint(0, 0));
    VScroll(SB_LINEDOWN);
    EXPECT_EQ(view_->GetScrollPosition(), CPoint(0, 0));

    // Wide enough but not high enough: only the vertical bar.
    SizeViewClient(560, 300);
    EXPECT_FALSE(HasBar(WS_HSCROLL));
    EXPECT_TRUE(HasBar(WS_VSCROLL));
    VScroll(SB_BOTTOM);
    EXPECT_EQ(view_->GetScrollPosition().y, 100);
    // Growing keeps the position within the new, smaller range.
    SizeViewClient(560, 350);
    EXPECT_EQ(view_->GetScrollPosition().y, 50);

    // The vertical bar itself makes the width too small: both bars.
    SizeViewClient(505, 300);
    EXPECT_TRUE(HasBar(WS_HSCROLL));
    EXPECT_TRUE(HasBar(WS_VSCROLL));
}

TEST_F(CScrollViewTest, ScrolledDrawingMovesOnTheScreenshot)
{
    view_->SetScrollSizes(MM_LOMETRIC, CSize(2100, 2970));
    frame_->UpdateWindow();
    Pump();

    CRect frameRect;
    frame_->GetWindowRect(&frameRect);
    // The block's top left corner in the frame's surface.
    auto blockCorner = [&](int scrollY) {
        CPoint pt(LoMetricToPixels(100), LoMetricToPixels(100) - scrollY);
        view_->ClientToScreen(&pt);
        return CPoint(pt.x - frameRect.left, pt.y - frameRect.top);
    };

    const std::string before = ::testing::TempDir() + "scrollview_top.png";
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(frame_->m_hWnd, before.c_str()));
    {
        testsupport::PngPixels png(before);
        ASSERT_TRUE(png.Ok());
        const CPoint c = blockCorner(0);
        EXPECT_EQ(png.At(c.x + 2, c.y + 2), RGB(0, 0, 0));
        EXPECT_EQ(png.At(c.x - 2, c.y - 2), RGB(255, 255, 255));
    }

    // Scrolled down by 20 pixels the block is 20 pixels higher up: its
    // old lower part is white now.
    VScroll(SB_THUMBTRACK, 20);
    frame_->UpdateWindow();
    Pump();
    const std::string after = ::testing::TempDir() + "scrollview_scrolled.png";
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(frame_->m_hWnd, after.c_str()));
    testsupport::PngPixels png(after);
    ASSERT_TRUE(png.Ok());
    const CPoint c = blockCorner(20);
    const int height = LoMetricToPixels(200);
    EXPECT_EQ(png.At(c.x + 2, c.y + 2), RGB(0, 0, 0));
    EXPECT_EQ(png.At(c.x - 2, c.y - 2), RGB(255, 255, 255));
    EXPECT_EQ(png.At(c.x + 2, c.y + height - 2), RGB(0, 0, 0));
    EXPECT_EQ(png.At(c.x + 2, c.y + height + 4), RGB(255, 255, 255));
}

}  // namespace
