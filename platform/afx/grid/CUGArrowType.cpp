/*
 * Paints one or two small triangles in the middle of a grid cell, built from one-pixel columns and
 * steered by the cell's extended type bits.
 */
#include "platform/afx/grid/CUGArrowType.h"

#include "platform/afx/grid/CUGCtrl.h"
#include "platform/gdi/CDC.h"

namespace {

// A solid triangle of half-height 4 with its tip at x, its base behind it.
void Arrow(CDC* dc, int x, int cy, bool left, COLORREF color)
{
    // Column i is 2 * i + 1 high: 1 pixel at the tip, 9 at the base.
    for (int i = 0; i <= 4; ++i) {
        const int col = left ? x + i : x - i;
        dc->FillSolidRect(col, cy - i, 1, 2 * i + 1, color);
    }
}

}  // namespace

LPCTSTR CUGArrowType::GetName()
{
    return "Arrow";
}

LPCUGID CUGArrowType::GetUGID()
{
    static const UGID id = {0x1a2b3c04, 0x7d01, 0x4e10, {0x80, 0x11, 0x00, 0x60, 0x97, 0x11, 0x00, 0x05}};
    return &id;
}

void CUGArrowType::OnDraw(CDC* dc, RECT* rect, int, long, CUGCell* cell, int selected, int current)
{
    RECT inner;
    DrawBorder(dc, rect, &inner, cell);
    DrawBackground(dc, &inner, BackColorFor(cell, selected, current));
    const bool left = (cell->GetCellTypeEx() & UGCT_ARROWLEFT) != 0;
    const bool twice = (cell->GetCellTypeEx() & UGCT_ARROWDOUBLE) != 0;
    const int cx = (inner.left + inner.right) / 2;
    const int cy = (inner.top + inner.bottom) / 2;
    const COLORREF color = TextColorFor(cell, selected, current);
    // Five columns centred on cx: a left arrow covers cx - 2 to cx + 2.
    const int tip = left ? cx - 2 : cx + 2;
    Arrow(dc, tip, cy, left, color);
    // A step of 5 puts the second tip right behind the first base, without gap or overlap.
    if (twice)
        Arrow(dc, left ? tip + 5 : tip - 5, cy, left, color);
}

// Fixed, whatever the cell holds.
void CUGArrowType::GetBestSize(CDC*, CSize* size, CUGCell*)
{
    size->cx = 16;
    size->cy = 12;
}
