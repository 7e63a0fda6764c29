#pragma once
// CFrameWnd: a window that holds views (directly or through a splitter with
// the id AFX_IDW_PANE_FIRST), control bars around them, a menu bar and an
// accelerator table. It keeps the active view, routes commands (the active
// view first, then itself, then the application) and lays out its bars and
// pane in RecalcLayout.

#include "platform/afx/AfxRes.h"
#include "platform/afx/CCreateContext.h"
#include "platform/afx/CWnd.h"
#include "platform/base/CList.h"
#include "platform/user/Accelerators.h"

class CView;
class CDocument;
class CControlBar;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    // CW_USEDEFAULT everywhere: the system places and sizes the frame.
    static const CRect rectDefault;

    CFrameWnd() = default;
    ~CFrameWnd() override;

    using CWnd::Create;
    // lpszMenuName names a RT_MENU resource (missing: no bar).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // The title is the first '\n' part of string nIDResource; the menu, icon
    // and accelerators of the same id are used when present.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // A view of pContext->m_pNewViewClass as child nID, joined to the
    // context's document (null when the class is missing or creation fails).
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // WM_INITIALUPDATE to every descendant view (hidden ones too), the first
    // view made active if none is, then shown (bMakeVisible) and titled.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // nCmdShow -1: SW_SHOW, or SW_RESTORE when minimised.
    virtual void ActivateFrame(int nCmdShow = -1);

    // ---- The active view and document ----
    CView* GetActiveView() const { return m_pViewActive; }
    // bNotify: the old view gets OnActivateView(FALSE, new, old), then the
    // new one OnActivateView(TRUE, new, old), which takes the focus.
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // This frame; an MDI frame answers its active child.
    virtual CFrameWnd* GetActiveFrame();

    // ---- Layout ----
    // Bars take their shares through WM_SIZEPARENT; the pane gets the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    CRect m_rectBorder;   // extra space kept round the pane

    // ---- Title and menu ----
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // "Document - Title" (FWS_PREFIXTITLE) or "Title - Document".
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    virtual HACCEL GetDefaultAccelerator();
    HMENU GetMenuDefault() const { return m_hMenuDefault; }

    // ---- Status text ----
    // The status bar (AFX_IDW_STATUS_BAR) when there is one.
    virtual CWnd* GetMessageBar();
    virtual void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The status-bar prompt of string nID (a command's: the part before
    // '\n'); empty when there is none. WM_SETMESSAGESTRING with an id shows it.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    // ---- Control bars ----
    // Every CControlBar whose frame this is, in the order they were made
    // (the bars add and remove themselves).
    CPtrList m_listControlBars;
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // The bar with id nID among m_listControlBars (null when none).
    CControlBar* GetControlBar(UINT nID);
    // Shows or hides pBar, then lays out again (bDelay: at the next idle).
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // Docking: defined with the dock bars (CDockBar.cpp).
    // The dock bar ids and the CBRS_ALIGN_* side each one takes.
    static constexpr DWORD dwDockBarMap[4][2] = {
        {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
        {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
        {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
        {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
    };
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);
    // The side docking allowed by EnableDocking (CBRS_ALIGN_*, CBRS_FLOAT_MULTI).
    DWORD m_dwDockStyle = 0;

    // ---- Modal state (a dialog of this frame is up) ----
    virtual void BeginModalState();
    virtual void EndModalState();
    BOOL InModalState() const { return m_cModalStack > 0; }

    // ---- Overrides ----
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    // Items without an update handler are disabled on menu updates.
    BOOL m_bAutoMenuEnable = TRUE;
    // The frame's own menu (destroyed with the frame) and accelerators.
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;

    // What OnIdleUpdateCmdUI refreshes next.
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    UINT m_nIdleFlags = 0;
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0)); }

protected:
    // Called from OnCreate with the context of the creation.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Sets the accelerators of nIDResource (missing: none).
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    // The view to activate in InitialUpdateFrame: the pane AFX_IDW_PANE_FIRST
    // (or the splitter's first pane), else the first view among the children.
    CView* FindFirstView() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    // The main window's end posts WM_QUIT and clears the application's pointer.
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    // ID_VIEW_TOOLBAR/ID_VIEW_STATUS_BAR: toggle the bar of that id, checked while it shows.
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // ID_FILE_CLOSE etc. need nothing here; ID_APP_EXIT is the application's.

    CString m_strTitle;
    UINT m_nIDResource = 0;
    BOOL m_bInRecalcLayout = FALSE;   // LoadFrame's id, for the template strings

    // Runs the update handlers of hMenu's items through this frame's route.
    void UpdateMenuCmdUI(HMENU hMenu, BOOL bDisableIfNoHndler);

private:
    CView* m_pViewActive = nullptr;
    int m_cModalStack = 0;
    // WS_DISABLED windows kept by BeginModalState (to enable them again).
    HWND* m_phWndDisable = nullptr;
    int m_nDisabled = 0;

    friend class CView;
};

// The Feature Pack's SDI frame: the same frame here.
class CFrameWndEx : public CFrameWnd {
    DECLARE_DYNCREATE(CFrameWndEx)
public:
    CFrameWndEx() = default;
};
