/*
 * Turns the values of a style and the control's rectangle into the geometry, font and colours the
 * control draws with. ApplyStyle loads the style into m_values, a fit sets the scale and calls
 * Recalculate, and LayoutText shrinks the text where needed and places each item. m_values stays
 * unscaled, and the scaled fields are computed from it each time, so repeated resizing adds up no
 * rounding. The item list measures with the font and paddings held here, so each change of these
 * must be followed by a new Measure before the items are placed.
 */
#include "controls/static/CStaticLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/static/CMorvexStatic.h"
#include "controls/static/CMorvexStaticArray.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Gdiplus;

namespace {

// A shrunk text is measured again; what is left over by this much fits.
constexpr float kFitSlack = 0.01f;
// Text measures are not quite proportional to the font size: a few more
// rounds take what the first shrink left over.
constexpr int kShrinkRounds = 4;
// Floor for the font size, so that a tiny box or scale never asks for a font of size zero.
constexpr float kSmallestFont = 0.5f;

// The value of that name where the record holds it as T; the target keeps
// its value otherwise.
template <class T, class Target>
void Take(const CMOMVX_ControlStyle& style, LPCSTR lpszName, Target& target)
{
    // The definition may name more fields than the record has values, so the index is checked
    // against both ends.
    const int nIndex = style.GetRecordDef().IndexOf(lpszName);
    if (nIndex < 0 || nIndex >= style.GetValueCount())
        return;
    // get_if answers null when the value is held as another type, and the target then keeps its
    // default.
    if (const T* pValue = std::get_if<T>(&style.GetValue(nIndex)))
        target = static_cast<Target>(*pValue);
}

void TakeSwitch(const CMOMVX_ControlStyle& style, LPCSTR lpszName, BOOL& bTarget)
{
    // The record holds switches as integers. Starting from the current value keeps it when the
    // name is missing, and any value but 0 counts as on.
    std::int32_t nValue = bTarget ? 1 : 0;
    Take<std::int32_t>(style, lpszName, nValue);
    bTarget = nValue != 0 ? TRUE : FALSE;
}

// The result can be negative: a width of 4 inset by 3 becomes -2. Callers therefore test for a
// positive size before they draw or divide.
RectF Inset(const RectF& rect, float dx, float dy)
{
    return RectF(rect.X + dx, rect.Y + dy, rect.Width - 2.0f * dx, rect.Height - 2.0f * dy);
}

// Where something of that length goes in a span by the alignment; an
// alignment of no known value answers the old place.
float Align(int nAlignment, float fStart, float fSpan, float fLength, float fOld)
{
    // With start 5, span 100 and length 40 the answers are 5, 35 and 65. A length of 120 centred
    // starts at -5 and hangs over equally on both sides.
    switch (nAlignment) {
    case STATIC_ALIGN_NEAR:
        return fStart;
    case STATIC_ALIGN_CENTRE:
        return fStart + (fSpan - fLength) / 2.0f;
    case STATIC_ALIGN_FAR:
        return fStart + fSpan - fLength;
    default:
        return fOld;
    }
}

}  // namespace

// --- Style values --------------------------------------------------------------------

StaticStyleValues::StaticStyleValues()
    : textFont{}
{
    // A negative height means the height of the characters, without the internal leading of the
    // cell.
    textFont.lfHeight = -11;
    textFont.lfWeight = FW_BOLD;
    // The copy stops one short of the field, and the zeroed structure supplies the terminator.
    std::strncpy(textFont.lfFaceName, "Tahoma", LF_FACESIZE - 1);
}

void StaticStyleValues::ReadFrom(const CMOMVX_ControlStyle& style)
{
    TakeSwitch(style, "ScaleWithSize", bScaleWithSize);
    Take<float>(style, "MarginX", fMarginX);
    Take<float>(style, "MarginY", fMarginY);
    Take<float>(style, "BorderWidth", fBorderWidth);
    Take<float>(style, "CornerRadius", fCornerRadius);
    Take<std::int32_t>(style, "ImageMode", nImageMode);
    Take<CColorGradient>(style, "BackgroundGradient", background);
    Take<CColorGradient>(style, "BorderGradient", border);
    Take<std::int32_t>(style, "VerticalAlignment", nVerticalAlignment);
    Take<std::int32_t>(style, "HorizontalAlignment", nHorizontalAlignment);
    Take<float>(style, "ItemPaddingX", fItemPaddingX);
    Take<float>(style, "ItemPaddingY", fItemPaddingY);
    Take<float>(style, "ItemSpacing", fItemSpacing);
    Take<LOGFONT>(style, "TextFont", textFont);
    Take<std::int32_t>(style, "TextColor", textColor);
    Take<std::int32_t>(style, "ShadowColor", shadowColor);
    Take<float>(style, "ShadowOffsetX", fShadowOffsetX);
    Take<float>(style, "ShadowOffsetY", fShadowOffsetY);
    TakeSwitch(style, "OverlayVisible", bOverlayVisible);
    Take<CColorGradient>(style, "OverlayGradient", overlay);
    Take<std::int32_t>(style, "OverlayLeft", nOverlayLeft);
    Take<std::int32_t>(style, "OverlayTop", nOverlayTop);
    Take<std::int32_t>(style, "OverlayRight", nOverlayRight);
    Take<std::int32_t>(style, "OverlayBottom", nOverlayBottom);
}

// --- Layout ------------------------------------------------------------------------------

CStaticLayoutParams::CStaticLayoutParams(CMorvexStatic* pControl, CMorvexStaticArray* pItems)
    : m_pItems(pItems)
    , m_pControl(pControl)
    , m_pTextBrush(std::make_unique<SolidBrush>(Color(0xFFFFFFFF)))
    , m_pShadowBrush(std::make_unique<SolidBrush>(Color(0xFFFFFFFF)))
    , m_pTextClip(std::make_unique<Region>())
    // Each line is drawn in its own measured rectangle: no wrapping, which
    // a hair of difference in measuring could cause.
    , m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    // This matters for an item with line breaks: its shorter lines are centred within its widest
    // one, whatever the horizontal alignment of the block.
    m_pFormat->SetAlignment(StringAlignmentCenter);
}

CStaticLayoutParams::~CStaticLayoutParams() = default;

int CStaticLayoutParams::GetThemeId() const
{
    return m_pControl != nullptr ? m_pControl->GetThemeId() : 0;
}

void CStaticLayoutParams::MakeFont(float fSize)
{
    // The stored size is the one after the floor. UnitWorld makes it a size in drawing units, not
    // points.
    m_fCurrentFontSize = std::max(fSize, kSmallestFont);
    m_pFont = std::make_unique<Font>(m_strFace.GetString(), m_fCurrentFontSize, m_nFontStyle, UnitWorld);
}

void CStaticLayoutParams::ApplyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    m_pStyle = pStyle;
    // Has to precede the font size, which is worked out with this graphics.
    SetMeasure(pMeasure);
    // Starts from fresh defaults, so a value missing in the new style does not survive from the
    // previous one.
    m_values = StaticStyleValues();
    if (pStyle != nullptr) {
        m_values.ReadFrom(*pStyle);
        StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    }
    const LOGFONT& logFont = m_values.textFont;
    m_fFontSize = GetFontSizeFromLogFont(GetMeasure(), &logFont);
    // A graphics that cannot measure still leaves a readable size.
    if (!(m_fFontSize > 0.0f))
        m_fFontSize = static_cast<float>(std::abs(logFont.lfHeight));
    if (!(m_fFontSize > 0.0f))
        m_fFontSize = 11.0f;
    m_strFace = logFont.lfFaceName;
    m_nFontStyle = FontStyleFromLogFont(logFont);
    MakeFont(m_fFontSize);
    m_fShrink = 1.0f;

    // These are the unscaled design values. The Refit that the control runs after this call brings
    // them to the current scale.
    m_fMarginX = m_values.fMarginX;
    m_fMarginY = m_values.fMarginY;
    m_fBorderWidth = m_values.fBorderWidth;
    m_fCornerRadius = m_values.fCornerRadius;
    m_fItemPaddingX = m_values.fItemPaddingX;
    m_fItemPaddingY = m_values.fItemPaddingY;
    m_fItemSpacing = m_values.fItemSpacing;
    m_fShadowOffsetX = m_values.fShadowOffsetX;
    m_fShadowOffsetY = m_values.fShadowOffsetY;
    m_bOverlayShown = m_values.bOverlayVisible;
    m_rcOverlay = RectF(static_cast<REAL>(m_values.nOverlayLeft), static_cast<REAL>(m_values.nOverlayTop),
                        static_cast<REAL>(m_values.nOverlayRight - m_values.nOverlayLeft),
                        static_cast<REAL>(m_values.nOverlayBottom - m_values.nOverlayTop));
    // Recalculate touches neither this gradient nor the brushes, so a colour the owner has put in
    // them lasts until the next style.
    m_backgroundGradient = m_values.background;
    m_pTextBrush->SetColor(Color(m_values.textColor));
    m_pShadowBrush->SetColor(Color(m_values.shadowColor));
}

// A font of 11 at scale 2 gives 22 with the scale switch on and 11 with it off.
float CStaticLayoutParams::GetUnshrunkFontSize() const
{
    return m_values.bScaleWithSize && m_fScale > 0.0f ? m_fFontSize * m_fScale : m_fFontSize;
}

// fFactor is the total shrink, not a further step: everything is computed from the style's values,
// so calling twice with 0.5 still gives half. The measured items are out of date afterwards until
// Measure runs.
void CStaticLayoutParams::ApplyTextScale(float fFactor)
{
    const float s = m_fScale;
    const float fShadowScale = m_values.bScaleWithSize ? s : 1.0f;
    if (m_pFont == nullptr || GetUnshrunkFontSize() * fFactor != m_fCurrentFontSize)
        MakeFont(GetUnshrunkFontSize() * fFactor);
    // Paddings and spacing follow the scale even when the font does not. At scale 2 and factor 0.5
    // a padding of 4 stays 4, while without the switch a shadow offset of 1 becomes 0.5.
    m_fItemPaddingX = m_values.fItemPaddingX * s * fFactor;
    m_fItemPaddingY = m_values.fItemPaddingY * s * fFactor;
    m_fItemSpacing = m_values.fItemSpacing * s * fFactor;
    m_fShadowOffsetX = m_values.fShadowOffsetX * fShadowScale * fFactor;
    m_fShadowOffsetY = m_values.fShadowOffsetY * fShadowScale * fFactor;
    m_fShrink = fFactor;
}

void CStaticLayoutParams::Recalculate()
{
    const float s = m_fScale;
    // Without the switch, border and corner radius keep the design values ApplyStyle gave them,
    // while the margins below scale in either case.
    if (m_values.bScaleWithSize) {
        m_fBorderWidth = m_values.fBorderWidth * s;
        m_fCornerRadius = m_values.fCornerRadius * s;
    }
    m_fMarginX = m_values.fMarginX * s;
    m_fMarginY = m_values.fMarginY * s;
    // The font, paddings, spacing and shadow unshrunk: the next layout of
    // the text shrinks them again where it has to.
    ApplyTextScale(1.0f);

    // The overlay is given in design coordinates and stretched separately in each direction. With
    // a design of 200 x 50 drawn at 400 x 50, left 20 and right 120 become left 40 and width 200,
    // and the height is unchanged. A design size of 0 collapses it.
    const float fx = m_fDesignWidth > 0.0f ? m_fDrawWidth / m_fDesignWidth : 0.0f;
    const float fy = m_fDesignHeight > 0.0f ? m_fDrawHeight / m_fDesignHeight : 0.0f;
    m_rcOverlay = RectF(static_cast<REAL>(m_values.nOverlayLeft) * fx, static_cast<REAL>(m_values.nOverlayTop) * fy,
                        static_cast<REAL>(m_values.nOverlayRight - m_values.nOverlayLeft) * fx,
                        static_cast<REAL>(m_values.nOverlayBottom - m_values.nOverlayTop) * fy);

    // Whole pixels, so that the frame and the bitmap RenderBackground creates for it have the same
    // size.
    m_rcFrame = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    const RectF inner = Inset(m_rcFrame, m_fBorderWidth, m_fBorderWidth);
    m_rcPicture = RectF();
    // PlacePicture divides by the inner height, so a box without area must not reach it.
    if (HasPictureToDraw() && inner.Width > 0.0f && inner.Height > 0.0f)
        PlacePicture(inner);
    // A frame 100 wide with border 2 and margin 5 leaves a text box 86 wide that starts at 7.
    m_rcTextBox = Inset(inner, m_fMarginX, m_fMarginY);
}

BOOL CStaticLayoutParams::HasPictureToDraw() const
{
    return m_pPicture != nullptr && m_values.nImageMode != STATIC_IMAGE_NONE;
}

void CStaticLayoutParams::PlacePicture(const RectF& inner)
{
    float w = static_cast<float>(m_pPicture->GetWidth());
    float h = static_cast<float>(m_pPicture->GetHeight());
    float dx = 0.0f;
    float dy = 0.0f;
    if (w > 0.0f && h > 0.0f) {
        // This mode only makes pictures smaller: one that fits the box keeps its size and is
        // centred.
        if (m_values.nImageMode == STATIC_IMAGE_FIT) {
            if (inner.Width < w || inner.Height < h) {
                // Shrunk to the box, its aspect kept, centred the other way.
                if (inner.Width / inner.Height < w / h) {
                    // The height is computed while w is still the original width. A 200 x 100
                    // picture in a 100 x 100 box becomes 100 x 50, placed 25 down.
                    h = h * inner.Width / w;
                    w = inner.Width;
                    dy = (inner.Height - h) / 2.0f;
                } else {
                    w = w * inner.Height / h;
                    h = inner.Height;
                    dx = (inner.Width - w) / 2.0f;
                }
            } else {
                dx = (inner.Width - w) / 2.0f;
                dy = (inner.Height - h) / 2.0f;
            }
        } else if (m_values.nImageMode == STATIC_IMAGE_STRETCH) {
            // Fills the box in both directions and gives up the aspect. A mode that is neither fit
            // nor stretch leaves the picture at its own size in the top left corner.
            w = inner.Width;
            h = inner.Height;
        }
    }
    m_rcPicture = RectF(inner.X + dx, inner.Y + dy, w, h);
}

void CStaticLayoutParams::FitToRect(const RECT* pRect)
{
    if (GetThemeId() != STATIC_THEME_NAME) {
        CParams::FitToRect(pRect);
        return;
    }
    // A null rectangle counts as an empty one.
    m_rcWindow = pRect != nullptr ? *pRect : RECT{0, 0, 0, 0};
    const float fWidth = static_cast<float>(m_rcWindow.right - m_rcWindow.left);
    const float fHeight = static_cast<float>(m_rcWindow.bottom - m_rcWindow.top);
    m_fOffsetX = 0.0f;
    m_fOffsetY = 0.0f;
    // Nothing can be drawn here: the zero draw size gives an empty frame, for which no panel is
    // rendered. The scale of 1 keeps the text values usable.
    if (fWidth <= 0.0f || fHeight <= 0.0f || m_fDesignHeight <= 0.0f) {
        m_fDrawWidth = 0.0f;
        m_fDrawHeight = 0.0f;
        m_fScale = 1.0f;
    } else {
        // A name caption spans the width; its size follows the height.
        m_fDrawWidth = fWidth;
        // With a design height of 20, a window of 300 x 30 gives scale 1.5 and the full width of
        // 300, whatever the design width is.
        m_fScale = fHeight / m_fDesignHeight;
        m_fDrawHeight = std::ceil(m_fDesignHeight * m_fScale);
        // Rounding up can make the drawing one pixel higher than the window; the offset would then
        // be -1 and is held at 0.
        m_fOffsetY = std::max(0.0f, std::floor((fHeight - m_fDrawHeight) / 2.0f));
    }
    m_nDrawLeft = m_rcWindow.left + static_cast<int>(m_fOffsetX);
    m_nDrawTop = m_rcWindow.top + static_cast<int>(m_fOffsetY);
    m_nDrawWidth = static_cast<int>(m_fDrawWidth);
    m_nDrawHeight = static_cast<int>(m_fDrawHeight);
    // The texts still have the measures of the old scale after this, so the caller measures and
    // lays them out again.
    Recalculate();
}

// Expects a box with a positive width and height. It shrinks the text in rounds until the block
// fits. With bHeightOnly, a width still too large after the first round counts only if the width
// set the first shrink. Text that does not fit after the last round is left to the text clip.
void CStaticLayoutParams::Shrink(float fBoxWidth, float fBoxHeight, bool bHeightOnly)
{
    float fFactor = 1.0f;
    bool bWidthBound = false;
    for (int nRound = 0; nRound < kShrinkRounds; ++nRound) {
        const float fBlockWidth = m_pItems->GetBlockWidth();
        const float fBlockHeight = m_pItems->GetBlockHeight();
        if (fBlockWidth <= 0.0f || fBlockHeight <= 0.0f)
            return;
        const bool bTooWide = fBlockWidth > fBoxWidth + kFitSlack;
        const bool bTooHigh = fBlockHeight > fBoxHeight + kFitSlack;
        // The first round skips this test, because the caller has already found the block too
        // large.
        if (nRound > 0 && !bTooHigh && !(bTooWide && (bWidthBound || !bHeightOnly)))
            return;
        // The direction that has the least room sets the shrink.
        float t;
        // A box of 100 x 20 and a block of 200 x 25 compare 5 with 8: the width has less room and
        // t is 0.5. A block of 110 x 40 gives 2.75, so the height decides and t is 20 / 40.
        if (fBoxWidth / fBoxHeight < fBlockWidth / fBlockHeight) {
            t = fBoxWidth / fBlockWidth;
            if (nRound == 0)
                bWidthBound = true;
        } else {
            t = fBoxHeight / fBlockHeight;
        }
        // Text is never enlarged here; the negated test also ends the loop when t is not a number.
        if (!(t < 1.0f))
            return;
        // Rounds multiply into one total, as ApplyTextScale starts from the unshrunk size: 0.5
        // followed by 0.98 applies 0.49.
        fFactor *= t;
        ApplyTextScale(fFactor);
        m_pItems->Measure();
    }
}

void CStaticLayoutParams::LayoutText()
{
    // ApplyStyle sets the overlay from the style alone, so resolving it at each layout brings the
    // control's override back.
    ResolveOverlay();
    if (m_pItems == nullptr)
        return;
    // Every layout starts from the style's size: a text shrunk before is
    // measured again unshrunk.
    if (m_fShrink != 1.0f) {
        ApplyTextScale(1.0f);
        m_pItems->Measure();
    }
    const float W = m_rcTextBox.Width;
    const float H = m_rcTextBox.Height;
    float BW = m_pItems->GetBlockWidth();
    float BH = m_pItems->GetBlockHeight();
    int nHorizontal = m_values.nHorizontalAlignment;
    int nVertical = m_values.nVerticalAlignment;
    const int nTheme = GetThemeId();
    if (nTheme == STATIC_THEME_NAME || nTheme == STATIC_THEME_INFO) {
        // These two themes shrink for the width as well as the height, so a long text stays whole
        // on one line. The other themes shrink only when the block is too high.
        if (W > 0.0f && H > 0.0f && (BW > W || BH > H))
            Shrink(W, H, false);
    } else if (W > 0.0f && H > 0.0f && BW > 0.0f && BH > 0.0f && BH > H) {
        Shrink(W, H, true);
    } else {
        // Too wide a line starts at the left, too high a block at the top.
        if (BW > W)
            nHorizontal = STATIC_ALIGN_NEAR;
        // Reached only when the box or the block has no area, since other blocks that are too high
        // were shrunk above.
        if (BH > H)
            nVertical = STATIC_ALIGN_NEAR;
    }
    // Read again, because Shrink may have measured the items anew.
    BW = m_pItems->GetBlockWidth();
    BH = m_pItems->GetBlockHeight();
    m_blockSize = SizeF(BW, BH);
    m_blockOrigin.X = Align(nHorizontal, m_rcTextBox.X, W, BW, m_blockOrigin.X);
    m_blockOrigin.Y = Align(nVertical, m_rcTextBox.Y, H, BH, m_blockOrigin.Y);

    float fOffset = 0.0f;
    for (int i = 0; i < m_pItems->GetCount(); ++i) {
        CStaticItem& item = m_pItems->GetItem(i);
        RectF& rc = item.m_rect;
        rc.Y = m_blockOrigin.Y + m_fItemPaddingY + fOffset;
        // Uses the style's alignment, not the adjusted nHorizontal, so lines keep their places
        // relative to each other when a wide block is moved to the left edge. In a block 120 wide,
        // a centred line of 80 starts 20 in.
        switch (m_values.nHorizontalAlignment) {
        case STATIC_ALIGN_NEAR:
            rc.X = m_blockOrigin.X + m_fItemPaddingX;
            break;
        case STATIC_ALIGN_CENTRE:
            rc.X = m_blockOrigin.X + (BW - rc.Width) / 2.0f;
            break;
        case STATIC_ALIGN_FAR:
            rc.X = m_blockOrigin.X + BW - rc.Width - m_fItemPaddingX;
            break;
        default:
            break;
        }
        // With text height 12, padding 2 and spacing 4 the next item lies 20 lower.
        fOffset += 2.0f * m_fItemPaddingY + rc.Height + m_fItemSpacing;
    }
}

void CStaticLayoutParams::SetOverlayOverride(int nOverride, ARGB color)
{
    m_nOverlayOverride = nOverride;
    m_overlayColor = color;
    ResolveOverlay();
}

void CStaticLayoutParams::ResolveOverlay()
{
    // A negative override leaves the choice to the style.
    m_bOverlayShown = m_nOverlayOverride >= 0 ? (m_nOverlayOverride != 0) : m_values.bOverlayVisible;
    if (!m_bOverlayShown)
        return;
    if (m_overlayColor == 0) {
        m_overlayGradient = m_values.overlay;
        return;
    }
    // The stops of an earlier colour have to go first, or the new ones would be added to them. The
    // type still comes from the style.
    m_overlayGradient.RemoveAll();
    const int nType = m_values.overlay.GetType();
    m_overlayGradient.SetType(nType);
    // A radial gradient runs from its rim to its centre: the colour sits in
    // the middle there, at the start otherwise.
    const bool bRadial = nType == CColorGradient::typeRadial;
    // 0 is fully transparent, so 0x80FF0000 on a gradient that is not radial runs from half-opaque
    // red to nothing.
    m_overlayGradient.AddStopArgb(0.0f, bRadial ? 0u : m_overlayColor);
    m_overlayGradient.AddStopArgb(1.0f, bRadial ? m_overlayColor : 0u);
}
