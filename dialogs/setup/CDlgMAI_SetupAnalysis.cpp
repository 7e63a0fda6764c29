#include "dialogs/setup/CDlgMAI_SetupAnalysis.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/setup/CDlgMAI_Setup.h"
#include "dialogs/setup/SetupOptions.h"
#include "model/MaskedInput.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CMFCPropertyGridProperty.h"

#include <cstdlib>
#include <iterator>

namespace {

constexpr int kTimeAnalyseModeFeature = 4;

const SetupSettingRow kRows[] = {
    {"Analyse On/Off", 1, "Setup_Analysis_OnOff", true},
    {"Analyse type", 17, "Setup_Analysis_Type", false},
    {"Analyse (TimeMode) time filter [s]", 0, "Setup_Analysis_TimeMode_TimeFilter", false},
    {"Analyse speed", 18, "Setup_Analysis_Speed", false},
    {"Analyse filter On/Off", 1, "", false},
    {"Analyse start with first sample", 1, "", false},
};

}  // namespace

IMPLEMENT_DYNCREATE(CDlgMAI_SetupAnalysis, CSetupPropertyPage)

CDlgMAI_SetupAnalysis::CDlgMAI_SetupAnalysis()
    : CSetupPropertyPage(IDD_MAI_SETUP_ANALYSIS, "Analysis", kRows, static_cast<int>(std::size(kRows)),
                         CDlgMAI_Setup::SETUP_CHANGED_ANALYSIS)
{
}

void CDlgMAI_SetupAnalysis::LoadSettings()
{
    if (g_pMPA_ParametersSet != nullptr) {
        m_values[kOnOff] = g_pMPA_ParametersSet->GetParameterBool(kRows[kOnOff].lpszKey);
        m_values[kType] = g_pMPA_ParametersSet->GetParameterInt(kRows[kType].lpszKey);
        m_values[kTimeFilter] = g_pMPA_ParametersSet->GetParameterInt(kRows[kTimeFilter].lpszKey);
        m_values[kSpeed] = g_pMPA_ParametersSet->GetParameterInt(kRows[kSpeed].lpszKey);
    }
    if (m_values[kTimeFilter] < 1)
        m_values[kTimeFilter] = 1;
    ReadDeviceSwitches();
}

void CDlgMAI_SetupAnalysis::ReadDeviceSwitches()
{
    if (g_pMPA_DevicesSet == nullptr || m_pSetup == nullptr)
        return;
    m_values[kFilterOnOff] = g_pMPA_DevicesSet->GetFilterPeriodeSignalForAnalyse(m_pSetup->GetDeviceId()) ? 1 : 0;
    m_values[kStartWithFirst] = g_pMPA_DevicesSet->GetStartAnalyseWithFirstSample(m_pSetup->GetDeviceId()) ? 1 : 0;
}

void CDlgMAI_SetupAnalysis::Fill()
{
    ReadDeviceSwitches();
    const int nDevice = m_pSetup != nullptr ? m_pSetup->GetDeviceId() : -1;
    const BOOL bTimeMode =
        g_pMPA_DevicesSet != nullptr && g_pMPA_DevicesSet->GetDeviceFeatureById(nDevice, kTimeAnalyseModeFeature);
    const BOOL bFilter =
        g_pMPA_DevicesSet != nullptr && g_pMPA_DevicesSet->GetEnableFilterPeriodeSignalForAnalyse(nDevice);
    CPropertyGridUpdateLock lock(m_grid, TRUE);
    CMFCPropertyGridProperty* pGroup = AddGroup();
    auto add = [&](int nIndex) {
        AddSetupOptionProperty(kRows[nIndex].lpszName, "", static_cast<DWORD_PTR>(nIndex), kRows[nIndex].nGroup,
                               &m_grid, pGroup, m_values[static_cast<std::size_t>(nIndex)]);
    };
    add(kOnOff);
    if (bTimeMode)
        add(kType);
    CString strFilter;
    strFilter.Format("%d", m_values[kTimeFilter]);
    pGroup->AddSubItem(
        new CMFCPropertyGridProperty(kRows[kTimeFilter].lpszName, COleVariant(strFilter), nullptr, kTimeFilter));
    add(kSpeed);
    if (bFilter)
        add(kFilterOnOff);
    add(kStartWithFirst);
    EndFill();
}

void CDlgMAI_SetupAnalysis::OnPropertyChanged(CMFCPropertyGridProperty* pProp)
{
    const auto nIndex = static_cast<int>(pProp->GetData());
    const CString strText = pProp->GetValue().AsString();
    if (nIndex == kTimeFilter) {
        if (CheckIntegerText(strText, FALSE, FALSE, FALSE) && std::atoi(strText) > 0) {
            m_values[kTimeFilter] = std::atoi(strText);
        } else {
            ShowInfoMessageById(IDS_SETUP_INVALID_VALUE, this, TRUE);
            m_values[kTimeFilter] = 1;
            pProp->SetValue(COleVariant(CString("1")));
        }
    } else if (nIndex >= 0 && nIndex < m_nRows) {
        m_values[static_cast<std::size_t>(nIndex)] = SetupOptionValueFromText(kRows[nIndex].nGroup, strText);
    }
    MarkChanged(CDlgMAI_Setup::SETUP_CHANGED_ANALYSIS);
}

BOOL CDlgMAI_SetupAnalysis::Apply()
{
    if (g_pMPA_ParametersSet != nullptr) {
        for (int nIndex : {static_cast<int>(kOnOff), static_cast<int>(kType), static_cast<int>(kTimeFilter),
                           static_cast<int>(kSpeed)})
            g_pMPA_ParametersSet->SetParameterInt(kRows[nIndex].lpszKey, m_values[static_cast<std::size_t>(nIndex)]);
    }
    if (g_pMPA_DevicesSet == nullptr || m_pSetup == nullptr)
        return TRUE;
    const CString strType = g_pMPA_DevicesSet->GetDeviceTypeById(m_pSetup->GetDeviceId());
    if (g_pMPA_DevicesSet->OpenSql("SELECT * FROM [DEVICES] WHERE TYPE = ?1", {COleVariant(strType)}) > 0) {
        CString strFilter;
        CString strStart;
        strFilter.Format("%d", m_values[kFilterOnOff]);
        strStart.Format("%d", m_values[kStartWithFirst]);
        g_pMPA_DevicesSet->Edit();
        g_pMPA_DevicesSet->SetFieldIfExists("FilterPeriodeSignalForAnalyse", strFilter, FALSE);
        g_pMPA_DevicesSet->SetFieldIfExists("StartAnalyseWithFirstSample", strStart, FALSE);
        g_pMPA_DevicesSet->Update();
    }
    return TRUE;
}
