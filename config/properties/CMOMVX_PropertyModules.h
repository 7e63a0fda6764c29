#pragma once
// A list of analysis-module keys, shown as one summary row of the modules
// it names ("caption [unit]; " each).

#include "config/properties/CMOMVX_Property.h"

class CMFCPropertyGridModulesProperty;
class CStringArray;

// Bound value: CStringArray of module keys.
class CMOMVX_PropertyModules : public CMOMVX_Property {
    DECLARE_DYNCREATE(CMOMVX_PropertyModules)

public:
    static constexpr int kTypeId = 2193;

    CMOMVX_PropertyModules();

    // The framework's string-array form: the count, then each string.
    void SerializeData(CArchive& ar, int nContent) override;
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override;
    void ValueToGrid(int nPart) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    CStringArray* GetModulesValue() const { return static_cast<CStringArray*>(m_pValue); }
    CMFCPropertyGridModulesProperty* GetModulesItem() const;

    // What the row is built with. The source is cleared before the owner's
    // IsPropertyHidden runs, so the owner sets it there when it has one;
    // the row is enabled only with a source.
    void SetModuleParameters(int nFirst, CMorvexObj* pSource, int nSecond);
    int GetModuleFirst() const { return m_nModuleFirst; }
    CMorvexObj* GetModuleSource() const { return m_pModuleSource; }
    int GetModuleSecond() const { return m_nModuleSecond; }

protected:
    // Clears the source and asks the owner; its answer.
    BOOL AskOwnerForModules();

    int m_nModuleFirst = 0;
    CMorvexObj* m_pModuleSource = nullptr;   // not owned
    int m_nModuleSecond = 1;
};
