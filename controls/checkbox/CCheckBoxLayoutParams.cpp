/*
 * Turns a control style and a fitted size into the rectangles, font and offsets the check box is
 * drawn with. AttachStyle comes first and stores the unscaled values; Recalculate then scales
 * them, measures the caption, arranges caption and picture as one block and has the control render
 * its images. Style values are looked up by name and kind, so a style lacking one yields a
 * default. The position getters work on the results of the last Recalculate.
 */
#include "controls/checkbox/CCheckBoxLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/checkbox/CMorvexCheckBox.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The index of a value of that name and kind in the style's record; -1
// when the record lacks it (a style of another class).
int FindValue(const CMOMVX_ControlStyle* pStyle, LPCSTR lpszName, StyleValueKind kind)
{
    if (pStyle == nullptr)
        return -1;
    const int nIndex = pStyle->GetRecordDef().IndexOf(lpszName);
    // The kind has to match as well as the name, so that a typed getter is only called on a value
    // of its own type. The index is also checked against the values the style really holds, not
    // just against the record definition.
    if (nIndex < 0 || nIndex >= pStyle->GetValueCount() ||
        pStyle->GetRecordDef().GetValues()[static_cast<size_t>(nIndex)].kind != kind)
        return -1;
    return nIndex;
}

float FloatOf(const CMOMVX_ControlStyle* pStyle, LPCSTR lpszName)
{
    const int nIndex = FindValue(pStyle, lpszName, StyleValueKind::Float);
    return nIndex >= 0 ? pStyle->GetFloat(nIndex) : 0.0f;
}

int IntOf(const CMOMVX_ControlStyle* pStyle, LPCSTR lpszName, int nDefault)
{
    const int nIndex = FindValue(pStyle, lpszName, StyleValueKind::Int);
    return nIndex >= 0 ? pStyle->GetInt(nIndex) : nDefault;
}

const CColorGradient* GradientOf(const CMOMVX_ControlStyle* pStyle, LPCSTR lpszName)
{
    const int nIndex = FindValue(pStyle, lpszName, StyleValueKind::Gradient);
    // Hands out the address of the style's gradient, not a copy, so the pointer must not be used
    // after the style is gone.
    return nIndex >= 0 ? &pStyle->GetGradient(nIndex) : nullptr;
}

// The values after the content offsets, in record order.
constexpr LPCSTR kFurtherValues[] = {"Value17", "Value18", "Value19", "Value20", "Value21", "Value22"};

// Each state's value names, in the order of CheckBoxState.
struct StateNames {
    LPCSTR lpszFill;
    LPCSTR lpszFrame;
    LPCSTR lpszGloss;
    LPCSTR lpszText;
    LPCSTR lpszShadow;
};
// GetStateLook subscripts this array with the enum value, so a new state needs its row at the same
// position.
constexpr StateNames kStateNames[] = {
    {"BackgroundGradient", "BorderGradient", "GlossGradient", "TextColor", "TextShadowColor"},
    {"HoverBackgroundGradient", "HoverBorderGradient", "HoverGlossGradient", "HoverTextColor",
     "HoverTextShadowColor"},
    {"PressedBackgroundGradient", "PressedBorderGradient", "PressedGlossGradient", "PressedTextColor",
     "PressedTextShadowColor"},
    {"DisabledBackgroundGradient", "DisabledBorderGradient", "DisabledGlossGradient", "DisabledTextColor",
     "DisabledTextShadowColor"},
};

}  // namespace

// The caption is kept by pointer: when the control changes its string, Recalculate measures the
// new text without being handed it.
CCheckBoxLayoutParams::CCheckBoxLayoutParams(CMorvexCheckBox* pControl, const CString* pCaption)
    : m_pControl(pControl)
    , m_pCaption(pCaption)
    , m_pGlossPath(std::make_unique<GraphicsPath>())
{
}

CCheckBoxLayoutParams::~CCheckBoxLayoutParams() = default;

void CCheckBoxLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    // The measuring graphics must be in place before the font size is worked out from the LOGFONT
    // further down.
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    // Without a style the earlier design size, font and values stay as they were.
    if (pStyle == nullptr)
        return;
    m_fDesignWidth = static_cast<float>(pStyle->GetDesignWidth());
    m_fDesignHeight = static_cast<float>(pStyle->GetDesignHeight());
    // Width over height, so 100 by 20 gives 5; a height of zero gives 0 instead of a division by
    // zero.
    m_fDesignAspect = m_fDesignHeight > 0.0f ? m_fDesignWidth / m_fDesignHeight : 0.0f;
    m_fOffsetX = 0.0f;
    m_fOffsetY = 0.0f;
    m_fDrawWidth = m_fDesignWidth;
    m_fDrawHeight = m_fDesignHeight;

    const int nFont = FindValue(pStyle, "TextFont", StyleValueKind::Font);
    // Kept unscaled for the style's lifetime. Recalculate multiplies this base, never the size of
    // the current font, so repeated scaling does not add up.
    m_fBaseFontSize = nFont >= 0 ? GetFontSizeFromLogFont(GetMeasure(), &pStyle->GetFont(nFont)) : 0.0f;
    MakeFont(m_fBaseFontSize);

    m_fFrameWidth = FloatOf(pStyle, "BorderWidth");
    m_fCornerRadius = FloatOf(pStyle, "CornerRadius");
    m_fShadowDx = GetStyleShadowDx();
    m_fShadowDy = GetStyleShadowDy();
    m_fSpacing = GetStyleSpacing();
    m_fContentDx = FloatOf(pStyle, "GroupOffsetX");
    m_fContentDy = FloatOf(pStyle, "GroupOffsetY");
    for (size_t i = 0; i < m_afFurther.size(); ++i)
        m_afFurther[i] = FloatOf(pStyle, kFurtherValues[i]);
    m_fGlossRadius = FloatOf(pStyle, "GlossCornerRadius");
    m_fGlossInset = FloatOf(pStyle, "GlossInset");
}

void CCheckBoxLayoutParams::MakeFont(float fSize)
{
    // The old font goes first: if the style has no font or the size is not positive, m_pFont stays
    // null and the caption counts as empty.
    m_pFont.reset();
    const int nFont = FindValue(m_pStyle, "TextFont", StyleValueKind::Font);
    if (nFont < 0 || !(fSize > 0.0f))
        return;
    const LOGFONT& logFont = m_pStyle->GetFont(nFont);
    m_pFont = std::make_unique<Font>(logFont.lfFaceName, fSize, FontStyleFromLogFont(logFont), UnitWorld);
}

void CCheckBoxLayoutParams::SetPictures(Bitmap* pUnchecked, Bitmap* pChecked)
{
    m_pUnchecked = pUnchecked;
    m_pChecked = pChecked;
}

void CCheckBoxLayoutParams::SetPictureSize(float fWidth, float fHeight)
{
    m_rcPicture.Width = fWidth;
    m_rcPicture.Height = fHeight;
}

BOOL CCheckBoxLayoutParams::ScalesWithSize() const
{
    return IntOf(m_pStyle, "ScaleWithSize", 0) != 0;
}

int CCheckBoxLayoutParams::GetAlignment() const
{
    // The default 2 is neither left nor right and therefore centres the block.
    return IntOf(m_pStyle, "HorzAlignment", 2);
}

int CCheckBoxLayoutParams::GetArrangement() const
{
    // One picture is enough to keep the style's arrangement. With none, the block gets no gap,
    // though the stored picture size still counts towards its width and height.
    if (m_pUnchecked == nullptr && m_pChecked == nullptr)
        return kBehind;
    return IntOf(m_pStyle, "GlyphPosition", kLeft);
}

float CCheckBoxLayoutParams::GetStyleSpacing() const
{
    return FloatOf(m_pStyle, "GlyphTextGap");
}

float CCheckBoxLayoutParams::GetStyleShadowDx() const
{
    return FloatOf(m_pStyle, "TextShadowOffsetX");
}

float CCheckBoxLayoutParams::GetStyleShadowDy() const
{
    return FloatOf(m_pStyle, "TextShadowOffsetY");
}

CCheckBoxLayoutParams::StateLook CCheckBoxLayoutParams::GetStateLook(CheckBoxState state) const
{
    const StateNames& names = kStateNames[static_cast<int>(state)];
    StateLook look;
    look.pFill = GradientOf(m_pStyle, names.lpszFill);
    look.pFrame = GradientOf(m_pStyle, names.lpszFrame);
    look.pGloss = GradientOf(m_pStyle, names.lpszGloss);
    // Colours are stored as ints. The initial values of StateLook serve as defaults, so a style
    // without them gives opaque black text and a fully transparent shadow.
    look.text = static_cast<ARGB>(IntOf(m_pStyle, names.lpszText, static_cast<int>(look.text)));
    look.shadow = static_cast<ARGB>(IntOf(m_pStyle, names.lpszShadow, static_cast<int>(look.shadow)));
    return look;
}

void CCheckBoxLayoutParams::Recalculate()
{
    if (m_pStyle != nullptr) {
        const float s = m_fScale;
        // Font, corners, frame and shadow follow the scale only when the style asks for it;
        // otherwise they keep what AttachStyle set. At scale 0.5 a corner radius of 8 becomes 4
        // with the flag and stays 8 without it. The gap, offsets and gloss values below are scaled
        // in both cases.
        if (ScalesWithSize()) {
            // A scale of zero keeps the last font.
            if (s > 0.0f)
                MakeFont(m_fBaseFontSize * s);
            m_fCornerRadius = FloatOf(m_pStyle, "CornerRadius") * s;
            m_fFrameWidth = FloatOf(m_pStyle, "BorderWidth") * s;
            m_fShadowDx = GetStyleShadowDx() * s;
            m_fShadowDy = GetStyleShadowDy() * s;
        }
        m_fSpacing = GetStyleSpacing() * s;
        m_fContentDx = FloatOf(m_pStyle, "GroupOffsetX") * s;
        m_fContentDy = FloatOf(m_pStyle, "GroupOffsetY") * s;
        for (size_t i = 0; i < m_afFurther.size(); ++i)
            m_afFurther[i] = FloatOf(m_pStyle, kFurtherValues[i]) * s;
        m_fGlossRadius = FloatOf(m_pStyle, "GlossCornerRadius") * s;
        m_fGlossInset = FloatOf(m_pStyle, "GlossInset") * s;
    }

    // An empty caption or a missing font gives a size of zero, which still takes part in the
    // block's arrangement.
    const bool bCaption = m_pCaption != nullptr && !m_pCaption->IsEmpty() && m_pFont != nullptr;
    m_captionSize = bCaption ? MeasureText(GetMeasure(), *m_pCaption, *m_pFont) : SizeF(0.0f, 0.0f);
    m_rcCaption.Width = m_captionSize.Width;
    m_rcCaption.Height = m_captionSize.Height;

    // Rounded down to whole pixels because the state images take their size from this rectangle: a
    // width of 100.7 gives 100.
    m_rcBackground = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    // With a 100 by 20 panel, a frame of 2 and a gloss inset of 1, the inner rectangle is 96 by 16
    // at (2, 2) and the gloss 94 by 14 at (3, 3).
    m_rcInner = RectF(m_fFrameWidth, m_fFrameWidth, m_rcBackground.Width - 2.0f * m_fFrameWidth,
                      m_rcBackground.Height - 2.0f * m_fFrameWidth);
    m_rcGloss = RectF(m_rcInner.X + m_fGlossInset, m_rcInner.Y + m_fGlossInset,
                      m_rcInner.Width - 2.0f * m_fGlossInset, m_rcInner.Height - 2.0f * m_fGlossInset);

    // Needs the caption size measured above and the picture size set earlier.
    LayOutBlock();

    // Rounded outwards so that partly covered pixels still take the mouse: offset 3.4 and width
    // 50.2 give left 3 and right 54.
    m_rcBounds = RECT{static_cast<LONG>(std::floor(m_fOffsetX)), static_cast<LONG>(std::floor(m_fOffsetY)),
                      static_cast<LONG>(std::ceil(m_fOffsetX + m_fDrawWidth)),
                      static_cast<LONG>(std::ceil(m_fOffsetY + m_fDrawHeight))};

    // The path object is reused, so the old outline has to be cleared; a gloss without area leaves
    // it empty.
    m_pGlossPath->Reset();
    if (m_rcGloss.Width > 0.0f && m_rcGloss.Height > 0.0f)
        AddRoundRectPath(*m_pGlossPath, m_rcGloss, m_fGlossRadius);

    // Must stay last, since rendering reads the values computed above.
    if (m_pControl != nullptr)
        m_pControl->RenderStateImages();
}

void CCheckBoxLayoutParams::LayOutBlock()
{
    const float g = m_fSpacing;
    // The larger of each dimension is the starting point; stack then replaces the height and row
    // the width, leaving the other as the maximum.
    float bw = std::max(m_rcCaption.Width, m_rcPicture.Width);
    float bh = std::max(m_rcCaption.Height, m_rcPicture.Height);
    // One over the other, each centred across; side by side, each centred
    // down. The gap lies between them even when one is empty.
    const auto stack = [&](RectF& top, RectF& bottom) {
        bh = top.Height + bottom.Height + g;
        top.X = (bw - top.Width) / 2.0f;
        top.Y = 0.0f;
        bottom.X = (bw - bottom.Width) / 2.0f;
        bottom.Y = top.Height + g;
    };
    // With a 16 by 16 picture on the left, a 50 by 12 caption and a gap of 4, the block is 70 by
    // 16, the picture lies at (0, 0) and the caption at (20, 2).
    const auto row = [&](RectF& left, RectF& right) {
        bw = left.Width + right.Width + g;
        left.X = 0.0f;
        left.Y = (bh - left.Height) / 2.0f;
        right.X = left.Width + g;
        right.Y = (bh - right.Height) / 2.0f;
    };
    switch (GetArrangement()) {
    case kAbove:
        stack(m_rcPicture, m_rcCaption);
        break;
    case kBelow:
        stack(m_rcCaption, m_rcPicture);
        break;
    case kLeft:
        row(m_rcPicture, m_rcCaption);
        break;
    case kRight:
        row(m_rcCaption, m_rcPicture);
        break;
    default:
        // Behind, and any value the arrangements do not know.
        m_rcCaption.X = (bw - m_rcCaption.Width) / 2.0f;
        m_rcCaption.Y = (bh - m_rcCaption.Height) / 2.0f;
        m_rcPicture.X = (bw - m_rcPicture.Width) / 2.0f;
        m_rcPicture.Y = (bh - m_rcPicture.Height) / 2.0f;
        break;
    }
    m_blockSize = SizeF(bw, bh);
}

PointF CCheckBoxLayoutParams::GetBlockPosition() const
{
    // Left and right keep the unscaled spacing from the frame.
    const float fMargin = GetStyleSpacing();
    // The distance from the centred place to the frame plus margin. Panel 100, frame 2, block 70
    // and margin 4 give (96 - 70) / 2 - 4 = 9, so left alignment starts at 15 - 9 = 6, which is
    // frame plus margin. This also holds for a block wider than the inner rectangle, where the
    // slack turns negative.
    const float fSlack = (m_rcInner.Width - m_blockSize.Width) / 2.0f - fMargin;
    float fShift = 0.0f;
    const int nAlignment = GetAlignment();
    if (nAlignment == kAlignLeft)
        fShift = -fSlack;
    else if (nAlignment == kAlignRight)
        fShift = fSlack;
    return PointF((m_rcBackground.Width - m_blockSize.Width) / 2.0f + m_fContentDx + fShift,
                  (m_rcBackground.Height - m_blockSize.Height) / 2.0f + m_fContentDy);
}

PointF CCheckBoxLayoutParams::GetBlockPixel() const
{
    const PointF at = GetBlockPosition();
    return PointF(std::round(at.X), std::round(at.Y));
}

RectF CCheckBoxLayoutParams::GetPictureInBlock() const
{
    // Only the position is rounded; the size stays as set.
    return RectF(std::round(m_rcPicture.X), std::round(m_rcPicture.Y), m_rcPicture.Width, m_rcPicture.Height);
}

RectF CCheckBoxLayoutParams::GetPicturePixels() const
{
    // Block and picture are rounded separately, as in drawing: 6.4 and 0.4 give 6, while rounding
    // their sum would give 7 and miss the drawn picture by a pixel.
    const PointF block = GetBlockPixel();
    RectF picture = GetPictureInBlock();
    picture.X += block.X;
    picture.Y += block.Y;
    return picture;
}
