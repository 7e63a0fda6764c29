// The STATIC class: text, frames and rectangles, etched lines, bitmaps and
// icons, drawn with the brush and colours the parent gives.

#include "platform/user/controls/ControlTypes.h"
#include "platform/user/controls/Controls.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <cstdlib>
#include <string>

namespace user::controls {
namespace {

// One record per window, made in WM_NCCREATE and freed in WM_NCDESTROY. The font, bitmap and icon
// handles are used but not deleted; ownedBitmap is the one handle the control deletes.
struct StaticState {
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    HICON icon = nullptr;
    // Kept apart from bitmap because STM_SETIMAGE may replace that one: the loaded bitmap is still
    // deleted at the end, and a caller's bitmap is not.
    HBITMAP ownedBitmap = nullptr;   // loaded from the window name at creation
};

StaticState* State(HWND hwnd)
{
    return ControlState<StaticState>(hwnd);
}

// The type is a number held in the low style bits, not a set of flags, so it must be masked out
// and compared as a whole.
UINT Type(DWORD style)
{
    return style & SS_TYPEMASK;
}

bool IsTextType(UINT type)
{
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

// A resource name from a window name: an ordinal, "#123" or a plain name.
LPCSTR ResourceName(LPCSTR name, std::string& keep)
{
    // Null and integer names pass through unchanged. Otherwise the result may point into keep, so
    // keep has to outlive the use of the returned name.
    if (name == nullptr || IS_INTRESOURCE(name))
        return name;
    keep = name;
    // "#123" becomes ordinal 123, while a lone "#" has size 1 and stays a plain name.
    if (keep.size() > 1 && keep[0] == '#')
        return MAKEINTRESOURCE(std::atoi(keep.c_str() + 1));
    // An empty window name becomes null, which WM_CREATE takes as no image to load.
    return keep.empty() ? nullptr : keep.c_str();
}

// Measures the image that matches the static's type. A missing handle, a failed query or a type
// that shows no image gives 0 x 0, which FitToImage takes as a reason to leave the window alone.
SIZE ImageSize(const StaticState& st, UINT type)
{
    if (type == SS_BITMAP && st.bitmap != nullptr) {
        BITMAP bm{};
        if (GetObject(st.bitmap, sizeof(bm), &bm) != 0)
            return SIZE{bm.bmWidth, bm.bmHeight};
    } else if (type == SS_ICON && st.icon != nullptr) {
        gdi::IconPixels px;
        if (gdi::GetIconPixels(st.icon, px))
            return SIZE{px.width, px.height};
    }
    return SIZE{0, 0};
}

// Image statics take the image's size unless told to keep their own.
void FitToImage(HWND hwnd, const StaticState& st)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if ((style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)) != 0)
        return;
    const SIZE size = ImageSize(st, Type(style));
    if (size.cx <= 0 || size.cy <= 0)
        return;
    RECT w{}, c{};
    GetWindowRect(hwnd, &w);
    GetClientRect(hwnd, &c);
    // The client rectangle starts at 0,0, so c.right is its width and the difference is the
    // border. With a window 54 wide and a client area of 50, extraX is 4 and a 32 px image makes
    // the window 36 wide.
    const int extraX = (w.right - w.left) - c.right;
    const int extraY = (w.bottom - w.top) - c.bottom;
    SetWindowPos(hwnd, nullptr, 0, 0, size.cx + extraX, size.cy + extraY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawImage(CDC& dc, const StaticState& st, UINT type, DWORD style, const RECT& rc)
{
    const SIZE size = ImageSize(st, type);
    int x = rc.left;
    int y = rc.top;
    if ((style & SS_CENTERIMAGE) != 0) {
        // A 32 px image in a 100 px client area starts at 34. When the image is larger, as 32 px
        // in 20, the offset is -6 and it is cut equally on both sides.
        x = rc.left + (rc.right - rc.left - size.cx) / 2;
        y = rc.top + (rc.bottom - rc.top - size.cy) / 2;
    }
    if (type == SS_ICON && st.icon != nullptr) {
        dc.DrawIcon(x, y, st.icon);
    } else if (type == SS_BITMAP && st.bitmap != nullptr) {
        // A bitmap can be copied only while selected into a memory DC. The previous one is
        // selected back before mem is destroyed, so the image is not left tied to a dead DC and
        // other code can select it again.
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap* old = mem.SelectObject(CBitmap::FromHandle(st.bitmap));
        dc.BitBlt(x, y, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
    }
}

// Turns the static's type and modifier bits into DrawText flags. Later steps override earlier
// ones, so the SS_CENTERIMAGE step must follow the switch that may have set DT_WORDBREAK.
UINT TextFormat(DWORD style)
{
    UINT format = DT_EXPANDTABS;
    switch (Type(style)) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: format |= DT_LEFT | DT_SINGLELINE; break;
    // Has neither DT_WORDBREAK nor DT_SINGLELINE: long lines are not wrapped, but line breaks in
    // the text still count.
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    if ((style & SS_NOPREFIX) != 0)
        format |= DT_NOPREFIX;
    // DrawText honours DT_VCENTER only for single-line text, so wrapping is dropped when the text
    // is to be centred vertically.
    if ((style & SS_CENTERIMAGE) != 0)
        format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_VCENTER | DT_SINGLELINE;
    // The ellipsis choice is a field of several bits, so it is compared as a value and at most one
    // flag is added.
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
    default: break;
    }
    return format;
}

void Paint(HWND hwnd, StaticState& st, HDC hdc)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const UINT type = Type(style);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // An owner-drawn static is left entirely to the parent: no background brush, text or sunken
    // edge is added here. The record lives on this stack frame, so its pointer is good only while
    // SendMessage runs.
    if (type == SS_OWNERDRAW) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = IsWindowEnabled(hwnd) ? 0u : static_cast<UINT>(ODS_DISABLED);
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = rc;
        SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    CDC dc;
    dc.Attach(hdc);
    // Must come before any drawing: the parent may set colours on hdc while it answers, and the
    // text branch later reads them back with GetTextColor. A null brush means that no background
    // is filled.
    HBRUSH brush = ControlColorBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
    switch (type) {
    case SS_BLACKRECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_3DSHADOW)); break;
    case SS_WHITERECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_3DHIGHLIGHT)); break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
        const COLORREF c = GetSysColor(type == SS_BLACKFRAME  ? COLOR_WINDOWFRAME
                                       : type == SS_GRAYFRAME ? COLOR_3DSHADOW
                                                              : COLOR_3DHIGHLIGHT);
        if (brush != nullptr)
            FillRect(hdc, &rc, brush);
        dc.Draw3dRect(&rc, c, c);
        break;
    }
    case SS_ETCHEDFRAME:
        if (brush != nullptr)
            FillRect(hdc, &rc, brush);
        DrawEtchedFrame(dc, rc);
        break;
    case SS_ETCHEDHORZ:
        // An etched line is a shadow row with a highlight row under it, at the top of the client
        // area; the rest of the window is left as it was.
        dc.FillSolidRect(rc.left, rc.top, rc.right - rc.left, 1, GetSysColor(COLOR_3DSHADOW));
        dc.FillSolidRect(rc.left, rc.top + 1, rc.right - rc.left, 1, GetSysColor(COLOR_3DHIGHLIGHT));
        break;
    case SS_ETCHEDVERT:
        dc.FillSolidRect(rc.left, rc.top, 1, rc.bottom - rc.top, GetSysColor(COLOR_3DSHADOW));
        dc.FillSolidRect(rc.left + 1, rc.top, 1, rc.bottom - rc.top, GetSysColor(COLOR_3DHIGHLIGHT));
        break;
    case SS_ICON:
    case SS_BITMAP:
        if (brush != nullptr)
            FillRect(hdc, &rc, brush);
        DrawImage(dc, st, type, style, rc);
        break;
    default:
        if (!IsTextType(type))
            break;
        if (brush != nullptr)
            FillRect(hdc, &rc, brush);
        {
            // Text beyond 1023 bytes is not drawn; the last byte holds the terminator.
            char text[1024];
            const int n = GetWindowText(hwnd, text, sizeof(text));
            CFont* oldFont = dc.SelectObject(CFont::FromHandle(ControlFont(st.font)));
            DrawControlText(dc, text, n, rc, TextFormat(style), IsWindowEnabled(hwnd) != FALSE,
                            dc.GetTextColor());
            // The font is put back before the DC is returned, so the caller's HDC does not keep a
            // selection made here.
            dc.SelectObject(oldFont);
        }
        break;
    }
    // Drawn last because the edge lies inside the client area, where the content would cover it.
    if ((style & SS_SUNKEN) != 0)
        dc.Draw3dRect(&rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    dc.Detach();
}

// Swaps in the new handle and returns the old one, so the caller learns what was replaced. Icons
// and cursors share one field, so setting a cursor replaces the icon.
LRESULT SetImage(HWND hwnd, StaticState& st, WPARAM kind, LPARAM handle)
{
    LRESULT old = 0;
    if (kind == IMAGE_BITMAP) {
        old = reinterpret_cast<LRESULT>(st.bitmap);
        st.bitmap = reinterpret_cast<HBITMAP>(handle);
    } else if (kind == IMAGE_ICON || kind == IMAGE_CURSOR) {
        old = reinterpret_cast<LRESULT>(st.icon);
        st.icon = reinterpret_cast<HICON>(handle);
    } else {
        // An unknown kind changes nothing and causes no repaint.
        return 0;
    }
    // The fit goes by the window's type, so a bitmap given to an SS_ICON static is stored but does
    // not resize it.
    FitToImage(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_NCCREATE has stored a record and again after WM_NCDESTROY, so the code below
    // tests it before use.
    StaticState* st = State(hwnd);
    switch (message) {
    case WM_NCCREATE:
        // Attached at the first creation message because WM_CREATE, which comes later, already
        // needs a place for the loaded image.
        SetControlState(hwnd, new StaticState);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        const UINT type = Type(cs->style);
        std::string keep;
        LPCSTR name = ResourceName(cs->lpszName, keep);
        if (st != nullptr && name != nullptr && type == SS_ICON) {
            // LoadIcon returns a shared icon that needs no destroying, which is why there is no
            // owned counterpart to ownedBitmap.
            st->icon = LoadIcon(cs->hInstance, name);
            FitToImage(hwnd, *st);
        } else if (st != nullptr && name != nullptr && type == SS_BITMAP) {
            CBitmap bitmap;
            if (bitmap.LoadBitmap(name)) {
                // Detach takes the handle from the local CBitmap, whose destructor would otherwise
                // delete it at the end of this block. From here WM_NCDESTROY is responsible for
                // it.
                st->ownedBitmap = static_cast<HBITMAP>(bitmap.Detach());
                st->bitmap = st->ownedBitmap;
                FitToImage(hwnd, *st);
            }
        }
        return 0;
    }
    case WM_NCDESTROY:
        if (st != nullptr) {
            if (st->ownedBitmap != nullptr)
                DeleteObject(st->ownedBitmap);
            delete st;
            // Clears the stored pointer after the delete, so a later lookup finds null and not
            // freed memory.
            SetControlState(hwnd, nullptr);
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    default:
        break;
    }
    if (st == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // The shared helper sees text and font messages first; true means it has answered, and the
    // switch below must not run.
    if (LRESULT common = 0; HandleTextAndFont(hwnd, message, wParam, lParam, st->font, &common))
        return common;
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        if ((style & SS_NOTIFY) != 0)
            NotifyParent(hwnd, wParam != 0 ? STN_ENABLE : STN_DISABLE);
        return 0;
    case WM_NCHITTEST:
        // Clicks fall through to the parent unless the static reports them.
        if ((style & SS_NOTIFY) == 0)
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        if ((style & SS_NOTIFY) != 0)
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if ((style & SS_NOTIFY) != 0)
            NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case STM_SETIMAGE:
        return SetImage(hwnd, *st, wParam, lParam);
    case STM_GETIMAGE:
        if (wParam == IMAGE_BITMAP)
            return reinterpret_cast<LRESULT>(st->bitmap);
        if (wParam == IMAGE_ICON || wParam == IMAGE_CURSOR)
            return reinterpret_cast<LRESULT>(st->icon);
        return 0;
    case STM_SETICON:
        // STM_SETICON carries the icon in wParam, where STM_SETIMAGE carries the kind of image.
        return SetImage(hwnd, *st, IMAGE_ICON, static_cast<LPARAM>(wParam));
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(st->icon);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterStaticClass()
{
    RegisterControlClass("STATIC", &StaticProc);
}

}  // namespace user::controls
