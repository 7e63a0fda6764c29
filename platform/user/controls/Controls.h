#pragma once
// The standard control classes ("STATIC", "BUTTON", "EDIT") and the pieces
// of the classic light look they share. Internal to platform/user: code
// above uses the window calls and ControlTypes.h.

#include "platform/user/UserTypes.h"

class CDC;

namespace user::controls {

// Registers every standard class once; CreateWindowEx calls it the first
// time it meets a class name it does not know. Safe to call again.
void RegisterStandardControlClasses();

// Each control file registers its own class (called by the above).
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterEditClass();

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

}  // namespace user::controls
