#pragma once
// The sensors of a calibration file being exported or imported. The export
// list stops reporting while greyed, the import list never does.

#include "controls/grid/CMorvexUCGrid.h"

// What the calibration file export and import dialogs offer their grids.
class CDlgMAI_CalibrationFileGridOwner {
public:
    virtual void UpdateControls() = 0;

protected:
    ~CDlgMAI_CalibrationFileGridOwner() = default;
};

class CGrid_MAI_ExportCalibrationFile : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_ExportCalibrationFile)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgMAI_CalibrationFileGridOwner* m_dialog = nullptr;
};

class CGrid_MAI_ImportCalibrationFile : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_ImportCalibrationFile)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgMAI_CalibrationFileGridOwner* m_dialog = nullptr;
};
