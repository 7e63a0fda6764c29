// The resizable docking bar: dragging the edge that faces the view and the
// edge between two bars of a row, the sizes through the registry file into
// a new frame, the close button (the hook a derived bar sees, then hidden),
// the hosted child filling the client, and a frame with a bar on every side.

#include "platform/afx/CSizingControlBar.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CDockBar.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/Registry.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/platform/base/TempConfigHome.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kViewColour = RGB(255, 255, 255);
constexpr COLORREF kHostedColour = RGB(40, 90, 160);

class CWhiteView : public CView {
    DECLARE_DYNCREATE(CWhiteView)
protected:
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, kViewColour);
    }
};
IMPLEMENT_DYNCREATE(CWhiteView, CView)

// What the program's view bar does with the kit: a press on the close
// button clears its enabled flag, and the bar hosts one child window.
class CHostBar : public CSizingControlBarG {
    DECLARE_MESSAGE_MAP()
public:
    BOOL m_bEnabled = TRUE;
    int m_nClosed = 0;
    CWnd m_wndHosted;

    void OnCloseButton() override
    {
        ++m_nClosed;
        CSizingControlBarG::OnCloseButton();
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CSizingControlBarG::OnCreate(lpcs) == -1)
            return -1;
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &::DefWindowProc;
            wc.hbrBackground = ::CreateSolidBrush(kHostedColour);
            wc.lpszClassName = "SizingTestHosted";
            return RegisterClass(&wc) != 0;
        }();
        (void)registered;
        return m_wndHosted.Create("SizingTestHosted", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, 0, 0), this, 0)
                   ? 0
                   : -1;
    }
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point)
    {
        if (nHitTest == HTCLOSE)
            m_bEnabled = FALSE;
        CSizingControlBarG::OnNcLButtonDown(nHitTest, point);
    }
};

BEGIN_MESSAGE_MAP(CHostBar, CSizingControlBarG)
    ON_WM_CREATE()
    ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// The main frame's end posts WM_QUIT, which would stop every later pump.
void DropQuit()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// Press, move in steps and release, each handled before the next comes
// (the press takes the capture, which changes where the moves go).
void Drag(POINT from, POINT to)
{
    CHeadlessDisplay::PressAt(from);
    Pump();
    for (int i = 1; i <= 4; ++i) {
        CHeadlessDisplay::MoveTo(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        Pump();
    }
    CHeadlessDisplay::ReleaseAt(to);
    Pump();
}

std::string Str(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

CRect WindowRect(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

CRect ClientOnScreen(CWnd& wnd)
{
    CRect rect;
    wnd.GetClientRect(&rect);
    wnd.ClientToScreen(&rect);
    return rect;
}

class CSizingControlBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        previousUi_ = &AfxGetUiServices();
        AfxSetUiServices(&ui_);
        app_ = std::make_unique<CWinApp>("Sizing Test");
        app_->SetRegistryKey("Sizing Test Co");
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        Pump();
        DropQuit();
        AfxDeleteTempMaps();
        bars_.clear();
        app_.reset();
        AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    // A frame with a view and n sizing bars (ids 700 + i) of 120 x 150.
    CFrameWnd* MakeFrame(int n, BOOL bGripper = TRUE, CRect rect = CRect(100, 100, 600, 500))
    {
        auto* frame = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CWhiteView);
        if (!frame->Create(nullptr, "Sizing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, nullptr, 0, &context))
            return nullptr;
        frame->EnableDocking(CBRS_ALIGN_ANY);
        bars_.clear();
        for (int i = 0; i < n; ++i) {
            auto bar = std::make_unique<CHostBar>();
            CString title;
            title.Format("Bar %d", i);
            if (!bar->Create(title, frame, CSize(120, 150), bGripper, 700 + static_cast<UINT>(i),
                             WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_SIZE_DYNAMIC))
                return nullptr;
            bar->EnableDocking(CBRS_ALIGN_ANY);
            bars_.push_back(std::move(bar));
        }
        app_->m_pMainWnd = frame;
        Pump();
        return frame;
    }
    CHostBar& Bar(int i) { return *bars_[static_cast<std::size_t>(i)]; }
    // Two bars in one column on the left.
    void DockColumn(CFrameWnd* frame)
    {
        frame->DockControlBar(&Bar(0), AFX_IDW_DOCKBAR_LEFT);
        frame->RecalcLayout();
        CRect below = WindowRect(Bar(0));
        below.OffsetRect(1, 1);
        frame->DockControlBar(&Bar(1), AFX_IDW_DOCKBAR_LEFT, &below);
        frame->RecalcLayout();
        Pump();
    }
    CRect ViewOnScreen(CFrameWnd* frame) { return WindowRect(*frame->GetDlgItem(AFX_IDW_PANE_FIRST)); }
    CRect FrameClientOnScreen(CFrameWnd* frame) { return ClientOnScreen(*frame); }

    std::unique_ptr<CWinApp> app_;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    std::vector<std::unique_ptr<CHostBar>> bars_;
};

// Two bars in a column share the height; the edge between them moves the
// border (one grows, the other shrinks by as much); the edge facing the
// view widens the whole column and the view gives the space.
TEST_F(CSizingControlBarTest, DraggingEdgesResizesTheBarAndItsNeighbour)
{
    CFrameWnd* frame = MakeFrame(2);
    ASSERT_NE(frame, nullptr);
    DockColumn(frame);
    const CRect client = FrameClientOnScreen(frame);
    CRect r0 = WindowRect(Bar(0));
    CRect r1 = WindowRect(Bar(1));
    EXPECT_EQ(r0.Width(), 120);
    EXPECT_EQ(r0.top, client.top);
    EXPECT_EQ(r1.top, r0.bottom);
    EXPECT_EQ(r1.bottom, client.bottom);
    // The first bar had the column to itself; the second took its share
    // from it in proportion to their lengths.
    EXPECT_EQ(r0.Height() + r1.Height(), client.Height());
    EXPECT_GT(r1.Height(), Bar(1).m_szMinVert.cy);
    EXPECT_EQ(ViewOnScreen(frame).left, client.left + 120);

    // The sizing cursor over the edge, and the drag.
    const CPoint edge(r0.CenterPoint().x, r0.bottom - 2);
    EXPECT_EQ(Bar(0).SendMessage(WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)), HTBOTTOM);
    Drag(edge, edge + CSize(0, 30));
    Pump();
    EXPECT_EQ(WindowRect(Bar(0)).Height(), r0.Height() + 30);
    EXPECT_EQ(WindowRect(Bar(1)).Height(), r1.Height() - 30);
    EXPECT_EQ(WindowRect(Bar(1)).bottom, client.bottom);
    EXPECT_EQ(::GetCapture(), nullptr);

    // A neighbour never goes below its minimum.
    r0 = WindowRect(Bar(0));
    const CPoint edge2(r0.CenterPoint().x, r0.bottom - 2);
    Drag(edge2, CPoint(edge2.x, client.bottom + 50));
    Pump();
    EXPECT_EQ(WindowRect(Bar(1)).Height(), Bar(1).m_szMinVert.cy);

    const CPoint side(r0.right - 2, r0.top + 40);
    EXPECT_EQ(Bar(0).SendMessage(WM_NCHITTEST, 0, MAKELPARAM(side.x, side.y)), HTRIGHT);
    Drag(side, side + CSize(40, 0));
    Pump();
    EXPECT_EQ(WindowRect(Bar(0)).Width(), 160);
    EXPECT_EQ(WindowRect(Bar(1)).Width(), 160);
    EXPECT_EQ(ViewOnScreen(frame).left, client.left + 160);

    // The last bar of the column has no edge below; the client is inside
    // the live edges.
    const CRect r1now = WindowRect(Bar(1));
    EXPECT_NE(Bar(1).SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r1now.CenterPoint().x, r1now.bottom - 2)), HTBOTTOM);
}

// The sizes are written under "<profile>-SCBar-<id>" and a new frame (after
// the registry file is read again, as at a restart) gets them back.
TEST_F(CSizingControlBarTest, SizesSurviveARestartThroughTheRegistryFile)
{
    TempConfigHome config;
    {
        CFrameWnd* frame = MakeFrame(2);
        ASSERT_NE(frame, nullptr);
        DockColumn(frame);
        const CRect r0 = WindowRect(Bar(0));
        const CPoint side(r0.right - 2, r0.top + 40);
        Drag(side, side + CSize(55, 0));
        Pump();
        ASSERT_EQ(WindowRect(Bar(0)).Width(), 175);
        CSizingControlBar::GlobalSaveState(frame, "Demo");
        frame->DestroyWindow();
        Pump();
        DropQuit();
        bars_.clear();
    }
    const std::string file = TempConfigHome::ReadAll(config.File());
    EXPECT_NE(file.find("Demo-SCBar-700"), std::string::npos);
    EXPECT_NE(file.find("sizeVertCX"), std::string::npos);
    AfxRegistryReload();

    CFrameWnd* frame = MakeFrame(2);
    ASSERT_NE(frame, nullptr);
    CSizingControlBar::GlobalLoadState(frame, "Demo");
    EXPECT_EQ(Bar(0).m_szVert.cx, 175);
    EXPECT_EQ(Bar(1).m_szVert.cx, 175);
    EXPECT_EQ(Bar(0).m_szHorz, CSize(120, 150));   // untouched sizes stay
    DockColumn(frame);
    EXPECT_EQ(WindowRect(Bar(0)).Width(), 175);
    EXPECT_EQ(ViewOnScreen(frame).left, FrameClientOnScreen(frame).left + 175);
}

// Press and release on the close button: the derived bar sees the press
// (hit test 20) first, then the bar hides and the view takes its place.
TEST_F(CSizingControlBarTest, CloseButtonTellsTheHookAndHidesTheBar)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(frame, nullptr);
    frame->DockControlBar(&Bar(0), AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    Pump();
    const CPoint close = WindowRect(Bar(0)).TopLeft() + Bar(0).CloseButtonRect().CenterPoint();
    EXPECT_EQ(Bar(0).SendMessage(WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
    CHeadlessDisplay::ClickAt(close);
    Pump();
    EXPECT_FALSE(Bar(0).m_bEnabled);
    EXPECT_EQ(Bar(0).m_nClosed, 1);
    EXPECT_FALSE(Bar(0).IsWindowVisible());
    EXPECT_EQ(ViewOnScreen(frame).left, FrameClientOnScreen(frame).left);

    // Without a gripper there is no close button.
    CFrameWnd* plain = MakeFrame(1, FALSE, CRect(150, 150, 550, 450));
    ASSERT_NE(plain, nullptr);
    plain->DockControlBar(&Bar(0), AFX_IDW_DOCKBAR_LEFT);
    plain->RecalcLayout();
    const CRect r = WindowRect(Bar(0));
    EXPECT_EQ(Str(ClientOnScreen(Bar(0))), Str(CRect(r.left, r.top, r.right - Bar(0).m_cxEdge, r.bottom)));
}

// The hosted child fills the client, docked, after a resize and floating.
TEST_F(CSizingControlBarTest, HostedChildFillsTheClient)
{
    CFrameWnd* frame = MakeFrame(1);
    ASSERT_NE(frame, nullptr);
    frame->DockControlBar(&Bar(0), AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    Pump();
    EXPECT_EQ(Bar(0).GetHostedWnd()->m_hWnd, Bar(0).m_wndHosted.m_hWnd);
    EXPECT_EQ(Str(WindowRect(Bar(0).m_wndHosted)), Str(ClientOnScreen(Bar(0))));
    // The band (16) above, the edge (5) on the right.
    const CRect r = WindowRect(Bar(0));
    EXPECT_EQ(Str(ClientOnScreen(Bar(0))),
              Str(CRect(r.left, r.top + CSizingControlBarG::kGripperBand, r.right - 5, r.bottom)));

    const CPoint side(r.right - 2, r.top + 40);
    Drag(side, side + CSize(30, 0));
    Pump();
    EXPECT_EQ(Str(WindowRect(Bar(0).m_wndHosted)), Str(ClientOnScreen(Bar(0))));

    frame->FloatControlBar(&Bar(0), CPoint(650, 120));
    Pump();
    EXPECT_EQ(Bar(0).CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), Bar(0).m_szFloat);
    EXPECT_EQ(WindowRect(Bar(0)).Size(), Bar(0).m_szFloat);
    EXPECT_EQ(Str(WindowRect(Bar(0).m_wndHosted)), Str(ClientOnScreen(Bar(0))));
}

// A bar on each side; the top and bottom ones span the width and carry the
// band on their left, the side ones on their top.
TEST_F(CSizingControlBarTest, ScreenshotWithBarsOnAllFourSides)
{
    CFrameWnd* frame = MakeFrame(4, TRUE, CRect(50, 50, 650, 500));
    ASSERT_NE(frame, nullptr);
    frame->DockControlBar(&Bar(0), AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(&Bar(1), AFX_IDW_DOCKBAR_BOTTOM);
    frame->DockControlBar(&Bar(2), AFX_IDW_DOCKBAR_LEFT);
    frame->DockControlBar(&Bar(3), AFX_IDW_DOCKBAR_RIGHT);
    frame->RecalcLayout();
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Pump();

    const CRect client = FrameClientOnScreen(frame);
    EXPECT_EQ(WindowRect(Bar(0)).Width(), client.Width());
    EXPECT_EQ(WindowRect(Bar(0)).Height(), 150);
    EXPECT_EQ(WindowRect(Bar(2)).Width(), 120);
    EXPECT_EQ(WindowRect(Bar(2)).Height(), client.Height() - 300);

    const std::string path = ::testing::TempDir() + "sizing_bars_four_sides.png";
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(frame->m_hWnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    CRect wnd = WindowRect(*frame);
    auto at = [&](CPoint screen) { return png.At(screen.x - wnd.left, screen.y - wnd.top); };
    EXPECT_EQ(at(ViewOnScreen(frame).CenterPoint()), kViewColour);
    EXPECT_EQ(at(ClientOnScreen(Bar(2)).CenterPoint()), kHostedColour);
    EXPECT_EQ(at(ClientOnScreen(Bar(0)).CenterPoint()), kHostedColour);
    // The band of the left bar is face-coloured round its grip lines.
    const CRect r2 = WindowRect(Bar(2));
    EXPECT_EQ(at(CPoint(r2.left + 1, r2.top + 1)), ::GetSysColor(COLOR_BTNFACE));
}

}  // namespace
