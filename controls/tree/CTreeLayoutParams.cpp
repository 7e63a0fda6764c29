#include "controls/tree/CTreeLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "controls/tree/CMorvexTree.h"

#include <cmath>

using namespace Gdiplus;

namespace {

constexpr LPCSTR kLookPrefixes[3] = {"Node", "NodeHot", "NodeSelected"};

// Truncated, the right and bottom edges a whole width and height on.
RECT ClientOf(const RectF& rect, float fOffsetX, float fOffsetY)
{
    const LONG left = static_cast<LONG>(fOffsetX + rect.X);
    const LONG top = static_cast<LONG>(fOffsetY + rect.Y);
    return RECT{left, top, left + static_cast<LONG>(rect.Width), top + static_cast<LONG>(rect.Height)};
}

}  // namespace

CTreeLayoutParams::CTreeLayoutParams()
    : m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
    m_pFormat->SetLineAlignment(StringAlignmentCenter);
}

CTreeLayoutParams::~CTreeLayoutParams() = default;

void CTreeLayoutParams::CopyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    const CColorStyleValues v(pStyle);
    StartAtDesignSize(v.Int("DesignWidth", 200), v.Int("DesignHeight", 300));
    m_fHorizontalOffset = 0.0f;
    m_fVerticalOffset = 0.0f;
    m_fCornerRadius = v.Float("CornerRadius");
    m_fBorderWidth = v.Float("BorderWidth");
    m_fInset = v.Float("Margin");
    m_background = v.Gradient("BackgroundGradient");
    m_border = v.Gradient("BorderGradient");
    m_fCaptionHeight = v.Float("TitleHeight");
    m_fCaptionCornerRadius = v.Float("TitleCornerRadius");
    m_fCaptionBorderWidth = v.Float("TitleBorderWidth");
    m_captionFill = v.Gradient("TitleGradient");
    m_captionFrame = v.Gradient("TitleBorderGradient");
    m_captionGlass = v.Gradient("TitleGlassGradient");
    m_captionColor = v.Color("TitleColor", 0xFF000000);
    m_captionShadowColor = v.Color("TitleShadowColor", 0x00000000);
    m_fCaptionShadowX = v.Float("TitleShadowOffsetX");
    m_fCaptionShadowY = v.Float("TitleShadowOffsetY");
    m_fScrollbarWidth = v.Float("ScrollbarSize");
    m_fItemHeight = v.Float("NodeHeight");
    m_fItemSpacing = v.Float("NodeSpacing");
    m_fItemCornerRadius = v.Float("NodeCornerRadius");
    m_fItemBorderWidth = v.Float("NodeBorderWidth");
    m_fLevelIndent = v.Float("IndentWidth");
    m_fExpanderGap = v.Float("ExpanderGap");
    m_fPictureGap = v.Float("IconGap");
    m_expander.fill = v.Gradient("ExpanderGradient");
    m_expander.frame = v.Gradient("ExpanderBorderGradient");
    m_hotExpander.fill = v.Gradient("ExpanderHotGradient");
    m_hotExpander.frame = v.Gradient("ExpanderHotBorderGradient");
    for (int i = 0; i < 3; ++i) {
        const CString prefix = kLookPrefixes[i];
        Look& look = m_looks[i];
        look.fill = v.Gradient(prefix + "Gradient");
        look.frame = v.Gradient(prefix + "BorderGradient");
        look.glass = v.Gradient(prefix + "GlassGradient");
        look.text = v.Color(prefix + "TextColor", 0xFF000000);
        look.shadow = v.Color(prefix + "ShadowColor", 0x00000000);
        look.fShadowX = v.Float(prefix + "ShadowOffsetX");
        look.fShadowY = v.Float(prefix + "ShadowOffsetY");
    }
    const LOGFONT* pNode = v.Font("NodeFont");
    m_pNodeFont = pNode != nullptr ? v.MakeFont("NodeFont", GetFontSizeFromLogFont(GetMeasure(), pNode)) : nullptr;
    const LOGFONT* pCaption = v.Font("TitleFont");
    m_pCaptionFont =
        pCaption != nullptr ? v.MakeFont("TitleFont", GetFontSizeFromLogFont(GetMeasure(), pCaption)) : nullptr;
}

void CTreeLayoutParams::SetGlyphImages(Bitmap* pCollapsedFilled, Bitmap* pExpandedFilled, Bitmap* pCollapsedOutlined,
                                       Bitmap* pExpandedOutlined)
{
    m_glyphs[kCollapsedFilled].reset(pCollapsedFilled);
    m_glyphs[kExpandedFilled].reset(pExpandedFilled);
    m_glyphs[kCollapsedOutlined].reset(pCollapsedOutlined);
    m_glyphs[kExpandedOutlined].reset(pExpandedOutlined);
}

void CTreeLayoutParams::Recalculate()
{
    const float B = m_fBorderWidth;
    const float P = m_fInset;
    const float CH = m_fCaptionHeight;
    const float S = m_fItemSpacing;
    const float W = m_fScrollbarWidth;
    m_rcBackground = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    m_rcContent = RectF(B, B, m_rcBackground.Width - 2.0f * B, m_rcBackground.Height - 2.0f * B);
    const RectF& c = m_rcContent;
    m_rcViewport = RectF(c.X, c.Y + P + CH, c.Width, c.Height - CH - P);
    m_rcHorizontalBar = RectF(c.X, c.Y + c.Height - W, c.Width - W, W);
    m_rcVerticalBar = RectF(c.X + c.Width - W, c.Y + CH + S + P, W, c.Height - W - CH - S - P);
    m_rcHorizontalClient = ClientOf(m_rcHorizontalBar, m_fOffsetX, m_fOffsetY);
    m_rcVerticalClient = ClientOf(m_rcVerticalBar, m_fOffsetX, m_fOffsetY);
    m_rcCorner = RectF(c.X + m_rcHorizontalBar.Width, m_rcVerticalBar.Y + m_rcVerticalBar.Height, W, W);
    if (m_pTree != nullptr) {
        m_pTree->Rebuild();
        m_pTree->RenderAll();
    } else {
        Arrange();
    }
}

void CTreeLayoutParams::Arrange()
{
    const float B = m_fBorderWidth;
    const float P = m_fInset;
    const float W = m_fScrollbarWidth;
    const float fRow = GetRowStep();
    const RectF& c = m_rcContent;
    m_bHorizontalShown = FALSE;
    m_bVerticalShown = FALSE;
    m_rcViewport = RectF(c.X, c.Y + P + m_fCaptionHeight, c.Width, c.Height - m_fCaptionHeight - P);
    const int R = m_pTree != nullptr && m_pTree->GetRoot() != nullptr ? m_pTree->GetRoot()->m_nRowCount : 0;
    const float X = m_pTree != nullptr ? m_pTree->GetRowsRight() : 0.0f;
    const int nRows = m_pTree != nullptr ? static_cast<int>(m_pTree->GetRows().size()) : 0;
    m_fContentWidth = X;
    m_fContentHeight = static_cast<float>(R) * fRow;
    const auto showVertical = [&] {
        m_rcViewport.Width -= W;
        if (m_pVerticalBar != nullptr) {
            m_pVerticalBar->SetMinimum(0.0f);
            m_pVerticalBar->SetMaximum(static_cast<float>(nRows));
        }
        m_bVerticalShown = TRUE;
    };
    const auto showHorizontal = [&] {
        m_rcViewport.Height -= W;
        if (m_pHorizontalBar != nullptr) {
            m_pHorizontalBar->SetMinimum(0.0f);
            m_pHorizontalBar->SetMaximum(X - B + P);
        }
        m_bHorizontalShown = TRUE;
    };
    if (m_rcViewport.Height < static_cast<float>(R) * fRow) {
        showVertical();
        if (m_rcViewport.Width < X - B)
            showHorizontal();
    }
    if (m_rcViewport.Width < X - B) {
        if (!m_bHorizontalShown)
            showHorizontal();
        if (m_rcViewport.Height < static_cast<float>(R) * fRow && !m_bVerticalShown)
            showVertical();
    }
    if (m_pHorizontalBar != nullptr)
        m_pHorizontalBar->SetPageSize(m_rcViewport.Width);
    if (m_pVerticalBar != nullptr && fRow > 0.0f)
        m_pVerticalBar->SetPageSize(std::floor((m_rcViewport.Height - P) / fRow));
    m_fHorizontalOffset = m_pHorizontalBar != nullptr ? m_pHorizontalBar->GetPosition() : 0.0f;
    m_fVerticalOffset = m_pVerticalBar != nullptr ? m_pVerticalBar->GetPosition() * fRow : 0.0f;
}
