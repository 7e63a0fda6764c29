#pragma once
// Picks the connected bike the firmware and coefficient commands work on.
// Sends nothing to the device: it lists the device objects and answers the
// one the user picks, or by itself the only one there is. Only a loaded
// object can be picked.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/mai/CGrid_MAI_DeviceLists.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

class CMOMVX_Device;

class CDlgMAI_FTDIDevices : public CMorvexDialog, public CDlgMAI_FTDIDevicesGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_FTDI_DEVICES };
    static constexpr UINT_PTR SelectionTimer = 22;
    static constexpr UINT SelectionDelay = 500;
    static constexpr int PictureCount = 30;

    CDlgMAI_FTDIDevices(BOOL bAutoOk, int nIgnored = 0, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    // The grid's current row changed: the row is picked half a second on.
    void StartSelectionTimer() override;

    void Refresh();
    void FillDeviceGrid();

    BOOL autoOk = TRUE;
    CMOMVX_Device* pickedDevice = nullptr;
    CBitmap pictures[PictureCount];
    CGrid_MAI_FTDIDevices grid;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnRefresh();
    afx_msg void OnDestroy();

private:
    // Ends with OK on a loaded object; an unloaded one stays unpicked.
    void Pick(CMOMVX_Device* pDevice);

    BOOL m_bRescanning = FALSE;
};
