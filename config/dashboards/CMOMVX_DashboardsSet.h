#pragma once
// One row of DASHBOARDSSETS below its window-type copy, and for the default
// set of a window type the dashboard window type with the dashboard themes
// of DASHBOARDSTHEMES below it, each theme with its dashboards. Each theme
// remembers the id of the dashboard it currently shows (the set's
// DefaultDashboardIDs column); the dashboards live in the set's Dashboards
// column.

#include "config/dashboards/CMorvexControlHelper.h"
#include "model/CMorvexObj.h"

#include <memory>
#include <vector>

class CMPA_DashboardsSetsSet;
class CMPA_DashboardsThemesSet;
class CMOMVX_Dashboard;
class CMOMVX_WndType;

class CMOMVX_DashboardsSet : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_DashboardsSet)
public:
    static constexpr int kTypeId = 2506;
    // The Dashboards column's form: marker, version, then the themes that
    // hold dashboards.
    static constexpr UINT kDashboardsMarker = 0x43485344;   // "DSHC"
    static constexpr UINT kDashboardsVersion = 1;

    CMOMVX_DashboardsSet();

    // --- Added virtual operations ------------------------------------------
    // The current row of the set.
    virtual void LoadFromRecord(const CMPA_DashboardsSetsSet& row);
    // Writes the set's row (found by ID and the window type above it, else
    // added). The Dashboards column takes the set's dashboards when the set
    // holds its loaded themes and could read its column; with bForce it is
    // also written when the row was stored as the default, and over a
    // column that could not be read. 1 when a row was written with every
    // dashboard the set holds; 0 (the user told) when the query or the
    // write failed, or when the set holds dashboards that the column did
    // not take (no such column, a column that could not be read, a
    // dashboard that could not be stored), the column then as it was.
    virtual int Save(BOOL bForce);
    using CMorvexObj::Save;

    // The Dashboards column of the dashboards below the set's themes; empty
    // when no theme holds one. FALSE (bytes untouched) when a dashboard
    // could not be stored.
    BOOL StoreDashboards(CByteArray& bytes) const;
    // Replaces the dashboards below the set's themes by those of the column
    // (each below the theme of its key and ID, else the first of its key;
    // those of a key no theme has are kept aside and stored again). An
    // empty column holds none. A column that does not read whole changes
    // nothing, answers FALSE and marks the set as unreadable until a
    // column reads.
    BOOL LoadDashboards(const CByteArray& bytes);
    // The last LoadDashboards failed: a plain Save keeps the stored column.
    BOOL IsDashboardsColumnUnreadable() const { return m_bDashboardsUnreadable; }
    // TRUE when the set carries its dashboard window type (the default set
    // after its themes were loaded): its dashboards are in memory.
    BOOL HoldsDashboardThemes() const;
    // TRUE when a theme holds a dashboard or dashboards are kept aside.
    BOOL HoldsDashboards() const;

    // --- Overrides -----------------------------------------------------------
    // The set has no stored form of its own: its blob is empty.
    void SerializeData(CArchive& ar, int nContent) override;
    // CMOID_MVX_DashboardsSet: the ID (when not -1), else the window-type key
    // (any case) unless the key is the one-byte text 0xFF.
    BOOL Matches(const CMOID* pId) const override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    CMorvexControlHelper& GetControlHelper() { return m_controlHelper; }

    int m_nID = -1;
    CString m_strSubDeviceType;
    CString m_strWndType;
    int m_nSort = 0;
    BOOL m_bDefault = FALSE;
    BOOL m_bLocked = FALSE;
    BOOL m_bTemplate = FALSE;

private:
    CMorvexControlHelper m_controlHelper;
    BOOL m_bDashboardsUnreadable = FALSE;
    // Dashboards of the column whose theme did not load (its row gone or
    // renamed): kept as they were read and stored again, so that a save
    // loses none of them; they come back once their theme does.
    struct KeptThemeDashboards {
        CString strKey;
        int nID = 0;
        std::vector<std::shared_ptr<CMOMVX_Dashboard>> dashboards;
    };
    std::vector<KeptThemeDashboards> m_keptDashboards;
};

class CMOMVX_DashboardWndType : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_DashboardWndType)
public:
    static constexpr int kTypeId = 1113;

    CMOMVX_DashboardWndType();

    // The window type's two view numbers and key, and the current
    // sub-device key.
    virtual void LoadFromWndType(const CMOMVX_WndType& windowType);

    // CMOID_MVX_DashboardWndType: the two view numbers (not both 0), else
    // the key (when not empty, any case).
    BOOL Matches(const CMOID* pId) const override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    int m_nView1 = 0;
    int m_nView2 = 0;
    CString m_strWndType;
    CString m_strSubDeviceType;
};

// The tree caption of a theme key; no caption table exists, so it is empty.
CString ThemeCaptionFromKey(LPCTSTR lpszKey);

class CMOMVX_DashboardTheme : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_DashboardTheme)
public:
    static constexpr int kTypeId = 1114;

    CMOMVX_DashboardTheme();

    // The current row of the set ([TimeSlider] is not read).
    virtual void LoadFromRecord(const CMPA_DashboardsThemesSet& row);

    // In any mode: loading reads a DefaultDashboardIDs list (count, then
    // {theme key, dashboard id} pairs) and takes the id of the first pair
    // of its own key; storing writes its own pair only, without a count.
    void SerializeData(CArchive& ar, int nContent) override;
    // CMOID_MVX_DashboardTheme: the same ID and the window-type key (any case).
    BOOL Matches(const CMOID* pId) const override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    // The child dashboard of the id CurDashboardID, else the first child
    // dashboard, else null.
    CMOMVX_Dashboard* GetCurrentDashboard() const;

    int m_nID = 0;
    int m_nCurDashboardID = -1;
    CString m_strWndType;
    CString m_strDashboardTheme;
    BOOL m_bMultiDashboard = FALSE;
    BOOL m_bMultiPersonSelect = FALSE;
    BOOL m_bEnabled = FALSE;
};

// Tells the user that the dashboards of the named row (of that window type)
// were not stored and the database keeps those it had.
void ReportDashboardsNotStored(LPCTSTR lpszName, LPCTSTR lpszWndType);
