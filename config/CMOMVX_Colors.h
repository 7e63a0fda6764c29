#pragma once
// The program's named colours: the race field's colours and the colours
// given to persons in races and lists. Names and ids come from fixed tables
// of the program; the values are the user's, kept in the COLORS table of
// the parameters database.

#include "model/CMorvexObj.h"

// One row of the colour-type table.
struct MVX_COLORSTYPE_ROW {
    char szKey[52];
    int nType;
    int nNameId;
    int nNumber;   // 4 for the race colours, 120 for the person colours
};

// One row of the colour table.
struct MVX_COLOR_ROW {
    int nType;
    char szKey[52];
    int nColorId;
    int nNameId;
};

class CMOMVX_Colors : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Colors)

public:
    enum : int { TypeId = 1101 };

    // The first collection constructed becomes g_pMOMVX_Colors.
    CMOMVX_Colors();
    ~CMOMVX_Colors() override;

    // Frozen (the collection is never marked modified), then initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Only clears the modified marks; ReloadColors fills the collection.
    void Load(int nFlags) override;
    // Writes the value of every colour under its key. Rows of COLORS whose
    // key is none of ours are left as they are.
    int Save() override;

    // Rebuilds the types and colours from the fixed tables and takes the
    // values of the COLORS rows whose key names a colour.
    void ReloadColors(BOOL bRefillTree);
    // The value of the first colour with the id; 0 when no colour has it.
    DWORD GetColorById(int nColorId) const;
};

// The program's colours, null while there are none.
extern CMOMVX_Colors* g_pMOMVX_Colors;

class CMOMVX_ColorsType : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ColorsType)

public:
    enum : int { TypeId = 1102 };

    CMOMVX_ColorsType();

    void LoadFromRecord(const MVX_COLORSTYPE_ROW& row);
    // CMOID_MVX_ColorsType: the type number (when not 0), else the key
    // (when not empty, any case).
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    int m_nType = 0;
    CString m_strKey;
    int m_nNumber = 0;
};

class CMOMVX_Color : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Color)

public:
    enum : int { TypeId = 1103 };

    CMOMVX_Color();

    // Id and key; the value stays as it is.
    void LoadFromRecord(const MVX_COLOR_ROW& row);
    // CMOID_MVX_Color: the colour id (when not 0), else the key (when not
    // empty, any case).
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    DWORD m_dwColor = 0;   // RGB as COLORS stores it
    int m_nColorId = 0;
    CString m_strKey;
};
