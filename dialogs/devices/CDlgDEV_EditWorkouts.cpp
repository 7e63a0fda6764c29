/*
 * Edits the workouts file of a bike through a local copy. OnInitDialog has the bike show its
 * storage as a volume, copies the file from there, sends the bike back to normal and reads the
 * copy into m_pWorkouts; OnOK goes the same way in reverse. m_pProgram and m_pInterval point into
 * that model, and edits change it directly. A refill runs down the chain FillPrograms,
 * SelectProgram, FillIntervals, ShowInterval, UpdateControls, with m_bFilling raised where needed
 * so that the controls' own change notices are not taken for the user's.
 */
#include "dialogs/devices/CDlgDEV_EditWorkouts.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "config/CMOMVX_Units.h"
#include "config/CurrentSubdevice.h"
#include "config/WorkoutsFile.h"
#include "controls/windows/CUPDialog.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "device/CComHelper.h"
#include "device/CMorvexCommunication.h"
#include "dialogs/devices/CDlgDEV_AddWorkoutIntervals.h"
#include "dialogs/devices/WorkoutTexts.h"
#include "model/CMainFrameAccess.h"
#include "model/FindDriveByVolumeLabel.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/user/MessageQueue.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr int StorageArmCommand = 107;
constexpr int StorageCommand = 87;
constexpr int StorageLeaveCommand = 88;
// Added to the bike's serial number to get the one it is looked up by while its storage is shown:
// 1234 becomes 501234.
constexpr unsigned long StorageSerialOffset = 500000;
constexpr LPCTSTR VolumeWorkoutsFile = "ZENTROVA Morvex/Workouts/Workouts.zwo";
constexpr LPCTSTR LocalWorkoutsFile = "Workouts.zwo";

CString LoadText(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    return strText;
}

// The unit systems of the configuration, as the workouts file orders them.
const std::vector<const CMOMVX_Unit*>& UnitSystems()
{
    // Both statics are built once, on the first call. The second list holds plain pointers to
    // units that the first one owns, so the first must not be changed while the pointers are in
    // use.
    static const std::vector<std::unique_ptr<CMOMVX_Unit>> units = [] {
        std::vector<std::unique_ptr<CMOMVX_Unit>> made;
        for (const KeyNumberNameRow& row : UnitSystemTable) {
            made.push_back(std::make_unique<CMOMVX_Unit>());
            made.back()->LoadFromRecord(&row);
        }
        return made;
    }();
    static const std::vector<const CMOMVX_Unit*> pointers = [] {
        std::vector<const CMOMVX_Unit*> list;
        for (const auto& pUnit : units)
            list.push_back(pUnit.get());
        return list;
    }();
    return pointers;
}

// The error_code overload reports a failure as a result instead of an exception, so a missing file
// gives FALSE. An existing target is overwritten, which both copy directions need.
BOOL CopyReplacing(const CString& strFrom, const CString& strTo)
{
    std::error_code error;
    return std::filesystem::copy_file(AfxNativePath(strFrom).GetString(), AfxNativePath(strTo).GetString(),
                                      std::filesystem::copy_options::overwrite_existing, error) &&
           !error;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgDEV_EditWorkouts, CMorvexDialog)
    ON_CBN_SELCHANGE(IDC_DEV_EW_UNITS, &CDlgDEV_EditWorkouts::OnUnitsChange)
    ON_CBN_SELCHANGE(IDC_DEV_EW_TYPE, &CDlgDEV_EditWorkouts::OnTypeChange)
    ON_EN_CHANGE(IDC_DEV_EW_NAME, &CDlgDEV_EditWorkouts::OnNameChange)
    ON_EN_CHANGE(IDC_DEV_EW_COMMENT, &CDlgDEV_EditWorkouts::OnCommentChange)
    ON_EN_CHANGE(IDC_DEV_EW_VALUE, &CDlgDEV_EditWorkouts::OnValueChange)
    ON_EN_CHANGE(IDC_DEV_EW_REST, &CDlgDEV_EditWorkouts::OnValueChange)
    ON_EN_CHANGE(IDC_DEV_EW_PACE, &CDlgDEV_EditWorkouts::OnValueChange)
    ON_BN_CLICKED(IDC_DEV_EW_INTERVAL_ADD, &CDlgDEV_EditWorkouts::OnIntervalAdd)
    ON_BN_CLICKED(IDC_DEV_EW_INTERVAL_DELETE, &CDlgDEV_EditWorkouts::OnIntervalDelete)
    ON_BN_CLICKED(IDC_DEV_EW_INTERVAL_DELETE_ALL, &CDlgDEV_EditWorkouts::OnIntervalDeleteAll)
    ON_MESSAGE(WM_WORKOUTS_LOOK_DEVICES, &CDlgDEV_EditWorkouts::OnLookDevices)
END_MESSAGE_MAP()

CDlgDEV_EditWorkouts::CDlgDEV_EditWorkouts(CWnd* pParent) : CMorvexDialog(IDD, pParent, FALSE)
{
    SetCentredOverOwner();
}

CDlgDEV_EditWorkouts::~CDlgDEV_EditWorkouts() = default;

// This one file takes both the copy from the bike and the edits on OK, so an edit that was saved
// here but never reached the bike is lost at the next successful copy from it.
CString CDlgDEV_EditWorkouts::LocalFilePath()
{
    return AfxPathCombine(PersonalFilesDirectory, LocalWorkoutsFile);
}

BOOL CDlgDEV_EditWorkouts::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CWaitCursor wait;
    m_programs.AttachToDialog(this, IDC_DEV_EW_PROGRAMS, FALSE, TRUE, 2, TRUE, FALSE, FALSE);
    m_intervals.AttachToDialog(this, IDC_DEV_EW_INTERVALS, FALSE, TRUE, 2, TRUE, FALSE, FALSE);
    m_units.SubclassDlgItem(IDC_DEV_EW_UNITS, this);
    m_type.SubclassDlgItem(IDC_DEV_EW_TYPE, this);
    m_name.SubclassDlgItem(IDC_DEV_EW_NAME, this);
    m_comment.SubclassDlgItem(IDC_DEV_EW_COMMENT, this);
    m_programPictures.Show(*this, IDC_DEV_EW_PROGRAM_ADD, IDC_DEV_EW_PROGRAM_DELETE, IDC_DEV_EW_PROGRAM_DELETE_ALL);
    m_intervalPictures.Show(*this, IDC_DEV_EW_INTERVAL_ADD, IDC_DEV_EW_INTERVAL_DELETE,
                            IDC_DEV_EW_INTERVAL_DELETE_ALL);
    m_name.LimitText(WorkoutNameSize);
    m_comment.LimitText(WorkoutCommentSize - 1);
    for (const CMOMVX_Unit* pUnit : UnitSystems()) {
        const int nIndex = m_units.AddString(CMOMVX_Units::GetUnitsName(pUnit->GetKey()));
        m_units.SetItemData(nIndex, static_cast<DWORD_PTR>(pUnit->GetNumber()));
    }
    m_units.SetCurSel(0);
    FillWorkoutIntervalTypeCombo(&m_type, WORKOUTINTERVALTYPE_NONE);
    // No program is loaded yet, so this greys the editing controls while the bike is being
    // switched.
    UpdateControls();

    const int nDevice =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceIdOfSubDeviceId(CurrentSubdeviceId) : -1;
    if (g_pMPA_DevicesSet == nullptr || !g_pMPA_DevicesSet->GetEditWorkoutsById(nDevice)) {
        ShowInfoMessageById(IDS_NO_WORKOUTS_EDITING, this, FALSE);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CMOMVX_Device* pDevice = g_pMOMVX_Devices != nullptr ? g_pMOMVX_Devices->GetSelectedDevice() : nullptr;
    // Only a HID device supplies the serial and ids that FindBike matches on. With an empty serial
    // FindBike finds nothing and BringVolume does not try to switch the bike.
    if (pDevice != nullptr && pDevice->m_nUSBType == USBTYPE_HID) {
        m_strSerial = pDevice->m_strSerialNumber;
        m_wVendorId = static_cast<WORD>(pDevice->m_dwVendorID);
        m_wProductId = static_cast<WORD>(pDevice->m_dwProductID);
        m_strStorageSerial.Format("%lu", std::strtoul(m_strSerial, nullptr, 10) + StorageSerialOffset);
    }
    const CString strRoot = BringVolume();
    if (strRoot.IsEmpty()) {
        ShowInfoMessageById(IDS_INIT_FAILED_TRY_LATER, this, FALSE);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The result is kept and judged only after LeaveStorageMode, so the bike is also sent back to
    // normal when the copy failed.
    const BOOL bCopied = CopyReplacing(AfxPathCombine(strRoot, VolumeWorkoutsFile), LocalFilePath());
    LeaveStorageMode();
    // The dialog stays open after a failed copy, but no model was read, and OnOK refuses to write
    // without one.
    if (!bCopied) {
        ShowInfoMessageById(IDS_WORKOUT_FILE_MISSING, this, FALSE);
        return TRUE;
    }
    ReadLocalFile();
    return TRUE;
}

// ---- The bike's storage ---------------------------------------------------

CMOMVX_Device* CDlgDEV_EditWorkouts::FindBike(const CString& strSerial) const
{
    if (g_pMOMVX_Devices == nullptr || strSerial.IsEmpty())
        return nullptr;
    CMOMVX_Device* pDevice =
        g_pMOMVX_Devices->FindDeviceByConnection(static_cast<int>(std::strtoul(strSerial, nullptr, 10)));
    // The number alone is not enough: the serial text and the vendor and product ids noted at the
    // start must match too, in normal and in storage mode alike.
    return pDevice != nullptr && pDevice->IsConnection(strSerial, m_wVendorId, m_wProductId) ? pDevice : nullptr;
}

// TRUE only when every command was accepted; after the first failure the later ones are not sent.
// A null device gives FALSE, so callers can pass the result of FindBike unchecked.
BOOL CDlgDEV_EditWorkouts::SendToBike(CMOMVX_Device* pDevice, std::initializer_list<int> commands)
{
    if (pDevice == nullptr || g_pMOMVX_Devices == nullptr)
        return FALSE;
    CComHelper helper;
    BOOL bOpen = FALSE;
    {
        // The list mutex is held while the connection is opened and released before the commands
        // go out, so sending does not keep the device list locked.
        CSingleLock listLock(&g_pMOMVX_Devices->GetListMutex(), TRUE);
        CMainFrameAccess* pFrame = CMainFrameAccess::Get();
        bOpen = helper.Open(pFrame != nullptr ? pFrame->GetCommunicationMutex() : nullptr, this, nullptr, pDevice, 1);
    }
    BOOL bSent = bOpen && helper.GetCommunication() != nullptr;
    for (const int nCommand : commands)
        bSent = bSent && helper.GetCommunication()->SendOrQueueCommand(FALSE, nCommand, nullptr, 0, 1);
    helper.Close();
    return bSent;
}

// Gives the root of the bike's volume, or an empty string when the bike could not be switched or
// did not appear in time. A volume that is already there is used without any command to the bike.
CString CDlgDEV_EditWorkouts::BringVolume()
{
    CString strRoot = FindDriveByVolumeLabel(m_strSerial);
    if (m_strSerial.IsEmpty() || !strRoot.IsEmpty())
        return strRoot;
    // The arm command goes ahead of the storage command in the same opening, and the second is
    // sent only after the first was accepted.
    if (!SendToBike(FindBike(m_strSerial), {StorageArmCommand, StorageCommand}))
        return CString();
    // The bike leaves and comes back under its storage serial with its volume.
    auto found = std::make_shared<CString>();
    // The polling job works on shared or copied values instead of the dialog's members. The flag
    // is cleared first so that the result of an earlier switch cannot end the wait.
    const auto known = m_pStorageKnown;
    *known = false;
    const CString strSerial = m_strSerial;
    const HWND hWnd = GetSafeHwnd();
    // The posted message makes the window's own thread rescan the devices while DoModal pumps
    // messages; the job then reads the flag that OnLookDevices sets.
    CUPDialog progress(this, [found, known, strSerial, hWnd](CUPDialogProgress& p) {
        for (int n = 0; n < VolumePolls; ++n) {
            ::PostMessage(hWnd, WM_WORKOUTS_LOOK_DEVICES, 0, 0);
            if (p.Wait(PollPause))
                return false;
            p.SetPos(n + 1);
            // The volume is labelled with the normal serial, while the device is listed under the
            // storage serial: for 1234, a volume 1234 and a device 501234. Both must have
            // appeared, because LeaveStorageMode needs the listed device to send the bike back.
            const CString strVolume = FindDriveByVolumeLabel(strSerial);
            if (!strVolume.IsEmpty() && *known) {
                *found = strVolume;
                return true;
            }
        }
        return false;
    });
    progress.DoModal();
    return *found;
}

LRESULT CDlgDEV_EditWorkouts::OnLookDevices(WPARAM, LPARAM)
{
    // The rescan must come before the lookup, or the flag would describe the device list as it was
    // before the bike came back.
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->RescanDevices(FALSE);
    *m_pStorageKnown = FindBike(m_strStorageSerial) != nullptr;
    return 0;
}

// The bike is looked up under its storage serial after a fresh scan. When it is not listed there
// nothing is sent, and callers go on either way because no result is returned.
void CDlgDEV_EditWorkouts::LeaveStorageMode()
{
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->RescanDevices(FALSE);
    SendToBike(FindBike(m_strStorageSerial), {StorageLeaveCommand});
}

// ---- The model and its grids ---------------------------------------------

void CDlgDEV_EditWorkouts::ReadLocalFile()
{
    // Both pointers lead into the model and must be cleared before it is released. The lists are
    // refilled even when the reading fails, so that no row keeps a pointer into the old model.
    m_pProgram = nullptr;
    m_pInterval = nullptr;
    m_pWorkouts.reset();
    if (ReadWorkoutsFile(LocalFilePath(), UnitSystems(), m_pWorkouts) == WorkoutsReadResult::BadSize)
        ShowInfoMessageById(IDS_WORKOUT_FILE_MISSING, this, FALSE);
    FillPrograms();
}

int CDlgDEV_EditWorkouts::GetShownUnitsNumber() const
{
    const int nIndex = m_units.GetCurSel();
    return nIndex >= 0 ? static_cast<int>(m_units.GetItemData(nIndex)) : 1;
}

// Null before a file was read or when it has no unit of the shown number; FillPrograms then leaves
// the list empty.
CMOMVX_WorkoutsUnit* CDlgDEV_EditWorkouts::ShownUnit() const
{
    for (int i = 0; m_pWorkouts && i < m_pWorkouts->GetChildCount(); ++i) {
        auto* pUnit = dynamic_cast<CMOMVX_WorkoutsUnit*>(m_pWorkouts->ChildAt(i));
        if (pUnit != nullptr && pUnit->GetUnitsNumber() == GetShownUnitsNumber())
            return pUnit;
    }
    return nullptr;
}

// Keeps m_pProgram as the current row when the list still holds it, else takes the first program.
// The raised flag makes SelectProgram return at once while rows are removed and the current row is
// moved, so only the call at the end takes effect.
void CDlgDEV_EditWorkouts::FillPrograms()
{
    m_bFilling = TRUE;
    m_programs.EnablePainting(FALSE);
    m_programs.SetDisabled(TRUE);
    m_programs.RemoveAllRows();
    CMOMVX_WorkoutsUnit* pUnit = ShownUnit();
    long nCurrent = 0;
    BOOL bListed = FALSE;
    for (int i = 0; pUnit != nullptr && i < pUnit->GetChildCount(); ++i) {
        auto* pProgram = dynamic_cast<CMOMVX_WorkoutProgram*>(pUnit->ChildAt(i));
        if (pProgram == nullptr)
            continue;
        const long nRow = m_programs.AppendEmptyRow();
        CString strNumber;
        strNumber.Format("%ld", nRow + 1);
        m_programs.QuickSetText(-1, nRow, strNumber);
        m_programs.QuickSetText(0, nRow, pProgram->GetName());
        // The row carries the pointer, because its number differs from the child index once a
        // child was skipped.
        m_programs.SetRowData(nRow, pProgram);
        if (pProgram == m_pProgram) {
            nCurrent = nRow;
            bListed = TRUE;
        }
    }
    m_programs.SetDisabled(FALSE);
    m_programs.EnablePainting(TRUE);
    if (!bListed)
        m_pProgram = m_programs.GetNumberRows() > 0 ? static_cast<CMOMVX_WorkoutProgram*>(m_programs.GetRowData(0))
                                                    : nullptr;
    if (m_programs.GetNumberRows() > 0)
        m_programs.GotoRow(nCurrent, FALSE, -1);
    m_programs.RedrawGrid();
    m_bFilling = FALSE;
    SelectProgram();
}

void CDlgDEV_EditWorkouts::SelectProgram()
{
    if (m_bFilling)
        return;
    const long nRow = m_programs.GetCurrentRow();
    CMOMVX_WorkoutProgram* pProgram = nullptr;
    if (nRow >= 0 && nRow < m_programs.GetNumberRows())
        pProgram = static_cast<CMOMVX_WorkoutProgram*>(m_programs.GetRowData(nRow));
    m_pProgram = pProgram;
    // Setting the texts raises change notices; without the flag OnNameChange and OnCommentChange
    // would write them back into the program.
    m_bFilling = TRUE;
    m_name.SetWindowText(pProgram != nullptr ? pProgram->GetName() : CString());
    m_comment.SetWindowText(pProgram != nullptr ? pProgram->GetComment() : CString());
    m_bFilling = FALSE;
    // Dropped even when the program is the same one, so the refill starts at its first slot.
    m_pInterval = nullptr;
    FillIntervals();
}

// Lists the used slots and the first free one: with 3 of 50 slots used there are 4 rows, the last
// with just its type. Choosing a type on that last row puts the slot to use, and the refill shows
// the next free one below it. Slots behind the first free one are not shown, so the used slots
// must stay together at the front.
void CDlgDEV_EditWorkouts::FillIntervals()
{
    m_bFilling = TRUE;
    m_intervals.EnablePainting(FALSE);
    m_intervals.SetDisabled(TRUE);
    m_intervals.RemoveAllRows();
    const int nUnits = GetShownUnitsNumber();
    long nCurrent = 0;
    BOOL bListed = FALSE;
    for (int i = 0; m_pProgram != nullptr && i < m_pProgram->GetChildCount(); ++i) {
        auto* pInterval = dynamic_cast<CMOMVX_WorkoutInterval*>(m_pProgram->ChildAt(i));
        if (pInterval == nullptr)
            continue;
        const long nRow = m_intervals.AppendEmptyRow();
        CString strNumber;
        strNumber.Format("%ld", nRow + 1);
        m_intervals.QuickSetText(-1, nRow, strNumber);
        const DWORD dwType = pInterval->GetIntervalType();
        m_intervals.QuickSetText(0, nRow, workouttexts::TypeCaption(dwType, nUnits));
        m_intervals.SetRowData(nRow, pInterval);
        // Tested before the loop can end, so that the free slot can stay the current row too.
        if (pInterval == m_pInterval) {
            nCurrent = nRow;
            bListed = TRUE;
        }
        // The listing ends with the first free slot.
        if (dwType == WORKOUTINTERVALTYPE_NONE)
            break;
        m_intervals.QuickSetText(1, nRow, workouttexts::Value(dwType, pInterval->GetValue(), nUnits));
        m_intervals.QuickSetText(2, nRow, workouttexts::MinSec(pInterval->GetRestTime()));
        m_intervals.QuickSetText(3, nRow, workouttexts::MinSec(pInterval->GetPaceTime()));
    }
    m_intervals.SetDisabled(FALSE);
    m_intervals.EnablePainting(TRUE);
    if (!bListed)
        m_pInterval = m_intervals.GetNumberRows() > 0
                          ? static_cast<CMOMVX_WorkoutInterval*>(m_intervals.GetRowData(0))
                          : nullptr;
    if (m_intervals.GetNumberRows() > 0)
        m_intervals.GotoRow(nCurrent, FALSE, -1);
    m_intervals.RedrawGrid();
    m_bFilling = FALSE;
    ShowInterval();
}

void CDlgDEV_EditWorkouts::SelectInterval()
{
    if (m_bFilling)
        return;
    const long nRow = m_intervals.GetCurrentRow();
    m_pInterval = nRow >= 0 && nRow < m_intervals.GetNumberRows()
                      ? static_cast<CMOMVX_WorkoutInterval*>(m_intervals.GetRowData(nRow))
                      : nullptr;
    ShowInterval();
    m_type.SetFocus();
}

// A free slot shows blank edits. The pointer is read only when bUsed holds, which also rules out
// null, since a missing interval counts as free.
void CDlgDEV_EditWorkouts::ShowInterval()
{
    m_bFilling = TRUE;
    const DWORD dwType = m_pInterval != nullptr ? m_pInterval->GetIntervalType() : WORKOUTINTERVALTYPE_NONE;
    FillWorkoutIntervalTypeCombo(&m_type, static_cast<int>(dwType));
    const BOOL bUsed = dwType != WORKOUTINTERVALTYPE_NONE;
    SetDlgItemText(IDC_DEV_EW_VALUE,
                   bUsed ? workouttexts::Value(dwType, m_pInterval->GetValue(), GetShownUnitsNumber()) : CString());
    SetDlgItemText(IDC_DEV_EW_REST, bUsed ? workouttexts::MinSec(m_pInterval->GetRestTime()) : CString());
    SetDlgItemText(IDC_DEV_EW_PACE, bUsed ? workouttexts::MinSec(m_pInterval->GetPaceTime()) : CString());
    m_bFilling = FALSE;
    UpdateControls();
}

// A free slot has blank edits, which must not lock the dialog, so it counts as valid. Otherwise
// the first unreadable edit is returned, in the order value, rest, pace.
UINT CDlgDEV_EditWorkouts::InvalidField() const
{
    if (m_pInterval == nullptr || m_pInterval->GetIntervalType() == WORKOUTINTERVALTYPE_NONE)
        return 0;
    CString strText;
    float fValue = 0;
    GetDlgItemText(IDC_DEV_EW_VALUE, strText);
    if (!workouttexts::ReadValue(m_pInterval->GetIntervalType(), strText, fValue))
        return IDC_DEV_EW_VALUE;
    GetDlgItemText(IDC_DEV_EW_REST, strText);
    if (!workouttexts::ReadMinSec(strText, fValue))
        return IDC_DEV_EW_REST;
    GetDlgItemText(IDC_DEV_EW_PACE, strText);
    if (!workouttexts::ReadMinSec(strText, fValue))
        return IDC_DEV_EW_PACE;
    return 0;
}

void CDlgDEV_EditWorkouts::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_intervals.GetSafeHwnd() == nullptr)
        return;
    const UINT nInvalid = InvalidField();
    const BOOL bUsed = m_pInterval != nullptr && m_pInterval->GetIntervalType() != WORKOUTINTERVALTYPE_NONE;
    BOOL bAnyUsed = FALSE;
    for (int i = 0; m_pProgram != nullptr && i < m_pProgram->GetChildCount(); ++i) {
        const auto* pInterval = dynamic_cast<const CMOMVX_WorkoutInterval*>(m_pProgram->ChildAt(i));
        bAnyUsed = bAnyUsed || (pInterval != nullptr && pInterval->GetIntervalType() != WORKOUTINTERVALTYPE_NONE);
    }
    const BOOL bProgram = m_pProgram != nullptr;
    const std::pair<UINT, BOOL> states[] = {
        {IDC_DEV_EW_PROGRAMS, TRUE},
        {IDC_DEV_EW_INTERVALS, TRUE},
        {IDC_DEV_EW_UNITS, TRUE},
        {IDC_DEV_EW_NAME, bProgram},
        {IDC_DEV_EW_COMMENT, bProgram},
        {IDC_DEV_EW_TYPE, m_pInterval != nullptr},
        {IDC_DEV_EW_VALUE, bUsed},
        {IDC_DEV_EW_REST, bUsed},
        {IDC_DEV_EW_PACE, bUsed},
        {IDC_DEV_EW_INTERVAL_ADD, bProgram && m_pProgram->GetFreeIntervalCount() > 0},
        {IDC_DEV_EW_INTERVAL_DELETE, bUsed},
        {IDC_DEV_EW_INTERVAL_DELETE_ALL, m_intervals.GetNumberRows() > 0 && bAnyUsed},
        // The program list keeps its programs: its buttons have no action.
        {IDC_DEV_EW_PROGRAM_ADD, FALSE},
        {IDC_DEV_EW_PROGRAM_DELETE, FALSE},
        {IDC_DEV_EW_PROGRAM_DELETE_ALL, FALSE},
        {IDOK, TRUE},
        {IDCANCEL, TRUE},
    };
    // With an unreadable rest, for example, the rest edit alone stays enabled. OK and Cancel are
    // in the table too, so both wait until the text can be read.
    for (const auto& [nId, bEnable] : states) {
        // An invalid text locks everything but its own edit.
        const BOOL bOn = nInvalid != 0 ? nId == nInvalid : bEnable;
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->EnableWindow(bOn);
    }
}

// ---- Editing --------------------------------------------------------------

void CDlgDEV_EditWorkouts::OnUnitsChange()
{
    // The programs belong to their unit system, so the change lists another set of programs and
    // converts no values. Dropping the pointer into the previous set makes FillPrograms take the
    // first program of the new one.
    m_pProgram = nullptr;
    FillPrograms();
    SetModified(TRUE);
}

// Each change goes straight into the model. Only the name cell is updated, since a refill would
// set the edit's text again while the user types.
void CDlgDEV_EditWorkouts::OnNameChange()
{
    if (m_bFilling || m_pProgram == nullptr)
        return;
    CString strName;
    m_name.GetWindowText(strName);
    m_pProgram->SetName(strName);
    const long nRow = m_programs.GetCurrentRow();
    if (nRow >= 0 && nRow < m_programs.GetNumberRows()) {
        m_programs.QuickSetText(0, nRow, strName);
        m_programs.RedrawGrid();
    }
}

void CDlgDEV_EditWorkouts::OnCommentChange()
{
    if (m_bFilling || m_pProgram == nullptr)
        return;
    CString strComment;
    m_comment.GetWindowText(strComment);
    m_pProgram->SetComment(strComment);
}

// The three texts are stored together, and only when all of them can be read. While one cannot,
// the slot keeps its last values and UpdateControls locks the dialog to that edit.
void CDlgDEV_EditWorkouts::OnValueChange()
{
    if (m_bFilling || m_pInterval == nullptr || m_pInterval->GetIntervalType() == WORKOUTINTERVALTYPE_NONE)
        return;
    if (InvalidField() == 0) {
        CString texts[3];
        GetDlgItemText(IDC_DEV_EW_VALUE, texts[0]);
        GetDlgItemText(IDC_DEV_EW_REST, texts[1]);
        GetDlgItemText(IDC_DEV_EW_PACE, texts[2]);
        float fValue = 0, fRest = 0, fPace = 0;
        const DWORD dwType = m_pInterval->GetIntervalType();
        workouttexts::ReadValue(dwType, texts[0], fValue);
        workouttexts::ReadMinSec(texts[1], fRest);
        workouttexts::ReadMinSec(texts[2], fPace);
        m_pInterval->LoadFromRecord(dwType, fValue, fRest, fPace);
        const long nRow = m_intervals.GetCurrentRow();
        if (nRow >= 0 && nRow < m_intervals.GetNumberRows()) {
            m_intervals.QuickSetText(1, nRow, workouttexts::Value(dwType, fValue, GetShownUnitsNumber()));
            m_intervals.QuickSetText(2, nRow, workouttexts::MinSec(fRest));
            m_intervals.QuickSetText(3, nRow, workouttexts::MinSec(fPace));
            m_intervals.RedrawGrid();
        }
    }
    UpdateControls();
}

void CDlgDEV_EditWorkouts::OnTypeChange()
{
    if (m_bFilling || m_pInterval == nullptr || m_pProgram == nullptr)
        return;
    const int nIndex = m_type.GetCurSel();
    const DWORD dwType = nIndex >= 0 ? static_cast<DWORD>(m_type.GetItemData(nIndex)) : WORKOUTINTERVALTYPE_NONE;
    if (dwType == WORKOUTINTERVALTYPE_NONE) {
        // The following slots are cleared, not removed: the file keeps 50 per program.
        const int nAt = m_pProgram->IndexOfChild(m_pInterval);
        // Clearing from the chosen slot on keeps the used slots together at the front: with 5 used
        // and slot 2 set to none, slots 0 and 1 stay and slot 2 becomes the free row.
        for (int i = nAt; i >= 0 && i < m_pProgram->GetChildCount(); ++i)
            if (auto* pInterval = dynamic_cast<CMOMVX_WorkoutInterval*>(m_pProgram->ChildAt(i)))
                pInterval->LoadFromRecord(WORKOUTINTERVALTYPE_NONE, 0, 0, 0);
    } else {
        // The numbers are passed on as they are, so a value of 300 held for a time is handed over
        // as 300 for a distance. A free slot becomes a used one here.
        m_pInterval->LoadFromRecord(dwType, m_pInterval->GetValue(), m_pInterval->GetRestTime(),
                                    m_pInterval->GetPaceTime());
    }
    SetModified(TRUE);
    FillIntervals();
    if (dwType == WORKOUTINTERVALTYPE_NONE)
        m_type.SetFocus();
    else if (CWnd* pValue = GetDlgItem(IDC_DEV_EW_VALUE))
        pValue->SetFocus();
}

void CDlgDEV_EditWorkouts::OnIntervalAdd()
{
    if (m_pProgram == nullptr)
        return;
    // The dialog writes into the program's slots itself, so after its OK only the refill is left
    // to do.
    CDlgDEV_AddWorkoutIntervals add(m_pProgram, GetShownUnitsNumber(), this);
    if (add.DoModal() == IDOK) {
        SetModified(TRUE);
        FillIntervals();
    }
}

void CDlgDEV_EditWorkouts::OnIntervalDelete()
{
    if (m_pProgram == nullptr || m_pInterval == nullptr ||
        AskQuestionById(IDS_ASK_DELETE_INTERVAL, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    const int nAt = m_pProgram->IndexOfChild(m_pInterval);
    if (nAt < 0)
        return;
    // Cleared before the removal so that it cannot point to a slot that has gone; the refill then
    // selects the first row.
    m_pInterval = nullptr;
    // The slots behind move up one, so the used ones stay together: with 3 of 50 used, deleting
    // slot 1 leaves 2 used and 49 slots, and the one added at the end makes 50 again.
    m_pProgram->RemoveChildAt(nAt, FALSE);
    // A free slot at the end keeps the program's count.
    auto* pFree = new CMOMVX_WorkoutInterval;
    pFree->SetName("Interval");
    m_pProgram->InsertChild(pFree, -1, FALSE);
    SetModified(TRUE);
    FillIntervals();
}

void CDlgDEV_EditWorkouts::OnIntervalDeleteAll()
{
    if (m_pProgram == nullptr || AskQuestionById(IDS_ASK_DELETE_ALL_INTERVALS, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    // The slots are emptied in place, so the program keeps their number and m_pInterval stays
    // valid; the refill shows a single free row.
    for (int i = 0; i < m_pProgram->GetChildCount(); ++i)
        if (auto* pInterval = dynamic_cast<CMOMVX_WorkoutInterval*>(m_pProgram->ChildAt(i)))
            pInterval->LoadFromRecord(WORKOUTINTERVALTYPE_NONE, 0, 0, 0);
    SetModified(TRUE);
    FillIntervals();
}

// ---- OK: the file goes back to the bike ------------------------------------

void CDlgDEV_EditWorkouts::OnOK()
{
    // A file that cannot be written sends nothing: the bike keeps its own.
    if (!m_pWorkouts || !WriteWorkoutsFile(LocalFilePath(), *m_pWorkouts)) {
        CString strMessage;
        strMessage.Format(LoadText(IDS_WORKOUT_FILE_NOT_WRITTEN), LocalFilePath().GetString());
        ShowInfoMessage(strMessage, this, FALSE);
        return;
    }
    // A fresh scan, since the bike may have been unplugged during the editing.
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->RescanDevices(FALSE);
    // One of the two is enough: a listed bike can be switched to storage, and a volume that is
    // already there can be written without switching.
    if (FindBike(m_strSerial) == nullptr && FindDriveByVolumeLabel(m_strSerial).IsEmpty()) {
        CString strMessage;
        strMessage.Format(LoadText(IDS_DEVICE_NOT_RESPONDING), m_strSerial.GetString());
        ShowInfoMessage(strMessage, this, FALSE);
        return;
    }
    // On this and the later failure the dialog stays open with its model, so OK can be pressed
    // again once the bike responds.
    const CString strRoot = BringVolume();
    if (strRoot.IsEmpty()) {
        ShowInfoMessageById(IDS_INIT_FAILED_TRY_LATER, this, FALSE);
        return;
    }
    const BOOL bCopied = CopyReplacing(LocalFilePath(), AfxPathCombine(strRoot, VolumeWorkoutsFile));
    LeaveStorageMode();
    if (!bCopied) {
        ShowInfoMessageById(IDS_WORKOUT_FILE_MISSING, this, FALSE);
        return;
    }
    EndDialog(IDOK);
}
