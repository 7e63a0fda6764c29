#include "views/bars/axes/CPFL_Bar_AMXYplot_AxisYLeft.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "session/CMOAnalyseModule.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CPFL_Bar_AMXYplot_AxisYLeft, CPFL_Bar_AMXYplot_Axis)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMXYplot_AxisYLeft_Monitor, CPFL_Bar_AMXYplot_AxisYLeft)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMXYplot_AxisYLeft_Recall, CPFL_Bar_AMXYplot_AxisYLeft)

CPFL_Bar_AMXYplot_AxisYLeft::CPFL_Bar_AMXYplot_AxisYLeft(BOOL bRecall)
    : CPFL_Bar_AMXYplot_Axis(BarBit, bRecall ? RecallContextSubMenu : MonitorContextSubMenu, FALSE, ContentWidth,
                             bRecall, 0)
{
}
CPFL_Bar_AMXYplot_AxisYLeft_Monitor::CPFL_Bar_AMXYplot_AxisYLeft_Monitor() : CPFL_Bar_AMXYplot_AxisYLeft(FALSE) {}
CPFL_Bar_AMXYplot_AxisYLeft_Recall::CPFL_Bar_AMXYplot_AxisYLeft_Recall() : CPFL_Bar_AMXYplot_AxisYLeft(TRUE) {}

CMOAnalyseModule* CPFL_Bar_AMXYplot_AxisYLeft::GetAxisModule() const
{
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    return pPage != nullptr ? pPage->GetYModule() : nullptr;
}

void CPFL_Bar_AMXYplot_AxisYLeft::MeasureOffsets(BOOL bPrinting)
{
    m_nBottomReserve = bPrinting ? 0 : IntervalsBarReserve();
}

int CPFL_Bar_AMXYplot_AxisYLeft::ZeroLine(int nBottom) const
{
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    return nBottom - m_nBottomReserve - (pPage != nullptr ? pPage->m_nBottomMargin : 0) - 1;
}

void CPFL_Bar_AMXYplot_AxisYLeft::DrawTicks(CDC* pDC, int, int, int nRight, int nBottom)
{
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    if (pPage == nullptr || pPage->GetLayout().GetPlotHeight() < 20)
        return;
    for (int k = 0; k <= 10; ++k) {
        const int y = ZeroLine(nBottom) - k * pPage->GetLayout().GetYDivisionHeight();
        Line(pDC, m_whitePen, nRight - 1, y - 1, nRight - 5, y - 1);
        Line(pDC, m_blackPen, nRight - 1, y, nRight - 5, y);
    }
}

void CPFL_Bar_AMXYplot_AxisYLeft::DrawLabels(CDC* pDC, int, int, int nRight, int nBottom)
{
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    const CMOAnalyseModule* pModule = GetAxisModule();
    if (pPage == nullptr || pModule == nullptr || pPage->GetLayout().GetPlotHeight() <= 19)
        return;
    double dMinimum = 0.0;
    double dMaximum = 0.0;
    GetRange(pModule, dMinimum, dMaximum);
    const double dStep = (dMaximum - dMinimum) / 10.0;
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const UINT nOldAlign = pDC->SetTextAlign(TA_TOP | TA_RIGHT);
    int nLast = -100;
    for (int k = 0; k <= 10; ++k) {
        const int y = ZeroLine(nBottom) - 7 - k * pPage->GetLayout().GetYDivisionHeight();
        WriteLabel(pDC, y, nRight - 7, y, pModule->FormatValue(pPage->m_nAmplitudeDivisor * dStep * k + dMinimum),
                   LabelGap, nLast);
    }
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_Bar_AMXYplot_AxisYLeft::DrawZones(CDC* pDC, int, int, int nRight, int nBottom)
{
    ResetContent();
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    const CMOAnalyseModule* pModule = GetAxisModule();
    const CMOMVX_Zones* pZones = pModule != nullptr ? pModule->GetZones() : nullptr;
    double dMinimum = 0.0;
    double dMaximum = 0.0;
    // No strips without a scale to place them on.
    if (pPage == nullptr || pZones == nullptr || pZones->GetZoneNumber() == 0 ||
        pPage->GetLayout().GetPlotHeight() <= 0 || !GetRange(pModule, dMinimum, dMaximum))
        return;
    const double dScale = pPage->GetLayout().GetPlotHeight() / (dMaximum - dMinimum);
    auto yOf = [&](double f) {
        const double v = pZones->GetMinX() + f * (pZones->GetMaxX() - pZones->GetMinX());
        const double d = std::clamp(std::trunc((v - dMinimum) / pPage->m_nAmplitudeDivisor * dScale), -1e6, 1e6);
        return std::clamp<int>(ZeroLine(nBottom) - static_cast<int>(d), 10, nBottom);
    };
    m_ZoneRects = std::make_unique<std::vector<CRect>>();
    for (int z = 0; z < pZones->GetZoneNumber(); ++z) {
        const CMOMVX_Zone* pZone = pZones->GetZone(z);
        const CRect strip(nRight - 4, yOf(pZone->GetTill()), nRight, yOf(pZone->GetFrom()));
        pDC->FillSolidRect(&strip, static_cast<COLORREF>(pZone->GetColor()));
        m_ZoneRects->push_back(strip);
    }
}
