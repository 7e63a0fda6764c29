#include "controls/tabs/CTabButton.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"

#include <cmath>

using namespace Gdiplus;

namespace {

struct LookNames {
    LPCSTR fill;
    LPCSTR frame;
    LPCSTR glass;
    LPCSTR text;
    LPCSTR shadow;
};
constexpr LookNames kLookNames[CTabButton::kLookCount] = {
    {"TabGradient", "TabBorderGradient", "GlassGradient", "TextColor", "TextShadowColor"},
    {"TabHotGradient", "TabHotBorderGradient", "GlassHotGradient", "TextHotColor", "TextHotShadowColor"},
    {"TabSelectedGradient", "TabSelectedBorderGradient", "GlassSelectedGradient", "TextSelectedColor",
     "TextSelectedShadowColor"},
};

}  // namespace

CTabButton::CTabButton(const CMOMVX_ControlStyle* pStyle, CWnd* pNotifyTarget, const CString& text, int nId)
    : m_strText(text)
    , m_nId(nId)
    , m_pStyle(pStyle)
    , m_pNotifyTarget(pNotifyTarget)
{
}

CTabButton::~CTabButton() = default;

void CTabButton::SetIcon(Bitmap* pIcon)
{
    m_pIcon.reset(pIcon);
    Bitmap one(1, 1, PixelFormat32bppARGB);
    Graphics g(&one);
    Measure(&g);
    Render();
}

void CTabButton::Measure(Graphics* pGraphics)
{
    const CColorStyleValues values(m_pStyle);
    m_nTextWidth = 0;
    m_nTextHeight = 0;
    if (const LOGFONT* pLogFont = values.Font("TabFont"); pLogFont != nullptr && pGraphics != nullptr) {
        if (auto pFont = values.MakeFont("TabFont", GetFontSizeFromLogFont(pGraphics, pLogFont))) {
            const SizeF size = MeasureText(pGraphics, m_strText, *pFont);
            m_nTextWidth = static_cast<int>(size.Width);
            m_nTextHeight = static_cast<int>(size.Height);
        }
    }
    m_nIconWidth = m_pIcon ? static_cast<int>(values.Float("ImageWidth")) : 0;
    m_nIconHeight = m_pIcon ? static_cast<int>(values.Float("ImageHeight")) : 0;
}

void CTabButton::Render()
{
    m_nTabWidth = m_rect.right - m_rect.left;
    m_nTabHeight = m_rect.bottom - m_rect.top;
    for (auto& pLook : m_looks)
        pLook.reset();
    if (m_nTabWidth <= 0 || m_nTabHeight <= 0 || m_pStyle == nullptr)
        return;
    const CColorStyleValues values(m_pStyle);
    const float fWidth = static_cast<float>(m_nTabWidth);
    const float fHeight = static_cast<float>(m_nTabHeight);
    const float fPadding = values.Float("TabPaddingX");
    const float fIconWidth = values.Float("ImageWidth");
    const float fIconHeight = values.Float("ImageHeight");
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetFormatFlags(StringFormatFlagsNoWrap);
    for (int i = 0; i < kLookCount; ++i) {
        auto pLook = std::make_unique<Bitmap>(m_nTabWidth, m_nTabHeight, PixelFormat32bppARGB);
        Graphics g(pLook.get());
        SetHighQualityRendering(&g);
        const RectF box(0.0f, 0.0f, fWidth, fHeight);
        DrawFramedBackground(&g, box, true, values.Float("TabBorderWidth"), values.Float("TabCornerRadius"),
                             values.Gradient(kLookNames[i].fill), values.Gradient(kLookNames[i].frame));
        const LOGFONT* pLogFont = values.Font("TabFont");
        std::unique_ptr<Font> pFont =
            pLogFont != nullptr ? values.MakeFont("TabFont", GetFontSizeFromLogFont(&g, pLogFont)) : nullptr;
        if (pFont && !m_strText.IsEmpty()) {
            const float fTextWidth = static_cast<float>(m_nTextWidth);
            const float fTextHeight = static_cast<float>(m_nTextHeight);
            float x = (fWidth - fTextWidth) / 2.0f;
            if (m_pIcon)
                x = (fPadding + fIconWidth + values.Float("ImageGap")) / 2.0f + std::floor(fWidth / 2.0f) -
                    fTextWidth / 2.0f;
            const RectF place(x, (fHeight - fTextHeight) / 2.0f, fTextWidth, fTextHeight);
            const SolidBrush text{Color(values.Color(kLookNames[i].text, 0xFF000000))};
            const SolidBrush shadow{Color(values.Color(kLookNames[i].shadow, 0x00000000))};
            DrawTextWithShadow(&g, m_strText, *pFont, place, values.Float("TextShadowOffsetX"),
                               values.Float("TextShadowOffsetY"), &format, &text, &shadow);
        }
        if (m_pIcon)
            g.DrawImage(m_pIcon.get(), RectF(fPadding, (fHeight - fIconHeight) / 2.0f, fIconWidth, fIconHeight));
        const CColorGradient glass = values.Gradient(kLookNames[i].glass);
        DrawFramedBackground(&g, box, false, 0.0f, values.Float("GlassCornerRadius"), glass, glass);
        m_looks[i] = std::move(pLook);
    }
}
