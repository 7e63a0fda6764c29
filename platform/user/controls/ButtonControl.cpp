// The BUTTON class: push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons, in the classic light look.

#include "platform/user/controls/ControlTypes.h"
#include "platform/user/controls/Controls.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <string>

namespace user::controls {
namespace {

// The state each button window keeps between messages. ButtonProc fetches it once per message and
// hands it by reference to the helpers: input messages change it, then either invalidate the
// window or have an owner-drawn button redrawn at once, and the paint functions only read it. The
// button's type is not stored here but read from the window style for each message, so a type
// changed by BM_SETSTYLE counts from the next message on.
struct ButtonState {
    HFONT font = nullptr;
    // BM_SETIMAGE stores the handle as given and returns the previous one. The button code here
    // neither copies nor deletes it, so the picture must live as long as it is set.
    HBITMAP bitmap = nullptr;
    HICON icon = nullptr;
    // BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE are 0, 1 and 2; Click counts through them
    // for automatic three-state boxes.
    UINT check = BST_UNCHECKED;
    // Whether the button looks pressed. While the mouse is tracked it follows the pointer in and
    // out of the client area, so on release it also tells whether the click counts.
    bool pushed = false;
    bool focused = false;
    bool tracking = false;   // the mouse holds it down
    // Set by the space bar going down and cleared when focus is lost, so a key-up whose key-down
    // did not happen here makes no click.
    bool spaceDown = false;
    bool isDefault = false;  // owner-drawn buttons keep their type: the dialog's default lives here
};

// Null when the window has no state attached; ButtonProc checks for that before it does anything
// with the result.
ButtonState* State(HWND hwnd)
{
    return ControlState<ButtonState>(hwnd);
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

UINT Type(DWORD style)
{
    // The types are numbers within the masked bits, not separate flags, so the result is to be
    // compared with ==, not tested bit by bit.
    return style & BS_TYPEMASK;
}

bool IsCheckType(UINT type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadioType(UINT type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Drawn as a push button: push types, and check or radio buttons that
// look like one.
bool LooksPushed(DWORD style)
{
    const UINT type = Type(style);
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX)
        return true;
    return (IsCheckType(type) || IsRadioType(type)) && (style & BS_PUSHLIKE) != 0;
}

std::string Text(HWND hwnd)
{
    // The extra character is room for the terminator GetWindowText writes. For "OK" the buffer is
    // 3 long, 2 comes back and the string is cut to 2; an answer of 0 gives an empty string.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    const int n = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return text;
}

UINT Flag(bool on, UINT flag)
{
    return on ? flag : 0;
}

RECT Client(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

RECT Inset(const RECT& r, int n)
{
    // Nothing stops the sides from crossing: a rectangle narrower or lower than 2 * n comes out
    // inverted.
    return RECT{r.left + n, r.top + n, r.right - n, r.bottom - n};
}

// ---- Owner draw ----

void SendDrawItem(HWND hwnd, const ButtonState& st, HDC hdc, UINT action)
{
    // This struct lives on the stack and the parent gets a pointer to it, which works because
    // SendMessage returns only after the message has been handled. The parent must not keep the
    // pointer.
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemAction = action;
    dis.itemState = Flag(st.pushed, ODS_SELECTED) | Flag(st.focused, ODS_FOCUS) |
                    Flag(!IsWindowEnabled(hwnd), ODS_DISABLED) | Flag(st.isDefault, ODS_DEFAULT);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = Client(hwnd);
    // The background is the parent's to choose, as for any button.
    ControlColorBrush(hwnd, hdc, WM_CTLCOLORBTN);
    SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// State changes of an owner-drawn button are drawn at once, as their own
// actions, so the owner sees which part changed.
void DrawOwnerNow(HWND hwnd, const ButtonState& st, UINT action)
{
    // Nothing is lost by skipping a hidden button: the state is already stored, and the next
    // WM_PAINT sends ODA_DRAWENTIRE with it.
    if (!IsWindowVisible(hwnd))
        return;
    HDC hdc = GetDC(hwnd);
    if (hdc == nullptr)
        return;
    SendDrawItem(hwnd, st, hdc, action);
    ReleaseDC(hwnd, hdc);
}

// ---- Painting ----

// Image buttons (BS_BITMAP / BS_ICON with an image set) draw it centred
// in place of the text.
bool DrawImage(CDC& dc, const ButtonState& st, DWORD style, const RECT& r)
{
    // The style bit and a set image are both needed. A handle whose pixels can't be read gives
    // false, and the caller then draws the text instead. An icon 32 wide in a rectangle from 0 to
    // 100 starts at (0 + 100 - 32) / 2 = 34.
    if ((style & BS_ICON) != 0 && st.icon != nullptr) {
        gdi::IconPixels px;
        if (!gdi::GetIconPixels(st.icon, px))
            return false;
        dc.DrawIcon((r.left + r.right - px.width) / 2, (r.top + r.bottom - px.height) / 2, st.icon);
        return true;
    }
    if ((style & BS_BITMAP) != 0 && st.bitmap != nullptr) {
        BITMAP bm{};
        if (GetObject(st.bitmap, sizeof(bm), &bm) == 0)
            return false;
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        // The previous bitmap is put back before mem goes away, so the button's bitmap is not left
        // selected in a dying context; a bitmap can be selected into only one context at a time.
        CBitmap* old = mem.SelectObject(CBitmap::FromHandle(st.bitmap));
        dc.BitBlt((r.left + r.right - bm.bmWidth) / 2, (r.top + r.bottom - bm.bmHeight) / 2, bm.bmWidth,
                  bm.bmHeight, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
        return true;
    }
    return false;
}

// A push button given a bitmap without BS_BITMAP shows it left of its
// text, the pair centred; disabled, the picture is washed out toward the
// face so it reads as disabled like the text.
bool DrawImageBesideText(CDC& dc, const ButtonState& st, DWORD style, RECT& r, const std::string& text, bool enabled)
{
    if ((style & (BS_BITMAP | BS_ICON)) != 0 || st.bitmap == nullptr)
        return false;
    BITMAP bm{};
    if (GetObject(st.bitmap, sizeof(bm), &bm) == 0)
        return false;
    constexpr int kGap = 4;
    // Measured with the font selected in dc, so the caller must select the button's font before
    // calling.
    const CSize textSize = text.empty() ? CSize(0, 0) : dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    const int width = bm.bmWidth + (text.empty() ? 0 : kGap + textSize.cx);
    // With r from 0 to 100, a bitmap 16 wide and text 40 wide, width is 16 + 4 + 40 = 60 and left
    // is 20, so the text starts at 40. A pair too wide for r starts at its left edge instead of
    // running out on that side.
    const int left = std::max(static_cast<int>(r.left), (r.left + r.right - width) / 2);
    const int top = (r.top + r.bottom - bm.bmHeight) / 2;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* old = mem.SelectObject(CBitmap::FromHandle(st.bitmap));
    if (enabled) {
        dc.BitBlt(left, top, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
    } else {
        const COLORREF face = GetSysColor(COLOR_3DFACE);
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int x = 0; x < bm.bmWidth; ++x) {
                const COLORREF c = mem.GetPixel(x, y);
                // The weights add up to 100, so grey stays within 0 to 255. The wash then mixes
                // one part grey with two parts face: for a face channel of 192, black becomes (0 +
                // 384) / 3 = 128 and white (255 + 384) / 3 = 213.
                const int grey = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
                auto wash = [&](int f) { return static_cast<BYTE>((grey + 2 * f) / 3); };
                dc.SetPixel(left + x, top + y, RGB(wash(GetRValue(face)), wash(GetGValue(face)), wash(GetBValue(face))));
            }
    }
    mem.SelectObject(old);
    // r is handed back as the space for the text, to the right of the picture. Its right edge is
    // moved out if need be, so that the whole text width fits in it.
    r.left = left + bm.bmWidth + kGap;
    r.right = std::max(r.right, r.left + textSize.cx);
    return true;
}

UINT TextFormat(DWORD style, UINT defaultHorizontal)
{
    UINT format = 0;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so the masked value is compared as a whole. With
    // neither bit set the caller's default applies: centred for push buttons, left for check boxes
    // and radio buttons.
    switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    case BS_CENTER: format |= DT_CENTER; break;
    default: format |= defaultHorizontal; break;
    }
    // DrawText honours vertical alignment only together with DT_SINGLELINE, so none is set for
    // wrapped text; PlaceText centres that.
    if ((style & BS_MULTILINE) != 0) {
        format |= DT_WORDBREAK;
    } else {
        format |= DT_SINGLELINE;
        switch (style & BS_VCENTER) {
        case BS_TOP: format |= DT_TOP; break;
        case BS_BOTTOM: format |= DT_BOTTOM; break;
        default: format |= DT_VCENTER; break;
        }
    }
    return format;
}

// Multi-line text is placed by hand: DrawText centres single lines only.
RECT PlaceText(CDC& dc, const std::string& text, RECT r, UINT format)
{
    if ((format & DT_SINGLELINE) != 0)
        return r;
    // DT_CALCRECT draws nothing and sets calc to the size the wrapped text needs. In a rectangle
    // from 0 to 40, text 26 high is placed from 7 to 33; text taller than the rectangle sticks out
    // equally above and below.
    RECT calc = r;
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &calc, (format & ~static_cast<UINT>(DT_VCENTER)) | DT_CALCRECT);
    const int h = calc.bottom - calc.top;
    const int top = r.top + (r.bottom - r.top - h) / 2;
    return RECT{r.left, top, r.right, top + h};
}

void PaintPush(HWND hwnd, const ButtonState& st, CDC& dc, DWORD style)
{
    RECT rc = Client(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool isDefault = Type(style) == BS_DEFPUSHBUTTON;
    // Only check boxes and radio buttons with BS_PUSHLIKE can show as checked here. Being pressed
    // takes precedence below, so a checked one held down gets the flat pressed frame, not the
    // sunken edge.
    const bool checked = (style & BS_PUSHLIKE) != 0 && st.check != BST_UNCHECKED;
    // The parent still gets its message and may set the context's colours, but the returned brush
    // is not used: the face is filled with the system colour.
    ControlColorBrush(hwnd, dc.GetSafeHdc(), WM_CTLCOLORBTN);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_3DFACE));
    RECT face = rc;
    if (isDefault) {
        // The default button's extra black frame.
        dc.Draw3dRect(&face, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        face = Inset(face, 1);
    }
    int shift = 0;
    if (st.pushed) {
        dc.Draw3dRect(&face, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
        face = Inset(face, 1);
        shift = 1;
    } else if (checked) {
        face = DrawSunkenEdge(dc, face);
        dc.FillSolidRect(&face, GetSysColor(COLOR_3DLIGHT));
        shift = 1;
    } else {
        face = DrawRaisedEdge(dc, face);
    }
    // The shift is added to both opposite sides, so a pressed or checked button's content moves
    // one pixel right and down without changing size.
    RECT content{face.left + 2 + shift, face.top + 1 + shift, face.right - 2 + shift, face.bottom - 1 + shift};
    if (!DrawImage(dc, st, style, content)) {
        const std::string text = Text(hwnd);
        // The font has to be selected before DrawImageBesideText and PlaceText, which both measure
        // the text with it.
        CFont* oldFont = dc.SelectObject(CFont::FromHandle(ControlFont(st.font)));
        dc.SetBkMode(TRANSPARENT);
        UINT format = TextFormat(style, DT_CENTER);
        // On true, content has been narrowed to the space beside the picture. The pair is already
        // centred as a whole, so the text must start at the left of that space; centring it again
        // would pull it away from the picture.
        if (DrawImageBesideText(dc, st, style, content, text, enabled))
            format = (format & ~static_cast<UINT>(DT_CENTER | DT_RIGHT)) | DT_LEFT;
        DrawControlText(dc, text.c_str(), static_cast<int>(text.size()), PlaceText(dc, text, content, format), format,
                        enabled, GetSysColor(COLOR_BTNTEXT));
        dc.SelectObject(oldFont);
    }
    if (st.focused) {
        // One pixel further in on a default button, to make up for its extra frame.
        const RECT focus = Inset(rc, isDefault ? 4 : 3);
        DrawFocusFrame(dc, focus);
    }
}

// 13 x 13 check box and 12 x 12 radio button marks, drawn pixel by pixel
// from these maps as the classic look has them.
//   S shadow, D dark shadow, H highlight, L 3D light, W field, X mark.
constexpr const char* kRadio[12] = {
    "....SSSS....",
    "..SSDDDDSS..",
    ".SDDWWWWDDH.",
    ".SDWWWWWWLH.",
    "SDWWWWWWWWLH",
    "SDWWWWWWWWLH",
    "SDWWWWWWWWLH",
    "SDWWWWWWWWLH",
    ".SDWWWWWWLH.",
    ".SLLWWWWLLH.",
    "..HHLLLLHH..",
    "....HHHH....",
};
// Drawn 4 pixels in from the ring's top left, which centres it: 4 + 4 + 4 = 12.
constexpr const char* kRadioDot[4] = {".XX.", "XXXX", "XXXX", ".XX."};
constexpr const char* kCheckMark[7] = {
    "......X",
    ".....XX",
    "X...XXX",
    "XX.XXX.",
    "XXXXX..",
    ".XXX...",
    "..X....",
};

// Each row ends at its terminator, so only the number of rows is passed, and count must not exceed
// the array's length. A character without a colour, such as the dot, leaves c at CLR_INVALID and
// the pixel beneath untouched, which lets the marks be laid over a field already drawn.
void DrawMap(CDC& dc, int x, int y, const char* const* rows, int count, COLORREF field, COLORREF mark)
{
    for (int j = 0; j < count; ++j) {
        for (int i = 0; rows[j][i] != '\0'; ++i) {
            COLORREF c = CLR_INVALID;
            switch (rows[j][i]) {
            case 'S': c = GetSysColor(COLOR_3DSHADOW); break;
            case 'D': c = GetSysColor(COLOR_3DDKSHADOW); break;
            case 'H': c = GetSysColor(COLOR_3DHIGHLIGHT); break;
            case 'L': c = GetSysColor(COLOR_3DLIGHT); break;
            case 'W': c = field; break;
            case 'X': c = mark; break;
            default: break;
            }
            if (c != CLR_INVALID)
                dc.SetPixelV(x + i, y + j, c);
        }
    }
}

void PaintCheckOrRadio(HWND hwnd, const ButtonState& st, CDC& dc, DWORD style)
{
    const RECT rc = Client(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool radio = IsRadioType(Type(style));
    HBRUSH brush = ControlColorBrush(hwnd, dc.GetSafeHdc(), WM_CTLCOLORSTATIC);
    // The parent may have set these colours while answering WM_CTLCOLORSTATIC, so they are read
    // after that call and before the fills below change the background colour.
    const COLORREF textColor = dc.GetTextColor();
    const COLORREF textBack = dc.GetBkColor();
    if (brush != nullptr)
        FillRect(dc.GetSafeHdc(), &rc, brush);

    const int box = radio ? 12 : 13;
    const bool boxRight = (style & BS_LEFTTEXT) != 0;
    // Centred unless BS_TOP or BS_BOTTOM is set alone: a 13 pixel box in a client area 20 high
    // starts at 3.
    int top = rc.top + (rc.bottom - rc.top - box) / 2;
    if ((style & BS_VCENTER) == BS_TOP)
        top = rc.top;
    else if ((style & BS_VCENTER) == BS_BOTTOM)
        top = rc.bottom - box;
    const int left = boxRight ? rc.right - box : rc.left;

    const bool indeterminate = st.check == BST_INDETERMINATE;
    // The field turns face-coloured while pressed, when disabled and when indeterminate. The mark
    // is greyed only in the last two cases, so a checked box held down keeps its dark mark.
    const COLORREF field = st.pushed || !enabled || indeterminate ? GetSysColor(COLOR_3DFACE) : GetSysColor(COLOR_WINDOW);
    const COLORREF mark = enabled && !indeterminate ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_3DSHADOW);
    if (radio) {
        DrawMap(dc, left, top, kRadio, 12, field, mark);
        if (st.check != BST_UNCHECKED)
            DrawMap(dc, left + 4, top + 4, kRadioDot, 4, field, mark);
    } else {
        const RECT outer{left, top, left + box, top + box};
        const RECT inner = DrawSunkenEdge(dc, outer);
        dc.FillSolidRect(&inner, field);
        if (st.check != BST_UNCHECKED)
            DrawMap(dc, inner.left + 1, inner.top + 1, kCheckMark, 7, field, mark);
    }

    // Four pixels separate mark and text. In a client area 100 wide with a check box, the text
    // runs from 17 to 100, or from 0 to 83 when BS_LEFTTEXT puts the box on the right.
    RECT textRect = boxRight ? RECT{rc.left, rc.top, left - 4, rc.bottom} : RECT{left + box + 4, rc.top, rc.right, rc.bottom};
    if (DrawImage(dc, st, style, textRect))
        return;
    // The box's fills moved the background colour: the text gets the parent's.
    dc.SetBkColor(textBack);
    const std::string text = Text(hwnd);
    CFont* oldFont = dc.SelectObject(CFont::FromHandle(ControlFont(st.font)));
    const UINT format = TextFormat(style, DT_LEFT);
    textRect = PlaceText(dc, text, textRect, format);
    DrawControlText(dc, text.c_str(), static_cast<int>(text.size()), textRect, format, enabled, textColor);
    if (st.focused && !text.empty()) {
        // The focus frame hugs the text.
        RECT calc = textRect;
        dc.DrawText(text.c_str(), static_cast<int>(text.size()), &calc, format | DT_CALCRECT);
        // Only the size is taken from calc. Where the text begins is worked out from the
        // alignment, since the measured rectangle need not lie where the text is drawn.
        const int w = calc.right - calc.left;
        const int h = calc.bottom - calc.top;
        int x = textRect.left;
        if ((format & DT_CENTER) != 0)
            x = (textRect.left + textRect.right - w) / 2;
        else if ((format & DT_RIGHT) != 0)
            x = textRect.right - w;
        const int y = (format & DT_SINGLELINE) != 0 ? (textRect.top + textRect.bottom - h) / 2 : textRect.top;
        RECT focus{x - 1, y - 1, x + w + 1, y + h + 1};
        // The frame's one pixel margin can reach past the client area when the text fills it, so
        // each side is held within rc.
        focus.left = focus.left < rc.left ? rc.left : focus.left;
        focus.top = focus.top < rc.top ? rc.top : focus.top;
        focus.right = focus.right > rc.right ? rc.right : focus.right;
        focus.bottom = focus.bottom > rc.bottom ? rc.bottom : focus.bottom;
        DrawFocusFrame(dc, focus);
    }
    dc.SelectObject(oldFont);
}

void PaintGroupBox(HWND hwnd, const ButtonState& st, CDC& dc, DWORD style)
{
    const RECT rc = Client(hwnd);
    HBRUSH brush = ControlColorBrush(hwnd, dc.GetSafeHdc(), WM_CTLCOLORSTATIC);
    const COLORREF textColor = dc.GetTextColor();
    // Selected before the metrics are read: the caption's height, and with it the top of the
    // frame, depends on this font.
    CFont* oldFont = dc.SelectObject(CFont::FromHandle(ControlFont(st.font)));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const std::string text = Text(hwnd);
    // The frame runs through the middle of the caption; the inside is left
    // to the controls in the group.
    const RECT frame{rc.left, rc.top + tm.tmHeight / 2, rc.right, rc.bottom};
    // The frame is drawn unbroken first, and the caption's background is then filled over it to
    // make the gap. The other order would run the line through the text. With a font 16 high the
    // line lies 8 pixels down.
    DrawEtchedFrame(dc, frame);
    if (!text.empty()) {
        // The 16 is the 8 pixel margin kept on each side of the caption.
        RECT calc{0, 0, rc.right - rc.left - 16, tm.tmHeight};
        dc.DrawText(text.c_str(), static_cast<int>(text.size()), &calc, DT_SINGLELINE | DT_CALCRECT);
        const int w = calc.right - calc.left;
        int x = rc.left + 8;
        if ((style & BS_CENTER) == BS_CENTER)
            x = (rc.left + rc.right - w) / 2;
        else if ((style & BS_CENTER) == BS_RIGHT)
            x = rc.right - 8 - w;
        const RECT back{x - 2, rc.top, x + w + 2, rc.top + tm.tmHeight};
        if (brush != nullptr)
            FillRect(dc.GetSafeHdc(), &back, brush);
        const RECT t{x, rc.top, x + w, rc.top + tm.tmHeight};
        dc.SetBkMode(TRANSPARENT);
        DrawControlText(dc, text.c_str(), static_cast<int>(text.size()), t, DT_SINGLELINE | DT_LEFT, IsWindowEnabled(hwnd) != FALSE,
                        textColor);
    }
    dc.SelectObject(oldFont);
}

void Paint(HWND hwnd, const ButtonState& st, HDC hdc)
{
    const DWORD style = Style(hwnd);
    const UINT type = Type(style);
    // An owner-drawn button is left entirely to the parent, with the context as BeginPaint gave
    // it.
    if (type == BS_OWNERDRAW) {
        SendDrawItem(hwnd, st, hdc, ODA_DRAWENTIRE);
        return;
    }
    CDC dc;
    // The context belongs to the caller's BeginPaint. Detach at the end is needed because the CDC
    // destructor deletes a context still attached, and RestoreDC undoes the colours, modes and
    // objects set while painting.
    dc.Attach(hdc);
    const int saved = dc.SaveDC();
    // Tested before the check and radio types, so that one with BS_PUSHLIKE is painted as a button
    // without its mark. Types that match no branch are painted as push buttons too.
    if (LooksPushed(style))
        PaintPush(hwnd, st, dc, style);
    else if (IsCheckType(type) || IsRadioType(type))
        PaintCheckOrRadio(hwnd, st, dc, style);
    else if (type == BS_GROUPBOX)
        PaintGroupBox(hwnd, st, dc, style);
    else
        PaintPush(hwnd, st, dc, style);
    dc.RestoreDC(saved);
    dc.Detach();
}

// ---- Behaviour ----

void SetPushed(HWND hwnd, ButtonState& st, bool pushed)
{
    // Mouse moves call this over and over while the button is held; without this test each of them
    // would redraw it.
    if (st.pushed == pushed)
        return;
    // Stored before the drawing, because the owner is told the state from st.
    st.pushed = pushed;
    if (Type(Style(hwnd)) == BS_OWNERDRAW)
        DrawOwnerNow(hwnd, st, ODA_SELECT);
    else
        InvalidateRect(hwnd, nullptr, FALSE);
}

void SetCheck(HWND hwnd, ButtonState& st, WPARAM value)
{
    const DWORD style = Style(hwnd);
    const UINT type = Type(style);
    if (!IsCheckType(type) && !IsRadioType(type))
        return;
    // Indeterminate is kept only by the three-state types. On other check boxes and radio buttons,
    // 2 counts like other non-zero values and becomes BST_CHECKED.
    UINT check = value == BST_INDETERMINATE && (type == BS_3STATE || type == BS_AUTO3STATE) ? BST_INDETERMINATE
                 : value != 0                                                              ? BST_CHECKED
                                                                                           : BST_UNCHECKED;
    // The checked radio button is the group's tab stop.
    if (IsRadioType(type)) {
        // Done before the test for an unchanged check, so setting the same value again still puts
        // the tab stop right.
        const DWORD tab = check != BST_UNCHECKED ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP));
        if (tab != style)
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(tab));
    }
    if (check == st.check)
        return;
    st.check = check;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Unchecks the other radio buttons of this one's group (WS_GROUP to the
// next WS_GROUP among its siblings).
void UncheckGroup(HWND hwnd)
{
    // Goes back to the window that opens the group, or to the first sibling if none does, then
    // forward until the next WS_GROUP. With siblings A (WS_GROUP), B, C and D (WS_GROUP), a call
    // for C starts at A, clears A and B and stops at D.
    HWND start = hwnd;
    while ((static_cast<DWORD>(GetWindowLong(start, GWL_STYLE)) & WS_GROUP) == 0) {
        HWND prev = GetWindow(start, GW_HWNDPREV);
        if (prev == nullptr)
            break;
        start = prev;
    }
    for (HWND h = start; h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != start && (static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & WS_GROUP) != 0)
            break;
        // The dialog code tells radio buttons from other controls placed in the group, which are
        // passed over. BM_SETCHECK also takes away the cleared button's tab stop, leaving it to
        // the checked one, and sends the parent no notification.
        if (h != hwnd && (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
            SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Changes the check first and notifies last, so a parent that asks for BM_GETCHECK while handling
// BN_CLICKED gets the new value. The parent may also destroy the button in that handler, so st
// must not be used after the notification, here or in the callers.
void Click(HWND hwnd, ButtonState& st)
{
    switch (Type(Style(hwnd))) {
    case BS_AUTOCHECKBOX: SetCheck(hwnd, st, st.check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED); break;
    // Goes from 0 to 1 to 2 and back to 0, as (2 + 1) % 3 is 0.
    case BS_AUTO3STATE: SetCheck(hwnd, st, (st.check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
        SetCheck(hwnd, st, BST_CHECKED);
        UncheckGroup(hwnd);
        break;
    // The types that are not automatic keep their check; changing it is up to the parent, by
    // BM_SETCHECK.
    default: break;
    }
    NotifyParent(hwnd, BN_CLICKED);
}

void FocusChanged(HWND hwnd, ButtonState& st, bool focused)
{
    st.focused = focused;
    const DWORD style = Style(hwnd);
    if (Type(style) == BS_OWNERDRAW)
        DrawOwnerNow(hwnd, st, ODA_FOCUS);
    else
        InvalidateRect(hwnd, nullptr, FALSE);
    // Focus notifications go only to parents that asked for them with BS_NOTIFY, whereas
    // BN_CLICKED is sent regardless.
    if ((style & BS_NOTIFY) != 0)
        NotifyParent(hwnd, focused ? BN_SETFOCUS : BN_KILLFOCUS);
}

LRESULT DlgCode(const ButtonState& st, DWORD style)
{
    // Dialogs use this answer to find and move the default button, and UncheckGroup relies on
    // DLGC_RADIOBUTTON. An owner-drawn button's type bits can't say whether it is the default, so
    // isDefault does.
    switch (Type(style)) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_PUSHBOX: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_OWNERDRAW: return DLGC_BUTTON | (st.isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Runs first because it handles the messages that create and end the state, when State may
    // have nothing to give. Text and font messages come next, and only the rest reach the switch.
    if (LRESULT r = 0; HandleStateLifetime<ButtonState>(hwnd, message, wParam, lParam, &r))
        return r;
    ButtonState* st = State(hwnd);
    if (st == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (LRESULT common = 0; HandleTextAndFont(hwnd, message, wParam, lParam, st->font, &common))
        return common;
    const DWORD style = Style(hwnd);
    const UINT type = Type(style);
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
        return 0;
    case WM_NCHITTEST:
        // A group box lets clicks through to what lies under it.
        if (type == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DlgCode(*st, style);
    case WM_SETFOCUS:
        FocusChanged(hwnd, *st, true);
        // Reaching an unchecked automatic radio button by keyboard checks it;
        // a mouse press holds the capture and checks it on release instead.
        if (type == BS_AUTORADIOBUTTON && st->check == BST_UNCHECKED && GetCapture() != hwnd && IsWindow(hwnd))
            Click(hwnd, *st);
        return 0;
    case WM_KILLFOCUS:
        // Losing focus cancels a press by key or mouse without a click.
        st->spaceDown = false;
        if (st->tracking) {
            // Cleared before the capture is released, so that the WM_CAPTURECHANGED this causes
            // finds nothing left to cancel.
            st->tracking = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        SetPushed(hwnd, *st, false);
        FocusChanged(hwnd, *st, false);
        return 0;
    case WM_LBUTTONDBLCLK:
        // For these the second press is reported as a double click and does not press the button.
        // For the others it falls through as an ordinary press, so two quick clicks on an
        // automatic check box toggle it twice.
        if (IsRadioType(type) || type == BS_OWNERDRAW || type == BS_USERBUTTON || (style & BS_NOTIFY) != 0) {
            NotifyParent(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (type == BS_GROUPBOX)
            return 0;
        // Must come before SetFocus: WM_SETFOCUS checks an automatic radio button unless the
        // button holds the capture, and would otherwise click it on the press already.
        SetCapture(hwnd);
        st->tracking = true;
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // Moving the focus runs other handlers, which may take the capture or the focus away again
        // and so end the tracking; the button must then not stay pressed.
        if (st->tracking)
            SetPushed(hwnd, *st, true);
        return 0;
    case WM_MOUSEMOVE:
        if (st->tracking && GetCapture() == hwnd) {
            const RECT rc = Client(hwnd);
            // The signed macros matter, since with the mouse captured the pointer can be left of
            // or above the window, where its coordinates are negative.
            const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            SetPushed(hwnd, *st, pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom);
        }
        return 0;
    case WM_LBUTTONUP:
        if (st->tracking) {
            st->tracking = false;
            // Read before SetPushed clears it. Releasing outside leaves it false, so dragging off
            // the button and letting go makes no click.
            const bool inside = st->pushed;
            SetPushed(hwnd, *st, false);
            if (GetCapture() == hwnd)
                ReleaseCapture();
            if (inside && IsWindow(hwnd))
                Click(hwnd, *st);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere in the middle of a press, so the press is dropped without a
        // click.
        if (st->tracking) {
            st->tracking = false;
            SetPushed(hwnd, *st, false);
        }
        return 0;
    case WM_KEYDOWN:
        // Bit 30 is set when the key was already down, which leaves out the repeats of a held
        // space bar. A press by mouse in progress keeps the key from starting a second one.
        if (wParam == VK_SPACE && (lParam & (1 << 30)) == 0 && !st->tracking && type != BS_GROUPBOX) {
            st->spaceDown = true;
            SetPushed(hwnd, *st, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && st->spaceDown) {
            st->spaceDown = false;
            SetPushed(hwnd, *st, false);
            Click(hwnd, *st);
        }
        return 0;
    case BM_GETCHECK:
        return IsCheckType(type) || IsRadioType(type) ? st->check : BST_UNCHECKED;
    case BM_SETCHECK:
        SetCheck(hwnd, *st, wParam);
        return 0;
    case BM_GETSTATE:
        return (IsCheckType(type) || IsRadioType(type) ? st->check : 0) | Flag(st->pushed, BST_PUSHED) |
               Flag(st->focused, BST_FOCUS);
    case BM_SETSTATE:
        // Changes only the look: no tracking starts and the parent is sent no click.
        SetPushed(hwnd, *st, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const UINT newType = static_cast<UINT>(wParam) & BS_TYPEMASK;
        // An owner-drawn button has to keep its type, or the parent would no longer be asked to
        // draw it; only isDefault changes. For other buttons just the type bits are replaced, and
        // alignment and the other style bits stay.
        if (type == BS_OWNERDRAW && (newType == BS_DEFPUSHBUTTON || newType == BS_PUSHBUTTON)) {
            st->isDefault = newType == BS_DEFPUSHBUTTON;
        } else {
            const DWORD next = (style & ~static_cast<DWORD>(BS_TYPEMASK)) | newType;
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(next));
        }
        if (lParam != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(hwnd)) {
            // Goes through the same press and release as the mouse, so the focus moves and the
            // check changes likewise. The position 0, 0 is of no account, as neither message looks
            // at it. A group box ignores the press and so makes no click.
            SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
        }
        return 0;
    case BM_SETIMAGE: {
        LRESULT old = 0;
        // Bitmap and icon are kept side by side, and the style decides which one is drawn. Another
        // image kind changes nothing and returns 0.
        if (wParam == IMAGE_BITMAP) {
            old = reinterpret_cast<LRESULT>(st->bitmap);
            st->bitmap = reinterpret_cast<HBITMAP>(lParam);
        } else if (wParam == IMAGE_ICON) {
            old = reinterpret_cast<LRESULT>(st->icon);
            st->icon = reinterpret_cast<HICON>(lParam);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case BM_GETIMAGE:
        if (wParam == IMAGE_BITMAP)
            return reinterpret_cast<LRESULT>(st->bitmap);
        if (wParam == IMAGE_ICON)
            return reinterpret_cast<LRESULT>(st->icon);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// Ties the class name to ButtonProc; it has to run before the first BUTTON window is created.
void RegisterButtonClass()
{
    RegisterControlClass("BUTTON", &ButtonProc);
}

}  // namespace user::controls
