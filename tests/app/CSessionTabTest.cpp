// The sessions bar's tab control in the real main frame: a right click
// opens the sessions-bar menu of the working mode's context menu.

#include "controls/tabs/CSessionTab.h"

#include "app/CMainFrame.h"
#include "platform/afx/CMenu.h"
#include "platform/display/CHeadlessDisplay.h"
#include "res/resource.h"
#include "tests/app/ShellFrameFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In the standard mode, whose context menu is IDR_CONTEXT_STANDARD.
class CSessionTabFrameTest : public SteppedMainFrameTest {
protected:
    // Set in the constructor because the test framework runs SetUp only after construction, so the
    // mode is already chosen by then.
    CSessionTabFrameTest() { m_pszStartMode = "WORKINGMODE_OFW_STANDARD"; }
};

TEST_F(CSessionTabFrameTest, ARightClickOpensTheSessionsBarMenuOfTheStandardContextMenu)
{
    CSessionTab tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(40, 40, 400, 70), m_pFrame, 77));
    // Raises the control above its siblings, so the click lands on it and not on another child of
    // the frame.
    tabs.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    tabs.InsertItem(0, "Session 1");
    tabs.InsertItem(1, "Session 2");
    Pump();

    std::vector<int> shown;
    const std::string path = shelltest::ScreenshotPath("morvex_session_tab", "context_menu.png");
    bool bShot = false;
    // The step runs while the menu is open. It reads the ids and takes the picture first, then
    // ends the menu so that the Pump after the click can return.
    m_pStepped->steps = {[&] {
        if (HMENU hMenu = AfxGetTrackingMenu(m_hFrame))
            shown = shelltest::ItemIds(hMenu);
        bShot = GetHeadlessDisplay()->ScreenshotScreen(path.c_str());
        ::EndMenu();
    }};
    CRect rc;
    tabs.GetItemRect(1, &rc);
    POINT pt = rc.CenterPoint();
    // Item rectangles are in client coordinates, but the simulated click takes a screen point.
    tabs.ClientToScreen(&pt);
    CHeadlessDisplay::ClickAt(pt, VK_RBUTTON);
    Pump();

    ASSERT_EQ(m_pStepped->nextStep, 1u);
    const std::vector<int> expected = shelltest::ResourceSubMenuIds(IDR_CONTEXT_STANDARD, CSessionTab::kContextSubMenu);
    // Without this check, two empty lists would compare equal and the test would pass with no menu
    // shown.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(bShot);
    tabs.DestroyWindow();
}

}  // namespace
