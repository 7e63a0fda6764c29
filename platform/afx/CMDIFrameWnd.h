#pragma once
// The multiple-document frames. CMDIFrameWnd holds the "MDICLIENT" window
// (its first child, made before any bar) in which the document frames,
// CMDIChildWnd, live. Commands go to the active child frame first (its
// active view, document, the child itself), then to the main frame and the
// application. The menu bar follows the active child's document.

#include "platform/afx/CFrameWnd.h"
#include "platform/user/Mdi.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    CMDIFrameWnd() = default;

    // Creates the MDI client; pWindowMenu is the pop-up listing the children.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, HMENU hWindowMenu);
    // The bar's pop-up whose first item is ID_WINDOW_NEW or whose text is
    // "&Window" (as MFC finds it), else null.
    HMENU GetWindowMenuPopup(HMENU hMenuBar);

    // ---- The children ----
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDICascade(int nType);
    void MDITile();
    void MDITile(int nType);
    void MDIIconArrange();
    // The old frame menu (a temporary wrapper).
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    HMENU MDISetMenu(HMENU hFrameMenu, HMENU hWindowMenu);

    HWND m_hWndMDIClient = nullptr;

    // hMenuAlt, else the active child's document menu (GetDefaultMenu), else
    // the child's shared menu, else this frame's m_hMenuDefault.
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    CFrameWnd* GetActiveFrame() override;
    // "Title - Document" for a normal active child; a maximised child's
    // name is added by the default frame procedure instead.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The application's name leads an MDI frame's caption (no FWS_PREFIXTITLE).
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowCascade();
    afx_msg void OnWindowTileHorz();
    afx_msg void OnWindowTileVert();
    afx_msg void OnWindowArrange();
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
    DECLARE_MESSAGE_MAP()
public:
    CMDIChildWnd() = default;

    // Made through WM_MDICREATE of pParentWnd's client (null: the main
    // window), with pContext reaching OnCreate.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();

    // The menu and accelerators shown while this child is active (the
    // template's: the template owns them).
    HMENU m_hMenuShared = nullptr;

    void ActivateFrame(int nCmdShow = -1) override;
    BOOL DestroyWindow() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    CWnd* GetMessageBar() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The bar for this child: bActive, its own menu, else the frame's default.
    virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
    using CFrameWnd::OnUpdateFrameMenu;

    // The framework's WM_MDIACTIVATE: the active view gets OnActivateView and
    // the frame's menu follows; a program's handler calls this first.
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);

private:
    // The extended style PreCreateWindow asked for: WM_MDICREATE carries none.
    DWORD m_dwCreateExStyle = 0;
};

// The Feature Pack frames the program may name: the same behaviour.
class CMDIFrameWndEx : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWndEx)
public:
    CMDIFrameWndEx() = default;
};

class CMDIChildWndEx : public CMDIChildWnd {
    DECLARE_DYNCREATE(CMDIChildWndEx)
public:
    CMDIChildWndEx() = default;
};
