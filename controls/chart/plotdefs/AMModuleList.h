#pragma once
// The module lists in the blobs of the parameter graphs and parameter XY
// plots: ten reserved 32-bit values and a 32-bit count, then per module its
// code (an archive string), group and sub-group (32-bit). Also the look-up
// of a listed module among the analysis modules of a file.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CMOAnalyseModule;
class CMorvexObj;

// The fewest bytes an entry takes: an empty code, a group and a sub-group.
inline constexpr ULONGLONG AMModuleEntryMinBytes = 1 + 4 + 4;

// The ten reserved values (written as 0, skipped when read) and the count.
void StoreAMModuleListHeader(CArchive& ar, UINT nCount);
UINT LoadAMModuleListHeader(CArchive& ar);

void StoreAMModuleEntry(CArchive& ar, const CString& strCode, UINT nGroup, UINT nSubGroup);
void LoadAMModuleEntry(CArchive& ar, CString& strCode, UINT& nGroup, UINT& nSubGroup);

// The first analysis module below pData with the code (any case), group and
// sub-group; a group or sub-group of -1 takes any. Null when there is none.
CMOAnalyseModule* FindListedAnalyseModule(const CMorvexObj* pData, const CString& strCode, int nGroup, int nSubGroup);
