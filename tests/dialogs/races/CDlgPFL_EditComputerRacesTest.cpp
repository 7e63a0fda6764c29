// The computer-races editor over a copy of the staged parameters database,
// acted on as the user does: the list and the fields of the chosen race, a
// race-type change, the IDs of new races and of a save, a save that fails
// half-way, the device switch and the deletions.

#include "dialogs/races/CDlgPFL_EditComputerRaces.h"

#include "config/CMOMVX_ComputerRaces.h"
#include "db/CMPA_ComputerRacesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "model/CMOID.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/FaultInjection.h"
#include "platform/dao/COleVariant.h"
#include "tests/dialogs/devices/DevicesDialogsFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScriptedDialog.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

using CScriptedRaces = testsupport::CScriptedDialog<CDlgPFL_EditComputerRaces>;

// Sub-device numbers as the editor takes them. The table knows the same devices by key: 3 goes
// with "SDE_ZENTROVA" and 28 with "SDE_ZENTROVA_B".
constexpr int kModelA = 3;
constexpr int kModelB = 28;

// One table row in a form that whole vectors can be compared in. The defaulted comparison takes
// the double exactly, so the tests store values that binary holds without rounding, such as
// 2000.25 and 12.5.
struct StoredRace {
    LONG id;
    CString name;
    CString subDevice;
    CString raceType;
    double value;
    CString time;
    bool operator==(const StoredRace&) const = default;
};

// GoogleTest prints the rows of a failed comparison through this operator. It has to stay in the
// namespace of StoredRace, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const StoredRace& r)
{
    return os << "{" << r.id << " " << r.name << " " << r.subDevice << " " << r.raceType << " " << r.value << " "
              << r.time << "}";
}

class EditComputerRacesTest : public DevicesDialogsTest {
protected:
    void SetUp() override
    {
        DevicesDialogsTest::SetUp();
        // The application put up its window boxes: questions are answered from the queue.
        AfxSetUiServices(&m_ui);
        m_races.Init();
        // Each test starts with model A as the current device; model B comes in just through its
        // rows or the device switch.
        MakeCurrent(kModelA);
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        // The armed fault is global state, so one left over by a test that stopped early must go
        // before the base teardown and the next test run.
        AfxFaultReset();
        DevicesDialogsTest::TearDown();
    }

    void AddRace(LONG id, LPCTSTR name, LPCTSTR subDevice, LPCTSTR type, double value, LPCTSTR time)
    {
        // The row goes in by SQL and past m_races, so a test adds its rows before it calls
        // LoadDevice. The caller picks the ID, which lets a test leave gaps or put another
        // device's row above the edited ones.
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(
            "INSERT INTO [COMPUTERRACES] (ID, Name, SubDeviceType, RaceType, Value, Time, Active) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1)",
            {COleVariant(id), COleVariant(name), COleVariant(subDevice), COleVariant(type), COleVariant(value),
             COleVariant(time)});
    }
    static std::vector<StoredRace> Stored()
    {
        std::vector<StoredRace> rows;
        CMPA_ComputerRacesSet* pSet = g_pMPA_ComputerRacesSet;
        // The count is just a guard on entry: nothing found or a negative result gives an empty
        // vector, and from there IsEOF ends the loop. The order by ID is what lets the tests
        // compare against a literal list and index into the rows.
        for (int n = pSet->OpenSql("SELECT * FROM [COMPUTERRACES] ORDER BY ID"); n > 0 && !pSet->IsEOF();
             pSet->MoveNext())
            rows.push_back({pSet->m_ID, pSet->m_Name, pSet->m_SubDeviceType, pSet->m_RaceType, pSet->m_Value,
                            pSet->m_Time});
        return rows;
    }
    // The start delay is a parameter and no column of the race table, so a save has to be checked
    // here as well as through Stored().
    static CString Delay() { return g_pMPA_ParametersSet->GetParameter("ComputerRace_StartTimeDelay"); }

    // The load picks the sub-device, after which the lookup needs just the type and the id 0. A
    // miss, or an object of another class, comes back as null.
    CMOMVX_ComputerRaceDevice* LoadDevice(LPCTSTR lpszSubDevice)
    {
        m_races.LoadForSubDevice(lpszSubDevice);
        const CMOID id(CMOMVX_ComputerRaceDevice::TypeId, 0);
        return dynamic_cast<CMOMVX_ComputerRaceDevice*>(m_races.FindDescendant(&id));
    }

    // DoModal returns only when the dialog has ended, so the script, which runs inside it, must
    // close the dialog by OK, Cancel or EndDialog as its last step.
    INT_PTR Run(int nMode, int nSubDeviceId, CMorvexObj* pDevice, LONGLONG nRaceId,
                const std::function<void(CScriptedRaces&)>& script)
    {
        CScriptedRaces dialog(nMode, nSubDeviceId, pDevice, nRaceId, &m_owner);
        bool bRan = false;
        dialog.script = [&](CScriptedRaces& d) {
            bRan = true;
            // The handle is taken before the script, which normally ends the dialog, so that the
            // check after it does not depend on m_hWnd still being set.
            const HWND hDlg = d.m_hWnd;
            script(d);
            m_owner.CheckEndedLater(hDlg);
        };
        const INT_PTR nResult = dialog.DoModal();
        // Expectations in a script that never ran would fail nothing; this catches a dialog that
        // did not open.
        EXPECT_TRUE(bRan);
        m_lastChosen = dialog.GetChosenRace();
        return nResult;
    }

    // Apart in time, so that two clicks on one button are no double click.
    static void Click(HWND hDlg, int id)
    {
        // A second is well above the 500 ms that Windows takes as double-click time by default.
        // The tests do press Add and Delete twice in a row.
        user::AdvanceMessageClock(1000);
        DevicesDialogsTest::Click(hDlg, id);
    }
    static bool Enabled(CDialog& d, int id) { return ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, id)) != FALSE; }
    // IsWindowVisible also asks for visible parents, so this is true only while the dialog itself
    // is shown.
    static bool Shown(CDialog& d, int id) { return ::IsWindowVisible(::GetDlgItem(d.m_hWnd, id)) != FALSE; }
    static CString Text(CDialog& d, int id)
    {
        CString text;
        d.GetDlgItemText(id, text);
        return text;
    }
    // The whole text typed anew, key by key.
    static void Retype(CDialog& d, int id, const char* text)
    {
        const HWND hEdit = ::GetDlgItem(d.m_hWnd, id);
        // Typed keys go to the focused window, so the click comes first. EM_SETSEL from 0 to -1
        // then selects the whole text, and the first key typed replaces it.
        ClickAt(CentreOf(hEdit));
        ::SendMessage(hEdit, EM_SETSEL, 0, -1);
        // Typing nothing would leave the selected old text standing, so an empty text needs the
        // Delete key.
        if (*text == '\0')
            Press(VK_DELETE);
        else
            CHeadlessDisplay::TypeText(text);
        Pump();
    }
    static void ClickRow(CDlgPFL_EditComputerRaces& d, long row)
    {
        CRect cell;
        // A failed assertion here returns from this helper alone and the calling script goes on,
        // though the failure is recorded. Rows count from 0, so row 1 is the second race.
        ASSERT_TRUE(d.m_grid.GetCellRect(0, row, &cell));
        POINT at = cell.CenterPoint();
        ::ClientToScreen(d.m_grid.m_hWnd, &at);
        ClickAt(at);
    }
    // The column comes before the row. The columns are name, type, value and time, so Cell(d, 2,
    // 1) is the value of the second race.
    static CString Cell(CDlgPFL_EditComputerRaces& d, int col, long row) { return d.m_grid.QuickGetText(col, row); }
    // The key moves the focused drop list's selection by one.
    static void StepList(CDialog& d, int id, int vk)
    {
        ::SetFocus(::GetDlgItem(d.m_hWnd, id));
        // The focus is set directly because a mouse click would first drop the list down.
        Press(vk);
    }
    // Other boxes are left out, so a test can compare the questions in the order they were asked
    // without minding error or info boxes.
    std::vector<CString> QuestionTexts() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox))
            texts.push_back(call.text);
        return texts;
    }

    // As a member the tree outlives the modal run, so a race or device pointer taken from it can
    // still be examined after the editor has closed.
    CMOMVX_ComputerRaces m_races;
    CMOMVX_ComputerRace* m_lastChosen = nullptr;
    testsupport::CModalDriver m_driver;
};

TEST_F(EditComputerRacesTest, FixedDeviceShowsItsRacesAChangedTypeAndOkReportsTheChosenRace)
{
    // Model B's 12 lies above both of model A's IDs, which makes the renumbering on save visible:
    // 4 and 9 become 13 and 14.
    AddRace(4, "Sprint", "SDE_ZENTROVA", "CR_DISTANCE", 500.0, "00:01:00");
    AddRace(9, "Chase", "SDE_ZENTROVA", "CR_DISTANCE", 2000.25, "00:05:00.50");
    AddRace(12, "B race", "SDE_ZENTROVA_B", "CR_DISTANCE", 100.0, "00:00:30");
    CMOMVX_ComputerRaceDevice* pDevice = LoadDevice("SDE_ZENTROVA");
    ASSERT_NE(pDevice, nullptr);
    // The monitor view edits a copy; mode 2 goes through the dialogs seam.
    CMorvexPFLDialogs dialogs;
    // The seam is global and now points to a local object, so the previous one is kept and put
    // back as soon as the editor has returned.
    CPFLDialogs* pPrevious = CPFLDialogs::Set(&dialogs);
    const std::string shot = Shot("pfl_edit_computer_races.png");
    // The seam creates the dialog itself, so no scripted class can be slipped in; the driver is
    // armed with the caption, leading blank included, before the blocking call.
    m_driver.Arm(" Edit computer races", [&](HWND hDlg) {
        // The permanent map holds the dialog's real C++ object. A temporary CWnd from FromHandle
        // could not be cast to the editor class.
        auto& d = *dynamic_cast<CDlgPFL_EditComputerRaces*>(CWnd::FromHandlePermanent(hDlg));
        ASSERT_EQ(d.m_grid.GetNumberRows(), 2);
        EXPECT_EQ(Cell(d, 0, 0), "Sprint");
        EXPECT_EQ(Cell(d, 1, 0), "Distance [m]");
        EXPECT_EQ(Cell(d, 2, 1), "2000.25");
        EXPECT_EQ(Cell(d, 3, 1), "00:05:00.50");
        // The view's race is the current row, in the fields.
        EXPECT_EQ(d.m_grid.GetCurrentRow(), 1);
        EXPECT_EQ(Text(d, IDC_PFL_CR_NAME), "Chase");
        EXPECT_EQ(Text(d, IDC_PFL_CR_VALUE), "2000.25");
        EXPECT_EQ(Text(d, IDC_PFL_CR_TIME), "00:05:00.50");
        EXPECT_EQ(Text(d, IDC_PFL_CR_VALUE_LABEL), "Distance [m]:");
        EXPECT_EQ(Text(d, IDC_PFL_CR_START_DELAY), "5");
        EXPECT_EQ(d.m_comboRaceType.GetCount(), 3);
        EXPECT_FALSE(Shown(d, IDC_PFL_CR_DEVICE));
        EXPECT_TRUE(Shown(d, IDC_PFL_CR_DEVICE_NAME));
        EXPECT_EQ(Text(d, IDC_PFL_CR_DEVICE_NAME), "Zentrova model A");
        // Nothing has been edited yet; the type change below is what opens OK.
        EXPECT_FALSE(Enabled(d, IDOK));

        // One step down goes from CR_DISTANCE to CR_WORK. Cell, label and OK follow at once, while
        // the number stays: the row is saved as 2000.25 again, now in kilojoules.
        StepList(d, IDC_PFL_CR_RACE_TYPE, VK_DOWN);
        EXPECT_EQ(Cell(d, 1, 1), "Work [kJ]");
        EXPECT_EQ(Text(d, IDC_PFL_CR_VALUE_LABEL), "Work [kJ]:");
        EXPECT_TRUE(Enabled(d, IDOK));
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDlg, shot.c_str()));
        Click(hDlg, IDOK);
    });
    CMorvexObj* pSelected = nullptr;
    EXPECT_EQ(CPFLDialogs::Get()->RunEditComputerRaces(2, kModelA, pDevice, 9, &m_owner, pSelected), IDOK);
    CPFLDialogs::Set(pPrevious);
    EXPECT_TRUE(m_driver.Ran());

    auto* pChase = dynamic_cast<CMOMVX_ComputerRace*>(pSelected);
    ASSERT_NE(pChase, nullptr);
    // The race handed back hangs in the device the caller passed, so the caller can go on using it
    // in its own tree.
    EXPECT_EQ(pChase->GetParent(), pDevice);
    EXPECT_EQ(pChase->m_strRecordName, "Chase");
    // The type's data follow the new key.
    EXPECT_EQ(pChase->m_strRaceType, "CR_WORK");
    EXPECT_EQ(pChase->m_strUnit, "kJ");
    ASSERT_EQ(pChase->m_analyseModules.GetSize(), 1);
    EXPECT_EQ(pChase->m_analyseModules[0], "AN_WRKAVR");
    // Renumbered after model B's row, which stays.
    EXPECT_EQ(Stored(), (std::vector<StoredRace>{{12, "B race", "SDE_ZENTROVA_B", "CR_DISTANCE", 100.0, "00:00:30"},
                                                 {13, "Sprint", "SDE_ZENTROVA", "CR_DISTANCE", 500.0, "00:01:00"},
                                                 {14, "Chase", "SDE_ZENTROVA", "CR_WORK", 2000.25, "00:05:00.50"}}));
    // The object is renumbered together with its row, from 9 to 14, so it still names its record
    // after the save.
    EXPECT_EQ(pChase->m_nId, 14);
    EXPECT_GE(m_frame.refills, 1);
}

TEST_F(EditComputerRacesTest, NewRacesTakeTheNextIdOfListAndTableAndASaveFollowsTheOtherDevicesRows)
{
    // An empty table: the first race is 1, the second one more than the list's.
    Run(1, kModelA, LoadDevice("SDE_ZENTROVA"), -1, [&](CScriptedRaces& d) {
        Click(d.m_hWnd, IDC_PFL_CR_ADD);
        ASSERT_EQ(d.m_grid.GetNumberRows(), 1);
        CMOMVX_ComputerRace* pFirst = d.GetSelectedRace();
        ASSERT_NE(pFirst, nullptr);
        EXPECT_EQ(pFirst->m_nId, 1);
        EXPECT_EQ(Text(d, IDC_PFL_CR_NAME), "New");
        EXPECT_EQ(Text(d, IDC_PFL_CR_TIME), "00:00:00.00");
        EXPECT_EQ(Text(d, IDC_PFL_CR_VALUE), "0");
        // No type yet: the sub-device's first one.
        EXPECT_EQ(Cell(d, 1, 0), "Distance [m]");
        EXPECT_EQ(pFirst->m_strRaceType, "CR_DISTANCE");
        Click(d.m_hWnd, IDC_PFL_CR_ADD);
        ASSERT_EQ(d.m_grid.GetNumberRows(), 2);
        EXPECT_EQ(d.m_grid.GetCurrentRow(), 1);
        // Nothing has been saved yet and the table is still empty, so this 2 can come only from
        // the unsaved first race in the list.
        EXPECT_EQ(d.GetSelectedRace()->m_nId, 2);
        Retype(d, IDC_PFL_CR_VALUE, "12.5");
        EXPECT_EQ(Cell(d, 2, 1), "12.5");
        Retype(d, IDC_PFL_CR_START_DELAY, "7");
        Click(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(Stored(), (std::vector<StoredRace>{{1, "New", "SDE_ZENTROVA", "CR_DISTANCE", 0.0, "00:00:00.00"},
                                                 {2, "New", "SDE_ZENTROVA", "CR_DISTANCE", 12.5, "00:00:00.00"}}));
    EXPECT_EQ(Delay(), "7");

    // Another device's row above them: a new race and the save go past it.
    AddRace(7, "B race", "SDE_ZENTROVA_B", "CR_DISTANCE", 100.0, "00:00:30");
    CMOMVX_ComputerRaceDevice* pDevice = LoadDevice("SDE_ZENTROVA");
    Run(1, kModelA, pDevice, -1, [&](CScriptedRaces& d) {
        Click(d.m_hWnd, IDC_PFL_CR_ADD);
        // The list holds 1 and 2 and the table goes up to 7, so the higher of the two decides and
        // the new race is 8.
        EXPECT_EQ(d.GetSelectedRace()->m_nId, 8);
        Click(d.m_hWnd, IDOK);
    });
    const std::vector<StoredRace> rows = Stored();
    // The rows are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].id, 7);
    std::vector<LONG> ids;
    for (const StoredRace& row : rows)
        ids.push_back(row.id);
    // Model A's 1, 2 and the new 8 are written as 8, 9 and 10, behind model B's 7. The former race
    // 2 with its 12.5 is therefore row 9, at index 2.
    EXPECT_EQ(ids, (std::vector<LONG>{7, 8, 9, 10}));
    EXPECT_EQ(rows[2].value, 12.5);
}

TEST_F(EditComputerRacesTest, AFailedSaveChangesNoRowAndKeepsTheEditorOpenWithItsEdits)
{
    AddRace(4, "Sprint", "SDE_ZENTROVA", "CR_DISTANCE", 500.0, "00:01:00");
    AddRace(5, "Chase", "SDE_ZENTROVA", "CR_DISTANCE", 2000.0, "00:05:00");
    const std::vector<StoredRace> before = Stored();
    const CString delayBefore = Delay();
    // Race 4 is the chosen one on opening, so the first Retype renames "Sprint" without a click in
    // the list.
    const INT_PTR nResult = Run(1, kModelA, LoadDevice("SDE_ZENTROVA"), 4, [&](CScriptedRaces& d) {
        Retype(d, IDC_PFL_CR_NAME, "Renamed");
        Retype(d, IDC_PFL_CR_START_DELAY, "12");
        ClickRow(d, 1);
        // The answer must be queued before the click, as the question is put and answered while
        // the click is being handled.
        m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
        Click(d.m_hWnd, IDC_PFL_CR_DELETE);
        ASSERT_EQ(d.m_grid.GetNumberRows(), 1);

        // The failure comes at the commit, when the save's statements have already run. Unchanged
        // rows and an unchanged delay then show that all of it is undone, not just the last step.
        AfxFaultArm(AfxFaultPoint::Commit, 1, EIO);
        Click(d.m_hWnd, IDOK);
        // The fault is taken off at once, so that the checks below and the second OK meet a
        // working database.
        AfxFaultReset();
        // Still open, the error shown, the edits all there.
        EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(Delay(), delayBefore);
        ASSERT_EQ(d.m_grid.GetNumberRows(), 1);
        EXPECT_EQ(Cell(d, 0, 0), "Renamed");
        EXPECT_EQ(Text(d, IDC_PFL_CR_START_DELAY), "12");
        // The failed save must not leave new numbers in the objects either: the race still has the
        // 4 of its row.
        EXPECT_EQ(static_cast<CMOMVX_ComputerRace*>(d.m_grid.GetRowData(0))->m_nId, 4);
        EXPECT_TRUE(Enabled(d, IDOK));

        // Once the database takes it, the same OK saves it.
        Click(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    // With "Chase" gone and no other device's rows in the table, numbering starts again and
    // "Sprint", once 4, is saved as 1.
    EXPECT_EQ(Stored(), (std::vector<StoredRace>{{1, "Renamed", "SDE_ZENTROVA", "CR_DISTANCE", 500.0, "00:01:00"}}));
    EXPECT_EQ(Delay(), "12");
    m_ui.Clear();
}

TEST_F(EditComputerRacesTest, SwitchingTheDeviceSavesThePreviousDevicesRacesOnlyOnYes)
{
    // Each case pairs the answer with the name model A's race must have in the table afterwards.
    const struct {
        QuestionAnswer answer;
        const char* stored;
    } cases[] = {{QuestionAnswer::Yes, "Renamed"}, {QuestionAnswer::No, "Sprint"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The Yes case leaves a renamed row behind, so each round starts from an empty table.
        g_pMOTablesMorvexParameters->GetDatabase()->Execute("DELETE FROM [COMPUTERRACES]");
        AddRace(4, "Sprint", "SDE_ZENTROVA", "CR_DISTANCE", 500.0, "00:01:00");
        AddRace(6, "B race", "SDE_ZENTROVA_B", "CR_DISTANCE", 100.0, "00:00:30");
        m_ui.Clear();
        Run(1, kModelA, LoadDevice("SDE_ZENTROVA"), 4, [&](CScriptedRaces& d) {
            EXPECT_TRUE(Shown(d, IDC_PFL_CR_DEVICE));
            EXPECT_FALSE(Shown(d, IDC_PFL_CR_DEVICE_NAME));
            Retype(d, IDC_PFL_CR_NAME, "Renamed");
            m_ui.questionAnswers.push_back(c.answer);
            StepList(d, IDC_PFL_CR_DEVICE, VK_DOWN);
            EXPECT_EQ(QuestionTexts(),
                      std::vector<CString>{"Should the computer races for Zentrova model A device be saved?"});
            // The editor is on model B's races now, from the reloaded collection.
            EXPECT_EQ(d.GetSubDeviceId(), kModelB);
            ASSERT_NE(d.GetRaceDevice(), nullptr);
            // The switch loads the collection again, so the editor must have moved to the new
            // device object inside it and not hold on to the one it was opened with.
            EXPECT_EQ(d.GetRaceDevice()->GetParent(), &m_races);
            EXPECT_EQ(d.GetRaceDevice()->m_strSubDeviceType, "SDE_ZENTROVA_B");
            ASSERT_EQ(d.m_grid.GetNumberRows(), 1);
            EXPECT_EQ(Cell(d, 0, 0), "B race");
            // The switch chooses no race, even with just one in the list, so the name field is
            // empty and closed.
            EXPECT_EQ(Text(d, IDC_PFL_CR_NAME), "");
            EXPECT_FALSE(Enabled(d, IDC_PFL_CR_NAME));
            // Cancel comes after the question, so it must neither take back the races saved on Yes
            // nor save those refused on No.
            Click(d.m_hWnd, IDCANCEL);
        });
        std::vector<CString> names;
        for (const StoredRace& row : Stored())
            names.push_back(row.subDevice + " " + row.name);
        // The IDs differ by case: Yes renumbers model A's race behind model B's 6, No leaves it at
        // 4. Sorting by text removes that difference, and the blank after "SDE_ZENTROVA" sorts
        // before the underscore of the other key.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<CString>{CString("SDE_ZENTROVA ") + c.stored, "SDE_ZENTROVA_B B race"}));
    }
}

TEST_F(EditComputerRacesTest, DeleteAndDeleteAllAskFirstAndLeaveOtherDevicesAlone)
{
    AddRace(1, "One", "SDE_ZENTROVA", "CR_DISTANCE", 1.0, "00:01:00");
    AddRace(2, "Two", "SDE_ZENTROVA", "CR_DISTANCE", 2.0, "00:02:00");
    AddRace(3, "Three", "SDE_ZENTROVA", "CR_DISTANCE", 3.0, "00:03:00");
    AddRace(4, "B race", "SDE_ZENTROVA_B", "CR_DISTANCE", 100.0, "00:00:30");
    Run(1, kModelA, LoadDevice("SDE_ZENTROVA"), 2, [&](CScriptedRaces& d) {
        // The answers are used in this order: No keeps the three races, the first Yes deletes
        // "Two", which was chosen on opening, and the second Yes empties the list.
        m_ui.questionAnswers = {QuestionAnswer::No, QuestionAnswer::Yes, QuestionAnswer::Yes};
        Click(d.m_hWnd, IDC_PFL_CR_DELETE);
        EXPECT_EQ(d.m_grid.GetNumberRows(), 3);
        Click(d.m_hWnd, IDC_PFL_CR_DELETE);
        ASSERT_EQ(d.m_grid.GetNumberRows(), 2);
        // "Three" has moved up from row 2 into the place of the deleted race.
        EXPECT_EQ(Cell(d, 0, 1), "Three");
        // Nothing selected: the fields are empty and closed.
        EXPECT_EQ(Text(d, IDC_PFL_CR_NAME), "");
        EXPECT_FALSE(Enabled(d, IDC_PFL_CR_NAME));
        EXPECT_FALSE(Enabled(d, IDC_PFL_CR_DELETE));
        EXPECT_TRUE(Enabled(d, IDC_PFL_CR_DELETE_ALL));
        Click(d.m_hWnd, IDC_PFL_CR_DELETE_ALL);
        EXPECT_EQ(d.m_grid.GetNumberRows(), 0);
        EXPECT_FALSE(Enabled(d, IDC_PFL_CR_DELETE_ALL));
        EXPECT_FALSE(Enabled(d, IDC_PFL_CR_GRID));
        EXPECT_EQ(QuestionTexts(), (std::vector<CString>{GetResourceString(IDS_DELETE_SELECTED_RACE),
                                                         GetResourceString(IDS_DELETE_SELECTED_RACE),
                                                         GetResourceString(IDS_DELETE_ALL_RACES)}));
        Click(d.m_hWnd, IDOK);
    });
    // Model B's row keeps its 4 although the three rows before it are gone; just the edited
    // device's rows are renumbered.
    EXPECT_EQ(Stored(), (std::vector<StoredRace>{{4, "B race", "SDE_ZENTROVA_B", "CR_DISTANCE", 100.0, "00:00:30"}}));
    // The check inside the script compares with the resource itself and would follow any change of
    // it; the literal here pins the wording.
    EXPECT_EQ(QuestionTexts()[0], "Are You sure that You want to delete selected Race record?");
}

}  // namespace

// A race asks at most a million metres, or a hundred thousand kilojoules or
// kilocalories: a value above that (or below 0) is refused like a missing
// one, its field alone usable and the reason given, until it is put right.
TEST_F(EditComputerRacesTest, AValueBeyondWhatARaceCanBeIsRefusedWithItsBound)
{
    AddRace(4, "Sprint", "SDE_ZENTROVA", "CR_DISTANCE", 500.0, "00:01:00");
    const std::vector<StoredRace> before = Stored();
    const INT_PTR nResult = Run(1, kModelA, LoadDevice("SDE_ZENTROVA"), 4, [&](CScriptedRaces& d) {
        struct Case {
            const char* value;
            bool bAccepted;
        };
        // The limit itself is allowed: 1000000 passes and 1000001 does not. The accepted values
        // come last to show that the closed fields open again after a refusal.
        for (const Case& c : {Case{"100000000000000", false}, Case{"1000001", false}, Case{"-5", false},
                              Case{"1000000", true}, Case{"42195", true}}) {
            SCOPED_TRACE(c.value);
            Retype(d, IDC_PFL_CR_VALUE, c.value);
            EXPECT_EQ(d.Validate(FALSE) == CDlgPFL_EditComputerRaces::Valid, c.bAccepted);
            EXPECT_EQ(Enabled(d, IDOK), c.bAccepted);
            EXPECT_EQ(Enabled(d, IDC_PFL_CR_NAME), c.bAccepted);
            // The value field has to stay open in the refused cases too, or the user could not
            // correct it.
            EXPECT_TRUE(Enabled(d, IDC_PFL_CR_VALUE));
        }
        Retype(d, IDC_PFL_CR_VALUE, "100000000000000");
        // Boxes recorded so far are dropped, so the one counted below comes from Validate(TRUE),
        // the variant that tells the user the reason.
        m_ui.Clear();
        EXPECT_EQ(d.Validate(TRUE), CDlgPFL_EditComputerRaces::ValueMissing);
        const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Value out of range: from 0 to 1000000 m");
        // Work has its own bound.
        StepList(d, IDC_PFL_CR_RACE_TYPE, VK_DOWN);
        // 100001 would pass as a distance, so its refusal shows that the limit follows the type;
        // 100000 is again the last value allowed.
        Retype(d, IDC_PFL_CR_VALUE, "100001");
        EXPECT_EQ(d.Validate(FALSE), CDlgPFL_EditComputerRaces::ValueMissing);
        Retype(d, IDC_PFL_CR_VALUE, "100000");
        EXPECT_EQ(d.Validate(FALSE), CDlgPFL_EditComputerRaces::Valid);
        // The editor is left with a changed type and value that are both valid, so the unchanged
        // rows below show that cancelling writes nothing.
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(Stored(), before);
    m_ui.Clear();
}
