// The setup dialog run modally on the headless display over copies of the
// staged databases and the real configuration root: its tree and pages,
// the values each page shows and writes, the change mask, the units
// checks, the device change and the setup object's life in the root.

#include "dialogs/setup/CDlgMAI_Setup.h"
#include "dialogs/setup/CDlgMAI_ChangeAnalyseMode.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Signals.h"

#include "config/CMOMVX_WorkingModes.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_CompsSet.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORoot.h"
#include "model/CMORuntimeClasses.h"
#include "config/CMOMorvex.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using CScriptedSetup = testsupport::CScriptedDialog<CDlgMAI_Setup>;

// Sub-device that SetUp makes current before a dialog opens. With it current, the dialog starts on
// device 6.
constexpr int kModelASubDevice = 3;
// ID of the DEVICES row that the dialog reports as its device when nothing else was picked. The
// combo box keeps the same number as item data.
constexpr int kModelADevice = 6;

// Handles queued messages until none is left, so that effects which arrive by posted messages are
// in place before the next check.
void Pump()
{
    user::PumpMessagesUntilIdle();
}

// Shared environment for the dialog tests. SetUp builds the app, the errors object and a loaded
// root over the staged databases. Run then opens the dialog and hands it to a test's script while
// DoModal is still running. Checks inside the script see the open dialog, those after Run see what
// was stored.
class SetupDialogTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        m_app = std::make_unique<CWinApp>("Morvex");
        AfxSetUiServices(&m_ui);
        // Held separately from the root, because TearDown has to decide after the root is gone
        // whether this pointer may still be deleted.
        m_errors = std::unique_ptr<CMorvexObj>(CreateObjectByTypeId(CMOMVX_Errors::kTypeId));
        m_errors->Init();
        m_root.reset(CreateObjectByTypeId(CMORoot::TypeId));
        m_root->Init();
        static_cast<CMORoot*>(m_root.get())->LoadAll();
        ASSERT_NE(g_pMOMorvex, nullptr);
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
        // Selects model A before any dialog exists, so that the expected names, device types and
        // IDs in the tests hold.
        SetCurrentSubdevice(kModelASubDevice, FALSE);
        // The modes as start-up loads them.
        ASSERT_NE(g_pMOMVX_WorkingModes, nullptr);
        // Loads the modes only when the list is still empty, so modes that LoadAll may already
        // have brought in are not loaded a second time.
        if (g_pMOMVX_WorkingModes->GetChildCount() == 0)
            g_pMOMVX_WorkingModes->ReloadModes(FALSE);
        ASSERT_GT(g_pMOMVX_WorkingModes->GetChildCount(), 0);
    }
    void TearDown() override
    {
        // Windows go first and their remaining messages are handled next, while the root and its
        // objects still exist for any handler that reads them.
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        m_root.reset();
        // A null global after the root's end is taken to mean that the errors object is already
        // destroyed. The pointer is then let go without a delete, since the reset below would
        // delete it twice.
        if (g_pMOMVX_Errors == nullptr)
            (void)m_errors.release();
        m_errors.reset();
        m_app.reset();
        user::ResetInputState();
        SystemDatabasesTest::TearDown();
    }

    // Runs the dialog; the script acts on it and ends it (OK or Cancel).
    INT_PTR Run(const std::function<void(CScriptedSetup&)>& script, int nPage = 2305)
    {
        // The dialog is kept in a member, not in a local, so that a test can still ask it for
        // GetChanges after it has closed. The next Run replaces it.
        m_dialog = std::make_unique<CScriptedSetup>(nullptr, 0, 0, nPage, nullptr);
        // The script is copied into the dialog and runs inside DoModal, after the opening messages
        // are handled. It has to press OK or Cancel itself, as DoModal returns only when the
        // dialog ends.
        m_dialog->script = [script](auto& dialog) {
            Pump();
            script(static_cast<CScriptedSetup&>(dialog));
        };
        return m_dialog->DoModal();
    }
    static void Press(CDlgMAI_Setup& dialog, int nId)
    {
        // Sends the command a button click would produce straight to the dialog, so the handler
        // has finished when SendMessage returns. Pump then deals with whatever the handler posted.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0);
        Pump();
    }
    // What the grid does when the user picks a value: the value, then the
    // notice to the page.
    static void Choose(CSetupPropertyPage& page, int nIndex, LPCTSTR lpszText)
    {
        CMFCPropertyGridProperty* pProp = page.FindProperty(nIndex);
        ASSERT_NE(pProp, nullptr) << nIndex;
        // Setting a value from code does not notify the page. Without the message sent next, the
        // page would show the new value but not count it as a change.
        pProp->SetValue(COleVariant(CString(lpszText)));
        page.SendMessage(AFX_WM_PROPERTYCHANGED, CSetupPropertyPage::kGridId, reinterpret_cast<LPARAM>(pProp));
        Pump();
    }
    static std::string Text(CSetupPropertyPage& page, int nIndex)
    {
        CMFCPropertyGridProperty* pProp = page.FindProperty(nIndex);
        return pProp != nullptr ? pProp->GetValue().AsString().str() : std::string("<none>");
    }
    static std::vector<std::string> TreeItems(CDlgMAI_Setup& dialog)
    {
        std::vector<std::string> items;
        // Walks depth first: an item, then all its children, then its next sibling. The list
        // therefore has the order in which a fully opened tree reads from top to bottom. A leaf
        // has no child item, so the inner call ends at once.
        std::function<void(HTREEITEM)> walk = [&](HTREEITEM hItem) {
            for (; hItem != nullptr; hItem = dialog.GetTree().GetNextSiblingItem(hItem)) {
                items.push_back(dialog.GetTree().GetItemText(hItem).str());
                walk(dialog.GetTree().GetChildItem(hItem));
            }
        };
        walk(dialog.GetTree().GetRootItem());
        return items;
    }
    static int SetupObjectsInRoot()
    {
        int nCount = 0;
        // Looks at the direct children of the root only and compares type ids, so other objects in
        // the root do not disturb the count.
        for (int i = 0; i < g_pMOMorvex->GetChildCount(); ++i)
            nCount += g_pMOMorvex->ChildAt(i)->GetTypeId() == CDlgMAI_Setup::kSetupTypeId ? 1 : 0;
        return nCount;
    }
    std::string Setting(const char* key) { return g_pMPA_ParametersSet->GetParameter(key).str(); }
    std::vector<std::string> InfoTexts() const
    {
        std::vector<std::string> texts;
        // Returns the text of each info box recorded since the last m_ui.Clear(), in one list.
        // Tests compare the whole list, which also catches a box shown twice.
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text.str());
        return texts;
    }

    // Stands in for the main frame. Tests set childFrames to imitate an open file and read back
    // refills and broadcasts.
    CRecordingMainFrame m_frame;
    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CMorvexObj> m_errors;
    std::unique_ptr<CMorvexObj> m_root;
    std::unique_ptr<CScriptedSetup> m_dialog;
    // Filled inside the script of the language test and read after the dialog has closed, together
    // with the flag below.
    std::string m_chosenLanguage;
    bool m_bLanguageChanged = false;
};

TEST_F(SetupDialogTest, TreeShowsEveryPageAndTheChoicePagesOnlyWithoutAChildFrame)
{
    // The list has 17 entries but the dialog 16 pages, because the top item "Setup" has no page of
    // its own. Languages and Working mode must stay last, since the second half of the test cuts
    // off the last two.
    const std::vector<std::string> all = {"Setup",         "Monitor signals", "Recall signals", "Parameters",
                                          "Signals view",  "Report view",     "AMGraph view",   "AMXYplot view",
                                          "AMStat view",   "Polar view",      "XYplot view",    "Units",
                                          "Calibration",   "Race",            "Analysis",       "Languages",
                                          "Working mode"};
    EXPECT_EQ(Run([&](CScriptedSetup& dialog) {
                  EXPECT_EQ(TreeItems(dialog), all);
                  EXPECT_EQ(dialog.GetPageCount(), 16);
                  EXPECT_EQ(dialog.m_nCurrentPageId, 2305);
                  EXPECT_EQ(SetupObjectsInRoot(), 1);
                  EXPECT_TRUE(dialog.GetDeviceCombo().IsWindowVisible());
                  EXPECT_FALSE(dialog.GetDlgItem(IDC_SETUP_DEVICE_NAME)->IsWindowVisible());
                  Press(dialog, IDCANCEL);
              }),
              IDCANCEL);
    // Closing takes the setup object out of the root and the main tree.
    EXPECT_EQ(SetupObjectsInRoot(), 0);
    // The counter is not reset before the run, so only a lower bound is checked.
    const int nRefills = m_frame.refills;
    EXPECT_GE(nRefills, 2);

    // With a child frame open, the two choice pages are missing from the tree and are not created
    // either: 15 entries, 14 pages, and FindPage gives null for both ids.
    m_frame.childFrames = 1;
    std::vector<std::string> withFile(all.begin(), all.end() - 2);
    Run([&](CScriptedSetup& dialog) {
        EXPECT_EQ(TreeItems(dialog), withFile);
        EXPECT_EQ(dialog.GetPageCount(), 14);
        EXPECT_EQ(dialog.FindPage(2405), nullptr);
        EXPECT_EQ(dialog.FindPage(2410), nullptr);
        Press(dialog, IDCANCEL);
    });
}

TEST_F(SetupDialogTest, ViewPagesShowTheirChoicesAndWriteWhatWasChosen)
{
    // Stores a zoom that matches no choice on the signals page. The page shows its first caption
    // instead, but as nobody picks a value there, OK must leave the 9 in the database.
    g_pMPA_ParametersSet->SetParameterInt("Setup_Signals_Zoom", 9);
    // Makes sure the AMXYplot page really starts without a stored value, otherwise the "x1" below
    // would prove nothing about missing rows.
    ASSERT_EQ(Setting("Setup_AMXYplot_Amplitude"), "");
    EXPECT_EQ(Run([&](CScriptedSetup& dialog) {
                  // A new database has no rows for this page: all read 0.
                  CSetupPropertyPage& xy = dialog.m_amXYplotParameters;
                  EXPECT_EQ(Text(xy, 0), "x1");
                  for (int i = 1; i <= 3; ++i)
                      EXPECT_EQ(Text(xy, i), "False");
                  // A value outside its group shows the group's first caption.
                  EXPECT_EQ(Text(dialog.m_signalsParameters, 0), "0.5 sec/div");
                  // The caption is not what gets stored: "/4" ends up as the number 2, while the
                  // missing value, read as 0, showed "x1".
                  Choose(xy, 0, "/4");
                  Choose(dialog.m_xyPlotParameters, 0, "2");
                  Choose(dialog.m_reportParameters, 0, "False");
                  // This choice is read back from the devices set for the device type and not from
                  // a parameter.
                  Choose(dialog.m_parameters, CDlgMAI_SetupParameters::kRecallView, "XY Plot");
                  // Four choices on four different pages still give one flag. The equality also
                  // shows that no other change is reported.
                  EXPECT_EQ(dialog.GetChanges(), CDlgMAI_Setup::SETUP_CHANGED_VIEWS);
                  Press(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Setting("Setup_AMXYplot_Amplitude"), "2");
    // These three were not chosen, yet they are stored as 0: a page with one change writes its
    // other values as well.
    EXPECT_EQ(Setting("Setup_AMXYplot_AxisXBar"), "0");
    EXPECT_EQ(Setting("Setup_AMXYplot_AxisYLeftBar"), "0");
    EXPECT_EQ(Setting("Setup_AMXYplot_PultBar"), "0");
    EXPECT_EQ(Setting("Setup_Signals_Zoom"), "9");
    EXPECT_EQ(Setting("Setup_XYplot_Filter"), "2");
    EXPECT_EQ(Setting("Setup_Report_PultBar"), "0");
    EXPECT_EQ(g_pMPA_DevicesSet->GetOpeningView(32, 16, "DE_ZENTROVA"), 64);
}

TEST_F(SetupDialogTest, CancelWritesNothing)
{
    // The value is read before the run, so the test does not depend on what the staged database
    // holds.
    const std::string before = Setting("Setup_Report_PultBar");
    Run([&](CScriptedSetup& dialog) {
        // The page has been notified of this choice, so the value is pending when Cancel comes and
        // must be dropped there.
        Choose(dialog.m_reportParameters, 0, "False");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(Setting("Setup_Report_PultBar"), before);
}

TEST_F(SetupDialogTest, TimeFilterThatIsNotAPositiveWholeNumberBecomesOne)
{
    for (const char* text : {"0", "-3", "2.5", "abc"}) {
        // Starts each round from 7, so that a final "1" can only come from the correction and not
        // from the round before. Clearing the recorder does the same for the message.
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_TimeMode_TimeFilter", 7);
        m_ui.Clear();
        Run([&](CScriptedSetup& dialog) {
            // The correction happens when the value is picked, not at OK: the page already shows
            // "1" inside the script. Since exactly one message is recorded after the run, OK does
            // not complain again.
            Choose(dialog.m_analysis, CDlgMAI_SetupAnalysis::kTimeFilter, text);
            EXPECT_EQ(Text(dialog.m_analysis, CDlgMAI_SetupAnalysis::kTimeFilter), "1") << text;
            EXPECT_EQ(dialog.GetChanges(), CDlgMAI_Setup::SETUP_CHANGED_ANALYSIS);
            Press(dialog, IDOK);
        });
        EXPECT_EQ(InfoTexts(), std::vector<std::string>{"Invalide value!"}) << text;
        EXPECT_EQ(Setting("Setup_Analysis_TimeMode_TimeFilter"), "1") << text;
    }
}

TEST_F(SetupDialogTest, DeviceWithoutTimeModeHasNoAnalyseTypeAndKeepsTheStoredOne)
{
    // A value other than 0, so that an OK which wrote a default for the missing property would be
    // noticed.
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
    // OpenSql puts the set on the row of device 6, and Edit and Update then change that row. This
    // must be done before Run, because the page decides from the row which properties to build.
    ASSERT_GT(g_pMPA_DevicesSet->OpenSql("SELECT * FROM [DEVICES] WHERE ID = 6"), 0);
    g_pMPA_DevicesSet->Edit();
    g_pMPA_DevicesSet->SetFieldIfExists("TimeAnalyseMode", "0", FALSE);
    g_pMPA_DevicesSet->Update();
    Run([&](CScriptedSetup& dialog) {
        // The type property is left out completely, while the on/off property next to it stays. OK
        // must then skip the type and not store an empty or default one.
        EXPECT_EQ(Text(dialog.m_analysis, CDlgMAI_SetupAnalysis::kType), "<none>");
        EXPECT_EQ(Text(dialog.m_analysis, CDlgMAI_SetupAnalysis::kOnOff), "True");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(Setting("Setup_Analysis_Type"), "1");
}

TEST_F(SetupDialogTest, CalibrationColoursAndRaceSwitchesAreStoredAsText)
{
    Run([&](CScriptedSetup& dialog) {
        // The colour is not set through Choose, because that helper passes text. The cast to the
        // colour property gives access to SetColor, and the notice to the page is sent by hand.
        auto* pColor = dynamic_cast<CMFCPropertyGridColorProperty*>(dialog.m_calibration.FindProperty(0));
        ASSERT_NE(pColor, nullptr);
        EXPECT_EQ(pColor->GetColor(), RGB(0, 0, 255));
        pColor->SetColor(RGB(255, 0, 0));
        dialog.m_calibration.SendMessage(AFX_WM_PROPERTYCHANGED, CSetupPropertyPage::kGridId,
                                         reinterpret_cast<LPARAM>(pColor));
        Choose(dialog.m_race, 0, "False");
        Press(dialog, IDOK);
    });
    // A COLORREF keeps red in its lowest byte, so RGB(255, 0, 0) is the number 255. The blue shown
    // at first would be 16711680.
    EXPECT_EQ(Setting("Setup_CalibDisplayBGColor"), "255");
    EXPECT_EQ(Setting("Setup_Race_BeepOnStart"), "0");
    // The neighbouring switch was not touched and must read 1, so switching one off does not carry
    // over to the other.
    EXPECT_EQ(Setting("Setup_Race_SemaphoreAfterFinish"), "1");
}

}  // namespace

namespace {

// Adds known units and a known range for Force to the dialog environment, so that the rescaled
// numbers can be worked out by hand. A new range is the old one times the new factor divided by
// the old factor.
class SetupUnitsTest : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        // Force in N (factor 1) or a unit 3.6 times as large, and a unit
        // whose factor is 0; its row's range 10 to 20 in N.
        CStringArray names;
        // Runs parallel to names: the factor at an index belongs to the unit at the same index, so
        // both must be filled in step.
        CDoubleArray factors;
        names.Add("N");
        factors.Add(1.0);
        names.Add("X");
        factors.Add(3.6);
        names.Add("Zero");
        factors.Add(0.0);
        ASSERT_TRUE(g_pMPA_CompsSet->SetComponentUnits(kForce, names, factors));
        ASSERT_GT(g_pMPA_CompsToDeviceSet->OpenSql(
                      "SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'"),
                  0);
        g_pMPA_CompsToDeviceSet->Edit();
        g_pMPA_CompsToDeviceSet->m_MinValue = 10;
        g_pMPA_CompsToDeviceSet->m_MaxValue = 20;
        // The stored unit has to be one of the names above. With "N" and its factor 1, the range
        // 10 to 20 is the starting point of each calculation below.
        g_pMPA_CompsToDeviceSet->m_Unit = "N";
        g_pMPA_CompsToDeviceSet->Update();
    }
    static long ForceRow(CDlgMAI_SetupUnits& page)
    {
        // Finds the row by its name, because the position depends on the rows in the database. The
        // result is -1 when no row is called Force.
        CGrid_MAI_SetupUnits& grid = page.GetGrid();
        for (long row = 0; row < grid.GetNumberRows(); ++row)
            if (CString(grid.QuickGetText(CGrid_MAI_SetupUnits::kNameCol, row)) == "Force")
                return row;
        return -1;
    }
    static void PickUnit(CDlgMAI_SetupUnits& page, long row, LPCTSTR lpszUnit)
    {
        // Writing the cell does not rescale anything. ApplyUnitChange gets only the column and
        // row, so the new unit must already be in the cell when it is called.
        page.GetGrid().QuickSetText(CGrid_MAI_SetupUnits::kUnitCol, row, lpszUnit);
        page.ApplyUnitChange(CGrid_MAI_SetupUnits::kUnitCol, row);
    }
    static std::string Cell(CDlgMAI_SetupUnits& page, int col, long row)
    {
        return page.GetGrid().QuickGetText(col, row);
    }
    double StoredMax()
    {
        // Queries again on each call, so the value comes from the database and not from a field
        // left over in the set. The set stays on the Force row afterwards, and callers may read
        // its other fields.
        g_pMPA_CompsToDeviceSet->OpenSql(
            "SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'");
        return g_pMPA_CompsToDeviceSet->m_MaxValue;
    }

    static constexpr int kForce = 2;
};

TEST_F(SetupUnitsTest, UnitPickRescalesTheRangeAndOnlyOkWritesIt)
{
    Run([&](CScriptedSetup& dialog) {
        CDlgMAI_SetupUnits& page = dialog.m_units;
        const long row = ForceRow(page);
        ASSERT_GE(row, 0);
        EXPECT_EQ(Cell(page, CGrid_MAI_SetupUnits::kMinCol, row), "10");
        PickUnit(page, row, "X");
        // From N to X the ends are multiplied by 3.6 / 1: 10 becomes 36 and 20 becomes 72.
        EXPECT_EQ(Cell(page, CGrid_MAI_SetupUnits::kMinCol, row), "36");
        EXPECT_EQ(Cell(page, CGrid_MAI_SetupUnits::kMaxCol, row), "72");
        // The grid already shows 72, but the database must still hold 20 until OK is pressed.
        EXPECT_EQ(StoredMax(), 20);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(StoredMax(), 72);
    // Reads the row that StoredMax has just opened, so this check must come after it. Unit and
    // range have to be written together, as 72 would be wrong in N.
    EXPECT_EQ(std::string(g_pMPA_CompsToDeviceSet->m_Unit), "X");
}

TEST_F(SetupUnitsTest, FactorZeroLeavesTheRangeAsItIs)
{
    Run([&](CScriptedSetup& dialog) {
        CDlgMAI_SetupUnits& page = dialog.m_units;
        const long row = ForceRow(page);
        // The new factor is 0, and scaling by it would turn the range into 0 to 0. The numbers
        // stay while the unit changes.
        PickUnit(page, row, "Zero");
        EXPECT_EQ(Cell(page, CGrid_MAI_SetupUnits::kMinCol, row), "10");
        EXPECT_EQ(Cell(page, CGrid_MAI_SetupUnits::kMaxCol, row), "20");
        // From the unusable factor back to N: still nothing to scale by.
        PickUnit(page, row, "N");
        EXPECT_EQ(Cell(page, CGrid_MAI_SetupUnits::kMaxCol, row), "20");
        // Both factors are usable again, so 20 * 3.6 / 1 gives 72. This shows that the detour over
        // the zero factor has not damaged the range.
        PickUnit(page, row, "X");
        EXPECT_EQ(Cell(page, CGrid_MAI_SetupUnits::kMaxCol, row), "72");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(StoredMax(), 20);
}

TEST_F(SetupUnitsTest, InvalidMinIsListedAndRefusesOkWhileErrorsSaysNoErrorsWhenValid)
{
    const INT_PTR nResult = Run([&](CScriptedSetup& dialog) {
        // The starting values are valid, so the errors button reports exactly that. The recorder
        // is cleared afterwards to keep this box out of the count for OK.
        Press(dialog, IDC_SETUP_ERRORS);
        EXPECT_EQ(InfoTexts(), std::vector<std::string>{"No errors"});
        m_ui.Clear();
        CDlgMAI_SetupUnits& page = dialog.m_units;
        // Only the cell text is changed, without any notice to the page. The check made at OK
        // therefore has to read the cells themselves.
        page.GetGrid().QuickSetText(CGrid_MAI_SetupUnits::kMinCol, ForceRow(page), "abc");
        Press(dialog, IDOK);
        ASSERT_EQ(InfoTexts().size(), 1U);
        EXPECT_NE(InfoTexts()[0].find("[Units] - Min value for signal [Force] not valid"), std::string::npos);
        // The window still exists after OK, so the dialog refused to close. Cancel then ends it,
        // which is why Run returns IDCANCEL.
        EXPECT_NE(dialog.GetSafeHwnd(), nullptr);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(StoredMax(), 20);
}

TEST_F(SetupDialogTest, SignalRowsOfOneTypeShowOnceAndAllTakeTheChoice)
{
    // A second sub-device's row of the Force type.
    ASSERT_GT(g_pMPA_CompsToDeviceSet->OpenSql(
                  "SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'"),
              0);
    // Copied before AddNew, because the field belongs to the new record from then on and no longer
    // holds the value of the row that was found.
    const CString strComponent = g_pMPA_CompsToDeviceSet->m_ComponentType;
    g_pMPA_CompsToDeviceSet->AddNew();
    g_pMPA_CompsToDeviceSet->m_DeviceType = "DE_ZENTROVA";
    g_pMPA_CompsToDeviceSet->m_SubDeviceType = "SDE_OTHER";
    g_pMPA_CompsToDeviceSet->m_ComponentType = strComponent;
    g_pMPA_CompsToDeviceSet->m_Type = "CD_FORCE";
    g_pMPA_CompsToDeviceSet->m_Name = "Force";
    // Visible at first, so that the FALSE checked at the end must have been written by the dialog.
    g_pMPA_CompsToDeviceSet->m_VisibleMonitor = TRUE;
    g_pMPA_CompsToDeviceSet->Update();
    Run([&](CScriptedSetup& dialog) {
        CGrid_MAI_SetupSignals& grid = dialog.m_monitorSignals.GetGrid();
        int nForceRows = 0;
        for (long row = 0; row < grid.GetNumberRows(); ++row)
            nForceRows += CString(grid.QuickGetText(0, row)) == "Force" ? 1 : 0;
        // Two database rows share the type, but the grid lists the signal once.
        EXPECT_EQ(nForceRows, 1);
        // Time is not visualised: on no page.
        for (long row = 0; row < grid.GetNumberRows(); ++row)
            EXPECT_NE(std::string(grid.QuickGetText(0, row)), "Time");
        dialog.m_monitorSignals.SetAllVisible(FALSE);
        Press(dialog, IDOK);
    });
    // Expects exactly two rows: the dialog must update both and neither merge nor add any. The
    // loop then checks that the one visible choice reached each of them.
    ASSERT_EQ(g_pMPA_CompsToDeviceSet->OpenSql(
                  "SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'"),
              2);
    for (; !g_pMPA_CompsToDeviceSet->IsEOF(); g_pMPA_CompsToDeviceSet->MoveNext())
        EXPECT_FALSE(g_pMPA_CompsToDeviceSet->m_VisibleMonitor);
}

TEST_F(SetupDialogTest, LanguageAndWorkingModeAreStoredOnlyWhenAnotherRowIsChosen)
{
    g_pMPA_ParametersSet->SetParameter("WorkingMode", "WORKINGMODE_OFW_SCIENTIFIC");
    // OK without touching a list. The current rows equal the stored values, so the mask stays 0
    // and the mode is kept.
    Run([&](CScriptedSetup& dialog) { Press(dialog, IDOK); });
    EXPECT_EQ(m_dialog->GetChanges(), 0U);
    EXPECT_EQ(Setting("WorkingMode"), "WORKINGMODE_OFW_SCIENTIFIC");

    Run([&](CScriptedSetup& dialog) {
        // Only shipped languages are listed: another one where the build has one.
        CGrid_MAI_LanguagesList& languages = dialog.m_languages.GetGrid();
        // A different language can be chosen only if there are at least two rows. The flag is kept
        // for the expected mask after the run.
        m_bLanguageChanged = languages.GetNumberRows() >= 2;
        if (m_bLanguageChanged)
            languages.GotoRow(languages.GetCurrentRow() == 0 ? 1 : 0, FALSE, -1);
        CGrid_MAI_WorkingModeList& modes = dialog.m_workingMode.GetGrid();
        for (long row = 0; row < modes.GetNumberRows(); ++row)
            if (CString(modes.QuickGetText(0, row)) == "WORKINGMODE_OFW_RACE")
                modes.GotoRow(row, FALSE, -1);
        // Read after the move. If there is only one language this is still the current one, so the
        // comparison with the active language holds either way.
        m_chosenLanguage = languages.GetCurrentType().str();
        Press(dialog, IDOK);
    });
    // The language flag is expected only if another row could be chosen, whereas the working mode
    // changes from SCIENTIFIC to RACE in any case.
    EXPECT_EQ(m_dialog->GetChanges(), (m_bLanguageChanged ? CDlgMAI_Setup::SETUP_CHANGED_LANGUAGE : 0U) |
                                          CDlgMAI_Setup::SETUP_CHANGED_WORKINGMODE);
    EXPECT_EQ(Setting("WorkingMode"), "WORKINGMODE_OFW_RACE");
    EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage().str(), m_chosenLanguage);

    // A stored mode of no row: none current, and a choice stores it.
    g_pMPA_ParametersSet->SetParameter("WorkingMode", "");
    Run([&](CScriptedSetup& dialog) {
        CGrid_MAI_WorkingModeList& modes = dialog.m_workingMode.GetGrid();
        // An empty stored mode matches no row, so nothing counts as filled. Going to row 0 is then
        // a real change and not a repeat of the current choice.
        EXPECT_EQ(modes.GetFilledType(), "");
        modes.GotoRow(0, FALSE, -1);
        Press(dialog, IDOK);
    });
    EXPECT_NE(Setting("WorkingMode"), "");
}

TEST_F(SetupDialogTest, RefusedDeviceChangeKeepsThePagesAndTheDevice)
{
    // The answer must be queued before the run, as the question comes up inside OnDeviceChanged.
    m_ui.questionAnswers.push_back(QuestionAnswer::No);
    Run([&](CScriptedSetup& dialog) {
        CComboBox& combo = dialog.GetDeviceCombo();
        ASSERT_GE(combo.GetCount(), 2);
        // Picks whichever of the first two entries is not model A: entry 1 if entry 0 carries ID
        // 6, otherwise entry 0.
        const int nOther = static_cast<int>(combo.GetItemData(0)) == kModelADevice ? 1 : 0;
        combo.SetCurSel(nOther);
        // Changing the selection from code sends no notice to the dialog, so the handler is called
        // directly.
        dialog.OnDeviceChanged();
        EXPECT_EQ(dialog.GetDeviceId(), kModelADevice);
        // The combo box had already moved to the other device. After the refusal it must be set
        // back, or it would show a device the pages do not belong to.
        EXPECT_EQ(static_cast<int>(combo.GetItemData(combo.GetCurSel())), kModelADevice);
        Press(dialog, IDCANCEL);
    });
}

}  // namespace

namespace {

using CScriptedAnalyseMode = testsupport::CScriptedDialog<CDlgMAI_ChangeAnalyseMode>;

// Runs the analyse mode dialog in the same environment as the setup dialog.
class ChangeAnalyseModeTest : public SetupDialogTest {
protected:
    INT_PTR RunMode(const std::function<void(CScriptedAnalyseMode&)>& script)
    {
        // This dialog is a local and is gone when the function returns. Results can be read only
        // from the settings, the broadcasts or inside the script.
        CScriptedAnalyseMode dialog(nullptr);
        dialog.script = [script](auto& d) {
            Pump();
            script(static_cast<CScriptedAnalyseMode&>(d));
        };
        return dialog.DoModal();
    }
    static void TypeTime(CDlgMAI_ChangeAnalyseMode& dialog, LPCTSTR lpszText)
    {
        dialog.SetDlgItemText(IDC_CAM_TIME, lpszText);
        Pump();
    }
    static BOOL Enabled(CWnd& dialog, int nId) { return dialog.GetDlgItem(nId)->IsWindowEnabled(); }
};

TEST_F(ChangeAnalyseModeTest, TimeIsShownAndTypedAsMinutesAndSeconds)
{
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_TimeMode_TimeFilter", 90);
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 0);
    // Remembers how many broadcasts came before, so that only those caused by this dialog are
    // counted below.
    const std::size_t nBefore = m_frame.broadcasts.size();
    EXPECT_EQ(RunMode([&](CScriptedAnalyseMode& dialog) {
                  CString strText;
                  dialog.GetDlgItemText(IDC_CAM_TIME, strText);
                  // 90 seconds are shown as one minute and thirty seconds, both with two digits.
                  EXPECT_EQ(strText, "01:30");
                  EXPECT_FALSE(Enabled(dialog, IDOK));
                  // Without the leading zero the text is not accepted as a time: the mode list is
                  // disabled along with OK. "00:00" has the right form and enables both again.
                  TypeTime(dialog, "1:30");
                  EXPECT_FALSE(Enabled(dialog, IDOK));
                  EXPECT_FALSE(Enabled(dialog, IDC_CAM_MODE));
                  TypeTime(dialog, "00:00");
                  EXPECT_TRUE(Enabled(dialog, IDOK));
                  EXPECT_TRUE(Enabled(dialog, IDC_CAM_MODE));
                  dialog.SendMessage(WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    EXPECT_EQ(Setting("Setup_Analysis_TimeMode_TimeFilter"), "0");
    std::size_t nModeChanges = 0;
    for (std::size_t i = nBefore; i < m_frame.broadcasts.size(); ++i)
        nModeChanges += m_frame.broadcasts[i].nCode == 100 ? 1 : 0;
    EXPECT_EQ(nModeChanges, 1U);
    RunMode([&](CScriptedAnalyseMode& dialog) {
        CString strText;
        dialog.GetDlgItemText(IDC_CAM_TIME, strText);
        // The stored 0 is shown as one second at the next opening, although "00:00" could be typed
        // and was stored as 0.
        EXPECT_EQ(strText, "00:01");
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

TEST_F(ChangeAnalyseModeTest, PedalRevolutionModeHidesTheTime)
{
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 0);
    RunMode([&](CScriptedAnalyseMode& dialog) {
        auto* pCombo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CAM_MODE));
        pCombo->SetCurSel(1);
        // SetCurSel sends no notice, so the message a user's pick would cause is sent by hand,
        // with the combo box's handle as the sender.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CAM_MODE, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
        Pump();
        EXPECT_FALSE(dialog.GetDlgItem(IDC_CAM_TIME)->IsWindowVisible());
        // OK is available without any typed time, because the time is hidden in this mode.
        EXPECT_TRUE(Enabled(dialog, IDOK));
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Setting("Setup_Analysis_Type"), "1");
}

}  // namespace

namespace {

TEST_F(SetupDialogTest, AcceptedDeviceChangeRefillsThePagesForTheNewDeviceButNotTheGeneralPage)
{
    // Model B without the start-with-first-sample switch, to tell the two apart.
    ASSERT_GT(g_pMPA_DevicesSet->OpenSql("SELECT * FROM [DEVICES] WHERE ID = 20"), 0);
    g_pMPA_DevicesSet->Edit();
    g_pMPA_DevicesSet->SetFieldIfExists("StartAnalyseWithFirstSample", "0", FALSE);
    g_pMPA_DevicesSet->Update();
    Run([&](CScriptedSetup& dialog) {
        EXPECT_EQ(Text(dialog.m_analysis, CDlgMAI_SetupAnalysis::kStartWithFirst), "True");
        CComboBox& combo = dialog.GetDeviceCombo();
        // Looks for the entry by the device ID in its item data, as the order of the list is not
        // fixed here. If no entry had ID 20, the check of GetDeviceId below would fail.
        for (int i = 0; i < combo.GetCount(); ++i)
            if (static_cast<int>(combo.GetItemData(i)) == 20)
                combo.SetCurSel(i);
        dialog.OnDeviceChanged();
        EXPECT_EQ(dialog.GetDeviceId(), 20);
        // The change must not leave a second setup object in the root next to the first.
        EXPECT_EQ(SetupObjectsInRoot(), 1);
        EXPECT_EQ(Text(dialog.m_analysis, CDlgMAI_SetupAnalysis::kStartWithFirst), "False");
        // The general page keeps the device type it was opened with, while the analysis page
        // already shows model B's switch.
        EXPECT_EQ(dialog.m_parameters.GetDeviceType(), "DE_ZENTROVA");
        Choose(dialog.m_analysis, CDlgMAI_SetupAnalysis::kStartWithFirst, "True");
        Press(dialog, IDOK);
    });
    // The choice made after the change must go to the new device. Its row held 0 before, so a true
    // result can only come from this OK.
    EXPECT_TRUE(g_pMPA_DevicesSet->GetStartAnalyseWithFirstSample(20));
}

}  // namespace

namespace {

// A recalled file with two visualised signals and one that is not.
class SetupForFileTest : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        m_file = std::make_unique<CMOPFL_Recall>();
        m_file->SetSubDeviceType("SDE_ZENTROVA");
        for (const char* name : {"Force", "Hidden", "Heart rate"}) {
            // The signal is put into the file's tree below, and m_signals keeps only a plain
            // pointer to it. These pointers are valid as long as m_file lives.
            auto* pSignal = new CMOPFL_Signal();
            pSignal->m_strSignalName = name;
            pSignal->m_nVisualization = std::string(name) == "Hidden" ? 0 : 1;
            pSignal->m_bReVisible = TRUE;
            pSignal->m_crReColor = RGB(1, 2, 3);
            m_file->InsertChild(pSignal, m_file->GetChildCount(), FALSE);
            // Clears the mark after the fields are set and the signal is inserted, so that a mark
            // found later comes from the dialog.
            pSignal->SetModified(FALSE, FALSE, FALSE);
            m_signals.push_back(pSignal);
        }
    }
    void TearDown() override
    {
        // The file and its signals go before the base class takes down the root and the databases.
        m_file.reset();
        SetupDialogTest::TearDown();
    }

    std::unique_ptr<CMOPFL_Recall> m_file;
    std::vector<CMOPFL_Signal*> m_signals;
};

TEST_F(SetupForFileTest, RecallSignalsOfAFileMarkOnlyTheChangedSignalAndLeaveTheDatabase)
{
    ASSERT_GT(g_pMPA_CompsToDeviceSet->OpenSql(
                  "SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'"),
              0);
    // The database also has a Force row with a recall colour. It is noted here to show that OK on
    // a file does not touch it.
    const LONG nStoredColor = g_pMPA_CompsToDeviceSet->m_ColorRecall;
    // Passing the file makes the dialog work on that file's signals. Its device is then fixed, so
    // a text with the name takes the place of the combo box.
    CScriptedSetup dialog(m_file.get(), 0, 0, 2310, nullptr);
    dialog.script = [&](auto& d) {
        Pump();
        auto& setup = static_cast<CScriptedSetup&>(d);
        EXPECT_FALSE(setup.GetDeviceCombo().IsWindowVisible());
        CString strDevice;
        setup.GetDlgItemText(IDC_SETUP_DEVICE_NAME, strDevice);
        EXPECT_EQ(strDevice, "Zentrova model A");
        CGrid_MAI_SetupSignals& grid = setup.m_recallSignals.GetGrid();
        // "Hidden" has visualisation 0 and gets no row. Row 1 is therefore "Heart rate", which is
        // m_signals[2] and not m_signals[1].
        ASSERT_EQ(grid.GetNumberRows(), 2);
        EXPECT_EQ(std::string(grid.QuickGetText(0, 1)), "Heart rate");
        // The row data is a pointer-sized slot that holds the colour itself, so the value is
        // widened before the cast and nothing is ever dereferenced.
        grid.SetRowData(1, reinterpret_cast<void*>(static_cast<UINT_PTR>(RGB(9, 9, 9))));
        Press(setup, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Force was in the grid too, but its colour stayed the same. OK must mark only signals whose
    // values differ, not each listed one.
    EXPECT_FALSE(m_signals[0]->IsModified(FALSE));
    EXPECT_FALSE(m_signals[1]->IsModified(FALSE));
    EXPECT_TRUE(m_signals[2]->IsModified(FALSE));
    EXPECT_EQ(m_signals[2]->m_crReColor, RGB(9, 9, 9));
    g_pMPA_CompsToDeviceSet->OpenSql(
        "SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'");
    EXPECT_EQ(g_pMPA_CompsToDeviceSet->m_ColorRecall, nStoredColor);
}

}  // namespace
