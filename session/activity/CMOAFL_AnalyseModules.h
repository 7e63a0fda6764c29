#pragma once
// The activity modules of a rider: one per [AAMSTODEVICE] row of the file's
// sub-device type, each owning its activity parameter and keeping the
// values the parameter produced.

#include "session/CMOAnalyseModule.h"

class CMOAFL_AnalyseModule : public CMOAnalyseModule {
    DECLARE_DYNCREATE(CMOAFL_AnalyseModule)

public:
    enum : int { TypeId = 3410 };

    CMOAFL_AnalyseModule();

    int Save() override;
    int VisitChildren() override { return 1; }
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    // The parameter is cloned and bound to this module.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    // The settings of the current [AAMSTODEVICE] row and the parameter of
    // its key; FALSE (and the module is of no use) when the key has no
    // parameter class or the parameter refuses its binding.
    BOOL LoadFromDeviceRow(int nValue, CMorvexObj* pPerson, CDaoRecordset* pSet) override;
    // The base reset, then no values and 0 for current, maximum and minimum.
    void Reset() override;
    CString GetDescriptionHtml() const;

    CString m_strText3;
    int m_nAnalyseTypePeriode = 0;
    int m_nAnalyseTypeTime = 0;
    int m_nTotalAverage = 0;
    CString m_strType;
    // The row's SM column.
    BOOL m_bSM = FALSE;
};

class CMOAFL_AnalyseModules : public CMOAnalyseModules {
    DECLARE_DYNCREATE(CMOAFL_AnalyseModules)

public:
    enum : int { TypeId = 3300 };

    CMOAFL_AnalyseModules();

    // The modules of the file's sub-device type, rebuilt from the rows.
    void Load(int nFlags) override;
    // DecimalPlaces, Color and Active of every row that still has a module.
    void SaveSettings() override;
    // Modules of the rows without parameters, for the settings editors.
    void BuildList(LPCTSTR lpszSubDeviceType);
    int DetectStroke(int, int, BOOL, int, float, int, float, int, BOOL) override { return 1; }
};

// A module for the current row of the set, inserted last below pParent;
// null (and nothing inserted) when the key is unknown or the parameter
// refuses. The key is reported when it is unknown.
CMOAFL_AnalyseModule* AFLCreateModuleFromRow(CMorvexObj* pParent, CMorvexObj* pRider, CDaoRecordset* pSet,
                                             ULONGLONG nWindowType);
