#include "dialogs/setup/CDlgMAI_SetupRace.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"

#include <iterator>

namespace {

const SetupSettingRow kRows[] = {
    {"Beep on start", 1, "Setup_Race_BeepOnStart", true},
    {"Semaphore after finish", 1, "Setup_Race_SemaphoreAfterFinish", true},
};

}  // namespace

IMPLEMENT_DYNCREATE(CDlgMAI_SetupRace, CSetupPropertyPage)

CDlgMAI_SetupRace::CDlgMAI_SetupRace()
    : CSetupPropertyPage(IDD_MAI_SETUP_RACE, "Race", kRows, static_cast<int>(std::size(kRows)), 0)
{
}

void CDlgMAI_SetupRace::LoadSettings()
{
    // Read as numbers, written back as switches.
    if (g_pMPA_ParametersSet == nullptr)
        return;
    for (int i = 0; i < m_nRows; ++i)
        m_values[static_cast<std::size_t>(i)] = g_pMPA_ParametersSet->GetParameterInt(kRows[i].lpszKey);
}
