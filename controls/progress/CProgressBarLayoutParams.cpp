/*
 * Turns the style's values, the panel's size and the measured caption into the rectangles that the
 * progress bar paints. Setup reads the style and makes the font but places nothing, so a
 * Recalculate must follow it. The content and glass rectangles are measured from the panel's
 * corner, the caption, trough and percentage box from the corner of the inner area, so the two
 * kinds must not be mixed.
 */
#include "controls/progress/CProgressBarLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"

#include <cmath>
#include <cstdlib>

using namespace Gdiplus;

CProgressBarLayoutParams::CProgressBarLayoutParams(const CString* pText) : m_pText(pText)
{
}

CProgressBarLayoutParams::~CProgressBarLayoutParams() = default;

void CProgressBarLayoutParams::Setup(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    // When this fails, the values and the font set below stay as they were.
    if (!TakeStyle(pStyle, pMeasure))
        return;
    const CColorStyleValues v(pStyle);
    m_fInnerMargin = v.Float("InnerMargin");
    m_nCaptionPosition = v.Int("CaptionPosition", kCaptionRight);
    m_nCaptionAlignment = v.Int("CaptionAlignment", kAlignCentre);
    m_fCaptionShadowX = v.Float("CaptionShadowOffsetX");
    m_fCaptionShadowY = v.Float("CaptionShadowOffsetY");
    m_captionColor = v.Color("CaptionColor", 0xFF000000);
    m_captionShadowColor = v.Color("CaptionShadowColor", 0x00000000);
    m_fTroughThickness = v.Float("TroughThickness");
    m_trough = v.Gradient("TroughGradient");
    m_troughBorder = v.Gradient("TroughBorderGradient");
    m_nFillMode = v.Int("FillMode", kFillGradient);
    m_fFillBlockSize = v.Float("FillBlockSize");
    m_fillColor1 = v.Color("FillColor1", 0xFF000000);
    m_fillColor2 = v.Color("FillColor2", 0xFF000000);
    m_fGlossCornerRadius = v.Float("GlossCornerRadius");
    m_glossColor1 = v.Color("GlossColor1", 0x00000000);
    m_glossColor2 = v.Color("GlossColor2", 0x00000000);
    m_percentBox = v.Gradient("PercentBoxGradient");
    m_fPercentShadowX = v.Float("PercentShadowOffsetX");
    m_fPercentShadowY = v.Float("PercentShadowOffsetY");
    m_percentColor = v.Color("PercentColor", 0xFF000000);
    m_percentShadowColor = v.Color("PercentShadowColor", 0x00000000);
    m_fGlassInset = v.Float("GlassInset");
    m_glassColor1 = v.Color("GlassColor1", 0x00000000);
    m_glassColor2 = v.Color("GlassColor2", 0x00000000);
    // Dropped first: a style without a usable font leaves none, and both texts then measure zero.
    m_pFont.reset();
    m_fFontSize = 0.0f;
    if (const LOGFONT* pLogFont = v.Font("CaptionFont")) {
        m_fFontSize = GetFontSizeFromLogFont(GetMeasure(), pLogFont);
        // Falls back on the height in the font record, which is negative when it means character
        // height: -13 gives 13. A height of 0 makes no font.
        if (!(m_fFontSize > 0.0f))
            m_fFontSize = static_cast<float>(std::abs(pLogFont->lfHeight));
        if (m_fFontSize > 0.0f)
            m_pFont = std::make_unique<Font>(pLogFont->lfFaceName, m_fFontSize, FontStyleFromLogFont(*pLogFont),
                                             UnitWorld);
    }
}

void CProgressBarLayoutParams::Recalculate()
{
    CFramedPanelParams::Recalculate();
    const CString text = m_pText != nullptr ? *m_pText : CString();
    m_captionSize = m_pFont ? MeasureText(GetMeasure(), text, *m_pFont) : SizeF(0.0f, 0.0f);
    // Measured for the longest text the box can show, so its width does not change as the position
    // moves.
    m_percentSize = m_pFont ? MeasureText(GetMeasure(), "100%", *m_pFont) : SizeF(0.0f, 0.0f);

    const float w = m_rcPanel.Width;
    const float h = m_rcPanel.Height;
    const float fw = m_fBorderWidth;
    const float p = m_fInnerMargin;
    m_rcContent = RectF(fw, fw, w - 2.0f * fw, h - 2.0f * fw);
    // With a panel 200 wide, a border of 2 and a margin of 4, the content is 196 wide and the
    // inner area 188.
    m_rcInner = RectF(m_rcContent.X + p, m_rcContent.Y + p, m_rcContent.Width - 2.0f * p,
                      m_rcContent.Height - 2.0f * p);
    PlaceCaptionAndTrough();

    const SizeF& box = m_percentSize;
    // Needs the trough placed first. Only the top is rounded up to a whole pixel: 12.5 becomes 13.
    m_rcPercentBox = RectF(m_rcTrough.X + (m_rcTrough.Width - box.Width) / 2.0f,
                           std::ceil(m_rcTrough.Y + (m_rcTrough.Height - box.Height) / 2.0f), box.Width, box.Height);
    const float g = m_fGlassInset;
    m_rcGlass = RectF(g, g, w - 2.0f * g, h - 2.0f * g);
}

void CProgressBarLayoutParams::PlaceCaptionAndTrough()
{
    const float p = m_fInnerMargin;
    const float t = m_fTroughThickness;
    const float cw = m_captionSize.Width;
    const float ch = m_captionSize.Height;
    const RectF& a = m_rcInner;
    switch (m_nCaptionPosition) {
    case kCaptionRight:
        // The trough gives up the caption's width and two margins. In an area 188 wide, with a
        // caption of 60 and a margin of 4, it runs from 0 to 120 and the caption from 128 to 188.
        m_rcTrough = RectF(0.0f, (a.Height - t) / 2.0f, a.Width - cw - 2.0f * p, t);
        m_rcCaption = RectF(a.Width - cw, (a.Height - ch) / 2.0f, cw, ch);
        return;
    case kCaptionLeft:
        m_rcCaption = RectF(0.0f, (a.Height - ch) / 2.0f, cw, ch);
        m_rcTrough = RectF(cw + p, (a.Height - t) / 2.0f, a.Width - cw - 2.0f * p, t);
        return;
    case kCaptionBelow:
        m_rcTrough = RectF(p, p, a.Width - 2.0f * p, t);
        m_rcCaption = RectF(0.0f, a.Height - ch - p, cw, ch);
        break;
    case kCaptionAbove:
        m_rcCaption = RectF(0.0f, p, cw, ch);
        m_rcTrough = RectF(p, a.Height - t - p, a.Width - 2.0f * p, t);
        break;
    default:
        // Caption and trough stay where they were.
        return;
    }
    // Under or over the trough, aligned with the trough itself.
    const RectF& trough = m_rcTrough;
    // An alignment that is neither left nor right centres the caption. A trough at 4 and 180 wide
    // puts a caption of 60 at 64.
    if (m_nCaptionAlignment == kAlignLeft)
        m_rcCaption.X = trough.X;
    else if (m_nCaptionAlignment == kAlignRight)
        m_rcCaption.X = trough.X + trough.Width - cw;
    else
        m_rcCaption.X = trough.X + (trough.Width - cw) / 2.0f;
}
