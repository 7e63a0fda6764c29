/*
 * Lists file names and keeps the owning dialog's controls in step with the current row and with
 * the mouse. Row changes and button releases lead to UpdateControls, while a double click hands
 * the row number to TestFileAtRow. The calls go through the interface pointer taken from the owner
 * at binding time, and are left out when it is null.
 */
#include "controls/grid/tables/mai/CGrid_MAI_BadFiles.h"

#include "platform/user/Input.h"

#include <iterator>

namespace {

const CMorvexUCGridColumn kColumns[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Filename", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_BadFiles, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_MAI_BadFiles, CMorvexUCGrid)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CGrid_MAI_BadFiles::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_BadFilesGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_BadFiles::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kColumns)), kColumns, FALSE);
}

void CGrid_MAI_BadFiles::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(40);
}

void CGrid_MAI_BadFiles::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}

void CGrid_MAI_BadFiles::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    // Headings have negative rows. The mark is checked after the base has handled the click, so a
    // row that ends up unmarked is not tested.
    if (row < 0 || !IsSelected(0, row))
        return;
    if (m_dialog != nullptr)
        m_dialog->TestFileAtRow(row);
}

// Reports on release even when the current row stayed the same, which OnRowChange would not tell,
// and also while the grid is greyed. The capture is given up before the dialog is called, so the
// dialog does not run with the mouse still held by this window.
void CGrid_MAI_BadFiles::OnLButtonUp(UINT flags, CPoint point)
{
    CMorvexUCGrid::OnLButtonUp(flags, point);
    ::ReleaseCapture();
    if (m_dialog != nullptr)
        m_dialog->UpdateControls();
}
