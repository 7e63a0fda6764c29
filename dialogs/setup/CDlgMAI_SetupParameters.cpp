#include "dialogs/setup/CDlgMAI_SetupParameters.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/KeyTables.h"
#include "dialogs/setup/CDlgMAI_Setup.h"
#include "dialogs/setup/SetupOptions.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "session/CMOFile.h"

#include <iterator>

namespace {

constexpr ULONGLONG kMonitorDocument = 16;
constexpr ULONGLONG kRecallDocument = 32;
constexpr int kPersonalFileKind = 16;

// Rows 0 and 1 are the device's opening views, shown from the view table.
const SetupSettingRow kRows[] = {
    {"Default monitor view", 15, "", false},
    {"Default recall view", 16, "", false},
    {"Properties bar", 1, "Setup_PropertiesBar", false},
    {"Analyses bar", 1, "Setup_AnalysesBar", false},
    {"Info bar", 1, "Setup_InfoBar", false},
    {"Tool bar", 1, "Setup_Toolbar", false},
    {"Status bar", 1, "Setup_Statusbar", false},
    {"Tooltips", 1, "Setup_Tooltips", false},
    {"Intro dialog", 1, "Setup_IntroDialog", false},
    {"Transfer dialog", 1, "TransferSessionsSource_ShowDialog", false},
};

}  // namespace

IMPLEMENT_DYNCREATE(CDlgMAI_SetupParameters, CSetupPropertyPage)

CDlgMAI_SetupParameters::CDlgMAI_SetupParameters()
    : CSetupPropertyPage(IDD_MAI_SETUP_PARAMETERS, "Parameters", kRows, static_cast<int>(std::size(kRows)), 0)
{
}

BOOL CDlgMAI_SetupParameters::OnInitDialog()
{
    if (m_pSetup != nullptr) {
        CMOFile* pFile = m_pSetup->GetFileObject();
        if (pFile != nullptr && g_pMPA_SubDevicesSet != nullptr)
            m_strDeviceType = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(pFile->GetSubDeviceType());
        else if (g_pMPA_DevicesSet != nullptr)
            m_strDeviceType = g_pMPA_DevicesSet->GetDeviceTypeById(m_pSetup->GetDeviceId());
    }
    return CSetupPropertyPage::OnInitDialog();
}

void CDlgMAI_SetupParameters::LoadSettings()
{
    if (g_pMPA_DevicesSet != nullptr && !m_strDeviceType.IsEmpty()) {
        m_values[kMonitorView] = g_pMPA_DevicesSet->GetOpeningView(kMonitorDocument, kPersonalFileKind, m_strDeviceType);
        m_values[kRecallView] = g_pMPA_DevicesSet->GetOpeningView(kRecallDocument, kPersonalFileKind, m_strDeviceType);
    } else {
        m_values[kMonitorView] = m_values[kRecallView] = -1;
    }
    m_strMonitorKey = ViewTypeKeyFromCode(m_values[kMonitorView]);
    m_strRecallKey = ViewTypeKeyFromCode(m_values[kRecallView]);
    if (g_pMPA_ParametersSet == nullptr)
        return;
    for (int i = kRecallView + 1; i < m_nRows; ++i)
        m_values[static_cast<std::size_t>(i)] = g_pMPA_ParametersSet->GetParameterInt(m_pRows[i].lpszKey);
}

void CDlgMAI_SetupParameters::Fill()
{
    CPropertyGridUpdateLock lock(m_grid, TRUE);
    CMFCPropertyGridProperty* pGroup = AddGroup();
    for (int i = 0; i < m_nRows; ++i) {
        if (i <= kRecallView)
            AddSetupOptionProperty(m_pRows[i].lpszName, ViewTypeCaptionFromCode(m_values[static_cast<std::size_t>(i)]),
                                   static_cast<DWORD_PTR>(i), m_pRows[i].nGroup, &m_grid, pGroup, -1);
        else
            AddSetupOptionProperty(m_pRows[i].lpszName, "", static_cast<DWORD_PTR>(i), m_pRows[i].nGroup, &m_grid,
                                   pGroup, m_values[static_cast<std::size_t>(i)]);
    }
    EndFill();
}

void CDlgMAI_SetupParameters::OnPropertyChanged(CMFCPropertyGridProperty* pProp)
{
    const auto nIndex = static_cast<int>(pProp->GetData());
    const CString strText = pProp->GetValue().AsString();
    if (nIndex == kMonitorView)
        m_strMonitorKey = ViewTypeKeyFromCaption(strText);
    else if (nIndex == kRecallView)
        m_strRecallKey = ViewTypeKeyFromCaption(strText);
    else if (nIndex > kRecallView && nIndex < m_nRows)
        m_values[static_cast<std::size_t>(nIndex)] = SetupOptionValueFromText(1, strText);
}

BOOL CDlgMAI_SetupParameters::Apply()
{
    if (g_pMPA_DevicesSet != nullptr && !m_strDeviceType.IsEmpty()) {
        g_pMPA_DevicesSet->SetOpeningView(kMonitorDocument, m_strDeviceType, m_strMonitorKey);
        g_pMPA_DevicesSet->SetOpeningView(kRecallDocument, m_strDeviceType, m_strRecallKey);
    }
    if (g_pMPA_ParametersSet != nullptr) {
        for (int i = kRecallView + 1; i < m_nRows; ++i)
            g_pMPA_ParametersSet->SetParameterBool(m_pRows[i].lpszKey, m_values[static_cast<std::size_t>(i)]);
    }
    return TRUE;
}
