#pragma once
// Menus: menu objects (bars and pop-ups with string, separator, owner-draw
// and bitmap items), menus loaded from MENU/MENUEX resources, and the menu
// bar a top-level window shows in its non-client area. Opening pop-ups
// (from the bar, TrackPopupMenu) is the menu loop's work.

#include "platform/base/ResourceFormats.h"   // MF_GRAYED.. MF_HELP, MFT_*, MFS_*
#include "platform/user/UserTypes.h"

// The MF_* flags beyond the resource ones.
constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_USECHECKBITMAPS = 0x0200;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
constexpr DWORD MFT_BITMAP = 0x00000004;
constexpr DWORD MFT_OWNERDRAW = 0x00000100;
constexpr DWORD MFS_UNCHECKED = 0x00000000;
constexpr DWORD MFS_UNHILITE = 0x00000000;

// WM_MENUCHAR's answer (HIWORD).
constexpr UINT MNC_IGNORE = 0;
constexpr UINT MNC_CLOSE = 1;
constexpr UINT MNC_EXECUTE = 2;
constexpr UINT MNC_SELECT = 3;

// GetMenuDefaultItem's flags.
constexpr UINT GMDI_USEDISABLED = 0x0001;
constexpr UINT GMDI_GOINTOPOPUPS = 0x0002;

// MENUITEMINFO::fMask.
enum : UINT {
    MIIM_STATE = 0x0001,
    MIIM_ID = 0x0002,
    MIIM_SUBMENU = 0x0004,
    MIIM_CHECKMARKS = 0x0008,
    MIIM_TYPE = 0x0010,
    MIIM_DATA = 0x0020,
    MIIM_STRING = 0x0040,
    MIIM_BITMAP = 0x0080,
    MIIM_FTYPE = 0x0100,
};

struct MENUITEMINFOA {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};
using MENUITEMINFO = MENUITEMINFOA;
using LPMENUITEMINFO = MENUITEMINFO*;
using LPCMENUITEMINFO = const MENUITEMINFO*;

// ---- Menu objects ----
HMENU CreateMenu();        // a bar
HMENU CreatePopupMenu();
// Destroys the menu and its pop-ups (recursively); a menu set on a window
// must be taken off first.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
// The module's RT_MENU resource (MENU or MENUEX), as FindResource finds it.
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
// The bytes of an RT_MENU resource (as LockResource gives them).
HMENU LoadMenuIndirect(const void* lpMenuTemplate);

// uIDNewItem is the command id, or the pop-up's HMENU with MF_POPUP.
// lpNewItem is the text (MF_STRING), the item data (MF_OWNERDRAW) or an
// HBITMAP (MF_BITMAP).
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// RemoveMenu keeps a pop-up alive; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL InsertMenuItem(HMENU hMenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmi);
BOOL GetMenuItemInfo(HMENU hMenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii);
BOOL SetMenuItemInfo(HMENU hMenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmii);

int GetMenuItemCount(HMENU hMenu);
// -1 for a pop-up, 0 for a separator.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
// MF_* state bits (MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP with the
// item count in the high byte...), or (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// These return the previous state, or (DWORD)-1 / (UINT)-1 without the item.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
BOOL CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags);
BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);
BOOL SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked, HBITMAP hBitmapChecked);
// The item's rectangle in screen coordinates (bar items once laid out).
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);

// ---- The window's menu bar ----
// A top-level window shows hMenu as its bar (the non-client area grows by
// the bar's height; the client shrinks). The window does not own it: the
// old menu is neither destroyed nor changed. Null removes the bar.
BOOL SetMenu(HWND hWnd, HMENU hMenu);
HMENU GetMenu(HWND hWnd);
// Lays the bar out again and repaints it (after its items changed).
BOOL DrawMenuBar(HWND hWnd);
// The window's system menu (a copy the window owns with bRevert FALSE;
// bRevert TRUE drops the copy and returns null).
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);

// ---- Pop-up menus ----
// TrackPopupMenu flags.
enum : UINT {
    TPM_LEFTBUTTON = 0x0000,
    TPM_RIGHTBUTTON = 0x0002,
    TPM_LEFTALIGN = 0x0000,
    TPM_CENTERALIGN = 0x0004,
    TPM_RIGHTALIGN = 0x0008,
    TPM_TOPALIGN = 0x0000,
    TPM_VCENTERALIGN = 0x0010,
    TPM_BOTTOMALIGN = 0x0020,
    TPM_HORIZONTAL = 0x0000,
    TPM_VERTICAL = 0x0040,
    TPM_NONOTIFY = 0x0080,
    TPM_RETURNCMD = 0x0100,
    TPM_RECURSE = 0x0001,
    TPM_NOANIMATION = 0x4000,
};

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;   // screen rectangle the menu must not cover
};
using LPTPMPARAMS = TPMPARAMS*;

// Shows the pop-up at (x, y) (screen) and runs the menu loop until an item
// is chosen or the menu is dismissed. The owner gets WM_ENTERMENULOOP
// (TRUE), WM_INITMENUPOPUP for each pop-up as it opens, WM_MENUSELECT,
// WM_MEASUREITEM/WM_DRAWITEM for owner-drawn items, WM_MENUCHAR and
// WM_EXITMENULOOP. With TPM_RETURNCMD the chosen id is returned (0 for
// none) and nothing is posted; else WM_COMMAND is posted to the owner and
// the result is nonzero on success.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);
// Ends the menu loop running for the thread (the pop-up closes, nothing is chosen).
BOOL EndMenu();

// Sent to the owner as a pop-up closes (wParam the pop-up, lParam 0 or MF_SYSMENU).
constexpr UINT WM_UNINITMENUPOPUP = 0x0125;
// To a pop-up menu window ("#32768"): the menu it shows.
constexpr UINT MN_GETHMENU = 0x01E1;

namespace user {

// The class of the pop-up menu windows.
inline constexpr const char* kPopupMenuClass = "#32768";
// How long the mouse rests on a sub-menu item before it opens (the
// message clock's milliseconds).
inline constexpr UINT kMenuShowDelay = 400;

// The bar's pop-ups go through the same menu loop as TrackPopupMenu: it is
// installed as the bar's handler at start-up; a test that replaced the
// handler puts it back with this.
void InstallPopupMenuLoop();
// While the loop runs: the pop-up window at depth (0 the first), or null.
HWND GetPopupMenuWindow(int depth);
// The screen rectangle of item pos of a pop-up shown now (FALSE when the
// pop-up is not open).
BOOL GetPopupMenuItemRect(HMENU hMenu, UINT pos, LPRECT lprcItem);

}  // namespace user
