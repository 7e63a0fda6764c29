#pragma once
// The control families: each names one style per control type, and the
// first family marked Default gives the style of every control that
// follows the family. Rows of ControlFamilies; the Family column holds
// each item's control type key and chosen style id (stored form of
// ControlStyleRecord.h).

#include "model/CMorvexObj.h"

class CMPA_ControlFamiliesSet;
class CMOMVX_ControlStyle;

class CMOMVX_ControlFamilyItem : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ControlFamilyItem)

public:
    enum : int { TypeId = 1152 };

    CMOMVX_ControlFamilyItem();

    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    CString GetControlType() const { return m_strControlType; }
    // Also sets ControlTypeId from the control type list (0 for an
    // unknown key).
    void SetControlType(LPCTSTR lpszKey);
    int GetControlTypeId() const { return m_nControlTypeId; }
    void SetControlTypeId(int n) { m_nControlTypeId = n; }
    int GetControlStyleID() const { return m_nControlStyleID; }
    void SetControlStyleID(int n) { m_nControlStyleID = n; }

private:
    CString m_strControlType;
    int m_nControlTypeId = -1;
    int m_nControlStyleID = -1;
};

class CMOMVX_ControlFamily : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ControlFamily)

public:
    enum : int { TypeId = 1151 };

    CMOMVX_ControlFamily();

    // The current ControlFamilies row: one item per control type, then the
    // chosen styles from the Family column (a damaged column keeps none
    // and is reported). A copy is never the default.
    virtual void LoadFromRecord(CMPA_ControlFamiliesSet& set, BOOL bAsCopy);
    // Content 0: the items' control type keys and style ids.
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // One item per control type of the list, with no style chosen.
    void BuildItems();
    CMOMVX_ControlFamilyItem* FindItem(int nControlTypeId) const;
    // -1 when the family has no item for the type.
    int FindItemStyleId(int nControlTypeId) const;

    int GetFamilyId() const { return m_nId; }
    void SetFamilyId(int n) { m_nId = n; }
    int GetDefault() const { return m_nDefault; }
    void SetDefault(int n) { m_nDefault = n; }

private:
    int m_nId = -1;
    int m_nDefault = 0;
};

class CMOMVX_ControlFamilies : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ControlFamilies)

public:
    enum : int { TypeId = 1150 };

    CMOMVX_ControlFamilies();
    ~CMOMVX_ControlFamilies() override;

    // Clears the modified marks of the collection.
    void Load(int nFlags) override;
    // Reads the families from ControlFamilies in Sort order.
    void ReloadFamilies(BOOL bRefillTree);
    // Rewrites ControlFamilies in one transaction: all rows or, after an
    // error (shown), the table as it was. Nothing before a reload.
    int Save() override;

    CMOMVX_ControlFamily* GetDefaultFamily() const;
    // The default family's style of the type, the type's first style when
    // the family names none of its styles, and the type's built-in style
    // without a default family, an item or a stored style; null only for an
    // id of no known control type.
    CMOMVX_ControlStyle* GetDefaultStyle(int nControlTypeId) const;

    BOOL IsLoaded() const { return m_bLoaded; }

private:
    BOOL m_bLoaded = FALSE;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_ControlFamilies* g_pMOMVX_ControlFamilies;
