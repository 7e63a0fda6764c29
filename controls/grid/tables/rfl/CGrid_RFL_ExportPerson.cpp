/*
 * Lists racers in a single Name column and asks the owner to refresh its controls when the row
 * changes.
 */
#include "controls/grid/tables/rfl/CGrid_RFL_ExportPerson.h"

#include <iterator>

namespace {

const CMorvexUCGridColumn kColumns[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},
    {0, "Name", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_RFL_ExportPerson, CMorvexUCGrid)

BOOL CGrid_RFL_ExportPerson::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // Looked up before the base attaches the control, so a row change during attaching would
    // already reach the owner.
    m_dialog = dynamic_cast<CDlgRFL_ExportPersonGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_RFL_ExportPerson::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kColumns)), kColumns, FALSE);
}

void CGrid_RFL_ExportPerson::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(30);
}

void CGrid_RFL_ExportPerson::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // A greyed grid, or an owner without the interface, gets no call.
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}
