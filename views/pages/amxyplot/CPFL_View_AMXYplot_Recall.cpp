/*
 * Paints the parameter XY plot of a stored file and keeps the cross cursor on top of it.
 * Activation reloads the plots, drops the old marks and takes the focus; a reload shows the page's
 * bars before the base class loads. OnDraw sends screen and printer through one paint routine,
 * which relies on PaintShared for the common part and on DrawData for the dots.
 */
#include "views/pages/amxyplot/CPFL_View_AMXYplot_Recall.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "session/CMOAnalyseModule.h"
#include "views/CChildFrameHost.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/documents/CPFL_CldFrm.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CPFL_View_AMXYplot_Recall, CPFL_View_AMXYplot)

CPFL_View_AMXYplot_Recall::CPFL_View_AMXYplot_Recall() : CPFL_View_AMXYplot(32) {}

BOOL CPFL_View_AMXYplot_Recall::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    constexpr UINT kCalibration = 2501;
    // The test against this keeps the command from calling itself without end when the signals
    // page is this very view.
    if (nID == kCalibration && m_pFrame != nullptr)
        if (CView* pSignals = m_pFrame->GetSignalsView(); pSignals != nullptr && pSignals != this)
            return pSignals->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CPFL_View_AMXYplot::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPFL_View_AMXYplot_Recall::ReloadData(LONGLONG nSelector)
{
    // A selector of -2 is dropped unless this page type is the active one, so a hidden page
    // neither changes the bars nor reloads.
    if (nSelector == -2 && GetActiveViewType() != PageType)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->ShowBarsForView(PlotPageBars, 0, PageType, 0);
    CPFL_View_AMXYplot::ReloadData(nSelector);
}

void CPFL_View_AMXYplot_Recall::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPFL_View_AMXYplot::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!bActivate || pActivateView != this)
        return;
    ReloadPlots();
    // The marks belonged to the page as it was; the pane forgets them too.
    ClearCrossCursor();
    FocusPanel();
}

void CPFL_View_AMXYplot_Recall::ShowContextMenu(CPoint point)
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

void CPFL_View_AMXYplot_Recall::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    auto paint = [this](CDC* pTarget) {
        if (m_pPlot == nullptr) {
            CPFL_View_AMXYplot::OnDraw(pTarget);
            DrawMessage(pTarget, 1);
            return;
        }
        if (!PaintShared(pTarget))
            return;
        DrawData(pTarget);
        if (CAnalysisPaneLink* pPane = GetAnalysisPane())
            pPane->ResetTableSelection();
        // The cursor is drawn last so that the dots do not cover its marks.
        if (m_pCross)
            m_pCross->Draw(pTarget);
    };
    if (pDC->IsPrinting()) {
        paint(pDC);
        return;
    }
    CMyMemDC dc(pDC, &m_rcPlot);
    paint(&dc);
}

void CPFL_View_AMXYplot_Recall::DrawData(CDC* pDC)
{
    // A dot needs a value for both axes, so one missing module gives message 0 instead.
    if (GetXModule() == nullptr || GetYModule() == nullptr) {
        DrawMessage(pDC, 0);
        return;
    }
    DrawDots(pDC);
}
