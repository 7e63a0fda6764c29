/*
 * Supplies the geometry, value texts and repaint rule from which the statistics page's bars draw
 * themselves. The layout questions go through GetStatPage to the page, so without a page they
 * yield 0, null or an empty result instead of failing. MeasureOffsets has to run at the start of a
 * paint, because ZoneBoundaries and the derived bars read the offsets it leaves in the members.
 */
#include "views/bars/axes/CPFL_Bar_AMStat_Axis.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/BroadcastUpdate.h"
#include "platform/gdi/CDC.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/amstat/CPFL_View_AMStat.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMStat_Axis, CPFL_Bar_Axis)

namespace {

constexpr ULONGLONG kAnyPage = static_cast<ULONGLONG>(-1);
constexpr int M = CPFL_View_AMStat::SideMargin;
constexpr int N = CPFL_View_AMStat::GridDivisions;

} // namespace

CPFL_Bar_AMStat_Axis::CPFL_Bar_AMStat_Axis(ULONGLONG nBarBit, int nContextSubMenu, BOOL bHorizontal, int nSize)
    : CPFL_Bar_Axis(nBarBit, nContextSubMenu, bHorizontal, nSize)
{
}

void CPFL_Bar_AMStat_Axis::BindView(CMorvexCldFrm* pFrame)
{
    CPFL_Bar_Axis::BindView(pFrame);
    if (m_frame != nullptr)
        m_pageView = m_frame->GetAMStatView();
}

CPFL_View_AMStat* CPFL_Bar_AMStat_Axis::GetStatPage() const
{
    // The frame adds its pages after it made the bars' windows; a bar
    // bound before that finds the page on its first question.
    if (m_pageView == nullptr && m_frame != nullptr)
        const_cast<CPFL_Bar_AMStat_Axis*>(this)->m_pageView = m_frame->GetAMStatView();
    // The cast yields null for a null m_pageView as well as for a view of another class, so
    // callers need only one test.
    return dynamic_cast<CPFL_View_AMStat*>(m_pageView);
}

CMOMVX_Zones* CPFL_Bar_AMStat_Axis::GetUsableZones() const
{
    const CPFL_View_AMStat* pPage = GetStatPage();
    return pPage != nullptr ? pPage->GetUsableZones() : nullptr;
}

BOOL CPFL_Bar_AMStat_Axis::IsShownForPage(ULONGLONG nPage)
{
    return (nPage == StatPage || nPage == kAnyPage) && GetUsableZones() != nullptr;
}

int CPFL_Bar_AMStat_Axis::LayoutWidth() const
{
    const CPFL_View_AMStat* pPage = GetStatPage();
    return pPage != nullptr ? pPage->GetLayoutRect().Width() - 2 * M : 0;
}

int CPFL_Bar_AMStat_Axis::LayoutHeight() const
{
    const CPFL_View_AMStat* pPage = GetStatPage();
    return pPage != nullptr
               ? pPage->GetLayoutRect().Height() - CPFL_View_AMStat::TopMargin - CPFL_View_AMStat::BottomMargin
               : 0;
}

std::vector<int> CPFL_Bar_AMStat_Axis::ZoneBoundaries(int nLeft) const
{
    std::vector<int> xs;
    const CMOMVX_Zones* pZones = GetUsableZones();
    const int W = LayoutWidth();
    // Demands at least 2 * N pixels of width; a narrower page gives an empty list, which the
    // callers take as nothing to draw.
    if (pZones == nullptr || W < 2 * N)
        return xs;
    const int z = pZones->GetChildCount();
    // Whole pixels per zone, the remainder staying unused at the right: with W = 305 and z = 10, s
    // is 30 and the last of the 11 boundaries lies 300 pixels after the first.
    const int s = W / z;
    for (int k = 0; k <= z; ++k)
        xs.push_back(M + m_nLeftOffset + nLeft + 1 + k * s);
    return xs;
}

CString CPFL_Bar_AMStat_Axis::FormatModuleValue(double dValue) const
{
    const CPFL_View_AMStat* pPage = GetStatPage();
    CString text;
    if (pPage == nullptr)
        return text;
    // The page's parameter takes precedence over its module; with neither, the text stays empty.
    if (CMOAM* pParameter = pPage->GetStatParameter())
        pParameter->FormatValue(text, dValue);
    else if (const CMOPFL_AnalyseModule* pModule = pPage->GetStatModule())
        text = pModule->FormatValue(dValue);
    return text;
}

void CPFL_Bar_AMStat_Axis::MeasureOffsets(CDC* pDC)
{
    // Both offsets are cleared before the early return, so a printout does not inherit the values
    // of the last screen paint.
    m_nLeftOffset = 0;
    m_nBottomReserve = 0;
    if (pDC == nullptr || pDC->IsPrinting() || m_frame == nullptr)
        return;
    m_nLeftOffset = ShownBarWidth(m_frame->GetAMStatAxisYLeftBar());
}

BOOL CPFL_Bar_AMStat_Axis::RepaintsOn(int nCode, int nOwnCode) const
{
    // The listed codes repaint a bar whatever nOwnCode is; others must match it, so 101 repaints a
    // bar that passed 101 but not one that passed UPD_ANALYSIS_MODE_CHANGED.
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case UPD_AMSTAT_CHANGED:
    case 403:
    case UPD_INTERVAL_SELECTED:
    case UPD_INTERVALS_EDITED:
        return TRUE;
    default:
        return nCode == nOwnCode;
    }
}
