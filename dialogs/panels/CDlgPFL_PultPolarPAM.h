#pragma once
// The polar modules page below the polar page: one check box per analysis
// module the polar view can draw, checked while the view draws it; a
// switch is kept in the module's [PAMSTODEVICE] row.

#include "dialogs/panels/CPanelPropertyPage.h"
#include "res/resource.h"
#include "views/bars/pult/CPultPageLinks.h"

class CMOPFL;

class CDlgPFL_PultPolarPAM : public CPanelPropertyPage, public CPolarPultPageLink {
    DECLARE_DYNCREATE(CDlgPFL_PultPolarPAM)

public:
    enum { IDD = IDD_PFL_PULT_POLAR_PAM };
    static constexpr ULONGLONG ViewType = 32;

    CDlgPFL_PultPolarPAM();

    // The first time only; the bar refills it on an analysis-mode change.
    void RefreshPage() override;
    void FillModuleProperties();
    void RefillPolarPage() override { FillModuleProperties(); }
    void OnPropertyChanged(CMFCPropertyGridProperty* pProperty) override;

private:
    CMOPFL* File() const;

    BOOL m_bFilledOnce = FALSE;
};
