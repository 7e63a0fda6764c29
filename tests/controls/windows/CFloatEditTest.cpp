// The number edit, typed into through the program's message walk: which
// keys get through, and junk that arrives some other way is emptied.

#include "controls/windows/CFloatEdit.h"

#include "tests/controls/windows/HelperWindowTest.h"
#include "tests/support/ClipboardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum : UINT { IDC_NUMBER = 51 };

class FloatEditTest : public testsupport::HelperWindowTest {
protected:
    void SetUp() override
    {
        HelperWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(edit_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 220, 44), &parent_,
                                 IDC_NUMBER));
        edit_.SetFocus();
        Pump();
    }

    std::string Text() const
    {
        CString text;
        edit_.GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }


    CFloatEdit edit_;
};

TEST_F(FloatEditTest, TakesOnlyTheKeysOfADecimalNumber)
{
    struct Stroke {
        int vk;
        std::vector<int> held;
    };
    struct Case {
        const char* what;
        std::vector<Stroke> keys;
        const char* text;
    };
    const Case cases[] = {
        {"minus one point five", {{VK_OEM_MINUS, {}}, {'1', {}}, {VK_OEM_PERIOD, {}}, {'5', {}}}, "-1.5"},
        {"a second point is refused", {{'1', {}}, {VK_OEM_PERIOD, {}}, {'5', {}}, {VK_OEM_PERIOD, {}}, {'2', {}}},
         "1.52"},
        {"a second leading minus is refused", {{VK_OEM_MINUS, {}}, {'1', {}}, {VK_HOME, {}}, {VK_OEM_MINUS, {}}},
         "-1"},
        {"a minus after digits is taken", {{'1', {}}, {'2', {}}, {VK_OEM_MINUS, {}}, {'3', {}}}, "12-3"},
        {"letters, arrows up and down and the keypad's signs are refused",
         {{'4', {}}, {'A', {}}, {VK_UP, {}}, {VK_DOWN, {}}, {VK_SUBTRACT, {}}, {VK_DECIMAL, {}}, {VK_SPACE, {}},
          {'2', {}}},
         "42"},
        {"keypad digits", {{VK_NUMLOCK, {}}, {VK_NUMPAD0 + 7, {}}, {VK_NUMPAD0, {}}, {VK_NUMLOCK, {}}}, "70"},
        {"editing and moving keys work",
         {{'1', {}}, {'2', {}}, {'3', {}}, {VK_BACK, {}}, {VK_HOME, {}}, {VK_DELETE, {}}, {VK_END, {}}, {'9', {}},
          {VK_LEFT, {}}, {'8', {}}, {VK_RIGHT, {}}, {'7', {}}},
         "2897"},
        {"copy and paste keys are refused", {{'5', {}}, {'A', {VK_CONTROL}}, {'X', {VK_CONTROL}}}, "5"},
        // Shift itself is swallowed but still held: the asterisk over 8 arrives.
        {"a shifted digit empties the text", {{'1', {}}, {'8', {VK_SHIFT}}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit_.SetWindowText("");
        Pump();
        for (const Stroke& s : c.keys)
            Key(s.vk, s.held);
        EXPECT_EQ(Text(), c.text);
    }
}

TEST_F(FloatEditTest, PastedJunkIsEmptiedAtTheChange)
{
    struct Case {
        const char* clipboard;
        const char* text;
    };
    const Case cases[] = {{"-12.75", "-12.75"}, {"12 kg", ""}, {"3,5", ""}, {"--..9", "--..9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        edit_.SetWindowText("");
        testsupport::PutClipboardText(c.clipboard);
        // As the context menu's Paste does: the keys are refused.
        edit_.Paste();
        Pump();
        EXPECT_EQ(Text(), c.text);
    }
    // The owner still hears of each change.
    EXPECT_GT(parent_.CountCommands(IDC_NUMBER, EN_CHANGE), 0);
}

}  // namespace
