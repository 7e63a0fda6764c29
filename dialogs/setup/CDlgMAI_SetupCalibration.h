#pragma once
// The calibration page: the two colours of the calibration value display,
// stored as decimal COLORREF numbers.

#include "dialogs/setup/CSetupPropertyPage.h"
#include "res/resource.h"

class CDlgMAI_SetupCalibration : public CSetupPropertyPage {
    DECLARE_DYNCREATE(CDlgMAI_SetupCalibration)

public:
    CDlgMAI_SetupCalibration();

    BOOL Apply() override;

protected:
    void LoadSettings() override;
    void Fill() override;
    void OnPropertyChanged(CMFCPropertyGridProperty* pProp) override;
};
