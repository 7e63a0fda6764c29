/*
 * Loads parameter XY plot definitions from the [AMXYplot] rows and finds their two modules in the
 * analysis data. CAMXYplots::Load passes LoadRows a callback that copies the columns and lets
 * CAMXYplot::Serialize read the blob into the X and Y members. FindXModule and FindYModule then
 * search with those members.
 */
#include "controls/chart/plotdefs/CAMXYplots.h"

#include "controls/chart/plotdefs/AMModuleList.h"
#include "db/CMOTable.h"
#include "db/CMPA_AMXYplotSet.h"
#include "model/CBMemFile.h"
#include "session/CMOAnalyseModule.h"

namespace {

void LoadOneEntry(CArchive& ar, CString& strCode, int& nGroup, int& nSubGroup)
{
    // The archive holds unsigned values while the plot keeps signed ones; a stored 0xFFFFFFFF
    // becomes -1, which the module search takes as any group.
    UINT nGroupBits = 0;
    UINT nSubGroupBits = 0;
    LoadAMModuleEntry(ar, strCode, nGroupBits, nSubGroupBits);
    nGroup = static_cast<int>(nGroupBits);
    nSubGroup = static_cast<int>(nSubGroupBits);
}

} // namespace

void CAMXYplot::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreAMModuleListHeader(ar, 1);
        StoreAMModuleEntry(ar, m_strXModule, static_cast<UINT>(m_nXGroup), static_cast<UINT>(m_nXSubGroup));
        // The Y list has a bare count without the reserved values. The literal is an int, so it
        // takes the same 32 bits that loading reads into nYCount.
        ar << 1;
        StoreAMModuleEntry(ar, m_strYModule, static_cast<UINT>(m_nYGroup), static_cast<UINT>(m_nYSubGroup));
        return;
    }
    // Both counts are read only to move the archive on to the entry behind them; their values are
    // not used.
    LoadAMModuleListHeader(ar);
    LoadOneEntry(ar, m_strXModule, m_nXGroup, m_nXSubGroup);
    UINT nYCount = 0;
    ar >> nYCount;
    LoadOneEntry(ar, m_strYModule, m_nYGroup, m_nYSubGroup);
}

CMOAnalyseModule* CAMXYplot::FindXModule(const CMorvexObj* pAnalysisData) const
{
    return FindListedAnalyseModule(pAnalysisData, m_strXModule, m_nXGroup, m_nXSubGroup);
}

CMOAnalyseModule* CAMXYplot::FindYModule(const CMorvexObj* pAnalysisData) const
{
    return FindListedAnalyseModule(pAnalysisData, m_strYModule, m_nYGroup, m_nYSubGroup);
}

CAMXYplots::CAMXYplots(CMPA_AMXYplotSet* pSet) : m_pSet(pSet)
{
}

void CAMXYplots::Load(const CMOPFL* pFile)
{
    CMPA_AMXYplotSet* pSet = m_pSet != nullptr ? m_pSet : g_pMPA_AMXYplotSet;
    LoadRows(pFile, pSet, "AMXYplot", CMOTBL_MPA_AMXYplot::TypeId, "parameter XY plot",
             [](CMPA_AMXYplotSet& set, CAMXYplot& plot, CByteArray& bytes) {
                 // Filled before the blob is read, so that LoadRows can report the ID and name of
                 // a row that throws.
                 plot.m_nID = set.m_ID;
                 plot.m_strName = set.m_Name;
                 plot.m_strSubDeviceType = set.m_SubDeviceType;
                 plot.m_nGroup = set.m_Group;
                 plot.m_strComment = set.m_Comment;
                 bytes.Copy(set.m_AnalyseModulesList);
                 LoadArchiveBytes(bytes, [&plot](CArchive& ar) { plot.Serialize(ar); });
             });
}
