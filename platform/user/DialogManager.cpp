#include "platform/user/DialogManager.h"

#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/ControlTypes.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kStateProp = "MorvexDialogState";

// What the dialog manager keeps per dialog beyond the DWLP_* slots.
struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    int defId = 0;
    HWND savedFocus = nullptr;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
};

DialogState* StateOf(HWND hDlg)
{
    return hDlg != nullptr ? static_cast<DialogState*>(GetProp(hDlg, kStateProp)) : nullptr;
}

void RegisterDialogClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS | CS_SAVEBITS;
        wc.lpfnWndProc = &DefDlgProc;
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_3DFACE + 1));
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = WC_DIALOG;
        RegisterClass(&wc);
    });
}

UINT DlgCode(HWND hwnd, MSG* msg = nullptr)
{
    return hwnd != nullptr ? static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, msg != nullptr ? msg->wParam : 0,
                                                            reinterpret_cast<LPARAM>(msg)))
                           : 0u;
}

// The push button with the focus wears the default frame; elsewhere the
// default button does.
void CheckDefPushButton(HWND hDlg, HWND focus)
{
    const DialogState* st = StateOf(hDlg);
    if (st == nullptr)
        return;
    const UINT focusCode = DlgCode(focus);
    HWND wearer = (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0
                      ? focus
                      : (st->defId != 0 ? GetDlgItem(hDlg, st->defId) : nullptr);
    for (HWND c = GetWindow(hDlg, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        const UINT code = DlgCode(c);
        if (c == wearer && (code & DLGC_UNDEFPUSHBUTTON) != 0)
            SendMessage(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        else if (c != wearer && (code & DLGC_DEFPUSHBUTTON) != 0)
            SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

// Focus to a control as the keyboard gives it: an edit's text is selected.
void DlgSetFocus(HWND hwnd)
{
    if (hwnd == nullptr)
        return;
    if ((DlgCode(hwnd) & DLGC_HASSETSEL) != 0)
        SendMessage(hwnd, EM_SETSEL, 0, -1);
    SetFocus(hwnd);
    if (HWND parent = GetParent(hwnd); parent != nullptr && StateOf(parent) != nullptr)
        CheckDefPushButton(parent, hwnd);
}

// The dialog's direct child that holds (or is) hwnd.
HWND ChildOfDialog(HWND hDlg, HWND hwnd)
{
    while (hwnd != nullptr && GetParent(hwnd) != hDlg)
        hwnd = GetParent(hwnd);
    return hwnd;
}

HWND FirstTabStop(HWND hDlg)
{
    HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    return first != nullptr && first != hDlg ? first : nullptr;
}

void SetDefaultId(HWND hDlg, DialogState& st, int id)
{
    if (id == st.defId)
        return;
    if (HWND old = st.defId != 0 ? GetDlgItem(hDlg, st.defId) : nullptr; old != nullptr) {
        if ((DlgCode(old) & DLGC_DEFPUSHBUTTON) != 0)
            SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    st.defId = id;
    if (HWND now = id != 0 ? GetDlgItem(hDlg, id) : nullptr; now != nullptr) {
        if ((DlgCode(now) & DLGC_UNDEFPUSHBUTTON) != 0)
            SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

LOGFONT TemplateFont(const DialogTemplate& tpl)
{
    LOGFONT lf = AfxGetDefaultDialogFont();
    if (tpl.hasFont && (tpl.style & DS_SETFONT) != 0) {
        HDC screen = GetDC(nullptr);
        const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen != nullptr)
            ReleaseDC(nullptr, screen);
        lf.lfHeight = -((tpl.font.pointSize * (dpi > 0 ? dpi : 96) + 36) / 72);
        lf.lfWeight = tpl.font.weight;
        lf.lfItalic = tpl.font.italic;
        lf.lfCharSet = tpl.font.charset;
        std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
        std::strncpy(lf.lfFaceName, tpl.font.face.c_str(), LF_FACESIZE - 1);
    }
    return lf;
}

// Where a new dialog's window goes. A child stays at the template's offset
// in its parent; a pop-up is centred (DS_CENTER over its owner,
// DS_CENTERMOUSE on the mouse), at screen coordinates (DS_ABSALIGN) or at
// the offset from its owner's client area, and then kept on the screen.
POINT PlaceDialog(DWORD style, HWND owner, POINT offset, SIZE size)
{
    if ((style & WS_CHILD) != 0)
        return offset;
    POINT at = offset;
    if ((style & DS_CENTERMOUSE) != 0) {
        POINT mouse{};
        GetCursorPos(&mouse);
        at = POINT{mouse.x - size.cx / 2, mouse.y - size.cy / 2};
    } else if ((style & DS_CENTER) != 0) {
        return user::CentredOverOwner(owner, size);
    } else if ((style & DS_ABSALIGN) == 0 && owner != nullptr) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        at = POINT{origin.x + offset.x, origin.y + offset.y};
    }
    return user::KeptInWorkArea(at, size);
}

HWND CreateFromTemplate(const DialogTemplate* tpl, HWND hWndParent, DLGPROC proc, LPARAM param, bool modal)
{
    if (tpl == nullptr)
        return nullptr;
    RegisterDialogClass();

    const LOGFONT lf = TemplateFont(*tpl);
    HFONT font = CreateFontIndirect(&lf);
    const user::DialogBaseUnits base = user::GetDialogBaseUnits(font);
    const RECT du{tpl->x, tpl->y, tpl->x + tpl->cx, tpl->y + tpl->cy};
    const RECT px = user::MapDialogRect(du, base);

    // Shown only once its controls are there and it has been initialised.
    DWORD style = tpl->style & ~static_cast<DWORD>(WS_VISIBLE);
    DWORD exStyle = tpl->exStyle;
    if ((style & DS_MODALFRAME) != 0)
        exStyle |= WS_EX_DLGMODALFRAME;
    if ((style & DS_CONTROL) != 0) {
        style = (style & ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
        exStyle |= WS_EX_CONTROLPARENT;
    }
    RECT frame{0, 0, px.right - px.left, px.bottom - px.top};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;

    HWND owner = hWndParent;
    if ((style & WS_CHILD) == 0 && owner != nullptr)
        owner = GetAncestor(owner, GA_ROOT);
    const POINT at = PlaceDialog(style, owner, POINT{px.left, px.top}, SIZE{width, height});

    const char* className = tpl->className.empty() ? WC_DIALOG : tpl->className.c_str();
    HWND hDlg = CreateWindowEx(exStyle, className, tpl->caption.c_str(), style, at.x, at.y, width, height, owner,
                               nullptr, nullptr, nullptr);
    if (hDlg == nullptr) {
        DeleteObject(font);
        return nullptr;
    }
    auto* st = new DialogState;
    st->font = font;
    st->ownsFont = true;
    st->modal = modal;
    SetProp(hDlg, kStateProp, st);
    SetWindowLongPtr(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    // The first message the dialog procedure sees: frameworks hook in here.
    SendMessage(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (const DialogItem& item : tpl->items) {
        const RECT rc = user::MapDialogRect(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
        DWORD itemStyle = (item.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP);
        DWORD itemEx = item.exStyle | WS_EX_NOPARENTNOTIFY;
        std::string cls = item.className;
        for (char& c : cls)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Bordered edits take the sunken client edge, as in 3D dialogs.
        if (cls == "EDIT" && (itemStyle & WS_BORDER) != 0) {
            itemStyle &= ~static_cast<DWORD>(WS_BORDER);
            itemEx |= WS_EX_CLIENTEDGE;
        }
        HWND ctl = CreateWindowEx(itemEx, item.className.c_str(), item.text.c_str(), itemStyle, rc.left, rc.top,
                                  rc.right - rc.left, rc.bottom - rc.top, hDlg,
                                  reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(item.id)), nullptr,
                                  item.extra.empty() ? nullptr : const_cast<unsigned char*>(item.extra.data()));
        if (ctl == nullptr) {
            if ((tpl->style & DS_NOFAILCREATE) != 0)
                continue;
            DestroyWindow(hDlg);
            return nullptr;
        }
        SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (st->defId == 0 && (DlgCode(ctl) & DLGC_DEFPUSHBUTTON) != 0)
            st->defId = static_cast<int>(item.id);
    }

    HWND first = FirstTabStop(hDlg);
    if (SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) != 0 && IsWindow(hDlg)) {
        first = FirstTabStop(hDlg);
        if (first != nullptr)
            DlgSetFocus(first);
    }
    if (!IsWindow(hDlg))
        return nullptr;
    if ((tpl->style & WS_VISIBLE) != 0 && !(modal && StateOf(hDlg) != nullptr && StateOf(hDlg)->ended))
        ShowWindow(hDlg, SW_SHOW);
    return hDlg;
}

const DialogTemplate* LoadTemplate(HINSTANCE hInstance, LPCSTR name, DialogTemplate& storage)
{
    const void* data = nullptr;
    std::size_t size = 0;
    const bool found = hInstance != nullptr ? AfxFindResourceData(hInstance, name, RT_DIALOG, data, size)
                                            : AfxFindResourceData(name, RT_DIALOG, data, size);
    if (!found)
        return nullptr;
    auto parsed = ParseDialogTemplate(static_cast<const unsigned char*>(data), size);
    if (!parsed)
        return nullptr;
    storage = std::move(*parsed);
    return &storage;
}

// The modal dialogs running on this thread, innermost last: raw dialogs get
// their keyboard handling from the loop's pre-translate step.
thread_local std::vector<HWND> t_modalDialogs;
thread_local user::PreTranslateHook t_outerHook = nullptr;

bool ModalPreTranslate(MSG* msg)
{
    if (t_outerHook != nullptr && t_outerHook(msg))
        return true;
    if (t_modalDialogs.empty())
        return false;
    HWND hDlg = t_modalDialogs.back();
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        return IsDialogMessage(hDlg, msg) != FALSE;
    return false;
}

// The control a mnemonic letter leads to, or null.
HWND FindMnemonic(HWND hDlg, unsigned ch)
{
    const int want = std::tolower(static_cast<int>(ch));
    for (HWND c = GetWindow(hDlg, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c))
            continue;
        const UINT code = DlgCode(c);
        if ((code & DLGC_STATIC) != 0 && (GetWindowLong(c, GWL_STYLE) & SS_NOPREFIX) != 0)
            continue;
        if ((code & (DLGC_STATIC | DLGC_BUTTON)) == 0)
            continue;
        char text[256] = {};
        GetWindowText(c, text, sizeof(text));
        for (const char* p = text; *p != '\0'; ++p) {
            if (*p != '&')
                continue;
            if (p[1] == '&') {
                ++p;
                continue;
            }
            if (std::tolower(static_cast<unsigned char>(p[1])) == want)
                return c;
            break;
        }
    }
    return nullptr;
}

// Runs what a mnemonic does; false when nothing has that letter.
bool DoMnemonic(HWND hDlg, unsigned ch)
{
    HWND c = FindMnemonic(hDlg, ch);
    if (c == nullptr)
        return false;
    UINT code = DlgCode(c);
    const UINT type = static_cast<UINT>(GetWindowLong(c, GWL_STYLE)) & BS_TYPEMASK;
    // Labels and group boxes pass the focus to the control after them.
    if ((code & DLGC_STATIC) != 0 || ((code & DLGC_BUTTON) != 0 && type == BS_GROUPBOX)) {
        HWND next = GetWindow(c, GW_HWNDNEXT);
        while (next != nullptr && (!IsWindowVisible(next) || !IsWindowEnabled(next) ||
                                   (DlgCode(next) & DLGC_STATIC) != 0))
            next = GetWindow(next, GW_HWNDNEXT);
        if (next == nullptr)
            return true;
        c = next;
        code = DlgCode(c);
        if ((code & DLGC_BUTTON) == 0 || (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            DlgSetFocus(c);
            return true;
        }
    }
    if (!IsWindowEnabled(c))
        return true;
    if ((code & DLGC_BUTTON) != 0) {
        if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0)
            DlgSetFocus(c);
        // Auto radio buttons check themselves when focused.
        if ((code & DLGC_RADIOBUTTON) == 0 || type != BS_AUTORADIOBUTTON)
            SendMessage(c, BM_CLICK, 0, 0);
        return true;
    }
    DlgSetFocus(c);
    return true;
}

void PressButton(HWND hDlg, int id)
{
    HWND ctl = GetDlgItem(hDlg, id);
    if (ctl != nullptr && !IsWindowEnabled(ctl)) {
        MessageBeep(0);
        return;
    }
    SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

}  // namespace

HWND CreateDialogIndirectParam(HINSTANCE, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam)
{
    return CreateFromTemplate(lpTemplate, hWndParent, lpDialogFunc, dwInitParam, false);
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam)
{
    DialogTemplate storage;
    return CreateFromTemplate(LoadTemplate(hInstance, lpTemplateName, storage), hWndParent, lpDialogFunc,
                              dwInitParam, false);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam)
{
    HWND hDlg = CreateFromTemplate(lpTemplate, hWndParent, lpDialogFunc, dwInitParam, true);
    if (hDlg == nullptr)
        return -1;
    HWND owner = GetParent(hDlg);
    if (owner != nullptr)
        owner = GetAncestor(owner, GA_ROOT);
    DialogState* st = StateOf(hDlg);
    const bool disabledOwner = owner != nullptr && owner != hDlg && !EnableWindow(owner, FALSE);

    if (!st->ended) {
        ShowWindow(hDlg, SW_SHOW);
        SetActiveWindow(hDlg);
        HWND focus = GetFocus();
        if (focus == nullptr || !IsChild(hDlg, focus)) {
            if (HWND first = FirstTabStop(hDlg); first != nullptr)
                DlgSetFocus(first);
        }
        UpdateWindow(hDlg);

        t_modalDialogs.push_back(hDlg);
        const user::PreTranslateHook current = user::GetPreTranslateHook();
        const user::PreTranslateHook outer = t_outerHook;
        if (current != &ModalPreTranslate) {
            t_outerHook = current;
            user::SetPreTranslateHook(&ModalPreTranslate);
        }
        user::RunModalLoop(hDlg, [hDlg] {
            const DialogState* s = StateOf(hDlg);
            return s != nullptr && !s->ended;
        });
        t_modalDialogs.pop_back();
        if (current != &ModalPreTranslate) {
            user::SetPreTranslateHook(current);
            t_outerHook = outer;
        }
    }

    st = StateOf(hDlg);
    const INT_PTR result = st != nullptr && st->ended ? st->result : -1;
    // The owner comes back before the dialog goes, so that it takes the activation.
    if (disabledOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(hDlg))
        DestroyWindow(hDlg);
    if (owner != nullptr && IsWindow(owner) && IsWindowVisible(owner))
        SetActiveWindow(owner);
    return result;
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam)
{
    DialogTemplate storage;
    const DialogTemplate* tpl = LoadTemplate(hInstance, lpTemplateName, storage);
    if (tpl == nullptr)
        return -1;
    return DialogBoxIndirectParam(hInstance, tpl, hWndParent, lpDialogFunc, dwInitParam);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult)
{
    DialogState* st = StateOf(hDlg);
    if (st == nullptr)
        return FALSE;
    st->ended = true;
    st->result = nResult;
    if (st->modal)
        user::EndModalLoop(hDlg, static_cast<int>(nResult));
    else
        ShowWindow(hDlg, SW_HIDE);
    return TRUE;
}

LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hDlg, DWLP_DLGPROC)); proc != nullptr) {
        SetWindowLongPtr(hDlg, DWLP_MSGRESULT, 0);
        const INT_PTR answer = proc(hDlg, Msg, wParam, lParam);
        // FALSE from WM_INITDIALOG keeps the focus where the procedure left it.
        if (Msg == WM_INITDIALOG)
            return answer;
        if (answer != 0) {
            switch (Msg) {
            case WM_INITDIALOG:
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC:
                return answer;
            default:
                return GetWindowLongPtr(hDlg, DWLP_MSGRESULT);
            }
        }
    }
    DialogState* st = StateOf(hDlg);
    switch (Msg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_SETFONT:
        if (st != nullptr && reinterpret_cast<HFONT>(wParam) != st->font) {
            if (st->ownsFont && st->font != nullptr)
                DeleteObject(st->font);
            st->font = reinterpret_cast<HFONT>(wParam);
            st->ownsFont = false;
        }
        return 0;
    case WM_GETFONT:
        return st != nullptr ? reinterpret_cast<LRESULT>(st->font) : 0;
    case DM_GETDEFID:
        return st != nullptr && st->defId != 0 ? MAKELONG(st->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (st != nullptr)
            SetDefaultId(hDlg, *st, static_cast<int>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        if (LOWORD(lParam) != 0) {
            target = reinterpret_cast<HWND>(wParam);
        } else {
            HWND focus = GetFocus();
            if (focus == nullptr || !IsChild(hDlg, focus))
                focus = nullptr;
            target = GetNextDlgTabItem(hDlg, focus, wParam != 0);
        }
        if (target != nullptr && target != hDlg)
            DlgSetFocus(target);
        return 0;
    }
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hDlg, IDCANCEL);
        if (cancel == nullptr || IsWindowEnabled(cancel))
            PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_ACTIVATE:
        if (st != nullptr) {
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                st->savedFocus = focus != nullptr && IsChild(hDlg, focus) ? focus : nullptr;
            } else {
                HWND focus = GetFocus();
                if (focus == nullptr || !IsChild(hDlg, focus)) {
                    HWND back = st->savedFocus != nullptr && IsWindow(st->savedFocus) ? st->savedFocus
                                                                                     : FirstTabStop(hDlg);
                    if (back != nullptr)
                        SetFocus(back);
                }
            }
        }
        return 0;
    case WM_SETFOCUS: {
        HWND back = st != nullptr && st->savedFocus != nullptr && IsWindow(st->savedFocus) ? st->savedFocus
                                                                                          : FirstTabStop(hDlg);
        if (back != nullptr)
            SetFocus(back);
        return 0;
    }
    case WM_NCDESTROY:
        if (st != nullptr) {
            RemoveProp(hDlg, kStateProp);
            if (st->ownsFont && st->font != nullptr)
                DeleteObject(st->font);
            delete st;
        }
        break;
    default:
        break;
    }
    return DefWindowProc(hDlg, Msg, wParam, lParam);
}

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    if (hDlg == nullptr || lpMsg == nullptr || !IsWindow(hDlg))
        return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))
        return FALSE;

    HWND focus = GetFocus();
    if (focus != nullptr && focus != hDlg && !IsChild(hDlg, focus))
        focus = nullptr;
    const UINT code = DlgCode(lpMsg->hwnd, lpMsg);
    const bool wantsAll = (code & DLGC_WANTMESSAGE) != 0;

    switch (lpMsg->message) {
    case WM_KEYDOWN:
        if (wantsAll)
            break;
        switch (lpMsg->wParam) {
        case VK_TAB:
            if ((code & DLGC_WANTTAB) != 0)
                break;
            if (HWND next = GetNextDlgTabItem(hDlg, focus == hDlg ? nullptr : focus,
                                              (GetKeyState(VK_SHIFT) & 0x8000) != 0);
                next != nullptr && next != hDlg)
                DlgSetFocus(next);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if ((code & DLGC_WANTARROWS) != 0 || focus == nullptr || focus == hDlg)
                break;
            const BOOL previous = lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(hDlg, ChildOfDialog(hDlg, focus), previous);
            if (next != nullptr && next != focus) {
                DlgSetFocus(next);
                const UINT nextCode = DlgCode(next);
                const UINT type = static_cast<UINT>(GetWindowLong(next, GWL_STYLE)) & BS_TYPEMASK;
                // Auto radio buttons check themselves when focused.
                if ((nextCode & DLGC_RADIOBUTTON) != 0 && type != BS_AUTORADIOBUTTON)
                    SendMessage(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN: {
            int id = IDOK;
            if (focus != nullptr && focus != hDlg && IsWindowEnabled(focus) &&
                (DlgCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
                id = GetDlgCtrlID(focus);
            } else {
                const LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
                if (HIWORD(def) == DC_HASDEFID)
                    id = LOWORD(def);
            }
            PressButton(hDlg, id);
            return TRUE;
        }
        case VK_ESCAPE:
            PressButton(hDlg, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        break;
    case WM_CHAR:
        if (wantsAll || (code & DLGC_WANTCHARS) != 0)
            break;
        if (lpMsg->wParam > ' ' && DoMnemonic(hDlg, static_cast<unsigned>(lpMsg->wParam)))
            return TRUE;
        break;
    case WM_SYSCHAR:
        if (DoMnemonic(hDlg, static_cast<unsigned>(lpMsg->wParam)))
            return TRUE;
        break;
    default:
        break;
    }
    TranslateMessage(lpMsg);
    DispatchMessage(lpMsg);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    HWND ctl = GetDlgItem(hDlg, nIDDlgItem);
    return ctl != nullptr ? SendMessage(ctl, Msg, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString)
{
    HWND ctl = GetDlgItem(hDlg, nIDDlgItem);
    return ctl != nullptr ? SetWindowText(ctl, lpString) : FALSE;
}

UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax)
{
    HWND ctl = GetDlgItem(hDlg, nIDDlgItem);
    if (ctl == nullptr) {
        if (lpString != nullptr && cchMax > 0)
            lpString[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(ctl, lpString, cchMax));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned)
{
    const std::string text = bSigned ? std::to_string(static_cast<int>(uValue)) : std::to_string(uValue);
    return SetDlgItemText(hDlg, nIDDlgItem, text.c_str());
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned)
{
    if (lpTranslated != nullptr)
        *lpTranslated = FALSE;
    char text[64] = {};
    if (GetDlgItemText(hDlg, nIDDlgItem, text, sizeof(text)) == 0)
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '\0' || (!bSigned && *p == '-'))
        return 0;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(p, &end, 10);
    while (end != nullptr && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == p || (end != nullptr && *end != '\0') || errno == ERANGE)
        return 0;
    if (bSigned ? (value < INT32_MIN || value > INT32_MAX) : (value < 0 || value > UINT32_MAX))
        return 0;
    if (lpTranslated != nullptr)
        *lpTranslated = TRUE;
    return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    HWND ctl = GetDlgItem(hDlg, nIDButton);
    if (ctl == nullptr)
        return FALSE;
    SendMessage(ctl, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    return static_cast<UINT>(SendDlgItemMessage(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(hDlg, id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

namespace user {

POINT KeptInWorkArea(POINT at, SIZE size)
{
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The top-left corner wins when the window is larger than the area, so
    // that its caption stays within reach.
    if (at.x + size.cx > work.right)
        at.x = work.right - size.cx;
    if (at.y + size.cy > work.bottom)
        at.y = work.bottom - size.cy;
    if (at.x < work.left)
        at.x = work.left;
    if (at.y < work.top)
        at.y = work.top;
    return at;
}

POINT CentredOverOwner(HWND owner, SIZE size)
{
    RECT around{};
    if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &around);
    else
        SystemParametersInfo(SPI_GETWORKAREA, 0, &around, 0);
    const POINT at{around.left + ((around.right - around.left) - size.cx) / 2,
                   around.top + ((around.bottom - around.top) - size.cy) / 2};
    return KeptInWorkArea(at, size);
}

}  // namespace user
