#pragma once
// The devices list: the device types of the [DEVICES] table, each with its
// picture and its sub-device (a choice of names where a type has several),
// from which the user makes one sub-device the current one of the program.
// Start-up shows it while no usable current sub-device is stored.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/mai/CGrid_MAI_DeviceLists.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

#include <array>
#include <vector>

class CDlgMAI_DevicesList : public CMorvexDialog, public CDlgMAI_DevicesListGridOwner {
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = IDD_MAI_DEVICES_LIST };
    // The picture slots, indexed by the device-type number.
    static constexpr int kPictureCount = 25;

    struct Params {
        int mode = 1;
        CString caption;
        // Make the current device's row current and end with OK at once.
        BOOL autoOk = FALSE;
        // The filters on the [DEVICES] rows' switches.
        BOOL onlyEnabled = TRUE;
        BOOL onlyTransfer = FALSE;
        BOOL onlyRemote = FALSE;
        CWnd* parent = nullptr;
    };

    // What start-up passes: mode 1, "DEVICES LIST", only the enabled types.
    static Params StartupParams();

    explicit CDlgMAI_DevicesList(const Params& params);

    BOOL OnInitDialog() override;
    // OK is there only while exactly one row is selected.
    void UpdateControls() override;
    // Makes the sub-device of the current row current and ends with OK;
    // a row that names no sub-device keeps the dialog open.
    void OnOK() override;

    // Fills the grid from the [DEVICES] rows in their sort order.
    void FillList();
    // Runs the autodetection; TRUE when it stored a device, which is then
    // the current row. Otherwise it is offered again a second later, then
    // without storing what it finds.
    BOOL RunAutodetect(BOOL bStore);

    CGrid_MAI_DevicesList m_grid;
    // The Type of every listed row, in row order.
    std::vector<CString> m_deviceTypes;
    std::array<CBitmap, kPictureCount> m_pictures;
    CString m_currentDeviceType;
    CString m_currentSubDeviceType;
    long m_currentRow = -1;
    Params m_params;

    // The autodetection offered again.
    static constexpr UINT_PTR AutodetectTimer = 8;

protected:
    // Runs the autodetection dialog; TRUE when it stored a device.
    virtual BOOL RunAutodetectDialog(BOOL bStore);

private:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnAutodetectLater();
    void LoadPictures();
    // Mode 1 and 2: at most one enabled device type, and the current
    // sub-device is the only one of a listed type. Mode 3: at most one
    // enabled device type.
    BOOL NothingToChoose();
};
