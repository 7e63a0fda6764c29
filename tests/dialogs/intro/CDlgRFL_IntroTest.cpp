// The race working mode's start-up intro run modally on the headless
// display over a copy of the staged installation: its buttons where the
// screen puts them with their pictures, the code each click returns, and
// "Show next time..." stored in the real parameters database on the click.

#include "dialogs/intro/CDlgRFL_Intro.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "res/resource.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/dialogs/BoxScript.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace boxtest;
using CScriptedIntro = testsupport::CScriptedDialog<CDlgRFL_Intro>;

// Runs the dialog against both a database fixture and a window stage, so a tick in the screen can
// be checked through the same global parameter set that Stored() reads.
class RaceIntroTest : public SystemDatabasesTest, protected CBoxStage {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        OpenStage(CRect(100, 60, 1100, 760));
        // MFC falls back on the application's main window as owner when a dialog is given no
        // parent, so this has to be set before a test calls DoModal.
        m_app->m_pMainWnd = &m_owner;
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        // A fatal failure here makes gtest skip the test body, so Stored() is not reached with a
        // null pointer.
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the windows go first, then the tables, then what
        // the base class set up.
        CloseStage();
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    CString Stored() { return g_pMPA_ParametersSet->GetParameter("Setup_IntroDialog"); }

    std::unique_ptr<CMOTables> m_tables;
};

TEST_F(RaceIntroTest, EachButtonEndsWithItsCodeExitAndEscCancel)
{
    struct Case {
        UINT nId;  // 0: Esc
        INT_PTR nModal;
        int nResult;
    };
    // Exit and Esc both end with IDCANCEL; only the result tells them apart, 10 against 0.
    const Case cases[] = {
        {IDC_RFL_INTRO_RACE, IDOK, 4}, {IDC_RFL_INTRO_RECALL, IDOK, 5}, {IDC_RFL_INTRO_LOGO, IDOK, 11},
        {IDC_RFL_INTRO_EXIT, IDCANCEL, 10}, {0, IDCANCEL, 0},
    };
    const std::string shot = ::testing::TempDir() + "rfl_intro.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        CScriptedIntro intro;
        CRect race, recall;
        bool bPictures = false;
        intro.script = [&](CScriptedIntro& dialog) {
            // The rectangles are taken inside the script because the controls exist only while
            // DoModal runs; they are compared after it returns.
            for (auto [nId, pRect] : {std::pair{IDC_RFL_INTRO_RACE, &race}, std::pair{IDC_RFL_INTRO_RECALL, &recall}}) {
                dialog.GetDlgItem(nId)->GetWindowRect(pRect);
                dialog.ScreenToClient(pRect);
            }
            bPictures = dialog.GetBackground().HasImage();
            for (UINT nId : {IDC_RFL_INTRO_RACE, IDC_RFL_INTRO_RECALL, IDC_RFL_INTRO_LOGO, IDC_RFL_INTRO_EXIT})
                bPictures = bPictures && dialog.GetImageButton(nId)->HasImage() &&
                            dialog.GetImageButton(nId)->HasAltImage();
            if (c.nId == 0) {
                ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(dialog.m_hWnd, shot.c_str()));
            }
            // Enter comes before the real action: if it closed the screen, the code or result
            // checked below would not match the case.
            Press(VK_RETURN);
            if (c.nId == 0)
                Press(VK_ESCAPE);
            else
                Click(dialog.m_hWnd, static_cast<int>(c.nId));
        };
        EXPECT_EQ(intro.DoModal(), c.nModal);
        EXPECT_EQ(intro.GetResult(), c.nResult);
        EXPECT_EQ(race, CRect(185, 25, 185 + 118, 25 + 271));
        EXPECT_EQ(recall, CRect(424, 25, 424 + 118, 25 + 271));
        EXPECT_TRUE(bPictures);
    }
    // The race button's picture is drawn on the intro's navy.
    const testsupport::PngPixels pixels(shot);
    // x is 185 + 59 = 244, the middle of the 118 wide button, two pixels below its top edge; (100,
    // 100) lies left of the button.
    EXPECT_EQ(pixels.At(185 + 59, 25 + 2), RGB(52, 80, 118));
    EXPECT_EQ(pixels.At(100, 100), RGB(27, 45, 70));
}

TEST_F(RaceIntroTest, ClearingShowNextTimeIsStoredEvenWhenExitFollows)
{
    // The click only toggles the box, so it clears the setting only when it starts as "1".
    ASSERT_EQ(Stored(), "1");
    CScriptedIntro intro;
    intro.script = [&](CScriptedIntro& dialog) {
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_RFL_INTRO_SHOW_NEXT_TIME), BST_CHECKED);
        Click(dialog.m_hWnd, IDC_RFL_INTRO_SHOW_NEXT_TIME);
        Click(dialog.m_hWnd, IDC_RFL_INTRO_EXIT);
    };
    EXPECT_EQ(intro.DoModal(), IDCANCEL);
    EXPECT_EQ(intro.GetResult(), 10);
    EXPECT_EQ(Stored(), "0");
}

}  // namespace
