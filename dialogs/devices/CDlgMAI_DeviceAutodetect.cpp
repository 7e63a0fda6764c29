/*
 * Runs the search for a connected bike as a chain of window messages, so the dialog stays
 * responsive while a device is asked. Refresh or a devices-changed broadcast fills the grid; a
 * sole device or a picked row goes through StartConnect and a timer to Connect, which opens the
 * device and sends the identify command. The answer comes back through OnDevicePacket to
 * IdentifyDevice and, with a store flag, to StoreDetectedDevice; silence ends in OnNoAnswer. The
 * two halves are linked by triedDeviceId, set in Connect before sending; while it is -1 an answer
 * is ignored.
 */
#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "device/CComHelper.h"
#include "device/DeviceMessages.h"
#include "dialogs/devices/DevicePictures.h"
#include "dialogs/devices/ListedDevices.h"
#include "model/BroadcastUpdate.h"
#include "model/CMainFrameAccess.h"
#include "model/gui/DrawingHelpers.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/UiServices.h"

#include <cstdint>
#include <vector>

namespace {

constexpr LPCTSTR kLastDeviceSetting = "DeviceAutodetection_LastDevice";
constexpr LPCTSTR kZentrovaProtocol = "PROT_ZENTROVA";

// The answer words the dialog reads of a packet.
struct IdentifyAnswer {
    int nReportedId = 0;
    int nMessage = 0;
    // Stays -1 for "no sub-device told", the value StoreDetectedDevice tests before falling back
    // to the type's first one.
    int nSubDeviceId = -1;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgMAI_DeviceAutodetect, CMorvexDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_COMM_PACKET, &CDlgMAI_DeviceAutodetect::OnDevicePacket)
    ON_MESSAGE(WM_COMM_NO_ANSWER, &CDlgMAI_DeviceAutodetect::OnNoAnswer)
    ON_BN_CLICKED(IDC_MAI_DETECT_REFRESH, &CDlgMAI_DeviceAutodetect::OnRefresh)
END_MESSAGE_MAP()

CDlgMAI_DeviceAutodetect::CDlgMAI_DeviceAutodetect(CComHelper* pHelper, int nStoreFlag, int, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), helper(pHelper), helperGiven(pHelper != nullptr), storeFlag(nStoreFlag)
{
    SetCentredOverOwner();
}

CDlgMAI_DeviceAutodetect::~CDlgMAI_DeviceAutodetect()
{
    // Only a helper made in OnInitDialog is deleted here; a given one belongs to the caller. If
    // the dialog was never opened the pointer is still null, which delete accepts.
    if (!helperGiven)
        delete helper;
    helper = nullptr;
}

BOOL CDlgMAI_DeviceAutodetect::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    if (helper == nullptr)
        helper = new CComHelper;
    LoadPictures();
    grid.AttachToDialog(this, IDC_MAI_DETECT_GRID, FALSE, TRUE, 0, FALSE, FALSE, FALSE);
    // Registered before the first Refresh, so that a connection started there can already report
    // to this window. OnDestroy takes the registration back while the window still exists.
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->SetNotifyWindow(this);
    Refresh();
    return TRUE;
}

void CDlgMAI_DeviceAutodetect::LoadPictures()
{
    LoadDevicePictures(this, pictures, PictureCount);
}

void CDlgMAI_DeviceAutodetect::OnDestroy()
{
    KillTimer(ConnectTimer);
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->ClearNotifyWindow();
    CMorvexDialog::OnDestroy();
}

// ---- Listing ----------------------------------------------------------------

void CDlgMAI_DeviceAutodetect::OnRefresh()
{
    Refresh();
}

// Goes back to a clean state before looking again: the pending connection is dropped and the open
// one closed before the selection marks are cleared and the rescan runs.
void CDlgMAI_DeviceAutodetect::Refresh()
{
    CWaitCursor wait;
    KillTimer(ConnectTimer);
    CloseCommunication();
    if (g_pMOMVX_Devices != nullptr)
        g_pMOMVX_Devices->UnselectAllDevices();
    ClearGridSelection();
    // A change broadcasts the devices change, which fills the grid too.
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->RescanDevices(FALSE);
    FillDeviceGrid();
    if (g_pMOMVX_Devices != nullptr && g_pMOMVX_Devices->GetDeviceCount() == 1) {
        // The row is made current before the timer starts, because Connect takes its device from
        // the grid's current row and not from a parameter.
        grid.GotoRow(0, FALSE, -1);
        StartConnect();
    }
}

// Shows either the grid or the "no devices" text. With an empty list it returns before touching
// the rows, so the hidden grid may keep old ones; GetCurrentRowDevice checks a row's pointer
// against the listed devices before handing it out.
void CDlgMAI_DeviceAutodetect::FillDeviceGrid()
{
    SetStatus(CString());
    const std::vector<CMOMVX_Device*> devices = ListedDevices();
    if (CWnd* pNone = GetDlgItem(IDC_MAI_DETECT_NO_DEVICES))
        pNone->ShowWindow(devices.empty() ? SW_SHOW : SW_HIDE);
    grid.ShowWindow(devices.empty() ? SW_HIDE : SW_SHOW);
    if (devices.empty())
        return;
    // Painting is off while the rows are replaced, so the half-filled grid is not drawn;
    // RedrawGrid then shows the result once.
    grid.EnablePainting(FALSE);
    grid.RemoveAllRows();
    AppendDeviceRows(grid, devices, pictures, PictureCount);
    grid.EnablePainting(TRUE);
    grid.RedrawGrid();
}

// ---- Connecting -------------------------------------------------------------

void CDlgMAI_DeviceAutodetect::StartConnect()
{
    SetStatus(GetResourceString(IDS_CONNECTING_TO_DEVICE));
    // Setting a timer whose id is already running restarts it. Two row changes 200 ms apart
    // therefore give one Connect, 500 ms after the second, for the row that is current by then.
    SetTimer(ConnectTimer, ConnectDelay, nullptr);
}

void CDlgMAI_DeviceAutodetect::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != ConnectTimer) {
        CMorvexDialog::OnTimer(nIDEvent);
        return;
    }
    // Windows timers repeat until killed; without this Connect would run again every 500 ms.
    KillTimer(ConnectTimer);
    Connect();
}

void CDlgMAI_DeviceAutodetect::Connect()
{
    if (g_pMOMVX_Devices == nullptr || helper == nullptr)
        return;
    // From reading the row's device to the sent identify command; every
    // way out gives the list back.
    CSingleLock listLock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
    CMOMVX_Device* pDevice = GetCurrentRowDevice();
    // The row may have changed or its device gone during the delay, so the device is looked up
    // anew here and must also carry the loaded flag.
    if (pDevice == nullptr || (pDevice->GetFlags() & CMOMVX_Device::FLAG_LOADED) == 0) {
        ClearGridSelection();
        return;
    }
    // All marks are cleared first, so that the device about to be opened is the one left marked as
    // current.
    g_pMOMVX_Devices->UnselectAllDevices();
    pDevice->m_bIsCurrentDevice = TRUE;
    // The id comes from the device's type name. A type without a row in the table gives -1, and
    // nothing is opened.
    triedDeviceId = g_pMPA_DevicesSet != nullptr ? g_pMPA_DevicesSet->GetDeviceId(pDevice->m_strDeviceType) : -1;
    if (triedDeviceId == -1)
        return;
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    if (!helper->Open(pFrame != nullptr ? pFrame->GetCommunicationMutex() : nullptr, this, nullptr, pDevice, 0)) {
        ClearGridSelection();
        return;
    }
    if (CMorvexCommunication* pCommunication = helper->GetCommunication()) {
        // Has to come before the command is sent, so that the address check is already off when
        // the answer arrives.
        pCommunication->SetCheckDeviceAddress(false);
        pCommunication->SendCommand(TRUE, IdentifyCommand, FALSE, nullptr, 0);
    }
}

LRESULT CDlgMAI_DeviceAutodetect::OnDevicePacket(WPARAM wParam, LPARAM)
{
    CMorvexCommunication* pCommunication = helper != nullptr ? helper->GetCommunication() : nullptr;
    if (pCommunication == nullptr)
        return 0;
    // Read in place, between the ring's begin and end: a slot the workers
    // overran, or one of a closed object's ring, is refused.
    const auto* pSlot = reinterpret_cast<const CommPacketSlot*>(wParam);
    const std::uint32_t nSequence = pCommunication->BeginReadSlot(pSlot);
    if (nSequence == 0)
        return 0;
    // The words are copied out and acted on only after EndReadSlot confirms the slot was not
    // rewritten meanwhile. Using them earlier could mix two packets.
    IdentifyAnswer answer;
    answer.nReportedId = pSlot->words[1];
    answer.nMessage = pSlot->words[2];
    answer.nSubDeviceId = pSlot->words[3];
    if (!pCommunication->EndReadSlot(pSlot, nSequence))
        return 0;
    // Either message identifies the device, but only the answer to the identify command carries a
    // sub-device. After a firmware version subDeviceId keeps its earlier value, -1 if none was
    // ever told.
    if (answer.nMessage == COMMMSG_FIRMWARE_VERSION) {
        IdentifyDevice(answer.nReportedId);
    } else if (answer.nMessage == IdentifyCommand) {
        subDeviceId = answer.nSubDeviceId;
        IdentifyDevice(answer.nReportedId);
    }
    return 0;
}

void CDlgMAI_DeviceAutodetect::IdentifyDevice(int nReportedId)
{
    if (triedDeviceId == -1 || g_pMPA_DevicesSet == nullptr)
        return;
    CMPA_DevicesSet& devices = *g_pMPA_DevicesSet;
    // Besides testing the id, this lookup brings the set to that row: the protocol and name read
    // below belong to it.
    if (!devices.DeviceIdExists(triedDeviceId))
        return;
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterInt(kLastDeviceSetting, nReportedId);
    // Chooses which id counts. If id 4 was tried and the bike reports 7, a device with this
    // protocol becomes 7 and the set moves to row 7; with another protocol 4 stays, and 7 is only
    // kept as the last-device setting.
    if (devices.m_Protokol.CompareNoCase(kZentrovaProtocol) == 0) {
        // The bike names its own row.
        triedDeviceId = nReportedId;
        if (!devices.DeviceIdExists(triedDeviceId))
            return;
    }
    // Copied now because storing works on the same shared set and may leave it on another row
    // before the status text is built.
    const CString strName = devices.m_Name;
    CloseCommunication();
    if (storeFlag != 0)
        StoreDetectedDevice();
    CString strStatus;
    strStatus.Format(GetResourceString(IDS_DETECTED_DEVICE), strName.GetString());
    SetStatus(strStatus);
}

void CDlgMAI_DeviceAutodetect::StoreDetectedDevice()
{
    if (triedDeviceId == -1 || g_pMPA_DevicesSet == nullptr)
        return;
    CMPA_DevicesSet& devices = *g_pMPA_DevicesSet;
    const CString strType = devices.GetDeviceTypeById(triedDeviceId);
    devices.SetPort(triedDeviceId, port);
    // The bike's own answer wins; only without one is the first sub-device of the detected type
    // taken.
    int nSubDevice = subDeviceId;
    if (nSubDevice == -1 && g_pMPA_SubDevicesSet != nullptr)
        nSubDevice = g_pMPA_SubDevicesSet->GetFirstSubDeviceId(strType);
    SetCurrentSubdevice(nSubDevice, TRUE);
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->UpdateTitle();
    // Callers read this flag after DoModal to learn whether a device was made current. EndDialog
    // only asks the modal loop to stop, so IdentifyDevice still finishes its status text.
    stored = TRUE;
    EndDialog(IDOK);
}

LRESULT CDlgMAI_DeviceAutodetect::OnNoAnswer(WPARAM, LPARAM)
{
    // The device's name is taken from the current row, so this comes before the selection is
    // cleared below. If the row no longer has a loaded device, the status text stays as it was.
    if (CMOMVX_Device* pDevice = GetCurrentRowDevice();
        pDevice != nullptr && (pDevice->GetFlags() & CMOMVX_Device::FLAG_LOADED) != 0) {
        CString strStatus;
        strStatus.Format(GetResourceString(IDS_NO_RESPONCE), pDevice->GetName().GetString());
        SetStatus(strStatus);
    }
    CloseCommunication();
    if (g_pMOMVX_Devices != nullptr)
        g_pMOMVX_Devices->UnselectAllDevices();
    ClearGridSelection();
    return 0;
}

// ---- Devices coming and going -------------------------------------------------

void CDlgMAI_DeviceAutodetect::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR, INT_PTR, INT_PTR)
{
    // Both notices handled here count only with a zero first value; the second value carries the
    // removed device's pointer.
    if (nValue1 != 0)
        return;
    if (nCode == CMOMVX_Communications::UpdDevicesChanged) {
        FillDeviceGrid();
        if (g_pMOMVX_Devices != nullptr && g_pMOMVX_Devices->GetDeviceCount() == 1) {
            grid.GotoRow(0, FALSE, -1);
            StartConnect();
        }
    } else if (nCode == UPD_DEVICE_REMOVED) {
        CloseCommunication();
        // The object is freed after the notice: its row must not point at it.
        const long nRow = grid.FindRowByData(reinterpret_cast<void*>(nValue2));
        if (nValue2 != 0 && nRow >= 0) {
            // A connection still waiting for its delay is dropped along with the row, so the timer
            // does not fire for a device that has gone.
            KillTimer(ConnectTimer);
            grid.DeleteRowWithData(nRow);
        }
    }
}

void CDlgMAI_DeviceAutodetect::OnCancel()
{
    // The communication is closed while the window that receives its messages still exists.
    CloseCommunication();
    EndDialog(IDCANCEL);
}

// ---- Helpers ------------------------------------------------------------------

CMOMVX_Device* CDlgMAI_DeviceAutodetect::GetCurrentRowDevice() const
{
    if (grid.GetSafeHwnd() == nullptr)
        return nullptr;
    const long nRow = grid.GetCurrentRow();
    auto* pDevice = nRow >= 0 ? static_cast<CMOMVX_Device*>(grid.GetRowData(nRow)) : nullptr;
    // The row holds a bare pointer, so it is checked against the current list before anything
    // reads through it; callers get null for an empty selection or a device no longer listed.
    return pDevice != nullptr && IsListedDevice(pDevice) ? pDevice : nullptr;
}

CString CDlgMAI_DeviceAutodetect::GetStatusText() const
{
    CString strText;
    GetDlgItemText(IDC_MAI_DETECT_STATUS, strText);
    return strText;
}

void CDlgMAI_DeviceAutodetect::CloseCommunication()
{
    if (helper != nullptr)
        helper->Close();
}

void CDlgMAI_DeviceAutodetect::ClearGridSelection()
{
    if (grid.GetSafeHwnd() != nullptr)
        grid.ClearSelection(TRUE);
}

void CDlgMAI_DeviceAutodetect::SetStatus(const CString& strText)
{
    SetDlgItemText(IDC_MAI_DETECT_STATUS, strText);
}
