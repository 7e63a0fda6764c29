// The SCROLLBAR control: its scroll state lives with the window bars'
// (ScrollBars.cpp), so SetScrollInfo(SB_CTL) and the SBM_* messages meet
// in one place; the control draws, takes the mouse and the keys.

#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/ScrollBars.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/Controls.h"

namespace user::controls {

namespace {

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// A bar without SBS_VERT counts as horizontal, since the horizontal style has no bit of its own.
bool Vertical(HWND hwnd)
{
    return (Style(hwnd) & SBS_VERT) != 0;
}

// A size box shares the window class but is only a flat face: Paint, the mouse and the keys all
// test this first.
bool IsSizeBox(HWND hwnd)
{
    return (Style(hwnd) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
}

// Returns a copy of the shared state, so a caller such as Paint can alter the record without
// moving the bar.
SCROLLINFO Info(HWND hwnd)
{
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollBarState(hwnd, SB_CTL, &si);
    return si;
}

// Reports a scroll request and leaves the position alone: the parent decides and answers by
// setting a new position. The control's handle in lParam tells the parent that a control, not its
// own window bar, is speaking.
void Request(HWND hwnd, UINT code)
{
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0),
                    reinterpret_cast<LPARAM>(hwnd));
}

// The request a key makes; the same for both orientations, as Windows.
bool KeyRequest(WPARAM vk, UINT* code)
{
    // An unlisted key returns false and leaves *code untouched.
    switch (vk) {
    case VK_UP:
    case VK_LEFT: *code = SB_LINEUP; return true;
    case VK_DOWN:
    case VK_RIGHT: *code = SB_LINEDOWN; return true;
    case VK_PRIOR: *code = SB_PAGEUP; return true;
    case VK_NEXT: *code = SB_PAGEDOWN; return true;
    case VK_HOME: *code = SB_TOP; return true;
    case VK_END: *code = SB_BOTTOM; return true;
    default: return false;
    }
}

void Paint(HWND hwnd, HDC hdc)
{
    CDC dc;
    // The HDC belongs to the BeginPaint/EndPaint pair in ScrollBarProc, so both ways out of Paint
    // detach it before dc goes out of scope.
    dc.Attach(hdc);
    RECT r{};
    GetClientRect(hwnd, &r);
    if (IsSizeBox(hwnd)) {
        dc.FillSolidRect(&r, GetSysColor(COLOR_3DFACE));
        dc.Detach();
        return;
    }
    SCROLLINFO si = Info(hwnd);
    const ScrollBarPart part = TrackedScrollBarPart(hwnd, SB_CTL);
    // While the thumb is dragged it is drawn at the tracked place, not the stored one: with nPos
    // 10 and nTrackPos 37 it shows at 37, though the stored position stays 10.
    if (part == ScrollBarPart::Thumb)
        si.nPos = si.nTrackPos;
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const UINT arrows = ScrollBarArrows(hwnd, SB_CTL);
    DrawScrollBar(dc, r, Vertical(hwnd), si, arrows, enabled,
                  part == ScrollBarPart::Thumb ? ScrollBarPart::None : part);
    if (GetFocus() == hwnd) {
        // The focus shows on the thumb (Windows blinks it; a dotted frame here).
        const bool scrollable = enabled && arrows != ESB_DISABLE_BOTH;
        // Uses the same si as the drawing above, after the nTrackPos swap, so the focus frame
        // stays on a thumb being dragged.
        const ScrollBarLayout l = LayoutScrollBar(r, Vertical(hwnd), si, scrollable);
        if (l.hasThumb) {
            const RECT f{l.thumb.left + 3, l.thumb.top + 3, l.thumb.right - 3, l.thumb.bottom - 3};
            // With 3 px taken from each side, a thumb 6 px wide or high leaves nothing to frame.
            if (f.right > f.left && f.bottom > f.top)
                DrawFocusFrame(dc, f);
        }
    }
    dc.Detach();
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case SBM_SETPOS: {
        // The old position is the message's answer, so it must be read before the state is
        // written.
        const int old = Info(hwnd).nPos;
        // SIF_POS limits the write to the position; the zeros for range and page are not applied.
        SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        SetScrollBarState(hwnd, SB_CTL, si, static_cast<BOOL>(lParam));
        return old;
    }
    case SBM_GETPOS:
        return Info(hwnd).nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int old = Info(hwnd).nPos;
        SCROLLINFO si{sizeof(si), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        // The two range messages differ only in whether the bar is redrawn.
        SetScrollBarState(hwnd, SB_CTL, si, message == SBM_SETRANGEREDRAW ? TRUE : FALSE);
        return old;
    }
    case SBM_GETRANGE: {
        const SCROLLINFO si = Info(hwnd);
        // Either pointer may be null when the caller wants just one end of the range.
        if (auto* lo = reinterpret_cast<LPINT>(wParam))
            *lo = si.nMin;
        if (auto* hi = reinterpret_cast<LPINT>(lParam))
            *hi = si.nMax;
        return 0;
    }
    case SBM_ENABLE_ARROWS:
        return SetScrollBarArrows(hwnd, SB_CTL, static_cast<UINT>(wParam)) ? TRUE : FALSE;
    case SBM_SETSCROLLINFO: {
        const auto* si = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (si == nullptr)
            return 0;
        return SetScrollBarState(hwnd, SB_CTL, *si, static_cast<BOOL>(wParam));
    }
    case SBM_GETSCROLLINFO:
        return GetScrollBarState(hwnd, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam)) ? TRUE : FALSE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased, so nothing is wiped before WM_PAINT and the bar does
        // not flicker.
        return 1;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Paint reads the enabled state and the focus afresh, so a repaint is enough to show
        // either change.
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys to move the focus, so that they reach
        // WM_KEYDOWN.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (IsSizeBox(hwnd))
            return 0;
        // The bar takes the focus on a click only if it is a tab stop. SetFocus runs other
        // windows' handlers, which may destroy this one, hence the IsWindow test before going on.
        if ((Style(hwnd) & WS_TABSTOP) != 0 && GetFocus() != hwnd) {
            SetFocus(hwnd);
            if (!IsWindow(hwnd))
                return 0;
        }
        // Mouse messages carry client coordinates while tracking is given a screen point. The
        // GET_X/GET_Y macros keep the sign of coordinates left of or above the client area.
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &pt);
        BeginScrollBarTracking(hwnd, SB_CTL, pt);
        return 0;
    }
    case WM_KEYDOWN: {
        UINT code = 0;
        if (IsSizeBox(hwnd) || !IsWindowEnabled(hwnd) || !KeyRequest(wParam, &code))
            return 0;
        Request(hwnd, code);
        return 0;
    }
    case WM_KEYUP: {
        // Each key's requests end with SB_ENDSCROLL when it comes up.
        UINT code = 0;
        // The code itself is not used here; KeyRequest serves to let through just the keys that
        // made a request on the way down.
        if (IsSizeBox(hwnd) || !IsWindowEnabled(hwnd) || !KeyRequest(wParam, &code))
            return 0;
        Request(hwnd, SB_ENDSCROLL);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterScrollBarClass()
{
    WNDCLASS wc{};
    // With CS_DBLCLKS the second of two quick clicks arrives as WM_LBUTTONDBLCLK, which the
    // procedure treats as another press. The redraw styles repaint the whole bar when its size
    // changes.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &ScrollBarProc;
    wc.lpszClassName = "ScrollBar";
    NoteStandardClassProc(&ScrollBarProc);
    RegisterClass(&wc);
}

}  // namespace user::controls
