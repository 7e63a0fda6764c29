/*
 * Builds a tree of split families from SPLITSFAMILIES and writes it back. ReloadFamilies reads the
 * rows of the current sub-device and the current mode's splits type, makes a family of each, and
 * either decodes its blob into split lists or keeps the raw bytes. Save on the collection deletes
 * the same rows in a transaction and lets the families add theirs again. The mode and sub-device
 * remembered by the last reload tie the two together, so a reload has to come before a save has
 * any effect.
 */
#include "model/CMOMVX_SplitsFamilies.h"

#include "db/CMOTable.h"
#include "db/CMPA_AAMsToDeviceSet.h"
#include "db/generated/ParametersSets.h"
#include "model/AnalyseModuleNames.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMOMVX_WorkingModes.h"
#include "model/CMOMVX_ZonesFamilies.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/ConfigurationGridRows.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CMOMVX_Split, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Splits, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_SplitsFamily, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_SplitsWorkingMode, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_SplitsFamilies, CMorvexObj)

CMOMVX_SplitsFamilies* g_pMOMVX_SplitsFamilies = nullptr;

namespace {

constexpr DWORD kLoadedFlag = 0x02;
// Written at the head of a family blob, before the number of lists.
constexpr float kBlobVersion = 1.0F;
// The only splits type whose families have lists.
constexpr int kSplitsTypeWithLists = 4;

struct SplitsTypeRow {
    char Key[32];
    int Number;
};

// Read in both directions: "splitstype_race" gives 3, and 3 gives "SPLITSTYPE_RACE".
const SplitsTypeRow SplitsTypeTable[] = {
    {"SPLITSTYPE_STANDARD", 1},
    {"SPLITSTYPE_SCIENTIFIC", 2},
    {"SPLITSTYPE_RACE", 3},
    {"SPLITSTYPE_NFW", 4},
};

// Hands out the registry's object only when it really is a T. An object of another class is
// deleted here, so it does not leak, and the caller gets null, which it has to handle.
template <class T>
T* CreateNode(int nTypeId, LPCTSTR lpszName)
{
    CMorvexObj* pNode = CreateObjectByTypeId(nTypeId, lpszName);
    if (auto* pTyped = dynamic_cast<T*>(pNode))
        return pTyped;
    delete pNode;
    return nullptr;
}

// A split to read into: the registry's class when it makes one, so a stored
// record is always consumed.
CMOMVX_Split* NewSplit()
{
    if (CMOMVX_Split* pSplit = CreateNode<CMOMVX_Split>(CMOMVX_Split::kTypeId, nullptr))
        return pSplit;
    auto* pSplit = new CMOMVX_Split;
    pSplit->SetName("Item");
    return pSplit;
}

void ReportDamagedFamily(const CMOMVX_SplitsFamily& family, const CArchiveException& error)
{
    CString strFormat;
    // The text resource has to take four strings in the order passed below: family name,
    // sub-device type, splits type key, error text. A changed text must keep that number and kind
    // of placeholders.
    strFormat.LoadString(IDS_SPLITS_FAMILY_DAMAGED);
    CString strText;
    strText.Format(strFormat.GetString(), family.GetName().GetString(), family.GetSubDeviceType().GetString(),
                   family.GetSplitsTypeKey().GetString(), error.GetErrorMessageText().GetString());
    AfxGetUiServices().InfoBox(strText, nullptr, FALSE);
}

// Gives the family one list, still without splits, for each AAMSTODEVICE row of the sub-device, in
// SORT order. ReloadFamilies calls it before the blob is read, so the lists are already there when
// the stored records arrive.
void AddSplitLists(CMOMVX_SplitsFamily& family, const CString& strSubDeviceType)
{
    CMPA_AAMsToDeviceSet* pSet = g_pMPA_AAMsToDeviceSet;
    if (pSet == nullptr)
        return;
    try {
        // This runs on a recordset of its own. The caller is in the middle of its loop over
        // g_pMPA_SplitsFamiliesSet, and a query on that set would take its rows away.
        if (pSet->OpenSql("SELECT * FROM [AAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 ORDER BY SORT",
                          {COleVariant(strSubDeviceType)}) <= 0)
            return;
        for (; !pSet->IsEOF(); pSet->MoveNext()) {
            const CString strKey = pSet->m_AMType;
            const CString strValueName = GetAnalyseModuleName(strKey);
            CString strName;
            // A value name "Speed" with unit "m/s" gives the node name "Speed [m/s]", and an empty
            // unit gives "Speed []". LoadFromRecord keeps the two parts separately as well.
            strName.Format("%s [%s]", strValueName.GetString(), pSet->m_Unit.GetString());
            CMOMVX_Splits* pList = CreateNode<CMOMVX_Splits>(CMOMVX_Splits::kTypeId, strName);
            if (pList == nullptr)
                continue;
            pList->Init(nullptr);
            pList->LoadFromRecord(strKey, strValueName, pSet->m_Unit);
            family.InsertChild(pList, -1, TRUE);
        }
    } catch (CDaoException* e) {
        // The error ends here: lists inserted so far stay in the family, and the caller goes on to
        // read the blob.
        e->ReportError(MB_OK);
        e->Delete();
    }
}

// The splits-type key a save writes: that of the mode the collection was
// loaded in, or of the current mode for a collection never loaded.
CString SavedSplitsTypeKey(const CMOMVX_SplitsFamilies* pCollection)
{
    int nMode = CurrentWorkingMode;
    if (pCollection != nullptr && pCollection->GetLoadedMode() != 0)
        nMode = pCollection->GetLoadedMode();
    // Goes from mode to splits type number to key, so type 4 gives "SPLITSTYPE_NFW". Both the
    // collection's delete and the family's check use this function, which keeps them on the same
    // rows.
    return CMOMVX_SplitsFamilies::GetSplitsTypeKey(CMOMVX_WorkingModes::GetSplitsType(nMode));
}

} // namespace

// --- CMOMVX_Split -----------------------------------------------------------------

CMOMVX_Split::CMOMVX_Split()
    : CMorvexObj(kTypeId, "Item", 0)
{
    SetImages(214, 215);
}

void CMOMVX_Split::Load(int)
{
    m_dwFlags |= kLoadedFlag;
    SetModified(FALSE, TRUE, TRUE);
}

void CMOMVX_Split::SerializeData(CArchive& ar, int)
{
    if (ar.IsStoring()) {
        // The order is the stored form and has to stay equal to the read below. The colour travels
        // as an int in both directions, and the cast back to DWORD restores the same bits.
        ar << m_strName << m_dFrom << m_dTill << static_cast<int>(m_dwColor);
        return;
    }
    // Read into locals first, so an exception from the archive leaves the split as it was.
    CString strName;
    double dFrom = 0.0;
    double dTill = 0.0;
    int nColor = 0;
    ar >> strName >> dFrom >> dTill >> nColor;
    m_strName = strName;
    m_dFrom = dFrom;
    m_dTill = dTill;
    m_dwColor = static_cast<DWORD>(nColor);
}

BOOL CMOMVX_Split::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationFloatRow(pGrid, "Procent from", m_dFrom);
    AddConfigurationFloatRow(pGrid, "Procent till", m_dTill);
    AddConfigurationNumberRow(pGrid, "Color", static_cast<int>(m_dwColor));
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_Split::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pSplit = dynamic_cast<const CMOMVX_Split*>(pSource)) {
        m_dFrom = pSplit->m_dFrom;
        m_dTill = pSplit->m_dTill;
        m_dwColor = pSplit->m_dwColor;
        // Copied along with the bounds although SerializeData leaves it out, so a copy made in
        // memory starts with the hits of its source.
        m_nHits = pSplit->m_nHits;
    }
    return nResult;
}

// --- CMOMVX_Splits ----------------------------------------------------------------

CMOMVX_Splits::CMOMVX_Splits()
    : CMorvexObj(kTypeId, nullptr, 0)
{
    SetImages(212, 213);
}

void CMOMVX_Splits::LoadFromRecord(LPCTSTR lpszKey, LPCTSTR lpszValueName, LPCTSTR lpszUnit)
{
    m_strKey = lpszKey;
    m_strValueName = lpszValueName;
    m_strUnit = lpszUnit;
}

void CMOMVX_Splits::SerializeData(CArchive& ar, int nContent)
{
    if (ar.IsStoring()) {
        // For each axis the maximum goes before the minimum, and the read below follows the same
        // order. Swapping one side only would exchange the limits without any error.
        ar << m_strKey << m_nActive << m_nSplitNumber << static_cast<int>(m_dwMinColor)
           << static_cast<int>(m_dwMaxColor) << m_dMaxX << m_dMinX << m_dMaxY << m_dMinY;
        // The number has to stand before the records, so the children are walked twice. Both loops
        // skip children that are not splits: with three children of which one is something else, 2
        // is written and two records follow.
        int nSplits = 0;
        for (int i = 0; i < GetChildCount(); ++i)
            nSplits += dynamic_cast<CMOMVX_Split*>(ChildAt(i)) != nullptr ? 1 : 0;
        ar << nSplits;
        for (int i = 0; i < GetChildCount(); ++i) {
            if (auto* pSplit = dynamic_cast<CMOMVX_Split*>(ChildAt(i)))
                pSplit->SerializeData(ar, nContent);
        }
        return;
    }

    int nActive = 0;
    int nSplitNumber = 0;
    int nMinColor = 0;
    int nMaxColor = 0;
    double dMaxX = 0.0;
    double dMinX = 0.0;
    double dMaxY = 0.0;
    double dMinY = 0.0;
    ar >> nActive >> nSplitNumber >> nMinColor >> nMaxColor >> dMaxX >> dMinX >> dMaxY >> dMinY;
    const int nSplits = ReadStoredCount(ar, MinStoredZoneBytes);
    // Owns the splits until the whole record is read. If a later one throws, those already made
    // are destroyed and none of them has reached the tree.
    std::vector<std::unique_ptr<CMOMVX_Split>> splits;
    splits.reserve(static_cast<size_t>(nSplits));
    for (int i = 0; i < nSplits; ++i) {
        splits.emplace_back(NewSplit());
        splits.back()->Init(nullptr);
        splits.back()->SerializeData(ar, nContent);
    }

    // Nothing is read from the archive after this point, so members and children change only once
    // the record is complete.
    m_nActive = nActive;
    m_nSplitNumber = nSplitNumber;
    m_dwMinColor = static_cast<DWORD>(nMinColor);
    m_dwMaxColor = static_cast<DWORD>(nMaxColor);
    m_dMaxX = dMaxX;
    m_dMinX = dMinX;
    m_dMaxY = dMaxY;
    m_dMinY = dMinY;
    // release() gives each split up to the tree. Without it the vector would delete nodes that the
    // list still holds.
    for (auto& pSplit : splits)
        InsertChild(pSplit.release(), -1, TRUE);
}

BOOL CMOMVX_Splits::Matches(const CMOID* pId) const
{
    // For an identity of this type the key alone decides; the base class is asked only about other
    // types.
    if (const auto* pSplitsId = CMOID::As<CMOID_MVX_Splits>(pId))
        return m_strKey.CompareNoCase(pSplitsId->m_strName) == 0;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_Splits::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "Splits active", m_nActive);
    AddConfigurationNumberRow(pGrid, "Nr. of Splits", m_nSplitNumber);
    AddConfigurationNumberRow(pGrid, "Min color", static_cast<int>(m_dwMinColor));
    AddConfigurationNumberRow(pGrid, "Max color", static_cast<int>(m_dwMaxColor));
    AddConfigurationFloatRow(pGrid, "Max X Def", m_dMaxX);
    AddConfigurationFloatRow(pGrid, "Min X Def", m_dMinX);
    AddConfigurationFloatRow(pGrid, "Max Y Def", m_dMaxY);
    AddConfigurationFloatRow(pGrid, "Min Y Def", m_dMinY);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_Splits::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pList = dynamic_cast<const CMOMVX_Splits*>(pSource)) {
        m_strKey = pList->m_strKey;
        m_strValueName = pList->m_strValueName;
        m_strUnit = pList->m_strUnit;
        m_nActive = pList->m_nActive;
        m_nSplitNumber = pList->m_nSplitNumber;
        m_dwMinColor = pList->m_dwMinColor;
        m_dwMaxColor = pList->m_dwMaxColor;
        m_dMaxX = pList->m_dMaxX;
        m_dMinX = pList->m_dMinX;
        m_dMaxY = pList->m_dMaxY;
        m_dMinY = pList->m_dMinY;
    }
    return nResult;
}

// The value name and unit are left alone. They are not part of the stored record, so this list
// keeps those it got from LoadFromRecord.
void CMOMVX_Splits::TakeStoredRecord(CMOMVX_Splits& read)
{
    m_strKey = read.m_strKey;
    m_nActive = read.m_nActive;
    m_nSplitNumber = read.m_nSplitNumber;
    m_dwMinColor = read.m_dwMinColor;
    m_dwMaxColor = read.m_dwMaxColor;
    m_dMaxX = read.m_dMaxX;
    m_dMinX = read.m_dMinX;
    m_dMaxY = read.m_dMaxY;
    m_dMinY = read.m_dMinY;
    // Takes child 0 each time, because a detach moves the others up; splits A, B, C arrive in that
    // order. An index that counted upwards would skip every second one.
    while (read.GetChildCount() > 0) {
        CMorvexObj* pSplit = read.ChildAt(0);
        // The split leaves its old parent before it gets a new one, so it never stands in two
        // lists. It has to survive the detach, since the next line inserts it.
        read.DetachFromParent(pSplit, FALSE);
        InsertChild(pSplit, -1, TRUE);
    }
}

// --- CMOMVX_SplitsFamily ------------------------------------------------------------

CMOMVX_SplitsFamily::CMOMVX_SplitsFamily()
    : CMorvexObj(kTypeId, nullptr, 0)
{
    SetImages(210, 211);
}

// Fills the fields from the row the set stands on, so the set must not move before this returns.
// The name is not taken here, because ReloadFamilies passes it when it creates the node.
void CMOMVX_SplitsFamily::LoadFromRecord(const CMPA_SplitsFamiliesSet& row, BOOL bDefaultFound)
{
    m_nSplitsId = row.m_SplitsID;
    m_strSubDeviceType = row.m_SubDeviceType;
    m_strSplitsTypeKey = row.m_SplitsType;
    // Derived from the key at load: "SPLITSTYPE_NFW" gives 4, which makes ReloadFamilies read
    // lists, and an unknown key gives -1, which makes it keep the raw bytes.
    m_nSplitsTypeNumber = CMOMVX_SplitsFamilies::GetSplitsTypeNumber(m_strSplitsTypeKey);
    m_strComment = row.m_Comment;
    // Rows marked 0, 1, 1 become families marked 0, 1, 0, as the caller passes bDefaultFound from
    // the second row's family onwards.
    m_nDefault = bDefaultFound ? 0 : (row.m_Default ? 1 : 0);
}

int CMOMVX_SplitsFamily::Save()
{
    CMorvexObj::Save();
    // May be null when the family stands outside a collection; SavedSplitsTypeKey then goes by the
    // current working mode.
    const auto* pCollection =
        dynamic_cast<const CMOMVX_SplitsFamilies*>(FindAncestorByClass(RUNTIME_CLASS(CMOMVX_SplitsFamilies)));
    // Ignoring case: the delete before the save found the rows that way.
    if (m_strSplitsTypeKey.CompareNoCase(SavedSplitsTypeKey(pCollection)) != 0)
        return 0;
    CMPA_SplitsFamiliesSet* pSet = g_pMPA_SplitsFamiliesSet;
    if (pSet == nullptr)
        return 0;

    // The blob is built before AddNew, so an exception while serializing leaves no half-made row
    // open in the shared recordset.
    CByteArray bytes;
    // Kept bytes take precedence over the lists. A change to the lists of such a family reaches
    // the table only after DropUnreadSplits.
    if (m_bUnreadSplits)
        bytes.Copy(m_unreadSplits);
    else
        SerializeObjectBytes(this, bytes, 0, 0);
    CString strId;
    strId.Format("%d", m_nSplitsId);

    pSet->AddNew();
    try {
        pSet->SetFieldIfExists("SubDeviceType", m_strSubDeviceType, FALSE);
        pSet->SetFieldIfExists("SplitsType", m_strSplitsTypeKey, FALSE);
        pSet->SetFieldIfExists("Name", m_strName, FALSE);
        pSet->SetFieldIfExists("SplitsID", strId, FALSE);
        pSet->SetFieldIfExists("Comment", m_strComment, FALSE);
        pSet->m_Splits.Copy(bytes);
        pSet->m_Default = m_nDefault != 0 ? TRUE : FALSE;
        pSet->Update();
    } catch (CException*) {
        // CancelUpdate is only valid while an add or edit is open. The recordset is shared, so the
        // pending row has to go before others use it.
        if (pSet->GetEditMode() != dbEditNone)
            pSet->CancelUpdate();
        // Passes on the same exception object, which therefore must not be deleted here. The
        // collection's Save catches it, rolls back and deletes it.
        throw;
    }
    return 1;
}

void CMOMVX_SplitsFamily::SerializeData(CArchive& ar, int nContent)
{
    if (ar.IsStoring()) {
        ar << kBlobVersion;
        // Counts only children that are split lists, the same ones the loop below writes, so the
        // number and the records agree.
        int nLists = 0;
        for (int i = 0; i < GetChildCount(); ++i)
            nLists += dynamic_cast<CMOMVX_Splits*>(ChildAt(i)) != nullptr ? 1 : 0;
        ar << nLists;
        for (int i = 0; i < GetChildCount(); ++i) {
            if (auto* pList = dynamic_cast<CMOMVX_Splits*>(ChildAt(i)))
                pList->SerializeData(ar, nContent);
        }
        return;
    }
    // The identity type given here is the one that CMOMVX_Splits::Matches compares with a list's
    // key.
    ReadFamilyLists<CMOMVX_Splits, CMOID_MVX_Splits>(*this, ar, nContent);
}

BOOL CMOMVX_SplitsFamily::Matches(const CMOID* pId) const
{
    if (const auto* pFamilyId = CMOID::As<CMOID_MVX_SplitsFamily>(pId))
        return m_nSplitsId == pFamilyId->m_nNumber;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_SplitsFamily::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "SplitsID", m_nSplitsId);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, "SplitsType", m_strSplitsTypeKey);
    AddConfigurationNumberRow(pGrid, "Default", m_nDefault);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_SplitsFamily::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pFamily = dynamic_cast<const CMOMVX_SplitsFamily*>(pSource)) {
        m_nSplitsId = pFamily->m_nSplitsId;
        m_strSubDeviceType = pFamily->m_strSubDeviceType;
        m_strSplitsTypeKey = pFamily->m_strSplitsTypeKey;
        m_nSplitsTypeNumber = pFamily->m_nSplitsTypeNumber;
        m_strComment = pFamily->m_strComment;
        m_nDefault = pFamily->m_nDefault;
        // The flag and the bytes belong together. A copy that had the flag without the bytes would
        // write an empty blob over the stored one.
        m_bUnreadSplits = pFamily->m_bUnreadSplits;
        m_unreadSplits.Copy(pFamily->m_unreadSplits);
    }
    return nResult;
}

BOOL CMOMVX_SplitsFamily::ReadStoredSplits(const CByteArray& bytes)
{
    // The same helper fills its array when storing, so it works on a copy here. The caller's bytes
    // stay as they were for KeepUnreadSplits.
    CByteArray copy;
    copy.Copy(bytes);
    try {
        // The third argument is the direction: 1 loads from the bytes, while Save passes 0 to
        // store into them.
        SerializeObjectBytes(this, copy, 1, 0);
    } catch (CArchiveException* e) {
        ReportDamagedFamily(*this, *e);
        e->Delete();
        KeepUnreadSplits(bytes);
        return FALSE;
    }
    return TRUE;
}

void CMOMVX_SplitsFamily::KeepUnreadSplits(const CByteArray& bytes)
{
    // The flag, not the length of the array, tells Save what to write, so a row whose blob was
    // empty gets an empty one back.
    m_bUnreadSplits = TRUE;
    m_unreadSplits.Copy(bytes);
}

void CMOMVX_SplitsFamily::DropUnreadSplits()
{
    // From now on Save builds the blob from the lists, so whatever they lack is gone from the row
    // after the next save.
    m_bUnreadSplits = FALSE;
    m_unreadSplits.RemoveAll();
}

// --- CMOMVX_SplitsWorkingMode -------------------------------------------------------

CMOMVX_SplitsWorkingMode::CMOMVX_SplitsWorkingMode()
    : CMorvexObj(kTypeId, nullptr, 0)
{
    SetImages(206, 207);
}

void CMOMVX_SplitsWorkingMode::LoadFromRecord(const CMOMVX_WorkingMode* pMode)
{
    // The mode is only read during the call. With null the number stays as it is, which is 0 for a
    // new node.
    if (pMode != nullptr)
        m_nModeNumber = pMode->GetNumber();
}

BOOL CMOMVX_SplitsWorkingMode::Matches(const CMOID* pId) const
{
    if (const auto* pModeId = CMOID::As<CMOID_MVX_SplitsWorkingMode>(pId))
        return m_nModeNumber == pModeId->m_nNumber;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_SplitsWorkingMode::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "WorkingMode", m_nModeNumber);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_SplitsWorkingMode::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pMode = dynamic_cast<const CMOMVX_SplitsWorkingMode*>(pSource))
        m_nModeNumber = pMode->m_nModeNumber;
    return nResult;
}

// --- CMOMVX_SplitsFamilies -----------------------------------------------------------

CMOMVX_SplitsFamilies::CMOMVX_SplitsFamilies()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(208, 209);
    if (g_pMOMVX_SplitsFamilies == nullptr)
        g_pMOMVX_SplitsFamilies = this;
}

CMOMVX_SplitsFamilies::~CMOMVX_SplitsFamilies()
{
    // Only the registered collection clears the pointer, so a temporary one can come and go. After
    // that the pointer stays null until another collection is constructed, even if a second one
    // still exists.
    if (g_pMOMVX_SplitsFamilies == this)
        g_pMOMVX_SplitsFamilies = nullptr;
}

void CMOMVX_SplitsFamilies::Load(int)
{
    SetModified(FALSE, TRUE, TRUE);
}

int CMOMVX_SplitsFamilies::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pCollection = dynamic_cast<const CMOMVX_SplitsFamilies*>(pSource)) {
        // These two values choose the rows Save deletes. With them a copy replaces the same rows
        // as its source; without them it would count as never loaded and write nothing.
        m_nLoadedMode = pCollection->m_nLoadedMode;
        m_strLoadedSubDeviceType = pCollection->m_strLoadedSubDeviceType;
    }
    return nResult;
}

void CMOMVX_SplitsFamilies::ReloadFamilies(BOOL bRefillTree)
{
    // The old nodes go first, and with them any change that was not saved. Pointers to families or
    // lists are invalid after this call.
    RemoveAllChildren(TRUE);
    // Both values are taken once, at the start. The globals may change while the tree is in use,
    // and Save must still go by what was loaded.
    m_nLoadedMode = CurrentWorkingMode;
    m_strLoadedSubDeviceType = CurrentSubdeviceTypeKey;

    for (int m = 0; g_pMOMVX_WorkingModes != nullptr && m < g_pMOMVX_WorkingModes->GetChildCount(); ++m) {
        const auto* pMode = dynamic_cast<const CMOMVX_WorkingMode*>(g_pMOMVX_WorkingModes->ChildAt(m));
        // Modes other than the current one get no node, so the collection normally has a single
        // child.
        if (pMode == nullptr || pMode->GetNumber() != CurrentWorkingMode)
            continue;
        CMOMVX_SplitsWorkingMode* pModeNode = CreateNode<CMOMVX_SplitsWorkingMode>(
            CMOMVX_SplitsWorkingMode::kTypeId, CMOMVX_WorkingModes::GetModeNameByKey(pMode->GetKey()));
        if (pModeNode == nullptr)
            continue;
        pModeNode->Init(nullptr);
        pModeNode->LoadFromRecord(pMode);
        // The mode node goes in before any query, so it is in the tree even when the recordset is
        // missing or has no rows for this type.
        InsertChild(pModeNode, -1, TRUE);

        CMPA_SplitsFamiliesSet* pSet = g_pMPA_SplitsFamiliesSet;
        if (pSet == nullptr)
            continue;
        const CString strTypeKey = GetSplitsTypeKey(CMOMVX_WorkingModes::GetSplitsTypeByKey(pMode->GetKey()));
        // One default: the first family whose row says so, else the first.
        BOOL bDefaultFound = FALSE;
        try {
            if (pSet->OpenSql("SELECT * FROM [SPLITSFAMILIES] WHERE SUBDEVICETYPE = ?1 AND SPLITSTYPE = ?2 "
                              "ORDER BY SPLITSID",
                              {COleVariant(m_strLoadedSubDeviceType), COleVariant(strTypeKey)}) > 0) {
                for (; !pSet->IsEOF(); pSet->MoveNext()) {
                    CMOMVX_SplitsFamily* pFamily =
                        CreateNode<CMOMVX_SplitsFamily>(CMOMVX_SplitsFamily::kTypeId, pSet->m_Name);
                    if (pFamily == nullptr)
                        continue;
                    pFamily->Init(nullptr);
                    pFamily->LoadFromRecord(*pSet, bDefaultFound);
                    pModeNode->InsertChild(pFamily, -1, TRUE);
                    // Once set it stays set, and the next LoadFromRecord gets it, which clears the
                    // default mark of all later rows.
                    bDefaultFound = bDefaultFound || pFamily->GetDefault() != 0;
                    CByteArray bytes;
                    bytes.Copy(pSet->m_Splits);
                    // Lists first, then the blob that fills them. Only this splits type gets
                    // lists; the others go to the branch that keeps the stored bytes.
                    if (pFamily->GetSplitsTypeNumber() == kSplitsTypeWithLists) {
                        AddSplitLists(*pFamily, m_strLoadedSubDeviceType);
                        pFamily->ReadStoredSplits(bytes);
                    } else {
                        pFamily->KeepUnreadSplits(bytes);
                    }
                }
            }
        } catch (CDaoException* e) {
            e->ReportError(MB_OK);
            e->Delete();
        }
        // With no marked row the first family, the one with the lowest SPLITSID, becomes the
        // default. This changes the node only; the next save writes it to the table.
        if (!bDefaultFound && pModeNode->GetChildCount() > 0) {
            if (auto* pFirst = dynamic_cast<CMOMVX_SplitsFamily*>(pModeNode->ChildAt(0)))
                pFirst->SetDefault(1);
        }
    }

    // Comes after the whole rebuild, so the visible tree never shows nodes that have been deleted.
    if (bRefillTree) {
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}

int CMOMVX_SplitsFamilies::Save()
{
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    // Before the first reload the tree holds nothing it could replace.
    if (m_nLoadedMode == 0)
        return 0;
    CMPA_SplitsFamiliesSet* pSet = g_pMPA_SplitsFamiliesSet;
    if (pSet == nullptr || pSet->m_pDatabase == nullptr)
        return 0;
    CDaoDatabase* pDatabase = pSet->m_pDatabase;

    // The delete and the new rows share one transaction. An error between them would otherwise
    // leave the table without the families.
    pDatabase->BeginTrans();
    try {
        // The rows the tree was loaded from, whatever is current now.
        pDatabase->Execute("DELETE FROM [SPLITSFAMILIES] WHERE SUBDEVICETYPE = ?1 AND SPLITSTYPE = ?2",
                           {COleVariant(m_strLoadedSubDeviceType), COleVariant(SavedSplitsTypeKey(this))});
        // Between the delete and the commit: the families' Save adds their rows here, and an error
        // from one of them ends in the catch below.
        CMorvexObj::Save();
        pDatabase->CommitTrans();
    } catch (CException* e) {
        // The rollback may fail as well. Its exception is deleted here, so the first error is the
        // one shown and this method still returns 0.
        try {
            pDatabase->Rollback();
        } catch (CException* eRollback) {
            eRollback->Delete();
        }
        e->ReportError(MB_OK);
        e->Delete();
        return 0;
    }
    return 1;
}

int CMOMVX_SplitsFamilies::GetSplitsTypeNumber(LPCTSTR lpszKey)
{
    if (lpszKey == nullptr)
        return -1;
    for (const SplitsTypeRow& row : SplitsTypeTable) {
        if (CString(row.Key).CompareNoCase(lpszKey) == 0)
            return row.Number;
    }
    return -1;
}

CString CMOMVX_SplitsFamilies::GetSplitsTypeKey(int nNumber)
{
    for (const SplitsTypeRow& row : SplitsTypeTable) {
        if (row.Number == nNumber)
            return row.Key;
    }
    return CString();
}
