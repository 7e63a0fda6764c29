#pragma once
// The graph page of the parameter-graph view's side panel: the view's
// analysis-module graphs with their modules' short names; the selected row
// is the graph the view draws, and the graph editor adds, edits, comments
// and deletes them.

#include "controls/grid/tables/pfl/CGrid_PFL_Pult.h"
#include "dialogs/panels/CPanelListPage.h"
#include "res/resource.h"
#include "views/pages/amgraph/CPFL_View_AMGraph.h"

class CAMGraph;
class CPFL_View_AMGraph;

class CDlgPFL_PultAMGraph : public CPanelListPage, public CAMGraphPanelGridOwner, public CAMGraphListLink {
    DECLARE_DYNCREATE(CDlgPFL_PultAMGraph)

public:
    enum { IDD = IDD_PFL_PULT_AMGRAPH };

    CDlgPFL_PultAMGraph();

    // Only marks the list as listed: the view fills it when it loads.
    void RefreshPage() override { m_bListedOnce = TRUE; }

    void FillGraphList() override { FillList(); }
    int GetGraphRowCount() const override { return GetRowCount(); }
    int GetSelectedGraphCount() const override { return GetSelectedCount(); }
    // The modules' short names joined with ", ".
    CString BuildComponentsText(const CAMGraph& graph) const;

    // ---- What the list and the view's commands call ----
    void SelectGraphFromGrid(int nForce) override { SelectFromList(nForce); }
    void AddGraph() override;
    void EditSelectedGraph() override;
    void DeleteSelectedGraph() override;
    void DeleteAllGraphs() override;
    void EditGraphComment() override;

    CGrid_PFL_PultAMGraph m_list;

protected:
    CMorvexUCGrid& List() const override { return const_cast<CGrid_PFL_PultAMGraph&>(m_list); }
    INT_PTR RunEditor(int nMode, int nId, int& nResultRow) override;
    int EditedCode() const override;
    int SelectedCode() const override;
    int DefinitionCount() const override;
    void* DefinitionAt(int nIndex, int& nId) const override;
    void SetRowTexts(long nRow, const void* pDefinition) override;
    void* CurrentDefinition() const override;
    void SetCurrentDefinition(void* pDefinition) override;

private:
    CPFL_View_AMGraph* GraphView() const;
};
