#pragma once
// What the calibration-file export and import share: the device whose
// sensors are listed, a grid of sensors in which several rows can be
// selected, the empty-list text, and the open of a calibration file.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/mai/CGrid_MAI_CalibrationFiles.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CDaoDatabase;
class CMorvexUCGrid;

class CDlgMAI_CalibrationFileBase : public CMorvexDialog, public CDlgMAI_CalibrationFileGridOwner {
public:
    CDlgMAI_CalibrationFileBase(UINT nIDTemplate, LPCTSTR lpszDeviceType, CWnd* pParent);

    // The single-row button only while a row is selected, the all-rows
    // button while the grid has rows; an empty grid greyed, with the
    // empty-list text in its place.
    void UpdateControls() override;

    // The row data of every row.
    std::vector<int> RowIdsForTest() { return RowIds(TRUE); }

    CString m_deviceType;
    CString m_deviceName;
    CString m_emptyText;

protected:
    // The grid, the buttons for the selected rows and for all rows.
    virtual CMorvexUCGrid& Grid() = 0;
    virtual int SelectedButtonId() const = 0;
    virtual int AllButtonId() const = 0;

    // The device name and the empty-list text into their controls.
    void ShowDeviceTexts();
    // The row data of every row, or of the selected ones.
    std::vector<int> RowIds(BOOL bAll);
    // The file opened exclusively for reading and writing with the
    // calibration files' password; a CDaoException* of the open goes to the caller.
    static std::unique_ptr<CDaoDatabase> OpenCalibrationFile(const CString& strPath);
};
