// CTabWnd: tabs along the bottom, the active tab's window above them, the
// others hidden; a click on a tab switches.

#include "platform/afx/CTabWnd.h"

#include "platform/afx/CTreeCtrl.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// Checks a tab window holding three tree controls as pages: which page shows, how the space is
// divided, and switching by code or by mouse. SetUp creates the pages as children of the tab
// window but adds no tabs, so each test chooses its own with AddTab. TabRow finds the inner tab
// control, whose position and item rectangles the layout and click tests need.
class CTabWndTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        parentHwnd_ = CreatePlainParent(RECT{50, 50, 450, 350});
        ASSERT_NE(parentHwnd_, nullptr);
        parent_ = CWnd::FromHandle(parentHwnd_);
        ASSERT_TRUE(tabs_.Create(WS_VISIBLE, CRect(0, 0, 300, 200), parent_, 1));
        // The pages start visible and with an empty rectangle, so their later size and hiding come
        // from the tab window. Their ids are 2, 3 and 4, after the tab window's own 1.
        for (size_t i = 0; i < pages_.size(); ++i)
            ASSERT_TRUE(pages_[i].Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &tabs_, static_cast<UINT>(2 + i)));
    }

    // The tab control is a sibling of the pages, so the children are searched by window class;
    // null means there is none.
    HWND TabRow() const
    {
        for (HWND h = GetWindow(tabs_.m_hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            char name[64] = {};
            GetClassName(h, name, sizeof name);
            if (std::strcmp(name, "SysTabControl32") == 0)
                return h;
        }
        return nullptr;
    }

    HWND parentHwnd_ = nullptr;
    CWnd* parent_ = nullptr;
    CTabWnd tabs_;
    std::array<CTreeCtrl, 3> pages_;
};

TEST_F(CTabWndTest, FirstTabIsActiveAndOnlyTheActiveWindowShows)
{
    EXPECT_EQ(tabs_.GetActiveTab(), -1);
    EXPECT_EQ(tabs_.AddTab(&pages_[0], "One", 0), 0);
    EXPECT_EQ(tabs_.AddTab(&pages_[1], "Two", 1), 1);
    EXPECT_EQ(tabs_.AddTab(&pages_[2], "Three", 2), 2);
    ASSERT_EQ(tabs_.GetTabsNum(), 3);
    EXPECT_EQ(tabs_.GetTabLabel(1), CString("Two"));
    EXPECT_EQ(tabs_.GetTabWnd(2), &pages_[2]);
    EXPECT_EQ(tabs_.GetTabWnd(3), nullptr);
    EXPECT_EQ(tabs_.GetTabLabel(-1), CString());
    // The first tab added became active without a call to SetActiveTab.
    EXPECT_EQ(tabs_.GetActiveTab(), 0);
    EXPECT_TRUE(pages_[0].IsWindowVisible());
    EXPECT_FALSE(pages_[1].IsWindowVisible());
    EXPECT_FALSE(pages_[2].IsWindowVisible());

    EXPECT_TRUE(tabs_.SetActiveTab(2));
    EXPECT_FALSE(pages_[0].IsWindowVisible());
    EXPECT_TRUE(pages_[2].IsWindowVisible());
    // Index 3 is one past the last tab: the call fails and tab 2 stays active.
    EXPECT_FALSE(tabs_.SetActiveTab(3));
    EXPECT_EQ(tabs_.GetActiveTab(), 2);
}

TEST_F(CTabWndTest, ActiveWindowFillsTheAreaAboveTheTabRow)
{
    tabs_.AddTab(&pages_[0], "One", -1);
    tabs_.AddTab(&pages_[1], "Two", -1);
    // Resized while the second page is still inactive, so activating it must show it at the new
    // size.
    tabs_.MoveWindow(0, 0, 320, 240);
    tabs_.SetActiveTab(1);
    Pump();

    HWND row = TabRow();
    ASSERT_NE(row, nullptr);
    CRect rcRow;
    ::GetWindowRect(row, &rcRow);
    // Window rectangles are in screen coordinates; both are brought into the tab window's client
    // area to be comparable.
    tabs_.ScreenToClient(&rcRow);
    CRect rcPage;
    pages_[1].GetWindowRect(&rcPage);
    tabs_.ScreenToClient(&rcPage);
    EXPECT_EQ(rcRow.bottom, 240);
    EXPECT_EQ(rcRow.left, 0);
    EXPECT_EQ(rcRow.right, 320);
    EXPECT_GT(rcRow.Height(), 10);
    EXPECT_LT(rcRow.Height(), 60);
    // The page ends where the row begins: a row 20 high would leave it 240 - 20 = 220.
    EXPECT_EQ(rcPage, CRect(0, 0, 320, rcRow.top));
}

TEST_F(CTabWndTest, ClickOnATabActivatesItsWindow)
{
    tabs_.AddTab(&pages_[0], "One", -1);
    tabs_.AddTab(&pages_[1], "Two", -1);
    tabs_.AddTab(&pages_[2], "Three", -1);
    Pump();
    HWND row = TabRow();
    ASSERT_NE(row, nullptr);
    RECT r{};
    ASSERT_TRUE(SendMessage(row, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)));
    // The item rectangle is relative to the tab row, so its middle is converted to screen
    // coordinates through that window, not through tabs_.
    Click(Screen(row, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    EXPECT_EQ(tabs_.GetActiveTab(), 1);
    EXPECT_TRUE(pages_[1].IsWindowVisible());
    EXPECT_FALSE(pages_[0].IsWindowVisible());
}

}  // namespace
