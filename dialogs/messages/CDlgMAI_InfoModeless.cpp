#include "dialogs/messages/CDlgMAI_InfoModeless.h"

#include "device/DeviceMessages.h"
#include "platform/afx/DDX.h"

// Waiting changes no settings: no broadcast when it goes.
CDlgMAI_InfoModeless::CDlgMAI_InfoModeless(int nValue, BOOL bShowCancel, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_nValue(nValue), m_bShowCancel(bShowCancel)
{
    // No placement of the base: it would show the box, which is created
    // hidden; the template centres it over its owner.
}

CDlgMAI_InfoModeless::CDlgMAI_InfoModeless(const CString&, int nValue, BOOL bShowCancel, CWnd* pParent)
    : CDlgMAI_InfoModeless(nValue, bShowCancel, pParent)
{
}

BEGIN_MESSAGE_MAP(CDlgMAI_InfoModeless, CMorvexDialog)
    ON_MESSAGE(WM_COMM_PROGRESS_RANGE, &CDlgMAI_InfoModeless::OnProgressRange)
    ON_MESSAGE(WM_COMM_PROGRESS_STEP, &CDlgMAI_InfoModeless::OnProgressStep)
END_MESSAGE_MAP()

void CDlgMAI_InfoModeless::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAI_PROGRESS, m_progress);
}

BOOL CDlgMAI_InfoModeless::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    if (CWnd* pCancel = GetDlgItem(IDCANCEL))
        pCancel->ShowWindow(m_bShowCancel ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void CDlgMAI_InfoModeless::ShowBox(const CString& strText, BOOL bShowProgress, int nSteps)
{
    m_bCancelled = FALSE;
    if (GetSafeHwnd() == nullptr)
        return;
    ShowWindow(SW_SHOW);
    if (nSteps != 0) {
        m_progress.SetRange32(0, nSteps);
        m_progress.SetPos(0);
        m_progress.SetStep(1);
    }
    m_progress.ShowWindow(bShowProgress ? SW_SHOW : SW_HIDE);
    SetText(strText);
    BringWindowToTop();
    SetFocus();
}

void CDlgMAI_InfoModeless::SetText(const CString& strText)
{
    if (GetSafeHwnd() == nullptr)
        return;
    SetDlgItemText(IDC_MAI_TEXT, strText);
    // The owner is busy on this thread: paint now, not when it next idles.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CDlgMAI_InfoModeless::HideBox()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_progress.ShowWindow(SW_HIDE);
    ShowWindow(SW_HIDE);
}

void CDlgMAI_InfoModeless::OnCancel()
{
    m_bCancelled = TRUE;
}

LRESULT CDlgMAI_InfoModeless::OnProgressRange(WPARAM wParam, LPARAM lParam)
{
    m_progress.SetRange32(0, static_cast<int>(wParam));
    m_progress.SetPos(static_cast<short>(LOWORD(lParam)));
    m_progress.SetStep(1);
    return 0;
}

LRESULT CDlgMAI_InfoModeless::OnProgressStep(WPARAM, LPARAM)
{
    int nLower = 0;
    int nUpper = 0;
    m_progress.GetRange(nLower, nUpper);
    // The bar would start over past its end.
    if (m_progress.GetPos() < nUpper)
        m_progress.StepIt();
    return 0;
}
