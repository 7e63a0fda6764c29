/*
 * Loads and saves a rider's sessions: the [SESSIONS] row with name and dates, and the [VALUES] row
 * with two blobs, one of module values and one of statistics. CMOAFL_Sessions::Load reads the
 * rider's session ids and builds the sessions; LoadFromRecord then feeds the value blob to
 * SerializeData, which recreates the modules through AFLCreateModuleFromRow. Saving goes the other
 * way, after the rider's old [VALUES] rows are deleted. Riders who start together share one
 * [SESSIONS] row and its id, while their values stay in separate [VALUES] rows.
 */
#include "session/activity/CMOAFL_Sessions.h"

#include "db/CAFL_SessionsSet.h"
#include "db/CMOTable.h"
#include "db/CMPA_AAMsToDeviceSet.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "session/CMOSM.h"
#include "session/activity/AFLGridRows.h"
#include "session/activity/AFLStoredCells.h"
#include "session/activity/CMOAFL.h"
#include "session/activity/CMOAFL_AnalyseModules.h"
#include "session/activity/CMOAFL_Person.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMOAFL_Session, CMOSession)
IMPLEMENT_DYNCREATE(CMOAFL_Sessions, CMOSessions)

namespace {

// The files lists with ids 3071 to 3073 lie in this range; the lookups pass the first id and the
// distance 29.
constexpr int kFilesListFirst = 3050, kFilesListLast = 3079;

void ReportSessionProblem(const CString& strMessage)
{
    MorvexReportError(CMOAFL_Session::TypeId, MVX_ERROR_WARNING, strMessage, "");
}

// Reads the values, maximum, minimum, average and total of one module into
// pModule, or past them when there is no module.
void ReadModuleValues(CArchive& ar, CMOAFL_AnalyseModule* pModule)
{
    int nCount = 0;
    ar >> nCount;
    // Negative counts are refused before the widening below. A count of 10 then asks for 14
    // doubles, 112 bytes: the values and the four closing figures. The sum is made in 64 bits, so
    // a large count cannot wrap round and pass the check.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The count must not outrun the blob: a damaged one would ask for any size.
    ar.CheckAvailable((static_cast<ULONGLONG>(nCount) + 4) * sizeof(double));
    if (pModule == nullptr) {
        double d = 0;
        // The values and the four closing figures are consumed although no module takes them, so
        // the archive stands at the next module's key.
        for (int i = 0; i < nCount + 4; ++i)
            ar >> d;
        return;
    }
    CMODoubleArray& values = pModule->m_values;
    values.SetSize(nCount);
    CMOMVX_Zones* pZones = pModule->GetZones();
    CMOSMItem* pItem = pModule->GetStatisticItem();
    for (int i = 0; i < nCount; ++i) {
        double v = 0;
        ar >> v;
        values[i] = v;
        // The loop does more than fill the array: each value becomes the last value, moves the
        // running extremes, is counted in the zones and goes to the statistics item.
        pModule->m_dLastValue = v;
        if (i == 0) {
            pModule->m_dMaximum = v;
            pModule->m_dMinimum = v;
        } else {
            if (v >= pModule->m_dMaximum)
                pModule->m_dMaximum = v;
            if (v <= pModule->m_dMinimum)
                pModule->m_dMinimum = v;
        }
        if (pZones != nullptr)
            pZones->CountValue(v);
        if (pItem != nullptr) {
            pItem->m_dValue = v;
            if (auto* pOwner = dynamic_cast<CMOModule*>(pItem->GetParent())) {
                // The item's owner gets the value in its last slot, overwritten each time, so
                // after the loop the slot holds the last value read.
                CMODoubleArray& owned = pOwner->GetValues();
                if (!owned.IsEmpty())
                    owned[owned.GetUpperBound()] = v;
            }
        }
    }
    // The stored figures replace the extremes found in the loop; average and total come only from
    // here.
    ar >> pModule->m_dMaximum >> pModule->m_dMinimum >> pModule->m_dAverage >> pModule->m_dTotal;
}

} // namespace

// --- CMOAFL_Session -------------------------------------------------------------------

CMOAFL_Session::CMOAFL_Session() : CMOSession(TypeId) {}

void CMOAFL_Session::Init(CMOInitInfo* pInfo)
{
    CMOSession::Init(pInfo);
}

void CMOAFL_Session::SetUpAddedSession(LPCTSTR lpszName, const COleDateTime& date)
{
    SetName(lpszName);
    m_StartDate = date;
    m_StartDate.SetStatus(COleDateTime::valid);
    // An end of 0 marks the session as not ended; Save adds no new [SESSIONS] row for such a
    // session.
    m_EndDate = COleDateTime(0.0);
    m_nOpen = 1;
    // The riders' sessions of one start are one [Sessions] row: a session
    // of the same start below the files list gives the id, else the next
    // one after every session there.
    const CMOID listId(kFilesListFirst, kFilesListLast - kFilesListFirst);
    // The session must already hang below a files list; outside one the id is left alone.
    const auto* pList = dynamic_cast<const CMOFiles*>(FindAncestor(&listId));
    if (pList == nullptr)
        return;
    const CMOID sessionId(TypeId, 0);
    for (CMorvexObj* p = pList->NextDescendant(&sessionId, -1, nullptr); p != nullptr;
         p = pList->NextDescendant(&sessionId, -1, p)) {
        const auto* pOther = dynamic_cast<const CMOAFL_Session*>(p);
        // The starts must be exactly equal and the other id above 0. If a session of this start
        // has id 4 and the highest id is 6, this one takes 4; with a new start it takes 7.
        if (pOther != nullptr && pOther != this && pOther->m_nID > 0 && pOther->m_StartDate.m_dt == m_StartDate.m_dt) {
            m_nID = pOther->m_nID;
            return;
        }
    }
    m_nID = pList->MaxSessionId() + 1;
}

BOOL CMOAFL_Session::Matches(const CMOID* pId) const
{
    const auto* pKey = CMOID::As<CMOID_AFL_Session>(pId);
    if (pKey == nullptr)
        return CMOSession::Matches(pId);
    // An id of -1 and a date of 0 in the key mean not given. Either part is enough: a key with
    // another id still matches by its date.
    if (pKey->m_nId != -1 && pKey->m_nId == m_nID)
        return TRUE;
    return pKey->m_dDate != 0 && pKey->m_dDate == m_StartDate.m_dt;
}

BOOL CMOAFL_Session::SetValueByKey(int nKey, const void* pValue, BOOL bNotify)
{
    // Null changes nothing. The caller must pass the type that goes with the key, a CString for 30
    // and 34 and a COleDateTime for 32 and 33, as the casts check nothing.
    if (pValue == nullptr)
        return 0;
    BOOL bChanged = FALSE;
    switch (nKey) {
    case 30: {
        const CString& strName = *static_cast<const CString*>(pValue);
        // Names are compared without case, so a change of case alone counts as no change; the
        // comment text below follows the same rule.
        if (m_strName.CompareNoCase(strName) != 0) {
            SetName(strName);
            bChanged = TRUE;
        }
        break;
    }
    case 34: {
        const CString& strComment = *static_cast<const CString*>(pValue);
        if (m_strComment.CompareNoCase(strComment) != 0) {
            m_strComment = strComment;
            bChanged = TRUE;
        }
        break;
    }
    case 32:
    case 33: {
        COleDateTime& target = nKey == 32 ? m_StartDate : m_EndDate;
        const COleDateTime& date = *static_cast<const COleDateTime*>(pValue);
        // The status counts too, so a date going from invalid to valid is a change even with the
        // same number.
        if (target.m_dt != date.m_dt || target.GetStatus() != date.GetStatus()) {
            target = date;
            bChanged = TRUE;
        }
        break;
    }
    default:
        break;
    }
    if (bChanged && bNotify)
        SetModified(TRUE, FALSE, TRUE);
    return bChanged;
}

BOOL CMOAFL_Session::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOSession::FillPropertyGrid(pGrid);
    AddAFLNumberRow(pGrid, "ID", m_nID);
    AddAFLRow(pGrid, "Name", GetName());
    AddAFLRow(pGrid, "Start date", m_StartDate.Format(0x80000000));
    AddAFLRow(pGrid, "End date", m_EndDate.Format(0x80000000));
    AddAFLRow(pGrid, "Comment", m_strComment);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOAFL_Session::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMOSession::CopyValues(pSource, nIgnored);
    // A source of another class gives only what the base copies.
    if (const auto* pFrom = dynamic_cast<const CMOAFL_Session*>(pSource)) {
        SetName(pFrom->GetName());
        m_nID = pFrom->m_nID;
        m_StartDate = pFrom->m_StartDate;
        m_EndDate = pFrom->m_EndDate;
        m_strComment = pFrom->m_strComment;
    }
    return nResult;
}

void CMOAFL_Session::SerializeData(CArchive& ar, int /*nContent*/)
{
    CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
    if (ar.IsStoring()) {
        // The modules are collected first because their count is written ahead of them. It covers
        // exactly those gathered, so the reader knows how many blocks follow.
        const CMOID moduleId(AnalyseModuleFirstTypeId, AnalyseModuleLastTypeId - AnalyseModuleFirstTypeId);
        for (CMorvexObj* p = NextDescendant(&moduleId, -1, nullptr); p != nullptr; p = NextDescendant(&moduleId, -1, p)) {
            if (auto* pModule = dynamic_cast<CMOAnalyseModule*>(p))
                modules.Add(pModule);
        }
        ar << static_cast<int>(modules.GetSize());
        for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
            const CMOAnalyseModule& module = *modules[i];
            // One block is the key, the number of values, the values, then maximum, minimum,
            // average and total. ReadModuleValues expects just this order after the key.
            ar << module.m_strModuleType;
            ar << static_cast<int>(module.m_values.GetSize());
            for (INT_PTR k = 0; k < module.m_values.GetSize(); ++k)
                ar << module.m_values[k];
            ar << module.m_dMaximum << module.m_dMinimum << module.m_dAverage << module.m_dTotal;
        }
        return;
    }

    // Reading needs the session in its place in the tree: the window type comes from the files
    // list, the sub-device type from the file and the rider from the parents.
    const CMOID listId(kFilesListFirst, kFilesListLast - kFilesListFirst);
    const auto* pList = dynamic_cast<const CMOFiles*>(FindAncestor(&listId));
    const ULONGLONG nWindowType = pList != nullptr ? pList->GetWindowType() : 0;
    const CMOAFL* pFile = AFLFileOf(this);
    const CString strSubDeviceType = pFile != nullptr ? pFile->GetSubDeviceType() : CString();
    CMOAFL_Person* pRider = AFLRiderOf(this);

    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCount; ++i) {
        CString strKey;
        ar >> strKey;
        CMOAFL_AnalyseModule* pModule = nullptr;
        CMPA_AAMsToDeviceSet* pRows = g_pMPA_AAMsToDeviceSet;
        // If several rows fit, the one with the lowest SORT is current and makes the module.
        if (pRows != nullptr &&
            pRows->OpenSql("SELECT * FROM [AAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 AND AMTYPE = ?2 ORDER BY SORT",
                           {COleVariant(strSubDeviceType), COleVariant(strKey)}) > 0)
            pModule = AFLCreateModuleFromRow(this, pRider, pRows, nWindowType);
        // A key without a row is read past.
        ReadModuleValues(ar, pModule);
    }
}

void CMOAFL_Session::LoadFromRecord(LONG nId, LPCTSTR lpszName, const COleDateTime& start, const COleDateTime& end)
{
    // Id, name and dates are set before the values are looked for, so a session without values
    // still shows them.
    m_nID = nId;
    SetName(lpszName);
    m_StartDate = start;
    m_EndDate = end;
    CMOAFL* pFile = AFLFileOf(this);
    const CMOAFL_Person* pRider = AFLRiderOf(this);
    CAFL_ValuesSet* pValues = pFile != nullptr ? pFile->GetValuesSet() : nullptr;
    if (pValues == nullptr || pRider == nullptr)
        return;
    if (pValues->OpenSql("SELECT * FROM [VALUES] WHERE PERSONID = ?1 AND SESSIONID = ?2",
                         {COleVariant(static_cast<LONG>(pRider->m_nRecordId)), COleVariant(nId)}) <= 0)
        return;
    CByteArray bytes;
    bytes.Copy(pValues->m_Values);
    // Marks where the modules of this blob begin. If the third block is damaged, its module and
    // the two before it are removed again, while children that were there earlier stay.
    const int nChildrenBefore = GetChildCount();
    try {
        SerializeObjectBytes(this, bytes, 1, 0);
    } catch (CArchiveException* e) {
        e->Delete();
        while (GetChildCount() > nChildrenBefore)
            RemoveChildAt(GetChildCount() - 1, FALSE);
        CString strMessage;
        strMessage.Format("The values of %s for the session %s in %s are damaged; the session is shown without them.",
                          pRider->GetName().GetString(), lpszName, pFile->GetName().GetString());
        ReportSessionProblem(strMessage);
    }
}

void CMOAFL_Session::BuildStatisticData(CByteArray& bytes) const
{
    const CMOAFL_Person* pRider = AFLRiderOf(this);
    const CMOID statisticsId(MOTYPE_SMS, 0);
    const CMorvexObj* pStatistics = pRider != nullptr ? pRider->FindDescendant(&statisticsId) : nullptr;
    std::vector<const CMOSM*> modules;
    // Without a rider or a statistics list the blob holds just a count of 0.
    if (pStatistics != nullptr) {
        for (int i = 0; i < pStatistics->GetChildCount(); ++i) {
            const auto* pModule = dynamic_cast<const CMOSM*>(pStatistics->ChildAt(i));
            if (pModule != nullptr && pModule->GetTypeId() == MOTYPE_SM)
                modules.push_back(pModule);
        }
    }
    const CMOID_MAI_SMItem itemId(m_StartDate.m_dt, m_EndDate.m_dt);
    StoreArchiveBytes(bytes, [&](CArchive& ar) {
        ar << static_cast<int>(modules.size());
        for (const CMOSM* pModule : modules) {
            if (auto* pItem = dynamic_cast<CMOSMItem*>(pModule->FindDescendant(&itemId))) {
                pItem->SerializeData(ar, 0);
                continue;
            }
            // A module without an item of the session writes an empty one,
            // so the count still holds.
            CMOSMItem empty;
            empty.m_strSMType = pModule->m_strSMType;
            empty.m_strSubDeviceType = pModule->m_strSubDeviceType;
            empty.m_StartDate = m_StartDate;
            empty.m_EndDate = m_EndDate;
            empty.SerializeData(ar, 0);
        }
    });
}

int CMOAFL_Session::Save()
{
    CMOAFL* pFile = AFLFileOf(this);
    const CMOAFL_Person* pRider = AFLRiderOf(this);
    if (pFile == nullptr || pRider == nullptr || !pRider->HasRecordId() || pFile->GetSessionsSet() == nullptr)
        return 0;
    CAFL_SessionsSet& sessions = *pFile->GetSessionsSet();
    // Update needs an AddNew or Edit before it, so both callers below start the record first.
    const auto writeRow = [&]() {
        sessions.m_ID = m_nID;
        sessions.SetFieldIfExists("Name", GetName(), FALSE);
        sessions.m_StartDate = m_StartDate;
        sessions.m_EndDate = m_EndDate;
        sessions.SetFieldIfExists("Comment", m_strComment, FALSE);
        sessions.Update();
    };
    const int nSameStart = sessions.CountSessionsStartingAt(m_StartDate.m_dt);
    if (nSameStart == 0) {
        if (m_StartDate.m_dt > 0 && m_EndDate.m_dt > 0) {
            sessions.AddNew();
            writeRow();
        }
    } else if (sessions.OpenSql("SELECT * FROM [SESSIONS]") > 0) {
        for (; !sessions.IsEOF(); sessions.MoveNext()) {
            // The shared row keeps the latest end: if the first rider saved ended at 10:00 and the
            // next at 10:05, the second save moves the end to 10:05. A rider with an earlier end
            // leaves the row alone.
            if (sessions.m_StartDate.m_dt == m_StartDate.m_dt && sessions.m_EndDate.m_dt < m_EndDate.m_dt) {
                sessions.Edit();
                writeRow();
                break;
            }
        }
    }

    CAFL_ValuesSet& values = *pFile->GetValuesSet();
    // A row is added without looking for an older one. CMOAFL_Sessions::Save deletes the rider's
    // rows beforehand; without that the values would be stored twice.
    values.AddNew();
    values.m_PersonID = static_cast<short>(pRider->m_nRecordId);
    values.m_SessionID = m_nID;
    StoreArchiveBytes(values.m_Values, [this](CArchive& ar) { SerializeData(ar, 0); });
    BuildStatisticData(values.m_StatisticData);
    values.Update();
    return CMOSession::Save();
}

// --- CMOAFL_Sessions ------------------------------------------------------------------

CMOAFL_Sessions::CMOAFL_Sessions() : CMOSessions(TypeId) {}

void CMOAFL_Sessions::Load(int /*nFlags*/)
{
    CMOAFL* pFile = AFLFileOf(this);
    const CMOAFL_Person* pRider = AFLRiderOf(this);
    if (pFile != nullptr && pRider != nullptr && pRider->HasRecordId() && pFile->GetValuesSet() != nullptr) {
        // The ids alone: the recordset would read every blob of the rider.
        std::vector<LONG> ids;
        CDaoStatement st(pFile->GetDatabase()->Connection().Handle(),
                         "SELECT SessionID FROM [Values] WHERE PersonID = ?1 ORDER BY SessionID");
        st.BindInt(1, pRider->m_nRecordId);
        while (st.Step())
            ids.push_back(static_cast<LONG>(st.ColumnInt(0)));
        CAFL_SessionsSet& sessions = *pFile->GetSessionsSet();
        for (LONG nId : ids) {
            if (sessions.OpenSql("SELECT * FROM [SESSIONS] WHERE ID = ?1", {COleVariant(nId)}) <= 0) {
                CString strMessage;
                strMessage.Format("The values of %s in %s name the session %ld, which the file does not have.",
                                  pRider->GetName().GetString(), pFile->GetName().GetString(), static_cast<long>(nId));
                ReportSessionProblem(strMessage);
                // A missing [SESSIONS] row costs only that session; the loop goes on with the next
                // id.
                continue;
            }
            const CString strName = sessions.m_Name;
            COleDateTime start = sessions.m_StartDate;
            COleDateTime end = sessions.m_EndDate;
            // Older saves wrote the dates as text.
            AFLReadSessionDates(*pFile->GetDatabase(), nId, start, end);
            auto* pSession = dynamic_cast<CMOAFL_Session*>(CreateObjectByTypeId(CMOAFL_Session::TypeId, strName));
            if (pSession == nullptr)
                continue;
            // The session is inserted before it is loaded, since LoadFromRecord finds the rider
            // through its parents.
            InsertChild(pSession, -1, TRUE);
            pSession->Init(nullptr);
            pSession->m_strComment = sessions.m_Comment;
            pSession->LoadFromRecord(nId, strName, start, end);
        }
    }
    SetModified(FALSE, TRUE, TRUE);
}

int CMOAFL_Sessions::Save()
{
    CMOAFL* pFile = AFLFileOf(this);
    const CMOAFL_Person* pRider = AFLRiderOf(this);
    if (pFile == nullptr || pRider == nullptr || !pRider->HasRecordId() || pFile->GetValuesSet() == nullptr)
        return 0;
    // The old rows go first because a saved session adds its row anew. If the deletion fails, the
    // throw stops the save before duplicates can arise.
    if (!pFile->GetValuesSet()->DeleteWhere("WHERE PERSONID = ?1", {COleVariant(static_cast<LONG>(pRider->m_nRecordId))}))
        AfxThrowUserException();
    return CMOSessions::Save();
}
