// What the window manager is told about our top-level windows, read back
// from the X server: dialogs and boxes are dialogs kept above their owner,
// their titles carry no padding, and a dialog without a caption is still
// a managed window rather than one over everything.
#include "platform/user/DialogManager.h"
#include "platform/user/MessageBox.h"
#include "XvfbFixture.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <string>
#include <vector>

namespace {

using namespace xvfbtest;

unsigned long Xid(HWND hwnd) { return GetGtkDisplay()->NativeWindow(hwnd); }

// Returns the values of a 32-bit-format property, or an empty vector when it is absent, of another
// type or unreadable, so callers need only test for empty.
std::vector<unsigned long> Property(unsigned long xid, const char* name, Atom type)
{
    std::vector<unsigned long> values;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 64 values come back and a longer list is cut. The
    // first False leaves the property in place on the server.
    if (XGetWindowProperty(g_x, xid, XInternAtom(g_x, name, False), 0, 64, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands out format 32 data as an array of C longs, even where a long has 64 bits, so
        // the elements must be read as unsigned long and not as a 32-bit type.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    // Xlib allocated the buffer, and it must be freed even when its format was refused above.
    if (data != nullptr)
        XFree(data);
    return values;
}

// UTF-8 text has format 8, so count is a number of bytes here. The limit of 256 units allows 1024
// bytes of title.
std::string NetWmName(unsigned long xid)
{
    std::string name;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(g_x, xid, XInternAtom(g_x, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(g_x, "UTF8_STRING", False), &actual, &format, &count, &after,
                           &data) == Success &&
        data != nullptr)
        name.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr)
        XFree(data);
    return name;
}

bool IsOverrideRedirect(unsigned long xid)
{
    XWindowAttributes attrs{};
    return XGetWindowAttributes(g_x, xid, &attrs) != 0 && attrs.override_redirect;
}

bool HasWindowType(unsigned long xid, const char* type)
{
    const Atom wanted = XInternAtom(g_x, type, False);
    // The property can list several types in order of preference; a match at any position counts.
    for (unsigned long atom : Property(xid, "_NET_WM_WINDOW_TYPE", XA_ATOM)) {
        if (atom == wanted)
            return true;
    }
    return false;
}

// What a dialog's window says to the window manager, once it is mapped.
struct Hints {
    bool mapped = false;
    bool overrideRedirect = false;
    bool dialogType = false;
    unsigned long transientFor = 0;
    std::string title;
};

// Waits for the title as well as the mapping before reading the rest. If the wait runs out, mapped
// is false and the other fields still hold what the server had, so a failing test shows the real
// title.
Hints HintsOf(HWND hwnd, const char* expectedTitle)
{
    Hints hints;
    hints.mapped = PumpUntil([&] { return IsMapped(hwnd) && NetWmName(Xid(hwnd)) == expectedTitle; });
    const unsigned long xid = Xid(hwnd);
    hints.overrideRedirect = IsOverrideRedirect(xid);
    hints.dialogType = HasWindowType(xid, "_NET_WM_WINDOW_TYPE_DIALOG");
    const auto transient = Property(xid, "WM_TRANSIENT_FOR", XA_WINDOW);
    hints.transientFor = transient.empty() ? 0 : transient.front();
    hints.title = NetWmName(xid);
    return hints;
}

HWND ShownFrame()
{
    HWND frame = CreateWindowEx(0, "STATIC", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400, nullptr,
                                nullptr, nullptr, nullptr);
    // A fatal assertion cannot be used in a function that returns a value, so a caller that must
    // stop on failure has to check the frame itself.
    EXPECT_NE(frame, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return IsMapped(frame); }));
    return frame;
}

INT_PTR PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

using XvfbWindowHintsTest = XvfbTest;

// Captioned and caption-less dialogs alike (the intro and the wizard have
// no caption of their own).
TEST_F(XvfbWindowHintsTest, DialogsAreManagedDialogsAboveTheirOwnerWithTrimmedTitles)
{
    const HWND frame = ShownFrame();
    ASSERT_TRUE(IsMapped(frame));
    struct Case {
        const char* what;
        DWORD style;
        const char* caption;
        const char* title;
    };
    // The padding differs on purpose: one leading space in the first, spaces in front and a tab
    // behind in the second.
    const Case cases[] = {
        {"captioned", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, " Edit sessions", "Edit sessions"},
        {"caption-less", WS_POPUP, "  Intro\t", "Intro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogTemplate t;
        t.style = c.style | DS_SETFONT;
        t.hasFont = true;
        t.font.pointSize = 8;
        t.font.face = "MS Shell Dlg";
        t.x = 20;
        t.y = 20;
        t.cx = 160;
        t.cy = 60;
        t.caption = c.caption;
        // A modeless dialog returns at once, which leaves the test free to pump messages in
        // HintsOf. The style has no WS_VISIBLE, hence the ShowWindow below.
        HWND dialog = CreateDialogIndirectParam(nullptr, &t, frame, &PlainDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOW);
        const Hints hints = HintsOf(dialog, c.title);
        EXPECT_TRUE(hints.mapped);
        EXPECT_FALSE(hints.overrideRedirect) << "a window over every managed one";
        EXPECT_TRUE(hints.dialogType);
        EXPECT_EQ(hints.transientFor, Xid(frame));
        EXPECT_EQ(hints.title, c.title);
        char stored[64] = {};
        GetWindowText(dialog, stored, static_cast<int>(sizeof stored));
        EXPECT_STREQ(stored, c.caption) << "the window keeps its caption as given";
        DestroyWindow(dialog);
    }
}

TEST_F(XvfbWindowHintsTest, AMessageBoxIsADialogAboveItsOwnerWithATrimmedTitle)
{
    const HWND frame = ShownFrame();
    Hints hints;
    HWND shown = nullptr;
    // MessageBox does not return until the box is closed, so the hints are read inside this hook
    // while the box is up. The WM_CLOSE is posted, not sent, so that it is handled after the hook
    // has returned.
    const auto previous = user::SetMessageWindowShownHook([&](HWND box) {
        shown = box;
        hints = HintsOf(box, "QUESTION");
        PostMessage(box, WM_CLOSE, 0, 0);
    });
    MessageBox(frame, "Save the changes?", " QUESTION", MB_OK);
    // Restored ahead of the assertions: a failed ASSERT leaves the test, and the hook refers to
    // locals that would then be gone.
    user::SetMessageWindowShownHook(previous);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(hints.mapped);
    EXPECT_FALSE(hints.overrideRedirect);
    EXPECT_TRUE(hints.dialogType);
    EXPECT_EQ(hints.transientFor, Xid(frame));
    EXPECT_EQ(hints.title, "QUESTION");
}

// Menus, tips and drop-downs stay exactly placed pop-ups.
TEST_F(XvfbWindowHintsTest, ACaptionLessPopupThatIsNoDialogStaysOverrideRedirect)
{
    const HWND frame = ShownFrame();
    // Owned and without a caption, like the caption-less dialog above, yet created as a plain
    // window and not through the dialog manager.
    HWND list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 200,
                               200, 120, 80, frame, nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return IsMapped(list); }));
    EXPECT_TRUE(IsOverrideRedirect(Xid(list)));
    EXPECT_FALSE(HasWindowType(Xid(list), "_NET_WM_WINDOW_TYPE_DIALOG"));
}

}  // namespace
