#pragma once
// Lists the sensors of a device type in a calibration file and writes the
// chosen ones into every [COMPONENTSTODEVICE] row of their type.

#include "dialogs/calibration/CDlgMAI_CalibrationFileBase.h"
#include "res/resource.h"

class CDlgMAI_ImportCalibrationFile : public CDlgMAI_CalibrationFileBase {
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = IDD_MAI_IMPORT_CALIB_FILE };

    CDlgMAI_ImportCalibrationFile(LPCTSTR lpszFilePath, LPCTSTR lpszDeviceType, CWnd* pParent);

    // A file that fails the calibration-file check is refused with "False
    // calibration file!" and leaves the list empty.
    BOOL OnInitDialog() override;
    // The file's components of the device type by type, then sensor id;
    // FALSE when the file cannot be read as a calibration file.
    BOOL FillList();
    // The components of the ids (rows of the file) into the parameters
    // database, in one transaction; FALSE, with a message and nothing
    // changed, when the file or the database fails.
    BOOL ImportFromFile(const std::vector<int>& componentIds);

    CString m_filePath;
    CGrid_MAI_ImportCalibrationFile m_grid;

protected:
    CMorvexUCGrid& Grid() override { return m_grid; }
    int SelectedButtonId() const override { return IDC_CALIB_FILE_IMPORT; }
    int AllButtonId() const override { return IDC_CALIB_FILE_IMPORT_ALL; }

private:
    afx_msg void OnImport();
    afx_msg void OnImportAll();
    void Import(BOOL bAll);
    BOOL m_bFileValid = FALSE;
};
