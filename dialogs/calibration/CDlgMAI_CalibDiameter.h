#pragma once
// The diameter page: the diameter in mm is the coefficient; the reference
// stays 1.0.

#include "dialogs/calibration/CCalibSubDlg.h"

class CDlgMAI_CalibDiameter : public CCalibSubDlg {
public:
    CDlgMAI_CalibDiameter();

    BOOL Validate() override { return TRUE; }
    BOOL Apply() override;
    void LoadCalibration() override;

    double m_dDiameter = 1.0;
    double m_dReference = 1.0;

protected:
    // The company's page on its own template.
    explicit CDlgMAI_CalibDiameter(UINT nIDTemplate);
    void UpdateControls() override;
};

// The diameter page of the company calibration.
class CDlgMAI_CompanyCalibDiameter : public CDlgMAI_CalibDiameter {
public:
    CDlgMAI_CompanyCalibDiameter();
};
