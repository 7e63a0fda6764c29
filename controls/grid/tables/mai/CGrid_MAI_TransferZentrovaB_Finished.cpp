#include "controls/grid/tables/mai/CGrid_MAI_TransferZentrovaB_Finished.h"

#include <iterator>

namespace {

const CMorvexUCGridColumn kColumns[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_TransferZentrovaB_Finished, CMorvexUCGrid)

BOOL CGrid_MAI_TransferZentrovaB_Finished::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_TransferZentrovaB_FinishedGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_TransferZentrovaB_Finished::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kColumns)), kColumns, TRUE);
}

void CGrid_MAI_TransferZentrovaB_Finished::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(24);
}

void CGrid_MAI_TransferZentrovaB_Finished::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}
