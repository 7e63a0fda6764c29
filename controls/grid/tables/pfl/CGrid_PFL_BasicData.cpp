#include "controls/grid/tables/pfl/CGrid_PFL_BasicData.h"

#include "controls/grid/tables/pfl/PFLGridSupport.h"
#include "platform/user/Input.h"

namespace {

const CMorvexUCGridColumn kPersons[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},   {0, "Last name", 40, UG_ALIGNLEFT, 1}, {1, "First name", 40, UG_ALIGNLEFT, 1},
    {2, "Address", 0, UG_ALIGNLEFT, 1}, {3, "Email", 0, UG_ALIGNLEFT, 1},      {4, "Birthyear", -1, UG_ALIGNLEFT, 1},
    {5, "Sex", 0, UG_ALIGNRIGHT, 1},    {6, "Sport since", 0, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kFiles[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},     {0, "Date", 28, UG_ALIGNLEFT, 1},  {1, "Time", 25, UG_ALIGNLEFT, 1},
    {2, "Device", -1, UG_ALIGNLEFT, 1},   {3, "Group", 0, UG_ALIGNLEFT, 1},  {4, "File name", 0, UG_ALIGNLEFT, 1},
    {5, "ID", 0, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_PFL_BasicDataName, CMorvexUCGrid)
BEGIN_MESSAGE_MAP(CGrid_PFL_BasicDataName, CMorvexUCGrid)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CGrid_PFL_BasicDataName::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CBasicDataGridsOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_BasicDataName::DefineColumns() { pflgrid::DefineTable(*this, kPersons, FALSE); }

void CGrid_PFL_BasicDataName::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 40);
}

void CGrid_PFL_BasicDataName::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateSelectedPerson(CBasicDataGridsOwner::PersonGrid);
}

void CGrid_PFL_BasicDataName::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    if (!pflgrid::IsDataRow(row) || IsDisabled() || m_dialog == nullptr)
        return;
    m_dialog->LoadPersonFromDatabase(reinterpret_cast<INT_PTR>(GetRowData(m_selRow)), 0);
}

void CGrid_PFL_BasicDataName::OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnTH_LClicked(col, row, updn, rect, point, processed);
    // Sorted on the release; hidden columns count.
    if (updn == 0 && !IsDisabled() && m_dialog != nullptr)
        m_dialog->SortPersons(col);
}

void CGrid_PFL_BasicDataName::OnLButtonUp(UINT flags, CPoint point)
{
    CMorvexUCGrid::OnLButtonUp(flags, point);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateSelectedPerson(CBasicDataGridsOwner::PersonGrid);
}

IMPLEMENT_DYNAMIC(CGrid_PFL_BasicDataNameDate, CMorvexUCGrid)
BEGIN_MESSAGE_MAP(CGrid_PFL_BasicDataNameDate, CMorvexUCGrid)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CGrid_PFL_BasicDataNameDate::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = pflgrid::OwnerAs<CBasicDataGridsOwner>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_PFL_BasicDataNameDate::DefineColumns() { pflgrid::DefineTable(*this, kFiles, FALSE); }

void CGrid_PFL_BasicDataNameDate::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    pflgrid::SetSideHeading(*this, 40);
}

void CGrid_PFL_BasicDataNameDate::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateSelectedPerson(CBasicDataGridsOwner::FileGrid);
}

void CGrid_PFL_BasicDataNameDate::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    if (pflgrid::IsDataRow(row) && !IsDisabled() && m_dialog != nullptr)
        m_dialog->LoadPersonFromSelectedFile();
}

void CGrid_PFL_BasicDataNameDate::OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point,
                                                BOOL processed)
{
    CMorvexUCGrid::OnTH_LClicked(col, row, updn, rect, point, processed);
    if (updn == 0 && !IsDisabled() && m_dialog != nullptr)
        m_dialog->SortFiles(col);
}

void CGrid_PFL_BasicDataNameDate::OnLButtonUp(UINT flags, CPoint point)
{
    CMorvexUCGrid::OnLButtonUp(flags, point);
    ::ReleaseCapture();
}
