/*
 * Shows the strokes of a file as dots, the value of one analysis module across and of another
 * upwards. ReloadPlots loads the plot definitions and chooses one in m_pPlot, LayoutPlot resolves
 * it into modules and plot sizes, and the drawing and hit methods read that layout, so a layout
 * has to follow a change of plot or size. Values become pixels in ValueOffset, by the axis range
 * and the amplitude divisor. Settings are changed by storing them and broadcasting;
 * ReactToBroadcast then lays out and repaints. Mouse input goes to the cross cursor on recall
 * pages, while the keyboard focus is handed on to the control panel.
 */
#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "session/AnalyseModuleValueRange.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPropertiesPaneLink.h"
#include "views/pages/CPageCrossCursorMouse.h"
#include "views/pages/CPageListCommands.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CPFL_View_AMXYplot, CPFL_View)

BEGIN_MESSAGE_MAP(CPFL_View_AMXYplot, CPFL_View)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_COMMAND_RANGE(ID_AMXYPLOT_ADD, ID_AMXYPLOT_COMMENT, &CPFL_View_AMXYplot::OnPlotCommandCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_AMXYPLOT_ADD, ID_AMXYPLOT_COMMENT, &CPFL_View_AMXYplot::OnUpdatePlotCommandCmd)
    ON_COMMAND_RANGE(ID_AMXYPLOT_AMPLITUDE_8, ID_AMXYPLOT_AMPLITUDE_1, &CPFL_View_AMXYplot::OnAmplitudeCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_AMXYPLOT_AMPLITUDE_8, ID_AMXYPLOT_AMPLITUDE_1,
                               &CPFL_View_AMXYplot::OnUpdateAmplitudeCmd)
    ON_COMMAND(ID_AMXYPLOT_Y_AUTO, &CPFL_View_AMXYplot::OnAxisAutorangeCmd)
    ON_UPDATE_COMMAND_UI(ID_AMXYPLOT_Y_AUTO, &CPFL_View_AMXYplot::OnUpdateAxisAutorangeCmd)
    ON_COMMAND(ID_AMXYPLOT_Y_ZONES, &CPFL_View_AMXYplot::OnAxisZonesRangeCmd)
    ON_UPDATE_COMMAND_UI(ID_AMXYPLOT_Y_ZONES, &CPFL_View_AMXYplot::OnUpdateAxisZonesRangeCmd)
    ON_COMMAND(ID_AMXYPLOT_SETUP, &CPFL_View_AMXYplot::OnPlotSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_AMXYPLOT_SETUP, &CPFL_View_AMXYplot::OnUpdatePlotSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CPFL_View_AMXYplot::OnUpdatePrintCmd)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CPFL_View_AMXYplot::OnUpdatePrintPreviewCmd)
END_MESSAGE_MAP()

namespace {

// The text of an axis label: name "Power" and unit "W" give "Power [W]", and an empty unit gives
// the name alone without brackets.
CString ModuleCaption(const CMOAnalyseModule& module)
{
    CString text;
    if (module.m_strUnit.IsEmpty())
        text = module.m_strModuleName;
    else
        text.Format("%s [%s]", module.m_strModuleName.GetString(), module.m_strUnit.GetString());
    return text;
}

// The shared small font, transparent, black, with the text alignment given;
// the old state comes back on destruction.
class CTextState {
public:
    // Callers may change colour and alignment while the object lives, as DrawLabels does, because
    // the destructor returns to the state found here. The DC must outlive the object.
    CTextState(CDC* pDC, UINT nAlign) : m_pDC(pDC)
    {
        m_pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
        m_nOldMode = pDC->SetBkMode(TRANSPARENT);
        m_nOldAlign = pDC->SetTextAlign(nAlign);
        m_crOld = pDC->SetTextColor(RGB(0, 0, 0));
    }
    ~CTextState()
    {
        m_pDC->SetTextColor(m_crOld);
        m_pDC->SetTextAlign(m_nOldAlign);
        m_pDC->SetBkMode(m_nOldMode);
        if (m_pOldFont != nullptr)
            m_pDC->SelectObject(m_pOldFont);
    }
    CTextState(const CTextState&) = delete;
    CTextState& operator=(const CTextState&) = delete;

private:
    CDC* m_pDC;
    CFont* m_pOldFont;
    int m_nOldMode;
    UINT m_nOldAlign;
    COLORREF m_crOld;
};

} // namespace

CPFL_View_AMXYplot::CPFL_View_AMXYplot(ULONGLONG nDocumentKind) : CPFL_View(nDocumentKind, PageType)
{
    // A stored mode other than 1 or 2 is ignored and the member keeps its initial value. The
    // amplitude is not read here but in ApplySetup.
    if (g_pMPA_ParametersSet != nullptr) {
        const int nMode = g_pMPA_ParametersSet->GetParameterInt("Setup_AMXYplot_AxisRange");
        if (nMode == 1 || nMode == 2)
            m_nAxisRangeMode = nMode;
    }
}

CPFL_View_AMXYplot::~CPFL_View_AMXYplot()
{
    // m_pPlot points at an entry of m_Plots, so it is dropped before the list is cleared.
    m_pPlot = nullptr;
    m_Plots.Clear();
}

// Returns the first entry with the ID, or null. The pointer holds until the list is loaded again;
// code that spans a reload has to keep the ID instead.
CAMXYplot* CPFL_View_AMXYplot::FindPlot(int nId) const
{
    for (int i = 0; i < m_Plots.GetCount(); ++i)
        if (m_Plots.GetAt(i)->m_nID == nId)
            return m_Plots.GetAt(i);
    return nullptr;
}

// Null without a panel, or when the panel does not implement the list interface; the callers here
// check for it or pass on that there is no list.
CAMXYplotListLink* CPFL_View_AMXYplot::GetPlotList() const
{
    return dynamic_cast<CAMXYplotListLink*>(m_pPultBar);
}

void CPFL_View_AMXYplot::FillPanelList()
{
    if (CAMXYplotListLink* pList = GetPlotList())
        pList->FillPlotList();
}

void CPFL_View_AMXYplot::ReloadPlots()
{
    // The list replaces its definitions: the current one is found again by its ID.
    const int nCurrent = m_pPlot != nullptr ? m_pPlot->m_nID : -1;
    // The chosen plot and the layout are both emptied before Load, because they refer to
    // definitions and modules of the old state.
    m_pPlot = nullptr;
    m_Layout.Layout(nullptr, nullptr, m_rcPlot);
    m_Plots.Load(m_pFileObject);
    // A plot found again stays chosen even if the file lacks its modules; the search below runs
    // when there was none or its ID is gone. With no match there either, m_pPlot stays null and
    // PaintShared draws no plot.
    if (nCurrent != -1)
        m_pPlot = FindPlot(nCurrent);
    // The page opens on the first plot of modules the file holds, as the
    // panel's list opens on its first row.
    for (int i = 0; i < m_Plots.GetCount() && m_pPlot == nullptr; ++i)
        if (m_Plots.GetAt(i)->HasXModule(m_pFileObject) && m_Plots.GetAt(i)->HasYModule(m_pFileObject))
            m_pPlot = m_Plots.GetAt(i);
    FillPanelList();
}

void CPFL_View_AMXYplot::ClearCrossCursor()
{
    // The pane is told when RemoveAll reports a change, so clearing an empty cursor causes no
    // update.
    if (m_pCross && m_pCross->RemoveAll())
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(nullptr);
}

void CPFL_View_AMXYplot::FocusPanel()
{
    if (m_pPultBar != nullptr && m_pPultBar->GetSafeHwnd() != nullptr)
        m_pPultBar->SetFocus();
}

void CPFL_View_AMXYplot::LayoutPlot()
{
    // The layout works from 0, 0 and not from the position of m_rcPlot: a plot from 10 to 410 is
    // laid out from 0 to 400. The drawing methods use the same origin.
    const RECT rc = {0, 0, m_rcPlot.right - m_rcPlot.left, m_rcPlot.bottom - m_rcPlot.top};
    m_Layout.Layout(m_pPlot, m_pFileObject, rc);
}

CMOAnalyseModule* CPFL_View_AMXYplot::GetXModule() const
{
    // The layout's item counts while a plot is chosen. The module is the one found at the last
    // LayoutPlot, so after a reload this is null until the layout has run again.
    const CAMXYplotItem* pItem = m_pPlot != nullptr ? m_Layout.GetItem() : nullptr;
    return pItem != nullptr ? pItem->m_pXModule : nullptr;
}

CMOAnalyseModule* CPFL_View_AMXYplot::GetYModule() const
{
    const CAMXYplotItem* pItem = m_pPlot != nullptr ? m_Layout.GetItem() : nullptr;
    return pItem != nullptr ? pItem->m_pYModule : nullptr;
}

// --- Settings -------------------------------------------------------------------------

void CPFL_View_AMXYplot::SetAmplitude(int nIndex)
{
    // Choosing the current step again ends here without a broadcast, and an index outside the four
    // table entries is refused before it can reach the table.
    if (nIndex == m_nAmplitudeIndex || nIndex < 0 || nIndex > 3)
        return;
    // Index and divisor change together: the menu check reads the index, ValueOffset the divisor.
    // The index is what gets stored.
    m_nAmplitudeIndex = nIndex;
    m_nAmplitudeDivisor = AMXYplotAmplitudeTable[static_cast<size_t>(nIndex)];
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMXYplot_Amplitude", nIndex);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMXYPLOT_AMPLITUDE, reinterpret_cast<INT_PTR>(m_pCross.get()));
}

void CPFL_View_AMXYplot::SetAxisRangeMode(int nMode)
{
    m_nAxisRangeMode = nMode;
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMXYplot_AxisRange", nMode);
    // Sends the code of a newly selected plot, not one of its own. Its reaction also clears the
    // cross cursor, which the amplitude code leaves in place; both axes get a new scale here.
    BroadcastUpdate(FALSE, -1, -1, UPD_AMXYPLOT_SELECTED);
}

void CPFL_View_AMXYplot::ApplySetup()
{
    CPFL_View::ApplySetup();
    if (g_pMPA_ParametersSet == nullptr)
        return;
    // A stored amplitude out of the table reads as /2, not as the first entry.
    const int nIndex = g_pMPA_ParametersSet->GetParameterInt("Setup_AMXYplot_Amplitude");
    // Stored values of 7 or -1 both become 1. The check has to come before the table lookup in the
    // next line.
    m_nAmplitudeIndex = nIndex >= 0 && nIndex <= 3 ? nIndex : 1;
    m_nAmplitudeDivisor = AMXYplotAmplitudeTable[static_cast<size_t>(m_nAmplitudeIndex)];
    // Uses the parameter set without a check of its own, so it may run only after the null test
    // above. A bar that is not bound is skipped.
    auto showFrom = [](CPFL_Bar* pBar, LPCTSTR lpszKey) {
        if (pBar != nullptr)
            pBar->m_shown = g_pMPA_ParametersSet->GetParameterBool(lpszKey);
    };
    showFrom(m_pAxisYLeftBar, "Setup_AMXYplot_AxisYLeftBar");
    showFrom(m_pAxisYRightBar, "Setup_AMXYplot_AxisYRightBar");
    showFrom(m_pAxisXBar, "Setup_AMXYplot_AxisXBar");
    showFrom(m_pPultBar, "Setup_AMXYplot_PultBar");
}

void CPFL_View_AMXYplot::BindObjects()
{
    CPFL_View::BindObjects();
    // Without a frame the bar pointers keep what they had.
    if (m_pFrame != nullptr) {
        m_pPultBar = m_pFrame->GetAMXYplotPultBar();
        m_pAxisXBar = m_pFrame->GetAMXYplotAxisXBar();
        m_pAxisYLeftBar = m_pFrame->GetAMXYplotAxisYLeftBar();
        m_pAxisYRightBar = m_pFrame->GetAMXYplotAxisYRightBar();
    }
    // Created once, so binding again keeps a cursor that is already placed.
    if (!m_pCross)
        m_pCross = std::make_unique<CCrossCursor>(2, this);
}

// --- Values to pixels -----------------------------------------------------------------

void CPFL_View_AMXYplot::GetModuleRange(const CMOAnalyseModule* pModule, double& dMaximum, double& dMinimum) const
{
    // Mind the order, maximum before minimum. A null module leaves 0 for both, an empty range that
    // ValueOffset turns into offset 0.
    dMaximum = 0.0;
    dMinimum = 0.0;
    if (pModule != nullptr)
        GetAnalyseModuleValueRange(m_nAxisRangeMode, pModule, dMaximum, dMinimum);
}

// Gives the distance in pixels from the axis. For the value 75 in a range of 50 to 150 on 200
// pixels, divisor 1 gives 50 and divisor 2 gives 25. The value itself must be finite, which
// StrokePoint and DrawDots check first: a NaN would get past the clamp and has no int to become.
int CPFL_View_AMXYplot::ValueOffset(double dValue, double dMinimum, double dMaximum, int nPixels) const
{
    const double dSpan = dMaximum - dMinimum;
    // No scale for an empty range: the dot lies on the axis.
    if (!(dSpan > 0.0) || !std::isfinite(dSpan))
        return 0;
    // The range test above also catches a NaN span, so the division here has a positive, finite
    // divisor. Truncation goes towards zero, 12.7 to 12 and -12.7 to -12, and the limits are
    // applied before the cast because a double beyond the range of int must not be cast.
    const double dOffset = (dValue - dMinimum) / m_nAmplitudeDivisor * (nPixels / dSpan);
    // Far outside the plot; kept within what a coordinate can carry.
    return static_cast<int>(std::clamp(std::trunc(dOffset), -1.0e6, 1.0e6));
}

// On FALSE the scale holds no more than width and height and must not be used. On TRUE both
// modules exist, which StrokePoint relies on when it reads their values without another check.
BOOL CPFL_View_AMXYplot::GetDotScale(CDotScale& scale) const
{
    const CMOAnalyseModule* pX = GetXModule();
    const CMOAnalyseModule* pY = GetYModule();
    scale.nWidth = m_Layout.GetPlotWidth();
    scale.nHeight = m_Layout.GetPlotHeight();
    if (pX == nullptr || pY == nullptr || scale.nWidth < 1 || scale.nHeight < 1)
        return FALSE;
    GetModuleRange(pX, scale.dXMaximum, scale.dXMinimum);
    GetModuleRange(pY, scale.dYMaximum, scale.dYMinimum);
    // The item cannot be null here: GetXModule returned a module, and it takes that from the item.
    const RECT& rc = m_Layout.GetItem()->m_rcPlot;
    scale.nLeft = rc.left + m_nLeftMargin + 1;
    scale.nBottom = rc.bottom - m_nBottomMargin;
    return TRUE;
}

// Pixels count downwards, so the vertical offset is subtracted: with the bottom at 300, an offset
// of 25 lands on 275. A value outside the range gives a point outside the plot area.
CPoint CPFL_View_AMXYplot::DotAt(const CDotScale& scale, double vx, double vy) const
{
    return CPoint(scale.nLeft + ValueOffset(vx, scale.dXMinimum, scale.dXMaximum, scale.nWidth),
                  scale.nBottom - ValueOffset(vy, scale.dYMinimum, scale.dYMaximum, scale.nHeight));
}

BOOL CPFL_View_AMXYplot::StrokePoint(int nStroke, CPoint& point) const
{
    CDotScale scale;
    if (nStroke < 0 || !GetDotScale(scale))
        return FALSE;
    const CMODoubleArray& xs = GetXModule()->GetValues();
    const CMODoubleArray& ys = GetYModule()->GetValues();
    // The two modules may hold different numbers of values; a stroke needs a finite value in both.
    // On FALSE the caller's point is left as it was.
    if (nStroke >= xs.GetSize() || nStroke >= ys.GetSize() || !std::isfinite(xs[nStroke]) ||
        !std::isfinite(ys[nStroke]))
        return FALSE;
    point = DotAt(scale, xs[nStroke], ys[nStroke]);
    return TRUE;
}

// --- Drawing --------------------------------------------------------------------------

void CPFL_View_AMXYplot::DrawMessage(CDC* pDC, int nWhich)
{
    if (pDC == nullptr)
        return;
    const int nWidth = m_rcPlot.Width();
    const int nHeight = m_rcPlot.Height();
    pDC->FillSolidRect(0, 0, nWidth, nHeight, RGB(255, 255, 255));
    CTextState text(pDC, TA_CENTER | TA_TOP);
    // 1 reports that no plot is defined, 0 that the file lacks the modules. Another number leaves
    // the area white, since the fill above has already run.
    if (nWhich == 1) {
        pDC->TextOut(nWidth / 2, nHeight / 2, "No Analyse module XYplot defined!");
    } else if (nWhich == 0) {
        pDC->TextOut(nWidth / 2, nHeight / 2 - 10, "Analyse modules for this graph are not activated!");
        pDC->TextOut(nWidth / 2, nHeight / 2 + 5, "This file holds none of its modules.");
    }
}

void CPFL_View_AMXYplot::DrawGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    pDC->FillSolidRect(nLeft, nTop, nRight - nLeft, nBottom - nTop, RGB(255, 255, 255));
    // The white ground is painted first, so the area is cleared even when there are no modules and
    // no lines follow.
    if (GetXModule() == nullptr)
        return;
    CPen face(PS_SOLID, 0, ::GetSysColor(COLOR_BTNFACE));
    CPen* pOldPen = pDC->SelectObject(&face);
    // Eleven lines enclose ten divisions. With nBottom 300, a margin of 20 and divisions of 25
    // they run from y = 279 up to y = 29. Below 20 pixels, or 2 for a division, the lines are left
    // out.
    if (m_Layout.GetPlotHeight() >= 20)
        for (int k = 0; k <= 10; ++k) {
            const int y = nBottom - m_nBottomMargin - 1 - k * m_Layout.GetYDivisionHeight();
            pDC->MoveTo(nLeft, y);
            pDC->LineTo(nRight, y);
        }
    if (m_Layout.GetPlotWidth() >= 20)
        for (int k = 0; k <= 10; ++k) {
            const int x = nLeft + m_nLeftMargin + k * m_Layout.GetXDivisionWidth();
            pDC->MoveTo(x, nTop);
            pDC->LineTo(x, nBottom);
        }
    // The local pen has to leave the DC before it is destroyed.
    pDC->SelectObject(pOldPen);
}

void CPFL_View_AMXYplot::DrawLabels(CDC* pDC)
{
    const CMOAnalyseModule* pX = GetXModule();
    const CMOAnalyseModule* pY = GetYModule();
    if (pX == nullptr || pY == nullptr)
        return;
    // The Y module's label goes to the top left and the X module's to the bottom right, in the
    // colours of their modules; the black this object sets is replaced at once but restored
    // properly at the end.
    CTextState text(pDC, TA_LEFT | TA_TOP);
    pDC->SetTextColor(static_cast<COLORREF>(pY->m_nColor));
    pDC->TextOut(3, 3, ModuleCaption(*pY));
    pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    pDC->SetTextColor(static_cast<COLORREF>(pX->m_nColor));
    pDC->TextOut(m_rcPlot.Width() - 3, m_rcPlot.Height() - 3, ModuleCaption(*pX));
}

// Draws nothing at this level. PaintShared ends with the grid and the labels, so the dots need
// their own call of DrawDots after it.
void CPFL_View_AMXYplot::DrawData(CDC*) {}

void CPFL_View_AMXYplot::DrawDots(CDC* pDC)
{
    CMOAnalyseModule* pX = GetXModule();
    CMOAnalyseModule* pY = GetYModule();
    CDotScale scale;
    if (pX == nullptr || pY == nullptr || !GetDotScale(scale))
        return;
    const CMODoubleArray& xs = pX->GetValues();
    const CMODoubleArray& ys = pY->GetValues();
    // The stroke number pairs the values, and the shorter list sets the end: 120 and 118 values
    // give at most 118 dots. Strokes with a value that is not finite are skipped in the loop, not
    // closed up, so the pairing holds.
    const int nStrokes = static_cast<int>(std::min(xs.GetSize(), ys.GetSize()));
    const COLORREF colour = static_cast<COLORREF>(pX->m_nColor);
    for (int i = 0; i < nStrokes; ++i)
        if (std::isfinite(xs[i]) && std::isfinite(ys[i]))
            DrawDot(pDC, DotAt(scale, xs[i], ys[i]), colour);
}
void CPFL_View_AMXYplot::ReservedPlotHook1() {}
void CPFL_View_AMXYplot::ReservedPlotHook2() {}

// Paints 2 by 2 pixels with the point at the lower left: 50, 80 covers x 50 to 51 and y 79 to 80.
// HighlightStroke places its ring around this block, so the two have to change together.
void CPFL_View_AMXYplot::DrawDot(CDC* pDC, const CPoint& point, COLORREF colour) const
{
    pDC->SetPixel(point.x, point.y - 1, colour);
    pDC->SetPixel(point.x, point.y, colour);
    pDC->SetPixel(point.x + 1, point.y - 1, colour);
    pDC->SetPixel(point.x + 1, point.y, colour);
}

void CPFL_View_AMXYplot::HighlightZoneRange(CDC* pDC, int nSide, int nFrom, int nTo)
{
    if (pDC == nullptr)
        return;
    CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&white);
    // XOR with white inverts the pixels, so a second call with the same numbers takes the frame
    // away again. Side 0 marks a band of heights across the full width, side 1 a band across the
    // full height; the null brush keeps the inside untouched.
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    if (nSide == 0)
        pDC->Rectangle(0, nFrom, m_rcPlot.Width(), nTo);
    else if (nSide == 1)
        pDC->Rectangle(nFrom, 0, nTo, m_rcPlot.Height());
    pDC->SelectObject(pOldBrush);
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldPen);
}

void CPFL_View_AMXYplot::HighlightStroke(CDC* pDC, int, int, int nStroke, int)
{
    CPoint point;
    if (pDC == nullptr || m_pPlot == nullptr || !StrokePoint(nStroke, point))
        return;
    // The dot is painted solid before the XOR mode is set, so it stays when a second call removes
    // the ring. StrokePoint has succeeded, so the X module exists.
    DrawDot(pDC, point, static_cast<COLORREF>(GetXModule()->m_nColor));
    CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&white);
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    // For the point 50, 80 the ring is bounded by 47, 76 and 55, 84, which centres it on the dot's
    // four pixels.
    pDC->Ellipse(point.x - 3, point.y - 4, point.x + 5, point.y + 4);
    pDC->SelectObject(pOldBrush);
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldPen);
}

// Returns TRUE when a plot was laid out and its grid and labels drawn, FALSE without a plot or DC.
// After printing, the DC keeps its scale and origin, so what a caller draws next falls into the
// same plot.
BOOL CPFL_View_AMXYplot::PaintShared(CDC* pDC)
{
    CPFL_View::OnDraw(pDC);
    if (m_pPlot == nullptr || pDC == nullptr)
        return FALSE;
    LayoutPlot();
    if (IsRecall())
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(CrossCursorToken());
    if (pDC->IsPrinting()) {
        // The page as the screen shows it, one scale both ways onto the sheet.
        const int nScreenWidth = DrawingState().nScreenWidth;
        const int nScreenHeight = DrawingState().nScreenHeight;
        const int nPageWidth = pDC->GetDeviceCaps(HORZRES);
        const int nPageHeight = pDC->GetDeviceCaps(VERTRES);
        if (nScreenWidth > 0 && nScreenHeight > 0 && nPageWidth > 0 && nPageHeight > 0) {
            // The smaller ratio wins so that both directions fit: a screen of 1920 by 1080 on a
            // page of 4800 by 6800 gives 2.5 and not 6.3, and the picture takes 4800 by 2700.
            const double s = std::min(static_cast<double>(nPageHeight) / nScreenHeight,
                                      static_cast<double>(nPageWidth) / nScreenWidth);
            auto scaled = [s](int n) { return static_cast<int>(std::lround(n * s)); };
            // Has to precede the two extents, which GDI ignores in the default mapping mode. From
            // here on drawing uses screen pixels, while viewport origins are device pixels and
            // therefore go through scaled.
            pDC->SetMapMode(MM_ANISOTROPIC);
            pDC->SetWindowExt(nScreenWidth, nScreenHeight);
            pDC->SetViewportExt(scaled(nScreenWidth), scaled(nScreenHeight));
            const int nLeftWidth = CPFL_Bar::ShownBarWidth(m_pAxisYLeftBar);
            const int nRightWidth = CPFL_Bar::ShownBarWidth(m_pAxisYRightBar);
            const int nPlotWidth = nScreenWidth - nLeftWidth - nRightWidth;
            const int nPlotHeight = nScreenHeight - 106;
            // Layout and drawing take their sizes from m_rcPlot, so it gets the printed size and
            // the layout runs a second time. For a screen height of 1080 the plot is 974 high and,
            // starting at 86, ends at 1060.
            m_rcPlot.SetRect(0, 0, nPlotWidth, nPlotHeight);
            LayoutPlot();
            // Drawn before the first move of the viewport origin, which the axis bars and the plot
            // then shift for themselves.
            DrawPrintHeader(pDC);
            if (nLeftWidth > 0) {
                pDC->SetViewportOrg(0, scaled(86));
                m_pAxisYLeftBar->DrawAxis(pDC, 0, 0, nLeftWidth, nPlotHeight, -1);
            }
            if (nRightWidth > 0) {
                pDC->SetViewportOrg(scaled(nLeftWidth + nPlotWidth), scaled(86));
                m_pAxisYRightBar->DrawAxis(pDC, 0, 0, nRightWidth, nPlotHeight, -1);
            }
            if (CPFL_Bar::ShownBarHeight(m_pAxisXBar) > 0) {
                pDC->SetViewportOrg(scaled(nLeftWidth - 3), scaled(nScreenHeight - 22));
                m_pAxisXBar->DrawAxis(pDC, 0, 0, nPlotWidth, 25, -1);
            }
            // Set last, so that the grid and the labels, which draw from 0, 0, land beside the
            // left axis and under the header.
            pDC->SetViewportOrg(scaled(nLeftWidth - 2), scaled(86));
        } else {
            DrawPrintHeader(pDC);
        }
    }
    DrawGrid(pDC, 0, 0, m_rcPlot.Width(), m_rcPlot.Height());
    DrawLabels(pDC);
    return TRUE;
}

void CPFL_View_AMXYplot::OnDraw(CDC* pDC)
{
    PaintShared(pDC);
}

// Null until a cursor is placed, so the pane gets the same null as from ClearCrossCursor.
CObject* CPFL_View_AMXYplot::CrossCursorToken() const
{
    // The pane carries the cursor as a pointer it never reads through.
    return m_pCross && m_pCross->CountPlaced() > 0 ? reinterpret_cast<CObject*>(m_pCross.get()) : nullptr;
}

// --- Messages -------------------------------------------------------------------------

void CPFL_View_AMXYplot::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                     INT_PTR nValue5)
{
    CPFL_View::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Codes outside this range are left to the base class, but the focus step below still runs for
    // them.
    if (nCode >= UPD_SETUP_CHANGED && nCode <= UPD_GOTO_STROKE)
        ReactToBroadcast(nCode);
    if (GetActiveViewType() == PageType)
        FocusPanel();
}

void CPFL_View_AMXYplot::ReactToBroadcast(int nCode)
{
    switch (nCode) {
    case UPD_ANALYSIS_MODE_CHANGED:
    case UPD_AMXYPLOTS_EDITED:
        // ReloadPlots leaves the layout empty, so LayoutPlot has to follow before anything asks
        // for the modules.
        ReloadPlots();
        LayoutPlot();
        ReloadData(-2);
        // Broadcasts can arrive while there is no window to invalidate. The background need not be
        // erased, since DrawGrid fills the plot white.
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_AMXYPLOT_SELECTED:
        // The cursor goes first, as it was placed on the plot or scale that is being replaced.
        ClearCrossCursor();
        LayoutPlot();
        ReloadData(-2);
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_SETUP_CHANGED:
    case 101:
    case UPD_VIEWS_REFRESH:
    case UPD_AMXYPLOT_AMPLITUDE:
    case 403:
    case 404:
    case 405:
    case UPD_VIEW_RESIZED:
    case 700:
    case 701:
    case 702:
    case 801:
        UpdateLayout();
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    default:
        break;
    }
}

void CPFL_View_AMXYplot::OnSize(UINT nType, int cx, int cy)
{
    OnViewSize(nType, cx, cy);
}

void CPFL_View_AMXYplot::OnViewSize(UINT nType, int cx, int cy)
{
    CPFL_View::OnViewSize(nType, cx, cy);
    if (m_pPFLDocument == nullptr && m_pFileObject == nullptr)
        return;
    // The base class has had the size by now, but a page being closed or not yet initialised
    // neither takes the new rectangle nor broadcasts.
    if (m_bClosing || !m_bInitialised)
        return;
    GetClientRect(&m_rcPlot);
    // A region object holds one handle, so the old one is deleted before a new one is created. The
    // broadcast comes after both, so receivers find the new rectangle.
    m_clipRegion.DeleteObject();
    m_clipRegion.CreateRectRgnIndirect(&m_rcPlot);
    BroadcastUpdate(FALSE, -1, -1, UPD_VIEW_RESIZED);
}

void CPFL_View_AMXYplot::OnPageMouseMove(UINT nFlags, CPoint point)
{
    // The cross cursor follows on recall pages; the bars are told of the mouse on the other pages
    // too.
    if (IsRecall())
        CPageCrossCursorMouse::Move(m_pCross.get(), GetPropertiesPane(), m_rcPlot, point, CrossCursorToken());
    TrackMouseOverBars(nFlags, point.x, point.y);
}

BOOL CPFL_View_AMXYplot::OnPageMouseWheel(UINT, short, CPoint)
{
    // Default passes on the message being handled with its original parameters, so the arguments
    // here are not needed.
    Default();
    return TRUE;
}

void CPFL_View_AMXYplot::OnPageKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CPFL_View_AMXYplot::OnPageLButtonUp(UINT, CPoint)
{
    Default();
    ::ReleaseCapture();
    m_bButtonDown = FALSE;
    // EndMove is TRUE when a cursor move was under way; then the pane gets the final values and
    // the focus goes back to the panel.
    if (IsRecall() && m_pCross && m_pCross->EndMove()) {
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(CrossCursorToken());
        FocusPanel();
    }
}

void CPFL_View_AMXYplot::OnPageLButtonDown(UINT, CPoint point)
{
    Default();
    SetFocus();
    // Capture brings the button release here even when the mouse has left the window;
    // OnPageLButtonUp gives it back.
    SetCapture();
    m_bButtonDown = TRUE;
    if (IsRecall() && m_pCross)
        m_pCross->BeginMove(point.x, point.y, TRUE);
}

void CPFL_View_AMXYplot::OnPageRButtonDown(UINT, CPoint point)
{
    // With a cursor placed, the right button removes it and opens no menu; the next click gets the
    // menu.
    if (IsRecall() && m_pCross && m_pCross->CountPlaced() > 0) {
        ClearCrossCursor();
        ::ReleaseCapture();
        return;
    }
    CPoint screen = point;
    // The context menu is placed in screen coordinates, the message brings client ones.
    ClientToScreen(&screen);
    ShowContextMenu(screen);
    Default();
}

BOOL CPFL_View_AMXYplot::OnPageSetCursor(CWnd*, UINT, UINT)
{
    // A null cursor is passed on pages that are not recalled or not initialised yet. TRUE ends the
    // message, so the window class's cursor is not set over this one.
    CPageCrossCursorMouse::SetCursorAt(IsRecall() && m_bInitialised ? m_pCross.get() : nullptr,
                                       CPageCrossCursorMouse::CursorIn(*this), CrossingCursorId, VerticalCursorId,
                                       HorizontalCursorId);
    return TRUE;
}

void CPFL_View_AMXYplot::OnPageLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CPFL_View_AMXYplot::OnPageTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerCursorFollow) {
        // Makes the timer run once: it is stopped first, then a mouse move is replayed at the
        // present position.
        KillTimer(TimerCursorFollow);
        OnPageMouseMove(0, CPageCrossCursorMouse::CursorIn(*this));
        return;
    }
    Default();
}

void CPFL_View_AMXYplot::OnPageSetFocus(CWnd*)
{
    Default();
    // A click on the plot also ends up here through SetFocus, so the panel has the keyboard
    // afterwards.
    FocusPanel();
}

// --- Commands -------------------------------------------------------------------------

void CPFL_View_AMXYplot::OnPlotCommand(UINT nId)
{
    // The entries follow the order of the command IDs, from ID_AMXYPLOT_ADD to
    // ID_AMXYPLOT_COMMENT; a new command has to go into the same place in both.
    static void (CAMXYplotListLink::*const actions[CPageListCommands::CommandCount])() = {
        &CAMXYplotListLink::AddPlot, &CAMXYplotListLink::EditSelectedPlot, &CAMXYplotListLink::DeleteSelectedPlot,
        &CAMXYplotListLink::DeleteAllPlots, &CAMXYplotListLink::EditPlotComment};
    CPageListCommands(ID_AMXYPLOT_ADD).Run(nId, GetPlotList(), actions);
}

void CPFL_View_AMXYplot::OnUpdatePlotCommand(CCmdUI* pCmdUI)
{
    const CAMXYplotListLink* pList = GetPlotList();
    // A missing list counts as no rows and no selection.
    CPageListCommands(ID_AMXYPLOT_ADD).Update(pCmdUI, pList != nullptr, pList != nullptr ? pList->GetSelectedPlotCount() : 0,
                                         pList != nullptr ? pList->GetPlotRowCount() : 0);
}

void CPFL_View_AMXYplot::OnAmplitude(UINT nId)
{
    // The IDs run against the index: ID_AMXYPLOT_AMPLITUDE_1 gives 0 and the ID before it 1.
    // OnUpdateAmplitude uses the same formula for the check mark, and SetAmplitude refuses a
    // result above 3.
    SetAmplitude(static_cast<int>(ID_AMXYPLOT_AMPLITUDE_1 - nId));
}

void CPFL_View_AMXYplot::OnUpdateAmplitude(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(static_cast<int>(ID_AMXYPLOT_AMPLITUDE_1 - pCmdUI->m_nID) == m_nAmplitudeIndex);
}

void CPFL_View_AMXYplot::OnAxisAutorange() { SetAxisRangeMode(1); }
void CPFL_View_AMXYplot::OnUpdateAxisAutorange(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nAxisRangeMode == 1); }
void CPFL_View_AMXYplot::OnAxisZonesRange() { SetAxisRangeMode(2); }
void CPFL_View_AMXYplot::OnUpdateAxisZonesRange(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nAxisRangeMode == 2); }
void CPFL_View_AMXYplot::OnPlotSetup() { OpenSetup(SetupPage); }
void CPFL_View_AMXYplot::OnUpdatePlotSetup(CCmdUI*) {}
// Printing needs a chosen plot, because PaintShared returns early without one.
void CPFL_View_AMXYplot::OnUpdatePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pPlot != nullptr); }
void CPFL_View_AMXYplot::OnUpdatePrintPreview(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pPlot != nullptr); }

// The message handlers from here on just forward to the OnPage methods. Default still works there,
// as the message is still the current one.
void CPFL_View_AMXYplot::OnMouseMove(UINT nFlags, CPoint point) { OnPageMouseMove(nFlags, point); }
BOOL CPFL_View_AMXYplot::OnMouseWheel(UINT nFlags, short zDelta, CPoint point) { return OnPageMouseWheel(nFlags, zDelta, point); }
void CPFL_View_AMXYplot::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { OnPageKeyDown(nChar, nRepCnt, nFlags); }
void CPFL_View_AMXYplot::OnLButtonUp(UINT nFlags, CPoint point) { OnPageLButtonUp(nFlags, point); }
void CPFL_View_AMXYplot::OnLButtonDown(UINT nFlags, CPoint point) { OnPageLButtonDown(nFlags, point); }
void CPFL_View_AMXYplot::OnRButtonDown(UINT nFlags, CPoint point) { OnPageRButtonDown(nFlags, point); }
BOOL CPFL_View_AMXYplot::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return OnPageSetCursor(pWnd, nHitTest, message); }
void CPFL_View_AMXYplot::OnLButtonDblClk(UINT nFlags, CPoint point) { OnPageLButtonDblClk(nFlags, point); }
void CPFL_View_AMXYplot::OnTimer(UINT_PTR nIDEvent) { OnPageTimer(nIDEvent); }
void CPFL_View_AMXYplot::OnSetFocus(CWnd* pOldWnd) { OnPageSetFocus(pOldWnd); }
