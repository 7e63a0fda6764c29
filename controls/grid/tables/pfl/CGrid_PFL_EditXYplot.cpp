/*
 * Keeps the owner's plot display in step with the selection in the plot list: row changes and
 * mouse releases both end in ShowOrClear. The three signal lists have no code of their own here
 * and come from a macro.
 */
#include "controls/grid/tables/pfl/CGrid_PFL_EditXYplot.h"

namespace {

const CMorvexUCGridColumn kPlots[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},    {0, "Name", 25, UG_ALIGNLEFT, 1},
    {1, "X comp.", 30, UG_ALIGNLEFT, 1}, {2, "Y comp.", 30, UG_ALIGNLEFT, 1},
    {3, "Type", -1, UG_ALIGNLEFT, 1},    {4, "Statistic type", 0, UG_ALIGNLEFT, 1},
    {5, "Comment", 0, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kSignals[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_EditXYplot, CMorvexUCGrid)

BOOL CGrid_PFL_EditXYplot::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CXYplotEditorGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditXYplot::DefineColumns() { pflgrid::DefineTable(*this, kPlots, FALSE); }

void CGrid_PFL_EditXYplot::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_EditXYplot::ShowOrClear()
{
    if (IsDisabled() || m_dialog == nullptr)
        return;
    // One plot can be shown, several cannot: a count of 1 shows it, while 0 or 3 clears the
    // display.
    if (m_selCount == 1)
        m_dialog->ShowSelectedPlot();
    else
        m_dialog->ClearSelectedPlot();
}

void CGrid_PFL_EditXYplot::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    ShowOrClear();
}

void CGrid_PFL_EditXYplot::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnLClicked(col, row, updn, rect, point, processed);
    // A click can change how many rows are selected without a row change, so the count is looked
    // at again on the release (updn 0), not on the press.
    if (updn == 0)
        ShowOrClear();
}

void CGrid_PFL_EditXYplot::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    // The right button takes the whole left-button path, base handler included, so it selects and
    // refreshes in the same way.
    OnLClicked(col, row, updn, rect, point, processed);
}

PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditXYplotFreeSignals, kSignals, FALSE, 24)
PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditXYplotX, kSignals, FALSE, 24)
PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditXYplotY, kSignals, FALSE, 24)
