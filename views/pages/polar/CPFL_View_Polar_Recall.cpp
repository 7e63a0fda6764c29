/*
 * Draws the recorded revolutions of the current signal as polar curves, either all of them or a
 * single one. OnDraw repaints the whole set, while DrawOverlay redraws the page for one revolution
 * or for all; both go through DrawRevolutions, and m_nDrawnRevolution notes what is on show.
 * Session and interval are asked from the frame's bars at each draw, so a new choice there shows
 * at the next one. In time mode a message takes the place of the curves.
 */
#include "views/pages/polar/CPFL_View_Polar_Recall.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/gdi/CDC.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CPeriodeInfo.h"
#include "session/analysis/CAnalyseHelper.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/documents/CPropertiesPaneLink.h"

IMPLEMENT_DYNCREATE(CPFL_View_Polar_Recall, CPFL_View_Polar)

namespace {

constexpr UINT kCmdCalibration = 2501;

} // namespace

CPFL_View_Polar_Recall::CPFL_View_Polar_Recall() : CPFL_View_Polar(32) {}

// A stored type of 0 is the time mode; without a parameter set the answer is FALSE and the curves
// are drawn.
BOOL CPFL_View_Polar_Recall::IsTimeMode()
{
    return g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_Type") == 0;
}

void CPFL_View_Polar_Recall::DrawTimeModeMessage(CDC* pDC)
{
    FillBackground(pDC);
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(m_rcPlot.right / 2, m_rcPlot.bottom / 2, "Polar view not avaliable in Time analyse mode!");
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// nRevolution is -1 for all revolutions or a zero-based index for one; anything lower leaves just
// the background. The order matters: the scale comes first, as ring values and curves depend on
// it, then marks, grid and curves, with the second pass of marks on top.
void CPFL_View_Polar_Recall::DrawRevolutions(CDC* pDC, int nRevolution)
{
    if (pDC == nullptr)
        return;
    FillBackground(pDC);
    if (nRevolution < -1)
        return;
    auto* pSessions = dynamic_cast<CSessionsBarLink*>(m_pSessionsBar);
    auto* pIntervals = dynamic_cast<CIntervalsBarLink*>(m_pIntervalsBar);
    CMOPFL_Session* pSession = pSessions != nullptr ? pSessions->GetCurrentSession() : nullptr;
    m_pContainer = FindContainer(pSession);
    const CMOPFL_Interval* pInterval = pIntervals != nullptr ? pIntervals->GetSelectedIntervalObject() : nullptr;

    int nGroup = 1;
    int nSubGroup = 1;
    GetPeriodsKey(nGroup, nSubGroup);
    const CPeriodesHelper* pPeriodes = GetPeriodes();
    const int nCount = pPeriodes != nullptr ? pPeriodes->GetPeriodeCount(nGroup, nSubGroup) : 0;
    // With 12 periods, -1 gives 0 to 11 and 3 gives 3 to 3; with none, -1 gives 0 to -1 and the
    // drawing loop does not run.
    const int nFirst = nRevolution == -1 ? 0 : nRevolution;
    const int nLast = nRevolution == -1 ? nCount - 1 : nRevolution;

    // Without periods the signal's own range stands in, such as 600 for -100 to 500, so the scale
    // still has an extent. Otherwise the range is given by period numbers and the sample arguments
    // are -1, the reverse of the live page's call.
    if (!m_bManualScale) {
        if (nCount == 0)
            m_dAutoMaximum = m_pSignal != nullptr ? m_pSignal->m_dMaxValue - m_pSignal->m_dMinValue : PolarNoMaximum;
        else
            UpdateAutoMaximum(nGroup, nSubGroup, m_pContainer, nFirst, nLast, -1, -1);
    }

    // The whole session's modules for all revolutions, the picked stroke's for one.
    DrawAnalysisModules(pDC, nRevolution, 1);
    DrawPolarGrid(pDC, 0, 0, m_rcPlot.right, m_rcPlot.bottom);
    DrawExtras(pDC);
    double k = 0.0;
    double a = 0.0;
    if (m_pContainer != nullptr && pPeriodes != nullptr && GetCurveScale(PlotRadius(), k, a)) {
        const CPFLSignalPen& style = m_pSignal->GetPen(CMOPFL_Signal::LineWidthPolar);
        CPen pen(PS_SOLID, style.IsValid() ? style.nWidth : 1, style.IsValid() ? style.crColor : m_pSignal->m_crReColor);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // An hour's revolutions lie mostly on one another: each line once.
        std::unordered_set<std::uint64_t> drawn;
        // Room for 65536 lines up front spares repeated rehashing while the curves fill the set.
        drawn.reserve(1 << 16);
        for (int p = nFirst; p <= nLast; ++p) {
            const CPeriodeInfo* pPeriode = pPeriodes->GetPeriode(nGroup, nSubGroup, p);
            if (pPeriode == nullptr)
                break;
            // A revolution must lie wholly inside the interval: with 1000 to 5000 selected, one
            // from 4900 to 5100 is skipped. Without an interval none is left out.
            if (pInterval != nullptr &&
                (pPeriode->m_nStart < pInterval->m_nStartSample || pPeriode->m_nEnd > pInterval->m_nEndSample))
                continue;
            DrawCurve(pDC, *m_pContainer,
                      PlanRevolution(pPeriode->m_nStart, pPeriode->m_nMiddle, pPeriode->m_nEnd, m_dStartAngle,
                                     PolarCurveForm::Recall),
                      k, a, &drawn);
        }
        pDC->SelectObject(pOldPen);
    }
    DrawAnalysisModules(pDC, nRevolution, 2);
}

// This is a full redraw, since DrawRevolutions fills the background first. A nonzero n4 asks for
// all revolutions, otherwise n3 is the index of the one to show. In time mode nothing is drawn, so
// the message stays.
void CPFL_View_Polar_Recall::DrawOverlay(CDC* pDC, int, int, int n3, int n4)
{
    if (pDC == nullptr || IsTimeMode())
        return;
    const int nRevolution = n4 != 0 ? -1 : n3;
    DrawRevolutions(pDC, nRevolution);
    m_nDrawnRevolution = nRevolution;
}

void CPFL_View_Polar_Recall::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    auto paint = [this](CDC* pTarget) {
        if (IsTimeMode()) {
            CPFL_View::OnDraw(pTarget);
            DrawTimeModeMessage(pTarget);
            return;
        }
        PaintBasePage(pTarget);
        DrawRevolutions(pTarget, -1);
        m_nDrawnRevolution = AllDrawn;
        // The cross goes on after the curves, or the fill in DrawRevolutions would cover it.
        if (m_pCross)
            m_pCross->Draw(pTarget);
        if (CAnalysisPaneLink* pPane = GetAnalysisPane())
            pPane->ResetTableSelection();
    };
    if (pDC->IsPrinting()) {
        paint(pDC);
        return;
    }
    GetClientRect(&m_rcPlot);
    CMyMemDC dc(pDC, &m_rcPlot);
    paint(&dc);
}

void CPFL_View_Polar_Recall::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPFL_View_Polar::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!m_bReloadedOnActivation)
        return;
    if (bActivate && ChooseFirstPolarSignal())
        BroadcastUpdate(FALSE, -1, -1, UPD_POLAR_SELECTED);
    // Losing the frame as its document closes, the file may be gone.
    if (CPolarPultLink* pPult = bActivate ? GetPult() : nullptr)
        pPult->RefillPages();
    // The measuring cursors do not outlast a change of activation; the pane's values are cleared
    // only when RemoveAll reports TRUE.
    if (m_pCross && m_pCross->RemoveAll())
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(nullptr);
    if (m_pPultBar != nullptr && m_pPultBar->GetSafeHwnd() != nullptr)
        m_pPultBar->SetFocus();
}

void CPFL_View_Polar_Recall::ReloadData(LONGLONG nSelector)
{
    if (nSelector == -2 && GetActiveViewType() != 32)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->ShowBarsForView(PolarPageBars, 0, 32, 0);
    CPFL_View_Polar::ReloadData(nSelector);
}

void CPFL_View_Polar_Recall::ShowContextMenu(CPoint point)
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

BOOL CPFL_View_Polar_Recall::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Both the calibration command and its state are answered by the signals page. The test
    // against this keeps the call from coming back here without end.
    if (nID == kCmdCalibration && m_pFrame != nullptr)
        if (CView* pSignals = m_pFrame->GetSignalsView(); pSignals != nullptr && pSignals != this)
            return pSignals->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CPFL_View_Polar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
