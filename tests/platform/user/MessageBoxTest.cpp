/*
 * Drives message boxes and the window-based UI services on a headless display, then checks what
 * they show and what they answer. A box blocks its caller until it is answered, so a test installs
 * a shown hook, and the hook measures the box and injects the key, click or message that ends it.
 * Measurements are copied into the test's locals, because the window no longer exists once the
 * call returns. Input state, message clock and shown hook are shared by the process, so the
 * fixture resets them around each test. The later tests reuse this fixture for question boxes,
 * captions, the wait cursor and progress reports.
 */
#include "platform/user/MessageBox.h"

#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/CWindowUiServices.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/PngPixels.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Presses and releases a key, with modifiers held around it.
void Key(int vk, std::vector<int> held = {})
{
    // Modifiers go down in the given order and come up in reverse, as a hand would do it. Key('N',
    // {VK_MENU}) gives Alt down, N down and up, Alt up. Leaving one held would change the meaning
    // of later keys.
    for (int m : held)
        user::InjectKey(m, true);
    CHeadlessDisplay::PressKey(vk);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        user::InjectKey(*it, false);
}

// The result is in screen coordinates, as ClickAt, PressAt and ReleaseAt take it. A button
// spanning 100 to 175 gives 137, since the division drops the half. A bad index fails the
// expectation, but the caller still goes on with whatever the rectangle holds.
POINT ButtonCentre(HWND box, int index)
{
    RECT r{};
    EXPECT_TRUE(user::GetMessageWindowButtonRect(box, index, &r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class MessageBoxTest : public ::testing::Test {
protected:
    // Brings the process-wide input state and the message clock to a known start, and makes a
    // directory named after the seed and the test, so tests don't overwrite each other's pictures.
    // With seed 7 the key test would use message_box_7_KeysAnswerAsOnWindows.
    void SetUp() override
    {
        display_ = GetHeadlessDisplay();
        ASSERT_NE(display_, nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        dir_ = std::filesystem::temp_directory_path() /
               ("message_box_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        // The hook goes first, so no callback that refers to a finished test can run during the
        // cleanup. The pump comes after the windows are destroyed, to drain what their destruction
        // left queued while the clock is still manual.
        user::SetMessageWindowShownHook(nullptr);
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        user::SetManualMessageClock(false);
        user::ResetInputState();
        // MORVEX_KEEP_SCREENSHOTS keeps the PNGs for a look.
        if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            std::filesystem::remove_all(dir_);
    }

    // Shows a box whose input comes from act, run once the box is up.
    int Show(UINT type, const std::function<void(HWND)>& act, HWND owner = nullptr,
             const char* text = "Save the changes?", const char* caption = "Morvex")
    {
        // Cleared so that a box which never came up can't be mistaken for the one of an earlier
        // call.
        shown_ = nullptr;
        // The hook must lead to an answer, directly or through queued input, or the MessageBox
        // call below keeps waiting. The handle is stored before act runs, and it stays in shown_
        // afterwards so a test can check that the window is gone.
        user::SetMessageWindowShownHook([this, act](HWND box) {
            shown_ = box;
            act(box);
        });
        const int result = MessageBox(owner, text, caption, type);
        // Removed at once, because the hook captures act, which usually refers to locals of the
        // calling test.
        user::SetMessageWindowShownHook(nullptr);
        return result;
    }

    std::string PathFor(const char* name) const { return (dir_ / name).string(); }

    CHeadlessDisplay* display_ = nullptr;
    std::filesystem::path dir_;
    HWND shown_ = nullptr;
};

using Png = testsupport::PngPixels;

// All three channels must be low, so black text counts while a mid grey such as RGB(128, 128, 128)
// does not.
bool Dark(COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; }
// The red limit is what keeps white and light grey out: RGB(255, 255, 255) has enough blue but
// fails on red, while RGB(0, 0, 255) passes.
bool Blue(COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 120; }

TEST_F(MessageBoxTest, TheBoxShowsItsTextIconAndButtonsOnTheScreen)
{
    const std::string png = PathFor("question.png");
    // Filled in by the hook while the box exists and compared after it has closed.
    RECT window{}, client{};
    std::vector<RECT> buttons;
    std::vector<std::string> labels;
    char caption[64] = {};
    const int result = Show(MB_YESNOCANCEL | MB_ICONQUESTION, [&](HWND box) {
        GetWindowRect(box, &window);
        GetClientRect(box, &client);
        // Treats the RECT as two points and moves both from client to screen coordinates, so it
        // can be compared with the button rectangles and used to index the screenshot.
        MapWindowPoints(box, nullptr, reinterpret_cast<LPPOINT>(&client), 2);
        GetWindowText(box, caption, sizeof(caption));
        for (int i = 0; i < user::MessageWindowButtonCount(box); ++i) {
            RECT r{};
            user::GetMessageWindowButtonRect(box, i, &r);
            buttons.push_back(r);
            labels.push_back(user::GetMessageWindowButtonLabel(box, i));
        }
        // EXPECT rather than ASSERT: a failed ASSERT would return from the lambda and skip the
        // Escape that closes the box.
        EXPECT_TRUE(display_->ScreenshotScreen(png.c_str()));
        Key(VK_ESCAPE);
    }, nullptr, "The person file has been changed.\nDo you want to save the changes?");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_STREQ(caption, "Morvex");
    EXPECT_EQ(labels, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));

    // Centred on the work area, the buttons in a row inside the client area.
    RECT work{};
    // The tolerance of 1 below absorbs the halves lost when a width or height is odd.
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 1);
    // Stops the test here on a wrong count, since the pixel checks further down index the first
    // two buttons directly.
    ASSERT_EQ(buttons.size(), 3u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_GE(buttons[i].left, client.left);
        EXPECT_LE(buttons[i].right, client.right);
        EXPECT_LE(buttons[i].bottom, client.bottom);
        if (i > 0) {
            EXPECT_GT(buttons[i].left, buttons[i - 1].right);
        }
    }

    Png shot(png);
    ASSERT_TRUE(shot.Ok());
    // The face colour around everything, the question mark's blue at the
    // left, the text in the middle, each label on its button, and the
    // default button's black frame.
    EXPECT_EQ(shot.At(client.left + 2, client.bottom - 2), GetSysColor(COLOR_3DFACE));
    // The strip 50 pixels wide at the left, above the buttons, holds the icon. The text is looked
    // for in the rest of that band, so neither count can be met by the other's pixels.
    const RECT iconArea{client.left, client.top, client.left + 50, buttons[0].top};
    EXPECT_GT(shot.Count(iconArea, Blue), 100);
    const RECT textArea{client.left + 50, client.top, client.right, buttons[0].top};
    EXPECT_GT(shot.Count(textArea, Dark), 100);
    for (const RECT& b : buttons) {
        // Pulled in by 5 pixels on each side so the button's frame, which is black on the default
        // button, isn't counted as label text.
        const RECT inside{b.left + 5, b.top + 5, b.right - 5, b.bottom - 5};
        EXPECT_GT(shot.Count(inside, Dark), 10);
    }
    // Samples the leftmost column 10 pixels below the corner. Yes is the default button here and
    // has the black frame; No must not have it.
    EXPECT_EQ(shot.At(buttons[0].left, buttons[0].top + 10), RGB(0, 0, 0));
    EXPECT_NE(shot.At(buttons[1].left, buttons[1].top + 10), RGB(0, 0, 0));
}

TEST_F(MessageBoxTest, ALongTextWrapsAtAboutSixtyPercentOfTheWorkArea)
{
    // Sixty words of 12 characters, spaces included, make 720 characters, far too wide for one
    // line.
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "calibration ";
    RECT longBox{}, shortBox{};
    Show(MB_OK, [&](HWND box) { GetWindowRect(box, &longBox); Key(VK_RETURN); }, nullptr, text.c_str());
    Show(MB_OK, [&](HWND box) { GetWindowRect(box, &shortBox); Key(VK_RETURN); }, nullptr, "calibration");
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const int workWidth = work.right - work.left;
    // On a work area 1920 wide the box must be between 960 and 1192 pixels: half the width at
    // least, and at most 60 percent (1152) plus 40 for what surrounds the text.
    EXPECT_LE(longBox.right - longBox.left, workWidth * 6 / 10 + 40);
    EXPECT_GE(longBox.right - longBox.left, workWidth * 5 / 10);
    // Several lines tall, while the short text keeps the box small.
    EXPECT_GT(longBox.bottom - longBox.top, (shortBox.bottom - shortBox.top) + 30);
    EXPECT_LT(shortBox.right - shortBox.left, 300);
}

// One row of the keyboard table: the box to show, the input to give it, and the ID that must come
// back. The name appears in the trace when a row fails.
struct KeyCase {
    const char* name;
    UINT type;
    std::function<void()> keys;
    int expected;
};

TEST_F(MessageBoxTest, KeysAnswerAsOnWindows)
{
    // Each row queues its whole input from the hook, and the box then works through it in order.
    // Tracing the arrows row: the focus starts on Abort, goes right to Retry and Ignore, then left
    // to Retry, which Enter presses. Shift+Tab from Yes wraps backwards to Cancel. Rows whose
    // first key or close must be ignored add a second key with a different result, so a box that
    // wrongly closed early shows up.
    const std::vector<KeyCase> cases = {
        {"Enter on OK", MB_OK, [] { Key(VK_RETURN); }, IDOK},
        {"Enter on Yes/No", MB_YESNO, [] { Key(VK_RETURN); }, IDYES},
        {"Enter on Abort/Retry/Ignore", MB_ABORTRETRYIGNORE, [] { Key(VK_RETURN); }, IDABORT},
        {"Enter, second default", MB_YESNO | MB_DEFBUTTON2, [] { Key(VK_RETURN); }, IDNO},
        {"Enter, third default", MB_YESNOCANCEL | MB_DEFBUTTON3, [] { Key(VK_RETURN); }, IDCANCEL},
        {"Esc on OK", MB_OK, [] { Key(VK_ESCAPE); }, IDOK},
        {"Esc on OK/Cancel", MB_OKCANCEL, [] { Key(VK_ESCAPE); }, IDCANCEL},
        {"Esc on Yes/No/Cancel", MB_YESNOCANCEL, [] { Key(VK_ESCAPE); }, IDCANCEL},
        {"Esc on Retry/Cancel", MB_RETRYCANCEL, [] { Key(VK_ESCAPE); }, IDCANCEL},
        // Ignored Esc: the box stays up for the key after it.
        {"Esc ignored on Yes/No", MB_YESNO, [] { Key(VK_ESCAPE); Key('N'); }, IDNO},
        {"Esc ignored on Abort/Retry/Ignore", MB_ABORTRETRYIGNORE, [] { Key(VK_ESCAPE); Key('I'); }, IDIGNORE},
        {"Tab moves the focus Enter presses", MB_OKCANCEL, [] { Key(VK_TAB); Key(VK_RETURN); }, IDCANCEL},
        {"Shift+Tab wraps", MB_YESNOCANCEL, [] { Key(VK_TAB, {VK_SHIFT}); Key(VK_RETURN); }, IDCANCEL},
        {"Arrows move the focus", MB_ABORTRETRYIGNORE, [] { Key(VK_RIGHT); Key(VK_RIGHT); Key(VK_LEFT); Key(VK_RETURN); },
         IDRETRY},
        {"Space presses the focused button", MB_RETRYCANCEL, [] { Key(VK_TAB); Key(VK_SPACE); }, IDCANCEL},
        {"Mnemonic", MB_ABORTRETRYIGNORE, [] { Key('R'); }, IDRETRY},
        {"Mnemonic with Alt", MB_YESNOCANCEL, [] { Key('N', {VK_MENU}); }, IDNO},
        {"Close acts as Esc", MB_OKCANCEL, [] { PostMessage(GetActiveWindow(), WM_CLOSE, 0, 0); }, IDCANCEL},
        {"Close ignored on Yes/No", MB_YESNO,
         [] { PostMessage(GetActiveWindow(), WM_CLOSE, 0, 0); Key(VK_RETURN); }, IDYES},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Show(c.type, [&](HWND) { c.keys(); }), c.expected);
        // A returned answer must also mean the window itself was destroyed.
        EXPECT_FALSE(IsWindow(shown_));
    }
}

TEST_F(MessageBoxTest, ClickingAButtonAnswersWithItsResult)
{
    // The IDs are listed in the boxes' left-to-right order, so one index picks both the button to
    // click and the result to expect. Index 1 of MB_ABORTRETRYIGNORE clicks Retry and expects
    // IDRETRY.
    const std::vector<std::pair<UINT, std::vector<int>>> sets = {
        {MB_OK, {IDOK}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
        {MB_YESNO, {IDYES, IDNO}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    };
    for (const auto& [type, results] : sets) {
        for (std::size_t i = 0; i < results.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "type " << type << " button " << i);
            int count = 0;
            const int result = Show(type, [&](HWND box) {
                count = user::MessageWindowButtonCount(box);
                CHeadlessDisplay::ClickAt(ButtonCentre(box, static_cast<int>(i)));
            });
            // Checked too, because a surplus button would otherwise go unnoticed: clicking the
            // listed ones would still succeed.
            EXPECT_EQ(count, static_cast<int>(results.size()));
            EXPECT_EQ(result, results[i]);
        }
    }
}

TEST_F(MessageBoxTest, AReleaseAwayFromThePressedButtonDoesNotAnswer)
{
    const int result = Show(MB_YESNO, [](HWND box) {
        RECT yes{};
        user::GetMessageWindowButtonRect(box, 0, &yes);
        // Off the button within the box, then onto the other button: neither counts.
        CHeadlessDisplay::PressAt(ButtonCentre(box, 0));
        // Fifteen pixels above the top edge of Yes, which is still over the box but on no button.
        CHeadlessDisplay::ReleaseAt(POINT{yes.left + 2, yes.top - 15});
        CHeadlessDisplay::PressAt(ButtonCentre(box, 0));
        CHeadlessDisplay::ReleaseAt(ButtonCentre(box, 1));
        // A full press and release on No, so the box finally gets an answer. Had the first press
        // on Yes counted, the result would be IDYES.
        CHeadlessDisplay::ClickAt(ButtonCentre(box, 1));
    });
    EXPECT_EQ(result, IDNO);
}

TEST_F(MessageBoxTest, TheOwnerIsDisabledWhileTheBoxIsUp)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "MessageBoxTestOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindowEx(0, "MessageBoxTestOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 800,
                                600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    SetActiveWindow(owner);
    // The counter runs on across boxes and tests, so the check below is made against its value
    // before this one.
    const int beeps = user::BeepCount();

    // Starts as the opposite of what is expected, so the check fails if the hook never runs.
    BOOL enabledDuring = TRUE;
    HWND activeDuring = nullptr;
    RECT box{};
    char caption[32] = {};
    const int result = Show(MB_OK | MB_ICONWARNING, [&](HWND hwnd) {
        enabledDuring = IsWindowEnabled(owner);
        activeDuring = GetActiveWindow();
        GetWindowRect(hwnd, &box);
        GetWindowText(hwnd, caption, sizeof(caption));
        Key(VK_RETURN);
    }, owner, "Low battery.", nullptr);
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(activeDuring, shown_);
    // A null caption was passed, for which the box falls back to this title.
    EXPECT_STREQ(caption, "Error");
    // Centred on the owner.
    EXPECT_NEAR((box.left + box.right) / 2, 500, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, 400, 1);
    // By the time the call returns the owner must be enabled and active again, or the user would
    // be left with a window that takes no input.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // ASSERT, because the next line reads the last entry of the log and needs one to be there.
    ASSERT_EQ(user::BeepCount(), beeps + 1);
    EXPECT_EQ(user::BeepLog().back().type, static_cast<UINT>(MB_ICONWARNING));

    // An owner that was disabled already stays disabled.
    EnableWindow(owner, FALSE);
    // The box may only undo a disabling it did itself; enabling the owner regardless would
    // override its caller's decision.
    Show(MB_OK, [](HWND) { Key(VK_RETURN); }, owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, TheBoxIsCentredOverItsOwnersWindowAndKeptOnTheScreen)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "MessageBoxPlacementOwner";
    RegisterClass(&wc);
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The owner rectangles in the table are written for a 1920 by 1080 work area. On another size,
    // "off to the right" or "below the bottom" might no longer be true.
    ASSERT_EQ(work.right, 1920);
    ASSERT_EQ(work.bottom, 1080);
    const POINT workCentre{(work.left + work.right) / 2, (work.top + work.bottom) / 2};

    enum class Edge { None, Left, Top, Right, Bottom };
    const struct {
        const char* name;
        RECT owner;
        bool minimised;
        POINT centre;   // the box's centre, unless an edge holds it
        // The work area edge the box must touch on that axis. When one is given, the centre's
        // coordinate for that axis isn't looked at, which is why the table has zeros there. The
        // owner from -600 to 100 is centred at -250, so its box is held at the left edge, while
        // vertically it stays centred on 500.
        Edge heldX, heldY;
    } cases[] = {
        {"over the owner", {200, 150, 900, 650}, false, {550, 400}, Edge::None, Edge::None},
        {"owner off to the left", {-600, 300, 100, 700}, false, {0, 500}, Edge::Left, Edge::None},
        {"owner off to the right", {1800, 300, 2400, 700}, false, {0, 500}, Edge::Right, Edge::None},
        {"owner below the bottom", {500, 1000, 1100, 1400}, false, {800, 0}, Edge::None, Edge::Bottom},
        {"owner above the top", {500, -400, 1100, 20}, false, {800, 0}, Edge::None, Edge::Top},
        {"minimised owner", {200, 150, 900, 650}, true, workCentre, Edge::None, Edge::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = CreateWindowEx(0, "MessageBoxPlacementOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    c.owner.left, c.owner.top, c.owner.right - c.owner.left,
                                    c.owner.bottom - c.owner.top, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        // Minimised after creation, so the window has a normal rectangle that the box must
        // disregard in favour of the work area's centre.
        if (c.minimised)
            ShowWindow(owner, SW_MINIMIZE);
        SetActiveWindow(owner);
        RECT box{};
        Show(MB_OK, [&](HWND hwnd) {
            GetWindowRect(hwnd, &box);
            Key(VK_RETURN);
        }, owner, "Low battery.");
        // The axes are checked apart, since a box can be held by an edge on one and still be
        // centred on the other.
        switch (c.heldX) {
        case Edge::Left: EXPECT_EQ(box.left, work.left); break;
        case Edge::Right: EXPECT_EQ(box.right, work.right); break;
        default: EXPECT_NEAR((box.left + box.right) / 2, c.centre.x, 1); break;
        }
        switch (c.heldY) {
        case Edge::Top: EXPECT_EQ(box.top, work.top); break;
        case Edge::Bottom: EXPECT_EQ(box.bottom, work.bottom); break;
        default: EXPECT_NEAR((box.top + box.bottom) / 2, c.centre.y, 1); break;
        }
        // Each case has its own owner; leaving it up would keep an extra window on the screen for
        // the next one.
        DestroyWindow(owner);
    }
}

TEST_F(MessageBoxTest, ABoxDestroyedFromOutsideAnswersZero)
{
    // Zero is none of the button IDs, so a caller can tell this ending from a real answer.
    EXPECT_EQ(Show(MB_OKCANCEL, [](HWND box) { DestroyWindow(box); }), 0);
}

// ---- The window services ----

class RecordingSink : public CProgressSink {
public:
    // Writes each call as text closed by a semicolon, so a single string comparison checks the
    // calls, their arguments and their order.
    void ProgressBegin(const CString& text, int maximum, int widthPercent) override
    {
        log += "begin " + std::string(text) + " " + std::to_string(maximum) + " " + std::to_string(widthPercent) + ";";
    }
    void ProgressSetPos(int pos) override { log += "pos " + std::to_string(pos) + ";"; }
    void ProgressStep() override { log += "step;"; }
    void ProgressSetText(const CString& text) override { log += "text " + std::string(text) + ";"; }
    void ProgressEnd() override { log += "end;"; }
    std::string log;
};

// Adds a services object to the message box fixture. It is a member, so it outlives the locals of
// a test body, and anything local it is given must be taken back before the test ends.
class WindowUiServicesTest : public MessageBoxTest {
protected:
    void SetUp() override
    {
        MessageBoxTest::SetUp();
        services_.SetCaption("Morvex");
    }
    // Runs call with act answering the box it shows; returns what act saw.
    template <typename Call>
    std::vector<std::string> Labels(Call call, const std::function<void(HWND)>& act)
    {
        std::vector<std::string> labels;
        // Captures by reference, which holds because call blocks in here until the box is
        // answered. Labels are read before act, since act may close the box.
        user::SetMessageWindowShownHook([&](HWND box) {
            for (int i = 0; i < user::MessageWindowButtonCount(box); ++i)
                labels.push_back(user::GetMessageWindowButtonLabel(box, i));
            act(box);
        });
        call();
        // Must happen before returning: the hook refers to labels and act.
        user::SetMessageWindowShownHook(nullptr);
        return labels;
    }
    CWindowUiServices services_;
};

TEST_F(WindowUiServicesTest, QuestionBoxShowsTheAskedButtonsAndAnswers)
{
    // The two flags are in the order QuestionBox takes them, "no to all" first, although the
    // buttons show "Yes to all" first.
    struct Case {
        BOOL noToAll;
        BOOL yesToAll;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {FALSE, FALSE, {"Yes", "No"}},
        {TRUE, FALSE, {"Yes", "No to all", "No"}},
        {FALSE, TRUE, {"Yes", "Yes to all", "No"}},
        {TRUE, TRUE, {"Yes", "Yes to all", "No to all", "No"}},
    };
    // Turns a label into its answer, so the table needs no second list. Any label not named here
    // counts as No.
    auto answerOf = [](const std::string& label) {
        return label == "Yes"          ? QuestionAnswer::Yes
               : label == "Yes to all" ? QuestionAnswer::YesToAll
               : label == "No to all"  ? QuestionAnswer::NoToAll
                                       : QuestionAnswer::No;
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            SCOPED_TRACE(c.labels[i]);
            QuestionAnswer answer = QuestionAnswer::Yes;
            const auto labels = Labels([&] { answer = services_.QuestionBox("Overwrite?", c.noToAll, c.yesToAll, nullptr, FALSE); },
                                       [&](HWND box) { CHeadlessDisplay::ClickAt(ButtonCentre(box, static_cast<int>(i))); });
            EXPECT_EQ(labels, c.labels);
            EXPECT_EQ(answer, answerOf(c.labels[i]));
        }
    }
    // Starts at No, and holds Yes before the Escape call, so both keys have to change the value to
    // pass.
    QuestionAnswer answer = QuestionAnswer::No;
    Labels([&] { answer = services_.QuestionBox("Overwrite?", TRUE, TRUE, nullptr, FALSE); }, [](HWND) { Key(VK_RETURN); });
    EXPECT_EQ(answer, QuestionAnswer::Yes);
    Labels([&] { answer = services_.QuestionBox("Overwrite?", TRUE, TRUE, nullptr, FALSE); }, [](HWND) { Key(VK_ESCAPE); });
    EXPECT_EQ(answer, QuestionAnswer::No);
}

TEST_F(WindowUiServicesTest, BoxesTakeTheServicesCaptionWhenTheyHaveNone)
{
    std::string caption;
    // Reads the title while the box is up, then presses Enter for the default button: OK in the
    // first box, Yes in the second.
    auto readCaption = [&](HWND box) {
        char text[64] = {};
        GetWindowText(box, text, sizeof(text));
        caption = text;
        Key(VK_RETURN);
    };
    int result = 0;
    auto labels = Labels([&] { result = services_.InfoBox("Done.", nullptr, FALSE); }, readCaption);
    EXPECT_EQ(labels, std::vector<std::string>{"OK"});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, "Morvex");

    // AfxMessageBox passes no caption; an explicit one is kept.
    CUiServices* previous = AfxSetUiServices(&services_);
    services_.SetCaption("Morvex Trainer");
    labels = Labels([&] { result = AfxMessageBox("Delete?", MB_YESNO | MB_ICONQUESTION); }, readCaption);
    EXPECT_EQ(labels, (std::vector<std::string>{"&Yes", "&No"}));
    EXPECT_EQ(result, IDYES);
    EXPECT_EQ(caption, "Morvex Trainer");
    Labels([&] { services_.MessageBox("Text", "Own caption", MB_OK); }, readCaption);
    EXPECT_EQ(caption, "Own caption");
    AfxSetUiServices(previous);
}

TEST_F(WindowUiServicesTest, WaitCursorNestsAndRestoresTheCursorBefore)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    // Sets a known cursor, so the last End has something definite to restore.
    SetCursor(arrow);
    services_.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), wait);
    services_.BeginWaitCursor();
    services_.EndWaitCursor();
    // Two begins and one end leave a depth of 1, so the wait cursor has to stay. The next end
    // reaches 0 and brings back the arrow.
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(services_.WaitCursorDepth(), 1);
    services_.EndWaitCursor();
    EXPECT_EQ(GetCursor(), arrow);
    services_.EndWaitCursor();   // unbalanced: harmless
    EXPECT_EQ(services_.WaitCursorDepth(), 0);
    EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(WindowUiServicesTest, ProgressGoesToTheSinkWhenOneIsInstalled)
{
    services_.ProgressBegin("Reading", 10);   // nobody shows it
    RecordingSink sink;
    // Setting a sink returns the one it replaces: null here, and this sink when it is removed
    // below.
    EXPECT_EQ(services_.SetProgressSink(&sink), nullptr);
    services_.ProgressBegin("Reading", 10, 40);
    services_.ProgressSetPos(3);
    services_.ProgressStep();
    services_.ProgressSetText("Writing");
    services_.ProgressEnd();
    EXPECT_EQ(sink.log, "begin Reading 10 40;pos 3;step;text Writing;end;");
    // Takes the local sink out while it still exists. The step after it must leave the log
    // unchanged.
    EXPECT_EQ(services_.SetProgressSink(nullptr), &sink);
    services_.ProgressStep();
    EXPECT_EQ(sink.log, "begin Reading 10 40;pos 3;step;text Writing;end;");
}

TEST_F(WindowUiServicesTest, InstallingMakesThemTheProcesssServices)
{
    CWindowUiServices& installed = user::InstallWindowUiServices();
    // Compares addresses, so an equal but separate services object would not pass.
    EXPECT_EQ(&AfxGetUiServices(), &installed);
    AfxSetUiServices(nullptr);
}

}  // namespace
