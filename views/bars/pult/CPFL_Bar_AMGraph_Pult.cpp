/*
 * Puts a single roll-up page in the parameter-graph page's side panel and passes the view's list
 * commands on to it. The base Create binds the views, makes the container and then calls
 * CreatePages, which stores the page as m_pGraphs. That pointer stays null in other document kinds
 * or when the page cannot be made, so every forwarder tests it first.
 */
#include "views/bars/pult/CPFL_Bar_AMGraph_Pult.h"

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMGraph_Pult, CPFL_Bar_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMGraph_Pult_Monitor, CPFL_Bar_AMGraph_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMGraph_Pult_Recall, CPFL_Bar_AMGraph_Pult)

CPFL_Bar_AMGraph_Pult::CPFL_Bar_AMGraph_Pult() : CPFL_Bar_Pult(0x40000, 8, 180) {}

void CPFL_Bar_AMGraph_Pult::CreatePages()
{
    if (!IsPersonFileDocument())
        return;
    // A null result from InsertPage and a page without the link interface both end as null here,
    // so one test covers both cases.
    m_pGraphs = dynamic_cast<CAMGraphListLink*>(
        InsertPage("AMGraph", IDD_PFL_PULT_AMGRAPH, "CDlgPFL_PultAMGraph", this, m_pageView));
    ExpandPage("AMGraph", TRUE, TRUE);
}

void CPFL_Bar_AMGraph_Pult::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                        INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Pult::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (m_pGraphs != nullptr && (nCode == UPD_SETUP_CHANGED || nCode == UPD_SIGNAL_SELECTED))
        RefreshAllPages();
}

// Without a page the list counts as empty, so a caller sees 0 rows.
int CPFL_Bar_AMGraph_Pult::GetGraphRowCount() const { return m_pGraphs != nullptr ? m_pGraphs->GetGraphRowCount() : 0; }

int CPFL_Bar_AMGraph_Pult::GetSelectedGraphCount() const
{
    return m_pGraphs != nullptr ? m_pGraphs->GetSelectedGraphCount() : 0;
}

void CPFL_Bar_AMGraph_Pult::FillGraphList()
{
    if (m_pGraphs != nullptr)
        m_pGraphs->FillGraphList();
}

void CPFL_Bar_AMGraph_Pult::AddGraph()
{
    if (m_pGraphs != nullptr)
        m_pGraphs->AddGraph();
}

void CPFL_Bar_AMGraph_Pult::EditSelectedGraph()
{
    if (m_pGraphs != nullptr)
        m_pGraphs->EditSelectedGraph();
}

void CPFL_Bar_AMGraph_Pult::DeleteSelectedGraph()
{
    if (m_pGraphs != nullptr)
        m_pGraphs->DeleteSelectedGraph();
}

void CPFL_Bar_AMGraph_Pult::DeleteAllGraphs()
{
    if (m_pGraphs != nullptr)
        m_pGraphs->DeleteAllGraphs();
}

void CPFL_Bar_AMGraph_Pult::EditGraphComment()
{
    if (m_pGraphs != nullptr)
        m_pGraphs->EditGraphComment();
}
