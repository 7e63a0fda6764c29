/*
 * Shows how one analysis module's values spread over its zones, as a column of percent per zone.
 * The chosen module is kept as a pointer and a type key, and GetStatModule looks it up in the
 * file's lists each time it is needed. GetUsableZones recounts the values, and CollectColumns
 * turns the counts into bar rectangles and caption places. OnDraw paints the grid and then calls
 * DrawBars and DrawHeader, which are empty at this level. For printing, PrintLayout swaps m_rcPlot
 * for a page rectangle, and OnDraw restores it at the end.
 */
#include "views/pages/amstat/CPFL_View_AMStat.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOID.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/AfxRes.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CAMStatPultBarLink.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CPFL_View_AMStat, CPFL_View)

BEGIN_MESSAGE_MAP(CPFL_View_AMStat, CPFL_View)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_SETUP, &CPFL_View_AMStat::OnSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_SETUP, &CPFL_View_AMStat::OnUpdateSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CPFL_View_AMStat::OnUpdatePrintCmd)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CPFL_View_AMStat::OnUpdatePrintPreviewCmd)
END_MESSAGE_MAP()

namespace {

// The search key for NextDescendant, which walks the file's module lists in this file's two
// lookups.
const CMOID kModuleLists(CMOPFL_AnalyseModules::TypeId, 0);
// The print layout's places, in screen pixels.
constexpr int kPrintPlotReserve = 126;
// The ranges strip starts at 86 and is 20 high, so it ends at 106, exactly where the plot begins.
constexpr int kPrintRangesTop = 86;
constexpr int kPrintPlotTop = 106;
// On a screen 900 high the plot takes 900 - 126 = 774 pixels and ends at 880, while the x axis
// starts at 878 and overlaps it by two.
constexpr int kPrintAxisXFromBottom = 22;
constexpr int kPrintRangesHeight = 20;
constexpr int kPrintAxisXHeight = 25;

} // namespace

CPFL_View_AMStat::CPFL_View_AMStat(ULONGLONG nDocumentKind) : CPFL_View(nDocumentKind, ViewType) {}

CPFL_View_AMStat::~CPFL_View_AMStat() = default;

// --- The module -----------------------------------------------------------------

void CPFL_View_AMStat::SetCurrentModule(CMOPFL_AnalyseModule* pModule)
{
    // The key is stored beside the pointer so that GetStatModule can find the same kind of module
    // again when the object itself is no longer in the file.
    m_pModule = pModule;
    m_strModuleKey = pModule != nullptr ? pModule->m_strModuleType : CString();
}

// Returns TRUE only if it has set a module. A choice that can still be found in the file is left
// alone.
BOOL CPFL_View_AMStat::ChooseFirstStatModule()
{
    if (GetStatModule() != nullptr || m_pFileObject == nullptr)
        return FALSE;
    // The first module switched on for this page, as the panel's grid opens
    // on its first row; one that has zones before one that has none.
    CMOPFL_AnalyseModule* pFirst = nullptr;
    for (CMorvexObj* pList = m_pFileObject->NextDescendant(&kModuleLists, -1, nullptr); pList != nullptr;
         pList = m_pFileObject->NextDescendant(&kModuleLists, -1, pList))
        for (int i = 0; i < pList->GetChildCount(); ++i) {
            auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i));
            if (pModule == nullptr || !pModule->m_bVisualAMStatActive)
                continue;
            if (pFirst == nullptr)
                pFirst = pModule;
            const CMOMVX_Zones* pZones = pModule->GetZones();
            // The first active module with zones and a valid range ends the search at once, even
            // if an active one without them came earlier.
            if (pZones != nullptr && pZones->GetChildCount() > 0 && pZones->HasValidRange(GetDocumentKind())) {
                SetCurrentModule(pModule);
                return TRUE;
            }
        }
    // No active module has usable zones, so the first active one is taken. If none is active,
    // pFirst is null, the old choice is cleared and the result is FALSE.
    SetCurrentModule(pFirst);
    return pFirst != nullptr;
}

CObject* CPFL_View_AMStat::GetCurrentModule()
{
    return GetStatModule();
}

// m_pModule is only compared here, not followed, so it may point to a module that has been
// deleted. The exact object wins wherever it stands in the lists; otherwise the first module with
// the same type key, upper and lower case being equal, takes its place.
CMOPFL_AnalyseModule* CPFL_View_AMStat::GetStatModule() const
{
    if (m_pModule == nullptr || m_pFileObject == nullptr)
        return nullptr;
    CMOPFL_AnalyseModule* pSameKey = nullptr;
    for (CMorvexObj* pList = m_pFileObject->NextDescendant(&kModuleLists, -1, nullptr); pList != nullptr;
         pList = m_pFileObject->NextDescendant(&kModuleLists, -1, pList))
        for (int i = 0; i < pList->GetChildCount(); ++i) {
            auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i));
            if (pModule == nullptr)
                continue;
            if (pModule == m_pModule)
                return pModule;
            if (pSameKey == nullptr && pModule->m_strModuleType.CompareNoCase(m_strModuleKey) == 0)
                pSameKey = pModule;
        }
    return pSameKey;
}

CMOAM* CPFL_View_AMStat::GetStatParameter() const
{
    const CMOPFL_AnalyseModule* pModule = GetStatModule();
    return pModule != nullptr ? dynamic_cast<CMOAM*>(pModule->GetParameter()) : nullptr;
}

// Returns null unless there are zones to draw. Callers get freshly counted zones, but each call
// runs through the module's values again.
CMOMVX_Zones* CPFL_View_AMStat::GetUsableZones() const
{
    CMOPFL_AnalyseModule* pModule = GetStatModule();
    CMOMVX_Zones* pZones = pModule != nullptr ? pModule->GetZones() : nullptr;
    if (pZones == nullptr)
        return nullptr;
    // Done before the checks below, so the zones are counted even when null is returned. The
    // method is const for the view, yet it changes the module's zone list.
    pZones->CountModuleValues(pModule->GetValues().GetData(), pModule->GetValueCount());
    // Every column width divides by the zone count: a list without zones
    // has no columns, whatever its ranges say.
    if (pZones->GetChildCount() == 0 || !pZones->HasValidRange(GetDocumentKind()))
        return nullptr;
    return pZones;
}

// --- Layout ---------------------------------------------------------------------

std::vector<AMStatColumn> CPFL_View_AMStat::CollectColumns() const
{
    // One entry per zone, in zone order. An empty zone keeps its entry with height 0 and empty
    // rectangles, so positions in the vector match zone indexes.
    std::vector<AMStatColumn> columns;
    const CMOMVX_Zones* pZones = GetUsableZones();
    const CMOPFL_AnalyseModule* pModule = GetStatModule();
    if (pZones == nullptr || pModule == nullptr)
        return columns;
    const int n = pZones->GetChildCount();
    const int nBottom = m_rcPlot.bottom;
    // Whole pixels per column; the division's remainder stays free at the right. DrawGrid uses the
    // same step, so its vertical lines fall on the column edges.
    const int w = (m_rcPlot.right - m_rcPlot.left - 2 * SideMargin) / n;
    const int nPlot = 10 * ((nBottom - m_rcPlot.top - TopMargin - BottomMargin) / 10);
    const int nTotal = pModule->GetValueCount();
    // Pixels per percent, as GetMaxY is the top of the percent scale. With a plot of 200 pixels
    // and a maximum of 50, the scale is 4.
    const double dScale = nPlot / (pZones->GetMaxY() - 0.0);
    for (int i = 0; i < n; ++i) {
        AMStatColumn column{i, pZones->GetZone(i)->GetHits(), 0.0, 0, CRect(), CPoint(), CPoint()};
        if (column.nCount > 0 && nTotal > 0) {
            // 30 hits among 120 values give 25.0. The divisor is the number of all values, so the
            // shares need not add up to 100.
            column.dShare = static_cast<double>(column.nCount) / nTotal * 100.0;
            // A share of 25.0 at 4 pixels per percent gives 101; the extra pixel keeps a very
            // small share visible.
            const int h = static_cast<int>(column.dShare * dScale) + 1;
            // The bar is w - 3 wide, so 4 is the smallest column width that leaves a pixel to
            // fill.
            if (h > 0 && w > 3) {
                column.nHeight = h;
                const int x = SideMargin + i * w;
                column.rcBar = CRect(x + 2, nBottom - BottomMargin - h, x + w - 1, nBottom - BottomMargin);
                // Both captions sit on the column's middle above the bar, the count 14 pixels
                // higher than the share.
                column.ptCount = CPoint(SideMargin + w / 2 + i * w, nBottom - h - 32);
                column.ptShare = CPoint(column.ptCount.x, nBottom - h - 18);
            }
        }
        columns.push_back(column);
    }
    return columns;
}

// While a page is printed, or before there is a window, the client area is of no use and m_rcPlot
// is the answer; otherwise the window is asked for its present size.
CRect CPFL_View_AMStat::GetLayoutRect() const
{
    if (m_bPrintLayout || m_hWnd == nullptr)
        return m_rcPlot;
    CRect client;
    GetClientRect(&client);
    return client;
}

CString CPFL_View_AMStat::FormatTitle() const
{
    const CMOPFL_AnalyseModule* pModule = GetStatModule();
    CString title;
    if (pModule != nullptr)
        title.Format("%s [%s]", pModule->m_strModuleName.GetString(), pModule->m_strUnit.GetString());
    return title;
}

// Empty if there is no module, parameter, usable zone list or average, so a caller can print the
// result without checks of its own.
CString CPFL_View_AMStat::FormatAverage() const
{
    const CMOPFL_AnalyseModule* pModule = GetStatModule();
    CMOAM* pParameter = GetStatParameter();
    if (pModule == nullptr || pParameter == nullptr || GetUsableZones() == nullptr || !pModule->HasAverage())
        return CString();
    // An average that is not finite gives an empty text rather than a number that means nothing.
    const double dAverage = pParameter->GetValue(AMV_AVERAGE);
    if (!std::isfinite(dAverage))
        return CString();
    CString value;
    pParameter->FormatValue(value, dAverage);
    CString text;
    text.Format("%s [%s]", value.GetString(), pModule->m_strUnit.GetString());
    return text;
}

CString CPFL_View_AMStat::FormatStrokeCount() const
{
    const CMOPFL_AnalyseModule* pModule = GetStatModule();
    const CMOMVX_Zones* pZones = GetUsableZones();
    if (pModule == nullptr || pZones == nullptr)
        return CString();
    CString strPeriodes;
    // If a table or the file is missing the name stays empty, and the text simply starts with "
    // nr.: ".
    if (g_pMPA_DevicesSet != nullptr && g_pMPA_SubDevicesSet != nullptr && m_pFileObject != nullptr)
        strPeriodes = g_pMPA_DevicesSet->GetPeriodesName(
            g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_pFileObject->GetSubDeviceType()));
    const int nNotValid = pZones->GetNonFiniteCount();
    CString text;
    // With 120 values, 3 of them not finite, the text ends in "nr.: 120 (Not valid periodes: 3)";
    // the 120 still includes those 3.
    if (nNotValid < 1)
        text.Format("%s nr.: %d", strPeriodes.GetString(), pModule->GetValueCount());
    else
        text.Format("%s nr.: %d (Not valid periodes: %d)", strPeriodes.GetString(), pModule->GetValueCount(),
                    nNotValid);
    return text;
}

// --- Painting -------------------------------------------------------------------

void CPFL_View_AMStat::OnDraw(CDC* pDC)
{
    CPFL_View::OnDraw(pDC);
    if (pDC == nullptr)
        return;
    // PrintLayout must come before all drawing, because it sets both the DC's scale and m_rcPlot.
    // Only the screen gets the white background.
    const BOOL bPrinting = pDC->IsPrinting();
    if (bPrinting)
        PrintLayout(pDC);
    else
        pDC->FillSolidRect(&m_rcPlot, RGB(255, 255, 255));
    const CMOPFL_AnalyseModule* pModule = GetStatModule();
    if (pModule != nullptr) {
        DrawGrid(pDC);
        // A printed page without a zone list has no columns and no header.
        if (!bPrinting || pModule->GetZones() != nullptr) {
            DrawBars(pDC);
            DrawHeader(pDC);
        }
    }
    // The screen's rectangle has to come back before the next screen paint or size query, so a
    // return added between PrintLayout and this point would leave the page's one in place. If
    // PrintLayout gave up early, the flag is not set and nothing is restored.
    if (m_bPrintLayout) {
        m_rcPlot = m_rcScreenPlot;
        m_bPrintLayout = FALSE;
    }
}

// Scales the page so that all drawing can go on in screen pixels, prints the header and the bars
// around the plot, and leaves the origin at the plot's corner for the drawing that follows in
// OnDraw.
void CPFL_View_AMStat::PrintLayout(CDC* pDC)
{
    const int nScreenWidth = DrawingState().nScreenWidth;
    const int nScreenHeight = DrawingState().nScreenHeight;
    const int nPageWidth = pDC->GetDeviceCaps(HORZRES);
    const int nPageHeight = pDC->GetDeviceCaps(VERTRES);
    if (nScreenWidth <= 0 || nScreenHeight <= 0 || nPageWidth <= 0 || nPageHeight <= 0) {
        // No screen paint yet: nothing to scale from.
        DrawPrintHeader(pDC);
        return;
    }
    // The smaller ratio makes the whole screen fit without distortion: for a screen of 1600 x 900
    // and a page of 4800 x 6600, the ratios are 3 and 7.33, so f is 3.
    const double f = std::min(static_cast<double>(nPageHeight) / nScreenHeight,
                              static_cast<double>(nPageWidth) / nScreenWidth);
    auto scaled = [f](int n) { return static_cast<int>(std::lround(n * f)); };
    // The mode must be set first, as GDI ignores extents in the fixed mapping modes.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(nScreenWidth, nScreenHeight);
    pDC->SetViewportExt(scaled(nScreenWidth), scaled(nScreenHeight));

    CPFL_Bar* pLeft = m_pFrame != nullptr ? m_pFrame->GetAMStatAxisYLeftBar() : nullptr;
    CPFL_Bar* pAxisX = m_pFrame != nullptr ? m_pFrame->GetAMStatAxisXBar() : nullptr;
    CPFL_Bar* pRanges = m_pFrame != nullptr ? m_pFrame->GetAMStatRangesBar() : nullptr;
    // A left bar that is not shown has width 0, and the plot takes over its room.
    const int nBarWidth = CPFL_Bar::ShownBarWidth(pLeft);
    const int nPlotHeight = nScreenHeight - kPrintPlotReserve;
    const int nPlotWidth = nScreenWidth - nBarWidth;
    // Saved before the flag and the new rectangle are set, since OnDraw restores from this copy.
    m_rcScreenPlot = m_rcPlot;
    m_bPrintLayout = TRUE;
    m_rcPlot = CRect(0, 0, nPlotWidth, nPlotHeight);

    DrawPrintHeader(pDC);
    if (CPFL_Bar::ShownBarHeight(pRanges) > 0) {
        // Viewport origins are in device units, hence scaled(), while each bar draws from 0, 0 in
        // screen pixels.
        pDC->SetViewportOrg(scaled(nBarWidth - 3), scaled(kPrintRangesTop));
        pRanges->DrawAxis(pDC, 0, 0, nPlotWidth, kPrintRangesHeight, -1);
    }
    if (nBarWidth > 0) {
        pDC->SetViewportOrg(0, scaled(kPrintPlotTop));
        pLeft->DrawAxis(pDC, 0, 0, nBarWidth, nPlotHeight, -1);
    }
    if (CPFL_Bar::ShownBarHeight(pAxisX) > 0) {
        pDC->SetViewportOrg(scaled(nBarWidth - 3), scaled(nScreenHeight - kPrintAxisXFromBottom));
        pAxisX->DrawAxis(pDC, 0, 0, nScreenWidth - nBarWidth, kPrintAxisXHeight, -1);
    }
    // With a bar 60 wide and f = 3 the plot's corner lies at 174, 318 on the page.
    pDC->SetViewportOrg(scaled(nBarWidth - 2), scaled(kPrintPlotTop));
}

// Draws GridDivisions + 1 level lines and one upright line on each side of every column. Without
// usable zones there is no grid at all.
void CPFL_View_AMStat::DrawGrid(CDC* pDC)
{
    const CMOMVX_Zones* pZones = GetUsableZones();
    if (pDC == nullptr || pZones == nullptr)
        return;
    // Width 0 keeps the lines one device pixel thin, on paper too, whatever the scale.
    CPen pen(PS_SOLID, 0, ::GetSysColor(COLOR_BTNFACE));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const CRect& rc = m_rcPlot;
    const int e = rc.bottom - (TopMargin + rc.top + BottomMargin);
    // Drawn only if the lines would be at least two pixels apart; closer ones would merge into a
    // grey area.
    if (e >= 2 * GridDivisions)
        for (int i = 0; i <= GridDivisions; ++i) {
            const int y = rc.bottom - BottomMargin - 1 - i * (e / GridDivisions);
            pDC->MoveTo(rc.left, y);
            pDC->LineTo(rc.right, y);
        }
    const int t = rc.right - (2 * SideMargin + rc.left);
    const int n = pZones->GetChildCount();
    // The same limit of two pixels for each column. n is not 0 here, because GetUsableZones
    // returns null for an empty list.
    if (t >= 2 * n)
        for (int k = 0; k <= n; ++k) {
            const int x = rc.left + SideMargin + k * (t / n);
            pDC->MoveTo(x, rc.top);
            pDC->LineTo(x, rc.bottom);
        }
    pDC->SelectObject(pOldPen);
}

// OnDraw calls both after the grid, so whatever they draw lies over its lines.
void CPFL_View_AMStat::DrawHeader(CDC*) {}
void CPFL_View_AMStat::DrawBars(CDC*) {}

// --- Messages -------------------------------------------------------------------

void CPFL_View_AMStat::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                   INT_PTR nValue5)
{
    // The base class sees every code; this page goes on only with those from UPD_SETUP_CHANGED to
    // UPD_ANALYSIS_TABLE_FILLED.
    CPFL_View::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode < UPD_SETUP_CHANGED || nCode > UPD_ANALYSIS_TABLE_FILLED)
        return;
    switch (nCode) {
    case UPD_ANALYSIS_MODE_CHANGED:
    case 403:
    case UPD_INTERVAL_SELECTED:
    case UPD_INTERVALS_EDITED:
        // These changes are sent on as UPD_AMSTAT_CHANGED, and the case for that code does the
        // reload and the repaint.
        BroadcastUpdate(FALSE, -1, -1, UPD_AMSTAT_CHANGED);
        break;
    case UPD_AMSTAT_CHANGED:
        ReloadData(-2);
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_SETUP_CHANGED:
    case UPD_VIEW_RESIZED:
    case 801:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_ANALYSIS_TABLE_FILLED:
        ReloadData(-2);
        break;
    default:
        break;
    }
    // Reached for each code within the range, also for those without a case of their own.
    FocusPultModules();
}

void CPFL_View_AMStat::FocusPultModules()
{
    // Other pages may be in front when a broadcast arrives, and the focus must not be pulled away
    // from them.
    if (GetActiveViewType() != ViewType)
        return;
    if (auto* pPult = dynamic_cast<CAMStatPultBarLink*>(m_pPultBar))
        pPult->FocusModuleList();
}

void CPFL_View_AMStat::OnSize(UINT nType, int cx, int cy)
{
    OnViewSize(nType, cx, cy);
}

void CPFL_View_AMStat::OnViewSize(UINT nType, int cx, int cy)
{
    CPFL_View::OnViewSize(nType, cx, cy);
    // Sizes that arrive before the page is set up leave the plot rectangle and the clip region
    // alone.
    if (!m_bInitialised)
        return;
    GetClientRect(&m_rcPlot);
    // The old region is released first, because the object can hold only one GDI handle.
    m_clipRegion.DeleteObject();
    m_clipRegion.CreateRectRgnIndirect(&m_rcPlot);
    // Sent after m_rcPlot is updated, so receivers that read the size find the new one; this page
    // repaints on that code.
    BroadcastUpdate(FALSE, -1, -1, UPD_VIEW_RESIZED);
}

// Copies the bars' switches from the parameter table into their m_shown flags. Both y axis bars
// follow the same key, so they appear and vanish together.
void CPFL_View_AMStat::ApplySetup()
{
    CPFL_View::ApplySetup();
    if (g_pMPA_ParametersSet == nullptr || m_pFrame == nullptr)
        return;
    auto showFrom = [](CPFL_Bar* pBar, LPCTSTR lpszKey) {
        if (pBar != nullptr)
            pBar->m_shown = g_pMPA_ParametersSet->GetParameterBool(lpszKey);
    };
    showFrom(m_pFrame->GetAMStatAxisXBar(), "Setup_AMStat_AxisXBar");
    showFrom(m_pFrame->GetAMStatAxisYLeftBar(), "Setup_AMStat_AxisYBar");
    showFrom(m_pFrame->GetAMStatAxisYRightBar(), "Setup_AMStat_AxisYBar");
    showFrom(m_pFrame->GetAMStatRangesBar(), "Setup_AMStat_RangesBar");
    showFrom(m_pFrame->GetAMStatPultBar(), "Setup_AMStat_PultBar");
}

void CPFL_View_AMStat::BindObjects()
{
    CPFL_View::BindObjects();
    // Reset to null when there is no frame, so the focus calls find no bar left from an earlier
    // binding.
    m_pPultBar = m_pFrame != nullptr ? m_pFrame->GetAMStatPultBar() : nullptr;
}

// The message handlers only pass on to the OnPage methods, which hold the behaviour.
void CPFL_View_AMStat::OnMouseMove(UINT nFlags, CPoint point) { OnPageMouseMove(nFlags, point); }
void CPFL_View_AMStat::OnRButtonDown(UINT nFlags, CPoint point) { OnPageRButtonDown(nFlags, point); }
void CPFL_View_AMStat::OnLButtonDown(UINT nFlags, CPoint point) { OnPageLButtonDown(nFlags, point); }
void CPFL_View_AMStat::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { OnPageKeyDown(nChar, nRepCnt, nFlags); }
void CPFL_View_AMStat::OnSetFocus(CWnd* pOldWnd) { OnPageSetFocus(pOldWnd); }

void CPFL_View_AMStat::OnPageMouseMove(UINT nFlags, CPoint point)
{
    // Another program's window over the page takes no hover.
    CChildFrameHost* pHost = CChildFrameHost::Get();
    CWnd* pMain = pHost != nullptr ? pHost->GetMainFrameWnd() : nullptr;
    // The main frame itself must be in front, so a dialog of this program stops the hover as well.
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr || pMain->GetSafeHwnd() != ::GetForegroundWindow())
        return;
    TrackMouseOverBars(nFlags, point.x, point.y);
}

void CPFL_View_AMStat::OnPageRButtonDown(UINT, CPoint point)
{
    CPoint screen = point;
    // The mouse message gives the point relative to this window, while the menu is placed by
    // screen coordinates.
    ClientToScreen(&screen);
    ShowContextMenu(screen);
    // Default hands the message being handled to the window procedure, here once the menu call has
    // returned.
    Default();
}

void CPFL_View_AMStat::OnPageLButtonDown(UINT, CPoint) { Default(); }
void CPFL_View_AMStat::OnPageKeyDown(UINT, UINT, UINT) { Default(); }

void CPFL_View_AMStat::OnSetup() {}
void CPFL_View_AMStat::OnUpdateSetup(CCmdUI*) {}

void CPFL_View_AMStat::OnPageSetFocus(CWnd*)
{
    // The default handling runs first, and then the focus is passed on to the bar's module list,
    // so the page does not keep it.
    Default();
    if (auto* pPult = dynamic_cast<CAMStatPultBarLink*>(m_pPultBar))
        pPult->FocusModuleList();
}

void CPFL_View_AMStat::OnUpdatePrint(CCmdUI* pCmdUI)
{
    // Printing is offered only while the chosen module, or one with its type key, is found in the
    // file; usable zones are not required.
    pCmdUI->Enable(GetStatModule() != nullptr);
}

void CPFL_View_AMStat::OnUpdatePrintPreview(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetStatModule() != nullptr);
}
