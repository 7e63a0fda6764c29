/*
 * Runs two grids that work through one owner: the devices of a race and the persons to put on
 * them. The persons grid reaches the current device row through the owner and leaves the
 * assignment itself to it. Colours live in the CRFL_BasicDataDevice behind a device row: the
 * colour message writes them there and OnGetCell paints from there.
 */
#include "controls/grid/tables/rfl/CGrid_RFL_BasicData.h"

#include <iterator>

namespace {

// The entry numbered 3 has to stay the colour column, since kColorCol picks it by that number when
// the cells are painted.
const CMorvexUCGridColumn kBasicDataDevicesColumns[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Device", 30, UG_ALIGNLEFT, 1},
    {1, "Device ID", 14, UG_ALIGNLEFT, 1},
    {2, "Name", 45, UG_ALIGNLEFT, 1},
    {3, "Color", -1, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kBasicDataNameColumns[] = {
    {-1, "Nr.", 40, UG_ALIGNLEFT, 0},
    {0, "Name", 56, UG_ALIGNLEFT, 1},
    {1, "Birthyear", 9, UG_ALIGNLEFT, 1},
    {2, "Sex", 9, UG_ALIGNRIGHT, 1},
    {3, "Sport since", 0, UG_ALIGNLEFT, 1},
    {4, "Address", -1, UG_ALIGNLEFT, 1},
    {5, "Email", 0, UG_ALIGNLEFT, 1},
};

}  // namespace

// ---- Devices ----

IMPLEMENT_DYNAMIC(CGrid_RFL_BasicDataDevices, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_RFL_BasicDataDevices, CMorvexUCGrid)
    ON_MESSAGE(CPN_SELENDOK, &CGrid_RFL_BasicDataDevices::OnDeviceColorPicked)
END_MESSAGE_MAP()

BOOL CGrid_RFL_BasicDataDevices::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // Null when the owner doesn't implement the interface; the grid then still works as a list but
    // reports nothing.
    m_dialog = dynamic_cast<CDlgRFL_BasicDataGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_RFL_BasicDataDevices::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kBasicDataDevicesColumns)), kBasicDataDevicesColumns,
                           FALSE);
}

void CGrid_RFL_BasicDataDevices::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(40);
}

void CGrid_RFL_BasicDataDevices::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}

void CGrid_RFL_BasicDataDevices::OnGetCell(int col, long row, CUGCell* cell)
{
    CMorvexUCGrid::OnGetCell(col, row, cell);
    if (col != kColorCol || row < 0)
        return;
    // The racer's colour stays visible while the row is selected.
    if (const auto* device = static_cast<const CRFL_BasicDataDevice*>(GetRowData(row))) {
        cell->SetBackColor(device->m_color);
        cell->SetHBackColor(device->m_color);
    }
}

LRESULT CGrid_RFL_BasicDataDevices::OnDeviceColorPicked(WPARAM color, LPARAM lParam)
{
    // With no item on the current row nothing is stored and -1 goes back to the sender; 0 means
    // the colour was taken.
    auto* device = static_cast<CRFL_BasicDataDevice*>(GetRowData(GetCurrentRow()));
    if (device == nullptr)
        return -1;
    // The item is written before the base handles the pick, so a repaint it causes already finds
    // the new colour in OnGetCell.
    device->m_color = static_cast<COLORREF>(color);
    OnColorPicked(color, lParam);
    // A colour alone leaves the dialog's modified flag as it is.
    if (m_dialog != nullptr)
        m_dialog->UpdateControls();
    return 0;
}

// ---- Persons ----

IMPLEMENT_DYNAMIC(CGrid_RFL_BasicDataName, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_RFL_BasicDataName, CMorvexUCGrid)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CGrid_RFL_BasicDataName::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgRFL_BasicDataGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_RFL_BasicDataName::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kBasicDataNameColumns)), kBasicDataNameColumns, FALSE);
}

void CGrid_RFL_BasicDataName::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(40);
}

void CGrid_RFL_BasicDataName::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}

void CGrid_RFL_BasicDataName::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    if (row < 0 || m_dialog == nullptr)
        return;
    // The row's item is the person's ID; no item is no person.
    const auto personId = static_cast<long>(reinterpret_cast<INT_PTR>(GetRowData(m_selRow)));
    // The ID is the row's data value itself, not a pointer to follow. With data 17 and device row
    // 2 the call is AssignPersonToDevice(2, 17, TRUE); only a TRUE answer moves on to the next
    // device.
    const long deviceRow = m_dialog->GetDevicesGrid().GetCurrentRow();
    if (m_dialog->AssignPersonToDevice(deviceRow, personId, TRUE))
        m_dialog->GotoNextDevice();
}

// The column number is that of the table, zero-width columns included: a release on the Address
// heading passes 4, although Sport since (3) has width 0.
void CGrid_RFL_BasicDataName::OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnTH_LClicked(col, row, updn, rect, point, processed);
    // Sorted on the release; hidden columns count.
    if (updn == 0 && !IsDisabled() && m_dialog != nullptr)
        m_dialog->SortPersons(col);
}

// Runs without the greyed test that OnRowChange makes, and also when the click changed no row, so
// the owner's controls are refreshed then too.
void CGrid_RFL_BasicDataName::OnLButtonUp(UINT flags, CPoint point)
{
    CMorvexUCGrid::OnLButtonUp(flags, point);
    if (m_dialog != nullptr)
        m_dialog->UpdateControls();
}
