/*
 * Loads, edits, copies and saves trees of coloured value bands: collection, working mode, family,
 * list, band. Each object points at a BandFamilyKind, which must outlive it and supplies the
 * classes, columns and look-ups the shared bodies use. On loading, LoadFamilyRows makes families
 * row by row, and a row's blob fills lists and bands through SerializeData. On saving, ReplaceRows
 * deletes the old rows and has the families write new ones inside one transaction. Both steps
 * depend on the mode noted by BeginReload, so a reload has to start there.
 */
#include "config/CMOMVX_BandFamilies.h"

#include "db/CMorvexRecordSet.h"
#include "model/CBMemFile.h"
#include "config/CMOMVX_WorkingModes.h"
#include "model/CMainFrameAccess.h"
#include "config/properties/ConfigurationGridRows.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

namespace {

constexpr DWORD kLoadedFlag = 0x02;
constexpr float kBlobVersion = 1.0F;

// The source as T when it is of the level's class; null else.
template <class T>
const T* SourceOfClass(const CMorvexObj* pSource, const CRuntimeClass* pClass)
{
    // dynamic_cast alone is not enough: zone and split classes share these C++ bases, so a split
    // band would pass as a CMOMVX_Band. The run-time class from the kind tells them apart.
    return pSource != nullptr && pSource->IsKindOf(pClass) ? dynamic_cast<const T*>(pSource) : nullptr;
}

// StoreChildrenOfClass writes this number ahead of the records, so both must test children in the
// same way. A differing filter would make the reader stop early or run into the next record.
int CountChildrenOfClass(const CMorvexObj& node, const CRuntimeClass* pClass)
{
    int nCount = 0;
    for (int i = 0; i < node.GetChildCount(); ++i)
        nCount += node.ChildAt(i)->IsKindOf(pClass) ? 1 : 0;
    return nCount;
}

// The count, then the records of the children of the class.
void StoreChildrenOfClass(CMorvexObj& node, const CRuntimeClass* pClass, CArchive& ar, int nContent)
{
    ar << CountChildrenOfClass(node, pClass);
    for (int i = 0; i < node.GetChildCount(); ++i) {
        if (node.ChildAt(i)->IsKindOf(pClass))
            node.ChildAt(i)->SerializeData(ar, nContent);
    }
}

} // namespace

// --- Stored form -----------------------------------------------------------

CString ReplaceLegacyListKey(const CString& strKey)
{
    // Each old key is matched whole and with case: "SM_SPEED" becomes "SM_VELOCITY", while
    // "sm_speed" stays as it is.
    static const struct {
        LPCTSTR lpszStored;
        LPCTSTR lpszNow;
    } Replacements[] = {
        {"AAM_TIME", "AAM_TIME_TOT"},           {"AAM_DISTANCE", "AAM_DISTANCE_TOT"},
        {"AAM_SPEED_AVR", "AAM_VELOCITY_AVR"}, {"AAM_SPEED_STR", "AAM_VELOCITY_STR"},
        {"AAM_HR", "AAM_HR_STR"},               {"SM_SPEED", "SM_VELOCITY"},
        {"TSM_SPEED", "TSM_VELOCITY"},
    };
    CString strResult = strKey;
    // The loop goes on after a hit. That is harmless while no present key is also a stored key
    // further down; such a pair would be replaced twice.
    for (const auto& replacement : Replacements) {
        if (strResult == replacement.lpszStored)
            strResult = replacement.lpszNow;
    }
    return strResult;
}

int ReadStoredCount(CArchive& ar, ULONGLONG nMinRecordBytes)
{
    int nCount = 0;
    ar >> nCount;
    // Tested before the cast, because -1 as an unsigned 64-bit value would turn into a huge count.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Multiplied in 64 bits so that a large count cannot wrap to a small product. Ten bands of at
    // least 21 bytes, for example, need 210 bytes left in the archive.
    ar.CheckAvailable(static_cast<ULONGLONG>(nCount) * nMinRecordBytes);
    return nCount;
}

// --- CMOMVX_Band -------------------------------------------------------------

CMOMVX_Band::CMOMVX_Band(int nTypeId, const BandFamilyKind& kind, int nImage, int nSelectedImage)
    : CMorvexObj(nTypeId, "Item", 0)
    , m_pKind(&kind)
{
    SetImages(nImage, nSelectedImage);
}

void CMOMVX_Band::Load(int)
{
    m_dwFlags |= kLoadedFlag;
    SetModified(FALSE, TRUE, TRUE);
}

void CMOMVX_Band::SerializeData(CArchive& ar, int)
{
    if (ar.IsStoring()) {
        // The order and types here are the stored format and must match the extraction below. The
        // colour travels as a 4-byte int and is cast back to the same bits.
        ar << m_strName << m_dFrom << m_dTill << static_cast<int>(m_dwColor);
        return;
    }
    // Read into locals first, so an archive that ends in mid-record throws before a member has
    // changed.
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

BOOL CMOMVX_Band::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationFloatRow(pGrid, "Procent from", m_dFrom);
    AddConfigurationFloatRow(pGrid, "Procent till", m_dTill);
    AddConfigurationNumberRow(pGrid, "Color", static_cast<int>(m_dwColor));
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_Band::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    // The base result is returned even when the source is of another class; only the band's own
    // fields are skipped then.
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pBand = SourceOfClass<CMOMVX_Band>(pSource, m_pKind->pBandClass)) {
        m_dFrom = pBand->m_dFrom;
        m_dTill = pBand->m_dTill;
        m_dwColor = pBand->m_dwColor;
        // Hits are left out of the stored record, yet a copy in memory carries them over.
        m_nHits = pBand->m_nHits;
    }
    return nResult;
}

// --- CMOMVX_BandList ---------------------------------------------------------

CMOMVX_BandList::CMOMVX_BandList(int nTypeId, const BandFamilyKind& kind, int nImage, int nSelectedImage)
    : CMorvexObj(nTypeId, nullptr, 0)
    , m_pKind(&kind)
{
    SetImages(nImage, nSelectedImage);
}

void CMOMVX_BandList::LoadFromRecord(LPCTSTR lpszKey, LPCTSTR lpszValueName, LPCTSTR lpszUnit)
{
    m_strKey = lpszKey;
    m_strValueName = lpszValueName;
    m_strUnit = lpszUnit;
}

CMOMVX_Band* CMOMVX_BandList::NewStoredBand() const
{
    // The registry may give null or a node of another class. Such a node is deleted and the kind's
    // own class is created instead, so the kind must name a creatable class derived from
    // CMOMVX_Band. The caller owns the result.
    CMorvexObj* pNode = CreateObjectByTypeId(m_pKind->nBandTypeId, nullptr);
    if (pNode != nullptr && pNode->IsKindOf(m_pKind->pBandClass)) {
        if (auto* pBand = dynamic_cast<CMOMVX_Band*>(pNode))
            return pBand;
    }
    delete pNode;
    auto* pBand = dynamic_cast<CMOMVX_Band*>(m_pKind->pBandClass->CreateObject());
    pBand->SetName("Item");
    return pBand;
}

void CMOMVX_BandList::SerializeData(CArchive& ar, int nContent)
{
    if (ar.IsStoring()) {
        ar << m_strKey << m_nActive << m_nBandNumber << static_cast<int>(m_dwMinColor)
           << static_cast<int>(m_dwMaxColor) << m_dMaxX << m_dMinX << m_dMaxY << m_dMinY;
        // Count and bands come last, after the fixed fields; the loading branch expects them
        // there.
        StoreChildrenOfClass(*this, m_pKind->pBandClass, ar, nContent);
        return;
    }

    int nActive = 0;
    int nBandNumber = 0;
    int nMinColor = 0;
    int nMaxColor = 0;
    double dMaxX = 0.0;
    double dMinX = 0.0;
    double dMaxY = 0.0;
    double dMinY = 0.0;
    ar >> nActive >> nBandNumber >> nMinColor >> nMaxColor >> dMaxX >> dMinX >> dMaxY >> dMinY;
    const int nBands = ReadStoredCount(ar, MinStoredZoneBytes);
    // Bands wait here until the whole record has been read. If one of them throws, the unique_ptrs
    // free those already made and the list keeps its old state.
    std::vector<std::unique_ptr<CMOMVX_Band>> bands;
    // Reserving by a stored number is acceptable only because ReadStoredCount has already held it
    // against the bytes left.
    bands.reserve(static_cast<size_t>(nBands));
    for (int i = 0; i < nBands; ++i) {
        bands.emplace_back(NewStoredBand());
        bands.back()->Init(nullptr);
        bands.back()->SerializeData(ar, nContent);
    }

    m_nActive = nActive;
    m_nBandNumber = nBandNumber;
    m_dwMinColor = static_cast<DWORD>(nMinColor);
    m_dwMaxColor = static_cast<DWORD>(nMaxColor);
    m_dMaxX = dMaxX;
    m_dMinX = dMinX;
    m_dMaxY = dMaxY;
    m_dMinY = dMinY;
    // Nothing more is read from here on. release() hands each band to the tree, which keeps them
    // in stored order.
    for (auto& pBand : bands)
        InsertChild(pBand.release(), -1, TRUE);
}

BOOL CMOMVX_BandList::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, m_pKind->lpszActiveLabel, m_nActive);
    AddConfigurationNumberRow(pGrid, m_pKind->lpszNumberLabel, m_nBandNumber);
    AddConfigurationNumberRow(pGrid, "Min color", static_cast<int>(m_dwMinColor));
    AddConfigurationNumberRow(pGrid, "Max color", static_cast<int>(m_dwMaxColor));
    AddConfigurationFloatRow(pGrid, "Max X Def", m_dMaxX);
    AddConfigurationFloatRow(pGrid, "Min X Def", m_dMinX);
    AddConfigurationFloatRow(pGrid, "Max Y Def", m_dMaxY);
    AddConfigurationFloatRow(pGrid, "Min Y Def", m_dMinY);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_BandList::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pList = SourceOfClass<CMOMVX_BandList>(pSource, m_pKind->pListClass)) {
        m_strKey = pList->m_strKey;
        m_strValueName = pList->m_strValueName;
        m_strUnit = pList->m_strUnit;
        m_nActive = pList->m_nActive;
        m_nBandNumber = pList->m_nBandNumber;
        m_dwMinColor = pList->m_dwMinColor;
        m_dwMaxColor = pList->m_dwMaxColor;
        m_dMaxX = pList->m_dMaxX;
        m_dMinX = pList->m_dMinX;
        m_dMaxY = pList->m_dMaxY;
        m_dMinY = pList->m_dMinY;
    }
    return nResult;
}

void CMOMVX_BandList::TakeStoredRecord(CMOMVX_BandList& read)
{
    // Value name and unit are not taken over: the blob does not hold them, so this list keeps
    // those it got from LoadFromRecord.
    m_strKey = read.m_strKey;
    m_nActive = read.m_nActive;
    m_nBandNumber = read.m_nBandNumber;
    m_dwMinColor = read.m_dwMinColor;
    m_dwMaxColor = read.m_dwMaxColor;
    m_dMaxX = read.m_dMaxX;
    m_dMinX = read.m_dMinX;
    m_dMaxY = read.m_dMaxY;
    m_dMinY = read.m_dMinY;
    // Detaching shifts the remaining children down, so index 0 is the next band each time and the
    // order is kept. Detaching comes before inserting so that a band never hangs under two lists.
    while (read.GetChildCount() > 0) {
        CMorvexObj* pBand = read.ChildAt(0);
        read.DetachFromParent(pBand, FALSE);
        InsertChild(pBand, -1, TRUE);
    }
}

// --- CMOMVX_BandFamily -------------------------------------------------------

CMOMVX_BandFamily::CMOMVX_BandFamily(int nTypeId, const BandFamilyKind& kind, int nImage, int nSelectedImage)
    : CMorvexObj(nTypeId, nullptr, 0)
    , m_pKind(&kind)
{
    SetImages(nImage, nSelectedImage);
}

void CMOMVX_BandFamily::LoadRowFields(int nId, const CString& strSubDeviceType, const CString& strTypeKey,
                                      int nTypeNumber, const CString& strComment, BOOL bRowDefault,
                                      BOOL bDefaultFound)
{
    m_nFamilyId = nId;
    m_strSubDeviceType = strSubDeviceType;
    m_strTypeKey = strTypeKey;
    m_nTypeNumber = nTypeNumber;
    m_strComment = strComment;
    // An earlier default beats the row's own flag. For rows flagged 0, 1, 1, with the mark passed
    // on from LoadFamilyRows, the families get 0, 1, 0.
    m_nDefault = bDefaultFound ? 0 : (bRowDefault ? 1 : 0);
}

int CMOMVX_BandFamily::SaveRow(CMorvexRecordSet* pSet,
                               const std::function<void(const CByteArray&, BOOL)>& fnSetMembers)
{
    CMorvexObj::Save();
    // Ignoring case: the delete before the save found the rows that way.
    const auto* pCollection =
        dynamic_cast<const CMOMVX_BandFamilies*>(FindAncestorByClass(m_pKind->pCollectionClass));
    // Families of another type still have their rows in the table, since the delete covered the
    // saved type only. Adding them here would double those rows.
    if (m_strTypeKey.CompareNoCase(CMOMVX_BandFamilies::SavedTypeKey(pCollection, *m_pKind)) != 0)
        return 0;
    if (pSet == nullptr)
        return 0;

    // The blob is made before AddNew, so a failure while storing leaves no half-filled new row.
    // Lists that could not be read go back byte for byte, instead of being overwritten with what
    // the tree happens to hold.
    CByteArray bytes;
    if (m_bUnreadLists)
        bytes.Copy(m_unreadLists);
    else
        SerializeObjectBytes(this, bytes, 0, 0);
    CString strId;
    strId.Format("%d", m_nFamilyId);

    pSet->AddNew();
    try {
        pSet->SetFieldIfExists("SubDeviceType", m_strSubDeviceType, FALSE);
        pSet->SetFieldIfExists(m_pKind->lpszTypeColumn, m_strTypeKey, FALSE);
        pSet->SetFieldIfExists("Name", m_strName, FALSE);
        pSet->SetFieldIfExists(m_pKind->lpszIdColumn, strId, FALSE);
        pSet->SetFieldIfExists("Comment", m_strComment, FALSE);
        fnSetMembers(bytes, m_nDefault != 0 ? TRUE : FALSE);
        pSet->Update();
    } catch (CException*) {
        // CancelUpdate is valid only while an edit is pending, and the failure may have come after
        // that ended. The rethrow passes the same exception on, so that the surrounding
        // transaction can be rolled back.
        if (pSet->GetEditMode() != dbEditNone)
            pSet->CancelUpdate();
        throw;
    }
    return 1;
}

void CMOMVX_BandFamily::StoreLists(CArchive& ar, int nContent)
{
    // ReadLists takes version, count and records in just this order; a change to the layout has to
    // be made on both sides.
    ar << kBlobVersion;
    StoreChildrenOfClass(*this, m_pKind->pListClass, ar, nContent);
}

BOOL CMOMVX_BandFamily::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, m_pKind->lpszIdColumn, m_nFamilyId);
    AddConfigurationTextRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddConfigurationTextRow(pGrid, m_pKind->lpszTypeColumn, m_strTypeKey);
    AddConfigurationNumberRow(pGrid, "Default", m_nDefault);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_BandFamily::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pFamily = SourceOfClass<CMOMVX_BandFamily>(pSource, m_pKind->pFamilyClass)) {
        m_nFamilyId = pFamily->m_nFamilyId;
        m_strSubDeviceType = pFamily->m_strSubDeviceType;
        m_strTypeKey = pFamily->m_strTypeKey;
        m_nTypeNumber = pFamily->m_nTypeNumber;
        m_strComment = pFamily->m_strComment;
        m_nDefault = pFamily->m_nDefault;
        // Flag and bytes go along with the copy, so a copied family also saves its unread blob
        // unchanged.
        m_bUnreadLists = pFamily->m_bUnreadLists;
        m_unreadLists.Copy(pFamily->m_unreadLists);
    }
    return nResult;
}

BOOL CMOMVX_BandFamily::ReadStoredLists(const CByteArray& bytes)
{
    // SerializeObjectBytes fills this same argument when storing, so it cannot take the const
    // array. Working on a copy also leaves the original bytes for KeepUnreadLists.
    CByteArray copy;
    copy.Copy(bytes);
    try {
        SerializeObjectBytes(this, copy, 1, 0);
    } catch (CArchiveException* e) {
        CString strFormat;
        strFormat.LoadString(m_pKind->nDamagedTextId);
        CString strText;
        strText.Format(strFormat.GetString(), m_strName.GetString(), m_strSubDeviceType.GetString(),
                       m_strTypeKey.GetString(), e->GetErrorMessageText().GetString());
        AfxGetUiServices().InfoBox(strText, nullptr, FALSE);
        // Deleted only now, because the text above still needed the exception's message.
        e->Delete();
        KeepUnreadLists(bytes);
        return FALSE;
    }
    return TRUE;
}

void CMOMVX_BandFamily::KeepUnreadLists(const CByteArray& bytes)
{
    // The flag, not the array's size, decides what SaveRow writes, so even an empty blob is kept
    // and written back as empty.
    m_bUnreadLists = TRUE;
    m_unreadLists.Copy(bytes);
}

void CMOMVX_BandFamily::DropUnreadLists()
{
    // From here on SaveRow stores the lists in the tree again, and the kept bytes are gone for
    // good.
    m_bUnreadLists = FALSE;
    m_unreadLists.RemoveAll();
}

// --- CMOMVX_BandWorkingMode --------------------------------------------------

CMOMVX_BandWorkingMode::CMOMVX_BandWorkingMode(int nTypeId, const BandFamilyKind& kind, int nImage,
                                               int nSelectedImage)
    : CMorvexObj(nTypeId, nullptr, 0)
    , m_pKind(&kind)
{
    SetImages(nImage, nSelectedImage);
}

void CMOMVX_BandWorkingMode::LoadFromRecord(const CMOMVX_WorkingMode* pMode)
{
    // Without a mode the number stays as it was, 0 for a new node.
    if (pMode != nullptr)
        m_nModeNumber = pMode->GetNumber();
}

BOOL CMOMVX_BandWorkingMode::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationNumberRow(pGrid, "WorkingMode", m_nModeNumber);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_BandWorkingMode::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pMode = SourceOfClass<CMOMVX_BandWorkingMode>(pSource, m_pKind->pModeClass))
        m_nModeNumber = pMode->m_nModeNumber;
    return nResult;
}

// --- CMOMVX_BandFamilies -----------------------------------------------------

CMOMVX_BandFamilies::CMOMVX_BandFamilies(int nTypeId, const BandFamilyKind& kind, int nImage,
                                         int nSelectedImage)
    : CMorvexObj(nTypeId, nullptr, MOSTYLE_COUNTED)
    , m_pKind(&kind)
{
    SetImages(nImage, nSelectedImage);
}

void CMOMVX_BandFamilies::Load(int)
{
    SetModified(FALSE, TRUE, TRUE);
}

int CMOMVX_BandFamilies::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pCollection = SourceOfClass<CMOMVX_BandFamilies>(pSource, m_pKind->pCollectionClass))
        m_nLoadedMode = pCollection->m_nLoadedMode;
    return nResult;
}

CString CMOMVX_BandFamilies::SavedTypeKey(const CMOMVX_BandFamilies* pCollection, const BandFamilyKind& kind)
{
    // The loaded mode wins over the current one. Loaded in mode 2 and switched to mode 3 since,
    // the collection still saves under the type key of mode 2. SaveRow compares with this key, so
    // the delete has to use it too.
    int nMode = CurrentWorkingMode;
    if (pCollection != nullptr && pCollection->GetLoadedMode() != 0)
        nMode = pCollection->GetLoadedMode();
    return kind.pfnTypeKey(kind.pfnModeType(nMode));
}

void CMOMVX_BandFamilies::BeginReload()
{
    RemoveAllChildren(TRUE);
    // Noted together with the emptying, so that the mode always belongs to the rows loaded next.
    m_nLoadedMode = CurrentWorkingMode;
}

void CMOMVX_BandFamilies::EndReload(BOOL bRefillTree)
{
    if (bRefillTree) {
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}

void CMOMVX_BandFamilies::LoadFamilyRows(CMorvexObj& modeNode, CMorvexRecordSet& set, LPCTSTR lpszSql,
                                         const std::vector<COleVariant>& params,
                                         const std::function<CMOMVX_BandFamily*(BOOL bDefaultFound)>& fnAddFamily)
{
    BOOL bDefaultFound = FALSE;
    try {
        if (set.OpenSql(lpszSql, params) > 0) {
            for (; !set.IsEOF(); set.MoveNext()) {
                if (const CMOMVX_BandFamily* pFamily = fnAddFamily(bDefaultFound))
                    bDefaultFound = bDefaultFound || pFamily->GetDefault() != 0;
            }
        }
    } catch (CDaoException* e) {
        // Families added before the error stay in the tree, and the choice of a default below
        // still runs for them.
        e->ReportError(MB_OK);
        e->Delete();
    }
    // With rows flagged 0, 0, 0 the first family becomes the default. This changes the object
    // only; the table gets it with the next save. A node without children is left alone.
    if (!bDefaultFound && modeNode.GetChildCount() > 0) {
        if (auto* pFirst = dynamic_cast<CMOMVX_BandFamily*>(modeNode.ChildAt(0)))
            pFirst->SetDefault(1);
    }
}

int CMOMVX_BandFamilies::ReplaceRows(CMorvexRecordSet* pSet, const std::function<void(CDaoDatabase&)>& fnDeleteRows)
{
    // A result of 0 covers both nothing to do and a failed save, so callers cannot tell them apart
    // by it.
    if (m_wStyle & MOSTYLE_NOSAVE)
        return 0;
    if (pSet == nullptr || pSet->m_pDatabase == nullptr)
        return 0;
    CDaoDatabase* pDatabase = pSet->m_pDatabase;

    // Begun outside the try block: if this throws, there is no transaction to roll back and the
    // caller gets the exception.
    pDatabase->BeginTrans();
    try {
        // The delete has to come first, since the new rows carry the same type key and would be
        // removed with the old ones.
        fnDeleteRows(*pDatabase);
        CMorvexObj::Save();
        pDatabase->CommitTrans();
    } catch (CException* e) {
        // A rollback that fails as well is dropped quietly, so that the user sees the error that
        // caused it.
        try {
            pDatabase->Rollback();
        } catch (CException* eRollback) {
            eRollback->Delete();
        }
        // Shown after the rollback, so the transaction is not held open while the message box
        // waits.
        e->ReportError(MB_OK);
        e->Delete();
        return 0;
    }
    return 1;
}

int CMOMVX_BandFamilies::FindTypeNumber(std::span<const BandTypeRow> table, LPCTSTR lpszKey)
{
    if (lpszKey == nullptr)
        return -1;
    for (const BandTypeRow& row : table) {
        // The key is read as a C string, so a table entry must end in a null within its 32 chars,
        // leaving 31 for text.
        if (CString(row.Key).CompareNoCase(lpszKey) == 0)
            return row.Number;
    }
    return -1;
}

CString CMOMVX_BandFamilies::FindTypeKey(std::span<const BandTypeRow> table, int nNumber)
{
    for (const BandTypeRow& row : table) {
        if (row.Number == nNumber)
            return row.Key;
    }
    return CString();
}
