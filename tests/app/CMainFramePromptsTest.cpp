// The main frame's prompts as a user meets them on the headless display:
// the tip and the status-bar prompt of a main toolbar's button after the
// mouse rested on it (each working mode, after the database change that
// reloads the mode's toolbar), "Ready" again once it left; the prompts of
// menu items chosen with the keyboard; and the frame's caption still
// active while its menus and pop-up menus are open.

#include "app/CMainFrame.h"

#include "config/CMOMVX_WorkingModes.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CToolTipCtrl.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class CMainFramePromptsTest : public SteppedMainFrameTest {
protected:
    void SetUp() override
    {
        SteppedMainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(::GetActiveWindow(), m_hFrame);
    }

    CString StatusText() const { return m_pFrame->m_wndStatusBar.GetPaneText(0); }

    // The text of the tip on show, empty while none shows.
    static CString ShownTip(CToolBar& bar)
    {
        CToolTipCtrl* pTip = bar.GetToolTips();
        TTTOOLINFO ti{};
        ti.cbSize = sizeof ti;
        if (pTip == nullptr || !pTip->IsWindowVisible() ||
            !::SendMessage(pTip->m_hWnd, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)))
            return CString();
        CString text;
        pTip->GetText(text, &bar, ti.uId);
        return text;
    }

    static POINT ButtonCentre(CToolBar& bar, UINT nCommand)
    {
        CRect r;
        bar.GetItemRect(bar.CommandToIndex(nCommand), &r);
        POINT pt = r.CenterPoint();
        ::ClientToScreen(bar.m_hWnd, &pt);
        return pt;
    }

    POINT ClientCentre() const
    {
        CRect r;
        ::GetWindowRect(m_pFrame->m_hWndMDIClient, &r);
        return r.CenterPoint();
    }

    // The screen with the caption strip of the frame: how many of its
    // pixels have the active and the inactive caption colour.
    struct CaptionColours {
        int nActive = 0;
        int nInactive = 0;
    };
    CaptionColours ScreenshotCaption(const char* file) const
    {
        const std::string path = shelltest::ScreenshotPath("CMainFramePromptsTest", file);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str()));
        testsupport::PngPixels png(path);
        CaptionColours colours;
        if (!png.Ok())
            return colours;
        CRect rWindow;
        ::GetWindowRect(m_hFrame, &rWindow);
        POINT client{0, 0};
        ::ClientToScreen(m_hFrame, &client);
        // Above the menu bar, right of the title, left of the buttons.
        const int top = std::max<LONG>(rWindow.top, 0);
        const int bottom = client.y - ::GetSystemMetrics(SM_CYMENU);
        const RECT strip{rWindow.Width() / 2, top, rWindow.Width() - 200, std::max(top + 1, bottom)};
        const COLORREF active = ::GetSysColor(COLOR_ACTIVECAPTION);
        const COLORREF inactive = ::GetSysColor(COLOR_INACTIVECAPTION);
        colours.nActive = png.Count(strip, [&](COLORREF c) { return c == active; });
        colours.nInactive = png.Count(strip, [&](COLORREF c) { return c == inactive; });
        return colours;
    }
};

}  // namespace

TEST_F(CMainFramePromptsTest, ARestingMouseShowsTheButtonsTipAndPromptAndLeavingBringsReadyBack)
{
    struct Row {
        const char* mode;
        UINT nToolbar;
        UINT nCommand;
        const char* tip;
        const char* prompt;
    };
    const Row rows[] = {
        {"WORKINGMODE_OFW_STANDARD", IDR_TOOLBAR_MAIN_STANDARD, ID_PFL_OPEN_DIRECT, "Open Personal file direct",
         "Open Personal file direct..."},
        {"WORKINGMODE_OFW_SCIENTIFIC", IDR_TOOLBAR_MAIN_SCIENTIFIC, ID_RACE_OPEN_DATABASE, "Open Race from database",
         "Open Race from database..."},
        {"WORKINGMODE_OFW_RACE", IDR_TOOLBAR_MAIN_RACE, ID_APP_EXIT, "Exit", "Exit"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        SetMode(row.mode);
        // A changed database reloads the mode's toolbar in place.
        m_pFrame->OnFrameUpdate(UPD_DATABASE_CHANGED, 0);
        Pump();
        CMorvexToolbar* pRecord = m_pFrame->GetToolbars().FindToolbar(row.nToolbar);
        ASSERT_NE(pRecord, nullptr);
        CTrueColorToolBar& bar = pRecord->toolbar;
        ASSERT_TRUE(bar.IsWindowVisible());

        CHeadlessDisplay::MoveTo(ClientCentre());
        Pump();
        CHeadlessDisplay::MoveTo(ButtonCentre(bar, row.nCommand));
        Pump();
        EXPECT_EQ(StatusText(), row.prompt);
        EXPECT_EQ(ShownTip(bar), "");   // the tip waits for the initial delay
        Advance(600);
        EXPECT_EQ(ShownTip(bar), row.tip);
        EXPECT_EQ(StatusText(), row.prompt);
        EXPECT_EQ(::GetActiveWindow(), m_hFrame);
        const std::string file = std::string("tip_") + row.mode + ".png";
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(
            shelltest::ScreenshotPath("CMainFramePromptsTest", file.c_str()).c_str()));

        CHeadlessDisplay::MoveTo(ClientCentre());
        Pump();
        EXPECT_EQ(ShownTip(bar), "");
        EXPECT_EQ(StatusText(), "Ready");
    }
}

TEST_F(CMainFramePromptsTest, KeyboardSelectedMenuItemsShowTheirPromptsUnderAnActiveCaption)
{
    CString first;
    CString second;
    CaptionColours inLoop;
    int nDeactivationsInLoop = -1;
    m_pStepped->steps = {
        [&] {
            first = StatusText();
            inLoop = ScreenshotCaption("file_menu.png");
            nDeactivationsInLoop = m_pStepped->nDeactivations;
            CHeadlessDisplay::PressKey(VK_DOWN);   // over the separator
        },
        [&] {
            second = StatusText();
            ::EndMenu();
        },
    };
    // F10 selects the bar, Down opens the File menu on its first item.
    CHeadlessDisplay::PressKey(VK_F10);
    Pump();
    CHeadlessDisplay::PressKey(VK_DOWN);
    Pump();
    ASSERT_EQ(m_pStepped->nextStep, 2u);
    EXPECT_EQ(first, "Monitor...");
    EXPECT_EQ(second, "Open Personal file from database...");
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_GT(inLoop.nActive, 0);
    EXPECT_EQ(inLoop.nInactive, 0);
    EXPECT_EQ(nDeactivationsInLoop, 0);
    EXPECT_EQ(m_pStepped->nDeactivations, 0);
    EXPECT_EQ(::GetActiveWindow(), m_hFrame);
}

TEST_F(CMainFramePromptsTest, TheCaptionStaysActiveUnderTheContextMenu)
{
    CaptionColours inLoop;
    CString prompt;
    m_pStepped->steps = {
        [&] { CHeadlessDisplay::PressKey(VK_DOWN); },
        [&] {
            prompt = StatusText();
            inLoop = ScreenshotCaption("context_menu.png");
            ::EndMenu();
        },
    };
    CHeadlessDisplay::ClickAt(ClientCentre(), VK_RBUTTON);
    Pump();
    ASSERT_EQ(m_pStepped->nextStep, 2u);
    EXPECT_FALSE(prompt.IsEmpty());
    EXPECT_GT(inLoop.nActive, 0);
    EXPECT_EQ(inLoop.nInactive, 0);
    EXPECT_EQ(m_pStepped->nDeactivations, 0);
    EXPECT_EQ(StatusText(), "Ready");
}
