/*
 * Draws and runs a modal message box whose buttons are not child windows but rectangles in a Box
 * on the caller's stack. ShowMessageWindow fills the Box, Layout measures and places its parts,
 * and CreateWindowEx hands its address to the window procedure, which keeps it in GWLP_USERDATA.
 * Key, mouse and close messages change the Box's focus and pressed state or end in Answer, which
 * stores the result and stops the modal loop. The Box must outlive the window's use of it, so its
 * pointer is cleared before the window is destroyed. The query functions at the end read the same
 * Box through the window handle.
 */
#include "platform/user/MessageBox.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CRect.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cctype>
#include <mutex>

// BoxOf compares against this name before it reads a window's user data as a Box.
const char* const user::kMessageWindowClass = "MorvexMessageWindow";

namespace {

// The classic box at 96 dpi: 11-pixel margins, 75 x 23 buttons 6 apart,
// a 32 x 32 icon with the text beside it.
constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kIconGap = 11;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
// Keeps the wrapping width usable on a very narrow work area. It bounds the width the text is
// wrapped at, not the width it ends up with.
constexpr int kMinTextWidth = 100;

// State of one box. After Layout, buttons and buttonRects run in parallel, and focus and pressed
// are indexes into both.
struct Box {
    std::string text;
    user::MessageIcon icon = user::MessageIcon::None;
    std::vector<user::MessageButton> buttons;
    std::vector<RECT> buttonRects;   // client coordinates
    RECT textRect{};
    POINT iconPos{};
    HFONT font = nullptr;
    int focus = 0;                   // the focused button: Enter and Space press it
    int pressed = -1;                // held by the mouse or Space
    // True from a mouse press on a button until the release or the loss of capture. focus names
    // the held button meanwhile.
    bool mouseHeld = false;
    // Set when Space goes down here, so that a key-up whose key-down went elsewhere presses
    // nothing.
    bool spaceHeld = false;
    int cancelResult = 0;            // Esc and close; 0 = ignored
    // Tells a real answer from a loop that ended for another reason.
    bool answered = false;
    int result = 0;
};

// A function-local static, built on first use, so static initialisation order in other sources
// does not matter. It is returned by reference for the setter to replace in place.
user::MessageWindowShownHook& ShownHook()
{
    static user::MessageWindowShownHook hook;
    return hook;
}

// Null for a null handle, a window of another class, or a box whose user data is already cleared.
// The class is tested first because another window's user data may hold anything.
Box* BoxOf(HWND hwnd)
{
    char name[64] = {};
    if (hwnd == nullptr || GetClassName(hwnd, name, sizeof(name)) == 0 ||
        std::string(name) != user::kMessageWindowClass)
        return nullptr;
    return reinterpret_cast<Box*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
}

// Only the first answer counts: if Yes and then Esc are handled before the loop stops, the result
// stays IDYES. The window is left standing; ShowMessageWindow destroys it once the loop has
// returned.
void Answer(HWND hwnd, Box& box, int result)
{
    if (box.answered)
        return;
    box.answered = true;
    box.result = result;
    user::EndModalLoop(hwnd, result);
}

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// The mnemonic letter of a label ("&Yes" -> 'Y'), 0 for none.
int Mnemonic(const std::string& label)
{
    // Comparing i + 1 keeps label[i + 1] in range, so a lone "&" at the end marks nothing, and an
    // empty label does not make size() - 1 wrap round.
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] == '&') {
            if (label[i + 1] == '&') {
                // A doubled ampersand is a literal one, so both characters are passed over:
                // "A&&B&C" gives 'C', not '&' or 'B'.
                ++i;
                continue;
            }
            // The cast matters because toupper is undefined for negative char values. Upper case
            // is what the virtual key codes of letters use.
            return std::toupper(static_cast<unsigned char>(label[i + 1]));
        }
    }
    return 0;
}

// Right and bottom edges are outside: a button from x 11 to 86 is hit at 85 but not at 86. A point
// in a gap between buttons gives -1.
int ButtonAt(const Box& box, POINT client)
{
    for (std::size_t i = 0; i < box.buttonRects.size(); ++i) {
        const RECT& r = box.buttonRects[i];
        if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

// Paint draws nothing for a null icon. Layout reserves the space by the enum and not by this
// handle, so an icon that fails to load leaves its place empty.
HICON StockIcon(user::MessageIcon icon)
{
    switch (icon) {
    case user::MessageIcon::Error: return LoadIcon(nullptr, IDI_ERROR);
    case user::MessageIcon::Question: return LoadIcon(nullptr, IDI_QUESTION);
    case user::MessageIcon::Warning: return LoadIcon(nullptr, IDI_WARNING);
    case user::MessageIcon::Information: return LoadIcon(nullptr, IDI_INFORMATION);
    case user::MessageIcon::None: break;
    }
    return nullptr;
}

// A classic push button: the focused one carries the black default frame.
void DrawButton(CDC& dc, const Box& box, int index)
{
    // r loses a pixel on each side after every frame, so the frames nest. A focused, unpressed 75
    // x 23 button has three of them, which leaves 69 x 17 for the face.
    RECT r = box.buttonRects[static_cast<std::size_t>(index)];
    const bool focused = index == box.focus;
    const bool pressed = index == box.pressed;
    if (focused) {
        dc.Draw3dRect(&r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    if (pressed) {
        dc.Draw3dRect(&r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
        InflateRect(&r, -1, -1);
        dc.FillSolidRect(&r, GetSysColor(COLOR_3DFACE));
    } else {
        dc.Draw3dRect(&r, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        InflateRect(&r, -1, -1);
        dc.Draw3dRect(&r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DSHADOW));
        InflateRect(&r, -1, -1);
        dc.FillSolidRect(&r, GetSysColor(COLOR_3DFACE));
    }
    // The label is centred in the full rectangle again, not in what the frames left. Only the
    // pressed state moves it, by one pixel right and down.
    RECT text = box.buttonRects[static_cast<std::size_t>(index)];
    if (pressed)
        OffsetRect(&text, 1, 1);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const std::string& label = box.buttons[static_cast<std::size_t>(index)].label;
    dc.DrawText(label.c_str(), static_cast<int>(label.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        RECT f = box.buttonRects[static_cast<std::size_t>(index)];
        InflateRect(&f, -4, -4);
        dc.DrawFocusRect(&f);
    }
}

void Paint(HWND hwnd, Box& box)
{
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
    HDC hdc = BeginPaint(hwnd, &ps);
    CDC dc;
    dc.Attach(hdc);
    CFont* oldFont = dc.SelectObject(CFont::FromHandle(box.font));
    dc.SetBkMode(TRANSPARENT);
    if (HICON icon = StockIcon(box.icon))
        dc.DrawIcon(box.iconPos.x, box.iconPos.y, icon);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    RECT text = box.textRect;
    // These are the flags Layout measured with, apart from DT_CALCRECT. If they differed, lines
    // could break elsewhere and overflow textRect. DT_NOPREFIX shows an ampersand in the text as
    // it is.
    dc.DrawText(box.text.c_str(), static_cast<int>(box.text.size()), &text,
                DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    for (std::size_t i = 0; i < box.buttons.size(); ++i)
        DrawButton(dc, box, static_cast<int>(i));
    // The old font goes back while the DC is still attached. Detach then keeps the CDC's
    // destructor from deleting a DC that EndPaint has to release.
    dc.SelectObject(oldFont);
    dc.Detach();
    EndPaint(hwnd, &ps);
}

void MoveFocus(HWND hwnd, Box& box, int step)
{
    const int n = static_cast<int>(box.buttons.size());
    if (n == 0)
        return;
    // The second remainder handles negative steps, as -1 % 3 is -1 in C++: with three buttons,
    // focus 0 and step -1 give (-1 + 3) % 3 = 2, the last button.
    box.focus = ((box.focus + step) % n + n) % n;
    // A Space press under way is dropped, so releasing Space after the focus has moved answers
    // nothing.
    box.pressed = -1;
    box.spaceHeld = false;
    Repaint(hwnd);
}

// True means the key is used up; false sends it on to DefWindowProc. alt is set for WM_SYSKEYDOWN.
bool OnKeyDown(HWND hwnd, Box& box, WPARAM vk, bool alt)
{
    // Keys are swallowed while the mouse holds a button: moving the focus would change the button
    // that the release is compared with.
    if (box.mouseHeld)
        return true;
    switch (vk) {
    case VK_RETURN:
        if (!alt && box.focus >= 0 && box.focus < static_cast<int>(box.buttons.size()))
            Answer(hwnd, box, box.buttons[static_cast<std::size_t>(box.focus)].result);
        return true;
    case VK_ESCAPE:
        if (box.cancelResult != 0)
            Answer(hwnd, box, box.cancelResult);
        return true;
    case VK_TAB:
        // The high bit of GetKeyState means the key is down.
        MoveFocus(hwnd, box, (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? -1 : 1);
        return true;
    case VK_LEFT:
    case VK_UP:
        MoveFocus(hwnd, box, -1);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        MoveFocus(hwnd, box, 1);
        return true;
    case VK_SPACE:
        // Space only presses the button here and answers on WM_KEYUP, while Enter answers as it
        // goes down. Auto-repeat just sets the same state again.
        if (!alt) {
            box.spaceHeld = true;
            box.pressed = box.focus;
            Repaint(hwnd);
        }
        return true;
    default:
        break;
    }
    // Virtual key codes of letters and digits equal their upper-case ASCII codes, so they compare
    // directly with Mnemonic. The letter works with or without Alt, and the leftmost button wins
    // if two share one.
    const int key = static_cast<int>(vk);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        for (const user::MessageButton& b : box.buttons) {
            if (Mnemonic(b.label) == key) {
                Answer(hwnd, box, b.result);
                return true;
            }
        }
        // Alt with a letter no button has goes on to the default handling.
        return !alt;
    }
    // Alt+F4 leaves through here, so that the default handling can turn it into WM_CLOSE.
    return false;
}

LRESULT MessageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The Box address is the last argument of CreateWindowEx. Storing it at WM_NCCREATE lets
        // the later creation messages find it; messages before that, or after the pointer is
        // cleared, get default handling only.
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    Box* box = reinterpret_cast<Box*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (box == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        Paint(hwnd, *box);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (OnKeyDown(hwnd, *box, wParam, message == WM_SYSKEYDOWN))
            return 0;
        break;
    case WM_KEYUP:
        // spaceHeld is already false if the focus moved or a button was clicked since Space went
        // down, and then the release does nothing.
        if (wParam == VK_SPACE && box->spaceHeld) {
            box->spaceHeld = false;
            const int pressed = box->pressed;
            box->pressed = -1;
            Repaint(hwnd);
            if (pressed >= 0 && pressed == box->focus)
                Answer(hwnd, *box, box->buttons[static_cast<std::size_t>(pressed)].result);
        }
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        // Keys are handled as they go down; the characters they make are not.
        return 0;
    case WM_LBUTTONDOWN: {
        const int hit = ButtonAt(*box, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (hit >= 0) {
            // The focus moves to the pressed button and stays there for the whole hold, so it also
            // records which button the mouse holds.
            box->focus = hit;
            box->pressed = hit;
            box->mouseHeld = true;
            box->spaceHeld = false;
            // With capture, the release arrives here even when the mouse has left the window;
            // otherwise the button could stay down.
            SetCapture(hwnd);
            Repaint(hwnd);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (box->mouseHeld) {
            const int hit = ButtonAt(*box, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            // Leaving the held button pops it up and coming back presses it again. Other buttons
            // under the pointer do not react.
            const int pressed = hit == box->focus ? hit : -1;
            if (pressed != box->pressed) {
                box->pressed = pressed;
                Repaint(hwnd);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (box->mouseHeld) {
            const int hit = ButtonAt(*box, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            const int held = box->focus;
            // Cleared before ReleaseCapture, which brings WM_CAPTURECHANGED: that handler would
            // otherwise take this release for a lost capture.
            box->mouseHeld = false;
            box->pressed = -1;
            ReleaseCapture();
            Repaint(hwnd);
            // Releasing anywhere but on the button first pressed cancels the click.
            if (hit >= 0 && hit == held)
                Answer(hwnd, *box, box->buttons[static_cast<std::size_t>(hit)].result);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture in mid-press, so no release will come; the press is
        // dropped without an answer.
        if (box->mouseHeld && reinterpret_cast<HWND>(lParam) != hwnd) {
            box->mouseHeld = false;
            box->pressed = -1;
            Repaint(hwnd);
        }
        return 0;
    case WM_CLOSE:
        // The close button and Alt+F4 count as Esc; the box never destroys itself.
        if (box->cancelResult != 0)
            Answer(hwnd, *box, box->cancelResult);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterMessageWindowClass()
{
    // Boxes may open on several threads; the class is still registered a single time.
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &MessageWindowProc;
        // By Windows convention a system colour index plus one stands for that colour's brush, the
        // plus one keeping index 0 apart from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_3DFACE + 1));
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = user::kMessageWindowClass;
        RegisterClass(&wc);
    });
}

// Text, icon and buttons placed in the client area; returns its size.
SIZE Layout(Box& box)
{
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // Text wraps at six tenths of the work area's width: 1920 gives 1152, while 120 gives 72,
    // which is raised to 100.
    const int maxText = std::max(kMinTextWidth, (work.right - work.left) * 6 / 10);

    CDC dc;
    // The window does not exist yet, so a memory DC with the box's font does the measuring.
    dc.CreateCompatibleDC(nullptr);
    CFont* oldFont = dc.SelectObject(CFont::FromHandle(box.font));
    RECT text{0, 0, maxText, 0};
    // An empty text takes no width but still one line of height.
    if (box.text.empty()) {
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        text.right = 0;
        text.bottom = tm.tmHeight;
    } else {
        dc.DrawText(box.text.c_str(), static_cast<int>(box.text.size()), &text,
                    DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    }
    int labelWidth = kButtonWidth;
    for (const user::MessageButton& b : box.buttons) {
        RECT r{0, 0, 0, 0};
        dc.DrawText(b.label.c_str(), static_cast<int>(b.label.size()), &r, DT_CALCRECT | DT_SINGLELINE);
        // All buttons get the width of the widest label plus 16, and at least 75: labels 40 and 80
        // wide make both buttons 96.
        labelWidth = std::max(labelWidth, static_cast<int>(r.right - r.left) + 16);
    }
    dc.SelectObject(oldFont);

    const int textWidth = text.right - text.left;
    const int textHeight = text.bottom - text.top;
    const bool hasIcon = box.icon != user::MessageIcon::None;
    const int textLeft = kMargin + (hasIcon ? kIconSize + kIconGap : 0);
    // The taller of icon and text sets the height and the other is centred in it. Text 16 high
    // puts textTop at 11 + 8 = 19 beside an icon at 11; text 64 high moves the icon to 11 + 16 =
    // 27.
    const int bodyHeight = hasIcon ? std::max(kIconSize, textHeight) : textHeight;
    // A short text sits level with the middle of the icon.
    const int textTop = kMargin + (bodyHeight - textHeight) / 2;
    box.iconPos = POINT{kMargin, kMargin + (bodyHeight - kIconSize) / 2};
    box.textRect = RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight};

    const int n = static_cast<int>(box.buttons.size());
    const int rowWidth = n * labelWidth + std::max(0, n - 1) * kButtonGap;
    // The wider of text and button row decides. Three 75-pixel buttons make a row of 225 + 12 =
    // 237, so beside a short text the box is 259 wide and the row starts at x = 11.
    const int width = std::max(textLeft + textWidth + kMargin, rowWidth + 2 * kMargin);
    const int rowTop = kMargin + bodyHeight + kMargin + 4;
    int x = (width - rowWidth) / 2;
    box.buttonRects.clear();
    for (int i = 0; i < n; ++i) {
        box.buttonRects.push_back(RECT{x, rowTop, x + labelWidth, rowTop + kButtonHeight});
        x += labelWidth + kButtonGap;
    }
    return SIZE{width, rowTop + kButtonHeight + kMargin};
}

user::MessageIcon IconOfType(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return user::MessageIcon::Error;
    case MB_ICONQUESTION: return user::MessageIcon::Question;
    case MB_ICONWARNING: return user::MessageIcon::Warning;
    case MB_ICONINFORMATION: return user::MessageIcon::Information;
    default: return user::MessageIcon::None;
    }
}

// The order is the order on screen and the one the default index counts in. An unlisted type gets
// a single OK button.
std::vector<user::MessageButton> ButtonsOfType(UINT type)
{
    const user::MessageButton ok{"OK", IDOK}, cancel{"Cancel", IDCANCEL}, abort{"&Abort", IDABORT},
        retry{"&Retry", IDRETRY}, ignore{"&Ignore", IDIGNORE}, yes{"&Yes", IDYES}, no{"&No", IDNO};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    default: return {ok};
    }
}

}  // namespace

int MessageBox(HWND hWndOwner, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    const std::vector<user::MessageButton> buttons = ButtonsOfType(uType);
    // The default button sits in bits 8 to 11: MB_DEFBUTTON2 (0x0100) gives index 1.
    const int defaultIndex = static_cast<int>((uType & 0x0F00) >> 8);
    user::MessageWindowOptions options;
    options.topmost = (uType & MB_TOPMOST) != 0;
    options.setForeground = (uType & MB_SETFOREGROUND) != 0;
    // The icon bits serve as the beep type too; without an icon they are 0, which is MB_OK.
    options.beepType = uType & MB_ICONMASK;
    return user::ShowMessageWindow(hWndOwner, lpText != nullptr ? lpText : "",
                                   lpCaption != nullptr ? lpCaption : "Error", IconOfType(uType), buttons,
                                   defaultIndex, options);
}

namespace user {

// Runs the box from start to end on the calling thread. It also returns 0 for an empty button list
// or a failed window, so a button whose own result is 0 cannot be told from those cases.
int ShowMessageWindow(HWND owner, const char* text, const char* caption, MessageIcon icon,
                      const std::vector<MessageButton>& buttons, int defaultIndex,
                      const MessageWindowOptions& options)
{
    if (buttons.empty())
        return 0;
    RegisterMessageWindowClass();

    Box box;
    box.text = text != nullptr ? text : "";
    box.icon = icon;
    box.buttons = buttons;
    box.focus = defaultIndex >= 0 && defaultIndex < static_cast<int>(buttons.size()) ? defaultIndex : 0;
    for (const MessageButton& b : buttons) {
        if (b.result == IDCANCEL)
            box.cancelResult = IDCANCEL;
    }
    // A Yes/No box meets neither condition, so Esc and the close button do nothing in it.
    if (box.cancelResult == 0 && buttons.size() == 1 && buttons[0].result == IDOK)
        box.cancelResult = IDOK;

    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    // Has to live until the window is gone, as Paint selects it through box.font on each repaint.
    CFont font;
    font.CreateFontIndirect(&ncm.lfMessageFont);
    box.font = static_cast<HFONT>(font.GetSafeHandle());

    // The box belongs to the owner's top-level window.
    HWND top = owner != nullptr && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;

    // Layout needs box.font set. It gives the client size, which AdjustWindowRectEx grows by
    // caption and borders, so the window is created at its final size.
    const SIZE client = Layout(box);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | (options.topmost ? static_cast<DWORD>(WS_EX_TOPMOST) : 0u);
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    // Over the owner's window, as a centred dialog would be.
    const POINT at = user::CentredOverOwner(top, size);

    HWND hwnd = CreateWindowEx(exStyle, kMessageWindowClass, caption != nullptr ? caption : "", style, at.x, at.y,
                               size.cx, size.cy, top, nullptr, nullptr, &box);
    if (hwnd == nullptr)
        return 0;

    // EnableWindow returns nonzero if the window was already disabled. So only an owner disabled
    // by this call is enabled again below; one that an outer modal window disabled stays that way.
    // Doing this after creation leaves the owner alone when creation fails.
    const bool disabledOwner = top != nullptr && !EnableWindow(top, FALSE);
    ShowWindow(hwnd, SW_SHOW);
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
    if (options.setForeground)
        SetForegroundWindow(hwnd);
    MessageBeep(options.beepType);
    // Paints at once, so the hook gets a box that is already drawn.
    UpdateWindow(hwnd);
    if (const MessageWindowShownHook& hook = ShownHook())
        hook(hwnd);

    // The hook may have answered the box before any loop ran. RunModalLoop tests this condition
    // before it takes its first message, so it then returns at once.
    RunModalLoop(hwnd, [&box] { return !box.answered; });

    // The owner comes back before the box goes, so that it takes the activation.
    if (disabledOwner && IsWindow(top))
        EnableWindow(top, TRUE);
    if (IsWindow(hwnd)) {
        // Messages that come during destruction now find no Box and get default handling.
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
    }
    if (top != nullptr && IsWindow(top) && IsWindowVisible(top))
        SetActiveWindow(top);
    return box.answered ? box.result : 0;
}

// Returns the old hook so that the caller can put it back afterwards.
MessageWindowShownHook SetMessageWindowShownHook(MessageWindowShownHook hook)
{
    MessageWindowShownHook previous = std::move(ShownHook());
    ShownHook() = std::move(hook);
    return previous;
}

int MessageWindowButtonCount(HWND box)
{
    const Box* b = BoxOf(box);
    return b != nullptr ? static_cast<int>(b->buttons.size()) : 0;
}

BOOL GetMessageWindowButtonRect(HWND box, int index, LPRECT screenRect)
{
    const Box* b = BoxOf(box);
    if (b == nullptr || screenRect == nullptr || index < 0 || index >= static_cast<int>(b->buttonRects.size()))
        return FALSE;
    *screenRect = b->buttonRects[static_cast<std::size_t>(index)];
    // The RECT is passed as two points, left-top and right-bottom; a null target window means
    // screen coordinates.
    MapWindowPoints(box, nullptr, reinterpret_cast<LPPOINT>(screenRect), 2);
    return TRUE;
}

// Returns a copy, which stays usable after the box has closed.
std::string GetMessageWindowButtonLabel(HWND box, int index)
{
    const Box* b = BoxOf(box);
    if (b == nullptr || index < 0 || index >= static_cast<int>(b->buttons.size()))
        return std::string();
    return b->buttons[static_cast<std::size_t>(index)].label;
}

int GetMessageWindowFocusIndex(HWND box)
{
    const Box* b = BoxOf(box);
    return b != nullptr ? b->focus : -1;
}

}  // namespace user
