/*
 * Stores the device mutex and holder that a transport worker needs.
 */
#include "device/CCommWorker.h"

IMPLEMENT_DYNCREATE(CCommWorker, CObject)

void CCommWorker::Init(CMutex* pDeviceMutex, CComHelper* pHolder)
{
    m_pDeviceMutex = pDeviceMutex;
    m_pHolder = pHolder;
}
