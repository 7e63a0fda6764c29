#include "platform/base/CWinThread.h"

#include "platform/base/CException.h"
#include "platform/base/LastError.h"

#include <system_error>
#include <utility>

IMPLEMENT_DYNAMIC(CWinThread, CObject)

namespace {

// Thrown by AfxEndThread, caught where the thread function was called.
struct EndThreadRequest {
    UINT exitCode;
    BOOL deleteObject;
};

thread_local bool t_inWinThread = false;
// Set when a thread's own object is destroyed on it, so that nothing
// touches the object afterwards.
thread_local bool t_objectGone = false;

} // namespace

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id()) {
            m_thread.detach();
            t_objectGone = true;
        } else {
            kernel_detail::CancelThread(m_kernel);
            m_thread.join();
        }
    }
    if (m_hThread != NULL)
        CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT, LPSECURITY_ATTRIBUTES)
{
    if (m_hThread != NULL || m_pfnThreadProc == nullptr) {
        SetLastError(m_hThread != NULL ? ERROR_INVALID_FUNCTION : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Held by one extra suspension until m_thread is set: a quick thread
    // could otherwise delete this object while std::thread still writes it.
    const bool suspended = (dwCreateFlags & CREATE_SUSPENDED) != 0;
    kernel_detail::ObjectRef kernel;
    DWORD threadId = 0;
    HANDLE h = kernel_detail::CreateThreadObject(suspended ? 2 : 1, &threadId, &kernel);
    try {
        m_thread = std::thread(&CWinThread::ThreadMain, this, kernel);
    } catch (const std::system_error&) {
        CloseHandle(h);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    m_hThread = h;
    m_nThreadID = threadId;
    m_kernel = std::move(kernel);
    ::ResumeThread(h);  // the object may be gone from here on
    return TRUE;
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

int CWinThread::GetThreadPriority()
{
    return ::GetThreadPriority(m_hThread);
}

BOOL CWinThread::SetThreadPriority(int nPriority)
{
    return ::SetThreadPriority(m_hThread, nPriority);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

void CWinThread::ThreadMain(CWinThread* pThread, kernel_detail::ObjectRef kernel)
{
    // Cancelled: the object is being destroyed and must not be touched.
    if (!kernel_detail::ThreadStarting(kernel)) {
        kernel_detail::ThreadFinished(kernel, 0);
        return;
    }
    t_inWinThread = true;
    DWORD exitCode = 0;
    BOOL deleteObject = TRUE;
    try {
        exitCode = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    } catch (const EndThreadRequest& request) {
        exitCode = request.exitCode;
        deleteObject = request.deleteObject;
    }
    t_inWinThread = false;
    // Without auto-delete the owner may delete the object as soon as the
    // handle is signalled, so the object is finished with before that.
    if (deleteObject && !t_objectGone)
        pThread->Delete();
    kernel_detail::ThreadFinished(kernel, exitCode);
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (pfnThreadProc == nullptr)
        AfxThrowInvalidArgException();
    auto* pThread = new CWinThread(pfnThreadProc, pParam);
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return NULL;
    }
    pThread->SetThreadPriority(nPriority);
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0)
        pThread->ResumeThread();
    return pThread;
}

void AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    if (!t_inWinThread)
        AfxThrowInvalidArgException();
    throw EndThreadRequest{nExitCode, bDelete};
}
