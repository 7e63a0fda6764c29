#pragma once
// Inside the window manager: the menu bar's share of the non-client work
// (Windows.cpp calls these) and the seam through which the bar hands a
// pop-up to the menu loop.

#include "platform/user/UserTypes.h"

namespace user::detail {

// ---- The menu loop's seam ----
// Runs the pop-up of bar item itemPos (or the system menu, kMenuLoopSystem)
// for owner, its top-left corner at screen; the handler sends the pop-up's
// messages and posts the chosen command itself. False when nothing opened.
// Without a handler the bar opens nothing.
inline constexpr UINT kMenuLoopFromBar = 0x0001;
inline constexpr UINT kMenuLoopByKeyboard = 0x0002;
inline constexpr UINT kMenuLoopSystem = 0x0004;
using MenuLoopHandler = bool (*)(HWND owner, HMENU popup, int itemPos, POINT screen, UINT flags);
void SetMenuLoopHandler(MenuLoopHandler handler);
MenuLoopHandler GetMenuLoopHandler();

// ---- The bar in the non-client area (Menus.cpp) ----
// Lays the bar's items out for a bar barWidth pixels wide and returns its
// height (rows of SM_CYMENU); 0 for a null or dead menu.
int LayOutMenuBar(HMENU menu, int barWidth);
// The height of the last layout (0 before any).
int MenuBarHeight(HMENU menu);
// Draws the bar into a window DC; bar is in window coordinates.
void DrawMenuBarInto(HWND hwnd, HMENU menu, HDC windowDC, const RECT& bar);
// Where the window's bar lies in window coordinates (empty without one).
// Windows.cpp answers it from the frame metrics.
RECT MenuBarRectOf(HWND hwnd);
// DefWindowProc's share: presses on HTMENU, WM_SYSCHAR, SC_KEYMENU and the
// Alt/F10 keys. True when it handled the message and set *result.
bool DefMenuBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Before a message reaches its window: true when the bar being tracked
// (a held press, or keyboard mode) took it.
bool MenuBarTrackFilter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The menu loop moved to another bar pop-up: the bar highlights that item
// (no WM_MENUSELECT; the loop sends its own).
void SetMenuBarTrackedItem(HWND hwnd, int pos);
// DestroyWindow's last step for a top-level window: its menu goes with it.
void DestroyWindowMenu(HWND hwnd, HMENU menu);

}  // namespace user::detail
