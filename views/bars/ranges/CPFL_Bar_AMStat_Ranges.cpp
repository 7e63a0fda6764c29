/*
 * Draws the zone strip in two passes, colours and then names, after DrawAxis has measured the
 * offsets. Both passes take their x positions from ZoneBoundaries, and zone k belongs to the
 * column between boundaries k and k + 1. With fewer than two boundaries or no usable zones,
 * nothing is drawn.
 */
#include "views/bars/ranges/CPFL_Bar_AMStat_Ranges.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/BroadcastUpdate.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMStat_Ranges, CPFL_Bar_AMStat_Axis)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMStat_Ranges_Monitor, CPFL_Bar_AMStat_Ranges)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMStat_Ranges_Recall, CPFL_Bar_AMStat_Ranges)

CPFL_Bar_AMStat_Ranges::CPFL_Bar_AMStat_Ranges() : CPFL_Bar_AMStat_Axis(BarBit, 0, TRUE, ContentHeight) {}

void CPFL_Bar_AMStat_Ranges::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int)
{
    if (pDC == nullptr)
        return;
    MeasureOffsets(pDC);
    DrawZoneColours(pDC, nLeft, nTop, nRight, nBottom);
    DrawZoneNames(pDC, nLeft, nTop, nRight, nBottom);
}

void CPFL_Bar_AMStat_Ranges::DrawZoneColours(CDC* pDC, int nLeft, int nTop, int, int)
{
    const std::vector<int> xs = ZoneBoundaries(nLeft);
    const CMOMVX_Zones* pZones = GetUsableZones();
    if (pDC == nullptr || xs.size() < 2 || pZones == nullptr)
        return;
    for (int x : xs)
        Line(pDC, m_blackPen, x, nTop + 2, x, nTop + 17);
    // The first column's width stands for all of them, so the columns are taken as equally wide.
    // With boundaries at 100 and 140 the block fills x 102 to 138, clear of the tick lines at both
    // ends.
    const int s = xs[1] - xs[0];
    for (size_t k = 0; k + 1 < xs.size(); ++k)
        pDC->FillSolidRect(CRect(xs[k] + 2, 2, xs[k] + s - 1, 6), pZones->GetZone(static_cast<int>(k))->GetColor());
}

std::vector<AMStatBarLabel> CPFL_Bar_AMStat_Ranges::CollectNames(CDC* pDC, int nLeft, int nBottom) const
{
    std::vector<AMStatBarLabel> names;
    const std::vector<int> xs = ZoneBoundaries(nLeft);
    const CMOMVX_Zones* pZones = GetUsableZones();
    if (pDC == nullptr || xs.size() < 2 || pZones == nullptr)
        return names;
    const int s = xs[1] - xs[0];
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        const CString name = pZones->GetZone(static_cast<int>(k))->GetName();
        // A name is left out unless it is more than 2 pixels narrower than its column: at a width
        // of 40, a 37 pixel name is kept and a 38 pixel one dropped. The stored x is the column's
        // centre, which relies on the TA_CENTER set in DrawZoneNames.
        if (pDC->GetTextExtent(name).cx + 2 < s)
            names.push_back({xs[k] + s / 2, nBottom - 12, name});
    }
    return names;
}

void CPFL_Bar_AMStat_Ranges::DrawZoneNames(CDC* pDC, int nLeft, int, int, int nBottom)
{
    if (pDC == nullptr)
        return;
    // The font has to be selected before CollectNames runs, because the names are measured with
    // whatever font the device context holds.
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    for (const AMStatBarLabel& name : CollectNames(pDC, nLeft, nBottom))
        pDC->TextOut(name.x, name.y, name.text);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_Bar_AMStat_Ranges::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                         INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_AMStat_Axis::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (RepaintsOn(nCode, UPD_ANALYSIS_MODE_CHANGED) && m_hWnd != nullptr)
        Invalidate(FALSE);
}
