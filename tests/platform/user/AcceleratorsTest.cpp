/*
 * Drives accelerator tables from creation to destruction, mostly with injected keys run through a
 * real message loop. The fixture gives each test a focused window and a table of six entries; a
 * key press is queued whole, then pumped, and what comes of it lands in two global lists that the
 * window procedure fills. One list holds the commands, the other the key and character messages
 * that were dispatched, so a test can tell a translated key from one that passed through. The
 * lists and the input state are shared by the process and are reset before each test. The last two
 * tests deal with the tables themselves: copying, destroying, and loading from a resource module.
 */
#include "platform/user/Accelerators.h"

#include "platform/base/LastError.h"
#include "platform/base/Resources.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum : WORD {
    ID_SAVE = 100,
    ID_REFRESH = 101,
    ID_REFRESH_ALL = 102,
    ID_EXIT = 103,
    ID_LETTER_A = 104,
    ID_COPY = 105,
};

// Ctrl+S, F5, Shift+F5, Alt+X as virtual keys; "a" and "^C" as characters.
std::vector<ACCEL> Table()
{
    // Entries with FVIRTKEY are compared with key-down messages and their modifiers, the other two
    // with character messages. Character 3 is what Ctrl+C types, C being the third letter. The
    // order matters to the copy test, which expects the first four entries back.
    return {
        {FVIRTKEY | FCONTROL, 'S', ID_SAVE},
        {FVIRTKEY, VK_F5, ID_REFRESH},
        {FVIRTKEY | FSHIFT, VK_F5, ID_REFRESH_ALL},
        {FVIRTKEY | FALT, 'X', ID_EXIT},
        {0, 'a', ID_LETTER_A},
        {0, 3, ID_COPY},
    };
}

std::vector<WPARAM> g_commands;
std::vector<UINT> g_keys;   // key and character messages that got through

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A zero lParam leaves out notifications from controls, which carry the control's window
    // handle there.
    if (message == WM_COMMAND && lParam == 0)
        g_commands.push_back(wParam);
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR || message == WM_SYSCHAR)
        g_keys.push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class AcceleratorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs for each test, but a class name can be registered only once, so the static
        // keeps the first result for later tests.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &Proc;
            wc.lpszClassName = "AcceleratorsTestWindow";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        user::ResetInputState();
        g_commands.clear();
        g_keys.clear();
        hwnd = CreateWindowEx(0, "AcceleratorsTestWindow", "accel", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        // Injected keys go to the window with the focus; without this the presses would not reach
        // the test window.
        SetFocus(hwnd);
        std::vector<ACCEL> table = Table();
        accel = CreateAcceleratorTable(table.data(), static_cast<int>(table.size()));
        ASSERT_NE(accel, nullptr);
    }
    void TearDown() override
    {
        DestroyAcceleratorTable(accel);
        DestroyWindow(hwnd);
        // Empties the queue so that nothing left over from this test is handled in the next.
        user::PumpMessagesUntilIdle();
        user::ResetInputState();
    }
    // The message loop of a frame: accelerators before translation.
    void Pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A translated message must skip the rest: TranslateMessage would also make a
            // character of it and the window would see the key. An entry for a character matches
            // on a later turn of the loop, when the WM_CHAR made from the key-down is taken from
            // the queue.
            if (TranslateAccelerator(hwnd, accel, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Presses the key with the modifiers held, then lets everything go.
    void Press(std::vector<int> modifiers, int vk)
    {
        // The whole press, releases included, is queued before the loop runs. Matching therefore
        // has to use the modifiers as they were at each message: by the time Ctrl+S is looked at,
        // Ctrl has already been let go.
        for (int m : modifiers)
            user::InjectKey(m, true);
        user::InjectKey(vk, true);
        user::InjectKey(vk, false);
        for (int m : modifiers)
            user::InjectKey(m, false);
        Pump();
    }

    HWND hwnd = nullptr;
    HACCEL accel = nullptr;
};

TEST_F(AcceleratorsTest, KeysWithExactlyTheEntrysModifiersBecomeCommands)
{
    struct Case {
        std::vector<int> modifiers;
        int vk;
        std::vector<WPARAM> commands;
    };
    // The expected wParam has the command in its low word and 1 in its high word, the mark of an
    // accelerator: Ctrl+S gives 0x00010064 for command 100.
    const Case cases[] = {
        {{VK_CONTROL}, 'S', {MAKEWPARAM(ID_SAVE, 1)}},
        {{}, 'S', {}},                                      // 's' is no accelerator
        {{VK_CONTROL, VK_SHIFT}, 'S', {}},                  // an extra modifier does not match
        {{}, VK_F5, {MAKEWPARAM(ID_REFRESH, 1)}},
        {{VK_SHIFT}, VK_F5, {MAKEWPARAM(ID_REFRESH_ALL, 1)}},
        {{VK_CONTROL}, VK_F5, {}},
        {{VK_MENU}, 'X', {MAKEWPARAM(ID_EXIT, 1)}},         // WM_SYSKEYDOWN
        {{}, 'A', {MAKEWPARAM(ID_LETTER_A, 1)}},            // the character 'a'
        {{VK_SHIFT}, 'A', {}},                              // 'A' is another character
        {{VK_CONTROL}, 'C', {MAKEWPARAM(ID_COPY, 1)}},      // ^C is character 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        g_commands.clear();
        Press(c.modifiers, c.vk);
        EXPECT_EQ(g_commands, c.commands);
    }

    // A translated key is not dispatched, and makes no character.
    g_commands.clear();
    g_keys.clear();
    Press({}, VK_F5);
    EXPECT_EQ(g_commands.size(), 1u);
    EXPECT_TRUE(g_keys.empty());
    // An untranslated one reaches the window as usual.
    Press({}, 'Q');
    // The key-up arrives too, but the window procedure does not record it.
    EXPECT_EQ(g_keys, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR}));
}

TEST_F(AcceleratorsTest, TranslateLeavesOtherMessagesAndBadHandlesAlone)
{
    MSG key{hwnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
    // The message is made by hand and no key is held after the reset in SetUp, so it matches plain
    // F5 and not the entry with Shift.
    EXPECT_NE(TranslateAccelerator(hwnd, accel, &key), 0);
    MSG up{hwnd, WM_KEYUP, VK_F5, 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(hwnd, accel, &up), 0);
    MSG mouse{hwnd, WM_LBUTTONDOWN, 0, 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(hwnd, accel, &mouse), 0);
    EXPECT_EQ(TranslateAccelerator(nullptr, accel, &key), 0);
    EXPECT_EQ(TranslateAccelerator(hwnd, nullptr, &key), 0);
    EXPECT_EQ(TranslateAccelerator(hwnd, accel, nullptr), 0);
    // Nothing was pumped, so the command was sent to the window during the call and not posted.
    // One entry in the list also shows that the five refused calls sent none.
    EXPECT_EQ(g_commands, (std::vector<WPARAM>{MAKEWPARAM(ID_REFRESH, 1)}));
}

TEST_F(AcceleratorsTest, TablesAreCopiedAndDestroyedOnce)
{
    // A null buffer asks for the number of entries.
    EXPECT_EQ(CopyAcceleratorTable(accel, nullptr, 0), 6);
    std::vector<ACCEL> copy(4);
    // A buffer that is too small gets as many entries as fit, from the start of the table, and the
    // return value is the number copied.
    EXPECT_EQ(CopyAcceleratorTable(accel, copy.data(), 4), 4);
    const std::vector<ACCEL> table = Table();
    EXPECT_EQ(copy, std::vector<ACCEL>(table.begin(), table.begin() + 4));

    // Neither a null array nor a count of zero makes a table.
    EXPECT_EQ(CreateAcceleratorTable(nullptr, 3), nullptr);
    std::vector<ACCEL> entries = Table();
    EXPECT_EQ(CreateAcceleratorTable(entries.data(), 0), nullptr);

    HACCEL other = CreateAcceleratorTable(entries.data(), 1);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(DestroyAcceleratorTable(other));
    // The handle is dead after the first call, so the second fails and a copy from it yields no
    // entries.
    EXPECT_FALSE(DestroyAcceleratorTable(other));
    EXPECT_EQ(CopyAcceleratorTable(other, nullptr, 0), 0);
    MSG key{hwnd, WM_KEYDOWN, 'S', 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(hwnd, other, &key), 0);
}

TEST_F(AcceleratorsTest, LoadAcceleratorsReadsTheCompiledTable)
{
    const std::vector<unsigned char> compiled = WriteAcceleratorTable(Table());
    const unsigned char damaged[] = {1, 2, 3};
    // The entries hold plain pointers into the two byte arrays, which therefore have to stay in
    // scope until the module is freed.
    const AFX_RESOURCE_ENTRY entries[] = {
        {RT_ACCELERATOR_ID, nullptr, 0, "IDR_MAINFRAME", 0, compiled.data(), compiled.size()},
        {RT_ACCELERATOR_ID, nullptr, 9, nullptr, 0, damaged, sizeof damaged},
    };
    HINSTANCE module = AfxCreateResourceModule(entries, std::size(entries));

    HACCEL loaded = LoadAccelerators(module, "IDR_MAINFRAME");
    ASSERT_NE(loaded, nullptr);
    // Names are matched without regard to case, and loading again gives the same handle, not a
    // second table.
    EXPECT_EQ(LoadAccelerators(module, "idr_mainframe"), loaded) << "one table per resource";
    std::vector<ACCEL> read(6);
    ASSERT_EQ(CopyAcceleratorTable(loaded, read.data(), 6), 6);
    EXPECT_EQ(read, Table());

    EXPECT_EQ(LoadAccelerators(module, "IDR_OTHER"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // A resource id travels as a small integer in the name pointer. Resource 9 is found but its
    // three bytes are no readable table, so the error differs from that of a missing name.
    EXPECT_EQ(LoadAccelerators(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(9))), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    AfxFreeResourceModule(module);
}

}  // namespace
