#pragma once
// The factory calibration: the force and the diameter page below the
// components, and the test bench's keys: numpad * sets the zero, numpad /
// sends the coefficients to the device.

#include "controls/grid/tables/mai/CGrid_MAI_Calibration.h"
#include "dialogs/calibration/CDlgMAI_CalibBase.h"

class CDlgMAI_CompanyCalib : public CDlgMAI_CalibBase, public CDlgMAI_CompanyCalibGridOwner {
public:
    CDlgMAI_CompanyCalib(CComHelper* pHelper, int nMode, CMOPFL* pFile, CMOPFL_Interval* pInterval, CWnd* pParent);

    void SelectComponentRow() override { ChangeComponentRow(); }
    // The force page's table into the component's objects.
    void ApplyPageValues() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CGrid_MAI_CompanyCalibration m_grid;

protected:
    CMorvexUCGrid& ComponentGrid() override { return m_grid; }
    void AddCalibPages() override;
    BOOL HasComponentTexts() const override { return FALSE; }
};
