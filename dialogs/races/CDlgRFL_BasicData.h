#pragma once
// The race basic-data dialog: the distance of a new race, the bikes that
// take part in it (their order, which can be locked), the person on each
// bike and the person's colour. OK checks the race, remembers the riders
// for "Last list" and makes the new race file with its [RFLs] row; the
// caller opens the file from the dialog's list of paths.

#include "controls/dialogbase/CMorvexMultipageDlg.h"
#include "controls/grid/tables/rfl/CGrid_RFL_BasicData.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CTabCtrl.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "platform/gdi/CGdiObject.h"

#include <array>
#include <memory>
#include <vector>

class CMOMVX_Device;

class CDlgRFL_BasicData : public CMorvexMultipageDlg, public CDlgRFL_BasicDataGridOwner {
    DECLARE_DYNAMIC(CDlgRFL_BasicData)
    DECLARE_MESSAGE_MAP()

public:
    // The colours racers get in row order; a row past the table gets black.
    static constexpr int kDefaultColorCount = 24;
    static const COLORREF DefaultColors[kDefaultColorCount];

    explicit CDlgRFL_BasicData(CWnd* pParent = nullptr);
    ~CDlgRFL_BasicData() override;

    // ---- What the grids call ----
    void UpdateControls() override;
    BOOL AssignPersonToDevice(long deviceRow, long personId, BOOL redraw) override;
    void GotoNextDevice() override;
    void SortPersons(int column) override;
    CGrid_RFL_BasicDataDevices& GetDevicesGrid() override { return m_devicesGrid; }

    // Code 12 with a zero second value: the devices were found again.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    void FillPersonsGrid();
    void FillDevicesGrid();
    // Every row (bAll) or only the rows without a colour get the first
    // colours of the table that no other row holds.
    void SetDefaultColors(BOOL bAll);
    // The device of a devices-grid row; null outside the rows or after the
    // device went.
    CMOMVX_Device* DeviceOfRow(long nRow) const;
    CRFL_BasicDataDevice* ItemOfRow(long nRow) const;
    // The selected devices-grid rows in ascending order.
    std::vector<long> SelectedDeviceRows();

    // ---- The buttons ----
    void OnRefreshDevices();
    void OnLock();
    void OnMoveTop();
    void OnMoveUp();
    void OnMoveDown();
    void OnMoveBottom();
    void OnResetAll();
    void OnReset();
    void OnDefaultColors();
    void OnLastList();
    void OnAddPerson();
    void OnDeletePerson();
    void OnChangeDevice();

    // The distance as typed; the race date, taken when the dialog opened.
    CString m_strDistance;
    COleDateTime m_raceDate;
    // After OK: the new file's name (in the race-files folder) and its path.
    CString m_strRaceFileName;
    std::vector<CString> m_paths;

    // The persons' sort: column, field and direction.
    int m_nSortColumn = 0;
    CString m_strSortField = "LastName";
    BOOL m_bDescending = FALSE;

    CGrid_RFL_BasicDataName m_personsGrid;
    CGrid_RFL_BasicDataDevices m_devicesGrid;
    CTabCtrl m_letterTab;
    CEdit m_distance;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSelchangeLetterTab(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDistanceChanged();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnRefillDevices(WPARAM wParam, LPARAM lParam);

private:
    // The rows' devices in row order, with what the grid shows of each.
    std::vector<CMOMVX_Device*> m_rowDevices;
    std::vector<std::unique_ptr<CRFL_BasicDataDevice>> m_rowItems;
    std::array<CBitmap, 6> m_pictures;
    BOOL m_bNotifying = FALSE;

    void RenewCaption();
    void ShowLockPicture();
    void ClearPerson(long nRow);
    // The order of the device objects written to the settings and the
    // locked list.
    void SaveDeviceOrder();
    // Moves the devices of the selected rows in the device list; after a
    // change the grid is refilled and the moved rows are selected again.
    void MoveDevices(int nHow);
    void SelectDeviceRows(const std::vector<CMOMVX_Device*>& devices, BOOL bLastCurrent);
    // The race is checked; FALSE (the rider told) when it cannot start.
    BOOL CheckRace();
    // The new race file; FALSE when it could not be made (the rider was told).
    BOOL CreateRaceFile();
    // The persons of the rows with one, in row order.
    std::vector<long> RiderIds() const;
};
