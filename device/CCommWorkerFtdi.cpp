/*
 * Drives a serial port behind an FTDI adapter through the FT_W32 calls and runs the thread that
 * turns received bytes into messages. Reads and writes share one transfer routine, which either
 * leaves a pending operation to the caller's record or waits on the worker's own. The listener
 * sleeps on port events, reads what has come under the device mutex, feeds it byte by byte to the
 * communication object's parser and posts the results. The port must be open before the listener
 * starts, and the listener must have ended before its events and the port are closed.
 */
#include "device/CCommWorkerFtdi.h"

#include "device/CComHelper.h"
#include "device/CMorvexCommunication.h"
#include "platform/base/CException.h"
#include "platform/base/CSyncObject.h"
#include "platform/base/CWinThread.h"
#include "platform/base/ComStream.h"
#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"
#include "platform/devices/Ftd2xx.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CCommWorkerFtdi, CCommWorker)
IMPLEMENT_DYNCREATE(CCommWorkerFtdiEx, CCommWorkerFtdi)

namespace {

constexpr DWORD kInvalidArg = static_cast<DWORD>(E_INVALIDARG);
// The listener acts on EV_RXCHAR alone; a break or a line error wakes it too, but it only clears
// that event and waits again.
constexpr DWORD kOpenMask = EV_BREAK | EV_ERR | EV_RXCHAR;

} // namespace

// --- CCommWorkerFtdi ------------------------------------------------------

DWORD CCommWorkerFtdi::Answer(DWORD dwError)
{
    // The id is 0 while no listener runs, which matches no thread, so every caller's code is
    // stored then.
    if (m_dwListenerThreadId.load() != GetCurrentThreadId())
        m_lLastError = static_cast<LONG>(dwError);
    return dwError;
}

// The listener part of a derived object is already destroyed here, so only the port and the two
// overlapped events are left to close.
CCommWorkerFtdi::~CCommWorkerFtdi()
{
    if (m_hPort != nullptr)
        CCommWorkerFtdi::Close();
}

// Sets the port up in order: handle, events, queue sizes, event mask, read timeouts. When the
// events or the queue sizes fail, the error is fetched before Close, because Close resets the
// stored error and its own calls may change the system's.
DWORD CCommWorkerFtdi::Open(int nSerialNumber, DWORD dwInQueueSize, DWORD dwOutQueueSize)
{
    ClearLastError();
    if (m_hPort != nullptr)
        return Answer(ERROR_ALREADY_INITIALIZED);
    // The adapter is looked up by its serial number as decimal text. The longest int, -2147483648,
    // takes 12 characters with its terminator, so 16 are enough.
    char serial[16];
    std::snprintf(serial, sizeof serial, "%d", nSerialNumber);
    HANDLE h = FT_W32_CreateFile(serial, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OVERLAPPED | FT_OPEN_BY_SERIAL_NUMBER, nullptr);
    // Null counts as a failure as well, since a null m_hPort means "not open" in every other
    // method.
    if (h == INVALID_HANDLE_VALUE || h == nullptr)
        return Answer(GetLastError());
    m_hPort = h;
    m_hReadEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_hWriteEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (m_hReadEvent == nullptr || m_hWriteEvent == nullptr) {
        DWORD err = GetLastError();
        CCommWorkerFtdi::Close();
        return Answer(err);
    }
    // Two zeros keep the driver's own queue sizes; one nonzero size is enough to send both.
    if ((dwInQueueSize != 0 || dwOutQueueSize != 0) && !FT_W32_SetupComm(m_hPort, dwInQueueSize, dwOutQueueSize)) {
        DWORD err = GetLastError();
        CCommWorkerFtdi::Close();
        return Answer(err);
    }
    SetMask(kOpenMask);
    return SetupReadTimeouts(ReadNonBlocking);
}

// Can be called at any stage of a half-done Open and more than once, because null handles are
// skipped. Answers 0 even when closing the port throws.
DWORD CCommWorkerFtdi::Close()
{
    ClearLastError();
    if (m_hPort != nullptr) {
        try {
            FT_W32_CloseHandle(m_hPort);
        } catch (CException* e) {
            // The exception ends here so that the handle is still cleared and the events are still
            // closed.
            e->Delete();
        }
        m_hPort = nullptr;
    }
    CloseOverlappedEvents();
    return 0;
}

void CCommWorkerFtdi::CloseOverlappedEvents()
{
    // Goes through pointers to the members so that each is set to null and a second call finds
    // nothing to close.
    for (HANDLE* p : {&m_hReadEvent, &m_hWriteEvent}) {
        if (*p != nullptr)
            CloseHandle(*p);
        *p = nullptr;
    }
}

DWORD CCommWorkerFtdi::SetupLine(DWORD dwBaudRate, BYTE nDataBits, BYTE nParity, BYTE nStopBits)
{
    ClearLastError();
    if (m_hPort == nullptr)
        return Answer(ERROR_INVALID_HANDLE);
    // The current block is read first and only the line fields are changed; handshaking and the
    // event character share the block and would otherwise be lost.
    DCB dcb;
    if (!FT_W32_GetCommState(m_hPort, &dcb))
        return Answer(GetLastError());
    dcb.BaudRate = dwBaudRate;
    dcb.ByteSize = nDataBits;
    dcb.Parity = nParity;
    dcb.StopBits = nStopBits;
    // GetParity trusts this flag before the parity field, so the two must be set together.
    dcb.fParity = nParity != NOPARITY ? 1 : 0;
    if (!FT_W32_SetCommState(m_hPort, &dcb))
        return Answer(GetLastError());
    return 0;
}

// Sets the line and turns handshaking off; a failed line setup leaves the handshaking as it was.
DWORD CCommWorkerFtdi::Setup(DWORD dwBaudRate, BYTE nDataBits, BYTE nParity, BYTE nStopBits)
{
    DWORD err = SetupLine(dwBaudRate, nDataBits, nParity, nStopBits);
    if (err != 0)
        return err;
    return SetupHandshaking(HandshakeOff);
}

DWORD CCommWorkerFtdi::WriteText(LPCTSTR lpszText, DWORD* pWritten, OVERLAPPED* pOverlapped, DWORD dwTimeout)
{
    // Null text is written as zero bytes, and the terminator is never sent.
    const DWORD dwLength = lpszText != nullptr ? static_cast<DWORD>(std::strlen(lpszText)) : 0;
    return Write(lpszText, dwLength, pWritten, pOverlapped, dwTimeout);
}

DWORD CCommWorkerFtdi::Write(const void* pData, DWORD dwLength, DWORD* pWritten, OVERLAPPED* pOverlapped,
                             DWORD dwTimeout)
{
    // The cast only serves the shared signature: with bRead false the buffer goes to the port's
    // write call and nowhere else.
    return Transfer(false, const_cast<void*>(pData), dwLength, pWritten, pOverlapped, dwTimeout);
}

DWORD CCommWorkerFtdi::Read(void* pBuffer, DWORD dwLength, DWORD* pRead, OVERLAPPED* pOverlapped, DWORD dwTimeout)
{
    return Transfer(true, pBuffer, dwLength, pRead, pOverlapped, dwTimeout);
}

// Answers 0 in two different cases: the operation is complete, or it is pending on the caller's
// record. In the second case the count may still be 0, and the caller must wait for the record and
// keep it and the buffer alive until then.
DWORD CCommWorkerFtdi::Transfer(bool bRead, void* pBuffer, DWORD dwLength, DWORD* pCount, OVERLAPPED* pOverlapped,
                                DWORD dwTimeout)
{
    ClearLastError();
    DWORD dwLocal = 0;
    // The count is cleared before the first check, so a failed call leaves 0 and not an old value.
    DWORD* pN = pCount != nullptr ? pCount : &dwLocal;
    *pN = 0;
    if (m_hPort == nullptr)
        return Answer(ERROR_INVALID_HANDLE);
    OVERLAPPED own;
    // Reads and writes signal different events, so a write on one thread cannot wake the other
    // thread's read.
    own.hEvent = bRead ? m_hReadEvent : m_hWriteEvent;
    OVERLAPPED* pOv = pOverlapped != nullptr ? pOverlapped : &own;
    const BOOL bDone = bRead ? FT_W32_ReadFile(m_hPort, pBuffer, dwLength, pN, pOv)
                             : FT_W32_WriteFile(m_hPort, pBuffer, dwLength, pN, pOv);
    // Done at once: the port has set the record's event already.
    if (bDone)
        return 0;
    const DWORD err = GetLastError();
    if (err != ERROR_IO_PENDING)
        return Answer(err);
    if (pOverlapped != nullptr)
        return 0;   // the caller waits
    if (DWORD waitErr = AwaitOwn(&own, dwTimeout); waitErr != 0)
        return waitErr;
    // The wait has already succeeded, so the result is fetched without blocking; only now does the
    // count hold the bytes moved.
    if (!FT_W32_GetOverlappedResult(m_hPort, &own, pN, FALSE))
        return Answer(GetLastError());
    return 0;
}

// Turns a wait on the worker's own record into an error code. With INFINITE the timeout branch is
// never taken.
DWORD CCommWorkerFtdi::AwaitOwn(OVERLAPPED* pOwn, DWORD dwTimeout)
{
    const DWORD w = WaitForSingleObject(pOwn->hEvent, dwTimeout);
    if (w == WAIT_OBJECT_0)
        return 0;
    if (w == WAIT_TIMEOUT) {
        CancelIo(m_hPort);
        // The record lives on this stack: the cancelled operation is over
        // once CancelIo returns.
        return Answer(ERROR_TIMEOUT);
    }
    return Answer(GetLastError());
}

DWORD CCommWorkerFtdi::SetEventChar(BYTE chEvent, BOOL bAdjustMask)
{
    ClearLastError();
    if (m_hPort == nullptr)
        return Answer(ERROR_INVALID_HANDLE);
    // EV_RXFLAG is added to the mask in force, so events already asked for stay on. If that fails,
    // the event character is left alone.
    if (bAdjustMask) {
        if (DWORD err = SetMask(GetEventMask() | EV_RXFLAG); err != 0)
            return err;
    }
    DCB dcb;
    if (!FT_W32_GetCommState(m_hPort, &dcb))
        return Answer(GetLastError());
    dcb.EvtChar = static_cast<char>(chEvent);
    if (!FT_W32_SetCommState(m_hPort, &dcb))
        return Answer(GetLastError());
    return 0;
}

// Setting a mask also ends a pending wait for port events, even when the mask is unchanged.
// StopListener and the end of Listen depend on this.
DWORD CCommWorkerFtdi::SetMask(DWORD dwMask)
{
    ClearLastError();
    if (m_hPort == nullptr)
        return Answer(ERROR_INVALID_HANDLE);
    try {
        if (!FT_W32_SetCommMask(m_hPort, dwMask))
            return Answer(GetLastError());
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return Answer(GetLastError());
    }
    // Kept only once the port has taken the mask, so GetEventMask and the filter in GetEventType
    // match the port.
    m_dwEventMask = dwMask;
    return 0;
}

// The port writes the events into a member and not a local, because a wait on the caller's record
// ends after this method has returned. For such a record 0 means done or pending; its event tells
// when the wait is over.
DWORD CCommWorkerFtdi::WaitEvent(OVERLAPPED* pOverlapped, DWORD dwTimeout)
{
    ClearLastError();
    if (m_hPort == nullptr)
        return Answer(ERROR_INVALID_HANDLE);
    OVERLAPPED own;
    // The worker's own waits share the write event, so they must not overlap a write that uses the
    // worker's own record.
    own.hEvent = m_hWriteEvent;
    OVERLAPPED* pOv = pOverlapped != nullptr ? pOverlapped : &own;
    if (FT_W32_WaitCommEvent(m_hPort, &m_dwEventResult, pOv))
        return 0;
    const DWORD err = GetLastError();
    if (err != ERROR_IO_PENDING)
        return Answer(err);
    if (pOverlapped != nullptr)
        return 0;
    return AwaitOwn(&own, dwTimeout);
}

DWORD CCommWorkerFtdi::SetupHandshaking(int nKind)
{
    ClearLastError();
    if (m_hPort == nullptr)
        return Answer(ERROR_INVALID_HANDLE);
    if (nKind < HandshakeOff || nKind > HandshakeSoftware)
        return Answer(kInvalidArg);
    DCB dcb;
    if (!FT_W32_GetCommState(m_hPort, &dcb))
        return Answer(GetLastError());
    const bool bHardware = nKind == HandshakeHardware;
    const bool bSoftware = nKind == HandshakeSoftware;
    // Hardware handshaking gives all four lines to the driver. Software handshaking uses XON/XOFF
    // in both directions with DTR off, and no handshaking holds DTR on. RTS is off in both of
    // these.
    dcb.fOutxCtsFlow = bHardware;
    dcb.fOutxDsrFlow = bHardware;
    dcb.fDtrControl = bHardware ? DTR_CONTROL_HANDSHAKE : (bSoftware ? DTR_CONTROL_DISABLE : DTR_CONTROL_ENABLE);
    dcb.fRtsControl = bHardware ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_DISABLE;
    dcb.fOutX = bSoftware;
    dcb.fInX = bSoftware;
    if (!FT_W32_SetCommState(m_hPort, &dcb))
        return Answer(GetLastError());
    return 0;
}

DWORD CCommWorkerFtdi::SetupReadTimeouts(int nKind)
{
    ClearLastError();
    if (m_hPort == nullptr)
        return Answer(ERROR_INVALID_HANDLE);
    if (nKind != ReadNonBlocking && nKind != ReadBlocking)
        return Answer(kInvalidArg);
    COMMTIMEOUTS timeouts;
    if (!FT_W32_GetCommTimeouts(m_hPort, &timeouts))
        return Answer(GetLastError());
    // An interval of MAXDWORD with both totals 0 makes a read return at once with what has already
    // come. All three at 0 means no timeout: a read waits for its full length. HandleChunk needs
    // the first kind, as it asks for 25000 bytes with an infinite wait.
    timeouts.ReadIntervalTimeout = nKind == ReadNonBlocking ? MAXDWORD : 0;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    if (!FT_W32_SetCommTimeouts(m_hPort, &timeouts))
        return Answer(GetLastError());
    return 0;
}

namespace {

// The port's control block, or false without a port.
bool CurrentState(HANDLE hPort, DCB* pDcb)
{
    return hPort != nullptr && FT_W32_GetCommState(hPort, pDcb);
}

} // namespace

// Like the other line getters it asks the port each time and answers -1 without a port or when the
// query fails.
int CCommWorkerFtdi::GetBaudrate()
{
    DCB dcb;
    return CurrentState(m_hPort, &dcb) ? static_cast<int>(dcb.BaudRate) : -1;
}

int CCommWorkerFtdi::GetDataBits()
{
    DCB dcb;
    return CurrentState(m_hPort, &dcb) ? dcb.ByteSize : -1;
}

int CCommWorkerFtdi::GetParity()
{
    DCB dcb;
    if (!CurrentState(m_hPort, &dcb))
        return -1;
    // With parity checking off the parity field may hold anything, so it is not looked at.
    return dcb.fParity ? dcb.Parity : NOPARITY;
}

int CCommWorkerFtdi::GetStopBits()
{
    DCB dcb;
    return CurrentState(m_hPort, &dcb) ? dcb.StopBits : -1;
}

int CCommWorkerFtdi::GetHandshaking()
{
    DCB dcb;
    if (!CurrentState(m_hPort, &dcb))
        return -1;
    // Both lines must be in handshake mode, and below both XON/XOFF directions must be on; any
    // mixed setting is answered as off.
    if (dcb.fDtrControl == DTR_CONTROL_HANDSHAKE && dcb.fRtsControl == RTS_CONTROL_HANDSHAKE)
        return HandshakeHardware;
    if (dcb.fOutX && dcb.fInX)
        return HandshakeSoftware;
    return HandshakeOff;
}

DWORD CCommWorkerFtdi::GetEventMask()
{
    return m_hPort != nullptr ? m_dwEventMask.load() : 0;
}

int CCommWorkerFtdi::GetEventChar()
{
    DCB dcb;
    // Without a port the answer is 0, not -1. The cast keeps characters above 127 positive: 0x80
    // comes back as 128.
    return CurrentState(m_hPort, &dcb) ? static_cast<BYTE>(dcb.EvtChar) : 0;
}

DWORD CCommWorkerFtdi::GetEventType()
{
    // Must run after a wait has ended and before the next one starts, since clearing the result
    // later could wipe out the new wait's events.
    const DWORD dwType = m_dwEventMask & m_dwEventResult;
    m_dwEventResult = 0;
    return dwType;
}

// --- CCommWorkerFtdiEx ----------------------------------------------------

CCommWorkerFtdiEx::~CCommWorkerFtdiEx()
{
    // The thread works on this object, so it has to be joined before the members go.
    if (m_pThread != nullptr || m_hPort != nullptr)
        CCommWorkerFtdiEx::Close();
}

DWORD CCommWorkerFtdiEx::Open(int nSerialNumber, DWORD dwInQueueSize, DWORD dwOutQueueSize)
{
    if (m_hPort != nullptr)
        return Answer(ERROR_ALREADY_INITIALIZED);
    if (DWORD err = CCommWorkerFtdi::Open(nSerialNumber, dwInQueueSize, dwOutQueueSize); err != 0)
        return err;
    // Drops events left from an earlier use, whose handles would be lost when the members are
    // overwritten.
    CloseListenerEvents();
    m_hStop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_hListenerEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_hStopped = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // Auto-reset: one signal ends one pause. A signal that comes while the listener is not resting
    // stays set and cuts the next pause short.
    m_hPauseEnd = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    if (m_hStop == nullptr || m_hListenerEvent == nullptr || m_hStopped == nullptr || m_hPauseEnd == nullptr) {
        DWORD err = GetLastError();
        CloseListenerEvents();
        CCommWorkerFtdi::Close();
        return Answer(err);
    }
    // Close may leave this flag set when no chunk was being parsed; the first chunk after a new
    // Open would then be thrown away.
    m_bAbortChunk = 0;
    m_dwParserState = 0;
    return 0;
}

DWORD CCommWorkerFtdiEx::Close()
{
    // The order matters. The flag cuts short a chunk being parsed, the listener is joined, and
    // only then do the events and the port it uses go away. The listener thread must not call
    // this, as it would wait for itself.
    m_bAbortChunk = 1;
    StopListener();
    CloseListenerEvents();
    return CCommWorkerFtdi::Close();
}

void CCommWorkerFtdiEx::CloseListenerEvents()
{
    for (HANDLE* p : {&m_hStop, &m_hListenerEvent, &m_hStopped, &m_hPauseEnd}) {
        if (*p != nullptr)
            CloseHandle(*p);
        *p = nullptr;
    }
}

DWORD CCommWorkerFtdiEx::StartListener()
{
    ClearLastError();
    // A second start keeps the running listener and counts as success.
    if (m_pThread != nullptr)
        return 0;
    if (m_hPort == nullptr || m_hStop == nullptr)
        return Answer(ERROR_INVALID_HANDLE);
    // Started suspended and kept, so that StopListener can join it.
    CWinThread* pThread = AfxBeginThread(&CCommWorkerFtdiEx::ListenerThread, this, THREAD_PRIORITY_NORMAL, 0,
                                         CREATE_SUSPENDED);
    if (pThread == nullptr)
        return Answer(GetLastError() != 0 ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY);
    // Set while the thread is still suspended: an auto-deleting thread object would free itself at
    // its end, before StopListener waits on its handle and deletes it.
    pThread->m_bAutoDelete = FALSE;
    m_pThread = pThread;
    pThread->ResumeThread();
    return 0;
}

BOOL CCommWorkerFtdiEx::StopListener()
{
    if (m_pThread == nullptr)
        return TRUE;
    SetEvent(m_hStop);
    // Ends a wait for port events the listener may be in.
    SetMask(GetEventMask());
    const BOOL bStopped = WaitForSingleObject(m_hStopped, INFINITE) == WAIT_OBJECT_0;
    // The stopped event comes from inside the thread function, so the thread may still be running;
    // its object can be deleted only after the thread itself has ended.
    WaitForSingleObject(m_pThread->m_hThread, INFINITE);
    delete m_pThread;
    m_pThread = nullptr;
    m_bListening = 0;
    return bStopped;
}

DWORD CCommWorkerFtdiEx::Write(const void* pData, DWORD dwLength, DWORD* pWritten, OVERLAPPED* pOverlapped,
                               DWORD dwTimeout)
{
    // The answer is read as it comes, not after the listener's pause.
    EndIdlePause();
    return CCommWorkerFtdi::Write(pData, dwLength, pWritten, pOverlapped, dwTimeout);
}

void CCommWorkerFtdiEx::EndIdlePause()
{
    if (m_hPauseEnd != nullptr)
        SetEvent(m_hPauseEnd);
}

UINT CCommWorkerFtdiEx::ListenerThread(LPVOID pParam)
{
    static_cast<CCommWorkerFtdiEx*>(pParam)->Listen();
    return 0;
}

void CCommWorkerFtdiEx::Listen()
{
    // Set before the first port call, so that this thread's codes do not overwrite the last error.
    m_dwListenerThreadId = GetCurrentThreadId();
    OVERLAPPED ov;
    ov.hEvent = m_hListenerEvent;
    if (WaitEvent(&ov, INFINITE) == 0) {
        m_bListening = 1;
        for (;;) {
            const HANDLE waits[2] = {m_hStop, m_hListenerEvent};
            // The stop event is first in the array: when both are signalled the lower index is
            // reported, so a stop wins over waiting data.
            if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
                break;
            const DWORD dwType = GetEventType();
            bool bOnlyIdleRecords = false;
            if ((dwType & EV_RXCHAR) != 0 && !HandleChunk(&bOnlyIdleRecords))
                break;
            // Before and after a ride the bike streams on for nobody: a
            // chunk at a time would wake this thread thirty times a second.
            // A chunk with anything else (an answer, a transfer) is followed
            // by no pause; a write or the ride's start ends one.
            if (bOnlyIdleRecords) {
                const HANDLE pause[2] = {m_hStop, m_hPauseEnd};
                const DWORD dwPause = m_dwIdleStreamPause.load();
                CMorvexCommunication* pComm = m_pHolder != nullptr ? m_pHolder->GetCommunication() : nullptr;
                const bool bDropped = pComm != nullptr && !pComm->TakesUnwatchedRecords();
                m_bResting = true;
                // The pause is doubled only below INFINITE / 2, so the product cannot wrap and
                // INFINITE stays INFINITE. The default 50 ms becomes 100 ms when the records are
                // dropped.
                const DWORD dwRest =
                    WaitForMultipleObjects(2, pause, FALSE, bDropped && dwPause < INFINITE / 2 ? 2 * dwPause : dwPause);
                m_bResting = false;
                if (dwRest == WAIT_OBJECT_0)
                    break;
            }
            ov = OVERLAPPED {};
            ov.hEvent = m_hListenerEvent;
            if (WaitEvent(&ov, INFINITE) != 0) {
                m_bListening = 0;
                break;
            }
        }
    }
    // Setting the mask ends a wait still pending on the record before the
    // record goes.
    try {
        SetMask(GetEventMask());
    } catch (CException* e) {
        e->Delete();
    }
    m_dwListenerThreadId = 0;
    SetEvent(m_hStopped);
}

// Reads what the port holds, at most ChunkSize bytes, and parses it under the device mutex. False
// comes only from the wait for the mutex; an abandoned chunk or an absent communication object
// still answers true.
bool CCommWorkerFtdiEx::HandleChunk(bool* pOnlyIdleRecords)
{
    *pOnlyIdleRecords = false;
    if (m_pDeviceMutex != nullptr) {
        // The stop event is waited for as well, so a thread that holds the device mutex can close
        // the port without a deadlock.
        const HANDLE waits[2] = {m_pDeviceMutex->m_hObject, m_hStop};
        const DWORD w = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        // An abandoned mutex is ours too and must be given back.
        if (w != WAIT_OBJECT_0 && w != WAIT_ABANDONED_0)
            return false;
    }
    // Fetched anew for each chunk, under the mutex when there is one.
    CMorvexCommunication* pComm = m_pHolder != nullptr ? m_pHolder->GetCommunication() : nullptr;
    if (pComm != nullptr) {
        BYTE* pRaw = pComm->RawBuffer();
        DWORD dwRead = 0;
        // The code is not needed: a failed read leaves dwRead at 0 and the loop does not run.
        Read(pRaw, ChunkSize, &dwRead, nullptr, INFINITE);
        pComm->m_nLastReadCount = static_cast<int>(dwRead);
        // A full chunk puts this zero at index 25000, so the raw buffer must hold at least one
        // byte more than ChunkSize.
        pRaw[dwRead] = 0;
        // The listener rests only if every finished message was an idle record: 3 of 3 rests, 2 of
        // 3 does not, nor does a chunk with only part of a message. A full chunk does not rest
        // either, as more may be waiting.
        int nMessages = 0;
        int nIdleRecords = 0;
        for (DWORD i = 0; i < dwRead; ++i) {
            // Reading the flag also clears it, so one request drops the rest of one chunk.
            if (m_bAbortChunk.exchange(0) != 0)
                break;
            // Checked for each byte, so a change in the middle of a chunk counts from the next
            // byte. Skipped bytes are not parsed later.
            if (!pComm->m_bActive || pComm->m_bBusy || pComm->m_bDetaching)
                continue;
            // The parser fills the slot directly, and the ring moves only after a finished
            // message, so a message split over two chunks goes on in the same slot.
            CommPacketSlot* pSlot = pComm->CurrentSlot();
            if (pComm->ParseByte(pRaw[i], pSlot->words, pSlot->records, &m_dwParserState) != 1)
                continue;
            const int nCount = pComm->m_nLastReadCount;
            ++nMessages;
            if (pSlot->words[2] == COMMMSG_LIVE_SAMPLES && !pComm->IsWatchingStream())
                ++nIdleRecords;
            // A message answered with 0 is not posted, but its slot is still passed over.
            if (pComm->ProcessMessage(pSlot, nCount) != 0)
                pComm->PostPacket(pSlot, nCount, TRUE);
            pComm->AdvanceRing();
        }
        // What this wake-up found goes to the page with one message.
        pComm->PostWaitingPacket();
        *pOnlyIdleRecords = nMessages > 0 && nIdleRecords == nMessages && dwRead < ChunkSize;
    }
    if (m_pDeviceMutex != nullptr)
        m_pDeviceMutex->Unlock();
    return true;
}
