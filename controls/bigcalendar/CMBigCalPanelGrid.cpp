/*
 * Lays out, paints and hit-tests a side panel of ten cells in five rows of two, with a title band
 * above them and a pin strip at its left. Bind supplies the shared layout values and two flags
 * owned elsewhere, and the panel rectangle and the cell texts must be set before Layout runs.
 * Layout stores all geometry in members, and Draw and HitTestCell work from those stored
 * rectangles, so a changed text or size needs a new Layout. The strip changes the shared flags: a
 * press flips the pin and has the host lay out the views, while hovering shows the panel.
 */
#include "controls/bigcalendar/CMBigCalPanelGrid.h"

#include "controls/bigcalendar/CMBigCalHost.h"
#include "controls/bigcalendar/CMBigCalView.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;
using P = CBigCalLayoutParams;

// The pointers are kept and not owned, so what they point to must outlive this object or be bound
// anew. pPinned and pShown are written through as well as read, which is how the strip's changes
// reach whoever else holds these flags.
void CMBigCalPanelGrid::Bind(CMBigCalHost* pHost, const CMOMVX_ControlStyle* pStyle, const CBigCalLayoutParams* pLayout,
                             bool* pPinned, bool* pShown)
{
    m_pHost = pHost;
    m_pStyle = pStyle;
    m_pLayout = pLayout;
    m_pPinned = pPinned;
    m_pShown = pShown;
}

void CMBigCalPanelGrid::Layout()
{
    if (m_pLayout == nullptr)
        return;
    const P& l = *m_pLayout;
    m_panel = P::OuterPixels(m_rcPanel);
    const float fPanelWidth = static_cast<float>(m_panel.right - m_panel.left);
    const float fPanelHeight = static_cast<float>(m_panel.bottom - m_panel.top);
    const float fX = static_cast<float>(m_panel.left);
    const float fY = static_cast<float>(m_panel.top);
    // The collapsed form is the strip plus a frame on both sides, held to the panel's own width
    // when that is smaller.
    m_rcCollapsed = RectF(fX, fY, std::min(fPanelWidth, l.m_fToggleWidth + 2.0f * l.m_fPanelFrameWidth), fPanelHeight);
    m_collapsed = P::OuterPixels(m_rcCollapsed);

    const float fInsetX = l.m_fPanelFrameWidth + l.m_fPanelPaddingX;
    const float fInsetY = l.m_fPanelFrameWidth + l.m_fPanelPaddingY;
    m_rcContent = RectF(fX + fInsetX, fY + fInsetY, fPanelWidth - 2.0f * fInsetX, fPanelHeight - 2.0f * fInsetY);

    m_rcToggle = RectF(fX + l.m_fPanelFrameWidth, fY + l.m_fPanelFrameWidth,
                       std::min(fPanelWidth - 2.0f * l.m_fPanelFrameWidth, l.m_fToggleWidth),
                       fPanelHeight - 2.0f * l.m_fPanelFrameWidth);
    m_toggle = P::OuterPixels(m_rcToggle);
    // Half the arrow's side, with a pixel left free at both edges of the strip. A strip 12 wide
    // and 200 high with a maximum of 8 gives min(10, 8) / 2 = 4.
    const float s = std::min(std::min(m_rcToggle.Width, m_rcToggle.Height) - 2.0f, l.m_fToggleArrowMaxSize) / 2.0f;
    const float cx = m_rcToggle.X + m_rcToggle.Width / 2.0f;
    const float cy = m_rcToggle.Y + m_rcToggle.Height / 2.0f;
    m_glyphLeft = {PointF(cx - s, cy), PointF(cx + s, cy - s), PointF(cx + s, cy + s)};
    m_glyphRight = {PointF(cx - s, cy - s), PointF(cx + s, cy), PointF(cx - s, cy + s)};
    // The strip takes its width from the left of the content. X and Width change together so that
    // the right edge stays where it was.
    m_rcContent.X += m_rcToggle.Width;
    m_rcContent.Width -= m_rcToggle.Width;

    const SizeF text = l.TextSize(m_strTitle, l.GetFont(P::kPanelTitleFont));
    // The derived grid sets m_rcBand here, so this call has to come before the title is centred in
    // that band. A returned height of 0 means no title band, and the cells then keep the full
    // content height.
    m_fBandHeight = LayoutTitleBand(text);
    m_rcTitleText = CMBigCalView::CentreInBand(m_rcBand, text);
    if (m_fBandHeight > 0.0f) {
        const float fCut = std::ceil(m_fBandHeight + 2.0f * l.m_fPanelTitleGap + l.m_fPaddingY);
        m_rcContent.Y += fCut;
        m_rcContent.Height -= fCut;
    }

    m_fSlotWidth = std::floor(m_rcContent.Width / 2.0f);
    m_fSlotHeight = std::floor(m_rcContent.Height / 5.0f);
    // Slots are whole pixels, and the pixels left over are split so that the grid sits near the
    // middle. A content height of 203 gives slots of 40 and a rest of 3, which moves the origin
    // down by 1. Without the test for a positive size, a negative one would give a negative rest.
    const int nRestX = m_rcContent.Width > 0.0f ? static_cast<int>(std::floor(m_rcContent.Width)) % 2 : 0;
    const int nRestY = m_rcContent.Height > 0.0f ? static_cast<int>(std::floor(m_rcContent.Height)) % 5 : 0;
    const float fOriginX = m_rcContent.X + static_cast<float>(nRestX / 2);
    const float fOriginY = m_rcContent.Y + static_cast<float>(nRestY / 2);
    const Gdiplus::Font* pFont = l.GetFont(P::kYearCellFont);
    // Cells run row by row: k = 7 is row 3, column 1. HitTestCell and Draw use the same k / 2 and
    // k % 2, so the three must change together.
    for (int k = 0; k < kCells; ++k) {
        CMBigCalBtn& cell = Cell(k);
        cell.m_rcCell = RectF(static_cast<float>(k % 2) * m_fSlotWidth + fOriginX + l.m_fYearCellInset,
                              static_cast<float>(k / 2) * m_fSlotHeight + fOriginY + l.m_fYearCellInset,
                              m_fSlotWidth - 2.0f * l.m_fYearCellInset, m_fSlotHeight - 2.0f * l.m_fYearCellInset);
        // Size and origin are measured once here and reused by Draw, so the cell's text must
        // already be in place.
        cell.m_textSize = l.TextSize(cell.m_strText, pFont);
        cell.m_textOrigin = CMBigCalView::PlaceText(cell.m_rcCell, cell.m_textSize, l.m_fYearCellTextPaddingX,
                                                    l.m_fYearCellTextPaddingY, P::kAlignCentre,
                                                    l.m_nYearCellVertAlign);
    }
}

const std::array<PointF, 3>& CMBigCalPanelGrid::GetToggleGlyph() const
{
    // With no flag bound, the panel counts as unpinned.
    return m_pPinned != nullptr && *m_pPinned ? m_glyphLeft : m_glyphRight;
}

void CMBigCalPanelGrid::DrawText(Graphics* g, const CString& text, const Gdiplus::Font* pFont, const RectF& rc,
                                 float fShadow, ARGB color, ARGB shadow, bool bNear) const
{
    // Only the font and the text are tested. m_pLayout is read below without a test, so callers
    // need it bound, as Draw makes sure of first.
    if (pFont == nullptr || text.IsEmpty())
        return;
    const SolidBrush main{Color(color)};
    const SolidBrush shade{Color(shadow)};
    // A pixel wider so that no glyph is cut.
    const RectF box(rc.X, rc.Y, rc.Width + 1.0f, rc.Height);
    const StringFormat* pFormat = bNear ? m_pLayout->m_pNearFormat.get() : m_pLayout->m_pCentreFormat.get();
    DrawTextWithShadow(g, text, *pFont, box, fShadow, fShadow, pFormat, &main, &shade);
}

void CMBigCalPanelGrid::Draw(Graphics* g) const
{
    if (m_pLayout == nullptr)
        return;
    const P& l = *m_pLayout;
    const bool bShown = m_pShown != nullptr && *m_pShown;
    // Collapsed, the background shrinks to the strip and its frame, and the title, arrows and
    // cells are skipped.
    DrawFramedBackground(g, bShown ? m_rcPanel : m_rcCollapsed, false, l.m_fPanelFrameWidth, l.m_fPanelCornerRadius,
                         l.m_panel.fill, l.m_panel.frame);
    if (bShown) {
        if (m_rcBand.Width > 0.0f && m_rcBand.Height > 0.0f) {
            const P::Look& title = l.m_panelTitle[static_cast<size_t>(TitleState())];
            DrawFramedBackground(g, m_rcBand, false, l.m_fPanelTitleFrameWidth, l.m_fPanelTitleCornerRadius,
                                 title.fill, title.frame);
            // A title wider than the band is cut at its edges, off the arrows.
            const GraphicsState state = g->Save();
            g->SetClip(m_rcBand, CombineModeIntersect);
            DrawText(g, m_strTitle, l.GetFont(P::kPanelTitleFont), m_rcTitleText, l.m_fPanelTitleShadowOffset,
                     title.text, title.shadow, true);
            g->Restore(state);
        }
        DrawArrows(g);
        for (int k = 0; k < kCells; ++k) {
            const CMBigCalBtn& cell = m_cells[static_cast<size_t>(k)];
            if (cell.m_strText.IsEmpty() || cell.m_rcCell.Width <= 0.0f || cell.m_rcCell.Height <= 0.0f)
                continue;
            const CalendarCell at{k / 2, k % 2};
            const bool bMarked = IsCellMarked(k);
            // The order of the tests sets the priority: disabled, pressed, hot, then marked. The
            // look is a copy, so swapping its frame below leaves the shared table unchanged.
            P::Look look = l.m_yearCell[P::kNormal];
            if (!cell.m_bEnabled) {
                look = l.m_yearCell[P::kOtherMonth];
            } else if (at == m_pressed) {
                look = l.m_yearCell[P::kPressed];
            } else if (at == m_hot) {
                look = l.m_yearCell[P::kHot];
                if (bMarked) {
                    // In the range: its colours and interior, the hot frame.
                    const CColorGradient frame = look.frame;
                    look = l.m_yearCell[P::kMarked];
                    look.frame = frame;
                }
            } else if (bMarked) {
                look = l.m_yearCell[P::kMarked];
            }
            // Saving and restoring the state keeps this cell's clip from limiting the cells and
            // the strip drawn after it.
            const GraphicsState state = g->Save();
            g->SetClip(cell.m_rcCell, CombineModeIntersect);
            DrawFramedBackground(g, cell.m_rcCell, false, l.m_fYearCellFrameWidth, l.m_fYearCellCornerRadius,
                                 look.fill, look.frame);
            DrawText(g, cell.m_strText, l.GetFont(P::kYearCellFont),
                     RectF(cell.m_textOrigin.X, cell.m_textOrigin.Y, cell.m_textSize.Width, cell.m_textSize.Height),
                     l.m_fYearCellShadowOffset, look.text, look.shadow, TwoLineCells());
            g->Restore(state);
        }
    }
    // The strip is painted last and in both forms of the panel, since it is the way to open a
    // collapsed one. Pressed wins over hot.
    const int nToggle = m_bTogglePressed ? P::kPressed : (m_bToggleHot ? P::kHot : P::kNormal);
    const P::Look& toggle = l.m_toggle[static_cast<size_t>(nToggle)];
    if (m_rcToggle.Width > 0.0f && m_rcToggle.Height > 0.0f) {
        DrawFramedBackground(g, m_rcToggle, false, l.m_fToggleFrameWidth, l.m_fToggleCornerRadius, toggle.fill,
                             toggle.frame);
        const SolidBrush brush(Color(toggle.arrow));
        g->FillPolygon(&brush, GetToggleGlyph().data(), 3);
    }
}

// Disabled cells and cells without text are passed over, so they can't become hot or pressed
// through this test. A default CalendarCell means no hit. Whether the panel is shown is not looked
// at here.
CalendarCell CMBigCalPanelGrid::HitTestCell(POINT point) const
{
    for (int k = 0; k < kCells; ++k) {
        const CMBigCalBtn& cell = m_cells[static_cast<size_t>(k)];
        if (cell.m_bEnabled && !cell.m_strText.IsEmpty() && CMBigCalView::Contains(cell.m_rcCell, point))
            return CalendarCell{k / 2, k % 2};
    }
    return CalendarCell{};
}

bool CMBigCalPanelGrid::OnToggle(POINT point) const
{
    return CMBigCalView::Contains(m_rcToggle, point);
}

// Returns true when the strip took the press, so the caller can stop there. The pin flag flips
// before the host is called, so that the new layout can read the new value.
bool CMBigCalPanelGrid::PressToggle(POINT point)
{
    if (!OnToggle(point))
        return false;
    if (m_pPinned != nullptr)
        *m_pPinned = !*m_pPinned;
    m_bTogglePressed = true;
    if (m_pHost != nullptr)
        m_pHost->RelayoutViews();
    return true;
}

void CMBigCalPanelGrid::HoverToggle()
{
    m_bToggleHot = true;
    // The host is told just once per opening, while the flag still says hidden. Further moves over
    // the strip find the panel shown and merely keep the strip hot.
    if (m_pShown != nullptr && !*m_pShown) {
        if (m_pHost != nullptr)
            m_pHost->OnPanelAboutToShow();
        *m_pShown = true;
    }
}

// Clears the marks of the pointer alone: the pinned and shown flags keep their values.
void CMBigCalPanelGrid::ClearMarks()
{
    m_hot = m_pressed = CalendarCell{};
    m_bToggleHot = m_bTogglePressed = false;
}
