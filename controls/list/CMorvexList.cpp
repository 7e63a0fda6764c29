/*
 * Runs a list of selectable rows with a caption, two scroll bars and, for one theme, a context
 * menu. Input changes the selection, the caret, the hot row or the scroll offsets; Redraw then
 * drops the content bitmap and asks the parent to repaint, and the next DrawContentLayer rebuilds
 * the bitmap from the rows the layout placed. The layout holds pointers to the items, the caption
 * and, once attached, the bars. After a change of style or size the rows are measured first, then
 * arranged, and the bars are brought into line last.
 */
#include "controls/list/CMorvexList.h"

#include "config/dashboards/CMCSettings.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/list/CListItem.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/menu/CMorvexMenuList.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexList, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexList, CMorvexPresentationControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_CONTEXTMENU, &CMorvexList::OnContextMenuMessage)
    ON_MESSAGE(WM_CTRL_SCROLL_CHANGED, &CMorvexList::OnScrollChanged)
END_MESSAGE_MAP()

namespace {

constexpr UINT kMenuLayers = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT;

bool InBounds(const RECT& bounds, POINT point)
{
    return ::PtInRect(&bounds, point) != FALSE;
}

// A one-pixel outline on the rectangle's own outer pixels: a line on its
// edge would fall half outside and show blended.
void DrawFocusOutline(Graphics& g, const RectF& rect)
{
    // A box at x 10 and 100 wide is drawn from 10.5 to 109.5, the centres of its first and last
    // pixel columns.
    DrawRoundRect(&g, RectF(rect.X + 0.5f, rect.Y + 0.5f, rect.Width - 1.0f, rect.Height - 1.0f), 0.0f);
}

bool KeyDown(int vk)
{
    // The high bit tells whether the key is down; the low bit is just its toggle state.
    return (::GetKeyState(vk) & 0x8000) != 0;
}

}  // namespace

CMorvexList::CMorvexList()
{
    // The base class works on the same layout through m_pParams. The layout reads the caption
    // through a pointer, so a new text needs no second hand-over, just a new Arrange.
    m_pParams = &m_layout;
    m_items.SetLayout(&m_layout);
    m_layout.SetItems(&m_items);
    m_layout.SetCaptionText(&m_strCaption);
}

CMorvexList::~CMorvexList()
{
    if (m_pMenu)
        SendToParent(WM_CTRL_DESTROYING, reinterpret_cast<WPARAM>(this), 0);
    // The window goes while the layout its handlers reach is alive; the
    // layout forgets the bars before they go.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_layout.SetScrollbars(nullptr, nullptr);
    m_bars.Destroy();
    // m_pPopup points to what m_pMenu owns, so it is cleared first.
    m_pPopup = nullptr;
    m_pMenu.reset();
}

// --- Items ---------------------------------------------------------------------------------

int CMorvexList::AddItem(const CString& text, Bitmap* pPicture, int nValue, BOOL bSelected)
{
    // A new row can widen the content or bring up a bar, so the layout is arranged before
    // UpdateScrollbars reads its results. No repaint is asked for here.
    const int nIndex = m_items.Add(new CListItem(text, pPicture, nValue, bSelected));
    m_layout.Arrange();
    UpdateScrollbars();
    return nIndex;
}

BOOL CMorvexList::IsItemSelected(int nIndex) const
{
    const CListItem* pItem = m_items.GetItem(nIndex);
    return pItem != nullptr && pItem->m_bSelected;
}

int CMorvexList::GetFirstSelected() const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (IsItemSelected(i))
            return i;
    }
    return -1;
}

BOOL CMorvexList::IsOnlySelected(int nIndex) const
{
    if (!IsItemSelected(nIndex))
        return FALSE;
    for (int i = 0; i < GetCount(); ++i) {
        if (i != nIndex && IsItemSelected(i))
            return FALSE;
    }
    return TRUE;
}

void CMorvexList::SelectOnly(int nIndex)
{
    for (int i = 0; i < GetCount(); ++i)
        m_items.GetItem(i)->m_bSelected = i == nIndex;
}

// Takes the two ends in either order and deselects the rest: 5 and 2 select rows 2 to 5.
void CMorvexList::SelectRange(int nFrom, int nTo)
{
    const int nLow = std::min(nFrom, nTo);
    const int nHigh = std::max(nFrom, nTo);
    for (int i = 0; i < GetCount(); ++i)
        m_items.GetItem(i)->m_bSelected = i >= nLow && i <= nHigh;
}

void CMorvexList::Pick(int nIndex)
{
    PostToTarget(WM_CTRL_ITEM_PICKED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(this));
}

// The anchor stays where it is, so the range can be drawn from it again: with anchor 3, Shift on 6
// selects 3 to 6 and then Shift on 1 selects 1 to 3. On the anchor itself the range shrinks to
// that row. The caller must have checked that the anchor is in the list.
void CMorvexList::SelectByShift(int nIndex)
{
    if (nIndex != m_nAnchor)
        SelectRange(m_nAnchor, nIndex);
    else if (!IsOnlySelected(nIndex))
        SelectOnly(nIndex);
    Pick(nIndex);
}

void CMorvexList::SelectByToggle(int nIndex)
{
    // Unless an empty selection is allowed, the sole selected row stays on; the anchor stays too
    // and no pick is reported.
    if (!m_bAllowEmptySelection && IsOnlySelected(nIndex))
        return;
    CListItem* pItem = m_items.GetItem(nIndex);
    pItem->m_bSelected = !pItem->m_bSelected;
    m_nAnchor = nIndex;
    Pick(nIndex);
}

void CMorvexList::SelectPlain(int nIndex)
{
    if (IsOnlySelected(nIndex))
        return;
    SelectOnly(nIndex);
    m_nAnchor = nIndex;
    Pick(nIndex);
}

// --- Scrolling -------------------------------------------------------------------------------

BOOL CMorvexList::ScrollToItem(int nIndex)
{
    // Answers TRUE just when the offset changed, which callers use to decide on a repaint. Row 3
    // with a pitch of 21 gives an offset of 63.
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    const float fOffset = static_cast<float>(nIndex * m_layout.GetPitch());
    if (fOffset == m_layout.m_fVerticalOffset)
        return FALSE;
    // The offset is set before the bar moves: if the bar then reports the change, OnScrollChanged
    // comes back here, finds the offset equal and stops.
    m_layout.m_fVerticalOffset = fOffset;
    m_layout.LayoutItems();
    if (CMorvexScrollbar* pBar = GetVerticalBar(); pBar != nullptr && pBar->GetPosition() != static_cast<float>(nIndex))
        pBar->SetPosition(static_cast<float>(nIndex));
    return TRUE;
}

BOOL CMorvexList::EnsureVisible(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    if (nIndex < m_layout.m_nFirstVisible)
        return ScrollToItem(nIndex);
    // Downwards the list moves by as many rows as are missing: with rows 2 to 6 fully shown, row 9
    // makes 2 + 9 - 6 = 5 the first row. A row shown in part counts as missing.
    if (nIndex > m_layout.m_nLastFull)
        return ScrollToItem(std::max(m_layout.m_nFirstVisible + nIndex - m_layout.m_nLastFull, 0));
    return FALSE;
}

void CMorvexList::ConfigureScrollbars()
{
    // Starts both directions at 0. LayoutItems has to run before StartRanges, since the ranges
    // handed to the bars are its results.
    m_layout.m_fHorizontalOffset = 0.0f;
    m_layout.m_fVerticalOffset = 0.0f;
    m_layout.LayoutItems();
    m_bars.StartRanges({m_layout.m_fContentWidth, m_layout.m_rcViewport.Width, kHorizontalLine},
                       {static_cast<float>(GetCount()), static_cast<float>(m_layout.m_nFullRows), kVerticalLine});
}

void CMorvexList::UpdateScrollbars()
{
    m_bars.SetRanges(m_layout.m_fContentWidth, m_layout.m_rcViewport.Width, static_cast<float>(GetCount()),
                     static_cast<float>(m_layout.m_nFullRows));
}

LRESULT CMorvexList::OnScrollChanged(WPARAM, LPARAM lParam)
{
    // The pointer is compared with the two bars before anything is read through it, so a message
    // from another control is ignored.
    const auto* pBar = reinterpret_cast<const CMorvexScrollbar*>(lParam);
    if (pBar == nullptr)
        return 0;
    if (pBar == GetHorizontalBar()) {
        if (pBar->GetPosition() == m_layout.m_fHorizontalOffset)
            return 0;
        m_layout.m_fHorizontalOffset = pBar->GetPosition();
        m_layout.LayoutItems();
        Redraw();
    } else if (pBar == GetVerticalBar()) {
        // The vertical position counts rows, so 4.7 is cut to row 4; the horizontal one above is
        // taken as pixels.
        if (ScrollToItem(static_cast<int>(pBar->GetPosition())))
            Redraw();
    }
    return 0;
}

// --- Configuration -----------------------------------------------------------------------------

void CMorvexList::CopyListStyle()
{
    // The layout owns the measuring graphics. Without a window there is none, and text can't be
    // measured until the style is copied again. Refit follows because CopyStyle has put the scale
    // back to 1.
    m_layout.CopyStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
}

void CMorvexList::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                      LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    CopyListStyle();
    // They hear the pointer only through this list.
    if (m_bars.CreateRelayed(*this)) {
        GetHorizontalBar()->SetOwnerWindow(m_pOwner);
        GetVerticalBar()->SetOwnerWindow(m_pOwner);
    }
    // The bars are known to the layout before Arrange, so that this pass already sets their
    // ranges.
    m_layout.SetScrollbars(GetHorizontalBar(), GetVerticalBar());
    m_layout.Arrange();
    ConfigureScrollbars();
    if (m_pSettings != nullptr && m_pSettings->m_nThemeId == kSessionsTheme)
        MakePopupMenu();
    EnableSampleContent(bSample);
}

void CMorvexList::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
}

void CMorvexList::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    SetText("List");
    const char* const kTexts[] = {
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

void CMorvexList::ApplyStyle()
{
    CopyListStyle();
    m_items.RemeasureAll();
    m_layout.Arrange();
    UpdateScrollbars();
    DropBackgroundCache();
    DropContentCache();
}

BOOL CMorvexList::SupportsTheme(int nThemeId)
{
    // By the table's row: the session list keeps its theme while its
    // provider is not there.
    return FindThemeRow(ThemeTableKind::List, nThemeId) != nullptr;
}

const CRuntimeClass* CMorvexList::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::List, nThemeId);
}

BOOL CMorvexList::SetThemeId(int nThemeId, BOOL bUpdate)
{
    const BOOL bResult = CMorvexPresentationControl::SetThemeId(nThemeId, bUpdate);
    if (nThemeId == kSessionsTheme) {
        MakePopupMenu();
        ClosePopup();
    }
    return bResult;
}

void CMorvexList::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.Arrange();
    UpdateScrollbars();
    Redraw();
}

void CMorvexList::SetSubtitle(const CString& text)
{
    m_strSecondText = text;
    m_layout.Arrange();
    UpdateScrollbars();
    Redraw();
}

void CMorvexList::SetOwnerWindow(CWnd* pOwner)
{
    CMorvexPresentationControl::SetOwnerWindow(pOwner);
    for (CMorvexScrollbar* pBar : {GetHorizontalBar(), GetVerticalBar()}) {
        if (pBar != nullptr)
            pBar->SetOwnerWindow(pOwner);
    }
}

// Paints nothing itself: with the bitmap gone, the next DrawContentLayer builds it from the
// current state, and the parent is asked to start that draw.
void CMorvexList::Redraw()
{
    DropContentCache();
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

// --- Context menu -------------------------------------------------------------------------------

void CMorvexList::MakePopupMenu()
{
    // The menu's window is a child of the parent, not of the list, so both windows must exist.
    if (m_pMenu || GetSafeHwnd() == nullptr || GetParent() == nullptr)
        return;
    m_pMenu = std::make_unique<CMorvexMenu>();
    m_pMenu->SetPopupOwner(this);
    m_pMenu->SetOwnerWindow(this);
    if (!m_pMenu->CreateControlWindow(GetParent(), nullptr)) {
        m_pMenu.reset();
        return;
    }
    m_pMenu->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
    m_pPopup = m_pMenu.get();
}

CMorvexMenu* CMorvexList::GetPopupMenu() const
{
    return m_pMenu.get();
}

BOOL CMorvexList::IsPopupOpen() const
{
    return m_pMenu && m_pMenu->IsOpen();
}

void CMorvexList::ShowPopupAt(int x, int y)
{
    if (!m_pMenu || m_pMenu->IsOpen() || m_pMenu->GetItemCount() == 0 || GetParent() == nullptr)
        return;
    POINT point{x, y};
    ::MapWindowPoints(m_hWnd, GetParent()->GetSafeHwnd(), &point, 1);
    // A rectangle without size gives just the corner, so where the menu ended up is read back from
    // its window and kept in list coordinates, the ones RelayMouse compares with.
    const RECT at{point.x, point.y, point.x, point.y};
    m_pMenu->MoveToRect(&at, FALSE);
    RECT placed{0, 0, 0, 0};
    m_pMenu->GetWindowRect(&placed);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
    m_layout.m_rcMenu = placed;
    // Taken once per opening and given back in ClosePopup; the IsOpen tests in both keep the two
    // calls in pairs.
    CaptureMouse();
    m_pMenu->SetOpen(TRUE);
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexList::ClosePopup()
{
    if (!m_pMenu || !m_pMenu->IsOpen())
        return;
    m_pMenu->ResetSelection();
    RestoreMouse();
    m_pMenu->SetOpen(FALSE);
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexList::RegisterPopups(CMorvexMenuList* pList)
{
    if (pList != nullptr && m_pMenu)
        pList->AddMenu(m_pMenu.get());
}

void CMorvexList::UnregisterPopups(CMorvexMenuList* pList)
{
    if (pList != nullptr && m_pMenu)
        pList->RemoveMenu(m_pMenu.get());
}

void CMorvexList::OnContextMenu(POINT)
{
}

LRESULT CMorvexList::OnContextMenuMessage(WPARAM, LPARAM)
{
    // Answered here, so the default handling doesn't pass the message on to the parent.
    return 0;
}

BOOL CMorvexList::IsCapturingMouse() const
{
    if (m_bCapturing)
        return TRUE;
    for (const CMorvexScrollbar* pBar : {GetHorizontalBar(), GetVerticalBar()}) {
        if (pBar != nullptr && pBar->IsCapturingMouse())
            return TRUE;
    }
    return FALSE;
}

LRESULT CMorvexList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The menu's item messages are the host's.
    if (m_pMenu && lParam == reinterpret_cast<LPARAM>(m_pMenu.get()) && message != WM_CTRL_MENU_NOTIFY) {
        // Messages whose lParam is the menu go to the owner unhandled, except WM_CTRL_MENU_NOTIFY.
        // The test for a menu comes first because without one a plain lParam of 0 would match the
        // null pointer.
        const MSG msg{m_hWnd, message, wParam, lParam, 0, {0, 0}};
        PostMessageToOwner(&msg);
        return 0;
    }
    return CMorvexPresentationControl::WindowProc(message, wParam, lParam);
}

// --- Layout ---------------------------------------------------------------------------------------

void CMorvexList::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    CMorvexScrollbar* pHorizontal = GetHorizontalBar();
    CMorvexScrollbar* pVertical = GetVerticalBar();
    // Read before the new fit changes ranges and page sizes: a bar that stood at its end is put at
    // the new end below.
    const bool bHorizontalAtEnd = CScrollbarPair::IsAtEnd(pHorizontal);
    const bool bVerticalAtEnd = CScrollbarPair::IsAtEnd(pVertical);
    const int nOldWidth = m_layout.m_nDrawWidth;
    const int nOldHeight = m_layout.m_nDrawHeight;

    m_layout.FitToRect(pRect);
    m_items.RemeasureAll();
    m_layout.Arrange();
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);

    if (pHorizontal != nullptr) {
        if (bHorizontalAtEnd) {
            const float fLast = std::max(m_layout.m_fContentWidth - m_layout.m_rcViewport.Width, 0.0f);
            pHorizontal->SetPosition(fLast);
            if (fLast != m_layout.m_fHorizontalOffset) {
                m_layout.m_fHorizontalOffset = fLast;
                m_layout.LayoutItems();
            }
        }
    }
    if (pVertical != nullptr) {
        if (bVerticalAtEnd) {
            const int nCount = GetCount();
            if (nCount > 0) {
                // With 30 rows, a viewport shrunk from 10 to 8 full rows moves the first row from
                // 20 to 22, so the last row stays in view.
                if (m_layout.m_nFullRows < nCount) {
                    pVertical->SetPosition(static_cast<float>(nCount - m_layout.m_nFullRows));
                    ScrollToItem(nCount - m_layout.m_nFullRows);
                } else {
                    pVertical->SetPosition(0.0f);
                    m_layout.m_fVerticalOffset = 0.0f;
                    m_layout.LayoutItems();
                }
            } else {
                const float fLast = std::max(m_layout.m_fContentHeight - m_layout.m_rcViewport.Height, 0.0f);
                pVertical->SetPosition(fLast);
                m_layout.m_fVerticalOffset = fLast;
                m_layout.LayoutItems();
            }
        }
    }
    m_bars.MoveBars(*pRect, m_layout.m_fOffsetX, m_layout.m_fOffsetY, m_layout.m_rcHorizontalBar,
                    m_layout.m_rcVerticalBar, bRepaint);
    DropBackgroundCache();
    if (nOldWidth != m_layout.m_nDrawWidth || nOldHeight != m_layout.m_nDrawHeight || bHorizontalAtEnd ||
        bVerticalAtEnd)
        DropContentCache();
}

// --- Drawing ----------------------------------------------------------------------------------------

void CMorvexList::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawCachedBackground(pGraphics, [this](Graphics& g) {
        DrawFramedBackground(&g, m_layout.m_rcBackground, true, m_layout.m_fBorderWidth, m_layout.m_fCornerRadius,
                             m_layout.m_background, m_layout.m_border);
    });
}

void CMorvexList::DrawContentLayer(Graphics* pGraphics)
{
    const int nWidth = m_layout.m_nDrawWidth;
    const int nHeight = m_layout.m_nDrawHeight;
    // The bitmap is built just when it is missing, so whatever changes the rows' look has to drop
    // it.
    if (GetContentCache() == nullptr && nWidth > 0 && nHeight > 0) {
        std::unique_ptr<Bitmap> pCache = NewContentBitmap(nWidth, nHeight);
        if (pCache) {
            // g lives in this inner block, so it is gone before the bitmap is handed over below.
            Graphics g(pCache.get());
            SetHighQualityRendering(&g);
            if (m_layout.m_bHasCaption && m_layout.m_pCaptionFont != nullptr) {
                const SolidBrush text{Color(m_layout.m_captionColor)};
                const SolidBrush shadow{Color(m_layout.m_captionShadowColor)};
                DrawTextWithShadow(&g, m_strCaption, *m_layout.m_pCaptionFont, m_layout.m_rcCaption,
                                   m_layout.m_fCaptionShadowOffset, m_layout.m_fCaptionShadowOffset,
                                   m_layout.m_pFormat.get(), &text, &shadow);
            }
            // Set after the caption, which lies outside the viewport; from here on rows shown in
            // part are cut at its edges.
            g.SetClip(m_layout.m_rcViewport);
            // An empty list has a last row of -1, and a viewport without height leaves an outdated
            // range, so both skip the loop.
            const bool bRows = m_layout.m_rcViewport.Height > 0.0f && m_layout.m_nLastVisible >= m_layout.m_nFirstVisible;
            for (int i = m_layout.m_nFirstVisible; bRows && i <= m_layout.m_nLastVisible; ++i) {
                const CListItem& item = *m_items.GetItem(i);
                // Selected goes before hot: pointing at a selected row doesn't change its look.
                const int nLook = item.m_bSelected ? CListLayoutParams::kSelected
                                  : i == m_nHot    ? CListLayoutParams::kHot
                                                   : CListLayoutParams::kNormal;
                const CListLayoutParams::Look& look = m_layout.GetLook(nLook);
                DrawFramedBackground(&g, item.m_rcItem, true, m_layout.m_fItemBorderWidth,
                                     m_layout.m_fItemCornerRadius, look.fill, look.frame);
                if (Bitmap* pPicture = item.GetPicture())
                    g.DrawImage(pPicture, item.m_rcPicture);
                if (!item.m_strText.IsEmpty() && m_layout.m_pItemFont != nullptr) {
                    const SolidBrush text{Color(look.text)};
                    const SolidBrush shadow{Color(look.shadow)};
                    DrawTextWithShadow(&g, item.m_strText, *m_layout.m_pItemFont, item.m_rcText,
                                       m_layout.m_fItemTextShadowOffset, m_layout.m_fItemTextShadowOffset,
                                       m_layout.m_pFormat.get(), &text, &shadow);
                }
                // Back to the viewport first: the item's frame leaves the
                // clip on its interior, which would hide the outline.
                g.SetClip(m_layout.m_rcViewport);
                if (IsFocused() && i == m_nCaret)
                    DrawFocusOutline(g, item.m_rcCaret);
            }
            if (!bRows && IsFocused())
                DrawFocusOutline(g, m_layout.m_rcViewport);
            g.ResetClip();
        }
        SetContentCache(pCache.release());
    }
    if (Bitmap* pCache = GetContentCache())
        pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
    // The bars are drawn over the bitmap each time, so their own changes don't force the rows to
    // be drawn again. A hidden bar goes in as null.
    CScrollbarPair::DrawBars(pGraphics, m_layout.m_bHorizontalShown ? GetHorizontalBar() : nullptr,
                             m_layout.m_bVerticalShown ? GetVerticalBar() : nullptr, m_layout.m_rcCorner);
}

void CMorvexList::DrawForegroundLayer(Graphics* pGraphics)
{
    if (IsPopupOpen())
        m_pMenu->Draw(pGraphics, TRUE, kMenuLayers);
}

// --- Input ------------------------------------------------------------------------------------------

void CMorvexList::TrackLeave()
{
    // One request lasts until the pointer leaves; OnMouseLeave clears the flag so the next move
    // asks again. A failed request is retried the same way.
    if (m_bTrackLeave && !m_bTracking)
        m_bTracking = RequestMouseLeave();
}

void CMorvexList::OnLButtonDown(UINT nFlags, CPoint point)
{
    TrackLeave();
    const int nIndex = m_layout.HitTestItem(point);
    if (nIndex >= 0 && nIndex < GetCount()) {
        // Shift extends from the anchor, also with Ctrl down. Shift without a valid anchor selects
        // plainly, even when clicks toggle; otherwise Ctrl or m_bToggleOnClick toggles.
        if ((nFlags & MK_SHIFT) != 0 && m_nAnchor >= 0 && m_nAnchor < GetCount())
            SelectByShift(nIndex);
        else if ((nFlags & MK_SHIFT) == 0 && ((nFlags & MK_CONTROL) != 0 || m_bToggleOnClick))
            SelectByToggle(nIndex);
        else
            SelectPlain(nIndex);
        m_nCaret = nIndex;
        m_nHot = nIndex;
        Redraw();
    }
    Default();
}

void CMorvexList::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    const int nHot = m_layout.HitTestItem(point);
    if (nHot != m_nHot) {
        m_nHot = nHot;
        Redraw();
    }
}

void CMorvexList::OnMouseLeave()
{
    m_bTracking = FALSE;
    for (CMorvexScrollbar* pBar : {GetHorizontalBar(), GetVerticalBar()}) {
        // The bars get the pointer through the list, so they would not learn that it left; one
        // whose IsTracking is true is left alone.
        if (pBar != nullptr && !pBar->IsTracking())
            pBar->OnMouseLeave();
    }
    if (m_nHot != -1) {
        m_nHot = -1;
        Redraw();
    }
    Default();
}

void CMorvexList::OnSetFocus(CWnd* pOldWnd)
{
    if (!IsFocusable())
        return;
    CMorvexPresentationControl::OnSetFocus(pOldWnd);
    if (GetCount() == 0) {
        // Nothing to choose here: the focus moves on (back with Shift).
        m_nCaret = -1;
        // Posted, so that the focus moves after this handler is done; 1 means the previous
        // control, 0 the next.
        PostToParent(WM_NEXTDLGCTL, KeyDown(VK_SHIFT) ? 1 : 0, 0);
        return;
    }
    const int nFirst = GetFirstSelected();
    m_nCaret = nFirst >= 0 ? nFirst : m_layout.m_nFirstVisible;
    EnsureVisible(m_nCaret);
    Redraw();
}

void CMorvexList::OnKillFocus(CWnd* pNewWnd)
{
    CMorvexPresentationControl::OnKillFocus(pNewWnd);
    // The caret's outline goes with the focus.
    Redraw();
}

UINT CMorvexList::OnGetDlgCode()
{
    // Without this flag a dialog would take the arrow keys to move the focus to other controls.
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS;
}

void CMorvexList::MoveCaret(int nCaret)
{
    // Moves the caret without touching the selection; Space selects the row under it.
    m_nCaret = nCaret;
    EnsureVisible(nCaret);
    Redraw();
}

void CMorvexList::OnKey(UINT nKey)
{
    const int nCount = GetCount();
    const int nFull = m_layout.m_nFullRows;
    const int nFirstSelected = GetFirstSelected();
    switch (nKey) {
    case VK_SPACE:
        if (m_nCaret < 0 || m_nCaret >= nCount)
            return;
        // The caret stands in for the clicked row. Unlike with a click, Shift without a valid
        // anchor still toggles when Ctrl is down or m_bToggleOnClick is set.
        if (KeyDown(VK_SHIFT) && m_nAnchor >= 0 && m_nAnchor < nCount)
            SelectByShift(m_nCaret);
        else if (KeyDown(VK_CONTROL) || m_bToggleOnClick)
            SelectByToggle(m_nCaret);
        else
            SelectPlain(m_nCaret);
        Redraw();
        return;
    case VK_UP:
        if (nCount == 0)
            return;
        // Without a caret the first press puts it on the first selected row, or row 0. At the top
        // it has nowhere to go, and the press just brings row 0 back into view.
        if (m_nCaret < 0)
            MoveCaret(std::max(nFirstSelected, 0));
        else if (m_nCaret > 0)
            MoveCaret(m_nCaret - 1);
        else if (EnsureVisible(0))
            Redraw();
        return;
    case VK_DOWN:
        if (nCount == 0)
            return;
        if (m_nCaret < 0)
            MoveCaret(std::max(nFirstSelected, 0));
        else if (m_nCaret < nCount - 1)
            MoveCaret(m_nCaret + 1);
        else if (EnsureVisible(m_nCaret))
            Redraw();
        return;
    case VK_PRIOR: {
        if (nCount == 0)
            return;
        const int nFrom = m_nCaret < 0 ? std::max(nFirstSelected, 0) : m_nCaret;
        if (nFrom == 0) {
            m_nCaret = 0;
            if (EnsureVisible(0))
                Redraw();
            return;
        }
        MoveCaret(nFrom - nFull > 0 ? nFrom - nFull : 0);
        return;
    }
    case VK_NEXT:
        if (nCount == 0)
            return;
        if (m_nCaret < 0) {
            if (nFirstSelected < 0)
                MoveCaret(0);
            else
                MoveCaret(nFirstSelected < nCount - nFull ? nFirstSelected + nFull : nCount - 1);
        } else if (m_nCaret < nCount - 1) {
            // Of 30 rows with 5 full ones in view, a caret at 12 goes to 17 and one at 27 to the
            // last row, 29.
            MoveCaret(m_nCaret < nCount - nFull ? m_nCaret + nFull : nCount - 1);
        } else if (EnsureVisible(m_nCaret)) {
            Redraw();
        }
        return;
    case VK_HOME:
    case VK_END: {
        if (nCount == 0)
            return;
        const int nTo = nKey == VK_HOME ? 0 : nCount - 1;
        if (m_nCaret == nTo) {
            if (EnsureVisible(nTo))
                Redraw();
        } else {
            MoveCaret(nTo);
        }
        return;
    }
    default:
        return;
    }
}

BOOL CMorvexList::RelayMouse(MSG* pMsg)
{
    // The macros keep the sign: a captured mouse left of the window can give -5, where LOWORD
    // would give 65531.
    const POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    const RECT& menu = m_layout.m_rcMenu;
    const bool bMenuOpen = IsPopupOpen();
    const bool bInMenu = bMenuOpen && InBounds(menu, point);
    const LPARAM menuPoint = MAKELPARAM(point.x - menu.left, point.y - menu.top);

    // The order matters: the bars come first, then an open menu, and what neither takes goes back
    // to the list as FALSE.
    if (RelayToShownBars(*pMsg)) {
        // A double click the bar took: nothing of it is the menu's.
        if (m_pMenu)
            m_pMenu->ClearHover();
        return TRUE;
    }
    if (!bMenuOpen)
        return FALSE;
    if (bInMenu) {
        m_pMenu->PostMessage(pMsg->message, pMsg->wParam, menuPoint);
        return TRUE;
    }
    // With the menu open, a press outside it goes on to the list, while other moves and clicks
    // outside are swallowed, so that no row lights up meanwhile.
    if (pMsg->message == WM_LBUTTONDOWN)
        return FALSE;
    m_pMenu->ClearHover();
    return TRUE;
}

BOOL CMorvexList::RelayToShownBars(const MSG& msg) const
{
    return CScrollbarPair::RelayToBars(msg, m_layout.m_bHorizontalShown ? GetHorizontalBar() : nullptr,
                                       m_layout.m_rcHorizontalClient,
                                       m_layout.m_bVerticalShown ? GetVerticalBar() : nullptr,
                                       m_layout.m_rcVerticalClient);
}

BOOL CMorvexList::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexPresentationControl::PreTranslateMessage(pMsg);
    switch (pMsg->message) {
    case WM_KEYDOWN: {
        const UINT nKey = static_cast<UINT>(pMsg->wParam);
        if (nKey == VK_LEFT || nKey == VK_RIGHT) {
            // Left and right go to the horizontal bar and don't touch the caret; without that bar
            // shown they do nothing here.
            if (CMorvexScrollbar* pBar = GetHorizontalBar(); pBar != nullptr && m_layout.m_bHorizontalShown)
                pBar->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        } else {
            OnKey(nKey);
        }
        break;
    }
    case WM_MOUSEWHEEL:
        // The answer is dropped, so the wheel message also goes on to the base class.
        RelayToShownBars(*pMsg);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        // Stopping the message here keeps a click on a bar or in the menu from also selecting the
        // row beneath.
        if (RelayMouse(pMsg))
            return TRUE;
        break;
    default:
        break;
    }
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}
