#pragma once
// The race basic-data dialog's grids: the bikes of the race with the racer
// and colour of each, and the persons to put on them. A double click on a
// person puts that person on the current bike and moves on to the next.

#include "controls/grid/CMorvexUCGrid.h"

#include "platform/base/CString.h"

class CGrid_RFL_BasicDataDevices;

// The item of a row of the devices grid: the racer on the bike and the
// racer's colour.
struct CRFL_BasicDataDevice {
    CString m_strFirstName;
    CString m_strLastName;
    long m_nPersonID = -1;
    COLORREF m_color = 0;
};

// What the race basic-data dialog offers its two grids.
class CDlgRFL_BasicDataGridOwner {
public:
    virtual void UpdateControls() = 0;
    // Puts the person on the device row; FALSE when the ID is no person.
    virtual BOOL AssignPersonToDevice(long deviceRow, long personId, BOOL redraw) = 0;
    virtual void GotoNextDevice() = 0;
    virtual void SortPersons(int column) = 0;
    // The dialog's devices grid.
    virtual CGrid_RFL_BasicDataDevices& GetDevicesGrid() = 0;

protected:
    ~CDlgRFL_BasicDataGridOwner() = default;
};

class CGrid_RFL_BasicDataDevices : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_RFL_BasicDataDevices)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kColorCol = 3;

    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnGetCell(int col, long row, CUGCell* cell) override;
    afx_msg LRESULT OnDeviceColorPicked(WPARAM color, LPARAM lParam);

    CDlgRFL_BasicDataGridOwner* m_dialog = nullptr;
};

class CGrid_RFL_BasicDataName : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_RFL_BasicDataName)
    DECLARE_MESSAGE_MAP()
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    CDlgRFL_BasicDataGridOwner* m_dialog = nullptr;
};
