/*
 * Shows found files and turns mouse and selection events into calls on the page that owns the
 * grid. The base class handles an event first, then the page is told to update, sort or open.
 * Opening and updating pass no row, so the page has to work from the grid's selection. A selection
 * can be reported more than once, by the row change and again by the button release, so
 * UpdateSelection must bear repeated calls.
 */
#include "controls/grid/tables/mai/CGrid_MAI_FindFileDate.h"

#include "controls/grid/tables/GridTablesCommon.h"
#include "platform/user/Input.h"

#include <iterator>

namespace {

// Sub-menu of the personal files.
constexpr int kPersonalFilesMenu = 53;

// The numbers in front are the ones SortByColumn receives: a click on "Device" passes 2. "File
// name" and "ID" have width 0 but keep numbers 3 and 4.
const CMorvexUCGridColumn kColumns[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Name", 45, UG_ALIGNLEFT, 1},
    {1, "Date", 30, UG_ALIGNLEFT, 1},
    {2, "Device", -1, UG_ALIGNLEFT, 1},
    {3, "File name", 0, UG_ALIGNLEFT, 1},
    {4, "ID", 0, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_FindFileDate, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_MAI_FindFileDate, CMorvexUCGrid)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CGrid_MAI_FindFileDate::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_FindFileDateGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_FindFileDate::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kColumns)), kColumns, TRUE);
}

void CGrid_MAI_FindFileDate::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(40);
}

void CGrid_MAI_FindFileDate::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateSelection(0);
}

void CGrid_MAI_FindFileDate::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    // The menu opens on the press, as the right button tracks it.
    if (updn != 1)
        return;
    // The page is brought up to date before the menu opens. The menu itself also opens when the
    // grid is disabled or has no page.
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateSelection(0);
    TrackGridContextMenu(kPersonalFilesMenu, FindDialogOf(m_owner));
}

void CGrid_MAI_FindFileDate::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    // Heading rows are negative. A row that is not selected is left out too, because
    // OpenSelectedFiles acts on the selection and not on the clicked row.
    if (row < 0 || !IsSelected(0, row))
        return;
    if (m_dialog != nullptr)
        m_dialog->OpenSelectedFiles();
}

void CGrid_MAI_FindFileDate::OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnTH_LClicked(col, row, updn, rect, point, processed);
    // Sorted on the release; hidden columns count.
    if (updn == 0 && !IsDisabled() && m_dialog != nullptr)
        m_dialog->SortByColumn(col);
}

void CGrid_MAI_FindFileDate::OnLButtonUp(UINT flags, CPoint point)
{
    CMorvexUCGrid::OnLButtonUp(flags, point);
    ::ReleaseCapture();
    // Unlike OnRowChange, this also reports while the grid is disabled and passes that state on as
    // the greyed flag.
    if (m_dialog != nullptr)
        m_dialog->UpdateSelection(IsDisabled());
}
