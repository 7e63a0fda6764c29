#pragma once
// Training zones: coloured bands over the range of one analysis value. A
// zone family holds one zone list per analysis value of a sub-device; the
// families live in ZONESFAMILIES per sub-device and zones type, each with
// its lists in one blob. The tree under the collection is
// sub-device > working mode > family > zone list > zone.
//
// The split families (CMOMVX_SplitsFamilies.h) store their lists in the
// same blob form and read it with the helpers at the end of this header.

#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"

#include <memory>
#include <vector>

class CArchive;
class CMOMVX_WorkingMode;
class CMPA_ZonesFamiliesSet;

class CMOMVX_Zone : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Zone)
public:
    static constexpr int kTypeId = 2605;

    CMOMVX_Zone();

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

private:
    double m_dFrom = 0.0;
    double m_dTill = 0.0;
    DWORD m_dwColor = 0;
    UINT m_nHits = 0;  // working state, never stored
};

class CMOMVX_Zones : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Zones)
public:
    static constexpr int kTypeId = 2604;

    CMOMVX_Zones();

    virtual void LoadFromRecord(LPCTSTR lpszKey, LPCTSTR lpszValueName, LPCTSTR lpszUnit);
    int VisitChildren() override { return 1; }
    // Storing writes the key, the fields and the zones; loading starts after
    // the key (the family reads it) and appends the zones it reads. A record
    // that ends early throws CArchiveException and changes nothing.
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // --- Zone arithmetic ------------------------------------------------
    // The zone at the index; any index outside the zones throws
    // CInvalidArgException.
    CMOMVX_Zone* GetZone(int nIndex) const;
    // The zone that holds the value, -1 / null when none: below the range is
    // zone 0, above it the last zone, a boundary belongs to the upper zone,
    // and a value in a gap between zones has none.
    int FindZoneIndex(double dValue) const;
    CMOMVX_Zone* FindZone(double dValue) const;
    // One hit on the value's zone: 1, or 0 when no zone holds it.
    int CountValue(double dValue);
    // The zone's colour as stored; 0xFFFFFF and FALSE without a zone.
    BOOL GetZoneColor(double dValue, DWORD& dwColor) const;
    // The zone's colour made opaque; 0xFFFFFFFF and FALSE without a zone.
    BOOL GetZoneArgb(double dValue, DWORD& dwArgb) const;
    // Answers the number of zones.
    int ResetCounters();
    // Kind 16 (monitor) needs zones and a value range, kind 32 (recall) also
    // a share range; every other kind is FALSE.
    BOOL HasValidRange(ULONGLONG nKind) const;
    // The zone histogram of a module's per-stroke values: counts every value
    // into its zone and the values that are not finite apart, then sets the
    // share range. FALSE, with nothing changed, without zones or value range.
    // The module layer passes its own value array.
    BOOL CountModuleValues(const double* pValues, int nValues);
    // MaxY from the best zone's share of nValues in percent, rounded up to
    // a tenth below 1 and to a whole above; MinY 0.
    void ComputeMaxShare(int nValues);

    // --- Fields -----------------------------------------------------------
    CString GetKey() const { return m_strKey; }
    void SetKey(LPCTSTR lpszKey) { m_strKey = lpszKey; }
    CString GetValueName() const { return m_strValueName; }
    CString GetUnit() const { return m_strUnit; }
    int GetActive() const { return m_nActive; }
    void SetActive(int nActive) { m_nActive = nActive; }
    int GetZoneNumber() const { return m_nZoneNumber; }
    void SetZoneNumber(int nNumber) { m_nZoneNumber = nNumber; }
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
    // and its zones appended to this list's (the read list is left empty).
    void TakeStoredRecord(CMOMVX_Zones& read);

private:
    // Steps after the range checks of FindZoneIndex.
    int FindZoneIndexInRange(double dValue) const;

    CString m_strKey;
    CString m_strValueName;
    CString m_strUnit;
    int m_nActive = 1;
    int m_nZoneNumber = 0;
    int m_nNonFinite = 0;  // working state, never stored
    DWORD m_dwMinColor = 0;
    DWORD m_dwMaxColor = 0;
    double m_dMaxX = 0.0;
    double m_dMinX = 0.0;
    double m_dMaxY = 0.0;
    double m_dMinY = 0.0;
};

class CMOMVX_ZonesFamily : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ZonesFamily)
public:
    static constexpr int kTypeId = 2603;

    CMOMVX_ZonesFamily();

    // The current row of the set. With bDefaultFound the family is not the
    // default, else it is when its row says so.
    virtual void LoadFromRecord(const CMPA_ZonesFamiliesSet& row, BOOL bDefaultFound);
    int VisitChildren() override { return 1; }
    // Writes a new ZONESFAMILIES row when the family belongs to the zones
    // type being saved (the collection's Save, which deleted the old rows
    // first). DAO errors reach the caller.
    int Save() override;
    // The family blob. Loading is all or nothing: a blob that ends early or
    // holds impossible counts throws CArchiveException with every list as
    // it was.
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Reads the row's blob into the lists. A damaged blob is reported, the
    // lists stay as they were and the stored bytes are kept, so that a save
    // writes them back unchanged; FALSE then.
    BOOL ReadStoredZones(const CByteArray& bytes);
    // A family whose zones are not read keeps the stored bytes for its save.
    void KeepUnreadZones(const CByteArray& bytes);
    // The stored bytes in place of the lists; an editor that changes the
    // lists of such a family drops them so that the lists are saved.
    BOOL HasUnreadZones() const { return m_bUnreadZones; }
    void DropUnreadZones();

    int GetZonesId() const { return m_nZonesId; }
    CString GetSubDeviceType() const { return m_strSubDeviceType; }
    CString GetZonesTypeKey() const { return m_strZonesTypeKey; }
    int GetZonesTypeNumber() const { return m_nZonesTypeNumber; }
    CString GetComment() const { return m_strComment; }
    int GetDefault() const { return m_nDefault; }
    void SetDefault(int nDefault) { m_nDefault = nDefault; }

private:
    int m_nZonesId = 0;
    CString m_strSubDeviceType;
    CString m_strZonesTypeKey;
    int m_nZonesTypeNumber = -1;
    CString m_strComment;
    int m_nDefault = 0;
    BOOL m_bUnreadZones = FALSE;
    CByteArray m_unreadZones;
};

class CMOMVX_ZonesWorkingMode : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ZonesWorkingMode)
public:
    static constexpr int kTypeId = 2602;

    CMOMVX_ZonesWorkingMode();

    virtual void LoadFromRecord(const CMOMVX_WorkingMode* pMode);
    int VisitChildren() override { return 1; }
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    int GetModeNumber() const { return m_nModeNumber; }

private:
    int m_nModeNumber = 0;
};

class CMOMVX_ZonesDevice : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ZonesDevice)
public:
    static constexpr int kTypeId = 2601;

    CMOMVX_ZonesDevice();

    // The sub-device's type key; its id from SUBDEVICES (-1 unless exactly
    // one row has the type).
    virtual void LoadFromRecord(LPCTSTR lpszSubDeviceType);
    int VisitChildren() override { return 1; }
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    int GetSubDeviceId() const { return m_nSubDeviceId; }
    CString GetSubDeviceType() const { return m_strSubDeviceType; }

private:
    int m_nSubDeviceId = -1;
    CString m_strSubDeviceType;
};

class CMOMVX_ZonesFamilies : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ZonesFamilies)
public:
    static constexpr int kTypeId = 2600;

    // The first collection constructed becomes g_pMOMVX_ZonesFamilies.
    CMOMVX_ZonesFamilies();
    ~CMOMVX_ZonesFamilies() override;

    // Only clears the modified marks.
    void Load(int nFlags) override;
    int VisitChildren() override { return 1; }
    // Replaces the families of the zones type of the working mode the tree
    // was loaded in, for every sub-device of the tree, in one transaction:
    // everything is written or, after an error (shown), nothing. Families of
    // other zones types stay as they are. 1 when written, else 0.
    int Save() override;
    // Copies the mode the source was loaded in with the base values.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Rebuilds the whole tree from SUBDEVICES, the working modes and
    // ZONESFAMILIES; with the flag the configuration tree is refilled.
    void ReloadFamilies(BOOL bRefillTree);

    // The list of a sub-device type, mode, family and key; null when any
    // level is missing.
    CMOMVX_Zones* FindZones(LPCTSTR lpszSubDeviceType, int nModeNumber, int nZonesId, LPCTSTR lpszKey) const;
    // Empty when any level is missing.
    CString GetFamilyName(LPCTSTR lpszSubDeviceType, int nModeNumber, int nZonesId) const;

    // The zones-type table; keys compare ignoring case, the first row wins.
    static int GetZonesTypeNumber(LPCTSTR lpszKey);  // -1 when unknown
    static CString GetZonesTypeKey(int nNumber);     // empty when unknown

    // The working mode of the last reload; 0 before the first.
    int GetLoadedMode() const { return m_nLoadedMode; }

private:
    CMOMVX_ZonesFamily* FindFamily(LPCTSTR lpszSubDeviceType, int nModeNumber, int nZonesId) const;

    int m_nLoadedMode = 0;
};

// The first collection, null while there is none.
extern CMOMVX_ZonesFamilies* g_pMOMVX_ZonesFamilies;

// --- Stored form shared with the split families --------------------------

// The present key of a list stored under an old one (compared with case);
// any other key unchanged.
CString ReplaceLegacyListKey(const CString& strKey);

// The least bytes a stored list record (after its key) and a stored zone
// take; a count is checked against the bytes left before anything is made.
inline constexpr ULONGLONG MinStoredListBytes = 4 * 4 + 4 * 8 + 4;
inline constexpr ULONGLONG MinStoredZoneBytes = 1 + 8 + 8 + 4;
// A count of the blob; CArchiveException(badIndex) when it is negative or
// the bytes left cannot hold that many records of the least size.
int ReadStoredCount(CArchive& ar, ULONGLONG nMinRecordBytes);

// Reads a family blob into the family's lists of class TList, found by
// identifier TId of the key. Every list is read into a temporary first and
// applied only when the whole blob was read, so a damaged blob changes
// nothing; lists whose key the family lacks are read and dropped.
template <class TList, class TId>
void ReadFamilyLists(CMorvexObj& family, CArchive& ar, int nContent)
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
        if (auto* pTarget = dynamic_cast<TList*>(family.FindDescendant(&id)))
            pTarget->TakeStoredRecord(*pRead);
    }
}
