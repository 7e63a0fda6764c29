/*
 * Three list grids that lay out their columns and hand row changes to the dialog around them.
 * SubclassToDialogItem finds the owner's interface, DefineColumns feeds a static column table to
 * the base grid, and OnSetup adjusts the headings after the base setup. From then on a row change
 * runs the base handling first and the owner's reaction second. The grids hold no device data
 * themselves and work without an owner, in which case events end in the base class.
 */
#include "controls/grid/tables/mai/CGrid_MAI_DeviceLists.h"

#include <iterator>

namespace {

const CMorvexUCGridColumn kDeviceAutodetectColumns[] = {
    {-1, "", 30, UG_ALIGNLEFT, 0},
    {0, "Device", 80, UG_ALIGNLEFT, 1},
    {1, "DeviceID", -1, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kFTDIDevicesColumns[] = {
    {-1, "", 30, UG_ALIGNLEFT, 0},
    {0, "Device", 80, UG_ALIGNLEFT, 1},
    {1, "DeviceID", -1, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kDevicesListColumns[] = {
    {-1, "", 70, UG_ALIGNLEFT, 0},
    {0, "Device", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_DeviceAutodetect, CMorvexUCGrid)

BOOL CGrid_MAI_DeviceAutodetect::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // A cross-cast from the window to its interface: a null owner, or one that does not implement
    // the interface, gives null. It is set before the base call, so events raised during
    // subclassing already find it.
    m_dialog = dynamic_cast<CDlgMAI_DeviceAutodetectGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_DeviceAutodetect::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kDeviceAutodetectColumns)), kDeviceAutodetectColumns, TRUE);
}

void CGrid_MAI_DeviceAutodetect::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetDefRowHeight(20);
    SetSH_NumberCols(1);
    SetSH_Width(30);
    // Numbering is turned off after the base setup, so that it does not cover the text the owner
    // writes in the side heading.
    m_rowNumbers[0] = FALSE;
}

void CGrid_MAI_DeviceAutodetect::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // Neither the row nor the disabled state is checked here; the owner is told of the change
    // without a row number.
    if (m_dialog != nullptr)
        m_dialog->StartConnecting();
}

IMPLEMENT_DYNAMIC(CGrid_MAI_FTDIDevices, CMorvexUCGrid)

BOOL CGrid_MAI_FTDIDevices::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_FTDIDevicesGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_FTDIDevices::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kFTDIDevicesColumns)), kFTDIDevicesColumns, TRUE);
}

void CGrid_MAI_FTDIDevices::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetDefRowHeight(20);
    SetSH_NumberCols(1);
    SetSH_Width(30);
    m_rowNumbers[0] = FALSE;
}

void CGrid_MAI_FTDIDevices::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (m_dialog != nullptr)
        m_dialog->StartSelectionTimer();
}

IMPLEMENT_DYNAMIC(CGrid_MAI_DevicesList, CMorvexUCGrid)

BOOL CGrid_MAI_DevicesList::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_DevicesListGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_DevicesList::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kDevicesListColumns)), kDevicesListColumns, TRUE);
}

void CGrid_MAI_DevicesList::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    // Rows are three times as high as in the other two lists, 60 against 20. The side heading's 70
    // below repeats the width in the -1 entry of kDevicesListColumns; change both together.
    SetDefRowHeight(60);
    SetSH_NumberCols(1);
    SetSH_Width(70);
    m_rowNumbers[0] = FALSE;
}

void CGrid_MAI_DevicesList::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (m_dialog != nullptr)
        m_dialog->UpdateControls();
}

void CGrid_MAI_DevicesList::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    // Heading rows are negative, so a double click there does not confirm the dialog.
    if (row < 0)
        return;
    if (m_dialog != nullptr)
        m_dialog->OnOK();
}
