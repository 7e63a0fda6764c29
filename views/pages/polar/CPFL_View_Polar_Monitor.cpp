/*
 * Steps through a live recording one pedal revolution at a time and draws the last two as polar
 * curves. OnBroadcast stores the sample count at a half stroke and flags a stroke's end. The next
 * OnDraw sees the flag, lets AdvanceRevolution turn the counts into start, middle and end indexes,
 * and DrawRevolutions plots them. The samples, their count and the device commands belong to the
 * frame's signals page, reached through m_pSignalView, which BindObjects looks up. While
 * m_bSuspended is set, a paint shows only the base page.
 */
#include "views/pages/polar/CPFL_View_Polar_Monitor.h"

#include "model/gui/CMyMemDC.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPFL_View_Polar_Monitor, CPFL_View_Polar)

namespace {

enum : UINT {
    kCmdConnect = 2903,
    kCmdDisconnect = 2904,
    kCmdEditDisplay = 2878,
    kCmdEditZones = 2880,
    kCmdModulesDescription = 2857,
    kCmdSetZero = 2890,
    kCmdRemote = 2508,
    kCmdCalibration = 2501,
    kCmdSensorsCheck = 2510,
};

constexpr COLORREF kPreviousColour = RGB(128, 128, 128);

} // namespace

CPFL_View_Polar_Monitor::CPFL_View_Polar_Monitor() : CPFL_View_Polar(16) {}

BOOL CPFL_View_Polar_Monitor::IsSignalViewCommand(UINT nID)
{
    switch (nID) {
    case kCmdConnect:
    case kCmdDisconnect:
    case kCmdEditDisplay:
    case kCmdEditZones:
    case kCmdModulesDescription:
    case kCmdSetZero:
    case kCmdRemote:
    case kCmdCalibration:
    case kCmdSensorsCheck:
    case ID_POLAR_SETUP:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CPFL_View_Polar_Monitor::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The setup command is the page's own; only its state is the signals page's.
    const BOOL bForward = IsSignalViewCommand(nID) && !(nID == ID_POLAR_SETUP && nCode == CN_COMMAND);
    CView* pSignals = m_pSignalView;
    if (bForward && m_pSignalView != nullptr && pSignals != this) {
        const BOOL bHandled = pSignals->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // With a non-null pHandlerInfo MFC only looks for a handler and runs nothing, so the
        // repaint is kept for a disconnect that was really carried out.
        if (bHandled && nID == kCmdDisconnect && nCode == CN_COMMAND && pHandlerInfo == nullptr && m_hWnd != nullptr)
            Invalidate(FALSE);
        return bHandled;
    }
    return CPFL_View_Polar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CPFL_View_Polar_Monitor::OnDevicePacket(WPARAM wParam, LPARAM lParam)
{
    if (m_pSignalView != nullptr)
        m_pSignalView->OnDevicePacket(wParam, lParam);
    return 0;
}

void CPFL_View_Polar_Monitor::BindObjects()
{
    CPFL_View_Polar::BindObjects();
    // The cast gives null when the frame's signals view is not a live one; the methods here that
    // use the pointer test it first.
    m_pSignalView = m_pFrame != nullptr ? dynamic_cast<CPFL_View_Signals_Monitor*>(m_pFrame->GetSignalsView()) : nullptr;
}

void CPFL_View_Polar_Monitor::OnInitialUpdate()
{
    m_bSuspended = TRUE;
    CPFL_View_Polar::OnInitialUpdate();
}

// After a reset the first stroke end only supplies a start index; a curve needs the second.
void CPFL_View_Polar_Monitor::ResetRevolutions()
{
    m_nLastEnd = m_nMiddle = -1;
    m_nPreviousStart = m_nPreviousMiddle = m_nPreviousEnd = -1;
    m_nOlderStart = m_nOlderMiddle = m_nOlderEnd = -1;
    m_bHasNewest = FALSE;
}

int CPFL_View_Polar_Monitor::GetLiveSampleCount() const
{
    return m_pSignalView != nullptr ? m_pSignalView->GetSampleIndex() : 0;
}

int CPFL_View_Polar_Monitor::SampleCountOf(const CMOPFL_SignalContainer& container) const
{
    // Reads stop at the smaller count: with 5000 samples in the array and a live count of 1200,
    // 1200 are used.
    return std::min(static_cast<int>(container.m_Samples.GetSize()), GetLiveSampleCount());
}

// With 100 samples and a filter of 2, sample 97 has two samples after it and keeps 2; sample 98
// has only one and gets 0.
int CPFL_View_Polar_Monitor::FilterAt(int nSample, int nSampleCount) const
{
    // The window would reach past the newest sample.
    return nSampleCount - 1 - nSample < m_nFilter ? 0 : m_nFilter;
}

CMOPFL_SignalContainer* CPFL_View_Polar_Monitor::FindLiveContainer() const
{
    if (m_pSignalView == nullptr || m_pSignalView->m_pContainerLists == nullptr || m_pSignal == nullptr)
        return nullptr;
    const CPFLContainerLists& lists = *m_pSignalView->m_pContainerLists;
    for (INT_PTR i = 0; i < lists.GetSize(); ++i) {
        const CMorvexObjArray* pList = lists[i];
        for (INT_PTR j = 0; pList != nullptr && j < pList->GetSize(); ++j) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(j));
            if (pContainer != nullptr && pContainer->m_strCDType.CompareNoCase(m_pSignal->m_strCDType) == 0)
                return pContainer;
        }
    }
    return nullptr;
}

// Shifts the indexes by one revolution. Take stroke ends at counts 500, 700 and 910 after a reset:
// the first only stores 499 as the last end, the second makes 499 to 699 the newest revolution,
// and the third makes that the older one and 699 to 909 the newest. Neighbouring revolutions share
// their border sample.
void CPFL_View_Polar_Monitor::AdvanceRevolution()
{
    m_pContainer = FindLiveContainer();
    const int nCount = GetLiveSampleCount();
    if (m_pContainer != nullptr && m_pSignal != nullptr) {
        // The maximum covers both revolutions about to be drawn, in the third step above from
        // sample 499 on. This has to run before the shift, while m_nPreviousStart is still the
        // start of the revolution that turns grey.
        const int nFrom = m_nPreviousStart != -1 ? m_nPreviousStart : m_nLastEnd;
        UpdateAutoMaximum(0, 0, m_pContainer, -1, -1, nFrom, nFrom != -1 ? nCount : -1);
    }
    m_nOlderStart = m_nPreviousStart;
    m_nOlderMiddle = m_nPreviousMiddle;
    m_nOlderEnd = m_nPreviousEnd;
    m_bHasNewest = FALSE;
    // A count below the last end means the count has gone back, so the old end cannot serve as a
    // start and this step only stores a new one.
    if (nCount < m_nLastEnd)
        m_nLastEnd = -1;
    const int nStart = m_nLastEnd;
    const int nEnd = nCount - 1;
    m_nLastEnd = nEnd;
    if (nStart == -1)
        return;
    m_nPreviousStart = nStart;
    m_nPreviousMiddle = m_nMiddle;
    m_nPreviousEnd = nEnd;
    m_bHasNewest = TRUE;
}

void CPFL_View_Polar_Monitor::DrawRevolutions(CDC* pDC)
{
    double k = 0.0;
    double a = 0.0;
    // Without a scale the curves are left out, but the modules' marks at the end still appear once
    // there is a newest revolution.
    const BOOL bScale = m_pContainer != nullptr && GetCurveScale(PlotRadius(), k, a);
    if (bScale && m_nOlderStart != -1) {
        CPen grey(PS_SOLID, 0, kPreviousColour);
        CPen* pOldPen = pDC->SelectObject(&grey);
        DrawCurve(pDC, *m_pContainer,
                  PlanRevolution(m_nOlderStart, m_nOlderMiddle, m_nOlderEnd, m_dStartAngle,
                                 PolarCurveForm::MonitorPrevious),
                  k, a);
        pDC->SelectObject(pOldPen);
    }
    if (!m_bHasNewest)
        return;
    if (bScale) {
        CPen pen(PS_SOLID, 2, m_pSignal->m_crMoColor);
        CPen* pOldPen = pDC->SelectObject(&pen);
        DrawCurve(pDC, *m_pContainer,
                  PlanRevolution(m_nPreviousStart, m_nPreviousMiddle, m_nPreviousEnd, m_dStartAngle,
                                 PolarCurveForm::MonitorNew),
                  k, a);
        pDC->SelectObject(pOldPen);
    }
    DrawAnalysisModules(pDC, PolarCurrentStroke, 2);
}

void CPFL_View_Polar_Monitor::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    if (pDC->IsPrinting()) {
        // A printout gets the base page only and leaves m_bNewRevolution for the next screen
        // paint.
        PaintBasePage(pDC);
        return;
    }
    GetClientRect(&m_rcPlot);
    CMyMemDC dc(pDC, &m_rcPlot);
    PaintBasePage(&dc);
    if (m_bSuspended) {
        // Stroke ends flagged while the page is suspended are dropped, not drawn later.
        m_bNewRevolution = FALSE;
        return;
    }
    // A stroke's end moves the revolutions on; any other paint draws the
    // same two again, so an exposed or reshown page keeps its curve.
    DrawAnalysisModules(&dc, PolarCurrentStroke, 1);
    // AdvanceRevolution also looks up m_pContainer, so it has to come before DrawRevolutions.
    if (m_bNewRevolution)
        AdvanceRevolution();
    m_bNewRevolution = FALSE;
    DrawRevolutions(&dc);
}

void CPFL_View_Polar_Monitor::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                          INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_View_Polar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode < UPD_SETUP_CHANGED || nCode > UPD_HALF_STROKE)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_POLAR_SELECTED:
        ResetRevolutions();
        break;
    case UPD_VIEW_ACTIVATED:
    case UPD_ANALYSIS_SETUP_CHANGED:
        BroadcastRefresh();
        break;
    case UPD_STROKE_ENDED:
        if (IsCurrentSignalEvent(nValue1, nValue2)) {
            // Only a flag: the indexes move once, in the next OnDraw, however many paints follow.
            m_bNewRevolution = TRUE;
            if (m_hWnd != nullptr)
                Invalidate(TRUE);
        }
        break;
    case UPD_HALF_STROKE:
        // The count is one past the newest sample; the next AdvanceRevolution takes it as the
        // middle of the revolution it closes.
        if (IsCurrentSignalEvent(nValue1, nValue2))
            m_nMiddle = GetLiveSampleCount();
        break;
    default:
        break;
    }
}

void CPFL_View_Polar_Monitor::BroadcastRefresh()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CPFL_View_Polar_Monitor::OnPageSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CPFL_View_Polar_Monitor::ReloadData(LONGLONG nSelector)
{
    // Selector -2 is ignored unless the active view's type is 32, which leaves the frame's bars as
    // they are; other selectors go through.
    if (nSelector == -2 && GetActiveViewType() != 32)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->ShowBarsForView(PolarPageBars, 0, 32, 0);
    CPFL_View_Polar::ReloadData(nSelector);
}

void CPFL_View_Polar_Monitor::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPFL_View_Polar::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!m_bInitialised) {
        m_bSuspended = TRUE;
        return;
    }
    // A page losing the frame as its document closes must not walk a file
    // that is already gone (nor have its panel walk it).
    if (bActivate && ChooseFirstPolarSignal())
        BroadcastUpdate(FALSE, -1, -1, UPD_POLAR_SELECTED);
    if (CPolarPultLink* pPult = bActivate ? GetPult() : nullptr)
        pPult->RefillPages();
    if (m_bReloadedOnActivation && m_pPultBar != nullptr && m_pPultBar->GetSafeHwnd() != nullptr)
        m_pPultBar->SetFocus();
    // Deactivation gets here too, so the revolutions start afresh after each change of activation.
    // The page is released last, once signal and indexes are settled.
    ResetRevolutions();
    m_bSuspended = FALSE;
}

void CPFL_View_Polar_Monitor::ShowContextMenu(CPoint point)
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}
