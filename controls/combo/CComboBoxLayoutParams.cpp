#include "controls/combo/CComboBoxLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/combo/CComboListItem.h"
#include "controls/combo/CComboListLayoutParams.h"
#include "controls/combo/CMorvexComboList.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

constexpr LPCSTR kStatePrefixes[kComboBoxStateCount] = {"", "Hover", "Open", "Disabled"};

}  // namespace

CComboBoxLayoutParams::CComboBoxLayoutParams()
    : m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
}

CComboBoxLayoutParams::~CComboBoxLayoutParams() = default;

void CComboBoxLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    const CColorStyleValues values(pStyle);
    m_bScaleWithSize = values.Int("ScaleWithSize") != 0;
    m_nTextAlignment = values.Int("TextAlignment", 1);
    for (int i = 0; i < kComboBoxStateCount; ++i) {
        const CString prefix = kStatePrefixes[i];
        StateLook& look = m_looks[static_cast<size_t>(i)];
        look.text = values.Color(prefix + "TextColor", 0xFF000000);
        look.shadow = values.Color(prefix + "TextShadowColor", 0x00000000);
        look.fill = values.Gradient(prefix + "BackgroundGradient");
        look.frame = values.Gradient(prefix + "BorderGradient");
        look.arrow = values.Color(prefix + "ArrowColor", 0xFF000000);
        look.buttonFill = values.Gradient(prefix + "ButtonGradient");
        look.buttonFrame = values.Gradient(prefix + "ButtonBorderGradient");
    }
    const LOGFONT* pLogFont = values.Font("TextFont");
    m_fBaseFontSize = pLogFont != nullptr ? GetFontSizeFromLogFont(GetMeasure(), pLogFont) : 0.0f;
    MakeFont(m_fBaseFontSize);
    ReadScaledValues(1.0f, true);
}

void CComboBoxLayoutParams::MakeFont(float fSize)
{
    m_pFont = CColorStyleValues(m_pStyle).MakeFont("TextFont", fSize);
}

void CComboBoxLayoutParams::ReadScaledValues(float s, bool bFrame)
{
    const CColorStyleValues values(m_pStyle);
    if (bFrame) {
        m_fCornerRadius = values.Float("CornerRadius") * s;
        m_fFrameWidth = values.Float("BorderWidth") * s;
        m_fShadowOffset = values.Float("TextShadowOffset") * s;
        m_fButtonCornerRadius = values.Float("ButtonCornerRadius") * s;
        m_fButtonFrameWidth = values.Float("ButtonBorderWidth") * s;
    }
    m_fBoxHeight = values.Float("BoxHeight") * s;
    m_fPadX = values.Float("MarginX") * s;
    m_fPadY = values.Float("MarginY") * s;
    m_fTextIndent = values.Float("TextMarginX") * s;
    m_fTextOffsetY = values.Float("TextMarginY") * s;
    m_fImageGap = values.Float("ImageTextGap") * s;
    m_fButtonWidth = values.Float("ButtonWidth") * s;
    m_fArrowSize = values.Float("ArrowMaxSize") * s;
    m_nImageWidth = static_cast<int>(std::ceil(static_cast<float>(values.Int("ImageWidth")) * s));
    m_nImageHeight = static_cast<int>(std::ceil(static_cast<float>(values.Int("ImageHeight")) * s));
}

void CComboBoxLayoutParams::Recalculate()
{
    if (m_pStyle != nullptr) {
        const float s = m_fScale;
        if (m_bScaleWithSize && s > 0.0f)
            MakeFont(m_fBaseFontSize * s);
        ReadScaledValues(s, m_bScaleWithSize != FALSE);
    }
    const float W = std::floor(m_fDrawWidth);
    const float H = std::floor(m_fDrawHeight);
    const float b = m_fBoxHeight;
    // Centred; in a control lower than the box, the box keeps its height
    // and the control's edges cut it at both ends.
    m_rcBox = RectF(0.0f, (H - b) / 2.0f, W, b);
    m_rcContent = RectF(m_fPadX, m_rcBox.Y + m_fPadY, W - 2.0f * m_fPadX, m_rcBox.Height - 2.0f * m_fPadY);
    const RectF& c = m_rcContent;
    m_rcButton = RectF(c.X + c.Width - m_fButtonWidth, c.Y, m_fButtonWidth, c.Height);
    m_rcTextArea = RectF(c.X, c.Y, c.Width - m_fButtonWidth, c.Height);
    m_rcTextBounds = CComboListLayoutParams::BoundsOf(m_rcTextArea, m_fOffsetX, m_fOffsetY);
    m_rcButtonBounds = CComboListLayoutParams::BoundsOf(m_rcButton, m_fOffsetX, m_fOffsetY);

    // Never an arrow turned inside out by a button too small for it.
    const float a =
        std::max(0.0f, std::min(std::min(m_fButtonWidth, c.Height) - 2.0f * m_fButtonFrameWidth, m_fArrowSize));
    const float cx = m_rcButton.X + m_rcButton.Width / 2.0f;
    const float cy = m_rcButton.Y + m_rcButton.Height / 2.0f;
    const float h = a / 2.0f;
    m_arrow = {PointF(cx, cy + h), PointF(cx + h, cy - h), PointF(cx - h, cy - h)};
    LayoutCurrentItem();
}

void CComboBoxLayoutParams::LayoutCurrentItem()
{
    const CComboListItem* pItem = m_pList != nullptr ? m_pList->GetItem(m_pList->GetCurrent()) : nullptr;
    if (pItem == nullptr) {
        m_contentSize = SizeF(0.0f, 0.0f);
        return;
    }
    const SizeF text = pItem->m_strText.IsEmpty() || m_pFont == nullptr
                           ? SizeF(0.0f, 0.0f)
                           : MeasureText(GetMeasure(), pItem->m_strText, *m_pFont);
    Bitmap* pImage = pItem->GetImage();
    m_contentSize = ComboContentSize(text, pImage != nullptr, m_nImageWidth, m_nImageHeight, m_fImageGap);
    if (pImage != nullptr)
        m_imagePixels = SizeF(static_cast<float>(pImage->GetWidth()), static_cast<float>(pImage->GetHeight()));

    const RectF& area = m_rcTextArea;
    float x = area.X + m_fTextIndent;
    // Aligned only when it fits; a long item starts at the indent.
    if (area.Width > m_contentSize.Width + m_fTextIndent) {
        if (m_nTextAlignment == 2)
            x = area.X + (area.Width - m_contentSize.Width) / 2.0f;
        else if (m_nTextAlignment == 3)
            x = area.X + area.Width - m_fTextIndent - m_contentSize.Width;
    }
    m_contentOrigin = PointF(x, area.Y + m_fTextOffsetY);
    const ComboContentPlaces places =
        PlaceComboContent(m_contentOrigin, text, pImage != nullptr, m_nImageWidth, m_nImageHeight, m_fImageGap);
    m_rcText = RectF(places.text.X, places.text.Y, text.Width, text.Height);
    m_rcImage = places.image;
}
