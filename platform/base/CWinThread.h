#pragma once
// Worker threads in the framework's shape, on std::thread.
//
// AfxBeginThread runs pfnThreadProc(pParam) on a new thread; the return
// value is the thread's exit code. m_hThread is a kernel handle that is
// signalled when the thread ends. Threads are never killed: a worker ends
// by returning, typically when its stop event is set, and its owner waits
// on m_hThread.
//
// With m_bAutoDelete (the default) the object deletes itself when the
// thread ends, so the caller must not touch it afterwards, nor delete it.
// To wait for the thread and read its exit code, start it suspended, clear
// m_bAutoDelete, resume it, wait on m_hThread, then delete the object.
// Deleting a running thread's object from another thread waits for the
// thread to end; an object whose thread was never resumed can always be
// deleted, and its thread then never runs. The thread may also delete its
// own object.

#include "platform/base/CObject.h"
#include "platform/base/KernelObject.h"

#include <thread>

using AFX_THREADPROC = UINT (*)(LPVOID);

class CWinThread : public CObject {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    // Starts the thread, suspended with CREATE_SUSPENDED. The stack size
    // and security attributes are ignored. FALSE when it was started
    // already or the system refuses a thread.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0,
                      LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
    // The previous suspend count. With m_bAutoDelete, the object may be
    // gone once this returns.
    DWORD ResumeThread();
    int GetThreadPriority();
    BOOL SetThreadPriority(int nPriority);

    // Deletes the object when m_bAutoDelete is set.
    virtual void Delete();

    operator HANDLE() const { return m_hThread; }

    HANDLE m_hThread = NULL;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;

private:
    static void ThreadMain(CWinThread* pThread, kernel_detail::ObjectRef kernel);

    std::thread m_thread;
    kernel_detail::ObjectRef m_kernel;
};

// Starts pfnThreadProc(pParam) at nPriority; CREATE_SUSPENDED in
// dwCreateFlags leaves it suspended until ResumeThread. NULL when no
// thread could be started.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

// Ends the calling CWinThread thread with nExitCode, unwinding its stack
// (so a catch (...) in the thread function would stop it). bDelete FALSE
// keeps the object even with m_bAutoDelete. Throws CInvalidArgException
// on a thread CWinThread did not start.
[[noreturn]] void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
