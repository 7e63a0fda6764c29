// The go-to-time dialog: typed times and units against the view's zoom
// step and largest scroll position, the stored settings, and "Go to..."
// from the real signals page of a recall frame.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/signals/CDlgPFL_Goto.h"
#include "tests/dialogs/signals/SignalViewToolsFixture.h"

namespace recallbars {
namespace {

// Tests the dialog against the fixture's view, whose zoom and largest position can be set freely,
// and once against a real signals page.
class GotoTest : public SignalViewToolsTest {
protected:
    // The unit list's row picked by keys, as a user picks it.
    static void PickUnit(CDlgPFL_Goto& dialog, int nRow)
    {
        // Keys go to the window with the focus, so the list needs it first. HOME then gives a
        // fixed start, and nRow steps down reach the row whatever was selected before.
        dialog.m_units.SetFocus();
        CHeadlessDisplay::PressKey(VK_HOME);
        for (int i = 0; i < nRow; ++i)
            CHeadlessDisplay::PressKey(VK_DOWN);
        Pump();
    }
    static CString Setting(LPCTSTR lpszKey) { return g_pMPA_ParametersSet->GetParameter(lpszKey); }
};

TEST_F(GotoTest, TheTypedTimeIsCutToWholeUnitsAndMustLieInTheSession)
{
    struct Case {
        int unit;
        const char* text;
        int zoom;
        int largest;
        int position;   // -1: "Goto" disabled
    };
    // A position is the whole number of units in seconds, times two, divided by the zoom step and
    // cut. One hour at a step of 10 gives 3600 * 2 / 10 = 720. 500 seconds give exactly 1000 and
    // are still accepted.
    const Case cases[] = {
        {0, "7", 10, 100, 1},          // 14 half-seconds at a step of 10
        {1, "1", 1, 1000, 120},
        {1, "1.9", 1, 1000, 120},      // cut before the unit is applied
        {2, "1", 10, 1000, 720},
        {0, "500", 1, 1000, 1000},     // the session's last position
        {0, "501", 1, 1000, -1},       // beyond its end
        {0, "-3", 1, 1000, -1},
        {0, "1,5", 1, 1000, -1},
        {0, "abc", 1, 1000, -1},
        {0, "", 1, 1000, -1},
    };
    Drive<CDlgPFL_Goto>(" GOTO", [&](CDlgPFL_Goto& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " unit " + std::to_string(c.unit));
            // The view changes while the dialog stays open, so the position has to be computed
            // from the view's current values and not from those at opening.
            m_view.zoom = c.zoom;
            m_view.largest = c.largest;
            PickUnit(dialog, c.unit);
            Type(dialog, IDC_PFL_GT_VALUE, c.text);
            EXPECT_EQ(dialog.ComputeScrollPosition(), c.position);
            EXPECT_EQ(Enabled(dialog, IDC_PFL_GT_GOTO), c.position >= 0);
        }
        Click(dialog, IDCANCEL);
    });
    // The script above is set up first and runs once DoModal has opened the dialog.
    CDlgPFL_Goto goTo(m_view);
    EXPECT_EQ(goTo.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_view.moves.empty());
    EXPECT_EQ(std::string(Setting("Goto_Value")), "35") << "Cancel stores nothing";
    EXPECT_EQ(std::string(Setting("Goto_SettingSeconds")), "0");
}

TEST_F(GotoTest, AFreshInstallationOpensWithThirtyFiveSecondsAndGotoStoresTheChoice)
{
    Drive<CDlgPFL_Goto>(" GOTO", [&](CDlgPFL_Goto& dialog) {
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_GT_VALUE)), "35");
        EXPECT_EQ(dialog.m_units.GetCurSel(), 0);
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_GT_INSTRUCTION)),
                  "Plaese enter the second of the signals, that you want to see and than press GoTo button!");
        PickUnit(dialog, 2);
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_GT_INSTRUCTION)),
                  "Plaese enter the hour of the signals, that you want to see and than press GoTo button!");
        PickUnit(dialog, 1);
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_GT_INSTRUCTION)),
                  "Plaese enter the minute of the signals, that you want to see and than press GoTo button!");
        Type(dialog, IDC_PFL_GT_VALUE, "2");
        // Drops what was heard so far, so that the single cursor notice counted below comes from
        // "Goto".
        heard_.codes.clear();
        Click(dialog, IDC_PFL_GT_GOTO);
    });
    CDlgPFL_Goto goTo(m_view);
    EXPECT_EQ(goTo.DoModal(), IDOK);
    // Two minutes are 120 seconds or 240 half-seconds, moved to in one step.
    EXPECT_EQ(m_view.moves, std::vector<int>{240});
    EXPECT_EQ(Heard(UPD_CURSOR_MOVED), 1);
    EXPECT_EQ(std::string(Setting("Goto_Value")), "2");
    // After "Goto" this key holds the name of the chosen unit. The next opening finds row 1 from
    // it.
    EXPECT_EQ(std::string(Setting("Goto_SettingSeconds")), "Minutes");

    // The next opening starts from the stored choice.
    Drive<CDlgPFL_Goto>(" GOTO", [&](CDlgPFL_Goto& dialog) {
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_GT_VALUE)), "2");
        EXPECT_EQ(dialog.m_units.GetCurSel(), 1);
        Click(dialog, IDCANCEL);
    });
    CDlgPFL_Goto again(m_view);
    again.DoModal();
}

TEST_F(GotoTest, GoToFromTheSignalsPageMovesItsScrollPosition)
{
    ASSERT_NE(OpenFrame(0), nullptr);
    ASSERT_NE(page_, nullptr);
    page_->SetZoom(3);
    // The scroll range depends on the zoom, so it is renewed before the largest position is read.
    // That must be at least 1, or the target below would lie outside the session and "Goto" would
    // be disabled.
    page_->UpdateScrollRange();
    ASSERT_EQ(page_->GetZoomStep(), 10);
    ASSERT_GE(page_->GetLargestScrollPosition(), 1);
    heard_.codes.clear();
    // Must be set up before the command is sent, because SendMessage does not return until the
    // modal dialog has closed.
    Drive<CDlgPFL_Goto>(" GOTO", [&](CDlgPFL_Goto& dialog) {
        Type(dialog, IDC_PFL_GT_VALUE, "7");
        // Enter presses the default "Goto".
        CHeadlessDisplay::PressKey(VK_RETURN);
        Pump();
    });
    page_->SendMessage(WM_COMMAND, ID_SIGNALS_GOTO, 0);
    Pump();
    // Confirms that the dialog really opened and the script ran. The position 1 comes from 7
    // seconds: 14 half-seconds divided by the step of 10.
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(page_->m_nScrollPos, 1);
    EXPECT_EQ(Heard(UPD_CURSOR_MOVED), 1);
}

}  // namespace
}  // namespace recallbars
