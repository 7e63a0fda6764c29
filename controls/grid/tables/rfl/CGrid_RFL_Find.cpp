/*
 * Backs two race search grids, one by date and one by name, that behave alike. Their mouse and row
 * handlers call the base grid first and then hand the event to a shared Pass function, which
 * decides whether the page hears of it. Opening, sorting and updating are left to the page behind
 * m_dialog, which is null when the owner lacks the interface.
 */
#include "controls/grid/tables/rfl/CGrid_RFL_Find.h"

#include "controls/grid/tables/GridTablesCommon.h"
#include "platform/user/Input.h"

#include <iterator>

namespace {

// Both tables number their columns alike, so a column number given to SortByColumn means the same
// heading on either page; only widths differ.
const CMorvexUCGridColumn kFindDateColumns[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Name", 32, UG_ALIGNLEFT, 1},
    {1, "Date", 28, UG_ALIGNLEFT, 1},
    {2, "Device", 25, UG_ALIGNLEFT, 1},
    {3, "Distance", -1, UG_ALIGNLEFT, 1},
    {4, "File name", 0, UG_ALIGNLEFT, 1},
    {5, "ID", 0, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kFindNameColumns[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Name", 34, UG_ALIGNLEFT, 1},
    {1, "Date", 32, UG_ALIGNLEFT, 1},
    {2, "Device", 24, UG_ALIGNLEFT, 1},
    {3, "Distance", -1, UG_ALIGNLEFT, 1},
    {4, "File name", 0, UG_ALIGNLEFT, 1},
    {5, "ID", 0, UG_ALIGNLEFT, 1},
};

// Sub-menu of the race files.
constexpr int kRaceFilesMenu = 55;

// What both pages' grids pass on, after the base has counted the selection.
void PassRowChange(const CMorvexUCGrid& grid, CDlgRFL_FindPageGridOwner* page)
{
    // FALSE matches what PassButtonRelease passes for an enabled grid; a greyed one sends no row
    // changes at all.
    if (!grid.IsDisabled() && page != nullptr)
        page->UpdateGridState(FALSE);
}

void PassRightPress(const CMorvexUCGrid& grid, CDlgRFL_FindPageGridOwner* page, int updn)
{
    // The menu opens on the press, as the right button tracks it.
    if (updn != 1)
        return;
    // The page is updated before the menu opens, so its state can fit the current row by the time
    // a command is chosen.
    PassRowChange(grid, page);
    TrackGridContextMenu(kRaceFilesMenu, FindDialogOf(grid.GetOwnerWnd()));
}

void PassDoubleClick(const CMorvexUCGrid& grid, CDlgRFL_FindPageGridOwner* page, long row)
{
    // A heading row is negative and is refused. Column 0 must be selected once the base has run,
    // so a double click that leaves the row unmarked opens nothing.
    if (row >= 0 && grid.IsSelected(0, row) && page != nullptr)
        page->OpenSelectedFiles();
}

// A click on the Date heading arrives twice: the press (1) does nothing here and the release (0)
// calls SortByColumn(1).
void PassHeadingClick(const CMorvexUCGrid& grid, CDlgRFL_FindPageGridOwner* page, int col, int updn)
{
    // Sorted on the release; hidden columns count.
    if (updn == 0 && !grid.IsDisabled() && page != nullptr)
        page->SortByColumn(col);
}

// Gives up the mouse capture whether or not there is a page, so later mouse input isn't held to
// one window. The page is then called even for a greyed grid, with TRUE; an enabled one passes
// FALSE.
void PassButtonRelease(const CMorvexUCGrid& grid, CDlgRFL_FindPageGridOwner* page)
{
    ::ReleaseCapture();
    if (page != nullptr)
        page->UpdateGridState(grid.IsDisabled());
}

}  // namespace

// ---- By date ----

IMPLEMENT_DYNAMIC(CGrid_RFL_FindDate, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_RFL_FindDate, CMorvexUCGrid)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CGrid_RFL_FindDate::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // Set before the base call, so an event raised while attaching would already find the page.
    m_dialog = dynamic_cast<CDlgRFL_FindPageGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_RFL_FindDate::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kFindDateColumns)), kFindDateColumns, TRUE);
}

void CGrid_RFL_FindDate::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(40);
}

void CGrid_RFL_FindDate::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    PassRowChange(*this, m_dialog);
}

void CGrid_RFL_FindDate::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    PassRightPress(*this, m_dialog, updn);
}

void CGrid_RFL_FindDate::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    PassDoubleClick(*this, m_dialog, row);
}

void CGrid_RFL_FindDate::OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnTH_LClicked(col, row, updn, rect, point, processed);
    PassHeadingClick(*this, m_dialog, col, updn);
}

void CGrid_RFL_FindDate::OnLButtonUp(UINT flags, CPoint point)
{
    // PassButtonRelease drops the mouse capture, so it comes after the base has handled the
    // release.
    CMorvexUCGrid::OnLButtonUp(flags, point);
    PassButtonRelease(*this, m_dialog);
}

// ---- By name ----

IMPLEMENT_DYNAMIC(CGrid_RFL_FindName, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_RFL_FindName, CMorvexUCGrid)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CGrid_RFL_FindName::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgRFL_FindPageGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_RFL_FindName::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kFindNameColumns)), kFindNameColumns, TRUE);
}

void CGrid_RFL_FindName::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(40);
}

void CGrid_RFL_FindName::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    PassRowChange(*this, m_dialog);
}

void CGrid_RFL_FindName::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    PassRightPress(*this, m_dialog, updn);
}

void CGrid_RFL_FindName::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    // PassDoubleClick tests the selection, so the base has to deal with the click first.
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    PassDoubleClick(*this, m_dialog, row);
}

void CGrid_RFL_FindName::OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnTH_LClicked(col, row, updn, rect, point, processed);
    PassHeadingClick(*this, m_dialog, col, updn);
}

void CGrid_RFL_FindName::OnLButtonUp(UINT flags, CPoint point)
{
    CMorvexUCGrid::OnLButtonUp(flags, point);
    PassButtonRelease(*this, m_dialog);
}
