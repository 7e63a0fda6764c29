#pragma once
// Split families, the twin of the zone families: named sets of split lists,
// one per analysis value, stored in SPLITSFAMILIES with the lists as one
// blob of the zone families' form. Only the families of the current
// sub-device and working mode are loaded, and only families of the splits
// type SPLITSTYPE_NFW have lists. The tree under the collection is
// working mode > family > split list > split.

#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"

class CArchive;
class CMOMVX_WorkingMode;
class CMPA_SplitsFamiliesSet;

class CMOMVX_Split : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Split)
public:
    static constexpr int kTypeId = 2594;

    CMOMVX_Split();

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

class CMOMVX_Splits : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Splits)
public:
    static constexpr int kTypeId = 2593;

    CMOMVX_Splits();

    virtual void LoadFromRecord(LPCTSTR lpszKey, LPCTSTR lpszValueName, LPCTSTR lpszUnit);
    int VisitChildren() override { return 1; }
    // As the zone list's record: storing writes the key first, loading
    // starts after it and appends the splits; a record that ends early
    // throws CArchiveException and changes nothing.
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    CString GetKey() const { return m_strKey; }
    void SetKey(LPCTSTR lpszKey) { m_strKey = lpszKey; }
    CString GetValueName() const { return m_strValueName; }
    CString GetUnit() const { return m_strUnit; }
    int GetActive() const { return m_nActive; }
    void SetActive(int nActive) { m_nActive = nActive; }
    int GetSplitNumber() const { return m_nSplitNumber; }
    void SetSplitNumber(int nNumber) { m_nSplitNumber = nNumber; }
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
    // and its splits appended to this list's (the read list is left empty).
    void TakeStoredRecord(CMOMVX_Splits& read);

private:
    CString m_strKey;
    CString m_strValueName;
    CString m_strUnit;
    int m_nActive = 1;
    int m_nSplitNumber = 0;
    int m_nNonFinite = 0;  // working state, never stored
    DWORD m_dwMinColor = 0;
    DWORD m_dwMaxColor = 0;
    double m_dMaxX = 0.0;
    double m_dMinX = 0.0;
    double m_dMaxY = 0.0;
    double m_dMinY = 0.0;
};

class CMOMVX_SplitsFamily : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_SplitsFamily)
public:
    static constexpr int kTypeId = 2592;

    CMOMVX_SplitsFamily();

    // The current row of the set. With bDefaultFound the family is not the
    // default, else it is when its row says so.
    virtual void LoadFromRecord(const CMPA_SplitsFamiliesSet& row, BOOL bDefaultFound);
    int VisitChildren() override { return 1; }
    // Writes a new SPLITSFAMILIES row when the family belongs to the splits
    // type being saved (the collection's Save, which deleted the old rows
    // first). DAO errors reach the caller.
    int Save() override;
    // The family blob; loading is all or nothing (CArchiveException with
    // every list as it was).
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Reads the row's blob into the lists. A damaged blob is reported, the
    // lists stay as they were and the stored bytes are kept for the save;
    // FALSE then.
    BOOL ReadStoredSplits(const CByteArray& bytes);
    // A family whose splits are not read (any splits type but 4) keeps the
    // stored bytes, so that a save writes them back unchanged.
    void KeepUnreadSplits(const CByteArray& bytes);
    BOOL HasUnreadSplits() const { return m_bUnreadSplits; }
    // For an editor that changes the lists of such a family.
    void DropUnreadSplits();

    int GetSplitsId() const { return m_nSplitsId; }
    CString GetSubDeviceType() const { return m_strSubDeviceType; }
    CString GetSplitsTypeKey() const { return m_strSplitsTypeKey; }
    int GetSplitsTypeNumber() const { return m_nSplitsTypeNumber; }
    CString GetComment() const { return m_strComment; }
    int GetDefault() const { return m_nDefault; }
    void SetDefault(int nDefault) { m_nDefault = nDefault; }

private:
    int m_nSplitsId = 0;
    CString m_strSubDeviceType;
    CString m_strSplitsTypeKey;
    int m_nSplitsTypeNumber = -1;
    CString m_strComment;
    int m_nDefault = 0;
    BOOL m_bUnreadSplits = FALSE;
    CByteArray m_unreadSplits;
};

class CMOMVX_SplitsWorkingMode : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_SplitsWorkingMode)
public:
    static constexpr int kTypeId = 2590;

    CMOMVX_SplitsWorkingMode();

    virtual void LoadFromRecord(const CMOMVX_WorkingMode* pMode);
    int VisitChildren() override { return 1; }
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    int GetModeNumber() const { return m_nModeNumber; }

private:
    int m_nModeNumber = 0;
};

class CMOMVX_SplitsFamilies : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_SplitsFamilies)
public:
    static constexpr int kTypeId = 2591;

    // The first collection constructed becomes g_pMOMVX_SplitsFamilies.
    CMOMVX_SplitsFamilies();
    ~CMOMVX_SplitsFamilies() override;

    // Only clears the modified marks.
    void Load(int nFlags) override;
    int VisitChildren() override { return 1; }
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

    // What the last reload was for: the working mode (0 before the first)
    // and the sub-device type.
    int GetLoadedMode() const { return m_nLoadedMode; }
    CString GetLoadedSubDeviceType() const { return m_strLoadedSubDeviceType; }

private:
    int m_nLoadedMode = 0;
    CString m_strLoadedSubDeviceType;
};

// The first collection, null while there is none.
extern CMOMVX_SplitsFamilies* g_pMOMVX_SplitsFamilies;
