/*
 * Lists signals with their X and Y offsets and has the owner set its controls again on a row
 * change. It also registers a spin-button cell type, whose index the owner needs for the offset
 * cells.
 */
#include "controls/grid/tables/pfl/CGrid_PFL_MoveSignals.h"

#include "controls/grid/tables/pfl/PFLGridSupport.h"

namespace {

const CMorvexUCGridColumn kSignals[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},
    {0, "Signal name", 70, UG_ALIGNLEFT, 1},
    {1, "Offset X", 15, UG_ALIGNLEFT, 1},
    {2, "Offset Y", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_MoveSignals, CMorvexUCGrid)

BOOL CGrid_PFL_MoveSignals::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CMoveSignalsGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_MoveSignals::DefineColumns() { pflgrid::DefineTable(*this, kSignals, TRUE); }

void CGrid_PFL_MoveSignals::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 30);
    // The grid is handed the address of m_spinType, so that object must live as long as the grid
    // uses it. Until this line has run the index is -1.
    m_spinTypeIndex = static_cast<int>(AddCellType(&m_spinType));
}

void CGrid_PFL_MoveSignals::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->EnableControls(0, 1);
}
