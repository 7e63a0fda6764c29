#include "controls/combo/CComboListLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/combo/CComboListItem.h"
#include "controls/combo/CMorvexComboListArray.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "controls/scrollbar/CScrollbarPair.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The style's names of the item looks begin with these.
constexpr LPCSTR kItemPrefixes[kComboItemStateCount] = {"", "Selected", "Hover"};

bool Contains(const RectF& rect, float x, float y)
{
    return x >= rect.X && x <= rect.X + rect.Width && y >= rect.Y && y <= rect.Y + rect.Height;
}

}  // namespace

RECT CComboListLayoutParams::BoundsOf(const RectF& rect, float fOffsetX, float fOffsetY)
{
    return CScrollbarPair::ClientOf(rect, fOffsetX, fOffsetY);
}

CComboListLayoutParams::CComboListLayoutParams()
    // One line per item: a measured text must not wrap in its own box.
    : m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentNear);
}

CComboListLayoutParams::~CComboListLayoutParams() = default;

void CComboListLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    StartAtDesignSize(kDesignSize, kDesignSize);
    m_fFactor = 1.0f;
    m_fScrollX = 0.0f;
    m_fScrollY = 0.0f;
    if (pStyle == nullptr)
        return;
    const CColorStyleValues values(pStyle);
    m_bScaleWithSize = values.Int("ScaleWithSize") != 0;
    m_nTextAlignment = values.Int("ItemTextAlignment", 1);
    m_fill = values.Gradient("ListBackgroundGradient");
    m_frame = values.Gradient("ListBorderGradient");
    for (int i = 0; i < kComboItemStateCount; ++i) {
        const CString prefix = kItemPrefixes[i];
        ItemLook& look = m_looks[static_cast<size_t>(i)];
        look.fill = values.Gradient(prefix + "ItemGradient");
        look.frame = values.Gradient(prefix + "ItemBorderGradient");
        look.text = values.Color(prefix + "ItemTextColor", 0xFF000000);
        look.shadow = values.Color(prefix + "ItemTextShadowColor", 0x00000000);
    }
    const LOGFONT* pLogFont = values.Font("ItemFont");
    m_fBaseFontSize = pLogFont != nullptr ? GetFontSizeFromLogFont(GetMeasure(), pLogFont) : 0.0f;
    MakeFont(m_fBaseFontSize);
    ReadScaledValues(1.0f, true);
}

void CComboListLayoutParams::MakeFont(float fSize)
{
    m_pFont = CColorStyleValues(m_pStyle).MakeFont("ItemFont", fSize);
}

void CComboListLayoutParams::ReadScaledValues(float s, bool bFrame)
{
    const CColorStyleValues values(m_pStyle);
    if (bFrame) {
        m_fCornerRadius = values.Float("ListCornerRadius") * s;
        m_fFrameWidth = values.Float("ListBorderWidth") * s;
        m_fItemCornerRadius = values.Float("ItemCornerRadius") * s;
        m_fItemFrameWidth = values.Float("ItemBorderWidth") * s;
        m_fShadowOffset = values.Float("ItemTextShadowOffset") * s;
    }
    m_fPadX = values.Float("ListMarginX") * s;
    m_fPadY = values.Float("ListMarginY") * s;
    m_fItemPadding = values.Float("ItemInset") * s;
    m_fTextIndent = values.Float("ItemTextMarginX") * s;
    m_fItemSpacing = values.Float("ItemSpacing") * s;
    // The bars keep the style's thickness at any factor.
    m_fBarThickness = values.Float("ScrollBarWidth");
    m_nImageWidth = static_cast<int>(std::ceil(static_cast<float>(values.Int("ItemImageWidth")) * s));
    m_nImageHeight = static_cast<int>(std::ceil(static_cast<float>(values.Int("ItemImageHeight")) * s));
    m_fImageGap = values.Float("ItemImageTextGap") * s;
    m_fImageWidthAndGap = static_cast<float>(m_nImageWidth) + m_fImageGap;
}

void CComboListLayoutParams::Recalculate()
{
    if (m_pStyle != nullptr) {
        const float s = m_fFactor;
        if (m_bScaleWithSize && s > 0.0f)
            MakeFont(m_fBaseFontSize * s);
        ReadScaledValues(s, m_bScaleWithSize != FALSE);
    }
    LayoutAreas();
}

void CComboListLayoutParams::LayoutAreas()
{
    const float W = m_fDrawWidth;
    const float H = m_fDrawHeight;
    const float f = m_fFrameWidth;
    const float t = m_fBarThickness;
    const float fWidest = m_pItems != nullptr ? m_pItems->GetWidest() : 0.0f;
    const float fTotal = m_pItems != nullptr ? m_pItems->GetTotalHeight() : 0.0f;

    m_rcBackground = RectF(0.0f, 0.0f, W, H);
    m_rcContent = RectF(f + m_fPadX, f + m_fPadY, W - 2.0f * (f + m_fPadX), H - 2.0f * (f + m_fPadY));
    // Each bar only where it fits in what the other one leaves.
    CScrollbarPair::FitBars(m_rcContent, t, SizeF(fWidest, fTotal), PointF(m_fOffsetX, m_fOffsetY),
                            {m_rcViewport, m_rcHorizontalBar, m_rcVerticalBar, m_rcCorner, m_bHorizontalShown,
                             m_bVerticalShown, m_rcHorizontalBounds, m_rcVerticalBounds});
    PositionItems();
}

int CComboListLayoutParams::GetRowStep() const
{
    const CComboListItem* pFirst = m_pItems != nullptr ? m_pItems->GetItem(0) : nullptr;
    if (pFirst == nullptr)
        return 0;
    return static_cast<int>(std::ceil(pFirst->m_itemSize.Height + m_fItemSpacing));
}

int CComboListLayoutParams::GetVerticalPage() const
{
    const int nStep = GetRowStep();
    // Items of no height (an empty style) must not divide by zero.
    if (nStep <= 0)
        return 1;
    return static_cast<int>(std::floor(m_rcViewport.Height)) / nStep;
}

void CComboListLayoutParams::PositionItems()
{
    const float fWidest = m_pItems != nullptr ? m_pItems->GetWidest() : 0.0f;
    m_itemsOrigin = PointF(m_rcContent.X - m_fScrollX, m_rcContent.Y - m_fScrollY);
    m_fItemsWidth = std::max(m_rcViewport.Width, fWidest);
    m_fTotalHeight = m_pItems != nullptr ? m_pItems->GetTotalHeight() : 0.0f;
    if (m_pHorizontalBar != nullptr) {
        m_pHorizontalBar->SetMaximum(m_fItemsWidth);
        m_pHorizontalBar->SetPageSize(m_rcViewport.Width);
    }
    if (m_pVerticalBar != nullptr) {
        m_pVerticalBar->SetMaximum(static_cast<float>(m_pItems != nullptr ? m_pItems->GetCount() : 0));
        m_pVerticalBar->SetPageSize(static_cast<float>(GetVerticalPage()));
    }
    if (m_pItems == nullptr)
        return;
    const float fAround = m_fItemFrameWidth + m_fItemPadding;
    float y = m_itemsOrigin.Y;
    for (int i = 0; i < m_pItems->GetCount(); ++i) {
        CComboListItem& item = *m_pItems->GetItem(i);
        const SizeF& content = item.m_contentSize;
        item.m_rcItem = RectF(std::floor(m_itemsOrigin.X), std::floor(y), m_fItemsWidth, item.m_itemSize.Height);
        const RectF& r = item.m_rcItem;
        item.m_rcInner = RectF(r.X + fAround, r.Y + fAround, r.Width - 2.0f * fAround, r.Height - 2.0f * fAround);
        float x = r.X + fAround + m_fTextIndent;
        if (m_nTextAlignment == 2)
            x = r.X + (m_fItemsWidth - content.Width) / 2.0f;
        else if (m_nTextAlignment == 3)
            x = r.X + m_fItemsWidth - fAround - m_fTextIndent - content.Width;
        item.m_contentOrigin = PointF(x, r.Y + fAround);
        item.m_placedContentSize = content;
        const ComboContentPlaces places = PlaceComboContent(item.m_contentOrigin, item.m_textExtent,
                                                            item.GetImage() != nullptr, m_nImageWidth,
                                                            m_nImageHeight, m_fImageGap);
        item.m_textOrigin = places.text;
        item.m_rcImage = places.image;
        y += std::ceil(item.m_itemSize.Height + m_fItemSpacing);
    }
}

void CComboListLayoutParams::ScrollToItem(int nIndex)
{
    m_fScrollY = static_cast<float>(GetRowStep() * nIndex);
    PositionItems();
}

int CComboListLayoutParams::HitTest(int x, int y) const
{
    const float px = static_cast<float>(x - static_cast<int>(m_fOffsetX));
    const float py = static_cast<float>(y - static_cast<int>(m_fOffsetY));
    if (!Contains(m_rcViewport, px, py) || m_pItems == nullptr)
        return -1;
    for (int i = 0; i < m_pItems->GetCount(); ++i) {
        if (Contains(m_pItems->GetItem(i)->m_rcItem, px, py))
            return i;
    }
    return -1;
}
