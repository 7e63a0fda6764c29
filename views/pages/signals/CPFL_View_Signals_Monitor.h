#pragma once
// The signals page of a monitor document: the window the bike's
// communication targets. It starts and stops monitoring, takes every
// device message, writes each live record into the live session's
// containers at the current base sample, keeps the analysis helper's
// current values, runs the live analysis step once per record, broadcasts
// the stroke ends and sweeps the recorded channels across a black plot.
// The bike models' leaves decode their device information.

#include "device/CMorvexCommunication.h"
#include "device/ModelADeviceData.h"
#include "platform/gdi/CDrawBatch.h"
#include "views/pages/signals/CLiveSweepTrace.h"
#include "views/pages/signals/CPFL_View_Signals.h"
#include "views/pages/signals/CRideClock.h"
#include "views/pages/signals/CSweepEraseRows.h"

#include <ctime>
#include <memory>

class CAnalyseHelper;
class CClientDC;
class CMorvexCommunication;
class CPFL_Document_Monitor;

// Commands of the live page.
enum : UINT {
    ID_MONITOR_CONNECT = 2903,
    ID_MONITOR_DISCONNECT = 2904,
    ID_MONITOR_TOGGLE = 2905,
    ID_MONITOR_EDIT_DISPLAY = 2878,
    ID_MONITOR_EDIT_ZONES = 2880,
    ID_MONITOR_REMOTE = 2508,
    ID_MONITOR_SENSORS_CHECK = 2510,
    ID_MONITOR_SET_ZERO = 2890,
};

// Update codes of the live page.
enum : int {
    // The device asks to start or to stop monitoring.
    UPD_DEVICE_START_REQUEST = 21,
    UPD_DEVICE_STOP_REQUEST = 22,
    // Start monitoring one second from now.
    UPD_MONITOR_START_DELAYED = 809,
};

// Posted by the live page to itself when its bike was removed: the rider
// is told once the removal's broadcast has returned.
constexpr UINT WM_MONITOR_DEVICE_LOST = WM_APP + 0x0E30;

class CPFL_View_Signals_Monitor : public CPFL_View_Signals {
    DECLARE_DYNCREATE(CPFL_View_Signals_Monitor)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int GrowthStep = 500000;
    // The sweep keeps one last point per recorded signal.
    static constexpr int MaxSweepChannels = 64;
    static constexpr COLORREF OffsetDotColour = RGB(96, 96, 96);
    // A ride goes into its file every half minute of ride time, so a crash
    // or a power cut loses no more than that.
    static constexpr int RideSaveSeconds = 30;
    static constexpr int RideSaveSamples = RideSaveSeconds * 200;
    // The display bar's read-out classes.
    enum : int { RefreshEverySecond = 1, RefreshEveryStroke = 2, RefreshAll = 0xFFFF };

    CPFL_View_Signals_Monitor();
    ~CPFL_View_Signals_Monitor() override;

    // --- Operations added, in slot order ---
    virtual int ReservedMonitorHook(INT_PTR n1, INT_PTR n2);
    virtual void RequestDeviceInfo(BOOL bQuiet);
    virtual void ApplyDeviceInfo();
    virtual void StopDeviceStream();
    virtual void ToggleMonitoring();
    // The leaves ask the device first; the start follows its information.
    virtual void StartMonitoring();
    virtual void OnUpdateConnect(CCmdUI* pCmdUI);
    void StopMonitoring() override;
    virtual void OnUpdateDisconnect(CCmdUI* pCmdUI);
    virtual void OnEditDisplay();
    virtual void OnUpdateWhileIdle(CCmdUI* pCmdUI);
    virtual void OnEditZones();
    virtual void OnRemote();
    virtual void OnUpdateRemote(CCmdUI* pCmdUI);
    virtual void OnSensorsCheck();
    virtual void OnSetZero();
    virtual void OnUpdateSetZero(CCmdUI* pCmdUI);

    // --- Overrides ---
    void ProcessLiveRecord(const BYTE* pRecord, int nBytes) override;
    // The signal's own range: a live value may come anywhere in it.
    BOOL GetRangeToFit(const CMOPFL_Signal& signal, double& dLow, double& dHigh) const override;
    // During a ride, the trace the sweep has drawn and not erased yet.
    void DrawSignals(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
    // The eraser fills whole columns again after a paint, and after the
    // video's line was drawn on the plot.
    void OnDraw(CDC* pDC) override;
    void OnVideoStarted(CObject* pVideo) override;
    void OnVideoPosition(LONGLONG nPosition) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    void ApplySetup() override;
    void BindObjects() override;
    LRESULT OnDevicePacket(WPARAM wParam, LPARAM lParam) override;
    void BroadcastRefresh() override { ResetSweep(); }
    void OnInitialUpdate() override;
    void OnPageTimer(UINT_PTR nIDEvent) override;
    BOOL OnPageSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnSensorsCalibration() override;
    void OnUpdateSensorsCalibration(CCmdUI* pCmdUI) override;
    void OnSetup() override;
    void OnUpdateAxisSetup(CCmdUI* pCmdUI) override;

    // The start itself (the Connect command of the base form).
    void StartMonitoringNow();
    void RunPendingAction();
    void RebindAnalysis();
    BOOL OpenDevice();
    void ResetSweep();
    void GrowSampleBuffers(int nCapacity);
    // Draws what the sweep holds back on the live context.
    void DrawSweep();
    // The time of the samples taken, and what the display bar's time
    // read-outs show between strokes.
    double RideMilliseconds() const;
    void ShowRideTime(double dMilliseconds);
    // A half or a whole stroke, to whoever shows the ride.
    void BroadcastStroke(int nCode);
    // The clock's tick, from its timer or with a batch of packets once half
    // a tick has passed: its paint then goes out in the batch's frame, and
    // the timer waits a whole tick again (it ticks only while packets stay
    // away).
    void TickRideClock(BOOL bWithPackets);
    const CRideClock& GetRideClock() const { return m_rideClock; }
    // Writes the ride so far into its file in one transaction per rider, as
    // Save at its stop would (samples up to now, end date now), and leaves
    // the ride as it was: what the save writes is taken now, a worker
    // writes it while the ride goes on. FALSE when no save could be
    // started (one still writes, or the file could not take it); the ride
    // goes on in memory either way.
    BOOL SaveRideSoFar();
    // Waits for the save that writes; FALSE when it failed.
    BOOL FinishRideSave();

    CMorvexCommunication* GetCommunication() const;
    BOOL IsMonitoring() const { return m_bMonitoring; }
    int GetSampleIndex() const { return m_nSample; }
    int GetStrokeCount() const { return m_nStrokeCount; }
    int GetAveragingWindow() const { return m_nAveragingWindow; }
    int GetPendingAction() const { return m_nPendingAction; }
    // The recorded signals the records carry (at most five, at most 64).
    int GetWrittenSignalCount() const { return m_nWrittenSignals; }
    CClientDC* GetLiveDC() const { return m_pLiveDC.get(); }
    const CLiveDeviceInfo& GetDeviceInfo() const { return m_info; }

protected:
    // Holds the sweep back while it lives; the last to end draws it.
    class SweepHold {
    public:
        explicit SweepHold(CPFL_View_Signals_Monitor& view);
        ~SweepHold();
        SweepHold(const SweepHold&) = delete;
        SweepHold& operator=(const SweepHold&) = delete;

    private:
        CPFL_View_Signals_Monitor& m_view;
    };

    afx_msg LRESULT OnCommPacket(WPARAM wParam, LPARAM lParam);
    // The bike stopped answering (the stream stalled, or the information
    // asked for by Connect did not come) or was removed: monitoring stops
    // with what was recorded kept, and the rider is told.
    afx_msg LRESULT OnCommNoAnswer(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeviceLost(WPARAM wParam, LPARAM lParam);
    afx_msg void OnConnectCmd() { StartMonitoring(); }
    afx_msg void OnUpdateConnectCmd(CCmdUI* p) { OnUpdateConnect(p); }
    afx_msg void OnDisconnectCmd() { StopMonitoring(); }
    afx_msg void OnUpdateDisconnectCmd(CCmdUI* p) { OnUpdateDisconnect(p); }
    afx_msg void OnToggleCmd() { ToggleMonitoring(); }
    afx_msg void OnEditDisplayCmd() { OnEditDisplay(); }
    afx_msg void OnUpdateWhileIdleCmd(CCmdUI* p) { OnUpdateWhileIdle(p); }
    afx_msg void OnEditZonesCmd() { OnEditZones(); }
    afx_msg void OnRemoteCmd() { OnRemote(); }
    afx_msg void OnUpdateRemoteCmd(CCmdUI* p) { OnUpdateRemote(p); }
    afx_msg void OnSensorsCheckCmd() { OnSensorsCheck(); }
    afx_msg void OnSetZeroCmd() { OnSetZero(); }
    afx_msg void OnUpdateSetZeroCmd(CCmdUI* p) { OnUpdateSetZero(p); }

    // The live records a message 53 of the model carries.
    virtual int LiveRecordsPerMessage() const { return 0; }
    // Decodes a device-information message (23 or 75) into the leaf.
    virtual void DecodeDeviceInfo(const CommPacketSlot& slot);
    // One live analysis step on the helper's current values: the result
    // flags, with the group and sub-group masks kept.
    virtual int StepLive(CAnalyseHelper& helper);
    // The display bar's read-outs of the class.
    virtual void RefreshDisplay(int nUpdateClass);
    // After a dialog on the device: the object targets this page again,
    // or the device is opened anew.
    void RetargetOrOpen();
    void RebuildContainerLists();
    void SetupAnalysis();
    // Keeps a usable device information; a bad one is reported once and the
    // previous one stays.
    void TakeDeviceInfo(const CLiveDeviceInfo& info);
    // A finite, positive crank length alone (with its pedal circumference).
    void TakeCrankLength(double dCrankLength);
    // The kept device information into the live containers (with the pedal
    // circumference for model A) and the crank length, as whole millimetres
    // (model A) or with two decimals, into the special field of every rider.
    void WriteDeviceInfo(BOOL bPedalCircumference, BOOL bWholeMillimetres);
    // What the leaves' request does: nothing while monitoring, else the
    // start waits for the device's answer.
    void AskForDeviceInfo(BOOL bQuiet);
    // Stops a running session and waits no longer for the device's
    // information; TRUE when there was either to end.
    BOOL EndForLostDevice();
    // The box with the device's name; one at a time.
    void TellDeviceLost(int nStringId, const CString& strDeviceName);

public:
    // --- Members, in declaration order ---
    std::unique_ptr<CClientDC> m_pLiveDC;
    CPFL_Document_Monitor* m_pMonitorDocument = nullptr;
    int m_nRepetition = 0;
    int m_nAveragingWindow = -1;
    int m_nGroupMask = 0;
    int m_nSubGroupMask = 0;
    int m_nStrokeCount = 0;
    int m_nRecordedSignalCount = 0;
    int m_nSessionCounter = 1;
    int m_lastX[MaxSweepChannels] = {};
    int m_lastY[MaxSweepChannels] = {};
    // The sweep's lines, dots and erasures of the records handled since
    // it was last drawn; held while one message's records are handled, so
    // that they take a paint per colour.
    CDrawBatch m_sweepBatch;
    int m_nHeldSweeps = 0;
    // What the sweep drew and has not erased, for the paints during a ride.
    CLiveSweepTrace m_sweepTrace;
    // Where the plot may hold more than black, so that the eraser fills
    // only there; the live context's draw count after the sweep last drew,
    // so that any other drawing through it is noticed.
    CSweepEraseRows m_eraseRows;
    unsigned long m_nLiveDrawCount = 0;
    int m_nSample = 0;
    int m_nDeviceId = 0;
    int m_nPendingAction = 0;
    CommPacketSlot m_packet{};
    std::time_t m_lastRefreshClock = 0;
    int m_nCapacity = 0;
    int m_nGrowthStep = GrowthStep;
    // The sample at which the ride goes into its file next.
    int m_nNextRideSave = RideSaveSamples;
    // The last save of the running ride failed.
    BOOL m_bRideSaveFailed = FALSE;
    // Set by code 809: timer 13 then starts monitoring.
    BOOL m_bStartOnTimer = FALSE;
    CRideClock m_rideClock;
    ULONGLONG m_nRideClockTicked = 0;   // on the message clock
    BOOL m_bAnalyseWhileMonitoring = TRUE;
    int m_nWrittenSignals = 0;
    // The cut of the transfer list was reported.
    BOOL m_bReportedSignalCut = FALSE;
    // A device information with unusable numbers was reported.
    BOOL m_bReportedBadDeviceInfo = FALSE;
    CLiveDeviceInfo m_info;
    // Set once a usable device information was taken: before it the
    // containers keep the file's calibration.
    BOOL m_bHasDeviceInfo = FALSE;
    // Set once a crank length is known, from a usable device information or
    // from the communication object's own reading of a short one.
    BOOL m_bHasCrankLength = FALSE;
    // A box telling of the lost device is open.
    BOOL m_bDeviceLostBoxOpen = FALSE;
    // The name of the removed bike, for the box that follows the removal.
    CString m_strLostDevice;
};
