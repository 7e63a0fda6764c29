// The sessions bar in a real recall frame over a personal file with three
// recorded sessions: the frame makes the bar from its bar table (template
// 4215), the signals and report pages and the intervals bar are small
// stand-ins of the test, the dialogs the recording ones.

#include "model/BroadcastUpdate.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/ScrollBars.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/views/RecordingChildFrameHost.h"
#include "tests/views/RecordingPFLDialogs.h"
#include "tests/views/TestMdiMainFrame.h"
#include "views/bars/CGraphScrollLink.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/sessions/CPFL_Bar_Sessions.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The recalled signals page as far as the bar needs it: the page members
// it reads and writes.
class CSessionsTestSignalsPage : public CPFL_View_Signals {
    // The frame creates its pages from a runtime class, which needs this macro, its counterpart
    // below the class and a constructor without arguments.
    DECLARE_DYNCREATE(CSessionsTestSignalsPage)
public:
    CSessionsTestSignalsPage() : CPFL_View_Signals(32) {}
};
IMPLEMENT_DYNCREATE(CSessionsTestSignalsPage, CPFL_View_Signals)

// The parameter-graph page as far as its scroll bar on the bar goes.
class CSessionsTestGraphPage : public CPFL_View, public CGraphScrollLink {
    // CPFL_View comes first among the bases, as MFC's runtime class support expects the CObject
    // side to lead. The bar reaches the scroll values through the second base.
    DECLARE_DYNCREATE(CSessionsTestGraphPage)
public:
    // The 8 is the page id that the graph test later passes to SwitchView.
    CSessionsTestGraphPage() : CPFL_View(32, 8) {}
    int GetGraphScrollPos() const override { return pos; }
    int GetGraphScrollMin() const override { return 0; }
    int GetGraphScrollMax() const override { return max; }
    void SetGraphScrollPos(int nPos) override { pos = nPos; }
    int pos = 0;
    // With a maximum of 50 and a page step of 5, position 45 is the last one from which a page to
    // the right still moves.
    int max = 50;
};
IMPLEMENT_DYNCREATE(CSessionsTestGraphPage, CPFL_View)

// Every other page of the recall frame.
class CSessionsTestPage : public CPFL_View {
    DECLARE_DYNCREATE(CSessionsTestPage)
public:
    // One class serves the remaining pages, all with id 2, the id under which the tests open the
    // report page.
    CSessionsTestPage() : CPFL_View(32, 2) {}
};
IMPLEMENT_DYNCREATE(CSessionsTestPage, CPFL_View)

// The intervals bar as the sessions bar meets it: refills are recorded and
// select the tab on the page, as the real bar does.
class CRecordingIntervalsBar : public CPFL_Bar, public CIntervalsBarLink {
    DECLARE_DYNCREATE(CRecordingIntervalsBar)
public:
    // The arguments of one RefillTabs call. Calls are kept in order, so a test can check both how
    // often the sessions bar asked and with what.
    struct Refill {
        int nSelection;
        INT_PTR nValue;
        BOOL bNotify;
    };
    CRecordingIntervalsBar()
    {
        // The same bit as the real intervals bar has, followed by the same fixed height of 10.
        SetBarBit(0x4);
        m_bFixedSize = TRUE;
        m_nOrientation = 1;
        m_nFixedHeight = 10;
    }
    void BindView(CMorvexCldFrm* pFrame) override
    {
        m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
        // Another kind of frame leaves both pointers null, and RefillTabs then records the call
        // without touching a page.
        m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
    }
    // The answers from here to ToggleBrackets are fixed ones that describe a bar with one interval
    // and nothing to edit. What these tests examine runs through RefillTabs.
    int GetSelectedInterval() const override { return 0; }
    int GetIntervalCount() const override { return 1; }
    BOOL GetShowBrackets() const override { return FALSE; }
    CMOPFL_Interval* GetIntervalAt(int) const override { return nullptr; }
    CMOPFL_Interval* GetSelectedIntervalObject() const override { return nullptr; }
    BOOL EditIntervals(int) override { return FALSE; }
    void CommentSelectedInterval() override {}
    void ToggleBrackets() override {}
    void RefillTabs(int nSelection, INT_PTR nValue, BOOL bNotify) override
    {
        // Recorded before the page is looked up, so a refill counts even when no signals page is
        // bound.
        refills.push_back({nSelection, nValue, bNotify});
        if (auto* pPage = dynamic_cast<CPFL_View_Signals*>(m_signalsView))
            pPage->m_nIntervalIndex = nSelection;
    }
    std::vector<Refill> refills;
};
IMPLEMENT_DYNCREATE(CRecordingIntervalsBar, CPFL_Bar)

class CHeardCodes : public CBroadcastReceiver {
public:
    // Just the code is kept. The five values are dropped, so these tests can count broadcasts but
    // not check what they carried.
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { codes.push_back(nCode); }
    std::vector<int> codes;
};

struct Recorded {
    const char* name;
    int nSamples;
};
// The third session is a little longer than two pages of 100 samples.
constexpr Recorded kSessions[] = {{"Ride", 12000}, {"Hill", 6000}, {"Sprint", 201}};

// The fixture takes a file through its whole life: recorded and saved as a monitor file, closed,
// opened again as a recall file and shown in a real frame. The tests therefore work on sessions
// read from storage, not on the objects that were recorded.
class SessionsBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        // Input state is shared by the whole process; a capture or pressed button left by an
        // earlier test would change how clicks arrive here.
        user::ResetInputState();
        files_.Open();
        // A failed ASSERT inside a called function returns from that function alone, so SetUp has
        // to ask and stop by itself.
        if (HasFatalFailure())
            return;
        path_ = files_.MakePersonalFile("sessions.pdb", "SDE_ZENTROVA", "Berg", "Anna", 1);
        RecordSessions();
        if (HasFatalFailure())
            return;
        // Opened after RecordSessions has released the monitor side, so the file is not held by
        // both at once.
        recall_ = std::make_unique<CMOPFL_RecallFiles>();
        file_ = PFLDatabases::OpenStoredFile(*recall_, path_);
        ASSERT_NE(file_, nullptr);

        previous_ = SetPFLClassResolver([](LPCSTR lpszName) -> CRuntimeClass* {
            const std::string name = lpszName;
            if (name == "CPFL_View_Signals_Recall")
                return RUNTIME_CLASS(CSessionsTestSignalsPage);
            if (name == "CPFL_View_AMGraph_Recall")
                return RUNTIME_CLASS(CSessionsTestGraphPage);
            if (name == "CPFL_Bar_Intervals_Recall")
                return RUNTIME_CLASS(CRecordingIntervalsBar);
            // This prefix test has to follow the exact names above: they begin with "CPFL_View_"
            // as well and would otherwise get the plain page.
            if (name.rfind("CPFL_View_", 0) == 0)
                return RUNTIME_CLASS(CSessionsTestPage);
            return nullptr;
        });
        MenuItem menu;
        menu.flags = MF_POPUP;
        menu.text = "&File";
        ASSERT_TRUE(main_.Open(app_, host_, {menu}, 1000, 500));
        // The listener joins last, after the main window is open, so it hears nothing of the
        // setup.
        AddBroadcastDialog(&heard_);
    }
    void TearDown() override
    {
        // The listener is a member of the fixture, so it leaves the broadcast list before the
        // fixture is destroyed.
        RemoveBroadcastDialog(&heard_);
        // Windows go first, since the frame and its bars hold pointers into the file that is
        // released further down.
        user::DestroyAllWindows();
        MSG msg{};
        // Takes out a quit message that closing the windows may have left. It would end the
        // message loop of the next test at once.
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        AfxDeleteTempMaps();
        main_.Close();
        SetPFLClassResolver(previous_);
        // The file objects are released before files_.Close() ends the database support beneath
        // them.
        recall_.reset();
        monitor_.reset();
        CMonitorPersonList::Set(nullptr);
        files_.Close();
        user::ResetInputState();
        // Pictures are deleted after a passed test only. After a failure, or with
        // MORVEX_KEEP_SCREENSHOTS set, they stay for a look.
        if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            for (const std::string& shot : shots_)
                std::filesystem::remove(shot);
    }

    // Three sessions recorded live, each channel filled, the whole-session
    // interval over it, saved and closed.
    void RecordSessions()
    {
        monitor_ = std::make_unique<CMOPFL_MonitorFiles>();
        CMOPFL_Monitor* pFile = PFLDatabases::OpenMonitorFile(*monitor_, path_, false);
        ASSERT_NE(pFile, nullptr);
        // The sessions start one hour apart, at 9, 10 and 11 o'clock; the tooltip test relies on
        // 11:00:00 for the third.
        for (int s = 0; s < 3; ++s)
            pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate, COleDateTime(2024, 3, 7, 9 + s, 0, 0).m_dt,
                                     kSessions[s].name);
        std::vector<CMOPFL_Session*> sessions = SessionsOf(pFile);
        ASSERT_EQ(sessions.size(), 3u);
        for (int s = 0; s < 3; ++s) {
            CMOPFL_Session* pSession = sessions[static_cast<std::size_t>(s)];
            const int n = kSessions[s].nSamples;
            for (int i = 0; i < pSession->GetChildCount(); ++i)
                if (auto* pChannel = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i))) {
                    pChannel->m_Samples.SetSize(n);
                    // A repeating ramp that stays within a short: values run from 1000 to 5999.
                    // Sample 135 gives 1000 + 4995 = 5995, and sample 136 wraps to 1000 + 32 =
                    // 1032.
                    for (int k = 0; k < n; ++k)
                        pChannel->m_Samples[k] = static_cast<short>(1000 + (k * 37) % 5000);
                }
            auto* pWhole = dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0));
            ASSERT_NE(pWhole, nullptr);
            // The end is the index of the last sample, not the count: 201 samples end at 200.
            int nEnd = n - 1;
            pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
            // COleDateTime counts in days, so samples are divided by 200 a second and 86400
            // seconds a day. 12000 samples make 60 seconds, 201 make 1.005.
            const COleDateTime end(pSession->m_StartDate.m_dt + n / 200.0 / 86400.0);
            pSession->SetProperty(PFLSESSION_ENDDATE, &end, TRUE);
        }
        pFile->Save();
        ASSERT_FALSE(pFile->IsModified(TRUE));
        // Closes the recording before SetUp opens the same path for recall.
        monitor_.reset();
    }
    // Goes down the tree in child order and does not look inside a session once found. The result
    // thus has the order of recording, and tests can index it like kSessions.
    static void Collect(CMorvexObj* pNode, std::vector<CMOPFL_Session*>& sessions)
    {
        for (int i = 0; i < pNode->GetChildCount(); ++i) {
            if (auto* pSession = dynamic_cast<CMOPFL_Session*>(pNode->ChildAt(i)))
                sessions.push_back(pSession);
            else
                Collect(pNode->ChildAt(i), sessions);
        }
    }
    static std::vector<CMOPFL_Session*> SessionsOf(CMorvexObj* pFile)
    {
        std::vector<CMOPFL_Session*> sessions;
        Collect(pFile, sessions);
        return sessions;
    }

    // The recall frame of the file, shown and through its first idle update.
    CPFL_CldFrm* OpenFrame()
    {
        // Held by a plain pointer, as MFC frame windows delete themselves when their window is
        // destroyed; TearDown does that for every window.
        auto* pFrame = new CPFL_CldFrm_Recall;
        if (!pFrame->LoadFrame(CTestMdiMainFrame::IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, main_.pMain,
                               nullptr))
            return nullptr;
        pFrame->SetFileObject(file_);
        pFrame->AttachDocument(nullptr);
        pFrame->SetWindowPos(nullptr, 0, 0, 900, 400, SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->MDIActivate();
        // The page is chosen before the bars are shown, because which bars appear depends on the
        // page.
        pFrame->SwitchView(1, TRUE, FALSE);
        pFrame->ShowSessionsBar(FALSE, TRUE);
        pFrame->ShowIntervalsBar(FALSE, TRUE);
        // Set before Idle, which works on frame_ and would do nothing but pump while it is null.
        frame_ = pFrame;
        Pump();
        Idle();
        return pFrame;
    }
    CPFL_Bar_Sessions* OpenBar()
    {
        CPFL_CldFrm* pFrame = OpenFrame();
        if (pFrame == nullptr)
            return nullptr;
        page_ = dynamic_cast<CSessionsTestSignalsPage*>(pFrame->GetSignalsView());
        intervals_ = dynamic_cast<CRecordingIntervalsBar*>(pFrame->GetIntervalsBar());
        return dynamic_cast<CPFL_Bar_Sessions*>(pFrame->GetSessionsBar());
    }
    // What the frame's idle time gives each bar.
    void Idle()
    {
        if (frame_ != nullptr)
            if (CPFL_Bar* pBar = frame_->GetSessionsBar())
                pBar->OnUpdateCmdUI(frame_, FALSE);
        Pump();
    }
    static void Pump() { user::PumpMessagesUntilIdle(); }
    static CRect InBar(const CWnd& bar, const CWnd& control)
    {
        CRect rect;
        control.GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    }
    // The bar's client area with the frame's pages below it, on the screen.
    std::string Shot(const char* name)
    {
        // Pending paints are worked off first; otherwise the picture could show the state before
        // the last change.
        Pump();
        const std::string path =
            (std::filesystem::temp_directory_path() / ("morvex_sessions_bar_" + std::string(name) + ".png")).string();
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str())) << path;
        // Remembered for TearDown, which decides whether the file is kept.
        shots_.push_back(path);
        return path;
    }
    int Heard(int nCode) const
    {
        int n = 0;
        for (int code : heard_.codes)
            n += code == nCode ? 1 : 0;
        return n;
    }
    // A left click on tab n of the bar, as the user gives it.
    void ClickTab(CPFL_Bar_Sessions& bar, int n)
    {
        CRect rect;
        // The rectangle is already relative to the strip, the window that gets the messages, so no
        // mapping is needed.
        bar.GetTabs().GetItemRect(n, &rect);
        const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        bar.GetTabs().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.GetTabs().SendMessage(WM_LBUTTONUP, 0, at);
        Pump();
    }

    // Members are destroyed in reverse order, so the database support declared first outlives the
    // file objects that depend on it.
    PFLDatabases files_;
    CString path_;
    std::unique_ptr<CMOPFL_MonitorFiles> monitor_;
    std::unique_ptr<CMOPFL_RecallFiles> recall_;
    CMOPFL_Recall* file_ = nullptr;
    PFLClassResolver previous_;
    CWinApp app_{"SessionsBarTest"};
    CRecordingChildFrameHost host_;
    CTestMdiMainFrame main_;
    CHeardCodes heard_;
    CPFL_CldFrm* frame_ = nullptr;
    CSessionsTestSignalsPage* page_ = nullptr;
    CRecordingIntervalsBar* intervals_ = nullptr;
    std::vector<std::string> shots_;
};

TEST_F(SessionsBarTest, TheRecallFrameMakesTheBarAndItsFirstUpdateFillsOneTabPerSession)
{
    CPFL_Bar_Sessions* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr) << "the frame resolves CPFL_Bar_Sessions_Recall";
    ASSERT_NE(page_, nullptr);
    EXPECT_EQ(pBar->GetBarBit(), 0x2u);
    EXPECT_EQ(pBar->m_signalsView, page_);
    ASSERT_NE(frame_->GetAMGraphView(), nullptr);
    EXPECT_EQ(pBar->m_pageView, frame_->GetAMGraphView()) << "the recall leaf binds the graph page";
    EXPECT_TRUE(pBar->m_initialised);

    ASSERT_EQ(pBar->GetSessionTabCount(), 3);
    const std::vector<CMOPFL_Session*> sessions = SessionsOf(file_);
    ASSERT_EQ(sessions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        char text[64] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        // The control copies the text into the caller's buffer, and this size keeps it within the
        // 64 characters.
        item.cchTextMax = sizeof(text);
        ASSERT_TRUE(pBar->GetTabs().GetItem(i, &item));
        EXPECT_STREQ(text, kSessions[i].name);
        // Each tab carries its session's address. After sessions are replaced the tabs must
        // therefore be refilled, or they would point at the old objects.
        EXPECT_EQ(pBar->GetTabs().GetTabData(i), sessions[static_cast<std::size_t>(i)]);
    }
    // The first update selects the first session without a refresh.
    EXPECT_TRUE(pBar->HasSelectedSession());
    EXPECT_EQ(pBar->GetCurrentSessionIndex(), 0);
    EXPECT_EQ(pBar->GetCurrentSession(), sessions[0]);
    EXPECT_EQ(page_->m_pSession, sessions[0]);
    EXPECT_EQ(page_->m_nIntervalLength, 120) << "12000 samples are 120 pages of 100";
    ASSERT_NE(intervals_, nullptr);
    // The first selection happens without a refresh, so the intervals bar must not have been asked
    // to refill.
    EXPECT_TRUE(intervals_->refills.empty());
    // A second idle update changes nothing.
    pBar->GetTabs().SetCurSel(2);
    // Tab 2 was set by code, which sends no selection notice. If the second update filled the tabs
    // again, the selection would jump back to 0; it has to stay at 2 while session 0 remains
    // current.
    Idle();
    EXPECT_EQ(pBar->GetTabs().GetCurSel(), 2);
    EXPECT_EQ(pBar->GetCurrentSessionIndex(), 0);

    // Fixed 12 pixels high, with the tooltip one tool per tab.
    CRect client;
    pBar->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 12);
    EXPECT_EQ(pBar->GetTooltip().GetToolCount(), 3);
    CString tip;
    // Tool ids count from one, so id 3 belongs to the tab with index 2.
    pBar->GetTooltip().GetText(tip, &pBar->GetTabs(), 3);
    EXPECT_EQ(tip, "Sprint\n07.03.2024 11:00:00\n0:00:01");
}

TEST_F(SessionsBarTest, SelectingASessionCountsPagesOfAHundredSamplesAndRefillsTheIntervals)
{
    CPFL_Bar_Sessions* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(intervals_, nullptr);
    // The 7 has no meaning of its own. It is a value easy to recognise when it turns up in the
    // recorded refill.
    pBar->RefillAndSelect(2, 7);
    EXPECT_EQ(page_->m_nSessionIndex, 2);
    EXPECT_EQ(pBar->GetTabs().GetCurSel(), 2);
    // A started page counts in full: 201 samples fill two pages of 100 and leave one sample, which
    // makes three.
    EXPECT_EQ(page_->m_nIntervalLength, 3) << "201 samples are three pages";
    ASSERT_EQ(intervals_->refills.size(), 1u);
    EXPECT_EQ(intervals_->refills[0].nSelection, 0);
    EXPECT_EQ(intervals_->refills[0].nValue, 7);
    EXPECT_TRUE(intervals_->refills[0].bNotify);

    pBar->SelectSession(1, TRUE, 0);
    // 6000 samples divide evenly into 60 pages, so rounding up must not add an empty one.
    EXPECT_EQ(page_->m_nIntervalLength, 60);
    // Out of the tabs: nothing moves.
    pBar->SelectSession(3, TRUE, 0);
    EXPECT_EQ(page_->m_nSessionIndex, 1);
    // One refill came from RefillAndSelect and one from the valid SelectSession. The refused index
    // 3, one past the last tab, added none.
    EXPECT_EQ(intervals_->refills.size(), 2u);
}

TEST_F(SessionsBarTest, ClickingATabSends303UnlessItIsTheCurrentSessionOnItsWholeInterval)
{
    CPFL_Bar_Sessions* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    const std::vector<CMOPFL_Session*> sessions = SessionsOf(file_);
    // The click is dropped when both the session and interval 0 are already current, so both
    // conditions are put in place first.
    page_->m_nIntervalIndex = 0;
    heard_.codes.clear();
    ClickTab(*pBar, 0);
    EXPECT_EQ(Heard(UPD_SESSION_SELECTED), 0) << "the current session on interval 0";

    // Any interval but 0 makes the same tab meaningful again: the click then leads back to the
    // whole session.
    page_->m_nIntervalIndex = 2;
    ClickTab(*pBar, 0);
    EXPECT_EQ(Heard(UPD_SESSION_SELECTED), 1) << "the same session, another interval";

    // Back to 0 by hand, so the next broadcast can come from nothing but the change of session.
    page_->m_nIntervalIndex = 0;
    ClickTab(*pBar, 1);
    EXPECT_EQ(Heard(UPD_SESSION_SELECTED), 2);
    EXPECT_EQ(page_->m_nSessionIndex, 1);
    EXPECT_EQ(page_->m_pSession, sessions[1]);
    EXPECT_EQ(pBar->GetCurrentSession(), sessions[1]);
}

TEST_F(SessionsBarTest, ScrollCodesFollowTheirLimits)
{
    using B = CPFL_Bar_Sessions;
    struct Case {
        UINT nCode;
        int nPos;
        int nExpected;
    };
    // Position with minimum 10 and maximum 40.
    const Case positions[] = {
        {SB_PAGELEFT, 14, 14}, {SB_PAGELEFT, 15, 10},  {SB_PAGERIGHT, 36, 36}, {SB_PAGERIGHT, 35, 40},
        {SB_LINELEFT, 10, 10}, {SB_LINELEFT, 11, 10},  {SB_LINERIGHT, 40, 40}, {SB_LINERIGHT, 39, 40},
        {SB_LEFT, 10, 10},     {SB_LEFT, 25, 10},      {SB_RIGHT, 40, 40},     {SB_RIGHT, 25, 40},
        {SB_THUMBTRACK, 25, 33}, {SB_THUMBPOSITION, 25, 33}, {SB_ENDSCROLL, 25, 25},
    };
    // 33 is the thumb position, which the two thumb codes return as it is. A page step is 5 and is
    // made only when it fits: 15 goes to 10, but 14 stays instead of stopping at the limit.
    // Reaching the limit exactly is allowed, as 35 to 40 shows.
    for (const Case& c : positions)
        EXPECT_EQ(B::ScrolledPosition(c.nCode, 33, c.nPos, 10, 40), c.nExpected) << c.nCode << " at " << c.nPos;
    const Case offsets[] = {
        {SB_PAGEDOWN, 25, 25}, {SB_PAGEDOWN, 24, 29}, {SB_PAGEUP, 5, 5},   {SB_PAGEUP, 6, 1},
        {SB_LINEUP, 0, 0},     {SB_LINEUP, 1, 0},     {SB_LINEDOWN, 30, 30}, {SB_LINEDOWN, 29, 30},
        {SB_TOP, 0, 0},        {SB_TOP, 12, 0},       {SB_BOTTOM, 30, 30}, {SB_BOTTOM, 12, 30},
        {SB_THUMBTRACK, 12, 17},
    };
    // Offsets run from 0 to 30, and here a page step must stay inside the limits: 24 goes to 29
    // and 6 to 1, but 25 and 5 stay although they would land exactly on 30 and 0. This differs
    // from ScrolledPosition, so the two cannot share one rule.
    for (const Case& c : offsets)
        EXPECT_EQ(B::ScrolledOffset(c.nCode, 17, c.nPos), c.nExpected) << c.nCode << " at " << c.nPos;
}

TEST_F(SessionsBarTest, TheScrollBarsMoveThePageAndAtALimitSendNothing)
{
    CPFL_Bar_Sessions* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    // The page sets the time scroll bar's range and position.
    page_->m_nIntervalLength = 12000;
    page_->m_nScrollPos = 9;
    page_->BindObjects();
    // The page pushes its range and position to the bar's scroll bar in this call; the members set
    // above have no effect there until then.
    page_->UpdateScrollRange();
    const int nMax = page_->m_nScrollMax;
    ASSERT_GT(nMax, 20);
    // Started at -1, a value the range cannot have here, so limits that were never filled in would
    // show.
    int nLow = -1;
    int nHigh = -1;
    pBar->GetTimeScrollBar().GetScrollRange(&nLow, &nHigh);
    EXPECT_EQ(nLow, 0);
    EXPECT_EQ(nHigh, nMax);
    EXPECT_EQ(pBar->GetTimeScrollBar().GetScrollPos(), 9);

    // Page-left at m + 4 stays and sends nothing; at m + 5 goes to m.
    page_->m_nScrollPos = 4;
    heard_.codes.clear();
    // The code travels in the low word of wParam and the scroll bar's handle in lParam. The bar
    // has two horizontal scroll bars and needs the handle to tell time from graph.
    pBar->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), reinterpret_cast<LPARAM>(pBar->GetTimeScrollBar().m_hWnd));
    EXPECT_EQ(page_->m_nScrollPos, 4);
    EXPECT_EQ(Heard(UPD_CURSOR_MOVED), 0);
    page_->m_nScrollPos = 5;
    pBar->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), reinterpret_cast<LPARAM>(pBar->GetTimeScrollBar().m_hWnd));
    EXPECT_EQ(page_->m_nScrollPos, 0);
    EXPECT_EQ(pBar->GetTimeScrollBar().GetScrollPos(), 0);
    // The count covers both messages: the one refused at 4 and the one that moved 5 to 0. Just the
    // second may broadcast.
    EXPECT_EQ(Heard(UPD_CURSOR_MOVED), 1);
    pBar->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), reinterpret_cast<LPARAM>(pBar->GetTimeScrollBar().m_hWnd));
    EXPECT_EQ(page_->m_nScrollPos, nMax);

    // Page-down at offset 25 stays; at 24 goes to 29.
    page_->m_nVerticalShift = 25;
    heard_.codes.clear();
    pBar->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0),
                      reinterpret_cast<LPARAM>(pBar->GetOffsetScrollBar().m_hWnd));
    EXPECT_EQ(page_->m_nVerticalShift, 25);
    EXPECT_EQ(Heard(UPD_SIGNALS_SCROLLED), 0);
    page_->m_nVerticalShift = 24;
    pBar->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0),
                      reinterpret_cast<LPARAM>(pBar->GetOffsetScrollBar().m_hWnd));
    // 24 + 5 = 29 stays below 30, so this step is made, while the one from 25 was refused.
    EXPECT_EQ(page_->m_nVerticalShift, 29);
    EXPECT_EQ(pBar->GetOffsetScrollBar().GetScrollPos(), 29);
    EXPECT_EQ(Heard(UPD_SIGNALS_SCROLLED), 1);

    // A scroll on the page (a key) brings the bar along through the broadcast.
    page_->m_nScrollPos = 3;
    // Called on the bar alone with zeros for every value, so the new position can come only from
    // the page.
    pBar->OnBroadcast(UPD_CURSOR_MOVED, 0, 0, 0, 0, 0);
    EXPECT_EQ(pBar->GetTimeScrollBar().GetScrollPos(), 3);
    page_->m_nVerticalShift = 7;
    pBar->OnBroadcast(UPD_SIGNALS_SCROLLED, 0, 0, 0, 0, 0);
    EXPECT_EQ(pBar->GetOffsetScrollBar().GetScrollPos(), 7);
}

TEST_F(SessionsBarTest, TheSignalsPageShowsItsScrollBarsAndTheReportPageOnlyTheTabs)
{
    CPFL_Bar_Sessions* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    page_->m_nIntervalLength = 12000;
    page_->m_nScrollPos = 20;
    page_->BindObjects();
    page_->UpdateScrollRange();
    Pump();
    CRect client;
    pBar->GetClientRect(&client);
    CRect tabs = InBar(*pBar, pBar->GetTabs());
    EXPECT_EQ(tabs.left, 123);
    EXPECT_EQ(tabs.right, client.right);
    EXPECT_TRUE(pBar->GetTimeScrollBar().IsWindowVisible());
    EXPECT_TRUE(pBar->GetOffsetScrollBar().IsWindowVisible());
    EXPECT_FALSE(pBar->GetGraphScrollBar().IsWindowVisible());
    // The left part holds the offset bar, then the time bar, inside the 123 pixels.
    const CRect offset = InBar(*pBar, pBar->GetOffsetScrollBar());
    const CRect time = InBar(*pBar, pBar->GetTimeScrollBar());
    // The two bars may touch but not overlap, and the next check keeps them out of the tabs that
    // begin at 123.
    EXPECT_LE(offset.right, time.left);
    EXPECT_LE(time.right, 123);
    Shot("signals");

    frame_->SwitchView(2, TRUE, TRUE);
    Pump();
    tabs = InBar(*pBar, pBar->GetTabs());
    // Read again after the switch, because the new layout may have given the bar another size.
    pBar->GetClientRect(&client);
    EXPECT_EQ(tabs.left, client.left);
    EXPECT_EQ(tabs.right, client.right);
    EXPECT_FALSE(pBar->GetTimeScrollBar().IsWindowVisible());
    EXPECT_FALSE(pBar->GetOffsetScrollBar().IsWindowVisible());
    EXPECT_FALSE(pBar->GetGraphScrollBar().IsWindowVisible());
    Shot("report");

    frame_->SwitchView(1, TRUE, TRUE);
    Pump();
    // Coming back must undo the report layout in full: the tabs leave the left part free again and
    // the scroll bars return.
    EXPECT_EQ(InBar(*pBar, pBar->GetTabs()).left, 123);
    EXPECT_TRUE(pBar->GetTimeScrollBar().IsWindowVisible());
}

TEST_F(SessionsBarTest, OnTheGraphPageOnlyTheGraphScrollBarShowsAndMovesTheGraph)
{
    CPFL_Bar_Sessions* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    auto* pGraph = dynamic_cast<CSessionsTestGraphPage*>(frame_->GetAMGraphView());
    ASSERT_NE(pGraph, nullptr);
    frame_->SwitchView(8, TRUE, TRUE);
    Pump();
    // The graph page needs room for a single scroll bar, so the tabs start at 90 here and not at
    // 123.
    EXPECT_EQ(InBar(*pBar, pBar->GetTabs()).left, 90);
    EXPECT_TRUE(pBar->GetGraphScrollBar().IsWindowVisible());
    EXPECT_FALSE(pBar->GetTimeScrollBar().IsWindowVisible());
    EXPECT_FALSE(pBar->GetOffsetScrollBar().IsWindowVisible());
    EXPECT_LE(InBar(*pBar, pBar->GetGraphScrollBar()).right, 90);

    pBar->OnBroadcast(UPD_AMGRAPH_SCROLLED, 0, 0, 0, 0, 0);
    const LPARAM hGraphBar = reinterpret_cast<LPARAM>(pBar->GetGraphScrollBar().m_hWnd);
    pGraph->pos = 46;
    heard_.codes.clear();
    pBar->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), hGraphBar);
    // 46 + 5 would be 51, beyond the maximum of 50, so the position stays and nothing is
    // broadcast. From 45 the step ends exactly on 50 and is made.
    EXPECT_EQ(pGraph->pos, 46) << "past M - 5";
    EXPECT_EQ(Heard(UPD_AMGRAPH_SCROLLED), 0);
    pGraph->pos = 45;
    pBar->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), hGraphBar);
    EXPECT_EQ(pGraph->pos, 50);
    EXPECT_EQ(pBar->GetGraphScrollBar().GetScrollPos(), 50);
    EXPECT_EQ(Heard(UPD_AMGRAPH_SCROLLED), 1);
    // Both scroll bars send WM_HSCROLL. A mix-up of the handles would move the signals page and
    // show up in this count.
    EXPECT_EQ(Heard(UPD_CURSOR_MOVED), 0) << "the signals page stays where it is";
    Shot("graph");
}

TEST_F(SessionsBarTest, ACancelledEditPutsTheWholeSessionsContainerBack)
{
    CPFL_Bar_Sessions* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    // Session 1 is chosen so that the restore has something to remember; with session 0 a lost
    // selection would go unnoticed.
    pBar->SelectSession(1, FALSE, 0);
    CRecordingPFLDialogs dialogs;
    CMorvexObj* pOldList = SessionsOf(file_)[0]->GetParent();
    CMorvexObj* pPerson = pOldList->GetParent();
    // Noted before the edit, as the old container leaves the person when its copy takes over.
    const int nListIndex = pPerson->IndexOfChild(pOldList);
    // The editor deletes a session and renames another, then is cancelled.
    dialogs.OnOpen("EditSessions", [](const CRecordingPFLDialogs::Call& call) {
        auto* pList = const_cast<CMorvexObj*>(static_cast<const CMorvexObj*>(call.objects[0]));
        // Deleting and renaming touch both the number of children and the content of one, so
        // restoring just the names or just the count would not pass.
        pList->RemoveChildAt(pList->GetChildCount() - 1, TRUE);
        pList->ChildAt(0)->SetName("Renamed");
    });
    heard_.codes.clear();
    EXPECT_FALSE(pBar->EditSessions(EditModeDelete));
    const CRecordingPFLDialogs::Call* pCall = dialogs.Last("EditSessions");
    ASSERT_NE(pCall, nullptr);
    EXPECT_EQ(pCall->numbers, std::vector<LONGLONG>{EditModeDelete});
    EXPECT_EQ(pCall->objects[2], pBar);

    // Collected anew from the file, since the addresses taken before the edit belong to the
    // replaced container.
    const std::vector<CMOPFL_Session*> sessions = SessionsOf(file_);
    ASSERT_EQ(sessions.size(), 3u);
    CMorvexObj* pNewList = sessions[0]->GetParent();
    EXPECT_EQ(pPerson->IndexOfChild(pNewList), nListIndex) << "in the same place";
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(sessions[static_cast<std::size_t>(i)]->GetName(), kSessions[i].name);
        const CMOPFL_Session* pSession = sessions[static_cast<std::size_t>(i)];
        for (int k = 0; k < pSession->GetChildCount(); ++k) {
            if (auto* pChannel = dynamic_cast<const CMOPFL_SignalContainer*>(pSession->ChildAt(k))) {
                // The copy has to bring back the samples as well, including those of the third
                // session, which the editor had deleted.
                EXPECT_EQ(pChannel->m_Samples.GetSize(), kSessions[i].nSamples);
            }
        }
    }
    // The tabs name the restored sessions, the remembered one selected.
    EXPECT_EQ(pBar->GetSessionTabCount(), 3);
    // Compared with the new object at index 1: the selection is found again by place and not by
    // the old address.
    EXPECT_EQ(pBar->GetCurrentSession(), sessions[1]);
    EXPECT_EQ(page_->m_pSession, sessions[1]);
    EXPECT_EQ(Heard(UPD_SESSION_RELOADED), 1);
    ASSERT_FALSE(intervals_->refills.empty());
    EXPECT_EQ(intervals_->refills.back().nValue, 0);

    // OK keeps what the editor did.
    dialogs.OnOpen("EditSessions", [](const CRecordingPFLDialogs::Call& call) {
        const_cast<CMorvexObj*>(static_cast<const CMorvexObj*>(call.objects[0]))->ChildAt(0)->SetName("Kept");
    });
    dialogs.Answer("EditSessions", IDOK);
    heard_.codes.clear();
    EXPECT_TRUE(pBar->EditSessions(EditModeEdit));
    // The change was made on the live container, so OK has nothing to copy back, and no reload is
    // broadcast.
    EXPECT_STREQ(SessionsOf(file_)[0]->GetName(), "Kept");
    EXPECT_EQ(Heard(UPD_SESSION_RELOADED), 0);
}

TEST_F(SessionsBarTest, TheCommentEditorGetsTheSessionsTitleAndOkStoresTheText)
{
    CPFL_Bar_Sessions* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    pBar->SelectSession(1, FALSE, 0);
    CRecordingPFLDialogs dialogs;
    // The text is ready before the first call, which ends as cancelled. This shows that the bar
    // looks at the answer before it stores the text.
    dialogs.commentResult = "Steady climb";
    pBar->CommentSession();
    const CRecordingPFLDialogs::Call* pCall = dialogs.Last("Comment");
    ASSERT_NE(pCall, nullptr);
    EXPECT_EQ(pCall->title, "Session: [Hill] comment");
    EXPECT_EQ(pCall->objects[0], page_);
    EXPECT_EQ(SessionsOf(file_)[1]->m_strComment, "") << "cancelled";

    dialogs.Answer("Comment", IDOK);
    // This time the command comes in as a message, as from the context menu, and must end in the
    // same editor as the direct call above.
    pBar->SendMessage(WM_COMMAND, CPFL_Bar_Sessions::kCmdComment, 0);
    EXPECT_EQ(dialogs.Count("Comment"), 2) << "the context menu's command reaches the bar";
    EXPECT_EQ(SessionsOf(file_)[1]->m_strComment, "Steady climb");
}

}  // namespace
