#pragma once
// The languages and working-mode pages: a list each, the stored choice
// current. Choosing another row and pressing OK stores it and marks the
// change for the caller; the same row again stores nothing.

#include "controls/grid/tables/mai/CGrid_MAI_ChoiceLists.h"
#include "dialogs/setup/CSetupSubDlg.h"
#include "res/resource.h"

class CDlgMAI_SetupLanguages : public CSetupSubDlg {
    DECLARE_DYNCREATE(CDlgMAI_SetupLanguages)

public:
    CDlgMAI_SetupLanguages();

    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    BOOL Apply() override;
    CGrid_MAI_LanguagesList& GetGrid() { return m_grid; }

protected:
    BOOL OnInitDialog() override;

private:
    CGrid_MAI_LanguagesList m_grid;
};

class CDlgMAI_SetupWorkingMode : public CSetupSubDlg {
    DECLARE_DYNCREATE(CDlgMAI_SetupWorkingMode)

public:
    CDlgMAI_SetupWorkingMode();

    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    BOOL Apply() override;
    CGrid_MAI_WorkingModeList& GetGrid() { return m_grid; }

protected:
    BOOL OnInitDialog() override;

private:
    CGrid_MAI_WorkingModeList m_grid;
};
