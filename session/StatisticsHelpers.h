#pragma once
// What the statistics (CMOSMs) and training statistics (CMOTSMs)
// collections share: finding the rider they belong to, the rider's
// [PERSONSSTATISTICDATA] row, walking and writing back the module rows of
// a sub-device, and making a module from such a row.

#include "model/CMORuntimeClasses.h"
#include "platform/base/CString.h"
#include "session/CMOModule.h"

#include <functional>

class CMOFile;
class CMOFiles;
class CMOPerson;
class CMOSession;
class CMorvexRecordSet;
class CMPE_PersonsStatisticDataSet;

// The files list (3050-3079), file (3100-3299) and person (3450-3489) above
// a node; each null when there is none.
struct CStatisticsOwners {
    CMOFiles* pFiles = nullptr;
    CMOFile* pFile = nullptr;
    CMOPerson* pPerson = nullptr;
};
CStatisticsOwners FindStatisticsOwners(const CMorvexObj* pNode);

// The ID of the first [PERSONS] row with the rider's last and first name;
// -1 when there is none or the personals database is not open.
LONG FindStatisticsPersonId(const CMOPerson& person);

// The person's last session (3650-3699 below its first sessions list
// 3600-3649); null when there is none.
CMOSession* FindLastPersonSession(const CMorvexObj* pPerson);

// Whom a collection loads and saves for: the rider's [PERSONS] ID, the
// file's sub-device and the files list's window type, low half first.
struct CStatisticsRider {
    LONG nPersonId = -1;
    CString strSubDeviceType;
    int nInitValue1 = 0;
    int nInitValue2 = 0;
};
// FALSE when the collection is not below a person of a file, or the rider
// has no [PERSONS] row.
BOOL FindStatisticsRider(const CMorvexObj* pCollection, CStatisticsRider& rider);

// Number of [PERSONSSTATISTICDATA] rows of the rider and sub-device, the
// set on the first; -1 when the set is missing or after a database error.
int OpenStatisticDataRows(LONG nPersonId, LPCTSTR lpszSubDeviceType);
// Starts a new [PERSONSSTATISTICDATA] row for the rider and sub-device; the
// caller fills the blob and calls Update.
void AddStatisticDataRow(LONG nPersonId, LPCTSTR lpszSubDeviceType);
// Writes the blob into the field of the set's current row, or of a new row
// for the rider when bAddRow. A database error is shown and leaves the row.
void WriteStatisticDataBlob(CByteArray CMPE_PersonsStatisticDataSet::*pField, const CByteArray& blob, BOOL bAddRow,
                            const CStatisticsRider& rider);

// Runs fn on every row of the module table (SMSTODEVICE, TSMSTODEVICE) for
// the sub-device, by Sort, the set standing on the row. A database error
// while moving ends the walk; opening errors the set has shown.
void ForEachModuleRow(CMorvexRecordSet* pSet, LPCTSTR lpszTable, LPCTSTR lpszSubDeviceType,
                      const std::function<void()>& fn);

// DecimalPlaces, Color and Active of the module into the set's current row.
void WriteModuleSettings(CMorvexRecordSet& set, const CMOModule& module);

// A warning in the error list that the rider's stored data could not be
// read; the format takes the arguments.
void ReportStatisticDataDamaged(UINT nFormatId, UINT nActionId, LPCTSTR lpszArg1, LPCTSTR lpszArg2 = nullptr);

// A module of the key's class, named lpszName, not yet initialised; null
// for a key the table does not know or a class that is not a TModule.
template <class TModule>
TModule* CreateModuleOfKey(LPCTSTR lpszKey, LPCTSTR lpszName)
{
    const int nTypeId = GetAnalyseModuleTypeId(lpszKey);
    if (nTypeId == -1)
        return nullptr;
    CMorvexObj* pNode = CreateObjectByTypeId(nTypeId, lpszName);
    auto* pModule = dynamic_cast<TModule*>(pNode);
    if (pModule == nullptr)
        delete pNode;
    return pModule;
}

// The fields every module takes from its row of the sub-device's module
// table and from the key table.
template <class TRow>
void ConfigureModuleFromRow(CMOModule& module, LPCTSTR lpszKey, const TRow& row)
{
    module.m_strSubDeviceType = row.m_SubDeviceType;
    module.m_strModuleType = lpszKey;
    module.m_nDecimalPlaces = row.m_DecimalPlaces;
    module.m_nColor = row.m_Color;
    module.m_strModuleName = GetAnalyseModuleName(lpszKey);
    module.m_strShortName = GetAnalyseModuleShortName(lpszKey);
    module.m_strUnit = row.m_Unit;
    module.m_strDescription = GetAnalyseModuleDescription(lpszKey);
    module.m_nSort = row.m_Sort;
    module.m_bActive = row.m_Active;
}
