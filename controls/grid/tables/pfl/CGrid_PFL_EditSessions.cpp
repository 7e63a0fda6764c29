#include "controls/grid/tables/pfl/CGrid_PFL_EditSessions.h"

namespace {

const CMorvexUCGridColumn kSessions[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},         {0, "Session name", 36, UG_ALIGNLEFT, 1},
    {1, "Date", 16, UG_ALIGNLEFT, 1},         {2, "Time from", 16, UG_ALIGNLEFT, 1},
    {3, "Time till", 16, UG_ALIGNLEFT, 1},    {4, "Length", -1, UG_ALIGNLEFT, 1},
    {5, "Comment", 0, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_EditSessions, CMorvexUCGrid)

BOOL CGrid_PFL_EditSessions::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CGridRowLoaderOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditSessions::DefineColumns() { pflgrid::DefineTable(*this, kSessions, FALSE); }

void CGrid_PFL_EditSessions::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 30);
}

void CGrid_PFL_EditSessions::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->LoadRow();
}
