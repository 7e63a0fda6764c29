// The personal files' start-up intro run modally on the headless display
// over a copy of the staged installation: where its picture buttons lie and
// what they show, the code each click returns, the keys it swallows, and
// "Show next time..." stored in the real parameters database on the click.

#include "dialogs/intro/CDlgPFL_Intro.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "res/resource.h"
#include "tests/dialogs/intro/IntroFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace boxtest;
using CScriptedIntro = testsupport::CScriptedDialog<CDlgPFL_Intro>;

constexpr UINT kTaskIds[] = {IDC_PFL_INTRO_MONITOR, IDC_PFL_INTRO_RECALL_DATABASE, IDC_PFL_INTRO_RECALL_FILE,
                             IDC_PFL_INTRO_RACE,    IDC_PFL_INTRO_RECALL_RACE,     IDC_PFL_INTRO_TRANSFER,
                             IDC_PFL_INTRO_EXIT,    IDC_PFL_INTRO_LOGO};

CRect ChildRect(CWnd& dialog, UINT nId)
{
    CRect rect;
    dialog.GetDlgItem(static_cast<int>(nId))->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

TEST_F(IntroTest, PictureButtonsLieWhereTheScreenPutsThemOverTheWholePictureCentredOverTheFrame)
{
    const std::string shot = ::testing::TempDir() + "pfl_intro.png";
    const std::string hotShot = ::testing::TempDir() + "pfl_intro_monitor_hot.png";
    const std::string pressedShot = ::testing::TempDir() + "pfl_intro_race_pressed.png";
    CScriptedIntro intro;
    CRect client, window, owner;
    std::vector<CRect> rects;
    bool bImages = true;
    BOOL bBackgroundEnabled = TRUE;
    BOOL bChecked = FALSE;
    BOOL bHotOver = FALSE, bHotAfter = TRUE, bOtherHot = TRUE;
    bool bOpenAfterRelease = false;
    intro.script = [&](CScriptedIntro& dialog) {
        dialog.GetClientRect(&client);
        dialog.GetWindowRect(&window);
        m_owner.GetWindowRect(&owner);
        for (UINT nId : kTaskIds) {
            rects.push_back(ChildRect(dialog, nId));
            CGdipButton* pButton = dialog.GetImageButton(nId);
            bImages = bImages && pButton != nullptr && pButton->HasImage() && pButton->HasAltImage();
        }
        rects.push_back(ChildRect(dialog, IDC_PFL_INTRO_BACKGROUND));
        bImages = bImages && dialog.GetBackground().HasImage();
        bBackgroundEnabled = dialog.GetBackground().IsWindowEnabled();
        bChecked = dialog.IsDlgButtonChecked(IDC_PFL_INTRO_SHOW_NEXT_TIME) == BST_CHECKED;
        dialog.UpdateWindow();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(dialog.m_hWnd, shot.c_str()));

        // The mouse over "Monitor" shows its alternate picture, and only there.
        CRect monitor;
        dialog.GetDlgItem(IDC_PFL_INTRO_MONITOR)->GetWindowRect(&monitor);
        CHeadlessDisplay::MoveTo(monitor.CenterPoint());
        Pump();
        bHotOver = dialog.GetImageButton(IDC_PFL_INTRO_MONITOR)->IsHot();
        bOtherHot = dialog.GetImageButton(IDC_PFL_INTRO_RACE)->IsHot();
        dialog.UpdateWindow();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(dialog.m_hWnd, hotShot.c_str()));
        CHeadlessDisplay::MoveTo(CPoint(window.right + 40, window.bottom + 40));
        Pump();
        bHotAfter = dialog.GetImageButton(IDC_PFL_INTRO_MONITOR)->IsHot();

        // Pressed, "Race" sinks by a pixel in its alternate look; let go
        // outside, it returns nothing.
        CRect race;
        dialog.GetDlgItem(IDC_PFL_INTRO_RACE)->GetWindowRect(&race);
        CHeadlessDisplay::PressAt(race.CenterPoint());
        Pump();
        dialog.UpdateWindow();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(dialog.m_hWnd, pressedShot.c_str()));
        CHeadlessDisplay::ReleaseAt(CPoint(window.right + 40, window.bottom + 40));
        Pump();
        bOpenAfterRelease = ::IsWindowVisible(dialog.m_hWnd) != FALSE && dialog.GetResult() == 0;
        Press(VK_ESCAPE);
    };
    EXPECT_EQ(intro.DoModal(), IDCANCEL);

    const CRect want[] = {
        {17, 25, 17 + 111, 25 + 271},   {130, 25, 130 + 118, 25 + 271}, {248, 25, 248 + 118, 25 + 271},
        {366, 25, 366 + 118, 25 + 271}, {484, 25, 484 + 119, 25 + 271}, {603, 25, 603 + 129, 25 + 271},
        {16, 297, 16 + 139, 297 + 65},  {587, 297, 587 + 147, 297 + 65}, client,
    };
    ASSERT_EQ(rects.size(), std::size(want));
    for (std::size_t i = 0; i < rects.size(); ++i)
        EXPECT_EQ(rects[i], want[i]) << "control " << i;
    EXPECT_EQ(client, CRect(0, 0, 749, 380));
    EXPECT_TRUE(bImages);
    EXPECT_FALSE(bBackgroundEnabled);
    EXPECT_TRUE(bChecked);   // the staged settings hold "1"
    EXPECT_TRUE(bHotOver);
    EXPECT_FALSE(bOtherHot);
    EXPECT_FALSE(bHotAfter);
    // Placed by nobody, the screen opens centred over the frame.
    EXPECT_NEAR(window.CenterPoint().x, owner.CenterPoint().x, 1);
    EXPECT_NEAR(window.CenterPoint().y, owner.CenterPoint().y, 1);

    // The picture is copied pixel for pixel: its navy in the corner, the
    // standard rim of "Monitor" and, with the mouse over it, the accent rim.
    testsupport::PngPixels pixels(shot), hot(hotShot), pressed(pressedShot);
    ASSERT_TRUE(pixels.Ok()) << shot;
    ASSERT_TRUE(hot.Ok()) << hotShot;
    ASSERT_TRUE(pressed.Ok()) << pressedShot;
    EXPECT_EQ(pixels.At(5, 370), RGB(27, 45, 70));
    EXPECT_EQ(pixels.At(17 + 55, 25 + 1), RGB(52, 80, 118));
    EXPECT_EQ(hot.At(17 + 55, 25 + 1), RGB(234, 128, 40));
    EXPECT_EQ(hot.At(366 + 59, 25 + 1), RGB(52, 80, 118));
    EXPECT_EQ(pressed.At(366 + 59, 25 + 1), RGB(27, 45, 70));
    EXPECT_EQ(pressed.At(366 + 59, 25 + 2), RGB(234, 128, 40));
    EXPECT_TRUE(bOpenAfterRelease);
}

// What each picture button ends the screen with, and Esc; every other key
// is swallowed (Enter presses nothing).
TEST_F(IntroTest, EachButtonEndsWithItsCodeExitAndEscCancel)
{
    struct Case {
        UINT nId;  // 0: Esc
        INT_PTR nModal;
        int nResult;
    };
    const Case cases[] = {
        {IDC_PFL_INTRO_MONITOR, IDOK, 1},     {IDC_PFL_INTRO_RECALL_DATABASE, IDOK, 2},
        {IDC_PFL_INTRO_RECALL_FILE, IDOK, 3}, {IDC_PFL_INTRO_RACE, IDOK, 4},
        {IDC_PFL_INTRO_RECALL_RACE, IDOK, 5}, {IDC_PFL_INTRO_TRANSFER, IDOK, 6},
        {IDC_PFL_INTRO_EXIT, IDCANCEL, 10},   {IDC_PFL_INTRO_LOGO, IDOK, 11},
        {0, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        CScriptedIntro intro;
        bool bOpenAfterKeys = false;
        intro.script = [&](CScriptedIntro& dialog) {
            Press(VK_RETURN);
            Press(VK_SPACE);
            Press(VK_TAB);
            bOpenAfterKeys = ::IsWindowVisible(dialog.m_hWnd) != FALSE && dialog.GetResult() == 0;
            if (c.nId == 0)
                Press(VK_ESCAPE);
            else
                Click(dialog.m_hWnd, static_cast<int>(c.nId));
        };
        EXPECT_EQ(intro.DoModal(), c.nModal);
        EXPECT_EQ(intro.GetResult(), c.nResult);
        EXPECT_TRUE(bOpenAfterKeys);
        EXPECT_EQ(Stored(), "1");
    }
}

TEST_F(IntroTest, ShowNextTimeIsStoredOnTheClickSoEscStillKeepsItOff)
{
    CScriptedIntro intro;
    CString afterUntick;
    intro.script = [&](CScriptedIntro& dialog) {
        Click(dialog.m_hWnd, IDC_PFL_INTRO_SHOW_NEXT_TIME);
        afterUntick = Stored();
        Press(VK_ESCAPE);
    };
    ASSERT_EQ(intro.DoModal(), IDCANCEL);
    EXPECT_EQ(afterUntick, "0");
    EXPECT_EQ(Stored(), "0");

    // The next screen shows it off; ticking it on and leaving by a task
    // stores "1" again.
    CScriptedIntro again;
    BOOL bCheckedAtOpen = TRUE;
    again.script = [&](CScriptedIntro& dialog) {
        bCheckedAtOpen = dialog.IsDlgButtonChecked(IDC_PFL_INTRO_SHOW_NEXT_TIME) == BST_CHECKED;
        Click(dialog.m_hWnd, IDC_PFL_INTRO_SHOW_NEXT_TIME);
        Click(dialog.m_hWnd, IDC_PFL_INTRO_RACE);
    };
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_FALSE(bCheckedAtOpen);
    EXPECT_EQ(again.GetResult(), 4);
    EXPECT_EQ(Stored(), "1");
}

}  // namespace
