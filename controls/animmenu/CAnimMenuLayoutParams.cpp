/*
 * Computes where the parts of the animated menu lie and prepares the fonts, brushes and pen they
 * are drawn with. AttachStyle loads the unscaled style values and has to come first; Recalculate
 * then applies the fitted scale, has the items measured, and settles viewport and scrolling before
 * anything is placed. A resting menu puts all items at one shared horizontal offset, while a
 * sliding one lets them lag behind each other. Scrolling and slide steps change an offset and
 * place everything again, and hit testing reads the rectangles left by the latest placement.
 */
#include "controls/animmenu/CAnimMenuLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/animmenu/CMorvexAnimMenuItem.h"
#include "controls/animmenu/CMorvexAnimMenuItemArray.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The record's prefixes of the five item looks and the four scroll-button
// looks, in the order of the layout's arrays.
constexpr LPCSTR kItemLookNames[] = {"", "Hover", "Selected", "Pressed", "Disabled"};
constexpr LPCSTR kScrollLookNames[] = {"", "Hover", "Pressed", "Disabled"};

std::unique_ptr<Font> FontAt(const LOGFONT& logFont, float fSize)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes. Callers
    // must expect a null font.
    if (!(fSize > 0.0f))
        return nullptr;
    return std::make_unique<Font>(logFont.lfFaceName, fSize, FontStyleFromLogFont(logFont), UnitWorld);
}

LONG Floor(float f)
{
    return static_cast<LONG>(std::floor(f));
}
LONG Ceil(float f)
{
    return static_cast<LONG>(std::ceil(f));
}

// Rounds outward, so a partly covered pixel counts as inside. With origin 5, X 10.4 and width
// 20.2, left is 5 + 10 = 15 and right is 5 + 31 = 36.
RECT PixelsOf(const RectF& rc, int nOriginX, int nOriginY)
{
    return RECT{nOriginX + Floor(rc.X), nOriginY + Floor(rc.Y), nOriginX + Ceil(rc.X + rc.Width),
                nOriginY + Ceil(rc.Y + rc.Height)};
}

}  // namespace

// The item array is kept as a plain pointer, is not owned and may be null. The brushes are created
// once here, so AttachStyle can recolour them without checking for null.
CAnimMenuLayoutParams::CAnimMenuLayoutParams(CMorvexAnimMenuItemArray* pItems)
    : m_pItems(pItems)
    , m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
    for (ItemLook& look : m_itemLooks) {
        look.pCaption = std::make_unique<SolidBrush>(Color(0xFFFFFFFF));
        look.pCaptionShadow = std::make_unique<SolidBrush>(Color(0xFFFFFFFF));
        look.pSecond = std::make_unique<SolidBrush>(Color(0xFFFFFFFF));
        look.pSecondShadow = std::make_unique<SolidBrush>(Color(0xFFFFFFFF));
    }
    for (ScrollLook& look : m_scrollLooks)
        look.pTriangle = std::make_unique<SolidBrush>(Color(0xFFFFFFFF));
}

CAnimMenuLayoutParams::~CAnimMenuLayoutParams() = default;

void CAnimMenuLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    // When TakeStyle answers false, the values and fonts of this class stay as they were.
    if (!TakeStyle(pStyle, pMeasure))
        return;
    // Back to 1, so that the Scaled call at the end gives design-size values.
    m_fScale = 1.0f;
    const CColorStyleValues values(pStyle);

    // The record's names beyond the panel's: Margin for the padding, Detail
    // for the second text, ItemMin for the button picture, Panels for the
    // item backgrounds, Arrow for the scroll triangles.
    m_unscaled.fPaddingX = values.Float("MarginX");
    m_unscaled.fPaddingY = values.Float("MarginY");
    m_nSlideSteps = values.Int("SlideSteps", 1);
    m_nScrollRepeat = values.Int("ScrollRepeatInterval", 40);
    m_unscaled.fItemPadding = values.Float("ItemPaddingY");
    m_unscaled.fItemGap = values.Float("ItemSpacing");
    m_unscaled.fIconInset = values.Float("IconOffsetX");
    m_unscaled.fCaptionInset = values.Float("CaptionOffsetX");
    m_unscaled.fSecondInset = values.Float("DetailMarginRight");
    m_bItemBackgrounds = values.Int("ItemPanels", 1);
    m_unscaled.fItemCornerRadius = values.Float("ItemCornerRadius");
    m_unscaled.fItemFrameWidth = values.Float("ItemBorderWidth");
    m_unscaled.fSeparatorWidth = values.Float("SeparatorWidth");
    m_separatorColor = values.Color("SeparatorColor", 0xFF000000);
    m_unscaled.fCaptionShadow = values.Float("CaptionShadowOffset");
    m_bShowSecondText = values.Int("ShowDetail", 0);
    m_unscaled.fSecondShadow = values.Float("DetailShadowOffset");
    m_unscaled.fIconWidth = values.Float("IconWidth");
    m_unscaled.fIconHeight = values.Float("IconHeight");
    m_unscaled.fIconPadding = values.Float("IconPadding");
    m_unscaled.fButtonWidth = values.Float("ItemMinWidth");
    m_unscaled.fButtonHeight = values.Float("ItemMinHeight");
    m_unscaled.fScrollInset = values.Float("ScrollButtonInsetX");
    m_unscaled.fScrollGap = values.Float("ScrollButtonGap");
    m_unscaled.fScrollHeight = values.Float("ScrollButtonHeight");
    m_unscaled.fScrollCornerRadius = values.Float("ScrollButtonCornerRadius");
    m_unscaled.fScrollFrameWidth = values.Float("ScrollButtonBorderWidth");
    m_unscaled.fLargestTriangle = values.Float("ScrollArrowMaxSize");

    // The state name is put before the field name: index 1 reads HoverCaptionColor, index 3
    // PressedCaptionColor. The name table must keep the length and order of the look array,
    // because one index serves both.
    for (size_t i = 0; i < m_itemLooks.size(); ++i) {
        const CString state = kItemLookNames[i];
        ItemLook& look = m_itemLooks[i];
        look.pCaption->SetColor(Color(values.Color(state + "CaptionColor", 0xFF000000)));
        look.pCaptionShadow->SetColor(Color(values.Color(state + "CaptionShadowColor", 0)));
        look.pSecond->SetColor(Color(values.Color(state + "DetailColor", 0xFF000000)));
        look.pSecondShadow->SetColor(Color(values.Color(state + "DetailShadowColor", 0)));
        look.fill = values.Gradient(state + "ItemGradient");
        look.frame = values.Gradient(state + "ItemBorderGradient");
    }
    for (size_t i = 0; i < m_scrollLooks.size(); ++i) {
        const CString state = kScrollLookNames[i];
        ScrollLook& look = m_scrollLooks[i];
        look.pTriangle->SetColor(Color(values.Color(state + "ScrollArrowColor", 0xFF000000)));
        look.fill = values.Gradient(state + "ScrollButtonGradient");
        look.frame = values.Gradient(state + "ScrollButtonBorderGradient");
    }

    const LOGFONT* pCaption = values.Font("CaptionFont");
    const LOGFONT* pSecond = values.Font("DetailFont");
    m_bHasCaptionFont = pCaption != nullptr;
    m_bHasSecondFont = pSecond != nullptr;
    // The LOGFONT is copied because Recalculate builds the font again at other sizes, long after
    // this call.
    if (pCaption != nullptr)
        m_captionLogFont = *pCaption;
    if (pSecond != nullptr)
        m_secondLogFont = *pSecond;
    // These sizes stay unscaled for good; Recalculate multiplies them afresh and never writes them
    // back.
    m_fCaptionFontSize = pCaption != nullptr ? GetReadableFontSize(GetMeasure(), *pCaption, 11.0f) : 0.0f;
    m_fSecondFontSize = pSecond != nullptr ? GetReadableFontSize(GetMeasure(), *pSecond, 11.0f) : 0.0f;
    m_pCaptionFont = m_bHasCaptionFont ? FontAt(m_captionLogFont, m_fCaptionFontSize) : nullptr;
    m_pSecondFont = m_bHasSecondFont ? FontAt(m_secondLogFont, m_fSecondFontSize) : nullptr;
    m_fBaselineOffset = m_pCaptionFont && m_pSecondFont ? GetBaselineDifference(*m_pCaptionFont, *m_pSecondFont) : 0.0f;
    Scaled();
}

// The values the scale factor multiplies, at the current factor (1 after
// AttachStyle).
void CAnimMenuLayoutParams::Scaled()
{
    // A scale that is zero or negative counts as 1, so the layout does not collapse. Each product
    // starts from m_unscaled, so repeated calls do not compound the factor.
    const float k = m_fScale > 0.0f ? m_fScale : 1.0f;
    const Unscaled& u = m_unscaled;
    // The two shadow offsets follow the scale only when the style scales with size, as the fonts
    // do; the lengths below follow it in both cases.
    const float kStyle = m_bScaleWithSize ? k : 1.0f;
    m_fCaptionShadow = u.fCaptionShadow * kStyle;
    m_fSecondShadow = u.fSecondShadow * kStyle;
    m_fPaddingX = u.fPaddingX * k;
    m_fPaddingY = u.fPaddingY * k;
    m_fItemPadding = u.fItemPadding * k;
    m_fItemGap = u.fItemGap * k;
    m_fIconInset = u.fIconInset * k;
    m_fCaptionInset = u.fCaptionInset * k;
    m_fSecondInset = u.fSecondInset * k;
    m_fItemCornerRadius = u.fItemCornerRadius * k;
    m_fItemFrameWidth = u.fItemFrameWidth * k;
    m_fSeparatorWidth = u.fSeparatorWidth * k;
    m_fIconWidth = u.fIconWidth * k;
    m_fIconHeight = u.fIconHeight * k;
    m_fIconPadding = u.fIconPadding * k;
    m_fButtonWidth = u.fButtonWidth * k;
    m_fButtonHeight = u.fButtonHeight * k;
    m_fScrollInset = u.fScrollInset * k;
    m_fScrollGap = u.fScrollGap * k;
    m_fScrollHeight = u.fScrollHeight * k;
    m_fScrollCornerRadius = u.fScrollCornerRadius * k;
    m_fScrollFrameWidth = u.fScrollFrameWidth * k;
    m_fLargestTriangle = u.fLargestTriangle * k;
    // The pen carries its width, so it is made anew whenever the scaled width is.
    m_pSeparatorPen = std::make_unique<Pen>(Color(m_separatorColor), m_fSeparatorWidth);
}

void CAnimMenuLayoutParams::Recalculate()
{
    // Until a style is attached there is nothing to lay out, and the geometry keeps its earlier
    // values.
    if (m_pStyle == nullptr)
        return;
    // The panel's corner radius and frame width, and its rectangle.
    CFramedPanelParams::Recalculate();
    const float k = m_fScale;
    // Without size scaling, the fonts made by AttachStyle stay in use. This has to happen before
    // the items are measured, since text sizes depend on these fonts.
    if (m_bScaleWithSize && k > 0.0f) {
        m_pCaptionFont = m_bHasCaptionFont ? FontAt(m_captionLogFont, m_fCaptionFontSize * k) : nullptr;
        m_pSecondFont = m_bHasSecondFont ? FontAt(m_secondLogFont, m_fSecondFontSize * k) : nullptr;
    }
    m_fBaselineOffset = m_pCaptionFont && m_pSecondFont ? GetBaselineDifference(*m_pCaptionFont, *m_pSecondFont) : 0.0f;
    Scaled();

    const float W = m_rcPanel.Width;
    const float H = m_rcPanel.Height;
    // Border and padding are taken off on both sides: a panel 200 wide with border 2 and padding 8
    // has its content at X 10, 180 wide.
    const float fInsetX = m_fBorderWidth + m_fPaddingX;
    const float fInsetY = m_fBorderWidth + m_fPaddingY;
    m_rcContent = RectF(fInsetX, fInsetY, W - 2.0f * fInsetX, H - 2.0f * fInsetY);
    m_nOriginX = Floor(m_fOffsetX);
    m_nOriginY = Floor(m_fOffsetY);
    m_nRight = m_nOriginX + static_cast<int>(W);

    // Needs the scaled values and fonts from above; the total height read next is the result of
    // this measuring.
    if (m_pItems != nullptr)
        m_pItems->MeasureAll();
    const float fTotal = m_pItems != nullptr ? m_pItems->m_fTotalHeight : 0.0f;
    // Items that fit exactly do not scroll.
    m_bScrolling = m_rcContent.Height < fTotal;
    if (m_bScrolling) {
        // Both buttons and their gaps come out of the content height. With height 300, buttons of
        // 20 and gaps of 4, the viewport starts 24 lower and is 300 - 48 = 252 high.
        const float fButtons = 2.0f * m_fScrollHeight + 2.0f * m_fScrollGap;
        m_rcViewport = RectF(m_rcContent.X, m_rcContent.Y + m_fScrollHeight + m_fScrollGap, m_rcContent.Width,
                             m_rcContent.Height - fButtons);
    } else {
        m_rcViewport = m_rcContent;
        m_fScrollOffset = 0.0f;
    }
    m_rcViewportPixels = PixelsOf(m_rcViewport, m_nOriginX, m_nOriginY);
    // Never less than the viewport height, so the largest offset, bound minus viewport, cannot go
    // negative. A total of 500 in a viewport of 252 allows offsets from 0 to 248.
    m_fScrollBound = std::max(m_rcViewport.Height, fTotal);
    // A smaller menu or fewer items: the offset stays inside the column.
    m_fScrollOffset = std::clamp(m_fScrollOffset, 0.0f, std::max(0.0f, m_fScrollBound - m_rcViewport.Height));

    m_fSlideDistance = W;
    // A width of 200 in 8 steps moves 25 per step. A step count of zero or less crosses the whole
    // width in one step instead of dividing by it.
    m_fSlideStep = m_nSlideSteps > 0 ? W / static_cast<float>(m_nSlideSteps) : W;
    PlaceItems();
}

void CAnimMenuLayoutParams::MeasureItem(CMorvexAnimMenuItem& item) const
{
    // Cleared before the separator return, so a separator never keeps a flag from earlier content.
    item.m_bShowCaption = FALSE;
    item.m_bShowSecondText = FALSE;
    item.m_bShowIcon = FALSE;
    if (item.m_nKind == CMorvexAnimMenuItem::kSeparator) {
        // A height of exactly -1 stands for the style's separator width. The item height adds the
        // padding above and below: 1 with padding 4 gives 9.
        const float fThickness = item.m_fSeparatorHeight == -1.0f ? m_fSeparatorWidth : item.m_fSeparatorHeight;
        item.m_size.Width = 0.0f;
        item.m_size.Height = fThickness + 2.0f * m_fItemPadding;
        return;
    }
    item.m_bShowCaption = !item.m_strCaption.IsEmpty();
    item.m_bShowSecondText = m_bShowSecondText && !item.m_strSecondText.IsEmpty();
    item.m_bShowIcon = item.m_icons[CMorvexAnimMenuItem::kPlain] != nullptr;

    // Measuring needs a graphics; a menu without a window measures on an
    // image.
    Bitmap scratch(1, 1, PixelFormat32bppPARGB);
    Graphics scratchGraphics(&scratch);
    Graphics* g = GetMeasure() != nullptr ? GetMeasure() : &scratchGraphics;
    // A caption without a font keeps its flag but measures 0 by 0.
    item.m_captionSize = item.m_bShowCaption && m_pCaptionFont ? MeasureText(g, item.m_strCaption, *m_pCaptionFont)
                                                               : SizeF(0.0f, 0.0f);
    item.m_secondTextSize = item.m_bShowSecondText && m_pSecondFont
                                ? MeasureText(g, item.m_strSecondText, *m_pSecondFont)
                                : SizeF(0.0f, 0.0f);

    // Each text is rounded up together with its inset: a caption of 80.3 with inset 10 takes 91, a
    // second text of 40.5 with inset 6 takes 47, so the item wants 138. The button width is the
    // lower limit.
    const float fSecondPart =
        item.m_bShowSecondText ? std::ceil(item.m_secondTextSize.Width + m_fSecondInset) : 0.0f;
    float fWidth = item.m_bShowCaption ? std::ceil(item.m_captionSize.Width + m_fCaptionInset) + fSecondPart
                                       : fSecondPart;
    fWidth = std::max(fWidth, std::ceil(m_fButtonWidth));

    const float fText = std::max(item.m_bShowCaption ? item.m_captionSize.Height : 0.0f,
                                 item.m_bShowSecondText ? item.m_secondTextSize.Height : 0.0f);
    // The tallest of text, padded icon and button decides, each with the item padding on both
    // sides. Text 16, icon 24 with padding 2, button 20 and item padding 3 give 22, 34 and 26, so
    // 34. Icon and button count even when the item has no icon, which keeps rows with small texts
    // equally high.
    float fHeight = std::ceil(fText + 2.0f * m_fItemPadding);
    fHeight = std::max(fHeight, std::ceil(m_fIconHeight + 2.0f * m_fIconPadding + 2.0f * m_fItemPadding));
    fHeight = std::max(fHeight, std::ceil(m_fButtonHeight + 2.0f * m_fItemPadding));
    item.m_size.Width = fWidth;
    item.m_size.Height = fHeight;
}

float CAnimMenuLayoutParams::PlaceItem(CMorvexAnimMenuItem& item, float fTop, float fSlide)
{
    const float x = m_rcViewport.X + fSlide;
    const float fWidth = m_rcViewport.Width;
    if (item.m_nKind == CMorvexAnimMenuItem::kSeparator) {
        item.m_size.X = x;
        // Y skips the padding above the line, while the height still includes both paddings
        // because the caller advances by it.
        item.m_size.Y = fTop + m_fItemPadding;
        item.m_size.Width = std::max(0.0f, fWidth);
        // Empty rectangles contain no point, so a separator cannot be hit.
        item.m_rcHit1 = RECT{0, 0, 0, 0};
        item.m_rcHit2 = RECT{0, 0, 0, 0};
        return item.m_size.Height;
    }
    RectF& bg = item.m_rcBackground;
    bg = RectF(x, std::ceil(fTop), fWidth, item.m_size.Height);
    const float c = item.m_bShowCaption ? item.m_captionSize.Height : 0.0f;
    const float s = item.m_bShowSecondText ? item.m_secondTextSize.Height : 0.0f;
    const float a = m_fIconHeight + 2.0f * m_fIconPadding;
    const float p = m_fButtonHeight;
    const float t = bg.Y + m_fItemPadding;
    // The zero Y values here and below are placeholders; the branches that follow set all four.
    item.m_rcCaption = RectF(x + m_fCaptionInset, 0.0f, item.m_captionSize.Width, c);
    // Aligned to the right edge: viewport X 10, width 180, inset 6 and text width 40 put it at
    // 144.
    item.m_rcSecondText =
        RectF(x + fWidth - m_fSecondInset - item.m_secondTextSize.Width, 0.0f, item.m_secondTextSize.Width, s);
    item.m_rcIconArea = RectF(x + m_fIconInset, 0.0f, m_fIconWidth + 2.0f * m_fIconPadding, a);
    item.m_rcButton = RectF(x, 0.0f, fWidth, p);

    auto centreOn = [](RectF& rc, float fMiddle) { rc.Y = fMiddle - rc.Height / 2.0f; };
    float fPlaced = 0.0f;
    bool bIconCase = false;
    // A part strictly taller than the other three sits at t, and the icon area and button centre
    // on its middle. The last branch lets the icon area lead; a tie for the tallest lands there
    // too, as the comparisons are strict.
    if (p > c && p > s && p > a) {
        item.m_rcButton.Y = t;
        const float fMiddle = t + p / 2.0f;
        centreOn(item.m_rcCaption, fMiddle);
        centreOn(item.m_rcIconArea, fMiddle);
        // The two texts share a baseline instead of both being centred: a caption at 12 with an
        // offset of 3 puts the second text at 15. Where the second text leads, the same offset is
        // subtracted.
        item.m_rcSecondText.Y = item.m_rcCaption.Y + m_fBaselineOffset;
        fPlaced = p;
    } else if (c > s && c > a && c > p) {
        item.m_rcCaption.Y = t;
        const float fMiddle = t + c / 2.0f;
        centreOn(item.m_rcIconArea, fMiddle);
        centreOn(item.m_rcButton, fMiddle);
        item.m_rcSecondText.Y = item.m_rcCaption.Y + m_fBaselineOffset;
        fPlaced = c;
    } else if (s > c && s > a && s > p) {
        item.m_rcSecondText.Y = t;
        const float fMiddle = t + s / 2.0f;
        centreOn(item.m_rcIconArea, fMiddle);
        centreOn(item.m_rcButton, fMiddle);
        item.m_rcCaption.Y = item.m_rcSecondText.Y - m_fBaselineOffset;
        fPlaced = s;
    } else {
        bIconCase = true;
        item.m_rcIconArea.Y = t;
        const float fMiddle = t + a / 2.0f;
        centreOn(item.m_rcButton, fMiddle);
        // The taller text is centred on the icon, and the other follows it by baseline.
        if (s >= c) {
            centreOn(item.m_rcSecondText, fMiddle);
            item.m_rcCaption.Y = item.m_rcSecondText.Y - m_fBaselineOffset;
        } else {
            centreOn(item.m_rcCaption, fMiddle);
            item.m_rcSecondText.Y = item.m_rcCaption.Y + m_fBaselineOffset;
        }
        fPlaced = a;
    }
    // The placed height replaces the measured one, and the background must follow it.
    item.m_size.Height = std::ceil(fPlaced + 2.0f * m_fItemPadding);
    bg.Height = item.m_size.Height;
    item.m_rcIcon = RectF(item.m_rcIconArea.X + m_fIconPadding, item.m_rcIconArea.Y + m_fIconPadding, m_fIconWidth,
                          m_fIconHeight);

    // Without item backgrounds, an item led by its icon reacts only on the button and icon
    // pictures. Otherwise the whole row reacts.
    if (bIconCase && !m_bItemBackgrounds) {
        item.m_rcHit1 = PixelsOf(item.m_rcButton, m_nOriginX, m_nOriginY);
        item.m_rcHit2 = PixelsOf(item.m_rcIcon, m_nOriginX, m_nOriginY);
    } else {
        const float fInset = m_fBorderWidth + m_fPaddingX;
        const LONG nTop = Floor(static_cast<float>(m_nOriginY) + bg.Y);
        // Both edges move with the slide. With origin 0, right edge 200 and inset 10, a resting
        // row spans 10 to 190, and at slide -50 it spans -40 to 140.
        item.m_rcHit1 = RECT{m_nOriginX + Ceil(fSlide + fInset), nTop, m_nRight + Ceil(fSlide - fInset),
                             nTop + Ceil(bg.Height)};
        item.m_rcHit2 = RECT{0, 0, 0, 0};
    }
    return item.m_size.Height;
}

void CAnimMenuLayoutParams::PlaceScrollButton(RectF& rc, RECT& pixels, std::array<PointF, 3>& triangle, float fY,
                                              float fSlide, bool bUp) const
{
    rc = RectF(m_rcViewport.X + fSlide + m_fScrollInset, fY, m_rcContent.Width - 2.0f * m_fScrollInset,
               m_fScrollHeight);
    pixels = PixelsOf(rc, m_nOriginX, m_nOriginY);
    // The triangle fits inside the frame and under the style's limit. A button of 160 by 20 with
    // frame 1 leaves 18; a limit of 12 makes h 6, so the tip and the base lie 6 above and below
    // the centre.
    const float fSide =
        std::min(std::min(rc.Width, rc.Height) - 2.0f * m_fScrollFrameWidth, m_fLargestTriangle);
    const float h = fSide / 2.0f;
    const float cx = rc.X + rc.Width / 2.0f;
    const float cy = rc.Y + rc.Height / 2.0f;
    if (bUp)
        triangle = {PointF(cx, cy - h), PointF(cx + h, cy + h), PointF(cx - h, cy + h)};
    else
        triangle = {PointF(cx, cy + h), PointF(cx + h, cy - h), PointF(cx - h, cy - h)};
}

void CAnimMenuLayoutParams::UpdateScrollFlags()
{
    // At offset 0 with viewport 252 and bound 500 only down is possible; at offset 248 only up.
    m_bCanScrollUp = m_bScrolling && m_fScrollOffset > 0.0f;
    m_bCanScrollDown = m_bScrolling && m_fScrollOffset + m_rcViewport.Height < m_fScrollBound;
}

float CAnimMenuLayoutParams::RestingOffset(int nState) const
{
    switch (nState) {
    case kOutLeft:
        return -m_fSlideDistance;
    case kOutRight:
        return m_fSlideDistance;
    default:
        return 0.0f;
    }
}

void CAnimMenuLayoutParams::PlaceItems()
{
    // Scrolling and Recalculate come through here too, so they reset a slide under way. Offset 0
    // is the end position of a slide in and the start of a slide out.
    if (IsMoving()) {
        m_fSlideOffset = 0.0f;
        PlaceTrailing();
        return;
    }
    m_fSlideOffset = RestingOffset(m_nSlideState);
    // Subtracting the scroll offset lifts the whole column; items above the viewport are still
    // placed, just outside it.
    const float fTop = m_rcViewport.Y - m_fScrollOffset;
    float fRunning = 0.0f;
    const int nCount = m_pItems != nullptr ? m_pItems->GetCount() : 0;
    for (int i = 0; i < nCount; ++i)
        fRunning += PlaceItem(*m_pItems->GetAt(i), fTop + fRunning, m_fSlideOffset) + m_fItemGap;
    UpdateScrollFlags();
    // The button rectangles are refreshed only while scrolling, so outside that they hold old
    // values and m_bScrolling must be checked before using them.
    if (m_bScrolling) {
        PlaceScrollButton(m_rcUp, m_rcUpPixels, m_upTriangle, m_rcContent.Y, m_fSlideOffset, true);
        PlaceScrollButton(m_rcDown, m_rcDownPixels, m_downTriangle,
                          m_rcContent.Y + m_rcContent.Height - m_fScrollHeight, m_fSlideOffset, false);
    }
}

void CAnimMenuLayoutParams::StartSlide(int nState)
{
    m_nSlideState = nState;
    if (!IsMoving()) {
        PlaceItems();
        return;
    }
    // A slide in starts a full width outside on its side, a slide out at 0.
    m_fSlideOffset = nState == kInFromLeft ? -m_fSlideDistance : nState == kInFromRight ? m_fSlideDistance : 0.0f;
    PlaceTrailing();
}

BOOL CAnimMenuLayoutParams::SlideStep()
{
    if (!IsMoving())
        return TRUE;
    // Places at the present offset and advances it afterwards for the next call, so the first step
    // after StartSlide repeats the start position.
    const float fLast = PlaceTrailing();
    const bool bFromBelow = m_nSlideState == kInFromLeft || m_nSlideState == kOutToRight;
    const float W = m_fSlideDistance;
    const float fEnd = m_nSlideState == kInFromLeft || m_nSlideState == kInFromRight ? 0.0f
                       : m_nSlideState == kOutToLeft                                  ? -W
                                                                                      : W;
    m_fSlideOffset += bFromBelow ? m_fSlideStep : -m_fSlideStep;
    // The last item lags furthest, so its arrival ends the slide while the leading offset has
    // already run past the end. Exact comparison works because clamping yields the very end value.
    // With width 200, step 25 and two visible items coming from the left, the last one sits at the
    // offset minus 100 and arrives when the offset is 100, on the thirteenth call.
    if (fLast != fEnd)
        return FALSE;
    m_fSlideOffset = fEnd;
    m_nSlideState = fEnd == 0.0f ? kShown : fEnd < 0.0f ? kOutLeft : kOutRight;
    return TRUE;
}

float CAnimMenuLayoutParams::PlaceTrailing()
{
    const float W = m_fSlideDistance;
    const float s = m_fSlideStep;
    const bool bFromBelow = m_nSlideState == kInFromLeft || m_nSlideState == kOutToRight;
    // The offsets stay between -W and 0 for movement on the left side and between 0 and W on the
    // right side.
    const float fLow = m_nSlideState == kInFromLeft || m_nSlideState == kOutToLeft ? -W : 0.0f;
    const float fHigh = fLow + W;
    // Each lag is two steps, against the direction of travel: negative while the offset grows,
    // positive while it shrinks.
    const float fTrail = bFromBelow ? -2.0f * s : 2.0f * s;
    auto clamp = [fLow, fHigh](float f) { return std::clamp(f, fLow, fHigh); };

    const float o = m_fSlideOffset;
    const float fUpOffset = clamp(o);
    // The up button takes the offset itself, and the first item already trails it by one lag.
    float fCurrent = o + fTrail;
    float fDownOffset = fCurrent;
    bool bDownFound = false;
    // With no items this stays the result, so the slide then ends when the offset itself arrives.
    float fLast = clamp(o);
    const float fTop = m_rcViewport.Y - m_fScrollOffset;
    const float fViewTop = m_rcViewport.Y;
    const float fViewBottom = m_rcViewport.Y + m_rcViewport.Height;
    float fRunning = 0.0f;
    const int nCount = m_pItems != nullptr ? m_pItems->GetCount() : 0;
    for (int i = 0; i < nCount; ++i) {
        CMorvexAnimMenuItem& item = *m_pItems->GetAt(i);
        fLast = clamp(fCurrent);
        const float fItemTop = fTop + fRunning;
        const float fHeight = PlaceItem(item, fItemTop, fLast);
        const float fItemBottom = fItemTop + fHeight;
        // Only items touching the viewport add a lag. Items scrolled out of sight therefore do not
        // lengthen the slide.
        if (fViewTop <= fItemBottom && fViewBottom > fItemTop)
            fCurrent += fTrail;
        // The first item starting at or below the viewport's bottom fixes the down button's
        // offset, one lag behind the last visible item.
        if (!bDownFound && fItemTop >= fViewBottom) {
            fDownOffset = fCurrent;
            bDownFound = true;
        }
        fRunning += fHeight + m_fItemGap;
    }
    // When no item starts below the viewport, the down button moves together with the last item.
    if (!bDownFound)
        fDownOffset = fLast;
    UpdateScrollFlags();
    if (m_bScrolling) {
        PlaceScrollButton(m_rcUp, m_rcUpPixels, m_upTriangle, m_rcContent.Y, fUpOffset, true);
        PlaceScrollButton(m_rcDown, m_rcDownPixels, m_downTriangle,
                          m_rcContent.Y + m_rcContent.Height - m_fScrollHeight, clamp(fDownOffset), false);
    }
    return fLast;
}

void CAnimMenuLayoutParams::ScrollUp(int nUnits)
{
    // Stops at the top: offset 12 minus three units of 5 gives 0.
    m_fScrollOffset = std::max(0.0f, m_fScrollOffset - 5.0f * static_cast<float>(nUnits));
    PlaceItems();
}

void CAnimMenuLayoutParams::ScrollDown(int nUnits)
{
    // Stops at the bottom: with bound 500, viewport 252 and offset 246, one unit gives 248 instead
    // of 251. At the end the offset stays, but the items are still placed again.
    if (m_fScrollBound > m_rcViewport.Height + m_fScrollOffset)
        m_fScrollOffset =
            std::min(m_fScrollOffset + 5.0f * static_cast<float>(nUnits), m_fScrollBound - m_rcViewport.Height);
    PlaceItems();
}

int CAnimMenuLayoutParams::HitTest(POINT point) const
{
    const RECT& vp = m_rcViewportPixels;
    // Tested before the items because those scrolled partly out still have rectangles reaching
    // under the scroll buttons. Right and bottom edges are outside.
    if (point.x < vp.left || point.x >= vp.right || point.y < vp.top || point.y >= vp.bottom)
        return -1;
    const int nCount = m_pItems != nullptr ? m_pItems->GetCount() : 0;
    for (int i = 0; i < nCount; ++i) {
        // The first match wins, so where rectangles overlap the lower index is answered.
        if (m_pItems->GetAt(i)->IsHitBy(point))
            return i;
    }
    return -1;
}
