/*
 * Carries device messages from a worker thread to a window and watches that they keep coming.
 * ProcessMessage judges a filled ring slot, PostPacket stamps it with a sequence number and posts
 * or queues it, and AdvanceRing then moves the workers on to the next slot. The window's handler
 * collects queued packets with TakeWaitingPacket and reads each slot between BeginReadSlot and
 * EndReadSlot, which detect an overwritten slot by its number instead of locking the ring.
 * Commands are serialised by an event used as a lock, and a low-priority thread reports a missing
 * answer. Open needs the worker that Attach creates, and CloseCommunication does its main work
 * once.
 */
#include "device/CMorvexCommunication.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "device/CCommWorker.h"
#include "device/DeviceGuiRequests.h"
#include "device/UsbTypeTable.h"
#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "model/gui/MessageBoxes.h"
#include "model/MorvexHelpers.h"
#include "platform/afx/CWnd.h"
#include "platform/base/CWinThread.h"
#include "platform/base/KernelObject.h"
#include "platform/base/Timing.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CMorvexCommunication, CObject)

namespace {

// Long enough for a worker in the middle of a message to see the busy flag.
constexpr DWORD RetargetPause = 10;

// Read once at start-up, so changing the environment variable later in the run has no effect.
const bool g_bTracePacketWait = std::getenv("MORVEX_TRACE_PACKET_WAIT") != nullptr;

// Without tracing the clock is not read; the default time point then marks a packet as having no
// arrival time, which TakeWaitingPacket tests for.
std::chrono::steady_clock::time_point TraceNow()
{
    return g_bTracePacketWait ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
}

} // namespace

CMorvexCommunication::CMorvexCommunication()
    : m_ringStorage(new CommPacketSlot[RingSlots]()),
      m_slotSequence(new std::atomic<std::uint32_t>[RingSlots])
{
    m_ring = m_ringStorage.get();
    // Sequence 0 means no readable message, so BeginReadSlot refuses a slot until its first
    // message is stamped.
    for (int i = 0; i < RingSlots; ++i)
        m_slotSequence[i].store(0, std::memory_order_relaxed);
    // Created signalled: the lock starts out free.
    m_hCommandLock = ::CreateEvent(nullptr, FALSE, TRUE, nullptr);
}

CMorvexCommunication::~CMorvexCommunication()
{
    if (!m_bClosing.load()) {
        m_bActive = 0;
        StopWatchdog();
        if (m_pWorker != nullptr)
            m_pWorker->Close();
    }
    CloseCommunication();
    // Deleted after CloseCommunication, which still compares this pointer with the registered
    // worker and closes it.
    delete m_pWorker;
    m_pWorker = nullptr;
    ClearTransferContainerLists();
}

void CMorvexCommunication::ClearTransferContainerLists()
{
    // The array holds plain pointers, so each list is deleted before RemoveAll forgets them.
    for (INT_PTR i = 0; i < m_transferContainerLists.GetSize(); ++i)
        delete m_transferContainerLists[i];
    m_transferContainerLists.RemoveAll();
}

// --- Virtual operations with the base behaviour ----------------------------

int CMorvexCommunication::EncodeValue(int, BYTE*, const void*, BOOL)
{
    return 0;
}

int CMorvexCommunication::TransferFromLogger(const CTransferHelper&, BOOL, CString&)
{
    return 0;
}

int CMorvexCommunication::AfterBulkDecode(CObject*, int, int)
{
    return 0;
}

// The result tells the worker whether to post the slot. The length is the low seven bits of word
// 0, so a start byte of 0x83 gives 3, a message of header alone, and still passes.
int CMorvexCommunication::ProcessMessage(CommPacketSlot* pSlot, int)
{
    // Whatever arrives counts as the answer to the last command; a watched
    // stream only moves the watchdog on.
    if (m_bWatchStream.load())
        m_nWatchdogArmed = user::MessageClockNow();
    else
        StopWatchdog();
    // Tested after the watchdog step, so a message dropped here or below has still counted as an
    // answer.
    if (m_bDetaching.load() || pSlot == nullptr)
        return 0;
    m_pCurrentMessage = pSlot;
    // The length counts the three header bytes.
    if ((pSlot->words[0] & 0x7F) < 3)
        return 0;
    if (m_bCheckAddress.load() && !IsOwnDeviceMessage(pSlot))
        return 0;
    switch (pSlot->words[2]) {
    case 28: {
        const WORD wVersion = pSlot->words[3];
        // Two scales share one word: 25 is read as tenths and gives 2.5, while 125 is read as
        // hundredths and gives 1.25. The switch between them is at 100, which gives 1.0.
        const float fVersion = wVersion < 100 ? wVersion / 10.0f : wVersion / 100.0f;
        m_fFirmwareVersion = fVersion;
        SetFirmwareVersion(fVersion);
        return 1;
    }
    case 127:
        return 0;
    default:
        return 1;
    }
}

int CMorvexCommunication::ParseByte(BYTE, WORD*, BYTE*, DWORD*)
{
    return 0;
}

void CMorvexCommunication::QueueCommand(int, const CString&, BOOL, int) {}

BOOL CMorvexCommunication::SendCommand(BOOL, int, BOOL, const BYTE*, int)
{
    return FALSE;
}

BOOL CMorvexCommunication::SendOrQueueCommand(BOOL, int, const BYTE*, int, int)
{
    return FALSE;
}

void CMorvexCommunication::SendCommand48()
{
    SendCommand(TRUE, 48, TRUE, nullptr, 0);
}

void CMorvexCommunication::RequestDeviceInfo(int) {}

void CMorvexCommunication::SetFirmwareVersion(float) {}

void CMorvexCommunication::SendValueCommand(std::int32_t nValue)
{
    BYTE groups[5];
    // The arithmetic form carries the sign into the top group, so a negative value keeps its sign
    // bits in all seven bits sent.
    SplitSeptets(static_cast<std::uint32_t>(nValue), groups, true);
    SendCommand(FALSE, 106, TRUE, groups, 5);
}

BOOL CMorvexCommunication::Open()
{
    if (m_pWorker == nullptr)
        return FALSE;
    if (m_pWorker->Open(m_nSerialNumber, 0x8000, 0x8000) != 0)
        return FALSE;
    // Raised before the listener starts, so the listener's thread finds it set from its first
    // moment; a failed start takes it back below.
    m_bActive = 1;
    m_pWorker->Setup(static_cast<DWORD>(m_nBaudRate), static_cast<BYTE>(m_nDataBits),
                     static_cast<BYTE>(GetParityCode(m_strParity)), static_cast<BYTE>(GetStopBitsCode(m_strStopBits)));
    if (m_pWorker->StartListener() == 0)
        return TRUE;
    m_bActive = 0;
    m_pWorker->Close();
    return FALSE;
}

int CMorvexCommunication::StopAcquisition(BOOL bStopWatchdog)
{
    m_bActive = 0;
    if (bStopWatchdog)
        StopWatchdog();
    // The worker is closed but not deleted, so a later Open still finds it.
    if (m_pWorker != nullptr)
        m_pWorker->Close();
    return 1;
}

BOOL CMorvexCommunication::IsOwnDeviceMessage(const CommPacketSlot* pSlot) const
{
    return pSlot != nullptr && pSlot->words[1] == m_nDeviceAddress;
}

BOOL CMorvexCommunication::Reopen(int)
{
    return FALSE;
}

// --- Attaching and closing ---------------------------------------------------

int CMorvexCommunication::Attach(CMutex* pDeviceMutex, CComHelper* pHolder, CWnd* pTargetWindow,
                                 CMorvexObj* pTargetPerson, CMOMVX_Device* pDevice, int)
{
    m_pHolder = pHolder;
    // A second Attach keeps the worker made by the first; the USB type is looked at just once.
    if (m_pWorker == nullptr)
        m_pWorker = CreateUsbTypeWorker(m_nUsbType);

    // With no device the identity fields keep their former values, and the steps below then work
    // with those.
    if (pDevice != nullptr) {
        if (g_pMOMVX_Communications != nullptr)
            g_pMOMVX_Communications->IsOwnDeviceAll(pDevice);
        m_nDeviceTypeId = pDevice->m_nDeviceID;
        m_strSerialNumber = pDevice->m_strSerialNumber;
        m_nSerialNumber = pDevice->m_nSerialNumber;
        m_wVendorId = static_cast<WORD>(pDevice->m_dwVendorID);
        m_wProductId = static_cast<WORD>(pDevice->m_dwProductID);
    }
    // Registered under the serial number, hence after the device block that sets it.
    // CloseCommunication looks the worker up by the same number.
    if (g_pMOMVX_Communications != nullptr && m_pWorker != nullptr)
        g_pMOMVX_Communications->SetWorker(static_cast<UINT>(m_nSerialNumber), m_pWorker);

    SetMonitorTarget(pHolder, pTargetWindow, pTargetPerson);

    if (m_pWorker != nullptr)
        m_pWorker->Init(pDeviceMutex, pHolder);

    // Looked up by the device type id set above. The settings are stored here and reach the worker
    // when Open calls Setup.
    if (g_pMPA_DevicesSet != nullptr) {
        LONG nBaudRate = m_nBaudRate;
        g_pMPA_DevicesSet->GetPortSettings(m_nDeviceTypeId, m_strParity, m_strPort, m_strStopBits, nBaudRate,
                                           m_nDataBits);
        m_nBaudRate = static_cast<int>(nBaudRate);
    }
    return 1;
}

void CMorvexCommunication::SetMonitorTarget(CComHelper* pHolder, CWnd* pTargetWindow, CMorvexObj* pTargetPerson)
{
    // Raised for the whole change, with the pause giving workers time to notice, so that they do
    // not meet a new window paired with the old person.
    m_bBusy = 1;
    ::Sleep(RetargetPause);
    m_pTargetWindow = pTargetWindow;
    // A null window gives a null handle, and the posting methods then send nothing.
    m_hTargetWnd = pTargetWindow != nullptr ? pTargetWindow->GetSafeHwnd() : nullptr;
    m_pHolder = pHolder;
    m_pTargetPerson = pTargetPerson;
    m_bBusy = 0;
}

void CMorvexCommunication::ResetDeviceInfo()
{
    std::memset(m_channelOffsets, 0, sizeof(m_channelOffsets));
    m_bDeviceInfoReceived = 0;
}

void CMorvexCommunication::CloseCommunication()
{
    // Before the once-guard: the destructor's call is the last word, however
    // often the object was closed before.
    if (CDeviceGuiRequests* pRequests = CDeviceGuiRequests::Get())
        pRequests->ForgetBoxFlag(&m_bMessageBoxOpen);
    // The exchange lets a single caller through even when two threads close at the same moment.
    // From here on StartWatchdog also returns before it creates a thread.
    if (m_bClosing.exchange(1) != 0)
        return;
    // Removed only while the entry is still this worker: another object may have registered its
    // own under the same serial number.
    if (g_pMOMVX_Communications != nullptr && m_pWorker != nullptr &&
        g_pMOMVX_Communications->LookupWorker(static_cast<UINT>(m_nSerialNumber)) == m_pWorker)
        g_pMOMVX_Communications->RemoveWorker(static_cast<UINT>(m_nSerialNumber));
    // Joins the thread before its events are closed below, since it waits on one and sets the
    // other.
    StopWatchdog();
    if (m_pWorker != nullptr)
        m_pWorker->Close();
    ReleaseTransferFiles();
    {
        std::lock_guard<std::mutex> lock(m_watchdogMutex);
        if (m_hWatchdogEnded != nullptr)
            ::CloseHandle(m_hWatchdogEnded);
        if (m_hWatchdogStop != nullptr)
            ::CloseHandle(m_hWatchdogStop);
        m_hWatchdogEnded = nullptr;
        m_hWatchdogStop = nullptr;
    }
    if (m_hCommandLock != nullptr)
        ::CloseHandle(m_hCommandLock);
    // Once null, AcquireCommandLock answers FALSE and ReleaseCommandLock does nothing.
    m_hCommandLock = nullptr;
    m_bClosed = 1;
}

// --- Command lock and watchdog -----------------------------------------------

BOOL CMorvexCommunication::AcquireCommandLock(DWORD dwTimeout)
{
    if (m_hCommandLock == nullptr)
        return FALSE;
    // The wait itself takes the lock, because the event resets as it lets one thread through. A
    // time-out and a failed wait both give FALSE.
    return ::WaitForSingleObject(m_hCommandLock, dwTimeout) == WAIT_OBJECT_0;
}

// An event has no owner, so call this only after a successful acquire; otherwise it frees a lock
// that another thread holds.
void CMorvexCommunication::ReleaseCommandLock()
{
    if (m_hCommandLock != nullptr)
        ::SetEvent(m_hCommandLock);
}

void CMorvexCommunication::SplitSeptets(std::uint32_t nValue, BYTE out[5], bool bArithmetic)
{
    const auto nSigned = static_cast<std::int32_t>(nValue);
    // Just four bits are left for the top group. For -1 the arithmetic shift fills it to 0x7F, the
    // plain one gives 0x0F. A small value sits in the last groups: 300 gives 2 and 44, as 2 * 128
    // + 44 = 300.
    out[0] = static_cast<BYTE>((bArithmetic ? static_cast<std::uint32_t>(nSigned >> 28) : nValue >> 28) & 0x7F);
    out[1] = static_cast<BYTE>((nValue >> 21) & 0x7F);
    out[2] = static_cast<BYTE>((nValue >> 14) & 0x7F);
    out[3] = static_cast<BYTE>((nValue >> 7) & 0x7F);
    out[4] = static_cast<BYTE>(nValue & 0x7F);
}

void CMorvexCommunication::StartWatchdog()
{
    // The old thread must be joined before its events are reset or replaced below.
    StopWatchdog();
    if (m_bClosing.load())
        return;
    bool bFailed = false;
    {
        std::lock_guard<std::mutex> lock(m_watchdogMutex);
        m_bAnswerArrived = 0;
        m_nWatchdogArmed = user::MessageClockNow();
        if (m_hWatchdogStop == nullptr)
            m_hWatchdogStop = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
        else
            ::ResetEvent(m_hWatchdogStop);
        if (m_hWatchdogEnded != nullptr)
            ::CloseHandle(m_hWatchdogEnded);
        m_hWatchdogEnded = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);

        // Kept, not auto-deleted: stopping joins it.
        auto* pThread = new CWinThread(WatchdogThread, this);
        pThread->m_bAutoDelete = FALSE;
        // Created suspended so that the priority and the members below are set before the thread
        // runs its first line.
        if (m_hWatchdogStop == nullptr || !pThread->CreateThread(CREATE_SUSPENDED)) {
            delete pThread;
            bFailed = true;
        } else {
            pThread->SetThreadPriority(THREAD_PRIORITY_LOWEST);
            m_pWatchdogThread = pThread;
            m_hWatchdogThread = pThread->m_hThread;
            m_dwWatchdogThreadId = pThread->m_nThreadID;
            // Must be set before the thread resumes: StopWatchdog returns early while it is false
            // and would leave the thread running.
            m_bWatchdogRunning = true;
            pThread->ResumeThread();
        }
    }
    // Reported after the mutex is released, so that no other thread waits for it while the message
    // is shown.
    if (bFailed) {
        m_bBusy = 1;
        ShowInfoMessageById(IDS_WATCHDOG_THREAD_FAILED, m_pTargetWindow, FALSE);
        m_bBusy = 0;
    }
}

void CMorvexCommunication::WatchStream(BOOL bWatch)
{
    // Set before the watchdog starts; otherwise the next message would stop the new watchdog
    // instead of re-arming it.
    m_bWatchStream = bWatch != FALSE;
    if (bWatch && m_pWorker != nullptr)
        m_pWorker->EndIdlePause();
    if (bWatch)
        StartWatchdog();
    else
        StopWatchdog();
}

int CMorvexCommunication::StopWatchdog()
{
    // Every message comes through here: no lock while there is nothing to stop.
    if (!m_bWatchdogRunning.load())
        return 1;
    std::lock_guard<std::mutex> lock(m_watchdogMutex);
    // Looked at again under the mutex: two threads may both have seen the running flag, and the
    // second one then finds the thread already joined.
    CWinThread* pThread = m_pWatchdogThread;
    if (pThread == nullptr)
        return 1;
    // Raised before the event is set, so that a watchdog whose wait has just run out, but which
    // has not yet checked, posts nothing.
    m_bAnswerArrived = 1;
    ::SetEvent(m_hWatchdogStop);
    // The watchdog only waits on the stop event and posts, so the join is short.
    ::WaitForSingleObject(pThread->m_hThread, INFINITE);
    delete pThread;
    m_pWatchdogThread = nullptr;
    m_hWatchdogThread = nullptr;
    m_dwWatchdogThreadId = 0;
    m_bWatchdogRunning = false;
    return 1;
}

// Waits until the due time has passed or the stop event is set. The thread's result is 0 when the
// time ran out without an answer and 1 when it was ended early.
UINT CMorvexCommunication::WatchdogThread(LPVOID pParam)
{
    auto* pThis = static_cast<CMorvexCommunication*>(pParam);
    // The events stay put while this thread runs: they are replaced or
    // closed only after it has been joined.
    const HANDLE hStop = pThis->m_hWatchdogStop;
    const HANDLE hEnded = pThis->m_hWatchdogEnded;
    // Starts as a time-out so that a due time already past at the first look counts as one,
    // without any wait.
    DWORD dwWait = WAIT_TIMEOUT;
    for (;;) {
        // A watched stream may have moved the time on while this waited.
        const ULONGLONG nNow = user::MessageClockNow();
        // Read anew on each round. Armed at 10000, the thread waits until 13000; if a message
        // re-armed it at 12000, the due time is now 15000 and it waits 2000 more.
        const ULONGLONG nDue = pThis->GetWatchdogDue();
        if (nNow >= nDue)
            break;
        // The unsigned difference cannot wrap, because the test above has left the loop when nNow
        // has reached nDue.
        dwWait = user::WaitOnMessageClock(hStop, static_cast<DWORD>(nDue - nNow));
        if (dwWait != WAIT_TIMEOUT)
            break;
    }
    UINT nResult = 1;
    // The flags are checked after the wait, as an answer or a close may have come just as the time
    // ran out.
    if (dwWait == WAIT_TIMEOUT && !pThis->m_bAnswerArrived.load() && !pThis->m_bClosing.load()) {
        // Posted, never sent: the GUI may be the one stopping this thread.
        const HWND hWnd = pThis->m_hTargetWnd.load();
        if (hWnd != nullptr && ::IsWindow(hWnd))
            ::PostMessage(hWnd, WM_COMM_NO_ANSWER, 0, 0);
        nResult = 0;
    }
    ::SetEvent(hEnded);
    return nResult;
}

// --- The ring --------------------------------------------------------------

void CMorvexCommunication::AdvanceRing()
{
    // Every completed message takes a number here, posted or not. For a posted one it is the
    // number PostPacket has already stamped, so a reader in between sees no change.
    const int nIndex = m_nWriteIndex.load();
    const std::uint32_t nNumber = m_nMessageNumber.load() + 1;
    m_slotSequence[nIndex].store(nNumber, std::memory_order_release);
    m_nMessageNumber.store(nNumber);
    // Wraps at the end of the ring: after slot 2999 comes slot 0.
    const int nNext = (nIndex + 1) % RingSlots;
    // Marked as refilling before a byte of it changes.
    m_slotSequence[nNext].store(0, std::memory_order_relaxed);
    // Keeps the mark of 0 ahead of the clearing for other threads. Together with the fence in
    // EndReadSlot it lets a reader that saw cleared bytes also see that the number changed.
    std::atomic_thread_fence(std::memory_order_release);
    std::memset(m_ring[nNext].words, 0, sizeof(m_ring[nNext].words));
    m_nWriteIndex.store(nNext);
}

void CMorvexCommunication::PostPacket(CommPacketSlot* pSlot, int nByteCount, BOOL bPassEnd)
{
    if (pSlot == nullptr)
        return;
    // A slot from outside the ring gives -1 and is posted without a stamp.
    const int nIndex = SlotIndex(pSlot);
    // The reader may look before AdvanceRing runs: stamp now with the
    // number the message is about to get.
    if (nIndex >= 0)
        m_slotSequence[nIndex].store(m_nMessageNumber.load() + 1, std::memory_order_release);
    const HWND hWnd = m_hTargetWnd.load();
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return;
    std::unique_lock<std::mutex> lock(m_postMutex);
    if (hWnd != m_hBatchWnd) {
        // A window that takes one packet per message: those left waiting
        // for another window go first.
        std::deque<WaitingPacket> earlier;
        // Swapped out under the mutex and posted after it is released. The waiting packets go to
        // the present target, ahead of the new one, so arrival order is kept.
        earlier.swap(m_waitingPackets);
        m_pPostedSlot = nullptr;
        lock.unlock();
        for (const WaitingPacket& packet : earlier)
            ::PostMessage(hWnd, WM_COMM_PACKET, reinterpret_cast<WPARAM>(packet.pSlot),
                          static_cast<LPARAM>(packet.nByteCount));
        ::PostMessage(hWnd, WM_COMM_PACKET, reinterpret_cast<WPARAM>(pSlot), static_cast<LPARAM>(nByteCount));
        return;
    }
    // The live page draws live records only while a ride watches the
    // stream: before and after it they would wake it for nothing.
    if (!m_bWatchStream.load() && pSlot->words[2] == COMMMSG_LIVE_SAMPLES)
        return;
    // More than the ring holds: the oldest are overwritten already.
    if (m_waitingPackets.size() >= static_cast<size_t>(RingSlots))
        m_waitingPackets.pop_front();
    m_waitingPackets.push_back({pSlot, nByteCount, TraceNow()});
    // With bPassEnd the packet stays queued until PostWaitingPacket runs at the end of the pass.
    if (!bPassEnd)
        PostDue(lock, hWnd);
}

// Posts the oldest waiting packet unless a message is still out. The caller passes the mutex
// locked; it comes back unlocked after a successful post and locked otherwise, so the caller must
// not touch the shared state afterwards without checking.
void CMorvexCommunication::PostDue(std::unique_lock<std::mutex>& lock, HWND hWnd)
{
    if (m_pPostedSlot != nullptr || m_waitingPackets.empty())
        return;
    const WaitingPacket packet = m_waitingPackets.front();
    m_waitingPackets.pop_front();
    // Recorded before the post: the handler may run before PostMessage returns, and
    // TakeWaitingPacket recognises the message by this slot.
    m_pPostedSlot = packet.pSlot;
    m_postedArrived = packet.arrived;
    lock.unlock();
    if (!::PostMessage(hWnd, WM_COMM_PACKET, reinterpret_cast<WPARAM>(packet.pSlot),
                       static_cast<LPARAM>(packet.nByteCount))) {
        // Nobody will take it: the next packet is posted again.
        lock.lock();
        // Compared again because the mutex was free during the post and another thread may have
        // changed it.
        if (m_pPostedSlot == packet.pSlot)
            m_pPostedSlot = nullptr;
    }
}

BOOL CMorvexCommunication::TakesUnwatchedRecords()
{
    const HWND hWnd = m_hTargetWnd.load();
    std::lock_guard<std::mutex> lock(m_postMutex);
    return hWnd != nullptr && hWnd != m_hBatchWnd;
}

void CMorvexCommunication::PostWaitingPacket()
{
    const HWND hWnd = m_hTargetWnd.load();
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return;
    std::unique_lock<std::mutex> lock(m_postMutex);
    // Other windows get their packets directly from PostPacket, so just the batch window is served
    // here.
    if (hWnd == m_hBatchWnd)
        PostDue(lock, hWnd);
}

// The handler calls this repeatedly with the slot it was posted, until it gets FALSE. With A
// posted and B and C waiting, the calls give B, then C, then FALSE; a later D is posted as a new
// message. A counts as out the whole time, so nothing is posted in between.
BOOL CMorvexCommunication::TakeWaitingPacket(HWND hWnd, const CommPacketSlot* pPosted,
                                             const CommPacketSlot** ppSlot, int* pByteCount)
{
    std::lock_guard<std::mutex> lock(m_postMutex);
    m_hBatchWnd = hWnd;
    if (pPosted == nullptr || pPosted != m_pPostedSlot)
        return FALSE;   // posted one by one, before the window took batches
    if (g_bTracePacketWait && m_postedArrived != std::chrono::steady_clock::time_point{}) {
        NotePacketTaken(m_postedArrived, true);
        // Cleared so that further calls for the same message do not count its wait twice.
        m_postedArrived = {};
    }
    if (m_waitingPackets.empty()) {
        // Cleared under the same lock as the empty test. Otherwise a packet queued between the two
        // would see a message still out and wait with no handler coming for it.
        m_pPostedSlot = nullptr;
        return FALSE;
    }
    if (g_bTracePacketWait)
        NotePacketTaken(m_waitingPackets.front().arrived, false);
    *ppSlot = m_waitingPackets.front().pSlot;
    *pByteCount = m_waitingPackets.front().nByteCount;
    m_waitingPackets.pop_front();
    return TRUE;
}

// Called with the post mutex held, which guards the figures collected here.
void CMorvexCommunication::NotePacketTaken(std::chrono::steady_clock::time_point arrived, bool bPosted)
{
    m_packetWaits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - arrived).count());
    m_nTracedPosts += bPosted ? 1 : 0;
    if (m_packetWaits.size() < 1000)
        return;
    // Sorted so that positions give the figures: of 1000 waits, index 500 is the median, index 950
    // the 95th percentile and the last one the maximum.
    std::sort(m_packetWaits.begin(), m_packetWaits.end());
    std::fprintf(stderr,
                 "packet arrival to handler: median %.1f ms, 95th percentile %.1f ms, max %.1f ms (%zu packets in "
                 "%d posts)\n",
                 m_packetWaits[m_packetWaits.size() / 2], m_packetWaits[m_packetWaits.size() * 95 / 100],
                 m_packetWaits.back(), m_packetWaits.size(), m_nTracedPosts);
    m_packetWaits.clear();
    m_nTracedPosts = 0;
}

// Answers -1 for a pointer outside the ring, null included, which callers must test before
// indexing.
int CMorvexCommunication::SlotIndex(const CommPacketSlot* pSlot) const
{
    if (pSlot < m_ring || pSlot >= m_ring + RingSlots)
        return -1;
    return static_cast<int>(pSlot - m_ring);
}

// A pointer outside the ring gives 0, the same as a slot being refilled, so BeginReadSlot drops
// both. The acquire load pairs with the release stores of the number, making the message written
// before them visible.
std::uint32_t CMorvexCommunication::GetSlotSequence(const CommPacketSlot* pSlot) const
{
    const int nIndex = SlotIndex(pSlot);
    return nIndex < 0 ? 0 : m_slotSequence[nIndex].load(std::memory_order_acquire);
}

std::uint32_t CMorvexCommunication::BeginReadSlot(const CommPacketSlot* pSlot)
{
    // Slot 0 holds message 1 and, a lap later, 3001. If the old post is read as 3001, the later
    // post of that slot finds 3001 <= 3001 and is dropped, so no message is handled twice.
    const std::uint32_t nSequence = GetSlotSequence(pSlot);
    // 0: being refilled; not newer than the last one read: its own message
    // was overwritten and the newer one already read through an older post.
    if (nSequence == 0 || nSequence <= m_nLastReadSequence) {
        ++m_nDroppedSlots;
        std::fprintf(stderr, "warning: device packet ring overrun, slot %d dropped\n", SlotIndex(pSlot));
        return 0;
    }
    return nSequence;
}

BOOL CMorvexCommunication::EndReadSlot(const CommPacketSlot* pSlot, std::uint32_t nSequence)
{
    // Keeps the reads of the slot's content ahead of the second look at its number; without it a
    // rewrite during the read could go unnoticed.
    std::atomic_thread_fence(std::memory_order_acquire);
    const int nIndex = SlotIndex(pSlot);
    // A read that BeginReadSlot refused ends here without being counted as dropped a second time.
    if (nSequence == 0 || nIndex < 0)
        return FALSE;
    if (m_slotSequence[nIndex].load(std::memory_order_relaxed) != nSequence) {
        ++m_nDroppedSlots;
        std::fprintf(stderr, "warning: device packet ring overrun while reading slot %d\n", nIndex);
        return FALSE;
    }
    // Moves on only after a valid read, so a void one does not make later messages look old.
    if (nSequence > m_nLastReadSequence)
        m_nLastReadSequence = nSequence;
    return TRUE;
}

// --- Shared by both models ------------------------------------------------------

CCommandLockScope::CCommandLockScope(CMorvexCommunication& comm)
    : m_comm(comm), m_bHeld(comm.AcquireCommandLock() != FALSE)
{
}

CCommandLockScope::~CCommandLockScope()
{
    // Releasing after a failed acquire would free the lock under its real holder. Code inside the
    // scope must therefore ask Held() before it relies on the lock.
    if (m_bHeld)
        m_comm.ReleaseCommandLock();
}

BOOL CMorvexCommunication::HandleTransferMessage(const CommPacketSlot* pSlot, int nId)
{
    switch (nId) {
    case COMMMSG_TRANSFER_START:
        // Just the count goes back to 0; the buffer keeps its size and is overwritten from the
        // start.
        m_nReceivedWords = 0;
        return TRUE;
    case COMMMSG_TRANSFER_BLOCK:
        // Progress is judged on the words stored by earlier messages, before those of this one are
        // added.
        StepTransferProgress();
        OnTransferBlock(pSlot);
        return TRUE;
    case COMMMSG_TRANSFER_END:
    case COMMMSG_TRANSFER_END2:
        return TRUE;
    case COMMMSG_TRANSFER_WORDS:
        StepTransferProgress();
        OnTransferWords(pSlot);
        return TRUE;
    default:
        return FALSE;
    }
}

void CMorvexCommunication::OnTransferBlock(const CommPacketSlot* pSlot)
{
    const int nBody = (pSlot->words[0] & 0x7F) - 3;
    if (nBody <= 0)
        return;
    // Seven data bytes, then the word holding their top bits.
    auto unpack = [this, pSlot](int nFirst, int nDataBytes) {
        const WORD wTopBits = pSlot->words[nFirst + nDataBytes];
        // Bit j belongs to data byte j: 0x05 with its bit set becomes 5 + 128 = 133, so each
        // stored value lies in 0..255.
        for (int j = 0; j < nDataBytes; ++j)
            StoreTransferWord(static_cast<short>((pSlot->words[nFirst + j] & 0x7F) + 128 * ((wTopBits >> j) & 1)));
    };
    // For a length of 14 the body is 11: words 3 to 9 are data with their top bits in word 10,
    // then words 11 and 12 are data with theirs in word 13. A rest of 1 holds top bits alone and
    // stores nothing.
    const int nGroups = nBody / 8;
    for (int g = 0; g < nGroups; ++g)
        unpack(3 + 8 * g, 7);
    const int nRest = nBody % 8;
    if (nRest > 0)
        unpack(3 + 8 * nGroups, nRest - 1);
}

void CMorvexCommunication::OnTransferWords(const CommPacketSlot* pSlot)
{
    // A message with the six words and a trailer came over a 7-bit line
    // (model A): the words' top bits are in the first trailer byte, bit j
    // for word j, as a block's are. A shorter one (model B's 8-bit report)
    // holds the words whole.
    const bool bTopBitsAfter = (pSlot->words[0] & 0x7F) >= 12;
    for (int j = 0; j < 6; ++j) {
        const WORD w = pSlot->words[3 + j];
        // With a trailer, word 2 holding 0x10 and bit 2 of word 9 set give 16 + 128 = 144.
        StoreTransferWord(static_cast<short>(bTopBitsAfter ? (w & 0x7F) + 128 * ((pSlot->words[9] >> j) & 1) : w));
    }
}

void CMorvexCommunication::StoreTransferWord(short nValue)
{
    // Grows the buffer by one word when more arrive than it was sized for, so the write below
    // stays in range.
    if (m_nReceivedWords >= m_transferSamples.GetSize())
        m_transferSamples.SetSize(m_nReceivedWords + 1);
    m_transferSamples[m_nReceivedWords] = nValue;
    ++m_nReceivedWords;
}

void CMorvexCommunication::StepTransferProgress()
{
    // Without a step (no transfer prepared) there is nothing to count.
    if (m_nProgressStep <= 0 || m_nReceivedWords < m_nNextProgress)
        return;
    PostToTarget(WM_COMM_PROGRESS_STEP, 0, 0);
    // Moves by one step per call. With a step of 100, a call that finds 250 words and the mark at
    // 100 posts once and sets 200; the next call posts again.
    m_nNextProgress += m_nProgressStep;
}

// Reads the handle once, so a change of target between the test and the post cannot mix two
// windows.
void CMorvexCommunication::PostToTarget(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = GetTargetHwnd();
    if (hWnd != nullptr && ::IsWindow(hWnd))
        ::PostMessage(hWnd, nMessage, wParam, lParam);
}

void CMorvexCommunication::RequestMessageBox(UINT nStringId, bool bGuarded)
{
    // Checked before the flag is raised: with no receiver to show a box, the flag is not left at
    // 1.
    CDeviceGuiRequests* pRequests = CDeviceGuiRequests::Get();
    if (pRequests == nullptr)
        return;
    if (!bGuarded) {
        pRequests->ShowDeviceMessage(nStringId, nullptr);
        return;
    }
    int nClosed = 0;
    // Only the caller that changes the flag from 0 to 1 asks for a box. The flag's address goes
    // along with the request, which is why CloseCommunication has it forgotten before this object
    // is gone.
    if (m_bMessageBoxOpen.compare_exchange_strong(nClosed, 1))
        pRequests->ShowDeviceMessage(nStringId, &m_bMessageBoxOpen);
}
