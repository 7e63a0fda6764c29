/*
 * Builds, loads, filters and saves a three-level tree of per-session values: a CMOSMs collection
 * holds CMOSM modules, and each module holds CMOSMItem children. LoadForPerson creates the modules
 * from database rows first and then has SerializeData fill them from the rider's stored blob; Save
 * writes the same layout back. A module also keeps its items' values in m_values, which the
 * training totals read by index, so code that adds an item must add its value too. A new session
 * takes two steps, AddSessionItems once it hangs under the person and CloseSessionItems once its
 * end is known.
 */
#include "session/CMOSM.h"

#include "db/CMOTable.h"
#include "db/CMPA_AAMsToDeviceSet.h"
#include "db/CMPA_SMsToDeviceSet.h"
#include "db/KeyTables.h"
#include "db/generated/PersonalsSets.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/OutputFormats.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"
#include "session/CMOPerson.h"
#include "session/StatisticsHelpers.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMOSMItem, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOSM, CMOModule)
IMPLEMENT_DYNCREATE(CMOSM_Time, CMOSM)
IMPLEMENT_DYNCREATE(CMOSM_Distance, CMOSM)
IMPLEMENT_DYNCREATE(CMOSM_Power, CMOSM)
IMPLEMENT_DYNCREATE(CMOSM_Velocity, CMOSM)
IMPLEMENT_DYNCREATE(CMOSM_Cadence, CMOSM)
IMPLEMENT_DYNCREATE(CMOSM_Work, CMOSM)
IMPLEMENT_DYNCREATE(CMOSM_HR, CMOSM)
IMPLEMENT_DYNCREATE(CMOSMs, CMOStatistics)

namespace {

// What the loader starts a module's range with, so the first item sets both.
constexpr double kLoadMaximumStart = -10000000.0;
constexpr double kLoadMinimumStart = 10000000.0;

// The file kinds fill the second name field from their own records; the
// base keeps it to itself.
struct CFileText2Access : CMOFile {
    // The pointer to the protected member is formed through the derived struct, as the access
    // rules require. Its type is still that of a CMOFile member, so it can be applied to any
    // CMOFile without a cast, and the struct itself is never created.
    static CString Get(const CMOFile& file) { return file.*(&CFileText2Access::m_strText2); }
};

// In the user's default locale; the platform's format has no user overrides.
CString FormatItemDate(const COleDateTime& date, DWORD dwFlags)
{
    return date.Format(dwFlags, LANG_USER_DEFAULT);
}

} // namespace

// --- CMOSMItem -------------------------------------------------------------------------

CMOSMItem::CMOSMItem(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMorvexObj(nTypeId, lpszName, wStyle)
{
    SetImages(25, 26);
}

CMOSMItem::~CMOSMItem() = default;

BOOL CMOSMItem::Matches(const CMOID* pId) const
{
    // Exact equality of two doubles works here because AddSessionItem copies the session's start
    // date unchanged and CloseSessionItem searches with that same value. A date that was rounded
    // or rebuilt from text on the way would not be found.
    if (const auto* pKey = CMOID::As<CMOID_MAI_SMItem>(pId))
        return pKey->m_dStartDate == m_StartDate.m_dt;
    return CMorvexObj::Matches(pId);
}

int CMOSMItem::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pItem = dynamic_cast<const CMOSMItem*>(pSource)) {
        m_nFiltered = pItem->m_nFiltered;
        m_strSMType = pItem->m_strSMType;
        m_strSubDeviceType = pItem->m_strSubDeviceType;
        m_FileDate = pItem->m_FileDate;
        m_StartDate = pItem->m_StartDate;
        m_EndDate = pItem->m_EndDate;
        m_dValue = pItem->m_dValue;
    }
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

BOOL CMOSMItem::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "Filtered", m_nFiltered);
    AddConfigurationTextRow(pGrid, "SMType", m_strSMType);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "File date", FormatItemDate(m_FileDate, 0));
    AddConfigurationTextRow(pGrid, "StartDate", FormatItemDate(m_StartDate, 0));
    AddConfigurationTextRow(pGrid, "EndDate", FormatItemDate(m_EndDate, 0));
    AddConfigurationFloatRow(pGrid, "Value", m_dValue);
    ExpandConfigurationRows(pGrid);
    return 1;
}

void CMOSMItem::SerializeData(CArchive& ar, int nContent)
{
    // Storing writes a single pair, while loading expects a count in front of the pairs, so
    // whoever stores a list this way must write the count first. CMOSMs does not go through here
    // for its blob; it writes and reads the item fields itself. m_strSMType must be set before
    // loading, since it is the key searched for.
    if (!ar.IsLoading()) {
        ar << m_strSMType << m_dValue;
        return;
    }
    // An empty archive has no count to read. Leaving before the reset below keeps m_dValue as it
    // was.
    if (ar.GetFile() == nullptr || ar.GetFile()->GetLength() == 0)
        return;
    m_dValue = 0.0;
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; ++i) {
        CString strKey;
        double dValue = 0.0;
        ar >> strKey >> dValue;
        if (strKey.CompareNoCase(m_strSMType) == 0) {
            m_dValue = dValue;
            break;
        }
    }
}

// --- CMOSM -----------------------------------------------------------------------------

CMOSM::CMOSM(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOModule(nTypeId, lpszName, wStyle)
{
    SetImages(23, 24);
}

CMOSM::~CMOSM() = default;

BOOL CMOSM::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_MAI_SM>(pId)) {
        // -1 stands for no ID. Lookups by type pass -1 together with a name, and the first test
        // keeps such a key from matching a module that has no ID either. When the IDs differ the
        // name still decides, so a key that carries both can match through either.
        if (m_nID != -1 && m_nID == pKey->m_nId)
            return TRUE;
        return !m_strModuleType.IsEmpty() && m_strModuleType.CompareNoCase(pKey->m_strName) == 0;
    }
    return CMOModule::Matches(pId);
}

BOOL CMOSM::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nID);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "ModuleType", m_strModuleType);
    AddConfigurationTextRow(pGrid, "Name", m_strModuleName);
    AddConfigurationTextRow(pGrid, "ShortName", m_strShortName);
    AddConfigurationTextRow(pGrid, "Unit", m_strUnit);
    AddConfigurationNumberRow(pGrid, "Sort", m_nSort);
    AddConfigurationNumberRow(pGrid, "DecimalPlaces", m_nDecimalPlaces);
    AddConfigurationTextRow(pGrid, "Description", m_strDescription);
    AddConfigurationNumberRow(pGrid, "OutputFormat", m_nOutputFormat);
    AddConfigurationTextRow(pGrid, "AMType", m_strAMType);
    AddConfigurationTextRow(pGrid, "SMType", m_strSMType);
    ExpandConfigurationRows(pGrid);
    return 1;
}

CString CMOSM::GetTooltipText() const
{
    return CString();
}

void CMOSM::AttachZones(int nWorkingMode)
{
}

BOOL CMOSM::StatisticHook1()
{
    return TRUE;
}

void CMOSM::StatisticHook2()
{
}

void CMOSM::StatisticHook3(INT_PTR nValue)
{
}

void CMOSM::StatisticHook4()
{
}

void CMOSM::AddSessionItem()
{
    // The session must already hang under the person, because it is picked up as the person's last
    // one. No check is made for an existing item, so a second call for the same session appends a
    // second item.
    const CStatisticsOwners owners = FindStatisticsOwners(this);
    const CMOSession* pSession = FindLastPersonSession(owners.pPerson);
    if (pSession == nullptr)
        return;
    const CString strName = owners.pFile != nullptr ? CFileText2Access::Get(*owners.pFile) : CString();
    CMorvexObj* pNode = CreateObjectByTypeId(MOTYPE_SMITEM, strName);
    auto* pItem = dynamic_cast<CMOSMItem*>(pNode);
    // An object of another class has to be deleted here, as nothing else refers to it yet; delete
    // on a null pointer does nothing.
    if (pItem == nullptr) {
        delete pNode;
        return;
    }
    pItem->Init(nullptr);
    pItem->m_strSMType = m_strModuleType;
    if (owners.pFile != nullptr)
        pItem->m_FileDate = owners.pFile->GetDate();
    pItem->m_StartDate = pSession->m_StartDate;
    // Stays 0.0 until CloseSessionItem copies the real end.
    pItem->m_EndDate = COleDateTime(0.0);
    // Item and value are added together, so that an unfiltered m_values stays in step with the
    // children. The 0 also keeps the new session out of those totals that count only positive
    // inputs.
    InsertChild(pItem, -1, TRUE);
    m_values.Add(0.0);
}

void CMOSM::CloseSessionItem()
{
    const CStatisticsOwners owners = FindStatisticsOwners(this);
    const CMOSession* pSession = FindLastPersonSession(owners.pPerson);
    if (pSession == nullptr)
        return;
    // The module is looked up again from the person, with -1 so that only the type can match, and
    // the item by the start date that AddSessionItem stored. If the session's start has changed in
    // between, no item is found and the end date stays as it was. The item's value is not touched.
    const CMOID_MAI_SM moduleId(-1, m_strModuleType);
    const CMorvexObj* pModule = owners.pPerson->FindDescendant(&moduleId);
    if (pModule == nullptr)
        return;
    const CMOID_MAI_SMItem itemId(pSession->m_StartDate.m_dt);
    if (auto* pItem = dynamic_cast<CMOSMItem*>(pModule->FindDescendant(&itemId)))
        pItem->m_EndDate = pSession->m_EndDate;
}

CMOSMItem* CMOSM::GetItem(int nIndex) const
{
    return dynamic_cast<CMOSMItem*>(ChildAt(nIndex));
}

int CMOSM::GetItemCount() const
{
    return GetChildCount();
}

DATE CMOSM::GetItemDate(int nItem) const
{
    const CMOSMItem* pItem = GetItem(nItem);
    // 0.0 means that there is no CMOSMItem at this index.
    return pItem != nullptr ? pItem->m_StartDate.m_dt : 0.0;
}

void CMOSM::ClearSelection()
{
    // Starts a new filter pass. The items stay in the tree with their own values; only the list of
    // chosen objects and the values the totals read are emptied.
    m_boundObjects.RemoveAll();
    m_values.RemoveAll();
}

void CMOSM::SetItemIncluded(int nItem, BOOL bIncluded)
{
    CMOSMItem* pItem = GetItem(nItem);
    if (pItem == nullptr)
        return;
    // Excluding an item only clears its flag and takes nothing out of the arrays, so this belongs
    // after ClearSelection, once per item and in order. With items 10, 20 and 30 and the middle
    // one excluded, m_values becomes {10, 30}, and its indexes no longer equal the child indexes.
    // Modules whose values are later paired by index need the same choices, or a total would
    // combine different sessions.
    pItem->m_nFiltered = bIncluded ? 1 : 0;
    if (bIncluded) {
        m_boundObjects.Add(pItem);
        m_values.Add(pItem->m_dValue);
    }
}

// --- CMOSMs ----------------------------------------------------------------------------

CMOSMs::CMOSMs(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOStatistics(nTypeId, lpszName, wStyle)
{
    SetImages(21, 22);
}

CMOSMs::~CMOSMs() = default;

namespace {

// One statistics module of an [SMSTODEVICE] row, configured but not yet in
// the tree; null for a key the table does not know.
CMOSM* CreateStatisticsModule(const CMPA_SMsToDeviceSet& row, BOOL bKeyTableName, int nInitValue1,
                              int nInitValue2)
{
    // Held in a local so that the pointer handed over on the next line stays valid during the
    // call. Without a key table name, null is passed instead.
    const CString strName = bKeyTableName ? GetAnalyseModuleName(row.m_SMType) : CString();
    auto* pModule = CreateModuleOfKey<CMOSM>(row.m_SMType, bKeyTableName ? strName.GetString() : nullptr);
    if (pModule == nullptr)
        return nullptr;
    CMOII_MAI_Module record(row.m_ID, "", nInitValue1, nInitValue2);
    pModule->Init(&record);
    ConfigureModuleFromRow(*pModule, row.m_SMType, row);
    // The blob is written with m_strSMType as the key, while the loader looks modules up by
    // m_strModuleType. The two must be equal, or a stored history would not find its module again.
    pModule->m_strSMType = pModule->m_strModuleType;
    if (g_pMPA_AAMsToDeviceSet != nullptr)
        pModule->m_strAMType = g_pMPA_AAMsToDeviceSet->GetAMType(row.m_SubDeviceType, row.m_SMType);
    return pModule;
}

// Runs fn on every [SMSTODEVICE] row of the sub-device, by Sort.
template <class Fn>
void ForEachStatisticsRow(LPCTSTR lpszSubDeviceType, Fn fn)
{
    CMPA_SMsToDeviceSet* pSet = g_pMPA_SMsToDeviceSet;
    ForEachModuleRow(pSet, "SMSTODEVICE", lpszSubDeviceType, [&] { fn(*pSet); });
}

// The rider's [PERSONSSTATISTICDATA] row, added when there is none; FALSE
// (the set not on a row) after a database error.
BOOL OpenStatisticDataRow(LONG nPersonId, LPCTSTR lpszSubDeviceType)
{
    // Only a count of exactly 0 leads to a new row. A negative count goes straight to the final
    // test and gives FALSE.
    int nRows = OpenStatisticDataRows(nPersonId, lpszSubDeviceType);
    if (nRows == 0) {
        try {
            AddStatisticDataRow(nPersonId, lpszSubDeviceType);
            g_pMPE_PersonsStatisticDataSet->Update();
        } catch (CDaoException* e) {
            e->ReportError();
            // The exception arrives as a pointer, and whoever catches it without rethrowing has to
            // delete it.
            e->Delete();
            return FALSE;
        }
        // Opened again so that the set stands on the new row, which the callers read or write
        // next.
        nRows = OpenStatisticDataRows(nPersonId, lpszSubDeviceType);
    }
    return nRows > 0;
}

} // namespace

void CMOSMs::Load(int nFlags)
{
    // Cleared before the load, because LoadForPerson notes the flag on entry and puts that state
    // back at the end.
    SetModified(FALSE, TRUE, FALSE);
    CStatisticsRider rider;
    if (FindStatisticsRider(this, rider))
        LoadForPerson(rider.nPersonId, rider.strSubDeviceType, rider.nInitValue1, rider.nInitValue2, FALSE);
}

void CMOSMs::LoadForPerson(LONG nPersonId, LPCTSTR lpszSubDeviceType, int nInitValue1, int nInitValue2,
                           BOOL bKeepModified)
{
    // Read before the tree is rebuilt, so that the rebuild itself does not count as a change once
    // the flag is put back at the end. With bKeepModified the flag is left as the rebuild made it.
    const BOOL bWasModified = IsModified(TRUE);
    // The old modules go first, so that loading twice does not leave two modules for one key. The
    // new ones must all exist before the blob is read, since the reader fills only modules it can
    // find.
    const CMOID moduleId(MOTYPE_SM, 0);
    RemoveMatching(&moduleId, FALSE);
    m_strSubDeviceType = lpszSubDeviceType;

    ForEachStatisticsRow(lpszSubDeviceType, [&](const CMPA_SMsToDeviceSet& row) {
        if (CMOSM* pModule = CreateStatisticsModule(row, TRUE, nInitValue1, nInitValue2)) {
            pModule->m_nOutputFormat = OutputFormatFromName(row.m_OutputFormat);
            InsertChild(pModule, -1, TRUE);
        }
    });

    if (OpenStatisticDataRow(nPersonId, lpszSubDeviceType)) {
        CByteArray blob;
        blob.Copy(g_pMPE_PersonsStatisticDataSet->m_StatisticData);
        try {
            // Ends up in SerializeData below. The 1 loads, where Save passes 0 to store.
            SerializeObjectBytes(this, blob, 1, 0);
        } catch (CException* e) {
            e->Delete();
            // A damaged history must not keep the rider's file from opening:
            // the modules start without items, and the stored blob is only
            // replaced when the file is saved.
            for (int i = 0; i < GetChildCount(); ++i) {
                // Reading can break off halfway through the blob with some modules already filled,
                // so all modules are emptied and not just the one that failed. Items, values and
                // range describe the same sessions and are reset together.
                if (auto* pModule = dynamic_cast<CMOSM*>(ChildAt(i))) {
                    pModule->RemoveAllChildren(FALSE);
                    pModule->m_values.RemoveAll();
                    pModule->m_dMaximum = kLoadMaximumStart;
                    pModule->m_dMinimum = kLoadMinimumStart;
                }
            }
            ReportStatisticDataDamaged(IDS_SM_STATISTIC_DATA_DAMAGED, IDS_SM_STATISTIC_DATA_DAMAGED_ACTION,
                                       lpszSubDeviceType);
        }
    }

    if (!bKeepModified)
        SetModified(bWasModified, TRUE, FALSE);
}

void CMOSMs::CreateModules(int nUnused, LPCTSTR lpszSubDeviceType)
{
    SetModified(FALSE, TRUE, FALSE);
    m_strSubDeviceType = lpszSubDeviceType;
    // Unlike LoadForPerson, this neither removes existing modules nor opens the rider's row, so a
    // second call for the same sub-device adds a second set. Both init values are passed as -1.
    ForEachStatisticsRow(lpszSubDeviceType, [&](const CMPA_SMsToDeviceSet& row) {
        if (CMOSM* pModule = CreateStatisticsModule(row, FALSE, -1, -1))
            InsertChild(pModule, -1, TRUE);
    });
}

void CMOSMs::AddSessionItems()
{
    for (int i = 0; i < GetChildCount(); ++i) {
        // The type id is tested besides the class, because it is a constructor argument and does
        // not follow from the class.
        if (auto* pModule = dynamic_cast<CMOSM*>(ChildAt(i)); pModule != nullptr && pModule->GetTypeId() == MOTYPE_SM)
            pModule->AddSessionItem();
    }
}

void CMOSMs::CloseSessionItems()
{
    // The session's end must be set before this runs, since each module copies it as it stands.
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pModule = dynamic_cast<CMOSM*>(ChildAt(i)); pModule != nullptr && pModule->GetTypeId() == MOTYPE_SM)
            pModule->CloseSessionItem();
    }
}

void CMOSMs::RecomputeModules()
{
    // Existing items are not recalculated. Each module only gets a new item with value 0 for the
    // person's last session, so this must run once per added session.
    AddSessionItems();
}

void CMOSMs::SerializeData(CArchive& ar, int nContent)
{
    if (!ar.IsLoading()) {
        // Collected before anything is written, because the count comes first and skipped children
        // must not be part of it. The layout is the module count, then for each module its key,
        // its item count and four fields per item; a module with two items writes its key, a 2 and
        // eight fields. Changing this order makes stored histories unreadable.
        std::vector<const CMOSM*> modules;
        for (int i = 0; i < GetChildCount(); ++i) {
            const auto* pModule = dynamic_cast<const CMOSM*>(ChildAt(i));
            if (pModule != nullptr && pModule->GetTypeId() == MOTYPE_SM)
                modules.push_back(pModule);
        }
        ar << static_cast<int>(modules.size());
        for (const CMOSM* pModule : modules) {
            ar << pModule->m_strSMType;
            std::vector<const CMOSMItem*> items;
            for (int n = 0; n < pModule->GetChildCount(); ++n) {
                if (const CMOSMItem* pItem = pModule->GetItem(n))
                    items.push_back(pItem);
            }
            ar << static_cast<int>(items.size());
            for (const CMOSMItem* pItem : items)
                ar << pItem->m_FileDate << pItem->m_StartDate << pItem->m_EndDate << pItem->m_dValue;
        }
        return;
    }

    // With an empty blob there is no module count to read; the modules simply stay as they are.
    if (ar.GetFile() == nullptr || ar.GetFile()->GetLength() == 0)
        return;
    CMOFiles* pFiles = FindStatisticsOwners(this).pFiles;
    int nModules = 0;
    ar >> nModules;
    for (int m = 0; m < nModules; ++m) {
        CString strKey;
        ar >> strKey;
        const CMOID_MAI_SM moduleId(-1, strKey);
        // The entries of a key the collection has no module for are read and dropped.
        CMOSM* pModule = dynamic_cast<CMOSM*>(FindDescendant(&moduleId));
        // Values and range start afresh, but child items are not removed here. LoadForPerson
        // therefore calls this on newly made modules.
        if (pModule != nullptr) {
            pModule->m_dMaximum = kLoadMaximumStart;
            pModule->m_dMinimum = kLoadMinimumStart;
            pModule->m_values.RemoveAll();
        }
        int nItems = 0;
        ar >> nItems;
        int nLoaded = 0;
        for (int n = 0; n < nItems; ++n) {
            COleDateTime fileDate, startDate, endDate;
            double dValue = 0.0;
            ar >> fileDate >> startDate >> endDate >> dValue;
            // Tested only after the read: the four fields have to be consumed even without a
            // module, or the next key would be read from the middle of an item.
            if (pModule == nullptr)
                continue;

            // Where the item goes among the module's items, sorted by StartDate.
            const int nCount = pModule->GetChildCount();
            const CMOSMItem* pLast = nCount > 0 ? pModule->GetItem(nCount - 1) : nullptr;
            int nInsertAt = -1;
            // A start later than the last item's is appended without a search. Otherwise the first
            // later child gives the place: with starts 10 and 20 loaded, 15 finds 20 at index 1
            // and goes in there, while another 20 finds nothing later and is skipped. The first
            // item read goes to the end unchecked.
            if (nLoaded > 0 && pLast != nullptr && !(startDate.m_dt > pLast->m_StartDate.m_dt)) {
                for (int c = 0; c < nCount; ++c) {
                    const CMOSMItem* pChild = pModule->GetItem(c);
                    if (pChild != nullptr && pChild->m_StartDate.m_dt > startDate.m_dt) {
                        nInsertAt = c;
                        break;
                    }
                }
                // No item starts later: the session is already there.
                if (nInsertAt == -1)
                    continue;
            }

            CMorvexObj* pNode = CreateObjectByTypeId(MOTYPE_SMITEM);
            auto* pItem = dynamic_cast<CMOSMItem*>(pNode);
            if (pItem == nullptr) {
                delete pNode;
                continue;
            }
            pItem->Init(nullptr);
            pItem->m_FileDate = fileDate;
            pItem->m_StartDate = startDate;
            pItem->m_EndDate = endDate;
            pItem->m_dValue = dValue;
            CString strName;
            // The start is shown with flags 0 and the end with its time only.
            strName.Format("%s - %s", FormatItemDate(startDate, 0).GetString(),
                           FormatItemDate(endDate, VAR_TIMEVALUEONLY).GetString());
            pItem->SetName(strName);
            pItem->m_strSMType = pModule->m_strSMType;
            // Two separate tests, because the first item has to set both ends: a first value of
            // 150 replaces -10000000 as well as 10000000. With an else, the minimum would keep its
            // start value.
            if (dValue > pModule->m_dMaximum)
                pModule->m_dMaximum = dValue;
            if (dValue < pModule->m_dMinimum)
                pModule->m_dMinimum = dValue;

            if (nInsertAt == -1) {
                pModule->InsertChild(pItem, -1, TRUE);
                pModule->m_values.Add(dValue);
            } else {
                // Item and value take the same index, which keeps m_values[i] the value of child
                // i.
                pModule->InsertChild(pItem, nInsertAt, TRUE);
                pModule->m_values.InsertAt(nInsertAt, dValue);
                if (pFiles != nullptr)
                    pFiles->m_nInsertedOutOfOrder = 1;
            }
            ++nLoaded;
        }
    }
}

int CMOSMs::Save()
{
    CStatisticsRider rider;
    // OpenStatisticDataRow has already added a missing row, hence the FALSE below, where
    // CMOTSMs::Save passes whether the row is missing. Without a rider or a row no blob is
    // written, but the base class's Save still runs.
    if (FindStatisticsRider(this, rider) && OpenStatisticDataRow(rider.nPersonId, rider.strSubDeviceType)) {
        CByteArray blob;
        SerializeObjectBytes(this, blob, 0, 0);
        WriteStatisticDataBlob(&CMPE_PersonsStatisticDataSet::m_StatisticData, blob, FALSE, rider);
    }
    return CMorvexObj::Save();
}

int CMOSMs::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pSMs = dynamic_cast<const CMOSMs*>(pSource))
        m_bSavedModified = pSMs->m_bSavedModified;
    return CMOStatistics::CopyValues(pSource, nIgnored);
}

void CMOSMs::SaveSettings()
{
    ForEachStatisticsRow(m_strSubDeviceType, [&](CMPA_SMsToDeviceSet& row) {
        // The ID is the one CreateStatisticsModule put into the record for Init. A row without a
        // module in the tree keeps its settings.
        const CMOID_MAI_SM moduleId(row.m_ID, "");
        if (const auto* pModule = dynamic_cast<const CMOSM*>(FindDescendant(&moduleId)))
            WriteModuleSettings(row, *pModule);
    });
}
