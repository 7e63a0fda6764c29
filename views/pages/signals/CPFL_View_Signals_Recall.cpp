/*
 * Draws the stored signals of a recalled session over the visible stretch of samples, and hands
 * the selected signal to the 3-D plot as rows of strokes. OnDraw chooses between paper, surface
 * and buffered screen output, and DrawPlotLayers fixes the order in which the layers cover each
 * other. Signals find their samples by key through FindContainer, and the curves, the fitted range
 * and the surface all read them through a CTimeChannel. OnInitialUpdate has to create the lists
 * and the surface context before the page counts as initialised and shows its bars.
 */
#include "views/pages/signals/CPFL_View_Signals_Recall.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "controls/chart/plotdefs/CIntBracket.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CPFL_GeneralSet.h"
#include "model/CMOID.h"
#include "model/gui/CMyMemDC.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CPeriodeInfo.h"
#include "session/CTimeChannel.h"
#include "session/analysis/CAnalyseHelper.h"
#include "views/CChildFrameHost.h"
#include "views/CPFLDialogs.h"
#include "views/CSurfacePlot.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"
#include "views/bars/CSignalsPultBarLink.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/documents/CPropertiesPaneLink.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

IMPLEMENT_DYNCREATE(CPFL_View_Signals_Recall, CPFL_View_Signals)

namespace {

constexpr ULONGLONG kRecallKind = 32;
constexpr UINT kRefreshAnalyseCommand = 2852;
const CMOID kContainers(CMOPFL_SignalContainer::TypeId, 0);
const CMOID kPerson(3460, 9);

bool IsMainFrameForeground()
{
    CChildFrameHost* pHost = CChildFrameHost::Get();
    CWnd* pMain = pHost != nullptr ? pHost->GetMainFrameWnd() : nullptr;
    // The test for a null handle is needed because GetForegroundWindow can itself return null, and
    // two nulls would compare as equal.
    return pMain != nullptr && pMain->GetSafeHwnd() != nullptr && pMain->GetSafeHwnd() == ::GetForegroundWindow();
}

} // namespace

CPFL_View_Signals_Recall::CPFL_View_Signals_Recall() : CPFL_View_Signals(kRecallKind) {}

int CPFL_View_Signals_Recall::FirstDrawnSample() const
{
    // The halving is an integer division done before the multiplication, so the start moves by
    // whole pixels: a product of 7 gives 3 pixels, which at 10 samples per pixel is 30 samples.
    // DrawSignals counts its columns from this sample.
    return (m_nScrollPos * R) / 2 * m_nSamplesPerPixel + FirstSample() + m_nFilterWidth;
}

CMOPFL_SignalContainer* CPFL_View_Signals_Recall::FindContainer(const CMorvexObj* pSession, const CString& strKey)
{
    if (pSession == nullptr)
        return nullptr;
    // Each call continues from the container found before it. The keys are compared without regard
    // to case and the first match wins, so a second container with the same key is not reached.
    // The result is null when nothing matches, and callers have to test it.
    for (CMorvexObj* p = pSession->NextDescendant(&kContainers, -1, nullptr); p != nullptr;
         p = pSession->NextDescendant(&kContainers, -1, p)) {
        auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(p);
        if (pContainer != nullptr && pContainer->m_strCDType.CompareNoCase(strKey) == 0)
            return pContainer;
    }
    return nullptr;
}

CMOPFL_Interval* CPFL_View_Signals_Recall::GetFramedInterval() const
{
    CPFL_Bar* pBar = m_pFrame != nullptr ? m_pFrame->GetIntervalsBar() : nullptr;
    // Once the bar is there its answer is final, even when it has no selection and returns null. A
    // missing frame or bar makes the cast give null, and only then does the page's own interval
    // count.
    if (const auto* pLink = dynamic_cast<const CIntervalsBarLink*>(pBar))
        return pLink->GetSelectedIntervalObject();
    return m_pInterval;
}

// --- Painting -----------------------------------------------------------------------

void CPFL_View_Signals_Recall::OnDraw(CDC* pDC)
{
    CPFL_View::OnDraw(pDC);
    if (pDC == nullptr)
        return;
    if (pDC->IsPrinting()) {
        // The grid and the scales; the signals over them in the printed
        // plot, whose origin the page leaves set.
        PrintPage(pDC);
        if (m_nViewMode != 1)
            return;
        const int nLeftWidth = CPFL_Bar::ShownBarWidth(m_pFrame != nullptr ? m_pFrame->GetSignalsAxisYLeftBar() : nullptr);
        const int nRightWidth =
            CPFL_Bar::ShownBarWidth(m_pFrame != nullptr ? m_pFrame->GetSignalsAxisYRightBar() : nullptr);
        // The page's plot rectangle is lent to the printed layers and put back afterwards; without
        // that the screen would go on with the size of the sheet.
        const CRect rcScreenPlot = m_rcPlot;
        // The size is that of the screen less the shown side bars and 106 rows: a screen of 1920
        // by 1080 with bars of 60 and 40 gives a plot of 1820 by 974.
        m_rcPlot.right = m_rcPlot.left + DrawingState().nScreenWidth - nLeftWidth - nRightWidth;
        m_rcPlot.bottom = m_rcPlot.top + DrawingState().nScreenHeight - 106;
        if (m_rcPlot.Width() > 0 && m_rcPlot.Height() > 0)
            DrawPlotLayers(pDC, m_rcPlot, FALSE);
        m_rcPlot = rcScreenPlot;
        return;
    }
    if (m_nViewMode != 1) {
        // Without a plot installed the 3-D page shows its background.
        pDC->FillSolidRect(&m_rcPlot, RGB(255, 255, 255));
        DrawSurface(pDC, m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom, -1);
        return;
    }
    {
        // The inner block matters: its closing brace ends the buffer, which puts the finished
        // picture on the window. Whatever is drawn straight on the window has to come after it.
        CMyMemDC dc(pDC, &m_rcPlot);
        DrawGrid(&dc, m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom);
        DrawPlotLayers(&dc, m_rcPlot, TRUE);
        // Drawn last into the buffer, so that the cross lies over the curves, the legend and the
        // brackets.
        if (m_pCross)
            m_pCross->Draw(&dc);
    }
    // The marks the analysis table drew are gone with the new picture.
    if (CAnalysisPaneLink* pPane = GetAnalysisPane())
        pPane->ResetTableSelection();
    // The dragged bracket draws on the window, over the copied buffer.
    if (m_pBrackets && m_pBrackets->IsDragging())
        m_pBrackets->RedrawDragFeedback();
}

void CPFL_View_Signals_Recall::DrawPlotLayers(CDC* pDC, const CRect& plot, BOOL bOnScreen)
{
    // Later layers cover earlier ones: the legend lies over the curves and the brackets over both.
    // The video position and the interval frame belong to the screen alone, and the frame is shown
    // only while the main window is in the foreground.
    DrawSignals(pDC, plot.left, plot.top, plot.right, plot.bottom);
    DrawLegend(pDC, plot.left, plot.top, plot.right, plot.bottom);
    DrawIntervalBrackets(pDC);
    if (!bOnScreen)
        return;
    DrawVideoPosition(pDC, FALSE, FALSE);
    if (IsMainFrameForeground())
        DrawIntervalFrame(pDC, GetFramedInterval());
}

void CPFL_View_Signals_Recall::DrawSignals(CDC* pDC, int, int, int nRight, int nBottom)
{
    if (pDC == nullptr || m_pSignalsObject == nullptr || m_pSession == nullptr || m_nSamplesPerPixel <= 0)
        return;
    const int z = m_nSamplesPerPixel;
    const int f = m_nFilterWidth;
    // The divisor is used in every scale below, so a stored 0 counts as 1.
    const int d = std::max(1, m_nAmplitudeDivisor);
    const int nStart = FirstDrawnSample();
    const int nLast = LastSample();
    // One step of the vertical shift is 20 pixels, and positive steps move down: a shift of -2
    // lifts all curves by 40 pixels.
    const int y0 = nBottom + 20 * m_nVerticalShift;
    CPen* pOldPen = nullptr;
    for (int s = 0; s < m_pSignalsObject->GetChildCount(); ++s) {
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(m_pSignalsObject->ChildAt(s));
        if (!IsSignalShown(pSignal))
            continue;
        const CMOPFL_SignalContainer* pContainer = FindContainer(m_pSession, pSignal->m_strCDType);
        if (pContainer == nullptr)
            continue;
        // An empty display range has no scale.
        double dMin = 0.0, dMax = 0.0;
        GetShownRange(*pSignal, dMin, dMax);
        const double dRange = dMax - dMin;
        if (!(dRange != 0.0) || !std::isfinite(dRange))
            continue;
        // A container that ends before the shown stretch has nothing to
        // draw; the signals after it still do.
        const int nCount = static_cast<int>(pContainer->m_Samples.GetSize());
        if (nStart >= nCount || nStart < 0)
            continue;
        // The whole display range spans 1024 units, which the divisor then shrinks to pixels. With
        // a range of 0 to 512, a coefficient of 1 and a divisor of 2 the scale is 2, so a value of
        // 256 stands 256 pixels high and the full range 512.
        const double dScale = 1024.0 / dRange;
        const double dFactor = pSignal->m_dUnitCoef;
        const BOOL bSymmetric = pSignal->m_bSymetrical;
        // Brings the lower end of the range down to the base line. With a range of 100 to 612, a
        // coefficient of 1 and a divisor of 2 this is 100, just what a value of 100 is raised by
        // below, so the two cancel. A symmetric signal leaves it at 0 and so has its zero at the
        // base line.
        const int nBase = bSymmetric ? 0 : static_cast<int>(dFactor * dScale * dMin / d);
        const int nZero = bSymmetric ? m_nSymmetricOffset : m_nNullOffset;
        const int nAddend = pContainer->m_nOffsetY;
        CTimeChannel values(pContainer);
        auto yOf = [&](int i) {
            const double dValue = values.CalibratedMean(i, f, nAddend);
            return y0 + nBase - static_cast<int>(dValue * dScale * dFactor / d + nZero);
        };
        CPen pen(PS_SOLID, std::max(1, pSignal->GetPen(0).nWidth), pSignal->GetColorInWindow(m_nDocumentKind, 0));
        CPen* pPrevious = pDC->SelectObject(&pen);
        if (pOldPen == nullptr)
            pOldPen = pPrevious;
        // The horizontal offset moves only the place where a sample is drawn, not the choice of
        // sample: with an offset of 5 the first sample appears five pixels right of the origin.
        const int dx = pContainer->m_nOffsetX;
        pDC->MoveTo(m_nOriginX + dx, yOf(nStart));
        for (int x = m_nOriginX; x <= nRight; ++x) {
            // Each pixel column takes one filtered value: with 10 samples per pixel and a start of
            // 200, the column 3 pixels from the origin reads sample 230. The curve ends with the
            // shown stretch or with the container, whichever comes first.
            const int i = (x - m_nOriginX) * z + nStart;
            if (i > nLast || i >= nCount)
                break;
            pDC->LineTo(x + dx, yOf(i));
        }
        // The pen goes before the next one is made.
        pDC->SelectObject(pPrevious);
    }
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
}

BOOL CPFL_View_Signals_Recall::GetRangeToFit(const CMOPFL_Signal& signal, double& dLow, double& dHigh) const
{
    // The outputs stay untouched when the session has no samples for this signal.
    const CMOPFL_SignalContainer* pContainer =
        m_pSession != nullptr ? FindContainer(m_pSession, signal.m_strCDType) : nullptr;
    if (pContainer == nullptr || pContainer->m_Samples.GetSize() == 0)
        return FALSE;
    // The time's counter without its wraps.
    CTimeChannel values(pContainer);
    long long nLow = values.RawAt(0);
    long long nHigh = nLow;
    // Only the two raw extremes are calibrated, not every sample. That gives the true range for a
    // calibration that rises or falls throughout.
    for (int i = 1; i < pContainer->m_Samples.GetSize(); ++i) {
        nLow = std::min(nLow, values.RawAt(i));
        nHigh = std::max(nHigh, values.RawAt(i));
    }
    // A calibration may fall with the raw value.
    const double a = pContainer->CalibrateSample(static_cast<double>(nLow + pContainer->m_nOffsetY), TRUE);
    const double b = pContainer->CalibrateSample(static_cast<double>(nHigh + pContainer->m_nOffsetY), TRUE);
    // Raw ends of 10 and 20 that calibrate to 50 and 30 give a range of 30 to 50.
    dLow = std::min(a, b);
    dHigh = std::max(a, b);
    // The outputs are already written here even when the result is FALSE, so a caller has to go by
    // the result and not by the values.
    return std::isfinite(dLow) && std::isfinite(dHigh);
}

void CPFL_View_Signals_Recall::PrepareSurfaceData()
{
    const auto* pPult = dynamic_cast<const CSignalsPultBarLink*>(m_pPultBar);
    const CMOPFL_Signal* pSignal = pPult != nullptr ? pPult->GetSelectedSignal() : nullptr;
    if (pSignal == nullptr || !m_pSurface || m_pPFLDocument == nullptr)
        return;
    CWaitCursor wait;
    const auto* pSessions = dynamic_cast<const CSessionsBarLink*>(m_pSessionsBar);
    const auto* pIntervals = dynamic_cast<const CIntervalsBarLink*>(m_pIntervalsBar);
    // The page's own session and interval stand in only where the bar is missing. A bar without a
    // selection gives null, and the surface then stays as it was.
    const CMOPFL_Session* pSession = pSessions != nullptr ? pSessions->GetCurrentSession() : m_pSession;
    const CMOPFL_Interval* pInterval = pIntervals != nullptr ? pIntervals->GetSelectedIntervalObject() : m_pInterval;
    // Without an interval no container is looked up, so the single null test that follows also
    // protects the reads of pInterval after it.
    const CMOPFL_SignalContainer* pContainer =
        pInterval != nullptr ? FindContainer(pSession, pSignal->m_strCDType) : nullptr;
    if (pContainer == nullptr)
        return;
    const int nCount = static_cast<int>(pContainer->m_Samples.GetSize());
    const int i0 = pInterval->m_nStartSample;
    const int i1 = pInterval->m_nEndSample;
    // The end sample is exclusive, so it may equal the number of samples.
    if (nCount < i0 || nCount < i1 || i0 < 0)
        return;
    const double dFactor = pSignal->m_dUnitCoef;
    // The limits start the wrong way round so that the first value within ten million either side
    // of zero replaces both.
    double dMin = 10000000.0;
    double dMax = -10000000.0;
    CTimeChannel values(pContainer);
    for (int i = i0; i < i1; ++i) {
        const double v = values.CalibratedMean(i, m_nFilterWidth, 0) * dFactor;
        dMin = std::min(dMin, v);
        dMax = std::max(dMax, v);
    }

    const CPeriodesHelper& periodes = m_pPFLDocument->GetAnalyseHelper().GetPeriodes();
    int nGroup = pSignal->m_nGroup;
    int nSubGroup = pSignal->m_nSubGroup;
    // A signal that lacks its group or subgroup is cut into strokes by group 1 and the subgroup
    // the helper names.
    if (nGroup == 0 || nSubGroup == 0) {
        nGroup = 1;
        nSubGroup = periodes.FirstGroupSubGroup();
    }
    const int nStrokes = std::max(0, periodes.GetPeriodeCount(nGroup, nSubGroup));
    int nLongest = 0;
    for (int j = 0; j < nStrokes; ++j)
        if (const CPeriodeInfo* p = periodes.GetPeriode(nGroup, nSubGroup, j))
            nLongest = std::max(nLongest, p->m_nEnd - p->m_nStart);
    // The longest stroke sets the time span of every row, so the strokes stay comparable and a
    // shorter one leaves its last columns empty.
    const double dSpan = nLongest * SampleSeconds;

    std::vector<double> data;
    data.reserve(static_cast<size_t>(nStrokes) * SurfaceColumns);
    for (int j = 0; j < nStrokes; ++j) {
        const size_t nRow = data.size();
        // The row is added, filled with NaN, before anything can skip the stroke. Row j therefore
        // belongs to stroke j, and a stroke that cannot be read shows as an empty row.
        data.resize(nRow + SurfaceColumns, std::numeric_limits<double>::quiet_NaN());
        const CPeriodeInfo* p = periodes.GetPeriode(nGroup, nSubGroup, j);
        if (p == nullptr || dSpan <= 0.0)
            continue;
        // A later sample of a column takes the place of an earlier one.
        for (int k = std::max(0, p->m_nStart); k < p->m_nEnd && k < nCount; ++k) {
            // With a longest stroke of 400 samples the span is 2 seconds, so the sample 100 after
            // a stroke's start lies at 0.5 seconds and goes to column 25.
            const int nColumn = static_cast<int>((k - p->m_nStart) * SampleSeconds / dSpan * SurfaceColumns);
            if (nColumn >= 0 && nColumn < SurfaceColumns)
                data[nRow + static_cast<size_t>(nColumn)] = values.CalibratedAt(k) * dFactor;
        }
    }
    // The range is the filtered interval's, the cells are raw samples of
    // every stroke: a peak the filter smoothed, or a stroke outside the
    // interval, would stand above the box and lose its colours.
    for (const double v : data)
        if (std::isfinite(v)) {
            dMin = std::min(dMin, v);
            dMax = std::max(dMax, v);
        }
    m_pSurface->SetSurfaceData(data.data(), nStrokes, SurfaceColumns, dSpan, 0.0, dMax, dMin, "Time", "Strokes",
                               pSignal->m_strSignalName);
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    m_pSurface->SetViewport(client.Width(), client.Height());
}

// --- Set-up and life ----------------------------------------------------------------

void CPFL_View_Signals_Recall::ApplySetup()
{
    CPFL_View_Signals::ApplySetup();
    // The document title comes from the person's general table. It is left alone when the file,
    // the person, the table or the document is missing, or when the query does not give a positive
    // result.
    auto* pPerson = m_pFileObject != nullptr ? dynamic_cast<CMOPFL_Person*>(m_pFileObject->FindDescendant(&kPerson))
                                             : nullptr;
    CPFL_GeneralSet* pGeneral = pPerson != nullptr ? pPerson->GetGeneralSet() : nullptr;
    if (pGeneral == nullptr || m_pPFLDocument == nullptr)
        return;
    if (pGeneral->OpenSql("SELECT * FROM [GENERAL]") > 0)
        m_pPFLDocument->SetTitle(pGeneral->GetFileDescription(1));
}

void CPFL_View_Signals_Recall::ReloadData(LONGLONG nSelector)
{
    if (m_pFrame == nullptr)
        return;
    // Selector -2 asks for a refresh that counts only while view type 1 is active; the other
    // selectors show the bars whatever view is active.
    if (nSelector == -2 && GetActiveViewType() != 1)
        return;
    m_pFrame->ShowBarsForView(SignalsPageBars, 0, 1, 0);
}

void CPFL_View_Signals_Recall::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPFL_View_Signals::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // The measuring marks go only when the activation reloaded the page, so a plain return to it
    // keeps them.
    if (!m_bReloadedOnActivation || !m_pCross)
        return;
    // The marks belonged to the page as it was; the pane forgets them too.
    if (m_pCross->RemoveAll())
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(nullptr);
}

void CPFL_View_Signals_Recall::ShowContextMenu(CPoint point)
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

void CPFL_View_Signals_Recall::OnInitialUpdate()
{
    CPFL_View_Signals::OnInitialUpdate();
    // The lists may exist already and are then kept. All three have to be there before
    // RefillSignalLists runs.
    if (m_pTransferSignals == nullptr)
        m_pTransferSignals = new CMorvexObjArray;
    if (m_pDeviceSignals == nullptr)
        m_pDeviceSignals = new CMorvexObjArray;
    if (m_pContainerLists == nullptr)
        m_pContainerLists = new CPFLContainerLists;
    RefillSignalLists();
    // The surface binds its context to the window, so without a window, or when the context cannot
    // be made, neither the file nor the viewport is set.
    if (m_pSurface && m_hWnd != nullptr && m_pSurface->CreateContext(this)) {
        m_pSurface->LoadSurfaceFileOfKind(CString(), 'B');
        CRect client;
        GetClientRect(&client);
        m_pSurface->SetViewport(client.Width(), client.Height());
    }
    BroadcastUpdate(FALSE, -1, -1, UPD_SIGNAL_VIEW_READY);
    if (m_hWnd != nullptr)
        SetFocus();
    m_bInitialised = TRUE;
    // Selector -1 passes the test for the active view in ReloadData, so the bars appear at once.
    ReloadData(-1);
}

// --- Commands -----------------------------------------------------------------------

void CPFL_View_Signals_Recall::OnSensorsCalibration()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs == nullptr)
        return;
    if (pDialogs->RunCalibration(0, CalibrationTemplate, nullptr, m_pFileObject, m_pInterval)) {
        // SendMessage returns only after the command has been handled, so the repaint asked for
        // next comes after the refresh.
        SendMessage(WM_COMMAND, kRefreshAnalyseCommand, 0);
        Invalidate(TRUE);
    }
}

void CPFL_View_Signals_Recall::OnUpdateSensorsCalibration(CCmdUI* pCmdUI)
{
    // Stays FALSE, and the command grey, while a device table or the file is missing. Otherwise
    // the file's sub-device leads to its device type, and that type to the feature flag.
    BOOL bFeature = FALSE;
    if (g_pMPA_DevicesSet != nullptr && g_pMPA_SubDevicesSet != nullptr && m_pFileObject != nullptr) {
        const CString strDeviceType = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_pFileObject->GetSubDeviceType());
        bFeature = g_pMPA_DevicesSet->GetDeviceFeature(strDeviceType, CMPA_DevicesSet::FeatureEnabled);
    }
    pCmdUI->Enable(bFeature);
}

void CPFL_View_Signals_Recall::OnSetup()
{
    OpenSetup(SetupPage);
}
