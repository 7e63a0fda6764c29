#include "views/bars/axes/CPFL_Bar_AMXYplot_AxisX.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "session/CMOAnalyseModule.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CPFL_Bar_AMXYplot_AxisX, CPFL_Bar_AMXYplot_Axis)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMXYplot_AxisX_Monitor, CPFL_Bar_AMXYplot_AxisX)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMXYplot_AxisX_Recall, CPFL_Bar_AMXYplot_AxisX)

CPFL_Bar_AMXYplot_AxisX::CPFL_Bar_AMXYplot_AxisX(BOOL bRecall)
    : CPFL_Bar_AMXYplot_Axis(BarBit, bRecall ? RecallContextSubMenu : MonitorContextSubMenu, TRUE, ContentHeight,
                             bRecall, 1)
{
}
CPFL_Bar_AMXYplot_AxisX_Monitor::CPFL_Bar_AMXYplot_AxisX_Monitor() : CPFL_Bar_AMXYplot_AxisX(FALSE) {}
CPFL_Bar_AMXYplot_AxisX_Recall::CPFL_Bar_AMXYplot_AxisX_Recall() : CPFL_Bar_AMXYplot_AxisX(TRUE) {}

CMOAnalyseModule* CPFL_Bar_AMXYplot_AxisX::GetAxisModule() const
{
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    return pPage != nullptr ? pPage->GetXModule() : nullptr;
}

void CPFL_Bar_AMXYplot_AxisX::MeasureOffsets(BOOL bPrinting)
{
    // On paper the page places the bar beside the left scale itself.
    m_nLeftOffset = bPrinting ? 0 : ShownBarWidth(m_frame->GetAMXYplotAxisYLeftBar());
    m_nRightOffset = bPrinting ? 0 : ShownBarWidth(m_frame->GetAMXYplotAxisYRightBar());
}

CRect CPFL_Bar_AMXYplot_AxisX::Area(int nLeft, int nTop, int nRight, int nBottom, BOOL bPrinting) const
{
    if (bPrinting)
        return CRect(nLeft, nTop, nRight, nBottom);
    return CRect(nLeft + m_nLeftOffset, nTop + 2, nRight - m_nRightOffset, nBottom - 3);
}

void CPFL_Bar_AMXYplot_AxisX::DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    if (pPage == nullptr || pPage->GetLayout().GetPlotWidth() < 20)
        return;
    const CRect area = Area(nLeft, nTop, nRight, nBottom, pDC->IsPrinting());
    for (int k = 0; k <= 10; ++k) {
        const int x = area.left + pPage->m_nLeftMargin + 1 + k * pPage->GetLayout().GetXDivisionWidth();
        // Black beside white: the tick looks engraved.
        Line(pDC, m_blackPen, x, area.top, x, area.top + 5);
        Line(pDC, m_whitePen, x + 1, area.top, x + 1, area.top + 5);
    }
}

void CPFL_Bar_AMXYplot_AxisX::DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    const CMOAnalyseModule* pModule = GetAxisModule();
    if (pPage == nullptr || pModule == nullptr || pPage->GetLayout().GetPlotWidth() <= 19)
        return;
    double dMinimum = 0.0;
    double dMaximum = 0.0;
    GetRange(pModule, dMinimum, dMaximum);
    const double dStep = (dMaximum - dMinimum) / 10.0;
    const CRect area = Area(nLeft, nTop, nRight, nBottom, pDC->IsPrinting());
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const UINT nOldAlign = pDC->SetTextAlign(TA_TOP | TA_CENTER);
    int nLast = -100;
    for (int k = 0; k <= 10; ++k) {
        const int x = area.left + pPage->m_nLeftMargin + 2 + k * pPage->GetLayout().GetXDivisionWidth();
        WriteLabel(pDC, x, x, area.top + 7, pModule->FormatValue(pPage->m_nAmplitudeDivisor * dStep * k + dMinimum),
                   LabelGap, nLast);
    }
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_Bar_AMXYplot_AxisX::DrawZones(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    ResetContent();
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    const CMOAnalyseModule* pModule = GetAxisModule();
    const CMOMVX_Zones* pZones = pModule != nullptr ? pModule->GetZones() : nullptr;
    double dMinimum = 0.0;
    double dMaximum = 0.0;
    // No strips without a scale to place them on.
    if (pPage == nullptr || pZones == nullptr || pZones->GetZoneNumber() == 0 ||
        pPage->GetLayout().GetPlotWidth() <= 0 || !GetRange(pModule, dMinimum, dMaximum))
        return;
    const CRect area = Area(nLeft, nTop, nRight, nBottom, pDC->IsPrinting());
    const double dScale = pPage->GetLayout().GetPlotWidth() / (dMaximum - dMinimum);
    auto xOf = [&](double f) {
        const double v = pZones->GetMinX() + f * (pZones->GetMaxX() - pZones->GetMinX());
        const double d = std::clamp(std::trunc((v - dMinimum) / pPage->m_nAmplitudeDivisor * dScale), -1e6, 1e6);
        return std::clamp<int>(pPage->m_nLeftMargin + static_cast<int>(d) + area.left + 3, area.left, area.right);
    };
    m_ZoneRects = std::make_unique<std::vector<CRect>>();
    for (int z = 0; z < pZones->GetZoneNumber(); ++z) {
        const CMOMVX_Zone* pZone = pZones->GetZone(z);
        const CRect strip(xOf(pZone->GetFrom()), area.top, xOf(pZone->GetTill()), area.top + 5);
        pDC->FillSolidRect(&strip, static_cast<COLORREF>(pZone->GetColor()));
        m_ZoneRects->push_back(strip);
    }
}
