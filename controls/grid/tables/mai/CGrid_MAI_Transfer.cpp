/*
 * Lists recordings and tells the transfer dialog when the row changes, so that it can update its
 * controls. The grid has no side heading and handles no clicks of its own; filling it is left to
 * others.
 */
#include "controls/grid/tables/mai/CGrid_MAI_Transfer.h"

#include <iterator>

namespace {

// Columns run from 0 to 8 without a side heading entry, in line with the zero heading columns set
// in OnSetup. The last one has no caption.
const CMorvexUCGridColumn kColumns[] = {
    {0, "ID", 3, UG_ALIGNLEFT, 1},
    {1, "Device", 24, UG_ALIGNLEFT, 1},
    {2, "Date", 12, UG_ALIGNLEFT, 1},
    {3, "Start", 12, UG_ALIGNLEFT, 1},
    {4, "End", 12, UG_ALIGNLEFT, 1},
    {5, "Length", 12, UG_ALIGNLEFT, 1},
    {6, "Byte length", 10, UG_ALIGNLEFT, 1},
    {7, "Sample rate", 12, UG_ALIGNLEFT, 1},
    {8, "", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_Transfer, CMorvexUCGrid)

BOOL CGrid_MAI_Transfer::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgMAI_TransferGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_MAI_Transfer::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kColumns)), kColumns, FALSE);
}

void CGrid_MAI_Transfer::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(0);
    SetSH_Width(0);
}

void CGrid_MAI_Transfer::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // Reported even while the grid is disabled, and only after the base class has dealt with the
    // change.
    if (m_dialog != nullptr)
        m_dialog->UpdateControls();
}
