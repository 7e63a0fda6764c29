/*
 * Shows a numbered list of names and has the owning dialog refresh its controls when the current
 * row changes. The owner is kept at binding time, as an interface pointer the grid does not own,
 * and OnRowChange goes through it.
 */
#include "controls/grid/tables/dev/CGrid_DEV_TransferSessionsDetails_ZentrovaB.h"

#include <iterator>

namespace {

const CMorvexUCGridColumn kColumns[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_DEV_TransferSessionsDetails_ZentrovaB, CMorvexUCGrid)

BOOL CGrid_DEV_TransferSessionsDetails_ZentrovaB::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // Null when the owner does not implement the interface; the binding still goes ahead and the
    // grid just reports nothing.
    m_dialog = dynamic_cast<CDlgDEV_TransferSessionsDetails_ZentrovaBGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_DEV_TransferSessionsDetails_ZentrovaB::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kColumns)), kColumns, TRUE);
}

void CGrid_DEV_TransferSessionsDetails_ZentrovaB::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(24);
}

void CGrid_DEV_TransferSessionsDetails_ZentrovaB::OnRowChange(long oldrow, long newrow)
{
    // The base handles the change before the dialog is told, so UpdateControls reads the grid
    // after that work. A greyed grid stays silent.
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}
