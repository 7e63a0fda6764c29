#pragma once
// Training zones: coloured bands over the range of one analysis value. A
// zone family holds one zone list per analysis value of a sub-device; the
// families live in ZONESFAMILIES per sub-device and zones type, each with
// its lists in one blob. The tree under the collection is
// sub-device > working mode > family > zone list > zone.
//
// The split families (CMOMVX_SplitsFamilies.h) are the twin; what both
// share, the stored form with it, is in CMOMVX_BandFamilies.h.

#include "config/CMOMVX_BandFamilies.h"

class CMPA_ZonesFamiliesSet;

class CMOMVX_Zone : public CMOMVX_Band {
    DECLARE_DYNCREATE(CMOMVX_Zone)
public:
    static constexpr int kTypeId = 2605;

    CMOMVX_Zone();
};

class CMOMVX_Zones : public CMOMVX_BandList {
    DECLARE_DYNCREATE(CMOMVX_Zones)
public:
    static constexpr int kTypeId = 2604;

    CMOMVX_Zones();

    BOOL Matches(const CMOID* pId) const override;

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

    int GetZoneNumber() const { return GetBandNumber(); }
    void SetZoneNumber(int nNumber) { SetBandNumber(nNumber); }

private:
    // Steps after the range checks of FindZoneIndex.
    int FindZoneIndexInRange(double dValue) const;
};

class CMOMVX_ZonesFamily : public CMOMVX_BandFamily {
    DECLARE_DYNCREATE(CMOMVX_ZonesFamily)
public:
    static constexpr int kTypeId = 2603;

    CMOMVX_ZonesFamily();

    // The current row of the set. With bDefaultFound the family is not the
    // default, else it is when its row says so.
    virtual void LoadFromRecord(const CMPA_ZonesFamiliesSet& row, BOOL bDefaultFound);
    // Writes a new ZONESFAMILIES row when the family belongs to the zones
    // type being saved (the collection's Save, which deleted the old rows
    // first). DAO errors reach the caller.
    int Save() override;
    // The family blob. Loading is all or nothing: a blob that ends early or
    // holds impossible counts throws CArchiveException with every list as
    // it was.
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL Matches(const CMOID* pId) const override;

    // Reads the row's blob into the lists. A damaged blob is reported, the
    // lists stay as they were and the stored bytes are kept, so that a save
    // writes them back unchanged; FALSE then.
    BOOL ReadStoredZones(const CByteArray& bytes) { return ReadStoredLists(bytes); }
    // A family whose zones are not read keeps the stored bytes for its save.
    void KeepUnreadZones(const CByteArray& bytes) { KeepUnreadLists(bytes); }
    // The stored bytes in place of the lists; an editor that changes the
    // lists of such a family drops them so that the lists are saved.
    BOOL HasUnreadZones() const { return HasUnreadLists(); }
    void DropUnreadZones() { DropUnreadLists(); }

    int GetZonesId() const { return GetFamilyId(); }
    CString GetZonesTypeKey() const { return GetTypeKey(); }
    int GetZonesTypeNumber() const { return GetTypeNumber(); }
};

class CMOMVX_ZonesWorkingMode : public CMOMVX_BandWorkingMode {
    DECLARE_DYNCREATE(CMOMVX_ZonesWorkingMode)
public:
    static constexpr int kTypeId = 2602;

    CMOMVX_ZonesWorkingMode();

    BOOL Matches(const CMOID* pId) const override;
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

class CMOMVX_ZonesFamilies : public CMOMVX_BandFamilies {
    DECLARE_DYNCREATE(CMOMVX_ZonesFamilies)
public:
    static constexpr int kTypeId = 2600;

    // The first collection constructed becomes g_pMOMVX_ZonesFamilies.
    CMOMVX_ZonesFamilies();
    ~CMOMVX_ZonesFamilies() override;

    // Replaces the families of the zones type of the working mode the tree
    // was loaded in, for every sub-device of the tree, in one transaction:
    // everything is written or, after an error (shown), nothing. Families of
    // other zones types stay as they are. 1 when written, else 0.
    int Save() override;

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

private:
    CMOMVX_ZonesFamily* FindFamily(LPCTSTR lpszSubDeviceType, int nModeNumber, int nZonesId) const;
};

// The first collection, null while there is none.
extern CMOMVX_ZonesFamilies* g_pMOMVX_ZonesFamilies;
