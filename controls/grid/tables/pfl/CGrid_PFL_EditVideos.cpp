/*
 * Shows the videos table and reports row changes to the owner found at attach time, which then
 * updates itself from the selection. A greyed list reports nothing.
 */
#include "controls/grid/tables/pfl/CGrid_PFL_EditVideos.h"

#include "controls/grid/tables/pfl/PFLGridSupport.h"

namespace {

const CMorvexUCGridColumn kVideos[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0}, {0, "Name", 25, UG_ALIGNLEFT, 1},       {1, "Date", 15, UG_ALIGNLEFT, 1},
    {2, "Time", 15, UG_ALIGNLEFT, 1}, {3, "File name", -1, UG_ALIGNLEFT, 1}, {4, "Comment", 0, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_EditVideos, CMorvexUCGrid)

BOOL CGrid_PFL_EditVideos::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CVideosEditorGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditVideos::DefineColumns() { pflgrid::DefineTable(*this, kVideos, FALSE); }

void CGrid_PFL_EditVideos::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 30);
}

void CGrid_PFL_EditVideos::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // The 0 goes to the parameter editMode and the 1 to flag; the row is not passed, so the owner
    // has to read the selection from the list.
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateFromSelection(0, 1);
}
