#include "session/StatisticsHelpers.h"

#include "db/CMOTable.h"
#include "db/CMPE_PersonsSet.h"
#include "db/CMorvexRecordSet.h"
#include "db/generated/PersonalsSets.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/OutputFormats.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPerson.h"

namespace {

constexpr int kFilesFirst = 3050, kFilesLast = 3079;
constexpr int kFileFirst = 3100, kFileLast = 3299;
constexpr int kPersonFirst = 3450, kPersonLast = 3489;
constexpr int kSessionsFirst = 3600, kSessionsLast = 3649;
constexpr int kSessionFirst = 3650, kSessionLast = 3699;
// The error-list source of the [PERSONSSTATISTICDATA] table.
constexpr int kStatisticDataSourceId = 8220;

template <class T>
T* AncestorOfRange(const CMorvexObj* pNode, int nFirst, int nLast)
{
    if (pNode == nullptr)
        return nullptr;
    const CMOID id(nFirst, nLast - nFirst);
    return dynamic_cast<T*>(pNode->FindAncestor(&id));
}

} // namespace

CStatisticsOwners FindStatisticsOwners(const CMorvexObj* pNode)
{
    CStatisticsOwners owners;
    owners.pFiles = AncestorOfRange<CMOFiles>(pNode, kFilesFirst, kFilesLast);
    owners.pFile = AncestorOfRange<CMOFile>(pNode, kFileFirst, kFileLast);
    owners.pPerson = AncestorOfRange<CMOPerson>(pNode, kPersonFirst, kPersonLast);
    return owners;
}

LONG FindStatisticsPersonId(const CMOPerson& person)
{
    if (g_pMPE_PersonsSet == nullptr)
        return -1;
    if (g_pMPE_PersonsSet->OpenSql("SELECT * FROM [PERSONS] WHERE (LASTNAME = ?1 AND FIRSTNAME = ?2)",
                                   {COleVariant(person.m_strLastName), COleVariant(person.m_strFirstName)}) < 1)
        return -1;
    return g_pMPE_PersonsSet->m_ID;
}

CMOSession* FindLastPersonSession(const CMorvexObj* pPerson)
{
    if (pPerson == nullptr)
        return nullptr;
    const CMOID sessionsId(kSessionsFirst, kSessionsLast - kSessionsFirst);
    const CMorvexObj* pSessions = pPerson->FindDescendant(&sessionsId);
    if (pSessions == nullptr)
        return nullptr;
    const CMOID sessionId(kSessionFirst, kSessionLast - kSessionFirst);
    return dynamic_cast<CMOSession*>(pSessions->FindLastDescendant(&sessionId));
}

BOOL FindStatisticsRider(const CMorvexObj* pCollection, CStatisticsRider& rider)
{
    const CStatisticsOwners owners = FindStatisticsOwners(pCollection);
    if (owners.pPerson == nullptr || owners.pFile == nullptr)
        return FALSE;
    rider.nPersonId = FindStatisticsPersonId(*owners.pPerson);
    if (rider.nPersonId == -1)
        return FALSE;
    rider.strSubDeviceType = owners.pFile->GetSubDeviceType();
    const ULONGLONG nValues = owners.pFiles != nullptr ? owners.pFiles->GetWindowType() : 0;
    rider.nInitValue1 = static_cast<int>(nValues & 0xFFFFFFFFu);
    rider.nInitValue2 = static_cast<int>(nValues >> 32);
    return TRUE;
}

int OpenStatisticDataRows(LONG nPersonId, LPCTSTR lpszSubDeviceType)
{
    if (g_pMPE_PersonsStatisticDataSet == nullptr)
        return -1;
    return g_pMPE_PersonsStatisticDataSet->OpenSql(
        "SELECT * FROM [PERSONSSTATISTICDATA] WHERE (PERSONID = ?1 AND SUBDEVICETYPE = ?2)",
        {COleVariant(nPersonId), COleVariant(lpszSubDeviceType)});
}

void AddStatisticDataRow(LONG nPersonId, LPCTSTR lpszSubDeviceType)
{
    CMPE_PersonsStatisticDataSet* pSet = g_pMPE_PersonsStatisticDataSet;
    pSet->AddNew();
    pSet->SetFieldIfExists("PersonID", IntToStr(nPersonId, 10), FALSE);
    pSet->SetFieldIfExists("SubDeviceType", lpszSubDeviceType, FALSE);
}

void WriteStatisticDataBlob(CByteArray CMPE_PersonsStatisticDataSet::*pField, const CByteArray& blob, BOOL bAddRow,
                            const CStatisticsRider& rider)
{
    CMPE_PersonsStatisticDataSet* pSet = g_pMPE_PersonsStatisticDataSet;
    try {
        if (bAddRow)
            AddStatisticDataRow(rider.nPersonId, rider.strSubDeviceType);
        else
            pSet->Edit();
        (pSet->*pField).Copy(blob);
        pSet->Update();
    } catch (CDaoException* e) {
        e->ReportError();
        e->Delete();
    }
}

void ForEachModuleRow(CMorvexRecordSet* pSet, LPCTSTR lpszTable, LPCTSTR lpszSubDeviceType,
                      const std::function<void()>& fn)
{
    if (pSet == nullptr)
        return;
    CString strSql;
    strSql.Format("SELECT * FROM [%s] WHERE SUBDEVICETYPE = ?1 ORDER BY SORT", lpszTable);
    if (pSet->OpenSql(strSql, {COleVariant(lpszSubDeviceType)}) < 1)
        return;
    try {
        while (!pSet->IsEOF()) {
            fn();
            pSet->MoveNext();
        }
    } catch (CDaoException* e) {
        e->ReportError();
        e->Delete();
    }
}

void WriteModuleSettings(CMorvexRecordSet& set, const CMOModule& module)
{
    set.Edit();
    set.SetFieldIfExists("DecimalPlaces", IntToStr(module.m_nDecimalPlaces, 10), FALSE);
    set.SetFieldIfExists("Color", IntToStr(module.m_nColor, 10), FALSE);
    set.SetFieldIfExists("Active", IntToStr(module.m_bActive ? 1 : 0, 10), FALSE);
    set.Update();
}

void ReportStatisticDataDamaged(UINT nFormatId, UINT nActionId, LPCTSTR lpszArg1, LPCTSTR lpszArg2)
{
    CString strFormat;
    strFormat.LoadString(nFormatId);
    CString strMessage;
    strMessage.Format(strFormat.GetString(), lpszArg1, lpszArg2 != nullptr ? lpszArg2 : "");
    CString strAction;
    strAction.LoadString(nActionId);
    MorvexReportError(kStatisticDataSourceId, MVX_ERROR_WARNING, strMessage, strAction);
}
