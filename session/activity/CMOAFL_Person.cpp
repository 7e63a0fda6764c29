/*
 * Loads a rider of an activity file, rebuilds the objects below it and closes its live session. In
 * the monitor, recall and compare forms the person's own load comes first, then LoadChildren,
 * which names the rider, replaces the sessions, statistics lists and modules and takes the colour.
 * Monitor riders read the [PERSONS] row only in mode 2; recall and compare riders read it on each
 * load and then choose a current session. The file is looked up from the rider's place in the
 * tree, so a rider must be inserted before it is loaded. CloseSession copies the recorded values
 * from the live modules into the session.
 */
#include "session/activity/CMOAFL_Person.h"

#include "config/CMOMVX_Colors.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "db/CAFL_PersonsSet.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "platform/base/CException.h"
#include "session/CMOSM.h"
#include "session/CMOTSM.h"
#include "session/CMorvexPersonSpecialFields.h"
#include "session/activity/AFLGridRows.h"
#include "session/activity/CMOAFL.h"
#include "session/activity/CMOAFL_AnalyseModules.h"
#include "session/activity/CMOAFL_Sessions.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CMOAFL_Person, CMOPerson)
IMPLEMENT_DYNCREATE(CMOAFL_MoPerson, CMOAFL_Person)
IMPLEMENT_DYNCREATE(CMOAFL_RePerson, CMOAFL_Person)
IMPLEMENT_DYNCREATE(CMOAFL_CoPerson, CMOAFL_RePerson)

namespace {

// Type-id ranges; CMOAFL_AnalyseModule with its 3410 lies in the second. The lookups take the
// first id and the distance to the last, here 49 and 39.
constexpr int kSessionFirst = 3650, kSessionLast = 3699;
constexpr int kModuleFirst = 3400, kModuleLast = 3439;

template <class T>
T* CreateChild(CMorvexObj& parent, int nTypeId, LPCTSTR lpszName, CMOInitInfo* pInfo)
{
    CMorvexObj* pObject = CreateObjectByTypeId(nTypeId, lpszName);
    auto* pChild = dynamic_cast<T*>(pObject);
    if (pChild == nullptr) {
        delete pObject;
        return nullptr;
    }
    // The child is inserted before Init, so Init can already look up its parents, and the parent
    // owns it from here.
    parent.InsertChild(pChild, -1, TRUE);
    pChild->Init(pInfo);
    return pChild;
}

} // namespace

CMOAFL_Person::CMOAFL_Person() : CMOPerson(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(10, 11);
}

CMOAFL_Person::~CMOAFL_Person() = default;

void CMOAFL_Person::Init(CMOInitInfo* pInfo)
{
    // Without a CMOII_AFL_Person the id and sub-device type keep their values. Both are set before
    // the base Init runs, so they are in place for it.
    if (const auto* pRecord = dynamic_cast<const CMOII_AFL_Person*>(pInfo)) {
        m_nRecordId = pRecord->m_nId;
        m_strSubDeviceType = pRecord->m_strName;
    }
    CMOPerson::Init(pInfo);
}

int CMOAFL_Person::Save()
{
    if (!HasRecordId())
        return 0;
    return CMOPerson::Save();
}

BOOL CMOAFL_Person::Matches(const CMOID* pId) const
{
    const auto* pKey = CMOID::As<CMOID_AFL_Person>(pId);
    if (pKey == nullptr)
        return CMOPerson::Matches(pId);
    // An id of -1 in the key means no id. A different id does not rule the rider out: a key with
    // id 7 still matches rider 3 when both names agree, ignoring case. Names count only when the
    // key has both, so a key with neither id nor names matches nobody.
    if (pKey->m_nId != -1 && pKey->m_nId == m_nRecordId)
        return TRUE;
    // The identifier's first text is the last name, its second the first name.
    return !pKey->m_strFirstName.IsEmpty() && !pKey->m_strSecondName.IsEmpty() &&
           pKey->m_strFirstName.CompareNoCase(m_strLastName) == 0 &&
           pKey->m_strSecondName.CompareNoCase(m_strFirstName) == 0;
}

BOOL CMOAFL_Person::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOPerson::FillPropertyGrid(pGrid);
    CString strWeight;
    strWeight.Format("%.1f", static_cast<double>(m_fWeight));
    AddAFLNumberRow(pGrid, "ID", m_nRecordId);
    AddAFLRow(pGrid, "LastName", m_strLastName);
    AddAFLRow(pGrid, "FirstName", m_strFirstName);
    AddAFLNumberRow(pGrid, "Sort", m_nSort);
    AddAFLNumberRow(pGrid, "Position", m_nPosition);
    AddAFLRow(pGrid, "Sex", m_strSex);
    AddAFLNumberRow(pGrid, "Birthyear", m_nBirthyear);
    AddAFLNumberRow(pGrid, "Height", m_nHeight);
    AddAFLRow(pGrid, "Weight", strWeight);
    AddAFLNumberRow(pGrid, "SportSince", m_nSportSince);
    AddAFLRow(pGrid, "Comment", m_strComment);
    AddAFLRow(pGrid, "Serial number", m_strDeviceID);
    AddAFLNumberRow(pGrid, "Color", m_dwColor);
    AddAFLNumberRow(pGrid, "PersonFinishedActivity", m_nPersonFinishedActivity);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

void CMOAFL_Person::ResetLiveState()
{
    m_nLiveCounter1 = 0;
    m_nLiveCounter2 = 0;
    m_nPersonFinishedActivity = (m_nFinishMarker1 != 0 || m_nFinishMarker2 != 0) ? 1 : 0;
    SetModified(FALSE, TRUE, TRUE);
}

void CMOAFL_Person::UpdateName()
{
    CString strName;
    strName.Format("%s %s", m_strLastName.GetString(), m_strFirstName.GetString());
    SetName(strName);
}

void CMOAFL_Person::ReadPersonsRow(CMOAFL& file)
{
    CAFL_PersonsSet* pSet = file.GetPersonsSet();
    if (pSet == nullptr || !HasRecordId())
        return;
    // Database errors of the read reach the caller.
    if (pSet->OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", {COleVariant(static_cast<LONG>(m_nRecordId))}, FALSE) <= 0)
        return;
    m_strLastName = pSet->m_LastName;
    m_strFirstName = pSet->m_FirstName;
    m_strUserName = pSet->m_UserName;
    m_strAddress = pSet->m_Address;
    m_strEmail = pSet->m_Email;
    m_nSort = pSet->m_Sort;
    m_nPosition = pSet->m_Position;
    m_strSex = pSet->m_Sex;
    m_nBirthyear = pSet->m_Birthyear;
    m_nHeight = pSet->m_Height;
    m_fWeight = pSet->m_Weight;
    m_nSportSince = pSet->m_SportSince;
    m_strComment = pSet->m_Comment;
    m_strDeviceID = pSet->m_SerialNumber;
    // atoi reads the leading digits only: 0123 gives 123, and text that starts with a letter gives
    // 0. The full text stays in m_strDeviceID.
    m_nDeviceSerialNumber = std::atoi(pSet->m_SerialNumber.GetString());
    m_dwColor = static_cast<DWORD>(pSet->m_Color);
    m_specialFieldsBytes.Copy(pSet->m_SpecialFields);
    if (m_pSpecialFields != nullptr)
        m_pSpecialFields->LoadFromBlob(&m_specialFieldsBytes);
}

void CMOAFL_Person::TakeColour()
{
    const CMOAFL* pFile = AFLFileOf(this);
    const CMOFiles* pList = pFile != nullptr ? pFile->GetFilesList() : nullptr;
    if (pList == nullptr || g_pMOMVX_Colors == nullptr)
        return;
    // The rider is looked up by name, so the names must be set before this runs. A rider missing
    // from the open-file list throws, unlike a missing colour list, which leaves the colour alone.
    const int nIndex = pList->GetOpenFiles().FindFile(m_strLastName, m_strFirstName);
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    const CMOID_MVX_ColorsType typeId(0, "COLORSTYPE_PERSONS");
    const CMorvexObj* pType = g_pMOMVX_Colors->FindDescendant(&typeId);
    // The test for children also keeps the modulo below from dividing by zero. With 8 colours,
    // index 10 takes the colour at index 2.
    if (pType == nullptr || pType->GetChildCount() == 0)
        return;
    // More riders than colours share colours rather than fail the load.
    if (const auto* pColour = dynamic_cast<const CMOMVX_Color*>(pType->ChildAt(nIndex % pType->GetChildCount())))
        m_dwColor = pColour->m_dwColor;
}

void CMOAFL_Person::ChooseSession(COpenFile* pEntry)
{
    m_pCurrentSession = nullptr;
    const CMOID sessionsId(CMOAFL_Sessions::TypeId, 0);
    const CMorvexObj* pSessions = FindDescendant(&sessionsId);
    if (pSessions == nullptr)
        return;
    // Without a date the first session is taken and its start written back, so the entry names
    // that session from then on. Without an entry, as on Reload, the choice is the same but
    // nothing is written.
    if (pEntry == nullptr || pEntry->m_date == 0) {
        int nPosition = 0;
        m_pCurrentSession = pSessions->NextChildInTypeRange(kSessionFirst, kSessionLast - kSessionFirst, nPosition);
        if (auto* pSession = dynamic_cast<CMOAFL_Session*>(m_pCurrentSession); pSession != nullptr && pEntry != nullptr)
            pEntry->m_date = pSession->m_StartDate.m_dt;
        return;
    }
    // The -1 leaves the date as the only key, and it must equal the session's start exactly.
    const CMOID_AFL_Session key(-1, pEntry->m_date);
    m_pCurrentSession = pSessions->FindDescendant(&key);
}

void CMOAFL_Person::LoadChildren(CMOAFL* pFile, BOOL bReadRow)
{
    if (bReadRow && pFile != nullptr)
        ReadPersonsRow(*pFile);
    UpdateName();

    // A reload builds them anew.
    const int childTypeIds[] = {static_cast<int>(CMOAFL_Sessions::TypeId), static_cast<int>(MOTYPE_TSMS),
                                static_cast<int>(MOTYPE_SMS), static_cast<int>(CMOAFL_AnalyseModules::TypeId)};
    for (int nTypeId : childTypeIds) {
        // Counting down keeps the indexes still to be visited right when a child is removed.
        for (int i = GetChildCount() - 1; i >= 0; --i) {
            if (ChildAt(i)->GetTypeId() == nTypeId)
                RemoveChildAt(i, FALSE);
        }
    }
    // The current session lay below a child just removed, so the pointer must not outlive it;
    // ChooseSession sets it again in the recall and compare forms.
    m_pCurrentSession = nullptr;

    if (auto* pSessions = CreateChild<CMorvexObj>(*this, CMOAFL_Sessions::TypeId, "Sessions", nullptr))
        pSessions->Load(-1);
    // The result is stored even when null, which replaces the pointer to the child removed above.
    m_pTrainingStatistics = CreateChild<CMorvexObj>(*this, MOTYPE_TSMS, "TSMs", nullptr);
    if (m_pTrainingStatistics != nullptr)
        m_pTrainingStatistics->Load(-1);
    m_pStatistics = CreateChild<CMorvexObj>(*this, MOTYPE_SMS, "SMs", nullptr);
    if (m_pStatistics != nullptr)
        m_pStatistics->Load(-1);
    CMOII_AnalyseModules modulesInfo(-1);
    m_pModules = CreateChild<CMOAFL_AnalyseModules>(*this, CMOAFL_AnalyseModules::TypeId, "AMs", &modulesInfo);
    if (m_pModules != nullptr)
        m_pModules->Load(-1);
    // Runs after the row has been read, so the colour from the list replaces the one from
    // [PERSONS].
    TakeColour();
}

void CMOAFL_Person::LoadFromFile(int nMode, COpenFile* /*pEntry*/, BOOL /*bCreateDashboard*/)
{
    CMOPerson::LoadFromRecord(nullptr, nMode);
}

void CMOAFL_Person::InsertDashboardSets()
{
    if (g_pMOMVX_DashboardsSets != nullptr)
        CloneObject(g_pMOMVX_DashboardsSets, TRUE, this, FALSE, TRUE);
}

void CMOAFL_Person::Reload(int nMode)
{
    CMOPerson::LoadFromRecord(nullptr, nMode);
    InsertDashboardSets();
}

void CMOAFL_Person::CloseSession(DATE dtEnd)
{
    const CMOID sessionsId(CMOAFL_Sessions::TypeId, 0);
    CMorvexObj* pSessions = FindDescendant(&sessionsId);
    const CMOID sessionId(CMOAFL_Session::TypeId, 0);
    // Only the last session is looked at; if it is already closed, the call changes nothing.
    auto* pSession = pSessions != nullptr ? dynamic_cast<CMOAFL_Session*>(pSessions->FindLastDescendant(&sessionId))
                                          : nullptr;
    if (pSession == nullptr || pSession->m_nOpen == 0)
        return;
    pSession->m_EndDate = dtEnd != 0 ? COleDateTime(dtEnd) : COleDateTime::GetCurrentTime();
    pSession->m_EndDate.SetStatus(COleDateTime::valid);
    pSession->m_nOpen = 0;

    const CMOID moduleId(kModuleFirst, kModuleLast - kModuleFirst);
    const auto* pFirstModule = m_pModules != nullptr ? dynamic_cast<CMOModule*>(m_pModules->FindDescendant(&moduleId))
                                                     : nullptr;
    // The first module stands for all of them: if it holds no value, the session counts as empty.
    if (pFirstModule != nullptr && pFirstModule->GetValueCount() > 0) {
        // The copy must come before the reset, or the session would receive emptied modules. The
        // statistics items are closed before the training statistics are calculated.
        pSession->CopyChildrenFrom(m_pModules, FALSE);
        m_pModules->ResetModulesAll();
        if (auto* pStatistics = dynamic_cast<CMOSMs*>(m_pStatistics))
            pStatistics->CloseSessionItems();
        if (auto* pTraining = dynamic_cast<CMOTSMs*>(m_pTrainingStatistics))
            pTraining->CalculateAll();
        return;
    }
    // Nothing recorded: the session and its statistics items go.
    if (m_pStatistics != nullptr) {
        // The items are found by the session's start date, so they must go before the session is
        // deleted.
        const CMOID_MAI_SMItem itemId(pSession->m_StartDate.m_dt);
        for (int i = 0; i < m_pStatistics->GetChildCount(); ++i) {
            CMorvexObj* pModule = m_pStatistics->ChildAt(i);
            if (pModule->GetTypeId() == MOTYPE_SM)
                pModule->RemoveMatching(&itemId, TRUE);
        }
    }
    // Cleared first so that no pointer to the deleted session remains here.
    if (m_pCurrentSession == pSession)
        m_pCurrentSession = nullptr;
    DeleteSelf(pSession, TRUE);
}

// --- Forms ------------------------------------------------------------------------

void CMOAFL_MoPerson::LoadFromFile(int nMode, COpenFile* /*pEntry*/, BOOL bCreateDashboard)
{
    CMOPerson::LoadFromRecord(nullptr, nMode);
    CMOAFL* pFile = AFLFileOf(this);
    // Mode 4 does not read the row, so the two fields stay cleared.
    if (nMode == 4) {
        m_nBirthyear = 0;
        m_strSex.Empty();
    }
    LoadChildren(pFile, nMode == 2);
    if (bCreateDashboard)
        CreateDashboard();
}

void CMOAFL_RePerson::LoadFromFile(int nMode, COpenFile* pEntry, BOOL /*bCreateDashboard*/)
{
    CMOPerson::LoadFromRecord(nullptr, nMode);
    LoadChildren(AFLFileOf(this), TRUE);
    ChooseSession(pEntry);
}

void CMOAFL_RePerson::Reload(int nMode)
{
    CMOAFL_Person::Reload(nMode);
    LoadChildren(AFLFileOf(this), TRUE);
    ChooseSession(nullptr);
}

CMOAFL_Person* AFLRiderOf(const CMorvexObj* pNode)
{
    // The search starts at the node itself, so a rider yields itself.
    for (const CMorvexObj* p = pNode; p != nullptr; p = p->GetParent()) {
        if (const auto* pRider = dynamic_cast<const CMOAFL_Person*>(p))
            return const_cast<CMOAFL_Person*>(pRider);
    }
    return nullptr;
}
