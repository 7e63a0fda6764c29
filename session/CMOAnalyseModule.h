#pragma once
// Analysis modules: the module of one parameter computed stroke by stroke
// (per-stroke, race and activity parameters). The computation belongs to
// the module's parameter object; the module keeps the values it yields,
// the running summary and the zone histogram, and in activity files writes
// each stroke value into the current session's statistics item too.
//
// CMOAnalyseModules is the collection that lets the analysis run drive all
// modules of a file or person at once.

#include "session/CMOModule.h"

class CMOSMItem;

// What a module asks of its parameter object. The parameter classes are
// model nodes of their own; they implement this beside CMorvexObj and the
// module reaches it with dynamic_cast, so a module whose parameter does not
// implement it behaves as one without parameter.
class CAnalyseParameterAccess {
public:
    virtual ~CAnalyseParameterAccess() = default;
    // Whether an average, a total, a maximum and a minimum apply.
    virtual BOOL HasAverageStatistic() const = 0;
    virtual BOOL HasTotalStatistic() const = 0;
    virtual BOOL HasMaximumStatistic() const = 0;
    virtual BOOL HasMinimumStatistic() const = 0;
    // Checks the current stroke value in place (may set it to 0); TRUE when
    // the value counts into the summary.
    virtual BOOL CheckCurrentValue() = 0;
    virtual double GetCurrentValue() const = 0;
    virtual double GetAverageValue() const = 0;
    virtual double GetTotalValue() const = 0;
    virtual double GetReferenceValue() const = 0;
    // Whether the bound inputs fit the parameter; a misfit is reported.
    virtual BOOL CheckComponents() = 0;
    virtual void ResetParameter() = 0;
    virtual void BindParameterInputs(INT_PTR nArg) = 0;
    // The constant of the sub-device a parameter reads after binding.
    virtual void LoadParameterDeviceConstant() = 0;
};

// --- CMOAnalyseModule ---------------------------------------------------------

// Type ids of the analysis-module classes of personal, race and activity
// files; the statistics modules (3401, 3402) lie outside.
constexpr int AnalyseModuleFirstTypeId = 3405;
constexpr int AnalyseModuleLastTypeId = 3444;

class CMOAnalyseModule : public CMOModule {
    DECLARE_DYNAMIC(CMOAnalyseModule)

public:
    CMOAnalyseModule(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);
    ~CMOAnalyseModule() override;

    // A CMOID_MAI_AnalyseModule matches by ID (or else by key, ignoring
    // case) and by group and sub-group unless they are -1.
    BOOL Matches(const CMOID* pId) const override;

    // From the parameter's statistic flags; 0 without parameter.
    BOOL HasAverage() const override;
    BOOL HasTotal() const override;
    BOOL HasMaximum() const override;
    BOOL HasMinimum() const override;
    // Once per completed stroke, after the parameter computed its value.
    void AppendStrokeValue() override;

    // --- Added operations, in slot order ---
    virtual BOOL IsReady(INT_PTR nArg1, INT_PTR nArg2);
    virtual void Reset();
    virtual void BindInputs(INT_PTR nArg);
    virtual void LoadDeviceConstant();
    // Activity files: links the module to the last session's item of the
    // statistics module named in SMType.
    virtual void BindStatisticItem();
    virtual void ResetAll();

    // The owned parameter object (a model node); setting deletes the
    // previous one.
    CMorvexObj* GetParameter() const { return m_pParameter; }
    void SetParameter(CMorvexObj* pParameter);
    CAnalyseParameterAccess* GetParameterAccess() const;

    CMOSMItem* GetStatisticItem() const { return m_pStatisticItem; }
    void SetStatisticItem(CMOSMItem* pItem) { m_pStatisticItem = pItem; }

    int m_nGroup = -1;
    int m_nSubGroup = -1;

protected:
    CMorvexObj* m_pParameter = nullptr;
    CMOSMItem* m_pStatisticItem = nullptr;  // not owned

private:
    // The parameter's access interface, cast once when it is set: every
    // stroke commit asks for it.
    CAnalyseParameterAccess* m_pParameterAccess = nullptr;
};

// --- CMOAnalyseModules ---------------------------------------------------------

class CMOAnalyseModules : public CMOModules, public CMOFilesModuleList {
    DECLARE_DYNAMIC(CMOAnalyseModules)

public:
    CMOAnalyseModules(int nTypeId = 0, LPCTSTR lpszName = nullptr, WORD wStyle = MOSTYLE_COUNTED);

    // ResetModules, BindModules, then the whole subtree not modified.
    void Load(int nFlags) override;

    // --- Added operations, in slot order ---
    // Nothing in the base; the file-specific lists build their modules.
    virtual void CreateModules(int nValue, LPCTSTR lpszSubDeviceType);
    virtual void Prepare();
    // Reset on every analysis module below the collection.
    virtual void ResetModules();
    // BindInputs(0) and LoadDeviceConstant on every analysis module; the reference
    // value follows each module's parameter.
    virtual void BindModules();
    virtual void BindStatisticItems();
    virtual void ResetModulesAll();
    // The slots of the stroke detector, which the personal-file list fills;
    // the base answers 0 and does nothing.
    virtual int QueryDetector(INT_PTR nArg);
    virtual void ResetDetector(INT_PTR nArg);
    // The flags of one channel for this sample (see CMOPFL_AnalyseModules).
    virtual int DetectStroke(int nChannel, int nType, BOOL bTimeMode, int nPeriod, float x1, int r1, float x2, int r2,
                             BOOL bForceTick);
    virtual void BeginSample(INT_PTR nArg);

    // CMOFilesModuleList: a session was added to the person.
    void RecomputeModules() override { BindStatisticItems(); }

    // Every analysis module below the collection, at any depth, in tree order.
    void CollectAnalyseModules(CArray<CMOAnalyseModule*, CMOAnalyseModule*>& modules) const;

    // The parameter reference value of the last module bound.
    double m_dReferenceValue = 0.0;
};
