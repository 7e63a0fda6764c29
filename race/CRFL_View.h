#pragma once
// The base of a race document's race page: the race commands of the race
// menus, the race settings, the race state machine on the race-file
// object, the timing thread that counts the start down, starts the bikes
// and paces a live race or a replay, and the page data the race bars draw
// (racer lists, ranking, the leader's distance, the visible distance
// window with its zoom levels, the race colours).
//
// The timing thread touches no window: it posts WM_RACE_NOTIFY to its view,
// which hands the code to its own frame's bars and pages on the GUI
// thread. The thread waits on the view's race clock, which its stop wakes;
// it is always joined, never cut off.

#include "platform/gdi/CGdiObject.h"
#include "views/documents/CMorvexView.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CCmdUI;
class CMORFL;
class CMORFL_Person;
class CMorvexCommunication;
class CRFL_Document;

// Posted by the timing thread and by the view's own timer: wParam the
// update code, lParam its value.
inline constexpr UINT WM_RACE_NOTIFY = 0x840D;
// Posted by the view to itself once every racer is done: the result board.
inline constexpr UINT WM_RACE_SEMAPHORE = 0x84C1;

// What the timing thread waits on. Wait answers FALSE when Wake came
// (the thread is to stop) and TRUE when the time passed.
class CRaceClock {
public:
    virtual ~CRaceClock() = default;
    virtual BOOL Wait(DWORD dwMilliseconds) = 0;
    virtual void Wake() = 0;
    // Before a new thread starts: a Wake of the last one is forgotten.
    virtual void Rearm() = 0;
    // The thread's last step, however it ends.
    virtual void OnThreadEnd() {}
};

// The real waits: a condition that the stop signals.
class CRaceEventClock : public CRaceClock {
public:
    BOOL Wait(DWORD dwMilliseconds) override;
    void Wake() override;
    void Rearm() override;

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_bWoken = false;
};

// The semaphore bar of the race frame, as the timing thread drives it;
// the bar registers itself when it binds to the view.
class CRaceSemaphore {
public:
    virtual ~CRaceSemaphore() = default;
    // Once a second while the race runs; called on the timing thread.
    virtual void AdvanceTimeLine() = 0;
    // The elapsed seconds back to 0, at the start signal.
    virtual void ResetElapsed() = 0;
};

// A zoom level: its text and its metres (65535 stands for the whole race).
struct RaceZoomLevel {
    const char* pszText;
    int nMetres;
};
inline constexpr int RaceZoomLevelCount = 9;
inline constexpr int RaceZoomWholeRace = 8;
extern const RaceZoomLevel RaceZoomLevels[RaceZoomLevelCount];

class CRFL_View : public CMorvexView {
    DECLARE_DYNAMIC(CRFL_View)
    DECLARE_MESSAGE_MAP()
public:
    // Race update code the timing thread posts when a bike did not confirm
    // the prepare command: the message and the forced stop follow on the
    // GUI thread.
    static constexpr int StartFailedCode = 10687;
    static constexpr UINT_PTR IdleCheckTimer = 7;
    static constexpr UINT_PTR SettleTimer = 16;
    static constexpr UINT IdleCheckPeriod = 15000;
    static constexpr UINT SettleTime = 3000;

    ~CRFL_View() override;

    // ---- CMorvexView ----
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(CDC* pDC) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void ApplySetup() override;
    void BindObjects() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The setup dialog at its race page; 2520 of the main frame comes here.
    virtual void OpenRaceSetup();

    // ---- Race ----
    CRFL_Document* GetRaceDocument() const;
    CMORFL* GetRaceFile() const;
    BOOL IsMonitor() const { return m_nDocumentKind == 256; }
    BOOL IsRecall() const { return m_nDocumentKind == 512; }

    void ReadRaceSettings();
    // TRUE when every racer is disqualified (no racers count as TRUE); then
    // the race file and all below it are not modified.
    BOOL AllRacersDisqualified();
    void StopRace(BOOL bUpdateZoom, BOOL bAsk, BOOL bForce);
    void CheckRaceEnd();
    // The timing thread stopped and joined; nothing without one.
    void StopTimingThread();
    BOOL IsTimingThreadRunning() const { return m_thread.joinable(); }

    // The clock the timing thread waits on (tests step their own).
    void SetRaceClock(std::unique_ptr<CRaceClock> pClock);
    CRaceClock& GetRaceClock() { return *m_pClock; }
    void SetSemaphore(CRaceSemaphore* pSemaphore) { m_pSemaphore = pSemaphore; }
    // The racer's bike as its holder has it, null without one; call under
    // the racer's holder lock.
    static CMorvexCommunication* RacerCommunication(const CMORFL_Person* pRacer);
    // Under the racer's holder lock, each time: a finish, a disqualification
    // or the bike's removal deletes the holder on the GUI thread. FALSE
    // without a holder.
    static BOOL HasHolder(CMORFL_Person* pRacer);
    static BOOL SendToRacer(CMORFL_Person* pRacer, int nCommand, const BYTE* pPayload, int nLength, int nCopies);
    // The performance counter at the start signal (or the replay's start)
    // and its frequency: a finish is stamped against them.
    LONGLONG GetRaceStartCounter() const { return m_nRaceStartCounter.load(); }
    LONGLONG GetCounterFrequency() const { return m_nFrequency; }
    // A race track applied a replay sample on this tick: the leader, the
    // ranking and the window follow once, after every track had its step.
    void NoteReplayStep() { m_bReplayStepped = TRUE; }

    // ---- Page data ----
    void ResetRaceLists();
    void UpdatePositions();
    void RankRacingRacers();
    int CountRacers() const;
    void ApplyZoom(BOOL bFlag);
    void InitZoomLevel();
    static int FindZoomLevel(int nMetres);
    void ZoomStep(BOOL bOutward);
    BOOL IsRaceDistanceNotAZoomLevel() const;
    void CreateRacePensAndBrushes();
    void DeleteRacePensAndBrushes();
    double GetRaceDistance() const;

    const std::vector<CMORFL_Person*>& GetRacers() const { return m_racers; }
    const std::vector<CMORFL_Person*>& GetFinished() const { return m_finished; }
    const std::vector<CMORFL_Person*>& GetDisqualified() const { return m_disqualified; }
    const std::vector<CMORFL_Person*>& GetOnCourse() const { return m_onCourse; }

    // Read by the timing thread.
    std::atomic<BOOL> m_bBeepOnStart{FALSE};
    BOOL m_bSemaphoreAfterFinish = TRUE;
    std::atomic<int> m_nElapsedReplayTime{0};
    BOOL m_bHighResTimer = FALSE;
    std::atomic<int> m_nCountdown{7};
    int m_nTickToggle = 0;

    double m_dLeaderDistance = 0.0;
    double m_dSecondDistance = 0.0;
    int m_nZoomLevel = RaceZoomWholeRace;
    double m_dZoomWidth = 0.0;
    double m_dLeftEdge = 0.0;
    double m_dRightEdge = 0.0;
    int m_nLeftMargin = 100;
    int m_nRightMargin = 310;
    int m_nRowHeight = 0;
    int m_nIconBitmapId = -1;
    DWORD m_colors[6] = {};
    CPen m_pens[10];
    CBrush m_brushes[10];
    CRect m_rcClient;
    CRFL_Document* m_pDocument = nullptr;

protected:
    CRFL_View(ULONGLONG nDocumentKind, ULONGLONG nViewType);

    afx_msg void OnStartRace();
    afx_msg void OnUpdateStartRace(CCmdUI* pCmdUI);
    afx_msg void OnStopRace();
    afx_msg void OnUpdateStopRace(CCmdUI* pCmdUI);
    afx_msg void OnSaveRace();
    afx_msg void OnUpdateSaveRace(CCmdUI* pCmdUI);
    afx_msg void OnRaceComment();
    afx_msg void OnEditRaceModules();
    afx_msg void OnRaceSetup();
    afx_msg void OnUpdateIdleOnly(CCmdUI* pCmdUI);
    afx_msg void OnExportRacers();
    afx_msg void OnRefresh();
    afx_msg void OnToggleToolbar();
    afx_msg void OnUpdateToggleToolbar(CCmdUI* pCmdUI);
    afx_msg void OnZoom(UINT nId);
    afx_msg void OnUpdateZoom(CCmdUI* pCmdUI);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnRaceNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRaceSemaphore(WPARAM wParam, LPARAM lParam);

    // The code to the bars and pages of the view's own frame, whichever
    // frame is active.
    void NotifyOwnFrame(int nCode, INT_PTR nValue1 = 0, INT_PTR nValue2 = 0, INT_PTR nValue3 = 0);

private:
    // What the timing thread needs of a racer, taken on the GUI thread
    // when it starts.
    struct RacerLink {
        CMORFL_Person* pRacer = nullptr;
        int nModel = 0;   // 1 model A, 2 model B, 0 none (at the start)
    };

    void StartTimingThread();
    void RaceThreadProc(std::vector<RacerLink> links, CMORFL* pFile, double dDistance, int nRacers);
    void RunMonitorTiming(const std::vector<RacerLink>& links, CMORFL* pFile, double dDistance, int nRacers);
    void RunReplayTiming(CMORFL* pFile);
    // FALSE when the thread was told to stop meanwhile.
    BOOL PrepareBikes(const std::vector<RacerLink>& links, double dDistance, int nRacers, LONGLONG nFrequency,
                      LONGLONG& nNextTick);
    void Post(int nCode, int nValue) const;
    void OnRacerDone(CMORFL_Person* pRacer, INT_PTR nSecond, INT_PTR nLast);

    std::vector<CMORFL_Person*> m_racers;
    std::vector<CMORFL_Person*> m_finished;
    std::vector<CMORFL_Person*> m_disqualified;
    std::vector<CMORFL_Person*> m_onCourse;

    LONGLONG m_nFrequency = 0;
    // Written by the timing thread at the start signal.
    std::atomic<LONGLONG> m_nRaceStartCounter{0};
    std::atomic<int> m_nRunning{0};
    std::thread m_thread;
    std::unique_ptr<CRaceClock> m_pClock;
    std::atomic<CRaceSemaphore*> m_pSemaphore{nullptr};
    HWND m_hPostTarget = nullptr;
    BOOL m_bReplayStepped = FALSE;
};
