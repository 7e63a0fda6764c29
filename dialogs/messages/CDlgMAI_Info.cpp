#include "dialogs/messages/CDlgMAI_Info.h"

CDlgMAI_Info::CDlgMAI_Info(const CString& strText, CWnd* pParent, BOOL bBroadcastOnDestroy)
    : CMorvexDialog(IDD, pParent, bBroadcastOnDestroy), m_strText(strText)
{
    // Over the window it speaks about, as a message box.
    SetCentredOverOwner();
}

BOOL CDlgMAI_Info::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    SetDlgItemText(IDC_MAI_TEXT, m_strText);
    if (CWnd* pOk = GetDlgItem(IDOK))
        GotoDlgCtrl(pOk);
    // The focus is set.
    return FALSE;
}
