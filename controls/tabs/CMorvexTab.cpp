#include "controls/tabs/CMorvexTab.h"

#include "controls/base/ControlMessages.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexTab, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexTab, CMorvexPresentationControl)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_CTRL_COMMAND, &CMorvexTab::OnTabCommand)
END_MESSAGE_MAP()

namespace {

// The design preview's icons: tab id and picture.
struct SampleIcon {
    int nId;
    UINT nResource;
};
constexpr SampleIcon kSampleIcons[] = {{66, IDR_TAB_SAMPLE_FLAG_PNG},
                                     {76, IDR_TAB_SAMPLE_HEART_PNG},
                                     {77, IDR_TAB_SAMPLE_STOPWATCH_PNG},
                                     {78, IDR_TAB_SAMPLE_WHEEL_PNG}};

}  // namespace

CMorvexTab::CMorvexTab()
    : CMorvexPresentationControl("Tab")
{
    m_pParams = &m_layout;
    m_layout.SetButtons(&m_buttons);
}

CMorvexTab::~CMorvexTab()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CMorvexTab::AddTab(const CString& text, int nId)
{
    auto* pTab = new CTabButton(m_pStyle, this, text, nId);
    Bitmap one(1, 1, PixelFormat32bppARGB);
    Graphics g(&one);
    pTab->Measure(&g);
    m_buttons.Add(pTab);
}

void CMorvexTab::RemoveAllTabs()
{
    m_buttons.RemoveAll();
    m_nSelected = -1;
}

BOOL CMorvexTab::SelectTab(int nIndex)
{
    if (nIndex == m_nSelected)
        return FALSE;
    if (CTabButton* pOld = GetTab(m_nSelected))
        pOld->m_bSelected = FALSE;
    if (CTabButton* pNew = GetTab(nIndex))
        pNew->m_bSelected = TRUE;
    m_nSelected = nIndex;
    return TRUE;
}

int CMorvexTab::SelectTabById(int nId)
{
    if (CTabButton* pOld = GetTab(m_nSelected))
        pOld->m_bSelected = FALSE;
    for (int i = 0; i < GetTabCount(); ++i)
        GetTab(i)->m_bSelected = GetTab(i)->m_nId == nId;
    m_nSelected = LastIndexOf(nId);
    return m_nSelected;
}

int CMorvexTab::LastIndexOf(int nId) const
{
    int nIndex = -1;
    for (int i = 0; i < GetTabCount(); ++i) {
        if (GetTab(i)->m_nId == nId)
            nIndex = i;
    }
    return nIndex;
}

int CMorvexTab::GetTabId(int nIndex) const
{
    const CTabButton* pTab = GetTab(nIndex);
    return pTab != nullptr ? pTab->m_nId : -1;
}

CTabButton* CMorvexTab::FindTab(int nId) const
{
    for (int i = 0; i < GetTabCount(); ++i) {
        if (GetTab(i)->m_nId == nId)
            return GetTab(i);
    }
    return nullptr;
}

void CMorvexTab::UpdateTabs()
{
    m_layout.Recalculate();
    for (int i = 0; i < GetTabCount(); ++i) {
        CTabButton& tab = *GetTab(i);
        tab.SetStyle(m_pStyle);
        tab.m_rect = m_buttons.RectAt(i);
        tab.Render();
    }
}

void CMorvexTab::ChooseTab(int nIndex)
{
    const int nId = GetTabId(nIndex);
    for (int i = 0; i < GetTabCount(); ++i)
        GetTab(i)->m_bSelected = GetTab(i)->m_nId == nId;
    if (SelectTab(nIndex))
        PostToTarget(WM_TAB_SELECTED, reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(nId));
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

// --- Configuration -------------------------------------------------------------------

void CMorvexTab::LoadStyle()
{
    // The tabs read the style the strip wears now: an earlier one is freed.
    for (int i = 0; i < m_buttons.GetCount(); ++i)
        m_buttons.GetTab(i)->SetStyle(m_pStyle);
    const CColorStyleValues values(m_pStyle);
    m_layout.LoadStyle(m_pStyle, values.Int("DesignWidth", 400), values.Int("DesignHeight", 28),
                       GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
}

void CMorvexTab::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                     LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    if (GetTabCount() > 0 && m_nSelected != 0)
        SelectTab(0);
    LoadStyle();
    m_layout.Refit();
    EnableSampleContent(bSample);
}

void CMorvexTab::ApplyStyle()
{
    LoadStyle();
    m_layout.Refit();
    UpdateTabs();
    DropBackgroundCache();
}

void CMorvexTab::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    SetControlPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    DropBackgroundCache();
    UpdateTabs();
}

void CMorvexTab::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.Recalculate();
}

void CMorvexTab::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    const char* const kTexts[] = {"Aaaaa", "B", "C", "Ddd", "E", "F", "G", "H", "I", "J", "K", "Llllll", "M",
                                  "N",     "O", "P", "Qqqqq", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    for (const char* pszText : kTexts)
        AddTab(pszText, static_cast<unsigned char>(pszText[0]));
    for (const SampleIcon& icon : kSampleIcons) {
        // A picture that cannot be found leaves the tab without icon.
        if (CTabButton* pTab = FindTab(icon.nId)) {
            if (Bitmap* pIcon = LoadBitmapFromResource(icon.nResource, "PNG"))
                pTab->SetIcon(pIcon);
        }
    }
    UpdateTabs();
}

// --- Drawing -------------------------------------------------------------------------

void CMorvexTab::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawCachedBackground(pGraphics, [this](Graphics& g) {
        const CColorStyleValues values(m_pStyle);
        DrawFramedBackground(&g, m_layout.m_rcBackground, true, m_layout.m_fBorderWidth, m_layout.m_fCornerRadius,
                             values.Gradient("BackgroundGradient"), values.Gradient("BorderGradient"));
    });
}

void CMorvexTab::DrawContentLayer(Graphics* pGraphics)
{
    Region outer;
    pGraphics->GetClip(&outer);
    pGraphics->IntersectClip(m_layout.m_rcInner);
    const float fRadius = CColorStyleValues(m_pStyle).Float("TabCornerRadius");
    for (int i = 0; i < GetTabCount(); ++i) {
        const CTabButton& tab = *GetTab(i);
        int nLook = CTabButton::kNormal;
        if (tab.m_bPressed)
            nLook = CTabButton::kHover;
        else if (tab.m_bSelected)
            nLook = CTabButton::kSelected;
        else if (tab.m_bHover)
            nLook = CTabButton::kHover;
        if (Bitmap* pLook = tab.GetLook(nLook))
            pGraphics->DrawImage(pLook, static_cast<INT>(tab.m_rect.left), static_cast<INT>(tab.m_rect.top),
                                 static_cast<INT>(pLook->GetWidth()), static_cast<INT>(pLook->GetHeight()));
        if (!tab.m_bPressed && tab.m_bSelected && IsFocused()) {
            const RectF outline(static_cast<REAL>(tab.m_rect.left), static_cast<REAL>(tab.m_rect.top),
                                static_cast<REAL>(tab.m_rect.right - tab.m_rect.left - 1),
                                static_cast<REAL>(tab.m_rect.bottom - tab.m_rect.top - 1));
            DrawRoundRect(pGraphics, outline, fRadius);
        }
    }
    pGraphics->SetClip(&outer, CombineModeReplace);
}

// --- Input ---------------------------------------------------------------------------

void CMorvexTab::TrackLeave()
{
    if (m_bHoverTracking && !m_bLeaveTracked)
        m_bLeaveTracked = RequestMouseLeave();
}

BOOL CMorvexTab::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexPresentationControl::PreTranslateMessage(pMsg);
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        const POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        bool bChanged = false;
        for (int i = 0; i < GetTabCount(); ++i) {
            CTabButton& tab = *GetTab(i);
            const BOOL bHover = tab.m_bHover;
            const BOOL bPressed = tab.m_bPressed;
            if (::PtInRect(&tab.m_rect, point) == FALSE) {
                tab.m_bHover = FALSE;
                tab.m_bPressed = FALSE;
            } else if (pMsg->message == WM_MOUSEMOVE) {
                tab.m_bHover = TRUE;
            } else if (pMsg->message == WM_LBUTTONDOWN) {
                // The selected tab is never pressed: a click on it tells nothing.
                if (!tab.m_bSelected)
                    tab.m_bPressed = TRUE;
            } else {
                if (tab.m_bPressed && tab.m_bHover) {
                    tab.m_bSelected = !tab.m_bSelected;
                    if (CWnd* pTarget = tab.GetNotifyTarget())
                        pTarget->PostMessage(WM_CTRL_COMMAND, reinterpret_cast<WPARAM>(&tab),
                                             static_cast<LPARAM>(tab.m_nId));
                }
                tab.m_bPressed = FALSE;
            }
            bChanged = bChanged || bHover != tab.m_bHover || bPressed != tab.m_bPressed;
        }
        if (bChanged)
            PostToParent(WM_CTRL_REDRAW, 0, 0);
        break;
    }
    case WM_KEYDOWN: {
        const int nCount = GetTabCount();
        if (nCount == 0)
            break;
        if (pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP)
            ChooseTab(m_nSelected <= 0 ? nCount - 1 : m_nSelected - 1);
        else if (pMsg->wParam == VK_RIGHT || pMsg->wParam == VK_DOWN)
            ChooseTab(m_nSelected < 0 || m_nSelected >= nCount - 1 ? 0 : m_nSelected + 1);
        break;
    }
    default:
        break;
    }
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}

LRESULT CMorvexTab::OnTabCommand(WPARAM, LPARAM lParam)
{
    TrackLeave();
    const int nIndex = LastIndexOf(static_cast<int>(lParam));
    if (nIndex >= 0)
        ChooseTab(nIndex);
    return 0;
}

void CMorvexTab::OnMouseMove(UINT, CPoint)
{
    TrackLeave();
}

void CMorvexTab::OnMouseLeave()
{
    m_bLeaveTracked = FALSE;
    for (int i = 0; i < GetTabCount(); ++i) {
        GetTab(i)->m_bHover = FALSE;
        GetTab(i)->m_bPressed = FALSE;
    }
    PostToParent(WM_CTRL_REDRAW, 0, 0);
    Default();
}

UINT CMorvexTab::OnGetDlgCode()
{
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS;
}
