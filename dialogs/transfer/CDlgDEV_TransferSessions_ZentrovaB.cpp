/*
 * Imports riders' recorded sessions from a USB stick or the model-B bike's storage volume into the
 * database. OnInitDialog picks the source; a bike is first switched to storage mode by OnMount,
 * then WM_IMPORT_MEDIA_READY loads the riders into m_pList, whose objects the grid rows and
 * m_pCurrentPerson point to. ImportPerson copies new sessions to the personal files folder, and
 * OnProcessNextFile works through m_copiedFiles one posted message at a time. Long steps run in
 * progress windows whose workers share data with the GUI thread through shared pointers. For a
 * bike, Dismount or End sends the command that leaves storage mode.
 */
#include "dialogs/transfer/CDlgDEV_TransferSessions_ZentrovaB.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "controls/windows/CUPDialog.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "device/CComHelper.h"
#include "device/CCommunicationZentRovaB.h"
#include "dialogs/messages/CDlgMAI_InfoModeless.h"
#include "dialogs/persons/CDlgPFL_BasicData.h"
#include "dialogs/transfer/CDlgDEV_TransferSessionsDetails_ZentrovaB.h"
#include "dialogs/transfer/CDlgDEV_TransferSessionsSource.h"
#include "dialogs/transfer/ModelBMedium.h"
#include "model/BroadcastUpdate.h"
#include "model/CMainFrameAccess.h"
#include "model/CTransferHelper.h"
#include "model/FindDriveByVolumeLabel.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "model/ProgressMessages.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CException.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/UiServices.h"
#include "platform/base/PathHelpers.h"
#include "platform/user/MessageQueue.h"
#include "platform/dao/COleVariant.h"
#include "session/CMOPFL_Person.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr LPCTSTR UnknownUser = "UnknownUser";
constexpr LPCTSTR PlaceholderCaption = "Undefined person";
constexpr LPCTSTR AlmostThere = "Almost there...\r\nFinishing..";
constexpr LPCTSTR CollectingInformation = "Collecting information...";
// SendStorageCommands sends the arm command and then the storage command, in that order. The leave
// command undoes them and is sent by Dismount, or by End when a run stops some other way.
constexpr int StorageArmCommand = 107;
constexpr int StorageCommand = 87;
constexpr int StorageLeaveCommand = 88;
// Half a second, in days: the stored date is a day number.
constexpr double HalfSecond = 0.5 / 86400.0;

CString LoadText(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    return strText;
}

// The progress windows' 90 % rule: from there on the step cannot be
// cancelled any more.
void ReportStep(CUPDialogProgress& progress, size_t nIndex, size_t nCount, bool& bFinishing)
{
    // An empty list counts as done, which also avoids a division by zero. The division rounds
    // down: index 1 of 3 shows 33.
    progress.SetPos(nCount == 0 ? 100 : static_cast<int>(100 * nIndex / nCount));
    // The products keep the test in whole numbers. With 20 files it first holds at index 18 (180
    // >= 180). The callers pass indexes below the count, so with fewer than ten files it is not
    // reached: index 8 of 9 gives 80 against 81, and the step stays cancellable to its end.
    // bFinishing makes the switch happen once.
    if (!bFinishing && nCount > 0 && nIndex * 10 >= nCount * 9) {
        bFinishing = true;
        progress.DisableCancel();
        progress.SetText(AlmostThere);
    }
}

// Gives the list's first row, for sessions that belong to no known rider. The user name is more
// than a label: CollectSessions derives the session folder from it.
CMOMVX_TransferPerson* MakePlaceholder()
{
    auto* pPerson = new CMOMVX_TransferPerson;
    pPerson->m_strUserName = UnknownUser;
    pPerson->m_strUniquePersonID = UnknownUser;
    pPerson->m_strLastName = "Unknown user";
    pPerson->SetName(PlaceholderCaption);
    return pPerson;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgDEV_TransferSessions_ZentrovaB, CMorvexDialog)
    ON_BN_CLICKED(IDC_DEV_TSB_IMPORT_ALL, &CDlgDEV_TransferSessions_ZentrovaB::OnImportAll)
    ON_BN_CLICKED(IDC_DEV_TSB_DETAILS, &CDlgDEV_TransferSessions_ZentrovaB::OnDetails)
    ON_BN_CLICKED(IDC_DEV_TSB_UPDATE, &CDlgDEV_TransferSessions_ZentrovaB::OnUpdateList)
    ON_BN_CLICKED(IDC_DEV_TSB_SOURCE, &CDlgDEV_TransferSessions_ZentrovaB::OnMediaSource)
    ON_MESSAGE(WM_PROCESS_NEXT_FILE, &CDlgDEV_TransferSessions_ZentrovaB::OnProcessNextFile)
    ON_MESSAGE(WM_IMPORT_MEDIA_READY, &CDlgDEV_TransferSessions_ZentrovaB::OnMediaReady)
    ON_MESSAGE(WM_TRANSFER_PROGRESS_ABORTED, &CDlgDEV_TransferSessions_ZentrovaB::OnProgressAborted)
    ON_MESSAGE(WM_IMPORT_DEVICE_BACK, &CDlgDEV_TransferSessions_ZentrovaB::OnDeviceBack)
    ON_MESSAGE(WM_IMPORT_END, &CDlgDEV_TransferSessions_ZentrovaB::OnImportEnd)
    ON_MESSAGE(WM_IMPORT_MOUNT, &CDlgDEV_TransferSessions_ZentrovaB::OnMount)
    ON_MESSAGE(WM_IMPORT_LOOK_DEVICES, &CDlgDEV_TransferSessions_ZentrovaB::OnLookDevices)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgDEV_TransferSessions_ZentrovaB::CDlgDEV_TransferSessions_ZentrovaB(const CString& strRoot, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_strRoot(modelbmedium::RootWithSeparator(strRoot))
{
    SetCentredOverOwner();
}

CDlgDEV_TransferSessions_ZentrovaB::~CDlgDEV_TransferSessions_ZentrovaB()
{
    // Copies still waiting for their import would otherwise stay in the personal files folder, for
    // instance when the dialog closes in the middle of a run.
    DeleteCopies();
    if (m_pWaitBox && m_pWaitBox->GetSafeHwnd() != nullptr)
        m_pWaitBox->DestroyWindow();
    m_pWaitBox.reset();
    m_pHelper.reset();
    // Points into m_pList, so it is cleared before the list goes.
    m_pCurrentPerson = nullptr;
    m_pList.reset();
    // The communications object must not keep a pointer to a dialog that no longer exists.
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->ClearNotifyWindow();
}

BOOL CDlgDEV_TransferSessions_ZentrovaB::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CWaitCursor wait;
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->SetNotifyWindow(this);
    m_grid.AttachToDialog(this, IDC_DEV_TSB_GRID, FALSE, TRUE, 2, TRUE, FALSE, FALSE);
    // The wait box is owned by the main window when there is one, so it is not destroyed together
    // with this dialog; the destructor does that itself. If it cannot be created, m_pWaitBox stays
    // null and the import runs without it, which is why its uses are guarded.
    CWnd* pOwner = AfxGetMainWnd() != nullptr ? AfxGetMainWnd() : this;
    m_pWaitBox = std::make_unique<CDlgMAI_InfoModeless>(0, FALSE, pOwner);
    if (!m_pWaitBox->Create(CDlgMAI_InfoModeless::IDD, pOwner))
        m_pWaitBox.reset();
    // m_bReady is not set yet, so this turns off the grid and the buttons except OK until a medium
    // is there.
    UpdateControls();

    // Any value other than SourceDevice, an unset one included, leaves m_nSource at its initial
    // value.
    if (g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterInt("TransferSessionsSource") == SourceDevice)
        m_nSource = SourceDevice;
    SetWindowText(LoadText(m_nSource == SourceDevice ? IDS_TRANSFER_FROM_DEVICE_B : IDS_TRANSFER_FROM_STICK));
    if (m_nSource == SourceDevice) {
        CMOMVX_Device* pDevice = g_pMOMVX_Devices != nullptr ? g_pMOMVX_Devices->GetSelectedDevice() : nullptr;
        // Without a model-B bike the controls stay off.
        if (pDevice == nullptr || pDevice->m_nUSBType != USBTYPE_HID)
            return TRUE;
        KeepDevice(*pDevice);
        OpenCommunication(pDevice);
        // The switch runs once the dialog is up, so its progress window has an owner on screen.
        PostMessage(WM_IMPORT_MOUNT, 0, 0);
        return TRUE;
    }
    // A stick needs no connection, only the object whose TransferFromLogger reads the copied
    // files.
    m_pCommunication = std::make_unique<CCommunicationZentRovaB>();
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->RescanDevices(FALSE);
    m_bReady = TRUE;
    // Posted rather than called, so that the riders are loaded, with a progress window of their
    // own, after this method has returned.
    PostMessage(WM_IMPORT_MEDIA_READY, 0, 0);
    return TRUE;
}

void CDlgDEV_TransferSessions_ZentrovaB::UpdateControls()
{
    // The grid is attached in the course of OnInitDialog; before that there is nothing to enable.
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    // Importing and details need a current rider, while refreshing the list and changing the
    // source need only a ready medium. OK stays on so the dialog can be left at any stage.
    const BOOL bPerson = m_bReady && m_pCurrentPerson != nullptr;
    m_grid.EnableWindow(m_bReady);
    const std::pair<UINT, BOOL> states[] = {
        {IDC_DEV_TSB_IMPORT_ALL, bPerson},
        {IDC_DEV_TSB_DETAILS, bPerson},
        {IDC_DEV_TSB_UPDATE, m_bReady},
        {IDC_DEV_TSB_SOURCE, m_bReady},
        {IDOK, TRUE},
    };
    for (const auto& [nId, bEnable] : states) {
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->EnableWindow(bEnable);
    }
}

// ---- The bike ------------------------------------------------------------

void CDlgDEV_TransferSessions_ZentrovaB::KeepDevice(const CMOMVX_Device& device)
{
    // Two serials are kept: m_strDeviceSerial is the one the bike is connected under at the
    // moment, m_strBikeSerial the one its volume is labelled with. They differ while the bike is
    // in storage mode.
    m_strDeviceSerial = device.m_strSerialNumber;
    m_wVendorId = static_cast<WORD>(device.m_dwVendorID);
    m_wProductId = static_cast<WORD>(device.m_dwProductID);
    // A bike still in storage mode serves under the raised serial; its volume keeps the own one.
    const unsigned long nSerial = std::strtoul(device.m_strSerialNumber, nullptr, 10);
    m_strBikeSerial = device.m_strSerialNumber;
    // A large number alone does not prove a raised serial. It is lowered only if no volume bears
    // the serial as it stands and one bears the lowered number. A bike connected as
    // StorageSerialOffset + 123 with a volume "123" gets the bike serial 123.
    if (nSerial > StorageSerialOffset && FindDriveByVolumeLabel(device.m_strSerialNumber).IsEmpty()) {
        CString strOwn;
        strOwn.Format("%lu", nSerial - StorageSerialOffset);
        if (!FindDriveByVolumeLabel(strOwn).IsEmpty())
            m_strBikeSerial = strOwn;
    }
}

// The broadcast carries the device as a pointer in an integer. Serial, vendor and product must all
// match, and m_strDeviceSerial has to follow the bike through its change of serial, or its removal
// would go unnoticed.
BOOL CDlgDEV_TransferSessions_ZentrovaB::IsOwnDevice(INT_PTR nDevice) const
{
    const auto* pDevice = reinterpret_cast<const CMOMVX_Device*>(nDevice);
    return m_nSource == SourceDevice && pDevice != nullptr && !m_strDeviceSerial.IsEmpty() &&
           pDevice->IsConnection(m_strDeviceSerial, m_wVendorId, m_wProductId);
}

void CDlgDEV_TransferSessions_ZentrovaB::CloseCommunication()
{
    if (m_pHelper)
        m_pHelper->Close();
    m_pHelper.reset();
}

// Replaces the current connection with one to the given device. On failure m_pHelper stays null.
// The import object is created even without a device, since reading the copied files does not
// depend on the connection.
BOOL CDlgDEV_TransferSessions_ZentrovaB::OpenCommunication(CMOMVX_Device* pDevice)
{
    CloseCommunication();
    if (!m_pCommunication)
        m_pCommunication = std::make_unique<CCommunicationZentRovaB>();
    if (pDevice == nullptr || g_pMOMVX_Devices == nullptr)
        return FALSE;
    auto pHelper = std::make_unique<CComHelper>();
    BOOL bOpen = FALSE;
    {
        // A rescan on another thread must not change the device list while the device is being
        // opened.
        CSingleLock listLock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
        CMainFrameAccess* pFrame = CMainFrameAccess::Get();
        bOpen = pHelper->Open(pFrame != nullptr ? pFrame->GetCommunicationMutex() : nullptr, this, nullptr, pDevice, 1);
    }
    // A helper is kept only if it also has a communication object. End relies on this and uses
    // GetCommunication without a further check once this method has returned TRUE.
    if (bOpen && pHelper->GetCommunication() != nullptr)
        m_pHelper = std::move(pHelper);
    return m_pHelper != nullptr;
}

BOOL CDlgDEV_TransferSessions_ZentrovaB::SendStorageCommands()
{
    // The storage command goes out only if the arm command was accepted. FALSE means no connection
    // or a refused command, and OnMount then gives up.
    CMorvexCommunication* pCommunication = m_pHelper ? m_pHelper->GetCommunication() : nullptr;
    return pCommunication != nullptr && pCommunication->SendOrQueueCommand(FALSE, StorageArmCommand, nullptr, 0, 1) &&
           pCommunication->SendOrQueueCommand(FALSE, StorageCommand, nullptr, 0, 1);
}

// Brings the bike's volume up and sets m_strRoot to it. Success posts the messages that reopen the
// connection and load the riders; each failure posts WM_TRANSFER_PROGRESS_ABORTED, which leads to
// End.
LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnMount(WPARAM, LPARAM)
{
    CWaitCursor wait;
    // Shared by three sides: the worker waits on it, OnLookDevices fills it in, and a later
    // broadcast or End reads it. The worker's own reference keeps it alive even if m_pWatch is
    // replaced.
    auto watch = m_pWatch = std::make_shared<DeviceWatch>();
    // In storage mode the bike reports its own serial plus StorageSerialOffset, so this is the
    // serial to wait for.
    watch->strKey.Format("%lu", std::strtoul(m_strBikeSerial, nullptr, 10) + StorageSerialOffset);
    CString strRoot = FindDriveByVolumeLabel(m_strBikeSerial);
    // A volume with the bike's label means no switch is needed. m_bStorageMode then depends on
    // whether the device is connected under the raised serial; End sends the leave command only
    // when the flag is set.
    if (!strRoot.IsEmpty()) {
        // In storage mode already.
        m_bStorageMode = m_strDeviceSerial == watch->strKey;
    } else {
        if (!SendStorageCommands()) {
            PostMessage(WM_TRANSFER_PROGRESS_ABORTED, 0, 0);
            return 0;
        }
        // Set before the wait, so that a cancelled or timed-out switch still makes End try to
        // bring the bike back.
        m_bStorageMode = TRUE;
        // The bike leaves and comes back as another device. The old one is
        // taken out of the devices when it has gone (the looks below): its
        // HID writer still has the two commands to send.
        CloseCommunication();

        // The worker gets copies and shared objects instead of this dialog's members. The result
        // is read only after DoModal has returned.
        auto found = std::make_shared<CString>();
        auto volumeMissing = std::make_shared<std::atomic<bool>>(false);
        const CString strSerial = m_strBikeSerial;
        const WORD wVendorId = m_wVendorId;
        const WORD wProductId = m_wProductId;
        const HWND hWnd = GetSafeHwnd();
        const CString strText = LoadText(IDS_MOUNTING_SD);
        CUPDialog progress(this, [watch, found, volumeMissing, strSerial, wVendorId, wProductId, hWnd,
                                  strText](CUPDialogProgress& p) {
            p.SetText(strText);
            bool bSeen = false;
            CString strVolume;
            // Waits in two stages: first for the bike under its raised serial, then for its
            // volume. Each pass asks the GUI thread for a rescan before it pauses, because the
            // worker itself does not touch the device list.
            for (int n = 0; strVolume.IsEmpty();) {
                ::PostMessage(hWnd, WM_IMPORT_LOOK_DEVICES, 0, 0);
                // Wait returning true ends the worker without setting volumeMissing, so the user
                // gets no failure message for this exit.
                if (p.Wait(PollPause))
                    return false;
                ++n;
                ++watch->nPolls;
                p.SetPos(std::min(n, 100));
                // Once the device is seen, n starts again at 0, which gives the volume its own
                // full allowance of VolumePolls instead of what the first stage left over. The
                // progress bar starts again with it.
                if (!bSeen && g_pMOMVX_Communications != nullptr &&
                    g_pMOMVX_Communications->IsDevicePresentAll(wVendorId, wProductId, watch->strKey) != 0) {
                    bSeen = true;
                    n = 0;
                    p.SetText(CollectingInformation);
                }
                if (bSeen)
                    strVolume = FindDriveByVolumeLabel(strSerial);
                // Covers both stages: a device that does not come back and a volume that does not
                // appear end with the same message.
                if (strVolume.IsEmpty() && n >= VolumePolls) {
                    *volumeMissing = true;
                    return false;
                }
            }
            // The devices collection learns of the bike on the GUI thread.
            for (int n = 0; n < DevicePolls; ++n) {
                ::PostMessage(hWnd, WM_IMPORT_LOOK_DEVICES, 0, 0);
                if (p.Wait(PollPause))
                    return false;
                ++watch->nPolls;
                // The volume is handed over only when the device list knows the bike too. If
                // DevicePolls runs out first, found stays empty and the switch counts as failed
                // although a volume is there.
                if (watch->bDeviceKnown) {
                    *found = strVolume;
                    return true;
                }
            }
            return false;
        });
        // The rescan brings the device list up to date after the failed switch, before End looks
        // the bike up in it.
        if (progress.DoModal() != IDOK || found->IsEmpty()) {
            if (g_pMOMVX_Communications != nullptr)
                g_pMOMVX_Communications->RescanDevices(FALSE);
            if (*volumeMissing)
                ShowInfoMessageById(IDS_INIT_FAILED_TRY_LATER, this, FALSE);
            PostMessage(WM_TRANSFER_PROGRESS_ABORTED, 0, 0);
            return 0;
        }
        strRoot = *found;
        // From here on the bike is known by its raised serial; IsOwnDevice and OnDeviceBack
        // compare with this value.
        m_strDeviceSerial = watch->strKey;
    }
    m_strRoot = modelbmedium::RootWithSeparator(strRoot);
    // Posted messages arrive in order, so the connection is open again before the riders are
    // loaded. The other way round, the loading window could come up while the bike has no
    // connection.
    PostMessage(WM_IMPORT_DEVICE_BACK, 0, 0);
    m_bReady = TRUE;
    PostMessage(WM_IMPORT_MEDIA_READY, 0, 0);
    return 0;
}

// Runs on the GUI thread at the request of the waiting workers. The rescan comes first so that the
// lookup sees its result; the answer goes back through bDeviceKnown. In a dismount the useful part
// is the rescan, since the removal is reported by broadcast.
LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnLookDevices(WPARAM, LPARAM)
{
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->RescanDevices(FALSE);
    if (m_pWatch && g_pMOMVX_Devices != nullptr) {
        CSingleLock listLock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
        m_pWatch->bDeviceKnown =
            g_pMOMVX_Devices->FindDeviceByConnection(static_cast<int>(std::strtoul(m_pWatch->strKey, nullptr, 10))) !=
            nullptr;
    }
    return 0;
}

// ---- The persons and their sessions -------------------------------------

BOOL CDlgDEV_TransferSessions_ZentrovaB::LoadPersons()
{
    CWaitCursor wait;
    BOOL bResult = TRUE;
    const CString strFolder = modelbmedium::PersonsFolder(m_strRoot);
    // If the folder cannot be found, an existing list stays as it is. On the first load there is
    // none, and FillGrid then ends the dialog.
    if (!m_strRoot.IsEmpty() && modelbmedium::FolderExists(strFolder)) {
        struct Found {
            CString strFileName;
            std::vector<BYTE> record;
        };
        // Filled by the worker, read here once the window has ended.
        auto found = std::make_shared<std::vector<Found>>();
        const CString strSessions = modelbmedium::SessionFilesFolder(m_strRoot);
        const CString strText = LoadText(IDS_COLLECTING_PERSONS);
        CUPDialog progress(this, [found, strFolder, strSessions, strText](CUPDialogProgress& p) {
            const std::vector<CString> names = modelbmedium::ListFiles(strFolder, ".zps");
            p.SetText(strText);
            bool bFinishing = false;
            // A cancel stops the reading, but the riders read so far are still listed below. The
            // worker's result tells whether the medium has a folder for session files, not whether
            // every rider was read.
            for (size_t i = 0; i < names.size() && !p.IsCancelled(); ++i) {
                ReportStep(p, i, names.size(), bFinishing);
                Found person{names[i], {}};
                modelbmedium::ReadPersonRecord(strFolder + names[i], person.record);
                found->push_back(std::move(person));
            }
            return modelbmedium::FolderExists(strSessions) != FALSE;
        });
        bResult = progress.DoModal() == IDOK;

        // The rebuild replaces all rider objects, so the current one is remembered by name and
        // looked up again in the new list. Its pointer is cleared before the old list is
        // destroyed.
        const CString strCurrent = m_pCurrentPerson != nullptr ? m_pCurrentPerson->GetName() : CString();
        m_pCurrentPerson = nullptr;
        m_pList = std::make_unique<CMOMVX_Transfer>();
        m_pList->InsertChild(MakePlaceholder(), -1, FALSE);
        for (const Found& person : *found) {
            auto* pPerson = new CMOMVX_TransferPerson;
            // A file that cannot be read still gives its rider, by the file's name.
            pPerson->SetName(person.strFileName);
            if (!person.record.empty())
                pPerson->LoadFromRecord(person.record.data());
            m_pList->InsertChild(pPerson, -1, FALSE);
        }
        // The loop does not stop at a match, so of several riders with the same name the last
        // becomes current. If none matches, FillGrid falls back to the first row.
        for (int i = 0; i < m_pList->GetChildCount() && !strCurrent.IsEmpty(); ++i) {
            if (m_pList->ChildAt(i)->GetName() == strCurrent)
                m_pCurrentPerson = static_cast<CMOMVX_TransferPerson*>(m_pList->ChildAt(i));
        }
    }
    FillGrid();
    return bResult;
}

// Rebuilds the rows from m_pList and selects the current rider again. The rows hold plain pointers
// to the riders, so this has to run whenever the list has been replaced, before a row is used.
void CDlgDEV_TransferSessions_ZentrovaB::FillGrid()
{
    // No list means that no medium could be read, and the dialog has nothing to offer.
    if (!m_pList) {
        End();
        return;
    }
    m_grid.EnablePainting(FALSE);
    m_grid.SetDisabled(TRUE);
    m_grid.RemoveAllRows();
    // Row 0, the placeholder, is the choice when there is no current rider.
    long nCurrentRow = 0;
    for (int i = 0; i < m_pList->GetChildCount(); ++i) {
        auto* pPerson = static_cast<CMOMVX_TransferPerson*>(m_pList->ChildAt(i));
        const long nRow = m_grid.AppendEmptyRow();
        CString strText;
        // The heading column counts from 1, so row 0 is shown as "1".
        strText.Format("%d", i + 1);
        m_grid.QuickSetText(-1, nRow, strText);
        m_grid.QuickSetText(0, nRow, pPerson->GetName());
        strText.Format("%s %s", pPerson->m_strLastName.GetString(), pPerson->m_strFirstName.GetString());
        m_grid.QuickSetText(1, nRow, strText);
        m_grid.QuickSetText(2, nRow, pPerson->m_strUniquePersonID);
        m_grid.QuickSetText(3, nRow, pPerson->m_nSessionsInitialized != 0 ? "Yes" : "No");
        m_grid.SetRowData(nRow, pPerson);
        if (pPerson == m_pCurrentPerson)
            nCurrentRow = nRow;
    }
    m_grid.SetDisabled(FALSE);
    m_grid.EnablePainting(TRUE);
    if (m_grid.GetNumberRows() > 0)
        m_grid.GotoRow(nCurrentRow, FALSE, -1);
    // Takes the current rider from the grid's row, so m_pCurrentPerson may change here. Callers
    // that go through FillGrid must read it again.
    SelectPerson();
    m_grid.RedrawGrid();
    UpdateControls();
}

void CDlgDEV_TransferSessions_ZentrovaB::SelectPerson()
{
    // Stays null when the grid has no valid current row, which turns off the import and details
    // buttons.
    m_pCurrentPerson = nullptr;
    m_grid.CountSelectedRows();
    const long nRow = m_grid.GetCurrentRow();
    if (nRow >= 0 && nRow < m_grid.GetNumberRows())
        m_pCurrentPerson = static_cast<CMOMVX_TransferPerson*>(m_grid.GetRowData(nRow));
    UpdateControls();
}

// Reads the names of the current rider's session files into child objects. FALSE means no rider,
// an unusable user name, a folder that is not there or a cancelled run; the callers then stop.
BOOL CDlgDEV_TransferSessions_ZentrovaB::CollectSessions()
{
    CMOMVX_TransferPerson* pPerson = m_pCurrentPerson;
    if (pPerson == nullptr)
        return FALSE;
    // The name comes from the medium: only a plain one names a folder.
    const CString strFolder = modelbmedium::SessionFolder(m_strRoot, pPerson->m_strUserName);
    // An empty path is the sign that the user name was refused as a folder name. The rider is
    // reported and nothing is read.
    if (strFolder.IsEmpty()) {
        CString strMessage;
        strMessage.Format(LoadText(IDS_UNSAFE_USER_NAME), pPerson->GetName().GetString());
        ShowInfoMessage(strMessage, this, FALSE);
        return FALSE;
    }
    if (!modelbmedium::FolderExists(modelbmedium::SessionFilesFolder(m_strRoot)) ||
        !modelbmedium::FolderExists(strFolder))
        return FALSE;
    auto names = std::make_shared<std::vector<CString>>();
    const CString strText = LoadText(IDS_COLLECTING_SESSIONS);
    CUPDialog progress(this, [names, strFolder, strText](CUPDialogProgress& p) {
        const std::vector<CString> files = modelbmedium::ListFiles(strFolder, ".zse");
        p.SetText(strText);
        bool bFinishing = false;
        for (size_t i = 0; i < files.size(); ++i) {
            if (p.IsCancelled())
                return false;
            ReportStep(p, i, files.size(), bFinishing);
            names->push_back(files[i]);
        }
        return true;
    });
    const BOOL bDone = progress.DoModal() == IDOK;
    // The old sessions go first, or a second reading would list each file twice. Their marks go
    // with them.
    pPerson->DeleteAllChildren();
    for (const CString& strName : *names) {
        auto* pSession = new CMOMVX_TransferSession;
        pSession->m_strDirectory = strFolder;
        pSession->m_strFileName = strName;
        pSession->SetName(strName);
        pPerson->InsertChild(pSession, -1, FALSE);
    }
    // After a cancelled first reading the names found so far are kept, but the mark is not set, so
    // the next import or details call reads the folder again.
    if (bDone)
        pPerson->m_nSessionsInitialized = 1;
    FillGrid();
    return bDone;
}

// ---- The import ----------------------------------------------------------

LONG CDlgDEV_TransferSessions_ZentrovaB::MatchPersonRow()
{
    // Returns the ID of the rider's row in PERSONS, creating the row if needed. 0 stands for
    // failure, and ImportPerson stops on it.
    if (g_pMPE_PersonsSet == nullptr || m_pCurrentPerson == nullptr)
        return 0;
    const CMOMVX_TransferPerson& person = *m_pCurrentPerson;
    const std::vector<COleVariant> names = {COleVariant(person.m_strLastName.GetString()),
                                            COleVariant(person.m_strFirstName.GetString())};
    constexpr LPCTSTR Lookup = "SELECT * FROM [PERSONS] WHERE [Lastname] = ?1 AND [Firstname] = ?2 ORDER BY [ID]";
    // The height loses its fraction while the weight is rounded to the nearest whole number: 178.9
    // becomes 178, 72.5 becomes 73.
    const auto height = static_cast<short>(person.m_fHeight);
    const auto weight = static_cast<float>(std::floor(person.m_fWeight + 0.5f));
    try {
        CMPE_PersonsSet persons(g_pMPE_PersonsSet->m_pDatabase);
        // Riders are matched by last and first name alone; with several matches the lowest ID is
        // taken. Only height and weight are updated, and a 0, as an empty input field gives,
        // leaves the stored value in place.
        if (persons.OpenSql(Lookup, names, FALSE) > 0) {
            persons.Edit();
            if (person.m_fHeight != 0.0f)
                persons.m_Height = height;
            if (person.m_fWeight != 0.0f)
                persons.m_Weight = weight;
            persons.Update();
            const LONG nId = persons.m_ID;
            persons.Close();
            return nId;
        }
        persons.Close();
        // The query is meant to find no row; it opens the table so that AddNew has a record set to
        // work on.
        persons.OpenSql("SELECT * FROM [PERSONS] WHERE [ID] = -1", FALSE);
        persons.AddNew();
        persons.m_Username = person.m_strUserName;
        persons.m_Lastname = person.m_strLastName;
        persons.m_Firstname = person.m_strFirstName;
        persons.m_Height = height;
        persons.m_Weight = weight;
        persons.m_Address = person.m_strAddress;
        persons.m_Email = person.m_strEmail;
        persons.m_Sex = person.m_nSex != 0 ? "Female" : "Male";
        persons.m_Birthyear = static_cast<short>(person.m_nBirthYear);
        persons.Update();
        persons.Close();
        // The new row's ID is read back with the same name lookup.
        if (persons.OpenSql(Lookup, names, FALSE) <= 0)
            return 0;
        const LONG nId = persons.m_ID;
        persons.Close();
        return nId;
    } catch (CException* e) {
        ShowInfoMessage(e->GetErrorMessageText(), this, FALSE);
        e->Delete();
        return 0;
    }
}

BOOL CDlgDEV_TransferSessions_ZentrovaB::IsNewSession(LONG nPersonId, const CString& strFileName) const
{
    // The file name supplies the session's start time. A name without a date and time cannot be
    // compared with the database, so it counts as not new and is passed over.
    COleDateTime when;
    if (!modelbmedium::SessionDateTime(strFileName, when) || g_pMPE_FLsSet == nullptr)
        return FALSE;
    try {
        CMPE_FLsSet files(g_pMPE_FLsSet->m_pDatabase);
        // Looks for a session of this rider within half a second of the file's time, because dates
        // stored as fractions of a day seldom compare exactly. A file for 10:00:00 matches rows
        // from 09:59:59.5 to 10:00:00.5. The same time under another rider does not count.
        const int nRows = files.OpenSql(
            "SELECT * FROM [FLs] WHERE [PersonID] = ?1 AND [FileType] = 'FILETYPE_PFL' AND [Date] >= ?2 AND "
            "[Date] <= ?3",
            {COleVariant(nPersonId), COleVariant(static_cast<double>(when) - HalfSecond),
             COleVariant(static_cast<double>(when) + HalfSecond)},
            FALSE);
        files.Close();
        return nRows <= 0;
    } catch (CException* e) {
        // If the database cannot answer, the session counts as known: it is left out rather than
        // imported a second time.
        e->Delete();
        return FALSE;
    }
}

// Prepares a run in the GUI: confirm the rider's data, read the session list if needed, find the
// database row, pick the new sessions and copy them. The import itself starts with the message
// posted at the end.
void CDlgDEV_TransferSessions_ZentrovaB::ImportPerson(BOOL bAllSessions)
{
    if (m_pCurrentPerson == nullptr)
        return;
    {
        std::vector<CMOPFL_Person*> persons;
        CDlgPFL_BasicData basicData("SDE_ZENTROVA_B", &persons, nullptr, nullptr, CDlgPFL_BasicData::ModeCollect,
                                    this);
        const INT_PTR nAnswer = basicData.DoModal();
        // The objects the dialog collected belong to this method and are freed whatever the answer
        // was; the values needed are taken from basicData's own fields.
        for (CMOPFL_Person* pPerson : persons)
            delete pPerson;
        if (nAnswer != IDOK)
            return;
        CMOMVX_TransferPerson& person = *m_pCurrentPerson;
        person.m_strLastName = basicData.m_strLastName;
        person.m_strFirstName = basicData.m_strFirstName;
        // Text that is not a number gives 0, which MatchPersonRow takes as "keep the stored value"
        // for a rider it already knows.
        person.m_fHeight = static_cast<float>(atof(basicData.m_strHeight));
        person.m_fWeight = static_cast<float>(atof(basicData.m_strWeight));
        // Only "MALE", in upper or lower case, gives 0. Any other text gives 1, which a new
        // database row stores as "Female".
        person.m_nSex = basicData.m_strSex.CompareNoCase("MALE") != 0 ? 1 : 0;
        person.m_nBirthYear = static_cast<WORD>(atoi(basicData.m_strBirthyear));
        person.m_nHRMin = 0;
        person.m_nHRMax = 0;
        person.m_strAddress = basicData.m_strAddress;
        person.m_strEmail = basicData.m_strEmail;
        person.m_strComment = basicData.m_strComment;
    }
    if (m_pCurrentPerson->m_nSessionsInitialized == 0 && !CollectSessions())
        return;
    // Read again because CollectSessions refills the grid and sets the current rider anew.
    CMOMVX_TransferPerson* pPerson = m_pCurrentPerson;
    if (pPerson == nullptr)
        return;
    if (m_nSource == SourceDevice) {
        CMOMVX_Device* pDevice = g_pMOMVX_Devices != nullptr ? g_pMOMVX_Devices->GetSelectedDevice() : nullptr;
        if (pDevice == nullptr) {
            End();
            return;
        }
        OpenCommunication(pDevice);
        // The sessions are read from the volume the switch brought.
        if (FindDriveByVolumeLabel(m_strBikeSerial).IsEmpty()) {
            ShowInfoMessageById(IDS_INIT_FAILED_TRY_LATER, this, FALSE);
            return;
        }
    }
    if (!m_pCommunication)
        m_pCommunication = std::make_unique<CCommunicationZentRovaB>();

    m_nImportPersonId = MatchPersonRow();
    if (m_nImportPersonId == 0)
        return;

    std::vector<std::pair<CString, CString>> toCopy;
    for (int i = 0; i < pPerson->GetChildCount(); ++i) {
        auto* pSession = static_cast<CMOMVX_TransferSession*>(pPerson->ChildAt(i));
        if (!bAllSessions && !pSession->m_bSelected)
            continue;
        // A session that is already in the database also loses its mark, so it is no longer
        // selected when the details are opened again.
        if (!IsNewSession(m_nImportPersonId, pSession->m_strFileName)) {
            pSession->m_bSelected = FALSE;
            continue;
        }
        toCopy.emplace_back(pSession->m_strDirectory + pSession->m_strFileName,
                            AfxPathCombine(PersonalFilesDirectory, pSession->m_strFileName));
    }
    if (toCopy.empty()) {
        ShowInfoMessageById(IDS_NO_NEW_SESSIONS, this, FALSE);
        return;
    }

    // The worker has its own copy of the path list and reports through copied, so it does not
    // touch the session objects.
    auto copied = std::make_shared<std::vector<CString>>();
    const CString strRoot = m_strRoot;
    const CString strCopying = LoadText(IDS_COPYING_SESSION);
    CUPDialog progress(this, [copied, toCopy, strRoot, strCopying](CUPDialogProgress& p) {
        p.SetText("Counting..");
        bool bFinishing = false;
        for (size_t i = 0; i < toCopy.size(); ++i) {
            if (p.IsCancelled())
                return false;
            ReportStep(p, i, toCopy.size(), bFinishing);
            CString strName;
            FormatFileNameDateTime(strName, AfxPathFileName(toCopy[i].first), 1);
            CString strText;
            strText.Format(strCopying, strName.GetString());
            // From the 90 % point on the closing text stays, instead of being replaced by the next
            // file name.
            if (!bFinishing)
                p.SetText(strText);
            // Only files of the medium: a link that leads out of it is no session.
            if (!modelbmedium::IsInsideFolder(toCopy[i].first, strRoot))
                continue;
            std::error_code ec;
            // The error code form does not throw on a failed copy. Such a file is not added to
            // copied, and the loop goes on with the next.
            fs::copy_file(AfxNativePath(toCopy[i].first).GetString(), AfxNativePath(toCopy[i].second).GetString(),
                          fs::copy_options::overwrite_existing, ec);
            if (!ec)
                copied->push_back(toCopy[i].second);
        }
        return true;
    });
    const INT_PTR nCopy = progress.DoModal();
    // Taken over before the answer is checked: DeleteCopies works on m_copiedFiles and must know
    // the files a cancelled run has already written.
    m_copiedFiles = *copied;
    if (nCopy != IDOK) {
        // A run stopped here leaves nothing behind.
        DeleteCopies();
        return;
    }
    if (m_copiedFiles.empty()) {
        ShowInfoMessageById(IDS_NO_NEW_SESSIONS, this, FALSE);
        return;
    }
    // Both results describe one run. m_importedFiles also decides later whether End closes with OK
    // or Cancel.
    m_importedFiles.clear();
    m_nFailedImports = 0;
    if (m_pWaitBox)
        m_pWaitBox->ShowBox("", TRUE, static_cast<int>(m_copiedFiles.size()));
    // One message per file lets the GUI handle input in between, which is what makes the wait
    // box's cancel button work.
    PostMessage(WM_PROCESS_NEXT_FILE, 0, 0);
}

LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnProcessNextFile(WPARAM, LPARAM)
{
    // The empty queue is the normal end of a run.
    if (m_copiedFiles.empty()) {
        FinishImport();
        return 0;
    }
    // A cancel takes effect between two files. Sessions imported before it stay in the database;
    // only the waiting copies are deleted. With a stick the dialog stays open, with a bike it
    // closes through Dismount.
    if (m_pWaitBox && m_pWaitBox->IsCancelled()) {
        m_pWaitBox->HideBox();
        DeleteCopies();
        ShowInfoMessageById(IDS_TRANSFER_BROKEN, this, FALSE);
        // A broken run does not leave the bike in storage mode.
        if (m_nSource == SourceDevice)
            Dismount(EndFinish);
        return 0;
    }
    const CString strCopy = m_copiedFiles.front();
    // Taken out of the queue before the import, so each file is tried once even if it fails. Its
    // copy is deleted at the end of this method, no longer by DeleteCopies.
    m_copiedFiles.erase(m_copiedFiles.begin());
    if (m_pWaitBox) {
        CString strName;
        FormatFileNameDateTime(strName, AfxPathFileName(strCopy), 1);
        CString strText;
        strText.Format(LoadText(IDS_IMPORTING_SESSION), strName.GetString());
        m_pWaitBox->SetText(strText);
        m_pWaitBox->SendMessage(WM_COMM_PROGRESS_STEP, 0, 0);
    }
    // The rider's row ID and the copy's path are all the import is given; strNewFile receives the
    // name of the resulting file.
    CTransferHelper request;
    request.m_nPersonId = m_nImportPersonId;
    request.m_strFilePath = strCopy;
    CString strNewFile;
    int nResult = -1;
    try {
        // The file import needs no device: the placeholder object does it for either source.
        nResult = m_pCommunication ? m_pCommunication->TransferFromLogger(request, FALSE, strNewFile) : -1;
    } catch (CException* e) {
        e->Delete();
        nResult = -1;
    }
    // The finished dialog lists the files of the personal-files folder by name.
    if (nResult == 0)
        m_importedFiles.push_back(AfxPathFileName(strNewFile));
    else
        ++m_nFailedImports;
    // Posted after a failure as well, so one bad file does not stop the rest. Being posted, it is
    // handled only after this method has returned and the copy is deleted.
    PostMessage(WM_PROCESS_NEXT_FILE, 0, 0);
    DeleteFile(strCopy);
    return 0;
}

void CDlgDEV_TransferSessions_ZentrovaB::FinishImport()
{
    if (m_pWaitBox)
        m_pWaitBox->HideBox();
    // With no failures, an empty result means that nothing was imported, which gets its own text.
    // Otherwise both counts are shown, for instance 4 imported and 1 failed out of 5 files.
    if (m_nFailedImports == 0) {
        ShowInfoMessageById(m_importedFiles.empty() ? IDS_NO_NEW_SESSIONS : IDS_SESSIONS_IMPORTED, this, FALSE);
    } else {
        CString strText;
        strText.Format(LoadText(IDS_SESSIONS_IMPORTED_SOME), static_cast<int>(m_importedFiles.size()),
                       m_nFailedImports);
        ShowInfoMessage(strText, this, FALSE);
    }
    Dismount(EndFinish);
}

void CDlgDEV_TransferSessions_ZentrovaB::DeleteCopies()
{
    // Holds only files not yet handled, since OnProcessNextFile takes each one out before
    // importing it. Clearing the list also makes a repeated call do nothing.
    for (const CString& strCopy : m_copiedFiles)
        DeleteFile(strCopy);
    m_copiedFiles.clear();
}

// Sends the bike out of storage mode and waits until it has gone. With a stick, or without an open
// connection, only the closing message is left to do; in the latter case End still tries to reach
// a bike whose m_bStorageMode is set.
void CDlgDEV_TransferSessions_ZentrovaB::Dismount(int nEndMode)
{
    CMorvexCommunication* pCommunication = m_pHelper ? m_pHelper->GetCommunication() : nullptr;
    if (m_nSource == SourceDevice && pCommunication != nullptr) {
        CWaitCursor wait;
        pCommunication->SendOrQueueCommand(FALSE, StorageLeaveCommand, nullptr, 0, 1);
        CloseCommunication();
        // The leave command has been sent, so End must not send it again.
        m_bStorageMode = FALSE;
        auto watch = m_pWatch = std::make_shared<DeviceWatch>();
        watch->strKey = m_strDeviceSerial;
        // If the removal was reported earlier, the wait ends at once; that broadcast will not come
        // a second time.
        watch->bRemoved = m_bDeviceRemoved != FALSE;
        const HWND hWnd = GetSafeHwnd();
        const CString strText = LoadText(IDS_DISMOUNTING_SD);
        CUPDialog progress(this, [watch, hWnd, strText](CUPDialogProgress& p) {
            p.SetText(strText);
            // The removal reaches the dialog as a broadcast of the device list, on the GUI thread.
            for (int n = 0; n < DismountPolls && !watch->bRemoved; ++n) {
                ::PostMessage(hWnd, WM_IMPORT_LOOK_DEVICES, 0, 0);
                if (p.Wait(PollPause))
                    return true;
                ++watch->nPolls;
                // The bar moves two points in three polls and is full at the 150th: 2 * 150 / 3 =
                // 100.
                p.SetPos(std::min(100, 2 * (n + 1) / 3));
            }
            return watch->bRemoved.load();
        });
        // This leads to the same End as the message below. If both are posted, m_bEnded makes the
        // second one do nothing.
        if (progress.DoModal() != IDOK)
            PostMessage(WM_TRANSFER_PROGRESS_ABORTED, 0, 0);
    }
    // For a change of source nothing is posted, because OnMediaSource calls End itself.
    if (nEndMode == EndFinish)
        PostMessage(WM_IMPORT_END, 0, 0);
}

void CDlgDEV_TransferSessions_ZentrovaB::End()
{
    // Several ways lead here: a posted end, the removal timer, an empty list, a new source. Only
    // the first may close the dialog.
    if (m_bEnded || GetSafeHwnd() == nullptr)
        return;
    m_bEnded = TRUE;
    KillTimer(RemovedTimer);
    // The watch's serial is preferred: after a failed switch m_strDeviceSerial still holds the old
    // serial, while the bike may already be back under the raised one.
    if (m_bStorageMode && g_pMOMVX_Devices != nullptr) {
        // A run that ends another way still takes the bike out of storage mode.
        const CString strSerial = m_pWatch ? m_pWatch->strKey : m_strDeviceSerial;
        CMOMVX_Device* pDevice =
            g_pMOMVX_Devices->FindDeviceByConnection(static_cast<int>(std::strtoul(strSerial, nullptr, 10)));
        if (pDevice != nullptr && OpenCommunication(pDevice))
            m_pHelper->GetCommunication()->SendOrQueueCommand(FALSE, StorageLeaveCommand, nullptr, 0, 1);
        CloseCommunication();
        m_bStorageMode = FALSE;
    }
    // OK tells the caller that the last run brought at least one session in.
    EndDialog(m_importedFiles.empty() ? IDCANCEL : IDOK);
}

// ---- Messages and commands ----------------------------------------------

LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnMediaReady(WPARAM wParam, LPARAM)
{
    // m_bReady was set before the message was posted, so the controls come on here. Only a wParam
    // of 0 asks for the riders to be loaded.
    UpdateControls();
    if (wParam == 0)
        LoadPersons();
    return 0;
}

LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnProgressAborted(WPARAM, LPARAM)
{
    PostMessage(WM_IMPORT_END, 0, 0);
    return 0;
}

LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnDeviceBack(WPARAM, LPARAM)
{
    if (g_pMOMVX_Devices == nullptr)
        return 0;
    // Finds the bike under the serial OnMount has just stored. If the list does not have it, the
    // dialog goes on without a connection, and ImportPerson tries again to open one.
    CMOMVX_Device* pDevice =
        g_pMOMVX_Devices->FindDeviceByConnection(static_cast<int>(std::strtoul(m_strDeviceSerial, nullptr, 10)));
    if (pDevice == nullptr)
        return 0;
    OpenCommunication(pDevice);
    g_pMOMVX_Devices->MarkCurrentDevice(m_strDeviceSerial, TRUE);
    return 0;
}

void CDlgDEV_TransferSessions_ZentrovaB::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != RemovedTimer) {
        CMorvexDialog::OnTimer(nIDEvent);
        return;
    }
    // SetTimer repeats until it is stopped; one tick is enough here.
    KillTimer(RemovedTimer);
    End();
}

LRESULT CDlgDEV_TransferSessions_ZentrovaB::OnImportEnd(WPARAM, LPARAM)
{
    End();
    return 0;
}

void CDlgDEV_TransferSessions_ZentrovaB::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                                     INT_PTR nValue4, INT_PTR nValue5)
{
    CMorvexDialog::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // During the switch to storage mode the bike is expected to vanish, and m_bReady is still off
    // then, so that removal is ignored. m_bDeviceRemoved lets a later one through only once.
    if (nCode != UPD_DEVICE_REMOVED || !m_bReady || m_bDeviceRemoved || !IsOwnDevice(nValue2))
        return;
    m_bDeviceRemoved = TRUE;
    // No leave command can reach a bike that has gone, so End must not look for it.
    m_bStorageMode = FALSE;
    if (m_pWatch)
        m_pWatch->bRemoved = true;
    // The communication of a bike that left is of no use any more.
    CloseCommunication();
    // The dialog closes a second later from its own timer message, not from within the broadcast.
    // A Dismount that is waiting can see bRemoved in the meantime and finish.
    SetTimer(RemovedTimer, 1000, nullptr);
}

void CDlgDEV_TransferSessions_ZentrovaB::OnOK()
{
    if (m_bEnded)
        return;
    // A stick needs no leave command, so the dialog closes directly, with OK whether or not
    // something was imported.
    if (m_nSource == SourceUsbStick) {
        m_bEnded = TRUE;
        EndDialog(IDOK);
        return;
    }
    Dismount(EndFinish);
}

void CDlgDEV_TransferSessions_ZentrovaB::OnCancel()
{
    // The close box ends as OK does: a bike leaves storage mode first.
    OnOK();
}

void CDlgDEV_TransferSessions_ZentrovaB::OnImportAll()
{
    ImportPerson(TRUE);
}

void CDlgDEV_TransferSessions_ZentrovaB::OnUpdateList()
{
    // A reload builds new rider objects, so the session lists and marks collected so far are lost;
    // hence the question.
    if (AskQuestionById(IDS_ASK_UPDATE_PERSONS, FALSE, FALSE, this, FALSE) == IDOK)
        LoadPersons();
}

void CDlgDEV_TransferSessions_ZentrovaB::OnDetails()
{
    if (m_pCurrentPerson == nullptr)
        return;
    if (m_pCurrentPerson->m_nSessionsInitialized == 0 && !CollectSessions())
        return;
    // CollectSessions may have changed the current rider while refilling the grid.
    if (m_pCurrentPerson == nullptr)
        return;
    // The details dialog works on the same rider object, so marks set and sessions deleted there
    // are what ImportPerson finds afterwards.
    CDlgDEV_TransferSessionsDetails_ZentrovaB details(m_pCurrentPerson, m_strRoot, this);
    details.isImportBike = [this](INT_PTR nDevice) { return IsOwnDevice(nDevice); };
    const INT_PTR nAnswer = details.DoModal();
    // Makes this dialog the receiver of communication messages again once the details dialog has
    // closed.
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->SetNotifyWindow(this);
    FillGrid();
    // The details dialog only records the wish to import; the import runs here, after it has
    // closed. FillGrid has selected the same rider again by then.
    if (nAnswer == IDOK && details.m_nImportRequested != 0)
        ImportPerson(details.m_nAllSessions != 0);
}

void CDlgDEV_TransferSessions_ZentrovaB::OnMediaSource()
{
    CDlgDEV_TransferSessionsSource source(this);
    if (source.DoModal() != IDOK)
        return;
    // The source dialog leaves its choice in the settings, not in a member. Choosing the current
    // source again changes nothing.
    const int nSource = g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt("TransferSessionsSource")
                                                        : m_nSource;
    if (nSource == m_nSource)
        return;
    // The other medium is chosen in the shell, which checks it first.
    if (m_nSource == SourceDevice)
        Dismount(EndChangeSource);
    // This dialog does not switch media itself; the new source is read when OnInitDialog runs the
    // next time.
    End();
}
