/*
 * Registers the control classes, keeps a table of the window procedures behind them, and supplies
 * the drawing, colour, font and notification helpers that controls share. RegisterControlClass
 * enters a procedure in the table and then registers its class; IsStandardClassProc later searches
 * that table without a lock. The edge helpers paint two nested one-pixel frames and return the
 * rectangle left inside, so a caller draws its content there. Helpers that change a device
 * context's colours, mode or selected objects put the old ones back before returning.
 */
#include "platform/user/controls/Controls.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

namespace user::controls {

void RegisterStandardControlClasses()
{
    // Each registration is refused quietly when the class is already there.
    RegisterStaticClass();
    RegisterButtonClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterTreeViewClass();
    RegisterListViewClass();
    RegisterTabControlClass();
    RegisterRangeControlClasses();
    RegisterDateTimeClasses();
    RegisterToolTipClass();
    RegisterMdiClientClass();
}

namespace {

// Written at registration, read by every idle pass of any thread.
constexpr std::size_t kMaxStandardProcs = 32;
// Slots below g_standardProcCount are filled and never change again; entries are only appended,
// which is what lets readers go without a lock.
std::atomic<WNDPROC> g_standardProcs[kMaxStandardProcs];
std::atomic<std::size_t> g_standardProcCount{0};

}  // namespace

void NoteStandardClassProc(WNDPROC proc)
{
    // The mutex serialises writers, so the duplicate check and the append act as one step and the
    // relaxed loads here are enough.
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    const std::size_t n = g_standardProcCount.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < n; ++i) {
        if (g_standardProcs[i].load(std::memory_order_relaxed) == proc)
            return;
    }
    if (n == kMaxStandardProcs)
        return;   // not counted: its messages only take the long way
    g_standardProcs[n].store(proc, std::memory_order_relaxed);
    // The slot is filled before the count is raised. This release store pairs with the acquire
    // load in IsStandardClassProc: a reader that sees n + 1 also sees slot n. Raising the count
    // first could show a reader an empty slot.
    g_standardProcCount.store(n + 1, std::memory_order_release);
}

void RegisterControlClass(const char* className, WNDPROC proc, UINT style, HCURSOR cursor)
{
    NoteStandardClassProc(proc);
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    // Room for the one pointer that ControlState and SetControlState keep at offset 0.
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = cursor;
    wc.lpszClassName = className;
    RegisterClass(&wc);
}

namespace {

// Nothing is clamped: {0,0,20,10} with n = 2 gives {2,2,18,8}, but a rectangle narrower than 2n
// comes back inverted.
RECT Inset(const RECT& r, int n)
{
    return RECT{r.left + n, r.top + n, r.right - n, r.bottom - n};
}

}  // namespace

RECT DrawRaisedEdge(CDC& dc, const RECT& r)
{
    dc.Draw3dRect(&r, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    const RECT in = Inset(r, 1);
    dc.Draw3dRect(&in, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DSHADOW));
    return Inset(r, 2);
}

RECT DrawPressedEdge(CDC& dc, const RECT& r)
{
    dc.Draw3dRect(&r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    const RECT in = Inset(r, 1);
    dc.Draw3dRect(&in, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
    return Inset(r, 2);
}

RECT DrawSunkenEdge(CDC& dc, const RECT& r)
{
    dc.Draw3dRect(&r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    const RECT in = Inset(r, 1);
    dc.Draw3dRect(&in, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    return Inset(r, 2);
}

void DrawEtchedFrame(CDC& dc, const RECT& r)
{
    // Two offset rectangles: the dark groove with its light shoulder.
    const RECT dark{r.left, r.top, r.right - 1, r.bottom - 1};
    const RECT light{r.left + 1, r.top + 1, r.right, r.bottom};
    // The light frame goes first because the two cross. For {0,0,10,10} they meet at pixels (8,1)
    // and (1,8), where the dark line must win to stay unbroken.
    dc.Draw3dRect(&light, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DHIGHLIGHT));
    dc.Draw3dRect(&dark, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
}

void DrawArrow(CDC& dc, const RECT& r, ArrowDirection direction, COLORREF color)
{
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    // Half-base of the triangle: about a quarter of the smaller side, at least 2.
    const int half = std::max(2, (std::min(w, h) + 1) / 4);
    const int cx = r.left + w / 2;
    const int cy = r.top + h / 2;
    POINT p[3];
    // The base lies half / 2 to one side of the centre and the tip is half away from the base,
    // which keeps the triangle roughly centred. In a 16x16 rectangle half is 4 and the centre
    // (8,8), so Up has its base from (4,10) to (12,10) and its tip at (8,6).
    switch (direction) {
    case ArrowDirection::Up:
        p[0] = {cx - half, cy + half / 2};
        p[1] = {cx + half, cy + half / 2};
        p[2] = {cx, cy + half / 2 - half};
        break;
    case ArrowDirection::Down:
        p[0] = {cx - half, cy - half / 2};
        p[1] = {cx + half, cy - half / 2};
        p[2] = {cx, cy - half / 2 + half};
        break;
    case ArrowDirection::Left:
        p[0] = {cx + half / 2, cy - half};
        p[1] = {cx + half / 2, cy + half};
        p[2] = {cx + half / 2 - half, cy};
        break;
    case ArrowDirection::Right:
        p[0] = {cx - half / 2, cy - half};
        p[1] = {cx - half / 2, cy + half};
        p[2] = {cx - half / 2 + half, cy};
        break;
    }
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Polygon(p, 3);
    // The old objects go back before pen and brush are destroyed at the end of the scope; a GDI
    // object must not be deleted while selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void DrawArrowButton(CDC& dc, const RECT& r, ArrowDirection direction, bool pressed, bool enabled)
{
    dc.FillSolidRect(&r, GetSysColor(COLOR_3DFACE));
    RECT inner;
    if (pressed) {
        dc.Draw3dRect(&r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
        // Same size as the raised interior but one pixel further down and right. For a 16x16
        // button this is {2,2,16,16} against {1,1,15,15}, so the arrow moves from centre (8,8) to
        // (9,9) without changing size.
        inner = RECT{r.left + 2, r.top + 2, r.right, r.bottom};
    } else {
        inner = DrawRaisedEdge(dc, r);
        inner = RECT{inner.left - 1, inner.top - 1, inner.right + 1, inner.bottom + 1};
    }
    if (enabled) {
        DrawArrow(dc, inner, direction, GetSysColor(COLOR_BTNTEXT));
        return;
    }
    const RECT shifted{inner.left + 1, inner.top + 1, inner.right + 1, inner.bottom + 1};
    DrawArrow(dc, shifted, direction, GetSysColor(COLOR_3DHIGHLIGHT));
    DrawArrow(dc, inner, direction, GetSysColor(COLOR_3DSHADOW));
}

void DrawFocusFrame(CDC& dc, const RECT& r)
{
    const COLORREF oldText = dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF oldBk = dc.SetBkColor(GetSysColor(COLOR_3DFACE));
    dc.DrawFocusRect(&r);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
}

// r is a copy, so changes DrawText makes to it (DT_CALCRECT) do not reach the caller. A length of
// -1 passes the check and means null-terminated text.
void DrawControlText(CDC& dc, const char* text, int length, RECT r, UINT format, bool enabled, COLORREF color)
{
    if (text == nullptr || length == 0)
        return;
    if (enabled) {
        const COLORREF old = dc.SetTextColor(color);
        dc.DrawText(text, length, &r, format);
        dc.SetTextColor(old);
        return;
    }
    // Embossed: a light copy one pixel down and right under the grey text.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF old = dc.SetTextColor(GetSysColor(COLOR_3DHIGHLIGHT));
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    dc.DrawText(text, length, &shifted, format);
    // Transparent mode matters here: an opaque background behind the grey text would wipe out most
    // of the highlight copy.
    dc.SetTextColor(GetSysColor(COLOR_3DSHADOW));
    dc.DrawText(text, length, &r, format);
    dc.SetTextColor(old);
    dc.SetBkMode(oldMode);
}

HBRUSH ControlColorBrush(HWND control, HDC hdc, UINT ctlColorMessage)
{
    const auto wParam = reinterpret_cast<WPARAM>(hdc);
    const auto lParam = reinterpret_cast<LPARAM>(control);
    HWND parent = GetParent(control);
    LRESULT brush = 0;
    if (parent != nullptr)
        brush = SendMessage(parent, ctlColorMessage, wParam, lParam);
    // Zero means either that there is no parent or that the parent supplied no brush; both fall
    // back to the default handling.
    if (brush == 0)
        brush = DefWindowProc(control, ctlColorMessage, wParam, lParam);
    return reinterpret_cast<HBRUSH>(brush);
}

HFONT ControlFont(HFONT set)
{
    return set != nullptr ? set : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// When it returns false, *result is left untouched. The font handle is only stored, never deleted
// here, and WM_GETFONT returns null while none is set, not the stock font that ControlFont
// substitutes.
bool HandleTextAndFont(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font, LRESULT* result)
{
    switch (message) {
    case WM_ERASEBKGND:
        *result = 1;
        return true;
    case WM_SETTEXT:
        *result = DefWindowProc(hwnd, message, wParam, lParam);
        // Invalidated only after DefWindowProc has handled the new text, so the repaint does not
        // show the old one.
        InvalidateRect(hwnd, nullptr, TRUE);
        return true;
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        *result = 0;
        return true;
    case WM_GETFONT:
        *result = reinterpret_cast<LRESULT>(font);
        return true;
    default:
        return false;
    }
}

void NotifyParent(HWND control, UINT code)
{
    HWND parent = GetParent(control);
    if (parent == nullptr)
        return;
    const int id = GetDlgCtrlID(control);
    // The id takes the low word and the code the high word: id 5 with code 1 gives 0x00010005. The
    // send is synchronous, so the parent's handler has finished, and may have changed or destroyed
    // the control, by the time this returns.
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), code), reinterpret_cast<LPARAM>(control));
}

}  // namespace user::controls

namespace user {

bool IsStandardClassProc(WNDPROC proc)
{
    const std::size_t n = controls::g_standardProcCount.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < n; ++i) {
        if (controls::g_standardProcs[i].load(std::memory_order_relaxed) == proc)
            return true;
    }
    return false;
}

}  // namespace user
