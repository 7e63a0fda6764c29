/*
 * Holds what the scale bars of the XY-plot page have in common. BindView takes the page from the
 * frame, and the other methods reach the current definition through it. Without a page or a
 * definition the bar does not show and offers no cross cursor. Selected broadcasts repaint the
 * whole bar, and derived bars write their numbers through DrawLabel, which puts back the device
 * context settings it changes.
 */
#include "views/bars/axes/CPFL_Bar_XYplot_Axis.h"

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/xyplot/CPFL_View_XYplot.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_XYplot_Axis, CPFL_Bar_Axis)

namespace {

constexpr ULONGLONG kAnyPage = static_cast<ULONGLONG>(-1);
constexpr ULONGLONG kXYplotPage = 64;

} // namespace

CPFL_Bar_XYplot_Axis::CPFL_Bar_XYplot_Axis(ULONGLONG nBarBit, int nContextSubMenu, BOOL bHorizontal, int nSize)
    : CPFL_Bar_Axis(nBarBit, nContextSubMenu, bHorizontal, nSize)
{
}

void CPFL_Bar_XYplot_Axis::BindView(CMorvexCldFrm* pFrame)
{
    CPFL_Bar_Axis::BindView(pFrame);
    if (m_frame != nullptr)
        m_pageView = m_frame->GetXYplotView();
}

CPFL_View_XYplot* CPFL_Bar_XYplot_Axis::GetXYplotPage() const
{
    return dynamic_cast<CPFL_View_XYplot*>(m_pageView);
}

CWnd* CPFL_Bar_XYplot_Axis::GetCursorPage() const
{
    return m_pageView;
}

CCrossCursor* CPFL_Bar_XYplot_Axis::GetPageCrossCursor() const
{
    const CPFL_View_XYplot* pPage = GetXYplotPage();
    return pPage != nullptr && pPage->GetCurrentXYplot() != nullptr ? pPage->GetCrossCursor() : nullptr;
}

BOOL CPFL_Bar_XYplot_Axis::IsShownForPage(ULONGLONG nPage)
{
    const CPFL_View_XYplot* pPage = GetXYplotPage();
    // The order of the tests matters: the page is checked before its definition and kind are read.
    return (nPage == kXYplotPage || nPage == kAnyPage) && pPage != nullptr &&
           pPage->GetCurrentXYplot() != nullptr && pPage->GetCurrentKind() != XYPLOT_KIND_3D;
}

void CPFL_Bar_XYplot_Axis::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                       INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Axis::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Rejects codes that use the upper 16 bits or lie outside UPD_SETUP_CHANGED to 405, so a new
    // case above 405 also needs this limit raised.
    if ((nCode >> 16) != 0 || nCode < UPD_SETUP_CHANGED || nCode > 405)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case 101:
    case UPD_XYPLOT_SELECTED:
    case 403:
    case 404:
    case 405:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    default:
        break;
    }
}

void CPFL_Bar_XYplot_Axis::DrawLabel(CDC* pDC, int x, int y, UINT nAlign, const CString& text)
{
    // A shared font without a handle is not selected; pOldFont then stays null and nothing is put
    // back.
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const UINT nOldAlign = pDC->SetTextAlign(nAlign);
    pDC->TextOut(x, y, text);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}
