/*
 * Drives the edit control as a user and a program would, with injected keys, mouse actions and
 * window messages on a headless display, then checks what the control reports back. The fixture
 * gives each test a fresh parent window. Its procedure records the children's notifications and
 * colour requests in two global lists, which the tests read and clear around the step they
 * examine. Text offsets count UTF-8 bytes, so many expected numbers come from the byte layout of
 * the sample string. The last test goes past messages and reads painted pixels from the parent's
 * surface.
 */
#include "platform/user/controls/ControlTypes.h"

#include "platform/base/GlobalMemory.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Clipboard.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/ClipboardText.h"
#include "tests/support/HeadlessControlsTest.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// One WM_COMMAND from a child control, split into its parts: the control id comes from the low
// word of wParam and the notification code from the high word.
struct Notification {
    int id;
    UINT code;
};
// Both lists are global because a window procedure is a plain function and gets no pointer to the
// fixture. They outlive a test, so SetUp empties them.
std::vector<Notification> g_notes;
std::vector<UINT> g_ctlColors;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A control puts its own window handle in lParam, while menus and accelerators send zero
    // there, so this test lets only control notifications into the list.
    if (message == WM_COMMAND && lParam != 0)
        g_notes.push_back(Notification{LOWORD(wParam), HIWORD(wParam)});
    // The request is only noted. It still goes on to DefWindowProc, which supplies the brush the
    // control paints with.
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC)
        g_ctlColors.push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::string Text(HWND edit)
{
    // The extra byte is room for the terminator that GetWindowText writes; the resize then drops
    // it. For an empty edit the buffer is one byte, zero characters are copied and the result is
    // "".
    std::string s(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, '\0');
    s.resize(static_cast<std::size_t>(GetWindowText(edit, s.data(), static_cast<int>(s.size()))));
    return s;
}

std::pair<DWORD, DWORD> Sel(HWND edit)
{
    // The pointer form of EM_GETSEL gives full 32-bit offsets. The pair comes ordered, start
    // before end, so it does not tell at which end the caret is; tests find that out by moving
    // with Shift held.
    DWORD a = 0, b = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
}
using S = std::pair<DWORD, DWORD>;

// Screen point in the middle of the line before the character at pos.
POINT ScreenAt(HWND edit, std::size_t pos, int dx = 0)
{
    // EM_POSFROMCHAR packs client x and y into two signed 16-bit halves. The casts to short keep a
    // position left of or above the view negative. The 6 added to y moves from the top of the line
    // into it.
    const LRESULT r = SendMessage(edit, EM_POSFROMCHAR, pos, 0);
    POINT p{static_cast<short>(LOWORD(r)) + dx, static_cast<short>(HIWORD(r)) + 6};
    ClientToScreen(edit, &p);
    return p;
}

using testsupport::ClipboardText;
using testsupport::PutClipboardText;

// Counts by code alone, whichever control sent it, so a test with several edits gets their sum.
int Count(UINT code)
{
    int n = 0;
    for (const Notification& note : g_notes)
        n += note.code == code ? 1 : 0;
    return n;
}

// Creates a visible parent for each test and offers two ways to make an edit: Edit leaves focus
// and recorded notes alone, Focused makes the edit ready for typing and starts with no notes.
class EditTest : public testsupport::HeadlessControlsTest {
protected:
    // Runs once for the whole suite, since a class name that is already registered cannot be
    // registered again. The class holds no test state; each test makes its own window from it.
    static void SetUpTestSuite()
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = &ParentProc;
        // A class background may be a system colour index plus one instead of a real brush; the
        // plus one keeps index zero distinct from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
        wc.lpszClassName = "EditTestParent";
        RegisterClass(&wc);
    }
    void SetUp() override
    {
        HeadlessControlsTest::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function, so it has to be
        // asked for here before windows are created.
        if (HasFatalFailure())
            return;
        // Clipboard and note lists are shared by all tests in the process. Emptying them here
        // keeps an expected text or count independent of which test ran before.
        user::ResetClipboard();
        g_notes.clear();
        g_ctlColors.clear();
        parent_ = CreateWindowEx(0, "EditTestParent", "edits", WS_POPUP | WS_VISIBLE, 100, 100, 420, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
    }
    void TearDown() override
    {
        HeadlessControlsTest::TearDown();
        user::ResetClipboard();
    }
    // The rectangle is given by its edges and turned into a size: the default {10, 10, 210, 33}
    // makes a control 200 wide and 23 high. The id travels in the menu argument, as usual for a
    // child window, and comes back in the low word of WM_COMMAND.
    HWND Edit(DWORD style = ES_AUTOHSCROLL, const char* text = "", int id = 100, RECT r = {10, 10, 210, 33})
    {
        HWND h = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left,
                                r.top, r.right - r.left, r.bottom - r.top, parent_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_NE(h, nullptr);
        return h;
    }
    // Typed keys go to the focused window, so focus comes first. The queue is then pumped and the
    // notes cleared, which leaves EN_SETFOCUS out of the counts a test makes afterwards.
    HWND Focused(DWORD style = ES_AUTOHSCROLL, const char* text = "")
    {
        HWND h = Edit(style, text);
        SetFocus(h);
        Pump();
        g_notes.clear();
        return h;
    }
    HWND parent_ = nullptr;
};

TEST_F(EditTest, TypingStopsAtTheLimitWithMaxTextAndNeverSplitsACharacter)
{
    HWND edit = Focused();
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 30000);
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 5);
    // Seven letters against a limit of five: "a" to "e" each give one EN_CHANGE, while "f" and "g"
    // are refused and each give one EN_MAXTEXT.
    Type("abcdefg");
    EXPECT_EQ(Text(edit), "abcde");
    EXPECT_EQ(Count(EN_CHANGE), 5);
    EXPECT_EQ(Count(EN_MAXTEXT), 2);

    // Bytes count: "é" takes two, so "€" (three) no longer fits.
    SetWindowText(edit, "");
    SendMessage(edit, EM_SETLIMITTEXT, 4, 0);
    // After "a" and "é" three of the four bytes are used. The last character would bring the total
    // to six, and it is refused whole rather than cut to its first byte.
    Type("a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Text(edit), "a\xC3\xA9");
    // A pasted run is cut at a character boundary.
    SendMessage(edit, EM_SETSEL, 0, -1);
    // The selected text is about to be replaced, so its three bytes do not count against the
    // limit: "x" and one "€" make exactly four and the second "€" is dropped. If the old bytes
    // still counted, only "x" would fit.
    PutClipboardText("x\xE2\x82\xAC\xE2\x82\xAC");
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(edit), "x\xE2\x82\xAC");

    // The program's own text is not limited.
    SetWindowText(edit, "longer than four");
    // All 16 bytes stay although the limit is still 4, because the limit binds typing and pasting,
    // not WM_SETTEXT.
    EXPECT_EQ(Text(edit), "longer than four");
}

TEST_F(EditTest, KeyboardMovesAndSelectsByCharacterWordAndLine)
{
    // Word starts in this text are at 0, 6 and 10, and it ends at 15. The selections expected
    // below are made of these offsets.
    HWND edit = Focused(ES_AUTOHSCROLL, "hello big world");
    Key(VK_HOME);
    Key(VK_RIGHT, {VK_SHIFT});
    Key(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(Sel(edit), S(0, 2));
    // The anchor stays at 0 while the caret goes from 2 to the start of the next word at 6, so the
    // space after "hello" is selected too.
    Key(VK_RIGHT, {VK_SHIFT, VK_CONTROL});
    EXPECT_EQ(Sel(edit), S(0, 6));
    Key(VK_END, {VK_SHIFT});
    EXPECT_EQ(Sel(edit), S(0, 15));
    Key(VK_LEFT);   // collapses to the selection's start
    EXPECT_EQ(Sel(edit), S(0, 0));
    Key(VK_END);
    Key(VK_LEFT, {VK_SHIFT, VK_CONTROL});
    EXPECT_EQ(Sel(edit), S(10, 15));
    // Unlike the plain Left above, which only collapsed the selection, Ctrl+Left moves on from the
    // caret at 10 to the previous word start at 6.
    Key(VK_LEFT, {VK_CONTROL});
    EXPECT_EQ(Sel(edit), S(6, 6));
    Key(VK_HOME, {VK_SHIFT});
    EXPECT_EQ(Sel(edit), S(0, 6));

    // Deleting: Backspace, Delete, Ctrl+Backspace by word.
    Key(VK_DELETE);
    // Delete with a selection removes just the selection, here bytes 0 to 6, "hello " with its
    // space.
    EXPECT_EQ(Text(edit), "big world");
    Key(VK_END);
    Key(VK_BACK);
    EXPECT_EQ(Text(edit), "big worl");
    // From the end of "big worl" the word start is at 4, so the space before it stays.
    Key(VK_BACK, {VK_CONTROL});
    EXPECT_EQ(Text(edit), "big ");
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Text(edit), "ig ");

    // Arrows step over whole characters; offsets inside one snap back to its start.
    SetWindowText(edit, "a\xC3\xA9" "b");
    Key(VK_HOME);
    Key(VK_RIGHT);
    // The "é" takes bytes 1 and 2, so one step with Shift goes from 1 to 3.
    Key(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(Sel(edit), S(1, 3));
    // Offset 2 lies between the two bytes of "é" and is moved back to 1. Backspace from there
    // removes the "a" and leaves the "é" whole.
    SendMessage(edit, EM_SETSEL, 2, 2);
    EXPECT_EQ(Sel(edit), S(1, 1));
    Key(VK_BACK);
    // The literal is split before "b" because b is a hex digit and would otherwise be read as part
    // of the \xA9 escape.
    EXPECT_EQ(Text(edit), "\xC3\xA9" "b");
    SendMessage(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(Sel(edit), S(0, 3));
    // With null pointers the answer is only the packed return value: start in the low word, end in
    // the high word.
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 3));
}

TEST_F(EditTest, MouseClickPlacesDragSelectsAndDoubleClickTakesAWord)
{
    HWND edit = Edit(ES_AUTOHSCROLL, "alpha beta gamma");
    // The second edit holds the focus at first, so the check after the click shows that the click
    // itself moved it.
    HWND other = Edit(ES_AUTOHSCROLL, "", 101, RECT{10, 50, 210, 73});
    SetFocus(other);
    Pump();
    // One pixel right of the boundary lies inside the "b" of "beta" but nearest to its left side,
    // so the caret lands at 6 and not at 7.
    CHeadlessDisplay::ClickAt(ScreenAt(edit, 6, 1));
    Pump();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Sel(edit), S(6, 6));

    CHeadlessDisplay::DragFromTo(ScreenAt(edit, 0, 1), ScreenAt(edit, 10, 1));
    Pump();
    EXPECT_EQ(Sel(edit), S(0, 10));
    // An edit captures the mouse while selecting; the release of the button must give the capture
    // back.
    EXPECT_EQ(GetCapture(), nullptr);
    // Dragging backwards keeps the anchor where the press was.
    CHeadlessDisplay::DragFromTo(ScreenAt(edit, 11, 1), ScreenAt(edit, 6, 1));
    Pump();
    // The range reads (6, 11) just as after a forward drag. Only the Shift+Left that follows shows
    // which end moves.
    EXPECT_EQ(Sel(edit), S(6, 11));
    Key(VK_LEFT, {VK_SHIFT});   // the caret is at 6, so the selection grows
    EXPECT_EQ(Sel(edit), S(5, 11));

    // Offset 13 is inside "gamma", which covers 11 to 16. The text ends right after it, so there
    // is no trailing space to take or leave.
    CHeadlessDisplay::DoubleClickAt(ScreenAt(edit, 13));
    Pump();
    EXPECT_EQ(Sel(edit), S(11, 16));
    // EM_CHARFROMPOS takes its point packed as EM_POSFROMCHAR returns it, so one answer feeds the
    // other. The mask keeps the character index and drops the line number in the high word.
    EXPECT_EQ(SendMessage(edit, EM_CHARFROMPOS, 0, SendMessage(edit, EM_POSFROMCHAR, 6, 0)) & 0xFFFF, 6);
}

TEST_F(EditTest, ClipboardCutCopyPasteByKeysAndMessages)
{
    HWND edit = Focused(ES_AUTOHSCROLL, "copy this text");
    SendMessage(edit, EM_SETSEL, 5, 9);
    Key('C', {VK_CONTROL});
    EXPECT_EQ(ClipboardText(), "this");
    // End drops the selection first; otherwise the paste would replace "this" instead of adding it
    // at the end.
    Key(VK_END);
    Key('V', {VK_CONTROL});
    EXPECT_EQ(Text(edit), "copy this textthis");
    SendMessage(edit, EM_SETSEL, 0, 5);
    Key('X', {VK_CONTROL});
    EXPECT_EQ(Text(edit), "this textthis");
    EXPECT_EQ(ClipboardText(), "copy ");
    SendMessage(edit, EM_SETSEL, 0, 4);
    // WM_CLEAR removes the selected "this" as cut does, but has no business with the clipboard.
    SendMessage(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(edit), " textthis");

    // One line takes a pasted text up to its first break.
    PutClipboardText("first\r\nsecond");
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(edit), "first");
    // Several lines turn bare line feeds into breaks of their own.
    HWND multi = Edit(ES_MULTILINE | ES_WANTRETURN, "", 102, RECT{10, 50, 210, 120});
    // Only the lone line feed gains a carriage return. The pair before "c" stays a single break.
    PutClipboardText("a\nb\r\nc");
    SendMessage(multi, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(multi), "a\r\nb\r\nc");

    // A password never leaves; a read-only field copies but keeps its text.
    HWND secret = Edit(ES_PASSWORD, "hidden", 103, RECT{10, 130, 210, 153});
    // A known text goes in first, so a refused copy and cut can be told from ones that emptied or
    // replaced the clipboard.
    PutClipboardText("before");
    SendMessage(secret, EM_SETSEL, 0, -1);
    SendMessage(secret, WM_COPY, 0, 0);
    SendMessage(secret, WM_CUT, 0, 0);
    EXPECT_EQ(ClipboardText(), "before");
    HWND locked = Edit(ES_READONLY, "fixed", 104, RECT{10, 160, 210, 183});
    SendMessage(locked, EM_SETSEL, 0, -1);
    // The clipboard is not empty at this point, so the paste has text to offer and leaves the
    // field unchanged because it is read-only.
    SendMessage(locked, WM_CUT, 0, 0);
    SendMessage(locked, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(locked), "fixed");
    SendMessage(locked, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "fixed");
}

TEST_F(EditTest, UndoIsOneLevelAndASecondUndoRedoes)
{
    HWND edit = Focused(ES_AUTOHSCROLL, "start");
    // Text given at creation is no user edit, so there is nothing to undo yet.
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
    Key(VK_END);
    Type(" more");   // one typed run is one step
    EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
    Key('Z', {VK_CONTROL});
    EXPECT_EQ(Text(edit), "start");
    // Undo brings back the caret along with the text: it stands after "start", where the typing
    // began.
    EXPECT_EQ(Sel(edit), S(5, 5));
    Key('Z', {VK_CONTROL});
    EXPECT_EQ(Text(edit), "start more");

    // Moving the caret ends the run: only the latest typing goes.
    Key(VK_HOME);
    Type(">");
    Key(VK_END);
    Type("<");
    // The text is ">start more<" here. Home and End each closed a typing run, so undo takes back
    // "<" alone and the ">" stays.
    EXPECT_TRUE(SendMessage(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(edit), ">start more");

    // Deletions undo too; a replacement without undo empties the buffer.
    SendMessage(edit, EM_SETSEL, 0, 1);
    Key(VK_DELETE);
    SendMessage(edit, WM_UNDO, 0, 0);
    EXPECT_EQ(Text(edit), ">start more");
    // This replaces ">" and does not insert before it, since undoing the deletion left the
    // restored character selected. TRUE in wParam makes the replacement undoable.
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("#"));
    EXPECT_EQ(Text(edit), "#start more");
    SendMessage(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(edit), ">start more");
    SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("x"));
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("y"));
    SendMessage(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    // EM_UNDO reports failure by its return value when the buffer is empty, so this line checks
    // the emptied buffer through the undo itself.
    EXPECT_FALSE(SendMessage(edit, EM_UNDO, 0, 0));
    // Setting the whole text clears both the undo buffer and the modified flag; typing afterwards
    // sets the flag again.
    SetWindowText(edit, "fresh");
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    Type("!");
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    SendMessage(edit, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(EditTest, StylesFilterWhatIsTyped)
{
    struct Case {
        DWORD style;
        const char* typed;
        const char* expected;
        // The number of refused keystrokes, one beep for each. In "1a2-3" the letter and the dash
        // are refused, which gives 2.
        int beeps;
    };
    const Case cases[] = {
        {ES_NUMBER, "1a2-3", "123", 2},
        {ES_UPPERCASE, "abc\xC3\xA9", "ABC\xC3\x89", 0},
        {ES_LOWERCASE, "ABC", "abc", 0},
        {ES_READONLY, "abc", "", 3},
        {ES_PASSWORD, "pass", "pass", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HWND edit = Focused(ES_AUTOHSCROLL | c.style);
        // The beep count runs on across cases, so only the difference from here belongs to this
        // one.
        const int before = user::BeepCount();
        Type(c.typed);
        EXPECT_EQ(Text(edit), c.expected);
        EXPECT_EQ(user::BeepCount() - before, c.beeps);
        // Each case puts its edit in the same place with the same id, so the old one goes before
        // the next is made.
        DestroyWindow(edit);
    }

    // A password shows the same character for each character typed.
    HWND secret = Focused(ES_PASSWORD, "a\xC3\xA9W");
    EXPECT_EQ(SendMessage(secret, EM_GETPASSWORDCHAR, 0, 0), '*');
    // Offsets in this text are bytes: "a" is at 0, "é" at 1, "W" at 3 and the end at 4. Offset 2
    // is no character position, which is why it is skipped below.
    auto x = [&](std::size_t pos) { return static_cast<short>(LOWORD(SendMessage(secret, EM_POSFROMCHAR, pos, 0))); };
    EXPECT_GT(x(1), x(0));
    // Widths are taken as differences of positions: x(3) - x(1) for "é", x(4) - x(3) for "W".
    // Masked, they agree to within a pixel of rounding, and the two-byte "é" shows one mask
    // character, not two.
    EXPECT_NEAR(x(3) - x(1), x(4) - x(3), 1);
    EXPECT_NEAR(x(1) - x(0), x(4) - x(3), 1);
    // A password character of zero turns masking off, so the same differences now measure the real
    // letters.
    SendMessage(secret, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_EQ(SendMessage(secret, EM_GETPASSWORDCHAR, 0, 0), 0);
    EXPECT_GT(x(4) - x(3), x(1) - x(0) + 1);   // "W" is wider than "a" when shown

    SendMessage(secret, EM_SETREADONLY, TRUE, 0);
    // The message has to change the window style as well, because programs read the state from
    // there.
    EXPECT_NE(GetWindowLong(secret, GWL_STYLE) & ES_READONLY, 0);
    Type("z");
    EXPECT_EQ(Text(secret), "a\xC3\xA9W");
}

TEST_F(EditTest, MultiLineKeepsLinesAndTakesReturnOnlyWhenAsked)
{
    // The lines start at bytes 0, 5 and 10, since each break takes two bytes, and the text ends at
    // 15. The line queries below follow from this.
    HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, "one\r\ntwo\r\nthree", 100,
                     RECT{10, 10, 210, 110});
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 3, 0), -1);
    // EM_LINELENGTH takes a character offset and not a line number: 5 is the start of "two", which
    // has 3 characters.
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 5, 0), 3);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 11, 0), 2);
    // EM_GETLINE reads the size of the buffer from its first word before overwriting it. The
    // copied line gets no terminator, so the string below is built with an explicit length.
    char line[16] = {};
    *reinterpret_cast<WORD*>(line) = sizeof(line);
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 2, reinterpret_cast<LPARAM>(line)), 5);
    EXPECT_EQ(std::string(line, 5), "three");

    // Up and Down keep the caret's x; Enter breaks the line, Backspace joins it again.
    SetFocus(edit);
    const auto x = [&](DWORD pos) { return static_cast<short>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, pos, 0))); };
    // Offset 7 is after "tw". Letters differ in width, so the caret can only land near the same x
    // on another line, hence the tolerance of 4 pixels.
    SendMessage(edit, EM_SETSEL, 7, 7);
    Key(VK_UP);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, Sel(edit).first, 0), 0);
    EXPECT_NEAR(x(Sel(edit).first), x(7), 4);
    Key(VK_DOWN);
    // Without Shift the first Down returns to 7, which shows that the column was kept on the way
    // up. The second one selects from 7 into the third line.
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(Sel(edit).first, 7u);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, Sel(edit).second, 0), 2);
    EXPECT_NEAR(x(Sel(edit).second), x(7), 4);
    Key(VK_END);
    // This edit lacks ES_WANTRETURN, yet an Enter that reaches it breaks the line. The style
    // matters to the dialog code asked for further down.
    Key(VK_RETURN);
    EXPECT_EQ(Text(edit), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 4);
    // An index of -1 asks for the line with the caret, here the new empty fourth one.
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 3);
    // One Backspace takes both bytes of the break, so no lone carriage return is left behind.
    Key(VK_BACK);
    EXPECT_EQ(Text(edit), "one\r\ntwo\r\nthree");
    Key(VK_HOME, {VK_CONTROL});
    Key(VK_RIGHT, {VK_SHIFT});
    Key(VK_RIGHT, {VK_SHIFT});
    Key(VK_RIGHT, {VK_SHIFT});
    // Three steps cover "one" and the fourth jumps from 3 to 5, so the caret cannot stop between
    // the two bytes of the break.
    Key(VK_RIGHT, {VK_SHIFT});   // over the whole break at once
    EXPECT_EQ(Sel(edit), S(0, 5));

    // The dialog keeps Enter unless the edit wants returns; one line never takes it.
    auto wantsAll = [](HWND h, int vk) {
        // A dialog manager passes the pending key message along with WM_GETDLGCODE, and the
        // control may answer differently for each key. This builds such a message by hand.
        MSG m{h, WM_KEYDOWN, static_cast<WPARAM>(vk), 0, 0, {0, 0}};
        return (SendMessage(h, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&m)) & DLGC_WANTALLKEYS) != 0;
    };
    HWND wantReturn = Edit(ES_MULTILINE | ES_WANTRETURN, "", 101, RECT{10, 120, 210, 160});
    HWND single = Edit();
    EXPECT_FALSE(wantsAll(edit, VK_RETURN));
    EXPECT_TRUE(wantsAll(wantReturn, VK_RETURN));
    // Tab is still left to the dialog, so the user can move on from a field that wants Enter.
    EXPECT_FALSE(wantsAll(wantReturn, VK_TAB));
    EXPECT_FALSE(wantsAll(single, VK_RETURN));
    // Without a pending message the answer holds only the general flags.
    EXPECT_EQ(SendMessage(single, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, MultiLineWrapsWordsUnlessItScrollsSideways)
{
    const char* text = "a long line of words that cannot fit into this narrow box";
    // The two boxes are equally wide and differ in ES_AUTOHSCROLL. Without that style a multi-line
    // edit wraps at its formatting rectangle.
    HWND wrapped = Edit(ES_MULTILINE, text, 100, RECT{10, 10, 110, 200});
    HWND scrolled = Edit(ES_MULTILINE | ES_AUTOHSCROLL, text, 101, RECT{120, 10, 220, 200});
    const LRESULT lines = SendMessage(wrapped, EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(lines, 3);
    EXPECT_EQ(SendMessage(scrolled, EM_GETLINECOUNT, 0, 0), 1);
    // Lines break after a space and each fits the box.
    RECT format{};
    SendMessage(wrapped, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    for (LRESULT i = 0; i < lines; ++i) {
        // Offsets count through the whole text and a soft break adds no characters, so the
        // control's line starts index the original string directly.
        const auto start = static_cast<std::size_t>(SendMessage(wrapped, EM_LINEINDEX, i, 0));
        if (i > 0) {
            EXPECT_EQ(text[start - 1], ' ') << i;
        }
        const auto end = start + static_cast<std::size_t>(SendMessage(wrapped, EM_LINELENGTH, start, 0));
        // Positions and formatting rectangle are both in client coordinates and can be compared as
        // they are.
        EXPECT_LE(static_cast<short>(LOWORD(SendMessage(wrapped, EM_POSFROMCHAR, end, 0))), format.right) << i;
    }
    // The line that does not wrap scrolls to keep the caret in view.
    SetFocus(scrolled);
    Key(VK_END, {VK_CONTROL});
    const short endX = static_cast<short>(LOWORD(SendMessage(scrolled, EM_POSFROMCHAR, std::strlen(text), 0)));
    EXPECT_LE(endX, 100);
    // The start of the text has moved off to the left. Without the signed cast its negative x
    // would read as a large positive number.
    EXPECT_LT(static_cast<short>(LOWORD(SendMessage(scrolled, EM_POSFROMCHAR, 0, 0))), 0);
}

TEST_F(EditTest, ScrollsToKeepTheCaretInView)
{
    HWND edit = Focused(ES_AUTOHSCROLL, "");
    // Typed and not set, because each keystroke moves the caret and has to bring it back into view
    // in the narrow field.
    Type("the quick brown fox jumps over the lazy dog and keeps on running");
    RECT client{};
    GetClientRect(edit, &client);
    const auto x = [&](std::size_t pos) { return static_cast<short>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, pos, 0))); };
    EXPECT_LE(x(Text(edit).size()), client.right);
    EXPECT_LT(x(0), 0);
    POINT caret{};
    GetCaretPos(&caret);
    // The system caret has to be moved along after scrolling; it sits exactly at the end of the
    // text, in client coordinates.
    EXPECT_EQ(caret.x, x(Text(edit).size()));
    Key(VK_HOME);
    EXPECT_GE(x(0), 0);

    // Several lines scroll down to the caret's line; the wheel moves the view alone.
    HWND multi = Edit(ES_MULTILINE | ES_AUTOVSCROLL, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10", 101,
                      RECT{10, 50, 210, 100});
    SetFocus(multi);
    Key(VK_END, {VK_CONTROL});
    // Ten short lines do not fit this box, so going to the last one pushes the first lines out at
    // the top.
    const LRESULT first = SendMessage(multi, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(first, 5);
    GetCaretPos(&caret);
    GetClientRect(multi, &client);
    EXPECT_GE(caret.y, 0);
    EXPECT_LT(caret.y, client.bottom);
    Key(VK_HOME, {VK_CONTROL});
    EXPECT_EQ(SendMessage(multi, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // A page down moves caret and view by the lines in view.
    Key(VK_NEXT);
    const LRESULT paged = SendMessage(multi, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0);
    EXPECT_GT(paged, 1);
    EXPECT_EQ(SendMessage(multi, EM_GETFIRSTVISIBLELINE, 0, 0), paged);
    Key(VK_HOME, {VK_CONTROL});
    // The wheel distance is in the high word; negative turns towards the user and scrolls down.
    // One notch moves three lines, from 0 to 3, while the caret stays on the first line, now out
    // of view.
    SendMessage(multi, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(SendMessage(multi, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
    EXPECT_EQ(Sel(multi), S(0, 0));
}

TEST_F(EditTest, AlignsTextLeftCentredOrRight)
{
    const DWORD styles[] = {ES_LEFT, ES_CENTER, ES_RIGHT};
    std::vector<int> starts, ends;
    // All three edits share one rectangle and one id. Their client positions are therefore
    // comparable, and the formatting rectangle of whichever one GetDlgItem finds stands for all.
    for (DWORD style : styles) {
        HWND edit = Edit(style, "mid");
        starts.push_back(static_cast<short>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0))));
        ends.push_back(static_cast<short>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 3, 0))));
    }
    RECT format{};
    SendMessage(GetDlgItem(parent_, 100), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(starts[0], format.left);
    // The mean of start and end is the middle of the text; halving whole pixels can put it one
    // off.
    EXPECT_NEAR((starts[1] + ends[1]) / 2, (format.left + format.right) / 2, 1);
    EXPECT_NEAR(ends[2], format.right, 1);
}

TEST_F(EditTest, NotifiesTheParentOfFocusAndChanges)
{
    // Made with Edit and not Focused, because Focused would clear the EN_SETFOCUS note this test
    // looks for.
    HWND edit = Edit(ES_AUTOHSCROLL, "", 42);
    SetFocus(edit);
    Pump();
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(g_notes.empty());
    EXPECT_EQ(g_notes.back().id, 42);
    EXPECT_EQ(g_notes.back().code, static_cast<UINT>(EN_SETFOCUS));
    EXPECT_EQ(user::GetCaretState().hwnd, edit);
    // Being owned is not enough for a caret to be seen; a hide count of zero means it is also
    // shown.
    EXPECT_EQ(user::GetCaretState().hideCount, 0);

    g_notes.clear();
    Type("x");
    SetWindowText(edit, "program");
    // One typed letter and one text set by the program give two notes each, EN_UPDATE before the
    // redraw and EN_CHANGE after it. The fixed size also makes the four indexes below valid.
    ASSERT_EQ(g_notes.size(), 4u);
    EXPECT_EQ(g_notes[0].code, static_cast<UINT>(EN_UPDATE));
    EXPECT_EQ(g_notes[1].code, static_cast<UINT>(EN_CHANGE));
    EXPECT_EQ(g_notes[2].code, static_cast<UINT>(EN_UPDATE));
    EXPECT_EQ(g_notes[3].code, static_cast<UINT>(EN_CHANGE));

    // A selection change is no change of text.
    g_notes.clear();
    SendMessage(edit, EM_SETSEL, 0, -1);
    Key(VK_LEFT);
    EXPECT_TRUE(g_notes.empty());

    SetFocus(parent_);
    Pump();
    ASSERT_FALSE(g_notes.empty());
    EXPECT_EQ(g_notes.back().code, static_cast<UINT>(EN_KILLFOCUS));
    // There is one caret for all windows, so an edit that loses the focus has to give it up.
    EXPECT_EQ(user::GetCaretState().hwnd, nullptr);

    // Painting asks the parent for colours: a field, or a static face when read-only.
    HWND locked = Edit(ES_READONLY, "locked", 43, RECT{10, 50, 210, 73});
    // Requests made while the windows were created and first shown are dropped, so the list holds
    // only this repaint. Its order is that of the two UpdateWindow calls below.
    g_ctlColors.clear();
    InvalidateRect(edit, nullptr, TRUE);
    InvalidateRect(locked, nullptr, TRUE);
    UpdateWindow(edit);
    UpdateWindow(locked);
    Pump();
    EXPECT_EQ(g_ctlColors, (std::vector<UINT>{WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC}));
}

// The parent's surface as pixels.
class Pixels {
public:
    // Keeps the display's surface without owning it and copies no pixels. One object therefore
    // sees later painting too, as long as the window lives.
    explicit Pixels(HWND top) : surface_(GetHeadlessDisplay()->GetWindowSurface(top)) {}
    COLORREF At(int x, int y) const
    {
        // Cairo may hold back drawing; the flush brings the pixel memory up to date before it is
        // read directly.
        cairo_surface_flush(surface_);
        // The stride is in bytes and may exceed the width times four, so the row is found through
        // a byte pointer before indexing whole pixels.
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
        // The surface keeps red in bits 16 to 23 and blue in the lowest byte, while a COLORREF has
        // them the other way round.
        return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    }
    // Right and bottom are exclusive, as usual for a RECT. The colour must match exactly, so
    // blended pixels at letter edges do not count.
    int Count(const RECT& r, COLORREF c) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += At(x, y) == c ? 1 : 0;
        return n;
    }

private:
    cairo_surface_t* surface_;
};

TEST_F(EditTest, PaintsFieldsSelectionAndCaretInTheClassicLook)
{
    HWND normal = Edit(ES_AUTOHSCROLL, "Selected text here", 1, RECT{10, 10, 210, 33});
    HWND locked = Edit(ES_READONLY, "Read-only", 2, RECT{10, 40, 210, 63});
    HWND secret = Edit(ES_PASSWORD, "secret", 3, RECT{10, 70, 210, 93});
    HWND disabled = Edit(static_cast<DWORD>(ES_AUTOHSCROLL) | WS_DISABLED, "Disabled", 4, RECT{10, 100, 210, 123});
    HWND multi = Edit(ES_MULTILINE | ES_WANTRETURN, "First line\r\nSecond line that wraps in the box\r\nThird", 5,
                      RECT{220, 10, 400, 123});
    (void)locked;
    (void)secret;
    (void)disabled;
    (void)multi;
    SetFocus(normal);
    // Selects "Selected", the first 8 bytes. The edit has the focus, without which the highlight
    // would not show.
    SendMessage(normal, EM_SETSEL, 0, 8);
    Pump();

    const Pixels px(parent_);
    // Maps both corners of the client area into the parent's coordinates. The parent is a popup
    // without frame, so these are also the coordinates of its surface.
    auto clientOf = [&](HWND h) {
        RECT r{};
        GetClientRect(h, &r);
        MapWindowPoints(h, parent_, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    };
    // The sunken edge lies outside the field, the field is the window colour.
    const RECT field = clientOf(normal);
    EXPECT_EQ(px.At(field.left - 2, field.top + 5), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(px.At(field.right - 2, field.bottom - 2), GetSysColor(COLOR_WINDOW));
    // Lower bounds instead of exact counts, as the number of background and letter pixels depends
    // on the font.
    EXPECT_GT(px.Count(field, GetSysColor(COLOR_HIGHLIGHT)), 50);
    EXPECT_GT(px.Count(field, GetSysColor(COLOR_HIGHLIGHTTEXT)), 10);
    // Not one pixel of window colour means the read-only field is filled with another colour
    // throughout.
    EXPECT_EQ(px.Count(clientOf(locked), GetSysColor(COLOR_WINDOW)), 0);
    EXPECT_EQ(px.Count(clientOf(locked), GetSysColor(COLOR_HIGHLIGHT)), 0);

    // The caret is drawn past the end of the text.
    SendMessage(normal, EM_SETSEL, 18, 18);
    Pump();
    POINT caret{};
    GetCaretPos(&caret);
    // The caret position is relative to the edit, so the field's corner is added. Three pixels
    // further right the plain background must show, which tells a thin caret from a filled area.
    EXPECT_EQ(px.At(field.left + caret.x, field.top + caret.y + 4), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(px.At(field.left + caret.x + 3, field.top + caret.y + 4), GetSysColor(COLOR_WINDOW));
    // The selection is put back before the focus moves. With a bare caret there would be no
    // highlight to hide and the next check would prove nothing.
    SendMessage(normal, EM_SETSEL, 0, 8);
    Pump();

    // Unfocused, the selection hides.
    SetFocus(multi);
    Pump();
    EXPECT_EQ(px.Count(field, GetSysColor(COLOR_HIGHLIGHT)), 0);

    // If the environment variable is set, the picture stays under a name of its own; otherwise it
    // is written as a temporary file and removed at the end.
    const char* keep = std::getenv("MORVEX_KEEP_SCREENSHOTS");
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / (keep != nullptr ? "edit_controls.png" : "edit_controls_tmp.png");
    // Focus returns to the first field so that the picture shows its selection.
    SetFocus(normal);
    Pump();
    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(parent_, png.string().c_str()));
    if (keep == nullptr)
        std::filesystem::remove(png);
}

}  // namespace
