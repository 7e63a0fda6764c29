#pragma once
// Parameter XY plots: one analysis module against another, one point per
// stroke, as the parameter XY-plot page of a personal file draws them. The
// definitions are rows of [AMXYplot], kept per sub-device type and person
// group, with the X and the Y module in a blob.

#include "controls/chart/plotdefs/CAMDefinitionList.h"
#include "platform/base/CString.h"
#include "session/AnalyseModuleValueRange.h"

class CArchive;
class CMOAnalyseModule;
class CMPA_AMXYplotSet;
class CMorvexObj;

class CAMXYplot : public CPlotDefinition {
public:
    CAMXYplot() = default;
    ~CAMXYplot() override = default;

    // Two one-entry module lists, X then Y. Whatever counts are stored,
    // exactly one entry of each is read.
    virtual void Serialize(CArchive& ar);
    void SerializeDefinition(CArchive& ar) override { Serialize(ar); }

    // The data's analysis module of the X or Y entry, or null.
    CMOAnalyseModule* FindXModule(const CMorvexObj* pAnalysisData) const;
    CMOAnalyseModule* FindYModule(const CMorvexObj* pAnalysisData) const;
    BOOL HasXModule(const CMorvexObj* pAnalysisData) const { return FindXModule(pAnalysisData) != nullptr; }
    BOOL HasYModule(const CMorvexObj* pAnalysisData) const { return FindYModule(pAnalysisData) != nullptr; }

    int m_nID = 0;   // 32 bits, unlike the graphs' IDs
    CString m_strSubDeviceType;
    int m_nGroup = 0;
    CString m_strName;
    CString m_strComment;
    CString m_strXModule;
    CString m_strYModule;
    int m_nXGroup = 0;
    int m_nYGroup = 0;
    int m_nXSubGroup = 0;
    int m_nYSubGroup = 0;
};

class CAMXYplots : public CAMDefinitionList<CAMXYplot> {
public:
    // Reads the program's [AMXYplot] set, or pSet when given.
    explicit CAMXYplots(CMPA_AMXYplotSet* pSet = nullptr);

    void Load(const CMOPFL* pFile) override;

protected:
    int GetEditedUpdateCode() const override { return UPD_AMXYPLOTS_EDITED; }

private:
    CMPA_AMXYplotSet* m_pSet;
};
