#include "controls/dateedit/CDateEditLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"

#include <cmath>

using namespace Gdiplus;

namespace {

constexpr LPCSTR kLookPrefixes[kDateEditStateCount] = {"", "Hover", "Open"};

}  // namespace

CDateEditLayoutParams::CDateEditLayoutParams(const CString* pText)
    : m_pText(pText)
    , m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
}

CDateEditLayoutParams::~CDateEditLayoutParams() = default;

void CDateEditLayoutParams::MakeFont(float fSize)
{
    m_fFontSize = fSize;
    m_pFont.reset();
    if (fSize > 0.0f)
        m_pFont = std::make_unique<Font>(m_logFont.lfFaceName, fSize, FontStyleFromLogFont(m_logFont), UnitWorld);
}

void CDateEditLayoutParams::CopyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    if (!TakeStyle(pStyle, pMeasure))
        return;
    const CColorStyleValues v(pStyle);
    m_nHorzAlign = v.Int("HorzAlignment", kAlignNear);
    m_nVertAlign = v.Int("VertAlignment", kAlignCentre);
    m_fStylePaddingX = v.Float("MarginX");
    m_fStylePaddingY = v.Float("MarginY");
    m_fStyleShadowOffset = v.Float("TextShadowOffset");
    m_fPaddingX = m_fStylePaddingX;
    m_fPaddingY = m_fStylePaddingY;
    m_fShadowOffset = m_fStyleShadowOffset;
    for (int i = 0; i < kDateEditStateCount; ++i) {
        const CString prefix = kLookPrefixes[i];
        Look& look = m_looks[static_cast<size_t>(i)];
        // The normal face is the panel's own.
        look.fill = i == 0 ? m_background : v.Gradient(prefix + "BackgroundGradient");
        look.frame = i == 0 ? m_border : v.Gradient(prefix + "BorderGradient");
        look.text = v.Color(prefix + "TextColor", 0xFF000000);
        look.shadow = v.Color(prefix + "TextShadowColor", 0x00000000);
    }
    if (const LOGFONT* pLogFont = v.Font("TextFont"))
        m_logFont = *pLogFont;
    m_fFontDesignSize = GetReadableFontSize(GetMeasure(), m_logFont, 11.0f);
    MakeFont(m_fFontDesignSize);
}

void CDateEditLayoutParams::Recalculate()
{
    const float s = m_fScale;
    CFramedPanelParams::Recalculate();
    if (m_bScaleWithSize) {
        if (s > 0.0f && m_fFontSize != m_fFontDesignSize * s)
            MakeFont(m_fFontDesignSize * s);
        m_fShadowOffset = m_fStyleShadowOffset * s;
    }
    m_fPaddingX = m_fStylePaddingX * s;
    m_fPaddingY = m_fStylePaddingY * s;
    const float insetX = m_fBorderWidth + m_fPaddingX;
    const float insetY = m_fBorderWidth + m_fPaddingY;
    m_rcContent = RectF(insetX, insetY, m_rcPanel.Width - 2.0f * insetX, m_rcPanel.Height - 2.0f * insetY);
    LayoutText();
}

void CDateEditLayoutParams::LayoutText()
{
    const CString text = m_pText != nullptr ? *m_pText : CString();
    SizeF size(0.0f, 0.0f);
    if (!text.IsEmpty() && m_pFont)
        size = MeasureText(GetMeasure(), text, *m_pFont);
    const RectF& c = m_rcContent;
    // A text too large for the area starts at its near edge.
    const int h = size.Width <= c.Width ? m_nHorzAlign : kAlignNear;
    const int v = size.Height <= c.Height ? m_nVertAlign : kAlignNear;
    m_rcText = RectF(h == kAlignCentre ? c.X + (c.Width - size.Width) / 2.0f
                     : h == kAlignFar  ? c.X + c.Width - size.Width
                                       : c.X,
                     v == kAlignCentre ? c.Y + (c.Height - size.Height) / 2.0f
                     : v == kAlignFar  ? c.Y + c.Height - size.Height
                                       : c.Y,
                     size.Width, size.Height);

    m_rcFace = RECT{static_cast<LONG>(std::floor(m_fOffsetX)), static_cast<LONG>(std::floor(m_fOffsetY)),
                    static_cast<LONG>(std::ceil(m_fOffsetX + m_fDrawWidth)),
                    static_cast<LONG>(std::ceil(m_fOffsetY + m_fDrawHeight))};

    // Below the face, left edges aligned; right-aligned where the parent
    // ends first on the right, upwards where it ends first below, each
    // only where that side has the room.
    const LONG x = m_nDrawLeft;
    const LONG y = m_nDrawTop;
    const LONG w = m_nDrawWidth;
    const LONG hgt = m_nDrawHeight;
    const LONG dw = m_nDropDownWidth;
    const LONG dh = m_nDropDownHeight;
    RECT rc{x, y + hgt, x + dw, y + hgt + dh};
    if (m_rcParent.right < x + dw && x + w - dw >= m_rcParent.left) {
        rc.left = x + w - dw;
        rc.right = x + w;
    }
    if (m_rcParent.bottom < y + hgt + dh && y - dh >= m_rcParent.top) {
        rc.top = y - dh;
        rc.bottom = y;
    }
    m_rcDropDown = rc;
    m_rcLocalDropDown = RECT{rc.left - m_rcWindow.left, rc.top - m_rcWindow.top, rc.right - m_rcWindow.left,
                             rc.bottom - m_rcWindow.top};
}
