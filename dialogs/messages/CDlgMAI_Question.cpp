#include "dialogs/messages/CDlgMAI_Question.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"

namespace {

void StoreAnswerForAll(BOOL bYesToAll)
{
    if (g_pMPA_ParametersSet == nullptr)
        return;
    g_pMPA_ParametersSet->SetParameterBool("YesToAll", bYesToAll);
    g_pMPA_ParametersSet->SetParameterBool("NoToAll", !bYesToAll);
}

} // namespace

CDlgMAI_Question::CDlgMAI_Question(const CString& strText, BOOL bShowNoToAll, BOOL bShowYesToAll, CWnd* pParent,
                                   BOOL bBroadcastOnDestroy)
    : CMorvexDialog(IDD, pParent, bBroadcastOnDestroy),
      m_strText(strText),
      m_bShowNoToAll(bShowNoToAll),
      m_bShowYesToAll(bShowYesToAll)
{
    // Over the window it asks about, as a message box.
    SetCentredOverOwner();
}

BEGIN_MESSAGE_MAP(CDlgMAI_Question, CMorvexDialog)
    ON_BN_CLICKED(IDC_MAI_YES, &CDlgMAI_Question::OnYes)
    ON_BN_CLICKED(IDC_MAI_YESTOALL, &CDlgMAI_Question::OnYesToAll)
    ON_BN_CLICKED(IDC_MAI_NOTOALL, &CDlgMAI_Question::OnNoToAll)
    ON_BN_CLICKED(IDC_MAI_NO, &CDlgMAI_Question::OnNo)
    ON_EN_CHANGE(IDC_MAI_TEXT, &CDlgMAI_Question::OnChangeText)
END_MESSAGE_MAP()

BOOL CDlgMAI_Question::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    SetDlgItemText(IDC_MAI_TEXT, m_strText);
    if (CWnd* pYes = GetDlgItem(IDC_MAI_YES))
        GotoDlgCtrl(pYes);
    UpdateControls();
    // The focus is set.
    return FALSE;
}

void CDlgMAI_Question::UpdateControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (CWnd* pNoToAll = GetDlgItem(IDC_MAI_NOTOALL))
        pNoToAll->ShowWindow(m_bShowNoToAll ? SW_SHOW : SW_HIDE);
    if (CWnd* pYesToAll = GetDlgItem(IDC_MAI_YESTOALL))
        pYesToAll->ShowWindow(m_bShowYesToAll ? SW_SHOW : SW_HIDE);
}

BOOL CDlgMAI_Question::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN) {
            if (IsButtonEnabled(IDC_MAI_YES))
                OnYes();
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE && IsButtonEnabled(IDC_MAI_NO)) {
            OnNo();
            return TRUE;
        }
    }
    return CMorvexDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgMAI_Question::IsButtonEnabled(int nId) const
{
    const CWnd* pButton = GetDlgItem(nId);
    return pButton != nullptr && pButton->IsWindowEnabled();
}

void CDlgMAI_Question::Finish(QuestionAnswer answer, int nResult)
{
    m_answer = answer;
    EndDialog(nResult);
}

void CDlgMAI_Question::OnYes()
{
    Finish(QuestionAnswer::Yes, IDOK);
}

void CDlgMAI_Question::OnYesToAll()
{
    StoreAnswerForAll(TRUE);
    Finish(QuestionAnswer::YesToAll, IDOK);
}

void CDlgMAI_Question::OnNoToAll()
{
    StoreAnswerForAll(FALSE);
    Finish(QuestionAnswer::NoToAll, IDCANCEL);
}

void CDlgMAI_Question::OnNo()
{
    Finish(QuestionAnswer::No, IDCANCEL);
}

void CDlgMAI_Question::OnCancel()
{
    Finish(QuestionAnswer::No, IDCANCEL);
}
