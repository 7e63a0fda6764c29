/*
 * Turns a device style into scaled geometry, fonts, gradients and brushes for drawing. ApplyStyle
 * stores the style's lengths unscaled; Recalculate multiplies them by m_fScale into separate
 * members, so repeated resizing does not add up errors. Recalculate goes from the frame to the
 * inner area, then to the picture, and ends with the text panel, which is shrunk if it does not
 * fit. The picture's rectangle comes from the normal state's picture, so that one has to be set
 * before the layout runs.
 */
#include "controls/device/CDeviceLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

constexpr float kPi = 3.14159265358979f;

// The style's value of that name and kind, or null when its record has
// none such: the built-in value stays then.
const StyleValue* StyleValueOf(const CMOMVX_ControlStyle& style, LPCSTR lpszName, StyleValueKind kind)
{
    const CStyleRecordDef& def = style.GetRecordDef();
    const int nIndex = def.IndexOf(lpszName);
    // The kind is checked because std::get throws when the variant holds another type. A caller
    // may therefore read the result with the type of the kind it asked for.
    if (nIndex < 0 || def.GetValues()[static_cast<size_t>(nIndex)].kind != kind)
        return nullptr;
    return &style.GetValue(nIndex);
}

// Pairs a style name with the member that takes it, so one loop in ApplyStyle reads all of them
// and a further value needs just a new row.
struct FloatField {
    LPCSTR lpszName;
    float CDeviceLayoutParams::*pMember;
};

const FloatField kFloats[] = {
    {"CornerRadius", &CDeviceLayoutParams::m_fStyleCornerRadius},
    {"BorderWidth", &CDeviceLayoutParams::m_fStyleBorderWidth},
    {"MarginX", &CDeviceLayoutParams::m_fStyleMarginX},
    {"MarginY", &CDeviceLayoutParams::m_fStyleMarginY},
    {"TextMarginX", &CDeviceLayoutParams::m_fStyleTextMarginX},
    {"TextMarginY", &CDeviceLayoutParams::m_fStyleTextMarginY},
    {"TextCornerRadius", &CDeviceLayoutParams::m_fStyleTextCornerRadius},
    {"TextBorderWidth", &CDeviceLayoutParams::m_fStyleTextBorderWidth},
    {"CaptionShadowOffset", &CDeviceLayoutParams::m_fStyleShadowOffset},
};

struct IntField {
    LPCSTR lpszName;
    int CDeviceLayoutParams::*pMember;
};

const IntField kInts[] = {
    {"PictureAngle", &CDeviceLayoutParams::m_nPictureAngle},
    {"TextAlignmentX", &CDeviceLayoutParams::m_nAlignX},
    {"TextAlignmentY", &CDeviceLayoutParams::m_nAlignY},
};

// The style's names of a look's values start with the state.
const char* const kStatePrefixes[DEVICE_STATE_COUNT] = {"Normal", "Assigned", "Hover", "AssignedHover", "Inactive"};

}  // namespace

CDeviceLayoutParams::CDeviceLayoutParams()
    // One line: the caption's rectangle is its measured size, which a
    // wrapping layout may find a hair too narrow and break.
    : m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
    // The brushes are made from the looks' built-in colours, so they exist before any style is
    // applied and ApplyStyle can recolour them without a null test.
    for (size_t i = 0; i < DEVICE_STATE_COUNT; ++i) {
        m_captionBrushes[i] = std::make_unique<SolidBrush>(Color(m_looks[i].caption));
        m_shadowBrushes[i] = std::make_unique<SolidBrush>(Color(m_looks[i].shadow));
    }
}

CDeviceLayoutParams::~CDeviceLayoutParams() = default;

void CDeviceLayoutParams::ApplyStyle(CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    m_pStyle = pStyle;
    SetMeasure(pMeasure);
    // With a null style the new measuring graphics is still taken, while the values, font and
    // looks stay as they were.
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());

    for (const FloatField& field : kFloats) {
        if (const StyleValue* pValue = StyleValueOf(*pStyle, field.lpszName, StyleValueKind::Float))
            this->*field.pMember = std::get<float>(*pValue);
    }
    for (const IntField& field : kInts) {
        if (const StyleValue* pValue = StyleValueOf(*pStyle, field.lpszName, StyleValueKind::Int))
            this->*field.pMember = std::get<std::int32_t>(*pValue);
    }
    // A picture angle of 90 means no turn. An angle of 0 gives -90 degrees, a quarter turn
    // anticlockwise on a screen whose y axis points down.
    m_fAngle = static_cast<float>(m_nPictureAngle - 90);
    m_fAngleRad = m_fAngle * kPi / 180.0f;

    if (const StyleValue* pValue = StyleValueOf(*pStyle, "CaptionFont", StyleValueKind::Font)) {
        const LOGFONT& logFont = std::get<LOGFONT>(*pValue);
        m_strFontFace = logFont.lfFaceName;
        m_nFontStyle = FontStyleFromLogFont(logFont);
        m_fBaseFontSize = GetReadableFontSize(GetMeasure(), logFont, 11.0f);
    }
    // Also needed when the style has no font: the font is then made from the members' current
    // values.
    MakeFont(m_fBaseFontSize);

    for (size_t s = 0; s < DEVICE_STATE_COUNT; ++s) {
        // The prefix and the value's name form the key, such as "HoverBorderGradient". A missing
        // key leaves that part of the look unchanged.
        const CString prefix = kStatePrefixes[s];
        DeviceStateLook& look = m_looks[s];
        const struct {
            CString name;
            CColorGradient* pGradient;
        } gradients[] = {
            {prefix + "Gradient", &look.frame},
            {prefix + "BorderGradient", &look.frameBorder},
            {prefix + "TextGradient", &look.panel},
            {prefix + "TextBorderGradient", &look.panelBorder},
        };
        for (const auto& g : gradients) {
            if (const StyleValue* pValue = StyleValueOf(*pStyle, g.name, StyleValueKind::Gradient))
                *g.pGradient = std::get<CColorGradient>(*pValue);
        }
        // The style stores colours as signed integers; the cast keeps the bits, so -16777216
        // becomes 0xFF000000, opaque black.
        if (const StyleValue* pValue = StyleValueOf(*pStyle, prefix + "CaptionColor", StyleValueKind::Int))
            look.caption = static_cast<ARGB>(std::get<std::int32_t>(*pValue));
        if (const StyleValue* pValue = StyleValueOf(*pStyle, prefix + "CaptionShadowColor", StyleValueKind::Int))
            look.shadow = static_cast<ARGB>(std::get<std::int32_t>(*pValue));
        // Recolours the existing brush instead of replacing it, so pointers to it stay valid.
        m_captionBrushes[s]->SetColor(Color(look.caption));
        m_shadowBrushes[s]->SetColor(Color(look.shadow));
    }
}

void CDeviceLayoutParams::MakeFont(float fSize)
{
    m_fFontSize = fSize;
    // Replaces and deletes the previous font, so a pointer to it must not be kept across a layout.
    // The size is in world units and follows the transform of the Graphics.
    m_pFont = std::make_unique<Font>(m_strFontFace.GetString(), fSize, m_nFontStyle, UnitWorld);
}

// Takes ownership of the picture in any case: an invalid state deletes it, a valid one replaces
// and deletes the picture held before. Null empties the slot. A new normal picture changes the
// layout only at the next Recalculate.
void CDeviceLayoutParams::SetPicture(int nState, Bitmap* pPicture)
{
    if (nState < 0 || nState >= DEVICE_STATE_COUNT) {
        delete pPicture;
        return;
    }
    m_pictures[static_cast<size_t>(nState)].reset(pPicture);
}

void CDeviceLayoutParams::Recalculate()
{
    const float s = m_fScale;
    m_fCornerRadius = m_fStyleCornerRadius * s;
    m_fBorderWidth = m_fStyleBorderWidth * s;
    m_fMarginX = m_fStyleMarginX * s;
    m_fMarginY = m_fStyleMarginY * s;

    // Rounded down to whole pixels, so the frame never reaches past the fitted size.
    m_rcFrame = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    m_rcHit = GetFittedPixelRect();

    const float insetX = m_fBorderWidth + m_fMarginX;
    const float insetY = m_fBorderWidth + m_fMarginY;
    m_rcInner = RectF(insetX, insetY, m_rcFrame.Width - 2.0f * insetX, m_rcFrame.Height - 2.0f * insetY);
    // Border and margin may use up the whole frame. Without an inner area the picture's rectangle
    // stays empty and LayoutTextPanel returns at once.
    m_bInnerArea = m_rcInner.Width > 0.0f && m_rcInner.Height > 0.0f;

    // Reset first, so that a picture removed since the last layout leaves no old rectangle or
    // offset behind.
    m_rcPicture = RectF();
    m_fRotationX = 0.0f;
    m_fRotationY = 0.0f;
    const Bitmap* pNormal = GetPicture(DEVICE_STATE_NORMAL);
    if (m_bInnerArea && pNormal != nullptr && pNormal->GetWidth() > 0 && pNormal->GetHeight() > 0) {
        // The picture's diagonal as wide as the inner area: turned by any
        // angle it stays inside the area's width.
        const float r = static_cast<float>(pNormal->GetWidth()) / static_cast<float>(pNormal->GetHeight());
        // From w = h * r and w² + h² = width². A 400 by 300 picture in an inner width of 100 has r
        // = 1.333, which gives h = 60 and w = 80, with a diagonal of 100.
        const float h = m_rcInner.Width / std::sqrt(1.0f + r * r);
        const float w = h * r;
        m_rcPicture = RectF(m_rcInner.X + (m_rcInner.Width - w) / 2.0f, m_rcInner.Y + (m_rcInner.Height - h) / 2.0f,
                            w, h);
        const float cx = m_rcInner.X + m_rcInner.Width / 2.0f;
        const float cy = m_rcInner.Y + m_rcInner.Height / 2.0f;
        const float c = std::cos(m_fAngleRad);
        const float sn = std::sin(m_fAngleRad);
        // The shift to add after a rotation about the origin so that the inner area's centre stays
        // where it is. For a centre of (50, 40) and 90 degrees, the rotation gives (-40, 50) and
        // the shift is (90, -10), which leads back to (50, 40).
        m_fRotationX = cx - (cx * c - cy * sn);
        m_fRotationY = cy - (cx * sn + cy * c);
    }
    LayoutTextPanel();
}

// Sets the panel's size but not its position. It measures with the current m_pFont, so MakeFont
// has to run first with the same factor.
void CDeviceLayoutParams::SizePanel(float fFactor)
{
    m_fShadowOffset = m_fStyleShadowOffset * fFactor;
    m_fPanelMarginX = m_fStyleTextMarginX * fFactor;
    m_fPanelMarginY = m_fStyleTextMarginY * fFactor;
    m_fPanelCornerRadius = m_fStyleTextCornerRadius * fFactor;
    m_fPanelBorderWidth = m_fStyleTextBorderWidth * fFactor;
    const CString empty;
    // A missing caption is measured as empty text, and without a font the text size is zero; the
    // panel then consists of its borders and margins.
    m_textSize = m_pFont ? MeasureText(GetMeasure(), m_pCaption != nullptr ? *m_pCaption : empty, *m_pFont)
                         : SizeF(0.0f, 0.0f);
    m_rcPanel.Width = m_textSize.Width + 2.0f * (m_fPanelBorderWidth + m_fPanelMarginX);
    m_rcPanel.Height = m_textSize.Height + 2.0f * (m_fPanelBorderWidth + m_fPanelMarginY);
}

// Puts a length into a room along one axis. With start 10, room 100 and length 40 the result is 10
// for near, 70 for far and 40 for any other value, which centres. A length that fills or exceeds
// the room begins at the start.
float CDeviceLayoutParams::Place(float fStart, float fRoom, float fLength, int nAlignment)
{
    if (fRoom <= fLength || nAlignment == DEVICE_ALIGN_NEAR)
        return fStart;
    if (nAlignment == DEVICE_ALIGN_FAR)
        return fStart + fRoom - fLength;
    return fStart + (fRoom - fLength) / 2.0f;
}

void CDeviceLayoutParams::LayoutTextPanel()
{
    if (!m_bInnerArea)
        return;
    const float s = m_fScale;
    // A font needs a size above zero, so at scale 0 the previous one is kept.
    if (s > 0.0f)
        MakeFont(m_fBaseFontSize * s);
    SizePanel(s);

    const float iw = m_rcInner.Width;
    const float ih = m_rcInner.Height;
    const float pw = m_rcPanel.Width;
    const float ph = m_rcPanel.Height;
    // The panel is too wide or too high, and the tighter side sets the factor: 200 by 60 in an
    // area of 100 by 50 gives the smaller of 0.5 and 0.83, so 0.5.
    if ((pw > iw || ph > ih) && pw > 0.0f && ph > 0.0f && iw > 0.0f && ih > 0.0f) {
        const float f = std::min(iw / pw, ih / ph);
        MakeFont(m_fBaseFontSize * s * f);
        // Measured again rather than multiplied, because text width does not follow the font size
        // exactly.
        SizePanel(s * f);
    }

    // Placed last, as the alignment needs the final size. The caption's rectangle then follows
    // from the panel's corner plus border and margin.
    m_rcPanel.X = Place(m_rcInner.X, iw, m_rcPanel.Width, m_nAlignX);
    m_rcPanel.Y = Place(m_rcInner.Y, ih, m_rcPanel.Height, m_nAlignY);
    m_rcCaption = RectF(m_rcPanel.X + m_fPanelBorderWidth + m_fPanelMarginX,
                        m_rcPanel.Y + m_fPanelBorderWidth + m_fPanelMarginY, m_textSize.Width, m_textSize.Height);
}
