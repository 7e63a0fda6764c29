/*
 * Holds the shared steps that the personal-file grids call from their own handlers. A picked value
 * goes into the CMOModule behind the row, and the colour drawing reads it back from there.
 */
#include "controls/grid/tables/pfl/PFLGridSupport.h"

#include "model/BroadcastUpdate.h"
#include "model/MaskedInput.h"
#include "session/CMOModule.h"
#include "session/analysis/CActiveFrameViewLookup.h"

#include <cstdlib>

namespace pflgrid {

void SetSideHeading(CMorvexUCGrid& grid, int width)
{
    grid.SetSH_NumberCols(1);
    grid.SetSH_Width(width);
}

bool ActiveViewIs(ULONGLONG viewType)
{
    return GetActiveFrameViewType() == viewType;
}

void BroadcastSetupChanged()
{
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
}

UINT PanelKey(const CMorvexUCGrid& grid, const UINT* vcKey, ULONGLONG ownView)
{
    // Tested before Esc, so a greyed grid or one whose page isn't in front broadcasts nothing. On
    // its own page VK_RETURN comes back as 13, while Esc broadcasts and gives 0.
    if (vcKey == nullptr || grid.IsDisabled() || !ActiveViewIs(ownView))
        return 0;
    if (*vcKey == VK_ESCAPE) {
        BroadcastSetupChanged();
        return 0;
    }
    return *vcKey;
}

// The owners put the module itself into the row.
CMOModule* RowModule(const CMorvexUCGrid& grid, long row)
{
    // The cast isn't checked at run time, so the rows of a grid passed here must hold CMOModule
    // items or null.
    return static_cast<CMOModule*>(grid.GetRowData(row));
}

BOOL ApplyDecimalPlaces(CMorvexUCGrid& grid, long row, const CString& text)
{
    CMOModule* module = RowModule(grid, row);
    // Checked before atoi, which turns text without leading digits into 0 and would store that as
    // a real count.
    if (module == nullptr || !CheckIntegerText(text, 0, 0, 0))
        return FALSE;
    module->m_nDecimalPlaces = std::atoi(text);
    return TRUE;
}

BOOL StorePickedColor(CMorvexUCGrid& grid, COLORREF color)
{
    const long row = grid.GetCurrentRow();
    CMOModule* module = row >= 0 ? RowModule(grid, row) : nullptr;
    if (module == nullptr)
        return FALSE;
    // Stored before the base colours the cell, so a redraw it causes already reads the new colour.
    module->m_nColor = static_cast<int>(color);
    grid.OnColorPicked(color, 0);
    return TRUE;
}

void ShowModuleColor(const CMorvexUCGrid& grid, long row, CUGCell* cell)
{
    if (row < 0)
        return;
    if (const CMOModule* module = RowModule(grid, row)) {
        cell->SetBackColor(static_cast<COLORREF>(module->m_nColor));
        cell->SetHBackColor(static_cast<COLORREF>(module->m_nColor));
    }
}

}  // namespace pflgrid
