#include "controls/grid/tables/pfl/CGrid_PFL_EditDisplay.h"

#include "platform/afx/grid/UGDefs.h"

namespace {

const CMorvexUCGridColumn kFree[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Name", 58, UG_ALIGNLEFT, 1},
    {1, "Short name", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kUsed[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0}, {0, "Name", 42, UG_ALIGNLEFT, 1},   {1, "Short name", 22, UG_ALIGNLEFT, 1},
    {2, "Row", 8, UG_ALIGNLEFT, 1},   {3, "Col", 8, UG_ALIGNLEFT, 1},     {4, "Decimal", 12, UG_ALIGNLEFT, 1},
    {5, "Color", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_EditDisplayFreeModuls, CMorvexUCGrid)

BOOL CGrid_PFL_EditDisplayFreeModuls::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CGridControlsOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditDisplayFreeModuls::DefineColumns() { pflgrid::DefineTable(*this, kFree, TRUE); }

void CGrid_PFL_EditDisplayFreeModuls::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 30);
}

void CGrid_PFL_EditDisplayFreeModuls::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}

IMPLEMENT_DYNAMIC(CGrid_PFL_EditDisplayUsedModuls, CMorvexUCGrid)
BEGIN_MESSAGE_MAP(CGrid_PFL_EditDisplayUsedModuls, CMorvexUCGrid)
    ON_MESSAGE(CPN_SELENDOK, &CGrid_PFL_EditDisplayUsedModuls::OnColorChosen)
END_MESSAGE_MAP()

BOOL CGrid_PFL_EditDisplayUsedModuls::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CDisplayUsedModulesGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditDisplayUsedModuls::DefineColumns() { pflgrid::DefineTable(*this, kUsed, TRUE); }

void CGrid_PFL_EditDisplayUsedModuls::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 40);
}

void CGrid_PFL_EditDisplayUsedModuls::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (IsDisabled() || m_dialog == nullptr)
        return;
    if (m_selCount == 1)
        m_dialog->ShowCurrentPosition();
    else
        m_dialog->ClearCurrentPosition();
}

void CGrid_PFL_EditDisplayUsedModuls::OnGetCell(int col, long row, CUGCell* cell)
{
    CMorvexUCGrid::OnGetCell(col, row, cell);
    if (col == kColorColumn)
        pflgrid::ShowModuleColor(*this, row, cell);
}

void CGrid_PFL_EditDisplayUsedModuls::OnDropListSelected(int col, long row, CString text)
{
    if (col != kDecimalColumn || !pflgrid::ApplyDecimalPlaces(*this, row, text) || m_dialog == nullptr)
        return;
    m_dialog->MarkModified();
    m_dialog->UpdateControls();
}

LRESULT CGrid_PFL_EditDisplayUsedModuls::OnColorChosen(WPARAM color, LPARAM)
{
    if (!pflgrid::StorePickedColor(*this, static_cast<COLORREF>(color)))
        return -1;
    if (m_dialog != nullptr) {
        m_dialog->MarkModified();
        m_dialog->UpdateControls();
    }
    return 0;
}
