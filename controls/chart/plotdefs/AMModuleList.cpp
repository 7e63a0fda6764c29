/*
 * Writes and reads a module list's archive form, a header ending in the entry count and then one
 * entry per call, and looks a module up by its code, group and subgroup.
 */
#include "controls/chart/plotdefs/AMModuleList.h"

#include "model/CMOID.h"
#include "platform/base/CArchive.h"
#include "session/CMOAnalyseModule.h"

namespace {

// Store and load share this number; changing it would make the count in existing archives be read
// from the wrong position.
constexpr int kReservedValues = 10;

} // namespace

void StoreAMModuleListHeader(CArchive& ar, UINT nCount)
{
    for (int i = 0; i < kReservedValues; ++i)
        ar << 0;
    ar << nCount;
}

UINT LoadAMModuleListHeader(CArchive& ar)
{
    int nReserved = 0;
    // Read only to move the archive on to the count; the values are dropped unchecked.
    for (int i = 0; i < kReservedValues; ++i)
        ar >> nReserved;
    UINT nCount = 0;
    ar >> nCount;
    return nCount;
}

void StoreAMModuleEntry(CArchive& ar, const CString& strCode, UINT nGroup, UINT nSubGroup)
{
    ar << strCode << nGroup << nSubGroup;
}

void LoadAMModuleEntry(CArchive& ar, CString& strCode, UINT& nGroup, UINT& nSubGroup)
{
    ar >> strCode >> nGroup >> nSubGroup;
}

CMOAnalyseModule* FindListedAnalyseModule(const CMorvexObj* pData, const CString& strCode, int nGroup, int nSubGroup)
{
    if (pData == nullptr)
        return nullptr;
    const CMOID_MAI_AnalyseModule key(-1, strCode, nGroup, nSubGroup);
    // A found object of another class gives null, as does a null result.
    return dynamic_cast<CMOAnalyseModule*>(pData->FindDescendant(&key));
}
