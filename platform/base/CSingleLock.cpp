/*
 * Ties ownership of synchronization objects to a scope: the destructors release whatever is still
 * marked as held. One class tracks a single object with a flag; the other waits on several handles
 * at once and keeps one flag per object, so that unlocking touches just those it acquired.
 */
#include "platform/base/CSingleLock.h"

#include "platform/base/CException.h"

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject)
{
    if (pObject == NULL)
        AfxThrowInvalidArgException();
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD dwTimeOut)
{
    // A repeated call while held does not lock the object again, so one Unlock balances it.
    if (!m_bAcquired)
        m_bAcquired = m_pObject->Lock(dwTimeOut);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    // A failed release leaves the flag set, so a later call or the destructor tries again.
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lpPrevCount)
{
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock(lCount, lpPrevCount);
    return !m_bAcquired;
}

CMultiLock::CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock)
{
    if (ppObjects == NULL || dwCount == 0 || dwCount > MAXIMUM_WAIT_OBJECTS)
        AfxThrowInvalidArgException();
    for (DWORD i = 0; i < dwCount; ++i) {
        if (ppObjects[i] == NULL || ppObjects[i]->m_hObject == NULL)
            AfxThrowInvalidArgException();
        m_objects.push_back(ppObjects[i]);
        m_handles.push_back(ppObjects[i]->m_hObject);
    }
    m_locked.assign(dwCount, false);
    if (bInitialLock)
        Lock();
}

CMultiLock::~CMultiLock()
{
    Unlock();
}

DWORD CMultiLock::Lock(DWORD dwTimeOut, BOOL bWaitForAll)
{
    const DWORD count = static_cast<DWORD>(m_handles.size());
    const DWORD result = WaitForMultipleObjects(count, m_handles.data(), bWaitForAll, dwTimeOut);
    // An index equal to count means nothing was acquired, as after a timeout or failed wait. An
    // abandoned mutex still counts as owned: with three handles, WAIT_ABANDONED_0 + 1 marks item
    // 1.
    DWORD index = count;
    if (result < WAIT_OBJECT_0 + count)
        index = result - WAIT_OBJECT_0;
    else if (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + count)
        index = result - WAIT_ABANDONED_0;
    if (index < count) {
        if (bWaitForAll)
            m_locked.assign(count, true);
        else
            m_locked[index] = true;
    }
    return result;
}

BOOL CMultiLock::Unlock()
{
    // Stays TRUE when nothing is held; one failed release makes it FALSE, but the loop still tries
    // the rest.
    BOOL all = TRUE;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_locked[i]) {
            m_locked[i] = !m_objects[i]->Unlock();
            all = all && !m_locked[i];
        }
    }
    return all;
}

BOOL CMultiLock::Unlock(LONG lCount, LPLONG lpPrevCount)
{
    BOOL all = TRUE;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_locked[i]) {
            m_locked[i] = !m_objects[i]->Unlock(lCount, lpPrevCount);
            all = all && !m_locked[i];
        }
    }
    return all;
}

BOOL CMultiLock::IsLocked(DWORD dwItem) const
{
    if (dwItem >= m_locked.size())
        AfxThrowInvalidArgException();
    return m_locked[dwItem] ? TRUE : FALSE;
}
