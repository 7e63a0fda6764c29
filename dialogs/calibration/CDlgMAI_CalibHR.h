#pragma once
// The heart-rate page: nothing to set; it stores the coefficient 1.0 and
// keeps the reference.

#include "dialogs/calibration/CCalibSubDlg.h"

class CDlgMAI_CalibHR : public CCalibSubDlg {
public:
    CDlgMAI_CalibHR();

    BOOL Validate() override { return TRUE; }
    BOOL Apply() override;
    void LoadCalibration() override;

    double m_dReference = 1.0;
};
