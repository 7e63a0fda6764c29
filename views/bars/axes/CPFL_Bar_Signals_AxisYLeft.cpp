/*
 * Adds the ranges bar's legend and context menu to the left scale. Both depend on the frame's
 * ranges bar being shown: DrawLabels then paints the module rows after the numbers, and a right
 * click at that height can open the other sub-menu. The two creatable classes differ only in the
 * recall flag, but the menu is chosen by the page's document kind, not by that flag.
 */
#include "views/bars/axes/CPFL_Bar_Signals_AxisYLeft.h"

#include "model/CMOID.h"
#include "model/MorvexHelpers.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Signals_AxisYLeft, CPFL_Bar_Signals_AxisY)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_AxisYLeft_Monitor, CPFL_Bar_Signals_AxisYLeft)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_AxisYLeft_Recall, CPFL_Bar_Signals_AxisYLeft)

namespace {

constexpr ULONGLONG kRecallKind = 32;
const CMOID kAnalyseModules(CMOPFL_AnalyseModules::TypeId, 0);

} // namespace

CPFL_Bar_Signals_AxisYLeft::CPFL_Bar_Signals_AxisYLeft(BOOL bRecall) : CPFL_Bar_Signals_AxisY(1, bRecall) {}

CPFL_Bar_Signals_AxisYLeft_Monitor::CPFL_Bar_Signals_AxisYLeft_Monitor() : CPFL_Bar_Signals_AxisYLeft(FALSE) {}

CPFL_Bar_Signals_AxisYLeft_Recall::CPFL_Bar_Signals_AxisYLeft_Recall() : CPFL_Bar_Signals_AxisYLeft(TRUE) {}

CPFL_Bar* CPFL_Bar_Signals_AxisYLeft::ShownRangesBar() const
{
    CPFL_Bar* pRanges = m_frame != nullptr ? m_frame->GetSignalsRangesBar() : nullptr;
    return ShownBarHeight(pRanges) > 0 ? pRanges : nullptr;
}

void CPFL_Bar_Signals_AxisYLeft::DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    CPFL_Bar_Signals_AxisY::DrawLabels(pDC, nLeft, nTop, nRight, nBottom);
    // The legend lies in the space DrawAxis reserves for the ranges bar. A printout has no such
    // reserve, so the legend is left out there.
    if (pDC != nullptr && !pDC->IsPrinting() && ShownRangesBar() != nullptr)
        DrawRangesLegend(pDC, nLeft, nTop, nRight);
}

void CPFL_Bar_Signals_AxisYLeft::DrawRangesLegend(CDC* pDC, int nLeft, int nTop, int nRight)
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pDC == nullptr || pPage == nullptr || pPage->m_pFileObject == nullptr)
        return;
    const CMorvexObj* pModules = pPage->m_pFileObject->FindDescendant(&kAnalyseModules);
    if (pModules == nullptr)
        return;
    CFont* pOldFont = SharedFonts[6].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[6]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const COLORREF crOldText = pDC->GetTextColor();
    // Grows only for modules that get a row, so skipped ones leave no gap: two shown modules fill
    // nTop + 1 to nTop + 12 and nTop + 13 to nTop + 24.
    int t = 0;
    for (int i = 0; i < pModules->GetChildCount(); ++i) {
        const auto* pModule = dynamic_cast<const CMOPFL_AnalyseModule*>(pModules->ChildAt(i));
        if (pModule == nullptr || !pModule->m_bRangesComponent)
            continue;
        const auto colour = static_cast<COLORREF>(pModule->m_nColor);
        pDC->FillSolidRect(0, nTop + t + 1, nRight, LegendRowHeight, colour);
        pDC->SetTextColor(IsDarkColor(colour) ? RGB(255, 255, 255) : RGB(0, 0, 0));
        pDC->TextOut(nLeft + 1, nTop + t, pModule->m_strModuleName);
        t += LegendRowHeight;
    }
    pDC->SetTextColor(crOldText);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// With a ranges bar of 36 pixels in a recall document, y 35 gives sub-menu 22 and y 36 gives 19.
// Other document kinds get 19 at any height.
int CPFL_Bar_Signals_AxisYLeft::ContextSubMenuAt(int y) const
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    const CPFL_Bar* pRanges = ShownRangesBar();
    if (pPage != nullptr && pPage->GetDocumentKind() == kRecallKind && pRanges != nullptr &&
        y < pRanges->GetBarHeight())
        return RangesContextSubMenu;
    return ContextSubMenu;
}

void CPFL_Bar_Signals_AxisYLeft::ShowContextMenu(CPoint ptScreen)
{
    // ScreenToClient changes the point in place, and the base call below still needs the screen
    // position.
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    // The member is swapped only for the length of the base call, so outside a click it holds the
    // bar's own value.
    const int nSaved = m_nContextSubMenu;
    m_nContextSubMenu = ContextSubMenuAt(ptClient.y);
    CPFL_Bar_Signals_AxisY::ShowContextMenu(ptScreen);
    m_nContextSubMenu = nSaved;
}
