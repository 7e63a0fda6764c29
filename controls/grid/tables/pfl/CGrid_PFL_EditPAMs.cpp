#include "controls/grid/tables/pfl/CGrid_PFL_EditPAMs.h"

#include "platform/afx/grid/UGDefs.h"

namespace {

const CMorvexUCGridColumn kModules[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},
    {0, "Name", 55, UG_ALIGNLEFT, 1},
    {1, "Short name", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kChosen[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},       {0, "Name", 45, UG_ALIGNLEFT, 1}, {1, "Short name", 27, UG_ALIGNLEFT, 1},
    {2, "Decimal pl.", 18, UG_ALIGNLEFT, 1}, {3, "Color", -1, UG_ALIGNLEFT, 1},
};
const CMorvexUCGridColumn kParameters[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},     {0, "Name", 80, UG_ALIGNLEFT, 1},    {1, "Value", -1, UG_ALIGNLEFT, 1},
    {2, "Description", 0, UG_ALIGNLEFT, 1}, {3, "Comment", 0, UG_ALIGNLEFT, 1},
};

}  // namespace

PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditPAMsLeft, kModules, FALSE, 30)
PFL_IMPLEMENT_CONTROLS_LIST(CGrid_PFL_EditPAMsOrder, kModules, TRUE, 30)

IMPLEMENT_DYNAMIC(CGrid_PFL_EditPAMsRight, CMorvexUCGrid)
BEGIN_MESSAGE_MAP(CGrid_PFL_EditPAMsRight, CMorvexUCGrid)
    ON_MESSAGE(CPN_SELENDOK, &CGrid_PFL_EditPAMsRight::OnColorChosen)
END_MESSAGE_MAP()

BOOL CGrid_PFL_EditPAMsRight::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CGridModulesOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditPAMsRight::DefineColumns() { pflgrid::DefineTable(*this, kChosen, TRUE); }

void CGrid_PFL_EditPAMsRight::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 30);
}

void CGrid_PFL_EditPAMsRight::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}

void CGrid_PFL_EditPAMsRight::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    OnLClicked(col, row, updn, rect, point, processed);
}

void CGrid_PFL_EditPAMsRight::OnGetCell(int col, long row, CUGCell* cell)
{
    CMorvexUCGrid::OnGetCell(col, row, cell);
    if (col == kColorColumn)
        pflgrid::ShowModuleColor(*this, row, cell);
}

void CGrid_PFL_EditPAMsRight::OnDropListSelected(int col, long row, CString text)
{
    if (col != kDecimalColumn || !pflgrid::ApplyDecimalPlaces(*this, row, text) || m_dialog == nullptr)
        return;
    m_dialog->MarkModified();
    m_dialog->UpdateControls();
}

LRESULT CGrid_PFL_EditPAMsRight::OnColorChosen(WPARAM color, LPARAM)
{
    if (!pflgrid::StorePickedColor(*this, static_cast<COLORREF>(color)))
        return -1;
    if (m_dialog != nullptr) {
        m_dialog->MarkModified();
        m_dialog->UpdateControls();
    }
    return 0;
}

IMPLEMENT_DYNAMIC(CGrid_PFL_EditPAMsParameters, CMorvexUCGrid)

BOOL CGrid_PFL_EditPAMsParameters::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CPAMsParametersGridOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_EditPAMsParameters::DefineColumns() { pflgrid::DefineTable(*this, kParameters, FALSE); }

void CGrid_PFL_EditPAMsParameters::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 30);
}

void CGrid_PFL_EditPAMsParameters::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->ShowCurrentParameter();
}

void CGrid_PFL_EditPAMsParameters::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    OnLClicked(col, row, updn, rect, point, processed);
}
