/*
 * Gives the XY-plot page a side panel with one roll-up page and relays the view's plot commands to
 * it through m_pPlots. The pointer is set once, while the base Create runs CreatePages, and
 * remains null if no page was made; queries then answer 0 and commands do nothing.
 */
#include "views/bars/pult/CPFL_Bar_AMXYplot_Pult.h"

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMXYplot_Pult, CPFL_Bar_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMXYplot_Pult_Monitor, CPFL_Bar_AMXYplot_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMXYplot_Pult_Recall, CPFL_Bar_AMXYplot_Pult)

CPFL_Bar_AMXYplot_Pult::CPFL_Bar_AMXYplot_Pult() : CPFL_Bar_Pult(0x200000, 16, 180) {}

void CPFL_Bar_AMXYplot_Pult::CreatePages()
{
    if (!IsPersonFileDocument())
        return;
    // The page receives this bar and the bound page view, so the view has to be bound before the
    // pages are made, as the base Create does.
    m_pPlots = dynamic_cast<CAMXYplotListLink*>(
        InsertPage("AMXYplot", IDD_PFL_PULT_AMXYPLOT, "CDlgPFL_PultAMXYplot", this, m_pageView));
    ExpandPage("AMXYplot", TRUE, TRUE);
}

int CPFL_Bar_AMXYplot_Pult::GetPlotRowCount() const { return m_pPlots != nullptr ? m_pPlots->GetPlotRowCount() : 0; }

int CPFL_Bar_AMXYplot_Pult::GetSelectedPlotCount() const
{
    return m_pPlots != nullptr ? m_pPlots->GetSelectedPlotCount() : 0;
}

void CPFL_Bar_AMXYplot_Pult::FillPlotList()
{
    if (m_pPlots != nullptr)
        m_pPlots->FillPlotList();
}

void CPFL_Bar_AMXYplot_Pult::AddPlot()
{
    if (m_pPlots != nullptr)
        m_pPlots->AddPlot();
}

void CPFL_Bar_AMXYplot_Pult::EditSelectedPlot()
{
    if (m_pPlots != nullptr)
        m_pPlots->EditSelectedPlot();
}

void CPFL_Bar_AMXYplot_Pult::DeleteSelectedPlot()
{
    if (m_pPlots != nullptr)
        m_pPlots->DeleteSelectedPlot();
}

void CPFL_Bar_AMXYplot_Pult::DeleteAllPlots()
{
    if (m_pPlots != nullptr)
        m_pPlots->DeleteAllPlots();
}

void CPFL_Bar_AMXYplot_Pult::EditPlotComment()
{
    if (m_pPlots != nullptr)
        m_pPlots->EditPlotComment();
}
