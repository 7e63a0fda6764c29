#pragma once
// The device lists: found devices, the adapters to choose from and the
// devices of the program with their pictures. The side heading holds what
// the owner writes there, not row numbers.

#include "controls/grid/CMorvexUCGrid.h"

// What the device autodetection dialog offers its grid.
class CDlgMAI_DeviceAutodetectGridOwner {
public:
    virtual void StartConnecting() = 0;

protected:
    ~CDlgMAI_DeviceAutodetectGridOwner() = default;
};

// What the adapter chooser offers its grid.
class CDlgMAI_FTDIDevicesGridOwner {
public:
    virtual void StartSelectionTimer() = 0;

protected:
    ~CDlgMAI_FTDIDevicesGridOwner() = default;
};

// What the devices list dialog offers its grid.
class CDlgMAI_DevicesListGridOwner {
public:
    virtual void UpdateControls() = 0;
    virtual void OnOK() = 0;

protected:
    ~CDlgMAI_DevicesListGridOwner() = default;
};

class CGrid_MAI_DeviceAutodetect : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_DeviceAutodetect)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgMAI_DeviceAutodetectGridOwner* m_dialog = nullptr;
};

class CGrid_MAI_FTDIDevices : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_FTDIDevices)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgMAI_FTDIDevicesGridOwner* m_dialog = nullptr;
};

class CGrid_MAI_DevicesList : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_DevicesList)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;

    CDlgMAI_DevicesListGridOwner* m_dialog = nullptr;
};
