// The tab strip on the headless display, in a framework window standing
// in for the bars that host it: injected clicks on tabs and scroll-bar
// arrows, the parent resized, and the drawing looked at.

#include "controls/tabs/CTab.h"

#include "platform/afx/CWinApp.h"
#include "platform/user/SystemMetrics.h"
#include "tests/support/HeadlessControlsTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kTabColor = RGB(250, 220, 120);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The strip with its drawing state readable.
class CProbeStrip : public CTabIntervals {
public:
    int Width(int nIndex) const { return m_widths[nIndex]; }
    int Offset() const { return m_nScrollOffset; }
    int Total() const { return m_nTotalWidth; }
    CRect Area() const { return CRect(m_rcTabs); }
    // Where tab nIndex's label rectangle starts (the tab's narrow bottom edge).
    int LabelLeft(int nIndex) const
    {
        int x = m_rcTabs.left + m_nScrollOffset + 8;
        for (int i = 0; i < nIndex; ++i)
            x += m_visible[i] != 0 ? m_widths[i] + 14 : 0;
        return x;
    }
};

// A bar as the strip's parent: it records what its own procedure gets,
// and on a click calls the strip's handler with the same arguments and
// reads the selection, as the bars do.
class CStripParent : public CWnd {
public:
    struct Click {
        CPoint point;
        int nCurSel;
    };
    CTab* pStrip = nullptr;
    std::vector<UINT> messages;
    std::vector<Click> clicks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(message);
        if (message == WM_LBUTTONDOWN && pStrip != nullptr) {
            const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            pStrip->OnLButtonDown(static_cast<UINT>(wParam), point);
            clicks.push_back({point, pStrip->GetCurSel()});
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CTabTest : public testsupport::HeadlessControlsTest {
protected:
    void SetUp() override
    {
        HeadlessControlsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The application object puts the pre-translation into the message loop.
        app_ = std::make_unique<CWinApp>("TabStripTest");
        LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_3DFACE + 1)));
        ASSERT_TRUE(parent_.CreateEx(0, lpszClass, "bar", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 260), nullptr, 0));
        ASSERT_TRUE(strip_.Create(&parent_, nullptr, kTabColor));
        parent_.pStrip = &strip_;
        Pump();
    }
    void TearDown() override
    {
        parent_.pStrip = nullptr;
        HeadlessControlsTest::TearDown();
        app_.reset();
    }

    void Fill(const std::vector<const char*>& labels)
    {
        for (std::size_t i = 0; i < labels.size(); ++i)
            strip_.InsertItem(-1, labels[i], static_cast<DWORD>(100 + i), 1);
        Repaint();
    }
    void Repaint()
    {
        strip_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    }
    CWnd* ScrollBar() { return strip_.GetDlgItem(CTab::kScrollBarId); }
    CRect StripInParent()
    {
        CRect rect;
        strip_.GetWindowRect(&rect);
        parent_.ScreenToClient(&rect);
        return rect;
    }
    // Along the parent's bottom edge, one scroll-thumb high, at full width.
    CRect BottomEdge()
    {
        CRect client;
        parent_.GetClientRect(&client);
        return CRect(0, client.bottom - GetSystemMetrics(SM_CYVTHUMB), client.right, client.bottom);
    }
    // A point of the strip, on screen.
    POINT OnStrip(int x, int y) { return Screen(strip_.m_hWnd, POINT{x, y}); }
    void ClickArrow(bool bRight)
    {
        CRect bar;
        ScrollBar()->GetClientRect(&bar);
        Click(Screen(ScrollBar()->m_hWnd, POINT{bRight ? bar.right - 3 : 3, bar.Height() / 2}));
    }

    std::unique_ptr<CWinApp> app_;
    CStripParent parent_;
    CProbeStrip strip_;
};

TEST_F(CTabTest, TheStripLiesAlongTheParentsBottomWithItsScrollBarAtTheLeft)
{
    const int h = GetSystemMetrics(SM_CYVTHUMB);
    EXPECT_EQ(StripInParent(), BottomEdge());
    EXPECT_EQ(strip_.GetDlgCtrlID(), static_cast<int>(CTab::kStripId));

    ASSERT_NE(ScrollBar(), nullptr);
    CRect bar;
    ScrollBar()->GetWindowRect(&bar);
    strip_.ScreenToClient(&bar);
    EXPECT_EQ(bar, CRect(0, 0, 2 * h, h - 2));
    EXPECT_EQ(strip_.Area(), CRect(2 * h, -1, BottomEdge().right, h - 2));
}

TEST_F(CTabTest, TheScrollBarShowsOnlyWhileThereAreTabs)
{
    EXPECT_FALSE(ScrollBar()->IsWindowVisible());
    // The empty strip is drawn all the same.
    const std::string path = ScreenshotPathKeptOnFailure("morvex_tab_strip", "empty.png");
    ASSERT_TRUE(display_->Screenshot(parent_.m_hWnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    const CRect strip = StripInParent();
    EXPECT_EQ(png.At(strip.left + strip_.Area().CenterPoint().x, strip.top + 5), GetSysColor(COLOR_BTNFACE));

    Fill({"First"});
    EXPECT_TRUE(ScrollBar()->IsWindowVisible());
    strip_.Reset(TRUE);
    Pump();
    EXPECT_FALSE(ScrollBar()->IsWindowVisible());
    EXPECT_EQ(strip_.GetCurSel(), -1);
    Fill({"Again"});
    EXPECT_TRUE(ScrollBar()->IsWindowVisible());
}

TEST_F(CTabTest, AClickOnTheSlantedEdgeBetweenTwoTabsTakesTheFirst)
{
    Fill({"Intervals", "Laps", "Splits"});
    strip_.SetCurSel(2);
    Repaint();
    ASSERT_GT(strip_.Width(0), 0);
    const int y = strip_.Area().bottom / 2;
    // Tab 0's hit span ends 12 pixels after its label's width, tab 1's
    // starts 4 before its label: they share two pixels of slanted edge.
    const int end0 = strip_.LabelLeft(0) + strip_.Width(0) + 12;
    ASSERT_EQ(strip_.LabelLeft(1) - 4, end0 - 2);

    struct Case {
        int x;
        int nExpected;
    };
    const Case cases[] = {
        {end0 - 2, 0}, {end0 - 1, 0}, {end0, 1}, {strip_.LabelLeft(0) - 4, 0}, {strip_.LabelLeft(0) - 5, -1},
        {strip_.LabelLeft(2) + strip_.Width(2) + 11, 2}, {strip_.LabelLeft(2) + strip_.Width(2) + 12, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(strip_.HitTest(c.x, y), c.nExpected);
        EXPECT_EQ(strip_.HitTestTab(c.x, y), c.nExpected);
    }

    // The same with the mouse: the parent hears the click in the strip's
    // coordinates and reads the new tab.
    parent_.clicks.clear();
    Click(OnStrip(end0 - 1, y));
    EXPECT_EQ(strip_.GetCurSel(), 0);
    ASSERT_EQ(parent_.clicks.size(), 1u);
    EXPECT_EQ(parent_.clicks[0].point, CPoint(end0 - 1, y));
    EXPECT_EQ(parent_.clicks[0].nCurSel, 0);
    Click(OnStrip(end0, y));
    EXPECT_EQ(strip_.GetCurSel(), 1);
    // Outside every tab the current one stays.
    Click(OnStrip(strip_.Area().right - 2, y));
    EXPECT_EQ(strip_.GetCurSel(), 1);
}

TEST_F(CTabTest, HiddenTabsTakeNoRoomAndCannotBeHit)
{
    Fill({"One", "Two", "Three"});
    const int total = strip_.Total();
    const int w1 = strip_.Width(1);
    strip_.SetItemVisible(1, 0);
    Repaint();
    EXPECT_EQ(strip_.Total(), total - (w1 + 14));
    EXPECT_EQ(strip_.LabelLeft(2), strip_.LabelLeft(0) + strip_.Width(0) + 14);
    const CRect area = strip_.Area();
    for (int x = area.left; x < area.right; ++x)
        ASSERT_NE(strip_.HitTest(x, area.bottom / 2), 1) << x;
    EXPECT_EQ(strip_.HitTest(strip_.LabelLeft(2) + 2, area.bottom / 2), 2);

    strip_.SetCurSel(2);
    Click(OnStrip(strip_.LabelLeft(0) + 2, area.bottom / 2));
    EXPECT_EQ(strip_.GetCurSel(), 0);
}

TEST_F(CTabTest, TheArrowsMoveTheRowBy32PixelsWithinItsWidth)
{
    Fill({"Warm-up", "Interval 1", "Interval 2"});
    const int total = strip_.Total();
    ASSERT_GT(total, 64);
    const int y = strip_.Area().bottom / 2;
    const int x = strip_.LabelLeft(2) + 3;
    ASSERT_EQ(strip_.HitTest(x, y), 2);
    const int last = strip_.LabelLeft(2) + strip_.Width(2) + 11;   // the row's last hit pixel
    ASSERT_EQ(strip_.HitTest(last + 1, y), -1);

    // Right: 32 to the left each time, never as far as minus the total width.
    ClickArrow(true);
    // The row's end is now 32 pixels further left.
    EXPECT_EQ(strip_.HitTest(last - 32, y), 2);
    EXPECT_EQ(strip_.HitTest(last - 31, y), -1);
    std::vector<int> offsets{strip_.Offset()};
    for (int i = 1; i < 20; ++i) {
        ClickArrow(true);
        offsets.push_back(strip_.Offset());
    }
    const int steps = (total - 1) / 32;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(offsets[i], -32 * std::min(i + 1, steps)) << i;
    EXPECT_GT(strip_.Offset(), -total);

    // Left: back 32 at a time, never past 0.
    offsets.clear();
    for (int i = 0; i < steps + 2; ++i) {
        ClickArrow(false);
        offsets.push_back(strip_.Offset());
    }
    for (int i = 0; i < steps + 2; ++i)
        EXPECT_EQ(offsets[i], -32 * std::max(steps - i - 1, 0)) << i;
    EXPECT_EQ(strip_.HitTest(x, y), 2);
    // The arrows never chose a tab.
    EXPECT_EQ(strip_.GetCurSel(), 0);

    ClickArrow(true);
    strip_.DeleteItem(0);
    EXPECT_EQ(strip_.Offset(), 0);
    EXPECT_EQ(strip_.GetCurSel(), -1);
}

TEST_F(CTabTest, ResizingTheParentKeepsTheStripOnItsBottomEdge)
{
    Fill({"One", "Two"});
    parent_.messages.clear();
    parent_.MoveWindow(CRect(80, 60, 700, 400));
    Pump();
    EXPECT_EQ(StripInParent(), BottomEdge());
    EXPECT_EQ(strip_.Area().right, BottomEdge().right);
    // The hook answers the size itself.
    EXPECT_EQ(std::count(parent_.messages.begin(), parent_.messages.end(), static_cast<UINT>(WM_SIZE)), 0);

    // Gone before its parent, the strip gives the parent its procedure back.
    strip_.DestroyWindow();
    EXPECT_EQ(::GetWindowLongPtr(parent_.m_hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
    parent_.MoveWindow(CRect(80, 60, 600, 300));
    Pump();
    EXPECT_EQ(std::count(parent_.messages.begin(), parent_.messages.end(), static_cast<UINT>(WM_SIZE)), 1);
}

TEST_F(CTabTest, ItemsAreFoundByDataAndByTextIgnoringCase)
{
    Fill({"Sprint", "m\xC3\xBCller", "sprint", "Endurance"});
    strip_.SetItemData(3, 7);
    strip_.SetItemText(0, "Sprint A");
    struct Case {
        const char* text;
        int nStart;
        int nExpected;
    };
    const Case cases[] = {
        {"SPRINT", -1, 2}, {"sprint a", 0, 0}, {"SPRINT", 3, -1}, {"M\xC3\x9CLLER", -1, 1}, {"Sprin", -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strip_.FindItemText(c.text, c.nStart), c.nExpected) << c.text << " from " << c.nStart;
    EXPECT_EQ(strip_.FindItemData(101, -1), 1);
    EXPECT_EQ(strip_.FindItemData(101, 2), -1);
    EXPECT_EQ(strip_.FindItemData(7, 0), 3);
    EXPECT_EQ(strip_.GetItemData(2), 102u);

    strip_.InsertItem(1, "Inserted", 55, 1);
    EXPECT_EQ(strip_.GetItemCount(), 5);
    EXPECT_EQ(strip_.FindItemText("inserted", -1), 1);
    EXPECT_EQ(strip_.FindItemData(55, -1), 1);
    EXPECT_EQ(strip_.FindItemText("SPRINT", -1), 3);
}

TEST_F(CTabTest, TheCurrentTabIsDrawnWhiteOverItsNeighbours)
{
    Fill({"Warm-up", "Main set", "Cool-down"});
    strip_.SetCurSel(1);
    Repaint();
    const std::string path = ScreenshotPathKeptOnFailure("morvex_tab_strip", "strip.png");
    ASSERT_TRUE(display_->Screenshot(parent_.m_hWnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());

    const CRect strip = StripInParent();
    auto at = [&](int x, int y) { return png.At(strip.left + x, strip.top + y); };
    // Just under the top edge, by the label's left end: each tab's own colour.
    EXPECT_EQ(at(strip_.LabelLeft(0) + 1, 1), kTabColor);
    EXPECT_EQ(at(strip_.LabelLeft(1) + 1, 1), kWhite);
    EXPECT_EQ(at(strip_.LabelLeft(2) + 1, 1), kTabColor);
    // Where tabs 0 and 1 overlap at the top, the current one lies on top.
    EXPECT_EQ(at(strip_.LabelLeft(1) - 4, 1), kWhite);
    // After the last tab the strip shows the button face.
    EXPECT_EQ(at(strip_.Area().right - 3, 5), GetSysColor(COLOR_BTNFACE));
    // Every label has dark text pixels in its tab.
    for (int i = 0; i < 3; ++i) {
        const CRect label(strip.left + strip_.LabelLeft(i), strip.top, strip.left + strip_.LabelLeft(i) + strip_.Width(i) + 8,
                          strip.top + strip_.Area().bottom - 1);
        EXPECT_GT(png.Count(label, [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100; }), 5) << i;
    }
}

}  // namespace
