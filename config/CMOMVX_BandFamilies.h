#pragma once
// What the zone families and the split families have in common. Both
// divide the range of an analysis value into coloured bands: one band list
// per value makes a family, a family's lists are stored as one blob of the
// same form, and the families hang under working-mode nodes. The bases
// below hold the shared fields and bodies; a BandFamilyKind names what is
// each family's own (classes, texts, columns, type look-ups).
//
// The bases declare no run-time class of their own: the class tree, and so
// IsKindOf and the registry, still show the zone and split classes right
// under CMorvexObj.

#include "model/CMORuntimeClasses.h"
#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/dao/COleVariant.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

class CArchive;
class CDaoDatabase;
class CMOMVX_WorkingMode;
class CMorvexRecordSet;

// What tells the two families apart in the shared bodies. A CopyValues
// source, and a child a store writes, must be of the class of its level,
// so that a zone never takes a split's values.
struct BandFamilyKind {
    const CRuntimeClass* pBandClass;
    int nBandTypeId;  // the registry's class for it makes the bands read from a blob
    const CRuntimeClass* pListClass;
    const CRuntimeClass* pFamilyClass;
    const CRuntimeClass* pModeClass;
    const CRuntimeClass* pCollectionClass;
    // Grid labels of a list's active flag and band number.
    LPCTSTR lpszActiveLabel;
    LPCTSTR lpszNumberLabel;
    // The id and type columns of a family row, its grid labels as well.
    LPCTSTR lpszIdColumn;
    LPCTSTR lpszTypeColumn;
    UINT nDamagedTextId;                  // the box for a blob that cannot be read
    int (*pfnModeType)(int nModeNumber);  // a working mode's type number
    CString (*pfnTypeKey)(int nNumber);   // a type number's key
};

// One row of a family type table.
struct BandTypeRow {
    char Key[32];
    int Number;
};

// A node of the registry's class for the id, or null when the registry
// makes none of that class.
template <class T>
T* CreateTypedNode(int nTypeId, LPCTSTR lpszName)
{
    CMorvexObj* pNode = CreateObjectByTypeId(nTypeId, lpszName);
    if (auto* pTyped = dynamic_cast<T*>(pNode))
        return pTyped;
    delete pNode;
    return nullptr;
}

// --- Stored form ---------------------------------------------------------

// The present key of a list stored under an old one (compared with case);
// any other key unchanged.
CString ReplaceLegacyListKey(const CString& strKey);

// The least bytes a stored list record (after its key) and a stored band
// take; a count is checked against the bytes left before anything is made.
inline constexpr ULONGLONG MinStoredListBytes = 4 * 4 + 4 * 8 + 4;
inline constexpr ULONGLONG MinStoredZoneBytes = 1 + 8 + 8 + 4;
// A count of the blob; CArchiveException(badIndex) when it is negative or
// the bytes left cannot hold that many records of the least size.
int ReadStoredCount(CArchive& ar, ULONGLONG nMinRecordBytes);

// --- The band ------------------------------------------------------------

class CMOMVX_Band : public CMorvexObj {
public:
    // Marks itself loaded (0x02) and clears the modified marks below it.
    void Load(int nFlags) override;
    int VisitChildren() override { return 1; }
    // Name, From, Till, colour.
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    UINT AddHits(UINT nHits)
    {
        m_nHits += nHits;
        return nHits;
    }
    UINT GetHits() const { return m_nHits; }
    void ResetHits() { m_nHits = 0; }

    // Bounds as fractions of the list's value range.
    double GetFrom() const { return m_dFrom; }
    double GetTill() const { return m_dTill; }
    void SetBounds(double dFrom, double dTill)
    {
        m_dFrom = dFrom;
        m_dTill = dTill;
    }
    DWORD GetColor() const { return m_dwColor; }
    void SetColor(DWORD dwColor) { m_dwColor = dwColor; }

protected:
    CMOMVX_Band(int nTypeId, const BandFamilyKind& kind, int nImage, int nSelectedImage);

private:
    const BandFamilyKind* m_pKind;
    double m_dFrom = 0.0;
    double m_dTill = 0.0;
    DWORD m_dwColor = 0;
    UINT m_nHits = 0;  // working state, never stored
};

// --- The band list -------------------------------------------------------

class CMOMVX_BandList : public CMorvexObj {
public:
    virtual void LoadFromRecord(LPCTSTR lpszKey, LPCTSTR lpszValueName, LPCTSTR lpszUnit);
    int VisitChildren() override { return 1; }
    // Storing writes the key, the fields and the bands; loading starts after
    // the key (the family reads it) and appends the bands it reads. A record
    // that ends early throws CArchiveException and changes nothing.
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    CString GetKey() const { return m_strKey; }
    void SetKey(LPCTSTR lpszKey) { m_strKey = lpszKey; }
    CString GetValueName() const { return m_strValueName; }
    CString GetUnit() const { return m_strUnit; }
    int GetActive() const { return m_nActive; }
    void SetActive(int nActive) { m_nActive = nActive; }
    int GetNonFiniteCount() const { return m_nNonFinite; }
    DWORD GetMinColor() const { return m_dwMinColor; }
    DWORD GetMaxColor() const { return m_dwMaxColor; }
    void SetColors(DWORD dwMinColor, DWORD dwMaxColor)
    {
        m_dwMinColor = dwMinColor;
        m_dwMaxColor = dwMaxColor;
    }
    double GetMinX() const { return m_dMinX; }
    double GetMaxX() const { return m_dMaxX; }
    void SetRangeX(double dMinX, double dMaxX)
    {
        m_dMinX = dMinX;
        m_dMaxX = dMaxX;
    }
    double GetMinY() const { return m_dMinY; }
    double GetMaxY() const { return m_dMaxY; }
    void SetRangeY(double dMinY, double dMaxY)
    {
        m_dMinY = dMinY;
        m_dMaxY = dMaxY;
    }

    // Takes what a list read from a blob holds: its key, its stored fields,
    // and its bands appended to this list's (the read list is left empty).
    void TakeStoredRecord(CMOMVX_BandList& read);

protected:
    CMOMVX_BandList(int nTypeId, const BandFamilyKind& kind, int nImage, int nSelectedImage);

    // The zone or split number, under each family's own name.
    int GetBandNumber() const { return m_nBandNumber; }
    void SetBandNumber(int nNumber) { m_nBandNumber = nNumber; }
    void SetNonFiniteCount(int nCount) { m_nNonFinite = nCount; }

private:
    // A band to read into: the registry's class when it makes one of the
    // kind, so a stored record is always consumed.
    CMOMVX_Band* NewStoredBand() const;

    const BandFamilyKind* m_pKind;
    CString m_strKey;
    CString m_strValueName;
    CString m_strUnit;
    int m_nActive = 1;
    int m_nBandNumber = 0;
    int m_nNonFinite = 0;  // working state, never stored
    DWORD m_dwMinColor = 0;
    DWORD m_dwMaxColor = 0;
    double m_dMaxX = 0.0;
    double m_dMinX = 0.0;
    double m_dMaxY = 0.0;
    double m_dMinY = 0.0;
};

// --- The family ----------------------------------------------------------

class CMOMVX_BandFamily : public CMorvexObj {
public:
    int VisitChildren() override { return 1; }
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    CString GetSubDeviceType() const { return m_strSubDeviceType; }
    CString GetComment() const { return m_strComment; }
    void SetComment(LPCTSTR lpszComment) { m_strComment = lpszComment; }
    int GetDefault() const { return m_nDefault; }
    void SetDefault(int nDefault) { m_nDefault = nDefault; }

protected:
    CMOMVX_BandFamily(int nTypeId, const BandFamilyKind& kind, int nImage, int nSelectedImage);

    // The fields of the family's row. With bDefaultFound the family is not
    // the default, else it is when its row says so.
    void LoadRowFields(int nId, const CString& strSubDeviceType, const CString& strTypeKey, int nTypeNumber,
                       const CString& strComment, BOOL bRowDefault, BOOL bDefaultFound);
    // Writes a new row into the set when the family belongs to the type
    // being saved (the collection's Save, which deleted the old rows first);
    // fnSetMembers puts the blob and the default flag into the set's own
    // members. DAO errors reach the caller.
    int SaveRow(CMorvexRecordSet* pSet, const std::function<void(const CByteArray&, BOOL)>& fnSetMembers);
    // The blob: its version, the list count and every list's record.
    void StoreLists(CArchive& ar, int nContent);
    // Reads a blob into the family's lists of class TList, found by
    // identifier TId of the key. Every list is read into a temporary first
    // and applied only when the whole blob was read, so a damaged blob
    // changes nothing; lists whose key the family lacks are read and dropped.
    template <class TList, class TId>
    void ReadLists(CArchive& ar, int nContent);

    // Reads the row's blob into the lists. A damaged blob is reported, the
    // lists stay as they were and the stored bytes are kept, so that a save
    // writes them back unchanged; FALSE then.
    BOOL ReadStoredLists(const CByteArray& bytes);
    // A family whose lists are not read keeps the stored bytes for its save.
    void KeepUnreadLists(const CByteArray& bytes);
    BOOL HasUnreadLists() const { return m_bUnreadLists; }
    void DropUnreadLists();

    int GetFamilyId() const { return m_nFamilyId; }
    CString GetTypeKey() const { return m_strTypeKey; }
    int GetTypeNumber() const { return m_nTypeNumber; }

private:
    const BandFamilyKind* m_pKind;
    int m_nFamilyId = 0;
    CString m_strSubDeviceType;
    CString m_strTypeKey;
    int m_nTypeNumber = -1;
    CString m_strComment;
    int m_nDefault = 0;
    BOOL m_bUnreadLists = FALSE;
    CByteArray m_unreadLists;
};

template <class TList, class TId>
void CMOMVX_BandFamily::ReadLists(CArchive& ar, int nContent)
{
    float fVersion = 0.0F;
    ar >> fVersion;
    // Each list record also carries its key of at least one byte.
    const int nLists = ReadStoredCount(ar, 1 + MinStoredListBytes);
    std::vector<std::unique_ptr<TList>> read;
    read.reserve(static_cast<size_t>(nLists));
    for (int i = 0; i < nLists; ++i) {
        CString strKey;
        ar >> strKey;
        auto pList = std::make_unique<TList>();
        pList->SetName("Dummy");
        pList->SetKey(ReplaceLegacyListKey(strKey));
        pList->SerializeData(ar, nContent);
        read.push_back(std::move(pList));
    }
    for (auto& pRead : read) {
        const TId id(pRead->GetKey());
        if (auto* pTarget = dynamic_cast<TList*>(FindDescendant(&id)))
            pTarget->TakeStoredRecord(*pRead);
    }
}

// --- The working-mode node -----------------------------------------------

class CMOMVX_BandWorkingMode : public CMorvexObj {
public:
    virtual void LoadFromRecord(const CMOMVX_WorkingMode* pMode);
    int VisitChildren() override { return 1; }
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    int GetModeNumber() const { return m_nModeNumber; }

protected:
    CMOMVX_BandWorkingMode(int nTypeId, const BandFamilyKind& kind, int nImage, int nSelectedImage);

private:
    const BandFamilyKind* m_pKind;
    int m_nModeNumber = 0;
};

// --- The collection ------------------------------------------------------

class CMOMVX_BandFamilies : public CMorvexObj {
public:
    // Only clears the modified marks.
    void Load(int nFlags) override;
    int VisitChildren() override { return 1; }
    // Copies the mode the source was loaded in with the base values.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // The working mode of the last reload; 0 before the first.
    int GetLoadedMode() const { return m_nLoadedMode; }

    // The type key a save writes: that of the mode the collection was loaded
    // in, so that the rows replaced are the rows read; the current mode's
    // without a collection or for one never loaded.
    static CString SavedTypeKey(const CMOMVX_BandFamilies* pCollection, const BandFamilyKind& kind);

protected:
    CMOMVX_BandFamilies(int nTypeId, const BandFamilyKind& kind, int nImage, int nSelectedImage);

    // A reload empties the tree and takes the current working mode ...
    void BeginReload();
    // ... and ends with the configuration tree refilled when asked.
    void EndReload(BOOL bRefillTree);
    // Runs the family query and lets fnAddFamily make, load and append the
    // family of each row (the default-found mark given; null when it made
    // none). One default per mode node: the first family whose row says
    // so, else the first family. DAO errors are shown.
    static void LoadFamilyRows(CMorvexObj& modeNode, CMorvexRecordSet& set, LPCTSTR lpszSql,
                               const std::vector<COleVariant>& params,
                               const std::function<CMOMVX_BandFamily*(BOOL bDefaultFound)>& fnAddFamily);
    // One transaction: fnDeleteRows deletes the rows the tree stands for,
    // then the families write theirs. Everything is written or, after an
    // error (shown), nothing. 1 when written, else 0.
    int ReplaceRows(CMorvexRecordSet* pSet, const std::function<void(CDaoDatabase&)>& fnDeleteRows);
    CString SavedTypeKey() const { return SavedTypeKey(this, *m_pKind); }

    // Type-table look-ups: keys compare ignoring case, the first row wins.
    static int FindTypeNumber(std::span<const BandTypeRow> table, LPCTSTR lpszKey);  // -1 when unknown
    static CString FindTypeKey(std::span<const BandTypeRow> table, int nNumber);     // empty when unknown

private:
    const BandFamilyKind* m_pKind;
    int m_nLoadedMode = 0;
};
