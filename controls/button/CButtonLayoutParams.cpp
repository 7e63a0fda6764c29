/*
 * Turns a button style and a drawing size into rectangles, a font and brushes. AttachStyle reads
 * the style's unscaled values and keeps them apart from the working ones. Recalculate derives the
 * working values from them by the current scale, so repeated resizing does not pile up rounding
 * errors. It ends in LayoutContent, which measures the caption and places it and the picture
 * inside the content rectangle. A new caption or picture at the same scale needs only
 * LayoutContent.
 */
#include "controls/button/CButtonLayoutParams.h"

#include "config/controls/ControlStyleClasses.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The index of the named value when the style has it with that kind.
int FindValue(const CMOMVX_ControlStyle& style, LPCSTR lpszName, StyleValueKind kind)
{
    // The kind is checked as well as the name, so a getter is not called on a value of another
    // kind. An absent name and a wrong kind both give -1, on which the readers below leave their
    // target untouched.
    const int nIndex = style.GetRecordDef().IndexOf(lpszName);
    if (nIndex < 0 || style.GetRecordDef().GetValues()[static_cast<size_t>(nIndex)].kind != kind)
        return -1;
    return nIndex;
}

void ReadFloat(const CMOMVX_ControlStyle& style, LPCSTR lpszName, float& fValue)
{
    if (const int i = FindValue(style, lpszName, StyleValueKind::Float); i >= 0)
        fValue = style.GetFloat(i);
}

void ReadInt(const CMOMVX_ControlStyle& style, LPCSTR lpszName, int& nValue)
{
    if (const int i = FindValue(style, lpszName, StyleValueKind::Int); i >= 0)
        nValue = style.GetInt(i);
}

void ReadColor(const CMOMVX_ControlStyle& style, const CString& name, ARGB& color)
{
    // Colours are stored as signed integers and the cast keeps their bits: -1 becomes 0xFFFFFFFF,
    // opaque white.
    if (const int i = FindValue(style, name, StyleValueKind::Int); i >= 0)
        color = static_cast<ARGB>(style.GetInt(i));
}

void ReadGradient(const CMOMVX_ControlStyle& style, const CString& name, CColorGradient& gradient)
{
    if (const int i = FindValue(style, name, StyleValueKind::Gradient); i >= 0)
        gradient = style.GetGradient(i);
}

// The style's names of a look's values start with the state.
const char* const kStatePrefixes[BUTTON_STATE_COUNT] = {"", "Hover", "Pressed", "Disabled"};

}  // namespace

CButtonLayoutParams::CButtonLayoutParams()
    // One line: the caption's rectangle is its measured size, which a
    // wrapping layout may find a hair too narrow and break.
    : m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
    // The brushes exist from construction on, so the brush getters have something to return before
    // a style is attached; AttachStyle only recolours them.
    for (size_t i = 0; i < BUTTON_STATE_COUNT; ++i) {
        m_textBrushes[i] = std::make_unique<SolidBrush>(Color(0xFFFFFFFF));
        m_shadowBrushes[i] = std::make_unique<SolidBrush>(Color(0xFFFFFFFF));
    }
}

CButtonLayoutParams::~CButtonLayoutParams() = default;

void CButtonLayoutParams::AttachStyle(CMOMVX_ControlStyleButton* pStyle, Graphics* pMeasure)
{
    m_pStyle = pStyle;
    // The measuring graphics is handed over before the null test, so it is taken even when there
    // is no style; sizes, font and colours then stay as they were.
    SetMeasure(pMeasure);
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());

    // The style holds this flag as an integer, so it passes through a local that starts from the
    // current value. A style without it changes nothing, and any non-zero number counts as true.
    int nScale = m_bScaleWithSize ? 1 : 0;
    ReadInt(*pStyle, "ScaleWithSize", nScale);
    m_bScaleWithSize = nScale != 0;
    ReadFloat(*pStyle, "BorderWidth", m_fStyleBorderWidth);
    ReadFloat(*pStyle, "CornerRadius", m_fStyleCornerRadius);
    ReadFloat(*pStyle, "MarginX", m_fStylePadX);
    ReadFloat(*pStyle, "MarginY", m_fStylePadY);
    ReadFloat(*pStyle, "GlossCornerRadius", m_fStyleGlossRadius);
    ReadFloat(*pStyle, "GlossInset", m_fStyleGlossInset);
    ReadFloat(*pStyle, "ImageTextGap", m_fStyleGap);
    ReadFloat(*pStyle, "TextShadowOffsetX", m_fStyleShadowDx);
    ReadFloat(*pStyle, "TextShadowOffsetY", m_fStyleShadowDy);
    ReadInt(*pStyle, "HorzAlignment", m_nAlignment);
    ReadInt(*pStyle, "ImagePosition", m_nPicturePosition);
    int nWithCaption = m_bPictureWithCaption ? 1 : 0;
    ReadInt(*pStyle, "KeepImageWithText", nWithCaption);
    m_bPictureWithCaption = nWithCaption != 0;

    if (const int i = FindValue(*pStyle, "TextFont", StyleValueKind::Font); i >= 0) {
        const LOGFONT& logFont = pStyle->GetFont(i);
        m_fBaseFontSize = GetReadableFontSize(GetMeasure(), logFont, 0.0f);
        m_strFontFace = logFont.lfFaceName;
        m_nFontStyle = FontStyleFromLogFont(logFont);
    }
    // Written as a negation so that a NaN ends up at the default too, along with zero and negative
    // sizes.
    if (!(m_fBaseFontSize > 0.0f))
        m_fBaseFontSize = 11.0f;
    MakeFont(m_fBaseFontSize);

    // The working sizes start at scale 1. For border, corner and shadow this copy matters beyond
    // the first layout: Recalculate does not assign them when the style does not scale with size.
    m_fBorderWidth = m_fStyleBorderWidth;
    m_fCornerRadius = m_fStyleCornerRadius;
    m_fPadX = m_fStylePadX;
    m_fPadY = m_fStylePadY;
    m_fGlossRadius = m_fStyleGlossRadius;
    m_fGlossInset = m_fStyleGlossInset;
    m_fGap = m_fStyleGap;
    m_fShadowDx = m_fStyleShadowDx;
    m_fShadowDy = m_fStyleShadowDy;

    for (size_t s = 0; s < BUTTON_STATE_COUNT; ++s) {
        // The prefix goes straight before the value's name, so the look at index 1 takes its fill
        // from "HoverBackgroundGradient" and its caption colour from "HoverTextColor".
        const CString prefix = kStatePrefixes[s];
        ButtonStateLook& look = m_looks[s];
        ReadGradient(*pStyle, prefix + "BackgroundGradient", look.fill);
        ReadGradient(*pStyle, prefix + "BorderGradient", look.frame);
        ReadGradient(*pStyle, prefix + "GlossGradient", look.gloss);
        ReadColor(*pStyle, prefix + "TextColor", look.text);
        ReadColor(*pStyle, prefix + "TextShadowColor", look.shadow);
        m_textBrushes[s]->SetColor(Color(look.text));
        m_shadowBrushes[s]->SetColor(Color(look.shadow));
    }
}

void CButtonLayoutParams::MakeFont(float fSize)
{
    // UnitWorld gives the size in the drawing's own units, like the layout's rectangles, and not
    // in points.
    m_pFont = std::make_unique<Font>(m_strFontFace.GetString(), fSize, m_nFontStyle, UnitWorld);
}

void CButtonLayoutParams::Recalculate()
{
    const float s = m_fScale;
    if (m_bScaleWithSize) {
        // A scale of zero would ask for a font without size, so the previous font is kept.
        if (s > 0.0f)
            MakeFont(m_fBaseFontSize * s);
        m_fBorderWidth = m_fStyleBorderWidth * s;
        m_fCornerRadius = m_fStyleCornerRadius * s;
        m_fShadowDx = m_fStyleShadowDx * s;
        m_fShadowDy = m_fStyleShadowDy * s;
    }
    // These follow the scale even when the flag is off. With BorderWidth 1, MarginX 4 and a scale
    // of 2 the border then stays 1 while the padding becomes 8, and the content starts 9 from the
    // left.
    m_fPadX = m_fStylePadX * s;
    m_fPadY = m_fStylePadY * s;
    m_fGlossRadius = m_fStyleGlossRadius * s;
    m_fGlossInset = m_fStyleGlossInset * s;
    m_fGap = m_fStyleGap * s;

    // Rounding down keeps the frame within the drawing size and its far edges on whole units: a
    // width of 120.7 gives 120.
    m_rcFrame = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    m_rcHit = GetFittedPixelRect();
    const float insetX = m_fBorderWidth + m_fPadX;
    const float insetY = m_fBorderWidth + m_fPadY;
    // On a very small button the width or height can fall below zero; Place and Centre then answer
    // with the left and top edge.
    m_rcContent = RectF(m_rcFrame.X + insetX, m_rcFrame.Y + insetY, m_rcFrame.Width - 2.0f * insetX,
                        m_rcFrame.Height - 2.0f * insetY);
    m_rcGloss = RectF(m_rcFrame.X + m_fGlossInset, m_rcFrame.Y + m_fGlossInset,
                      m_rcFrame.Width - 2.0f * m_fGlossInset, m_rcFrame.Height - 2.0f * m_fGlossInset);
    // The path is emptied first because adding a shape keeps the earlier ones. It stays empty when
    // the inset uses up the whole rectangle.
    m_glossPath.Reset();
    if (m_rcGloss.Width > 0.0f && m_rcGloss.Height > 0.0f)
        AddRoundRectPath(m_glossPath, m_rcGloss, m_fGlossRadius);
    // Last, because it needs the font, the gap and the content rectangle set above.
    LayoutContent();
}

// Something too wide starts at the left edge under any alignment and runs over on the right only.
// With the content at 9 and 100 wide, a width of 40 goes to 9 for left, 39 for centre and 69 for
// right; an unknown alignment centres.
float CButtonLayoutParams::Place(float fWidth) const
{
    const float cl = m_rcContent.X;
    const float cw = m_rcContent.Width;
    if (fWidth >= cw)
        return cl;
    switch (m_nAlignment) {
    case BUTTON_ALIGN_LEFT:
        return cl;
    case BUTTON_ALIGN_RIGHT:
        return cl + cw - fWidth;
    default:
        return cl + (cw - fWidth) / 2.0f;
    }
}

float CButtonLayoutParams::Centre(float fHeight) const
{
    const float ct = m_rcContent.Y;
    const float ch = m_rcContent.Height;
    return fHeight < ch ? ct + (ch - fHeight) / 2.0f : ct;
}

// Only the pointer and the size are taken; the position is settled by the next LayoutContent.
// Without a picture the size is forced to zero, whatever was passed.
void CButtonLayoutParams::SetPicture(Bitmap* pPicture, float fWidth, float fHeight)
{
    m_pPicture = pPicture;
    m_rcPicture.Width = pPicture != nullptr ? fWidth : 0.0f;
    m_rcPicture.Height = pPicture != nullptr ? fHeight : 0.0f;
}

void CButtonLayoutParams::LayoutContent()
{
    const CString empty;
    // With no font yet, the caption counts as having no size.
    m_textSize = m_pFont ? MeasureText(GetMeasure(), m_pCaption != nullptr ? *m_pCaption : empty, *m_pFont)
                         : SizeF(0.0f, 0.0f);
    m_rcText.Width = m_textSize.Width;
    m_rcText.Height = m_textSize.Height;

    const BOOL bCaption = HasCaption();
    const BOOL bPicture = m_pPicture != nullptr;
    const float cl = m_rcContent.X;
    const float ct = m_rcContent.Y;
    const float cw = m_rcContent.Width;
    const float ch = m_rcContent.Height;
    const float tw = m_textSize.Width;
    const float th = m_textSize.Height;
    const float pw = m_rcPicture.Width;
    const float ph = m_rcPicture.Height;
    const float g = m_fGap;

    // Positions are rounded down only here, after all the arithmetic, so 10.5 becomes 10; the
    // block rectangle keeps its fractions.
    auto placeText = [this](float x, float y) {
        m_rcText.X = std::floor(x);
        m_rcText.Y = std::floor(y);
    };
    auto placePicture = [this](float x, float y) {
        m_rcPicture.X = std::floor(x);
        m_rcPicture.Y = std::floor(y);
    };
    auto placeBlock = [this](float x, float y, float w, float h) { m_rcBlock = RectF(x, y, w, h); };

    if (bCaption && !bPicture) {
        placeText(Place(tw), Centre(th));
        return;
    }
    if (bCaption) {
        switch (m_nPicturePosition) {
        case BUTTON_PICTURE_BEHIND: {
            // The block takes the larger width and the larger height, and both parts are centred
            // in it, so they overlap while the alignment moves them together.
            const float bw = std::max(tw, pw);
            const float bh = std::max(th, ph);
            const float bx = Place(bw);
            const float by = Centre(bh);
            placeBlock(bx, by, bw, bh);
            placeText(bx + (bw - tw) / 2.0f, by + (bh - th) / 2.0f);
            placePicture(bx + (bw - pw) / 2.0f, by + (bh - ph) / 2.0f);
            break;
        }
        case BUTTON_PICTURE_ABOVE:
        case BUTTON_PICTURE_BELOW: {
            const float bw = std::max(tw, pw);
            // Both orders share one block and differ only in which part comes first. With ph 16, a
            // gap of 4 and th 12 the block is 32 high; in content at 5 and 40 high it starts at 9,
            // so a picture above lies at 9 and its caption at 29.
            const float bh = ph + g + th;
            const float bx = Place(bw);
            const float by = Centre(bh);
            placeBlock(bx, by, bw, bh);
            if (m_nPicturePosition == BUTTON_PICTURE_ABOVE) {
                placePicture(bx + (bw - pw) / 2.0f, by);
                placeText(bx + (bw - tw) / 2.0f, by + ph + g);
            } else {
                placeText(bx + (bw - tw) / 2.0f, by);
                placePicture(bx + (bw - pw) / 2.0f, by + th + g);
            }
            break;
        }
        case BUTTON_PICTURE_LEFT:
        case BUTTON_PICTURE_RIGHT: {
            const float bh = std::max(th, ph);
            const float by = Centre(bh);
            const float ty = by + (bh - th) / 2.0f;
            const float py = by + (bh - ph) / 2.0f;
            // Caption and picture are also grouped when they do not fit apart: with tw 60, pw 16
            // and a gap of 4, any content width under 80 does this, and Place then starts the
            // block at the left edge.
            const BOOL bBlock = m_bPictureWithCaption || cw < tw + pw + g;
            const BOOL bLeft = m_nPicturePosition == BUTTON_PICTURE_LEFT;
            float px = 0.0f;
            float tx = 0.0f;
            if (bBlock) {
                const float bw = pw + g + tw;
                const float bx = Place(bw);
                placeBlock(bx, by, bw, bh);
                px = bLeft ? bx : bx + tw + g;
                tx = bLeft ? bx + pw + g : bx;
            } else if (bLeft) {
                // The picture at the left edge, the caption centred in the
                // rest but never closer to it than the gap.
                px = cl;
                // With cl 0, cw 100, pw 16 and a gap of 4, a caption 60 wide starts at 16 + 12 =
                // 28. One 78 wide would start at 19 and is pushed to 20.
                tx = std::max(cl + pw + (cw - pw - tw) / 2.0f, std::floor(px + pw + g));
            } else {
                // The mirror of the left case. With the same numbers the picture lies at 84 and a
                // caption 60 wide at 12. One 78 wide would run from 3 to 81, past the limit of 80,
                // and moves to 2.
                px = cl + cw - pw;
                tx = cl + (cw - pw - tw) / 2.0f;
                if (tx + tw > std::floor(px - g))
                    tx = px - g - tw;
            }
            placePicture(px, py);
            placeText(tx, ty);
            break;
        }
        default:
            break;
        }
        return;
    }
    if (bPicture) {
        float py = 0.0f;
        switch (m_nPicturePosition) {
        case BUTTON_PICTURE_ABOVE:
            py = ct;
            break;
        case BUTTON_PICTURE_BELOW:
            // A picture higher than the content keeps to the top edge and runs over below.
            // Otherwise it rests on the bottom: with ct 5, ch 40 and ph 16 it lies at 29.
            py = ph >= ch ? ct : ct + ch - ph;
            break;
        case BUTTON_PICTURE_BEHIND:
        case BUTTON_PICTURE_LEFT:
        case BUTTON_PICTURE_RIGHT:
            py = Centre(ph);
            break;
        default:
            return;
        }
        placePicture(Place(pw), py);
    }
}
