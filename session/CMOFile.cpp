#include "session/CMOFile.h"

#include "db/CMOTable.h"
#include "db/CMPA_OpenedFilesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CPersonHistoryHelper.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "model/MorvexHelpers.h"
#include "platform/base/CException.h"

#include <algorithm>
#include <vector>

namespace {

// Type ids the list operations look for below a list.
constexpr int kPersonFirst = 3450, kPersonLast = 3489;
constexpr int kSessionFirst = 3650, kSessionLast = 3699;
constexpr int kSessionListType = 3600;
constexpr int kActivitySessionType = 3650;
constexpr int kStatisticsListType = 3351;
constexpr int kStatisticsModuleType = 3401;
constexpr int kAnalyseModuleListFirst = 3300, kAnalyseModuleListLast = 3329;
constexpr int kModuleFirst = 3400, kModuleLast = 3439;
constexpr int kDashboardItemType = 1117;

constexpr int UPD_FILES_SESSION_ADDED = 11005;
constexpr int UPD_FILES_PERSONS_REFRESHED = 11006;

// Far beyond any real date, so an unfiltered history includes everything.
constexpr DATE kHistoryUnfilteredEnd = 100000.0;

void RemoveOpenedFileRecord(LPCTSTR lpszName, const CString& strType)
{
    g_pMPA_OpenedFilesSet->RemoveOpenedFile(lpszName, strType);
}

BOOL ReadHistoryFiltered()
{
    return g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterInt("PersonHistory_Filtered") != 0;
}

template <class Interface>
Interface* As(CMorvexObj* pNode)
{
    return dynamic_cast<Interface*>(pNode);
}

}  // namespace

// --- CMOFile -------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMOFile, CMorvexObj)

CMOFile::CMOFile(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMorvexObj(nTypeId, lpszName, wStyle) {}

CMOFile::~CMOFile()
{
    if (!m_bRegistered || g_pMPA_OpenedFilesSet == nullptr)
        return;
    try {
        RemoveOpenedFileRecord(m_strRegisteredName, m_strRegisteredType);
    } catch (CException* e) {
        // A stale row only marks the file as in use; it must not stop the tree's destruction.
        e->Delete();
    }
}

void CMOFile::Init(CMOInitInfo* pInfo)
{
    SetModified(FALSE, TRUE, TRUE);
    if (g_pMPA_OpenedFilesSet != nullptr) {
        if (m_bRegistered)
            RemoveOpenedFileRecord(m_strRegisteredName, m_strRegisteredType);
        m_strRegisteredName = m_strName;
        m_strRegisteredType = GetFileTypeName(m_nFileType);
        g_pMPA_OpenedFilesSet->AddOpenedFile(m_strRegisteredName, m_strRegisteredType);
        m_bRegistered = TRUE;
    }
    CMorvexObj::Init(pInfo);
}

BOOL CMOFile::Matches(const CMOID* pId) const
{
    if (const CMOID_MAI_File* pFileId = CMOID::As<CMOID_MAI_File>(pId))
        return m_strName.CompareNoCase(pFileId->m_strFileName) == 0;
    return CMorvexObj::Matches(pId);
}

int CMOFile::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const CMOFile* pFile = dynamic_cast<const CMOFile*>(pSource)) {
        m_strSubDeviceType = pFile->m_strSubDeviceType;
        m_strText2 = pFile->m_strText2;
        m_nFileType = pFile->m_nFileType;
        m_strTypeName = pFile->m_strTypeName;
        m_nTypeCode = pFile->m_nTypeCode;
    }
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

BOOL CMOFile::StoreText(CString& target, const CString& value, BOOL bNoCase)
{
    if ((bNoCase ? target.CompareNoCase(value) : target.Compare(value)) == 0)
        return FALSE;
    target = value;
    return TRUE;
}

BOOL CMOFile::StoreNumber(double& target, float value)
{
    const double dValue = static_cast<double>(value);
    if (dValue == target)
        return FALSE;
    target = dValue;
    return TRUE;
}

BOOL CMOFile::Stored(BOOL bChanged, BOOL bNotify)
{
    if (bChanged && bNotify)
        SetModified(TRUE, FALSE, TRUE);
    return bChanged;
}

void CMOFile::FileHook() {}

CMorvexObj* CMOFile::GetObjectForOpenFile(COpenFile* /*pOpenFile*/)
{
    return nullptr;
}

CMorvexFileSpecialFields* CMOFile::GetSpecialFields()
{
    return nullptr;
}

// --- CMOFiles ------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMOFiles, CMorvexObj)

CMOFiles::CMOFiles(int nTypeId, LPCTSTR lpszName, WORD wStyle)
    : CMorvexObj(nTypeId, lpszName, wStyle), m_bHistoryFiltered(ReadHistoryFiltered())
{
}

void CMOFiles::Init(CMOInitInfo* pInfo)
{
    CMorvexObj::Init(pInfo);
    SetModified(FALSE, TRUE, TRUE);
    m_nState = 4;
}

int CMOFiles::Save()
{
    const int nResult = CMorvexObj::Save();
    SetModified(FALSE, TRUE, TRUE);
    return nResult;
}

int CMOFiles::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const CMOFiles* pFiles = dynamic_cast<const CMOFiles*>(pSource)) {
        m_nWindowType = pFiles->m_nWindowType;
        m_nByName = pFiles->m_nByName;
        m_bHistoryFiltered = pFiles->m_bHistoryFiltered;
        m_openFiles = pFiles->m_openFiles;
        m_nState = pFiles->m_nState;
    }
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

void CMOFiles::SetModifiedRecursive(CStringArray* /*pOpened*/, BOOL bModified)
{
    SetModified(bModified, TRUE, TRUE);
}

void CMOFiles::CollectPersons(CMorvexObjArray& persons) const
{
    persons.RemoveAll();
    const CMOID id(kPersonFirst, kPersonLast - kPersonFirst);
    for (CMorvexObj* p = NextDescendant(&id, 2, nullptr); p != nullptr; p = NextDescendant(&id, 2, p))
        persons.Add(p);
}

int CMOFiles::MaxSessionId() const
{
    const CMOID id(kSessionFirst, kSessionLast - kSessionFirst);
    int nMax = 0;
    for (CMorvexObj* p = NextDescendant(&id, -1, nullptr); p != nullptr; p = NextDescendant(&id, -1, p)) {
        if (const CMOFilesSession* pSession = As<CMOFilesSession>(p))
            nMax = std::max(nMax, pSession->GetSessionRecordId());
    }
    return nMax;
}

void CMOFiles::AddSessionToAllPersons(DATE date, LPCTSTR /*lpszName*/)
{
    // Every person gets the same name: the number is taken once, before any session is added.
    CString strName;
    strName.Format("Sess %d", MaxSessionId() + 1);
    const COleDateTime now = GetCurrentDateTime();
    const COleDateTime sessionDate = date != 0 ? COleDateTime(date) : now;

    CMorvexObjArray persons;
    CollectPersons(persons);
    const CMOID sessionListId(kSessionListType, 0);
    const CMOID statisticsId(kStatisticsListType, 0);
    const CMOID analyseModulesId(kAnalyseModuleListFirst, kAnalyseModuleListLast - kAnalyseModuleListFirst);
    for (INT_PTR i = 0; i < persons.GetSize(); ++i) {
        CMorvexObj* pPerson = persons[i];
        CMorvexObj* pSessions = pPerson->FindDescendant(&sessionListId);
        if (pSessions == nullptr)
            continue;
        // Null while the activity sessions are not built: nothing to add then.
        CMorvexObj* pSession = CreateObjectByTypeId(kActivitySessionType, strName);
        if (pSession == nullptr)
            continue;
        pSessions->InsertChild(pSession, -1, TRUE);
        pSession->Init(nullptr);
        if (CMOFilesAddedSession* pAdded = As<CMOFilesAddedSession>(pSession))
            pAdded->SetUpAddedSession(strName, sessionDate);
        if (CMOFilesModuleList* pList = As<CMOFilesModuleList>(pPerson->FindDescendant(&statisticsId)))
            pList->RecomputeModules();
        if (CMOFilesModuleList* pList = As<CMOFilesModuleList>(pPerson->FindDescendant(&analyseModulesId)))
            pList->RecomputeModules();
    }
    BroadcastUpdate(FALSE, -1, -1, UPD_FILES_SESSION_ADDED);
}

void CMOFiles::RefreshPersonsForToday()
{
    const COleDateTime now = GetCurrentDateTime();
    CMorvexObjArray persons;
    CollectPersons(persons);
    for (INT_PTR i = 0; i < persons.GetSize(); ++i) {
        if (CMOFilesDatedPerson* pPerson = As<CMOFilesDatedPerson>(persons[i]))
            pPerson->RefreshForDate(now);
    }
    BroadcastUpdate(FALSE, -1, -1, UPD_FILES_PERSONS_REFRESHED);
}

void CMOFiles::UpdateModulesForWorkingMode()
{
    CMorvexObjArray persons;
    CollectPersons(persons);
    const CMOID moduleId(kModuleFirst, kModuleLast - kModuleFirst);
    const CMOID itemId(kDashboardItemType, 0);
    for (INT_PTR i = 0; i < persons.GetSize(); ++i) {
        const CMorvexObj* pPerson = persons[i];
        for (CMorvexObj* p = pPerson->NextDescendant(&moduleId, -1, nullptr); p != nullptr;
             p = pPerson->NextDescendant(&moduleId, -1, p)) {
            if (CMOFilesZonedModule* pModule = As<CMOFilesZonedModule>(p))
                pModule->AttachZones(CurrentWorkingMode);
        }
        // Dashboard items hang only in the person's dashboard.
        for (CMorvexObj* p = pPerson->NextDescendant(&itemId, -1, nullptr); p != nullptr;
             p = pPerson->NextDescendant(&itemId, -1, p)) {
            if (CMOFilesDashboardItem* pItem = As<CMOFilesDashboardItem>(p))
                pItem->UpdateControl();
        }
    }
}

void CMOFiles::ApplyPersonHistoryFilter()
{
    m_bHistoryFiltered = ReadHistoryFiltered();
    DATE start = 0;
    DATE end = kHistoryUnfilteredEnd;
    if (m_bHistoryFiltered) {
        CPersonHistoryHelper helper(g_pMPA_ParametersSet);
        helper.Load();
        start = helper.GetStart();
        end = helper.GetEnd();
    }

    CMorvexObjArray persons;
    CollectPersons(persons);
    const CMOID statisticsId(kStatisticsListType, 0);
    for (INT_PTR i = 0; i < persons.GetSize(); ++i) {
        CMorvexObj* pStatistics = persons[i]->FindDescendant(&statisticsId);
        if (pStatistics == nullptr)
            continue;
        std::vector<CMOFilesStatisticsModule*> modules;
        for (int c = 0; c < pStatistics->GetChildCount(); ++c) {
            CMorvexObj* pChild = pStatistics->ChildAt(c);
            if (pChild->GetTypeId() != kStatisticsModuleType)
                continue;
            if (CMOFilesStatisticsModule* pModule = As<CMOFilesStatisticsModule>(pChild))
                modules.push_back(pModule);
        }
        if (modules.empty())
            continue;
        // The modules of a person hold their items in the same order, so the
        // first module's dates decide for all of them.
        std::vector<int> included;
        const CMOFilesStatisticsModule* pFirst = modules.front();
        for (int n = 0; n < pFirst->GetItemCount(); ++n) {
            const DATE itemDate = pFirst->GetItemDate(n);
            if (itemDate >= start && itemDate <= end)
                included.push_back(n);
        }
        for (CMOFilesStatisticsModule* pModule : modules) {
            pModule->ClearSelection();
            size_t next = 0;
            for (int n = 0; n < pModule->GetItemCount(); ++n) {
                const BOOL bIncluded = next < included.size() && included[next] == n;
                if (bIncluded)
                    ++next;
                pModule->SetItemIncluded(n, bIncluded);
            }
        }
    }
}
