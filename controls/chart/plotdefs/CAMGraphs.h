#pragma once
// Parameter graphs: which analysis modules the parameter-graph page of a
// personal file draws over the strokes, as lines or bars. The definitions
// are rows of [AMGRAPH], kept per sub-device type and person group, with
// the module list in a blob.

#include "controls/chart/plotdefs/CAMDefinitionList.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "session/AnalyseModuleValueRange.h"

class CArchive;
class CMOAnalyseModule;
class CMPA_AMGraphSet;
class CMorvexObj;

// Graph types and draw types of AMGraphTypeTable and AMGraphDrawTypeTable.
enum : int {
    AMGRAPH_TYPE_LINE = 1,
    AMGRAPH_TYPE_BAR = 2,
    AMGRAPH_DRAWTYPE_FLAT = 1,
    AMGRAPH_DRAWTYPE_SMOOTH = 2,
};

// Axis-range modes of the page (Setup_AMGraph_AxisRange).
enum : int {
    AMGRAPH_RANGE_FROM_DATA = 1,
    AMGRAPH_RANGE_FROM_ZONES = 2,
};

class CAMGraph : public CPlotDefinition {
public:
    CAMGraph() = default;
    ~CAMGraph() override = default;

    // The module list in its blob form; loading empties the lists first.
    // A list shorter than its count throws CArchiveException.
    virtual void Serialize(CArchive& ar);
    void SerializeDefinition(CArchive& ar) override { Serialize(ar); }

    int GetModuleCount() const { return static_cast<int>(m_ModuleCodes.GetSize()); }
    // The listed module of entry nIndex among the data's analysis modules, or null.
    CMOAnalyseModule* FindModule(const CMorvexObj* pAnalysisData, int nIndex) const;
    // How many of the listed modules the data holds.
    int CountModulesInDocument(const CMorvexObj* pAnalysisData) const;
    // The Y range of a module: from its values (mode 1) or its zones (mode
    // 2); any other mode leaves both as they are.
    void GetModuleRange(int nMode, const CMOAnalyseModule* pModule, double& dMaximum, double& dMinimum) const;

    int m_nID = 0;
    CString m_strSubDeviceType;
    int m_nGroup = 0;
    CString m_strName;
    CString m_strComment;
    int m_nGraphType = -1;   // -1 for a code no row knows
    int m_nDrawType = -1;    // -1 when none applies
    CString m_strStatisticsType;
    // One entry per module, in parallel.
    CStringArray m_ModuleCodes;
    CUIntArray m_ModuleGroups;
    CUIntArray m_ModuleSubGroups;
};

class CAMGraphs : public CAMDefinitionList<CAMGraph> {
public:
    // Reads the program's [AMGRAPH] set, or pSet when given.
    explicit CAMGraphs(CMPA_AMGraphSet* pSet = nullptr);

    void Load(const CMOPFL* pFile) override;

protected:
    int GetEditedUpdateCode() const override { return UPD_AMGRAPHS_EDITED; }

private:
    CMPA_AMGraphSet* m_pSet;
};
