/*
 * Right-clicks a session tab strip while a recording main frame exists, and checks that the frame
 * is asked once for the menu at index 15, at the clicked point. A left click afterwards must leave
 * the count at one.
 */
#include "controls/tabs/CSessionTab.h"

#include "platform/user/Menus.h"
#include "tests/support/HeadlessControlsTest.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

namespace {

using CSessionTabTest = testsupport::RecordingParentTest;

TEST_F(CSessionTabTest, ARightClickOpensTheSessionsBarMenuOfTheMainFrameWhereItWasMade)
{
    CSessionTab tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 40), CWnd::FromHandle(parent_->hwnd), 77));
    tabs.InsertItem(0, "Session 1");
    // The point is kept in screen coordinates because both the click and the recorded menu
    // position use them.
    const POINT point = Screen(tabs.m_hWnd, POINT{40, 12});

    CRecordingMainFrame frame;
    CHeadlessDisplay::ClickAt(point, VK_RBUTTON);
    Pump();
    ASSERT_EQ(frame.contextMenus.size(), 1u);
    EXPECT_EQ(frame.contextMenus[0].nIndex, 15);
    EXPECT_EQ(frame.contextMenus[0].nFlags, static_cast<UINT>(TPM_RIGHTBUTTON));
    EXPECT_EQ(frame.contextMenus[0].x, point.x);
    EXPECT_EQ(frame.contextMenus[0].y, point.y);
    EXPECT_EQ(frame.contextMenus[0].pOwner, nullptr);   // the main frame itself

    // A left click opens nothing.
    Click(point);
    EXPECT_EQ(frame.contextMenus.size(), 1u);
}

}  // namespace
