/*
 * Lets the user pick the device type and sub-device the program works with, and closes by itself
 * when there is no choice to make. FillList turns the device table into grid rows, and each row's
 * data tells OnOK how to find the sub-device: a positive id directly, -1 through the name shown in
 * the drop list, 0 for none. Autodetection is a second way to the same result and refills the list
 * after success. OnInitDialog depends on the order: current type first, then the list, then the
 * tests that use m_currentRow.
 */
#include "dialogs/devices/CDlgMAI_DevicesList.h"

#include "config/CMOMVX_Devices.h"
#include "dialogs/devices/DevicePictures.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"
#include "model/MorvexGlobals.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/base/UiServices.h"

#include <cstdint>

namespace {

// The row data of a row whose sub-device is chosen in its drop list.
constexpr intptr_t kChoiceRow = -1;

// The grid keeps a pointer per row; here it carries a plain number that is never dereferenced, and
// OnOK casts it back.
void* RowData(intptr_t value)
{
    return reinterpret_cast<void*>(value);
}

}  // namespace

CDlgMAI_DevicesList::Params CDlgMAI_DevicesList::StartupParams()
{
    Params params;
    params.mode = 1;
    params.caption = "DEVICES LIST";
    params.autoOk = FALSE;
    params.onlyEnabled = TRUE;
    params.onlyTransfer = FALSE;
    params.onlyRemote = FALSE;
    params.parent = nullptr;
    return params;
}

BEGIN_MESSAGE_MAP(CDlgMAI_DevicesList, CMorvexDialog)
    ON_WM_TIMER()
    ON_COMMAND(ID_MAI_DEVICES_AUTODETECT, &CDlgMAI_DevicesList::OnAutodetectLater)
END_MESSAGE_MAP()

CDlgMAI_DevicesList::CDlgMAI_DevicesList(const Params& params)
    : CMorvexDialog(IDD, params.parent, FALSE), m_params(params)
{
}

void CDlgMAI_DevicesList::LoadPictures()
{
    LoadDevicePictures(this, m_pictures.data(), kPictureCount);
}

BOOL CDlgMAI_DevicesList::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CWaitCursor wait;
    SetWindowText(m_params.caption);
    LoadPictures();
    // Read before FillList, which compares each listed type with it to find m_currentRow.
    m_currentDeviceType = GetCurrentSubdeviceType();
    m_grid.AttachToDialog(this, IDC_MAI_DEVICES_GRID, FALSE, TRUE, 2, FALSE, FALSE, FALSE);
    FillList();

    // Needs the filled list, since the test looks at m_currentRow. Ending here closes the dialog
    // before the user is asked anything.
    if (NothingToChoose()) {
        EndDialog(IDOK);
        return TRUE;
    }
    m_grid.RedrawGrid();
    UpdateControls();

    // Start-up's mode 1 leaves the choice to the user.
    if (m_params.mode != 1 && RunAutodetect(TRUE)) {
        EndDialog(IDOK);
        return TRUE;
    }

    // Confirms the current device as if the user had picked its row and pressed OK. Where OnOK
    // finds no sub-device it returns without ending, and the dialog stays open for a manual
    // choice.
    if (m_params.autoOk && m_currentRow >= 0) {
        m_grid.GotoRow(m_currentRow, FALSE, -1);
        OnOK();
    }
    return TRUE;
}

// Mode 3 asks only whether at most one type is enabled. Modes 1 and 2 also want a current type
// that is listed and has exactly one sub-device: one enabled type with two sub-devices still shows
// the dialog. Other modes always show it.
BOOL CDlgMAI_DevicesList::NothingToChoose()
{
    if (g_pMPA_DevicesSet == nullptr || g_pMPA_SubDevicesSet == nullptr)
        return FALSE;
    if (m_params.mode == 3)
        return g_pMPA_DevicesSet->CountEnabledDevices() <= 1;
    if (m_params.mode != 1 && m_params.mode != 2)
        return FALSE;
    // The current sub-device must belong to a listed type: a stored
    // sub-device of a type the list leaves out is no choice already made.
    return g_pMPA_DevicesSet->CountEnabledDevices() <= 1 && !m_currentDeviceType.IsEmpty() && m_currentRow >= 0 &&
           g_pMPA_SubDevicesSet->OpenByDeviceType(m_currentDeviceType) == 1;
}

void CDlgMAI_DevicesList::FillList()
{
    CWaitCursor wait;
    // Reset before the early returns below, so that a failed or empty query leaves no row number
    // from an earlier fill.
    m_currentRow = -1;
    m_deviceTypes.clear();
    m_grid.RemoveAllRows();
    CMPA_DevicesSet* pDevices = g_pMPA_DevicesSet;
    CMPA_SubDevicesSet* pSubDevices = g_pMPA_SubDevicesSet;
    if (pDevices == nullptr || pSubDevices == nullptr)
        return;
    if (pDevices->OpenSql("SELECT * FROM [DEVICES] ORDER BY SORT") <= 0)
        return;
    for (; !pDevices->IsEOF(); pDevices->MoveNext()) {
        // The switched-on filters add up: with onlyEnabled and onlyTransfer both set, a type needs
        // both marks to be listed.
        if ((m_params.onlyEnabled && !pDevices->m_Enabled) || (m_params.onlyTransfer && !pDevices->m_Transfer) ||
            (m_params.onlyRemote && !pDevices->m_Remote))
            continue;
        const CString strType = pDevices->m_Type;
        m_deviceTypes.push_back(strType);
        const long nRow = m_grid.AppendEmptyRow();
        if (nRow < 0)
            continue;
        // The type number indexes the picture array, so it is range-checked first; a slot without
        // a loaded bitmap leaves the row without a picture.
        const int nPicture = CMOMVX_Devices::GetDeviceTypeNumber(strType);
        if (nPicture >= 0 && nPicture < kPictureCount &&
            m_pictures[static_cast<std::size_t>(nPicture)].GetSafeHandle() != nullptr)
            m_grid.QuickSetBitmap(-1, nRow, &m_pictures[static_cast<std::size_t>(nPicture)]);

        const int nSubDevices = pSubDevices->OpenSql(
            "SELECT * FROM [SUBDEVICES] WHERE DEVICETYPE = ?1 ORDER BY ID", {COleVariant(strType)});
        // With a single sub-device the row shows the device's name and keeps the id of the record
        // the query stands on. With none, neither branch runs and the row gets no text or data.
        if (nSubDevices == 1) {
            m_grid.QuickSetText(0, nRow, pDevices->m_Name);
            m_grid.QuickSetAlignment(0, nRow, UG_ALIGNLEFT | UG_ALIGNVCENTER);
            m_grid.SetRowData(nRow, RowData(pSubDevices->m_ID));
        } else if (nSubDevices > 1) {
            CString strChoices;
            CString strShown;
            for (; !pSubDevices->IsEOF(); pSubDevices->MoveNext()) {
                // Each name ends with a newline, the separator of the drop list. For "A" and "B"
                // the text is "A\nB\n", and when neither is the current sub-device the cut at the
                // first newline shows "A".
                strChoices += pSubDevices->m_Name + "\n";
                if (strShown.IsEmpty() && pSubDevices->m_Type.CompareNoCase(m_currentSubDeviceType) == 0)
                    strShown = pSubDevices->m_Name;
            }
            if (strShown.IsEmpty())
                strShown = strChoices.Left(strChoices.Find('\n'));
            m_grid.SetDropListCell(0, nRow, strShown, strChoices, TRUE);
            m_grid.QuickSetAlignment(0, nRow, UG_ALIGNLEFT | UG_ALIGNVCENTER);
            m_grid.SetRowData(nRow, RowData(kChoiceRow));
        }
        if (strType.CompareNoCase(m_currentDeviceType) == 0)
            m_currentRow = nRow;
    }
    m_grid.RedrawGrid();
}

void CDlgMAI_DevicesList::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    // Refreshes m_selCount, which the next test reads; OK is available for exactly one selected
    // row.
    m_grid.CountSelectedRows();
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(m_grid.m_selCount == 1);
}

// Turns the row into a sub-device type, by shown name or stored id, and the type into the id to
// make current. Each failed step returns without EndDialog, so the dialog stays open.
void CDlgMAI_DevicesList::OnOK()
{
    if (!UpdateData(TRUE) || g_pMPA_SubDevicesSet == nullptr)
        return;
    const long nRow = m_grid.GetCurrentRow();
    if (nRow < 0 || nRow >= m_grid.GetNumberRows())
        return;
    const intptr_t nData = reinterpret_cast<intptr_t>(m_grid.GetRowData(nRow));
    // A type without sub-devices has nothing to make current.
    if (nData == 0)
        return;
    if (nData == kChoiceRow)
        m_currentSubDeviceType = g_pMPA_SubDevicesSet->GetSubDeviceTypeByName(m_grid.QuickGetText(0, nRow));
    else
        m_currentSubDeviceType = g_pMPA_SubDevicesSet->GetSubDeviceTypeById(static_cast<int>(nData));
    const int nSubDevice = g_pMPA_SubDevicesSet->GetSubDeviceId(m_currentSubDeviceType);
    if (nSubDevice == -1)
        return;
    SetCurrentSubdevice(nSubDevice, TRUE);
    EndDialog(IDOK);
}

BOOL CDlgMAI_DevicesList::RunAutodetectDialog(BOOL bStore)
{
    CDlgMAI_DeviceAutodetect autodetect(nullptr, bStore, 0, this);
    autodetect.DoModal();
    // The flag is returned instead of DoModal's result, because it tells that a device was really
    // made current.
    return autodetect.stored;
}

BOOL CDlgMAI_DevicesList::RunAutodetect(BOOL bStore)
{
    if (RunAutodetectDialog(bStore)) {
        // The autodetect dialog has changed the current sub-device, so the type is read again
        // before the list marks its row.
        m_currentDeviceType = GetCurrentSubdeviceType();
        m_currentSubDeviceType = CurrentSubdeviceTypeKey;
        FillList();
        return TRUE;
    }
    SetTimer(AutodetectTimer, 1000, nullptr);
    return FALSE;
}

void CDlgMAI_DevicesList::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != AutodetectTimer) {
        CMorvexDialog::OnTimer(nIDEvent);
        return;
    }
    // Stopped before the modal dialog opens: its message loop still delivers timer messages, and a
    // running timer would open another dialog on top.
    KillTimer(AutodetectTimer);
    RunAutodetect(FALSE);
}

void CDlgMAI_DevicesList::OnAutodetectLater()
{
    // Uses the same timer id, so a detection already waiting is put off to 3000 ms from now and
    // does not run twice.
    SetTimer(AutodetectTimer, 3000, nullptr);
}
