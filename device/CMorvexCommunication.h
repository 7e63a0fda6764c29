#pragma once
// The one object through which the program talks to one bike. It owns the
// receive side — a raw byte buffer and a ring of 3000 decoded message
// slots that the transport worker threads fill and the GUI reads in place
// — the device's connection settings, the answer watchdog and the command
// lock. CCommunicationZentRova (model A, serial through the FTDI worker)
// and CCommunicationZentRovaB (model B, HID reports) derive from it.
//
// Threads: the workers write the ring, the write index, the raw buffer and
// the parser state; the GUI reads slots, sends commands and changes the
// target. The busy flag hands over between them. Shared flags are atomic.

#include "device/DeviceMessages.h"
#include "config/CMOMVX_Devices.h"
#include "model/CTransferHelper.h"
#include "platform/base/CArray.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "session/CMOPFL.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class CComHelper;
class CCommWorker;
class CMOMVX_Device;
class CMorvexObj;
class CMutex;
class CWinThread;
class CWnd;

// One decoded live sample.
struct LiveSampleRecord {
    std::int16_t nSample;      // low 16 bits of the sample counter
    std::int16_t nForce;       // raw 10-bit value, never below the force offset
    std::int16_t nLeftPedal;   // counts of 0 -> 1 changes of the switch
    std::int16_t nRightPedal;
    std::int16_t nHeartRate;   // beats per minute; 0 outside 30..240
};
static_assert(sizeof(LiveSampleRecord) == 10);

// One slot of the ring: the message as one 16-bit word per received byte
// (word 0 the start byte, word 1 the address, word 2 the message id), then
// the decoded live records (one for model A, four for model B).
struct CommPacketSlot {
    static constexpr int MessageWords = 128;
    static constexpr int RecordBytes = 256;
    WORD words[MessageWords];
    BYTE records[RecordBytes];

    LiveSampleRecord* Record(int nIndex)
    {
        return reinterpret_cast<LiveSampleRecord*>(records + nIndex * sizeof(LiveSampleRecord));
    }
    const LiveSampleRecord* Record(int nIndex) const
    {
        return reinterpret_cast<const LiveSampleRecord*>(records + nIndex * sizeof(LiveSampleRecord));
    }
};
static_assert(sizeof(CommPacketSlot) == 512);

// USB types: which transport worker a device needs (USBTYPE_FTDI for
// model A and USBTYPE_HID for model B come with the device objects).
enum : int { USBTYPE_NONE = 0 };

// Message ids both models use.
enum : int {
    COMMMSG_NONE = 0,
    COMMMSG_FIRMWARE_VERSION = 28,
    COMMMSG_DEVICE_INFO = 23,
    COMMMSG_TRANSFER_START = 50,
    COMMMSG_TRANSFER_BLOCK = 51,
    COMMMSG_TRANSFER_END = 52,
    COMMMSG_LIVE_SAMPLES = 53,   // the monitor views take the live records of these only
    COMMMSG_TRANSFER_WORDS = 54,
    COMMMSG_TRANSFER_END2 = 56,
    COMMMSG_DEVICE_INFO2 = 75,
    COMMMSG_STROKE_VALUES = 76,
    COMMMSG_SESSION_IN_PROGRESS = 100,
    COMMMSG_LOG_CARD = 101,
    COMMMSG_DEVICE_UPDATE_A = 109,
    COMMMSG_DEVICE_UPDATE_B = 110,
    COMMMSG_IGNORED = 127,
};

// A heart rate as the live records keep it: 0 outside 30..240.
inline int LiveHeartRate(int nBeats)
{
    return nBeats < 30 || nBeats > 240 ? 0 : nBeats;
}

// A pedal count rises on the switch's 0 -> 1 change: a 0 arms it.
template <typename Count>
void CountPedalEdge(int nSwitch, Count& nCount, int& bArmed)
{
    if (nSwitch == 0) {
        bArmed = 1;
    } else if (bArmed) {
        ++nCount;
        bArmed = 0;
    }
}

class CMorvexCommunication;

// Holds the command lock for a scope and releases it on every way out.
class CCommandLockScope {
public:
    explicit CCommandLockScope(CMorvexCommunication& comm);
    ~CCommandLockScope();
    CCommandLockScope(const CCommandLockScope&) = delete;
    CCommandLockScope& operator=(const CCommandLockScope&) = delete;
    bool Held() const { return m_bHeld; }

private:
    CMorvexCommunication& m_comm;
    bool m_bHeld;
};

class CMorvexCommunication : public CObject {
    DECLARE_DYNCREATE(CMorvexCommunication)

public:
    static constexpr int RawBufferSize = 25000;
    static constexpr int RingSlots = 3000;
    static constexpr int ChannelOffsets = 64;

    CMorvexCommunication();
    ~CMorvexCommunication() override;

    // --- Virtual operations, in slot order --------------------------------
    // Writes the value's payload bytes; answers how many (0 for an unknown type).
    virtual int EncodeValue(int nType, BYTE* pOut, const void* pValue, BOOL bSwap);
    // Model B: one session file of the logger into a new personal file of
    // the rider; strFileName gets the new file's path. 0 done, 1 a file of that
    // name exists, 3 the session file cannot be read, 5 bad data.
    virtual int TransferFromLogger(const CTransferHelper& request, BOOL bShowMessages, CString& strFileName);
    virtual int AfterBulkDecode(CObject* pArchive, int a, int b);
    // Non-zero: post the slot to the target window.
    virtual int ProcessMessage(CommPacketSlot* pSlot, int nByteCount);
    // 1 when the byte completed a message in the slot.
    virtual int ParseByte(BYTE b, WORD* pSlotWords, BYTE* pRecord, DWORD* pState);
    virtual void QueueCommand(int nCommand, const CString& payload, BOOL bWithEnd, int nCount);
    virtual BOOL SendCommand(BOOL bStartWatchdog, int nCommand, BOOL bFlushFirst, const BYTE* pPayload,
                             int nLength);
    virtual BOOL SendOrQueueCommand(BOOL bStartWatchdog, int nCommand, const BYTE* pPayload, int nLength,
                                    int nIgnored);
    virtual void SendCommand48();
    virtual void RequestDeviceInfo(int nFlag);
    virtual void SetFirmwareVersion(float fVersion);
    // Sends command 106 with the 32-bit value as five 7-bit groups.
    virtual void SendValueCommand(std::int32_t nValue);
    virtual BOOL Open();
    virtual int StopAcquisition(BOOL bStopWatchdog);
    // Model A: the transfer buffer decoded into four arrays (the archive is
    // not read); nothing in the base.
    virtual void DecodeBulk(CObject* pArchive);
    // Model A: the transfer buffer into the containers of the session added
    // last, then the transfer file saved; nothing in the base.
    virtual void StoreTransferSignals(const CTransferHelper& request);
    virtual BOOL IsOwnDeviceMessage(const CommPacketSlot* pSlot) const;
    virtual BOOL Reopen(int nIgnored);

    // --- Non-virtual --------------------------------------------------------
    int Attach(CMutex* pDeviceMutex, CComHelper* pHolder, CWnd* pTargetWindow, CMorvexObj* pTargetPerson,
               CMOMVX_Device* pDevice, int nMode);
    void SetMonitorTarget(CComHelper* pHolder, CWnd* pTargetWindow, CMorvexObj* pTargetPerson);
    void SetCheckDeviceAddress(bool bCheck) { m_bCheckAddress = bCheck ? 1 : 0; }
    void ResetDeviceInfo();
    // Runs once: unregisters the worker, stops the watchdog, closes the
    // worker, releases the transfer files and closes the events.
    void CloseCommunication();

    // The command lock: acquire waits up to 1000 ms; FALSE on time-out (the
    // caller then does not go on without it). Release frees it again. Not
    // recursive: a thread that holds it must not acquire it again.
    static constexpr DWORD CommandLockTimeout = 1000;
    BOOL AcquireCommandLock(DWORD dwTimeout = CommandLockTimeout);
    void ReleaseCommandLock();
    // Replaces a running watchdog by a new one: WM_COMM_NO_ANSWER is posted
    // to the target window when no message arrives within WatchdogTimeout
    // of the message clock.
    static constexpr DWORD WatchdogTimeout = 3000;
    void StartWatchdog();
    // While a live stream is watched, every message re-arms the watchdog
    // in place of ending it: WM_COMM_NO_ANSWER then means the stream has
    // stalled for WatchdogTimeout, and comes once. Off ends the watchdog.
    void WatchStream(BOOL bWatch);
    BOOL IsWatchingStream() const { return m_bWatchStream.load(); }
    // The message-clock time the running watchdog gives up at.
    ULONGLONG GetWatchdogDue() const { return m_nWatchdogArmed.load() + WatchdogTimeout; }
    // Ends the watchdog and waits for its thread; returns at once when
    // there is none. Answers 1.
    int StopWatchdog();
    bool IsWatchdogRunning() const { return m_bWatchdogRunning.load(); }

    // The 32-bit value as five 7-bit groups, most significant first; the
    // top group takes bits 31..28, shifted arithmetically when asked.
    static void SplitSeptets(std::uint32_t nValue, BYTE out[5], bool bArithmetic = false);

    // --- The ring ---------------------------------------------------------
    CommPacketSlot* CurrentSlot() { return &m_ring[m_nWriteIndex.load()]; }
    CommPacketSlot* SlotAt(int nIndex) { return &m_ring[nIndex]; }
    int GetWriteIndex() const { return m_nWriteIndex.load(); }
    // Posts the slot to the target window when it is still a window; the
    // workers call it for a processed message, before AdvanceRing. A target
    // that takes packets in batches (it asks TakeWaitingPacket) has one
    // message out at a time: packets that come meanwhile wait, in order, and
    // its handler takes them with it; its live records go only while the
    // stream is watched (a ride is on). With bPassEnd a packet waits for the
    // end of the worker's pass (what one wake-up found), so that the handler
    // takes the pass with one message: see PostWaitingPacket.
    void PostPacket(CommPacketSlot* pSlot, int nByteCount, BOOL bPassEnd = FALSE);
    // Whether the target window is given the live records of a stream no
    // ride watches (a window that takes batches, the live page, is not).
    BOOL TakesUnwatchedRecords();
    // The worker's pass has ended: what waits is posted (unless a message is
    // out, whose handler takes it along). Nothing is held for a later pass:
    // the port hands a stream over in chunks as far apart as a record may
    // reach the page late.
    void PostWaitingPacket();
    // GUI, the handler of hWnd for the posted slot: the next packet that
    // came while it waited, FALSE when there is none (the next one is then
    // posted again). Asking makes the window one that takes batches.
    BOOL TakeWaitingPacket(HWND hWnd, const CommPacketSlot* pPosted, const CommPacketSlot** ppSlot,
                           int* pByteCount);
    // Moves to the next slot (modulo 3000) and clears its message half.
    void AdvanceRing();
    BYTE* RawBuffer() { return m_rawBuffer; }

    // Every completed message gets the next sequence number (1, 2, ...) in
    // its slot; a slot being refilled has 0. The GUI reads a posted slot
    // between BeginReadSlot and EndReadSlot: Begin answers the sequence
    // number to read it under, or 0 when the workers have overrun the slot
    // since it was posted (dropped with a warning); End answers FALSE when
    // the slot was rewritten while it was read, so what was read is void.
    std::uint32_t GetSlotSequence(const CommPacketSlot* pSlot) const;
    std::uint32_t BeginReadSlot(const CommPacketSlot* pSlot);
    BOOL EndReadSlot(const CommPacketSlot* pSlot, std::uint32_t nSequence);
    // Messages completed so far.
    std::uint32_t GetMessageCount() const { return m_nMessageNumber.load(); }
    // Slots dropped by BeginReadSlot or EndReadSlot.
    int GetDroppedSlotCount() const { return m_nDroppedSlots; }
    HWND GetTargetHwnd() const { return m_hTargetWnd.load(); }

    // --- State the workers and the GUI read --------------------------------
    std::atomic<int> m_nLastReadCount{0};
    std::atomic<int> m_bDetaching{0};
    std::atomic<int> m_bBusy{0};
    std::atomic<int> m_bActive{0};
    std::atomic<int> m_bAnswerArrived{0};
    std::atomic<int> m_bClosing{0};
    std::atomic<int> m_bClosed{0};
    std::atomic<int> m_bCheckAddress{1};
    std::atomic<int> m_bDeviceBusy{0};          // model B: messages 91 and 92
    std::atomic<int> m_bMessageBoxOpen{0};
    std::atomic<int> m_bDeviceInfoReceived{0};

    int m_nUsbType = USBTYPE_NONE;
    CString m_strSubDeviceKey;
    int m_nDeviceAddress = 0;
    float m_fFirmwareVersion = -1.0f;
    int m_nOffsetMode = 2;
    CString m_strDeviceName;
    int m_nBaseSamplesPerRecord = 2;
    int m_nWordsPerRecord = 2;

    // Serial settings from the device's [DEVICES] row.
    CString m_strParity;
    CString m_strPort;
    CString m_strStopBits;
    int m_nBaudRate = 0;
    int m_nDataBits = 0;

    WORD m_wVendorId = 0;
    WORD m_wProductId = 0;
    CString m_strSerialNumber;
    int m_nSerialNumber = 0;
    int m_nDeviceTypeId = 0;   // [DEVICES].ID

    std::atomic<int> m_nSampleCounter{0};
    short m_channelOffsets[ChannelOffsets] = {};

    CComHelper* m_pHolder = nullptr;
    CCommWorker* m_pWorker = nullptr;   // owned
    CWnd* m_pTargetWindow = nullptr;
    CMorvexObj* m_pTargetPerson = nullptr;
    CommPacketSlot* m_pCurrentMessage = nullptr;

    // --- Logger transfers ---------------------------------------------------
    // A new personal file of the rider, made through the basic-data dialog
    // for the request's sub-device, as a monitor file under a "Monitor
    // Files" node of the tree root; it becomes the transfer file. FALSE, and
    // nothing made, when the dialog was cancelled or none is installed, or
    // the sub-device has no monitor file class.
    BOOL CreateTransferFile(const CTransferHelper& request);
    // The buffer for the session's words and the progress range.
    void PrepareTransfer(const CTransferHelper& request);
    // PrepareTransfer, then a session of the transfer file and its containers.
    void AddTransferSession(const CTransferHelper& request);
    // Frees the container lists of the transfer.
    void ClearTransferContainerLists();
    // Takes every transfer file out of the object tree and the main tree,
    // with its "Monitor Files" parent, and forgets it. Closing does it.
    // With a list, the list is emptied first and then receives the full
    // path of every person's personal file of the transfer files.
    void ReleaseTransferFiles(std::vector<CString>* pPaths = nullptr);
    // The full paths of every person's personal file of the transfer files.
    std::vector<CString> GetTransferFilePaths() const;
    BOOL HasTransferFile() const { return m_transferFiles.GetSize() > 0; }

    CArray<short, short> m_transferSamples;
    int m_nReceivedWords = 0;
    int m_nProgressStep = 0;
    int m_nNextProgress = 0;
    // The file being filled and every file made; they stay in the object
    // tree until the object closes (not owned).
    CMOPFL* m_pTransferFile = nullptr;
    CArray<CMOPFL*, CMOPFL*> m_transferFiles;
    // The signal containers of the session being filled, per component key
    // (the inner arrays owned).
    CPFLContainerLists m_transferContainerLists;
    CStringArray m_transferComponentKeys;
    int m_nTransferSampleRate = 0;

protected:
    // Logger-transfer messages (50-56), the same for both models; TRUE when
    // the id was one of them (the message is then handled and posted).
    BOOL HandleTransferMessage(const CommPacketSlot* pSlot, int nId);
    // A block of seven-bit groups with their top bits, or six plain words.
    void OnTransferBlock(const CommPacketSlot* pSlot);
    void OnTransferWords(const CommPacketSlot* pSlot);
    void StoreTransferWord(short nValue);
    // WM_COMM_PROGRESS_STEP each time the received words pass the next step.
    void StepTransferProgress();
    // Posts to the target window while it is one; workers never send.
    void PostToTarget(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Asks the GUI receiver for the device box. Guarded, no second box comes
    // while the first is open.
    void RequestMessageBox(UINT nStringId, bool bGuarded = true);

    // Auto-reset event, signalled when free: a successful wait takes it.
    HANDLE m_hCommandLock = nullptr;
    HANDLE m_hWatchdogThread = nullptr;
    DWORD m_dwWatchdogThreadId = 0;
    HANDLE m_hWatchdogEnded = nullptr;   // set by the watchdog as it ends
    HANDLE m_hWatchdogStop = nullptr;    // set to end the watchdog early

private:
    static UINT WatchdogThread(LPVOID pParam);
    int SlotIndex(const CommPacketSlot* pSlot) const;

    // Guards the watchdog's thread object and events: the GUI starts it
    // and the workers stop it with every message.
    std::mutex m_watchdogMutex;
    CWinThread* m_pWatchdogThread = nullptr;
    std::atomic<bool> m_bWatchdogRunning{false};
    std::atomic<bool> m_bWatchStream{false};
    // When the watchdog was started or, while the stream is watched, the
    // last message came (message clock).
    std::atomic<ULONGLONG> m_nWatchdogArmed{0};
    // The window's handle, kept so that the workers never touch a CWnd
    // that may already be gone.
    std::atomic<HWND> m_hTargetWnd{nullptr};


    BYTE m_rawBuffer[RawBufferSize + 1] = {};
    std::unique_ptr<CommPacketSlot[]> m_ringStorage;
    CommPacketSlot* m_ring = nullptr;
    std::atomic<int> m_nWriteIndex{0};
    std::unique_ptr<std::atomic<std::uint32_t>[]> m_slotSequence;
    std::atomic<std::uint32_t> m_nMessageNumber{0};

    struct WaitingPacket {
        CommPacketSlot* pSlot;
        int nByteCount;
        std::chrono::steady_clock::time_point arrived{};   // only with MORVEX_TRACE_PACKET_WAIT
    };
    // With MORVEX_TRACE_PACKET_WAIT set, the time from a packet's arrival
    // to its handler is written to stderr every thousand packets, with the
    // posts (the handler's wake-ups) that took them.
    void NotePacketTaken(std::chrono::steady_clock::time_point arrived, bool bPosted);
    std::chrono::steady_clock::time_point m_postedArrived{};
    std::vector<double> m_packetWaits;
    int m_nTracedPosts = 0;
    void PostDue(std::unique_lock<std::mutex>& lock, HWND hWnd);
    // Between the worker that posts and the GUI that takes.
    std::mutex m_postMutex;
    std::deque<WaitingPacket> m_waitingPackets;
    const CommPacketSlot* m_pPostedSlot = nullptr;   // a batch's message out, not yet taken
    HWND m_hBatchWnd = nullptr;                      // the window that takes batches
    std::uint32_t m_nLastReadSequence = 0;   // GUI side
    int m_nDroppedSlots = 0;                 // GUI side
};
