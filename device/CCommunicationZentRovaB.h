#pragma once
// Model B: the HID protocol of the bike. The HID worker copies each
// 64-byte input report into the current ring slot and calls
// ProcessMessage; there is no byte parser, one report is one slot.
// Commands leave as 64-byte reports through the device's HID sending
// queue; commands that must reach the device in order go through the
// device's own command queue (93 start, 94 end, 95/97 ready, 96 step done).

#include "device/CMorvexCommunication.h"
#include "session/CStrokeValues.h"

#include <deque>
#include <mutex>
#include <vector>

class CZseByteSource;
struct CZseSessionFile;

class CCommunicationZentRovaB : public CMorvexCommunication {
    DECLARE_DYNCREATE(CCommunicationZentRovaB)

public:
    static constexpr int DeviceAddress = 20;
    static constexpr int DevicesRowId = 20;
    static constexpr int ReportLength = 64;
    static constexpr int ForceCurveBlocks = 10;
    static constexpr int ForceCurveBlockValues = 25;
    static constexpr int ForceCurveValues = ForceCurveBlocks * ForceCurveBlockValues;
    // A queue-ready message sends at most this many queued commands.
    static constexpr int QueueBatch = 10;
    // How long a sender waits for message 92 while the device is busy.
    static constexpr DWORD DefaultDeviceBusyTimeout = 2000;

    enum : int {
        CMD_QUEUE_START = 93,
        CMD_QUEUE_END = 94,
        CMD_DEVICE_INFO_PREPARE = 108,
    };

    CCommunicationZentRovaB();
    ~CCommunicationZentRovaB() override;

    // Little-endian: 2 bytes for type 2, 4 for types 4, 5 and 6 (swap ignored).
    int EncodeValue(int nType, BYTE* pOut, const void* pValue, BOOL bSwap) override;
    // Imports one session file (.zse) of the bike into a new personal file
    // of the rider request.m_nPersonId, made from the template in the
    // personal-files folder, indexed in [FLs] and filled with one session
    // per recorded session; strFileName gets the new file's path. 0 done;
    // 1 no file made: one of that name exists or the template cannot be
    // copied (string 10261 with bShowMessages), or the rider's names or the
    // current sub-device give no name; 3 the session file cannot be read; 5
    // it does not hold what its header announces (string 10622). Nothing is
    // left behind by 1, 3 or 5. An error after the copy takes the file and
    // its [FLs] row away again and reaches the caller as it was thrown.
    int TransferFromLogger(const CTransferHelper& request, BOOL bShowMessages, CString& strFileName) override;
    int ProcessMessage(CommPacketSlot* pSlot, int nByteCount) override;
    void QueueCommand(int nCommand, const CString& payload, BOOL bWithEnd, int nCount) override;
    // Builds the 64-byte report and hands it to the device's sending queue.
    // TRUE without sending while the busy flag is raised; FALSE when the
    // command lock is not had in time, when the device stays busy beyond the
    // busy time-out, or when there is no HID device to take the report.
    // startWatchdog arms the answer watchdog as for model A, so that a bike
    // gone silent is told; flushFirst has no effect on model B. A send made
    // while this object's report is being processed (the queue's commands,
    // on the reader thread) does not wait for the device to get ready.
    BOOL SendCommand(BOOL bStartWatchdog, int nCommand, BOOL bFlushFirst, const BYTE* pPayload,
                     int nLength) override;
    // Sends at once (the send's answer) while the command queue is not
    // running; otherwise queues it, the payload ending at its first zero
    // byte, with an end marker, and answers TRUE.
    BOOL SendOrQueueCommand(BOOL bStartWatchdog, int nCommand, const BYTE* pPayload, int nLength,
                            int nIgnored) override;
    void RequestDeviceInfo(int nFlag) override;
    void SetFirmwareVersion(float fVersion) override;
    BOOL Reopen(int nIgnored) override;

    // The 64-byte command report: (0x83 + n) & 0xFF, address 20, the
    // command, n payload bytes, zeros. n above 61 is cut to 61.
    static void BuildCommandReport(int nCommand, const BYTE* pPayload, int nLength, BYTE report[ReportLength]);

    int GetLeftPedalCount() const { return m_nLeftPedalCount; }
    int GetRightPedalCount() const { return m_nRightPedalCount; }
    BOOL IsQueueRunning() const { return m_bQueueRunning.load(); }
    int GetQueuedCommandCount() const;
    bool IsCollectingForceCurve() const { return m_bCollectingCurve != 0; }
    // The crank length of the last device information (0 before one).
    double GetCrankLength() const { return m_dCrankLength; }
    const CStrokeValues_ZentrovaB& GetStrokeValues() const { return m_strokeValues; }

    DWORD m_dwDeviceBusyTimeout = DefaultDeviceBusyTimeout;

protected:
    // Hands one finished report to the bike's sending queue. Called with the
    // command lock held.
    virtual BOOL SendReport(const BYTE report[ReportLength]);

private:
    // One new session of the file per recorded session of at least a second.
    void ImportSessions(CMOPFL& file, CZseByteSource& source, const CZseSessionFile& header,
                        const CString& strSourcePath);
    // Handles one message of the report; 0 ends the report unposted.
    int HandleMessage(const CommPacketSlot* pSlot, int nId);
    static bool IsHandledId(int nId);
    void OnDeviceInformation(const CommPacketSlot* pSlot);
    void OnLiveSamples(CommPacketSlot* pSlot);
    void OnStrokeValues(const CommPacketSlot* pSlot);
    int OnForceCurveBlock(const CommPacketSlot* pSlot);
    void SendQueuedBatch();
    void OnQueueStepDone();
    BOOL WaitWhileDeviceBusy();

    // Pedal counters and the force-curve table: only the reader thread
    // touches them while the device is open.
    int m_nLeftPedalCount = 0;
    int m_bLeftArmed = 0;
    int m_nRightPedalCount = 0;
    int m_bRightArmed = 0;
    int m_bCollectingCurve = 0;
    int m_forceCurve[ForceCurveValues + 1] = {};

    double m_dCrankLength = 0.0;
    CStrokeValues_ZentrovaB m_strokeValues;

    struct QueuedCommand {
        int nCommand = 0;
        std::vector<BYTE> payload;
    };
    // The command queue: filled by the GUI, emptied by the reader thread.
    mutable std::mutex m_queueMutex;
    std::deque<QueuedCommand> m_queue;
    std::atomic<int> m_bQueueRunning{0};
};
