/*
 * Holds the connected devices, ties each to a worker thread, and answers questions about device
 * types from a fixed table. A device and its worker share one CMOMVX_DeviceSync with the mutex,
 * the stop event and the thread object, so these parts outlive whichever side ends first.
 * StartWorker hands a body to a new thread, RequestWorkerStop only signals it, and StopWorker
 * signals and waits. RemoveConnectedDevice combines them: it detaches under the locks, releases
 * them, and then waits and deletes. The table lookups are separate from this and take the USB ids
 * of one row from the settings.
 */
#include "config/CMOMVX_Devices.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "config/properties/ConfigurationGridRows.h"
#include "platform/base/CException.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/CWinThread.h"

#include <cstdlib>
#include <utility>

IMPLEMENT_DYNCREATE(CMOMVX_Device, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Devices, CMorvexObj)

CMOMVX_Devices* g_pMOMVX_Devices = nullptr;

namespace {

// What callers get in place of a USB id when the key is unknown or the setting gives no number.
constexpr WORD kNoId = 0xFFFF;
// An index into kDeviceTypes; it has to move with the row if the table is reordered.
constexpr int kModelBRow = 1;

// Row 2's USB ids are settings; they are read where a lookup reaches them.
const MorvexDeviceTypeRow kDeviceTypes[CMOMVX_Devices::DeviceTypeCount] = {
    {"Zentrova", "DE_ZENTROVA", 6, 22000001, 23000000, 0x0403, 0x6001, USBTYPE_FTDI, 2269, "Zentrova model A",
     {2294, 2294, 2302, 2301, 2304, 2304, 2305}},
    {"Zentrova modelB", "DE_ZENTROVA_B", 20, 25000001, 26000000, 0, 0, USBTYPE_HID, 2270,
     "Zentrova model B", {2295, 2295, 2297, 2296, 2299, 2299, 2300}},
};

// The id as a number, -1 when the setting holds none: a row without its
// ids matches no device.
int ReadIdSetting(LPCTSTR lpszName)
{
    if (g_pMPA_ParametersSet == nullptr)
        return -1;
    const CString text = g_pMPA_ParametersSet->GetParameter(lpszName);
    const char* pszText = text.GetString();
    char* pszEnd = nullptr;
    // Base 0 lets the prefix choose the notation: 0x0403 and 1027 give the same id, while a
    // leading 0 means octal, so 010 gives 8.
    const unsigned long nValue = std::strtoul(pszText, &pszEnd, 0);
    // Nothing was converted, as with empty text or text that starts with a letter.
    if (pszEnd == pszText)
        return -1;
    while (*pszEnd == ' ' || *pszEnd == '\t')
        ++pszEnd;
    // Blanks after the number are accepted, other text is not. 0x10000 does not fit a USB id and
    // gives -1, as does a negative number, which strtoul wraps to a very large one.
    if (*pszEnd != '\0' || nValue > 0xFFFF)
        return -1;
    return static_cast<int>(nValue);
}

int RowVendorId(int nRow)
{
    // The setting is read again on each call, so a changed id takes effect without a restart.
    return nRow == kModelBRow ? ReadIdSetting(CMOMVX_Devices::ModelBVendorIdSetting)
                              : static_cast<int>(kDeviceTypes[nRow].VendorId);
}

int RowProductId(int nRow)
{
    return nRow == kModelBRow ? ReadIdSetting(CMOMVX_Devices::ModelBProductIdSetting)
                              : static_cast<int>(kDeviceTypes[nRow].ProductId);
}

WORD AsId(int nId)
{
    // For answers only. Comparisons use the int form, where -1 equals no WORD; as 0xFFFF a missing
    // id would match a device that reports 0xFFFF.
    return nId >= 0 ? static_cast<WORD>(nId) : kNoId;
}

int RowByKey(LPCTSTR lpszKey)
{
    const CString key(lpszKey != nullptr ? lpszKey : "");
    for (int i = 0; i < CMOMVX_Devices::DeviceTypeCount; ++i) {
        if (key.CompareNoCase(kDeviceTypes[i].Key) == 0)
            return i;
    }
    return -1;
}

int RowBySerial(DWORD dwSerialNumber)
{
    for (int i = 0; i < CMOMVX_Devices::DeviceTypeCount; ++i) {
        // Both bounds belong to the range, and the ranges do not overlap, so one row at most can
        // fit.
        if (dwSerialNumber >= kDeviceTypes[i].LowestSerialNumber && dwSerialNumber <= kDeviceTypes[i].HighestSerialNumber)
            return i;
    }
    return -1;
}

int RowByIds(WORD wVendorId, WORD wProductId)
{
    for (int i = 0; i < CMOMVX_Devices::DeviceTypeCount; ++i) {
        // Both ids are widened to int here, so a row whose setting is missing cannot match.
        if (RowVendorId(i) == wVendorId && RowProductId(i) == wProductId)
            return i;
    }
    return -1;
}

// What the worker thread gets: its body and its share of the device's parts.
struct WorkerStart {
    // A share rather than a reference to the device: the worker may still be running after the
    // device object is gone.
    std::shared_ptr<CMOMVX_DeviceSync> pSync;
    std::unique_ptr<CMOMVX_DeviceWorker> pWorker;
};

UINT DeviceWorkerMain(LPVOID pParam)
{
    // Takes over the object that StartWorker released, so it is freed on the normal path and on
    // the exception path alike.
    std::unique_ptr<WorkerStart> pStart(static_cast<WorkerStart*>(pParam));
    UINT nExitCode = 0;
    try {
        nExitCode = pStart->pWorker->Run(*pStart->pSync);
    } catch (CException* e) {
        // An MFC exception must not leave the thread function; it is freed here and the thread
        // ends with exit code 0xFFFFFFFF.
        e->Delete();
        nExitCode = static_cast<UINT>(-1);
    }
    // The body first, the shared parts last: when the device gave up on this
    // thread, letting go of them deletes this thread's own object.
    pStart->pWorker.reset();
    pStart.reset();
    return nExitCode;
}

} // namespace

// --- Shared parts -------------------------------------------------------------

CMOMVX_DeviceSync::CMOMVX_DeviceSync()
    : m_stopEvent(FALSE, TRUE)
{
}

CMOMVX_DeviceSync::~CMOMVX_DeviceSync()
{
    // Null after a normal stop, because StopWorker clears it. It is still set when a stop timed
    // out, and then the thread object goes with the last share.
    delete m_pWorkerThread;
}

HANDLE CMOMVX_DeviceSync::GetWorkerHandle() const
{
    return m_pWorkerThread != nullptr ? m_pWorkerThread->m_hThread : NULL;
}

// --- Device -------------------------------------------------------------------

CMOMVX_Device::CMOMVX_Device()
    : CMorvexObj(TypeId, nullptr, 0), m_pSync(std::make_shared<CMOMVX_DeviceSync>())
{
    SetImages(6, 7);
}

CMOMVX_Device::~CMOMVX_Device()
{
    // If the wait times out, the worker goes on with its own share of the sync object and no
    // longer needs this device for it.
    StopWorker();
}

void CMOMVX_Device::Load(int)
{
    m_dwFlags |= FLAG_LOADED;
    SetModified(FALSE, TRUE, FALSE);
}

BOOL CMOMVX_Device::IsConnection(LPCTSTR lpszSerialNumber, WORD wVendorId, WORD wProductId) const
{
    // The ids are stored as DWORD and compared by their low 16 bits, so 0x00010403 counts as
    // 0x0403. The serial number is compared in any case.
    return m_strSerialNumber.CompareNoCase(lpszSerialNumber != nullptr ? lpszSerialNumber : "") == 0 &&
           static_cast<WORD>(m_dwVendorID) == wVendorId && static_cast<WORD>(m_dwProductID) == wProductId;
}

BOOL CMOMVX_Device::Matches(const CMOID* pId) const
{
    if (const auto* pDeviceId = CMOID::As<CMOID_MVX_Device>(pId)) {
        // An id without a device name fits any serial number; vendor and product must agree either
        // way.
        if (!pDeviceId->m_strDeviceName.IsEmpty() && m_strSerialNumber.CompareNoCase(pDeviceId->m_strDeviceName) != 0)
            return FALSE;
        return static_cast<WORD>(m_dwVendorID) == pDeviceId->m_wVendorId &&
               static_cast<WORD>(m_dwProductID) == pDeviceId->m_wProductId;
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_Device::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    const auto* pDevice = dynamic_cast<const CMOMVX_Device*>(pSource);
    if (pDevice == nullptr || pDevice == this)
        return nResult;
    // The fields below are plain data. The sync object, the worker and the stop state are not
    // copied, so a copy never shares a thread with its source.
    m_nPosition = pDevice->m_nPosition;
    m_strUserName = pDevice->m_strUserName;
    m_strLastName = pDevice->m_strLastName;
    m_strFirstName = pDevice->m_strFirstName;
    m_nPersonID = pDevice->m_nPersonID;
    m_dwColor = pDevice->m_dwColor;
    m_wPort = pDevice->m_wPort;
    m_strSerialNumber = pDevice->m_strSerialNumber;
    m_nSerialNumber = pDevice->m_nSerialNumber;
    m_strDescription = pDevice->m_strDescription;
    m_strComPort = pDevice->m_strComPort;
    m_strDeviceType = pDevice->m_strDeviceType;
    m_nDeviceID = pDevice->m_nDeviceID;
    m_bIsCurrentDevice = pDevice->m_bIsCurrentDevice;
    m_bEnabled = pDevice->m_bEnabled;
    m_bSelected = pDevice->m_bSelected;
    m_nAutonumber = pDevice->m_nAutonumber;
    m_nUSBType = pDevice->m_nUSBType;
    m_nVersion = pDevice->m_nVersion;
    m_dwVendorID = pDevice->m_dwVendorID;
    m_dwProductID = pDevice->m_dwProductID;
    m_strManufacturer = pDevice->m_strManufacturer;
    m_strManufacturerID = pDevice->m_strManufacturerID;
    return nResult;
}

BOOL CMOMVX_Device::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    const BOOL bResult = CMorvexObj::FillPropertyGrid(pGrid);
    const auto idText = [](DWORD dwId) {
        CString decimal;
        decimal.Format("%u", dwId);
        CString text;
        // Hexadecimal with at least four digits, then decimal: 1027 is shown as 0x0403 (1027).
        text.Format("0x%04X (%s)", dwId, decimal.GetString());
        return text;
    };
    AddConfigurationNumberRow(pGrid, "Position", m_nPosition);
    AddConfigurationTextRow(pGrid, "UserName", m_strUserName);
    AddConfigurationTextRow(pGrid, "LastName", m_strLastName);
    AddConfigurationTextRow(pGrid, "FirstName", m_strFirstName);
    AddConfigurationNumberRow(pGrid, "PersonID", m_nPersonID);
    AddConfigurationNumberRow(pGrid, "Color", m_dwColor);
    AddConfigurationTextRow(pGrid, "DeviceType", m_strDeviceType);
    AddConfigurationTextRow(pGrid, "SerialNumber", m_strSerialNumber);
    AddConfigurationNumberRow(pGrid, "SerialNumber", m_nSerialNumber);
    AddConfigurationTextRow(pGrid, "Description", m_strDescription);
    AddConfigurationTextRow(pGrid, "ComPort", m_strComPort);
    AddConfigurationNumberRow(pGrid, "DeviceID", m_nDeviceID);
    AddConfigurationNumberRow(pGrid, "Port", m_wPort);
    AddConfigurationNumberRow(pGrid, "IsCurrentDevice", m_bIsCurrentDevice);
    AddConfigurationNumberRow(pGrid, "Enabled", m_bEnabled);
    AddConfigurationNumberRow(pGrid, "Selected", m_bSelected);
    AddConfigurationNumberRow(pGrid, "Autonumber", m_nAutonumber);
    AddConfigurationNumberRow(pGrid, "USBType", m_nUSBType);
    AddConfigurationNumberRow(pGrid, "Version", m_nVersion);
    AddConfigurationTextRow(pGrid, "VendorID", idText(m_dwVendorID));
    AddConfigurationTextRow(pGrid, "ProductID", idText(m_dwProductID));
    AddConfigurationTextRow(pGrid, "Manufacturer", m_strManufacturer);
    AddConfigurationTextRow(pGrid, "ManufacturerID", m_strManufacturerID);
    ExpandConfigurationRows(pGrid);
    return bResult;
}

std::shared_ptr<CMutex> CMOMVX_Device::ShareMutex() const
{
    // The pointer aims at the mutex but counts as a share of the whole sync object, so a holder
    // can still unlock after the device is deleted.
    return std::shared_ptr<CMutex>(m_pSync, &m_pSync->m_mutex);
}

BOOL CMOMVX_Device::StartWorker(std::unique_ptr<CMOMVX_DeviceWorker> pWorker)
{
    // One worker at a time. A thread given up by StopWorker still counts, until a later StopWorker
    // finds it ended. A refused body is destroyed with the parameter.
    if (pWorker == nullptr || m_pSync->m_pWorkerThread != nullptr)
        return FALSE;
    // The event is manual-reset and stays set after a stop; without this the new worker would find
    // the old request waiting.
    m_pSync->m_stopEvent.ResetEvent();
    auto pStart = std::make_unique<WorkerStart>(WorkerStart{m_pSync, std::move(pWorker)});
    // Kept, not auto-deleted: the stop waits on its handle.
    auto* pThread = new CWinThread(DeviceWorkerMain, pStart.get());
    pThread->m_bAutoDelete = FALSE;
    // Created suspended, so that the thread pointer is stored below before the worker runs its
    // first instruction. If creation fails, pStart still owns the body and frees it.
    if (!pThread->CreateThread(CREATE_SUSPENDED)) {
        delete pThread;
        return FALSE;
    }
    pStart.release(); // the thread's from here on
    m_pSync->m_pWorkerThread = pThread;
    m_bWorkerGivenUp = FALSE;
    pThread->ResumeThread();
    return TRUE;
}

void CMOMVX_Device::RequestWorkerStop()
{
    // Signals without waiting, which makes it usable while holding locks that the worker may need
    // to finish.
    if (m_pSync->m_pWorkerThread != nullptr)
        m_pSync->m_stopEvent.SetEvent();
}

BOOL CMOMVX_Device::StopWorker()
{
    CWinThread* pThread = m_pSync->m_pWorkerThread;
    if (pThread == nullptr)
        return TRUE;
    m_pSync->m_stopEvent.SetEvent();
    // After one timeout the next call only checks whether the thread has ended, so a stuck worker
    // costs the full wait once.
    const DWORD dwTimeout = m_bWorkerGivenUp ? 0 : m_dwWorkerStopTimeout;
    if (WaitForSingleObject(pThread->m_hThread, dwTimeout) != WAIT_OBJECT_0) {
        // Still running: its object stays with the shared parts, and whoever
        // lets go of them last (the worker itself, when it ends) deletes it.
        m_bWorkerGivenUp = TRUE;
        return FALSE;
    }
    // Cleared before the delete, or the sync object's destructor would delete the same thread
    // object again.
    m_pSync->m_pWorkerThread = nullptr;
    delete pThread;
    return TRUE;
}

// --- Collection ---------------------------------------------------------------

CMOMVX_Devices::CMOMVX_Devices()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(4, 5);
    g_pMOMVX_Devices = this;
}

CMOMVX_Devices::~CMOMVX_Devices()
{
    if (g_pMOMVX_Devices == this)
        g_pMOMVX_Devices = nullptr;
}

void CMOMVX_Devices::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    m_bKeepOrder = TRUE;
    // Emptied first, so that a repeated Init does not list the locked devices twice.
    m_lockedDevices.RemoveAll();
    if (g_pMPA_ParametersSet != nullptr) {
        const int nCount = g_pMPA_ParametersSet->GetParameterInt("LockedDevicesCount");
        // The setting names count from 1: a count of 3 reads LockedDevice1 to LockedDevice3. A
        // count of 0 reads none.
        for (int i = 1; i <= nCount; ++i) {
            CString key;
            key.Format("LockedDevice%d", i);
            m_lockedDevices.Add(g_pMPA_ParametersSet->GetParameter(key));
        }
    }
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Devices::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

CMOMVX_Device* CMOMVX_Devices::DeviceChild(int nIndex) const
{
    // Null for a child of another class, so callers test the result before they use it.
    return dynamic_cast<CMOMVX_Device*>(ChildAt(nIndex));
}

int CMOMVX_Devices::GetDeviceCount() const
{
    return CountInTypeRange(CMOMVX_Device::TypeId, 0, -1);
}

void CMOMVX_Devices::UnselectAllDevices()
{
    for (int i = 0; i < GetChildCount(); ++i) {
        if (CMOMVX_Device* pDevice = DeviceChild(i))
            pDevice->m_bIsCurrentDevice = FALSE;
    }
}

CMOMVX_Device* CMOMVX_Devices::GetSelectedDevice() const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CMOMVX_Device* pDevice = DeviceChild(i);
        // Goes by m_bIsCurrentDevice, not by m_bSelected. When several devices carry the mark, the
        // first in child order is returned.
        if (pDevice != nullptr && pDevice->m_bIsCurrentDevice == TRUE)
            return pDevice;
    }
    return nullptr;
}

CMOMVX_Device* CMOMVX_Devices::FindDeviceByConnection(int nSerialNumber) const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CMOMVX_Device* pDevice = DeviceChild(i);
        // Compares the numeric serial number, which is a field apart from the text used by
        // IsConnection.
        if (pDevice != nullptr && pDevice->m_nSerialNumber == nSerialNumber)
            return pDevice;
    }
    return nullptr;
}

void CMOMVX_Devices::MarkCurrentDevice(LPCTSTR lpszSerialNumber, BOOL bExclusive)
{
    const CString serial(lpszSerialNumber != nullptr ? lpszSerialNumber : "");
    for (int i = 0; i < GetChildCount(); ++i) {
        CMOMVX_Device* pDevice = DeviceChild(i);
        if (pDevice == nullptr)
            continue;
        // With A marked and B asked for, an exclusive call leaves only B marked and a plain call
        // leaves both. An exclusive call that finds no device clears every mark.
        if (pDevice->m_strSerialNumber == serial)
            pDevice->m_bIsCurrentDevice = TRUE;
        else if (bExclusive)
            pDevice->m_bIsCurrentDevice = FALSE;
    }
}

void CMOMVX_Devices::ClearDeviceUsers()
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CMOMVX_Device* pDevice = DeviceChild(i);
        if (pDevice == nullptr)
            continue;
        // The device stays in the list with its serial number and type; just the person's data go,
        // and it is disabled.
        pDevice->m_nPersonID = 0;
        pDevice->m_strUserName.Empty();
        pDevice->m_strLastName.Empty();
        pDevice->m_strFirstName.Empty();
        pDevice->m_bEnabled = FALSE;
    }
}

BOOL CMOMVX_Devices::RemoveConnectedDevice(LPCTSTR lpszSerialNumber, WORD wVendorId, WORD wProductId)
{
    // Held from the search until the device is detached, so the list cannot change under another
    // thread that takes the same lock.
    CSingleLock listLock(&m_listMutex);
    if (!listLock.Lock(INFINITE))
        return FALSE;
    for (int i = 0; i < GetChildCount(); ++i) {
        CMOMVX_Device* pDevice = DeviceChild(i);
        if (pDevice == nullptr || !pDevice->IsConnection(lpszSerialNumber, wVendorId, wProductId))
            continue;
        const INT_PTR nDevice = reinterpret_cast<INT_PTR>(pDevice);
        // Our own share: the mutex stays valid whatever the receivers do.
        const std::shared_ptr<CMOMVX_DeviceSync> pSync = pDevice->ShareSync();
        // Sent before the device's own lock is taken, while the pointer in the message still
        // refers to a live object.
        BroadcastUpdate(TRUE, -1, -1, UPD_DEVICE_REMOVED, 0, nDevice);
        // Declared after pSync, so on leaving the scope the lock is released before the share that
        // keeps its mutex alive.
        CSingleLock deviceLock(&pSync->m_mutex);
        if (!deviceLock.Lock(INFINITE))
            continue;
        // A receiver may have taken the device out already; then it is not ours to touch.
        const int nIndex = IndexOfChild(pDevice);
        // The index search needs just the address, so it can be made even if a receiver has
        // deleted the device.
        if (nIndex >= 0) {
            BroadcastUpdate(TRUE, -1, -1, UPD_DEVICE_DELETING, 0, nDevice);
            // A null item would make the tree view delete every item.
            if (pDevice->GetTreeItem() != nullptr) {
                if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
                    pFrame->DeleteMorvexTreeItem(pDevice->GetTreeItem());
            }
            // Only a request at this point: waiting here, with both locks held, could block the
            // worker that is meant to end.
            pDevice->RequestWorkerStop();
            // From here on the device has no parent, and this method is the one that deletes it
            // below.
            DetachFromParent(pDevice, TRUE);
        }
        deviceLock.Unlock();
        listLock.Unlock();
        // The worker may need either lock to come to its end, so it is
        // waited for only now, and the device freed after it.
        if (nIndex >= 0) {
            pDevice->StopWorker();
            delete pDevice;
        }
        // Also the answer when a receiver had already taken the device out: the connection was
        // found and is gone.
        return TRUE;
    }
    return FALSE;
}

// --- Device-type table ----------------------------------------------------------

BOOL CMOMVX_Devices::GetDeviceTypeRow(int nIndex, MorvexDeviceTypeRow& row)
{
    // An index out of range leaves the caller's row untouched.
    if (nIndex < 0 || nIndex >= DeviceTypeCount)
        return FALSE;
    row = kDeviceTypes[nIndex];
    // The table's own ids are replaced because the second row holds 0 there; the caller gets the
    // ids from the settings, or 0xFFFF when they are missing.
    row.VendorId = AsId(RowVendorId(nIndex));
    row.ProductId = AsId(RowProductId(nIndex));
    return TRUE;
}

int CMOMVX_Devices::GetDeviceTypeNumber(LPCTSTR lpszKey)
{
    const int nRow = RowByKey(lpszKey);
    // The first row gives 6 and the second 20; -1 stands for an unknown key.
    return nRow >= 0 ? kDeviceTypes[nRow].Number : -1;
}

WORD CMOMVX_Devices::GetDeviceTypeVendorId(LPCTSTR lpszKey)
{
    const int nRow = RowByKey(lpszKey);
    return nRow >= 0 ? AsId(RowVendorId(nRow)) : kNoId;
}

WORD CMOMVX_Devices::GetDeviceTypeProductId(LPCTSTR lpszKey)
{
    const int nRow = RowByKey(lpszKey);
    return nRow >= 0 ? AsId(RowProductId(nRow)) : kNoId;
}

int CMOMVX_Devices::GetDeviceStatePicture(LPCTSTR lpszKey, int nState)
{
    const int nRow = RowByKey(lpszKey);
    // States count from 1 and the array from 0: state 3 of the second row reads entry 2, picture
    // 2297. State 0 and state 8 give -1.
    if (nRow < 0 || nState < 1 || nState > 7)
        return -1;
    return kDeviceTypes[nRow].StatePictureIds[nState - 1];
}

CString CMOMVX_Devices::GetDeviceTypeKeyBySerial(DWORD dwSerialNumber)
{
    const int nRow = RowBySerial(dwSerialNumber);
    // 22500000 lies in the first row's range; 24000000 falls in the gap between the two and gives
    // an empty string.
    return nRow >= 0 ? CString(kDeviceTypes[nRow].Key) : CString();
}

CString CMOMVX_Devices::GetDeviceTypeNameBySerial(DWORD dwSerialNumber)
{
    const int nRow = RowBySerial(dwSerialNumber);
    return nRow >= 0 ? CString(kDeviceTypes[nRow].ShortName) : CString();
}

CString CMOMVX_Devices::GetDeviceTypeKeyByIds(WORD wVendorId, WORD wProductId)
{
    const int nRow = RowByIds(wVendorId, wProductId);
    // 0x0403 with 0x6001 gives the first row's key; the second row is reached through its settings
    // only.
    return nRow >= 0 ? CString(kDeviceTypes[nRow].Key) : CString();
}

CString CMOMVX_Devices::GetDeviceTypeNameByIds(WORD wVendorId, WORD wProductId)
{
    const int nRow = RowByIds(wVendorId, wProductId);
    return nRow >= 0 ? CString(kDeviceTypes[nRow].ShortName) : CString();
}

BOOL MatchDeviceType(DWORD dwSerialNumber, WORD wVendorId, WORD wProductId, DWORD dwUsbTypeMask)
{
    for (int i = 0; i < CMOMVX_Devices::DeviceTypeCount; ++i) {
        const MorvexDeviceTypeRow& row = kDeviceTypes[i];
        // The ids last: the model-B ones are a settings query.
        if (dwSerialNumber < row.LowestSerialNumber || dwSerialNumber > row.HighestSerialNumber)
            continue;
        // One common bit is enough, so a mask may ask for several USB types at once. A mask of 0
        // matches nothing.
        if ((row.UsbTypeMask & dwUsbTypeMask) == 0)
            continue;
        // Range, type and ids must all fit the same row: serial number 25000005 with 0x0403 and
        // 0x6001 fails the first row by its range and is then compared with the ids in the
        // settings.
        if (RowVendorId(i) == wVendorId && RowProductId(i) == wProductId)
            return TRUE;
    }
    return FALSE;
}
