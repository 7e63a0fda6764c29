/*
 * Runs the two lists of the module editor; a row change in either makes the owner refresh its
 * controls. In the right list a drop-list choice or a picked colour is written straight into the
 * CMOModule behind the row, and then the owner is told. The grid keeps no copy of its own, so a
 * module has to stay alive as long as a row holds it.
 */
#include "controls/grid/tables/rfl/CGrid_RFL_EditRAMs.h"

#include "model/MaskedInput.h"
#include "session/CMOModule.h"

#include <cstdlib>
#include <iterator>

namespace {

const CMorvexUCGridColumn kEditRAMsLeftColumns[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},
    {0, "Name", 55, UG_ALIGNLEFT, 1},
    {1, "Short name", -1, UG_ALIGNLEFT, 1},
};

// Entries 2 and 3 are looked up as kDecimalCol and kColorCol, so moving a column means changing
// those constants too.
const CMorvexUCGridColumn kEditRAMsRightColumns[] = {
    {-1, "Nr.", 30, UG_ALIGNLEFT, 0},
    {0, "Name", 45, UG_ALIGNLEFT, 1},
    {1, "Short name", 27, UG_ALIGNLEFT, 1},
    {2, "Decimal pl.", 18, UG_ALIGNLEFT, 1},
    {3, "Color", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

// ---- Modules to choose from ----

IMPLEMENT_DYNAMIC(CGrid_RFL_EditRAMsLeft, CMorvexUCGrid)

BOOL CGrid_RFL_EditRAMsLeft::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgRFL_EditRAMsGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_RFL_EditRAMsLeft::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kEditRAMsLeftColumns)), kEditRAMsLeftColumns, FALSE);
}

void CGrid_RFL_EditRAMsLeft::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(30);
}

void CGrid_RFL_EditRAMsLeft::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    // A greyed list stays quiet, even when code moves its current row.
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}

// ---- Chosen modules ----

IMPLEMENT_DYNAMIC(CGrid_RFL_EditRAMsRight, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_RFL_EditRAMsRight, CMorvexUCGrid)
    ON_MESSAGE(CPN_SELENDOK, &CGrid_RFL_EditRAMsRight::OnModuleColorPicked)
END_MESSAGE_MAP()

BOOL CGrid_RFL_EditRAMsRight::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    m_dialog = dynamic_cast<CDlgRFL_EditRAMsGridOwner*>(owner);
    return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);
}

void CGrid_RFL_EditRAMsRight::DefineColumns()
{
    // TRUE is the reserveScrollBar argument; the left list passes FALSE.
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kEditRAMsRightColumns)), kEditRAMsRightColumns, TRUE);
}

void CGrid_RFL_EditRAMsRight::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(1);
    SetSH_Width(30);
}

void CGrid_RFL_EditRAMsRight::OnRowChange(long oldrow, long newrow)
{
    CMorvexUCGrid::OnRowChange(oldrow, newrow);
    if (!IsDisabled() && m_dialog != nullptr)
        m_dialog->UpdateControls();
}

void CGrid_RFL_EditRAMsRight::OnGetCell(int col, long row, CUGCell* cell)
{
    CMorvexUCGrid::OnGetCell(col, row, cell);
    if (col != kColorCol || row < 0)
        return;
    // The module's colour stays visible while its row is selected.
    if (const auto* module = static_cast<const CMOModule*>(GetRowData(row))) {
        const auto color = static_cast<COLORREF>(module->m_nColor);
        cell->SetBackColor(color);
        cell->SetHBackColor(color);
    }
}

void CGrid_RFL_EditRAMsRight::OnDropListSelected(int col, long row, CString text)
{
    CMorvexUCGrid::OnDropListSelected(col, row, text);
    if (col != kDecimalCol)
        return;
    // The kit has put the text into the cell already; only a count of
    // places reaches the module.
    auto* module = static_cast<CMOModule*>(GetRowData(row));
    // atoi returns 0 for text without leading digits, so the text is checked first. "2" stores 2
    // and marks the editor modified; a rejected text leaves the module's old count and the flag
    // alone.
    if (module == nullptr || !CheckIntegerText(text, FALSE, FALSE, FALSE))
        return;
    module->m_nDecimalPlaces = std::atoi(text);
    if (m_dialog != nullptr) {
        // The flag is set before the refresh, so the owner can take it into account when it
        // updates its controls.
        m_dialog->SetModifiedFlag();
        m_dialog->UpdateControls();
    }
}

LRESULT CGrid_RFL_EditRAMsRight::OnModuleColorPicked(WPARAM color, LPARAM lParam)
{
    auto* module = static_cast<CMOModule*>(GetRowData(GetCurrentRow()));
    if (module == nullptr)
        return -1;
    // The module is written first, so a repaint caused by the base call already gets the new
    // colour from OnGetCell. The colour fits the int field: RGB(255, 0, 0) is stored as 255.
    module->m_nColor = static_cast<int>(color);
    OnColorPicked(color, lParam);
    if (m_dialog != nullptr) {
        m_dialog->SetModifiedFlag();
        m_dialog->UpdateControls();
    }
    return 0;
}
