/*
 * Turns a style and the fitted scale into the font, brushes and rectangle for one line of text on
 * a framed panel. Setup stores the unscaled style values and makes the font at design size;
 * Recalculate multiplies them by m_fScale, derives the text area and ends in PlaceText, which
 * measures and aligns the text. The text is read through a pointer to the caller's string, so
 * PlaceText has to run again after that string changes.
 */
#include "controls/clock/CClockLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"

#include <cmath>
#include <cstdlib>

using namespace Gdiplus;

CClockLayoutParams::CClockLayoutParams(const CString* pText)
    : m_pText(pText)
    // Placed at its measured size: a rounding must not wrap it.
    , m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
    , m_pTextBrush(std::make_unique<SolidBrush>(Color(0xFF000000)))
    , m_pShadowBrush(std::make_unique<SolidBrush>(Color(0x00000000)))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
    m_pFormat->SetLineAlignment(StringAlignmentCenter);
}

CClockLayoutParams::~CClockLayoutParams() = default;

void CClockLayoutParams::Setup(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    // When TakeStyle returns false, none of the values below are read and the earlier ones stay.
    if (!TakeStyle(pStyle, pMeasure))
        return;
    const CColorStyleValues v(pStyle);
    m_nHorzAlignment = v.Int("HorzAlignment", kAlignCentre);
    m_nVertAlignment = v.Int("VertAlignment", kAlignCentre);
    m_fStyleMarginX = v.Float("MarginX");
    m_fStyleMarginY = v.Float("MarginY");
    m_fStyleShadowOffset = v.Float("TextShadowOffset");
    m_pTextBrush->SetColor(Color(v.Color("TextColor", 0xFF000000)));
    m_pShadowBrush->SetColor(Color(v.Color("TextShadowColor", 0x00000000)));
    // Copied because MakeFont needs the face and style again at each rescale. A style without this
    // font keeps the previous LOGFONT.
    if (const LOGFONT* pLogFont = v.Font("TextFont"))
        m_logFont = *pLogFont;
    // A graphics that cannot measure still leaves the LOGFONT's height.
    m_fFontDesignSize = GetFontSizeFromLogFont(GetMeasure(), &m_logFont);
    // The negated test also catches a NaN. lfHeight may be negative, so -16 counts as 16.
    if (!(m_fFontDesignSize > 0.0f))
        m_fFontDesignSize = static_cast<float>(std::abs(m_logFont.lfHeight));
    m_fShadowOffset = m_fStyleShadowOffset;
    MakeFont(m_fFontDesignSize);
}

// A size of zero or less leaves m_pFont null, which PlaceText takes as nothing to place.
void CClockLayoutParams::MakeFont(float fSize)
{
    m_fFontSize = fSize;
    m_pFont.reset();
    if (fSize > 0.0f)
        m_pFont = std::make_unique<Font>(m_logFont.lfFaceName, fSize, FontStyleFromLogFont(m_logFont), UnitWorld);
}

void CClockLayoutParams::Recalculate()
{
    const float s = m_fScale;
    CFramedPanelParams::Recalculate();
    if (m_bScaleWithSize) {
        // The digits grow with the frame, so a large clock is not a small
        // text in a large panel.
        if (s > 0.0f && m_fFontSize != m_fFontDesignSize * s)
            MakeFont(m_fFontDesignSize * s);
        m_fShadowOffset = m_fStyleShadowOffset * s;
    }
    // The paddings follow the scale even when m_bScaleWithSize is off and the font keeps its size.
    m_fPaddingX = m_fStyleMarginX * s;
    m_fPaddingY = m_fStyleMarginY * s;

    // The inset counts on both sides: a panel 200 wide with a border of 2 and a padding of 8
    // leaves a text area 180 wide.
    const float insetX = m_fBorderWidth + m_fPaddingX;
    const float insetY = m_fBorderWidth + m_fPaddingY;
    m_rcTextArea = RectF(insetX, insetY, m_rcPanel.Width - 2.0f * insetX, m_rcPanel.Height - 2.0f * insetY);
    PlaceText();
}

void CClockLayoutParams::PlaceText()
{
    const CString text = m_pText != nullptr ? *m_pText : CString();
    m_bTextEmpty = text.IsEmpty();
    // m_rcText keeps its old value here, so whoever draws has to test the same two conditions
    // first.
    if (m_bTextEmpty || m_pFont == nullptr)
        return;
    const SizeF size = MeasureText(GetMeasure(), text, *m_pFont);
    m_rcText.Width = size.Width;
    m_rcText.Height = size.Height;
    const RectF& area = m_rcTextArea;

    // A text that does not fit starts at the area's edge, so its start
    // stays readable.
    if (size.Width >= area.Width || m_nHorzAlignment == kAlignStart)
        m_rcText.X = area.X;
    else if (m_nHorzAlignment == kAlignCentre)
        m_rcText.X = area.X + (area.Width - size.Width) / 2.0f;
    else if (m_nHorzAlignment == kAlignEnd)
        m_rcText.X = area.X + area.Width - size.Width;

    // Same rule as across: a text 20 high in an area 50 high from y 10 starts at 10, 25 or 40 for
    // start, centre and end.
    if (size.Height >= area.Height || m_nVertAlignment == kAlignStart)
        m_rcText.Y = area.Y;
    else if (m_nVertAlignment == kAlignCentre)
        m_rcText.Y = area.Y + (area.Height - size.Height) / 2.0f;
    else if (m_nVertAlignment == kAlignEnd)
        m_rcText.Y = area.Y + area.Height - size.Height;
}
