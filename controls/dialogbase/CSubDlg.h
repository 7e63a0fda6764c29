#pragma once
// A page of a multipage dialog: a child dialog shown in its owner's page
// area. The keyboard stays on the page: Tab walks only the page's own tab
// stops, and Enter breaks a line in an edit that asks for returns and
// otherwise does nothing, so it never presses the owner's OK. Every other
// key goes to the owner's rules (Esc cancels the owner).

#include "controls/dialogbase/CMorvexDialog.h"

class CSubDlg : public CMorvexDialog {
    DECLARE_DYNAMIC(CSubDlg)

public:
    CSubDlg() = default;
    explicit CSubDlg(UINT nIDTemplate, CWnd* pParentWnd = nullptr, BOOL bBroadcastOnDestroy = TRUE);

    // The dialog whose keys the page passes on; its creator sets it.
    void SetOwnerDialog(CMorvexDialog* pOwner) { m_pOwnerDlg = pOwner; }
    CMorvexDialog* GetOwnerDialog() const { return m_pOwnerDlg; }

    // Checks the page's values, adding findings to the global error list;
    // the owner looks at the list, not at the answer.
    virtual BOOL Validate() { return FALSE; }
    // Stores the page's values.
    virtual BOOL Apply() { return TRUE; }
    // Refreshes the page before it is shown.
    virtual void BeforeShow() {}
    // A command from the owner, as the owner defines it; 1 when accepted.
    virtual int OnOwnerCommand(int nCommand, INT_PTR nValue);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // End the page only, without saving its controls.
    void OnOK() override;
    void OnCancel() override;

protected:
    CMorvexDialog* m_pOwnerDlg = nullptr;
};
