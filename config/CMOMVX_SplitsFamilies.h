#pragma once
// Split families, the twin of the zone families: named sets of split lists,
// one per analysis value, stored in SPLITSFAMILIES with the lists as one
// blob of the zone families' form (CMOMVX_BandFamilies.h). Only the families of the current
// sub-device and working mode are loaded, and only families of the splits
// type SPLITSTYPE_NFW have lists. The tree under the collection is
// working mode > family > split list > split.

#include "config/CMOMVX_BandFamilies.h"

class CMPA_SplitsFamiliesSet;

class CMOMVX_Split : public CMOMVX_Band {
    DECLARE_DYNCREATE(CMOMVX_Split)
public:
    static constexpr int kTypeId = 2594;

    CMOMVX_Split();
};

class CMOMVX_Splits : public CMOMVX_BandList {
    DECLARE_DYNCREATE(CMOMVX_Splits)
public:
    static constexpr int kTypeId = 2593;

    CMOMVX_Splits();

    BOOL Matches(const CMOID* pId) const override;

    int GetSplitNumber() const { return GetBandNumber(); }
    void SetSplitNumber(int nNumber) { SetBandNumber(nNumber); }
};

class CMOMVX_SplitsFamily : public CMOMVX_BandFamily {
    DECLARE_DYNCREATE(CMOMVX_SplitsFamily)
public:
    static constexpr int kTypeId = 2592;

    CMOMVX_SplitsFamily();

    // The current row of the set. With bDefaultFound the family is not the
    // default, else it is when its row says so.
    virtual void LoadFromRecord(const CMPA_SplitsFamiliesSet& row, BOOL bDefaultFound);
    // Writes a new SPLITSFAMILIES row when the family belongs to the splits
    // type being saved (the collection's Save, which deleted the old rows
    // first). DAO errors reach the caller.
    int Save() override;
    // The family blob; loading is all or nothing (CArchiveException with
    // every list as it was).
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL Matches(const CMOID* pId) const override;

    // Reads the row's blob into the lists. A damaged blob is reported, the
    // lists stay as they were and the stored bytes are kept for the save;
    // FALSE then.
    BOOL ReadStoredSplits(const CByteArray& bytes) { return ReadStoredLists(bytes); }
    // A family whose splits are not read (any splits type but 4) keeps the
    // stored bytes, so that a save writes them back unchanged.
    void KeepUnreadSplits(const CByteArray& bytes) { KeepUnreadLists(bytes); }
    BOOL HasUnreadSplits() const { return HasUnreadLists(); }
    // For an editor that changes the lists of such a family.
    void DropUnreadSplits() { DropUnreadLists(); }

    int GetSplitsId() const { return GetFamilyId(); }
    CString GetSplitsTypeKey() const { return GetTypeKey(); }
    int GetSplitsTypeNumber() const { return GetTypeNumber(); }
};

class CMOMVX_SplitsWorkingMode : public CMOMVX_BandWorkingMode {
    DECLARE_DYNCREATE(CMOMVX_SplitsWorkingMode)
public:
    static constexpr int kTypeId = 2590;

    CMOMVX_SplitsWorkingMode();

    BOOL Matches(const CMOID* pId) const override;
};

class CMOMVX_SplitsFamilies : public CMOMVX_BandFamilies {
    DECLARE_DYNCREATE(CMOMVX_SplitsFamilies)
public:
    static constexpr int kTypeId = 2591;

    // The first collection constructed becomes g_pMOMVX_SplitsFamilies.
    CMOMVX_SplitsFamilies();
    ~CMOMVX_SplitsFamilies() override;

    // Replaces the families of the sub-device and splits type the tree was
    // loaded for, in one transaction: everything is written or, after an
    // error (shown), nothing. A collection never loaded writes nothing.
    // 1 when written, else 0.
    int Save() override;
    // Copies what the source was loaded for with the base values.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Rebuilds the tree for the current sub-device and working mode; with
    // the flag the configuration tree is refilled.
    void ReloadFamilies(BOOL bRefillTree);

    // The splits-type table; keys compare ignoring case, the first row wins.
    static int GetSplitsTypeNumber(LPCTSTR lpszKey);  // -1 when unknown
    static CString GetSplitsTypeKey(int nNumber);     // empty when unknown

    // What the last reload was for: the working mode (GetLoadedMode, 0
    // before the first) and the sub-device type.
    CString GetLoadedSubDeviceType() const { return m_strLoadedSubDeviceType; }

private:
    CString m_strLoadedSubDeviceType;
};

// The first collection, null while there is none.
extern CMOMVX_SplitsFamilies* g_pMOMVX_SplitsFamilies;
