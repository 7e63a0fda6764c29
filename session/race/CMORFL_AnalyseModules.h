#pragma once
// The race parameters of one racer: one module per [RAMSTODEVICE] row of
// the race's sub-device type (live) or per stored [VALUES] row (replay).
// A module keeps the display settings of its row, its race parameter and
// the race values, the series the bike sent during the race; m_values
// holds them, so the parameter's statistics read them directly.
//
// A values blob is a 32-bit count followed by that many doubles, all
// little-endian, nothing before or after.

#include "platform/base/CArray.h"
#include "session/CMOAnalyseModule.h"

class CMPA_RAMsToDeviceSetBase;

// The bytes of a series; an empty one is exactly four zero bytes.
void WriteRaceValuesBlob(const CMODoubleArray& values, CByteArray& blob);
// FALSE, and values empty, when the count does not match the length.
BOOL ReadRaceValuesBlob(const CByteArray& blob, CMODoubleArray& values);

class CMORFL_AnalyseModule : public CMOAnalyseModule {
    DECLARE_DYNCREATE(CMORFL_AnalyseModule)

public:
    enum : int { TypeId = 3430, TypeRange = 9 };

    CMORFL_AnalyseModule();

    // Writes the module's [VALUES] row (and, for RAM_TIME, the racer's
    // FinalTime and Disqualified); errors reach the caller.
    int Save() override;
    int VisitChildren() override { return 1; }
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    // Settings, race values and current value; the parameter is cloned and
    // bound to this module.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    // The settings of the current row and the parameter of its key; FALSE
    // when the key makes no parameter (reported once).
    BOOL LoadFromDeviceRow(int nValue, CMorvexObj* pPerson, CDaoRecordset* pSet) override;

    // A module of a stored key without a [RAMSTODEVICE] row: the key's
    // texts and parameter, no display settings.
    BOOL LoadFromKey(LPCTSTR lpszModuleKey, LPCTSTR lpszSubDeviceType);
    CString GetHtmlInfo() const;

    // The race values take one more value, which becomes the current one.
    void AppendRaceValue(double dValue);

    BOOL m_bDisplay = FALSE;
    BOOL m_bDisplayActive = FALSE;
    BOOL m_bAnalyse = FALSE;
    BOOL m_bAnalyseActive = FALSE;
    BOOL m_bRangesComponent = FALSE;
    int m_nRow = 0;
    int m_nColumn = 0;
    int m_nSize = 0;
    double m_dCurrentValue = 0.0;
};

class CMORFL_MoAnalyseModule : public CMORFL_AnalyseModule {
    DECLARE_DYNCREATE(CMORFL_MoAnalyseModule)
};

class CMORFL_ReAnalyseModule : public CMORFL_AnalyseModule {
    DECLARE_DYNCREATE(CMORFL_ReAnalyseModule)
};

class CMORFL_AnalyseModules : public CMOAnalyseModules {
    DECLARE_DYNCREATE(CMORFL_AnalyseModules)

public:
    enum : int { TypeId = 3320 };

    CMORFL_AnalyseModules();

    // Builds the modules, keeping the modified state the list had.
    void Load(int nFlags) override;
    void Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                   INT_PTR nValue5) override;
    // Replaces the racer's [VALUES] rows by one per module. Errors reach the
    // caller, whose transaction puts the rows back.
    int Save() override;

    // The live list from [RAMSTODEVICE], the replay list from [VALUES];
    // the base keeps what it has.
    virtual void BuildModules(BOOL bNotify);
    void ResetModuleValues();
    void BindRaceModules();

    // The race modules among the children, in order.
    void CollectRaceModules(CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*>& modules) const;

protected:
    // Also drops the racer's references to them.
    void RemoveRaceModules();
    void RestoreModified(BOOL bNotify);
    BOOL m_bRememberedModified = FALSE;
};

class CMORFL_MoAnalyseModules : public CMORFL_AnalyseModules {
    DECLARE_DYNCREATE(CMORFL_MoAnalyseModules)

public:
    void BuildModules(BOOL bNotify) override;
};

class CMORFL_ReAnalyseModules : public CMORFL_AnalyseModules {
    DECLARE_DYNCREATE(CMORFL_ReAnalyseModules)

public:
    void BuildModules(BOOL bNotify) override;
};
