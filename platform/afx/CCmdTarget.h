#pragma once
// The root of everything that takes commands: the message-map walk for
// commands, command-UI updates and notifications, and CCmdUI, which an
// update handler uses to set a command's look on whatever shows it.

#include "platform/afx/AfxMsgMap.h"
#include "platform/base/CObject.h"

class CWnd;
class CMenu;

// OnCmdMsg's question "is there a handler?": filled instead of calling it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // nCode: CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra = CCmdUI*), or
    // MAKELONG(notification, WM_NOTIFY / WM_REFLECT_BASE + message).
    // TRUE when a handler took it (an _EX handler may decline).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor through the user-interface services.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

private:
    int m_nWaitCursorCount = 0;
};

// The first entry of the chain from lpEntry on that matches; nCode and nID
// are ignored for window messages (nKind AfxKindWindow) whose entries have
// them 0. Registered-message entries match their registered number.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                            UINT nID);

// One command's state as its update handler sets it. The framework fills
// m_nID and the thing that shows the command (m_pOther: a control or a bar
// window), then calls DoUpdate. Toolbars and menus derive their own.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // The handler wants the next target in the route asked as well.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's handler; without one, disables the command when
    // bDisableIfNoHndler. TRUE when a handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    // Set when the command is a menu item: Enable/SetCheck/SetRadio/SetText
    // then change that item (m_nIndex is its position in m_pMenu).
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// Records what a handler set, without showing it anywhere: OnCommand asks it
// whether a menu or accelerator command is enabled before running it.
class CTestCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    BOOL m_bEnabled = TRUE;
    int m_nCheck = -1;   // -1: not set
};
