#pragma once
// A real recall child frame over a rider's personal file with three
// recorded sessions, the first split into intervals, made from the staged
// template, recorded live, saved and reopened as a stored file. The frame
// makes the intervals and info bars from its bar table; the signals page
// is the signals page base (the recalled leaf comes with its own issue),
// the report page a stand-in with a page line, the sessions bar a
// recording one. The dialogs are the recording ones, the main frame a
// recording one that names this frame as the active child.

#include "model/BroadcastUpdate.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/views/RecordingChildFrameHost.h"
#include "tests/views/RecordingPFLDialogs.h"
#include "tests/views/TestMdiMainFrame.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"
#include "views/bars/CReportPageText.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPropertiesPaneLink.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace recallbars {

class CBarsTestSignalsPage : public CPFL_View_Signals {
    DECLARE_DYNCREATE(CBarsTestSignalsPage)
public:
    // 32 is the kind of a page over a stored file; a live page has 16.
    CBarsTestSignalsPage() : CPFL_View_Signals(32) {}
};

// The report page as the info bar meets it: its page line.
class CBarsTestReportPage : public CPFL_View, public CReportPageText {
    DECLARE_DYNCREATE(CBarsTestReportPage)
public:
    CBarsTestReportPage() : CPFL_View(32, 2) {}
    CString GetReportPageText() const override { return pageText; }
    CString pageText = "Page 2/5";
};

class CBarsTestPage : public CPFL_View {
    DECLARE_DYNCREATE(CBarsTestPage)
public:
    CBarsTestPage() : CPFL_View(32, 4) {}
};

// The sessions bar as the intervals bar meets it: its refills.
class CRecordingSessionsBar : public CPFL_Bar, public CSessionsBarLink {
    DECLARE_DYNCREATE(CRecordingSessionsBar)
public:
    // The layout values are set here so that they are in place before the frame calls Create.
    CRecordingSessionsBar()
    {
        SetBarBit(0x2);
        m_bFixedSize = TRUE;
        m_nOrientation = 1;
        m_nFixedHeight = 12;
    }
    BOOL Create(CWnd* pParentWnd, UINT, UINT nStyle, UINT nID) override
    {
        return CreatePlain(pParentWnd, nStyle, nID);
    }
    // These answers are fixed and do not follow the session given to OpenFrame: the index stays 0,
    // and the session is null although HasSelectedSession says TRUE. The tab count of 3 repeats
    // the size of the table in Sessions() and has to change with it.
    int GetCurrentSessionIndex() const override { return 0; }
    CMOPFL_Session* GetCurrentSession() const override { return nullptr; }
    int GetSessionTabCount() const override { return 3; }
    BOOL HasSelectedSession() const override { return TRUE; }
    // Keeps the index of each refill in call order; nValue is not recorded.
    void RefillAndSelect(int nIndex, INT_PTR nValue) override { refills.push_back(nIndex); }
    BOOL EditSessions(int) override { return FALSE; }
    void CommentSession() override {}
    std::vector<int> refills;
};

// The properties pane as the bars meet it: the intervals it was shown.
class CRecordingPropertiesPane : public CWnd, public CPropertiesPaneLink {
public:
    // The pane registers itself for its whole lifetime, so as a fixture member it is known before
    // SetUp runs and until after TearDown. Keep to one at a time: destroying a second would clear
    // the registration of the first.
    CRecordingPropertiesPane() { SetPropertiesBarView(this); }
    ~CRecordingPropertiesPane() override { SetPropertiesBarView(nullptr); }
    CWnd* GetPaneWnd() override { return this; }
    void UpdateCursorValues(int, int) override {}
    void UpdateMeasuredValues(CObject*) override {}
    // The pointers are not owned, so use them only while recall_ still holds the file.
    void ShowInterval(CObject* pInterval) override { shown.push_back(pInterval); }
    void ShowModuleZones(CObject*) override {}
    void ClearHover() override {}
    std::vector<CObject*> shown;
};

class CActiveFrameMainFrame : public CRecordingMainFrame {
public:
    // Null until OpenFrame sets it, and null again from TearDown on, before the frames are
    // destroyed.
    CMorvexCldFrm* GetActiveChildFrame() const override { return pActive; }
    CMorvexCldFrm* pActive = nullptr;
};

// Both ends are sample numbers within the session at 200 samples a second: "Warm-up", 200 to 3000,
// runs from second 1 to second 15.
struct RecordedInterval {
    const char* name;
    int nStart;
    int nEnd;
};
struct RecordedSession {
    const char* name;
    int nSamples;
    std::vector<RecordedInterval> intervals;   // after the whole-session one
};

// The order here is the index that Session() and OpenFrame() take, and it also sets the start
// hour. At 200 samples a second the sessions last 60, 30 and 12 seconds.
inline const std::vector<RecordedSession>& Sessions()
{
    static const std::vector<RecordedSession> sessions = {
        {"Ride", 12000, {{"Warm-up", 200, 3000}, {"Climb", 3000, 9000}}},
        {"Hill", 6000, {}},
        {"Sprint", 2400, {{"Start", 100, 600}}},
    };
    return sessions;
}

class RecallBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        files_.Open();
        // A failed ASSERT inside a helper leaves just that helper, so SetUp has to look for the
        // failure itself before it goes on; the same holds after RecordSessions.
        if (HasFatalFailure())
            return;
        path_ = files_.MakePersonalFile("intervals.pdb", "SDE_ZENTROVA", "Berg", "Anna", 1);
        RecordSessions();
        if (HasFatalFailure())
            return;
        recall_ = std::make_unique<CMOPFL_RecallFiles>();
        file_ = PFLDatabases::OpenStoredFile(*recall_, path_);
        ASSERT_NE(file_, nullptr);
        // The exact names have to be tested before the "CPFL_View_" prefix: the signals and report
        // names begin with it too and would otherwise become plain CBarsTestPage objects.
        previous_ = SetPFLClassResolver([](LPCSTR lpszName) -> CRuntimeClass* {
            const std::string name = lpszName;
            if (name == "CPFL_View_Signals_Recall")
                return RUNTIME_CLASS(CBarsTestSignalsPage);
            if (name == "CPFL_View_Report_Recall")
                return RUNTIME_CLASS(CBarsTestReportPage);
            if (name == "CPFL_Bar_Sessions_Recall")
                return RUNTIME_CLASS(CRecordingSessionsBar);
            if (name.rfind("CPFL_View_", 0) == 0)
                return RUNTIME_CLASS(CBarsTestPage);
            return nullptr;
        });
        MenuItem menu;
        menu.flags = MF_POPUP;
        menu.text = "&File";
        ASSERT_TRUE(main_.Open(app_, host_, {menu}, 1000, 500));
        // Joined last, so broadcasts from recording and reopening the file are not among the heard
        // codes.
        AddBroadcastDialog(&heard_);
    }
    void TearDown() override
    {
        RemoveBroadcastDialog(&heard_);
        mainFrame_.pActive = nullptr;
        // The windows go before recall_ is reset, because the frame and its page hold plain
        // pointers into the file.
        user::DestroyAllWindows();
        MSG msg{};
        // Takes any WM_QUIT out of the queue, where the next test's message loop could otherwise
        // meet it.
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        AfxDeleteTempMaps();
        main_.Close();
        SetPFLClassResolver(previous_);
        recall_.reset();
        monitor_.reset();
        files_.Close();
        user::ResetInputState();
        // Screenshots stay after a failure, or whenever the variable is set, even to an empty
        // value.
        if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            for (const std::string& shot : shots_)
                std::filesystem::remove(shot);
    }

    // Each session's channels filled with a slow wave, its whole-session
    // interval over it and its own intervals after, saved and closed.
    void RecordSessions()
    {
        monitor_ = std::make_unique<CMOPFL_MonitorFiles>();
        CMOPFL_Monitor* pFile = PFLDatabases::OpenMonitorFile(*monitor_, path_, false);
        ASSERT_NE(pFile, nullptr);
        const auto& recorded = Sessions();
        for (std::size_t s = 0; s < recorded.size(); ++s)
            pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate,
                                     COleDateTime(2024, 3, 7, 9 + static_cast<int>(s), 0, 0).m_dt,
                                     recorded[s].name);
        // The sessions are matched to the table by their order in the tree; the check below
        // compares just the counts.
        std::vector<CMOPFL_Session*> sessions = SessionsOf(pFile);
        ASSERT_EQ(sessions.size(), recorded.size());
        for (std::size_t s = 0; s < recorded.size(); ++s) {
            CMOPFL_Session* pSession = sessions[s];
            const int n = recorded[s].nSamples;
            int nChannel = 0;
            for (int i = 0; i < pSession->GetChildCount(); ++i)
                if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i))) {
                    pContainer->m_Samples.SetSize(n);
                    // A staircase of four levels, 150 samples each: channel 0 goes 2000, 3500,
                    // 5000, 6500 and is back at 2000 at sample 600, three seconds on. Each further
                    // channel starts one step higher in the cycle, so neighbouring curves differ.
                    for (int k = 0; k < n; ++k)
                        pContainer->m_Samples[k] = static_cast<short>(2000 + 1500 * ((k / 150 + nChannel) % 4));
                    // Counts signal containers rather than children, so other nodes in between do
                    // not shift the steps.
                    ++nChannel;
                }
            auto* pWhole = dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0));
            ASSERT_NE(pWhole, nullptr);
            // The end sample is the last one inside the interval: 12000 samples end at 11999.
            int nEnd = n - 1;
            pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
            // Dates count in days, so samples become seconds and then a fraction of a day: 12000 /
            // 200 is 60 seconds, and "Ride" ends at 09:01:00.
            const COleDateTime end(pSession->m_StartDate.m_dt + n / 200.0 / 86400.0);
            pSession->SetProperty(PFLSESSION_ENDDATE, &end, TRUE);
            for (const RecordedInterval& recordedInterval : recorded[s].intervals) {
                auto* pInterval = dynamic_cast<CMOPFL_Interval*>(CreateObjectByTypeId(CMOPFL_Interval::TypeId));
                ASSERT_NE(pInterval, nullptr);
                // The id and sort number are one past the highest in the session, so each interval
                // must be inserted before the next one asks, or two would get the same numbers.
                CMOII_PFL_Interval info(pSession->GetMaxIntervalId() + 1, pSession->GetMaxIntervalSort() + 1);
                pInterval->Init(&info);
                pInterval->m_nSessionID = pSession->m_nID;
                pInterval->SetName(recordedInterval.name);
                pInterval->m_nStartSample = recordedInterval.nStart;
                pInterval->m_nEndSample = recordedInterval.nEnd;
                pSession->GetIntervals()->InsertChild(pInterval, -1, TRUE);
            }
        }
        pFile->Save();
        // Confirms that nothing is left unsaved before the monitor side lets go of the file and
        // SetUp reopens it for recall.
        ASSERT_FALSE(pFile->IsModified(TRUE));
        monitor_.reset();
    }
    // Walks the tree depth first and adds sessions in tree order. It does not look below a
    // session, so the nodes inside one are never searched.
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
    // Walks the tree anew on each call. n is not checked: it must be 0 to 2 for the recorded
    // table, with file_ open.
    CMOPFL_Session* Session(int n) const { return SessionsOf(file_)[static_cast<std::size_t>(n)]; }

    // The recall frame of the file on the signals page with session n
    // current, shown and through its first idle update.
    CPFL_CldFrm* OpenFrame(int nSession = 0)
    {
        auto* pFrame = new CPFL_CldFrm_Recall;
        // On failure frame_, page_ and pActive keep their earlier values.
        if (!pFrame->LoadFrame(CTestMdiMainFrame::IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, main_.pMain,
                               nullptr))
            return nullptr;
        pFrame->SetFileObject(file_);
        pFrame->AttachDocument(nullptr);
        pFrame->SetWindowPos(nullptr, 0, 0, 900, 400, SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->MDIActivate();
        pFrame->SwitchView(1, TRUE, FALSE);
        frame_ = pFrame;
        // main_ and mainFrame_ are separate objects, so activating the frame in the one does not
        // tell the other.
        mainFrame_.pActive = pFrame;
        page_ = dynamic_cast<CBarsTestSignalsPage*>(pFrame->GetSignalsView());
        if (page_ != nullptr) {
            page_->BindObjects();
            page_->m_pSession = Session(nSession);
            page_->m_nSessionIndex = nSession;
        }
        pFrame->ShowIntervalsBar(FALSE, TRUE);
        pFrame->ShowInfoBar(FALSE, TRUE);
        Pump();
        Idle();
        return pFrame;
    }
    // What the frame's idle time gives each bar.
    void Idle()
    {
        // Updates the intervals bar first and the info bar second, skipping a row without a bar,
        // then pumps the messages this caused. The sessions bar gets no update here.
        if (frame_ != nullptr)
            for (PFLBarRow row : {PFLBarRow::Intervals, PFLBarRow::Info})
                if (CPFL_Bar* pBar = frame_->GetBar(row))
                    pBar->OnUpdateCmdUI(frame_, FALSE);
        Pump();
    }
    static void Pump() { user::PumpMessagesUntilIdle(); }
    // Pumps first so that pending paints are in the picture. The name becomes part of the file
    // name, so a repeated name overwrites the earlier shot.
    std::string Shot(const char* name)
    {
        Pump();
        const std::string path =
            (std::filesystem::temp_directory_path() / ("morvex_recall_bars_" + std::string(name) + ".png")).string();
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str())) << path;
        shots_.push_back(path);
        return path;
    }
    // Counts since SetUp, as nothing here clears the list; to test one action, compare the counts
    // before and after it.
    int Heard(int nCode) const
    {
        int n = 0;
        for (int code : heard_.codes)
            n += code == nCode ? 1 : 0;
        return n;
    }

    // codes and values grow together, so the same index in both belongs to one broadcast. Of the
    // five values just the first is kept.
    class CHeardCodes : public CBroadcastReceiver {
    public:
        void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override
        {
            codes.push_back(nCode);
            values.push_back(nValue1);
        }
        std::vector<int> codes;
        std::vector<INT_PTR> values;
    };
    PFLDatabases files_;
    CString path_;
    std::unique_ptr<CMOPFL_MonitorFiles> monitor_;
    std::unique_ptr<CMOPFL_RecallFiles> recall_;
    // Belongs to recall_ and is valid until TearDown resets that.
    CMOPFL_Recall* file_ = nullptr;
    PFLClassResolver previous_;
    CWinApp app_{"RecallBarsTest"};
    CRecordingChildFrameHost host_;
    CTestMdiMainFrame main_;
    CActiveFrameMainFrame mainFrame_;
    CRecordingPFLDialogs dialogs_;
    CRecordingPropertiesPane pane_;
    CHeardCodes heard_;
    CPFL_CldFrm* frame_ = nullptr;
    CBarsTestSignalsPage* page_ = nullptr;
    std::vector<std::string> shots_;
};

} // namespace recallbars
