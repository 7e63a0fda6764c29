/*
 * Shows the videos and reports to the owner's CVideoListGridOwner interface when a row changes or
 * the right button goes down. Both handlers run the base grid first and then call the owner, but
 * only while the grid is enabled and the owner implements that interface.
 */
#include "controls/grid/tables/pfl/CGrid_PFL_VideoList.h"

#include "controls/grid/tables/GridTablesCommon.h"
#include "controls/grid/tables/pfl/PFLGridSupport.h"

namespace {

const CMorvexUCGridColumn kVideos[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", 30, UG_ALIGNLEFT, 1},
    {1, "File", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_VideoList, CMorvexUCGrid)

BOOL CGrid_PFL_VideoList::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // Set before the base attaches the control, so a row change raised while attaching would
    // already find the owner.
    m_dialog = pflgrid::OwnerAs<CVideoListGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_VideoList::DefineColumns() { pflgrid::DefineTable(*this, kVideos, FALSE); }

void CGrid_PFL_VideoList::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_VideoList::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->SelectVideoFromGrid(0);
}

void CGrid_PFL_VideoList::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    // Only the press (1) goes on, so the release (0) of the same click doesn't open a second menu.
    if (updn != 1)
        return;
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->SelectVideoFromGrid(0);
    TrackGridContextMenu(kContextMenu, m_owner);
}

void CGrid_PFL_VideoList::OnKeyUp(UINT* vcKey, BOOL processed)
{
    CMorvexUCGrid::OnKeyUp(vcKey, processed);
    if (vcKey != nullptr && *vcKey == VK_ESCAPE && !IsDisabled())
        pflgrid::BroadcastSetupChanged();
}
