#pragma once
// The standard and common control classes and the pieces of the classic
// light look they share. Internal to platform/user: code
// above uses the window calls and ControlTypes.h.

#include "platform/user/ScrollBars.h"
#include "platform/user/UserTypes.h"
#include "platform/user/Windows.h"

class CDC;

namespace user::controls {

// Registers every standard class once; CreateWindowEx calls it the first
// time it meets a class name it does not know. Safe to call again.
void RegisterStandardControlClasses();

// Each control file registers its own class (called by the above).
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterEditClass();
void RegisterListBoxClass();      // "ListBox" and the drop-down list "ComboLBox"
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterTreeViewClass();
void RegisterListViewClass();     // with the header "SysHeader32"
void RegisterTabControlClass();
void RegisterRangeControlClasses();  // track bar, up-down, progress bar
void RegisterDateTimeClasses();   // date-time picker and month calendar
void RegisterToolTipClass();
void RegisterMdiClientClass();   // "MDICLIENT" (platform/user/MdiClient.cpp)

// Registers one control class whose window bytes hold a pointer to the
// control's state (see ControlState). Refused quietly when it is already there.
void RegisterControlClass(const char* className, WNDPROC proc, UINT style = CS_DBLCLKS, HCURSOR cursor = nullptr);
// Counts proc among the standard classes' (user::IsStandardClassProc);
// RegisterControlClass does it for its classes.
void NoteStandardClassProc(WNDPROC proc);

// ---- Per-window state ----
// A control keeps its state behind the pointer in its window bytes: made at
// WM_NCCREATE, freed at WM_NCDESTROY, null outside that span.
template <class T>
T* ControlState(HWND hwnd)
{
    return reinterpret_cast<T*>(GetWindowLongPtr(hwnd, 0));
}

inline void SetControlState(HWND hwnd, void* state)
{
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
}

// WM_NCCREATE (a new T) and WM_NCDESTROY (the T deleted) for a control whose
// state frees itself; both then go on to DefWindowProc. True when the message
// was one of them; *result is the answer.
template <class T>
bool HandleStateLifetime(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NCCREATE) {
        SetControlState(hwnd, new T);
    } else if (message == WM_NCDESTROY) {
        delete ControlState<T>(hwnd);
        SetControlState(hwnd, nullptr);
    } else {
        return false;
    }
    *result = DefWindowProc(hwnd, message, wParam, lParam);
    return true;
}

// ---- The classic look ----
// Raised edge (buttons): highlight/3D light top-left, 3D dark shadow and
// shadow bottom-right. Returns the rectangle inside the edge.
RECT DrawRaisedEdge(CDC& dc, const RECT& r);
// Pressed edge (a push button held down): a shadow frame, then a black one.
RECT DrawPressedEdge(CDC& dc, const RECT& r);
// Sunken edge (edits, check boxes, SS_SUNKEN): shadow/dark shadow top-left,
// highlight/3D light bottom-right. Returns the rectangle inside the edge.
RECT DrawSunkenEdge(CDC& dc, const RECT& r);
// Etched line frame (group boxes, SS_ETCHEDFRAME): shadow over highlight.
void DrawEtchedFrame(CDC& dc, const RECT& r);
// A small solid triangle centred in r (scroll-bar, up-down and combo
// arrows, tree buttons); its size follows the smaller side of r.
enum class ArrowDirection { Up, Down, Left, Right };
void DrawArrow(CDC& dc, const RECT& r, ArrowDirection direction, COLORREF color);
// A push-button face with an arrow: raised, or flat with the arrow one
// pixel down and right while pressed; grey embossed arrow when disabled.
void DrawArrowButton(CDC& dc, const RECT& r, ArrowDirection direction, bool pressed, bool enabled);
// The dotted focus rectangle.
void DrawFocusFrame(CDC& dc, const RECT& r);
// Text in the current font: embossed (highlight under 3D shadow) when
// disabled; `format` takes DT_* flags.
void DrawControlText(CDC& dc, const char* text, int length, RECT r, UINT format, bool enabled,
                     COLORREF color);

// The brush and colours a control paints with: WM_CTLCOLOR* to the parent
// (the parent's answer sets the DC colours), else the dialog face.
HBRUSH ControlColorBrush(HWND control, HDC hdc, UINT ctlColorMessage);

// The font a control draws with: the one set by WM_SETFONT, else the
// system's GUI font.
HFONT ControlFont(HFONT set);

// WM_COMMAND from a control to its parent.
void NotifyParent(HWND control, UINT code);

// The text and font messages every painted control answers alike:
// WM_SETTEXT (stored, repainted), WM_SETFONT (kept in font, repainted when
// asked), WM_GETFONT and WM_ERASEBKGND (the paint covers the client).
// True when the message was one of them; *result is the answer.
bool HandleTextAndFont(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font, LRESULT* result);

// ---- Scroll bars ----
// The parts of a bar, from the top (left) arrow to the bottom (right) one.
enum class ScrollBarPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };
struct ScrollBarLayout {
    RECT lineUp{}, pageUp{}, thumb{}, pageDown{}, lineDown{};
    bool hasThumb = false;   // no thumb on a disabled bar or one too short for it
};
// Where the parts of a bar in `bar` lie for info (the thumb at info.nPos,
// nPage sizing it). scrollable: the bar takes input (range and arrows).
ScrollBarLayout LayoutScrollBar(const RECT& bar, bool vertical, const SCROLLINFO& info, bool scrollable);
ScrollBarPart HitTestScrollBar(const ScrollBarLayout& layout, POINT p);
// The classic bar: arrow buttons (disabledArrows: ESB_* bits), the dithered
// channel with the pressed page part dark, a raised thumb.
void DrawScrollBar(CDC& dc, const RECT& bar, bool vertical, const SCROLLINFO& info, UINT disabledArrows,
                   bool enabled, ScrollBarPart pressed);
// A window's own bars (and the corner between them) in its window DC;
// WM_NCPAINT's frame drawing calls it.
void DrawWindowScrollBars(HWND hwnd, CDC& windowDc);

// The scroll state of a window's bars and of SCROLLBAR controls (nBar
// SB_HORZ/SB_VERT/SB_CTL), kept until the window dies. The SCROLLBAR control
// answers its SBM_* messages with these.
int SetScrollBarState(HWND hwnd, int nBar, const SCROLLINFO& info, BOOL redraw);
bool GetScrollBarState(HWND hwnd, int nBar, SCROLLINFO* info);   // fMask as GetScrollInfo
// ESB_* arrows to disable; false when nothing changed.
bool SetScrollBarArrows(HWND hwnd, int nBar, UINT disabledArrows);
UINT ScrollBarArrows(HWND hwnd, int nBar);
// A press at `screen` on a bar: sends the first request and tracks the mouse
// (capture, auto-repeat, thumb drag) until the button is released.
bool BeginScrollBarTracking(HWND hwnd, int nBar, POINT screen);
// The part held down on the bar now: an arrow or page part while the
// pointer is on it, the thumb while dragged, else None.
ScrollBarPart TrackedScrollBarPart(HWND hwnd, int nBar);

}  // namespace user::controls
