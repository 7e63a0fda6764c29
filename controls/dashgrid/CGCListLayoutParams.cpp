/*
 * Turns the drop-down's draw size, the grid layout's list sizes and the items' measured sizes into
 * rectangles for the content, the scroll bars and the items. Attach comes first and sets size and
 * scrolling back to zero. Recalculate then settles which bars show and ends in LayoutItems, which
 * places the items from the scroll offsets and gives the bars their ranges. HitTestItem reads the
 * hit rectangles the last LayoutItems left, so a changed offset counts only after that has run
 * again.
 */
#include "controls/dashgrid/CGCListLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/combo/CComboListItem.h"
#include "controls/combo/CComboListLayoutParams.h"
#include "controls/dashgrid/CGCListItem.h"
#include "controls/dashgrid/CGridLayoutParams.h"
#include "controls/dashgrid/CMorvexGCListArray.h"
#include "controls/scrollbar/CMorvexScrollbar.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The record's names of the item looks: ListItem<look>Gradient and so on.
constexpr LPCSTR kLookNames[3] = {"", "Hot", "Selected"};

bool InRect(const RECT& rect, int x, int y)
{
    // Right and bottom lie outside: with rows at 0 to 20 and 20 to 40, y = 20 belongs to the
    // second alone.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

CGCListLayoutParams::CGCListLayoutParams() = default;

CGCListLayoutParams::~CGCListLayoutParams() = default;

void CGCListLayoutParams::Attach(const CMOMVX_ControlStyle* pStyle, const CGridLayoutParams* pGridLayout,
                                 Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    m_pGridLayout = pGridLayout;
    m_fOffsetX = 0.0f;
    m_fOffsetY = 0.0f;
    m_fDrawWidth = 0.0f;
    m_fDrawHeight = 0.0f;
    m_fHorizontalOffset = 0.0f;
    m_fVerticalOffset = 0.0f;
    const CColorStyleValues values(pStyle);
    m_background = values.Gradient("ListGradient");
    m_frame = values.Gradient("ListBorderGradient");
    // The index is also the GCListLook value GetLook casts to, so kLookNames must keep that enum's
    // order: i = 1 reads ListItemHotGradient and is handed out for Hot.
    for (size_t i = 0; i < m_looks.size(); ++i) {
        const CString look = kLookNames[i];
        m_looks[i].background = values.Gradient("ListItem" + look + "Gradient");
        m_looks[i].frame = values.Gradient("ListItem" + look + "BorderGradient");
        m_looks[i].text = values.Color("ListItem" + look + "TextColor", 0xFF000000);
        m_looks[i].shadow = values.Color("ListItem" + look + "ShadowColor", 0x00000000);
    }
}

void CGCListLayoutParams::Recalculate()
{
    const CGridLayoutParams* g = m_pGridLayout;
    const float W = m_fDrawWidth;
    const float H = m_fDrawHeight;
    // A missing grid layout or item list counts as sizes of 0 and does not stop the calculation.
    const float fw = g != nullptr ? g->m_fListFrameWidth : 0.0f;
    const float px = g != nullptr ? g->m_fListPaddingX : 0.0f;
    const float py = g != nullptr ? g->m_fListPaddingY : 0.0f;
    const float S = g != nullptr ? g->m_fListScrollbarWidth : 0.0f;
    const float MW = m_pItems != nullptr ? m_pItems->GetWidest() : 0.0f;
    const float TH = m_pItems != nullptr ? m_pItems->GetTotalHeight() : 0.0f;

    m_rcClient = RectF(0.0f, 0.0f, W, H);
    // Frame and padding go off both sides: a width of 200 with frame 1 and padding 4 leaves x = 5
    // and a content width of 190.
    m_rcContent = RectF(fw + px, fw + py, W - 2.0f * (fw + px), H - 2.0f * (fw + py));
    const float x = m_rcContent.X;
    const float y = m_rcContent.Y;
    const float cw = m_rcContent.Width;
    const float ch = m_rcContent.Height;
    m_rcHorizontalBar = RectF(x, y + ch - S, cw, S);
    m_rcVerticalBar = RectF(x + cw - S, y, S, ch);
    m_rcItemsArea = m_rcContent;
    m_rcCorner = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    m_bHorizontalShown = FALSE;
    m_bVerticalShown = FALSE;
    // Each bar takes its thickness from the other direction, so showing one can make the other
    // necessary. With a content of 100 x 100, bars of 16, the widest item 90 and a total height of
    // 150, the vertical bar comes first and leaves a width of 84; 90 no longer fits, so the
    // horizontal bar shows as well. A bar that is thicker than the room it needs is left out.
    if (MW > cw && S <= ch && S <= cw) {
        m_bHorizontalShown = TRUE;
        m_rcItemsArea.Height = ch - S;
        if (TH > ch - S && S <= cw && S <= ch - S && S <= cw - S) {
            m_bVerticalShown = TRUE;
            m_rcItemsArea.Width = cw - S;
        }
    } else if (TH > ch && S <= cw && S <= ch) {
        m_bVerticalShown = TRUE;
        m_rcItemsArea.Width = cw - S;
        if (MW > cw - S && S <= ch && S <= cw - S && S <= ch - S) {
            m_bHorizontalShown = TRUE;
            m_rcItemsArea.Height = ch - S;
        }
    }
    // Both bars would cover the same square at the lower right, so each ends before it: in a 100 x
    // 100 content with bars of 16 both become 84 long and the corner is 16 x 16.
    if (m_bHorizontalShown && m_bVerticalShown) {
        m_rcVerticalBar.Height = ch - S;
        m_rcHorizontalBar.Width = cw - S;
        m_rcCorner = RectF(m_rcVerticalBar.X, m_rcHorizontalBar.Y, S, S);
    }
    // A hidden bar gets an empty rectangle, so its window place holds no stale position.
    m_rcHorizontalBarWindow = m_bHorizontalShown ? CComboListLayoutParams::BoundsOf(m_rcHorizontalBar, 0.0f, 0.0f)
                                                 : RECT{0, 0, 0, 0};
    m_rcVerticalBarWindow = m_bVerticalShown ? CComboListLayoutParams::BoundsOf(m_rcVerticalBar, 0.0f, 0.0f)
                                             : RECT{0, 0, 0, 0};
    LayoutItems();
}

float CGCListLayoutParams::GetRowStep() const
{
    const CGCListItem* pFirst = m_pItems != nullptr ? m_pItems->GetItem(0) : nullptr;
    return pFirst != nullptr ? pFirst->m_outerSize.Height : 0.0f;
}

int CGCListLayoutParams::GetVerticalPage() const
{
    if (m_pItems == nullptr || m_pItems->GetCount() == 0)
        return 1;
    // An empty first item without frame or padding is 0 high.
    const int nStep = std::max(1, static_cast<int>(GetRowStep()));
    // Only whole rows count: an area 100 high with a step of 30 gives a page of 3.
    return static_cast<int>(m_rcItemsArea.Height) / nStep;
}

void CGCListLayoutParams::LayoutItems()
{
    const CGridLayoutParams* g = m_pGridLayout;
    const float fWidest = m_pItems != nullptr ? m_pItems->GetWidest() : 0.0f;
    // Scrolling moves the origin up and left; all the item rectangles below derive from it.
    m_itemsOrigin = PointF(m_rcContent.X - m_fHorizontalOffset, m_rcContent.Y - m_fVerticalOffset);
    // Rows are at least as wide as the items area, so a short text still gets a full-width row:
    // widest 90 in an area of 190 gives 190, widest 250 gives 250.
    m_fTotalWidth = std::max(fWidest, m_rcItemsArea.Width);
    m_fTotalHeight = m_pItems != nullptr ? m_pItems->GetTotalHeight() : 0.0f;
    if (m_pHorizontalBar != nullptr) {
        m_pHorizontalBar->SetMaximum(m_fTotalWidth);
        m_pHorizontalBar->SetPageSize(m_rcItemsArea.Width);
    }
    if (m_pVerticalBar != nullptr) {
        // The vertical bar counts items while the horizontal one counts pixels. Both are set
        // before the early return, so an emptied list also resets them.
        m_pVerticalBar->SetMaximum(static_cast<float>(m_pItems != nullptr ? m_pItems->GetCount() : 0));
        m_pVerticalBar->SetPageSize(static_cast<float>(GetVerticalPage()));
    }
    if (m_pItems == nullptr || g == nullptr)
        return;
    const float fAround = g->m_fListItemFrameWidth + g->m_fListItemPadding;
    const float I = g->m_fListItemIndent;
    float y = m_itemsOrigin.Y;
    for (int i = 0; i < m_pItems->GetCount(); ++i) {
        CGCListItem& item = *m_pItems->GetItem(i);
        // Only the placed rectangle is rounded up; y keeps its fraction, so rounding does not add
        // up. Heights of 20.4 without spacing start rows at 0, 21 and 41, from 0, 20.4 and 40.8.
        item.m_rcItem = RectF(std::ceil(m_itemsOrigin.X), std::ceil(y), m_fTotalWidth, item.m_outerSize.Height);
        const RectF& r = item.m_rcItem;
        item.m_rcHit = CComboListLayoutParams::BoundsOf(r, 0.0f, 0.0f);
        y += item.m_outerSize.Height + g->m_fListItemSpacing;
        item.m_rcInner = RectF(r.X + fAround, r.Y + fAround, r.Width - 2.0f * fAround, r.Height - 2.0f * fAround);
        const SizeF& content = item.m_contentSize;
        float cx = 0.0f;
        // 1 is left, 2 centred, 3 right; the indent counts only at the sides. A row from 0 to 200
        // with 3 around, indent 5 and content 60 wide starts the content at 8, 70 or 132.
        switch (g->m_nListItemAlignment) {
        case 1:
            cx = r.X + fAround + I;
            break;
        case 2:
            cx = r.X + (r.Width - content.Width) * 0.5f;
            break;
        case 3:
            cx = r.X + r.Width - fAround - I - content.Width;
            break;
        default:
            break;
        }
        item.m_rcContent = RectF(cx, r.Y + fAround, content.Width, content.Height);
        const ComboContentPlaces places =
            PlaceComboContent(PointF(cx, r.Y + fAround), item.m_textSize, item.GetPicture() != nullptr,
                              g->m_nListPictureWidth, g->m_nListPictureHeight, g->m_fListPictureGap);
        item.m_rcPicture = places.image;
        item.m_rcText = RectF(places.text.X, places.text.Y, item.m_textSize.Width, item.m_textSize.Height);
    }
}

int CGCListLayoutParams::HitTestItem(int x, int y) const
{
    const RectF& a = m_rcItemsArea;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // Items scrolled partly out keep hit rectangles that reach beyond the items area. This test
    // comes first so that a point over a scroll bar does not pick the item behind it.
    if (m_pItems == nullptr || fx < a.X || fx > a.X + a.Width || fy < a.Y || fy > a.Y + a.Height)
        return -1;
    for (int i = 0; i < m_pItems->GetCount(); ++i) {
        if (InRect(m_pItems->GetItem(i)->m_rcHit, x, y))
            return i;
    }
    return -1;
}
