/*
 * Keeps the communication definitions as child objects, passes calls on to them, and guards a map
 * from serial numbers to workers. ResetToDefaults makes the children from the Definitions table,
 * and until it has run the forwarding calls reach nothing. ForEachDefinition carries most of the
 * forwarding, while device refreshes meet in RefreshAndAnnounce, which updates the tree and
 * broadcasts. The worker map is independent of the children and is used under m_mutex.
 */
#include "config/CMOMVX_Communications.h"

#include "model/BroadcastUpdate.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "platform/base/CSingleLock.h"

IMPLEMENT_DYNCREATE(CMOMVX_Communications, CMorvexObj)

CMOMVX_Communications* g_pMOMVX_Communications = nullptr;

// The row order becomes the child order, and so the order in which the definitions are called.
const CMOMVX_Communications::DefinitionRow CMOMVX_Communications::Definitions[2] = {
    {"USBTYPE_FTDI", 1, 1132, 12080},
    {"USBTYPE_HID", 2, 1133, 12081},
};

namespace {

void RefillTree()
{
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
}

}

CMOMVX_Communications::CMOMVX_Communications()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(0, 1);
    // The table size has to be set while the map is still empty.
    m_workers.InitHashTable(17);
    // The newest instance takes the global, even when another one still lives.
    g_pMOMVX_Communications = this;
}

CMOMVX_Communications::~CMOMVX_Communications()
{
    if (g_pMOMVX_Communications == this)
        g_pMOMVX_Communications = nullptr;
    // Emptying the map drops borrowed pointers and deletes no worker. The lock is released at the
    // end of this body, before the mutex member itself is destroyed.
    CSingleLock lock(&m_mutex, TRUE);
    m_workers.RemoveAll();
}

void CMOMVX_Communications::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_Communications::ResetToDefaults(BOOL bRefillTree)
{
    RemoveAllChildren(TRUE);
    for (const DefinitionRow& row : Definitions) {
        CMorvexObj* pDefinition = CreateObjectByTypeId(row.nTypeId, row.lpszName);
        if (pDefinition == nullptr)
            continue;
        // Each definition is initialised, then given its parent, then loaded, so that Load already
        // runs inside the tree.
        pDefinition->Init();
        InsertChild(pDefinition, -1, TRUE);
        pDefinition->Load(-1);
    }
    if (bRefillTree)
        RefillTree();
}

void CMOMVX_Communications::ReloadCommunications(BOOL bRefillTree)
{
    ResetToDefaults(bRefillTree);
}

template <class Visit> void CMOMVX_Communications::ForEachDefinition(Visit visit) const
{
    // The cast goes sideways from CMorvexObj to the interface, so a child that does not implement
    // it is skipped. A visitor must not remove children: the next one would slide into an index
    // already passed.
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pDefinition = dynamic_cast<CMOCommunicationDefinition*>(ChildAt(i)))
            visit(*pDefinition);
    }
}

int CMOMVX_Communications::StartCommunications(HWND hWnd)
{
    ForEachDefinition([hWnd](CMOCommunicationDefinition& definition) { definition.Start(hWnd); });
    return 1;
}

void CMOMVX_Communications::StopAll()
{
    ForEachDefinition([](CMOCommunicationDefinition& definition) { definition.Stop(); });
}

void CMOMVX_Communications::SetOwnerAll(void* pOwner)
{
    ForEachDefinition([pOwner](CMOCommunicationDefinition& definition) { definition.SetOwner(pOwner); });
}

void CMOMVX_Communications::ClearOwnerAll()
{
    ForEachDefinition([](CMOCommunicationDefinition& definition) { definition.ClearOwner(); });
}

int CMOMVX_Communications::NotifyDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber,
                                              void* pConnection, DWORD dwEvent, BOOL bNotify)
{
    // A copy: a definition's handling may free the caller's text.
    const CString serial(lpszSerialNumber != nullptr ? lpszSerialNumber : "");
    ForEachDefinition([&](CMOCommunicationDefinition& definition) {
        definition.OnDeviceChange(wVendorId, wProductId, serial, pConnection, dwEvent, bNotify);
    });
    return 1;
}

int CMOMVX_Communications::IsOwnDeviceAll(const CMOMVX_Device* pDevice)
{
    ForEachDefinition([pDevice](CMOCommunicationDefinition& definition) { definition.IsOwnDevice(pDevice); });
    return 1;
}

int CMOMVX_Communications::RecheckDefinitions(BOOL bFlag)
{
    return RefreshAndAnnounce(bFlag, FALSE);
}

int CMOMVX_Communications::RescanDevices(BOOL bForce)
{
    return RefreshAndAnnounce(FALSE, bForce);
}

int CMOMVX_Communications::RefreshAndAnnounce(BOOL bFlag, BOOL bForce)
{
    BOOL bChanged = FALSE;
    // There is no early exit, so a change in the first definition does not keep the second from
    // refreshing. Two changes still give one refill and one broadcast.
    ForEachDefinition([&](CMOCommunicationDefinition& definition) {
        if (definition.RefreshDevices(bFlag) != 0)
            bChanged = TRUE;
    });
    if (!bChanged && !bForce)
        return 0;
    RefillTree();
    BroadcastUpdate(FALSE, -1, -1, UpdDevicesChanged);
    return 1;
}

int CMOMVX_Communications::IsDevicePresentAll(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber)
{
    // The first definition that has the device answers.
    for (int i = 0; i < GetChildCount(); ++i) {
        // A loop of its own, because ForEachDefinition cannot stop at the first hit.
        auto* pDefinition = dynamic_cast<CMOCommunicationDefinition*>(ChildAt(i));
        if (pDefinition != nullptr && pDefinition->IsDevicePresent(wVendorId, wProductId, lpszSerialNumber) != 0)
            return 1;
    }
    return 0;
}

void CMOMVX_Communications::SetWorker(UINT nSerialNumber, CCommWorker* pWorker)
{
    CSingleLock lock(&m_mutex, TRUE);
    // A second worker under the same number replaces the first entry.
    m_workers.SetAt(nSerialNumber, pWorker);
}

void CMOMVX_Communications::RemoveWorker(UINT nSerialNumber)
{
    CSingleLock lock(&m_mutex, TRUE);
    m_workers.RemoveKey(nSerialNumber);
}

void CMOMVX_Communications::RemoveWorkerOfPerson(int nSerialNumber)
{
    // A negative number converts to the same key each time: -1 becomes 0xFFFFFFFF.
    RemoveWorker(static_cast<UINT>(nSerialNumber));
}

CCommWorker* CMOMVX_Communications::LookupWorker(UINT nSerialNumber)
{
    // This lock ends on return and does not protect the worker afterwards. A caller that goes on
    // to use the pointer holds GetMutex around both steps; the same thread may take the mutex
    // again here.
    CSingleLock lock(&m_mutex, TRUE);
    CCommWorker* pWorker = nullptr;
    return m_workers.Lookup(nSerialNumber, pWorker) ? pWorker : nullptr;
}

int CMOMVX_Communications::GetWorkerCount()
{
    CSingleLock lock(&m_mutex, TRUE);
    return static_cast<int>(m_workers.GetCount());
}
