/*
 * Draws and measures a grid cell as plain text, with an optional bitmap in front, and gives the
 * answers a type without behaviour of its own needs. OnDraw paints the border lines, then the
 * background inside them, then the bitmap, and hands the rest to DrawText. Drawing and GetBestSize
 * both take the cell's own font or else the grid's default, and IsMultiLine decides for both
 * whether text wraps, so the two agree. The mouse and key handlers return FALSE, which leaves the
 * event to the grid.
 */
#include "platform/afx/grid/CUGCellType.h"

#include "platform/afx/grid/CUGCtrl.h"
#include "platform/afx/grid/UGDefs.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

#include <algorithm>

namespace {

// Text stays this far from the cell's edges.
constexpr int kMargin = 2;

// A line break in the text is enough to make a cell multi-line, even when its extended style does
// not ask for it.
bool IsMultiLine(const CUGCell* cell)
{
    return (cell->GetCellTypeEx() & UGCT_NORMALMULTILINE) != 0 || CString(cell->GetText()).Find('\n') >= 0;
}

}  // namespace

LPCTSTR CUGCellType::GetName()
{
    return "Normal";
}

LPCUGID CUGCellType::GetUGID()
{
    static const UGID id = {0x1a2b3c00, 0x7d01, 0x4e10, {0x80, 0x11, 0x00, 0x60, 0x97, 0x11, 0x00, 0x01}};
    return &id;
}

BOOL CUGCellType::OnLClicked(int, long, int, RECT*, POINT*)
{
    return FALSE;
}

BOOL CUGCellType::OnRClicked(int, long, int, RECT*, POINT*)
{
    return FALSE;
}

BOOL CUGCellType::OnDClicked(int, long, RECT*, POINT*)
{
    return FALSE;
}

BOOL CUGCellType::OnKeyDown(int, long, UINT*)
{
    return FALSE;
}

BOOL CUGCellType::OnCharDown(int, long, UINT*)
{
    return FALSE;
}

BOOL CUGCellType::OnMouseMove(int, long, POINT*, UINT)
{
    return FALSE;
}

// Without a grid there is nobody to tell, and the answer is FALSE.
int CUGCellType::OnCellTypeNotify(int col, long row, long msg, LONG_PTR param)
{
    return m_ctrl != nullptr ? m_ctrl->OnCellTypeNotify(m_ID, col, row, msg, param) : FALSE;
}

BOOL CUGCellType::IsHighlighted(int selected, int current) const
{
    if (selected)
        return TRUE;
    return current && m_ctrl != nullptr && (m_ctrl->GetCurrentCellMode() & UG_CELLMODE_HIGHLIGHT) != 0;
}

COLORREF CUGCellType::BackColorFor(const CUGCell* cell, int selected, int current) const
{
    return IsHighlighted(selected, current) ? cell->GetHBackColor() : cell->GetBackColor();
}

COLORREF CUGCellType::TextColorFor(const CUGCell* cell, int selected, int current) const
{
    return IsHighlighted(selected, current) ? cell->GetHTextColor() : cell->GetTextColor();
}

UINT CUGCellType::TextFormat(const CUGCell* cell, BOOL multiLine)
{
    const short a = cell->GetAlignment();
    UINT f = DT_NOPREFIX;
    if ((a & UG_ALIGNCENTER) != 0)
        f |= DT_CENTER;
    else if ((a & UG_ALIGNRIGHT) != 0)
        f |= DT_RIGHT;
    else
        f |= DT_LEFT;
    // DrawText honours the vertical alignment flags only together with DT_SINGLELINE, so wrapped
    // text leaves here without them and starts at the top.
    if (multiLine) {
        f |= DT_WORDBREAK;
        return f;
    }
    f |= DT_SINGLELINE;
    if ((a & UG_ALIGNBOTTOM) != 0)
        f |= DT_BOTTOM;
    else if ((a & UG_ALIGNTOP) != 0)
        f |= DT_TOP;
    else
        f |= DT_VCENTER;   // single lines sit in the middle unless told
    return f;
}

void CUGCellType::DrawBackground(CDC* dc, RECT* rect, COLORREF color)
{
    dc->FillSolidRect(rect, color);
}

// Each line drawn takes one pixel off rectOut on its side. With border 9 (left and bottom) a cell
// of 0,0,60,20 leaves 1,0,60,19 inside.
void CUGCellType::DrawBorder(CDC* dc, RECT* rect, RECT* rectOut, CUGCell* cell)
{
    *rectOut = *rect;
    const short b = cell->GetBorder();
    if (b == 0)
        return;
    const COLORREF c = cell->GetBorderColor();
    if ((b & 1) != 0) {
        dc->FillSolidRect(rect->left, rect->top, 1, rect->bottom - rect->top, c);
        ++rectOut->left;
    }
    if ((b & 2) != 0) {
        dc->FillSolidRect(rect->left, rect->top, rect->right - rect->left, 1, c);
        ++rectOut->top;
    }
    if ((b & 4) != 0) {
        dc->FillSolidRect(rect->right - 1, rect->top, 1, rect->bottom - rect->top, c);
        --rectOut->right;
    }
    if ((b & 8) != 0) {
        dc->FillSolidRect(rect->left, rect->bottom - 1, rect->right - rect->left, 1, c);
        --rectOut->bottom;
    }
}

void CUGCellType::DrawText(CDC* dc, RECT* rect, int offset, int, long, CUGCell* cell, int selected, int current,
                           BOOL useLabel)
{
    const CString text = useLabel ? cell->GetLabelText() : cell->GetText();
    if (text.IsEmpty())
        return;
    CRect r(*rect);
    r.left += offset + kMargin;
    r.right -= kMargin;
    const bool multi = IsMultiLine(cell);
    if (multi)
        r.top += 1;
    CFont* font = cell->GetFont() != nullptr ? cell->GetFont() : (m_ctrl != nullptr ? m_ctrl->GetDefFont() : nullptr);
    CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(TextColorFor(cell, selected, current));
    // The clip to the cell is undone by RestoreDC. The font was selected before SaveDC, so it is
    // still selected afterwards and has to be put back by hand.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(rect);
    dc->DrawText(text, &r, TextFormat(cell, multi ? TRUE : FALSE));
    dc->RestoreDC(saved);
    if (old != nullptr)
        dc->SelectObject(old);
}

void CUGCellType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    RECT inner;
    DrawBorder(dc, rect, &inner, cell);
    DrawBackground(dc, &inner, BackColorFor(cell, selected, current));
    int offset = 0;
    if (CBitmap* bmp = cell->GetBitmap(); bmp != nullptr && bmp->GetSafeHandle() != nullptr) {
        BITMAP bm{};
        bmp->GetObject(sizeof(bm), &bm);
        CDC mem;
        mem.CreateCompatibleDC(dc);
        CBitmap* oldBmp = mem.SelectObject(bmp);
        // Centres the bitmap in the height: 16 pixels in an inner height of 20 start 2 down. A
        // taller bitmap starts at the top, and the copy is cut to the inner height.
        const int y = inner.top + std::max(0, (static_cast<int>(inner.bottom - inner.top) - bm.bmHeight) / 2);
        dc->BitBlt(inner.left + 1, y, bm.bmWidth, std::min<int>(bm.bmHeight, inner.bottom - inner.top), &mem, 0, 0,
                   SRCCOPY);
        // The bitmap must leave the memory DC before another DC can select it.
        mem.SelectObject(oldBmp);
        offset = bm.bmWidth + 2;
    }
    DrawText(dc, &inner, offset, col, row, cell, selected, current);
}

void CUGCellType::GetBestSize(CDC* dc, CSize* size, CUGCell* cell)
{
    CFont* font = cell->GetFont() != nullptr ? cell->GetFont() : (m_ctrl != nullptr ? m_ctrl->GetDefFont() : nullptr);
    CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
    const CString text = cell->GetText();
    const bool multi = IsMultiLine(cell);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    int cx = 0;
    int cy = tm.tmHeight + 2 * kMargin;
    if (!text.IsEmpty()) {
        if (multi) {
            // The width passed in sets where the text wraps; at least 1 is kept so that a very
            // narrow column still gives a usable rectangle.
            CRect r(0, 0, std::max<int>(size->cx - 2 * kMargin, 1), 0);
            dc->DrawText(text, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            cx = r.Width();
            cy = std::max(cy, r.Height() + 2 * kMargin + 1);
        } else {
            cx = dc->GetTextExtent(text).cx;
        }
    }
    size->cx = cx + 2 * kMargin + 2;
    size->cy = cy;
    if (old != nullptr)
        dc->SelectObject(old);
}
