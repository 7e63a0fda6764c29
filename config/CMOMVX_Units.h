#pragma once
// The unit systems the setup offers (metric, imperial): a fixed table,
// mirrored as a collection for the configuration tree and rebuilt by the
// configuration root's reload.

#include "config/CMOMVX_TableRow.h"

// A row of the program's small key tables: unit systems, workout interval
// types (and the shape levels take).
struct KeyNumberNameRow {
    char Key[52];
    int Number;
    int NameStringId;
};

inline constexpr int UnitSystemRowCount = 2;
extern const KeyNumberNameRow UnitSystemTable[UnitSystemRowCount];

class CMOMVX_Unit : public CMOMVX_TableRow {
    DECLARE_DYNCREATE(CMOMVX_Unit)
public:
    static constexpr int kTypeId = 2516;

    CMOMVX_Unit();

    // Number and key of the row; null leaves the object as it is.
    virtual void LoadFromRecord(const KeyNumberNameRow* pRow);
    BOOL Matches(const CMOID* pId) const override;
};

class CMOMVX_Units : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Units)
public:
    static constexpr int kTypeId = 2515;

    // The first collection constructed becomes g_pMOMVX_Units.
    CMOMVX_Units();
    ~CMOMVX_Units() override;

    // Only clears the modified marks.
    void Load(int nFlags) override;

    // Replaces the children by one unit per row of the unit-system table.
    void ReloadUnits(BOOL bRefillTree);

    // The name of the key's unit system (case ignored); empty when none.
    static CString GetUnitsName(LPCTSTR lpszKey);
};

extern CMOMVX_Units* g_pMOMVX_Units;
