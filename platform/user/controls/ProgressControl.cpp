// The progress bar ("msctls_progress32"): a range, a position and a step,
// drawn as blocks (or one smooth bar) in the highlight colour inside a thin
// sunken frame.

#include "platform/user/controls/Controls.h"
#include "platform/user/controls/RangeControlTypes.h"
#include "platform/user/controls/RangeControlsInternal.h"

#include "platform/gdi/GdiTypes.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace user::controls {
namespace {

// Per-window state. SetPos and SetRange keep pos between the two range ends, and Paint relies on
// that to get a fill no longer than the bar. CLR_DEFAULT in bar or bk stands for a system colour
// that is looked up at each paint, so it is never resolved here.
struct ProgressState {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    COLORREF bar = CLR_DEFAULT;
    COLORREF bk = CLR_DEFAULT;
};

ProgressState* State(HWND hwnd)
{
    return ControlState<ProgressState>(hwnd);
}

// Sorts the ends first because low may be above high, and std::clamp is undefined when its lower
// bound exceeds its upper one.
int Clamp(const ProgressState& st, int pos)
{
    return std::clamp(pos, std::min(st.low, st.high), std::max(st.low, st.high));
}

// Every change repaints; the old position is the answer of most messages.
LRESULT SetPos(HWND hwnd, ProgressState& st, int pos)
{
    const int old = st.pos;
    st.pos = Clamp(st, pos);
    if (st.pos != old)
        InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

// Stores the ends as given, even reversed, then pulls the position into the new range. The old
// range comes back as two 16-bit halves, low end in the low word, so wider values are cut: 0 to
// 70000 reports a high word of 4464.
LRESULT SetRange(HWND hwnd, ProgressState& st, int low, int high)
{
    const LRESULT old = MAKELONG(static_cast<WORD>(st.low), static_cast<WORD>(st.high));
    st.low = low;
    st.high = high;
    st.pos = Clamp(st, st.pos);
    InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

void Paint(HWND hwnd, const ProgressState& st, HDC hdc)
{
    CDC& dc = *CDC::FromHandle(hdc);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const bool vertical = (GetWindowLong(hwnd, GWL_STYLE) & PBS_VERTICAL) != 0;
    const bool smooth = (GetWindowLong(hwnd, GWL_STYLE) & PBS_SMOOTH) != 0;
    dc.Draw3dRect(&rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    RECT in{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    if (in.right <= in.left || in.bottom <= in.top)
        return;
    // Fills the whole interior, which is why the control can invalidate without erasing and still
    // leave no trace of a longer old bar.
    dc.FillSolidRect(&in, st.bk == CLR_DEFAULT ? GetSysColor(COLOR_3DFACE) : st.bk);
    // One pixel of the face stays around the bar, as the classic control.
    RECT area{in.left + 1, in.top + 1, in.right - 1, in.bottom - 1};
    const int span = st.high - st.low;
    // An empty or reversed range shows just the frame and background. This also keeps a zero span
    // out of the division below.
    if (span <= 0 || area.right <= area.left || area.bottom <= area.top)
        return;
    const int length = vertical ? area.bottom - area.top : area.right - area.left;
    const int thickness = vertical ? area.right - area.left : area.bottom - area.top;
    // Multiplies before dividing, in 64 bits so the product does not overflow an int. With length
    // 200 and position 25 in 0 to 100 this gives 50; dividing first would give 0.
    const int filled = static_cast<int>(static_cast<long long>(length) * (st.pos - st.low) / span);
    const COLORREF color = st.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : st.bar;
    if (smooth) {
        // A vertical bar grows upward from the bottom edge, a horizontal one rightward from the
        // left.
        RECT bar = vertical ? RECT{area.left, area.bottom - filled, area.right, area.bottom}
                            : RECT{area.left, area.top, area.left + filled, area.bottom};
        dc.FillSolidRect(&bar, color);
        return;
    }
    // Blocks about two thirds of the thickness long with 2-px gaps; the last
    // block shows whole once the fill reaches into it.
    const int block = std::max(2, thickness * 2 / 3);
    const int gap = 2;
    // With thickness 12 a block is 8 long and starts repeat every 10, so a fill of 25 draws blocks
    // at 0, 10 and 20, the last one reaching 28. The min with length trims a block that would run
    // past the end.
    for (int at = 0; at < filled; at += block + gap) {
        const int end = std::min(at + block, length);
        RECT b = vertical ? RECT{area.left, area.bottom - end, area.right, area.bottom - at}
                          : RECT{area.left + at, area.top, area.left + end, area.bottom};
        dc.FillSolidRect(&b, color);
    }
}

LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT r = 0; HandleStateLifetime<ProgressState>(hwnd, message, wParam, lParam, &r))
        return r;
    ProgressState* st = State(hwnd);
    if (st == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Claims the background as erased, since Paint covers it; this avoids flicker.
    case WM_ERASEBKGND:
        return 1;
    case PBM_SETRANGE:
        // The casts to short keep the sign, so a low word of 0xFFF6 becomes -10.
        return SetRange(hwnd, *st, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    case PBM_SETRANGE32:
        return SetRange(hwnd, *st, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE: {
        // The structure is optional; wParam alone picks which end is returned.
        if (lParam != 0) {
            auto* r = reinterpret_cast<PBRANGE*>(lParam);
            r->iLow = st->low;
            r->iHigh = st->high;
        }
        return wParam != 0 ? st->low : st->high;
    }
    case PBM_SETPOS:
        return SetPos(hwnd, *st, static_cast<int>(wParam));
    case PBM_GETPOS:
        return st->pos;
    case PBM_DELTAPOS:
        return SetPos(hwnd, *st, st->pos + static_cast<int>(wParam));
    case PBM_SETSTEP: {
        const int old = st->step;
        st->step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        // Beyond either end the bar starts over from the low end.
        int next = st->pos + st->step;
        // Landing exactly on an end is kept: in 0 to 100 with step 10, 90 goes to 100, and the
        // next step gives 110 and restarts at 0. Without this test SetPos would clamp and the bar
        // would stay full.
        if (next > std::max(st->low, st->high) || next < std::min(st->low, st->high))
            next = st->low;
        return SetPos(hwnd, *st, next);
    }
    case PBM_SETBARCOLOR: {
        const COLORREF old = st->bar;
        st->bar = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case PBM_SETBKCOLOR: {
        const COLORREF old = st->bk;
        st->bk = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterProgressClass()
{
    RegisterControlClass(PROGRESS_CLASS, &ProgressProc, 0);
}

}  // namespace user::controls
