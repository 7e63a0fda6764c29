#include "controls/dashboard/CMorvexDashboardWnd.h"

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_Undos.h"
#include "controls/base/CGroundClear.h"
#include "controls/base/CMorvexControl.h"
#include "controls/base/ControlMessages.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/panel/CMorvexPanel.h"
#include "controls/splitter/CMorvexSplitter.h"
#include "platform/afx/CPaintDC.h"
#include "platform/base/CException.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Gdiplus;

IMPLEMENT_DYNAMIC(CMorvexDashboardWnd, CWnd)

BEGIN_MESSAGE_MAP(CMorvexDashboardWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_CTRL_REDRAW, &CMorvexDashboardWnd::OnCtrlRedraw)
    ON_MESSAGE(WM_SPLITTER_DRAG_START, &CMorvexDashboardWnd::OnSplitterDrag)
    ON_MESSAGE(WM_SPLITTER_DRAG_MOVE, &CMorvexDashboardWnd::OnSplitterDrag)
    ON_MESSAGE(WM_SPLITTER_DRAG_END, &CMorvexDashboardWnd::OnSplitterDragEnd)
END_MESSAGE_MAP()

namespace {

enum : int { SideLeft = 1, SideTop = 2, SideRight = 3, SideBottom = 4 };

} // namespace

CMorvexDashboardWnd::CMorvexDashboardWnd() = default;

CMorvexDashboardWnd::~CMorvexDashboardWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    ReleaseControls();
}

BOOL CMorvexDashboardWnd::CreateHost(CWnd* pParent, const RECT& rect, UINT nID)
{
    // No WS_CLIPCHILDREN: the controls' windows are transparent and this
    // window paints them where they lie.
    const DWORD style = (pParent != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "Dashboard", style, rect, pParent, nID);
}

int CMorvexDashboardWnd::SetDashboard(CMOMVX_Dashboard* pDashboard, BOOL bSample)
{
    if (pDashboard != m_pDashboard)
        ReleaseControls();
    m_pDashboard = pDashboard;
    m_bSample = bSample;
    const int nMade = BuildControls();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return nMade;
}

int CMorvexDashboardWnd::BuildControls()
{
    if (m_pDashboard == nullptr || GetSafeHwnd() == nullptr)
        return 0;
    const int nMade = CDashboardControlFactory::CreateControls(*m_pDashboard, this, m_bSample);
    // After an undo the controls are new: the list holds only today's menus.
    m_menus.RemoveAll();
    m_pDashboard->RegisterMenus(&m_menus);
    Relayout();
    return nMade;
}

void CMorvexDashboardWnd::ReleaseControls()
{
    if (m_pDashboard == nullptr)
        return;
    m_pDashboard->UnregisterMenus(&m_menus);
    m_menus.RemoveAll();
    std::vector<CMOMVX_DashboardItem*> items;
    m_pDashboard->CollectItems(items);
    // Children before their containers, whose layouts list them.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        (*it)->SetSplitter(nullptr);
        (*it)->SetControl(nullptr);
    }
    if (m_pDashboard->GetChildCount() > 0)
        m_pDashboard->Attach(nullptr, 0, 0);
}

void CMorvexDashboardWnd::Relayout()
{
    if (m_pDashboard == nullptr || GetSafeHwnd() == nullptr || m_pDashboard->GetRootItem() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_pDashboard->SetRect(client);
    Invalidate(FALSE);
}

BOOL CMorvexDashboardWnd::Undo()
{
    return Restore(TRUE);
}

BOOL CMorvexDashboardWnd::Redo()
{
    return Restore(FALSE);
}

BOOL CMorvexDashboardWnd::Restore(BOOL bUndo)
{
    if (m_pDashboard == nullptr || !(bUndo ? m_pDashboard->CanUndo() : m_pDashboard->CanRedo()))
        return FALSE;
    // Today's layout goes on the other list first, so the step can be
    // taken again.
    CMorvexObj* pOther = bUndo ? static_cast<CMorvexObj*>(m_pDashboard->GetRedos()) : m_pDashboard->GetUndos();
    if (bUndo)
        m_pDashboard->PushRedo();
    else
        m_pDashboard->PushUndo(FALSE);
    BOOL bRestored = TRUE;
    try {
        if (bUndo)
            m_pDashboard->Undo();
        else
            m_pDashboard->Redo();
    } catch (CException* e) {
        // A damaged snapshot stays in its list; the step did not happen.
        e->Delete();
        pOther->RemoveChildAt(pOther->GetChildCount() - 1, TRUE);
        bRestored = FALSE;
    }
    BuildControls();
    return bRestored;
}

BOOL CMorvexDashboardWnd::PreTranslateMessage(MSG* pMsg)
{
    m_menus.OnMessage(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

CMOMVX_DashboardItem* CMorvexDashboardWnd::FindSplitterItem(const CMorvexSplitter* pSplitter) const
{
    if (m_pDashboard == nullptr || pSplitter == nullptr)
        return nullptr;
    std::vector<CMOMVX_DashboardItem*> items;
    m_pDashboard->CollectItems(items);
    for (CMOMVX_DashboardItem* pItem : items) {
        if (dynamic_cast<const CMorvexSplitter*>(pItem->GetSplitter()) == pSplitter)
            return pItem;
    }
    return nullptr;
}

int CMorvexDashboardWnd::DockedSizeAt(const CMOMVX_DashboardItem& item, const CMorvexSplitter& splitter,
                                      int nPosition)
{
    const CRect& area = item.GetSplitterRect();
    switch (item.GetAlignment()) {
    case SideLeft:
    case SideTop:
        return nPosition;
    case SideRight:
        return area.Width() - splitter.GetThickness() - nPosition;
    case SideBottom:
        return area.Height() - splitter.GetThickness() - nPosition;
    default:
        return -1;
    }
}

// --- Messages --------------------------------------------------------------------

LRESULT CMorvexDashboardWnd::OnSplitterDrag(WPARAM, LPARAM)
{
    Invalidate(FALSE);
    return 0;
}

LRESULT CMorvexDashboardWnd::OnSplitterDragEnd(WPARAM wParam, LPARAM lParam)
{
    // Posted: by now the splitter may be gone with its item.
    const auto* pSplitter = reinterpret_cast<const CMorvexSplitter*>(wParam);
    CMOMVX_DashboardItem* pItem = FindSplitterItem(pSplitter);
    if (pItem == nullptr)
        return 0;
    const int nSize = DockedSizeAt(*pItem, *pSplitter, static_cast<int>(lParam));
    const BOOL bAutoscale = pItem->GetAutoscaleDimension();
    const int nAxis = pItem->GetAlignment() == SideLeft || pItem->GetAlignment() == SideRight
                          ? pItem->GetSplitterRect().Width()
                          : pItem->GetSplitterRect().Height();
    const int nBefore = bAutoscale ? static_cast<int>(std::floor(pItem->GetRelativeDimension() * nAxis))
                                   : pItem->GetDimension();
    if (nSize < 0 || nSize == nBefore) {
        Relayout();
        return 0;
    }
    m_pDashboard->PushUndo(TRUE);
    if (bAutoscale && nAxis > 0) {
        // Half a pixel over, so that the layout's floor gives the size back.
        pItem->SetRelativeDimension(static_cast<float>((nSize + 0.5) / nAxis));
    } else {
        pItem->SetDimension(nSize);
    }
    m_pDashboard->SetModified(TRUE, FALSE, TRUE);
    ++m_nResizes;
    Relayout();
    return 0;
}

LRESULT CMorvexDashboardWnd::OnCtrlRedraw(WPARAM, LPARAM)
{
    Invalidate(FALSE);
    return 0;
}

void CMorvexDashboardWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        Relayout();
}

void CMorvexDashboardWnd::OnDestroy()
{
    ReleaseControls();
    CWnd::OnDestroy();
}

BOOL CMorvexDashboardWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// --- Drawing ---------------------------------------------------------------------

namespace {

// What the control lays opaque when its holder draws it as the dashboard
// does: a panel lays its ground, clipped to its drawn rectangle, then draws
// its visible children's control layers unclipped in it; the root is drawn
// clipped.
void CoverDrawn(CGroundClear& ground, CMODashboardControl* pDrawn, BOOL bClip, UINT nLayers, const Rect& clip)
{
    auto* pControl = dynamic_cast<CMorvexControl*>(pDrawn);
    if (pControl == nullptr)
        return;
    auto* pPanel = dynamic_cast<CMorvexPanel*>(pControl);
    if (pPanel == nullptr) {
        ground.Cover(*pControl, bClip, nLayers, &clip);
        return;
    }
    // Its own ground first: laid before the children, under the holder's
    // clip and its own.
    ground.Cover(*pPanel, TRUE, nLayers, &clip);
    const CParams& drawn = *pPanel->GetParams();
    Rect inner(drawn.m_nDrawLeft, drawn.m_nDrawTop, drawn.m_nDrawWidth, drawn.m_nDrawHeight);
    const CMOMVX_DashboardItem* pItem = pPanel->GetItem();
    // Of the children's layers only the ground and the content tell.
    const UINT nChildLayers = nLayers & (CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
    if (!inner.Intersect(clip) || pItem == nullptr || nChildLayers == 0)
        return;
    for (int i = 0; i < pItem->GetChildCount(); ++i) {
        auto* pChild = dynamic_cast<CMOMVX_DashboardItem*>(pItem->ChildAt(i));
        if (pChild != nullptr && pChild->GetVisible())
            CoverDrawn(ground, pChild->GetControl(), FALSE, nChildLayers, inner);
    }
}

} // namespace

void CMorvexDashboardWnd::Render(Graphics* pGraphics)
{
    // Not cleared where a control's opaque ground goes at once.
    CGroundClear ground;
    if (m_pDashboard != nullptr) {
        constexpr INT kAll = 1 << 28;
        CoverDrawn(ground, m_pDashboard->GetRootControl(), TRUE, m_nLayers, Rect(-kAll, -kAll, 2 * kAll, 2 * kAll));
    }
    ground.Clear(pGraphics, Color(m_background));
    if (m_pDashboard == nullptr || m_pDashboard->GetRootControl() == nullptr)
        return;
    // Every item's foreground (menus, pop-ups) over all the others' grounds
    // and contents: an item placed later must not cover an earlier one's
    // pop-up.
    const UINT nBelow = m_nLayers & ~static_cast<UINT>(CTRL_LAYER_FOREGROUND);
    if (nBelow != 0)
        m_pDashboard->Draw(pGraphics, static_cast<int>(nBelow));
    if ((m_nLayers & CTRL_LAYER_FOREGROUND) != 0)
        m_pDashboard->Draw(pGraphics, static_cast<int>(CTRL_LAYER_FOREGROUND));
}

void CMorvexDashboardWnd::RenderInto(Bitmap& bitmap)
{
    Graphics g(&bitmap);
    Render(&g);
}

std::unique_ptr<Bitmap> CMorvexDashboardWnd::RenderToBitmap()
{
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    auto pBitmap =
        std::make_unique<Bitmap>(std::max(1, client.Width()), std::max(1, client.Height()), PixelFormat32bppARGB);
    RenderInto(*pBitmap);
    return pBitmap;
}

void CMorvexDashboardWnd::OnPaint()
{
    CPaintDC dc(this);
    ++m_nPaints;
    Graphics g(dc.GetSafeHdc());
    Render(&g);
}
