/*
 * Exercises the clipboard and the drag loop, both of which keep state for the whole process that
 * the fixtures reset around each test. The clipboard tests hand over memory blocks and read them
 * back, also in the text format that was not set. For a drag, a test queues an entire mouse
 * gesture and then pumps: the source window's button-down starts the loop, which takes the
 * remaining input from the queue and returns when the drag is over. Results come back through
 * globals, because a window procedure has no access to the fixture. A logging target and a
 * recording source note what the loop asks of each side.
 */
#include "platform/user/Clipboard.h"
#include "platform/user/DragDrop.h"

#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Copies the bytes into a movable block, the kind the clipboard takes. Once SetClipboardData has
// accepted the block it belongs to the clipboard, so the callers do not free it.
HGLOBAL Block(const void* bytes, SIZE_T size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(h), bytes, size);
    GlobalUnlock(h);
    return h;
}

// Reads up to the terminating zero; a lock that yields null reads as an empty string. The handle
// stays the clipboard's, so it is unlocked but not freed.
std::string ReadText(HANDLE h)
{
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string out = p != nullptr ? std::string(p) : std::string();
    GlobalUnlock(h);
    return out;
}

std::u16string ReadUnicode(HANDLE h)
{
    const char16_t* p = static_cast<const char16_t*>(GlobalLock(h));
    std::u16string out = p != nullptr ? std::u16string(p) : std::u16string();
    GlobalUnlock(h);
    return out;
}

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { user::ResetClipboard(); }
    void TearDown() override { user::ResetClipboard(); }
};

TEST_F(ClipboardTest, TextRoundTripsInBothFormats)
{
    // The literal is split after the sign because a hex escape takes every hex digit that follows
    // and would swallow the 5. The text is 15 bytes here and 12 UTF-16 units below, where the flag
    // needs a surrogate pair.
    const std::string utf8 = "Zeit \xC2\xB1" "5 s \xF0\x9F\x8F\x81";   // ±, and a flag outside the BMP
    const std::u16string utf16 = u"Zeit \u00B1" "5 s \U0001F3C1";

    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // The size includes the terminating zero, which readers of the block depend on.
    ASSERT_NE(SetClipboardData(CF_TEXT, Block(utf8.c_str(), utf8.size() + 1)), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // Only CF_TEXT was set; the Unicode form is offered by conversion.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "closed";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), utf8);
    EXPECT_EQ(ReadUnicode(GetClipboardData(CF_UNICODETEXT)), utf16);
    // Enumeration starts from 0, goes on from the format last returned and ends with 0. The format
    // that was set comes before the converted one.
    EXPECT_EQ(EnumClipboardFormats(0), UINT(CF_TEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), UINT(CF_UNICODETEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), 0u);

    // The other way round; the old text goes with EmptyClipboard.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    // The size is in bytes: 12 units and the zero make 13, so 26 bytes.
    SetClipboardData(CF_UNICODETEXT, Block(utf16.c_str(), (utf16.size() + 1) * sizeof(char16_t)));
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), utf8);
    // The count includes the converted format, though only one was set.
    EXPECT_EQ(CountClipboardFormats(), 2);
    CloseClipboard();
}

TEST_F(ClipboardTest, OpenedByOneThreadAtATimeAndFormatsRegisterOnce)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    BOOL otherOpened = TRUE;
    // The join comes before the result is read, so the two threads do not touch the variable at
    // the same time.
    std::thread([&] { otherOpened = OpenClipboard(nullptr); }).join();
    EXPECT_FALSE(otherOpened);
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr) << "delayed rendering is refused";
    CloseClipboard();
    // The clipboard is no longer open, so a second close fails.
    EXPECT_FALSE(CloseClipboard());

    const UINT a = RegisterClipboardFormat("Morvex Lap Selection");
    // Registered formats are numbered from 0xC000 up, clear of the predefined ones.
    EXPECT_GE(a, 0xC000u);
    // Names differing only in case are one format and give the same number.
    EXPECT_EQ(RegisterClipboardFormat("morvex lap selection"), a);
    EXPECT_NE(RegisterClipboardFormat("Morvex Channel"), a);
}

// A drop target that logs its calls and takes ids it knows.
class LoggingTarget : public user::IDropTarget {
public:
    std::vector<std::string> calls;
    std::vector<ULONG_PTR> known{42};
    ULONG_PTR droppedId = 0;
    ULONG_PTR enteredId = 0;

    DROPEFFECT DragEnter(UINT, ULONG_PTR id, DWORD, POINT, DROPEFFECT allowed) override
    {
        calls.push_back("enter");
        // DragOver is not given the id, so it is kept here for the later answers.
        enteredId = id;
        // The mask keeps the answer within what the source allows: copy or move on offer gives
        // copy, and an offer without copy gives nothing.
        return Knows(id) ? (allowed & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    }
    DROPEFFECT DragOver(DWORD, POINT, DROPEFFECT allowed) override
    {
        // Repeated calls in a row are logged once, so the expected lists do not depend on how many
        // mouse messages the loop handled over the target.
        if (calls.empty() || calls.back() != "over")
            calls.push_back("over");
        return Knows(enteredId) ? (allowed & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    }
    void DragLeave() override { calls.push_back("leave"); }
    DROPEFFECT Drop(UINT, ULONG_PTR id, DWORD, POINT, DROPEFFECT allowed) override
    {
        // The id is not checked here. The loop must not call this after the target has answered
        // with no effect; the test with an unknown id holds it to that.
        calls.push_back("drop");
        droppedId = id;
        return allowed & DROPEFFECT_COPY;
    }

private:
    bool Knows(ULONG_PTR id) const { return std::find(known.begin(), known.end(), id) != known.end(); }
};

HRESULT g_dragResult = 0;
DROPEFFECT g_dragEffect = 0;
ULONG_PTR g_dragId = 0;
user::IDropSource* g_dragSource = nullptr;
const UINT kFormat = 0xC123;

// The source starts the drag from its button-down, as views do.
LRESULT SourceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        // The call returns only when the drag has ended, so the whole gesture is handled inside
        // this one button-down.
        g_dragResult = user::DoDragDrop(kFormat, g_dragId, DROPEFFECT_COPY | DROPEFFECT_MOVE, &g_dragEffect, g_dragSource);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class DragDropTest : public ::testing::Test {
protected:
    // Runs once for all tests of the fixture, as the class name can be registered only once.
    static void SetUpTestSuite()
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = &SourceProc;
        wc.lpszClassName = "DragDropTestWindow";
        RegisterClass(&wc);
    }
    void SetUp() override
    {
        user::ResetInputState();
        g_dragResult = 0;
        // A value no drag returns, so a result of DROPEFFECT_NONE, which is 0, must have been
        // written by the loop.
        g_dragEffect = 0xFF;
        g_dragSource = nullptr;
        // On the screen the source covers x 0 to 100 and the target 200 to 300, with a gap between
        // them. The child covers 210 to 260 across and 10 to 60 down and is not registered itself.
        source = CreateWindowEx(0, "DragDropTestWindow", "source", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
        target = CreateWindowEx(0, "DragDropTestWindow", "target", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
        inner = CreateWindowEx(0, "DragDropTestWindow", "inner", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, target,
                               nullptr, nullptr, nullptr);
        ASSERT_EQ(user::RegisterDragDrop(target, &sink), 0);
        EXPECT_EQ(user::RegisterDragDrop(target, &sink), DRAGDROP_E_ALREADYREGISTERED);
    }
    void TearDown() override
    {
        g_dragSource = nullptr;
        // The target's registration points at the sink, a member of the fixture, so the windows
        // have to go before the fixture does.
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        user::ResetInputState();
    }
    // Queues a whole gesture, then lets the source's button-down run the drag loop.
    void Drag(const std::vector<POINT>& path, bool escape, bool rightButton = false)
    {
        // The press lands inside the source. Everything is queued before the pump because the drag
        // loop takes control and the test could not add input while it runs.
        user::InjectMouseMove(POINT{50, 50});
        user::InjectMouseButton(VK_LBUTTON, true);
        for (POINT pt : path)
            user::InjectMouseMove(pt);
        if (escape)
            user::InjectKey(VK_ESCAPE, true);
        if (rightButton)
            user::InjectMouseButton(VK_RBUTTON, true);
        user::InjectMouseButton(VK_LBUTTON, false);
        user::PumpMessagesUntilIdle();
    }
    LoggingTarget sink;
    HWND source = nullptr;
    HWND target = nullptr;
    HWND inner = nullptr;
};

TEST_F(DragDropTest, DropOnAnotherWindowDeliversTheId)
{
    g_dragId = 42;
    // 150 lies in the gap; the other two points are over the child.
    Drag({{150, 50}, {230, 30}, {240, 40}}, false);   // over the target's child: its registered parent takes it
    EXPECT_EQ(g_dragResult, DRAGDROP_S_DROP);
    EXPECT_EQ(g_dragEffect, DROPEFFECT(DROPEFFECT_COPY));
    EXPECT_EQ(sink.droppedId, 42u);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_FALSE(user::IsDragging());
}

TEST_F(DragDropTest, UnknownIdIsRefusedAndEscapeCancels)
{
    g_dragId = 7;   // names no live object for the target
    Drag({{250, 50}}, false);
    // This result says how the gesture ended, not that something was transferred: the button was
    // released, but the target had refused, so the effect is none and it gets a leave in place of
    // a drop.
    EXPECT_EQ(g_dragResult, DRAGDROP_S_DROP);
    EXPECT_EQ(g_dragEffect, DROPEFFECT(DROPEFFECT_NONE));
    EXPECT_EQ(sink.droppedId, 0u);
    EXPECT_EQ(sink.calls.back(), "leave");

    sink.calls.clear();
    g_dragId = 42;
    Drag({{250, 50}}, true);
    EXPECT_EQ(g_dragResult, DRAGDROP_S_CANCEL);
    EXPECT_EQ(g_dragEffect, DROPEFFECT(DROPEFFECT_NONE));
    // The single move gives the enter. There is no over, because that comes with the next mouse
    // message and ESC is not one.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"enter", "leave"}));
    EXPECT_EQ(sink.droppedId, 0u);

    // A destroyed window's registration goes with it.
    DestroyWindow(target);
    EXPECT_EQ(user::RevokeDragDrop(target), DRAGDROP_E_INVALIDHWND);
}

// A source that logs what the loop tells it and answers as a test sets.
class RecordingSource : public user::IDropSource {
public:
    struct Query {
        BOOL escape;
        DWORD keys;
        HCURSOR cursor;   // as the loop left it after the last feedback
    };
    std::vector<Query> queries;
    std::vector<DROPEFFECT> feedback;
    bool ignoreEscape = false;
    HCURSOR ownCursor = nullptr;   // set and answered S_OK instead of the defaults

    HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override
    {
        // Takes the cursor at the moment of the question, so a test can check what the preceding
        // feedback set.
        queries.push_back({escapePressed, keyState, GetCursor()});
        // Cancelling is tested first: the right button ends the drag even while the left one is
        // still down.
        if ((escapePressed && !ignoreEscape) || (keyState & MK_RBUTTON) != 0)
            return DRAGDROP_S_CANCEL;
        return (keyState & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(DROPEFFECT effect) override
    {
        // Keeps only changes of effect, so several moves over one target count as one entry.
        if (feedback.empty() || feedback.back() != effect)
            feedback.push_back(effect);
        // This answer tells the loop to set its own cursor for the effect; S_OK below tells it to
        // leave the source's cursor alone.
        if (ownCursor == nullptr)
            return DRAGDROP_S_USEDEFAULTCURSORS;
        SetCursor(ownCursor);
        return S_OK;
    }
};

TEST_F(DragDropTest, TheSourceHearsEachEffectAndDecidesWhenTheDragEnds)
{
    const HCURSOR before = LoadCursor(nullptr, IDC_IBEAM);
    SetCursor(before);
    RecordingSource src;
    g_dragSource = &src;
    g_dragId = 42;
    // The first move is still over the source, which is no drop target, and the second is over the
    // target.
    Drag({{60, 50}, {250, 50}}, false);
    EXPECT_EQ(g_dragResult, DRAGDROP_S_DROP);
    EXPECT_EQ(g_dragEffect, DROPEFFECT(DROPEFFECT_COPY));
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_EQ(src.feedback, (std::vector<DROPEFFECT>{DROPEFFECT_NONE, DROPEFFECT_COPY}));
    // One question per mouse message: the two moves, then the release.
    ASSERT_EQ(src.queries.size(), 3u);
    EXPECT_EQ(src.queries[0].cursor, LoadCursor(nullptr, IDC_NO)) << "nothing takes it over the source";
    EXPECT_EQ(src.queries[1].cursor, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(src.queries[1].keys & MK_LBUTTON, DWORD(MK_LBUTTON));
    EXPECT_EQ(src.queries[2].keys & MK_LBUTTON, 0u);
    EXPECT_EQ(GetCursor(), before) << "the cursor from before comes back";

    // A source that picks its cursor keeps it; the other button cancels.
    src = RecordingSource{};
    src.ownCursor = LoadCursor(nullptr, IDC_HAND);
    sink.calls.clear();
    sink.droppedId = 0;
    Drag({{250, 50}}, false, true);
    EXPECT_EQ(g_dragResult, DRAGDROP_S_CANCEL);
    EXPECT_EQ(g_dragEffect, DROPEFFECT(DROPEFFECT_NONE));
    // The press of the right button is itself a mouse message over the target, hence the over
    // before the leave.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"enter", "over", "leave"}));
    EXPECT_EQ(sink.droppedId, 0u);
    ASSERT_FALSE(src.queries.empty());
    EXPECT_EQ(src.queries.back().cursor, src.ownCursor);
    EXPECT_EQ(GetCursor(), before);
}

TEST_F(DragDropTest, EscapeEndsTheDragOnlyWhenTheSourceSaysSo)
{
    RecordingSource src;
    // With this set the source answers ESC as if it had not been pressed, and the left button,
    // still down, keeps the drag going until the release.
    src.ignoreEscape = true;
    g_dragSource = &src;
    g_dragId = 42;
    Drag({{250, 50}}, true);
    EXPECT_EQ(g_dragResult, DRAGDROP_S_DROP) << "the source went on past ESC";
    EXPECT_EQ(g_dragEffect, DROPEFFECT(DROPEFFECT_COPY));
    EXPECT_EQ(sink.droppedId, 42u);
    // Without this check the test would also pass if the loop dropped the key and did not ask the
    // source at all.
    const bool escapeAsked = std::any_of(src.queries.begin(), src.queries.end(),
                                         [](const RecordingSource::Query& q) { return q.escape == TRUE; });
    EXPECT_TRUE(escapeAsked);

    // The same gesture with a source that does heed ESC, to show that its answer makes the
    // difference.
    src = RecordingSource{};
    sink.calls.clear();
    sink.droppedId = 0;
    Drag({{250, 50}}, true);
    EXPECT_EQ(g_dragResult, DRAGDROP_S_CANCEL);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"enter", "leave"}));
    EXPECT_EQ(sink.droppedId, 0u);
    EXPECT_FALSE(user::IsDragging());
}

}  // namespace
