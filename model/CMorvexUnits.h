#pragma once
// The unit list of a measured component (names with their factors), kept
// as one blob in the component's [Units] column, and the fixed table of
// distance unit keys.

#include "platform/base/CArray.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

using CDoubleArray = CArray<double, double>;

class CMorvexUnits : public CObject {
    DECLARE_DYNCREATE(CMorvexUnits)
public:
    CMorvexUnits() = default;
    ~CMorvexUnits() override = default;

    // Count (int32), then name and factor (double) for each unit.
    // Storing needs a factor for every name (CInvalidArgException, nothing
    // written). Loading appends to the arrays; a count that is negative or
    // larger than the bytes left, or data that ends early, throws
    // CArchiveException and appends nothing.
    void Serialize(CArchive& ar) override;

    // Empties both out-arrays, then fills them from the blob (an empty blob
    // gives empty arrays) and makes the pairs this object's own. A damaged
    // blob leaves the object and the empty arrays as they are, files a
    // warning in the global error list and answers FALSE.
    BOOL LoadFromBlob(const CByteArray& blob, CStringArray& names, CDoubleArray& factors);
    // Takes the given names and factors (either may be null: the object's
    // own stay), then writes the blob. A name without a factor throws
    // CInvalidArgException and changes neither the object nor the blob.
    BOOL StoreToBlob(CByteArray& blob, const CStringArray* pNames = nullptr, const CDoubleArray* pFactors = nullptr);

    CStringArray m_arrNames;
    CDoubleArray m_arrFactors;
};

// Unit keys of distances, stored as text.
inline constexpr LPCTSTR UNIT_NONE = "UNIT_NONE";
inline constexpr LPCTSTR UNIT_M = "UNIT_M";
inline constexpr LPCTSTR UNIT_KM = "UNIT_KM";
inline constexpr LPCTSTR UNIT_SM = "UNIT_SM";
inline constexpr LPCTSTR UNIT_NM = "UNIT_NM";

struct UNIT_KEY_ENTRY {
    LPCTSTR lpszKey;
    int nCode;
    LPCTSTR lpszSymbol;
};

// Owns the table of unit keys.
class CUnitsHelper : public CObject {
    DECLARE_DYNCREATE(CUnitsHelper)
public:
    CUnitsHelper() = default;
    ~CUnitsHelper() override = default;

    static int GetEntryCount();
    // Null outside [0, GetEntryCount()).
    static const UNIT_KEY_ENTRY* GetEntry(int nIndex);
};

// Code of the key (compared without case), -1 for an unknown key.
int GetUnitCode(LPCTSTR lpszKey);
