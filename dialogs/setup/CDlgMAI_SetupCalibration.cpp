#include "dialogs/setup/CDlgMAI_SetupCalibration.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "platform/afx/CMFCPropertyGridProperty.h"

#include <iterator>

namespace {

const SetupSettingRow kRows[] = {
    {"Display background color", 0, "Setup_CalibDisplayBGColor", false},
    {"Display numbers color", 0, "Setup_CalibDisplayColor", false},
};

}  // namespace

IMPLEMENT_DYNCREATE(CDlgMAI_SetupCalibration, CSetupPropertyPage)

CDlgMAI_SetupCalibration::CDlgMAI_SetupCalibration()
    : CSetupPropertyPage(IDD_MAI_SETUP_CALIBRATION, "Calibration parameters", kRows,
                         static_cast<int>(std::size(kRows)), 0)
{
}

void CDlgMAI_SetupCalibration::LoadSettings()
{
    if (g_pMPA_ParametersSet == nullptr)
        return;
    for (int i = 0; i < m_nRows; ++i)
        m_values[static_cast<std::size_t>(i)] = g_pMPA_ParametersSet->GetParameterInt(kRows[i].lpszKey);
}

void CDlgMAI_SetupCalibration::Fill()
{
    CPropertyGridUpdateLock lock(m_grid, TRUE);
    CMFCPropertyGridProperty* pGroup = AddGroup();
    for (int i = 0; i < m_nRows; ++i) {
        auto* pColor = new CMFCPropertyGridColorProperty(
            kRows[i].lpszName, static_cast<COLORREF>(m_values[static_cast<std::size_t>(i)]), nullptr, nullptr,
            static_cast<DWORD_PTR>(i));
        pColor->EnableOtherButton("Other...", FALSE, TRUE);
        pGroup->AddSubItem(pColor);
    }
    EndFill();
}

void CDlgMAI_SetupCalibration::OnPropertyChanged(CMFCPropertyGridProperty* pProp)
{
    auto* pColor = dynamic_cast<CMFCPropertyGridColorProperty*>(pProp);
    const auto nIndex = static_cast<int>(pProp->GetData());
    if (pColor != nullptr && nIndex >= 0 && nIndex < m_nRows)
        m_values[static_cast<std::size_t>(nIndex)] = static_cast<int>(pColor->GetColor());
}

BOOL CDlgMAI_SetupCalibration::Apply()
{
    if (g_pMPA_ParametersSet == nullptr)
        return TRUE;
    for (int i = 0; i < m_nRows; ++i)
        g_pMPA_ParametersSet->SetParameterInt(kRows[i].lpszKey, m_values[static_cast<std::size_t>(i)]);
    return TRUE;
}
