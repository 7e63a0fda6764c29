#pragma once
// What the documents, child frames and bars of the person and race files
// ask of the main frame. The main frame installs itself when it is created
// and removes itself when it is destroyed; without one (tests of a lone
// frame) the callers skip the step.

#include "platform/base/WinTypes.h"
#include "platform/gdi/CRect.h"
#include "platform/user/UserTypes.h"

class CWnd;
class CMDIChildWnd;
class CTreeCtrl;

class CChildFrameHost {
public:
    virtual ~CChildFrameHost() = default;

    // The open person-file and race child frames, in the order opened.
    virtual void AddChildFrame(CMDIChildWnd* pFrame) = 0;
    virtual void RemoveChildFrame(CMDIChildWnd* pFrame) = 0;
    virtual int GetChildFrameCount() const = 0;

    // The open-document counter: raised by every document's constructor,
    // lowered by the person-file and race documents' destructors.
    virtual void AddOpenDocument() = 0;
    virtual void ReleaseOpenDocument() = 0;
    // Back to the working mode's main menu and toolbars once no document
    // is open any more.
    virtual void RestoreMainMenu() = 0;

    // The menu of the active child's view (the frame records its id).
    virtual void SetCurrentMenuId(UINT nMenuId) = 0;
    virtual void LoadFrameMenu(UINT nMenuId, BOOL bForce) = 0;
    virtual UINT GetViewMenuId(ULONGLONG nDocumentKind, ULONGLONG nViewType) const = 0;
    virtual UINT GetViewToolbarId(ULONGLONG nDocumentKind, ULONGLONG nViewType) const = 0;
    // The toolbars of a state: document kinds, view types, show, main only.
    virtual void ShowToolbarsForState(DWORD dwKind, DWORD dwKind2, DWORD dwView, DWORD dwView2, BOOL bShow,
                                      BOOL bMainOnly) = 0;

    // Sub-menu nIndex of the working mode's context menu; -1 shows nothing
    // and answers -1.
    virtual int TrackContextMenu(int nIndex, UINT nFlags, int x, int y, CWnd* pOwner) = 0;
    // The docking bars of the main frame for a document kind and view type.
    virtual void ShowControlBarsForState(ULONGLONG nDocumentKind, ULONGLONG nViewType) = 0;

    // TRUE while the desktop cover (F8) is on; then rcCover holds the
    // covering rectangle, the largest size a frame may take.
    virtual BOOL GetDesktopCover(CRect& rcCover) const = 0;

    // The main frame's window.
    virtual CWnd* GetMainFrameWnd() = 0;

    // The personal directories tree of the main tree bar: refilled from the
    // object tree; null without one.
    virtual void RefillPersonalDirectoriesTree() {}
    virtual CTreeCtrl* GetPersonalDirectoriesTreeCtrl() { return nullptr; }
    // The same for the race directories tree.
    virtual void RefillRaceDirectoriesTree() {}
    virtual CTreeCtrl* GetRaceDirectoriesTreeCtrl() { return nullptr; }
    // TRUE while the cursor lies over a docking bar or a toolbar of the
    // main frame; the code goes to every docking bar.
    virtual BOOL IsCursorOverMainFrameBars() const { return FALSE; }
    virtual void UpdateAllBars(int nCode) {}
    // Offers a key message to every toolbar of the main frame.
    virtual void RelayKeyToToolbars(MSG* pMsg) {}
    // A toolbar of the main frame by its resource id: nState -1 toggles,
    // 0 hides, 1 shows.
    virtual void ShowToolbar(UINT nResourceId, int nState) {}
    virtual BOOL IsToolbarVisible(UINT nResourceId) const { return FALSE; }
    // The files of the open personal-file frames that hold unsaved changes.
    virtual BOOL IsAnyPersonalFileModified() const { return FALSE; }
    virtual void SaveModifiedPersonalFiles() {}
    // Closes every open document without asking first.
    virtual void CloseAllDocuments() {}
    // Runs the main frame's own handler of a command (not the active
    // page's); FALSE when it has none.
    virtual BOOL RunMainFrameCommand(UINT nId) { return FALSE; }
    // TRUE while the frame is one of the open child frames (compared by
    // address only: a closed frame's pointer is not touched).
    virtual BOOL IsChildFrameOpen(const CMDIChildWnd* pFrame) const { return FALSE; }

    static CChildFrameHost* Get();
    // Installs (null removes); returns the previous one.
    static CChildFrameHost* Set(CChildFrameHost* pHost);
};
