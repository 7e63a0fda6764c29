// The sessions editor on a rider's recorded file of three sessions, opened
// by its keys as a recall in the real main frame with the program's own
// pages and bars and reached through its sessions bar's commands; its question boxes are
// the program's own, answered by clicks. After OK the file is saved and
// read back from disk.

#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/sessions/CDlgPFL_EditSessions.h"
#include "model/OutputFormats.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/dialogs/BoxScript.h"
#include "tests/support/ModelAFiles.h"
#include "tests/support/PngPixels.h"
#include "views/bars/sessions/CPFL_Bar_Sessions.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The script for one session. At 200 samples a second the three sessions below last 60, 30 and 12
// s.
struct RecordedSession {
    const char* name;
    int nSamples;
    std::vector<std::pair<int, int>> intervals;  // after the whole-session one
};

// The tests take their expected names, order and lengths from this list, so a change here must be
// carried into the texts and times they compare with.
const std::vector<RecordedSession>& Recorded()
{
    static const std::vector<RecordedSession> sessions = {
        {"Ride", 12000, {{200, 3000}, {3000, 9000}}},
        {"Hill", 6000, {}},
        {"Sprint", 2400, {{100, 600}}},
    };
    return sessions;
}

// Goes depth first in child order, so the sessions come in the order of the tree. It does not look
// inside a session once found, and a null node gives an empty list. The pointers belong to the
// tree and are of no use after it is changed or closed.
std::vector<CMOPFL_Session*> SessionsBelow(CMorvexObj* pNode)
{
    std::vector<CMOPFL_Session*> sessions;
    for (int i = 0; pNode != nullptr && i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (auto* pSession = dynamic_cast<CMOPFL_Session*>(pChild)) {
            sessions.push_back(pSession);
        } else {
            const std::vector<CMOPFL_Session*> below = SessionsBelow(pChild);
            sessions.insert(sessions.end(), below.begin(), below.end());
        }
    }
    return sessions;
}

// The names are copied, so a list taken before an edit can be compared with one taken after it.
std::vector<std::string> NamesOf(CMorvexObj* pNode)
{
    std::vector<std::string> names;
    for (CMOPFL_Session* pSession : SessionsBelow(pNode))
        names.emplace_back(pSession->GetName().GetString());
    return names;
}

// Each session's channels filled with a slow wave, its whole-session
// interval over it and its own intervals after, then saved.
CString RecordThreeSessions(const char* pszName)
{
    // The path is the result, and an empty string means that the file could not be opened or did
    // not get its sessions. Callers assert on that before they open anything.
    const CString strPath = testsupport::NewModelAPersonalFile(pszName, "Berg");
    CMOPFL_MonitorFiles list;
    CMOPFL_Monitor* pFile = testsupport::OpenModelAMonitorFile(list, strPath);
    if (pFile == nullptr)
        return CString();
    // The sessions start on the same day at 9, 10 and 11 o'clock, in the order of the script.
    for (std::size_t s = 0; s < Recorded().size(); ++s)
        pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate,
                                 COleDateTime(2024, 3, 7, 9 + static_cast<int>(s), 0, 0).m_dt, Recorded()[s].name);
    const std::vector<CMOPFL_Session*> sessions = SessionsBelow(pFile);
    // The loop below pairs sessions and script entries by index, so the counts must agree before
    // it starts.
    if (sessions.size() != Recorded().size())
        return CString();
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        CMOPFL_Session* pSession = sessions[s];
        const int n = Recorded()[s].nSamples;
        int nChannel = 0;
        for (int i = 0; i < pSession->GetChildCount(); ++i)
            if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i))) {
                // Sized first, as the loop then writes by index.
                pContainer->m_Samples.SetSize(n);
                // A staircase of four levels, 2000, 3500, 5000 and 6500, which moves up every 150
                // samples and then starts again. The channel number shifts it: channel 1 starts at
                // 3500 and is at 6500 from sample 300. All levels fit in a short.
                for (int k = 0; k < n; ++k)
                    pContainer->m_Samples[k] = static_cast<short>(2000 + 1500 * ((k / 150 + nChannel) % 4));
                ++nChannel;
            }
        // The whole-session interval is the first child. Its end is the index of the last sample,
        // 11999 for the 12000 of "Ride", and the rename test reads that number back from disk.
        auto* pWhole = dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0));
        int nEnd = n - 1;
        pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
        // Dates count in days, so the samples are turned into seconds and then into a part of a
        // day. "Hill" has 6000 samples, 30 s, and ends at 10:00:30, as the editor's list must
        // show. Dividing by 200.0 keeps the fraction.
        const COleDateTime end(pSession->m_StartDate.m_dt + n / 200.0 / 86400.0);
        pSession->SetProperty(PFLSESSION_ENDDATE, &end, TRUE);
        for (const auto& [nStart, nStop] : Recorded()[s].intervals) {
            auto* pInterval = dynamic_cast<CMOPFL_Interval*>(CreateObjectByTypeId(CMOPFL_Interval::TypeId));
            // ID and sort number are one above the highest in use. They are asked for anew in
            // every round, after the interval before has been inserted, so two parts of one
            // session do not get the same ones.
            CMOII_PFL_Interval info(pSession->GetMaxIntervalId() + 1, pSession->GetMaxIntervalSort() + 1);
            pInterval->Init(&info);
            pInterval->m_nSessionID = pSession->m_nID;
            pInterval->SetName("Part");
            pInterval->m_nStartSample = nStart;
            pInterval->m_nEndSample = nStop;
            // Inserted once its fields are filled. "Ride" ends up with three intervals, the whole
            // one and two parts, which the last check of the delete-all test counts.
            pSession->GetIntervals()->InsertChild(pInterval, -1, TRUE);
        }
    }
    pFile->Save();
    return strPath;
}

// The buffer starts zeroed, so a tab that cannot be read gives an empty text and the comparison
// fails plainly.
CString TabText(CPFL_Bar_Sessions& bar, int nTab)
{
    char text[64] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    bar.GetTabs().GetItem(nTab, &item);
    return text;
}

// A control that does not exist also counts as disabled, since IsWindowEnabled answers FALSE for a
// null handle. A check for a disabled button does not show that the button is there.
bool IsEnabled(CWnd& dialog, UINT nId)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, static_cast<int>(nId))) != FALSE;
}

// Of three sessions, not the recorded hour, but opened the same way.
class SessionsEditorInMainFrameTest : public RecordedHourTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base's SetUp just returns from that function, so it has to be
        // asked for here before more is built on it.
        RecordedHourTest::SetUp();
        if (HasFatalFailure())
            return;
        // The dialogs set before are kept, for TearDown to put back.
        m_previousDialogs = CPFLDialogs::Set(&m_dialogs);
        AfxSetUiServices(&m_boxes);
        // Two hidden windows, one to act on the editor and one to answer question boxes. They are
        // separate because a question comes up while the editor's own script is still running.
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
        ASSERT_TRUE(m_boxScript.CreateEx(0, nullptr, "Boxes", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    }
    void TearDown() override
    {
        // Either window may be missing if SetUp stopped early.
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_driver), static_cast<CWnd*>(&m_boxScript)})
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->DestroyWindow();
        // The services and dialogs set in SetUp are members of this fixture. They are replaced
        // before the base tears down, so nothing is left pointing at them when the fixture goes.
        AfxSetUiServices(&m_ui);
        CPFLDialogs::Set(m_previousDialogs);
        RecordedHourTest::TearDown();
    }

    CPFL_Bar_Sessions* SessionsBar(CPFL_CldFrm& frame)
    {
        // Null when the frame has no bar or one of another class, and the tests assert on it.
        return dynamic_cast<CPFL_Bar_Sessions*>(frame.GetSessionsBar());
    }
    // The bar's command with the editor acted on from inside its loop;
    // answers what the bar's edit gave.
    void RunCommand(CPFL_Bar_Sessions& bar, UINT nCommand, const std::function<void(CDlgPFL_EditSessions&)>& act)
    {
        // Armed before the command is sent, because SendMessage does not return until the editor
        // is closed. The action must therefore end with a click that closes the dialog, such as OK
        // or Cancel.
        m_driver.Arm(" Edit sessions", [&](HWND hDialog) {
            // FromHandlePermanent gives just the object that really belongs to the window. A
            // temporary wrapper could not be cast to the editor's class.
            auto* pDialog = dynamic_cast<CDlgPFL_EditSessions*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pDialog, nullptr);
            act(*pDialog);
        });
        bar.SendMessage(WM_COMMAND, nCommand, 0);
        Pump();
        // If the editor did not open, the checks inside the action would be skipped without a
        // word. This makes that a failure.
        EXPECT_TRUE(m_driver.Ran());
    }
    // The question box's next appearance answered by a click on Yes or
    // No; its text is kept.
    void AnswerNextQuestion(bool bYes)
    {
        // The answer is captured by value, since the script runs after this function has returned.
        // The text is read before the click, because the click ends the box.
        m_boxScript.Arm(" QUESTION", [this, bYes](HWND box) {
            m_questions.push_back(boxtest::ItemText(box, IDC_MAI_TEXT).GetString());
            boxtest::Click(box, bYes ? IDC_MAI_YES : IDC_MAI_NO);
        });
    }
    static void Click(CWnd& dialog, UINT nId) { boxtest::Click(dialog.m_hWnd, static_cast<int>(nId)); }
    // A button whose click asks: the answer is armed first and the click
    // sent at once, so the script meets the box in the box's own loop.
    void ClickAnswering(CWnd& dialog, UINT nId, bool bYes)
    {
        AnswerNextQuestion(bYes);
        ::SendMessage(::GetDlgItem(dialog.m_hWnd, static_cast<int>(nId)), BM_CLICK, 0, 0);
        Pump();
    }
    static void ClickRow(CDlgPFL_EditSessions& dialog, long nRow)
    {
        CRect r;
        // The click goes through the display at the middle of the row's first cell, so the grid
        // gets it as it would get a user's, and does its own selecting.
        ASSERT_TRUE(dialog.m_grid.GetCellRect(0, nRow, &r));
        POINT p{r.CenterPoint().x, r.CenterPoint().y};
        ::ClientToScreen(dialog.m_grid.m_hWnd, &p);
        CHeadlessDisplay::ClickAt(p);
        Pump();
    }
    static std::vector<std::string> GridNames(CDlgPFL_EditSessions& dialog)
    {
        // Read from the grid and not from the sessions, so the list on the screen is checked for
        // itself.
        std::vector<std::string> names;
        for (long nRow = 0; nRow < dialog.m_grid.GetNumberRows(); ++nRow)
            names.emplace_back(dialog.m_grid.QuickGetText(CDlgPFL_EditSessions::ColName, nRow));
        return names;
    }
    std::string DialogShot(CWnd& dialog, const char* name)
    {
        // The dialog and its children are painted at once, so the picture shows the state just
        // reached and not an older one.
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        const std::string path = shelltest::ScreenshotPath("morvex_sessions_editor", name);
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(dialog.m_hWnd, path.c_str())) << path;
        m_shots.push_back(path);
        return path;
    }
    int Heard(int nCode) const
    {
        // Counts since the last m_heard.Clear(). The tests clear it after opening the file, so
        // notices from the opening do not count.
        int n = 0;
        for (int code : m_heard.codes)
            n += code == nCode ? 1 : 0;
        return n;
    }

    CMorvexPFLDialogs m_dialogs;
    CPFLDialogs* m_previousDialogs = nullptr;
    // Built over the base's m_ui, which exists before this member does and outlives it.
    boxtest::CBoxServices m_boxes{m_ui};
    testsupport::CModalDriver m_driver;
    boxtest::CBoxScript m_boxScript;
    // Grows with every question answered, so comparing the whole list also shows that no further
    // question was asked.
    std::vector<std::string> m_questions;
};

// The editor is opened from the bar and the checks run inside its loop, so bar, grid and buttons
// are compared while the dialog is still open. After OK the object tree and the signals page are
// checked as well.
TEST_F(SessionsEditorInMainFrameTest, ListsTheSessionsAndDeleteAllLeavesTheFirstThenTheLastCannotBeDeleted)
{
    ASSERT_FALSE(RecordThreeSessions("Sessions.pdb").IsEmpty());
    CPFL_CldFrm* pFrame = OpenByKeys("Sessions.pdb");
    ASSERT_NE(pFrame, nullptr);
    CPFL_Bar_Sessions* pBar = SessionsBar(*pFrame);
    ASSERT_NE(pBar, nullptr) << "the program's own sessions bar";
    ASSERT_EQ(pBar->GetSessionTabCount(), 3);
    m_heard.Clear();

    RunCommand(*pBar, CPFL_Bar_Sessions::kCmdEdit, [&](CDlgPFL_EditSessions& d) {
        // One row per session with its date, times, length and comment.
        EXPECT_EQ(GridNames(d), (std::vector<std::string>{"Ride", "Hill", "Sprint"}));
        // "Hill" starts at 10 o'clock and has 6000 samples at 200 a second, which gives the 30 s
        // between the two times.
        EXPECT_STREQ(d.m_grid.QuickGetText(CDlgPFL_EditSessions::ColFrom, 1), "10:00:00.00");
        EXPECT_STREQ(d.m_grid.QuickGetText(CDlgPFL_EditSessions::ColTill, 1), "10:00:30.00");
        EXPECT_STREQ(d.m_grid.QuickGetText(CDlgPFL_EditSessions::ColDate, 1),
                     FormatDateTimeValue(COleDateTime(2024, 3, 7, 10, 0, 0).m_dt, 2).GetString());
        EXPECT_STRNE(d.m_grid.QuickGetText(CDlgPFL_EditSessions::ColLength, 0), "");
        // The bar's current session is loaded into the edits.
        EXPECT_EQ(d.GetLoadedRow(), 0);
        CString strName;
        d.m_name.GetWindowText(strName);
        EXPECT_EQ(strName, "Ride");
        EXPECT_EQ(::GetFocus(), d.m_name.m_hWnd);
        EXPECT_FALSE(IsEnabled(d, IDC_PFL_ES_ADD));
        EXPECT_TRUE(IsEnabled(d, IDC_PFL_ES_DELETE));
        EXPECT_TRUE(IsEnabled(d, IDC_PFL_ES_DELETE_ALL));
        EXPECT_FALSE(IsEnabled(d, IDOK)) << "nothing changed yet";
        // The three buttons carry their pictures.
        for (UINT nId : {IDC_PFL_ES_ADD, IDC_PFL_ES_DELETE, IDC_PFL_ES_DELETE_ALL})
            EXPECT_NE(::SendMessage(::GetDlgItem(d.m_hWnd, static_cast<int>(nId)), BM_GETIMAGE, IMAGE_BITMAP, 0), 0)
                << nId;
        testsupport::PngPixels opened(DialogShot(d, "1_opened.png"));
        ASSERT_TRUE(opened.Ok());
        // Without it the started program's screen showed the dialog's face
        // over the list (the headless display keeps the grid drawn).
        EXPECT_NE(d.GetStyle() & WS_CLIPCHILDREN, 0u) << "the editor clips its children as the other editors do";

        // The Yes is armed within this call. When it returns, the question has been answered and
        // the list filled again.
        ClickAnswering(d, IDC_PFL_ES_DELETE_ALL, true);
        EXPECT_EQ(m_questions, (std::vector<std::string>{"Are you sure that you want to delete all sessions?"}));
        EXPECT_EQ(GridNames(d), (std::vector<std::string>{"Ride"}));
        EXPECT_EQ(pBar->GetSessionTabCount(), 1);
        EXPECT_EQ(pBar->GetTabs().GetCurSel(), 0);
        EXPECT_EQ(TabText(*pBar, 0), "Ride");
        // Two sessions go, but one notice is sent for the whole change.
        EXPECT_EQ(Heard(UPD_SESSION_RELOADED), 1);
        EXPECT_TRUE(IsEnabled(d, IDOK));
        // With one session neither delete can be used, also with its row selected.
        EXPECT_FALSE(IsEnabled(d, IDC_PFL_ES_DELETE));
        EXPECT_FALSE(IsEnabled(d, IDC_PFL_ES_DELETE_ALL));
        // Loading the remaining row must not bring the delete buttons back, so it is clicked and
        // they are checked once more.
        ClickRow(d, 0);
        EXPECT_EQ(d.GetLoadedRow(), 0);
        EXPECT_FALSE(IsEnabled(d, IDC_PFL_ES_DELETE));
        EXPECT_FALSE(IsEnabled(d, IDC_PFL_ES_DELETE_ALL));
        DialogShot(d, "2_after_delete_all.png");
        // Ends the editor's loop, and with it the wait in RunCommand.
        Click(d, IDOK);
    });
    // OK keeps the edit: the bar did not put its copy back.
    EXPECT_EQ(NamesOf(pFrame->GetFileObject()), (std::vector<std::string>{"Ride"}));
    EXPECT_EQ(pBar->GetSessionTabCount(), 1);
    auto* pPage = dynamic_cast<CPFL_View_Signals*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    // Pointers are compared: the page must hold the session that is still in the tree, not one
    // that was deleted or an equal copy.
    EXPECT_EQ(pPage->m_pSession, SessionsBelow(pFrame->GetFileObject()).front());
}

TEST_F(SessionsEditorInMainFrameTest, DeleteRemovesTheSelectedRowsSessionNotTheBarsAndNoStillEnablesOk)
{
    ASSERT_FALSE(RecordThreeSessions("Delete.pdb").IsEmpty());
    CPFL_CldFrm* pFrame = OpenByKeys("Delete.pdb");
    ASSERT_NE(pFrame, nullptr);
    CPFL_Bar_Sessions* pBar = SessionsBar(*pFrame);
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetCurrentSessionIndex(), 0);
    m_heard.Clear();

    RunCommand(*pBar, CPFL_Bar_Sessions::kCmdEdit, [&](CDlgPFL_EditSessions& d) {
        // The bar stands on session 0 and the editor on row 2, so deleting the wrong one of the
        // two would show in the names.
        ClickRow(d, 2);
        ASSERT_EQ(d.GetLoadedRow(), 2);
        CString strName;
        d.m_name.GetWindowText(strName);
        EXPECT_EQ(strName, "Sprint");

        ClickAnswering(d, IDC_PFL_ES_DELETE, false);
        // Checked before the second click, which adds the same question to the list again.
        EXPECT_EQ(m_questions, (std::vector<std::string>{"Are you sure that you want to delete selected session?"}));
        EXPECT_EQ(GridNames(d).size(), 3u);
        EXPECT_TRUE(IsEnabled(d, IDOK)) << "a No still counts as an edit";
        // A No changes no session, so nobody is told to reload.
        EXPECT_EQ(Heard(UPD_SESSION_RELOADED), 0);

        ClickAnswering(d, IDC_PFL_ES_DELETE, true);
        // The row asked about goes; the bar's current session stays.
        EXPECT_EQ(GridNames(d), (std::vector<std::string>{"Ride", "Hill"}));
        EXPECT_EQ(pBar->GetSessionTabCount(), 2);
        EXPECT_EQ(TabText(*pBar, 0), "Ride");
        EXPECT_EQ(TabText(*pBar, 1), "Hill");
        EXPECT_EQ(Heard(UPD_SESSION_RELOADED), 1);
        // Nothing is selected after the refill: the edits and "Delete" wait for a row.
        EXPECT_EQ(d.GetLoadedRow(), -1);
        EXPECT_FALSE(IsEnabled(d, IDC_PFL_ES_NAME));
        EXPECT_FALSE(IsEnabled(d, IDC_PFL_ES_DELETE));
        EXPECT_TRUE(IsEnabled(d, IDC_PFL_ES_DELETE_ALL));
        // Cancelled with two sessions left, so that there is something to put back.
        Click(d, IDCANCEL);
    });
    // Cancel: the bar puts its copy back, all three sessions with it.
    EXPECT_EQ(NamesOf(pFrame->GetFileObject()), (std::vector<std::string>{"Ride", "Hill", "Sprint"}));
    ASSERT_EQ(pBar->GetSessionTabCount(), 3);
    EXPECT_EQ(TabText(*pBar, 2), "Sprint");
    // One notice for the deletion and one for putting the copy back.
    EXPECT_EQ(Heard(UPD_SESSION_RELOADED), 2);
}

TEST_F(SessionsEditorInMainFrameTest, TheDeleteCommandsOfTheBarDeleteAndCloseAtOnce)
{
    // One command of the bar, the answer to its question, and the names expected to be left
    // afterwards.
    struct Case {
        UINT nCommand;
        bool bYes;
        std::vector<std::string> left;
        const char* question;
    };
    const Case cases[] = {
        {CPFL_Bar_Sessions::kCmdDeleteAll, true, {"Ride"}, "Are you sure that you want to delete all sessions?"},
        {CPFL_Bar_Sessions::kCmdDelete, true, {"Ride", "Sprint"},
         "Are you sure that you want to delete selected session?"},
        // Answered No the editor still ends with OK, and nothing is deleted.
        {CPFL_Bar_Sessions::kCmdDeleteAll, false, {"Ride", "Hill", "Sprint"},
         "Are you sure that you want to delete all sessions?"},
    };
    int nFile = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(nFile);
        // Every case records a file of its own, Mode0.pdb to Mode2.pdb, so no case sees what an
        // earlier one deleted.
        const std::string name = "Mode" + std::to_string(nFile++) + ".pdb";
        ASSERT_FALSE(RecordThreeSessions(name.c_str()).IsEmpty());
        CPFL_CldFrm* pFrame = OpenByKeys(name.c_str());
        ASSERT_NE(pFrame, nullptr);
        CPFL_Bar_Sessions* pBar = SessionsBar(*pFrame);
        ASSERT_NE(pBar, nullptr);
        // "Hill" is the bar's current session.
        pBar->SelectSession(1, TRUE, 0);
        Pump();
        // With the middle session current the commands can be told apart: delete takes "Hill" and
        // leaves "Ride" and "Sprint", while delete all keeps the first session and not the current
        // one.
        ASSERT_EQ(pBar->GetCurrentSessionIndex(), 1);
        m_questions.clear();
        m_heard.Clear();
        // No script is armed for the editor itself, as the command goes straight to the question.
        // The answer must be ready before SendMessage, which comes back after the box has closed.
        AnswerNextQuestion(c.bYes);
        pBar->SendMessage(WM_COMMAND, c.nCommand, 0);
        Pump();
        EXPECT_EQ(m_questions, (std::vector<std::string>{c.question}));
        EXPECT_EQ(NamesOf(pFrame->GetFileObject()), c.left);
        EXPECT_EQ(pBar->GetSessionTabCount(), static_cast<int>(c.left.size()));
        EXPECT_EQ(Heard(UPD_SESSION_RELOADED), c.bYes ? 1 : 0);
        EXPECT_NE(boxtest::WindowText(::GetActiveWindow()), " Edit sessions") << "closed at once";
        // The frame is closed with nothing marked as changed, so there is no question about saving
        // that would need an answer.
        pFrame->GetFileObject()->SetModified(FALSE, TRUE, FALSE);
        pFrame->SendMessage(WM_CLOSE);
        Pump();
    }
}

// Follows a changed name and comment from the keys typed, through the grid and the bar's tab, into
// the object tree and at last into the file on disk.
TEST_F(SessionsEditorInMainFrameTest, RenamingKeepsTheTabsInStepAndTheSavedFileHasTheNewNamesAndComments)
{
    const CString strPath = RecordThreeSessions("Rename.pdb");
    ASSERT_FALSE(strPath.IsEmpty());
    // Where the frame's close moves the file.
    const CString strClosed = testsupport::StandardPathOf(strPath);
    CPFL_CldFrm* pFrame = OpenByKeys("Rename.pdb");
    ASSERT_NE(pFrame, nullptr);
    CPFL_Bar_Sessions* pBar = SessionsBar(*pFrame);
    ASSERT_NE(pBar, nullptr);

    RunCommand(*pBar, CPFL_Bar_Sessions::kCmdEdit, [&](CDlgPFL_EditSessions& d) {
        // Typed over the first session's name: the tab follows each key.
        d.m_name.SetFocus();
        // The whole name is selected, so the first key replaces it. Without that the typed text
        // would be added to "Ride".
        d.m_name.SetSel(0, -1);
        // Typed in two parts, "Te" and "mpo", to see the tab with the unfinished name as well as
        // with the final one.
        CHeadlessDisplay::TypeText("Te");
        Pump();
        EXPECT_EQ(TabText(*pBar, 0), "Te");
        CHeadlessDisplay::TypeText("mpo");
        Pump();
        EXPECT_EQ(TabText(*pBar, 0), "Tempo");
        EXPECT_STREQ(d.m_grid.QuickGetText(CDlgPFL_EditSessions::ColName, 0), "Tempo");
        EXPECT_EQ(pBar->GetTabs().GetCurSel(), 0) << "the bar keeps its tab";
        EXPECT_TRUE(IsEnabled(d, IDOK));

        // The third one's comment.
        ClickRow(d, 2);
        // The third row must be loaded before the comment is typed, or the text would go to the
        // first session.
        ASSERT_EQ(d.GetLoadedRow(), 2);
        d.m_comment.SetFocus();
        CHeadlessDisplay::TypeText("Easy spin");
        Pump();
        EXPECT_STREQ(d.m_grid.QuickGetText(CDlgPFL_EditSessions::ColComment, 2), "Easy spin");
        DialogShot(d, "3_renamed.png");
        Click(d, IDOK);
    });
    EXPECT_EQ(NamesOf(pFrame->GetFileObject()), (std::vector<std::string>{"Tempo", "Hill", "Sprint"}));

    // Saved and read back from the file.
    auto* pFile = dynamic_cast<CMOPFL*>(pFrame->GetFileObject());
    ASSERT_NE(pFile, nullptr);
    // Shows that the edit marked the file as changed. Otherwise the check after Save would pass
    // without anything having been saved.
    ASSERT_TRUE(pFile->IsModified(TRUE));
    pFile->Save();
    EXPECT_FALSE(pFile->IsModified(TRUE));
    // The frame is closed before the file is read, because the close moves it. That is why
    // strClosed is opened below and not strPath.
    CloseNow(pFrame->GetActiveDocument());
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty()) << "saved without an error";
    CMOPFL_RecallFiles list;
    CMOPFL_Recall* pStored = testsupport::OpenModelAStoredFile(list, strClosed);
    ASSERT_NE(pStored, nullptr);
    const std::vector<CMOPFL_Session*> stored = SessionsBelow(pStored);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(NamesOf(pStored), (std::vector<std::string>{"Tempo", "Hill", "Sprint"}));
    // The comment went to the third session, so the first one's is still empty.
    EXPECT_EQ(stored[0]->m_strComment, "");
    EXPECT_EQ(stored[2]->m_strComment, "Easy spin");
    // The recording itself is untouched.
    const auto* pWhole = dynamic_cast<const CMOPFL_Interval*>(stored[0]->GetIntervals()->ChildAt(0));
    ASSERT_NE(pWhole, nullptr);
    // 11999 for the 12000 samples of "Ride", the same end that was recorded.
    EXPECT_EQ(pWhole->m_nEndSample, Recorded()[0].nSamples - 1);
}

// Deletes through the bar's EditSessions instead of the window command, then saves, closes and
// opens the file again, so what is compared comes from disk.
TEST_F(SessionsEditorInMainFrameTest, AfterDeleteAllTheSavedFileHasOnlyTheFirstSession)
{
    const CString strPath = RecordThreeSessions("Saved.pdb");
    ASSERT_FALSE(strPath.IsEmpty());
    // Where the frame's close moves the file.
    const CString strClosed = testsupport::StandardPathOf(strPath);
    CPFL_CldFrm* pFrame = OpenByKeys("Saved.pdb");
    ASSERT_NE(pFrame, nullptr);
    CPFL_Bar_Sessions* pBar = SessionsBar(*pFrame);
    ASSERT_NE(pBar, nullptr);
    // Armed first, because EditSessions asks its question before it returns.
    AnswerNextQuestion(true);
    ASSERT_TRUE(pBar->EditSessions(EditModeDeleteAll));
    auto* pFile = dynamic_cast<CMOPFL*>(pFrame->GetFileObject());
    ASSERT_NE(pFile, nullptr);
    pFile->Save();
    EXPECT_FALSE(pFile->IsModified(TRUE));
    CloseNow(pFrame->GetActiveDocument());
    CMOPFL_RecallFiles list;
    CMOPFL_Recall* pStored = testsupport::OpenModelAStoredFile(list, strClosed);
    ASSERT_NE(pStored, nullptr);
    EXPECT_EQ(NamesOf(pStored), (std::vector<std::string>{"Ride"}));
    const std::vector<CMOPFL_Session*> stored = SessionsBelow(pStored);
    // Fatal, since the first element is used next.
    ASSERT_EQ(stored.size(), 1u);
    // Its own intervals stay with it.
    EXPECT_EQ(stored[0]->GetIntervals()->GetChildCount(), 3);
}

}  // namespace

// A name wiped out is refused as the other editors refuse it: the session
// and its tab keep the last name, and only the name edit stays usable
// until a name is typed.
TEST_F(SessionsEditorInMainFrameTest, AnEmptyNameIsRefusedAndTheSessionKeepsItsName)
{
    const CString strPath = RecordThreeSessions("Unnamed.pdb");
    ASSERT_FALSE(strPath.IsEmpty());
    CPFL_CldFrm* pFrame = OpenByKeys("Unnamed.pdb");
    ASSERT_NE(pFrame, nullptr);
    CPFL_Bar_Sessions* pBar = SessionsBar(*pFrame);
    ASSERT_NE(pBar, nullptr);
    // Taken before the editor opens, to compare with while the name edit is empty.
    const std::vector<std::string> before = NamesOf(pFrame->GetFileObject());

    RunCommand(*pBar, CPFL_Bar_Sessions::kCmdEdit, [&](CDlgPFL_EditSessions& d) {
        d.m_name.SetFocus();
        // The name wiped out, as a cut of the whole text leaves it.
        d.m_name.SetWindowText("");
        Pump();
        // Looked at while the edit is still empty: neither the tree nor the tab may have taken
        // over the empty text.
        EXPECT_EQ(NamesOf(pFrame->GetFileObject()), before);
        EXPECT_EQ(TabText(*pBar, 0), CString(before[0].c_str()));
        EXPECT_TRUE(IsEnabled(d, IDC_PFL_ES_NAME));
        // OK is among the disabled ones, so the dialog cannot be confirmed while the name is
        // empty. The name edit stays usable as the way out.
        for (int nId : {IDC_PFL_ES_COMMENT, IDC_PFL_ES_DELETE, IDC_PFL_ES_DELETE_ALL, static_cast<int>(IDOK)})
            EXPECT_FALSE(IsEnabled(d, nId)) << nId;
        d.m_name.SetFocus();
        // The edit is empty here, so nothing needs to be selected before typing. The new name
        // enables OK again and reaches the tab.
        CHeadlessDisplay::TypeText("Recovery");
        Pump();
        ASSERT_TRUE(IsEnabled(d, IDOK));
        EXPECT_EQ(TabText(*pBar, 0), "Recovery");
        Click(d, IDOK);
    });
    EXPECT_EQ(NamesOf(pFrame->GetFileObject())[0], "Recovery");
    m_ui.Clear();
}
