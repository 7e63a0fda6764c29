/*
 * Gives the calendar views their shared frame, title band, arrows, cell painting and mouse
 * handling, while derived views supply the period, the body and the steps. LayoutFrameAndTitle
 * works inward from m_rcGrid and leaves m_rcBody for the view's own content. A press on an arrow
 * steps at once and then repeats through OnTimer for as long as the arrow stays marked as pressed.
 * A press in the body can instead go through ArmDrag, FollowDrag and EndPress, which scroll by
 * whole slots measured from the press. Drag scrolling ends in ShowPeriod, which sets the period,
 * lays out again and notifies the host.
 */
#include "controls/bigcalendar/CMBigCalView.h"

#include "controls/bigcalendar/CMBigCalFilter.h"
#include "controls/bigcalendar/CMBigCalHost.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Gdiplus;

// The ids must come in the order of the arrow indexes. OnTimer takes the first arrow with a
// matching id, so two arrows sharing one would both step as the first.
CMBigCalView::CMBigCalView(const std::array<UINT_PTR, kArrowCount>& timerIds)
{
    for (int i = 0; i < kArrowCount; ++i)
        m_arrows[static_cast<size_t>(i)].nTimerId = timerIds[static_cast<size_t>(i)];
}

void CMBigCalView::Bind(CMBigCalHost* pHost, const CMOMVX_ControlStyle* pStyle, const CBigCalLayoutParams* pLayout)
{
    m_pHost = pHost;
    m_pStyle = pStyle;
    m_pLayout = pLayout;
}

PointF CMBigCalView::PlaceText(const RectF& rc, const SizeF& size, float fPadX, float fPadY, int nHorzAlign,
                               int nVertAlign)
{
    // One rule serves both axes. With an extent of 100, a text of 40 and a padding of 5, centre
    // gives an offset of 30 and far gives 55. A text of 95 leaves 5, not more than twice the
    // padding, so the alignment is dropped and the text starts at 5, which keeps its beginning in
    // view.
    auto place = [](float fStart, float fExtent, float fText, float fPad, int nAlign) {
        if (fExtent - fText > 2.0f * fPad) {
            if (nAlign == CBigCalLayoutParams::kAlignCentre)
                return fStart + (fExtent - fText) / 2.0f;
            if (nAlign == CBigCalLayoutParams::kAlignFar)
                return fStart + fExtent - fText - fPad;
        }
        return fStart + fPad;
    };
    return PointF(place(rc.X, rc.Width, size.Width, fPadX, nHorzAlign),
                  place(rc.Y, rc.Height, size.Height, fPadY, nVertAlign));
}

RectF CMBigCalView::CentreInBand(const RectF& band, const SizeF& size)
{
    // A text wider than the band starts at the band's left edge, so its beginning stays visible.
    // The height has no such limit: a taller text sticks out equally above and below.
    const float fX = band.Width > size.Width ? band.X + (band.Width - size.Width) / 2.0f : band.X;
    return RectF(fX, band.Y + (band.Height - size.Height) / 2.0f, size.Width, size.Height);
}

// The first matching state wins: disabled, pressed, hot, marked. bNormal comes back true only when
// none applied and the caller's own normal look was returned, so the caller can tell that case
// from the others.
CBigCalLayoutParams::Look CMBigCalView::DayLook(const CBigCalLayoutParams& l, bool bEnabled, bool bPressed,
                                                bool bHot, bool bMarked, const CBigCalLayoutParams::Look& normal,
                                                bool& bNormal)
{
    using P = CBigCalLayoutParams;
    bNormal = false;
    if (!bEnabled)
        return l.m_day[P::kOtherMonth];
    if (bPressed)
        return l.m_day[P::kPressed];
    if (bHot && bMarked) {
        // A hot day inside the marked range keeps the range's fill and text and takes just the
        // frame of the hot look, so both states can be seen.
        P::Look look = l.m_day[P::kMarked];
        look.frame = l.m_day[P::kHot].frame;
        return look;
    }
    if (bHot)
        return l.m_day[P::kHot];
    if (bMarked)
        return l.m_day[P::kMarked];
    bNormal = true;
    return normal;
}

// Left and top edges belong to the rectangle, right and bottom do not. The size is tested on the
// unrounded rectangle, so an empty one holds no point whatever pixels its edges round to.
bool CMBigCalView::Contains(const RectF& rc, POINT point)
{
    const RECT r = CBigCalLayoutParams::OuterPixels(rc);
    return rc.Width > 0.0f && rc.Height > 0.0f && point.x >= r.left && point.x < r.right && point.y >= r.top &&
           point.y < r.bottom;
}

SizeF CMBigCalView::Measure(const CString& text, const Gdiplus::Font* pFont) const
{
    // Before Bind the size is zero, so callers may measure without a layout.
    return m_pLayout != nullptr ? m_pLayout->TextSize(text, pFont) : SizeF(0.0f, 0.0f);
}

// Permissions can change while an arrow is held: the next tick in OnTimer reads them and stops
// stepping. The pressed mark itself is left alone.
void CMBigCalView::SetPermissions(bool bStepBack, bool bStepForward, bool bYearBack, bool bYearForward)
{
    m_arrows[kStepBack].bPermitted = bStepBack;
    m_arrows[kStepForward].bPermitted = bStepForward;
    m_arrows[kYearBack].bPermitted = bYearBack;
    m_arrows[kYearForward].bPermitted = bYearForward;
}

namespace {

// A single triangle of half-size g/2, or two of width and height g.
std::vector<std::array<PointF, 3>> Glyphs(const RectF& slot, float fMaxSize, bool bForward, bool bDouble)
{
    const float cx = slot.X + slot.Width / 2.0f;
    const float cy = slot.Y + slot.Height / 2.0f;
    // Half the slot's shorter side less 2 pixels, up to the maximum: a slot of 24 by 20 with a
    // maximum of 7 gives min(8, 7) = 7.
    const float g = std::min(std::min(slot.Width, slot.Height) / 2.0f - 2.0f, fMaxSize);
    const float dir = bForward ? -1.0f : 1.0f;   // mirrored about cx when pointing right
    std::vector<std::array<PointF, 3>> glyphs;
    if (!bDouble) {
        glyphs.push_back({PointF(cx - dir * g / 2.0f, cy), PointF(cx + dir * g / 2.0f, cy - g / 2.0f),
                          PointF(cx + dir * g / 2.0f, cy + g / 2.0f)});
    } else {
        // The two triangles meet at cx, so the pair is 2g wide and centred. With cx = 50 and g =
        // 6, the backward pair covers 44 to 50 and 50 to 56.
        glyphs.push_back({PointF(cx - dir * g, cy), PointF(cx, cy - g / 2.0f), PointF(cx, cy + g / 2.0f)});
        glyphs.push_back({PointF(cx, cy), PointF(cx + dir * g, cy - g / 2.0f), PointF(cx + dir * g, cy + g / 2.0f)});
    }
    return glyphs;
}

}  // namespace

// Needs a bound layout, since m_pLayout is read without a test, and m_rcGrid and m_strTitle must
// be set first. The band is narrowed step by step as arrows are placed, so the order of the blocks
// matters.
void CMBigCalView::LayoutFrameAndTitle()
{
    const CBigCalLayoutParams& l = *m_pLayout;
    m_rcInner = CBigCalLayoutParams::InnerArea(m_rcGrid, l.m_fGridFrameWidth + l.m_fGridPaddingX,
                                               l.m_fGridFrameWidth + l.m_fGridPaddingY);

    const SizeF text = Measure(m_strTitle, l.GetFont(CBigCalLayoutParams::kTitleFont));
    // An arrow's column is a tenth of the inner width in whole pixels: 305 gives 30, and an inset
    // of 2 leaves an arrow 26 wide.
    const float s = std::floor(m_rcInner.Width / 10.0f);
    const float fArrowWidth = s - 2.0f * l.m_fArrowInset;
    // With neither pair shown this height is 0, which also tells the end of this method to leave
    // the body uncut. The title's band still gets a height from its text.
    m_fBandHeight = (m_bSmallArrowsShown || m_bBigArrowsShown)
                        ? 2.0f * l.m_fTitlePaddingY + std::max(text.Height, 2.0f * l.m_fArrowMaxSize)
                        : 0.0f;
    const float fBand = std::max(m_fBandHeight, text.Height + 2.0f * l.m_fTitlePaddingY);
    m_rcBand = RectF(m_rcInner.X, m_rcInner.Y + l.m_fTitleGap, m_rcInner.Width, fBand);

    // Arrows that are not placed below keep this empty rectangle, and it is what makes drawing and
    // hit testing skip them.
    for (Arrow& arrow : m_arrows) {
        arrow.rc = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        arrow.glyphs.clear();
    }
    // Places one arrow at either end of the band, then takes both columns off it. For a band from
    // 0 to 300 with s = 30 and an inset of 2, the arrows cover 2 to 28 and 272 to 298, and the
    // band becomes 30 to 270.
    auto placePair = [&](int nBack, int nForward, bool bDouble) {
        const RectF back(m_rcBand.X + l.m_fArrowInset, m_rcBand.Y, fArrowWidth, m_fBandHeight);
        const RectF forward(m_rcBand.GetRight() + l.m_fArrowInset - s, m_rcBand.Y, fArrowWidth, m_fBandHeight);
        m_arrows[static_cast<size_t>(nBack)].rc = back;
        m_arrows[static_cast<size_t>(nForward)].rc = forward;
        m_arrows[static_cast<size_t>(nBack)].glyphs = Glyphs(back, l.m_fArrowMaxSize, false, bDouble);
        m_arrows[static_cast<size_t>(nForward)].glyphs = Glyphs(forward, l.m_fArrowMaxSize, true, bDouble);
        m_rcBand.X += s;
        m_rcBand.Width -= 2.0f * s;
    };
    // The year pair goes first to be outermost, because the second pair is placed in the band that
    // the first has narrowed.
    if (m_bBigArrowsShown)
        placePair(kYearBack, kYearForward, true);
    if (m_bSmallArrowsShown)
        placePair(kStepBack, kStepForward, false);
    for (Arrow& arrow : m_arrows)
        arrow.hit = CBigCalLayoutParams::OuterPixels(arrow.rc);
    m_rcBand.X += l.m_fArrowInset;
    m_rcBand.Width -= 2.0f * l.m_fArrowInset;
    m_rcTitleText = CentreInBand(m_rcBand, text);

    m_rcBody = m_rcInner;
    if (m_fBandHeight > 0.0f) {
        // Rounded up, so the body moves down by whole pixels and stays clear of the band: 24.5 + 3
        // + 2 * 2 = 31.5 cuts 32.
        const float fCut = std::ceil(m_fBandHeight + l.m_fPaddingY + 2.0f * l.m_fTitleGap);
        m_rcBody.Y += fCut;
        m_rcBody.Height -= fCut;
    }
}

void CMBigCalView::DrawFrameAndTitle(Graphics* g) const
{
    const CBigCalLayoutParams& l = *m_pLayout;
    DrawFramedBackground(g, m_rcGrid, false, l.m_fGridFrameWidth, l.m_fGridCornerRadius, l.m_grid.fill,
                         l.m_grid.frame);
    const CBigCalLayoutParams::Look& title = l.m_title[CBigCalLayoutParams::kNormal];
    if (m_rcBand.Width > 0.0f && m_rcBand.Height > 0.0f) {
        DrawFramedBackground(g, m_rcBand, false, l.m_fTitleFrameWidth, l.m_fTitleCornerRadius, title.fill,
                             title.frame);
        DrawPlacedText(g, m_strTitle, l.GetFont(CBigCalLayoutParams::kTitleFont), m_rcTitleText,
                       l.m_fTitleShadowOffset, title.text, title.shadow);
    }
    // Arrows take their looks from the title's table. A forbidden arrow is drawn disabled even
    // while it is still marked as pressed or hot.
    for (const Arrow& arrow : m_arrows) {
        if (arrow.rc.Width <= 0.0f || arrow.rc.Height <= 0.0f)
            continue;
        int nState = CBigCalLayoutParams::kNormal;
        if (!arrow.bPermitted)
            nState = CBigCalLayoutParams::kDisabled;
        else if (arrow.bPressed)
            nState = CBigCalLayoutParams::kPressed;
        else if (arrow.bHot)
            nState = CBigCalLayoutParams::kHot;
        const CBigCalLayoutParams::Look& look = l.m_title[static_cast<size_t>(nState)];
        DrawFramedBackground(g, arrow.rc, false, l.m_fTitleFrameWidth, l.m_fTitleCornerRadius, look.fill,
                             look.frame);
        const SolidBrush brush(Color(look.arrow));
        for (const auto& glyph : arrow.glyphs)
            g->FillPolygon(&brush, glyph.data(), 3);
    }
}

void CMBigCalView::DrawCell(Graphics* g, const CMBigCalBtn& cell, const CBigCalLayoutParams::Look& look,
                            float fFrame, float fRadius, const Gdiplus::Font* pFont, float fShadow,
                            bool bMarkFiles) const
{
    if (cell.m_strText.IsEmpty() || cell.m_rcCell.Width <= 0.0f || cell.m_rcCell.Height <= 0.0f)
        return;
    const CBigCalLayoutParams& l = *m_pLayout;
    // Pointers let the file colours replace parts of the look without copying gradients or
    // changing the caller's look.
    const CColorGradient* pFill = &look.fill;
    const CColorGradient* pFrame = &look.frame;
    ARGB text = look.text;
    ARGB shadow = look.shadow;
    if (bMarkFiles && m_pHost != nullptr && (cell.m_bHasPersonalFile || cell.m_bHasRaceFile)) {
        // A negative index means no checked box fits the day's files, and the day keeps the look
        // it was given. Otherwise the file colours replace that look entirely, including a hot or
        // pressed one.
        const int nBox = m_pHost->GetFilter().FirstCheckedOf(cell.m_bHasPersonalFile, cell.m_bHasRaceFile);
        if (nBox >= 0) {
            // The file type's colour fills the day: its number in the
            // pressed look's colours, made for a dark fill.
            pFill = &m_pHost->GetFilter().GetBox(nBox).m_gradient;
            pFrame = &l.m_day[CBigCalLayoutParams::kNormal].frame;
            text = l.m_day[CBigCalLayoutParams::kPressed].text;
            shadow = l.m_day[CBigCalLayoutParams::kPressed].shadow;
        }
    }
    const GraphicsState state = g->Save();
    g->SetClip(cell.m_rcCell, CombineModeIntersect);
    DrawFramedBackground(g, cell.m_rcCell, false, fFrame, fRadius, *pFill, *pFrame);
    DrawPlacedText(g, cell.m_strText, pFont,
                   RectF(cell.m_textOrigin.X, cell.m_textOrigin.Y, cell.m_textSize.Width, cell.m_textSize.Height),
                   fShadow, text, shadow);
    g->Restore(state);
}

void CMBigCalView::DrawPlacedText(Graphics* g, const CString& text, const Gdiplus::Font* pFont, const RectF& rcText,
                                  float fShadow, ARGB color, ARGB shadow) const
{
    if (pFont == nullptr)
        return;
    const SolidBrush main{Color(color)};
    const SolidBrush shade{Color(shadow)};
    // The text was already aligned during layout, so it is drawn from its near edge here. The
    // extra pixel keeps a slightly short measurement from cutting the last glyph.
    const RectF rc(rcText.X, rcText.Y, rcText.Width + 1.0f, rcText.Height);
    DrawTextWithShadow(g, text, *pFont, rc, fShadow, fShadow, m_pLayout->m_pNearFormat.get(), &main, &shade);
}

// Also finds arrows that are not permitted, so the caller has to test bPermitted itself, as
// PressArrow does.
int CMBigCalView::ArrowAt(POINT point) const
{
    for (int i = 0; i < kArrowCount; ++i) {
        const Arrow& arrow = m_arrows[static_cast<size_t>(i)];
        if (arrow.rc.Width > 0.0f && point.x >= arrow.hit.left && point.x < arrow.hit.right &&
            point.y >= arrow.hit.top && point.y < arrow.hit.bottom)
            return i;
    }
    return -1;
}

void CMBigCalView::ClearArrowMarks(bool bHot, bool bPressed)
{
    for (Arrow& arrow : m_arrows) {
        if (bHot)
            arrow.bHot = false;
        if (bPressed)
            arrow.bPressed = false;
    }
}

void CMBigCalView::RunStep(int nArrow)
{
    switch (nArrow) {
    case kYearBack: StepBackYear(); break;
    case kStepBack: StepBack(); break;
    case kStepForward: StepForward(); break;
    case kYearForward: StepForwardYear(); break;
    default: break;
    }
}

// Returns false for a forbidden arrow as well as for a miss. Old pressed marks are cleared first,
// so a single arrow repeats at a time. The timer starts after the first step.
bool CMBigCalView::PressArrow(POINT point)
{
    const int nArrow = ArrowAt(point);
    if (nArrow < 0 || !m_arrows[static_cast<size_t>(nArrow)].bPermitted)
        return false;
    ClearArrowMarks(false, true);
    m_arrows[static_cast<size_t>(nArrow)].bPressed = true;
    RunStep(nArrow);
    if (m_pHost != nullptr)
        m_pHost->StartArrowTimer(m_arrows[static_cast<size_t>(nArrow)].nTimerId, kRepeatMs);
    return true;
}

// Returns TRUE only when a step was made. A release clears bPressed without stopping the timer
// here, so a late tick finds the mark gone and steps nothing.
BOOL CMBigCalView::OnTimer(UINT_PTR nId)
{
    for (int i = 0; i < kArrowCount; ++i) {
        const Arrow& arrow = m_arrows[static_cast<size_t>(i)];
        if (arrow.nTimerId != nId)
            continue;
        if (!arrow.bPressed || !arrow.bPermitted)
            return FALSE;
        RunStep(i);
        return TRUE;
    }
    return FALSE;
}

// The order matters: Layout measures what SetPeriod has prepared, and the host hears of the change
// once the view is complete.
void CMBigCalView::ShowPeriod(const COleDateTime& date)
{
    SetPeriod(date);
    Layout();
    if (m_pHost != nullptr)
        m_pHost->NotifyViewChanged();
}

// Returns true only if another period was shown. The target is worked out from the period at the
// press, not from the current one, so dragging back to the start restores it and repeated moves do
// not add up.
bool CMBigCalView::DragScroll(int nDistance)
{
    if (!m_bDragArmed)
        return false;   // no press to measure from
    const int t = static_cast<int>(m_fDragStep);
    const int w = static_cast<int>(DragSlotWidth());
    const int d = std::abs(nDistance);
    COleDateTime target = m_periodAtPress;
    if (d >= t && w > 0) {
        // A column counts as passed t pixels before its full width. With t = 20 and w = 100, a
        // distance of 79 gives 0 columns, 80 gives 1 and 180 gives 2. The test on w above also
        // prevents a division by zero.
        const int n = (d + t) / w;
        target = DragTarget(nDistance < 0 ? -n : n);
    }
    // Held at the covered years, the period may not move: nothing to show.
    if (target == ShownPeriod())
        return false;
    ShowPeriod(target);
    return true;
}

// Records where the drag starts and which period was shown then; DragScroll measures from these.
// The mouse taken from the host here is given back in EndPress.
void CMBigCalView::ArmDrag(POINT point)
{
    m_bDragArmed = true;
    m_bDragged = false;
    m_nPressX = point.x;
    m_periodAtPress = ShownPeriod();
    if (m_pHost != nullptr)
        m_pHost->CaptureViewMouse();
}

// Returns true while a drag is armed, even if nothing scrolled, so the caller knows the move is
// taken. The distance is positive when the pointer has moved left of the press.
bool CMBigCalView::FollowDrag(POINT point)
{
    if (!m_bDragArmed)
        return false;
    const int nDistance = m_nPressX - point.x;
    const bool bScrolled = DragScroll(nDistance);
    // A press dragged past the step is no click, even where the period is
    // held at the covered years.
    if (bScrolled || std::abs(nDistance) >= std::max(1, static_cast<int>(m_fDragStep)))
        m_bDragged = true;
    return true;
}

// Ends either kind of press: an armed drag gives the mouse back, anything else releases the
// arrows. m_bDragged is reset here, so a caller that tells clicks from drags must read it before
// this call.
void CMBigCalView::EndPress()
{
    if (m_bDragArmed) {
        // Disarmed before the host is called, so a move that arrives during that call no longer
        // scrolls.
        m_bDragArmed = false;
        if (m_pHost != nullptr)
            m_pHost->RestoreViewMouse();
    } else {
        ClearArrowMarks(false, true);
    }
    m_bDragged = false;
}
