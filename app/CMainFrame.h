#pragma once
// The program's MDI main frame: status bar, the toolbars of every working
// mode and view, the main tree bar and the two side bars; the lists of
// open dialogs, docking bars and child frames through which the broadcast
// reaches the windows; the frame menu of the working mode or the active
// view; full screen and the desktop cover (F8); device arrival and
// removal. Its commands are in CMainFrameCommands.

#include "app/CMainFrameCommands.h"
#include "app/CMorvexMainTreeBar.h"
#include "app/CMorvexToolbars.h"
#include "app/CMorvexTooltips.h"
#include "controls/base/ControlMessages.h"
#include "db/COpenDocumentSource.h"
#include "device/CHIDDeviceList.h"
#include "model/BroadcastUpdate.h"
#include "model/CMainFrameAccess.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "platform/afx/CNewMenu.h"
#include "platform/afx/CStatusBar.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "platform/base/CSyncObject.h"
#include "platform/devices/DeviceNotification.h"
#include "views/CChildFrameHost.h"
#include "views/documents/CPFL_Bar_Analysis.h"
#include "views/documents/CPFL_Bar_Properties.h"
#include "views/bars/CViewBar.h"

#include <memory>
#include <vector>

class CMorvexDocument;

// Private messages the frame handles for whoever addresses it.
inline constexpr UINT WM_RESTART_STARTUP = 0x840C;
inline constexpr UINT WM_CONTEXT_HELP = 0x840F;
inline constexpr UINT WM_TRANSFER_FINISHED = 0x84C6;

// Update codes of the shell.
inline constexpr int UPD_WORKING_MODE_CHANGED = 18;
inline constexpr int UPD_LANGUAGE_CHANGED = 19;
inline constexpr int UPD_MENU_CLOSED = 500;

// The main state of the toolbar and bar tables: no document.
inline constexpr DWORD MainStateKind = 1;
inline constexpr DWORD MainStateView = 0x20000000;

class CMainFrame : public CNewFrame<CMDIFrameWnd>,
                   public CMainFrameAccess,
                   public CChildFrameHost,
                   public CBroadcastReceiver,
                   public COpenDocumentSource {
    DECLARE_DYNAMIC(CMainFrame)
    DECLARE_MESSAGE_MAP()
public:
    CMainFrame();
    ~CMainFrame() override;

    // The process-wide main frame (set in OnCreate), or null.
    static CMainFrame* GetMainFrame();

    // ---- Menus ----
    void LoadFrameMenu(UINT nMenuId, BOOL bForce) override;
    void SetCurrentMenuId(UINT nMenuId) override;
    UINT GetCurrentMenuId() const { return m_nCurrentMenuId; }
    void RestoreMainMenu() override;
    int TrackContextMenu(int nIndex, UINT nFlags, int x, int y, CWnd* pOwner) override;
    UINT GetViewMenuId(ULONGLONG nDocumentKind, ULONGLONG nViewType) const override;
    UINT GetViewToolbarId(ULONGLONG nDocumentKind, ULONGLONG nViewType) const override;
    void UpdateTitle() override;
    void ReloadContextMenus() override;
    void ReloadStatusBar() override;
    CNewMenu* GetContextMenu(int nMode) const;   // mode 1, 2 or 4
    CNewMenu* GetFrameMenu() const { return m_pFrameMenu; }

    // ---- Dialogs, bars, child frames ----
    void AddDialog(CWnd* pDialog);
    void RemoveDialog(CWnd* pDialog);
    int GetDialogCount() const { return static_cast<int>(m_dialogs.size()); }
    CWnd* GetDialog(int n) const;
    CWnd* FindDialogUnderCursor() const;
    CControlBar* FindControlBarUnderCursor() const;
    void UpdateAllBars(int nCode) override;
    BOOL IsCursorOverMainFrameBars() const override;
    void RelayKeyToToolbars(MSG* pMsg) override;
    void ShowControlBarsForState(ULONGLONG nDocumentKind, ULONGLONG nViewType) override;
    void ShowControlBarsForState(int nDocumentKind, int nReserved1, int nViewType, int nReserved2) override;

    void AddChildFrame(CMDIChildWnd* pFrame) override;
    void RemoveChildFrame(CMDIChildWnd* pFrame) override;
    int GetChildFrameCount() const override { return static_cast<int>(m_childFrames.size()); }
    CMutex* GetCommunicationMutex() override { return &m_communicationMutex; }
    CMDIChildWnd* GetChildFrame(int n) const;
    BOOL IsChildFrame(const CWnd* pWnd) const;
    void ShowHiddenChildFrames();
    BOOL IsAnyPersonalFileModified() const override;
    void SaveModifiedPersonalFiles() override;
    void CloseAllDocuments() override;
    void ShowToolbar(UINT nResourceId, int nState) override;
    BOOL IsToolbarVisible(UINT nResourceId) const override;
    BOOL RunMainFrameCommand(UINT nId) override;
    BOOL IsChildFrameOpen(const CMDIChildWnd* pFrame) const override;

    void AddOpenDocument() override { ++m_nOpenDocuments; }
    void ReleaseOpenDocument() override;
    int GetOpenDocumentCount() const { return m_nOpenDocuments; }

    // ---- Trees ----
    CMorvexTreeCtrl* GetMorvexTree();
    CMorvexTreeCtrl* GetPersonalDirectoriesTree();
    CMorvexTreeCtrl* GetRaceDirectoriesTree();
    void RefillMorvexTree() override;
    void RefillPersonalDirectoriesTree() override;
    CTreeCtrl* GetPersonalDirectoriesTreeCtrl() override;
    void RefillRaceDirectoriesTree() override;
    CTreeCtrl* GetRaceDirectoriesTreeCtrl() override;
    void RefillActivityDirectoriesTree();
    void FillTablesTree();
    void DeleteMorvexTreeItem(HTREEITEM hItem) override;
    CMorvexMainTreeBar& GetMainTreeBar() { return m_mainTreeBar; }

    // ---- Broadcast ----
    void BroadcastToObjectTree(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                               INT_PTR nValue5);
    // The main frame's own reaction (the broadcast's last receiver on the
    // main frame side).
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnFrameUpdate(int nCode, INT_PTR pData);

    // ---- Toolbars ----
    CMorvexToolbars& GetToolbars() { return m_toolbars; }
    CMorvexTooltips& GetTooltips() { return m_tooltips; }
    void ShowToolbarsForState(DWORD dwKind, DWORD dwKind2, DWORD dwView, DWORD dwView2, BOOL bShow,
                              BOOL bMainOnly) override;
    // The model's form: kind, second kind, view, second view, (unused), show, main only.
    void ShowToolbarsForState(DWORD dwKind, int nKind2, DWORD dwView, DWORD dwView2, CWnd* pUnused, BOOL bShow,
                              int nMainOnly) override;

    // ---- Screen states ----
    // What the model calls full screen is the desktop cover (F8): a mode
    // change leaves it first. The 2509 state is IsFullScreenMode.
    CMorvexCldFrm* GetActiveChildFrame() const override;
    CMorvexObj* GetActiveFileObject() const override;
    CMorvexObj* GetActivePerson() const override;
    CMorvexObj* GetCurrentFilesObject() const override { return m_pCurrentFilesObject; }
    void SetCurrentFilesObject(CMorvexObj* pFilesObject) { m_pCurrentFilesObject = pFilesObject; }
    BOOL IsFullScreen() const override { return IsDesktopCovered(); }
    CWnd* FindToolbarUnderCursor() const override;
    void ToggleFullScreen() override { ToggleDesktopCover(); }
    void TakeKeyboardForMenu(HWND hFocused) override;
    BOOL IsFullScreenMode() const { return m_bFullScreen; }
    void ToggleDesktopCover();
    BOOL IsDesktopCovered() const;
    BOOL GetDesktopCover(CRect& rcCover) const override;

    // ---- Start-up ----
    void SetStartupComplete(BOOL bComplete) { m_bStartupComplete = bComplete; }
    BOOL IsStartupComplete() const { return m_bStartupComplete; }

    // ---- Devices ----
    CHIDDeviceList& GetHidDevices() { return m_hidDevices; }

    // ---- Lists of the commands ----
    CMorvexObj* m_pCurrentFilesObject = nullptr;   // not owned
    CStringArray m_raceFiles;
    CStringArray m_transferredFiles;
    // The personal files the monitor command creates while it runs.
    std::unique_ptr<std::vector<CString>> m_pPersonList;

    CWnd* GetMainFrameWnd() override { return this; }
    std::vector<CString> GetOpenFilePaths() const override;

    CStatusBar m_wndStatusBar;
    CMorvexMainTreeBar m_mainTreeBar;
    CPFL_Bar_Properties m_propertiesBar;
    CPFL_Bar_Analysis m_analysesBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
    // The window that had the keyboard before TakeKeyboardForMenu.
    HWND m_hWndBeforeMenu = nullptr;
    afx_msg BOOL OnDeviceChange(UINT nEventType, DWORD_PTR dwData);
    afx_msg LRESULT OnRestartStartup(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnContextHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeLanguage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditZones(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCloseApplication(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTransferFinished(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    // Working modes, screen states, bars (the frame's own commands).
    afx_msg void OnWorkingMode(UINT nId);
    afx_msg void OnUpdateWorkingMode(CCmdUI* pCmdUI);
    afx_msg void OnFullScreen();
    afx_msg void OnUpdateFullScreen(CCmdUI* pCmdUI);
    afx_msg void OnToggleBar(UINT nId);
    afx_msg void OnUpdateToggleBar(CCmdUI* pCmdUI);
    afx_msg void OnToggleMainToolbar();
    afx_msg void OnUpdateToggleMainToolbar(CCmdUI* pCmdUI);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void CreateSharedFonts();
    void LoadSharedBitmaps();
    // The dialog grids' row-state pictures (RowStateBitmaps).
    void LoadRowStateBitmaps();
    // Loads the bitmaps of the ids; the colour of each one's top-left pixel
    // becomes the button face.
    void LoadBitmapsOnFace(CBitmap* pBitmaps, const UINT* pIds, size_t nCount);
    void CreateContextMenus();
    void DockBarBeside(CControlBar* pBar, CControlBar* pNeighbour);
    void RegisterDeviceNotifications();
    // One class's registration for this window; null (and the last error
    // set) when it fails.
    virtual HDEVNOTIFY RegisterDeviceClass(const DEVICE_GUID& classGuid);
    void ShowToolbarsForActiveView();
    CViewBar* BarOfCommand(UINT nId);
    void UninstallFrom();
    // The idle message of the current language in the message pane.
    void ShowIdleMessage();

private:
    CMorvexToolbars m_toolbars;
    CMorvexTooltips m_tooltips;
    CMainFrameCommands m_commands;
    std::vector<CWnd*> m_dialogs;
    std::vector<CControlBar*> m_bars;     // tree bar, properties bar, analyses bar
    CHIDDeviceList m_hidDevices;
    // Held by a device dialog while it opens a device.
    CMutex m_communicationMutex;
    std::vector<CMDIChildWnd*> m_childFrames;
    std::vector<CMDIChildWnd*> m_shownChildFrames;
    CNewMenu* m_pFrameMenu = nullptr;     // owned while no child frame has it
    CNewMenu* m_contextMenus[3] = {};     // modes 1, 2, 4
    UINT m_nCurrentMenuId = static_cast<UINT>(-1);
    BOOL m_bFullScreen = FALSE;
    BOOL m_bWasMaximised = TRUE;
    BOOL m_bStartupComplete = FALSE;
    BOOL m_bMenuHandedToChild = FALSE;    // the frame menu belongs to a document
    int m_nOpenDocuments = 0;
    BOOL m_bStatusBarWasVisible = FALSE;
    WINDOWPLACEMENT m_coverPlacement{};
    CRect m_rcCover;
    UINT m_nQueryCancelAutoPlay = 0;
    UINT m_nIQueryCancelAutoPlay = 0;
    std::vector<HDEVNOTIFY> m_deviceNotifications;
};
