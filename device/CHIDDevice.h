#pragma once
// One attached model-B bike: a USB HID device exchanging 64-byte reports.
// A reader thread opens the device and hands every input report to the
// listeners; a writer thread sends the reports queued by Send. Both are
// woken and stopped by events and joined by the destructor.

#include "platform/base/CString.h"
#include "platform/base/CSyncObject.h"
#include "platform/base/WinTypes.h"

#include <atomic>
#include <string>
#include <vector>

struct MvxHidDevice;   // platform/devices/HidApi.h
class CWinThread;
class CHIDDevice;

class CHIDDeviceListener {
public:
    virtual ~CHIDDeviceListener() = default;
    // pReport holds the 64 report bytes; null means the device is gone
    // (its reader or writer ended). Called on the device's threads.
    virtual void OnHidReport(CHIDDevice* pDevice, const BYTE* pReport) = 0;
    // The reports of one read pass have all been told.
    virtual void OnHidReadPassEnd(CHIDDevice* /*pDevice*/) {}
};

// First in, first out list of output reports for the writer thread.
class CHIDSendingQueue {
public:
    enum : int { ReportLength = 64, NodeLength = ReportLength + 1 };

    // Exactly the bytes written to the device: report id 0 and 64 payload
    // bytes, followed by the link.
    struct Node {
        BYTE data[NodeLength];
        Node* pNext;
    };

    CHIDSendingQueue();
    ~CHIDSendingQueue();   // frees the nodes still queued
    CHIDSendingQueue(const CHIDSendingQueue&) = delete;
    CHIDSendingQueue& operator=(const CHIDSendingQueue&) = delete;

    // Copies up to 64 bytes (the rest zero) into a new node at the tail.
    void Push(const BYTE* pData, int nLength);
    // Takes the head node, waiting while the list is empty. Null only when
    // hStop is set first; the caller frees the node with delete.
    Node* Pop(HANDLE hStop);
    int GetCount() const;

private:
    mutable CCriticalSection m_lock;
    CEvent m_wakeUp;   // auto-reset
    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    int m_nCount = 0;
};

// How patient a device's threads are with a device that is not there yet.
struct HidDeviceTiming {
    int nOpenAttempts = 10;
    DWORD dwOpenSleep = 1000;     // before each attempt, and again after a failed one
    int nHandlePolls = 51;        // writer: polls for the handle before it gives up
    DWORD dwHandlePoll = 200;
};

class CHIDDevice {
public:
    using Timing = HidDeviceTiming;

    // Starts the reader (time-critical) and the writer. The serial text is
    // read as a signed 32-bit decimal number.
    CHIDDevice(WORD wVendorId, WORD wProductId, const wchar_t* lpszSerialNumber, CHIDDeviceListener* pListener,
               const Timing& timing = Timing());
    virtual ~CHIDDevice();
    CHIDDevice(const CHIDDevice&) = delete;
    CHIDDevice& operator=(const CHIDDevice&) = delete;

    // FALSE when a reader runs already or no thread could be started. A
    // reader that ended (device gone or never opened) can be started again.
    BOOL StartReader();
    void AddListener(CHIDDeviceListener* pListener);
    // Queues one report of 1 to 64 bytes (zero padded); FALSE otherwise.
    BOOL Send(const BYTE* pData, int nLength);
    void NotifyListeners(const BYTE* pReport);
    void NotifyPassEnd();

    DWORD GetSerialNumber() const { return m_dwSerialNumber; }
    WORD GetVendorId() const { return m_wVendorId; }
    WORD GetProductId() const { return m_wProductId; }
    // TRUE once the reader has opened the device.
    BOOL IsOpen() const { return m_hDevice.load() != nullptr; }
    // Set when the reader thread has ended (device gone or never opened).
    HANDLE GetReaderEndedEvent() const { return m_readerEnded; }
    BOOL IsWriterRunning() const { return m_bWriterRunning.load(); }
    // TRUE once the destructor has begun to stop the threads.
    BOOL IsStopping() const { return WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0; }
    int GetQueuedCount() const { return m_queue.GetCount(); }

    CString m_strText;   // free for the owner; the threads do not use it

private:
    static UINT ReaderProc(LPVOID pParam);
    static UINT WriterProc(LPVOID pParam);
    void RunReader();
    void RunWriter();
    // Sleeps, or ends early with FALSE when the stop event is set.
    BOOL Pause(DWORD dwMilliseconds);

    DWORD m_dwSerialNumber = 0;
    WORD m_wVendorId = 0;
    WORD m_wProductId = 0;
    Timing m_timing;
    std::atomic<MvxHidDevice*> m_hDevice{nullptr};
    // Handles a restarted reader replaced; the writer may still hold one, so
    // they are closed with the device. Only the reader adds to it.
    std::vector<MvxHidDevice*> m_retiredHandles;
    BYTE m_receiveBuffer[CHIDSendingQueue::NodeLength] = {};

    CMutex m_listenerMutex;
    std::vector<CHIDDeviceListener*> m_listeners;

    std::atomic<LONG> m_bRunning{0};
    std::atomic<bool> m_bWriterRunning{false};
    CWinThread* m_pReaderThread = nullptr;   // owned, joined by the destructor
    CWinThread* m_pWriterThread = nullptr;

    CHIDSendingQueue m_queue;
    CMutex m_sendMutex;
    CEvent m_stop{FALSE, TRUE};          // manual reset: ends every HID read and write
    CEvent m_readerEnded{FALSE, TRUE};
};
