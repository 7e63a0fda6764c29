/*
 * Lists the XY plots held by the plot view and hands the chosen one back to it as its current
 * plot. The base page works through the overrides here, which count the definitions, fetch them,
 * write their row texts and run the editor. Definitions travel as void pointers and are cast back
 * to CAMXYplot, so DefinitionAt must supply nothing else.
 */
#include "dialogs/panels/CDlgPFL_PultAMXYplot.h"

#include "controls/chart/plotdefs/CAMXYplots.h"
#include "dialogs/definitions/CDlgPFL_EditAMXYplot.h"
#include "model/BroadcastUpdate.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"

namespace {

enum : int { kColName = 0, kColX = 1, kColY = 2 };

}  // namespace

IMPLEMENT_DYNCREATE(CDlgPFL_PultAMXYplot, CPanelListPage)

CDlgPFL_PultAMXYplot::CDlgPFL_PultAMXYplot() : CPanelListPage(IDD)
{
}

CPFL_View_AMXYplot* CDlgPFL_PultAMXYplot::PlotView() const
{
    return dynamic_cast<CPFL_View_AMXYplot*>(m_pView);
}

void CDlgPFL_PultAMXYplot::RefreshPage()
{
    if (m_bListedOnce)
        return;
    m_bListedOnce = TRUE;
    FillList();
}

int CDlgPFL_PultAMXYplot::EditedCode() const { return UPD_AMXYPLOTS_EDITED; }

int CDlgPFL_PultAMXYplot::SelectedCode() const { return UPD_AMXYPLOT_SELECTED; }

int CDlgPFL_PultAMXYplot::DefinitionCount() const
{
    return PlotView() != nullptr ? PlotView()->GetPlots().GetCount() : 0;
}

void* CDlgPFL_PultAMXYplot::DefinitionAt(int nIndex, int& nId) const
{
    // Needs a plot view and does not check for one; DefinitionCount returns 0 without it, so an
    // index below that count implies a view. A null plot gets the id -1.
    CAMXYplot* pPlot = PlotView()->GetPlots().GetAt(nIndex);
    nId = pPlot != nullptr ? pPlot->m_nID : -1;
    return pPlot;
}

void CDlgPFL_PultAMXYplot::SetRowTexts(long nRow, const void* pDefinition)
{
    const auto* pPlot = static_cast<const CAMXYplot*>(pDefinition);
    m_list.QuickSetText(kColName, nRow, pPlot->m_strName);
    m_list.QuickSetText(kColX, nRow, ModuleText(File(), pPlot->m_strXModule, pPlot->m_nXGroup, pPlot->m_nXSubGroup));
    m_list.QuickSetText(kColY, nRow, ModuleText(File(), pPlot->m_strYModule, pPlot->m_nYGroup, pPlot->m_nYSubGroup));
}

void* CDlgPFL_PultAMXYplot::CurrentDefinition() const
{
    return PlotView() != nullptr ? PlotView()->GetCurrentPlot() : nullptr;
}

void CDlgPFL_PultAMXYplot::SetCurrentDefinition(void* pDefinition)
{
    if (CPFL_View_AMXYplot* pView = PlotView())
        pView->SetCurrentPlot(static_cast<CAMXYplot*>(pDefinition));
}

INT_PTR CDlgPFL_PultAMXYplot::RunEditor(int nMode, int nId, int& nResultRow)
{
    CDlgPFL_EditAMXYplot editor(nMode, nId, File(), this);
    const INT_PTR nResult = editor.DoModal();
    // The row is read after the modal loop ends but while the editor object still exists; it is
    // passed on whatever DoModal returned.
    nResultRow = editor.GetSelectedRow();
    return nResult;
}

void CDlgPFL_PultAMXYplot::AddPlot() { RunAction(ModeNew, Passed::None, AfterEdit::ResultRow); }

void CDlgPFL_PultAMXYplot::EditSelectedPlot() { RunAction(ModeEdit, Passed::Selected, AfterEdit::ResultRow); }

// Asks for the first row afterwards, where adding and editing ask for the row the editor reports.
void CDlgPFL_PultAMXYplot::DeleteSelectedPlot() { RunAction(ModeDelete, Passed::Selected, AfterEdit::FirstRow); }

void CDlgPFL_PultAMXYplot::DeleteAllPlots() { RunAction(ModeDeleteAll, Passed::None, AfterEdit::Nothing); }

void CDlgPFL_PultAMXYplot::EditPlotComment() { RunAction(ModeComment, Passed::Selected, AfterEdit::ResultRow); }
