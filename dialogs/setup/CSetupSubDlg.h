#pragma once
// A page of the setup dialog: it fills its controls on the owner's command
// (after its window was made and after every device change) and ORs its
// kind of change into the dialog's change mask.

#include "controls/dialogbase/CSubDlg.h"

class CDlgMAI_Setup;

class CSetupSubDlg : public CSubDlg {
    DECLARE_DYNCREATE(CSetupSubDlg)

public:
    CSetupSubDlg() = default;
    explicit CSetupSubDlg(UINT nIDTemplate) : CSubDlg(nIDTemplate, nullptr, FALSE) {}

    void SetSetupDialog(CDlgMAI_Setup* pSetup) { m_pSetup = pSetup; }
    CDlgMAI_Setup* GetSetupDialog() const { return m_pSetup; }

    BOOL Validate() override { return TRUE; }
    // Refills the controls from the page's members.
    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    void MarkChanged(DWORD dwBits);

protected:
    CDlgMAI_Setup* m_pSetup = nullptr;
};
