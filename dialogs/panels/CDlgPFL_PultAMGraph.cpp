#include "dialogs/panels/CDlgPFL_PultAMGraph.h"

#include "controls/chart/plotdefs/CAMGraphs.h"
#include "dialogs/definitions/CDlgPFL_EditAMGraph.h"
#include "model/BroadcastUpdate.h"
#include "views/pages/amgraph/CPFL_View_AMGraph.h"

namespace {

enum : int { kColName = 0, kColComponents = 1 };

}  // namespace

IMPLEMENT_DYNCREATE(CDlgPFL_PultAMGraph, CPanelListPage)

CDlgPFL_PultAMGraph::CDlgPFL_PultAMGraph() : CPanelListPage(IDD)
{
}

CPFL_View_AMGraph* CDlgPFL_PultAMGraph::GraphView() const
{
    return dynamic_cast<CPFL_View_AMGraph*>(m_pView);
}

int CDlgPFL_PultAMGraph::EditedCode() const { return UPD_AMGRAPHS_EDITED; }

int CDlgPFL_PultAMGraph::SelectedCode() const { return UPD_AMGRAPH_SELECTED; }

int CDlgPFL_PultAMGraph::DefinitionCount() const
{
    return GraphView() != nullptr ? GraphView()->GetGraphs().GetCount() : 0;
}

void* CDlgPFL_PultAMGraph::DefinitionAt(int nIndex, int& nId) const
{
    CAMGraph* pGraph = GraphView()->GetGraphs().GetAt(nIndex);
    nId = pGraph != nullptr ? pGraph->m_nID : -1;
    return pGraph;
}

void CDlgPFL_PultAMGraph::SetRowTexts(long nRow, const void* pDefinition)
{
    const auto* pGraph = static_cast<const CAMGraph*>(pDefinition);
    m_list.QuickSetText(kColName, nRow, pGraph->m_strName);
    m_list.QuickSetText(kColComponents, nRow, BuildComponentsText(*pGraph));
}

void* CDlgPFL_PultAMGraph::CurrentDefinition() const
{
    return GraphView() != nullptr ? GraphView()->GetCurrentGraph() : nullptr;
}

void CDlgPFL_PultAMGraph::SetCurrentDefinition(void* pDefinition)
{
    // The view removes its cross-cursors on the selection code.
    if (CPFL_View_AMGraph* pView = GraphView())
        pView->SetCurrentGraph(static_cast<CAMGraph*>(pDefinition));
}

CString CDlgPFL_PultAMGraph::BuildComponentsText(const CAMGraph& graph) const
{
    CString strText;
    for (int i = 0; i < graph.GetModuleCount(); ++i)
        AppendText(strText, ModuleText(File(), graph.m_ModuleCodes[i], static_cast<int>(graph.m_ModuleGroups[i]),
                                       static_cast<int>(graph.m_ModuleSubGroups[i])));
    return strText;
}

INT_PTR CDlgPFL_PultAMGraph::RunEditor(int nMode, int nId, int& nResultRow)
{
    CDlgPFL_EditAMGraph editor(nMode, nId, File(), this);
    const INT_PTR nResult = editor.DoModal();
    nResultRow = editor.GetSelectedRow();
    return nResult;
}

void CDlgPFL_PultAMGraph::AddGraph() { RunAction(ModeNew, Passed::None, AfterEdit::ResultRow); }

void CDlgPFL_PultAMGraph::EditSelectedGraph() { RunAction(ModeEdit, Passed::Selected, AfterEdit::ResultRow); }

void CDlgPFL_PultAMGraph::DeleteSelectedGraph() { RunAction(ModeDelete, Passed::Selected, AfterEdit::FirstRow); }

void CDlgPFL_PultAMGraph::DeleteAllGraphs() { RunAction(ModeDeleteAll, Passed::None, AfterEdit::Nothing); }

void CDlgPFL_PultAMGraph::EditGraphComment() { RunAction(ModeComment, Passed::Selected, AfterEdit::ResultRow); }
