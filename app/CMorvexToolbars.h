#pragma once
// Every toolbar of the program in one list. Each belongs to document
// kinds, view types and working modes; a state change shows exactly the
// toolbars of the new state and hides the rest. A toolbar's visible flag
// is the user's wish and changes only through ShowToolbar.

#include "controls/windows/CMorvexToolbarCtrl.h"
#include "platform/afx/CToolBar.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CFrameWnd;

struct CMorvexToolbar {
    CMorvexToolbarCtrl toolbar{0};
    CString strName;          // the caption while it floats
    DWORD dwKindMask = 0;     // 1: the main state without a document
    DWORD dwKindMask2 = 0;
    DWORD dwViewMask = 0;     // 0x20000000: the main state
    DWORD dwViewMask2 = 0;
    DWORD dwModeMask = 0;     // working modes; 0xFFFF every mode
    DWORD dwVisible = 1;
    DWORD dwMain = 1;
    DWORD dwControlStyle = TBSTYLE_FLAT;
    DWORD dwWindowStyle = 0x50404134;
    WORD wResourceId = 0;
    UINT nBitmapId = 0;       // 36-pixel true-colour images; 0 none
    DWORD dwDockingSides = CBRS_ALIGN_ANY;
    UINT nDockSide = AFX_IDW_DOCKBAR_TOP;
    UINT nDockBeside = 0;     // resource id of the toolbar to dock beside
};

class CMorvexToolbars {
public:
    CMorvexToolbars();
    ~CMorvexToolbars();
    CMorvexToolbars(const CMorvexToolbars&) = delete;
    CMorvexToolbars& operator=(const CMorvexToolbars&) = delete;

    // The frame that owns the toolbar windows; set before AddToolbar.
    void SetFrame(CFrameWnd* pFrame) { m_pFrame = pFrame; }

    // Creates the record, appends it and creates its window: 1, or -1 when
    // the window or its buttons could not be made (the record stays out).
    int AddToolbar(LPCTSTR lpszName, DWORD dwKindMask, DWORD dwKindMask2, DWORD dwViewMask, DWORD dwViewMask2,
                   DWORD dwModeMask, DWORD dwVisible, DWORD dwMain, WORD wResourceId, UINT nBitmapId,
                   UINT nDockSide, UINT nDockBeside);
    // The program's toolbars in the order the main frame adds them.
    BOOL AddProgramToolbars();

    void ShowToolbarsForState(DWORD dwKind, DWORD dwKind2, DWORD dwView, DWORD dwView2, BOOL bShow,
                              BOOL bMainOnly);
    // 1 shows, 0 hides, -1 toggles each toolbar with that resource; the new
    // state becomes its visible flag.
    void ShowToolbar(UINT nResourceId, int nState);
    BOOL IsToolbarVisible(UINT nResourceId) const;
    CMorvexToolbar* FindToolbar(UINT nResourceId) const;
    void DockToolbar(CMorvexToolbar* pToolbar, UINT nBesideId, UINT nSide);
    // (Re)loads a toolbar's buttons from its resource and its true-colour
    // images; FALSE when the buttons could not be loaded. A toolbar with a
    // true-colour bitmap needs no bitmap of its resource's id.
    BOOL LoadButtons(CMorvexToolbar& record);
    void RemoveAll();

    int GetCount() const { return static_cast<int>(m_toolbars.size()); }
    CMorvexToolbar* GetAt(int nIndex) const { return m_toolbars.at(static_cast<size_t>(nIndex)).get(); }

private:
    int CreateToolbar(CMorvexToolbar& record);

    CFrameWnd* m_pFrame = nullptr;
    // While the program's toolbars are added, the frame lays them out once
    // at the end (and where a bar docks beside another), not after each.
    BOOL m_bLayoutAfterAll = FALSE;
    std::vector<std::unique_ptr<CMorvexToolbar>> m_toolbars;
};
