// The training-programmes editor over a copy of the staged parameters
// database and its shipped training types, acted on with keys and clicks:
// what additions are named and numbered, how a malformed value locks the
// dialog, the deletion questions, the device switch, the one-transaction
// save under an injected fault, and the trainings bar's run on a copy.

#include "dialogs/trainings/CDlgPFL_EditTrainings.h"

#include "config/CMOMVX_Trainings.h"
#include "dialogs/trainings/EditTrainingsOnCopy.h"
#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoRecordset.h"
#include "tests/dialogs/devices/DevicesDialogsFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using CScriptedEditor = testsupport::CScriptedDialog<CDlgPFL_EditTrainings>;
using Rows = std::vector<std::string>;
using Texts = std::vector<CString>;

// The numeric ids pair with the type strings in the rows: kModelA goes with SDE_ZENTROVA and
// kModelB with SDE_ZENTROVA_B.
constexpr int kModelA = 3;
constexpr int kModelB = 28;
// The driver finds the dialog by its exact caption, so the leading space matters. It is needed
// where the dialog is created inside EditTrainingsOnCopy and a test cannot reach it beforehand.
constexpr const char* kCaption = " Edit training programs";

// The fixture fills the parameters database with three programmes for two device models, loads
// model A's into a collection and runs the training editor on it. Scripts act inside the modal
// dialog and read the grids; after it closes, the tests compare the stored rows, the collection's
// objects and the recorded boxes. From the main frame the editor works on the collection's own
// device object, so edits stay in memory even after Cancel. The bar's helper works on a copy that
// replaces the object only on OK. A message box still on record at the end fails the test, so
// expected ones must be taken out.
class TrainingsEditorTest : public DevicesDialogsTest {
protected:
    void SetUp() override
    {
        DevicesDialogsTest::SetUp();
        // The boxes are recorded, not shown (the application put its own in).
        AfxSetUiServices(&m_ui);
        // The collection and the inserts below depend on the database the base fixture opened, so
        // setup stops here when it is not there.
        ASSERT_NE(g_pMPA_TrainingsSet, nullptr);
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        m_trainings.Init();
        MakeCurrent(kModelA);
        // Model A: "Hills" (sessions 1 and 4) and "Base" (one session);
        // model B: programme 7, the highest of all.
        AddTraining(2, "Hills", "SDE_ZENTROVA", "steep");
        AddSession(2, 1, "Climb", "TT_POWER", 250, "");
        AddSession(2, 4, "Spin", "TT_CADENCE", 95, "easy");
        AddTraining(5, "Base", "SDE_ZENTROVA", "");
        AddSession(5, 1, "Long", "TT_DISTANCE", 40000, "");
        AddTraining(7, "B plan", "SDE_ZENTROVA_B", "");
        AddSession(7, 1, "Row", "TT_WORK", 12, "");
        // The load comes last, because the rows above are written straight to the tables and the
        // collection would not know of them otherwise.
        m_trainings.LoadForSubDevice("SDE_ZENTROVA");
    }
    void TearDown() override
    {
        // Question boxes are not looked at here; tests check those through Questions().
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox))
            ADD_FAILURE() << "box: " << call.caption << ": " << call.text;
        // Any injected fault is cleared before the base class closes down, so the cleanup does not
        // meet it.
        AfxFaultReset();
        m_trainings.RemoveAllChildren(FALSE);
        DevicesDialogsTest::TearDown();
    }

    void AddTraining(int id, const char* name, const char* type, const char* comment)
    {
        // Writing by SQL goes round the editor's numbering, which lets the tests choose ids with
        // gaps, such as 2, 5 and 7.
        Db()->Execute("INSERT INTO [TRAININGS] (ID, Name, SubDeviceType, Comment) VALUES (?1, ?2, ?3, ?4)",
                      {COleVariant(static_cast<LONG>(id)), COleVariant(name), COleVariant(type), COleVariant(comment)});
    }
    void AddSession(int training, int id, const char* name, const char* type, double value, const char* comment)
    {
        Db()->Execute("INSERT INTO [TRAININGSESSIONS] (TrainingID, ID, Name, Type, Value, Comment) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                      {COleVariant(static_cast<LONG>(training)), COleVariant(static_cast<LONG>(id)), COleVariant(name),
                       COleVariant(type), COleVariant(value), COleVariant(comment)});
    }
    static CDaoDatabase* Db() { return g_pMOTablesMorvexParameters->GetDatabase(); }
    // Every row of the query, its fields joined with '|'.
    static Rows Query(const char* sql)
    {
        // A null field appears as "(null)" and an empty one as nothing, so the two can be told
        // apart. An empty last field leaves a bar at the end, as in "7|B plan|SDE_ZENTROVA_B|".
        Rows rows;
        CDaoRecordset set(Db());
        set.Open(dbOpenSnapshot, sql);
        for (; !set.IsEOF(); set.MoveNext()) {
            std::string row;
            for (short i = 0; i < set.GetFieldCount(); ++i) {
                const COleVariant value = set.GetFieldValue(i);
                row += (i > 0 ? "|" : "") + std::string(value.IsNull() ? "(null)" : value.AsString().GetString());
            }
            rows.push_back(row);
        }
        set.Close();
        return rows;
    }
    static Rows Programmes()
    {
        // A fixed order lets the rows be compared as whole lists.
        return Query("SELECT ID, Name, SubDeviceType, Comment FROM [TRAININGS] ORDER BY ID");
    }
    static Rows Sessions()
    {
        return Query("SELECT TrainingID, ID, Name, Type, Value, Comment FROM [TRAININGSESSIONS] "
                     "ORDER BY TrainingID, ID");
    }
    // Looks the device object up afresh at each call. Loading another device or accepting an
    // edited copy puts a new object in the collection, so an earlier pointer should not be reused
    // after either.
    CMorvexObj* Device() const
    {
        const CMOID id(CMOMVX_TrainingDevice::TypeId, 0);
        return m_trainings.FindDescendant(&id);
    }

    // Runs the editor from the main frame on the collection's device object.
    INT_PTR RunMainFrame(const std::function<void(CDlgPFL_EditTrainings&)>& script)
    {
        CScriptedEditor dialog(CDlgPFL_EditTrainings::ActionNone, CDlgPFL_EditTrainings::ModeMainFrame, kModelA,
                               Device(), -1, -1, &m_owner);
        dialog.script = [&](CScriptedEditor& d) {
            // The handle is read before the script runs, since the script is expected to end the
            // dialog.
            const HWND hDlg = d.m_hWnd;
            script(d);
            m_owner.CheckEndedLater(hDlg);
        };
        return dialog.DoModal();
    }

    static HWND Item(CDlgPFL_EditTrainings& d, int id) { return ::GetDlgItem(d.m_hWnd, id); }
    static bool Enabled(CDlgPFL_EditTrainings& d, int id) { return ::IsWindowEnabled(Item(d, id)) != FALSE; }
    static bool Shown(CDlgPFL_EditTrainings& d, int id) { return ::IsWindowVisible(Item(d, id)) != FALSE; }
    static CString Text(CDlgPFL_EditTrainings& d, int id)
    {
        // Text beyond 511 characters would be cut off here.
        char text[512] = {};
        ::GetWindowText(Item(d, id), text, sizeof text);
        return text;
    }
    // Replaces the edit's text by typing, key by key, over all of it.
    static void Retype(CDlgPFL_EditTrainings& d, int id, const char* text)
    {
        ::SetFocus(Item(d, id));
        ::SendMessage(Item(d, id), EM_SETSEL, 0, -1);
        // With an empty text there is no key to replace the selection, so Delete removes it; the
        // TypeText that follows then types nothing.
        if (*text == '\0')
            Press(VK_DELETE);
        CHeadlessDisplay::TypeText(text);
        Pump();
    }
    // Clicks the middle of the row's first cell. The grid gives client coordinates and the click
    // needs screen ones, hence the conversion. If the cell has no rectangle, the assertion leaves
    // only this helper and the script goes on.
    static void ClickRow(CMorvexUCGrid& grid, long row)
    {
        CRect r;
        ASSERT_TRUE(grid.GetCellRect(0, row, &r));
        POINT p = r.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &p);
        ClickAt(p);
    }
    static Texts Column(CMorvexUCGrid& grid, int col)
    {
        Texts texts;
        for (long r = 0; r < grid.GetNumberRows(); ++r)
            texts.push_back(grid.QuickGetText(col, r));
        return texts;
    }
    // Picks the device list's item as a user does, from the top.
    static void ChooseDevice(CDlgPFL_EditTrainings& d, const char* name)
    {
        ::SetFocus(Item(d, IDC_PFL_ET_DEVICE));
        // Home gives a known starting point, so walking down is enough to reach the item. The
        // limit of five steps makes a missing name fail at the assertion below instead of looping
        // forever.
        Press(VK_HOME);
        for (int n = 0; n < 5 && Text(d, IDC_PFL_ET_DEVICE) != name; ++n)
            Press(VK_DOWN);
        ASSERT_EQ(Text(d, IDC_PFL_ET_DEVICE), name);
    }
    // Texts come back in the order the questions were asked, so a test can check the sequence as
    // well as the wording.
    Texts Questions() const
    {
        Texts texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox))
            texts.push_back(call.text);
        return texts;
    }
    // The warnings of malformed values; taken out of the record, so the
    // fixture's check for unexpected boxes still sees the rest.
    int TakeValueWarnings()
    {
        int n = 0;
        // erase already returns the next element, so the iterator is advanced only when nothing
        // was removed. Both text and caption must match, which leaves any other message box on
        // record.
        for (auto it = m_ui.calls.begin(); it != m_ui.calls.end();) {
            if (it->kind == CRecordingUiServices::Kind::MessageBox && it->text == "Value not correct!" &&
                it->caption == "Format test") {
                ++n;
                it = m_ui.calls.erase(it);
            } else {
                ++it;
            }
        }
        return n;
    }

    CMOMVX_Trainings m_trainings;
    testsupport::CModalDriver m_driver;
};

TEST_F(TrainingsEditorTest, OpensOnTheSubDevicesProgrammesAndAddNamesNewWithTheFirstTrainingType)
{
    const INT_PTR result = RunMainFrame([&](CDlgPFL_EditTrainings& d) {
        EXPECT_TRUE(Shown(d, IDC_PFL_ET_DEVICE));
        EXPECT_FALSE(Shown(d, IDC_PFL_ET_DEVICE_NAME));
        EXPECT_EQ(Text(d, IDC_PFL_ET_DEVICE), "Zentrova model A");
        // Rows 0 and 1 are programmes 2 and 5; the later tests use these row numbers without
        // looking the ids up again.
        EXPECT_EQ(Column(d.m_gridTrainings, 0), (Texts{"Hills", "Base"}));
        EXPECT_EQ(Column(d.m_gridTrainings, 1), (Texts{"steep", ""}));
        // Nothing chosen yet: the sessions list stands empty and OK waits
        // for a change.
        EXPECT_FALSE(Shown(d, IDC_PFL_ET_NO_TRAININGS));
        // The notice stands for the missing choice of a programme: both programmes do have
        // sessions.
        EXPECT_TRUE(Shown(d, IDC_PFL_ET_NO_SESSIONS));
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_FALSE(Enabled(d, IDC_PFL_ET_ADD_SESSION));

        ClickRow(d.m_gridTrainings, 0);
        // Choosing a programme fills the sessions grid. Types are shown by their display names and
        // values with two decimals, unlike the stored TT_POWER and 250.
        EXPECT_EQ(Column(d.m_gridSessions, 0), (Texts{"Climb", "Spin"}));
        EXPECT_EQ(Column(d.m_gridSessions, 1), (Texts{"Power", "Cadence"}));
        EXPECT_EQ(Column(d.m_gridSessions, 2), (Texts{"250.00", "95.00"}));
        EXPECT_EQ(Text(d, IDC_PFL_ET_TRAINING_NAME), "Hills");
        EXPECT_TRUE(Enabled(d, IDC_PFL_ET_ADD_SESSION));

        // A session added to one numbered 1 and 4 is the fifth.
        Click(d.m_hWnd, IDC_PFL_ET_ADD_SESSION);
        // The number follows the highest session id, 4 + 1 = 5, and not the count, which would
        // give 3.
        EXPECT_EQ(Column(d.m_gridSessions, 0), (Texts{"Climb", "Spin", "New5"}));
        EXPECT_EQ(d.m_gridSessions.GetCurrentRow(), 2);
        EXPECT_EQ(Text(d, IDC_PFL_ET_SESSION_NAME), "New5");
        EXPECT_EQ(Text(d, IDC_PFL_ET_SESSION_TYPE), "Distance");
        EXPECT_EQ(Text(d, IDC_PFL_ET_SESSION_VALUE), "0.00");

        // "Add..." of the programmes adds a programme, with its session.
        Click(d.m_hWnd, IDC_PFL_ET_ADD_TRAINING);
        // The new programme becomes the current row, so the sessions grid changes to its single
        // session. Numbering starts again there, giving "New1".
        EXPECT_EQ(Column(d.m_gridTrainings, 0), (Texts{"Hills", "Base", "New"}));
        EXPECT_EQ(d.m_gridTrainings.GetCurrentRow(), 2);
        EXPECT_EQ(Column(d.m_gridSessions, 0), (Texts{"New1"}));
        EXPECT_EQ(Column(d.m_gridSessions, 1), (Texts{"Distance"}));
        EXPECT_EQ(Column(d.m_gridSessions, 2), (Texts{"0.00"}));
        // The focus moves to the name, ready to be typed over.
        EXPECT_EQ(::GetFocus(), Item(d, IDC_PFL_ET_TRAINING_NAME));
        EXPECT_TRUE(Enabled(d, IDOK));
        Click(d.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(TrainingsEditorTest, OkRenumbersAboveTheOtherProgrammesAndTwoAdditionsNeverShareAnId)
{
    const INT_PTR result = RunMainFrame([&](CDlgPFL_EditTrainings& d) {
        Click(d.m_hWnd, IDC_PFL_ET_ADD_TRAINING);
        Click(d.m_hWnd, IDC_PFL_ET_ADD_TRAINING);
        // Both objects are read while the dialog is open, to see the ids they get before OK
        // renumbers the whole list.
        const auto* pFirst = static_cast<CMOMVX_Training*>(d.m_gridTrainings.GetRowData(2));
        const auto* pSecond = static_cast<CMOMVX_Training*>(d.m_gridTrainings.GetRowData(3));
        // Above the table's 7, and above each other before any save.
        EXPECT_EQ(pFirst->m_nId, 8);
        EXPECT_EQ(pSecond->m_nId, 9);
        // The second addition is still the current row, so the name and the value go to it and the
        // first one stays "New".
        Retype(d, IDC_PFL_ET_TRAINING_NAME, "Sprints");
        Retype(d, IDC_PFL_ET_SESSION_VALUE, "12.5");
        // A typed value appears in the grid as typed; the two decimals seen elsewhere are not
        // forced on it.
        EXPECT_EQ(Column(d.m_gridSessions, 2), (Texts{"12.5"}));
        ClickRow(d.m_gridTrainings, 0);
        Click(d.m_hWnd, IDC_PFL_ET_ADD_SESSION);
        Click(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Model A's programmes follow model B's 7 in list order; their
    // sessions are numbered from 1 in list order.
    EXPECT_EQ(Programmes(), (Rows{"7|B plan|SDE_ZENTROVA_B|", "8|Hills|SDE_ZENTROVA|steep", "9|Base|SDE_ZENTROVA|",
                                  "10|New|SDE_ZENTROVA|", "11|Sprints|SDE_ZENTROVA|"}));
    // Gaps close: Spin goes from 4 to 2, and the added session gets 3 while its name stays "New5".
    // The value column holds plain numbers here, 250 and not the "250.00" of the grid.
    EXPECT_EQ(Sessions(), (Rows{"7|1|Row|TT_WORK|12|", "8|1|Climb|TT_POWER|250|", "8|2|Spin|TT_CADENCE|95|easy",
                                "8|3|New5|TT_DISTANCE|0|", "9|1|Long|TT_DISTANCE|40000|", "10|1|New1|TT_DISTANCE|0|",
                                "11|1|New1|TT_DISTANCE|12.5|"}));
    // The objects carry what was stored.
    const auto* pHills = dynamic_cast<CMOMVX_Training*>(Device()->ChildAt(0));
    ASSERT_NE(pHills, nullptr);
    // The ids in memory have to follow the stored ones, or a later save or lookup by id would
    // start from the old 2 and 4.
    EXPECT_EQ(pHills->m_nId, 8);
    const auto* pNew5 = dynamic_cast<CMOMVX_TrainingSession*>(pHills->ChildAt(2));
    ASSERT_NE(pNew5, nullptr);
    EXPECT_EQ(pNew5->m_nTrainingId, 8);
    EXPECT_EQ(pNew5->m_nSessionId, 3);
}

TEST_F(TrainingsEditorTest, AMalformedValueLocksAllButTheValueAndTheListsUntilCorrected)
{
    // The rows are taken before the dialog opens, to show at the end that neither the edits nor
    // Cancel wrote anything.
    const Rows programmes = Programmes();
    const Rows sessions = Sessions();
    // A warning comes with each key that leaves a malformed text. In "12a" only the last key does
    // so, in "-3" both do. The empty text gives no warning, yet it locks the dialog just the same.
    const struct {
        const char* text;
        int warnings;
    } cases[] = {{"12a", 1}, {"-3", 2}, {"", 0}};
    const INT_PTR result = RunMainFrame([&](CDlgPFL_EditTrainings& d) {
        ClickRow(d.m_gridTrainings, 0);
        ClickRow(d.m_gridSessions, 1);
        // All cases run in one dialog, so each has to end with a valid value; otherwise the next
        // one would start locked.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            Retype(d, IDC_PFL_ET_SESSION_VALUE, c.text);
            // "-" alone is already malformed, then "-3".
            EXPECT_EQ(TakeValueWarnings(), c.warnings);
            EXPECT_TRUE(d.IsEditing());
            EXPECT_TRUE(Enabled(d, IDC_PFL_ET_SESSION_VALUE));
            EXPECT_TRUE(Enabled(d, IDC_PFL_ET_TRAININGS_GRID));
            EXPECT_TRUE(Enabled(d, IDC_PFL_ET_SESSIONS_GRID));
            // The device list is locked too, so the device cannot be changed while a bad value is
            // pending.
            for (int id : {static_cast<int>(IDOK), IDC_PFL_ET_ADD_TRAINING, IDC_PFL_ET_DELETE_TRAINING, IDC_PFL_ET_DELETE_ALL_TRAININGS,
                           IDC_PFL_ET_ADD_SESSION, IDC_PFL_ET_DELETE_SESSION, IDC_PFL_ET_DELETE_ALL_SESSIONS,
                           IDC_PFL_ET_TRAINING_NAME, IDC_PFL_ET_TRAINING_COMMENT, IDC_PFL_ET_SESSION_NAME,
                           IDC_PFL_ET_SESSION_TYPE, IDC_PFL_ET_SESSION_COMMENT, IDC_PFL_ET_DEVICE})
                EXPECT_FALSE(Enabled(d, id)) << id;
            // The malformed text never reaches the list (a valid start of
            // it may have).
            EXPECT_NE(Column(d.m_gridSessions, 2)[1], c.text);
            EXPECT_EQ(::GetFocus(), Item(d, IDC_PFL_ET_SESSION_VALUE));

            // A comma is taken as the decimal sign: the grid keeps "7,5" as typed while the
            // session object holds 7.5. No key on the way there raises a warning, so "7," is
            // accepted as well.
            Retype(d, IDC_PFL_ET_SESSION_VALUE, "7,5");
            EXPECT_EQ(TakeValueWarnings(), 0);
            EXPECT_FALSE(d.IsEditing());
            EXPECT_EQ(Column(d.m_gridSessions, 2), (Texts{"250.00", "7,5"}));
            for (int id : {static_cast<int>(IDOK), IDC_PFL_ET_ADD_SESSION, IDC_PFL_ET_SESSION_NAME, IDC_PFL_ET_DEVICE})
                EXPECT_TRUE(Enabled(d, id)) << id;
            const auto* pSpin = static_cast<CMOMVX_TrainingSession*>(d.m_gridSessions.GetRowData(1));
            EXPECT_DOUBLE_EQ(pSpin->m_dValue, 7.5);
        }
        Click(d.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Programmes(), programmes);
    EXPECT_EQ(Sessions(), sessions);
}

TEST_F(TrainingsEditorTest, ASaveTheDatabaseRefusesKeepsEveryRowAndTheDialogWithItsEdits)
{
    const Rows programmes = Programmes();
    const Rows sessions = Sessions();
    const INT_PTR result = RunMainFrame([&](CDlgPFL_EditTrainings& d) {
        ClickRow(d.m_gridTrainings, 1);
        Retype(d, IDC_PFL_ET_TRAINING_NAME, "Base 2");
        Click(d.m_hWnd, IDC_PFL_ET_ADD_TRAINING);
        {
            // The whole save is one commit; that one fails.
            CFaultScope fault(AfxFaultPoint::Commit, 1, 5);
            Click(d.m_hWnd, IDOK);
            // A count of one shows that the programmes and sessions are saved together; a commit
            // for each row would have given more.
            EXPECT_EQ(AfxFaultCallCount(AfxFaultPoint::Commit), 1);
        }
        EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
        // Both tables must be as before, including the old rows a save replaces, so a refused save
        // loses nothing.
        EXPECT_EQ(Programmes(), programmes);
        EXPECT_EQ(Sessions(), sessions);
        ASSERT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
        // This box was expected. It is removed from the record because TearDown reports any
        // message box still there as a failure.
        m_ui.calls.clear();
        EXPECT_EQ(Column(d.m_gridTrainings, 0), (Texts{"Hills", "Base 2", "New"}));
        // The objects keep their IDs until a save succeeds.
        EXPECT_EQ(static_cast<CMOMVX_Training*>(d.m_gridTrainings.GetRowData(0))->m_nId, 2);
        Click(d.m_hWnd, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The retry stores what the refused save would have: the edited name and the added programme
    // are there, without any new typing.
    EXPECT_EQ(Programmes(), (Rows{"7|B plan|SDE_ZENTROVA_B|", "8|Hills|SDE_ZENTROVA|steep",
                                  "9|Base 2|SDE_ZENTROVA|", "10|New|SDE_ZENTROVA|"}));
}

TEST_F(TrainingsEditorTest, DeletingTheOnlySessionAsksAboutTheWholeProgrammeFirst)
{
    // The first answer is about the whole programme, and the second question comes only after a
    // No. baseSessions is also 0 where Base itself is gone.
    const struct {
        const char* what;
        std::vector<QuestionAnswer> answers;
        Texts programmes;
        size_t baseSessions;
    } cases[] = {
        {"No, then Yes", {QuestionAnswer::No, QuestionAnswer::Yes}, {"Hills", "Base"}, 0},
        {"Yes", {QuestionAnswer::Yes}, {"Hills"}, 0},
        {"No, then No", {QuestionAnswer::No, QuestionAnswer::No}, {"Hills", "Base"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.Clear();
        m_ui.questionAnswers.assign(c.answers.begin(), c.answers.end());
        // Reloading restores the starting state for each case. Cancel does not bring back what the
        // previous case deleted in memory, but the database was not touched.
        m_trainings.LoadForSubDevice("SDE_ZENTROVA");
        RunMainFrame([&](CDlgPFL_EditTrainings& d) {
            ClickRow(d.m_gridTrainings, 1);
            ClickRow(d.m_gridSessions, 0);
            Click(d.m_hWnd, IDC_PFL_ET_DELETE_SESSION);
            EXPECT_EQ(Column(d.m_gridTrainings, 0), c.programmes);
            Click(d.m_hWnd, IDCANCEL);
        });
        // Two queued answers mean that both questions are expected; a single Yes has to settle the
        // matter at the first one.
        Texts asked{"This will delete whole training?"};
        if (c.answers.size() == 2)
            asked.push_back("Are You sure that You want to delete selected training session?");
        EXPECT_EQ(Questions(), asked);
        // The dialog has ended with Cancel and the deletion is still visible here, because the
        // main frame edits the collection's own object. The count check keeps ChildAt from being
        // asked for a Base that is gone.
        const CMorvexObj* pBase = Device()->GetChildCount() > 1 ? Device()->ChildAt(1) : nullptr;
        EXPECT_EQ(pBase != nullptr ? static_cast<size_t>(pBase->GetChildCount()) : 0u, c.baseSessions);
    }
}

TEST_F(TrainingsEditorTest, AnotherDeviceSavesThePreviousOnesProgrammesOnlyWhenAnsweredYes)
{
    const Rows before = Programmes();
    // The No case has to come first: it expects the untouched rows, and the Yes case renumbers and
    // renames them for good.
    const struct {
        QuestionAnswer answer;
        Rows stored;
    } cases[] = {{QuestionAnswer::No, before},
                 {QuestionAnswer::Yes, {"7|B plan|SDE_ZENTROVA_B|", "8|Hills|SDE_ZENTROVA|steep", "9|Edited|SDE_ZENTROVA|"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == QuestionAnswer::Yes ? "Yes" : "No");
        m_ui.Clear();
        m_ui.questionAnswers = {c.answer};
        m_trainings.LoadForSubDevice("SDE_ZENTROVA");
        RunMainFrame([&](CDlgPFL_EditTrainings& d) {
            ClickRow(d.m_gridTrainings, 1);
            Retype(d, IDC_PFL_ET_TRAINING_NAME, "Edited");
            // The question about saving comes up during this choice, so its answer was queued
            // before the dialog opened.
            ChooseDevice(d, "Zentrova model B");
            EXPECT_EQ(d.GetSubDeviceId(), kModelB);
            EXPECT_EQ(Column(d.m_gridTrainings, 0), (Texts{"B plan"}));
            // A new device starts with no programme chosen, so no sessions are listed even though
            // "B plan" has one.
            EXPECT_EQ(d.m_gridSessions.GetNumberRows(), 0);
            // The collection now holds model B's programmes, and the editor
            // its new device object.
            EXPECT_EQ(d.GetTrainingDevice(), Device());
            EXPECT_EQ(d.GetTrainingDevice()->m_strSubDeviceType, "SDE_ZENTROVA_B");
            // Cancel after the switch does not undo the save: in the Yes case the rows checked
            // below are already stored.
            Click(d.m_hWnd, IDCANCEL);
        });
        // The question names the device being left, not the one just chosen.
        EXPECT_EQ(Questions(), (Texts{"Should the training programs for Zentrova model A device be saved?"}));
        EXPECT_EQ(Programmes(), c.stored);
    }
}

// ---- The trainings bar's run on a copy ----

class TrainingsBarEditTest : public TrainingsEditorTest {
protected:
    // Runs the bar's helper; the script, when given, acts on the editor.
    INT_PTR RunBar(int action, int trainingId, int sessionId, std::function<void(HWND)> script = nullptr)
    {
        // Runs without a script are for actions that should end by themselves. Nothing would close
        // the editor if it stayed open then.
        if (script)
            m_driver.Arm(kCaption, std::move(script));
        return EditTrainingsOnCopy(action, kModelA, &m_trainings, trainingId, sessionId, &m_owner);
    }
};

TEST_F(TrainingsBarEditTest, DeleteAllAnsweredNoEndsCancelledWithTheBarsObjectsUntouched)
{
    // Kept to tell by address whether the bar's object was replaced.
    CMorvexObj* pDevice = Device();
    m_ui.questionAnswers = {QuestionAnswer::No};
    EXPECT_EQ(RunBar(CDlgPFL_EditTrainings::ActionDeleteAllTrainings, -1, -1), IDCANCEL);
    EXPECT_EQ(Questions(), (Texts{"Are You sure that You want to delete all trainings?"}));
    // After a refusal the collection must hold the same object, not an equal one, with both
    // programmes and no modified mark.
    EXPECT_EQ(Device(), pDevice);
    EXPECT_EQ(Device()->GetChildCount(), 2);
    EXPECT_FALSE(Device()->IsModified(TRUE));

    // Yes: stored at once, and the copy takes the object's place.
    m_ui.Clear();
    // No answer is queued for this run, so it relies on the one m_ui gives by default.
    EXPECT_EQ(RunBar(CDlgPFL_EditTrainings::ActionDeleteAllTrainings, -1, -1), IDOK);
    EXPECT_EQ(Programmes(), (Rows{"7|B plan|SDE_ZENTROVA_B|"}));
    ASSERT_NE(Device(), nullptr);
    // From here on the old pointer only serves for comparison and must not be followed, since the
    // replaced object may be gone.
    EXPECT_NE(Device(), pDevice);
    // A count of one shows that the copy replaced the old object and was not added beside it.
    EXPECT_EQ(m_trainings.GetChildCount(), 1);
    EXPECT_EQ(Device()->GetChildCount(), 0);
    EXPECT_FALSE(Device()->IsModified(TRUE));
}

TEST_F(TrainingsBarEditTest, OkPutsTheEditedCopyInPlaceAndCancelDropsIt)
{
    CMorvexObj* pDevice = Device();
    // Edit the programme's session, then cancel: nothing changes.
    EXPECT_EQ(RunBar(CDlgPFL_EditTrainings::ActionEditSession, 2, 4, [&](HWND hDlg) {
                  // The driver passes only a window handle, so the editor object is looked up from
                  // it. This works while the dialog is open, and the reference must not outlive
                  // the script.
                  auto& d = *dynamic_cast<CDlgPFL_EditTrainings*>(CWnd::FromHandlePermanent(hDlg));
                  // The bar's form shows the device as plain text in place of the list, so the
                  // device cannot be switched on a copy.
                  EXPECT_FALSE(Shown(d, IDC_PFL_ET_DEVICE));
                  EXPECT_TRUE(Shown(d, IDC_PFL_ET_DEVICE_NAME));
                  EXPECT_EQ(Text(d, IDC_PFL_ET_DEVICE_NAME), "Zentrova model A");
                  // The action was given session id 4, which is the second row: ids and row
                  // numbers differ here.
                  EXPECT_EQ(d.m_gridSessions.GetCurrentRow(), 1);
                  EXPECT_EQ(Text(d, IDC_PFL_ET_SESSION_NAME), "Spin");
                  Retype(d, IDC_PFL_ET_SESSION_NAME, "Changed");
                  Click(hDlg, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(Device(), pDevice);
    // The new name went to the copy, so the bar's own object still reads "Spin" after Cancel.
    EXPECT_EQ(Device()->ChildAt(0)->ChildAt(1)->GetName(), "Spin");

    // Add a session to "Base" and accept.
    EXPECT_EQ(RunBar(CDlgPFL_EditTrainings::ActionAddSession, 5, -1, [&](HWND hDlg) {
                  auto& d = *dynamic_cast<CDlgPFL_EditTrainings*>(CWnd::FromHandlePermanent(hDlg));
                  // The script does not press the add button; the action itself has already added
                  // the session. Base has only session 1, so the new one is "New2".
                  EXPECT_EQ(Column(d.m_gridSessions, 0), (Texts{"Long", "New2"}));
                  Click(hDlg, IDOK);
              }),
              IDOK);
    ASSERT_NE(Device(), pDevice);
    // The accepted copy takes the old object's position, and it counts as unmodified because OK
    // has already stored it.
    EXPECT_EQ(m_trainings.IndexOfChild(Device()), 0);
    EXPECT_FALSE(Device()->IsModified(TRUE));
    ASSERT_EQ(Device()->GetChildCount(), 2);
    EXPECT_EQ(Device()->ChildAt(1)->GetChildCount(), 2);
    // OK renumbers here as it does from the main frame: Base becomes programme 9, above model B's
    // 7 and Hills at 8, so its new session is the last row.
    EXPECT_EQ(Sessions().back(), "9|2|New2|TT_DISTANCE|0|");
}

TEST_F(TrainingsBarEditTest, AnActionOnAMissingProgrammeOrSessionEndsCancelled)
{
    // The first three ask for a programme that does not exist. The last two name a real programme
    // but a missing session: programme 2 has sessions 1 and 4 only, so 3 falls in the gap.
    const struct {
        int action;
        int training;
        int session;
    } cases[] = {{CDlgPFL_EditTrainings::ActionEditTraining, 99, -1},
                 {CDlgPFL_EditTrainings::ActionAddSession, 99, -1},
                 {CDlgPFL_EditTrainings::ActionDeleteTraining, 99, -1},
                 {CDlgPFL_EditTrainings::ActionDeleteSession, 2, 3},
                 {CDlgPFL_EditTrainings::ActionSessionComment, 2, 99}};
    CMorvexObj* pDevice = Device();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // No script is armed, so each call has to return by itself.
        EXPECT_EQ(RunBar(c.action, c.training, c.session), IDCANCEL);
        EXPECT_EQ(Device(), pDevice);
    }
    // The deletion cases are refused before any question, so the user is not asked about something
    // that is not there.
    EXPECT_TRUE(Questions().empty());
}

TEST_F(TrainingsEditorTest, BothFormsDrawnToPictures)
{
    const std::string mainShot = Shot("trainings_editor_main.png");
    RunMainFrame([&](CDlgPFL_EditTrainings& d) {
        ClickRow(d.m_gridTrainings, 0);
        ClickRow(d.m_gridSessions, 1);
        // Painting has to be finished before the picture is taken, or it could show the grids
        // before the clicks took effect.
        d.UpdateWindow();
        Pump();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(d.m_hWnd, mainShot.c_str())) << mainShot;
        Click(d.m_hWnd, IDCANCEL);
    });
    const std::string barShot = Shot("trainings_editor_bar_empty.png");
    // Removing model B's only session gives the second picture an empty sessions list. It has to
    // happen before the load below, which reads the table.
    Db()->Execute("DELETE FROM [TRAININGSESSIONS] WHERE TrainingID = 7");
    m_trainings.LoadForSubDevice("SDE_ZENTROVA_B");
    // The helper creates the dialog itself, so the script is armed by caption. This run is for
    // model B, with no session id.
    m_driver.Arm(kCaption, [&](HWND hDlg) {
        auto& d0 = *dynamic_cast<CDlgPFL_EditTrainings*>(CWnd::FromHandlePermanent(hDlg));
        EXPECT_TRUE(::IsWindowVisible(d0.m_gridTrainings.m_hWnd));
        EXPECT_TRUE(::IsWindowVisible(d0.m_gridSessions.m_hWnd));
        Pump();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDlg, barShot.c_str())) << barShot;
        auto& d = *dynamic_cast<CDlgPFL_EditTrainings*>(CWnd::FromHandlePermanent(hDlg));
        // The programme is chosen here, so the notice now stands for a programme that really has
        // no sessions.
        EXPECT_TRUE(Shown(d, IDC_PFL_ET_NO_SESSIONS));
        Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(EditTrainingsOnCopy(CDlgPFL_EditTrainings::ActionEditTraining, kModelB, &m_trainings, 7, -1, &m_owner),
              IDCANCEL);
}

}  // namespace
