#include "controls/dashgrid/CMorvexGCList.h"

#include "controls/base/ControlMessages.h"
#include "controls/dashgrid/CGCListItem.h"
#include "controls/dashgrid/CGridLayoutParams.h"
#include "controls/dashgrid/CMCS_GCList.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexGCList, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexGCList, CMorvexControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_CTRL_SCROLL_CHANGED, &CMorvexGCList::OnScrollChanged)
END_MESSAGE_MAP()

CMorvexGCList::CMorvexGCList()
    : CMorvexControl("")
{
    m_bFocusable = FALSE;
    m_bTabStopAllowed = FALSE;
    m_pParams = &m_layout;
    m_layout.SetItems(&m_items);
}

CMorvexGCList::~CMorvexGCList()
{
    // The window goes while the layout its handlers reach is alive; the
    // layout forgets the bars before they go.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_layout.SetScrollbars(nullptr, nullptr);
    m_bars.Destroy();
}

// --- Configuration ---------------------------------------------------------------------

void CMorvexGCList::AttachToGrid(CMOMVX_ControlStyle* pStyle, const CGridLayoutParams* pGridLayout, CGridCell* pCell,
                                 CWnd* pGrid)
{
    m_pCell = pCell;
    m_pGridLayout = pGridLayout;
    SetPopupOwner(pGrid);
    if (!m_pListSettings)
        m_pListSettings = std::make_unique<CMCS_GCList>();
    AttachConfiguration(pStyle, m_pListSettings.get(), nullptr, "", "", FALSE);
}

void CMorvexGCList::AttachListLayout()
{
    if (m_pGridLayout == nullptr || m_pOwnGridLayout) {
        // Standing alone: the sizes a grid of this style has at its design size.
        m_pOwnGridLayout = std::make_unique<CGridLayoutParams>();
        m_pOwnGridLayout->TakeStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
        m_pOwnGridLayout->Recalculate();
        m_pGridLayout = m_pOwnGridLayout.get();
    }
    m_layout.Attach(m_pStyle, m_pGridLayout, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
}

void CMorvexGCList::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                        LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    if (GetHorizontalBar() == nullptr && GetSafeHwnd() != nullptr && m_bars.Create(*this)) {
        // They hear the pointer only through this list.
        GetHorizontalBar()->SetTrackLeave(FALSE);
        GetVerticalBar()->SetTrackLeave(FALSE);
    }
    m_layout.SetScrollbars(GetHorizontalBar(), GetVerticalBar());
    AttachListLayout();
    m_layout.Recalculate();
    m_items.Attach(&m_layout, m_pGridLayout);
    ConfigureScrollbars();
    EnableSampleContent(bSample);
}

void CMorvexGCList::ApplyStyle()
{
    AttachListLayout();
    m_items.Attach(&m_layout, m_pGridLayout);
    m_layout.Recalculate();
    m_items.RemeasureAll();
    m_layout.Recalculate();
    ConfigureScrollbars();
    DropBackgroundCache();
}

void CMorvexGCList::ResetContent()
{
}

void CMorvexGCList::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.Recalculate();
}

void CMorvexGCList::FillSampleContent()
{
    SetText("GCList");
    static const char* const kTexts[] = {
        "Oblo", "Kocko", "Cosko", "neki duzi text", "neki jos duzi text",
        "text text text text text text text text text text text text",
        "Oblo", "Kocko", "Cosko", "neki duzi text", "neki jos duzi text", "text text text text text text",
    };
    int nValue = 0;
    for (const char* pszText : kTexts) {
        AddItem(pszText, nullptr, nValue, FALSE);
        nValue = (nValue + 1) % 6;
    }
}

void CMorvexGCList::SetLeaveTracking(BOOL bAllowed)
{
    if (m_bTrackLeave && m_bLeaveTracked) {
        m_bLeaveTracked = FALSE;
        m_nHot = -1;
    }
    m_bTrackLeave = bAllowed;
}

void CMorvexGCList::SetOwnerWindow(CWnd* pOwner)
{
    CMorvexControl::SetOwnerWindow(pOwner);
    if (CMorvexScrollbar* pBar = GetHorizontalBar())
        pBar->SetOwnerWindow(pOwner);
    if (CMorvexScrollbar* pBar = GetVerticalBar())
        pBar->SetOwnerWindow(pOwner);
}

BOOL CMorvexGCList::IsCapturingMouse() const
{
    const CMorvexScrollbar* pHorizontal = GetHorizontalBar();
    const CMorvexScrollbar* pVertical = GetVerticalBar();
    return CMorvexControl::IsCapturingMouse() || (pHorizontal != nullptr && pHorizontal->IsCapturingMouse()) ||
           (pVertical != nullptr && pVertical->IsCapturingMouse());
}

// --- Items -------------------------------------------------------------------------------

int CMorvexGCList::AddItem(const CString& text, Bitmap* pPicture, int nValue, BOOL bSelect)
{
    if (bSelect)
        m_nSelected = m_items.GetCount();
    const int nIndex = m_items.AddItem(new CGCListItem(text, pPicture, nValue));
    ConfigureScrollbars();
    return nIndex;
}

RECT CMorvexGCList::GetPreferredSize() const
{
    const float fw = m_pGridLayout != nullptr ? m_pGridLayout->m_fListFrameWidth : 0.0f;
    const float px = m_pGridLayout != nullptr ? m_pGridLayout->m_fListPaddingX : 0.0f;
    const float py = m_pGridLayout != nullptr ? m_pGridLayout->m_fListPaddingY : 0.0f;
    return RECT{0, 0, static_cast<LONG>(std::ceil(m_items.GetWidest() + 2.0f * (fw + px))),
                static_cast<LONG>(std::ceil(m_items.GetTotalHeight() + 2.0f * (fw + py)))};
}

// --- Bars --------------------------------------------------------------------------------

void CMorvexGCList::ConfigureScrollbars()
{
    m_layout.m_fHorizontalOffset = 0.0f;
    m_layout.m_fVerticalOffset = 0.0f;
    m_layout.LayoutItems();
    if (CMorvexScrollbar* pBar = GetHorizontalBar()) {
        pBar->SetMinimum(0.0f);
        pBar->SetMaximum(m_layout.m_fTotalWidth);
        pBar->SetPageSize(m_layout.m_rcItemsArea.Width);
        pBar->SetLineStep(kHorizontalLine);
        pBar->SetPosition(0.0f);
    }
    if (CMorvexScrollbar* pBar = GetVerticalBar()) {
        pBar->SetMinimum(0.0f);
        pBar->SetMaximum(static_cast<float>(m_items.GetCount()));
        pBar->SetPageSize(static_cast<float>(m_layout.GetVerticalPage()));
        pBar->SetLineStep(1.0f);
        pBar->SetPosition(0.0f);
    }
}

void CMorvexGCList::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    CMorvexScrollbar* pHorizontal = GetHorizontalBar();
    CMorvexScrollbar* pVertical = GetVerticalBar();
    const bool bHorizontalAtEnd = CScrollbarPair::IsAtEnd(pHorizontal);
    const bool bVerticalAtEnd = CScrollbarPair::IsAtEnd(pVertical);

    m_layout.FitToRect(pRect);
    m_items.RemeasureAll();
    m_layout.Recalculate();
    CMorvexControl::MoveToRect(pRect, bRepaint);

    // A bar at its end stays at the end of the new range; any other keeps
    // its place, never past the end, and a bar that went leaves nothing
    // scrolled out of reach.
    if (pHorizontal != nullptr)
        m_layout.m_fHorizontalOffset =
            CScrollbarPair::KeepInRange(*pHorizontal, bHorizontalAtEnd,
                                        m_layout.m_fTotalWidth - m_layout.m_rcItemsArea.Width,
                                        m_layout.m_bHorizontalShown);
    if (pVertical != nullptr) {
        // Whole items only.
        pVertical->SetPosition(std::floor(pVertical->GetPosition()));
        const float fLast = static_cast<float>(m_items.GetCount() - m_layout.GetVerticalPage());
        const float fPosition =
            CScrollbarPair::KeepInRange(*pVertical, bVerticalAtEnd, fLast, m_layout.m_bVerticalShown);
        m_layout.m_fVerticalOffset = m_layout.GetRowStep() * fPosition;
    }
    m_layout.LayoutItems();

    if (pHorizontal != nullptr) {
        const RECT place = CScrollbarPair::BarWindowRect(*pRect, m_layout.m_fOffsetX, m_layout.m_fOffsetY,
                                                          m_layout.m_rcHorizontalBar);
        pHorizontal->MoveToRect(&place, bRepaint);
    }
    if (pVertical != nullptr) {
        const RECT place = CScrollbarPair::BarWindowRect(*pRect, m_layout.m_fOffsetX, m_layout.m_fOffsetY,
                                                          m_layout.m_rcVerticalBar);
        pVertical->MoveToRect(&place, bRepaint);
    }
    DropBackgroundCache();
}

// --- Drawing -----------------------------------------------------------------------------

void CMorvexGCList::DrawBackgroundLayer(Graphics* pGraphics)
{
    const int nWidth = static_cast<int>(m_layout.m_fDrawWidth);
    const int nHeight = static_cast<int>(m_layout.m_fDrawHeight);
    if (GetBackgroundCache() == nullptr && nWidth > 0 && nHeight > 0 && m_pGridLayout != nullptr) {
        auto* pCache = new Bitmap(nWidth, nHeight, PixelFormat32bppPARGB);
        {
            Graphics g(pCache);
            SetHighQualityRendering(&g);
            DrawFramedBackground(&g, m_layout.m_rcClient, true, m_pGridLayout->m_fListFrameWidth,
                                 m_pGridLayout->m_fListFrameRadius, m_layout.m_background, m_layout.m_frame);
        }
        SetBackgroundCache(pCache);
    }
    if (Bitmap* pCache = GetBackgroundCache())
        pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
}

void CMorvexGCList::DrawContentLayer(Graphics* pGraphics)
{
    const CGridLayoutParams* g = m_pGridLayout;
    if (g == nullptr)
        return;
    Region outer;
    pGraphics->GetClip(&outer);
    pGraphics->IntersectClip(m_layout.m_rcItemsArea);
    Region area;
    pGraphics->GetClip(&area);
    for (int i = 0; i < m_items.GetCount(); ++i) {
        const CGCListItem& item = *m_items.GetItem(i);
        const GCListLook look = i == m_nSelected ? GCListLook::Selected
                                : i == m_nHot    ? GCListLook::Hot
                                                 : GCListLook::Normal;
        const CGCListLayoutParams::ItemLook& colours = m_layout.GetLook(look);
        DrawFramedBackground(pGraphics, item.m_rcItem, true, g->m_fListItemFrameWidth, g->m_fListItemRadius,
                             colours.background, colours.frame);
        if (Bitmap* pPicture = item.GetPicture())
            pGraphics->DrawImage(pPicture, item.m_rcPicture, 0.0f, 0.0f, item.m_pictureSize.Width,
                                 item.m_pictureSize.Height, UnitPixel);
        if (!item.m_strText.IsEmpty() && g->m_pListFont != nullptr) {
            const SolidBrush text{Color(colours.text)};
            const SolidBrush shadow{Color(colours.shadow)};
            DrawTextWithShadow(pGraphics, item.m_strText, *g->m_pListFont, item.m_rcText, g->m_fListTextShadowOffset,
                               g->m_fListTextShadowOffset, g->m_pFormat.get(), &text, &shadow);
        }
        pGraphics->SetClip(&area, CombineModeReplace);
    }
    pGraphics->SetClip(&outer, CombineModeReplace);

    CScrollbarPair::DrawBars(pGraphics, m_layout.m_bHorizontalShown ? GetHorizontalBar() : nullptr,
                             m_layout.m_bVerticalShown ? GetVerticalBar() : nullptr, m_layout.m_rcCorner);
}

// --- Input ---------------------------------------------------------------------------------

BOOL CMorvexGCList::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexControl::PreTranslateMessage(pMsg);
    if (CScrollbarPair::RelayToBars(*pMsg, m_layout.m_bHorizontalShown ? GetHorizontalBar() : nullptr,
                                    m_layout.m_rcHorizontalBarWindow,
                                    m_layout.m_bVerticalShown ? GetVerticalBar() : nullptr,
                                    m_layout.m_rcVerticalBarWindow))
        return TRUE;
    // The message goes on to the list's own handlers.
    return CMorvexControl::PreTranslateMessage(pMsg);
}

void CMorvexGCList::TrackLeave()
{
    if (m_bTrackLeave && !m_bLeaveTracked)
        m_bLeaveTracked = RequestMouseLeave();
}

void CMorvexGCList::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    const int nHot = m_layout.HitTestItem(point.x, point.y);
    if (nHot != m_nHot) {
        m_nHot = nHot;
        PostToParent(WM_CTRL_REDRAW, 0, 0);
    }
    Default();
}

void CMorvexGCList::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    const int nIndex = m_layout.HitTestItem(point.x, point.y);
    m_nHot = nIndex;
    m_nSelected = nIndex;
    // Also a miss and a repeat: the grid decides what they mean.
    PostToTarget(WM_CTRL_ITEM_PICKED, static_cast<WPARAM>(static_cast<INT_PTR>(nIndex)),
                 reinterpret_cast<LPARAM>(this));
    PostToParent(WM_CTRL_REDRAW, 0, 0);
    Default();
}

void CMorvexGCList::OnMouseLeave()
{
    m_bLeaveTracked = FALSE;
    m_nHot = -1;
    PostToParent(WM_CTRL_REDRAW, 0, 0);
    Default();
}

LRESULT CMorvexGCList::OnScrollChanged(WPARAM, LPARAM lParam)
{
    const auto* pBar = reinterpret_cast<const CMorvexScrollbar*>(lParam);
    if (pBar == nullptr)
        return 0;
    if (pBar == GetHorizontalBar()) {
        m_layout.m_fHorizontalOffset = pBar->GetPosition();
    } else if (pBar == GetVerticalBar()) {
        m_layout.m_fVerticalOffset = m_layout.GetRowStep() * static_cast<float>(static_cast<int>(pBar->GetPosition()));
    } else {
        return 0;
    }
    m_layout.LayoutItems();
    PostToParent(WM_CTRL_REDRAW, 0, 0);
    return 0;
}
