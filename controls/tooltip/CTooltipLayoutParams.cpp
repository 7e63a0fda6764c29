#include "controls/tooltip/CTooltipLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/tooltip/CMorvexTooltip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace Gdiplus;

namespace {

LOGFONT DefaultLogFont(LONG nWeight)
{
    LOGFONT logFont{};
    logFont.lfHeight = -11;
    logFont.lfWeight = nWeight;
    std::strcpy(logFont.lfFaceName, "Tahoma");
    return logFont;
}

// The size the device gives the font; without a device to ask, its height.
float FontSizeOf(Graphics* g, const LOGFONT& logFont)
{
    const float fSize = GetFontSizeFromLogFont(g, &logFont);
    if (fSize > 0.0f)
        return fSize;
    return logFont.lfHeight != 0 ? static_cast<float>(std::abs(logFont.lfHeight)) : 11.0f;
}

StringAlignment AlignmentOf(int nAlignment)
{
    switch (nAlignment) {
    case CTooltipLayoutParams::kAlignCentre:
        return StringAlignmentCenter;
    case CTooltipLayoutParams::kAlignEnd:
        return StringAlignmentFar;
    default:
        return StringAlignmentNear;
    }
}

// Along the anchor's side: start, centre or end; other alignments keep the
// value.
void AlignAlong(int nAlignment, float fInset, float fLength, float& fValue)
{
    switch (nAlignment) {
    case CTooltipLayoutParams::kAlignStart:
        fValue = -fInset;
        break;
    case CTooltipLayoutParams::kAlignCentre:
        fValue = -fLength / 2.0f;
        break;
    case CTooltipLayoutParams::kAlignEnd:
        fValue = fInset - fLength;
        break;
    default:
        break;
    }
}

}  // namespace

CTooltipLayoutParams::CTooltipLayoutParams(const CMorvexTooltip& control, ColorMatrix& colorMatrix)
    : m_pTitleFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap | StringFormatFlagsNoClip))
    , m_pTextFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap | StringFormatFlagsNoClip))
    , m_control(control)
    , m_colorMatrix(colorMatrix)
    , m_titleLogFont(DefaultLogFont(700))
    , m_textLogFont(DefaultLogFont(400))
{
}

CTooltipLayoutParams::~CTooltipLayoutParams()
{
    // The measuring graphics may draw on the scratch picture.
    SetMeasure(nullptr);
}

void CTooltipLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    if (pStyle == nullptr)
        return;
    m_pStyle = pStyle;
    // The record's own names (the style's authored text).
    const CColorStyleValues values(pStyle);
    m_fStyleTransparency = values.Float("Transparency");
    m_fCornerRadius = values.Float("CornerRadius");
    m_fFrameWidth = values.Float("BorderWidth");
    m_fPaddingX = values.Float("MarginX");
    m_fPaddingY = values.Float("MarginY");
    m_background = values.Gradient("BackgroundGradient");
    m_frame = values.Gradient("BorderGradient");
    m_nStylePlacement = values.Int("TipSide", kBelow);
    m_nStyleAlignment = values.Int("TipAlignment", kAlignStart);
    m_fAnchorSpacing = values.Float("AnchorOffset");
    m_fAnchorInset = values.Float("AnchorShift");
    m_fStyleDistance = values.Float("AnchorDistance");
    m_nTitleAlignment = values.Int("TitleAlignment", kAlignStart);
    m_nTitlePosition = values.Int("TitlePosition", 1);
    m_fTitlePaddingX = values.Float("TitlePaddingX");
    m_fTitlePaddingY = values.Float("TitlePaddingY");
    m_fTitleShadowOffset = values.Float("TitleShadowOffset");
    m_titleColor = values.Color("TitleColor", 0xFF000000);
    m_titleShadowColor = values.Color("TitleShadowColor", 0x00000000);
    m_fTextPaddingX = values.Float("BodyPaddingX");
    m_fTextPaddingY = values.Float("BodyPaddingY");
    m_fTextShadowOffset = values.Float("BodyShadowOffset");
    m_textColor = values.Color("BodyColor", 0xFF000000);
    m_textShadowColor = values.Color("BodyShadowColor", 0x00000000);
    m_nPicturePosition = values.Int("PicturePosition", kPictureLeft);
    m_fPictureBoxWidth = values.Float("PictureWidth");
    m_fPictureBoxHeight = values.Float("PictureHeight");
    m_fPictureMarginX = values.Float("PictureMarginX");
    m_fPictureMarginY = values.Float("PictureMarginY");
    if (const LOGFONT* pFont = values.Font("TitleFont"))
        m_titleLogFont = *pFont;
    if (const LOGFONT* pFont = values.Font("BodyFont"))
        m_textLogFont = *pFont;
}

void CTooltipLayoutParams::SetBounds(const RECT& rect)
{
    m_rcWindow = rect;
    Recalculate();
    SetAnchor(rect.left, rect.top);
}

void CTooltipLayoutParams::FitToRect(const RECT* pRect)
{
    SetBounds(pRect != nullptr ? *pRect : RECT{0, 0, 0, 0});
}

void CTooltipLayoutParams::SetAnchor(int x, int y)
{
    m_nDrawLeft = x;
    m_nDrawTop = y;
}

void CTooltipLayoutParams::Recalculate()
{
    ResolveOverrides();
    MakeFonts();

    m_bHasTitle = !m_control.GetTitle().IsEmpty();
    m_bHasText = !m_control.GetBodyText().IsEmpty();
    m_bHasPicture = m_control.GetPicture() != nullptr;
    m_bHasBody = m_bHasText || m_bHasPicture;
    m_titleSize = m_bHasTitle ? MeasureText(GetMeasure(), m_control.GetTitle(), *m_pTitleFont) : SizeF(0.0f, 0.0f);
    m_textSize = m_bHasText ? MeasureText(GetMeasure(), m_control.GetBodyText(), *m_pTextFont) : SizeF(0.0f, 0.0f);
    m_titleBlock = SizeF(m_titleSize.Width + 2.0f * m_fTitlePaddingX, m_titleSize.Height + 2.0f * m_fTitlePaddingY);
    m_textBlock = SizeF(m_textSize.Width + 2.0f * m_fTextPaddingX, m_textSize.Height + 2.0f * m_fTextPaddingY);

    LayOutBody();
    LayOutBalloon();

    m_fDrawWidth = m_fBalloonWidth;
    m_fDrawHeight = m_fBalloonHeight;
    m_nDrawWidth = static_cast<int>(m_fBalloonWidth);
    m_nDrawHeight = static_cast<int>(m_fBalloonHeight);
    PlaceFromAnchor();
}

void CTooltipLayoutParams::ResolveOverrides()
{
    m_nPlacement = m_control.GetPlacement() != 0 ? m_control.GetPlacement() : m_nStylePlacement;
    m_nAlignment = m_control.GetAlignment() != 0 ? m_control.GetAlignment() : m_nStyleAlignment;
    m_fDistance = m_control.GetDistance() > 0.0f ? m_control.GetDistance() : m_fStyleDistance;
    m_fTransparency = m_control.GetTransparency() > 0.0f ? m_control.GetTransparency() : m_fStyleTransparency;
    // A NaN transparency draws nothing rather than an undefined alpha.
    const float fAlpha = 1.0f - m_fTransparency;
    m_colorMatrix.m[3][3] = fAlpha >= 0.0f ? std::min(fAlpha, 1.0f) : 0.0f;
}

void CTooltipLayoutParams::MakeFonts()
{
    if (GetMeasure() == nullptr) {
        // Without a window the texts are measured on a scratch picture.
        m_pScratch = std::make_unique<Bitmap>(1, 1, PixelFormat32bppPARGB);
        SetMeasure(new Graphics(m_pScratch.get()));
    }
    m_fTitleFontSize = FontSizeOf(GetMeasure(), m_titleLogFont);
    m_fTextFontSize = FontSizeOf(GetMeasure(), m_textLogFont);
    m_pTitleFont = std::make_unique<Font>(m_titleLogFont.lfFaceName, m_fTitleFontSize,
                                          FontStyleFromLogFont(m_titleLogFont), UnitWorld);
    m_pTextFont = std::make_unique<Font>(m_textLogFont.lfFaceName, m_fTextFontSize,
                                         FontStyleFromLogFont(m_textLogFont), UnitWorld);
}

void CTooltipLayoutParams::LayOutBody()
{
    m_textPos = PointF(0.0f, 0.0f);
    m_pictureOffset = PointF(0.0f, 0.0f);
    m_pictureBlock = SizeF(0.0f, 0.0f);
    m_pictureRect = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    m_bodySize = m_bHasText ? m_textBlock : SizeF(0.0f, 0.0f);
    m_pTextFormat->SetAlignment(StringAlignmentNear);
    if (!m_bHasPicture)
        return;

    const Bitmap* pPicture = m_control.GetPicture();
    const float bw = m_fPictureBoxWidth;
    const float bh = m_fPictureBoxHeight;
    const float mx = m_fPictureMarginX;
    const float my = m_fPictureMarginY;
    m_pictureRect = RectF(0.0f, 0.0f, static_cast<REAL>(pPicture->GetWidth()), static_cast<REAL>(pPicture->GetHeight()));
    FitRectKeepAspect(m_pictureRect, RectF(0.0f, 0.0f, bw, bh));

    // The picture block's place in the body, and the picture's in its
    // block; the margin lies on the block's outer side.
    PointF block(0.0f, 0.0f);
    PointF inBlock(mx, my);
    // A position of no side puts the picture left of the text.
    int nPosition = m_nPicturePosition >= kPictureAbove && m_nPicturePosition <= kPictureLeft ? m_nPicturePosition
                                                                                                : kPictureLeft;
    if (!m_bHasText)
        nPosition = 0;
    switch (nPosition) {
    case kPictureAbove:
        m_pictureBlock = SizeF(bw + 2.0f * mx, bh + my);
        m_textPos.Y = m_pictureBlock.Height;
        break;
    case kPictureRight:
        m_pictureBlock = SizeF(bw + mx, bh + 2.0f * my);
        inBlock.X = 0.0f;
        block.X = m_textBlock.Width;
        m_pTextFormat->SetAlignment(StringAlignmentFar);
        break;
    case kPictureBelow:
        m_pictureBlock = SizeF(bw + 2.0f * mx, bh + my);
        inBlock.Y = 0.0f;
        block.Y = m_textBlock.Height;
        break;
    case kPictureLeft:
        m_pictureBlock = SizeF(bw + mx, bh + 2.0f * my);
        m_textPos.X = m_pictureBlock.Width;
        break;
    default:
        // No text: the block with margins all round is the body.
        m_pictureBlock = SizeF(bw + 2.0f * mx, bh + 2.0f * my);
        m_bodySize = m_pictureBlock;
        m_pictureOffset = inBlock;
        return;
    }

    if (nPosition == kPictureAbove || nPosition == kPictureBelow) {
        m_bodySize = SizeF(std::max(m_pictureBlock.Width, m_textBlock.Width), m_pictureBlock.Height + m_textBlock.Height);
        // The narrower of the two is centred across the body.
        if (m_pictureBlock.Width < m_textBlock.Width)
            block.X = (m_bodySize.Width - m_pictureBlock.Width) / 2.0f;
        else
            m_textPos.X = (m_bodySize.Width - m_textBlock.Width) / 2.0f;
    } else {
        m_bodySize = SizeF(m_pictureBlock.Width + m_textBlock.Width, std::max(m_pictureBlock.Height, m_textBlock.Height));
        // The lower of the two is centred in the body's height.
        if (m_pictureBlock.Height < m_textBlock.Height)
            block.Y = (m_bodySize.Height - m_pictureBlock.Height) / 2.0f;
        else
            m_textPos.Y = (m_bodySize.Height - m_textBlock.Height) / 2.0f;
    }
    m_pictureOffset = PointF(block.X + inBlock.X, block.Y + inBlock.Y);
}

void CTooltipLayoutParams::LayOutBalloon()
{
    const float px = m_fPaddingX;
    const float py = m_fPaddingY;
    m_titlePos = PointF(px, py);
    m_bodyPos = PointF(px, py);
    m_pTitleFormat->SetAlignment(AlignmentOf(m_nTitleAlignment));
    if (!m_bHasTitle && !m_bHasBody) {
        m_fBalloonWidth = 0.0f;
        m_fBalloonHeight = 0.0f;
        return;
    }
    if (!m_bHasTitle) {
        m_fBalloonWidth = m_bodySize.Width + 2.0f * px;
        m_fBalloonHeight = m_bodySize.Height + 2.0f * py;
        return;
    }
    if (!m_bHasBody) {
        m_fBalloonWidth = m_titleBlock.Width + 2.0f * px;
        m_fBalloonHeight = m_titleBlock.Height + 2.0f * py;
        return;
    }

    if (m_nTitlePosition == 1)
        m_bodyPos.Y = py + m_titleBlock.Height;
    else
        m_titlePos.Y = py + m_bodySize.Height;
    m_fBalloonHeight = m_titleBlock.Height + m_bodySize.Height + 2.0f * py;
    if (m_titleBlock.Width >= m_bodySize.Width) {
        m_fBalloonWidth = m_titleBlock.Width + 2.0f * px;
        m_bodyPos.X = (m_fBalloonWidth - m_bodySize.Width) / 2.0f;
        return;
    }
    m_fBalloonWidth = m_bodySize.Width + 2.0f * px;
    if (m_nTitleAlignment == kAlignCentre)
        m_titlePos.X = (m_fBalloonWidth - m_titleBlock.Width) / 2.0f;
    else if (m_nTitleAlignment == kAlignEnd)
        m_titlePos.X = m_fBalloonWidth - px - m_titleBlock.Width;
}

void CTooltipLayoutParams::PlaceFromAnchor()
{
    const float W = m_fBalloonWidth;
    const float H = m_fBalloonHeight;
    const float s = m_fAnchorSpacing + m_fDistance;
    const float i = m_fAnchorInset;
    switch (m_nPlacement) {
    case kBelow:
        AlignAlong(m_nAlignment, i, W, m_fBalloonX);
        m_fBalloonY = s;
        break;
    case kLeft:
        m_fBalloonX = -s - W;
        AlignAlong(m_nAlignment, i, H, m_fBalloonY);
        break;
    case kAbove:
        AlignAlong(m_nAlignment, i, W, m_fBalloonX);
        m_fBalloonY = -s - H;
        break;
    case kRight:
        m_fBalloonX = s;
        AlignAlong(m_nAlignment, i, H, m_fBalloonY);
        break;
    default:
        break;
    }
}
