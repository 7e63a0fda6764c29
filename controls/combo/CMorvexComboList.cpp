/*
 * Lays out, draws and hit-tests a scrolling column of items on behalf of an opener. AttachToOwner
 * supplies the style, then items are added, and MoveToRect measures them, lays out the areas and
 * puts the scroll offsets back in range. The items' places hold for the current offsets only, so a
 * change of offset has to be followed by a new positioning. Mouse messages are offered to the
 * scroll bars first and reach the items only if no bar takes them. A pick is posted to the target,
 * and repainting is asked of the parent.
 */
#include "controls/combo/CMorvexComboList.h"

#include "controls/base/ControlMessages.h"
#include "controls/combo/CComboListItem.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexComboList, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexComboList, CMorvexPresentationControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_CTRL_SCROLL_CHANGED, &CMorvexComboList::OnScrollChanged)
END_MESSAGE_MAP()

CMorvexComboList::CMorvexComboList()
    : CMorvexPresentationControl(kCaption)
{
    m_bTabStopAllowed = FALSE;
    m_pParams = &m_layout;
    m_layout.SetItems(&m_items);
}

CMorvexComboList::~CMorvexComboList()
{
    // The window goes while the layout its handlers reach is alive; the
    // layout forgets the bars before they go.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_layout.SetScrollbars(nullptr, nullptr);
    m_bars.Destroy();
}

// --- Configuration ---------------------------------------------------------------------

void CMorvexComboList::AttachListStyle()
{
    m_layout.AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    // A placed list keeps its place: the style starts it at 100 x 100.
    m_layout.Refit();
}

void CMorvexComboList::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                           LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // Each step uses the ones before it: the items are given the styled layout, and the layout
    // needs the bars before SetupScrollbars sets their ranges.
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    AttachListStyle();
    m_items.Attach(this, m_pStyle, &m_layout);
    // They hear the pointer only through this list.
    m_bars.CreateRelayed(*this);
    m_layout.SetScrollbars(GetHorizontalBar(), GetVerticalBar());
    SetupScrollbars();
    EnableSampleContent(bSample);
}

void CMorvexComboList::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
}

void CMorvexComboList::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
}

void CMorvexComboList::ApplyStyle()
{
    // The style's font and paddings come first, then the items are measured with them, and only
    // the new sizes tell LayoutAreas which bars are needed. The list ends up scrolled back to the
    // start.
    AttachListStyle();
    m_items.Attach(this, m_pStyle, &m_layout);
    m_items.MeasureAll();
    m_layout.LayoutAreas();
    SetupScrollbars();
    DropBackgroundCache();
}

void CMorvexComboList::SetDesignSizeByRatio(int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return;
    // Divided as doubles and rounded down: a ratio of 2 to 3 gives 100 / 3 * 2 = 66 for the width.
    // The height stays at 100.
    const double dWidth = std::floor(static_cast<double>(CComboListLayoutParams::kDesignSize) / nDenominator * nNumerator);
    SetDesignSize(static_cast<int>(dWidth), CComboListLayoutParams::kDesignSize);
}

void CMorvexComboList::AttachToOwner(CMOMVX_ControlStyle* pStyle, CWnd* pOwner)
{
    SetPopupOwner(pOwner);
    AttachConfiguration(pStyle, nullptr, nullptr, "", "", FALSE);
}

void CMorvexComboList::SetLeaveTracking(BOOL bWanted)
{
    m_bTrackLeave = bWanted;
    // A leave already asked for is no longer counted on, so the hover it would have cleared is
    // cleared now.
    if (!bWanted && m_bLeaveTracked) {
        m_bLeaveTracked = FALSE;
        SetHover(-1);
    }
}

// --- Items -------------------------------------------------------------------------------

int CMorvexComboList::AddItem(CComboListItem* pItem)
{
    const int nIndex = m_items.AddItem(pItem);
    DropBackgroundCache();
    return nIndex;
}

void CMorvexComboList::RemoveAllItems()
{
    // The old indices would point past the emptied items, so both are reset. SetupScrollbars
    // follows the removal, so that the vertical range starts from a count of 0.
    m_items.RemoveAll();
    m_nCurrent = -1;
    m_nHover = -1;
    SetupScrollbars();
    DropBackgroundCache();
}

void CMorvexComboList::SetCurrent(int nIndex)
{
    // With 5 items, 4 is taken, while 5 and -2 become -1. Nothing is posted or redrawn here; that
    // is the caller's part.
    m_nCurrent = nIndex < -1 || nIndex >= GetCount() ? -1 : nIndex;
}

ComboItemState CMorvexComboList::GetItemState(int nIndex) const
{
    // Current is tested first, so the chosen item keeps its look under the pointer.
    if (nIndex == m_nCurrent)
        return ComboItemState::Current;
    return nIndex == m_nHover ? ComboItemState::Hover : ComboItemState::Normal;
}

// --- Bars --------------------------------------------------------------------------------

void CMorvexComboList::SetupScrollbars()
{
    // The offsets are cleared before PositionItems, which places the items by them.
    m_layout.m_fScrollX = 0.0f;
    m_layout.m_fScrollY = 0.0f;
    m_layout.PositionItems();
    // The bars count differently: the horizontal one in pixels of width, the vertical one in whole
    // items, so its position is the index of the top item.
    m_bars.StartRanges({m_layout.m_fItemsWidth, m_layout.m_rcViewport.Width, kHorizontalLine},
                       {static_cast<float>(GetCount()), static_cast<float>(m_layout.GetVerticalPage()), kVerticalLine});
}

void CMorvexComboList::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    CMorvexScrollbar* pHorizontal = GetHorizontalBar();
    CMorvexScrollbar* pVertical = GetVerticalBar();
    // Asked before anything is laid out, because the new layout changes the bars' ranges.
    const bool bHorizontalAtEnd = CScrollbarPair::IsAtEnd(pHorizontal);
    const bool bVerticalAtEnd = CScrollbarPair::IsAtEnd(pVertical);

    m_layout.FitToRect(pRect);
    m_items.MeasureAll();
    m_layout.LayoutAreas();
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);

    // A bar at its end stays at the end of the new range; any other keeps
    // its place, but never past the end, and a bar that went away leaves
    // nothing scrolled out of reach.
    if (pHorizontal != nullptr)
        m_layout.m_fScrollX =
            CScrollbarPair::KeepInRange(*pHorizontal, bHorizontalAtEnd, m_layout.m_fItemsWidth - m_layout.m_rcViewport.Width,
                                        m_layout.m_bHorizontalShown);
    if (pVertical != nullptr) {
        // A position between two items, such as 3.6, goes down to 3, so that a whole item starts
        // at the top.
        pVertical->SetPosition(std::floor(pVertical->GetPosition()));
        // The last position that still fills the viewport: 36 items at 8 to a page give 28.
        const float fLast = static_cast<float>(GetCount() - m_layout.GetVerticalPage());
        const float fPosition =
            CScrollbarPair::KeepInRange(*pVertical, bVerticalAtEnd, fLast, m_layout.m_bVerticalShown);
        // Items turned into pixels: a row step of 20 at position 5 scrolls by 100.
        m_layout.m_fScrollY = static_cast<float>(m_layout.GetRowStep() * static_cast<int>(fPosition));
    }
    // Only now are both offsets final; the layout above still worked with the old ones.
    m_layout.PositionItems();
    PlaceBars(*pRect, bRepaint);
    DropBackgroundCache();
}

void CMorvexComboList::PlaceBars(const RECT& rect, BOOL bRepaint)
{
    m_bars.MoveBars(rect, m_layout.m_fOffsetX, m_layout.m_fOffsetY, m_layout.m_rcHorizontalBar,
                    m_layout.m_rcVerticalBar, bRepaint);
}

// --- Drawing -----------------------------------------------------------------------------

void CMorvexComboList::DrawBackgroundLayer(Graphics* pGraphics)
{
    const int nWidth = m_layout.m_nDrawWidth;
    const int nHeight = m_layout.m_nDrawHeight;
    // Fill and frame are painted once into a bitmap and reused until DropBackgroundCache is
    // called. An area without width or height gets none, as GDI+ cannot make a bitmap of that
    // size.
    if (GetBackgroundCache() == nullptr && nWidth > 0 && nHeight > 0) {
        auto* pCache = new Bitmap(nWidth, nHeight, PixelFormat32bppPARGB);
        {
            // The inner block ends the graphics before the finished bitmap is handed to the cache.
            Graphics g(pCache);
            SetHighQualityRendering(&g);
            DrawFramedBackground(&g, m_layout.m_rcBackground, false, m_layout.m_fFrameWidth,
                                 m_layout.m_fCornerRadius, m_layout.m_fill, m_layout.m_frame);
        }
        SetBackgroundCache(pCache);
    }
    // The size is given in pixels, because GDI+ would otherwise scale the bitmap by its
    // resolution.
    if (Bitmap* pCache = GetBackgroundCache())
        pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
}

void CMorvexComboList::DrawContentLayer(Graphics* pGraphics)
{
    Region outer;
    pGraphics->GetClip(&outer);
    // Items scrolled partly out of view are cut here, so they do not run into the padding or the
    // bars.
    pGraphics->IntersectClip(m_layout.m_rcViewport);
    Region viewport;
    pGraphics->GetClip(&viewport);
    for (int i = 0; i < GetCount(); ++i) {
        const CComboListItem& item = *m_items.GetItem(i);
        const CComboListLayoutParams::ItemLook& look = m_layout.GetLook(GetItemState(i));
        DrawFramedBackground(pGraphics, item.m_rcItem, true, m_layout.m_fItemFrameWidth,
                             m_layout.m_fItemCornerRadius, look.fill, look.frame);
        if (Bitmap* pImage = item.GetImage())
            pGraphics->DrawImage(pImage, item.m_rcImage, 0.0f, 0.0f, item.m_imagePixels.Width,
                                 item.m_imagePixels.Height, UnitPixel);
        if (!item.m_strText.IsEmpty() && m_layout.m_pFont != nullptr) {
            const SolidBrush text{Color(look.text)};
            const SolidBrush shadow{Color(look.shadow)};
            const RectF place(item.m_textOrigin.X, item.m_textOrigin.Y, item.m_textExtent.Width,
                              item.m_textExtent.Height);
            DrawTextWithShadow(pGraphics, item.m_strText, *m_layout.m_pFont, place, m_layout.m_fShadowOffset,
                               m_layout.m_fShadowOffset, m_layout.m_pFormat.get(), &text, &shadow);
        }
        // The next item starts from the viewport's clip again, whatever the drawing of this one
        // did to it.
        pGraphics->SetClip(&viewport, CombineModeReplace);
    }
    pGraphics->SetClip(&outer, CombineModeReplace);

    // The bars lie outside the viewport, so they follow once the outer clip is restored. A bar
    // that is not shown is passed as null.
    CScrollbarPair::DrawBars(pGraphics, m_layout.m_bHorizontalShown ? GetHorizontalBar() : nullptr,
                             m_layout.m_bVerticalShown ? GetVerticalBar() : nullptr, m_layout.m_rcCorner);
}

// --- Input ---------------------------------------------------------------------------------

BOOL CMorvexComboList::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexPresentationControl::PreTranslateMessage(pMsg);
    // The combo box posts the mouse to this window, so it comes through here before any handler
    // sees it. A message that a bar takes ends here and cannot also hover or pick an item.
    if (CScrollbarPair::RelayToBars(*pMsg, m_layout.m_bHorizontalShown ? GetHorizontalBar() : nullptr,
                                    m_layout.m_rcHorizontalBounds,
                                    m_layout.m_bVerticalShown ? GetVerticalBar() : nullptr,
                                    m_layout.m_rcVerticalBounds))
        return TRUE;
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}

void CMorvexComboList::TrackLeave()
{
    // With tracking off, the opener has to post WM_MOUSELEAVE itself. For a hidden list Windows
    // would report a leave at once, since the pointer is not over its window.
    if (m_bTrackLeave && !m_bLeaveTracked)
        m_bLeaveTracked = RequestMouseLeave();
}

void CMorvexComboList::SetHover(int nIndex)
{
    if (nIndex == m_nHover)
        return;
    m_nHover = nIndex;
    // A list drawn by its combo box has no visible window to invalidate; its picture is part of
    // the parent's.
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexComboList::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    SetHover(m_layout.HitTest(point.x, point.y));
}

void CMorvexComboList::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    const int nIndex = m_layout.HitTest(point.x, point.y);
    // A press on no item changes and posts nothing, so the list stays open.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    // Also when it was current: the opener decides what a repeat means.
    m_nCurrent = nIndex;
    // The current item is set before this is posted, since the combo box reads the pick with
    // GetCurrent and uses lParam to tell which list is speaking.
    PostToTarget(WM_CTRL_ITEM_SELECTED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(this));
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexComboList::OnMouseLeave()
{
    // The request is spent once a leave arrives. The leave that the combo box posts also ends up
    // here.
    m_bLeaveTracked = FALSE;
    SetHover(-1);
    Default();
}

LRESULT CMorvexComboList::OnScrollChanged(WPARAM, LPARAM lParam)
{
    // The pointer is only compared until it proves to be one of the two bars.
    const auto* pBar = reinterpret_cast<const CMorvexScrollbar*>(lParam);
    if (pBar == nullptr)
        return 0;
    if (pBar == GetHorizontalBar()) {
        m_layout.m_fScrollX = pBar->GetPosition();
        m_layout.PositionItems();
    } else if (pBar == GetVerticalBar()) {
        // The fraction is dropped, so a position of 7.8 puts item 7 at the top.
        m_layout.ScrollToItem(static_cast<int>(pBar->GetPosition()));
    } else {
        return 0;
    }
    PostToParent(WM_CTRL_REDRAW, 0, 0);
    return 0;
}
