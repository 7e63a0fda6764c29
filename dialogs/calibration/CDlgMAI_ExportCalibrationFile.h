#pragma once
// Writes chosen sensors of a device type (their [COMPONENTSTODEVICE]
// coefficients, definitions and sensor ids) into a calibration file, made
// from the template when there is none. A sensor already in the file (same
// device type, type and sensor id) is updated, not added again.

#include "dialogs/calibration/CDlgMAI_CalibrationFileBase.h"
#include "res/resource.h"

class CDlgMAI_ExportCalibrationFile : public CDlgMAI_CalibrationFileBase {
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = IDD_MAI_EXPORT_CALIB_FILE };

    CDlgMAI_ExportCalibrationFile(LPCTSTR lpszDeviceType, CWnd* pParent);

    BOOL OnInitDialog() override;
    // The calibrated sensors of the device in ID order, one row per Name.
    void FillList();
    // Writes the [COMPONENTSTODEVICE] rows of the ids into the file (made
    // from the template when it is no calibration file) in one
    // transaction; FALSE, with a message and the file as it was, when the
    // file cannot be opened or written.
    BOOL ExportToFile(CString strPath, const std::vector<int>& rowIds);

    CGrid_MAI_ExportCalibrationFile m_grid;

protected:
    CMorvexUCGrid& Grid() override { return m_grid; }
    int SelectedButtonId() const override { return IDC_CALIB_FILE_EXPORT; }
    int AllButtonId() const override { return IDC_CALIB_FILE_EXPORT_ALL; }
    // The save-file dialog; FALSE when cancelled.
    virtual BOOL AskFilePath(CString& strPath);

private:
    afx_msg void OnExport();
    afx_msg void OnExportAll();
    void Export(BOOL bAll);
};
