// The COMBOBOX class: a selection field (CBS_DROPDOWNLIST) or an EDIT child
// (CBS_DROPDOWN, CBS_SIMPLE) with a drop arrow, over a "ComboLBox" list that
// keeps the items. The list is a hidden pop-up until dropped; while shown
// it holds the capture and reports the user's pick back here.

#include "platform/user/controls/ControlTypes.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/ListBoxInternal.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <string>

namespace user::controls {
namespace {

// Turns window messages into a combo box: ComboProc builds one Combo per window at WM_NCCREATE,
// creates the list and perhaps an edit at WM_CREATE, and frees the state at WM_NCDESTROY. Item
// messages are translated from CB_ to LB_ and sent to the list, which is the one place that knows
// the selection. A pick runs from Drop through the list's tracking to ComboListDone and CloseUp,
// which tells the parent. The handlers share the Combo reached through Get, and since a message to
// the parent can destroy the window, code that goes on afterwards fetches the pointer again.
constexpr int kEditId = 1001;   // the edit child's id, as Windows numbers it
constexpr int kListId = 1000;

// State of one combo, created in WM_NCCREATE and deleted in WM_NCDESTROY. The window handles stay
// null until OnCreate has made the children, and edit and editProc stay null for good in a
// CBS_DROPDOWNLIST.
struct Combo {
    HWND hwnd = nullptr;
    HWND list = nullptr;
    HWND edit = nullptr;
    // The edit's own window procedure, kept when EditSubclass takes its place. Whatever the
    // subclass does not consume is passed on to it.
    WNDPROC editProc = nullptr;
    HFONT font = nullptr;
    bool dropped = false;
    // True from FocusCame to FocusLeft, wherever inside the combo the focus is. It keeps
    // CBN_SETFOCUS and CBN_KILLFOCUS paired.
    bool focused = false;
    // Set by CB_SETEXTENDEDUI: Down opens a closed list instead of moving the selection, and F4 is
    // swallowed.
    bool extendedUI = false;
    bool settingText = false;   // our own text change of the edit
    // Set while KeepFieldHeight resizes the window, because that resize sends a WM_SIZE which
    // calls KeepFieldHeight again.
    bool sizing = false;
    int committed = -1;         // the selection the parent last heard of
    int fieldItemHeight = 15;   // the selection field's item height
    int dropHeight = 100;       // the list's height below the field
    // The least width for the dropped list. With 0 the list is as wide as the field.
    int droppedWidth = 0;
    DWORD listScroll = 0;       // WS_VSCROLL / WS_HSCROLL asked for the list
};

// Null before WM_NCCREATE has run and after WM_NCDESTROY, so a null result also serves as the test
// for a combo that has died.
Combo* Get(HWND hwnd) { return ControlState<Combo>(hwnd); }
DWORD Style(const Combo& c) { return static_cast<DWORD>(GetWindowLong(c.hwnd, GWL_STYLE)); }
// The kinds are values of the low two bits, not separate flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2
// and CBS_DROPDOWNLIST 3. They must be compared for equality, since testing the CBS_SIMPLE bit
// would match CBS_DROPDOWNLIST too.
DWORD Kind(const Combo& c) { return Style(c) & 0x3; }
bool DropList(const Combo& c) { return Kind(c) == CBS_DROPDOWNLIST; }
bool Simple(const Combo& c) { return Kind(c) == CBS_SIMPLE; }
bool OwnerDraw(const Combo& c) { return (Style(c) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
// Without owner drawing the items are strings. An owner-drawn combo has them only with
// CBS_HASSTRINGS; otherwise an item is just the program's own value.
bool HasStrings(const Combo& c) { return !OwnerDraw(c) || (Style(c) & CBS_HASSTRINGS) != 0; }
// The 6 is the 3-pixel inset above and below that FieldRect takes off again: an item height of 15
// gives a field of 21, and FieldRect leaves 21 - 6 = 15 for the item.
int FieldHeight(const Combo& c) { return c.fieldItemHeight + 6; }

// With no list, as during creation or once WM_DESTROY has let go of it, the answer is CB_ERR. That
// makes Sel report -1, the same as an empty selection.
LRESULT ToList(const Combo& c, UINT message, WPARAM wParam, LPARAM lParam)
{
    return c.list != nullptr ? SendMessage(c.list, message, wParam, lParam) : static_cast<LRESULT>(CB_ERR);
}

int Sel(const Combo& c) { return static_cast<int>(ToList(c, LB_GETCURSEL, 0, 0)); }

// Sends the notification; false when the combo died of it.
bool Notify(HWND hwnd, UINT code)
{
    // The parent's handler runs inside this call and may change the items, the selection or the
    // window itself before it returns.
    NotifyParent(hwnd, code);
    return Get(hwnd) != nullptr;
}

std::string ItemText(const Combo& c, int i)
{
    // An invalid index gives a negative length and ends up as an empty string, as does an empty
    // item. Items without strings stop here too, because LB_GETTEXT would then deliver the item's
    // value rather than characters.
    const LRESULT n = ToList(c, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (n <= 0 || !HasStrings(c))
        return std::string();
    // One byte more than the length, for the terminating null that LB_GETTEXT writes; the resize
    // below drops it again.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    ToList(c, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(n));
    return s;
}

RECT Client(const Combo& c)
{
    RECT r{};
    GetClientRect(c.hwnd, &r);
    return r;
}

RECT ButtonRect(const Combo& c)
{
    const RECT r = Client(c);
    // A simple combo has no arrow. The empty rectangle at the right edge contains no point, so the
    // hit test in WM_LBUTTONDOWN fails without a special case.
    if (Simple(c))
        return RECT{r.right, r.top, r.right, r.top};
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    // Bounded by the field height as well as the client area, so the arrow stays beside the field
    // even while the window is taller. A field of 21 puts the button from 2 to 19.
    return RECT{r.right - 2 - w, r.top + 2, r.right - 2, std::min<LONG>(r.bottom, FieldHeight(c)) - 2};
}

RECT FieldRect(const Combo& c)
{
    const RECT r = Client(c);
    const RECT b = ButtonRect(c);
    return RECT{r.left + 3, r.top + 3, (Simple(c) ? r.right - 3 : b.left) - 1,
                std::min<LONG>(r.bottom, FieldHeight(c)) - 3};
}

// The field shows the selection: the edit's text, or a repaint.
void ShowSelection(Combo& c)
{
    if (c.edit != nullptr) {
        const int i = Sel(c);
        const std::string text = i >= 0 ? ItemText(c, i) : std::string();
        // SetWindowText makes the edit send EN_UPDATE and EN_CHANGE. With the flag up
        // OnEditCommand ignores them; otherwise they would be taken for typing, and the list's
        // selection would be searched for anew or cleared.
        c.settingText = true;
        SetWindowText(c.edit, text.c_str());
        if (Combo* alive = Get(c.hwnd)) {
            alive->settingText = false;
            // With the focus inside, the new text is selected whole, so the next typed character
            // replaces it.
            if (alive->focused)
                SendMessage(alive->edit, EM_SETSEL, 0, -1);
        }
        return;
    }
    InvalidateRect(c.hwnd, nullptr, TRUE);
}

// The user moved the selection with the field closed or the list open:
// the parent hears at once.
void Committed(HWND hwnd)
{
    Combo* c = Get(hwnd);
    // The new selection is recorded and shown before the parent is told, so a parent that asks for
    // the text or the selection while handling CBN_SELCHANGE gets the new one.
    c->committed = Sel(*c);
    ShowSelection(*c);
    if (Get(hwnd) != nullptr)
        Notify(hwnd, CBN_SELCHANGE);
}

// Accept keeps the list's highlight, Cancel restores the committed item and sends
// CBN_SELENDCANCEL, and Quiet restores it without that message. CBN_CLOSEUP follows in each case,
// unless the combo has died by then.
enum class Close { Accept, Cancel, Quiet };

void CloseUp(HWND hwnd, Close how)
{
    Combo* c = Get(hwnd);
    if (c == nullptr || !c->dropped)
        return;
    // Cleared before anything else happens, so a second CloseUp arriving while the list lets go of
    // the mouse or hides returns at the check above and the parent is not told twice.
    c->dropped = false;
    ComboListStopTracking(c->list);
    ShowWindow(c->list, SW_HIDE);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Windows' order for a pick: the selection change, then the end of the
    // selection, then the close; a cancel puts the highlight back first.
    if (how == Close::Accept) {
        // Only a highlight that differs from the committed item is a change. With committed 2 and
        // the highlight on 5 the parent gets CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP; with the
        // highlight still on 2 it gets just the last two.
        if (Sel(*c) != c->committed) {
            // Accepting with nothing highlighted is no pick: the committed item is put back and no
            // CBN_SELCHANGE is sent.
            if (Sel(*c) < 0) {
                ToList(*c, LB_SETCURSEL, static_cast<WPARAM>(c->committed), 0);
            } else {
                Committed(hwnd);
                if ((c = Get(hwnd)) == nullptr)
                    return;
            }
        }
        if (!Notify(hwnd, CBN_SELENDOK))
            return;
    } else {
        // Goes back to the last committed item, which need not be the one selected when the list
        // opened: navigation keys commit each move even while it is open. A committed value of -1
        // clears the selection.
        ToList(*c, LB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(c->committed)), 0);
        if (how == Close::Cancel && !Notify(hwnd, CBN_SELENDCANCEL))
            return;
    }
    Notify(hwnd, CBN_CLOSEUP);
}

void Drop(HWND hwnd, bool buttonHeld)
{
    Combo* c = Get(hwnd);
    // A simple combo shows its list permanently, and a disabled one must not open, not even
    // through CB_SHOWDROPDOWN.
    if (c == nullptr || c->dropped || Simple(*c) || !IsWindowEnabled(hwnd))
        return;
    // The parent may fill the list now.
    if (!Notify(hwnd, CBN_DROPDOWN))
        return;
    c = Get(hwnd);
    RECT field{};
    GetWindowRect(hwnd, &field);
    // An empty list is still given the room of one row.
    const int count = std::max(1, static_cast<int>(ToList(*c, LB_GETCOUNT, 0, 0)));
    int rows = 0;
    int height = 0;
    for (int i = 0; i < count; ++i) {
        const int h = std::max(1, static_cast<int>(ToList(*c, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0)));
        // Adds whole rows while they fit into dropHeight, and takes the first one however tall it
        // is. With rows of 15 and a dropHeight of 100, six rows make 90 and a seventh would make
        // 105, so the list becomes 90 + 2 = 92 high.
        if (rows > 0 && height + h > c->dropHeight)
            break;
        height += h;
        ++rows;
    }
    height += 2;   // the border
    const int width = std::max<int>(c->droppedWidth, field.right - field.left);
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    int y = field.bottom;
    // Above the field when there is no room below and more room above.
    if (y + height > work.bottom && field.top - work.top > work.bottom - field.bottom)
        y = std::max<int>(work.top, field.top - height);
    // SWP_NOACTIVATE leaves the focus in the combo or its edit, so keys pressed while the list is
    // open still come through OnKey.
    SetWindowPos(c->list, HWND_TOPMOST, field.left, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    c->dropped = true;
    // The baseline for this opening: CloseUp compares an accepted pick with it and returns to it
    // on a cancel. It is read after CBN_DROPDOWN because the parent may have changed the selection
    // there.
    c->committed = Sel(*c);
    InvalidateRect(hwnd, nullptr, TRUE);
    ComboListTrack(c->list, buttonHeld);
}

// Navigation keys, closed or open. True when the key was the combo's.
bool OnKey(HWND hwnd, int vk, bool alt)
{
    Combo* c = Get(hwnd);
    // With Alt, Up and Down both toggle the list, and closing it this way accepts the highlight.
    // Other Alt keys are left to the caller.
    if (alt) {
        if (vk != VK_DOWN && vk != VK_UP)
            return false;
        if (c->dropped)
            CloseUp(hwnd, Close::Accept);
        else
            Drop(hwnd, false);
        return true;
    }
    switch (vk) {
    case VK_F4:
        if (c->extendedUI)
            return true;
        if (c->dropped)
            CloseUp(hwnd, Close::Accept);
        else
            Drop(hwnd, false);
        return true;
    case VK_RETURN:
        // With the list closed, Enter and Esc are not the combo's, so the edit's own procedure
        // gets them from the subclass.
        if (!c->dropped)
            return false;
        CloseUp(hwnd, Close::Accept);
        return true;
    case VK_ESCAPE:
        if (!c->dropped)
            return false;
        CloseUp(hwnd, Close::Cancel);
        return true;
    case VK_HOME:
    case VK_END:
        if (c->edit != nullptr && !c->dropped)
            return false;   // the edit's caret keys
        [[fallthrough]];
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        // Reached by fallthrough from Home and End as well, hence the test for VK_DOWN itself.
        if (vk == VK_DOWN && c->extendedUI && !c->dropped) {
            Drop(hwnd, false);
            return true;
        }
        // ComboListKey moves the list's selection, and a true result is committed at once. The key
        // counts as used either way, so Up and Down do not reach the edit.
        if (ComboListKey(c->list, vk))
            Committed(hwnd);
        return true;
    default:
        return false;
    }
}

// Focus within the combo (itself, its edit): one CBN_SETFOCUS when it
// comes, one CBN_KILLFOCUS when it leaves.
void FocusCame(HWND hwnd)
{
    Combo* c = Get(hwnd);
    // Repeated arrivals end here, so the parent hears CBN_SETFOCUS once until FocusLeft has
    // cleared the flag.
    if (c->focused)
        return;
    c->focused = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (c->edit != nullptr)
        SendMessage(c->edit, EM_SETSEL, 0, -1);
    Notify(hwnd, CBN_SETFOCUS);
}

void FocusLeft(HWND hwnd, HWND to)
{
    Combo* c = Get(hwnd);
    // Focus moving between the combo, its edit and its list has not left. The null test on the
    // target matters for a list-only field: its edit is null, and focus going to no window would
    // otherwise compare equal to it and the loss would be missed.
    if (c == nullptr || !c->focused || (to != nullptr && (to == hwnd || to == c->edit || to == c->list)))
        return;
    // The list closes before the focus change is reported, so the parent sees CBN_SELENDCANCEL and
    // CBN_CLOSEUP ahead of CBN_KILLFOCUS.
    CloseUp(hwnd, Close::Cancel);
    if ((c = Get(hwnd)) == nullptr)
        return;
    c->focused = false;
    InvalidateRect(hwnd, nullptr, TRUE);
    // A start of -1 removes the edit's selection, undoing the select-all of FocusCame.
    if (c->edit != nullptr)
        SendMessage(c->edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    Notify(hwnd, CBN_KILLFOCUS);
}

LRESULT EditSubclass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = GetParent(edit);
    Combo* c = hwnd != nullptr ? Get(hwnd) : nullptr;
    if (c == nullptr || c->editProc == nullptr)
        return DefWindowProc(edit, message, wParam, lParam);
    // Copied out of the state because the handling below can end with the combo gone, while the
    // message may still have to be passed on.
    const WNDPROC base = c->editProc;
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProc(base, edit, message, wParam, lParam);
        if ((c = Get(hwnd)) != nullptr && c->dropped)
            code |= DLGC_WANTMESSAGE;   // Enter and Esc close the list, not the dialog
        return code;
    }
    case WM_KEYDOWN:
        if (OnKey(hwnd, static_cast<int>(wParam), false))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        if (OnKey(hwnd, static_cast<int>(wParam), true))
            return 0;
        break;
    case WM_CHAR:
        // Enter and Esc also arrive as characters after their key-down. Both are dropped here,
        // whether or not the list was open.
        if (wParam == '\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_SETFOCUS: {
        // The edit handles the focus change first, so the select-all in FocusCame works on an edit
        // that already has the focus.
        const LRESULT r = CallWindowProc(base, edit, message, wParam, lParam);
        if (Get(hwnd) != nullptr)
            FocusCame(hwnd);
        return r;
    }
    case WM_KILLFOCUS: {
        const LRESULT r = CallWindowProc(base, edit, message, wParam, lParam);
        if (Get(hwnd) != nullptr)
            FocusLeft(hwnd, reinterpret_cast<HWND>(wParam));
        return r;
    }
    default:
        break;
    }
    return CallWindowProc(base, edit, message, wParam, lParam);
}

// The edit reports through us: EN_UPDATE and EN_CHANGE of the user's typing
// become CBN_EDITUPDATE and CBN_EDITCHANGE.
void OnEditCommand(HWND hwnd, UINT code)
{
    Combo* c = Get(hwnd);
    // Text set by the program or by ShowSelection is not typing and brings no CBN_EDITUPDATE or
    // CBN_EDITCHANGE.
    if (c->settingText)
        return;
    if (code == EN_UPDATE) {
        Notify(hwnd, CBN_EDITUPDATE);
        return;
    }
    if (code != EN_CHANGE)
        return;
    const int n = GetWindowTextLength(c->edit);
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    GetWindowText(c->edit, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(n));
    // The open list's highlight follows the text by prefix; typing into a
    // closed field leaves no item selected.
    const LRESULT at = text.empty() || !c->dropped
                           ? static_cast<LRESULT>(LB_ERR)
                           : ToList(*c, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    // LB_ERR is -1, which clears the selection, so a text without a match leaves nothing
    // highlighted. The search starts at -1, that is, at the top: typing "ap" highlights the first
    // item that begins with those letters.
    ToList(*c, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    if (at >= 0)
        ToList(*c, LB_SETTOPINDEX, static_cast<WPARAM>(at), 0);
    // While the list is open, committed stays as it was, so accepting an item found by typing
    // counts as a change and sends CBN_SELCHANGE. In a closed field the typed text has replaced
    // the selection, so no item is committed any more.
    if (!c->dropped)
        c->committed = -1;
    Notify(hwnd, CBN_EDITCHANGE);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    Combo* c = Get(hwnd);
    CDC* dc = CDC::FromHandle(hdc);
    HGDIOBJ oldFont = dc->SelectObject(static_cast<HGDIOBJ>(ControlFont(c->font)));
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const RECT client = Client(*c);
    RECT outer{client.left, client.top, client.right, std::min<LONG>(client.bottom, FieldHeight(*c))};
    HBRUSH brush = ControlColorBrush(hwnd, hdc, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    if ((c = Get(hwnd)) == nullptr) {
        EndPaint(hwnd, &ps);
        return;
    }
    FillRect(hdc, &client, brush);
    DrawSunkenEdge(*dc, outer);
    if (!Simple(*c))
        DrawArrowButton(*dc, ButtonRect(*c), ArrowDirection::Down, false, enabled);
    // Only a list-only field is drawn here; an edit child paints its own text.
    if (c->edit == nullptr) {
        const RECT field = FieldRect(*c);
        const int sel = Sel(*c);
        // While the list is open, the highlight is shown there and not in the field.
        const bool highlight = c->focused && !c->dropped;
        if (OwnerDraw(*c)) {
            DRAWITEMSTRUCT ds{};
            ds.CtlType = ODT_COMBOBOX;
            ds.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
            // With nothing selected this is -1 as an unsigned value, and itemData is 0; the
            // parent's drawing code has to expect both.
            ds.itemID = static_cast<UINT>(sel);
            ds.itemAction = ODA_DRAWENTIRE;
            ds.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED);
            ds.hwndItem = hwnd;
            ds.hDC = hdc;
            ds.rcItem = field;
            ds.itemData = sel >= 0 ? static_cast<ULONG_PTR>(ToList(*c, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0)) : 0;
            // The parent may leave other fonts, colours or clipping in the DC. Saving and
            // restoring around WM_DRAWITEM undoes that before the old font is selected back.
            const int saved = dc->SaveDC();
            if (HWND parent = GetParent(hwnd))
                SendMessage(parent, WM_DRAWITEM, ds.CtlID, reinterpret_cast<LPARAM>(&ds));
            if (!IsWindow(hwnd))
                return;
            dc->RestoreDC(saved);
        } else {
            const std::string text = sel >= 0 ? ItemText(*c, sel) : std::string();
            // An enabled field uses the DC's text colour, so a colour that the parent set when
            // asked for the brush takes effect. The highlight below overrides it.
            COLORREF color = enabled ? dc->GetTextColor() : GetSysColor(COLOR_GRAYTEXT);
            if (highlight) {
                dc->FillSolidRect(&field, GetSysColor(COLOR_HIGHLIGHT));
                color = GetSysColor(COLOR_HIGHLIGHTTEXT);
            }
            dc->SetBkMode(TRANSPARENT);
            RECT t{field.left + 2, field.top, field.right - 1, field.bottom};
            DrawControlText(*dc, text.c_str(), static_cast<int>(text.size()), t,
                            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true, color);
            if (highlight)
                DrawFocusFrame(*dc, field);
        }
    }
    dc->SelectObject(oldFont);
    EndPaint(hwnd, &ps);
}

// Places the edit inside the field and, for a simple combo, the list in the space under it. A
// pop-up list is left alone, since Drop positions it at each opening.
void Layout(Combo& c)
{
    if (c.edit != nullptr) {
        const RECT f = FieldRect(c);
        MoveWindow(c.edit, f.left + 1, f.top, f.right - f.left - 1, f.bottom - f.top, TRUE);
    }
    if (Simple(c) && c.list != nullptr) {
        const RECT r = Client(c);
        MoveWindow(c.list, r.left, FieldHeight(c), r.right - r.left, std::max<LONG>(0, r.bottom - FieldHeight(c)), TRUE);
    }
}

// The field keeps its own height; what the program asks beyond it is the
// height of the list below.
void KeepFieldHeight(Combo& c)
{
    if (Simple(c) || c.sizing)
        return;
    RECT w{};
    GetWindowRect(c.hwnd, &w);
    const int h = w.bottom - w.top;
    if (h == FieldHeight(c))
        return;
    // A window created 121 high with a field of 21 gets a dropHeight of 100 and shrinks to 21. A
    // height smaller than the field is corrected too, but says nothing about the list, so
    // dropHeight stays.
    if (h > FieldHeight(c))
        c.dropHeight = std::max(1, h - FieldHeight(c));
    c.sizing = true;
    SetWindowPos(c.hwnd, nullptr, 0, 0, w.right - w.left, FieldHeight(c), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (Combo* alive = Get(c.hwnd))
        alive->sizing = false;
}

// Font height plus 2 by default. An owner-drawn combo offers that value in WM_MEASUREITEM with an
// itemID of -1, meaning the field, so a parent that does not answer leaves the default; an answer
// of 0 becomes 1.
int MeasureField(Combo& c)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = dc.SelectObject(static_cast<HGDIOBJ>(ControlFont(c.font)));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    int h = static_cast<int>(tm.tmHeight) + 2;
    if (OwnerDraw(c)) {
        MEASUREITEMSTRUCT mi{};
        mi.CtlType = ODT_COMBOBOX;
        mi.CtlID = static_cast<UINT>(GetDlgCtrlID(c.hwnd));
        mi.itemID = static_cast<UINT>(-1);
        mi.itemHeight = static_cast<UINT>(h);
        if (HWND parent = GetParent(c.hwnd))
            SendMessage(parent, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
        h = std::max(1, static_cast<int>(mi.itemHeight));
    }
    return h;
}

LRESULT OnCreate(HWND hwnd, const CREATESTRUCT* cs)
{
    Combo* c = Get(hwnd);
    const DWORD style = Style(*c);
    c->fieldItemHeight = MeasureField(*c);
    if ((c = Get(hwnd)) == nullptr)
        return -1;
    // The height asked for at creation includes the list. A request smaller than the field leaves
    // the minimum of 1, and Drop then still shows one row.
    c->dropHeight = std::max(1, (cs != nullptr ? cs->cy : 0) - FieldHeight(*c));
    // LBS_NOINTEGRALHEIGHT stops the list from rounding its height to whole rows, so it keeps the
    // size that Drop or Layout gives it. The scroll bars are those taken off the combo in
    // WM_NCCREATE.
    DWORD listStyle = DWORD{LBS_NOTIFY} | DWORD{LBS_NOINTEGRALHEIGHT} | c->listScroll;
    if ((style & CBS_SORT) != 0)
        listStyle |= LBS_SORT;
    if ((style & CBS_OWNERDRAWFIXED) != 0)
        listStyle |= LBS_OWNERDRAWFIXED;
    if ((style & CBS_OWNERDRAWVARIABLE) != 0)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if ((style & CBS_HASSTRINGS) != 0)
        listStyle |= LBS_HASSTRINGS;
    if ((style & CBS_DISABLENOSCROLL) != 0)
        listStyle |= LBS_DISABLENOSCROLL;
    HWND list = nullptr;
    // A simple list is a visible child inside the combo. The other kinds use a pop-up, which can
    // extend past the combo's own window, created without WS_VISIBLE.
    if (Simple(*c)) {
        list = CreateWindowEx(0, kComboListClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | listStyle, 0, 0, 0, 0, hwnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, hwnd);
    } else {
        list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kComboListClass, "", WS_POPUP | WS_BORDER | listStyle, 0,
                              0, 100, 100, hwnd, nullptr, nullptr, hwnd);
    }
    if ((c = Get(hwnd)) == nullptr || list == nullptr)
        return -1;
    c->list = list;
    if (!DropList(*c)) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE;
        if ((style & CBS_AUTOHSCROLL) != 0)
            editStyle |= ES_AUTOHSCROLL;
        if ((style & CBS_UPPERCASE) != 0)
            editStyle |= ES_UPPERCASE;
        if ((style & CBS_LOWERCASE) != 0)
            editStyle |= ES_LOWERCASE;
        // The window text may be a null pointer or a resource ordinal instead of a string; the
        // edit then starts empty.
        const char* text = cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "";
        HWND edit = CreateWindowEx(0, "EDIT", text, editStyle, 0, 0, 0, 0, hwnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
        if ((c = Get(hwnd)) == nullptr || edit == nullptr)
            return -1;
        c->edit = edit;
        c->editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditSubclass)));
    }
    // The field height has to be settled before Layout, which places the children by it.
    KeepFieldHeight(*c);
    Layout(*c);
    return 0;
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Combo* c = Get(hwnd);
    if (message == WM_NCCREATE) {
        c = new Combo;
        c->hwnd = hwnd;
        // The scroll-bar styles of a combo belong to its list.
        const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        // Left on the combo, these bits would put scroll bars on the field itself. They are kept
        // here until OnCreate passes them to the list.
        c->listScroll = style & (WS_VSCROLL | WS_HSCROLL);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_VSCROLL | WS_HSCROLL)));
        SetControlState(hwnd, c);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (c == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_CREATE:
        return OnCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_DESTROY:
        // The list is a pop-up owned by our top-level window: it goes with us.
        if (c->list != nullptr && IsWindow(c->list)) {
            // The state lets go of the list before destroying it. Messages that arrive meanwhile
            // find the list closed and absent, and ToList answers them with CB_ERR.
            HWND list = c->list;
            c->dropped = false;
            c->list = nullptr;
            DestroyWindow(list);
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        if (c->edit != nullptr && IsWindow(c->edit) && c->editProc != nullptr)
            SetWindowLongPtr(c->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(c->editProc));
        // Detached before the delete, so a later Get returns null and not a freed pointer.
        SetControlState(hwnd, nullptr);
        delete c;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing first would only add flicker.
        return 1;
    case WM_SIZE:
        KeepFieldHeight(*c);
        if ((c = Get(hwnd)) != nullptr)
            Layout(*c);
        return 0;
    case WM_MOVE:
        // The pop-up does not move along with the field, so a move closes it as a cancel.
        if (c->dropped)
            CloseUp(hwnd, Close::Cancel);
        return 0;
    case WM_ENABLE:
        if (wParam == 0)
            CloseUp(hwnd, Close::Cancel);
        // The edit is a window of its own and would go on taking input if only the combo were
        // disabled.
        if ((c = Get(hwnd)) != nullptr && c->edit != nullptr)
            EnableWindow(c->edit, static_cast<BOOL>(wParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        c->font = reinterpret_cast<HFONT>(wParam);
        if (c->edit != nullptr)
            SendMessage(c->edit, WM_SETFONT, wParam, lParam);
        SendMessage(c->list, WM_SETFONT, wParam, 0);
        if ((c = Get(hwnd)) == nullptr)
            return 0;
        // An owner-drawn field keeps its height when the font changes; the parent is not asked to
        // measure again.
        if (!OwnerDraw(*c)) {
            c->fieldItemHeight = MeasureField(*c);
            KeepFieldHeight(*c);
            Layout(*c);
        }
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(c->font);
    case WM_SETTEXT:
        if (c->edit != nullptr) {
            c->settingText = true;
            const LRESULT r = SendMessage(c->edit, WM_SETTEXT, wParam, lParam);
            if ((c = Get(hwnd)) != nullptr)
                c->settingText = false;
            return r;
        } else {
            // A list-only field shows an item: the one with this text.
            const LRESULT i = ToList(*c, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
            // Text that matches no item is refused and the selection stays. A match is committed
            // silently: the program chose it, so no CBN_SELCHANGE goes out.
            if (i == LB_ERR)
                return CB_ERR;
            ToList(*c, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            c->committed = static_cast<int>(i);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (c->edit != nullptr)
            return SendMessage(c->edit, message, wParam, lParam);
        const int i = Sel(*c);
        const std::string text = i >= 0 ? ItemText(*c, i) : std::string();
        if (message == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(text.size());
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (buffer == nullptr || wParam == 0)
            return 0;
        std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
        // A cut must not split a UTF-8 character, so the end moves back over continuation bytes.
        // For the bytes C3 A9 and a buffer of 2, n starts at 1, finds A9 there and drops to 0: the
        // result is an empty string and not half a letter.
        while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
        text.copy(buffer, n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (c->dropped)
            code |= DLGC_WANTMESSAGE;   // Enter and Esc close the list, not the dialog
        return code;
    }
    case WM_SETFOCUS:
        if (c->edit != nullptr) {
            // The combo never keeps the focus when it has an edit. FocusCame is then called by
            // EditSubclass, when the focus arrives there.
            SetFocus(c->edit);
            return 0;
        }
        FocusCame(hwnd);
        return 0;
    case WM_KILLFOCUS:
        // With an edit, the combo loses the focus merely by handing it on; the real departure is
        // seen in EditSubclass.
        if (c->edit == nullptr)
            FocusLeft(hwnd, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKey(hwnd, static_cast<int>(wParam), false);
        return 0;
    case WM_SYSKEYDOWN:
        if (OnKey(hwnd, static_cast<int>(wParam), true))
            return 0;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
        // Typing in a list-only field searches the list. Enter, Esc and Tab also arrive as
        // characters and must not take part in the search.
        if (DropList(*c) && wParam != '\r' && wParam != 0x1B && wParam != '\t' &&
            ComboListChar(c->list, static_cast<unsigned>(wParam)))
            Committed(hwnd);
        return 0;
    case WM_MOUSEWHEEL: {
        if (c->dropped)
            return SendMessage(c->list, message, wParam, lParam);
        // A closed field steps its selection a notch at a time.
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        for (int k = 0; k < std::abs(notches); ++k) {
            if ((c = Get(hwnd)) == nullptr || !ComboListKey(c->list, notches > 0 ? VK_UP : VK_DOWN))
                break;
            Committed(hwnd);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The focus is taken before the list opens, so CBN_SETFOCUS precedes CBN_DROPDOWN. An edit
        // that already has the focus keeps it, and its selection is not reset.
        if (GetFocus() != hwnd && (c->edit == nullptr || GetFocus() != c->edit))
            SetFocus(hwnd);
        if ((c = Get(hwnd)) == nullptr)
            return 0;
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const RECT b = ButtonRect(*c);
        // A list-only field opens on a press anywhere; with an edit only the arrow does.
        if (DropList(*c) || PtInRect(&b, p))
            Drop(hwnd, true);
        return 0;
    }
    case WM_COMMAND: {
        const HWND from = reinterpret_cast<HWND>(lParam);
        // List notifications count here only for a simple combo. The pick from a dropped list
        // comes in through ComboListDone instead.
        if (from != nullptr && from == c->edit)
            OnEditCommand(hwnd, HIWORD(wParam));
        else if (from != nullptr && from == c->list && HIWORD(wParam) == LBN_SELCHANGE && Simple(*c))
            Committed(hwnd);
        else if (from != nullptr && from == c->list && HIWORD(wParam) == LBN_DBLCLK && Simple(*c))
            Notify(hwnd, CBN_DBLCLK);
        return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        // Our children's colours are the parent's to choose, as ours are.
        if (HWND parent = GetParent(hwnd)) {
            // A zero answer means that the parent offers no brush, and the default colours are
            // used.
            if (const LRESULT r = SendMessage(parent, message, wParam, lParam))
                return r;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);

    // ---- Items (the list keeps them) ----
    case CB_ADDSTRING:
        return ToList(*c, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING:
        return ToList(*c, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
        // Compared before the deletion, since afterwards the same index may stand for another item
        // or none.
        const bool wasSel = static_cast<INT_PTR>(wParam) == Sel(*c);
        const LRESULT r = ToList(*c, LB_DELETESTRING, wParam, lParam);
        if ((c = Get(hwnd)) != nullptr) {
            c->committed = Sel(*c);
            if (wasSel && c->edit == nullptr)
                InvalidateRect(hwnd, nullptr, TRUE);
        }
        return r;
    }
    case CB_RESETCONTENT:
        ToList(*c, LB_RESETCONTENT, 0, 0);
        if ((c = Get(hwnd)) != nullptr) {
            // The list is empty now, so ShowSelection clears the edit's text or repaints a blank
            // field.
            c->committed = -1;
            ShowSelection(*c);
        }
        return CB_OKAY;
    case CB_GETCOUNT:
        return ToList(*c, LB_GETCOUNT, 0, 0);
    case CB_INITSTORAGE:
        return ToList(*c, LB_INITSTORAGE, wParam, lParam);
    case CB_GETLBTEXT:
        return ToList(*c, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return ToList(*c, LB_GETTEXTLEN, wParam, lParam);
    case CB_GETITEMDATA:
        return ToList(*c, LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA:
        return ToList(*c, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING:
        return ToList(*c, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return ToList(*c, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
        const LRESULT i = ToList(*c, LB_FINDSTRING, wParam, lParam);
        if (i == LB_ERR)
            return CB_ERR;
        ToList(*c, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        // Recorded directly and not through Committed, because a selection made by the program
        // sends no CBN_SELCHANGE.
        c->committed = static_cast<int>(i);
        ShowSelection(*c);
        return i;
    }
    case CB_GETCURSEL:
        return Sel(*c);
    case CB_SETCURSEL: {
        const LRESULT r = ToList(*c, LB_SETCURSEL, wParam, 0);
        if ((c = Get(hwnd)) != nullptr) {
            // Read back from the list instead of taken from wParam, so an index that the list
            // refused is not recorded as the selection.
            c->committed = Sel(*c);
            ShowSelection(*c);
        }
        return r;
    }
    case CB_GETTOPINDEX:
        return ToList(*c, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX:
        return ToList(*c, LB_SETTOPINDEX, wParam, 0);
    case CB_GETHORIZONTALEXTENT:
        return ToList(*c, LB_GETHORIZONTALEXTENT, 0, 0);
    case CB_SETHORIZONTALEXTENT:
        ToList(*c, LB_SETHORIZONTALEXTENT, wParam, 0);
        return 0;
    case CB_GETLOCALE:
        return ToList(*c, LB_GETLOCALE, 0, 0);
    case CB_SETLOCALE:
        return ToList(*c, LB_SETLOCALE, wParam, 0);
    case CB_DIR:
        return CB_ERR;

    // ---- The list's look ----
    case CB_SHOWDROPDOWN:
        if (wParam != 0)
            Drop(hwnd, false);
        else
            CloseUp(hwnd, Close::Quiet);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return c->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r == nullptr)
            return CB_ERR;
        GetWindowRect(hwnd, r);
        // Gives the full extent allowed, not the height that Drop fits to the rows. For a field
        // 150 wide and 21 high, a droppedWidth of 200 and a dropHeight of 100, the rectangle is
        // 200 by 121.
        r->right = std::max<LONG>(r->right, r->left + c->droppedWidth);
        r->bottom = r->top + FieldHeight(*c) + c->dropHeight;
        return CB_OKAY;
    }
    case CB_SETDROPPEDWIDTH:
        c->droppedWidth = static_cast<int>(wParam);
        // Setting the width answers with the width now in effect, which is never less than the
        // field's own.
        [[fallthrough]];
    case CB_GETDROPPEDWIDTH: {
        RECT w{};
        GetWindowRect(hwnd, &w);
        return std::max<LRESULT>(c->droppedWidth, w.right - w.left);
    }
    case CB_SETEXTENDEDUI:
        c->extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return c->extendedUI ? TRUE : FALSE;
    case CB_GETITEMHEIGHT:
        // Index -1 means the selection field; other indexes are items of the list.
        if (static_cast<INT_PTR>(wParam) == -1)
            return c->fieldItemHeight;
        return ToList(*c, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETITEMHEIGHT:
        if (static_cast<INT_PTR>(wParam) == -1) {
            const int h = LOWORD(lParam);
            if (h <= 0 || h > 255)
                return CB_ERR;
            c->fieldItemHeight = h;
            // An item height of 20 makes the field 26 high. The window is resized first, then the
            // edit is fitted into it.
            KeepFieldHeight(*c);
            Layout(*c);
            InvalidateRect(hwnd, nullptr, TRUE);
            return CB_OKAY;
        }
        return ToList(*c, LB_SETITEMHEIGHT, wParam, lParam);

    // ---- The edit field ----
    case CB_LIMITTEXT:
        if (c->edit == nullptr)
            return CB_ERR;
        SendMessage(c->edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL: {
        if (c->edit == nullptr)
            return CB_ERR;
        return SendMessage(c->edit, EM_GETSEL, wParam, lParam);
    }
    case CB_SETEDITSEL: {
        if (c->edit == nullptr)
            return CB_ERR;
        // The halves are signed: 0xFFFF has to become -1, which EM_SETSEL takes as the end of the
        // text or, as the start, as no selection. Unsigned it would be position 65535.
        const int a = static_cast<SHORT>(LOWORD(lParam));
        const int b = static_cast<SHORT>(HIWORD(lParam));
        SendMessage(c->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(a)), b);
        return TRUE;
    }
    case WM_CLEAR:
    case WM_COPY:
    case WM_CUT:
    case WM_PASTE:
    case WM_UNDO:
        if (c->edit != nullptr)
            return SendMessage(c->edit, message, wParam, lParam);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void ComboListDone(HWND combo, bool accept)
{
    // The handle comes from the list and may name a combo that has already lost its state, in
    // which case nothing is done.
    if (combo != nullptr && Get(combo) != nullptr)
        CloseUp(combo, accept ? Close::Accept : Close::Cancel);
}

void RegisterComboBoxClass()
{
    // CS_DBLCLKS makes a quick second press arrive as WM_LBUTTONDBLCLK, which ComboProc treats
    // like a single press.
    RegisterControlClass("ComboBox", &ComboProc, CS_DBLCLKS | CS_GLOBALCLASS | CS_PARENTDC,
                         LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace user::controls
