#include "model/CMorvexUnits.h"

#include "model/CBMemFile.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMorvexError.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

IMPLEMENT_DYNCREATE(CMorvexUnits, CObject)
IMPLEMENT_DYNCREATE(CUnitsHelper, CObject)

namespace {

// A unit takes at least its one-byte name length and its factor.
constexpr ULONGLONG kMinUnitBytes = 1 + sizeof(double);

constexpr UNIT_KEY_ENTRY kUnitKeys[] = {
    {UNIT_NONE, 0, ""},
    {UNIT_M, 1, "m"},
    {UNIT_KM, 2, "Km"},
    {UNIT_SM, 3, "sm"},
    {UNIT_NM, 4, "nm"},
};

} // namespace

void CMorvexUnits::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const INT_PTR count = m_arrNames.GetSize();
        if (m_arrFactors.GetSize() < count || count > std::numeric_limits<int>::max())
            AfxThrowInvalidArgException();
        ar << static_cast<int>(count);
        for (INT_PTR i = 0; i < count; ++i)
            ar << m_arrNames[i] << m_arrFactors[i];
        return;
    }

    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    ar.CheckAvailable(static_cast<ULONGLONG>(count) * kMinUnitBytes);
    CStringArray names;
    CDoubleArray factors;
    names.SetSize(count);
    factors.SetSize(count);
    for (int i = 0; i < count; ++i)
        ar >> names[i] >> factors[i];
    m_arrNames.Append(names);
    m_arrFactors.Append(factors);
}

BOOL CMorvexUnits::LoadFromBlob(const CByteArray& blob, CStringArray& names, CDoubleArray& factors)
{
    names.RemoveAll();
    factors.RemoveAll();
    if (blob.IsEmpty())
        return TRUE;

    // Read into a fresh list: only a complete blob replaces this one's pairs.
    CMorvexUnits loaded;
    try {
        LoadArchiveBytes(blob, [&](CArchive& ar) { loaded.Serialize(ar); });
    } catch (CArchiveException* e) {
        e->Delete();
        MorvexReportError(0, MVX_ERROR_WARNING, "The units of a component could not be read: the stored list is damaged.",
                          "The component is shown without units.");
        return FALSE;
    }

    m_arrNames.Copy(loaded.m_arrNames);
    m_arrFactors.Copy(loaded.m_arrFactors);
    names.Copy(m_arrNames);
    factors.Copy(m_arrFactors);
    return TRUE;
}

BOOL CMorvexUnits::StoreToBlob(CByteArray& blob, const CStringArray* pNames, const CDoubleArray* pFactors)
{
    const CStringArray& names = pNames != nullptr ? *pNames : m_arrNames;
    const CDoubleArray& factors = pFactors != nullptr ? *pFactors : m_arrFactors;
    if (factors.GetSize() < names.GetSize())
        AfxThrowInvalidArgException();
    if (pNames != nullptr && pNames != &m_arrNames)
        m_arrNames.Copy(*pNames);
    if (pFactors != nullptr && pFactors != &m_arrFactors)
        m_arrFactors.Copy(*pFactors);

    StoreArchiveBytes(blob, [&](CArchive& ar) { Serialize(ar); });
    return TRUE;
}

int CUnitsHelper::GetEntryCount()
{
    return static_cast<int>(std::size(kUnitKeys));
}

const UNIT_KEY_ENTRY* CUnitsHelper::GetEntry(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetEntryCount())
        return nullptr;
    return &kUnitKeys[nIndex];
}

int GetUnitCode(LPCTSTR lpszKey)
{
    if (lpszKey == nullptr)
        return -1;
    const CString key(lpszKey);
    for (const UNIT_KEY_ENTRY& entry : kUnitKeys) {
        if (key.CompareNoCase(entry.lpszKey) == 0)
            return entry.nCode;
    }
    return -1;
}
