#pragma once
// The pages that set how the person-file views look: each one property
// grid of choices, every property a settings row the views read.

#include "dialogs/setup/CSetupPropertyPage.h"
#include "res/resource.h"

class CDlgMAI_SetupViewParameters : public CSetupPropertyPage {
    DECLARE_DYNAMIC(CDlgMAI_SetupViewParameters)

public:
    CDlgMAI_SetupViewParameters(UINT nIDTemplate, LPCTSTR lpszGroupCaption, const SetupSettingRow* pRows, int nRows);
};

#define MORVEX_DECLARE_SETUP_VIEW_PAGE(class_name)            \
    class class_name : public CDlgMAI_SetupViewParameters {    \
        DECLARE_DYNCREATE(class_name)                          \
                                                               \
    public:                                                    \
        class_name();                                          \
    };

MORVEX_DECLARE_SETUP_VIEW_PAGE(CDlgMAI_SetupSignalsParameters)
MORVEX_DECLARE_SETUP_VIEW_PAGE(CDlgMAI_SetupReportParameters)
MORVEX_DECLARE_SETUP_VIEW_PAGE(CDlgMAI_SetupAMGraphParameters)
MORVEX_DECLARE_SETUP_VIEW_PAGE(CDlgMAI_SetupAMXYplotParameters)
MORVEX_DECLARE_SETUP_VIEW_PAGE(CDlgMAI_SetupAMStatParameters)
MORVEX_DECLARE_SETUP_VIEW_PAGE(CDlgMAI_SetupPolarParameters)
MORVEX_DECLARE_SETUP_VIEW_PAGE(CDlgMAI_SetupXYplotParameters)

#undef MORVEX_DECLARE_SETUP_VIEW_PAGE
