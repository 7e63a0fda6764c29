/*
 * Lists signals with their colour, which lives in the row's item slot as a plain number. Picking a
 * colour writes the slot, and painting reads it back in OnGetCell, so no owner takes part.
 */
#include "controls/grid/tables/mai/CGrid_MAI_SetupSignals.h"

#include <iterator>

namespace {

// "Color" must keep the number in kColorCol, 2, or another column would be painted.
const CMorvexUCGridColumn kColumns[] = {
    {0, "Signal name", 65, UG_ALIGNLEFT, 1},
    {1, "Visible", 15, UG_ALIGNLEFT, 1},
    {2, "Color", -1, UG_ALIGNLEFT, 1},
};

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_SetupSignals, CMorvexUCGrid)

BEGIN_MESSAGE_MAP(CGrid_MAI_SetupSignals, CMorvexUCGrid)
    ON_MESSAGE(CPN_SELENDOK, &CGrid_MAI_SetupSignals::OnSignalColorPicked)
END_MESSAGE_MAP()

void CGrid_MAI_SetupSignals::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kColumns)), kColumns, TRUE);
}

void CGrid_MAI_SetupSignals::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetSH_NumberCols(0);
    SetSH_Width(0);
}

void CGrid_MAI_SetupSignals::OnGetCell(int col, long row, CUGCell* cell)
{
    CMorvexUCGrid::OnGetCell(col, row, cell);
    if (col != kColorCol || row < 0)
        return;
    // The row's item slot holds the colour itself; black past its end.
    const auto color = static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(GetRowData(row)));
    // For example, RGB(255, 128, 0) is stored as the slot value 0x000080FF. An empty slot is 0 and
    // so looks the same as a chosen black.
    cell->SetBackColor(color);
    cell->SetHBackColor(color);
}

LRESULT CGrid_MAI_SetupSignals::OnSignalColorPicked(WPARAM color, LPARAM lParam)
{
    const long row = GetCurrentRow();
    // Without a current row nothing is stored, but OnColorPicked still runs and the message counts
    // as handled.
    if (row >= 0)
        SetRowData(row, reinterpret_cast<void*>(static_cast<UINT_PTR>(color)));
    OnColorPicked(color, lParam);
    return 0;
}
