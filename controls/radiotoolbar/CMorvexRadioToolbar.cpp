/*
 * Mouse and timer handlers change the hover, pressed, selected and scroll state, the layout object
 * turns sizes and scroll offset into rectangles, and the drawing layers paint from both. The
 * layout reads the same button vector that the toolbar owns, so a change to the buttons has to be
 * followed by a recalculation before anything is hit-tested or drawn. Background and content are
 * kept as bitmaps: a state change drops the content bitmap, and the next draw builds it again.
 * Scrolling moves the buttons and their tooltip anchors together. Scroll timers are mostly ended
 * by a flag that the next tick obeys.
 */
#include "controls/radiotoolbar/CMorvexRadioToolbar.h"

#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexRadioToolbar, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexRadioToolbar, CMorvexControl)
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {

// Left and top edges count as inside, right and bottom as outside. A rectangle without width holds
// no point, which covers the zeroed scroll rectangles of a strip that fits.
BOOL InPixels(const RECT& rc, CPoint point)
{
    return rc.right > rc.left && point.x >= rc.left && point.x < rc.right && point.y >= rc.top && point.y < rc.bottom;
}

}  // namespace

// m_layout is declared before m_buttons, so the vector is not yet constructed when its address is
// passed. The layout's constructor may keep the pointer but must not read through it.
CMorvexRadioToolbar::CMorvexRadioToolbar() : CMorvexControl(""), m_layout(&m_buttons)
{
    m_pParams = &m_layout;
}

// The window is destroyed here, while the object is still a CMorvexRadioToolbar, so messages sent
// during destruction still meet this class's handlers. The buttons and their tooltips go before
// it.
CMorvexRadioToolbar::~CMorvexRadioToolbar()
{
    m_buttons.clear();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CMorvexRadioToolbar::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                              LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The base call comes first because the copy below reads m_pStyle and not the pStyle argument.
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    m_layout.CopyStyle(m_pStyle);
    m_layout.Recalculate();
    EnableSampleContent(bSample);
}

// A style can change sizes as well as colours, so the layout is fitted again, the tooltip anchors
// follow the buttons, and both cached bitmaps go.
void CMorvexRadioToolbar::ApplyStyle()
{
    m_layout.CopyStyle(m_pStyle);
    m_layout.Refit();
    MoveTooltips();
    DropBackgroundCache();
    DropContentCache();
}

void CMorvexRadioToolbar::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The old size is kept for the comparison at the end. The content bitmap is in the toolbar's
    // own coordinates, so a move without a change of size can go on using it.
    const int nWidth = m_layout.m_nDrawWidth;
    const int nHeight = m_layout.m_nDrawHeight;
    m_layout.FitToRect(pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    MoveTooltips();
    DropBackgroundCache();
    if (nWidth != m_layout.m_nDrawWidth || nHeight != m_layout.m_nDrawHeight)
        DropContentCache();
}

void CMorvexRadioToolbar::ResetContent()
{
    // Buttons hold plain pointers into m_pictures, so they are cleared before the bitmaps they
    // point at.
    m_buttons.clear();
    m_pictures.clear();
    m_pBackground.reset();
    // With a zero size, Recalculate leaves the background picture's rectangle empty.
    m_layout.m_backgroundPictureSize = SizeF(0.0f, 0.0f);
    // With no buttons no index may point at one, nor the old range stay.
    m_nHover = m_nPressed = m_nSelected = -1;
    m_layout.m_nFirstVisible = m_layout.m_nLastVisible = -1;
    m_bPressActive = FALSE;
    m_bBackPressed = m_bForwardPressed = m_bBackHovered = m_bForwardHovered = FALSE;
    m_bFirstRepeat = FALSE;
    // A running timer is not killed here: the flag makes its next tick stop it. Without a timer
    // the flag stays clear, as there is no tick to obey it.
    m_bStopRepeat = m_bTimerRunning;
    m_layout.m_fScrollOffset = 0.0f;
    // An empty strip asks for no mouse-leave message; SetButtons turns the tracking on again.
    m_bTrackLeave = FALSE;
    m_bShowSelectedTooltip = FALSE;
    m_layout.Recalculate();
    DropBackgroundCache();
    DropContentCache();
}

// Takes ownership of the button pictures and the background. The reset at the start deletes the
// bitmaps of the previous call, so a caller must not pass one of those again.
void CMorvexRadioToolbar::SetButtons(const RadioToolbarButton* pButtons, int nCount, Bitmap* pBackground,
                                     int nSelected)
{
    ResetContent();
    m_bTrackLeave = TRUE;
    m_bShowSelectedTooltip = TRUE;
    // A null array gives an empty strip whatever nCount says.
    for (int i = 0; pButtons != nullptr && i < nCount; ++i) {
        const RadioToolbarButton& spec = pButtons[i];
        auto pButton = std::make_unique<CRTBButton>();
        if (spec.pPicture != nullptr) {
            // The list owns the bitmap and the button only borrows it. Two entries must not share
            // one bitmap, or it would be deleted twice.
            m_pictures.emplace_back(spec.pPicture);
            pButton->m_pPicture = spec.pPicture;
            pButton->m_nPictureWidth = static_cast<int>(spec.pPicture->GetWidth());
            pButton->m_nPictureHeight = static_cast<int>(spec.pPicture->GetHeight());
        }
        pButton->m_nMessage = spec.nMessage;
        pButton->m_nParam = spec.nParam;
        pButton->m_bEnabled = spec.bEnabled;
        // Row 0 is the hover tooltip and row 1 the one of the selected button; DrawForegroundLayer
        // picks them by the same indices.
        const LPCTSTR texts[2][2] = {{spec.lpszHoverTitle, spec.lpszHoverText},
                                     {spec.lpszSelectedTitle, spec.lpszSelectedText}};
        // Tooltips are children of the toolbar's parent, so they can be made only once the toolbar
        // has a window and a parent. Otherwise the slots stay null, and their users check for
        // that.
        for (int k = 0; k < 2 && GetSafeHwnd() != nullptr && GetParent() != nullptr; ++k) {
            auto pTip = std::make_unique<CMorvexTooltip>();
            // A tooltip that can't be created leaves its slot null; the button itself is still
            // added.
            if (!pTip->CreateControlWindow(GetParent(), nullptr))
                continue;
            pTip->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
            pTip->SetText(texts[k][0] != nullptr ? texts[k][0] : "");
            pTip->SetBodyText(texts[k][1] != nullptr ? texts[k][1] : "");
            // Keeps the tooltip from painting until DrawForegroundLayer turns it on for the length
            // of one draw.
            pTip->SetFocusable(FALSE);
            pButton->m_pTooltips[k] = std::move(pTip);
        }
        m_buttons.push_back(std::move(pButton));
    }
    m_pBackground.reset(pBackground);
    if (m_pBackground)
        m_layout.m_backgroundPictureSize = SizeF(static_cast<float>(m_pBackground->GetWidth()),
                                                 static_cast<float>(m_pBackground->GetHeight()));
    // An index outside the new buttons means no selection: 5 with four buttons becomes -1.
    m_nSelected = nSelected >= 0 && nSelected < GetButtonCount() ? nSelected : -1;
    // Runs after the buttons and the background size are in place, since it reads both. The reset
    // put the scroll offset at 0, so the strip starts at its first button even if the selected one
    // lies further on.
    m_layout.Recalculate();
    MoveTooltips();
    DropBackgroundCache();
    DropContentCache();
}

// Two coordinate systems meet here. The view is in drawing coordinates, so the offset is taken off
// the point first; the hit rectangles already contain the offset and are compared with the point
// as it came. With an offset of 4 and a view starting at 20, client x 24 is the first one inside.
int CMorvexRadioToolbar::ButtonAt(POINT point) const
{
    const RectF& view = m_layout.m_rcView;
    const float x = static_cast<float>(point.x) - m_layout.m_fOffsetX;
    const float y = static_cast<float>(point.y) - m_layout.m_fOffsetY;
    if (!m_layout.HasVisibleRange() || x < view.X || x >= view.GetRight() || y < view.Y || y >= view.GetBottom())
        return -1;
    for (int i = m_layout.m_nFirstVisible; i <= m_layout.m_nLastVisible && i < GetButtonCount(); ++i) {
        const RECT& hit = m_buttons[static_cast<size_t>(i)]->m_rcHit;
        // Both ends count, so where two hit rectangles share an edge the lower index wins: with 0
        // to 40 and 40 to 80, x 40 is the first button. Height is not tested here, only against
        // the view above.
        if (point.x >= hit.left && point.x <= hit.right)
            return i;
    }
    return -1;
}

void CMorvexRadioToolbar::ScrollBy(float fDelta)
{
    // The clamp shortens the last step: at offset 190 with a limit of 200, a step of 30 ends at
    // 200. A further step changes nothing and returns early, so a timer ticking at the end of the
    // strip causes no redraw.
    const float fOffset = m_layout.ClampOffset(m_layout.m_fScrollOffset + fDelta);
    if (fOffset == m_layout.m_fScrollOffset)
        return;
    m_layout.m_fScrollOffset = fOffset;
    // Sizes don't depend on the offset, so placing the buttons is enough and a full recalculation
    // isn't needed.
    m_layout.PlaceButtons();
    MoveTooltips();
    DropContentCache();
}

// Button anchors are relative to the toolbar, tooltips to its parent, so the toolbar's window
// position is added. This has to run after each change of layout or scroll offset.
void CMorvexRadioToolbar::MoveTooltips()
{
    const LONG x = m_layout.m_rcWindow.left;
    const LONG y = m_layout.m_rcWindow.top;
    for (const auto& pButton : m_buttons) {
        for (const auto& pTip : pButton->m_pTooltips) {
            if (pTip)
                pTip->SetAnchor(x + pButton->m_anchor.x, y + pButton->m_anchor.y);
        }
    }
}

void CMorvexRadioToolbar::PostButtonCommand(int nIndex)
{
    const CRTBButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return;
    // The lParam is a plain pointer to this toolbar, so the toolbar has to live until the target
    // has handled the message.
    PostToTarget(pButton->m_nMessage, static_cast<WPARAM>(pButton->m_nParam), reinterpret_cast<LPARAM>(this));
    // Posted rather than sent, so the host collapses only after the current mouse handler has
    // returned.
    if (CWnd* pHost = GetOwnerWindow(); pHost != nullptr && pHost->GetSafeHwnd() != nullptr)
        pHost->PostMessage(WM_CTRL_HOST_COLLAPSE, 0, 0);
}

void CMorvexRadioToolbar::Redraw()
{
    DropContentCache();
}

// Keeps one timer at a time: a running timer with another id is killed first, while SetTimer with
// the same id replaces the old one and starts its period afresh.
void CMorvexRadioToolbar::StartTimer(UINT_PTR nId, UINT nPeriod)
{
    if (m_bTimerRunning && m_nTimerId != nId)
        KillTimer(m_nTimerId);
    SetTimer(nId, nPeriod, nullptr);
    m_nTimerId = nId;
    m_bTimerRunning = TRUE;
}

void CMorvexRadioToolbar::StopTimer()
{
    if (m_bTimerRunning)
        KillTimer(m_nTimerId);
    m_bTimerRunning = FALSE;
}

// --- Mouse ----------------------------------------------------------------------------------------

void CMorvexRadioToolbar::TrackLeave()
{
    // The request is not repeated while one is pending; OnMouseLeave clears m_bTracking. If the
    // request returns FALSE, the next mouse message tries again.
    if (m_bTrackLeave && !m_bTracking)
        m_bTracking = RequestMouseLeave();
}

void CMorvexRadioToolbar::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    // The old state is kept so that the content is redrawn only if this move changed something
    // visible.
    const BOOL bBackHovered = m_bBackHovered, bForwardHovered = m_bForwardHovered;
    const BOOL bBackPressed = m_bBackPressed, bForwardPressed = m_bForwardPressed;
    const int nHover = m_nHover;
    if (m_layout.m_bScrollNeeded && InPixels(m_layout.m_rcBackScrollPixels, point)) {
        m_nHover = -1;
        m_bBackHovered = TRUE;
        m_bForwardHovered = FALSE;
        // Cancels a stop that an earlier move or release asked for and no tick has obeyed yet;
        // otherwise the timer started below would end at its first tick.
        m_bStopRepeat = FALSE;
        // While the button is held, the press runs its own timer; restarting here would put the
        // hover period back in place of the repeat period.
        if (!m_bBackPressed)
            StartTimer(kHoverTimerId, kScrollPeriod);
    } else if (m_layout.m_bScrollNeeded && InPixels(m_layout.m_rcForwardScrollPixels, point)) {
        m_nHover = -1;
        m_bForwardHovered = TRUE;
        m_bBackHovered = FALSE;
        m_bStopRepeat = FALSE;
        if (!m_bForwardPressed)
            StartTimer(kHoverTimerId, kScrollPeriod);
    } else {
        m_nHover = ButtonAt(POINT{point.x, point.y});
        // Sliding off a scroll button ends its press too. Coming back with the mouse button still
        // down scrolls as a hover.
        m_bBackHovered = m_bForwardHovered = m_bBackPressed = m_bForwardPressed = FALSE;
        m_bStopRepeat = TRUE;
    }
    if (m_bPressActive) {
        // More than 6 pixels sideways turns the click into a drag, so the release selects nothing:
        // pressed at x 200, x 206 is still a click and x 207 is not.
        if (std::abs(point.x - m_pressPoint.x) > 6)
            m_nPressed = -1;
        // Measured from the press and not from the last move, so clamping loses no distance.
        // Pressed at x 200 with offset 50, a move to 170 gives 80, and a move to 260 gives -10,
        // clamped to 0.
        const float fOffset = m_layout.ClampOffset(m_fPressOffset + static_cast<float>(m_pressPoint.x - point.x));
        if (fOffset != m_layout.m_fScrollOffset) {
            m_layout.m_fScrollOffset = fOffset;
            m_layout.PlaceButtons();
            MoveTooltips();
            Redraw();
        }
    }
    if (nHover != m_nHover || bBackHovered != m_bBackHovered || bForwardHovered != m_bForwardHovered ||
        bBackPressed != m_bBackPressed || bForwardPressed != m_bForwardPressed)
        Redraw();
}

void CMorvexRadioToolbar::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    const BOOL bWasPressed = m_bBackPressed || m_bForwardPressed;
    const BOOL bBack = m_layout.m_bScrollNeeded && InPixels(m_layout.m_rcBackScrollPixels, point);
    const BOOL bForward = !bBack && m_layout.m_bScrollNeeded && InPixels(m_layout.m_rcForwardScrollPixels, point);
    if (bBack || bForward) {
        m_bBackPressed = bBack;
        m_bForwardPressed = bForward;
        m_nPressed = -1;
        // Makes the first tick after the press switch from the hover timer to the repeat timer.
        m_bFirstRepeat = TRUE;
        m_bStopRepeat = FALSE;
        StartTimer(kHoverTimerId, kScrollPeriod);
    } else {
        m_bBackPressed = m_bForwardPressed = FALSE;
        const int nHit = ButtonAt(POINT{point.x, point.y});
        const CRTBButton* pButton = GetButton(nHit);
        // A disabled button is treated like an empty spot: no press, no capture and no drag starts
        // on it.
        if (pButton != nullptr && pButton->m_bEnabled) {
            m_nPressed = nHit;
            // The offset and point of the press are the fixed origin from which OnMouseMove works
            // out the drag.
            m_fPressOffset = m_layout.m_fScrollOffset;
            m_pressPoint = POINT{point.x, point.y};
            m_bPressActive = TRUE;
            // With the capture the drag goes on when the pointer leaves the toolbar.
            CaptureMouse();
        } else {
            m_nPressed = -1;
        }
    }
    if (bWasPressed != (m_bBackPressed || m_bForwardPressed) || m_nPressed >= 0)
        Redraw();
}

void CMorvexRadioToolbar::OnLButtonUp(UINT, CPoint point)
{
    const int nHit = ButtonAt(POINT{point.x, point.y});
    // A click needs press and release on the same button, and the selected button posts nothing.
    // The test for nHit >= 0 matters because both indices are -1 after a press on empty space.
    if (nHit >= 0 && nHit == m_nPressed && nHit != m_nSelected) {
        PostButtonCommand(nHit);
        m_nSelected = nHit;
        Redraw();
    }
    m_nPressed = -1;
    // Only a press on a button took the capture, so only then is it given back.
    if (m_bPressActive) {
        m_bPressActive = FALSE;
        RestoreMouse();
    }
    const BOOL bWasPressed = m_bBackPressed || m_bForwardPressed;
    m_bBackPressed = m_bForwardPressed = FALSE;
    // Scrolling stops even if the pointer still rests on a scroll button. The next mouse move
    // there clears the flag and starts the hover timer.
    m_bStopRepeat = TRUE;
    if (bWasPressed)
        Redraw();
}

void CMorvexRadioToolbar::OnTimer(UINT_PTR)
{
    // A stop request comes before any scrolling, so no further step follows once the pointer has
    // left or the button was released.
    if (m_bStopRepeat && m_bTimerRunning) {
        StopTimer();
        m_bStopRepeat = FALSE;
        return;
    }
    if (m_bBackPressed || m_bBackHovered)
        ScrollBack();
    else if (m_bForwardPressed || m_bForwardHovered)
        ScrollForward();
    // After a press the first step comes after 20 ms and the later ones every 40 ms.
    if (m_bFirstRepeat) {
        StopTimer();
        StartTimer(kRepeatTimerId, kRepeatPeriod);
    }
    m_bFirstRepeat = FALSE;
}

void CMorvexRadioToolbar::OnMouseLeave()
{
    m_bTracking = FALSE;
    // Worked out before the flags are cleared, as afterwards nothing would tell whether the look
    // changed.
    const BOOL bAny = m_nHover >= 0 || m_nPressed >= 0 || m_bBackPressed || m_bForwardPressed || m_bBackHovered ||
                      m_bForwardHovered;
    // During a captured drag the pressed index stays, so a release back on that button can still
    // count as a click.
    if (!IsCapturingMouse())
        m_nHover = m_nPressed = -1;
    m_bBackPressed = m_bForwardPressed = m_bBackHovered = m_bForwardHovered = FALSE;
    m_bStopRepeat = TRUE;
    if (bAny)
        Redraw();
    Default();
}

// --- Drawing --------------------------------------------------------------------------------------------

void CMorvexRadioToolbar::DrawBackgroundLayer(Graphics* pGraphics)
{
    if (GetBackgroundCache() == nullptr) {
        const RectF& rc = m_layout.m_rcBackground;
        // Rounded up so that a fractional size keeps its last partial pixel: 200.4 wide gives 201
        // pixels.
        std::unique_ptr<Bitmap> pCache = NewBackgroundBitmap(static_cast<INT>(std::ceil(rc.Width)),
                                                             static_cast<INT>(std::ceil(rc.Height)));
        // On failure nothing is drawn and the cache stays empty, so the next draw tries again.
        if (!pCache)
            return;
        {
            // The inner block ends the Graphics object before the bitmap it draws on is handed
            // over.
            Graphics g(pCache.get());
            SetHighQualityRendering(&g);
            DrawFramedBackground(&g, rc, true, m_layout.m_fStyleFrameWidth, m_layout.m_fStyleCornerRadius,
                                 m_layout.m_background, m_layout.m_frame);
            const RectF& at = m_layout.m_rcBackgroundPicture;
            if (m_pBackground && m_layout.m_nBackgroundPictureMode != 1 && at.Width > 0.0f && at.Height > 0.0f)
                g.DrawImage(m_pBackground.get(), at);
        }
        // release() passes ownership of the bitmap to the cache.
        SetBackgroundCache(pCache.release());
    }
    DrawBackgroundCache(pGraphics);
}

void CMorvexRadioToolbar::DrawContentLayer(Graphics* pGraphics)
{
    const CRTBLayoutParams& l = m_layout;
    // The bitmap holds the look of one moment, with its hover, selection and scroll offset. The
    // handlers that change any of these have to drop it, or the old look stays on screen.
    if (GetContentCache() == nullptr) {
        std::unique_ptr<Bitmap> pCache = NewContentBitmap(static_cast<INT>(std::ceil(l.m_rcBackground.Width)),
                                                          static_cast<INT>(std::ceil(l.m_rcBackground.Height)));
        if (!pCache)
            return;
        {
            Graphics g(pCache.get());
            SetHighQualityRendering(&g);
            if (l.m_bScrollNeeded) {
                const RectF* rects[2] = {&l.m_rcBackScroll, &l.m_rcForwardScroll};
                const PointF* glyphs[2] = {l.m_backGlyph, l.m_forwardGlyph};
                const BOOL pressed[2] = {m_bBackPressed, m_bForwardPressed};
                const BOOL hot[2] = {m_bBackHovered, m_bForwardHovered};
                for (int k = 0; k < 2; ++k) {
                    // Pressed goes before hover. The result indexes the style arrays filled by
                    // CopyStyle: 0 plain, 1 hot, 2 pressed.
                    const int look = pressed[k] ? 2 : hot[k] ? 1 : 0;
                    DrawFramedBackground(&g, *rects[k], false, l.m_fScrollFrameWidth, l.m_fScrollCornerRadius,
                                         l.m_scrollFill[look], l.m_scrollFrame[look]);
                    SolidBrush glyph{Color(l.m_scrollGlyph[look])};
                    g.FillPolygon(&glyph, glyphs[k], 3);
                }
            }
            if (l.HasVisibleRange()) {
                // Set after the scroll buttons are drawn and before the picture buttons, so a
                // button scrolled halfway out doesn't paint over them.
                g.SetClip(l.m_rcView, CombineModeReplace);
                SolidBrush normal{Color(l.m_normalColor)};
                SolidBrush hover{Color(l.m_hoverColor)};
                SolidBrush selected{Color(l.m_selectedColor)};
                Pen hoverPen{Color(l.m_hoverColor), l.m_fButtonFrameWidth};
                Pen selectedPen{Color(l.m_selectedColor), l.m_fButtonFrameWidth};
                for (int i = l.m_nFirstVisible; i <= l.m_nLastVisible && i < GetButtonCount(); ++i) {
                    const CRTBButton& b = *m_buttons[static_cast<size_t>(i)];
                    const bool bSelected = i == m_nSelected;
                    // Selection goes before hover, so the selected button looks the same with the
                    // mouse over it.
                    const bool bHover = !bSelected && i == m_nHover;
                    const int nMode = bSelected ? l.m_nSelectedMode : bHover ? l.m_nHoverMode : 0;
                    // Mode 2 replaces the button's fill with the state's colour. In the other
                    // modes a selected or hovered button keeps the plain fill, if the style has
                    // one.
                    if ((bSelected || bHover) && nMode == 2)
                        g.FillRectangle(bSelected ? &selected : &hover, b.m_rcButton);
                    else if (l.m_nNormalFillMode == 0)
                        g.FillRectangle(&normal, b.m_rcButton);
                    const RectF& at = bSelected ? b.m_rcSelectedPicture : bHover ? b.m_rcHoverPicture
                                                                                 : b.m_rcNormalPicture;
                    // The source is the whole picture in pixels, stretched into the rectangle of
                    // the current state.
                    if (b.m_pPicture != nullptr && at.Width > 0.0f && at.Height > 0.0f)
                        g.DrawImage(b.m_pPicture, at, 0.0f, 0.0f, static_cast<REAL>(b.m_nPictureWidth),
                                    static_cast<REAL>(b.m_nPictureHeight), UnitPixel);
                    // Mode 3 outlines the button. m_rcFrame is inset by half the pen's width, so
                    // the line stays within the button.
                    if ((bSelected || bHover) && nMode == 3 && l.m_fButtonFrameWidth > 0.0f)
                        g.DrawRectangle(bSelected ? &selectedPen : &hoverPen, b.m_rcFrame);
                }
                g.ResetClip();
            }
        }
        SetContentCache(pCache.release());
    }
    pGraphics->DrawImage(GetContentCache(), 0, 0);
}

void CMorvexRadioToolbar::DrawForegroundLayer(Graphics* pGraphics)
{
    const CRTBLayoutParams& l = m_layout;
    if (!l.m_bShowTooltips || !l.HasVisibleRange())
        return;
    // Also proves that GetButton returns a button, which show relies on without checking. A button
    // scrolled out of the range gets no tooltip.
    auto visible = [&](int i) { return i >= l.m_nFirstVisible && i <= l.m_nLastVisible && GetButton(i) != nullptr; };
    auto show = [&](int i, int k) {
        CMorvexTooltip* pTip = GetButton(i)->m_pTooltips[k].get();
        if (pTip == nullptr)
            return;
        // Only a shown tooltip paints.
        pTip->SetFocusable(TRUE);
        pTip->Draw(pGraphics, TRUE, CTRL_LAYER_FOREGROUND);
        pTip->SetFocusable(FALSE);
    };
    // The tooltips lie in the parent's coordinates.
    Matrix mine;
    pGraphics->GetTransform(&mine);
    // The anchors contain the toolbar's position in its parent, so drawing them under the
    // toolbar's own transform would add that position twice.
    if (Matrix* pCaller = m_layout.GetSavedTransform())
        pGraphics->SetTransform(pCaller);
    // The selected button's tooltip stays up, and a second one joins it when another button is
    // hovered. In the other branch only the hovered button gets one.
    if (m_bShowSelectedTooltip && m_nSelected >= 0) {
        if (visible(m_nSelected))
            show(m_nSelected, 1);
        if (visible(m_nHover) && m_nHover != m_nSelected)
            show(m_nHover, 0);
    } else if (visible(m_nHover)) {
        show(m_nHover, m_nHover == m_nSelected && !m_bShowSelectedTooltip ? 1 : 0);
    }
    // Puts the toolbar's transform back for whatever is drawn next.
    pGraphics->SetTransform(&mine);
}
