#include "platform/afx/CCmdTarget.h"

#include "platform/afx/CMenu.h"
#include "platform/afx/CNewMenu.h"
#include "platform/afx/CWnd.h"
#include "platform/base/UiServices.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxKindEnd, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                            UINT nID)
{
    for (; lpEntry->nKind != AfxKindEnd; ++lpEntry) {
        if (lpEntry->nKind == AfxKindRegistered) {
            if (lpEntry->pRegistered != nullptr && *lpEntry->pRegistered == nMsg && nMsg != 0)
                return lpEntry;
            continue;
        }
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID &&
            nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

namespace {

// The command entry of the first map in the chain from first whose first
// match is one; null when none is.
const AFX_MSGMAP_ENTRY* SearchCommandEntry(const AFX_MSGMAP* first, UINT nMsg, UINT code, UINT nID)
{
    for (const AFX_MSGMAP* map = first; map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(map->lpEntries, nMsg, code, nID);
        if (entry != nullptr && entry->nKind == AfxKindCommand)
            return entry;
    }
    return nullptr;
}

// The maps are fixed tables, so what a search found holds for good: each
// idle pass asks the state of every bar's command down the frame, its
// view, document and the application, each a walk of its maps. A
// registered entry matches only a registered message (0xC000 and above),
// whose number is read from a variable: those are searched each time.
struct CommandKey {
    const AFX_MSGMAP* map;
    UINT nMsg;
    UINT code;
    UINT nID;
    bool operator==(const CommandKey&) const = default;
};
struct CommandKeyHash {
    std::size_t operator()(const CommandKey& k) const noexcept
    {
        const std::size_t words = (static_cast<std::size_t>(k.nMsg) << 48) ^ (static_cast<std::size_t>(k.code) << 32) ^ k.nID;
        return std::hash<const void*>()(k.map) ^ (words * 0x9E3779B97F4A7C15ull);
    }
};

const AFX_MSGMAP_ENTRY* FindCommandEntry(const AFX_MSGMAP* map, UINT nMsg, UINT code, UINT nID)
{
    if (nMsg >= 0xC000)
        return SearchCommandEntry(map, nMsg, code, nID);
    thread_local std::unordered_map<CommandKey, const AFX_MSGMAP_ENTRY*, CommandKeyHash> found;
    const auto [it, added] = found.try_emplace(CommandKey{map, nMsg, code, nID}, nullptr);
    if (added)
        it->second = SearchCommandEntry(map, nMsg, code, nID);
    return it->second;
}

}  // namespace

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // WM_COMMAND codes and notifications come as MAKELONG(code, message);
    // update requests keep their own code.
    UINT nMsg = 0;
    UINT code = static_cast<UINT>(nCode);
    if (nCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(static_cast<DWORD>(nCode));
        code = LOWORD(static_cast<DWORD>(nCode));
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    const AFX_MSGMAP_ENTRY* entry = FindCommandEntry(GetMessageMap(), nMsg, code, nID);
    if (entry == nullptr)
        return FALSE;
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = entry;
        return TRUE;
    }
    AFX_CALL call;
    call.nID = nID;
    call.nCode = code;
    call.pExtra = pExtra;
    entry->pfn(this, 0, 0, call);
    return call.bHandled;
}

void CCmdTarget::BeginWaitCursor()
{
    ++m_nWaitCursorCount;
    AfxGetUiServices().BeginWaitCursor();
}

void CCmdTarget::EndWaitCursor()
{
    if (m_nWaitCursorCount == 0)
        return;
    --m_nWaitCursorCount;
    AfxGetUiServices().EndWaitCursor();
}

void CCmdTarget::RestoreWaitCursor()
{
    // A message box may have put the arrow back: show the wait cursor again.
    if (m_nWaitCursorCount > 0) {
        AfxGetUiServices().EndWaitCursor();
        AfxGetUiServices().BeginWaitCursor();
    }
}

// ---- CCmdUI ----

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;   // a pop-up's own item is not changed through its first command
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        return;
    }
    if (m_pOther == nullptr || m_pOther->m_hWnd == nullptr)
        return;
    HWND hWnd = m_pOther->m_hWnd;
    // Disabling the focus window would leave the keyboard nowhere: move the
    // focus on to the next control first.
    if (!bOn && ::GetFocus() == hWnd) {
        HWND hParent = ::GetParent(hWnd);
        if (hParent != nullptr) {
            HWND next = ::GetNextDlgTabItem(hParent, hWnd, FALSE);
            if (next != nullptr && next != hWnd)
                ::SetFocus(next);
        }
    }
    ::EnableWindow(hWnd, bOn);
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu == nullptr)
            ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    if (m_pOther == nullptr || m_pOther->m_hWnd == nullptr)
        return;
    // Only buttons show a check.
    if ((::SendMessage(m_pOther->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0)
        ::SendMessage(m_pOther->m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        // A bullet in place of the tick: the item becomes a radio item.
        MENUITEMINFO mi{};
        mi.cbSize = sizeof(mi);
        mi.fMask = MIIM_FTYPE;
        if (::GetMenuItemInfo(m_pMenu->m_hMenu, m_nIndex, TRUE, &mi)) {
            mi.fType = bOn ? (mi.fType | MFT_RADIOCHECK) : (mi.fType & ~MFT_RADIOCHECK);
            ::SetMenuItemInfo(m_pMenu->m_hMenu, m_nIndex, TRUE, &mi);
        }
        ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr || lpszText == nullptr)
            return;
        // The kit's owner-drawn items keep their text in their own data.
        if (CNewMenu::SetItemText(m_pMenu->m_hMenu, m_nIndex, lpszText))
            return;
        // The item keeps its state; only the text changes.
        const UINT state = ::GetMenuState(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION) &
                           (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK);
        ::ModifyMenu(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
        return;
    }
    if (m_pOther == nullptr || m_pOther->m_hWnd == nullptr || lpszText == nullptr)
        return;
    // An unchanged text is not set again: no flicker, no change notification.
    CString current;
    m_pOther->GetWindowText(current);
    if (current != lpszText)
        ::SetWindowText(m_pOther->m_hWnd, lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;   // separators and invalid ids are left alone
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        // A command with a handler but no update handler stays enabled.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bResult;
}

void CTestCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}

void CTestCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
}

void CTestCmdUI::SetRadio(BOOL bOn)
{
    m_nCheck = bOn ? 1 : 0;
}

void CTestCmdUI::SetText(LPCTSTR)
{
}
