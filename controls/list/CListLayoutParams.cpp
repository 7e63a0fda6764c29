/*
 * Turns a style, a window size and the list's items into rectangles for drawing and hit testing.
 * CopyStyle reads the unscaled values; Recalculate scales them, remeasures the items and calls
 * Arrange; Arrange places the caption, fits the scroll bars and ends in LayoutItems, which places
 * the visible rows. A later stage reads what the earlier ones stored, so a scroll needs just
 * LayoutItems, while a new caption or row needs Arrange. The items, the bars, the style and the
 * caption text are borrowed pointers, null until they are set.
 */
#include "controls/list/CListLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/list/CListItem.h"
#include "controls/list/CMorvexListArray.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "controls/scrollbar/CScrollbarPair.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The style's names of the three item looks.
struct LookNames {
    LPCSTR fill;
    LPCSTR frame;
    LPCSTR text;
    LPCSTR shadow;
};
// Indexed by LookIndex, so the rows must stay in the order normal, selected, hot.
constexpr LookNames kLookNames[CListLayoutParams::kLookCount] = {
    {"ItemGradient", "ItemBorderGradient", "ItemTextColor", "ItemShadowColor"},
    {"ItemSelectedGradient", "ItemSelectedBorderGradient", "ItemSelectedTextColor", "ItemSelectedShadowColor"},
    {"ItemHotGradient", "ItemHotBorderGradient", "ItemHotTextColor", "ItemHotShadowColor"},
};

// Both edges count as inside, so a point on the border shared by two rows belongs to both;
// HitTestItem then answers with the upper one.
bool Contains(const RectF& rect, float x, float y)
{
    return x >= rect.X && x <= rect.X + rect.Width && y >= rect.Y && y <= rect.Y + rect.Height;
}

}  // namespace

CListLayoutParams::CListLayoutParams()
    : m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
}

CListLayoutParams::~CListLayoutParams() = default;

void CListLayoutParams::CopyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    const CColorStyleValues values(pStyle);
    StartAtDesignSize(values.Int("DesignWidth", 200), values.Int("DesignHeight", 240));
    m_fScale = 1.0f;
    m_fHorizontalOffset = 0.0f;
    m_fVerticalOffset = 0.0f;
    m_bScaleFonts = values.Int("ScaleWithSize") != 0;
    m_background = values.Gradient("BackgroundGradient");
    m_border = values.Gradient("BorderGradient");
    m_nCaptionAlignmentStyle = values.Int("TitleAlignment", 1);
    m_nCaptionPosition = values.Int("TitlePosition", 1);
    m_nItemAlignment = values.Int("ItemTextAlignment", 1);
    m_captionColor = values.Color("TitleColor", 0xFF000000);
    m_captionShadowColor = values.Color("TitleShadowColor", 0x00000000);
    for (int i = 0; i < kLookCount; ++i) {
        m_looks[i].fill = values.Gradient(kLookNames[i].fill);
        m_looks[i].frame = values.Gradient(kLookNames[i].frame);
        m_looks[i].text = values.Color(kLookNames[i].text, 0xFF000000);
        m_looks[i].shadow = values.Color(kLookNames[i].shadow, 0x00000000);
    }
    const LOGFONT* pCaption = values.Font("TitleFont");
    m_fCaptionFontSize = pCaption != nullptr ? GetFontSizeFromLogFont(GetMeasure(), pCaption) : 0.0f;
    const LOGFONT* pItem = values.Font("ItemFont");
    m_fItemFontSize = pItem != nullptr ? GetFontSizeFromLogFont(GetMeasure(), pItem) : 0.0f;
    MakeFonts(1.0f);
    // Unscaled until the first fit.
    m_fCornerRadius = values.Float("CornerRadius");
    m_fBorderWidth = values.Float("BorderWidth");
    m_fCaptionShadowOffset = values.Float("TitleShadowOffset");
    m_fItemCornerRadius = values.Float("ItemCornerRadius");
    m_fItemBorderWidth = values.Float("ItemBorderWidth");
    m_fItemTextShadowOffset = values.Float("ItemShadowOffset");
    m_fPaddingX = values.Float("MarginX");
    m_fPaddingY = values.Float("MarginY");
    m_fCaptionPaddingX = values.Float("TitlePaddingX");
    m_fCaptionPaddingY = values.Float("TitlePaddingY");
    m_fItemHeight = values.Float("ItemHeight");
    m_fItemPadding = values.Float("ItemMargin");
    m_fItemIndent = values.Float("ItemTextIndent");
    m_fItemSpacing = values.Float("ItemSpacing");
    m_fScrollbarWidth = values.Float("ScrollbarSize");
}

// Multiplies the unscaled sizes, so it can be repeated: a size of 12 at scale 1.5 makes a font of
// 18.
void CListLayoutParams::MakeFonts(float fScale)
{
    const CColorStyleValues values(m_pStyle);
    m_pCaptionFont = values.MakeFont("TitleFont", m_fCaptionFontSize * fScale);
    m_pItemFont = values.MakeFont("ItemFont", m_fItemFontSize * fScale);
}

// Starts from the style's values again at every call, so repeated fits don't multiply into each
// other. Without a style the old values stay and just the rectangles are worked out anew.
void CListLayoutParams::Recalculate()
{
    if (m_pStyle != nullptr) {
        const CColorStyleValues values(m_pStyle);
        const float s = m_bKeepAspect ? m_fScale : 1.0f;
        // With this off, fonts, border widths, corner radii and shadow offsets keep the values
        // CopyStyle took, while the margins, row height and spacing below still scale.
        if (m_bScaleFonts) {
            // A scale of 0 or less can't make a font; the previous ones stay.
            if (s > 0.0f)
                MakeFonts(s);
            m_fCornerRadius = values.Float("CornerRadius") * s;
            m_fBorderWidth = values.Float("BorderWidth") * s;
            m_fCaptionShadowOffset = values.Float("TitleShadowOffset") * s;
            m_fItemCornerRadius = values.Float("ItemCornerRadius") * s;
            m_fItemBorderWidth = values.Float("ItemBorderWidth") * s;
            m_fItemTextShadowOffset = values.Float("ItemShadowOffset") * s;
        }
        m_fPaddingX = values.Float("MarginX") * s;
        m_fPaddingY = values.Float("MarginY") * s;
        m_fCaptionPaddingX = values.Float("TitlePaddingX") * s;
        m_fCaptionPaddingY = values.Float("TitlePaddingY") * s;
        m_fItemHeight = values.Float("ItemHeight") * s;
        m_fItemPadding = values.Float("ItemMargin") * s;
        m_fItemIndent = values.Float("ItemTextIndent") * s;
        m_fItemSpacing = values.Float("ItemSpacing") * s;
    }
    m_rcBackground = RectF(0.0f, 0.0f, m_fDrawWidth, m_fDrawHeight);
    const float fIn = m_fBorderWidth;
    m_rcContent = RectF(fIn + m_fPaddingX, fIn + m_fPaddingY, m_fDrawWidth - 2.0f * (fIn + m_fPaddingX),
                        m_fDrawHeight - 2.0f * (fIn + m_fPaddingY));
    // Item sizes depend on the font, border and padding set above, and Arrange depends on the item
    // sizes, so this stands between them.
    if (m_pItems != nullptr)
        m_pItems->RemeasureAll();
    Arrange();
}

// The distance from one row's top to the next in whole pixels: a height of 18.5 and a spacing of 2
// give 21. It is never 0 or less, which the divisions in LayoutItems rely on.
int CListLayoutParams::GetPitch() const
{
    const int nPitch = static_cast<int>(std::ceil(m_fItemHeight + m_fItemSpacing));
    return nPitch > 0 ? nPitch : kFallbackPitch;
}

// A text decides the size even beside a picture. For a text 50.3 wide, border 1, padding 3 and
// indent 4 the outer width is 50.3 + 8 + 4 = 62.3, rounded up to 63.
void CListLayoutParams::MeasureItem(CListItem& item) const
{
    if (!item.m_strText.IsEmpty() && m_pItemFont != nullptr && GetMeasure() != nullptr) {
        const SizeF size = MeasureText(GetMeasure(), item.m_strText, *m_pItemFont);
        item.m_fContentWidth = size.Width;
        item.m_fContentHeight = size.Height;
    } else if (item.GetPicture() != nullptr) {
        item.m_fContentWidth = static_cast<float>(item.GetPicture()->GetWidth());
        item.m_fContentHeight = static_cast<float>(item.GetPicture()->GetHeight());
    } else {
        item.m_fContentWidth = 0.0f;
        item.m_fContentHeight = 0.0f;
    }
    const float fAround = 2.0f * (m_fItemBorderWidth + m_fItemPadding);
    const float fIndent = m_nItemAlignment == 2 ? 0.0f : m_fItemIndent;
    item.m_fOuterWidth = std::ceil(item.m_fContentWidth + fAround + fIndent);
    item.m_fOuterHeight = std::ceil(item.m_fContentHeight + fAround);
}

// Splits the inside of the frame into the caption's band and the list area. With height 240,
// border 2, vertical margin 6, text height 20 and caption padding 4, ch is 230 and the band 28; a
// top caption starts at 12 and the list area runs from 36 to 238.
void CListLayoutParams::LayoutCaption()
{
    const float B = m_fBorderWidth;
    m_bHasCaption = m_pCaptionText != nullptr && !m_pCaptionText->IsEmpty();
    m_captionSize = SizeF(0.0f, 0.0f);
    if (!m_bHasCaption) {
        m_rcListArea = RectF(B + m_fPaddingX, B + m_fPaddingY, m_fDrawWidth - 2.0f * (B + m_fPaddingX),
                             m_fDrawHeight - 2.0f * (B + m_fPaddingY));
        m_rcCaption = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    if (m_pCaptionFont != nullptr && GetMeasure() != nullptr)
        m_captionSize = MeasureText(GetMeasure(), *m_pCaptionText, *m_pCaptionFont);
    const float w = m_captionSize.Width;
    const float h = m_captionSize.Height;
    const float cx = B + m_fPaddingX;
    const float cw = m_fDrawWidth - 2.0f * (B + m_fPaddingX);
    // One vertical padding only: the caption's own padding stands for the other.
    const float ch = m_fDrawHeight - 2.0f * B - m_fPaddingY;
    const float cy = B + m_fPaddingY;
    const float fBand = h + 2.0f * m_fCaptionPaddingY;
    float fCaptionY = 0.0f;
    // In that example a bottom caption starts at 214 and the list area ends at 210. When the band
    // is higher than the room, the top branch is taken instead.
    if (m_nCaptionPosition == 3 && ch >= fBand) {
        fCaptionY = cy + ch - h - m_fCaptionPaddingY;
        m_rcListArea = RectF(cx, cy, cw, ch - fBand);
    } else {
        fCaptionY = cy + m_fCaptionPaddingY;
        m_rcListArea = RectF(cx, cy + fBand, cw, ch - fBand);
    }
    // A caption too wide for the content is put at the left, so that its beginning stays in view.
    m_nCaptionAlignment = cw >= w + 2.0f * m_fCaptionPaddingX ? m_nCaptionAlignmentStyle : 1;
    float fCaptionX = cx + m_fCaptionPaddingX;
    if (m_nCaptionAlignment == 2)
        fCaptionX = cx + (cw - w) / 2.0f;
    else if (m_nCaptionAlignment == 3)
        fCaptionX = cx + cw - w - m_fCaptionPaddingX;
    m_rcCaption = RectF(fCaptionX, fCaptionY, w, h);
}

void CListLayoutParams::Arrange()
{
    // The list area from the caption is the room FitBars shares between viewport and bars, and
    // LayoutItems needs that viewport, so the order is fixed.
    LayoutCaption();
    const float fWidest = m_pItems != nullptr ? m_pItems->GetWidest() : 0.0f;
    const float fTotal = m_pItems != nullptr ? m_pItems->GetTotalHeight() : 0.0f;
    CScrollbarPair::FitBars(m_rcListArea, m_fScrollbarWidth, SizeF(fWidest, fTotal), PointF(m_fOffsetX, m_fOffsetY),
                            {m_rcViewport, m_rcHorizontalBar, m_rcVerticalBar, m_rcCorner, m_bHorizontalShown,
                             m_bVerticalShown, m_rcHorizontalClient, m_rcVerticalClient});
    LayoutItems();
}

void CListLayoutParams::LayoutItems()
{
    const int nPitch = GetPitch();
    const int nCount = m_pItems != nullptr ? m_pItems->GetCount() : 0;
    const float fWidest = m_pItems != nullptr ? m_pItems->GetWidest() : 0.0f;
    m_contentOrigin = PointF(m_rcListArea.X - m_fHorizontalOffset, m_rcListArea.Y - m_fVerticalOffset);
    m_fContentWidth = std::max(m_rcViewport.Width, fWidest);
    m_fContentHeight = m_pItems != nullptr ? m_pItems->GetTotalHeight() : 0.0f;
    if (m_pHorizontalBar != nullptr) {
        m_pHorizontalBar->SetMaximum(m_fContentWidth);
        m_pHorizontalBar->SetPageSize(m_rcViewport.Width);
    }
    if (m_pVerticalBar != nullptr) {
        // The vertical bar counts in rows, the horizontal one in pixels: a viewport 105 high with
        // a pitch of 20 makes a page of 5 rows.
        m_pVerticalBar->SetMaximum(static_cast<float>(nCount));
        m_pVerticalBar->SetPageSize(static_cast<float>(static_cast<int>(std::floor(m_rcViewport.Height)) / nPitch));
    }
    // A viewport without height leaves the old visible range standing; m_nFullRows of 0 tells
    // HitTestItem not to use it.
    if (m_rcViewport.Height <= 0.0f) {
        m_nFullRows = 0;
        return;
    }
    // With an offset of 40, a height of 105 and a pitch of 20 the visible rows are 2 to 7, row 7
    // in part, and the full ones 2 to 6. An empty list gives a last row of -1, so the loop below
    // doesn't run.
    m_nFirstVisible = std::min(static_cast<int>(std::floor(m_fVerticalOffset)) / nPitch, nCount);
    m_nLastVisible =
        std::min(static_cast<int>(std::ceil(m_fVerticalOffset + m_rcViewport.Height)) / nPitch, nCount - 1);
    m_nFullRows = static_cast<int>(std::floor(m_rcViewport.Height)) / nPitch;
    m_nLastFull = m_nFullRows > 0 ? m_nFirstVisible + m_nFullRows - 1 : m_nFirstVisible;
    if (m_nLastFull >= nCount) {
        m_nLastFull = nCount - 1;
        m_nFullRows = nCount - m_nFirstVisible;
    }
    const float fAround = m_fItemBorderWidth + m_fItemPadding;
    for (int i = m_nFirstVisible; i <= m_nLastVisible; ++i) {
        CListItem& item = *m_pItems->GetItem(i);
        // The row's top comes from its distance to the first visible row, so the first one starts
        // at the viewport's top; the left edge comes from the scrolled origin, so it moves by
        // pixels.
        item.m_rcItem = RectF(std::ceil(m_contentOrigin.X),
                              std::ceil(static_cast<float>((i - m_nFirstVisible) * nPitch) + m_rcViewport.Y),
                              m_fContentWidth, m_fItemHeight);
        const RectF& r = item.m_rcItem;
        // The caret box keeps to the viewport's width and doesn't move with horizontal scrolling.
        item.m_rcCaret = RectF(m_rcViewport.X, r.Y, m_rcViewport.Width, m_fItemHeight);
        item.m_rcPicture = RectF(r.X + fAround, r.Y + fAround, r.Width - 2.0f * fAround, r.Height - 2.0f * fAround);
        float fTextX = r.X + fAround + m_fItemIndent;
        if (m_nItemAlignment == 2)
            fTextX = r.X + (r.Width - item.m_fContentWidth) / 2.0f;
        else if (m_nItemAlignment == 3)
            fTextX = r.X + r.Width - fAround - m_fItemIndent - item.m_fContentWidth;
        item.m_rcText = RectF(fTextX, r.Y + fAround, item.m_fContentWidth, item.m_fContentHeight);
    }
}

int CListLayoutParams::HitTestItem(POINT point) const
{
    const float x = static_cast<float>(point.x) - m_fOffsetX;
    const float y = static_cast<float>(point.y) - m_fOffsetY;
    if (m_nFullRows <= 0 || m_pItems == nullptr || !Contains(m_rcViewport, x, y))
        return -1;
    for (int i = m_nFirstVisible; i <= m_nLastVisible; ++i) {
        if (const CListItem* pItem = m_pItems->GetItem(i); pItem != nullptr && Contains(pItem->m_rcItem, x, y))
            return i;
    }
    return -1;
}
