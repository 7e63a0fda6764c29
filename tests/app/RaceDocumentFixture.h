#pragma once
// The program started over a staged working directory, in which race files
// made by the new-race function open through the shell's own race
// templates into the real race frames, each of which lets the test hear
// what its pages are told. The race clock of a page can be
// stepped: each of the timing thread's waits passes only when the test
// steps it, together with the performance counter.

#include "db/CDB_RFL.h"
#include "model/COpenFileHelper.h"
#include "platform/base/Timing.h"
#include "race/CRFL_CldFrm.h"
#include "race/CRFL_Document.h"
#include "race/CRFL_View.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_Directories.h"
#include "session/race/CMORFL_Person.h"
#include "session/race/NewRaceFile.h"
#include "tests/app/PersonFileAppFixture.h"
#include "views/documents/CMorvexCldFrm.h"

#include <condition_variable>
#include <mutex>
#include <vector>

// What the race page's own frame heard: code, first value and the race
// state at that moment.
struct HeardRaceCode {
    int code;
    INT_PTR value;
    DWORD state;
};

// What a race frame's pages hear, kept for the test: the codes from 10000
// up (the others are the program's everyday traffic).
class CRaceHearing : public CBroadcastReceiver {
public:
    explicit CRaceHearing(CMorvexCldFrm& frame) : m_frame(frame) {}
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override;

    std::vector<HeardRaceCode> heard;
    std::vector<int> Codes(int nCode) const;
    std::vector<INT_PTR> ValuesOf(int nCode) const;

private:
    CMorvexCldFrm& m_frame;
};

// The real race frames, each with an ear among its pages.
class CRaceHeardMonitorFrame : public CRFL_CldFrm_Monitor {
    DECLARE_DYNCREATE(CRaceHeardMonitorFrame)
public:
    void CollectPageViews(std::vector<CBroadcastReceiver*>& views) override;
    CRaceHearing hearing{*this};
};

class CRaceHeardRecallFrame : public CRFL_CldFrm_Recall {
    DECLARE_DYNCREATE(CRaceHeardRecallFrame)
public:
    void CollectPageViews(std::vector<CBroadcastReceiver*>& views) override;
    CRaceHearing hearing{*this};
};

// Each wait of the timing thread holds until the test steps it; the
// performance counter moves by the wait's time as it passes.
class CSteppedRaceClock : public CRaceClock {
public:
    BOOL Wait(DWORD dwMilliseconds) override;
    void Wake() override;
    void Rearm() override;
    void OnThreadEnd() override;

    // Passes the thread's pending wait and returns once it waits again (or
    // has ended): the milliseconds passed, 0 when no wait came.
    DWORD Step();
    // Steps until at least that much time has passed, pumping the GUI
    // thread's messages after every step; FALSE when the thread ended.
    BOOL RunFor(DWORD dwMilliseconds);
    // The waits the thread asked for so far, in order.
    std::vector<DWORD> Waits() const;
    BOOL HasEnded() const;

private:
    // Until the thread waits or has ended (a generous bound, for a failing test).
    bool AwaitThread(std::unique_lock<std::mutex>& lock, size_t nWaitsBefore);

    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    std::vector<DWORD> m_waits;
    bool m_bWaiting = false;
    bool m_bReleased = false;
    bool m_bWoken = false;
    bool m_bEnded = false;
};

class RaceDocumentTest : public PersonFileAppTest {
protected:
    void BeforeStart() override;
    void TearDown() override;

    // Templates of the race monitor and the race recall.
    static constexpr int RaceMonitorTemplate = 16;
    static constexpr int RaceRecallTemplate = 32;

    // A new race of the racers, as the race basic-data dialog makes it.
    CString MakeRace(const COleDateTime& date, double dDistance, int nRacers,
                     const char* pszSubDeviceType = "SDE_ZENTROVA");
    // The race run once and saved: it passes the race-file check.
    static void RunAndSave(const CString& strPath, const char* pszName = nullptr);
    // Opens the file as the shell's race commands do.
    CRFL_Document* OpenRace(int nTemplate, const CString& strPath);
    static CRFL_CldFrm* FrameOf(CDocument* pDocument);
    static CRaceHearing* HearingOf(CDocument* pDocument);
    static CRaceHearing* HearingOf(CWnd* pFrame);
    static CRFL_View* ViewOf(CDocument* pDocument);
    // The race's racers in file order.
    static std::vector<CMORFL_Person*> Racers(CRFL_Document* pDocument);
    // The page's timing thread waits on a stepped clock (owned by the page).
    static CSteppedRaceClock* StepClock(CRFL_View* pView);
    // The [RFLs] file names.
    static std::vector<CString> IndexedRaceFiles();
    // The message clock moved on and the due timers run.
    static void Advance(DWORD dwMilliseconds);
    // The update state of a command of the page.
    static BOOL IsEnabled(CWnd* pView, UINT nId);
    // A window's rectangle in the main frame's screenshot.
    CRect InShot(CWnd& window) const
    {
        CRect rcFrame;
        MainFrame()->GetWindowRect(&rcFrame);
        CRect rc;
        window.GetWindowRect(&rc);
        rc.OffsetRect(-rcFrame.left, -rcFrame.top);
        return rc;
    }
};
