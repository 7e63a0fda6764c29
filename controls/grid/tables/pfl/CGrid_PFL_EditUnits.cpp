/*
 * Shows the units table and tells the owner to load a row whenever the row changes in a list that
 * is not greyed. The owner is looked up before the base attaches the control.
 */
#include "controls/grid/tables/pfl/CGrid_PFL_EditUnits.h"

namespace {

const CMorvexUCGridColumn kUnits[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},
    {0, "Name", 50, UG_ALIGNLEFT, 1},
    {1, "Coef", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_EditUnits, CMorvexUCGrid)

BOOL CGrid_PFL_EditUnits::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CGridRowLoaderOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditUnits::DefineColumns() { pflgrid::DefineTable(*this, kUnits, FALSE); }

void CGrid_PFL_EditUnits::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 30);
}

void CGrid_PFL_EditUnits::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // LoadRow takes no row number, so the owner has to find the selected row itself.
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->LoadRow();
}
