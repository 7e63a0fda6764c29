#include "dialogs/devices/CDlgMAI_FTDIDevices.h"

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "dialogs/devices/DevicePictures.h"
#include "dialogs/devices/ListedDevices.h"
#include "model/BroadcastUpdate.h"
#include "platform/base/UiServices.h"

#include <vector>

BEGIN_MESSAGE_MAP(CDlgMAI_FTDIDevices, CMorvexDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_MAI_FTDI_REFRESH, &CDlgMAI_FTDIDevices::OnRefresh)
END_MESSAGE_MAP()

CDlgMAI_FTDIDevices::CDlgMAI_FTDIDevices(BOOL bAutoOk, int, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), autoOk(bAutoOk)
{
    SetCentredOverOwner();
}

BOOL CDlgMAI_FTDIDevices::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    LoadDevicePictures(this, pictures, PictureCount);
    grid.AttachToDialog(this, IDC_MAI_FTDI_GRID, FALSE, TRUE, 0, FALSE, FALSE, FALSE);
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->SetNotifyWindow(this);
    Refresh();
    return TRUE;
}

void CDlgMAI_FTDIDevices::OnDestroy()
{
    KillTimer(SelectionTimer);
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->ClearNotifyWindow();
    CMorvexDialog::OnDestroy();
}

void CDlgMAI_FTDIDevices::OnRefresh()
{
    Refresh();
}

void CDlgMAI_FTDIDevices::Refresh()
{
    CWaitCursor wait;
    // Forced: the rescan always announces the list. The grid is filled
    // once it is whole: a device announced on the way is not the only one.
    m_bRescanning = TRUE;
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->RescanDevices(TRUE);
    m_bRescanning = FALSE;
    FillDeviceGrid();
}

void CDlgMAI_FTDIDevices::FillDeviceGrid()
{
    KillTimer(SelectionTimer);
    const std::vector<CMOMVX_Device*> devices = ListedDevices();
    grid.EnablePainting(FALSE);
    grid.RemoveAllRows();
    if (autoOk && devices.size() == 1) {
        pickedDevice = devices.front();
        if ((pickedDevice->GetFlags() & CMOMVX_Device::FLAG_LOADED) != 0) {
            grid.EnablePainting(TRUE);
            EndDialog(IDOK);
            return;
        }
    }
    AppendDeviceRows(grid, devices, pictures, PictureCount);
    grid.EnablePainting(TRUE);
    grid.RedrawGrid();
}

void CDlgMAI_FTDIDevices::StartSelectionTimer()
{
    SetTimer(SelectionTimer, SelectionDelay, nullptr);
}

void CDlgMAI_FTDIDevices::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != SelectionTimer) {
        CMorvexDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(SelectionTimer);
    const long nRow = grid.GetCurrentRow();
    auto* pDevice = nRow >= 0 ? static_cast<CMOMVX_Device*>(grid.GetRowData(nRow)) : nullptr;
    // A row whose object went away picks nothing.
    Pick(pDevice != nullptr && IsListedDevice(pDevice) ? pDevice : nullptr);
}

void CDlgMAI_FTDIDevices::Pick(CMOMVX_Device* pDevice)
{
    pickedDevice = pDevice;
    if (pDevice != nullptr && (pDevice->GetFlags() & CMOMVX_Device::FLAG_LOADED) != 0)
        EndDialog(IDOK);
}

void CDlgMAI_FTDIDevices::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR, INT_PTR, INT_PTR)
{
    if (nValue1 != 0)
        return;
    if (nCode == CMOMVX_Communications::UpdDevicesChanged) {
        if (!m_bRescanning)
            FillDeviceGrid();
    } else if (nCode == UPD_DEVICE_REMOVED) {
        // The object is freed after the notice: neither its row nor the
        // pick may point at it.
        if (reinterpret_cast<CMOMVX_Device*>(nValue2) == pickedDevice)
            pickedDevice = nullptr;
        const long nRow = grid.FindRowByData(reinterpret_cast<void*>(nValue2));
        if (nValue2 != 0 && nRow >= 0) {
            KillTimer(SelectionTimer);
            grid.DeleteRowWithData(nRow);
        }
    }
}
