/*
 * Lays out, draws and runs four calendar views on one common grid: the days of a month, the months
 * of a year, twenty years, and ten periods of twenty years. ShowPeriod is the main path: SetPeriod
 * fills the texts, MarkDate finds the selected cell, and Layout computes the rectangles that Draw
 * and the hit tests then read. Texts, area and metrics must therefore be in place before Layout
 * runs. A picked cell or a title click is sent to the control as a message, while the arrows step
 * the grid's own period and repeat by timer.
 */
#include "controls/calendar/CMCalendarGrid.h"

#include "controls/base/ControlMessages.h"
#include "controls/calendar/CCalendarLayoutParams.h"
#include "controls/calendar/CMorvexCalendar.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

constexpr UINT kRepeatMs = 400;
// The year arrows of the month and year views stop here, and the all-years view ends here.
constexpr int kLastYear = 2099;

// Monday first, as every calendar of the program shows the week.
constexpr LPCSTR kWeekdayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Day 1 exists in every month, so stepping from month to month cannot produce an invalid date.
COleDateTime FirstOf(int nYear, int nMonth)
{
    return COleDateTime(nYear, nMonth, 1, 0, 0, 0);
}

// The integer hit rectangle of a float rectangle, client pixels.
RECT HitRect(const RectF& rc, float ox, float oy)
{
    // Rounds outward, so a pixel that is partly covered counts: with no offset, a rectangle from
    // 10.4 with width 20.3 is hit from 10 up to, but not including, 31.
    return RECT{static_cast<LONG>(std::floor(ox + rc.X)), static_cast<LONG>(std::floor(oy + rc.Y)),
                static_cast<LONG>(std::ceil(ox + rc.X + rc.Width)), static_cast<LONG>(std::ceil(oy + rc.Y + rc.Height))};
}

// Points towards tipX: right when the tip lies right of the base, left otherwise. The base is
// twice half in height.
std::array<PointF, 3> Triangle(float tipX, float baseX, float cy, float half)
{
    return {PointF(tipX, cy), PointF(baseX, cy - half), PointF(baseX, cy + half)};
}

}  // namespace

// --- The common grid -------------------------------------------------------------------

CMCalendarGrid::CMCalendarGrid(int nColumns, int nRows, int nFirstValueRow, bool bTitleClickable)
    : m_nColumns(nColumns)
    , m_nRows(nRows)
    , m_nFirstValueRow(nFirstValueRow)
    , m_bTitleClickable(bTitleClickable)
    , m_cells(static_cast<size_t>(nColumns * nRows))
{
}

CMCalendarGrid::~CMCalendarGrid() = default;

// The grid keeps plain pointers and deletes none of them, so all three must outlive it or be bound
// again. The date is shared: MarkDate gets its value, and the month grid writes a picked day back
// through it.
void CMCalendarGrid::Bind(CMorvexCalendar* pControl, const CCalendarLayoutParams* pLayout, COleDateTime* pSelected)
{
    m_pControl = pControl;
    m_pLayout = pLayout;
    m_pSelected = pSelected;
}

// Views whose texts follow the date override this; the base has no texts to fill.
void CMCalendarGrid::SetPeriod(const COleDateTime&)
{
}

CMCalendarBtn& CMCalendarGrid::Cell(int nRow, int nColumn)
{
    // Cells lie row by row: with seven columns, row 2 and column 3 give index 17. The index is not
    // checked, so callers pass a cell inside the grid.
    return m_cells[static_cast<size_t>(nRow * m_nColumns + nColumn)];
}

const CMCalendarBtn& CMCalendarGrid::GetCell(int nRow, int nColumn) const
{
    return m_cells[static_cast<size_t>(nRow * m_nColumns + nColumn)];
}

void CMCalendarGrid::ShowPeriod(const COleDateTime& date)
{
    // MarkDate compares the date with the period stored here, and Layout measures the texts filled
    // here, so this order must stay.
    SetPeriod(date);
    if (m_pSelected != nullptr)
        MarkDate(*m_pSelected);
    Layout();
}

void CMCalendarGrid::ClearArrowMarks()
{
    for (Arrow& arrow : m_arrows) {
        arrow.bHot = false;
        arrow.bPressed = false;
    }
}

void CMCalendarGrid::Layout()
{
    if (m_pLayout == nullptr)
        return;
    const CCalendarLayoutParams& L = *m_pLayout;
    Graphics* pMeasure = L.GetMeasure();
    // The offsets go into the hit rectangles only. The drawing rectangles stay in control
    // coordinates.
    const float ox = L.m_fOffsetX;
    const float oy = L.m_fOffsetY;
    const float x = m_area.X;
    const float y = m_area.Y;
    const float w = m_area.Width;

    SizeF title(0.0f, 0.0f);
    if (!m_strTitle.IsEmpty() && L.m_pTitleFont)
        title = MeasureText(pMeasure, m_strTitle, *L.m_pTitleFont);
    const bool bArrows = !m_arrows.empty();
    // One arrow takes a tenth of the width in whole pixels: a width of 205 gives a slot of 20, and
    // an inset of 2 leaves an arrow 16 wide.
    const float slot = std::floor(w / 10.0f);
    const float arrowW = slot - 2.0f * L.m_fArrowInset;
    // A title 14 high, an arrow limit of 8 and a padding of 3 give max(14, 16) + 6 = 22.
    const float arrowH = bArrows ? std::max(title.Height, 2.0f * L.m_fArrowMaxSize) + 2.0f * L.m_fTitlePaddingY : 0.0f;
    // The band is at least as high as the arrows, so they line up with it; without arrows the
    // title alone decides.
    RectF band(x, y + L.m_fTitleGap, w, std::max(title.Height + 2.0f * L.m_fTitlePaddingY, arrowH));

    // A first value row of 1 means there is a weekday header above the cells, which is the case
    // for the month view.
    const bool bMonth = m_nFirstValueRow == 1;
    // Arrows come in pairs of back and forward, outermost first, and each pair takes one slot off
    // both ends of the band. At width 200 the year arrows get the slots at 0 and 180, the month
    // arrows those at 20 and 160, and the title keeps 120 from 40 on.
    for (size_t i = 0; i + 1 < m_arrows.size(); i += 2) {
        Arrow& back = m_arrows[i];
        Arrow& forward = m_arrows[i + 1];
        back.rc = RectF(band.X + L.m_fArrowInset, band.Y, arrowW, arrowH);
        forward.rc = RectF(band.X + band.Width - slot + L.m_fArrowInset, band.Y, arrowW, arrowH);
        band.X += slot;
        band.Width -= 2.0f * slot;
        for (Arrow* pArrow : {&back, &forward}) {
            Arrow& a = *pArrow;
            a.hit = HitRect(a.rc, ox, oy);
            const float m = std::min(a.rc.Width, a.rc.Height);
            // The month view allows half the room because a double arrow is two glyphs wide, and
            // its single arrows use the same limit so that the sizes match. With m = 16 the limit
            // is 6 there and 14 elsewhere, before the style's maximum.
            const float g = std::min(bMonth ? m / 2.0f - 2.0f : m - 2.0f, L.m_fArrowMaxSize);
            const float cx = a.rc.X + a.rc.Width / 2.0f;
            const float cy = a.rc.Y + a.rc.Height / 2.0f;
            a.glyphs.clear();
            // An arrow too small for a glyph still has its frame and can still be pressed.
            if (g <= 0.0f)
                continue;
            const float half = g / 2.0f;
            // A double arrow is two triangles that meet at the centre: forward with cx = 50 and g
            // = 6 they cover 50 to 56 and 44 to 50. A single one is centred on cx.
            if (a.bDouble) {
                if (a.bForward) {
                    a.glyphs.push_back(Triangle(cx + g, cx, cy, half));
                    a.glyphs.push_back(Triangle(cx, cx - g, cy, half));
                } else {
                    a.glyphs.push_back(Triangle(cx - g, cx, cy, half));
                    a.glyphs.push_back(Triangle(cx, cx + g, cy, half));
                }
            } else if (a.bForward) {
                a.glyphs.push_back(Triangle(cx + half, cx - half, cy, half));
            } else {
                a.glyphs.push_back(Triangle(cx - half, cx + half, cy, half));
            }
        }
    }
    band.X += L.m_fArrowInset;
    band.Width -= 2.0f * L.m_fArrowInset;
    m_rcBand = band;
    m_titleHit = HitRect(band, ox, oy);
    // A title too wide for the band starts at its left edge, so its beginning is what stays in
    // view.
    m_rcTitleText = RectF(title.Width < band.Width ? band.X + (band.Width - title.Width) / 2.0f : band.X,
                          band.Y + (band.Height - title.Height) / 2.0f, title.Width, title.Height);

    RectF cells = m_area;
    // With a band the cells move down by a whole number of pixels: a height of 22, a padding of 4
    // and a gap of 3 give 22 + 4 + 6 = 32. Without one they take the whole area.
    if (band.Height > 0.0f) {
        const float d = std::ceil(band.Height + L.m_fPaddingY + 2.0f * L.m_fTitleGap);
        cells.Y += d;
        cells.Height -= d;
    }
    m_rcCells = cells;
    // Slots are whole pixels, and half of what is left over goes before the grid to centre it. A
    // width of 200 in seven columns gives slots of 28 with 4 spare, so the grid starts 2 further
    // right.
    m_fSlotWidth = std::floor(cells.Width / static_cast<float>(m_nColumns));
    m_fSlotHeight = std::floor(cells.Height / static_cast<float>(m_nRows));
    const int nSpareX = static_cast<int>(std::floor(cells.Width)) % m_nColumns;
    const int nSpareY = static_cast<int>(std::floor(cells.Height)) % m_nRows;
    m_fGridX = std::floor(cells.X + static_cast<float>(nSpareX / 2));
    m_fGridY = std::floor(cells.Y + static_cast<float>(nSpareY / 2));

    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nColumns; ++c) {
            CMCalendarBtn& cell = Cell(r, c);
            const float sx = m_fGridX + static_cast<float>(c) * m_fSlotWidth;
            const float sy = m_fGridY + static_cast<float>(r) * m_fSlotHeight;
            const bool bHeader = bMonth && r == 0;
            const float ix = bHeader ? L.m_fHeaderInsetX : L.m_fCellInset;
            const float iy = bHeader ? L.m_fHeaderInsetY : L.m_fCellInset;
            cell.m_rcCell = RectF(sx + ix, sy + iy, m_fSlotWidth - 2.0f * ix, m_fSlotHeight - 2.0f * iy);
            // The style's horizontal alignment is meant for the days; headers and the cells of the
            // other views are centred across.
            PlaceText(cell, bHeader, bMonth && !bHeader);
        }
    }
}

void CMCalendarGrid::PlaceText(CMCalendarBtn& cell, bool bHeader, bool bDayCell) const
{
    const CCalendarLayoutParams& L = *m_pLayout;
    const Font* pFont = bHeader ? L.m_pHeaderFont.get() : L.m_pCellFont.get();
    SizeF size(0.0f, 0.0f);
    if (!cell.m_strText.IsEmpty() && pFont != nullptr) {
        // The period texts run on two lines.
        size = cell.m_strText.Find('\n') >= 0
                   ? MeasureTextWithFormat(L.GetMeasure(), cell.m_strText, *pFont, *L.m_pCentreFormat)
                   : MeasureText(L.GetMeasure(), cell.m_strText, *pFont);
    }
    const RectF& rc = cell.m_rcCell;
    // The start for near alignment, kept also for a text that does not fit, so that its beginning
    // stays visible.
    float tx = rc.X + L.m_fCellTextPaddingX;
    // In a cell at 10 with width 40, a text 16 wide and a padding of 3 start at 22 when centred,
    // at 31 when far and at 13 when near.
    if (size.Width + 2.0f * L.m_fCellTextPaddingX < rc.Width) {
        const int nAlign = bDayCell ? L.m_nCellHorzAlign : CCalendarLayoutParams::kAlignCentre;
        if (nAlign == CCalendarLayoutParams::kAlignCentre)
            tx = rc.X + (rc.Width - size.Width) / 2.0f;
        else if (nAlign == CCalendarLayoutParams::kAlignFar)
            tx = rc.X + rc.Width - L.m_fCellTextPaddingX - size.Width;
    }
    float ty = rc.Y + L.m_fCellTextPaddingY;
    if (size.Height + 2.0f * L.m_fCellTextPaddingY < rc.Height) {
        // Vertically the style's alignment holds for the value cells of every view; only the
        // weekday header is fixed to the centre.
        const int nAlign = bHeader ? CCalendarLayoutParams::kAlignCentre : L.m_nCellVertAlign;
        if (nAlign == CCalendarLayoutParams::kAlignCentre)
            ty = rc.Y + (rc.Height - size.Height) / 2.0f;
        else if (nAlign == CCalendarLayoutParams::kAlignFar)
            ty = rc.Y + rc.Height - L.m_fCellTextPaddingY - size.Height;
    }
    cell.m_rcText = RectF(tx, ty, size.Width, size.Height);
}

// --- Drawing ------------------------------------------------------------------------------

void CMCalendarGrid::Draw(Graphics* pGraphics) const
{
    if (pGraphics == nullptr || m_pLayout == nullptr)
        return;
    const CCalendarLayoutParams& L = *m_pLayout;
    // The caller's clip, put back after the title and after each cell.
    Region saved;
    pGraphics->GetClip(&saved);

    if (!m_strTitle.IsEmpty()) {
        // A title that cannot be clicked keeps the normal look whatever the flags say; otherwise
        // pressed goes before hot.
        const CalendarTitleState state = !m_bTitleClickable ? CalendarTitleState::Normal
                                         : m_bTitlePressed  ? CalendarTitleState::Pressed
                                         : m_bTitleHot      ? CalendarTitleState::Hot
                                                            : CalendarTitleState::Normal;
        const CCalendarLayoutParams::TitleLook& look = L.GetTitleLook(state);
        DrawFramedBackground(pGraphics, m_rcBand, true, L.m_fTitleFrameWidth, L.m_fTitleCornerRadius, look.fill,
                             look.frame);
        if (L.m_pTitleFont) {
            const SolidBrush text{Color(look.text)};
            const SolidBrush shadow{Color(look.shadow)};
            DrawTextWithShadow(pGraphics, m_strTitle, *L.m_pTitleFont, m_rcTitleText, L.m_fTitleShadowOffset,
                               L.m_fTitleShadowOffset, L.m_pCentreFormat.get(), &text, &shadow);
        }
        // Whatever clip the title's drawing left is undone here, because the arrows lie outside
        // the band.
        pGraphics->SetClip(&saved);
    }

    for (const Arrow& arrow : m_arrows) {
        // The permission is tested first: an arrow that reaches the end of the range while held
        // turns to the disabled look at once.
        const CalendarTitleState state = !arrow.bPermitted ? CalendarTitleState::Disabled
                                         : arrow.bPressed  ? CalendarTitleState::Pressed
                                         : arrow.bHot      ? CalendarTitleState::Hot
                                                           : CalendarTitleState::Normal;
        const CCalendarLayoutParams::TitleLook& look = L.GetTitleLook(state);
        DrawFramedBackground(pGraphics, arrow.rc, false, L.m_fTitleFrameWidth, L.m_fTitleCornerRadius, look.fill,
                             look.frame);
        const SolidBrush glyph{Color(look.arrow)};
        for (const auto& triangle : arrow.glyphs)
            pGraphics->FillPolygon(&glyph, triangle.data(), static_cast<INT>(triangle.size()));
    }

    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nColumns; ++c) {
            const CMCalendarBtn& cell = GetCell(r, c);
            // Skipped before the clip is narrowed, so there is nothing to restore.
            if (cell.m_strText.IsEmpty())
                continue;
            // Cuts long texts off at the cell's edge while keeping the caller's clip in force.
            // Without the restore at the end of the loop the next cell would be intersected with
            // this one and hardly anything of it would be drawn.
            pGraphics->SetClip(cell.m_rcCell, CombineModeIntersect);
            const Font* pFont = nullptr;
            float fShadow = 0.0f;
            ARGB text = 0;
            ARGB shadow = 0;
            // Header cells have one look and take no part in hot, pressed or selected.
            if (r < m_nFirstValueRow) {
                DrawFramedBackground(pGraphics, cell.m_rcCell, false, L.m_fHeaderFrameWidth, L.m_fHeaderCornerRadius,
                                     L.m_headerFill, L.m_headerFrame);
                pFont = L.m_pHeaderFont.get();
                fShadow = L.m_fHeaderShadowOffset;
                text = L.m_headerText;
                shadow = L.m_headerShadow;
            } else {
                const CalendarCell at{r, c};
                // The order sets which mark wins: a disabled day shows no other state, and a press
                // covers both hot and selected.
                const CalendarCellState state = !cell.m_bEnabled  ? CalendarCellState::Disabled
                                                : at == m_pressed ? CalendarCellState::Pressed
                                                : at == m_hot     ? CalendarCellState::Hot
                                                : at == m_selected ? CalendarCellState::Selected
                                                                   : CalendarCellState::Normal;
                // The hot selected cell keeps the selected look in a hot frame.
                const bool bHotSelected = state == CalendarCellState::Hot && at == m_selected;
                const CCalendarLayoutParams::CellLook& look =
                    L.GetCellLook(bHotSelected ? CalendarCellState::Selected : state);
                const CColorGradient& frame = bHotSelected ? L.GetCellLook(CalendarCellState::Hot).frame : look.frame;
                DrawFramedBackground(pGraphics, cell.m_rcCell, false, L.m_fCellFrameWidth, L.m_fCellCornerRadius,
                                     look.fill, frame);
                pFont = L.m_pCellFont.get();
                fShadow = L.m_fCellShadowOffset;
                text = look.text;
                shadow = look.shadow;
            }
            if (pFont != nullptr) {
                const SolidBrush textBrush{Color(text)};
                const SolidBrush shadowBrush{Color(shadow)};
                DrawTextWithShadow(pGraphics, cell.m_strText, *pFont, cell.m_rcText, fShadow, fShadow,
                                   L.m_pCentreFormat.get(), &textBrush, &shadowBrush);
            }
            pGraphics->SetClip(&saved);
        }
    }
}

// --- Hit testing and the mouse ------------------------------------------------------------

bool CMCalendarGrid::InHit(const RECT& rc, POINT point)
{
    // The right and bottom edges are outside, so two rectangles that share an edge are not both
    // hit.
    return point.x >= rc.left && point.x < rc.right && point.y >= rc.top && point.y < rc.bottom;
}

CalendarCell CMCalendarGrid::HitTestAny(POINT point) const
{
    // The slot sizes are zero before the first layout and can be zero in a tiny area; leaving here
    // also keeps the divisions below valid.
    if (m_pLayout == nullptr || m_fSlotWidth <= 0.0f || m_fSlotHeight <= 0.0f)
        return {};
    const float x = static_cast<float>(point.x) - std::floor(m_pLayout->m_fOffsetX + m_fGridX);
    const float y = static_cast<float>(point.y) - std::floor(m_pLayout->m_fOffsetY + m_fGridY);
    if (x < 0.0f || y < 0.0f || x > m_rcCells.Width || y > m_rcCells.Height)
        return {};
    const int c = static_cast<int>(std::floor(x / m_fSlotWidth));
    const int r = static_cast<int>(std::floor(y / m_fSlotHeight));
    // The spare pixels after the last slot belong to no cell: with slots of 28 in seven columns, x
    // = 197 gives column 7, which does not exist.
    if (c >= m_nColumns || r >= m_nRows)
        return {};
    return CalendarCell{r, c};
}

// Narrows HitTestAny to cells that can be picked: weekday headers and disabled days count as no
// cell.
CalendarCell CMCalendarGrid::HitTestCell(POINT point) const
{
    const CalendarCell cell = HitTestAny(point);
    if (!cell.IsSet() || cell.nRow < m_nFirstValueRow || !GetCell(cell.nRow, cell.nColumn).m_bEnabled)
        return {};
    return cell;
}

void CMCalendarGrid::OnLButtonDown(POINT point)
{
    // Set on each press, so a press outside the cells also clears an earlier pressed cell.
    m_pressed = HitTestCell(point);
    if (m_pressed.IsSet() || !m_bTitleClickable)
        return;
    if (InHit(m_titleHit, point)) {
        m_bTitlePressed = true;
        for (Arrow& arrow : m_arrows)
            arrow.bPressed = false;
        return;
    }
    for (Arrow& arrow : m_arrows) {
        if (!InHit(arrow.hit, point))
            continue;
        // A press on a forbidden arrow ends here, with no step and no timer.
        if (!arrow.bPermitted)
            return;
        m_bTitlePressed = false;
        for (Arrow& other : m_arrows)
            other.bPressed = false;
        arrow.bPressed = true;
        // The first step comes with the press itself; the timer started below adds the repeats
        // while the arrow is held.
        Step(arrow);
        if (m_pControl != nullptr && m_pControl->GetSafeHwnd() != nullptr)
            m_pControl->SetTimer(arrow.nTimerId, kRepeatMs);
        return;
    }
}

void CMCalendarGrid::OnMouseMove(POINT point)
{
    m_hot = HitTestCell(point);
    if (!m_bTitleClickable)
        return;
    if (!m_hot.IsSet()) {
        if (InHit(m_titleHit, point)) {
            m_bTitleHot = true;
            for (Arrow& arrow : m_arrows)
                arrow.bHot = false;
            return;
        }
        for (Arrow& arrow : m_arrows) {
            if (InHit(arrow.hit, point)) {
                m_bTitleHot = false;
                // Marks the arrow under the pointer and unmarks the others in one pass.
                for (Arrow& other : m_arrows)
                    other.bHot = &other == &arrow;
                return;
            }
        }
    }
    // Over a cell or nothing: a held arrow stops and a title click is off.
    m_bTitleHot = false;
    m_bTitlePressed = false;
    ClearArrowMarks();
}

void CMCalendarGrid::OnLButtonUp(POINT point)
{
    // The press is copied and cleared first, so code called from here finds no press still
    // pending.
    const CalendarCell pressed = m_pressed;
    m_pressed = {};
    // A pick needs press and release on the same cell; dragging to another one picks nothing.
    if (pressed.IsSet() && HitTestCell(point) == pressed) {
        // Stored before the message is sent, because the message carries just the grid and the
        // picked cell has to be found there.
        m_picked = pressed;
        OnCellPicked(pressed);
        if (m_pControl != nullptr && m_pControl->GetSafeHwnd() != nullptr)
            m_pControl->SendMessage(WM_CAL_CELL_CLICKED, reinterpret_cast<WPARAM>(this), 0);
    }
    if (m_bTitlePressed) {
        // Cleared before sending, so that a handler which comes back to this grid sees the click
        // as finished.
        m_bTitlePressed = false;
        if (m_pControl != nullptr && m_pControl->GetSafeHwnd() != nullptr)
            m_pControl->SendMessage(WM_CAL_TITLE_CLICKED, reinterpret_cast<WPARAM>(this), 0);
    }
    // Ends the repeating: OnTimer steps only for an arrow that is marked as pressed.
    for (Arrow& arrow : m_arrows)
        arrow.bPressed = false;
}

// TRUE means the timer belongs to an arrow that is still held. FALSE covers a released arrow as
// well as an id this grid does not know, so the caller can tell that no repeat is wanted.
BOOL CMCalendarGrid::OnTimer(UINT_PTR nId)
{
    for (const Arrow& arrow : m_arrows) {
        if (arrow.nTimerId != nId)
            continue;
        if (!arrow.bPressed)
            return FALSE;
        Step(arrow);
        return TRUE;
    }
    return FALSE;
}

// Drops presses together with the hover marks, so a later release picks nothing and a held arrow
// stops.
void CMCalendarGrid::ResetHover()
{
    m_hot = {};
    m_pressed = {};
    m_bTitleHot = false;
    m_bTitlePressed = false;
    ClearArrowMarks();
}

// --- Month ------------------------------------------------------------------------------------

CMCalendarMonthGrid::CMCalendarMonthGrid() : CMCalendarGrid(7, 7, 1, true)
{
    // The year arrows outside, the month arrows inside.
    m_arrows.resize(4);
    // Even indexes go back and odd ones forward. Layout pairs them that way, and UpdatePermissions
    // addresses them by index.
    m_arrows[0].nTimerId = kYearBack;
    m_arrows[1].nTimerId = kYearForward;
    m_arrows[2].nTimerId = kMonthBack;
    m_arrows[3].nTimerId = kMonthForward;
    m_arrows[0].bDouble = m_arrows[1].bDouble = true;
    m_arrows[1].bForward = m_arrows[3].bForward = true;
    for (int c = 0; c < 7; ++c)
        Cell(0, c).m_strText = kWeekdayNames[c];
}

void CMCalendarMonthGrid::SetPeriod(const COleDateTime& date)
{
    // An invalid date leaves the month shown before.
    if (date.GetStatus() != COleDateTime::valid)
        return;
    m_nMonth = date.GetMonth();
    m_nYear = date.GetYear();
    m_nDays = GetDaysInMonth(m_nYear, m_nMonth);
    m_periodStart = FirstOf(m_nYear, m_nMonth);
    // GetDayOfWeek counts from Sunday as 1, and the offset counts from Monday as 0: a month
    // starting on a Wednesday gives 4 - 2 = 2 leading cells, and a Sunday gives -1, which becomes
    // 6.
    m_nOffset = m_periodStart.GetDayOfWeek() - 2;
    if (m_nOffset < 0)
        m_nOffset = 6;
    m_strTitle = m_periodStart.Format("%b, %Y");
    const int nPrevYear = m_nMonth == 1 ? m_nYear - 1 : m_nYear;
    const int nPrevMonth = m_nMonth == 1 ? 12 : m_nMonth - 1;
    const int nPrevDays = GetDaysInMonth(nPrevYear, nPrevMonth);
    // Six weeks are enough for any month: the largest offset of 6 and 31 days need 37 of the 42
    // cells.
    for (int k = 0; k < 42; ++k) {
        CMCalendarBtn& cell = Cell(1 + k / 7, k % 7);
        // The day counted from this month's first. With an offset of 2 after a month of 31 days, k
        // = 0 gives -1 and shows 30, k = 1 gives 0 and shows 31, and k = 2 is day 1. In a month of
        // 30 days n = 31 shows 1 again.
        const int n = k - m_nOffset + 1;
        cell.m_bEnabled = n >= 1 && n <= m_nDays;
        const int nShown = n < 1 ? nPrevDays + n : n > m_nDays ? n - m_nDays : n;
        cell.m_strText.Format("%d", nShown);
    }
    UpdatePermissions();
}

void CMCalendarMonthGrid::UpdatePermissions()
{
    // Tests the year the step would land in, so January 1900 cannot go back and December 2099
    // cannot go forward.
    m_arrows[2].bPermitted = (m_nMonth == 1 ? m_nYear - 1 : m_nYear) >= 1900;
    m_arrows[3].bPermitted = m_nYear + (m_nMonth == 12 ? 1 : 0) < 2100;
    m_arrows[0].bPermitted = m_nYear > 1900;
    m_arrows[1].bPermitted = m_nYear < kLastYear;
}

void CMCalendarMonthGrid::MarkDate(const COleDateTime& date)
{
    // Cleared first, so a date outside the shown month leaves no cell selected.
    m_selected = {};
    if (date.GetStatus() != COleDateTime::valid || date.GetYear() != m_nYear || date.GetMonth() != m_nMonth)
        return;
    // With an offset of 2 the 15th gives i = 16, which is row 3, column 2; the 1 added to the row
    // skips the weekday header.
    const int i = date.GetDay() + m_nOffset - 1;
    Select(i / 7 + 1, i % 7);
}

void CMCalendarMonthGrid::StoreSelectedDate()
{
    if (m_pSelected == nullptr || !m_selected.IsSet())
        return;
    // The reverse of MarkDate: row 3, column 2 with an offset of 2 gives 14 + 2 - 2 + 1 = 15.
    const int nDay = (m_selected.nRow - 1) * 7 + m_selected.nColumn - m_nOffset + 1;
    *m_pSelected = COleDateTime(m_nYear, m_nMonth, nDay, 0, 0, 0);
}

void CMCalendarMonthGrid::OnCellPicked(const CalendarCell& cell)
{
    // A picked cell has passed HitTestCell, so it is a day of this month and gives a valid day
    // number.
    m_selected = cell;
    StoreSelectedDate();
}

void CMCalendarMonthGrid::Step(const Arrow& arrow)
{
    // Also stops the timer's repeats from running past the range while the arrow is still held.
    if (!arrow.bPermitted)
        return;
    int nYear = m_nYear;
    int nMonth = m_nMonth;
    // The month steps carry the year along: back from January leads to December of the year
    // before.
    switch (arrow.nTimerId) {
    case kMonthBack:
        nYear = m_nMonth == 1 ? m_nYear - 1 : m_nYear;
        nMonth = m_nMonth == 1 ? 12 : m_nMonth - 1;
        break;
    case kMonthForward:
        nYear = m_nMonth == 12 ? m_nYear + 1 : m_nYear;
        nMonth = m_nMonth == 12 ? 1 : m_nMonth + 1;
        break;
    case kYearBack: nYear = m_nYear - 1; break;
    case kYearForward: nYear = m_nYear + 1; break;
    default: return;
    }
    // Stepping leaves the selected date alone. ShowPeriod marks it again when its month comes back
    // into view.
    ShowPeriod(FirstOf(nYear, nMonth));
}

// --- Year ---------------------------------------------------------------------------------------

CMCalendarYearGrid::CMCalendarYearGrid() : CMCalendarGrid(4, 3, 0, true)
{
    m_arrows.resize(2);
    m_arrows[0].nTimerId = CMCalendarMonthGrid::kYearBack;
    m_arrows[1].nTimerId = CMCalendarMonthGrid::kYearForward;
    m_arrows[1].bForward = true;
    // The year 2000 only serves to format the month names. July, m = 7, goes to row 1, column 2.
    for (int m = 1; m <= 12; ++m)
        Cell((m - 1) / 4, (m - 1) % 4).m_strText = FirstOf(2000, m).Format("%b");
}

void CMCalendarYearGrid::SetPeriod(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    m_nYear = date.GetYear();
    m_periodStart = FirstOf(m_nYear, 1);
    m_strTitle = m_periodStart.Format("%Y");
    UpdatePermissions();
}

void CMCalendarYearGrid::UpdatePermissions()
{
    m_arrows[0].bPermitted = m_nYear > 1900;
    m_arrows[1].bPermitted = m_nYear < kLastYear;
}

void CMCalendarYearGrid::MarkDate(const COleDateTime& date)
{
    m_selected = {};
    if (date.GetStatus() != COleDateTime::valid || date.GetYear() != m_nYear)
        return;
    // October gives 9, so row 2, column 1, the same placing as in the constructor.
    Select((date.GetMonth() - 1) / 4, (date.GetMonth() - 1) % 4);
}

void CMCalendarYearGrid::Step(const Arrow& arrow)
{
    if (!arrow.bPermitted)
        return;
    ShowPeriod(FirstOf(m_nYear + (arrow.bForward ? 1 : -1), 1));
}

// --- Twenty years -----------------------------------------------------------------------------

CMCalendar20YearGrid::CMCalendar20YearGrid() : CMCalendarGrid(5, 4, 0, true)
{
    m_arrows.resize(2);
    m_arrows[0].nTimerId = CMCalendarMonthGrid::kYearBack;
    m_arrows[1].nTimerId = CMCalendarMonthGrid::kYearForward;
    m_arrows[1].bForward = true;
}

void CMCalendar20YearGrid::SetPeriod(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    // The integer division rounds down to a multiple of twenty: 2037 gives 2020, and 2019 gives
    // 2000.
    m_nFirstYear = date.GetYear() / 20 * 20;
    m_periodStart = FirstOf(m_nFirstYear, 1);
    m_strTitle.Format("%d-%d", m_nFirstYear, m_nFirstYear + 19);
    for (int i = 0; i < 20; ++i)
        Cell(i / 5, i % 5).m_strText.Format("%d", m_nFirstYear + i);
    UpdatePermissions();
}

void CMCalendar20YearGrid::UpdatePermissions()
{
    // The first years run from 1900 to 2080 in steps of twenty, so 1920 is the earliest that may
    // go back and 2060 the latest that may go forward.
    m_arrows[0].bPermitted = m_nFirstYear >= 1920;
    m_arrows[1].bPermitted = m_nFirstYear < 2080;
}

void CMCalendar20YearGrid::MarkDate(const COleDateTime& date)
{
    m_selected = {};
    if (date.GetStatus() != COleDateTime::valid)
        return;
    const int d = date.GetYear() - m_nFirstYear;
    // A year of another period stays unmarked. In the period from 2020, 2033 gives d = 13, which
    // is row 2, column 3.
    if (d >= 0 && d <= 19)
        Select(d / 5, d % 5);
}

void CMCalendar20YearGrid::Step(const Arrow& arrow)
{
    if (!arrow.bPermitted)
        return;
    ShowPeriod(FirstOf(m_nFirstYear + (arrow.bForward ? 20 : -20), 1));
}

// --- All years ----------------------------------------------------------------------------------

CMCalendarAllYearsGrid::CMCalendarAllYearsGrid() : CMCalendarGrid(5, 2, 0, false)
{
    // This view has one fixed period, so its title and texts are filled once here. It adds no
    // arrows, and its title takes no clicks because there is no wider view to go to.
    m_periodStart = FirstOf(kFirstYear, 1);
    m_strTitle.Format("%d-%d", kFirstYear, kLastYear);
    // The line break puts each period on two lines, and PlaceText measures such a text with the
    // centred format.
    for (int p = 0; p < 10; ++p)
        Cell(p / 5, p % 5).m_strText.Format("%d-\n%d", kFirstYear + p * 20, kFirstYear + p * 20 + 19);
}

void CMCalendarAllYearsGrid::MarkDate(const COleDateTime& date)
{
    m_selected = {};
    if (date.GetStatus() != COleDateTime::valid || date.GetYear() < kFirstYear || date.GetYear() > kLastYear)
        return;
    // A year 45 after the first gives p = 2, so row 0, column 2. The range test above keeps p from
    // going negative or past the last cell.
    const int p = (date.GetYear() - kFirstYear) / 20;
    Select(p / 5, p % 5);
}
