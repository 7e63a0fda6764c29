/*
 * Offers a one-column list in which moving to a row already counts as choosing it. Row changes and
 * double clicks both end in the owner's AcceptSelection, through the interface pointer kept when
 * the grid is bound.
 */
#include "controls/grid/tables/dev/CGrid_DEV_USBSticksList.h"

#include <iterator>

namespace {

const CMorvexUCGridColumn kColumns[] = {
    {-1, "", 20, UG_ALIGNLEFT, 0},
    {0, "Avaliable USB Sticks", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_DEV_USBSticksList, CMorvexUCGrid)

BOOL CGrid_DEV_USBSticksList::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgDEV_USBSticksListGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_DEV_USBSticksList::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kColumns)), kColumns, TRUE);
}

void CGrid_DEV_USBSticksList::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    // The side heading stays, 20 wide and without a caption, but its rows carry no numbers.
    m_rowNumbers[0] = FALSE;
}

void CGrid_DEV_USBSticksList::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (m_dialog != nullptr)
        m_dialog->AcceptSelection();
}

// Needed for the row that is already current: double-clicking it changes no row, so OnRowChange
// would not report it. On another row both handlers can call AcceptSelection. A negative row is a
// heading and chooses nothing.
void CGrid_DEV_USBSticksList::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    if (row < 0)
        return;
    if (m_dialog != nullptr)
        m_dialog->AcceptSelection();
}
