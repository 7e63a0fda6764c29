#include "controls/dialogbase/CRollupCtrlDlg.h"

IMPLEMENT_DYNCREATE(CRollupCtrlDlg, CDialog)

CRollupCtrlDlg::CRollupCtrlDlg(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nTemplateId(nIDTemplate)
{
}

BOOL CRollupCtrlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}
