#pragma once
// The page base of the side panels' roll-up container: a plain dialog the
// container makes by runtime class from its template, binds to its bar (or
// plot object) and view, refreshes, activates and lays out.

#include "platform/afx/CDialog.h"

class CRollupCtrlDlg : public CDialog {
    DECLARE_DYNCREATE(CRollupCtrlDlg)

public:
    CRollupCtrlDlg() = default;
    explicit CRollupCtrlDlg(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

    // The pages override these; the base does nothing.
    virtual void SetContext(CObject* /*pContext*/, CObject* /*pView*/) {}
    virtual void RefreshPage() {}
    virtual void ActivatePage() {}
    virtual void LayoutPage(int /*nLeft*/, int /*nTop*/, int /*nRight*/, int /*nBottom*/) {}

    UINT m_nTemplateId = 0;
};
