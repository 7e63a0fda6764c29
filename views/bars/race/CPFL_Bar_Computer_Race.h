#pragma once
// The computer-race bar at the top of a monitor frame: the rider races a
// computer opponent over a chosen race. Left: the race choice, START and
// STOP, the race clock and both distances; right: two lanes with a scale
// and the finish. After START a countdown runs, then the live signals page
// records, the computer moves steadily to cover the distance in the race
// time and the rider moves at every stroke end by the race's modules.
//
// A timer thread only measures time on the performance counter and posts
// a tick (with the counter value) to the bar's window; the clock,
// positions and results change on the GUI thread alone.

#include "controls/digistatic/CDigiStatic.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/gdi/CGdiObject.h"
#include "views/bars/CComputerRaceBarLink.h"
#include "views/bars/CPFL_Bar.h"

#include <atomic>
#include <thread>

class CMOMVX_ComputerRace;
class CMOPFL;
class CPFL_View;
class CPFL_View_Signals_Monitor;

class CPFL_Bar_Computer_Race : public CPFL_Bar, public CComputerRaceBarLink {
    DECLARE_DYNAMIC(CPFL_Bar_Computer_Race)
    DECLARE_MESSAGE_MAP()
public:
    // Posted by the timer thread; lParam the counter value of the tick.
    static constexpr UINT WM_RACE_TICK = 0x84D0;
    static constexpr int kFieldLeft = 215;
    static constexpr int kNameColumnWidth = 120;
    static constexpr int kScaleRightMargin = 20;
    static constexpr int kRacerWidth = 46;
    static constexpr int kRacerHeight = 40;

    CPFL_Bar_Computer_Race();
    ~CPFL_Bar_Computer_Race() override;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    BOOL IsShownForPage(ULONGLONG nPage) override;
    // The first call loads the pictures, fills the race choice and starts
    // the timer thread.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    BOOL IsRaceRunning() const override { return m_bRaceRunning.load(); }

    void OnStart();
    void OnStop();
    // The rider's analysis modules that the race's definitions name.
    void PrepareRaceModules();
    void ResetRace();
    void LoadColours();
    // What the thread does each 100 ms: a tick posted when a second has
    // passed since the last one the bar applied. TRUE when it posted.
    BOOL PollTimer();
    // One tick at the counter value, on the GUI thread; a tick that comes
    // less than a second after the last applied one is dropped.
    void ApplyTick(LONGLONG nCounter);
    void OnStrokeEnded();

    // The race time of a time text "##:##:##.##" or "##:##:##" in whole
    // seconds (hundredths never add a fraction); 0 for another text.
    static double ParseRaceDuration(const CString& strTime);

    // The race the signals page holds; null without one.
    CMOMVX_ComputerRace* GetSelectedRace() const;
    BOOL IsTimerThreadRunning() const { return m_thread.joinable(); }

    // --- The race state, read by the drawing and the tests ---
    double GetComputerPosition() const { return m_dComputerPos; }
    double GetRiderPosition() const { return m_dRiderPos; }
    int GetFinishCounter() const { return m_nFinishCounter; }
    const CString& GetResult(int nIndex) const { return m_results[nIndex]; }
    double GetRaceDuration() const { return m_dRaceDuration; }
    int GetCountdown() const { return m_nCountdown; }
    BOOL IsStarted() const { return m_bStarted; }
    CString GetClockText() const;
    CString GetComputerDistanceText() const;
    CString GetRiderDistanceText() const;
    CComboBox& GetRaceChoice() { return m_raceChoice; }

    // The field's geometry for a client rectangle: x of the scale's start
    // and the scale's width (0 with no room or no distance).
    struct FieldGeometry {
        int x0 = 0;
        int nStep = 0;
        int nScaleWidth = 0;
    };
    static FieldGeometry GetFieldGeometry(const CRect& client);
    // The left edge of a racer's picture at a position; the scale's start
    // less the picture for a race of no distance.
    static int RacerLeft(double dPosition, double dDistance, const FieldGeometry& geometry);
    // What the field shows at a client width: 0 nothing, 1 the lanes
    // without names, 2 with names, 3 with the scale and the racers.
    int FieldContent(const CRect& client) const;
    // "Team" for more than one person, else the person's names.
    CString GetRacerNames() const;

protected:
    CPFL_View* GetSignalsPage() const;
    CPFL_View_Signals_Monitor* GetMonitorPage() const;
    CMOPFL* GetFile() const;
    void StartRecording();
    void DrawRaceField(CDC* pDC, const CRect& client);
    void DrawRacerNames(CDC* pDC);
    void DrawScale(CDC* pDC, const CRect& client, const FieldGeometry& geometry);
    void DrawScaleLabels(CDC* pDC, const CRect& client, const FieldGeometry& geometry);
    void DrawRacers(CDC* pDC, const CRect& client, BOOL bAll);
    void RepaintRacers();
    CBitmap* GetRacerBitmap(int nRacer);
    void StartTimerThread();
    void StopTimerThread();
    void RefillRaceChoice();

    afx_msg void OnStartClicked() { OnStart(); }
    afx_msg void OnStopClicked() { OnStop(); }
    afx_msg void OnRaceChosen();
    afx_msg LRESULT OnRaceTick(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();

private:
    void TimerLoop();
    int CounterMilliseconds(LONGLONG nFrom, LONGLONG nTo) const;

    CButton m_start;
    CButton m_stop;
    CDigiStatic m_clock;
    CDigiStatic m_computerDistance;
    CDigiStatic m_riderDistance;
    CComboBox m_raceChoice;
    CBitmap m_tile;
    CBitmap m_computer;
    CBitmap m_rider;
    COLORREF m_crBackground = 0;
    COLORREF m_crSegments = 0;

    double m_dDrawnComputerPos = 0.0;
    double m_dComputerPos = 0.0;
    double m_dDrawnRiderPos = 0.0;
    double m_dRiderPos = 0.0;
    int m_nFinishCounter = 0;
    CString m_results[2];
    double m_dRaceDuration = 0.0;
    LONGLONG m_nFrequency = 0;
    LONGLONG m_nStartCounter = 0;
    int m_nCountdown = 0;
    BOOL m_bStarted = FALSE;

    // Shared with the timer thread.
    std::atomic<bool> m_bThreadRunning{false};
    std::atomic<bool> m_bRaceRunning{false};
    std::atomic<LONGLONG> m_nLastTickCounter{0};
    std::atomic<HWND> m_hTickTarget{nullptr};
    std::thread m_thread;
};

class CPFL_Bar_Computer_Race_Monitor : public CPFL_Bar_Computer_Race {
    DECLARE_DYNCREATE(CPFL_Bar_Computer_Race_Monitor)
};

class CPFL_Bar_Computer_Race_Recall : public CPFL_Bar_Computer_Race {
    DECLARE_DYNCREATE(CPFL_Bar_Computer_Race_Recall)
};
