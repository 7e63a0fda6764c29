#include "controls/grid/tables/pfl/CGrid_PFL_EditAMXYplot.h"

namespace {

const CMorvexUCGridColumn kPlots[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},    {0, "Name", 40, UG_ALIGNLEFT, 1},     {1, "X comp.", 15, UG_ALIGNLEFT, 1},
    {2, "Y comp.", 15, UG_ALIGNLEFT, 1}, {3, "Comment", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kFree[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kAxis[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", 90, UG_ALIGNLEFT, 1},
    {1, "F", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_EditAMXYplot, CMorvexUCGrid)

BOOL CGrid_PFL_EditAMXYplot::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CAMXYplotEditorGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditAMXYplot::DefineColumns() { pflgrid::DefineTable(*this, kPlots, FALSE); }

void CGrid_PFL_EditAMXYplot::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_EditAMXYplot::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (IsDisabled() || m_dialog == nullptr)
        return;
    if (m_selCount == 1) {
        m_dialog->MarkModified();
        m_dialog->ShowSelectedPlot();
    } else {
        m_dialog->ClearSelectedPlot();
    }
}

// A click that leaves the row where it was still shows the plot (the
// changed flag stays).
void CGrid_PFL_EditAMXYplot::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnLClicked(col, row, updn, rect, point, processed);
    if (updn != 0 || IsDisabled() || m_dialog == nullptr)
        return;
    if (m_selCount == 1)
        m_dialog->ShowSelectedPlot();
    else
        m_dialog->ClearSelectedPlot();
}

void CGrid_PFL_EditAMXYplot::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    OnLClicked(col, row, updn, rect, point, processed);
}

PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditAMXYplotFreeAM, kFree, FALSE, 24)
PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditAMXYplotX, kAxis, FALSE, 24)
PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditAMXYplotY, kAxis, FALSE, 24)
