#pragma once
// The analysis page: analysis on or off, its type (for devices that know
// the time mode), the time filter in whole seconds, the speed, and two
// switches of the dialog's device, read again for each device shown.

#include "dialogs/setup/CSetupPropertyPage.h"
#include "res/resource.h"

class CDlgMAI_SetupAnalysis : public CSetupPropertyPage {
    DECLARE_DYNCREATE(CDlgMAI_SetupAnalysis)

public:
    enum : int { kOnOff = 0, kType = 1, kTimeFilter = 2, kSpeed = 3, kFilterOnOff = 4, kStartWithFirst = 5 };

    CDlgMAI_SetupAnalysis();

    BOOL Apply() override;

protected:
    void LoadSettings() override;
    void Fill() override;
    void OnPropertyChanged(CMFCPropertyGridProperty* pProp) override;

private:
    void ReadDeviceSwitches();
};
