#pragma once
// The sensor calibration (mode 0) and the sensor check (mode 1): one page
// per calibration kind beside the components of the device.

#include "controls/grid/tables/mai/CGrid_MAI_Calibration.h"
#include "dialogs/calibration/CDlgMAI_CalibBase.h"

class CDlgMAI_Calib : public CDlgMAI_CalibBase, public CDlgMAI_CalibGridOwner {
public:
    // nTemplate: IDD_MAI_CALIB or IDD_MAI_CALIB_CHECK.
    CDlgMAI_Calib(CComHelper* pHelper, int nMode, CMOPFL* pFile, CMOPFL_Interval* pInterval, UINT nTemplate,
                  CWnd* pParent);

    void SelectComponentRow() override { ChangeComponentRow(); }

    CGrid_MAI_Calibration m_grid;

protected:
    CMorvexUCGrid& ComponentGrid() override { return m_grid; }
    void AddCalibPages() override;
    BOOL HasComponentTexts() const override { return TRUE; }
};
