/*
 * Two linked grids of one page: persons, and the files of a person. Both report to the same owner,
 * which tells them apart by the number given to UpdateSelection, 0 for persons and 1 for files,
 * and by separate sort calls. The base class handles an event before the page hears of it. Only
 * the files grid opens something on a double click and reports the release of the left button.
 */
#include "controls/grid/tables/mai/CGrid_MAI_FindFileName.h"

#include "controls/grid/tables/GridTablesCommon.h"
#include "platform/user/Input.h"

#include <iterator>

namespace {

// Sub-menus of the persons and of their personal files.
constexpr int kPersonsMenu = 52;
constexpr int kPersonalFilesMenu = 53;

// Sorting uses the numbers in front, not the visible position. "Birthyear" is the third column
// with a width other than 0, yet a click on its heading passes 6 to SortPersons.
const CMorvexUCGridColumn kFindFileNameColumns[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Last name", 40, UG_ALIGNLEFT, 1},
    {1, "First name", 40, UG_ALIGNLEFT, 1},
    {2, "Address", 0, UG_ALIGNLEFT, 1},
    {3, "EMail", 0, UG_ALIGNLEFT, 1},
    {4, "Sex", 0, UG_ALIGNLEFT, 1},
    {5, "Sport since year", 0, UG_ALIGNLEFT, 1},
    {6, "Birthyear", -1, UG_ALIGNLEFT, 1},
};

// The numbers differ from those of the find-by-date grid, which has a "Name" column in front:
// "Date" is 0 here and 1 there. Code that reads cells by number cannot be shared between the two
// unchanged.
const CMorvexUCGridColumn kFindFileNameDateColumns[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},
    {0, "Date", 60, UG_ALIGNLEFT, 1},
    {1, "Device", -1, UG_ALIGNLEFT, 1},
    {2, "File name", 0, UG_ALIGNLEFT, 1},
    {3, "ID", 0, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_FindFileName, CMorvexUCGrid)

BOOL CGrid_MAI_FindFileName::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // Gives null if the owner lacks the interface; the grid then still works, but sorting and
    // selection reach no page.
    m_dialog = dynamic_cast<CDlgMAI_FindFileNameGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_FindFileName::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kFindFileNameColumns)), kFindFileNameColumns, TRUE);
}

void CGrid_MAI_FindFileName::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(40);
}

void CGrid_MAI_FindFileName::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // 0 names the persons grid here; it is not a greyed flag as in the find-by-date page's method
    // of the same name.
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateSelection(0);
}

void CGrid_MAI_FindFileName::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    // The menu opens on the press, as the right button tracks it.
    if (updn != 1)
        return;
    // The page is not told: the row change has told it.
    TrackGridContextMenu(kPersonsMenu, FindDialogOf(m_owner));
}

void CGrid_MAI_FindFileName::OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnTH_LClicked(col, row, updn, rect, point, processed);
    // Sorted on the release; hidden columns count.
    if (updn == 0 && !IsDisabled() && m_dialog != nullptr)
        m_dialog->SortPersons(col);
}

IMPLEMENT_DYNAMIC(CGrid_MAI_FindFileNameDate, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_MAI_FindFileNameDate, CMorvexUCGrid)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CGrid_MAI_FindFileNameDate::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // The files grid looks up the same interface as the persons grid, so one page object serves
    // both.
    m_dialog = dynamic_cast<CDlgMAI_FindFileNameGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_FindFileNameDate::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kFindFileNameDateColumns)), kFindFileNameDateColumns, TRUE);
}

void CGrid_MAI_FindFileNameDate::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(30);
}

void CGrid_MAI_FindFileNameDate::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // A disabled grid does not report row changes, so refilling it while disabled does not disturb
    // the page.
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateSelection(1);
}

void CGrid_MAI_FindFileNameDate::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    // The menu opens on the press, as the right button tracks it.
    if (updn != 1)
        return;
    // Selection first, menu second: the page knows the chosen files before a command can come from
    // the menu.
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateSelection(1);
    TrackGridContextMenu(kPersonalFilesMenu, FindDialogOf(m_owner));
}

void CGrid_MAI_FindFileNameDate::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    // A double click on a heading (negative row) or on an unselected row opens nothing, since the
    // page opens what is selected.
    if (row < 0 || !IsSelected(0, row))
        return;
    if (m_dialog != nullptr)
        m_dialog->OpenSelectedFiles();
}

void CGrid_MAI_FindFileNameDate::OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnTH_LClicked(col, row, updn, rect, point, processed);
    // Sorted on the release; hidden columns count.
    if (updn == 0 && !IsDisabled() && m_dialog != nullptr)
        m_dialog->SortFiles(col);
}

void CGrid_MAI_FindFileNameDate::OnLButtonUp(UINT flags, CPoint point)
{
    CMorvexUCGrid::OnLButtonUp(flags, point);
    ::ReleaseCapture();
    // Sent whether or not the row changed and also while the grid is disabled, unlike the report
    // in OnRowChange. The capture is released beforehand, so the page's reaction does not run with
    // the mouse still captured.
    if (m_dialog != nullptr)
        m_dialog->UpdateSelection(1);
}
