#include "controls/grid/tables/pfl/CGrid_PFL_EditComputerRaces.h"

#include "controls/grid/tables/pfl/PFLGridSupport.h"

namespace {

const CMorvexUCGridColumn kRaces[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},  {0, "Name", 30, UG_ALIGNLEFT, 1},
    {1, "Type", 30, UG_ALIGNLEFT, 1},  {2, "Value", 20, UG_ALIGNLEFT, 1},
    {3, "Time [00:00:00.00]", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_EditComputerRaces, CMorvexUCGrid)

BOOL CGrid_PFL_EditComputerRaces::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CComputerRacesGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditComputerRaces::DefineColumns() { pflgrid::DefineTable(*this, kRaces, FALSE); }

void CGrid_PFL_EditComputerRaces::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_EditComputerRaces::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (m_dialog == nullptr)
        return;
    if (IsDisabled() || m_selCount != 1) {
        m_dialog->ClearEdits();
    } else {
        m_dialog->LoadCurrentRace();
        m_dialog->MarkModified();
    }
    m_dialog->UpdateControls();
}

void CGrid_PFL_EditComputerRaces::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    OnLClicked(col, row, updn, rect, point, processed);
}
