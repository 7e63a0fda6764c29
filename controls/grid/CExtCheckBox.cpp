/*
 * Draws a check box inside a grid cell and turns clicks and the space bar into new cell values.
 * One geometry serves both sides: BoxSize and BoxRect place the box for OnDraw and for HitsBox, so
 * a change there moves the picture and the click area together. Input runs from OnLClicked or
 * OnCharDown through the read-only test to Toggle, which stores the next value, repaints the cell
 * and notifies the grid. m_cell is scratch space, refilled from the grid before use, and holds
 * nothing between calls.
 */
#include "controls/grid/CExtCheckBox.h"

#include "platform/afx/grid/CUGCtrl.h"
#include "platform/afx/grid/UGDefs.h"
#include "platform/gdi/CDC.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLargestBox = 12;
constexpr int kSmallestDrawn = 6;
// The centred, right and bottom placements use the largest box.
constexpr int kPlacedMargin = kLargestBox / 2;
// Distance from the cell's right or bottom edge to the box's left or top: a full 12-pixel box
// keeps 6 pixels free behind it, a smaller one more.
constexpr int kFarEdge = kLargestBox + 6;
constexpr COLORREF kLightGrey = RGB(225, 225, 225);

// The identifier lives in the string table as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
UGID ParseIdentifier(const CString& text)
{
    // Starts as all zeros, which is what the caller gets when the text does not yield all 11
    // fields; a partial parse is dropped.
    UGID id{};
    unsigned d1 = 0, d2 = 0, d3 = 0;
    unsigned b[8] = {};
    if (std::sscanf(text.GetString(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &d1, &d2, &d3, &b[0], &b[1], &b[2],
                    &b[3], &b[4], &b[5], &b[6], &b[7]) != 11)
        return id;
    id.Data1 = d1;
    id.Data2 = static_cast<unsigned short>(d2);
    id.Data3 = static_cast<unsigned short>(d3);
    for (int i = 0; i < 8; ++i)
        id.Data4[i] = static_cast<unsigned char>(b[i]);
    return id;
}

void Line(CDC* dc, CPen* pen, int x1, int y1, int x2, int y2)
{
    dc->SelectObject(pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// a -> b -> c with one pen.
void Polyline3(CDC* dc, CPen* pen, CPoint a, CPoint b, CPoint c)
{
    dc->SelectObject(pen);
    dc->MoveTo(a);
    dc->LineTo(b);
    dc->LineTo(c);
}

}  // namespace

CExtCheckBox::CExtCheckBox()
{
    // The pens and the shade brush keep the system colours of this moment, while OnDraw asks for
    // the window colour at each paint.
    m_shadowPen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    m_lightPen.CreatePen(PS_SOLID, 1, kLightGrey);
    m_facePen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    // A chessboard of the face and highlight colours, the colours in the
    // bitmap itself (32-bit BGRA words), so no device context colours it.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // A COLORREF holds red in its lowest byte, the bitmap wants blue there, so the two swap:
    // RGB(1, 2, 3), stored as 0x00030201, becomes 0xFF010203.
    auto bgra = [](COLORREF c) {
        return 0xFF000000u | (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) |
               GetBValue(c);
    };
    DWORD pixels[8 * 8];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[y * 8 + x] = bgra((x + y) % 2 == 0 ? face : light);
    // If the bitmap fails the brush stays null, and OnDraw then leaves the shading out.
    if (m_shadeBits.CreateBitmap(8, 8, 1, 32, pixels))
        m_shadeBrush.CreatePatternBrush(&m_shadeBits);
}

CExtCheckBox::~CExtCheckBox()
{
    m_shadeBrush.DeleteObject();
    m_shadeBits.DeleteObject();
    m_facePen.DeleteObject();
    m_lightPen.DeleteObject();
    m_shadowPen.DeleteObject();
}

LPCTSTR CExtCheckBox::GetName()
{
    // Static, so the returned pointer stays valid after the call. The string is loaded once; while
    // it is still empty, the next call tries again.
    static CString name;
    if (name.IsEmpty())
        name.LoadString(IDS_GRID_CHECKBOX_NAME);
    return name;
}

LPCUGID CExtCheckBox::GetUGID()
{
    // Parsed on the first call only; every call returns the address of the same object.
    static const UGID id = [] {
        CString text;
        text.LoadString(IDS_GRID_CHECKBOX_GUID);
        return ParseIdentifier(text);
    }();
    return &id;
}

int CExtCheckBox::BoxSize(int cellHeight)
{
    // A height of 18 gives 12, 17 gives 11 and 11 gives 5, which is too small to draw. Heights
    // under 6 give a negative size, so callers compare with kSmallestDrawn first or clamp it.
    return std::min(cellHeight - 6, kLargestBox);
}

CRect CExtCheckBox::BoxRect(const RECT& cell, long style, short alignment)
{
    const int height = cell.bottom - cell.top;
    const int size = BoxSize(height);
    // Centres the box vertically: height 17 and size 11 leave 3 pixels above and below. Without
    // CheckBoxAlignedByCell this offset and the 3-pixel left margin are the final place.
    const int offset = (height - size) / 2;
    int left = cell.left + 3;
    int top = cell.top + offset;
    if ((style & CheckBoxAlignedByCell) != 0) {
        if ((alignment & UG_ALIGNCENTER) != 0)
            left = cell.left + (cell.right - cell.left) / 2 - kPlacedMargin;
        else if ((alignment & UG_ALIGNRIGHT) != 0)
            left = cell.right - kFarEdge;
        if ((alignment & UG_ALIGNVCENTER) != 0)
            top = cell.top + offset;
        else if ((alignment & UG_ALIGNBOTTOM) != 0)
            top = cell.bottom - kFarEdge;
        else
            top = cell.top + 3;
    }
    return CRect(left, top, left + size, top + size);
}

BOOL CExtCheckBox::HitsBox(const RECT& cell, long style, short alignment, POINT point)
{
    // A box too small to be drawn takes no clicks either.
    if (BoxSize(cell.bottom - cell.top) < kSmallestDrawn)
        return FALSE;
    const CRect box = BoxRect(cell, style, alignment);
    if ((style & CheckBoxAlignedByCell) != 0)
        return box.PtInRect(point);
    // The outline is drawn on the right and bottom coordinates too, so they count as hits here;
    // PtInRect above leaves them out.
    return point.x >= box.left && point.x <= box.right && point.y >= box.top && point.y <= box.bottom ? TRUE : FALSE;
}

int CExtCheckBox::NextValue(double value, long style)
{
    const int states = (style & CheckBoxThreeState) != 0 ? 3 : 2;
    const int now = static_cast<int>(value);
    // The second modulo keeps negative values in range: with three states -5 gives -4 % 3 = -1,
    // then 2. With two states 1 goes to 0, and a stored 2 goes to 1.
    return ((now + 1) % states + states) % states;
}

void CExtCheckBox::Toggle(int col, long row)
{
    CUGCell shown;
    // Value and style are read with the grid's defaults applied, so a cell that takes its style
    // from a default still cycles through the right number of states.
    m_ctrl->GetCellIndirect(col, row, &shown);
    const int value = NextValue(shown.GetNumber(), shown.GetCellTypeEx());
    // The stored cell takes the value: the colours and defaults the grid
    // lays over it stay out of it.
    m_ctrl->GetCell(col, row, &m_cell);
    m_cell.SetNumber(value);
    m_ctrl->SetCell(col, row, &m_cell);
    m_ctrl->RedrawCell(col, row);
    // Sent last, so a handler that reads the cell finds the new value already stored.
    OnCellTypeNotify(col, row, UGCT_CHECKBOXSET, value);
}

BOOL CExtCheckBox::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point)
{
    if (m_ctrl == nullptr || rect == nullptr || point == nullptr)
        return FALSE;
    m_ctrl->GetCellIndirect(col, row, &m_cell);
    if (m_cell.GetReadOnly())
        return FALSE;
    // The kit draws a cell inside its right and bottom grid lines.
    CRect drawn(*rect);
    // Trims the rectangle to the area OnDraw works in; otherwise the centred, right and bottom
    // placements would be tested off their drawn position.
    drawn.right -= 1;
    drawn.bottom -= 1;
    if (!HitsBox(drawn, m_cell.GetCellTypeEx(), m_cell.GetAlignment(), *point))
        return FALSE;
    // Only updn 0, the release, toggles. OnDClicked passes 1 and so ends here at the latest.
    if (updn != 0)
        return FALSE;
    Toggle(col, row);
    return TRUE;
}

BOOL CExtCheckBox::OnDClicked(int col, long row, RECT* rect, POINT* point)
{
    // The double click's own press: it never toggles.
    return OnLClicked(col, row, 1, rect, point);
}

BOOL CExtCheckBox::OnCharDown(int col, long row, UINT* vcKey)
{
    if (m_ctrl == nullptr || vcKey == nullptr || *vcKey != VK_SPACE)
        return FALSE;
    m_ctrl->GetCellIndirect(col, row, &m_cell);
    if (m_cell.GetReadOnly())
        return FALSE;
    Toggle(col, row);
    return TRUE;
}

void CExtCheckBox::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    CRect inner;
    DrawBorder(dc, rect, &inner, cell);
    DrawBackground(dc, &inner, BackColorFor(cell, selected, current));
    const long style = cell->GetCellTypeEx();
    const int size = BoxSize(inner.Height());
    if (size >= kSmallestDrawn) {
        CRect box = BoxRect(inner, style, cell->GetAlignment());
        CPen* oldPen = dc->SelectObject(&m_shadowPen);
        // Local pen: the old pen must be selected back before this one goes out of scope, because
        // GDI does not delete a pen that is still selected.
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        int l = box.left, t = box.top, r = box.right, b = box.bottom;
        // Recessed wins if both 3-D bits are set. Each 3-D form draws two rings: changing the pen
        // keeps the current position, so the LineTo calls go on from the corner where Polyline3
        // stopped. The box then shrinks by one pixel for the inner ring.
        if ((style & CheckBox3DRecessed) != 0) {
            Polyline3(dc, &m_shadowPen, {l, b}, {l, t}, {r, t});
            dc->SelectObject(&m_lightPen);
            dc->LineTo(r, b);
            dc->LineTo(l, b);
            ++l, ++t, --r, --b;
            Polyline3(dc, &m_facePen, {l, b}, {r, b}, {r, t});
            dc->SelectObject(&black);
            dc->LineTo(l, t);
            dc->LineTo(l, b);
        } else if ((style & CheckBox3DRaised) != 0) {
            Polyline3(dc, &m_lightPen, {l, b}, {l, t}, {r, t});
            dc->SelectObject(&black);
            dc->LineTo(r, b);
            dc->LineTo(l, b);
            ++l, ++t, --r, --b;
            Polyline3(dc, &m_shadowPen, {l, b}, {r, b}, {r, t});
            dc->SelectObject(&m_facePen);
            dc->LineTo(l, t);
            dc->LineTo(l, b);
        } else {
            dc->SelectObject(&black);
            dc->MoveTo(l, t);
            dc->LineTo(r, t);
            dc->LineTo(r, b);
            dc->LineTo(l, b);
            dc->LineTo(l, t);
        }
        // The lines lie on r and b themselves, and a filled rectangle excludes its right and
        // bottom, so the fill stops just inside the outline. A flat 12-pixel box leaves 11 x 11
        // pixels, a 3-D one 9 x 9.
        const CRect interior(l + 1, t + 1, r, b);
        const double value = cell->GetNumber();
        const bool shaded = m_shadeBrush.GetSafeHandle() != nullptr;
        auto shade = [&] {
            if (shaded)
                dc->FillRect(&interior, &m_shadeBrush);
        };
        if (value > 1)
            shade();
        else
            dc->FillSolidRect(&interior, ::GetSysColor(COLOR_WINDOW));
        if (cell->GetReadOnly())
            shade();
        if (value > 0) {
            // Values above 1 are the third state: the same mark, in the shadow colour on the
            // shaded interior.
            CPen* pen = value > 1 ? &m_shadowPen : &black;
            const int L = interior.left, T = interior.top, R = interior.right, B = interior.bottom;
            if ((style & CheckBoxTick) != 0) {
                // In a flat 12-pixel box at 0,0 the interior is 1 to 12, so the tick runs (3,8),
                // (5,10), (15,0), its long arm reaching past the box's right side. Boxes over 9
                // pixels get extra strokes to thicken it.
                Polyline3(dc, pen, {L + 2, B - 4}, {L + 4, B - 2}, {R + 3, T - 1});
                if (size > 9) {
                    Polyline3(dc, pen, {L + 2, B - 5}, {L + 4, B - 3}, {R + 3, T - 2});
                    Line(dc, pen, L + 5, B - 2, R + 4, T - 1);
                    Line(dc, pen, L + 2, B - 6, L + 5, B - 3);
                }
            } else {
                // LineTo leaves out its end pixel, so the ends go one further: with l1 = 2 and r1
                // = 10 the line aims at 11 and paints 2 to 10.
                const int l1 = L + 1, t1 = T + 1, r1 = R - 2, b1 = B - 2;
                Line(dc, pen, l1, t1, r1 + 1, b1 + 1);
                Line(dc, pen, l1, b1, r1 + 1, t1 - 1);
                if (size > 9) {
                    Line(dc, pen, l1 + 1, t1, r1 + 1, b1);
                    Line(dc, pen, l1, b1 - 1, r1, t1 - 1);
                    Line(dc, pen, l1, t1 + 1, r1, b1 + 1);
                    Line(dc, pen, l1 + 1, b1, r1 + 1, t1);
                }
            }
        }
        dc->SelectObject(oldPen);
    }
    if ((style & CheckBoxAlignedByCell) == 0)
        DrawText(dc, &inner, std::max(size, 0) + 6, col, row, cell, selected, current, TRUE);
}
