#pragma once
// Scoped locks over CSyncObjects: what a lock took is given back when the
// lock is destroyed.

#include "platform/base/CSyncObject.h"

#include <vector>

class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();

    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    // TRUE when the object is held. Locking a lock that already holds its
    // object does nothing, so one Unlock always balances.
    BOOL Lock(DWORD dwTimeOut = INFINITE);
    BOOL Unlock();
    BOOL Unlock(LONG lCount, LPLONG lpPrevCount = NULL);
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};

// Waits on several objects at once. Every object needs a kernel handle;
// the message-queue wake mask of the framework's version is not offered.
class CMultiLock {
public:
    CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock = FALSE);
    ~CMultiLock();

    CMultiLock(const CMultiLock&) = delete;
    CMultiLock& operator=(const CMultiLock&) = delete;

    // The wait's result: WAIT_OBJECT_0 (+ index when not bWaitForAll),
    // WAIT_ABANDONED_0 + index, WAIT_TIMEOUT or WAIT_FAILED. The objects
    // taken are marked locked.
    DWORD Lock(DWORD dwTimeOut = INFINITE, BOOL bWaitForAll = TRUE);
    // Gives back every object this lock holds.
    BOOL Unlock();
    BOOL Unlock(LONG lCount, LPLONG lpPrevCount = NULL);
    BOOL IsLocked(DWORD dwItem) const;

private:
    std::vector<CSyncObject*> m_objects;
    std::vector<HANDLE> m_handles;
    std::vector<bool> m_locked;
};
