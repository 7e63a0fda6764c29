#include "controls/grid/tables/mai/CGrid_MAI_ChoiceLists.h"

#include <iterator>

namespace {

const CMorvexUCGridColumn kLanguagesListColumns[] = {
    {0, "Type", 0, UG_ALIGNLEFT, 1},
    {1, "Language", -1, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kWorkingModeListColumns[] = {
    {0, "Type", 0, UG_ALIGNLEFT, 1},
    // The heading the rider reads, not the setting's name.
    {1, "Working mode", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_LanguagesList, CMorvexUCGrid)

void CGrid_MAI_LanguagesList::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kLanguagesListColumns)), kLanguagesListColumns, FALSE);
}

void CGrid_MAI_LanguagesList::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetDefRowHeight(25);
    SetSH_NumberCols(1);
    SetSH_Width(0);
    m_rowNumbers[0] = FALSE;
}

IMPLEMENT_DYNAMIC(CGrid_MAI_WorkingModeList, CMorvexUCGrid)

void CGrid_MAI_WorkingModeList::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kWorkingModeListColumns)), kWorkingModeListColumns, FALSE);
}

void CGrid_MAI_WorkingModeList::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetDefRowHeight(25);
    SetSH_NumberCols(1);
    SetSH_Width(0);
    m_rowNumbers[0] = FALSE;
}
