#pragma once
// The type-id registry: every model class has a fixed type id, and any part
// of the program creates a node by that number. The registry is built once
// from the compiled table of rows (TypeIdRows.cpp) and never changes after
// that, except through the test seam OverrideClass.

#include "platform/base/CMap.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CMorvexObj;

// One row of the compiled table.
struct CMOTypeIdRowDef {
    LONG nTypeId;
    LPCSTR lpszClassName;
    // nullptr: the caption follows from the class name
    // (CMORuntimeClasses::CaptionFromClassName); "": the row has none.
    LPCSTR lpszCaption;
    // FALSE for rows that name a table without a class: they never create.
    BOOL bHasClass;
};

extern const CMOTypeIdRowDef g_MOTypeIdRows[];
extern const int g_nMOTypeIdRows;

// A registry row. Its run-time class is bound on first use by class name,
// so a row whose class is not linked into the program simply creates
// nothing.
class CMORuntimeClassRow {
public:
    LONG GetTypeId() const { return m_nTypeId; }
    const CString& GetClassName() const { return m_strClassName; }
    const CString& GetDefaultCaption() const { return m_strCaption; }

    // The class that creation by this id makes; nullptr when the row has no
    // class, or its class is not built, or the class of that name is not a
    // dynamically creatable CMorvexObj.
    CRuntimeClass* GetClass() const;

private:
    friend class CMORuntimeClasses;

    CMORuntimeClassRow(const CMOTypeIdRowDef& def);

    LONG m_nTypeId;
    CString m_strClassName;
    CString m_strCaption;
    BOOL m_bHasClass;
    CRuntimeClass* m_pOverride = nullptr;
    mutable CRuntimeClass* m_pBound = nullptr;
};

class CMORuntimeClasses {
public:
    // Builds the registry from the compiled table and, when no registry is
    // installed yet, installs itself as g_pMORuntimeClasses.
    CMORuntimeClasses();
    ~CMORuntimeClasses();

    CMORuntimeClasses(const CMORuntimeClasses&) = delete;
    CMORuntimeClasses& operator=(const CMORuntimeClasses&) = delete;

    // nullptr when the id is not registered.
    const CMORuntimeClassRow* Lookup(LONG nTypeId) const;
    int GetCount() const { return static_cast<int>(m_index.GetCount()); }

    // Test seam: binds the id to the given class in place of the class its
    // row names; nullptr restores the row's own binding. Answers FALSE for
    // an unregistered id.
    BOOL OverrideClass(LONG nTypeId, CRuntimeClass* pClass);

    // The caption rule: without the leading "CMO" and without an area part
    // (MVX_, PFL_, RFL_, AFL_, TBL_, PAM_, RAM_, AAM_, SM_, TSM_) right after
    // it: "CMOMVX_Colors" -> "Colors", "CMOTBL_MPA_Colors" -> "MPA_Colors".
    static CString CaptionFromClassName(LPCSTR lpszClassName);

private:
    std::vector<CMORuntimeClassRow> m_rows;
    CMap<LONG, LONG, CMORuntimeClassRow*, CMORuntimeClassRow*> m_index;
};

// The program's registry: created by the application before the main frame
// and destroyed with the application object.
extern CMORuntimeClasses* g_pMORuntimeClasses;

// A new detached, uninitialised node of the id's class, named lpszName or,
// without one, the row's default caption. nullptr when there is no
// registry, the id is not registered or its row has no class.
CMorvexObj* CreateObjectByTypeId(LONG nTypeId, LPCSTR lpszName = nullptr);

// A new node of the class that the registry gives for the source's type id,
// attached to pParent (as a property object when bAsProperty is set, else
// as its last child, notify set) and then filled with CopyFrom. nullptr
// when the source is missing or its id creates nothing.
CMorvexObj* CloneObject(const CMorvexObj* pSource, BOOL bWithChildren, CMorvexObj* pParent, BOOL bAsProperty,
                        BOOL bWithProperties);

// A detached copy of pSource and its subtree, each node made of its source's
// own class (a copy by type id makes the base classes, and a stored node of
// a base class writes no row at the save); null when pSource's class makes
// nothing. The caller owns the copy.
CMorvexObj* CopyKeepingClasses(const CMorvexObj* pSource);

// The control type id of a control type key (any case); 0 for a key the
// control type list lacks.
int TypeNameToCode(LPCSTR lpszTypeName);
