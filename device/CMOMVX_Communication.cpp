/*
 * Turns USB arrivals and removals into device objects in the list behind g_pMOMVX_Devices. A
 * refresh compares the serial numbers attached now with that list and sends one notice per
 * difference, through g_pMOMVX_Communications when it exists and otherwise straight to the
 * definition. The list itself is changed in HandleDeviceChange, which the OnDeviceChange of both
 * models calls with its own USB type. Init has to come before a refresh, because RefreshDevicesOf
 * does nothing until the driver is marked as loaded. The serial lister and the sysfs root are
 * static and so shared by all definitions.
 */
#include "device/CMOMVX_Communication.h"

#include "device/CHIDDeviceList.h"
#include "model/BroadcastUpdate.h"
#include "config/CMOMVX_Devices.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/CRegistryStringValue.h"
#include "platform/base/CSingleLock.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/devices/FtdiRegistryProvider.h"
#include "platform/devices/HidApi.h"
#include "session/CMOPerson.h"
#include "session/CPersonCommunication.h"

#include <cstdlib>
#include <memory>

// Run-time creation needs constructors that can be called without arguments; the default arguments
// of the three constructors provide for that.
IMPLEMENT_DYNCREATE(CMOMVX_Communication, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_CommunicationFtdi, CMOMVX_Communication)
IMPLEMENT_DYNCREATE(CMOMVX_CommunicationHid, CMOMVX_Communication)

namespace {

// One lister serves both models, so an installed one has to tell them apart by the ids it is
// given. The local static is built on first use, which makes it usable even during static
// initialisation.
CMOMVX_Communication::SerialLister& InstalledLister()
{
    static CMOMVX_Communication::SerialLister lister;
    return lister;
}

// Empty stands for the system's tree. The listing reads it on each call, but the registry provider
// gets it only in LoadDriver, so a test root has to be set before Init to reach both.
CString g_strSysfsRoot;

// Null for the system's own tree.
LPCTSTR SysfsRoot()
{
    // The pointer refers to the buffer of g_strSysfsRoot and holds only until that string is next
    // assigned.
    return g_strSysfsRoot.IsEmpty() ? nullptr : g_strSysfsRoot.GetString();
}

// A person's worker entry goes through whichever collection exists; the
// collection lies below the persons, so the entry is handed over here.
class CCommunicationsPersonRegistry : public CPersonWorkerRegistry {
public:
    void RemoveWorkerOfPerson(int nSerialNumber) override
    {
        // The global is looked up on each call, so the registry can be installed before the
        // collection exists; until then the request does nothing.
        if (g_pMOMVX_Communications != nullptr)
            g_pMOMVX_Communications->RemoveWorkerOfPerson(nSerialNumber);
    }
};

CCommunicationsPersonRegistry g_personRegistry;
// The comma expression registers the object as a side effect of initialising the flag.
// g_personRegistry has to stay above this line, since objects in one source file are initialised
// in the order of their definitions.
const bool g_bPersonRegistryInstalled = (CPersonWorkerRegistry::Set(&g_personRegistry), true);

// Conversion stops at the first character that is not a digit: "12345678A" gives 12345678, while
// "A123", an empty text and null give 0.
DWORD SerialNumberOf(LPCTSTR lpszSerialNumber)
{
    // Leading digits, as the device names give them.
    return static_cast<DWORD>(std::atoi(lpszSerialNumber != nullptr ? lpszSerialNumber : ""));
}

BOOL IsListed(const CStringArray& list, LPCTSTR lpszSerialNumber)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i].CompareNoCase(lpszSerialNumber) == 0)
            return TRUE;
    }
    return FALSE;
}

// Null tells the caller that the child is of another kind. The comparison with the exact type
// number is what permits the static_cast, so a subclass with its own number would not be found
// here.
CMOMVX_Device* DeviceChild(CMOMVX_Devices* pDevices, int nIndex)
{
    CMorvexObj* pChild = pDevices->ChildAt(nIndex);
    if (pChild == nullptr || pChild->GetTypeId() != CMOMVX_Device::TypeId)
        return nullptr;
    return static_cast<CMOMVX_Device*>(pChild);
}

CMOMVX_Device* FindConnected(CMOMVX_Devices* pDevices, LPCTSTR lpszSerialNumber, WORD wVendorId, WORD wProductId)
{
    for (int i = 0; i < pDevices->GetChildCount(); ++i) {
        CMOMVX_Device* pDevice = DeviceChild(pDevices, i);
        if (pDevice != nullptr && pDevice->IsConnection(lpszSerialNumber, wVendorId, wProductId))
            return pDevice;
    }
    return nullptr;
}

// The main frame's device mutex, when there is a main frame's list.
class CDeviceListLock {
public:
    // Without an installed list nothing is locked and the object is an empty guard. Otherwise the
    // wait has no time limit, and the mutex is held until the guard leaves its scope.
    CDeviceListLock()
    {
        if (CHIDDeviceList::GetInstalled() != nullptr) {
            m_pLock = std::make_unique<CSingleLock>(&CHIDDeviceList::GetInstalled()->GetMutex());
            m_pLock->Lock(INFINITE);
        }
    }

private:
    std::unique_ptr<CSingleLock> m_pLock;
};

void RefillTree()
{
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
}

// The last argument is TRUE on both ways, so a removal found by a refresh is also broadcast.
void Notify(CMOMVX_Communication* pSelf, WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber,
            void* pConnection, DWORD dwEvent)
{
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->NotifyDeviceChange(wVendorId, wProductId, lpszSerialNumber, pConnection, dwEvent,
                                                    TRUE);
    else
        pSelf->OnDeviceChange(wVendorId, wProductId, lpszSerialNumber, pConnection, dwEvent, TRUE);
}

// The first person (any depth, pre-order) whose device serial text is the
// given one.
CMOPerson* FindPersonOfSerial(CMorvexObj* pNode, const CString& serial)
{
    // Accepts a null root, so callers need not check the tree first. A person who does not match
    // is still searched for children.
    if (pNode == nullptr)
        return nullptr;
    if (CMOPerson* pPerson = dynamic_cast<CMOPerson*>(pNode)) {
        if (pPerson->m_strDeviceID.CompareNoCase(serial) == 0)
            return pPerson;
    }
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        if (CMOPerson* pFound = FindPersonOfSerial(pNode->ChildAt(i), serial))
            return pFound;
    }
    return nullptr;
}

}

// --- The definition base ----------------------------------------------------------

CMOMVX_Communication::CMOMVX_Communication(int nTypeId, LPCTSTR lpszName)
    : CMorvexObj(nTypeId, lpszName, MOSTYLE_COUNTED)
{
    SetImages(2, 3);
}

CMOMVX_Communication::~CMOMVX_Communication() = default;

void CMOMVX_Communication::Init(CMOInitInfo* pInfo)
{
    CMorvexObj::Init(pInfo);
    // The flag stays FALSE when binding fails, and each later refresh then answers 0 without
    // listing anything.
    if (LoadDriver())
        m_bDriverLoaded = TRUE;
}

void CMOMVX_Communication::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

int CMOMVX_Communication::Start(HWND)
{
    // The result is dropped: Start answers 1 even when nothing was attached or the refresh did not
    // run.
    RefreshDevices(TRUE);
    return 1;
}

int CMOMVX_Communication::OnDeviceChange(WORD, WORD, LPCTSTR, void*, DWORD, BOOL)
{
    return 1;
}

int CMOMVX_Communication::IsOwnDevice(const CMOMVX_Device*)
{
    return 1;
}

int CMOMVX_Communication::RefreshDevices(BOOL)
{
    return 1;
}

int CMOMVX_Communication::IsDevicePresent(WORD, WORD, LPCTSTR)
{
    return 0;
}

// Enumerates the transport anew on each call instead of looking at the device list, so the answer
// holds for the moment of the call only.
int CMOMVX_Communication::IsListedNow(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber)
{
    CStringArray list;
    ListSerials(wVendorId, wProductId, list);
    return IsListed(list, lpszSerialNumber != nullptr ? lpszSerialNumber : "") ? 1 : 0;
}

void CMOMVX_Communication::SetSerialLister(SerialLister lister)
{
    InstalledLister() = std::move(lister);
}

int CMOMVX_Communication::ListAttached(WORD, WORD, CStringArray& list)
{
    list.RemoveAll();
    return 0;
}

int CMOMVX_Communication::ListSerials(WORD wVendorId, WORD wProductId, CStringArray& list)
{
    // Emptied here for the transports as well: the model-B ListAttached only appends, and without
    // this line old entries would count as attached.
    list.RemoveAll();
    if (const SerialLister& lister = InstalledLister())
        return lister(wVendorId, wProductId, list);
    return ListAttached(wVendorId, wProductId, list);
}

CString CMOMVX_Communication::TypeKeyOf(DWORD, WORD, WORD) const
{
    return CString();
}

CString CMOMVX_Communication::TypeNameOf(DWORD, WORD, WORD) const
{
    return CString();
}

// Answers 1 when at least one notice was sent, and 0 both when nothing differed and when the
// refresh could not run. Removals are handled before arrivals.
int CMOMVX_Communication::RefreshDevicesOf(WORD wVendorId, WORD wProductId, int nUsbType)
{
    if (!m_bDriverLoaded || g_pMOMVX_Devices == nullptr)
        return 0;
    int nExpected = 0;
    // A refresh entered while another is running, for instance from the handling of a notice,
    // finds 1 here and leaves at once, so the walks below are not nested.
    if (!m_bRefreshing.compare_exchange_strong(nExpected, 1))
        return 0;
    // Cleared on every way out, so that a thrown refresh does not stop all later ones.
    struct RefreshingScope {
        std::atomic<int>& flag;
        ~RefreshingScope() { flag = 0; }
    } refreshing{m_bRefreshing};
    CMOMVX_Devices* pDevices = g_pMOMVX_Devices;
    // Held over both loops and all their notices. The frame's mutex is taken inside it, so code
    // needing both has to take this one first. Declared after the flag's guard, it is released
    // before the flag is cleared.
    CSingleLock listLock(&pDevices->GetListMutex(), TRUE);
    BOOL bNotified = FALSE;

    CStringArray attached;
    // Both loops work on this one snapshot. A bike plugged in after this point is picked up by a
    // later refresh or its own notice.
    ListSerials(wVendorId, wProductId, attached);

    // Removals: the walk starts again after each, since the notice takes
    // the device out of the list.
    for (int i = 0; i < pDevices->GetChildCount();) {
        CMOMVX_Device* pDevice = DeviceChild(pDevices, i);
        // Stays in the list if it is no device object, belongs to other ids, or is still attached.
        // The ids are stored as DWORD and compared by their low 16 bits.
        if (pDevice == nullptr || static_cast<WORD>(pDevice->m_dwVendorID) != wVendorId ||
            static_cast<WORD>(pDevice->m_dwProductID) != wProductId || IsListed(attached, pDevice->m_strSerialNumber)) {
            ++i;
            continue;
        }
        // Copied before the notice, since pDevice may no longer exist afterwards; the code below
        // uses only these copies.
        const CString serial = pDevice->m_strSerialNumber;
        const DWORD dwSerialNumber = static_cast<DWORD>(pDevice->m_nSerialNumber);
        {
            // One lock spans the notice and the deletion, so a thread that takes the frame's mutex
            // does not see the state between them. The device object goes first, then its
            // connection.
            CDeviceListLock frameLock;
            Notify(this, wVendorId, wProductId, serial, nullptr, CMOMVX_Communications::DeviceRemoveComplete);
            if (nUsbType == USBTYPE_HID && CHIDDeviceList::GetInstalled() != nullptr)
                CHIDDeviceList::GetInstalled()->DeleteDevice(dwSerialNumber);
        }
        bNotified = TRUE;
        // A device no definition took away must not be met again and again.
        if (FindConnected(pDevices, serial, wVendorId, wProductId) != nullptr) {
            ++i;
            continue;
        }
        // Positions shift after a removal. With A, B, C listed and only A attached, B is removed
        // at 1, the walk restarts at 0, passes A and finds C at 1.
        i = 0;
    }

    // Arrivals of devices the device-type table knows.
    for (INT_PTR i = 0; i < attached.GetSize(); ++i) {
        const CString serial = attached[i];
        const DWORD dwSerialNumber = SerialNumberOf(serial);
        // Tested before CreateDevice, so that no connection is made for a bike that
        // HandleDeviceChange would turn away by the same test.
        if (!MatchDeviceType(dwSerialNumber, wVendorId, wProductId, static_cast<DWORD>(nUsbType)))
            continue;
        // Also covers a serial number listed twice: once the first notice has added the device,
        // the second entry is passed over.
        if (FindConnected(pDevices, serial, wVendorId, wProductId) != nullptr)
            continue;
        // CreateDevice requires this mutex; it stays held until the arrival has been handled.
        CDeviceListLock frameLock;
        void* pConnection = nullptr;
        if (nUsbType == USBTYPE_HID && CHIDDeviceList::GetInstalled() != nullptr)
            pConnection = CHIDDeviceList::GetInstalled()->CreateDevice(wVendorId, wProductId, dwSerialNumber);
        Notify(this, wVendorId, wProductId, serial, pConnection, CMOMVX_Communications::DeviceArrival);
        bNotified = TRUE;
    }

    return bNotified ? 1 : 0;
}

// Answers 1 only for an arrival that produced a device object; a removal answers 0 even when it
// succeeded. The connection is not used here, and bNotify affects removals only.
int CMOMVX_Communication::HandleDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber,
                                             void* /*pConnection*/, DWORD dwEvent, BOOL bNotify, int nUsbType)
{
    const CString serial(lpszSerialNumber != nullptr ? lpszSerialNumber : "");
    const DWORD dwSerialNumber = SerialNumberOf(serial);
    // Applies to removals too: a device the type table does not match for this USB type is ignored
    // in both directions.
    if (!MatchDeviceType(dwSerialNumber, wVendorId, wProductId, static_cast<DWORD>(nUsbType)))
        return 0;
    CMOMVX_Devices* pDevices = g_pMOMVX_Devices;
    if (pDevices == nullptr)
        return 0;

    if (dwEvent == CMOMVX_Communications::DeviceRemoveComplete) {
        // The broadcast needs both a device actually removed and bNotify; the tree is refilled in
        // either case.
        if (pDevices->RemoveConnectedDevice(serial, wVendorId, wProductId) && bNotify)
            BroadcastUpdate(FALSE, -1, -1, CMOMVX_Communications::UpdDevicesChanged);
        RefillTree();
        return 0;
    }
    if (dwEvent != CMOMVX_Communications::DeviceArrival)
        return 0;

    // A stale object of the same bike goes first; its removal broadcasts its own codes.
    pDevices->RemoveConnectedDevice(serial, wVendorId, wProductId);

    const CString typeName = TypeNameOf(dwSerialNumber, wVendorId, wProductId);
    CString caption;
    caption.Format("%s (%s)", typeName.GetString(), serial.GetString());
    CMorvexObj* pObject = CreateObjectByTypeId(CMOMVX_Device::TypeId, caption);
    CMOMVX_Device* pDevice = dynamic_cast<CMOMVX_Device*>(pObject);
    // Covers a failed creation as well as an object of another class; deleting null is harmless.
    if (pDevice == nullptr) {
        delete pObject;
        return 0;
    }
    {
        // The object enters the list before its fields are filled. For HID its own mutex is held
        // meanwhile, so a thread that takes that mutex finds the fields complete. The pointer lets
        // the lock be conditional yet last to the end of the block, before the broadcasts.
        std::unique_ptr<CSingleLock> pDeviceLock;
        if (nUsbType == USBTYPE_HID)
            pDeviceLock = std::make_unique<CSingleLock>(&pDevice->GetMutex(), TRUE);
        pDevices->InsertChild(pDevice, -1, TRUE);
        pDevice->Init();
        pDevice->m_nUSBType = nUsbType;
        // The device starts out assigned to no person: id 0, position -1 and empty names.
        pDevice->m_nPersonID = 0;
        pDevice->m_nPosition = -1;
        pDevice->m_strUserName.Empty();
        pDevice->m_strLastName.Empty();
        pDevice->m_strFirstName.Empty();
        pDevice->m_dwVendorID = wVendorId;
        pDevice->m_dwProductID = wProductId;
        pDevice->m_bIsCurrentDevice = FALSE;
        pDevice->m_dwColor = static_cast<DWORD>(-1);
        // The key has to be set first, because the type number on the next line is derived from
        // it.
        pDevice->m_strDeviceType = TypeKeyOf(dwSerialNumber, wVendorId, wProductId);
        pDevice->m_nDeviceID = CMOMVX_Devices::GetDeviceTypeNumber(pDevice->m_strDeviceType);
        pDevice->m_strSerialNumber = serial;
        pDevice->m_nSerialNumber = static_cast<int>(dwSerialNumber);
        pDevice->m_strDescription = typeName;
        if (nUsbType == USBTYPE_FTDI) {
            // Relies on the registry key mounted by LoadDriver. Model B has no port name and
            // leaves m_strComPort alone.
            CRegistryStringValue portName(CMOMVX_CommunicationFtdi::PortNamePath(wVendorId, wProductId, serial), "");
            pDevice->m_strComPort = portName.ReadValue();
        }
        // A HID device's connection (its CHIDDevice) stays in the main
        // frame's list, found there by the serial number.
        pDevice->Load(-1);
    }

    if (nUsbType == USBTYPE_HID && g_pMOMVX_Communications != nullptr) {
        // A bike plugged in again while its monitor is open: its reports
        // reach the monitor's worker again.
        if (CMOPerson* pPerson = FindPersonOfSerial(CMorvexObj::GetTreeRoot(), serial)) {
            // dynamic_cast turns a null helper into null, so a person without an open
            // communication, or with one that has no worker, simply leaves the worker map
            // unchanged.
            const CPersonWorkerAccess* pAccess = dynamic_cast<CPersonWorkerAccess*>(pPerson->GetComHelper());
            if (CCommWorker* pWorker = pAccess != nullptr ? pAccess->GetCommWorker() : nullptr)
                g_pMOMVX_Communications->SetWorker(dwSerialNumber, pWorker);
        }
    }

    RefillTree();
    // Receivers get the object's address as a number. This goes out after the device's lock is
    // released and the tree refilled, so they meet a finished device.
    BroadcastUpdate(FALSE, -1, -1, CMOMVX_Communications::UpdDeviceAdded, 0, reinterpret_cast<INT_PTR>(pDevice));
    BroadcastUpdate(FALSE, -1, -1, CMOMVX_Communications::UpdDevicesChanged);
    return 1;
}

// --- Model A ---------------------------------------------------------------------

CMOMVX_CommunicationFtdi::CMOMVX_CommunicationFtdi(LPCTSTR lpszName)
    : CMOMVX_Communication(TypeId, lpszName)
{
    m_nEnabled = 1;
}

CMOMVX_CommunicationFtdi::~CMOMVX_CommunicationFtdi()
{
    // Only an instance whose LoadDriver ran unmounts the key; destroying one that was never
    // initialised leaves the key alone.
    if (m_bProviderMounted)
        AfxRemoveFtdiRegistryProvider();
}

BOOL CMOMVX_CommunicationFtdi::LoadDriver()
{
    AfxInstallFtdiRegistryProvider(SysfsRoot());
    m_bProviderMounted = TRUE;
    return TRUE;
}

void CMOMVX_CommunicationFtdi::SetSysfsRoot(LPCTSTR lpszRoot)
{
    // Null and an empty text both lead back to the system's tree.
    g_strSysfsRoot = lpszRoot != nullptr ? lpszRoot : "";
}

CString CMOMVX_CommunicationFtdi::PortNamePath(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber)
{
    CString path;
    // The ids become four upper-case hexadecimal digits and an "A" follows the serial number:
    // 0x0403, 0x6001 and "12345678" give the key part VID_0403+PID_6001+12345678A.
    path.Format("System\\CurrentControlSet\\Enum\\FTDIBUS\\VID_%04X+PID_%04X+%sA\\0000\\Device Parameters\\PortName",
                wVendorId, wProductId, lpszSerialNumber != nullptr ? lpszSerialNumber : "");
    return path;
}

int CMOMVX_CommunicationFtdi::OnDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber,
                                             void* pConnection, DWORD dwEvent, BOOL bNotify)
{
    return HandleDeviceChange(wVendorId, wProductId, lpszSerialNumber, pConnection, dwEvent, bNotify, USBTYPE_FTDI);
}

int CMOMVX_CommunicationFtdi::IsDevicePresent(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber)
{
    return IsListedNow(wVendorId, wProductId, lpszSerialNumber);
}

int CMOMVX_CommunicationFtdi::RefreshDevices(BOOL)
{
    // The ids are constants here, yet the type table still decides by serial number which of the
    // listed adapters become devices.
    return RefreshDevicesOf(VendorId, ProductId, USBTYPE_FTDI);
}

int CMOMVX_CommunicationFtdi::ListAttached(WORD wVendorId, WORD wProductId, CStringArray& list)
{
    return ListUsbSerialNumbers(wVendorId, wProductId, list, SysfsRoot());
}

CString CMOMVX_CommunicationFtdi::TypeKeyOf(DWORD dwSerialNumber, WORD, WORD) const
{
    // The ids play no part: every device refreshed here has the same pair, so the serial number
    // has to tell the types apart.
    return CMOMVX_Devices::GetDeviceTypeKeyBySerial(dwSerialNumber);
}

CString CMOMVX_CommunicationFtdi::TypeNameOf(DWORD dwSerialNumber, WORD, WORD) const
{
    return CMOMVX_Devices::GetDeviceTypeNameBySerial(dwSerialNumber);
}

// --- Model B ---------------------------------------------------------------------

CMOMVX_CommunicationHid::CMOMVX_CommunicationHid(LPCTSTR lpszName)
    : CMOMVX_Communication(TypeId, lpszName)
{
    m_nEnabled = 1;
}

// The first readable row with the HID bit decides. On FALSE the two arguments are left as they
// were.
BOOL CMOMVX_CommunicationHid::GetModelBIds(WORD& wVendorId, WORD& wProductId)
{
    MorvexDeviceTypeRow row;
    for (int i = 0; i < CMOMVX_Devices::DeviceTypeCount; ++i) {
        if (!CMOMVX_Devices::GetDeviceTypeRow(i, row) || (row.UsbTypeMask & USBTYPE_HID) == 0)
            continue;
        // 0xFFFF in either id marks it as not set. The search ends here, so a later HID row is not
        // tried.
        if (row.VendorId == 0xFFFF || row.ProductId == 0xFFFF)
            return FALSE;
        wVendorId = static_cast<WORD>(row.VendorId);
        wProductId = static_cast<WORD>(row.ProductId);
        return TRUE;
    }
    return FALSE;
}

int CMOMVX_CommunicationHid::OnDeviceChange(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber,
                                            void* pConnection, DWORD dwEvent, BOOL bNotify)
{
    return HandleDeviceChange(wVendorId, wProductId, lpszSerialNumber, pConnection, dwEvent, bNotify, USBTYPE_HID);
}

int CMOMVX_CommunicationHid::IsOwnDevice(const CMOMVX_Device* pDevice)
{
    // The conditional operator binds last, so the whole condition yields 1 or 0, and null gives 0.
    return pDevice != nullptr && pDevice->m_nUSBType == USBTYPE_HID ? 1 : 0;
}

int CMOMVX_CommunicationHid::IsDevicePresent(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerialNumber)
{
    return IsListedNow(wVendorId, wProductId, lpszSerialNumber);
}

int CMOMVX_CommunicationHid::RefreshDevices(BOOL)
{
    WORD wVendorId = 0;
    WORD wProductId = 0;
    if (!GetModelBIds(wVendorId, wProductId))
        return 0;
    return RefreshDevicesOf(wVendorId, wProductId, USBTYPE_HID);
}

// Appends without emptying the list, so the count returned is right only for a list that came in
// empty, as ListSerials ensures.
int CMOMVX_CommunicationHid::ListAttached(WORD wVendorId, WORD wProductId, CStringArray& list)
{
    // Through the HID backend, so a simulated bike is listed like a real one.
    for (const CString& serial : MvxHidEnumerateSerials(wVendorId, wProductId))
        list.Add(serial);
    return static_cast<int>(list.GetSize());
}

CString CMOMVX_CommunicationHid::TypeKeyOf(DWORD, WORD wVendorId, WORD wProductId) const
{
    // The reverse of model A: the ids name the type and the serial number is ignored.
    return CMOMVX_Devices::GetDeviceTypeKeyByIds(wVendorId, wProductId);
}

CString CMOMVX_CommunicationHid::TypeNameOf(DWORD, WORD wVendorId, WORD wProductId) const
{
    return CMOMVX_Devices::GetDeviceTypeNameByIds(wVendorId, wProductId);
}
