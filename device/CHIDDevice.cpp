#include "device/CHIDDevice.h"

#include "platform/base/CWinThread.h"
#include "platform/devices/HidApi.h"

#include <climits>
#include <cstring>
#include <cwchar>

// --- CHIDSendingQueue --------------------------------------------------------

CHIDSendingQueue::CHIDSendingQueue() : m_wakeUp(FALSE, FALSE) {}

CHIDSendingQueue::~CHIDSendingQueue()
{
    while (m_pHead != nullptr) {
        Node* pNext = m_pHead->pNext;
        delete m_pHead;
        m_pHead = pNext;
    }
}

void CHIDSendingQueue::Push(const BYTE* pData, int nLength)
{
    Node* pNode = new Node{};
    if (nLength > ReportLength)
        nLength = ReportLength;
    if (pData != nullptr && nLength > 0)
        std::memcpy(pNode->data + 1, pData, static_cast<size_t>(nLength));

    m_lock.Lock();
    if (m_pTail != nullptr)
        m_pTail->pNext = pNode;
    else
        m_pHead = pNode;
    m_pTail = pNode;
    ++m_nCount;
    m_lock.Unlock();
    m_wakeUp.SetEvent();
}

CHIDSendingQueue::Node* CHIDSendingQueue::Pop(HANDLE hStop)
{
    for (;;) {
        m_lock.Lock();
        if (Node* pNode = m_pHead) {
            m_pHead = pNode->pNext;
            if (m_pHead == nullptr)
                m_pTail = nullptr;
            --m_nCount;
            m_lock.Unlock();
            pNode->pNext = nullptr;
            return pNode;
        }
        m_lock.Unlock();
        // A wake-up may find the list emptied by another Pop: look again.
        HANDLE handles[2] = {m_wakeUp, hStop};
        DWORD dwWait = WaitForMultipleObjects(hStop != NULL ? 2 : 1, handles, FALSE, INFINITE);
        if (dwWait != WAIT_OBJECT_0)
            return nullptr;
    }
}

int CHIDSendingQueue::GetCount() const
{
    m_lock.Lock();
    int n = m_nCount;
    m_lock.Unlock();
    return n;
}

// --- CHIDDevice ----------------------------------------------------------

namespace {

// Leading decimal digits with an optional sign, bounded to 32 bits the way
// the C library's long conversion saturates.
DWORD ParseSerialNumber(const wchar_t* lpszSerial)
{
    if (lpszSerial == nullptr)
        return 0;
    const wchar_t* p = lpszSerial;
    while (*p == L' ' || *p == L'\t')
        ++p;
    bool bNegative = false;
    if (*p == L'+' || *p == L'-')
        bNegative = *p++ == L'-';
    long long nValue = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        nValue = nValue * 10 + (*p - L'0');
        if (nValue > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (bNegative)
        nValue = -nValue;
    if (nValue > INT_MAX)
        nValue = INT_MAX;
    if (nValue < INT_MIN)
        nValue = INT_MIN;
    return static_cast<DWORD>(static_cast<int>(nValue));
}

CWinThread* StartThread(AFX_THREADPROC pfnProc, LPVOID pParam, int nPriority)
{
    CWinThread* pThread = AfxBeginThread(pfnProc, pParam, nPriority, 0, CREATE_SUSPENDED);
    if (pThread == nullptr)
        return nullptr;
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    return pThread;
}

void JoinThread(CWinThread*& pThread)
{
    if (pThread == nullptr)
        return;
    WaitForSingleObject(pThread->m_hThread, INFINITE);
    delete pThread;
    pThread = nullptr;
}

} // namespace

CHIDDevice::CHIDDevice(WORD wVendorId, WORD wProductId, const wchar_t* lpszSerialNumber,
                       CHIDDeviceListener* pListener, const Timing& timing)
    : m_dwSerialNumber(ParseSerialNumber(lpszSerialNumber)),
      m_wVendorId(wVendorId),
      m_wProductId(wProductId),
      m_timing(timing)
{
    if (pListener != nullptr)
        AddListener(pListener);
    StartReader();
    m_bWriterRunning = true;
    m_pWriterThread = StartThread(WriterProc, this, THREAD_PRIORITY_NORMAL);
    if (m_pWriterThread == nullptr)
        m_bWriterRunning = false;
}

CHIDDevice::~CHIDDevice()
{
    // Both threads end on the stop event; each is joined before the handle
    // they use is closed.
    m_bRunning = 0;
    m_stop.SetEvent();
    // A reader that opened its device after this looks at the stop first.
    MvxHidInterrupt(m_hDevice.load());
    if (m_pReaderThread != nullptr) {
        WaitForSingleObject(m_readerEnded, INFINITE);
        JoinThread(m_pReaderThread);
    }
    JoinThread(m_pWriterThread);
    if (MvxHidDevice* hDevice = m_hDevice.exchange(nullptr))
        MvxHidClose(hDevice);
    for (MvxHidDevice* hOld : m_retiredHandles)
        MvxHidClose(hOld);
}

BOOL CHIDDevice::StartReader()
{
    if (m_pReaderThread != nullptr) {
        // A reader that has ended makes room for a new one.
        if (WaitForSingleObject(m_readerEnded, 0) != WAIT_OBJECT_0)
            return FALSE;
        JoinThread(m_pReaderThread);
    }
    m_bRunning = 1;
    m_readerEnded.ResetEvent();
    m_pReaderThread = StartThread(ReaderProc, this, THREAD_PRIORITY_TIME_CRITICAL);
    if (m_pReaderThread == nullptr) {
        m_bRunning = 0;
        return FALSE;
    }
    return TRUE;
}

void CHIDDevice::AddListener(CHIDDeviceListener* pListener)
{
    m_listenerMutex.Lock();
    m_listeners.push_back(pListener);
    m_listenerMutex.Unlock();
}

BOOL CHIDDevice::Send(const BYTE* pData, int nLength)
{
    if (nLength <= 0 || nLength > CHIDSendingQueue::ReportLength)
        return FALSE;
    m_sendMutex.Lock();
    m_queue.Push(pData, nLength);
    m_sendMutex.Unlock();
    return TRUE;
}

void CHIDDevice::NotifyListeners(const BYTE* pReport)
{
    m_listenerMutex.Lock();
    const size_t nCount = m_listeners.size();
    for (size_t i = 0; i < nCount; ++i)
        m_listeners[i]->OnHidReport(this, pReport);
    m_listenerMutex.Unlock();
}

void CHIDDevice::NotifyPassEnd()
{
    m_listenerMutex.Lock();
    const size_t nCount = m_listeners.size();
    for (size_t i = 0; i < nCount; ++i)
        m_listeners[i]->OnHidReadPassEnd(this);
    m_listenerMutex.Unlock();
}

BOOL CHIDDevice::Pause(DWORD dwMilliseconds)
{
    return WaitForSingleObject(m_stop, dwMilliseconds) != WAIT_OBJECT_0;
}

UINT CHIDDevice::ReaderProc(LPVOID pParam)
{
    static_cast<CHIDDevice*>(pParam)->RunReader();
    return 0;
}

UINT CHIDDevice::WriterProc(LPVOID pParam)
{
    static_cast<CHIDDevice*>(pParam)->RunWriter();
    return 0;
}

void CHIDDevice::RunReader()
{
    wchar_t szSerial[256];
    std::swprintf(szSerial, 256, L"%u", static_cast<unsigned>(m_dwSerialNumber));

    MvxHidDevice* hDevice = nullptr;
    for (int nAttempt = 0; nAttempt < m_timing.nOpenAttempts && m_bRunning; ++nAttempt) {
        if (!Pause(m_timing.dwOpenSleep))
            break;
        hDevice = MvxHidOpen(m_wVendorId, m_wProductId, szSerial);
        if (hDevice != nullptr) {
            if (MvxHidDevice* hOld = m_hDevice.exchange(hDevice))
                m_retiredHandles.push_back(hOld);
            break;
        }
        if (!Pause(m_timing.dwOpenSleep))
            break;
    }

    if (hDevice != nullptr) {
        MvxHidSetNonblocking(hDevice, 0);
        // A pass waits for a report, then takes those already queued behind
        // it: what one wake-up finds is handed on once, not once per
        // report, and a stream of reports apart wakes the reader once each
        // (a wait for more would wake it again for nothing).
        bool bEnded = false;
        while (m_bRunning && !bEnded) {
            int n = MvxHidRead(hDevice, m_receiveBuffer, sizeof(m_receiveBuffer), m_stop);
            while (n != 0) {
                if (n == CHIDSendingQueue::ReportLength) {
                    NotifyListeners(m_receiveBuffer);
                } else if (n < 0) {
                    bEnded = true;
                    break;
                }
                // Short reports are not of this device's protocol: dropped.
                if (!m_bRunning)
                    break;
                n = MvxHidReadTimeout(hDevice, m_receiveBuffer, sizeof(m_receiveBuffer), m_stop, 0);
            }
            NotifyPassEnd();
        }
    }

    NotifyListeners(nullptr);
    m_readerEnded.SetEvent();
}

void CHIDDevice::RunWriter()
{
    bool bWritten = true;
    while (bWritten) {
        CHIDSendingQueue::Node* pNode = m_queue.Pop(m_stop);
        if (pNode == nullptr)
            break;
        MvxHidDevice* hDevice = m_hDevice;
        for (int nPoll = 0; hDevice == nullptr && nPoll < m_timing.nHandlePolls; ++nPoll) {
            if (!Pause(m_timing.dwHandlePoll))
                break;
            hDevice = m_hDevice;
        }
        bWritten = hDevice != nullptr &&
                   MvxHidWrite(hDevice, pNode->data, CHIDSendingQueue::NodeLength, m_stop) ==
                       CHIDSendingQueue::NodeLength;
        delete pNode;
    }
    m_bWriterRunning = false;
    NotifyListeners(nullptr);
}
