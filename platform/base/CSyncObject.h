#pragma once
// The framework's synchronisation objects, each over a kernel object from
// KernelObject.h, so that any of them can be waited on with the others.
// A failed creation (a name taken by another kind of object, an unusable
// lock folder for a named mutex) throws CInvalidArgException.

#include "platform/base/CObject.h"
#include "platform/base/KernelObject.h"

class CSyncObject : public CObject {
    DECLARE_DYNAMIC(CSyncObject)
public:
    ~CSyncObject() override;

    operator HANDLE() const { return m_hObject; }

    // TRUE when the object was taken within the timeout. An abandoned mutex
    // counts: the caller then owns it and must unlock it.
    virtual BOOL Lock(DWORD dwTimeout = INFINITE);
    virtual BOOL Unlock() = 0;
    virtual BOOL Unlock(LONG lCount, LPLONG lpPrevCount = NULL);

    HANDLE m_hObject = NULL;

protected:
    explicit CSyncObject(LPCTSTR pstrName);
    // Takes the new kernel object's handle; throws when there is none.
    void Attach(HANDLE hObject);
};

// Auto-reset unless bManualReset; bInitiallyOwn makes it start signalled.
class CEvent : public CSyncObject {
    DECLARE_DYNAMIC(CEvent)
public:
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = NULL,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = NULL);

    BOOL SetEvent();
    BOOL PulseEvent();
    BOOL ResetEvent();

    using CSyncObject::Unlock;
    // An event is not owned: nothing to give back.
    BOOL Unlock() override;
};

// Recursive and owned by a thread; Lock takes a timeout.
class CMutex : public CSyncObject {
    DECLARE_DYNAMIC(CMutex)
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCTSTR lpszName = NULL,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = NULL);

    using CSyncObject::Unlock;
    BOOL Unlock() override;
};

// A recursive in-process lock. Built on the same mutex as CMutex, so
// Lock also takes a timeout and an Unlock by a thread that does not hold
// it fails instead of breaking the lock.
class CCriticalSection : public CSyncObject {
    DECLARE_DYNAMIC(CCriticalSection)
public:
    CCriticalSection();

    using CSyncObject::Unlock;
    BOOL Unlock() override;
};

class CSemaphore : public CSyncObject {
    DECLARE_DYNAMIC(CSemaphore)
public:
    explicit CSemaphore(LONG lInitialCount = 1, LONG lMaxCount = 1, LPCTSTR pstrName = NULL,
                        LPSECURITY_ATTRIBUTES lpsaAttributes = NULL);

    BOOL Unlock() override;
    BOOL Unlock(LONG lCount, LPLONG lpPrevCount = NULL) override;
};
