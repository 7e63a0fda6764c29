#pragma once
// The race page (view type 128) of a race document: it paints the page
// background and carries the page data of CRFL_View, which the race bars
// docked around it draw. The monitor forms (one class per bike model) run
// a live race, the recall form a replay.

#include "platform/base/CObject.h"
#include "race/CRFL_View.h"

class CRFL_View_Race : public CRFL_View {
    DECLARE_DYNAMIC(CRFL_View_Race)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr ULONGLONG RacePageType = 128;

    void OnInitialUpdate() override;
    // -2: only while the race page is the active frame's current page.
    void ReloadData(LONGLONG nSelector) override;
    void OnDraw(CDC* pDC) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

protected:
    explicit CRFL_View_Race(ULONGLONG nDocumentKind);
    // The code the form sends once it is initialised: 10570 or 10590.
    virtual int GetReadyCode() const = 0;

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnUpdatePrint(CCmdUI* pCmdUI);
};

class CRFL_View_Race_Monitor : public CRFL_View_Race {
    DECLARE_DYNCREATE(CRFL_View_Race_Monitor)
public:
    CRFL_View_Race_Monitor();
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

protected:
    int GetReadyCode() const override { return UPD_RACE_MONITOR_VIEW_READY; }
};

class CRFL_View_Race_Monitor_ZentRova : public CRFL_View_Race_Monitor {
    DECLARE_DYNCREATE(CRFL_View_Race_Monitor_ZentRova)
};

class CRFL_View_Race_Monitor_ZentRovaB : public CRFL_View_Race_Monitor {
    DECLARE_DYNCREATE(CRFL_View_Race_Monitor_ZentRovaB)
};

class CRFL_View_Race_Recall : public CRFL_View_Race {
    DECLARE_DYNCREATE(CRFL_View_Race_Recall)
public:
    CRFL_View_Race_Recall();
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

protected:
    int GetReadyCode() const override { return UPD_RACE_RECALL_VIEW_READY; }
};

// The race page class of a mode key ("MO"), view key ("RAC") and device
// type key; null when no row matches.
CRuntimeClass* LookupRaceViewClass(LPCTSTR lpszModeKey, LPCTSTR lpszViewKey, LPCTSTR lpszDeviceType);
