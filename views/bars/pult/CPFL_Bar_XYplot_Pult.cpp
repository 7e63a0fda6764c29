/*
 * Builds the roll-up pages of the XY-plot panel and keeps them in step with the plot chosen in the
 * view. CreatePages stores the list page in m_pXYplots, and the list commands at the end pass
 * through that pointer, doing nothing or returning 0 while it is null. A UPD_XYPLOT_SELECTED
 * broadcast leads to AdjustPagesToPlot, which compares the plot's type with m_nPlotClass, and then
 * to a refresh of the pages.
 */
#include "views/bars/pult/CPFL_Bar_XYplot_Pult.h"

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "res/resource.h"
#include "views/CSurfacePlot.h"
#include "views/documents/CPFL_CldFrm.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_XYplot_Pult, CPFL_Bar_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_XYplot_Pult_Monitor, CPFL_Bar_XYplot_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_XYplot_Pult_Recall, CPFL_Bar_XYplot_Pult)

CPFL_Bar_XYplot_Pult::CPFL_Bar_XYplot_Pult() : CPFL_Bar_Pult(0x2000000, 64, 180) {}

void CPFL_Bar_XYplot_Pult::CreatePages()
{
    // Every document kind has the XY-plot pages.
    auto* pView = dynamic_cast<CPFL_View_XYplot*>(m_pageView);
    // Without an XY-plot view or a surface plot the two 3-D pages are still inserted, but with
    // null settings.
    CSurfacePlot* pSurface = pView != nullptr ? pView->GetSurfacePlot() : nullptr;
    CObject* pSettings = pSurface != nullptr ? pSurface->GetSettings() : nullptr;
    m_pXYplots = dynamic_cast<CXYplotListLink*>(
        InsertPage("XYplots", IDD_PFL_PULT_XYPLOTS, "CDlgPFL_PultXYplots", this, m_pageView));
    InsertPage("Properties", IDD_PFL_PULT_3D_PROPERTIES, "CDlgPFL_Pult3DProperties", pSettings, m_pageView);
    InsertPage("Colors", IDD_PFL_PULT_3D_COLORS, "CDlgPFL_Pult3DColors", pSettings, m_pageView);
    // The 3-D pages start disabled and collapsed. m_nPlotClass is still PlotClassNone then, so the
    // first plot chosen always gets past the early return in AdjustPagesToPlot.
    ShowPlotPages(FALSE);
    ExpandPage("XYplots", TRUE, TRUE);
}

void CPFL_Bar_XYplot_Pult::ShowPlotPages(BOOL bShow)
{
    for (LPCTSTR lpszCaption : {"Colors", "Properties"}) {
        EnablePage(lpszCaption, bShow);
        ExpandPage(lpszCaption, bShow, bShow);
    }
}

void CPFL_Bar_XYplot_Pult::AdjustPagesToPlot()
{
    const auto* pView = dynamic_cast<const CPFL_View_XYplot*>(m_pageView);
    const CXYplot* pPlot = pView != nullptr ? pView->GetCurrentXYplot() : nullptr;
    if (pPlot == nullptr)
        return;
    const int nType = pPlot->m_nType;
    // The four grid layouts count as one class, so a change from 1X1 to 2X2 leaves the pages as
    // the user has them.
    const BOOL b2D = nType == XYPLOT_TYPE_1X1 || nType == XYPLOT_TYPE_1X2 || nType == XYPLOT_TYPE_2X1 ||
                     nType == XYPLOT_TYPE_2X2;
    if ((nType == XYPLOT_TYPE_3D && m_nPlotClass == PlotClass3D) || (b2D && m_nPlotClass == PlotClass2D))
        return;
    ShowPlotPages(nType == XYPLOT_TYPE_3D);
    ExpandPage("XYplots", TRUE, TRUE);
    if (nType == XYPLOT_TYPE_3D)
        m_nPlotClass = PlotClass3D;
    else if (b2D)
        m_nPlotClass = PlotClass2D;
}

void CPFL_Bar_XYplot_Pult::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                       INT_PTR nValue4, INT_PTR nValue5)
{
    // The base class hears each code first, even one that the test below then drops.
    CPFL_Bar_Pult::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // The refill may choose a plot and tell it again: heard once.
    if (nCode != UPD_XYPLOT_SELECTED || m_bFollowingPlot)
        return;
    m_bFollowingPlot = TRUE;
    // The pages are switched before the refresh, so the refresh already finds them in the state
    // that suits the new plot.
    AdjustPagesToPlot();
    RefreshAllPages();
    m_bFollowingPlot = FALSE;
    // Only the XY-plot page shown takes the keyboard.
    if (m_pageView != nullptr && m_pageView->GetSafeHwnd() != nullptr && m_pageView->IsWindowVisible() &&
        m_frame != nullptr && m_frame->GetShownPageId() == 64)
        m_pageView->SetFocus();
}

int CPFL_Bar_XYplot_Pult::GetXYplotRowCount() const
{
    return m_pXYplots != nullptr ? m_pXYplots->GetXYplotRowCount() : 0;
}

int CPFL_Bar_XYplot_Pult::GetSelectedXYplotCount() const
{
    return m_pXYplots != nullptr ? m_pXYplots->GetSelectedXYplotCount() : 0;
}

void CPFL_Bar_XYplot_Pult::FillXYplotList()
{
    if (m_pXYplots != nullptr)
        m_pXYplots->FillXYplotList();
}

void CPFL_Bar_XYplot_Pult::AddXYplot()
{
    if (m_pXYplots != nullptr)
        m_pXYplots->AddXYplot();
}

void CPFL_Bar_XYplot_Pult::EditSelectedXYplot()
{
    if (m_pXYplots != nullptr)
        m_pXYplots->EditSelectedXYplot();
}

void CPFL_Bar_XYplot_Pult::DeleteSelectedXYplot()
{
    if (m_pXYplots != nullptr)
        m_pXYplots->DeleteSelectedXYplot();
}

void CPFL_Bar_XYplot_Pult::DeleteAllXYplots()
{
    if (m_pXYplots != nullptr)
        m_pXYplots->DeleteAllXYplots();
}

void CPFL_Bar_XYplot_Pult::EditXYplotFromView()
{
    if (m_pXYplots != nullptr)
        m_pXYplots->EditXYplotFromView();
}
