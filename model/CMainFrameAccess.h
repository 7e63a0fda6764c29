#pragma once
// What code below the window layer asks of the main frame. The main frame
// installs itself at creation and removes itself when it is destroyed;
// until then (and in tests without one) there is no frame to ask, and the
// callers skip the step.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMutex;
class CWnd;
class CMorvexCldFrm;
class CMorvexObj;

class CMainFrameAccess {
public:
    virtual ~CMainFrameAccess() = default;

    // Empties the configuration tree view and fills it from the configuration root.
    virtual void RefillMorvexTree() = 0;
    // Deletes one item of the configuration tree view.
    virtual void DeleteMorvexTreeItem(HTREEITEM hItem) = 0;
    // Rebuilds the caption from the current sub-device.
    virtual void UpdateTitle() = 0;
    virtual int GetChildFrameCount() const = 0;
    // Replaces the frame menu unless the id is current and bForce is off.
    virtual void LoadFrameMenu(UINT nMenuId, BOOL bForce) = 0;
    virtual void ReloadContextMenus() = 0;
    // The status bar's indicators and idle message read again from the
    // resources, after a language switch.
    virtual void ReloadStatusBar() {}
    // Opens sub-menu nIndex of the working mode's context menu at a screen
    // point (TPM_* flags); pOwner takes the command, the main frame when
    // null. -1 shows nothing and answers -1.
    virtual int TrackContextMenu(int nIndex, UINT nFlags, int x, int y, CWnd* pOwner) = 0;
    virtual void ShowControlBarsForState(int nDocumentKind, int nReserved1, int nViewType, int nReserved2) = 0;
    // The toolbars shown for a working-mode mask, document kind and view type.
    virtual void ShowToolbarsForState(DWORD dwModeMask, int nDocumentKind, DWORD dwViewType, DWORD dwFlags,
                                      CWnd* pChildFrame, BOOL bShow, int nFurther) = 0;
    virtual BOOL IsFullScreen() const = 0;
    // The shown toolbar that holds the mouse cursor, or null.
    virtual CWnd* FindToolbarUnderCursor() const { return nullptr; }
    virtual void ToggleFullScreen() = 0;
    // Alt in a window of its own without a menu (a floating side pane): the
    // main frame takes the keyboard so the menu keys reach its menu, and
    // gives it back to hFocused when the menu closes.
    virtual void TakeKeyboardForMenu(HWND hFocused) {}

    // The data context of the content providers. The active MDI child when
    // it is a person-file frame, else null; that frame's file object and
    // current person (null without a frame or a person). A frame without
    // person-file frames answers null.
    virtual CMorvexCldFrm* GetActiveChildFrame() const { return nullptr; }
    virtual CMorvexObj* GetActiveFileObject() const { return nullptr; }
    virtual CMorvexObj* GetActivePerson() const { return nullptr; }
    // The files object the main frame itself holds (null when none): what
    // the providers read when no person-file frame is active.
    virtual CMorvexObj* GetCurrentFilesObject() const { return nullptr; }

    // The communication mutex every device dialog passes when it opens a
    // device (null in a frame that has none).
    virtual CMutex* GetCommunicationMutex() { return nullptr; }

    // The installed main frame, or null.
    static CMainFrameAccess* Get();
    // Installs (or with null removes) the main frame; returns the previous one.
    static CMainFrameAccess* Set(CMainFrameAccess* pAccess);
};
