#include "controls/grid/tables/pfl/CGrid_PFL_EditIntervals.h"

#include "controls/grid/tables/pfl/PFLGridSupport.h"

namespace {

const CMorvexUCGridColumn kIntervals[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},         {0, "Interval name", 36, UG_ALIGNLEFT, 1},
    {1, "Date", 16, UG_ALIGNLEFT, 1},         {2, "Time from", 16, UG_ALIGNLEFT, 1},
    {3, "Time till", 16, UG_ALIGNLEFT, 1},    {4, "Length", -1, UG_ALIGNLEFT, 1},
    {5, "Comment", 0, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_EditIntervals, CMorvexUCGrid)

BOOL CGrid_PFL_EditIntervals::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CIntervalsEditorGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditIntervals::DefineColumns() { pflgrid::DefineTable(*this, kIntervals, FALSE); }

void CGrid_PFL_EditIntervals::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 30);
}

void CGrid_PFL_EditIntervals::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // Normal mode, start side.
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls(FALSE, TRUE);
}

void CGrid_PFL_EditIntervals::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    if (pflgrid::IsMarkedRow(*this, row) && !IsDisabled() && m_dialog != nullptr)
        m_dialog->SelectCommand();
}
