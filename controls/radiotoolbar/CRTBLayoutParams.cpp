/*
 * Turns style values and the strip's size into the rectangles the toolbar draws and hit-tests
 * with. Style values are kept unscaled; a recalculation multiplies them by the current scale and
 * works out all that doesn't depend on scrolling. It ends by placing the buttons horizontally,
 * which is also the one step a change of scroll offset needs. Drawing rectangles are relative to
 * the strip, while hit rectangles and tooltip anchors include the offset and are whole pixels.
 */
#include "controls/radiotoolbar/CRTBLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Keeps a picture from growing beyond its button: a scale of 1.4 becomes 1.
float Limited(float f)
{
    return std::clamp(f, 0.0f, 1.0f);
}

// Rounds outwards, so a partly covered pixel belongs to the rectangle: 10.3 to 30.3 becomes 10 to
// 31.
RECT Pixels(const RectF& rc, float dx, float dy)
{
    return RECT{static_cast<LONG>(std::floor(rc.X + dx)), static_cast<LONG>(std::floor(rc.Y + dy)),
                static_cast<LONG>(std::ceil(rc.GetRight() + dx)), static_cast<LONG>(std::ceil(rc.GetBottom() + dy))};
}

}  // namespace

void CRTBLayoutParams::CopyStyle(const CMOMVX_ControlStyle* pStyle)
{
    m_pStyle = pStyle;
    // Without a style the values of the previous one stay in force.
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    // The record's names: Border for the frames, Margin for the padding,
    // Image for the pictures, Hot for hover and Arrow for the scroll buttons.
    const CColorStyleValues v(pStyle);
    m_fStyleCornerRadius = v.Float("CornerRadius");
    m_fStyleFrameWidth = v.Float("BorderWidth");
    m_fStylePaddingX = v.Float("MarginX");
    m_fStylePaddingY = v.Float("MarginY");
    m_background = v.Gradient("BackgroundGradient");
    m_frame = v.Gradient("BorderGradient");
    // The default 1 is the mode in which no background picture is drawn.
    m_nBackgroundPictureMode = v.Int("ImageMode", 1);
    m_fStyleButtonWidth = v.Float("ButtonWidth");
    m_fStyleButtonHeight = v.Float("ButtonHeight");
    m_fStyleButtonFrameWidth = v.Float("OutlineWidth");
    m_fStyleSpacing = v.Float("ButtonSpacing");
    // Zero means that plain buttons are filled with their colour; any other value leaves them
    // unfilled.
    m_nNormalFillMode = v.Int("TransparentButtons", 0);
    m_normalColor = v.Color("ButtonColor", 0);
    m_fNormalScale = Limited(v.Float("ImageScale", 1.0f));
    m_nHoverMode = v.Int("HotMode", 0);
    m_hoverColor = v.Color("HotColor", 0);
    m_fHoverScale = Limited(v.Float("HotImageScale", 1.0f));
    m_nSelectedMode = v.Int("SelectedMode", 0);
    m_selectedColor = v.Color("SelectedColor", 0);
    m_fSelectedScale = Limited(v.Float("SelectedImageScale", 1.0f));
    m_bShowTooltips = v.Int("ShowTooltips", 0) != 0;
    // The order is fixed, because Recalculate reads m_fStyleScroll by index: 0 is the gap and 5
    // the glyph size.
    const char* scroll[6] = {"ArrowGap", "ArrowMarginY", "ArrowButtonWidth", "ArrowCornerRadius", "ArrowBorderWidth",
                             "ArrowSize"};
    for (int i = 0; i < 6; ++i)
        m_fStyleScroll[i] = v.Float(scroll[i]);
    const char* looks[3] = {"", "Hot", "Pressed"};
    for (int i = 0; i < 3; ++i) {
        // A CString so that + can join it with the literals: index 1 reads "ArrowHotGradient",
        // index 2 "ArrowPressedGradient".
        const CString look = looks[i];
        m_scrollFill[i] = v.Gradient("Arrow" + look + "Gradient");
        m_scrollFrame[i] = v.Gradient("Arrow" + look + "BorderGradient");
        m_scrollGlyph[i] = v.Color("Arrow" + look + "Color", 0xFF000000);
    }
}

// Needed after any change of style, size, buttons or background picture. The steps build on each
// other: scaled sizes, content area, view, then buttons.
void CRTBLayoutParams::Recalculate()
{
    const float s = m_fScale;
    m_fCornerRadius = m_fStyleCornerRadius * s;
    m_fFrameWidth = m_fStyleFrameWidth * s;
    m_fPaddingX = m_fStylePaddingX * s;
    m_fPaddingY = m_fStylePaddingY * s;
    m_fButtonWidth = m_fStyleButtonWidth * s;
    m_fButtonHeight = m_fStyleButtonHeight * s;
    m_fButtonFrameWidth = m_fStyleButtonFrameWidth * s;
    m_fHalfFrame = m_fButtonFrameWidth / 2.0f;
    m_fSpacing = m_fStyleSpacing * s;
    m_fScrollGap = m_fStyleScroll[0] * s;
    m_fScrollInset = m_fStyleScroll[1] * s;
    m_fScrollWidth = m_fStyleScroll[2] * s;
    m_fScrollCornerRadius = m_fStyleScroll[3] * s;
    m_fScrollFrameWidth = m_fStyleScroll[4] * s;
    m_fScrollGlyphSize = m_fStyleScroll[5] * s;

    const float scales[3] = {m_fNormalScale, m_fHoverScale, m_fSelectedScale};
    for (int i = 0; i < 3; ++i) {
        const float k = scales[i];
        // Centres the scaled picture within the button: scale 0.5 in an 80 by 60 button gives 40
        // by 30 at (20, 15).
        m_pictureAt[i] = RectF((1.0f - k) / 2.0f * m_fButtonWidth, (1.0f - k) / 2.0f * m_fButtonHeight,
                               k * m_fButtonWidth, k * m_fButtonHeight);
    }
    const float W = m_fDrawWidth;
    const float H = m_fDrawHeight;
    m_rcBackground = RectF(0.0f, 0.0f, W, H);
    // Frame and padding come off both sides: with frame 1, padding 4 and width 300, the content
    // starts at 5 and is 290 wide.
    m_rcContent = RectF(m_fFrameWidth + m_fPaddingX, m_fFrameWidth + m_fPaddingY,
                        W - 2.0f * (m_fPaddingX + m_fFrameWidth), H - 2.0f * (m_fPaddingY + m_fFrameWidth));
    const RectF& c = m_rcContent;
    m_rcBackgroundPicture = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (m_backgroundPictureSize.Width > 0.0f && m_backgroundPictureSize.Height > 0.0f) {
        // Mode 2 fits the picture into the content area with its proportions kept, mode 3
        // stretches it over the area. In other modes the rectangle stays empty.
        if (m_nBackgroundPictureMode == 2) {
            m_rcBackgroundPicture = RectF(0.0f, 0.0f, m_backgroundPictureSize.Width, m_backgroundPictureSize.Height);
            FitRectKeepAspect(m_rcBackgroundPicture, c);
        } else if (m_nBackgroundPictureMode == 3) {
            m_rcBackgroundPicture = c;
        }
    }
    const int n = ButtonCount();
    const float fn = static_cast<float>(n);
    // n buttons have n - 1 gaps: five of 60 with spacing 8 take 332. Zero buttons are handled
    // apart, as the formula would give a negative width.
    m_fTotalWidth = n == 0 ? 0.0f : std::ceil(fn * m_fButtonWidth + (fn - 1.0f) * m_fSpacing);
    m_fTotalHeight = n == 0 ? 0.0f : std::ceil(m_fButtonHeight);
    // Buttons that fit exactly need no scrolling.
    m_bScrollNeeded = c.Width < m_fTotalWidth;
    if (m_bScrollNeeded) {
        m_rcBackScroll = RectF(c.X, c.Y + m_fScrollInset, m_fScrollWidth, c.Height - 2.0f * m_fScrollInset);
        m_rcForwardScroll = RectF(c.GetRight() - m_fScrollWidth, m_rcBackScroll.Y, m_fScrollWidth, m_rcBackScroll.Height);
        // The view loses a scroll button and a gap at each end: content from 5, 290 wide, with 20
        // and 5 leaves a view from 30, 240 wide.
        m_rcView = RectF(c.X + m_fScrollWidth + m_fScrollGap, c.Y, c.Width - 2.0f * (m_fScrollWidth + m_fScrollGap),
                         c.Height);
        m_rcBackScrollPixels = Pixels(m_rcBackScroll, m_fOffsetX, m_fOffsetY);
        m_rcForwardScrollPixels = Pixels(m_rcForwardScroll, m_fOffsetX, m_fOffsetY);
    } else {
        m_rcBackScroll = m_rcForwardScroll = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        m_rcBackScrollPixels = m_rcForwardScrollPixels = RECT{0, 0, 0, 0};
        m_rcView = c;
    }
    // Sets what scrolling doesn't change; the horizontal positions follow in PlaceButtons.
    for (int i = 0; i < n; ++i) {
        CRTBButton& b = *(*m_pButtons)[static_cast<size_t>(i)];
        b.m_rcButton.Y = c.Y;
        b.m_rcButton.Width = m_fButtonWidth;
        b.m_rcButton.Height = m_fButtonHeight;
        b.m_rcFrame = RectF(0.0f, c.Y + m_fHalfFrame, m_fButtonWidth - m_fButtonFrameWidth,
                            m_fButtonHeight - m_fButtonFrameWidth);
        b.m_rcHit.top = static_cast<LONG>(std::floor(c.Y + m_fOffsetY));
        b.m_rcHit.bottom = static_cast<LONG>(std::ceil(c.Y + m_fOffsetY + m_fButtonHeight));
    }
    m_nTooltipAnchorY = static_cast<int>(std::floor(m_fOffsetY + m_fFrameWidth + m_fPaddingY + m_fButtonHeight / 2.0f));

    const RectF* buttons[2] = {&m_rcBackScroll, &m_rcForwardScroll};
    PointF* glyphs[2] = {m_backGlyph, m_forwardGlyph};
    for (int k = 0; k < 2; ++k) {
        const RectF& b = *buttons[k];
        // The glyph shrinks if the scroll button's inside, without its frame, is smaller than the
        // style's size.
        const float size = std::min(std::min(b.Width, b.Height) - 2.0f * m_fScrollFrameWidth, m_fScrollGlyphSize);
        const float half = size / 2.0f;
        const float cx = b.X + b.Width / 2.0f;
        const float cy = b.Y + b.Height / 2.0f;
        PointF* p = glyphs[k];
        // The tip points left for the back button and right for the forward one: around centre 15
        // with half 4, the back tip is at 11 and its base at 19.
        const float tip = k == 0 ? -half : half;
        p[0] = PointF(cx + tip, cy);
        p[1] = PointF(cx - tip, cy - half);
        p[2] = PointF(cx - tip, cy + half);
    }
    // Comes last because it reads the view, the total width and each button's Y.
    PlaceButtons();
}

float CRTBLayoutParams::ClampOffset(float fOffset) const
{
    // Total 332 in a view of 240 allows offsets from 0 to 92. The inner max keeps the upper bound
    // from falling below 0, which std::clamp does not permit.
    return std::clamp(fOffset, 0.0f, std::max(0.0f, m_fTotalWidth - m_rcView.Width));
}

void CRTBLayoutParams::PlaceButtons()
{
    // Clamped again because the strip may have grown, or lost buttons, since the offset was set.
    m_fScrollOffset = ClampOffset(m_fScrollOffset);
    // Buttons that fit are centred: 332 in a view of 400 start 34 from its left edge.
    m_fButtonsLeft = m_bScrollNeeded ? m_rcView.X - m_fScrollOffset
                                     : m_rcView.X + (m_rcView.Width - m_fTotalWidth) / 2.0f;
    const int n = ButtonCount();
    int nFirst = -1, nLast = -1;
    for (int i = 0; i < n; ++i) {
        CRTBButton& b = *(*m_pButtons)[static_cast<size_t>(i)];
        const float x = m_fButtonsLeft + static_cast<float>(i) * (m_fButtonWidth + m_fSpacing);
        b.m_rcButton.X = x;
        b.m_rcFrame.X = x + m_fHalfFrame;
        RectF* pictures[3] = {&b.m_rcNormalPicture, &b.m_rcHoverPicture, &b.m_rcSelectedPicture};
        for (int k = 0; k < 3; ++k)
            *pictures[k] = RectF(x + m_pictureAt[k].X, b.m_rcButton.Y + m_pictureAt[k].Y, m_pictureAt[k].Width,
                                 m_pictureAt[k].Height);
        b.m_rcHit.left = static_cast<LONG>(std::floor(x + m_fOffsetX));
        b.m_rcHit.right = static_cast<LONG>(std::ceil(x + m_fOffsetX + m_fButtonWidth));
        // The step is rounded down before it is multiplied, so the anchors stand at equal
        // whole-pixel distances.
        b.m_anchor.x = static_cast<LONG>(std::floor(m_fButtonsLeft + m_fOffsetX + m_fButtonWidth / 2.0f)) +
                       i * static_cast<LONG>(std::floor(m_fSpacing + m_fButtonWidth));
        b.m_anchor.y = m_nTooltipAnchorY;
        // The range runs from the first button reaching the view's left edge to the one before the
        // first that starts at or past its right edge. With the view from 30 to 270, buttons of 60
        // and spacing 8, offset 0 puts the fifth at 302, so the range is 0 to 3.
        if (nFirst < 0 && x + m_fButtonWidth >= m_rcView.X)
            nFirst = i;
        if (nFirst >= 0 && nLast < 0 && x >= m_rcView.GetRight())
            nLast = i - 1;
    }
    // No button started past the right edge, so the range runs to the last one. In the same
    // example, offset 92 gives 1 to 4.
    if (nFirst >= 0 && nLast < 0)
        nLast = n - 1;
    if (n == 0) {
        // No buttons: no range to draw, hit or show tooltips of.
        m_nFirstVisible = m_nLastVisible = -1;
    } else if (nFirst >= 0 && nLast >= nFirst) {
        m_nFirstVisible = nFirst;
        m_nLastVisible = nLast;
    }
}
