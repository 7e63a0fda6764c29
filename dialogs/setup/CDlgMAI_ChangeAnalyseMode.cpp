#include "dialogs/setup/CDlgMAI_ChangeAnalyseMode.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/MaskedInput.h"
#include "model/BroadcastUpdate.h"

namespace {

constexpr LPCTSTR kTypeKey = "Setup_Analysis_Type";
constexpr LPCTSTR kFilterKey = "Setup_Analysis_TimeMode_TimeFilter";
constexpr int kAnalysisModeChanged = 100;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMAI_ChangeAnalyseMode, CMorvexDialog)

BEGIN_MESSAGE_MAP(CDlgMAI_ChangeAnalyseMode, CMorvexDialog)
    ON_EN_CHANGE(IDC_CAM_TIME, &CDlgMAI_ChangeAnalyseMode::OnTimeChanged)
    ON_CBN_SELCHANGE(IDC_CAM_MODE, &CDlgMAI_ChangeAnalyseMode::OnModeChanged)
END_MESSAGE_MAP()

CDlgMAI_ChangeAnalyseMode::CDlgMAI_ChangeAnalyseMode(CWnd* pParent) : CMorvexDialog(IDD, pParent, FALSE)
{
}

CString CDlgMAI_ChangeAnalyseMode::FormatMinSec(int nSeconds)
{
    CString strText;
    strText.Format("%02d:%02d", (nSeconds / 60) % 60, nSeconds % 60);
    return strText;
}

BOOL CDlgMAI_ChangeAnalyseMode::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_bFilling = TRUE;
    m_mode.SubclassDlgItem(IDC_CAM_MODE, this);
    for (UINT nId : {static_cast<UINT>(IDS_SETUP_OPTION_12072), static_cast<UINT>(IDS_SETUP_OPTION_12073)}) {
        CString strText;
        strText.LoadString(nId);
        m_mode.AddString(strText);
    }
    if (g_pMPA_ParametersSet != nullptr) {
        m_nType = g_pMPA_ParametersSet->GetParameterInt(kTypeKey);
        m_nSeconds = g_pMPA_ParametersSet->GetParameterInt(kFilterKey);
    }
    if (m_nType == 0 || m_nType == 1)
        m_mode.SetCurSel(m_nType);
    if (m_nSeconds < 1)
        m_nSeconds = 1;
    SetDlgItemText(IDC_CAM_TIME, FormatMinSec(m_nSeconds));
    m_bFilling = FALSE;
    UpdateControls();
    return TRUE;
}

void CDlgMAI_ChangeAnalyseMode::CheckTime()
{
    CString strText;
    GetDlgItemText(IDC_CAM_TIME, strText);
    m_bTimeValid = CheckMinSecText(strText);
    if (m_bTimeValid)
        m_nSeconds = ParseMinSecText(strText, TRUE);
}

void CDlgMAI_ChangeAnalyseMode::OnTimeChanged()
{
    if (m_bFilling)
        return;
    CheckTime();
    m_bChanged = TRUE;
    UpdateControls();
}

void CDlgMAI_ChangeAnalyseMode::OnModeChanged()
{
    if (m_bFilling)
        return;
    m_nType = m_mode.GetCurSel();
    CheckTime();
    m_bChanged = TRUE;
    UpdateControls();
}

void CDlgMAI_ChangeAnalyseMode::UpdateControls()
{
    m_mode.EnableWindow(m_bTimeValid);
    const int nShow = m_nType == 0 ? SW_SHOW : SW_HIDE;
    for (int nId : {IDC_CAM_TIME_LABEL, IDC_CAM_TIME})
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->ShowWindow(nShow);
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(m_bTimeValid && m_bChanged);
}

void CDlgMAI_ChangeAnalyseMode::OnOK()
{
    if (!m_bTimeValid || !m_bChanged)
        return;
    if (g_pMPA_ParametersSet != nullptr) {
        g_pMPA_ParametersSet->SetParameterInt(kFilterKey, m_nSeconds);
        g_pMPA_ParametersSet->SetParameterInt(kTypeKey, m_nType);
    }
    BroadcastUpdate(TRUE, -1, -1, kAnalysisModeChanged);
    EndDialog(IDOK);
}
