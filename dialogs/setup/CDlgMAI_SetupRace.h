#pragma once
// The race page: the start beep and the semaphore after the finish.

#include "dialogs/setup/CSetupPropertyPage.h"
#include "res/resource.h"

class CDlgMAI_SetupRace : public CSetupPropertyPage {
    DECLARE_DYNCREATE(CDlgMAI_SetupRace)

public:
    CDlgMAI_SetupRace();

protected:
    void LoadSettings() override;
};
