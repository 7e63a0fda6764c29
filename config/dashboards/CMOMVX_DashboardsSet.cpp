/*
 * Holds the configuration nodes for a dashboard set, its dashboard window type and its themes, and
 * moves the set's dashboards between the tree and one binary database column. Loading first reads
 * the whole column into detached records, then replaces the dashboards below the themes and keeps
 * those without a matching theme aside. Saving runs the other way: dashboards below themes and
 * those kept aside go into one byte array, which is written together with the set's row. The
 * themes must therefore be in the tree before the column is read. A flag on the set records that
 * its column did not read, and an unforced save then leaves the stored bytes alone.
 */
#include "config/dashboards/CMOMVX_DashboardsSet.h"

#include "db/CMOTable.h"
#include "db/CMPA_DashboardsSetsSet.h"
#include "db/CMPA_DashboardsThemesSet.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_WndTypes.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"

#include <memory>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CMOMVX_DashboardsSet, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_DashboardWndType, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_DashboardTheme, CMorvexObj)

namespace {

// Save passes its numeric fields to the record set as text, which this produces.
CString DecimalText(int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return text;
}

// The fewest bytes a theme record (empty key, id, dashboard count) and a
// dashboard entry (four empty texts, two numbers, the unversioned form of
// an empty dashboard) take; counts read from a column are held against them.
constexpr ULONGLONG kMinThemeRecordBytes = 1 + 4 + 4;
// Comes to 22 bytes, against 9 for a theme record. An empty text counts 1 byte, its length prefix.
// Neither minimum may exceed the smallest valid record, or a count that is valid could be refused.
constexpr ULONGLONG kMinDashboardEntryBytes = 4 * 1 + 2 * 4 + 1 + 1 + 4 + 4;

// The themes below the set's dashboard window types, in tree order.
std::vector<CMOMVX_DashboardTheme*> ThemesOf(const CMorvexObj& set)
{
    std::vector<CMOMVX_DashboardTheme*> themes;
    for (int i = 0; i < set.GetChildCount(); ++i) {
        const CMorvexObj* pWndType = set.ChildAt(i);
        // Children of other classes are passed over, so a set without a dashboard window type
        // gives an empty list.
        if (dynamic_cast<const CMOMVX_DashboardWndType*>(pWndType) == nullptr)
            continue;
        for (int j = 0; j < pWndType->GetChildCount(); ++j) {
            if (auto* pTheme = dynamic_cast<CMOMVX_DashboardTheme*>(pWndType->ChildAt(j)))
                themes.push_back(pTheme);
        }
    }
    return themes;
}

// The child dashboards of one theme in tree order. The pointers are borrowed: the tree keeps
// ownership, and the list is good only until a child is removed.
std::vector<CMOMVX_Dashboard*> DashboardsOf(const CMorvexObj& theme)
{
    std::vector<CMOMVX_Dashboard*> dashboards;
    for (int i = 0; i < theme.GetChildCount(); ++i) {
        if (auto* pDashboard = dynamic_cast<CMOMVX_Dashboard*>(theme.ChildAt(i)))
            dashboards.push_back(pDashboard);
    }
    return dashboards;
}

// The fields the dashboard's own form leaves out, then that form.
void WriteDashboardEntry(CArchive& ar, CMOMVX_Dashboard& dashboard)
{
    // ReadDashboardEntry takes these six values back in exactly this order. A field added, dropped
    // or moved here changes the column's layout, so the reader, the version number and the minimum
    // entry size have to follow.
    ar << dashboard.GetName() << dashboard.GetResourceID() << dashboard.GetWndType() << dashboard.GetSubDeviceType()
       << dashboard.GetDashboardTheme() << static_cast<int>(dashboard.GetOwnVisible());
    dashboard.SerializeData(ar, CMOMVX_Dashboard::kArchiveMode);
}

std::unique_ptr<CMOMVX_Dashboard> ReadDashboardEntry(CArchive& ar)
{
    CString strCaption;
    CString strResourceID;
    CString strWndType;
    CString strSubDeviceType;
    int nDashboardTheme = 0;
    int nVisible = 0;
    ar >> strCaption >> strResourceID >> strWndType >> strSubDeviceType >> nDashboardTheme >> nVisible;
    CMorvexObj* pNode = CreateObjectByTypeId(CMOMVX_Dashboard::kTypeId);
    // The cast gives null for a node of another class, so ownership passes to the pointer only
    // when the type is right. Otherwise the raw node is deleted here before the exception ends the
    // whole read.
    std::unique_ptr<CMOMVX_Dashboard> pDashboard(dynamic_cast<CMOMVX_Dashboard*>(pNode));
    if (pDashboard == nullptr) {
        delete pNode;
        AfxThrowInvalidArgException();
    }
    pDashboard->Init(nullptr);
    pDashboard->SerializeData(ar, CMOMVX_Dashboard::kArchiveMode);
    // These values are set after the dashboard's own form has been read, so the ones from the
    // entry have the last word.
    pDashboard->SetName(strCaption);
    pDashboard->SetResourceID(strResourceID);
    pDashboard->SetWndType(strWndType);
    pDashboard->SetSubDeviceType(strSubDeviceType);
    pDashboard->SetDashboardTheme(nDashboardTheme);
    pDashboard->SetOwnVisible(nVisible != 0);
    return pDashboard;
}

// One theme's part of the column while it is detached. It owns its dashboards, so an exception
// halfway through the read frees those already built.
struct ColumnTheme {
    CString strKey;
    int nID = 0;
    std::vector<std::unique_ptr<CMOMVX_Dashboard>> dashboards;
};

// The whole column or an exception: nothing read is in any tree yet.
std::vector<ColumnTheme> ReadDashboardsColumn(const CByteArray& bytes)
{
    std::vector<ColumnTheme> records;
    LoadArchiveBytes(bytes, [&records](CArchive& ar) {
        UINT uMarker = 0;
        UINT uVersion = 0;
        ar >> uMarker >> uVersion;
        // With the current version 1 only version 1 passes: 0 and 2 are both refused before a
        // count is read, since the layout that follows would be unknown.
        if (uMarker != CMOMVX_DashboardsSet::kDashboardsMarker || uVersion == 0 ||
            uVersion > CMOMVX_DashboardsSet::kDashboardsVersion)
            AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
        const int nThemes = ReadArchiveCount(ar, kMinThemeRecordBytes);
        for (int i = 0; i < nThemes; ++i) {
            ColumnTheme record;
            ar >> record.strKey >> record.nID;
            // The count is checked against the minimum size before the loop, so that a damaged
            // number does not drive the creation of dashboards.
            const int nDashboards = ReadArchiveCount(ar, kMinDashboardEntryBytes);
            for (int j = 0; j < nDashboards; ++j)
                record.dashboards.push_back(ReadDashboardEntry(ar));
            records.push_back(std::move(record));
        }
    });
    return records;
}

// The theme of the key and ID, else the first of the key (with case).
CMOMVX_DashboardTheme* ThemeOfRecord(const std::vector<CMOMVX_DashboardTheme*>& themes, const ColumnTheme& record)
{
    // With themes (A, 1) and (A, 2), a record (A, 2) finds the second by its exact ID, while (A,
    // 3) falls back to the first. A record (a, 1) finds none, and the caller keeps its dashboards
    // aside.
    CMOMVX_DashboardTheme* pByKey = nullptr;
    for (CMOMVX_DashboardTheme* pTheme : themes) {
        if (pTheme->m_strDashboardTheme != record.strKey)
            continue;
        if (pTheme->m_nID == record.nID)
            return pTheme;
        if (pByKey == nullptr)
            pByKey = pTheme;
    }
    return pByKey;
}

} // namespace

// --- CMOMVX_DashboardsSet ------------------------------------------------------

void ReportDashboardsNotStored(LPCTSTR lpszName, LPCTSTR lpszWndType)
{
    // The resource text is used as a format string: it has to hold two text placeholders, the
    // row's name first and the window type second.
    CString strFormat;
    strFormat.LoadString(IDS_DASHBOARDS_NOT_STORED);
    CString strMessage;
    strMessage.Format(strFormat.GetString(), lpszName, lpszWndType);
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
}

CMOMVX_DashboardsSet::CMOMVX_DashboardsSet()
    : CMorvexObj(kTypeId)
{
    SetImages(16, 17);
}

// Takes only the plain fields. The name is given when the node is created, and the two binary
// columns are read afterwards, once the themes exist.
void CMOMVX_DashboardsSet::LoadFromRecord(const CMPA_DashboardsSetsSet& row)
{
    m_nID = row.m_ID;
    m_strSubDeviceType = row.m_SubDeviceType;
    m_strWndType = row.m_WndType;
    m_nSort = row.m_Sort;
    m_bDefault = row.m_Default;
    m_bLocked = row.m_Locked;
    m_bTemplate = row.m_Template;
}

int CMOMVX_DashboardsSet::Save(BOOL bForce)
{
    CMPA_DashboardsSetsSet* pSet = g_pMPA_DashboardsSetsSet;
    if (pSet == nullptr)
        return 0;
    // The key comes from the window type above the set in the tree, not from m_strWndType. Without
    // such an ancestor it stays empty, and the row is looked up and written with an empty key.
    CString strWndType;
    if (const auto* pWndType = dynamic_cast<const CMOMVX_WndType*>(FindAncestorByClass(RUNTIME_CLASS(CMOMVX_WndType))))
        strWndType = pWndType->m_strKey;

    const std::vector<COleVariant> params{COleVariant(static_cast<LONG>(m_nID)), COleVariant(strWndType)};
    const int nRows = pSet->OpenSql("SELECT * FROM [DASHBOARDSSETS] WHERE ID = ?1 AND WNDTYPE = ?2", params);
    // A failed query has been reported; writing blind could double the row.
    if (nRows < 0)
        return 0;
    // Read before the edit begins, because the Default field is overwritten further down and the
    // old value would be gone.
    const BOOL bStoredDefault = nRows >= 1 && pSet->m_Default;
    // A set without its themes has no dashboards in memory, and a column
    // that could not be read is not overwritten unless forced.
    const BOOL bHolds = HoldsDashboardThemes();
    // A readable set with themes is written on any save. An unreadable one needs bForce: unforced,
    // both halves are false and the column stays. The second half lets a forced save write a set
    // that has no themes in memory, provided that its stored row was the default.
    const BOOL bWriteDashboards = (bHolds && (bForce || !m_bDashboardsUnreadable)) || (bForce && bStoredDefault);
    BOOL bWroteDashboards = FALSE;
    // Dashboards in memory that the column does not take: the row is still
    // written, the column keeps what it had, and the save answers failure.
    BOOL bDashboardsLeftOut = FALSE;
    CByteArray bytes;
    // The bytes are built before Edit or AddNew, so a dashboard that cannot be stored is known
    // before the row is touched.
    if (bWriteDashboards && pSet->FieldExists("Dashboards")) {
        if (StoreDashboards(bytes))
            bWroteDashboards = TRUE;
        else
            bDashboardsLeftOut = TRUE;
    } else {
        // Reached when the column is not to be written or does not exist. A set without themes
        // never counts as left out here, so saving a set that is not the default can still
        // succeed.
        bDashboardsLeftOut = bHolds && HoldsDashboards();
    }
    try {
        // One row or more means an update of the row the query stands on; none means a new row.
        if (nRows >= 1)
            pSet->Edit();
        else
            pSet->AddNew();
        pSet->SetFieldIfExists("ID", DecimalText(m_nID), FALSE);
        pSet->SetFieldIfExists("SubDeviceType", m_strSubDeviceType, FALSE);
        pSet->SetFieldIfExists("WndType", strWndType, FALSE);
        pSet->SetFieldIfExists("Name", m_strName, FALSE);
        pSet->SetFieldIfExists("Sort", "0", FALSE);
        pSet->SetFieldIfExists("Default", DecimalText(m_bDefault), FALSE);
        pSet->SetFieldIfExists("Locked", DecimalText(m_bLocked), FALSE);
        pSet->SetFieldIfExists("Template", DecimalText(m_bTemplate), FALSE);
        // The field's existence was established above, so the plain setter is enough. When nothing
        // was stored the field is not touched, and an existing row keeps its old bytes.
        if (bWroteDashboards)
            pSet->SetFieldValue("Dashboards", COleVariant(bytes));
        pSet->Update();
    } catch (CException* e) {
        // The record set is a shared global. A pending edit is dropped here so that the next user
        // does not find it in edit mode, and only if one is pending, as an exception can also come
        // before Edit has taken effect.
        if (pSet->IsOpen() && pSet->GetEditMode() != dbEditNone)
            pSet->CancelUpdate();
        e->ReportError(MB_OK);
        e->Delete();
        return 0;
    }
    // Cleared only after Update has succeeded. After a failed write the stored column is still the
    // unreadable one and has to stay protected.
    if (bWroteDashboards)
        m_bDashboardsUnreadable = FALSE;
    // The row itself has been written by now. The 0 tells the caller only that some dashboards did
    // not reach the database.
    if (bDashboardsLeftOut) {
        ReportDashboardsNotStored(m_strName, strWndType);
        return 0;
    }
    return 1;
}

// Dashboards kept aside count as well: they are in no theme, yet they would be lost just the same
// if the column did not take them.
BOOL CMOMVX_DashboardsSet::HoldsDashboards() const
{
    if (!m_keptDashboards.empty())
        return TRUE;
    for (const CMOMVX_DashboardTheme* pTheme : ThemesOf(*this)) {
        if (!DashboardsOf(*pTheme).empty())
            return TRUE;
    }
    return FALSE;
}

// The dashboard window type node serves as the sign that themes were loaded, even if it has no
// theme below it.
BOOL CMOMVX_DashboardsSet::HoldsDashboardThemes() const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        if (dynamic_cast<const CMOMVX_DashboardWndType*>(ChildAt(i)) != nullptr)
            return TRUE;
    }
    return FALSE;
}

BOOL CMOMVX_DashboardsSet::StoreDashboards(CByteArray& bytes) const
{
    // Collected first because the number of theme records is written ahead of them. Themes without
    // dashboards get no record.
    std::vector<std::pair<CMOMVX_DashboardTheme*, std::vector<CMOMVX_Dashboard*>>> held;
    for (CMOMVX_DashboardTheme* pTheme : ThemesOf(*this)) {
        std::vector<CMOMVX_Dashboard*> dashboards = DashboardsOf(*pTheme);
        if (!dashboards.empty())
            held.emplace_back(pTheme, std::move(dashboards));
    }
    // Nothing to store gives an empty column, not a header with a count of 0.
    if (held.empty() && m_keptDashboards.empty()) {
        bytes.RemoveAll();
        return TRUE;
    }
    try {
        StoreArchiveBytes(bytes, [this, &held](CArchive& ar) {
            // The count covers both loops below: two themes with dashboards and one group kept
            // aside give 3. If it differed from the records written, the reader would stop early
            // or run past the end.
            ar << kDashboardsMarker << kDashboardsVersion
               << static_cast<int>(held.size() + m_keptDashboards.size());
            for (const auto& [pTheme, dashboards] : held) {
                ar << pTheme->m_strDashboardTheme << pTheme->m_nID << static_cast<int>(dashboards.size());
                for (CMOMVX_Dashboard* pDashboard : dashboards)
                    WriteDashboardEntry(ar, *pDashboard);
            }
            // Groups kept aside are written in the same form as the others. The next load tries
            // their key again, so they return to the tree once a theme with that key exists.
            for (const KeptThemeDashboards& kept : m_keptDashboards) {
                ar << kept.strKey << kept.nID << static_cast<int>(kept.dashboards.size());
                for (const std::shared_ptr<CMOMVX_Dashboard>& pDashboard : kept.dashboards)
                    WriteDashboardEntry(ar, *pDashboard);
            }
        });
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CMOMVX_DashboardsSet::LoadDashboards(const CByteArray& bytes)
{
    std::vector<ColumnTheme> records;
    try {
        // All reading happens before the first change to the tree, which is what makes a failed
        // load leave the old dashboards in place.
        records = ReadDashboardsColumn(bytes);
    } catch (CException* e) {
        // The bytes came from a file: damage leaves the tree as it was.
        e->Delete();
        m_bDashboardsUnreadable = TRUE;
        return FALSE;
    }
    m_bDashboardsUnreadable = FALSE;
    // The list stays valid through the replacement, since only dashboards are removed below, not
    // themes.
    const std::vector<CMOMVX_DashboardTheme*> themes = ThemesOf(*this);
    for (CMOMVX_DashboardTheme* pTheme : themes) {
        // Runs from the last child down, because removing one shifts those behind it; going
        // upwards would skip the next child.
        for (int i = pTheme->GetChildCount() - 1; i >= 0; --i) {
            if (dynamic_cast<CMOMVX_Dashboard*>(pTheme->ChildAt(i)) != nullptr)
                pTheme->RemoveChildAt(i, TRUE);
        }
    }
    // The old groups go as well. The new records bring back those that are still without a theme,
    // and leaving the old ones would store them twice.
    m_keptDashboards.clear();
    for (ColumnTheme& record : records) {
        CMOMVX_DashboardTheme* pTheme = ThemeOfRecord(themes, record);
        if (pTheme == nullptr) {
            // No theme has this key. The record's dashboards move out of it into shared ownership,
            // because a copy of the set holds the same objects.
            KeptThemeDashboards kept;
            kept.strKey = record.strKey;
            kept.nID = record.nID;
            for (std::unique_ptr<CMOMVX_Dashboard>& pDashboard : record.dashboards)
                kept.dashboards.emplace_back(std::move(pDashboard));
            m_keptDashboards.push_back(std::move(kept));
            continue;
        }
        for (std::unique_ptr<CMOMVX_Dashboard>& pDashboard : record.dashboards) {
            // The pointer gives up ownership only after the insertion has returned. Load follows
            // the insertion, so the dashboard already has its place below the theme.
            pTheme->InsertChild(pDashboard.get(), -1, TRUE);
            CMOMVX_Dashboard* pAttached = pDashboard.release();
            pAttached->Load(-1);
        }
    }
    return TRUE;
}

void CMOMVX_DashboardsSet::SerializeData(CArchive&, int)
{
}

BOOL CMOMVX_DashboardsSet::Matches(const CMOID* pId) const
{
    if (const auto* pSetId = CMOID::As<CMOID_MVX_DashboardsSet>(pId)) {
        // A new set has the ID -1, so sets that have not been loaded do not match each other by
        // number.
        if (m_nID != -1 && m_nID == pSetId->m_nId)
            return TRUE;
        if (m_strWndType != "\xFF" && m_strWndType.CompareNoCase(pSetId->m_strName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_DashboardsSet::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pSet = dynamic_cast<const CMOMVX_DashboardsSet*>(pSource)) {
        m_nID = pSet->m_nID;
        m_strSubDeviceType = pSet->m_strSubDeviceType;
        m_strWndType = pSet->m_strWndType;
        m_nSort = pSet->m_nSort;
        m_bDefault = pSet->m_bDefault;
        m_bLocked = pSet->m_bLocked;
        m_bTemplate = pSet->m_bTemplate;
        // The flag and the groups go with the copy: saving the copy then protects an unreadable
        // column as the source would. The groups are shared, not duplicated, so a change to a kept
        // dashboard would show in both sets.
        m_bDashboardsUnreadable = pSet->m_bDashboardsUnreadable;
        m_keptDashboards = pSet->m_keptDashboards;
        m_controlHelper.Assign(pSet->m_controlHelper);
    }
    return nResult;
}

BOOL CMOMVX_DashboardsSet::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "ID", m_nID);
    AddConfigurationTextRow(pGrid, "WndType", m_strWndType);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationNumberRow(pGrid, "Sort", m_nSort);
    AddConfigurationNumberRow(pGrid, "Default", m_bDefault);
    AddConfigurationNumberRow(pGrid, "Locked", m_bLocked);
    AddConfigurationNumberRow(pGrid, "Template", m_bTemplate);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOMVX_DashboardWndType ---------------------------------------------------

CMOMVX_DashboardWndType::CMOMVX_DashboardWndType()
    : CMorvexObj(kTypeId)
{
    SetImages(44, 45);
}

void CMOMVX_DashboardWndType::LoadFromWndType(const CMOMVX_WndType& windowType)
{
    m_nView1 = windowType.m_nView1;
    m_nView2 = windowType.m_nView2;
    m_strWndType = windowType.m_strKey;
    // The sub-device key is the one current at the time of the call; it is not taken from the
    // window type.
    m_strSubDeviceType = CurrentSubdeviceTypeKey;
}

BOOL CMOMVX_DashboardWndType::Matches(const CMOID* pId) const
{
    if (const auto* pTypeId = CMOID::As<CMOID_MVX_DashboardWndType>(pId)) {
        // Both numbers 0 is the state of a new node and would match any other unset one. Such a
        // type can be found by its key only.
        if ((m_nView1 != 0 || m_nView2 != 0) && m_nView1 == pTypeId->m_nWndType1 && m_nView2 == pTypeId->m_nWndType2)
            return TRUE;
        if (!m_strWndType.IsEmpty() && m_strWndType.CompareNoCase(pTypeId->m_strWndTypeName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_DashboardWndType::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pType = dynamic_cast<const CMOMVX_DashboardWndType*>(pSource)) {
        m_nView1 = pType->m_nView1;
        m_nView2 = pType->m_nView2;
        m_strWndType = pType->m_strWndType;
        m_strSubDeviceType = pType->m_strSubDeviceType;
    }
    return nResult;
}

BOOL CMOMVX_DashboardWndType::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "WndType", m_strWndType);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

// --- CMOMVX_DashboardTheme -----------------------------------------------------

CString ThemeCaptionFromKey(LPCTSTR)
{
    return CString();
}

CMOMVX_DashboardTheme::CMOMVX_DashboardTheme()
    : CMorvexObj(kTypeId)
{
    SetImages(46, 47);
}

// Leaves m_nCurDashboardID alone, as that comes from SerializeData. This has to run first, because
// SerializeData looks for the key set here.
void CMOMVX_DashboardTheme::LoadFromRecord(const CMPA_DashboardsThemesSet& row)
{
    m_nID = row.m_ID;
    m_strWndType = row.m_WndType;
    m_strDashboardTheme = row.m_DashboardTheme;
    m_bMultiDashboard = row.m_MultiDashboard;
    m_bMultiPersonSelect = row.m_MultiPersonSelect;
    m_bEnabled = row.m_Enabled;
}

void CMOMVX_DashboardTheme::SerializeData(CArchive& ar, int)
{
    if (ar.IsStoring()) {
        ar << m_strDashboardTheme << m_nCurDashboardID;
        return;
    }
    int nPairs = 0;
    ar >> nPairs;
    // In a list of (A, 5), (B, 7), (A, 9), theme A takes 5 and leaves the rest unread. Theme C
    // finds no pair and keeps the ID it had, which is -1 for a new theme. The comparison respects
    // case.
    for (int i = 0; i < nPairs; ++i) {
        CString strKey;
        int nDashboardId = -1;
        ar >> strKey >> nDashboardId;
        if (strKey == m_strDashboardTheme) {
            m_nCurDashboardID = nDashboardId;
            break;
        }
    }
}

CMOMVX_Dashboard* CMOMVX_DashboardTheme::GetCurrentDashboard() const
{
    // With children 4 and 6, a current ID of 6 gives the second. An ID of 9, or the initial -1,
    // matches neither and gives the first.
    CMOMVX_Dashboard* pFirst = nullptr;
    for (CMOMVX_Dashboard* pDashboard : DashboardsOf(*this)) {
        if (pDashboard->GetID() == m_nCurDashboardID)
            return pDashboard;
        if (pFirst == nullptr)
            pFirst = pDashboard;
    }
    return pFirst;
}

BOOL CMOMVX_DashboardTheme::Matches(const CMOID* pId) const
{
    if (const auto* pThemeId = CMOID::As<CMOID_MVX_DashboardTheme>(pId)) {
        if (m_nID == pThemeId->m_nNumber && m_strWndType.CompareNoCase(pThemeId->m_strName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

int CMOMVX_DashboardTheme::CopyValues(const CMorvexObj* pSource, INT_PTR)
{
    const int nResult = CMorvexObj::CopyValues(pSource);
    if (const auto* pTheme = dynamic_cast<const CMOMVX_DashboardTheme*>(pSource)) {
        m_nID = pTheme->m_nID;
        // The current dashboard is carried over by ID and not by pointer, so the copy looks it up
        // among its own children.
        m_nCurDashboardID = pTheme->m_nCurDashboardID;
        m_strWndType = pTheme->m_strWndType;
        m_strDashboardTheme = pTheme->m_strDashboardTheme;
        m_bMultiDashboard = pTheme->m_bMultiDashboard;
        m_bMultiPersonSelect = pTheme->m_bMultiPersonSelect;
        m_bEnabled = pTheme->m_bEnabled;
    }
    return nResult;
}

BOOL CMOMVX_DashboardTheme::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "ID", m_nID);
    AddConfigurationNumberRow(pGrid, "CurDashboardID", m_nCurDashboardID);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationTextRow(pGrid, "WndType", m_strWndType);
    AddConfigurationTextRow(pGrid, "DashboardTheme", m_strDashboardTheme);
    AddConfigurationNumberRow(pGrid, "MultiDashboard", m_bMultiDashboard);
    AddConfigurationNumberRow(pGrid, "MultiPersonSelect", m_bMultiPersonSelect);
    AddConfigurationNumberRow(pGrid, "Enabled", m_bEnabled);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}
