#include "device/CComHelper.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "model/MorvexHelpers.h"
#include "platform/base/CSyncObject.h"

#include <cerrno>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CComHelper, CObject)

namespace {

// A serial number is a non-zero decimal number and nothing else.
bool IsUsableSerialNumber(const CString& strSerial)
{
    LPCTSTR psz = strSerial;
    if (psz == nullptr || *psz == '\0')
        return false;
    for (LPCTSTR p = psz; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    errno = 0;
    const unsigned long long nValue = std::strtoull(psz, nullptr, 10);
    return errno == 0 && nValue != 0 && nValue <= 0xFFFFFFFFull;
}

// The collection's mutex, then the device mutex; released in reverse.
class CCommunicationLocks {
public:
    CCommunicationLocks(CMutex* pDeviceMutex, bool bCollection) : m_pDeviceMutex(pDeviceMutex)
    {
        if (bCollection && g_pMOMVX_Communications != nullptr) {
            m_pCollectionMutex = &g_pMOMVX_Communications->GetMutex();
            m_pCollectionMutex->Lock(INFINITE);
        }
        if (m_pDeviceMutex != nullptr)
            m_pDeviceMutex->Lock(INFINITE);
    }
    ~CCommunicationLocks() { Release(); }
    CCommunicationLocks(const CCommunicationLocks&) = delete;
    CCommunicationLocks& operator=(const CCommunicationLocks&) = delete;

    void Release()
    {
        if (m_pDeviceMutex != nullptr)
            m_pDeviceMutex->Unlock();
        if (m_pCollectionMutex != nullptr)
            m_pCollectionMutex->Unlock();
        m_pDeviceMutex = nullptr;
        m_pCollectionMutex = nullptr;
    }

private:
    CMutex* m_pDeviceMutex;
    CMutex* m_pCollectionMutex = nullptr;
};

} // namespace

CComHelper::CComHelper() : m_pCommunication(new CMorvexCommunication) {}

CComHelper::~CComHelper()
{
    Close();
}

BOOL CComHelper::Open(CMutex* pDeviceMutex, CWnd* pTargetWindow, CMorvexObj* pTargetPerson, CMOMVX_Device* pDevice,
                      int nMode)
{
    if (pDevice == nullptr)
        return FALSE;
    // The previous object goes under the new device's lock: the old device
    // may be gone already.
    m_pDeviceMutex = pDeviceMutex;
    m_nMode = nMode;
    Close();
    if (!IsUsableSerialNumber(pDevice->m_strSerialNumber))
        return FALSE;
    m_pDeviceMutex = pDeviceMutex;

    BOOL bOpened = FALSE;
    {
        CCommunicationLocks locks(m_pDeviceMutex, true);
        CRuntimeClass* pClass = GetDeviceClassByType(pDevice->m_strDeviceType);
        if (pClass != nullptr && pClass->IsDerivedFrom(RUNTIME_CLASS(CMorvexCommunication))) {
            m_pCommunication = static_cast<CMorvexCommunication*>(pClass->CreateObject());
            if (m_pCommunication != nullptr) {
                m_pCommunication->Attach(m_pDeviceMutex, this, pTargetWindow, pTargetPerson, pDevice, nMode);
                bOpened = m_pCommunication->Open();
            }
        }
    }
    if (!bOpened) {
        Close();
        return FALSE;
    }
    return TRUE;
}

BOOL CComHelper::Close()
{
    // Without a device mutex nothing else can be using the object.
    CCommunicationLocks locks(m_pDeviceMutex, m_pDeviceMutex != nullptr);
    if (m_pCommunication != nullptr) {
        if (!m_pCommunication->m_bClosing.load())
            m_pCommunication->StopAcquisition(TRUE);
        delete m_pCommunication;
        m_pCommunication = nullptr;
    }
    locks.Release();
    // The mutex belongs to the device record, which may go once the object
    // is closed: a later Close or the destructor must not reach it.
    m_pDeviceMutex = nullptr;
    return TRUE;
}
