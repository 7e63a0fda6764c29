#pragma once
// The control panel of the parameter-graph page: the "AMGraph" page lists
// the file's graphs; the view's list commands reach it through the bar.

#include "views/bars/pult/CPFL_Bar_Pult.h"
#include "views/pages/amgraph/CPFL_View_AMGraph.h"

class CPFL_Bar_AMGraph_Pult : public CPFL_Bar_Pult, public CAMGraphListLink {
    DECLARE_DYNAMIC(CPFL_Bar_AMGraph_Pult)
public:
    CPFL_Bar_AMGraph_Pult();

    // 10 and 206 refresh the pages.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // --- CAMGraphListLink, forwarded to the page (nothing without it) ---
    int GetGraphRowCount() const override;
    int GetSelectedGraphCount() const override;
    void FillGraphList() override;
    void AddGraph() override;
    void EditSelectedGraph() override;
    void DeleteSelectedGraph() override;
    void DeleteAllGraphs() override;
    void EditGraphComment() override;

    CAMGraphListLink* GetGraphsPage() const { return m_pGraphs; }

protected:
    void CreatePages() override;

private:
    CAMGraphListLink* m_pGraphs = nullptr;
};

class CPFL_Bar_AMGraph_Pult_Monitor : public CPFL_Bar_AMGraph_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_AMGraph_Pult_Monitor)
};

class CPFL_Bar_AMGraph_Pult_Recall : public CPFL_Bar_AMGraph_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_AMGraph_Pult_Recall)
};
