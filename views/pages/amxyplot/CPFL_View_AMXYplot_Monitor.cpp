/*
 * Keeps the XY plot current during a ride by leaning on the frame's signals view, whose pointer is
 * taken when the page binds its objects. Listed device commands and device packets go on to that
 * view, other commands to the shared plot page. Some broadcasts lead to a repaint, which lays down
 * the shared part and then the dots. While the pointer is null, commands stay with the page and
 * packets are dropped.
 */
#include "views/pages/amxyplot/CPFL_View_AMXYplot_Monitor.h"

#include "model/gui/CMyMemDC.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "views/CChildFrameHost.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"

IMPLEMENT_DYNCREATE(CPFL_View_AMXYplot_Monitor, CPFL_View_AMXYplot)

CPFL_View_AMXYplot_Monitor::CPFL_View_AMXYplot_Monitor() : CPFL_View_AMXYplot(16) {}

BOOL CPFL_View_AMXYplot_Monitor::IsSignalViewCommand(UINT nID)
{
    // Connect, disconnect, display, zones, descriptions, zero, remote,
    // calibration, sensors check; and Setup.
    constexpr UINT kCommands[] = {2903, 2904, 2878, 2880, 2857, 2890, 2508, 2501, 2510, ID_AMXYPLOT_SETUP};
    for (UINT nCommand : kCommands)
        if (nCommand == nID)
            return TRUE;
    return FALSE;
}

BOOL CPFL_View_AMXYplot_Monitor::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    constexpr UINT kDisconnect = 2904;
    // Setup is split by code: with CN_COMMAND, 2520 runs on this page, while its
    // CN_UPDATE_COMMAND_UI goes to the signals view, which so decides the item's state.
    const BOOL bForward = IsSignalViewCommand(nID) && !(nID == ID_AMXYPLOT_SETUP && nCode == CN_COMMAND);
    if (bForward && m_pSignalView != nullptr && m_pSignalView != this) {
        const BOOL bHandled = m_pSignalView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // A non-null pHandlerInfo only asks who would handle the command, so the repaint waits for
        // a disconnect that was really carried out.
        if (bHandled && nID == kDisconnect && nCode == CN_COMMAND && pHandlerInfo == nullptr && m_hWnd != nullptr)
            Invalidate(FALSE);
        return bHandled;
    }
    return CPFL_View_AMXYplot::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CPFL_View_AMXYplot_Monitor::OnDevicePacket(WPARAM wParam, LPARAM lParam)
{
    // The cast yields null both for no view and for one of another type; the self check prevents
    // endless recursion.
    if (auto* pSignals = dynamic_cast<CMorvexView*>(m_pSignalView); pSignals != nullptr && pSignals != this)
        pSignals->OnDevicePacket(wParam, lParam);
    return 0;
}

void CPFL_View_AMXYplot_Monitor::BindObjects()
{
    CPFL_View_AMXYplot::BindObjects();
    m_pSignalView = m_pFrame != nullptr ? m_pFrame->GetSignalsView() : nullptr;
}

void CPFL_View_AMXYplot_Monitor::OnViewSize(UINT nType, int cx, int cy)
{
    CPFL_View_AMXYplot::OnViewSize(nType, cx, cy);
    UpdateLayout();
}

void CPFL_View_AMXYplot_Monitor::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                             INT_PTR nValue4, INT_PTR nValue5)
{
    // The shared page reacts first, so the repaints below are requested after its state has
    // changed.
    CPFL_View_AMXYplot::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case UPD_STROKE_ENDED:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_VIEW_ACTIVATED:
    case 801:
        BroadcastRefresh();
        break;
    default:
        break;
    }
}

void CPFL_View_AMXYplot_Monitor::BroadcastRefresh()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CPFL_View_AMXYplot_Monitor::ReloadData(LONGLONG nSelector)
{
    // Selector -2 loads only while a page of this type is the active view; other selectors load
    // regardless.
    if (nSelector == -2 && GetActiveViewType() != PageType)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->ShowBarsForView(PlotPageBars, 0, PageType, 0);
    CPFL_View_AMXYplot::ReloadData(nSelector);
}

void CPFL_View_AMXYplot_Monitor::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPFL_View_AMXYplot::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!bActivate || pActivateView != this)
        return;
    // The live page keeps its definitions once it has them; the panel's
    // list is refilled.
    if (m_pPlot == nullptr)
        ReloadPlots();
    else
        FillPanelList();
    FocusPanel();
}

void CPFL_View_AMXYplot_Monitor::ShowContextMenu(CPoint point)
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

void CPFL_View_AMXYplot_Monitor::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // The strokes of the ride so far: each stroke's end repaints the page.
    if (pDC->IsPrinting()) {
        // Paper is drawn on directly, without the memory buffer used for the screen. With no
        // definition PaintShared returns FALSE and no dots follow.
        if (PaintShared(pDC))
            DrawDots(pDC);
        return;
    }
    CMyMemDC dc(pDC, &m_rcPlot);
    if (PaintShared(&dc))
        DrawDots(&dc);
}
