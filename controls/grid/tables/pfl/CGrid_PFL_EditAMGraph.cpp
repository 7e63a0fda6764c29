#include "controls/grid/tables/pfl/CGrid_PFL_EditAMGraph.h"

namespace {

const CMorvexUCGridColumn kGraphs[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},  {0, "Name", 16, UG_ALIGNLEFT, 1},           {1, "Components", 56, UG_ALIGNLEFT, 1},
    {2, "Type", 10, UG_ALIGNLEFT, 1}, {3, "Statistic type", 0, UG_ALIGNLEFT, 1}, {4, "Comment", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kFree[] = {
    {-1, "Nr.", 24, UG_ALIGNLEFT, 0},
    {0, "Name", 60, UG_ALIGNLEFT, 1},
    {1, "Short name", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kUsed[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Name", 60, UG_ALIGNLEFT, 1},
    {1, "Short name", 34, UG_ALIGNLEFT, 1},
    {2, "F", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_EditAMGraph, CMorvexUCGrid)

BOOL CGrid_PFL_EditAMGraph::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CAMGraphEditorGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditAMGraph::DefineColumns() { pflgrid::DefineTable(*this, kGraphs, FALSE); }

void CGrid_PFL_EditAMGraph::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 24);
}

void CGrid_PFL_EditAMGraph::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (IsDisabled() || m_dialog == nullptr)
        return;
    if (m_selCount == 1) {
        m_dialog->MarkModified();
        m_dialog->ShowSelectedGraph();
    } else {
        m_dialog->ClearSelectedGraph();
    }
}

void CGrid_PFL_EditAMGraph::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    OnLClicked(col, row, updn, rect, point, processed);
}

PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditAMGraphFreeAM, kFree, TRUE, 24)
PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditAMGraphUsedAM, kUsed, TRUE, 40)
