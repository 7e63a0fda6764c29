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

HGLOBAL Block(const void* bytes, SIZE_T size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(h), bytes, size);
    GlobalUnlock(h);
    return h;
}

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
    const std::string utf8 = "Zeit \xC2\xB1" "5 s \xF0\x9F\x8F\x81";   // ±, and a flag outside the BMP
    const std::u16string utf16 = u"Zeit \u00B1" "5 s \U0001F3C1";

    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_TEXT, Block(utf8.c_str(), utf8.size() + 1)), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "closed";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), utf8);
    EXPECT_EQ(ReadUnicode(GetClipboardData(CF_UNICODETEXT)), utf16);
    EXPECT_EQ(EnumClipboardFormats(0), UINT(CF_TEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), UINT(CF_UNICODETEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), 0u);

    // The other way round; the old text goes with EmptyClipboard.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    SetClipboardData(CF_UNICODETEXT, Block(utf16.c_str(), (utf16.size() + 1) * sizeof(char16_t)));
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT)), utf8);
    EXPECT_EQ(CountClipboardFormats(), 2);
    CloseClipboard();
}

TEST_F(ClipboardTest, OpenedByOneThreadAtATimeAndFormatsRegisterOnce)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    BOOL otherOpened = TRUE;
    std::thread([&] { otherOpened = OpenClipboard(nullptr); }).join();
    EXPECT_FALSE(otherOpened);
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr) << "delayed rendering is refused";
    CloseClipboard();
    EXPECT_FALSE(CloseClipboard());

    const UINT a = RegisterClipboardFormat("Morvex Lap Selection");
    EXPECT_GE(a, 0xC000u);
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
        enteredId = id;
        return Knows(id) ? (allowed & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    }
    DROPEFFECT DragOver(DWORD, POINT, DROPEFFECT allowed) override
    {
        if (calls.empty() || calls.back() != "over")
            calls.push_back("over");
        return Knows(enteredId) ? (allowed & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    }
    void DragLeave() override { calls.push_back("leave"); }
    DROPEFFECT Drop(UINT, ULONG_PTR id, DWORD, POINT, DROPEFFECT allowed) override
    {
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
const UINT kFormat = 0xC123;

// The source starts the drag from its button-down, as views do.
LRESULT SourceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        g_dragResult = user::DoDragDrop(kFormat, g_dragId, DROPEFFECT_COPY | DROPEFFECT_MOVE, &g_dragEffect);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class DragDropTest : public ::testing::Test {
protected:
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
        g_dragEffect = 0xFF;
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
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        user::ResetInputState();
    }
    // Queues a whole gesture, then lets the source's button-down run the drag loop.
    void Drag(const std::vector<POINT>& path, bool escape)
    {
        user::InjectMouseMove(POINT{50, 50});
        user::InjectMouseButton(VK_LBUTTON, true);
        for (POINT pt : path)
            user::InjectMouseMove(pt);
        if (escape)
            user::InjectKey(VK_ESCAPE, true);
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
    EXPECT_EQ(g_dragResult, DRAGDROP_S_DROP);
    EXPECT_EQ(g_dragEffect, DROPEFFECT(DROPEFFECT_NONE));
    EXPECT_EQ(sink.droppedId, 0u);
    EXPECT_EQ(sink.calls.back(), "leave");

    sink.calls.clear();
    g_dragId = 42;
    Drag({{250, 50}}, true);
    EXPECT_EQ(g_dragResult, DRAGDROP_S_CANCEL);
    EXPECT_EQ(g_dragEffect, DROPEFFECT(DROPEFFECT_NONE));
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"enter", "leave"}));
    EXPECT_EQ(sink.droppedId, 0u);

    // A destroyed window's registration goes with it.
    DestroyWindow(target);
    EXPECT_EQ(user::RevokeDragDrop(target), DRAGDROP_E_INVALIDHWND);
}

}  // namespace
