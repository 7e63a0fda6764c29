/*
 * Draws the vertical percent scale for both sides, with m_bLeft choosing the edge and the text
 * alignment. DrawAxis fixes the bottom reserve first; DrawTicks and CollectLabels then count rows
 * upwards from the same baseline with the same RowStep, so a change to one position formula needs
 * the matching change in the other. A RowStep of 0 suppresses the ticks, the labels and the unit
 * alike.
 */
#include "views/bars/axes/CPFL_Bar_AMStat_AxisY.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "views/pages/amstat/CPFL_View_AMStat.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMStat_AxisY, CPFL_Bar_AMStat_Axis)

namespace {

constexpr int N = CPFL_View_AMStat::GridDivisions;
constexpr int B = CPFL_View_AMStat::BottomMargin;

} // namespace

CPFL_Bar_AMStat_AxisY::CPFL_Bar_AMStat_AxisY(BOOL bLeft)
    : CPFL_Bar_AMStat_Axis(BarBit, ContextSubMenu, FALSE, ContentWidth), m_bLeft(bLeft)
{
}

int CPFL_Bar_AMStat_AxisY::RowStep() const
{
    const int H = LayoutHeight();
    // The height test makes the step at least 2 pixels, which leaves room for a tick's white and
    // black rows. Division drops the remainder: were N 10, a height of 207 would give a step of 20
    // and a top tick 200 pixels above the baseline.
    return GetUsableZones() != nullptr && H >= 2 * N ? H / N : 0;
}

void CPFL_Bar_AMStat_AxisY::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int)
{
    if (pDC == nullptr)
        return;
    MeasureOffsets(pDC);
    // MeasureOffsets has just set the reserve to 0, so this has to follow it; a printout keeps the
    // 0 and measures from nBottom alone.
    if (!pDC->IsPrinting())
        m_nBottomReserve = PageBottomReserve(GetStatPage(), nBottom);
    DrawTicks(pDC, nLeft, nTop, nRight, nBottom);
    DrawLabels(pDC, nLeft, nTop, nRight, nBottom);
}

void CPFL_Bar_AMStat_AxisY::DrawTicks(CDC* pDC, int nLeft, int, int nRight, int nBottom)
{
    const int r = RowStep();
    if (pDC == nullptr || r == 0)
        return;
    // Towards the page: the left bar's ticks at its right edge, the right
    // bar's at its left.
    const int xFrom = m_bLeft ? nRight - 7 : nLeft + 2;
    // Both sides get a tick 5 units long, kept 2 units off the bar's edge.
    const int xTo = m_bLeft ? nRight - 2 : nLeft + 7;
    for (int k = 0; k <= N; ++k) {
        // With a reserve of 0 and r = 20, tick k = 3 lies 60 pixels above tick 0.
        const int y = nBottom - m_nBottomReserve - B - 1 - k * r;
        Line(pDC, m_whitePen, xFrom, y - 1, xTo, y - 1);
        Line(pDC, m_blackPen, xFrom, y, xTo, y);
    }
}

std::vector<AMStatBarLabel> CPFL_Bar_AMStat_AxisY::CollectLabels(int nLeft, int nTop, int nRight, int nBottom) const
{
    std::vector<AMStatBarLabel> labels;
    const int r = RowStep();
    const CMOMVX_Zones* pZones = GetUsableZones();
    if (r == 0 || pZones == nullptr)
        return labels;
    const double dStep = (pZones->GetMaxY() - pZones->GetMinY()) / N;
    const int x = m_bLeft ? nRight - 10 : nLeft + 10;
    for (int k = 0; k <= N; ++k) {
        CString text;
        text.Format("%.1f", k * dStep);
        // The text's top is 6 pixels above its tick, since y is subtracted by 7 here and by 1 in
        // DrawTicks; with TA_TOP this sets the number beside the tick rather than below it.
        labels.push_back({x, nBottom - m_nBottomReserve - B - 7 - k * r, text});
    }
    // The unit hangs from the top of the bar, independent of the row step and the reserve.
    labels.push_back({x, nTop + 20, "[%]"});
    return labels;
}

void CPFL_Bar_AMStat_AxisY::DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    if (pDC == nullptr)
        return;
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Numbers are aligned on the edge facing the page, so longer ones grow away from the ticks.
    const UINT nOldAlign = pDC->SetTextAlign((m_bLeft ? TA_RIGHT : TA_LEFT) | TA_TOP);
    for (const AMStatBarLabel& label : CollectLabels(nLeft, nTop, nRight, nBottom))
        pDC->TextOut(label.x, label.y, label.text);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}
