#pragma once
// The control types: one CMOMVX_Control per row of the control type list,
// each holding the styles stored for its kind in CONTROLSTYLES. The
// collection also keeps the two registries keyed by control type id: the
// settings class of the kind and its control class (the host-side
// factory); both answer null until a class registers.

#include "model/CMorvexObj.h"
#include "model/ControlTypeList.h"

#include <map>

class CMOMVX_ControlStyle;

class CMOMVX_Control : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Control)

public:
    enum : int { TypeId = 1141 };

    CMOMVX_Control();

    // Takes the description and loads the kind's CONTROLSTYLES rows in
    // Sort order (none when the query fails or there is no table).
    virtual void LoadFromRecord(const ControlTypeDescription& description);
    // Writes one CONTROLSTYLES row per style, Sort renumbered from 1;
    // database errors reach the caller (the collection's transaction).
    int Save() override;
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // The style of that id; with bFallback the first style when none has it.
    CMOMVX_ControlStyle* FindStyle(int nStyleID, BOOL bFallback) const;
    CMOMVX_ControlStyle* FindAnyStyle() const;

    CString GetKey() const { return m_strKey; }
    int GetControlTypeId() const { return m_nControlTypeId; }
    int GetFunctionality() const { return m_nFunctionality; }
    int GetStyleTypeId() const { return m_nStyleTypeId; }
    void SetDescription(LPCTSTR lpszKey, int nControlTypeId, int nFunctionality, int nStyleTypeId);

private:
    CString m_strKey;
    int m_nControlTypeId = -1;
    int m_nFunctionality = 0;
    int m_nStyleTypeId = 0;
};

class CMOMVX_Controls : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Controls)

public:
    enum : int { TypeId = 1140 };

    CMOMVX_Controls();
    ~CMOMVX_Controls() override;

    // Clears the modified marks.
    void Load(int nFlags) override;
    // Rebuilds the control types from the list and their styles from
    // CONTROLSTYLES; the configuration tree is refilled when asked.
    void ReloadControls(BOOL bRefillTree);
    // Rewrites CONTROLSTYLES in one transaction: all rows or, after an
    // error (shown), the table as it was. Nothing before a reload.
    int Save() override;

    const CRuntimeClass* GetSettingsClass(int nControlTypeId) const;
    void RegisterSettingsClass(int nControlTypeId, const CRuntimeClass* pClass);
    const CRuntimeClass* GetControlClass(int nControlTypeId) const;
    void RegisterControlClass(int nControlTypeId, const CRuntimeClass* pClass);

    CMOMVX_Control* FindControlType(int nControlTypeId) const;
    // Null for an id of no known control type.
    CMOMVX_ControlStyle* FindStyleOfType(int nControlTypeId, int nStyleID, BOOL bFallback) const;
    // The type's built-in style, made from the authored defaults (owned
    // by the collection, never null for a listed type; null otherwise).
    CMOMVX_ControlStyle* GetBuiltInStyle(int nControlTypeId);

    BOOL IsLoaded() const { return m_bLoaded; }

private:
    std::map<int, const CRuntimeClass*> m_settingsClasses;
    std::map<int, const CRuntimeClass*> m_controlClasses;
    std::map<int, CMOMVX_ControlStyle*> m_builtInStyles;
    BOOL m_bLoaded = FALSE;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_Controls* g_pMOMVX_Controls;
