#include "dialogs/setup/CSetupPropertyPage.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/setup/SetupOptions.h"
#include "platform/afx/CMFCPropertyGridProperty.h"

IMPLEMENT_DYNAMIC(CSetupPropertyPage, CSetupSubDlg)

BEGIN_MESSAGE_MAP(CSetupPropertyPage, CSetupSubDlg)
    ON_REGISTERED_MESSAGE(AFX_WM_PROPERTYCHANGED, &CSetupPropertyPage::OnGridPropertyChanged)
END_MESSAGE_MAP()

CSetupPropertyPage::CSetupPropertyPage(UINT nIDTemplate, LPCTSTR lpszGroupCaption, const SetupSettingRow* pRows,
                                       int nRows, DWORD dwChangeBits)
    : CSetupSubDlg(nIDTemplate), m_strGroupCaption(lpszGroupCaption), m_pRows(pRows), m_nRows(nRows),
      m_dwChangeBits(dwChangeBits), m_values(static_cast<std::size_t>(nRows), 0)
{
}

BOOL CSetupPropertyPage::OnInitDialog()
{
    CSetupSubDlg::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    rc.top += 20;
    rc.right -= 4;
    rc.bottom -= 4;
    m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rc, this, kGridId);
    m_grid.EnableHeaderCtrl(FALSE, "Property", "Value");
    m_grid.SetVSDotNetLook(TRUE);
    m_grid.MarkModifiedProperties(TRUE);
    m_grid.SetAlphabeticMode(FALSE);
    LoadSettings();
    return TRUE;
}

void CSetupPropertyPage::LoadSettings()
{
    if (g_pMPA_ParametersSet == nullptr)
        return;
    for (int i = 0; i < m_nRows; ++i) {
        const SetupSettingRow& row = m_pRows[i];
        m_values[static_cast<std::size_t>(i)] = row.bSwitch ? g_pMPA_ParametersSet->GetParameterBool(row.lpszKey)
                                                            : g_pMPA_ParametersSet->GetParameterInt(row.lpszKey);
    }
}

int CSetupPropertyPage::OnOwnerCommand(int, INT_PTR)
{
    if (m_grid.GetSafeHwnd() != nullptr)
        Fill();
    return 1;
}

CMFCPropertyGridProperty* CSetupPropertyPage::AddGroup()
{
    auto* pGroup = new CMFCPropertyGridProperty(m_strGroupCaption, kGroupData);
    m_grid.AddProperty(pGroup, FALSE, FALSE);
    return pGroup;
}

void CSetupPropertyPage::EndFill()
{
    m_grid.ExpandAll(TRUE);
    m_grid.AdjustLayout();
}

void CSetupPropertyPage::Fill()
{
    CPropertyGridUpdateLock lock(m_grid, TRUE);
    CMFCPropertyGridProperty* pGroup = AddGroup();
    for (int i = 0; i < m_nRows; ++i)
        AddSetupOptionProperty(m_pRows[i].lpszName, "", static_cast<DWORD_PTR>(i), m_pRows[i].nGroup, &m_grid, pGroup,
                               m_values[static_cast<std::size_t>(i)]);
    EndFill();
}

CMFCPropertyGridProperty* CSetupPropertyPage::FindProperty(int nIndex) const
{
    return m_grid.FindItemByData(static_cast<DWORD_PTR>(nIndex));
}

int CSetupPropertyPage::GetValue(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nRows ? m_values[static_cast<std::size_t>(nIndex)] : 0;
}

LRESULT CSetupPropertyPage::OnGridPropertyChanged(WPARAM, LPARAM lParam)
{
    auto* pProp = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (pProp != nullptr && m_grid.IsInGrid(pProp))
        OnPropertyChanged(pProp);
    return 0;
}

void CSetupPropertyPage::OnPropertyChanged(CMFCPropertyGridProperty* pProp)
{
    const auto nIndex = static_cast<int>(pProp->GetData());
    if (nIndex < 0 || nIndex >= m_nRows)
        return;
    m_values[static_cast<std::size_t>(nIndex)] =
        SetupOptionValueFromText(m_pRows[nIndex].nGroup, pProp->GetValue().AsString());
    MarkChanged(m_dwChangeBits);
}

BOOL CSetupPropertyPage::Apply()
{
    if (g_pMPA_ParametersSet == nullptr)
        return TRUE;
    for (int i = 0; i < m_nRows; ++i) {
        const SetupSettingRow& row = m_pRows[i];
        const int nValue = m_values[static_cast<std::size_t>(i)];
        if (row.bSwitch)
            g_pMPA_ParametersSet->SetParameterBool(row.lpszKey, nValue);
        else
            g_pMPA_ParametersSet->SetParameterInt(row.lpszKey, nValue);
    }
    return TRUE;
}
