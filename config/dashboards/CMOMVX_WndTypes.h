#pragma once
// The window types: every window that shows dashboards is of one of them.
// They are a fixed table of the program; the dashboard sets copy these
// objects and hang their sets below the copies.

#include "model/CMorvexObj.h"

// One row of the window-type table.
struct MVX_WNDTYPE_ROW {
    int nWorkingModes;   // mask of working-mode numbers
    char szKey[36];
    int nView1;          // one bit per window type
    int nView2;          // compared together with nView1
    int nCaptionId;
};

// The caption of the table row whose key equals lpszKey (any case), from the
// current resources; empty when no row has the key or no text is found.
CString WindowTypeCaption(LPCTSTR lpszKey);

class CMOMVX_WndTypes : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_WndTypes)

public:
    enum : int { TypeId = 2525 };

    // Every construction becomes g_pMOMVX_WndTypes.
    CMOMVX_WndTypes();
    ~CMOMVX_WndTypes() override;

    // Only clears the modified marks; ReloadWndTypes fills the collection.
    void Load(int nFlags) override;
    int VisitChildren() override { return 1; }

    // One window type per table row, in table order.
    void ReloadWndTypes(BOOL bRefillTree);
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_WndTypes* g_pMOMVX_WndTypes;

class CMOMVX_WndType : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_WndType)

public:
    enum : int { TypeId = 2526 };

    CMOMVX_WndType();

    void LoadFromRecord(const MVX_WNDTYPE_ROW& row);
    // CMOID_MVX_WndType: the same working modes and the same (not both 0)
    // view numbers, else the key (when not empty, any case).
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    int VisitChildren() override { return 1; }

    int m_nWorkingModes = 0;
    int m_nView1 = 0;
    int m_nView2 = 0;
    CString m_strKey;
};
