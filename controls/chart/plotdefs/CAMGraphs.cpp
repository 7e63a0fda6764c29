/*
 * Loads parameter graph definitions from the [AMGRAPH] rows and matches their listed modules
 * against analysis data. CAMGraphs::Load hands LoadRows a callback that copies the plain columns
 * and then runs the blob through CAMGraph::Serialize, which fills three parallel arrays.
 * FindModule reads all three at one index, and CountModulesInDocument counts the entries that
 * FindModule resolves.
 */
#include "controls/chart/plotdefs/CAMGraphs.h"

#include "controls/chart/AMGraphTables.h"
#include "controls/chart/plotdefs/AMModuleList.h"
#include "db/CMOTable.h"
#include "db/CMPA_AMGraphSet.h"
#include "model/CBMemFile.h"
#include "session/CMOAnalyseModule.h"

void CAMGraph::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const INT_PTR nCount = m_ModuleCodes.GetSize();
        StoreAMModuleListHeader(ar, static_cast<UINT>(nCount));
        // The code array sets the count, so both group arrays must be at least as long.
        for (INT_PTR i = 0; i < nCount; ++i)
            StoreAMModuleEntry(ar, m_ModuleCodes[i], m_ModuleGroups[i], m_ModuleSubGroups[i]);
        return;
    }
    m_ModuleCodes.RemoveAll();
    m_ModuleGroups.RemoveAll();
    m_ModuleSubGroups.RemoveAll();
    // The entry size is a 64-bit constant, so the product below cannot wrap: 4,294,967,295 entries
    // ask for 38,654,705,655 bytes.
    const UINT nCount = LoadAMModuleListHeader(ar);
    // A damaged count must not start a loop over billions of entries.
    ar.CheckAvailable(nCount * AMModuleEntryMinBytes);
    for (UINT i = 0; i < nCount; ++i) {
        CString strCode;
        UINT nGroup = 0;
        UINT nSubGroup = 0;
        LoadAMModuleEntry(ar, strCode, nGroup, nSubGroup);
        m_ModuleCodes.Add(strCode);
        m_ModuleGroups.Add(nGroup);
        m_ModuleSubGroups.Add(nSubGroup);
    }
}

CMOAnalyseModule* CAMGraph::FindModule(const CMorvexObj* pAnalysisData, int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetModuleCount())
        return nullptr;
    // The stored values are unsigned; all bits set reads as "any".
    return FindListedAnalyseModule(pAnalysisData, m_ModuleCodes[nIndex], static_cast<int>(m_ModuleGroups[nIndex]),
                                   static_cast<int>(m_ModuleSubGroups[nIndex]));
}

int CAMGraph::CountModulesInDocument(const CMorvexObj* pAnalysisData) const
{
    int nFound = 0;
    // Entries count one by one, so a module matched by two entries counts twice, just as Layout
    // makes an item for each.
    for (int i = 0; i < GetModuleCount(); ++i)
        nFound += FindModule(pAnalysisData, i) != nullptr ? 1 : 0;
    return nFound;
}

void CAMGraph::GetModuleRange(int nMode, const CMOAnalyseModule* pModule, double& dMaximum, double& dMinimum) const
{
    GetAnalyseModuleValueRange(nMode, pModule, dMaximum, dMinimum);
}

CAMGraphs::CAMGraphs(CMPA_AMGraphSet* pSet) : m_pSet(pSet)
{
}

void CAMGraphs::Load(const CMOPFL* pFile)
{
    // Chosen at each load and not in the constructor, so a global set assigned later is still
    // picked up.
    CMPA_AMGraphSet* pSet = m_pSet != nullptr ? m_pSet : g_pMPA_AMGraphSet;
    LoadRows(pFile, pSet, "AMGRAPH", CMOTBL_MPA_AMGraph::TypeId, "parameter graph",
             [](CMPA_AMGraphSet& set, CAMGraph& graph, CByteArray& bytes) {
                 // ID and name are filled before the blob is read, because LoadRows names the row
                 // by them when the blob throws.
                 graph.m_nID = set.m_ID;
                 graph.m_strName = set.m_Name;
                 graph.m_strSubDeviceType = set.m_SubDeviceType;
                 graph.m_nGroup = set.m_Group;
                 graph.m_strStatisticsType = set.m_StatisticsType;
                 graph.m_strComment = set.m_Comment;
                 graph.m_nGraphType = GetAMGraphTypeByCode(set.m_Type);
                 // Looked up within the graph type, which must therefore be set first.
                 graph.m_nDrawType = GetAMGraphDrawTypeByCode(graph.m_nGraphType, set.m_DrawType);
                 bytes.Copy(set.m_AnalyseModulesList);
                 LoadArchiveBytes(bytes, [&graph](CArchive& ar) { graph.Serialize(ar); });
             });
}
