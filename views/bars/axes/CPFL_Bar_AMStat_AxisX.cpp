/*
 * Draws the horizontal scale of the statistics page as a pair of lines and a centred value at the
 * zone boundaries. DrawAxis measures the offsets first, then ticks and labels both take their x
 * positions from ZoneBoundaries, which keeps them aligned with each other. Broadcasts only
 * invalidate the window; the drawing happens in the next paint.
 */
#include "views/bars/axes/CPFL_Bar_AMStat_AxisX.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/BroadcastUpdate.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMStat_AxisX, CPFL_Bar_AMStat_Axis)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMStat_AxisX_Monitor, CPFL_Bar_AMStat_AxisX)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMStat_AxisX_Recall, CPFL_Bar_AMStat_AxisX)

CPFL_Bar_AMStat_AxisX::CPFL_Bar_AMStat_AxisX()
    : CPFL_Bar_AMStat_Axis(BarBit, ContextSubMenu, TRUE, ContentHeight)
{
}

void CPFL_Bar_AMStat_AxisX::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int)
{
    if (pDC == nullptr)
        return;
    // Must precede both drawing steps: ZoneBoundaries adds the m_nLeftOffset set here, and a stale
    // one would shift the scale sideways against the page.
    MeasureOffsets(pDC);
    DrawTicks(pDC, nLeft, nTop, nRight, nBottom);
    DrawLabels(pDC, nLeft, nTop, nRight, nBottom);
}

void CPFL_Bar_AMStat_AxisX::DrawTicks(CDC* pDC, int nLeft, int nTop, int, int)
{
    if (pDC == nullptr)
        return;
    for (int x : ZoneBoundaries(nLeft)) {
        // A white line directly left of the black one gives the tick an engraved look.
        Line(pDC, m_whitePen, x - 1, nTop + 2, x - 1, nTop + 7);
        Line(pDC, m_blackPen, x, nTop + 2, x, nTop + 7);
    }
}

std::vector<AMStatBarLabel> CPFL_Bar_AMStat_AxisX::CollectLabels(int nLeft, int nBottom) const
{
    std::vector<AMStatBarLabel> labels;
    const std::vector<int> xs = ZoneBoundaries(nLeft);
    const CMOMVX_Zones* pZones = GetUsableZones();
    if (xs.empty() || pZones == nullptr)
        return labels;
    const double dMin = pZones->GetMinX();
    const double dSpan = pZones->GetMaxX() - dMin;
    for (size_t k = 0; k < xs.size(); ++k) {
        // There is one boundary more than there are zones, so the first takes the start of zone 0
        // and boundary k the end of zone k - 1; with three zones, k = 3 reads zone 2.
        const double dFraction =
            k == 0 ? pZones->GetZone(0)->GetFrom() : pZones->GetZone(static_cast<int>(k) - 1)->GetTill();
        // Zone limits are fractions of the X range: with a range from 20 to 120, a limit of 0.25
        // is written as the value 45. The boundaries are evenly spaced in pixels even where the
        // zones differ in value width.
        labels.push_back({xs[k], nBottom - 15, FormatModuleValue(dMin + dFraction * dSpan)});
    }
    return labels;
}

void CPFL_Bar_AMStat_AxisX::DrawLabels(CDC* pDC, int nLeft, int, int, int nBottom)
{
    if (pDC == nullptr)
        return;
    // Without a usable shared font the text is written in the font already selected, and pOldFont
    // stays null so that nothing is restored.
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    for (const AMStatBarLabel& label : CollectLabels(nLeft, nBottom))
        pDC->TextOut(label.x, label.y, label.text);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_Bar_AMStat_AxisX::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                        INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_AMStat_Axis::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // A broadcast can arrive while the bar has no window, and Invalidate needs one.
    if (RepaintsOn(nCode, 101) && m_hWnd != nullptr)
        Invalidate(FALSE);
}
