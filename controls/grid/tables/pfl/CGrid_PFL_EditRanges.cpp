#include "controls/grid/tables/pfl/CGrid_PFL_EditRanges.h"

#include "platform/afx/grid/UGDefs.h"

namespace {

const CMorvexUCGridColumn kModules[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Name", 65, UG_ALIGNLEFT, 1},
    {1, "Short name", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditRangesLeft, kModules, TRUE, 40)

IMPLEMENT_DYNAMIC(CGrid_PFL_EditRangesRight, CMorvexUCGrid)
BEGIN_MESSAGE_MAP(CGrid_PFL_EditRangesRight, CMorvexUCGrid)
    ON_MESSAGE(CPN_SELENDOK, &CGrid_PFL_EditRangesRight::OnColorChosen)
END_MESSAGE_MAP()

BOOL CGrid_PFL_EditRangesRight::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CGridControlsOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditRangesRight::DefineColumns() { pflgrid::DefineTable(*this, kModules, TRUE); }

void CGrid_PFL_EditRangesRight::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 40);
}

void CGrid_PFL_EditRangesRight::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}

void CGrid_PFL_EditRangesRight::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    OnLClicked(col, row, updn, rect, point, processed);
}
