// A child frame as the person-file frames will lay theirs out, in the real
// main frame: a fixed splitter with two pages in row 0, a form in row 1
// whose bottom edge carries a tab strip, one tab per page. A click on a
// tab switches the page row to that tab's view id.

#include "controls/splitter/CMultiViewSplitter.h"
#include "controls/tabs/CTab.h"

#include "platform/afx/CView.h"
#include "platform/display/CHeadlessDisplay.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr COLORREF kRed = RGB(220, 40, 40);
constexpr COLORREF kBlue = RGB(40, 60, 220);
constexpr COLORREF kFormGrey = RGB(200, 200, 200);
constexpr ULONGLONG kRedId = 1;
constexpr ULONGLONG kBlueId = 2;

class CFilledView : public CView {
protected:
    virtual COLORREF Colour() const = 0;
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, Colour());
    }
};

class CRedPageView : public CFilledView {
    DECLARE_DYNCREATE(CRedPageView)
    COLORREF Colour() const override { return kRed; }
};
IMPLEMENT_DYNCREATE(CRedPageView, CView)

class CBluePageView : public CFilledView {
    DECLARE_DYNCREATE(CBluePageView)
    COLORREF Colour() const override { return kBlue; }
};
IMPLEMENT_DYNCREATE(CBluePageView, CView)

CMultiViewSplitter* g_pSplitter = nullptr;

// The form row: its tab strip names the pages and switches between them,
// as the intervals bar's strip will.
class CTabbedFormView : public CFilledView {
    DECLARE_DYNCREATE(CTabbedFormView)
    DECLARE_MESSAGE_MAP()
public:
    CTabIntervals strip;

protected:
    COLORREF Colour() const override { return kFormGrey; }
    void OnInitialUpdate() override
    {
        CFilledView::OnInitialUpdate();
        if (strip.GetSafeHwnd() == nullptr && strip.Create(this, nullptr, ::GetSysColor(COLOR_BTNFACE))) {
            strip.InsertItem(-1, "Red page", static_cast<DWORD>(kRedId), 1);
            strip.InsertItem(-1, "Blue page", static_cast<DWORD>(kBlueId), 1);
            strip.SetCurSel(1);
        }
    }
    // The strip sends its clicks on here, in its own coordinates.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        const int nBefore = strip.GetCurSel();
        strip.OnLButtonDown(nFlags, point);
        const int nNow = strip.GetCurSel();
        if (nNow != nBefore && nNow >= 0 && g_pSplitter != nullptr)
            g_pSplitter->SwitchView(strip.GetItemData(nNow));
    }
};
IMPLEMENT_DYNCREATE(CTabbedFormView, CView)
BEGIN_MESSAGE_MAP(CTabbedFormView, CFilledView)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class CPagesChildFrame : public CMDIChildWnd {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kFormHeight = 60;
    CMultiViewSplitter splitter;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        if (!splitter.CreateStatic(this, 2, 1))
            return FALSE;
        // The last page added is the one shown.
        if (splitter.AddView(1, 0, RUNTIME_CLASS(CTabbedFormView), 0, pContext) == CMultiViewSplitter::kNoView ||
            splitter.AddView(0, 0, RUNTIME_CLASS(CRedPageView), kRedId, pContext) == CMultiViewSplitter::kNoView ||
            splitter.AddView(0, 0, RUNTIME_CLASS(CBluePageView), kBlueId, pContext) == CMultiViewSplitter::kNoView)
            return FALSE;
        m_bMade = true;
        return TRUE;
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CMDIChildWnd::OnSize(nType, cx, cy);
        if (m_bMade && nType != SIZE_MINIMIZED) {
            CRect client;
            GetClientRect(&client);
            splitter.SetRowInfo(0, std::max(0, client.Height() - 3 - kFormHeight), 0);
            splitter.RecalcLayout();
        }
    }

private:
    bool m_bMade = false;
};
BEGIN_MESSAGE_MAP(CPagesChildFrame, CMDIChildWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

class PagesChildFrameTest : public ShownMainFrameTest {
protected:
    void TearDown() override
    {
        g_pSplitter = nullptr;
        ShownMainFrameTest::TearDown();
    }
};

// The colour at the middle of a window, from a screenshot of the screen.
COLORREF MiddleOf(const testsupport::PngPixels& shot, CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    const CPoint mid = rect.CenterPoint();
    return shot.At(mid.x, mid.y);
}

// The screen columns a tab takes on the middle row of its strip, one
// pixel high.
CRect TabSpan(CTab& strip, int nTab)
{
    CRect client;
    strip.GetClientRect(&client);
    const int y = client.Height() / 2;
    int x = client.left;
    while (x < client.right && strip.HitTest(x, y) != nTab)
        ++x;
    int xEnd = x;
    while (xEnd < client.right && strip.HitTest(xEnd, y) == nTab)
        ++xEnd;
    CRect span(x, y, xEnd, y + 1);
    strip.ClientToScreen(&span);
    return span;
}

TEST_F(PagesChildFrameTest, AClickOnTheSecondTabShowsItsPageInTheChildFrame)
{
    auto* pChild = new CPagesChildFrame;
    CCreateContext context;   // views without a document
    ASSERT_TRUE(pChild->Create(nullptr, "Pages", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 460),
                               m_pFrame, nullptr, 0, &context));
    g_pSplitter = &pChild->splitter;
    pChild->InitialUpdateFrame(nullptr, TRUE);
    Pump();

    ULONGLONG nShown = 0;
    ASSERT_NE(pChild->splitter.GetPaneView(0, 0, nShown), nullptr);
    EXPECT_EQ(nShown, kBlueId);
    ULONGLONG nForm = 99;
    auto* pForm = dynamic_cast<CTabbedFormView*>(pChild->splitter.GetPaneView(1, 0, nForm));
    ASSERT_NE(pForm, nullptr);
    ASSERT_NE(pForm->strip.GetSafeHwnd(), nullptr);

    // The strip lies along the form's bottom edge at its full width.
    CRect formRect;
    CRect stripRect;
    pForm->GetWindowRect(&formRect);
    pForm->strip.GetWindowRect(&stripRect);
    EXPECT_EQ(stripRect.bottom, formRect.bottom);
    EXPECT_EQ(stripRect.Width(), formRect.Width());

    const std::string before = shelltest::ScreenshotPath("morvex_pages_frame", "blue.png");
    ASSERT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(before.c_str()));
    const testsupport::PngPixels shotBefore(before);
    ASSERT_TRUE(shotBefore.Ok());
    EXPECT_EQ(MiddleOf(shotBefore, pChild->splitter.GetView(kBlueId)), kBlue);

    // Click the middle of the first tab ("Red page"), found by the strip's hit test.
    const CRect redTab = TabSpan(pForm->strip, 0);
    const CRect blueTab = TabSpan(pForm->strip, 1);
    ASSERT_FALSE(redTab.IsRectEmpty()) << "no first tab on the strip";
    ASSERT_FALSE(blueTab.IsRectEmpty()) << "no second tab on the strip";
    const POINT pt = redTab.CenterPoint();
    CHeadlessDisplay::ClickAt(pt, VK_LBUTTON);
    Pump();

    EXPECT_EQ(pForm->strip.GetCurSel(), 0);
    nShown = 0;
    CWnd* pShown = pChild->splitter.GetPaneView(0, 0, nShown);
    ASSERT_NE(pShown, nullptr);
    EXPECT_EQ(nShown, kRedId);
    EXPECT_TRUE(pShown->IsWindowVisible());
    EXPECT_FALSE(pChild->splitter.GetView(kBlueId)->IsWindowVisible());

    const std::string after = shelltest::ScreenshotPath("morvex_pages_frame", "red.png");
    ASSERT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(after.c_str()));
    const testsupport::PngPixels shotAfter(after);
    ASSERT_TRUE(shotAfter.Ok());
    EXPECT_EQ(MiddleOf(shotAfter, pShown), kRed) << after;
    // The current tab is drawn white, the other in the strip's colour.
    const auto white = [](COLORREF c) { return c == RGB(255, 255, 255); };
    EXPECT_GT(shotAfter.Count(redTab, white), redTab.Width() * redTab.Height() / 3) << after;
    EXPECT_EQ(shotAfter.Count(blueTab, white), 0) << after;
    EXPECT_GT(shotBefore.Count(blueTab, white), blueTab.Width() * blueTab.Height() / 3) << before;
}

}  // namespace
