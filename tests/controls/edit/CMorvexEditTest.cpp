// The edit in the dashboard host: what typing, the keys, the clipboard and
// the mouse do to its text, caret and selection, and what its notification
// target hears.

#include "tests/controls/edit/EditHostTest.h"

#include "config/controls/CMOMVX_Controls.h"
#include "controls/edit/CMCS_Edit.h"
#include "controls/edit/CMCTheme_Edit.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::EditHostTest;
using testsupport::EditSel;
using testsupport::kEditTypeId;

TEST_F(EditHostTest, IsMadeThroughTheRegistriesAndStartsEmpty)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(kEditTypeId), RUNTIME_CLASS(CMorvexEdit));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(kEditTypeId), RUNTIME_CLASS(CMCS_Edit));
    CMorvexEdit* pEdit = AddEdit();
    ASSERT_NE(pEdit, nullptr);
    // The registry names the class; this checks that the edit really got an object of it.
    EXPECT_NE(dynamic_cast<CMCS_Edit*>(pEdit->GetSettings()), nullptr);
    EXPECT_STREQ(pEdit->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleEdit");
    EXPECT_EQ(pEdit->GetThemeClass(0), RUNTIME_CLASS(CMCTheme_Edit));
    EXPECT_NE(dynamic_cast<CMCTheme_Edit*>(pEdit->GetProvider()), nullptr);
    // Index 0 is the one place with a theme class; the next index answers null.
    EXPECT_EQ(pEdit->GetThemeClass(1), nullptr);
    EXPECT_EQ(Text(*pEdit), "");
    EXPECT_EQ(Sel(*pEdit), (EditSel{0, 0, 0}));
    // -1 stands for no limit here, and for no anchor in the check after next, as no click has set
    // one yet.
    EXPECT_EQ(pEdit->GetModel().GetMaxLength(), -1);
    EXPECT_EQ(pEdit->GetAnchor(), -1);
    EXPECT_EQ(pEdit->GetDoubleClickInterval(), GetDoubleClickTime());
}

TEST_F(EditHostTest, TypingTakesWholeCodePointsAndEachChangeIsPosted)
{
    CMorvexEdit* pEdit = AddFocusedEdit("");
    ASSERT_NE(pEdit, nullptr);
    Type("Zürich Süd 😀");
    EXPECT_EQ(Text(*pEdit), "Zürich Süd 😀");
    // Counted in code points: 6 for "Zürich", 1 space, 3 for "Süd", 1 space and 1 for the emoji,
    // though that takes two UTF-16 units.
    EXPECT_EQ(pEdit->GetModel().GetLength(), 12);
    EXPECT_EQ(Sel(*pEdit), (EditSel{12, 12, 12}));
    // One notification per character, from the edit, to its parent.
    const auto changes = Changes();
    ASSERT_EQ(changes.size(), 12u);
    // Twelve and not thirteen: the two halves of the emoji make one change. The message carries
    // the edit's pointer in wParam, which tells the parent which control has changed.
    for (const auto& logged : changes) {
        EXPECT_EQ(logged.wParam, reinterpret_cast<WPARAM>(pEdit));
        EXPECT_EQ(logged.lParam, 0);
        EXPECT_FALSE(logged.sent);
    }

    // The rows build on each other: the text is not set again between them, so each row starts
    // from the text and caret the one before left. A row added or moved changes what the later
    // ones must expect.
    struct Case {
        const char* what;
        int vk;
        std::vector<int> held;
        const char* text;
        bool changed;
    };
    const Case cases[] = {
        {"Backspace takes the character before", VK_BACK, {}, "Zürich Süd ", true},
        {"Delete at the end takes nothing", VK_DELETE, {}, "Zürich Süd ", false},
        {"Home", VK_HOME, {}, "Zürich Süd ", false},
        {"Delete takes the character after", VK_DELETE, {}, "ürich Süd ", true},
        {"Ctrl+Delete is Delete", VK_DELETE, {VK_CONTROL}, "rich Süd ", true},
        {"Backspace at the start takes nothing", VK_BACK, {}, "rich Süd ", false},
        {"Enter inserts nothing", VK_RETURN, {}, "rich Süd ", false},
        {"Ctrl+Enter is Enter", VK_RETURN, {VK_CONTROL}, "rich Süd ", false},
    };
    for (const Case& c : cases) {
        // Cleared before each key, so the count below belongs to that key alone. Deleting where
        // there is nothing to delete must post nothing.
        spy_->log.clear();
        Key(c.vk, c.held);
        EXPECT_EQ(Text(*pEdit), c.text) << c.what;
        EXPECT_EQ(Changes().size(), c.changed ? 1u : 0u) << c.what;
    }
    // Each Enter told the owner.
    spy_->log.clear();
    Key(VK_RETURN);
    ASSERT_EQ(Returns().size(), 1u);
    EXPECT_EQ(Returns()[0].wParam, reinterpret_cast<WPARAM>(pEdit));
}

TEST_F(EditHostTest, KeysWithoutAnActionChangeNothing)
{
    CMorvexEdit* pEdit = AddFocusedEdit("abcdef");
    ASSERT_NE(pEdit, nullptr);
    // With "cd" selected, a character let in by mistake would replace it, so both the text and the
    // selection would give it away.
    Select(*pEdit, EditSel{2, 4, 4});
    for (const int vk : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_INSERT}) {
        Key(vk);
        EXPECT_EQ(Text(*pEdit), "abcdef") << vk;
        EXPECT_EQ(Sel(*pEdit), (EditSel{2, 4, 4})) << vk;
    }
    // Keys that bring control characters put none into the text.
    Key('B', {VK_CONTROL});
    // Ctrl+B and Ctrl+Z arrive as the characters 0x02 and 0x1A, Escape and Tab as 0x1B and 0x09.
    // All lie below the space and must be held back from the text.
    Key('Z', {VK_CONTROL});
    Key(VK_ESCAPE);
    Key(VK_TAB);
    EXPECT_EQ(Text(*pEdit), "abcdef");
    EXPECT_EQ(Sel(*pEdit), (EditSel{2, 4, 4}));
    // The whole log is checked and not just the changes, so no key here may send a return
    // notification either.
    EXPECT_TRUE(spy_->log.empty());
}

TEST_F(EditHostTest, CaretKeysMoveAndSelect)
{
    CMorvexEdit* pEdit = AddFocusedEdit("abcdef");
    ASSERT_NE(pEdit, nullptr);
    // A selection is start, end and caret, with the start never above the end and the caret at one
    // of the two. A Shift move keeps the end without the caret: from {2, 5, 5} Shift+Home holds 2
    // and takes the caret to 0, which gives {0, 2, 0}.
    struct Case {
        const char* what;
        EditSel before;
        int vk;
        std::vector<int> held;
        EditSel after;
    };
    const Case cases[] = {
        {"Left collapses to the start", {2, 5, 5}, VK_LEFT, {}, {2, 2, 2}},
        {"Right collapses to the end", {2, 5, 2}, VK_RIGHT, {}, {5, 5, 5}},
        {"Left", {3, 3, 3}, VK_LEFT, {}, {2, 2, 2}},
        {"Left at 0", {0, 0, 0}, VK_LEFT, {}, {0, 0, 0}},
        {"Right", {3, 3, 3}, VK_RIGHT, {}, {4, 4, 4}},
        {"Right at the end", {6, 6, 6}, VK_RIGHT, {}, {6, 6, 6}},
        {"Home drops the selection", {2, 5, 5}, VK_HOME, {}, {0, 0, 0}},
        {"Ctrl+Home is Home", {3, 3, 3}, VK_HOME, {VK_CONTROL}, {0, 0, 0}},
        {"End", {2, 5, 2}, VK_END, {}, {6, 6, 6}},
        {"Ctrl+A", {3, 3, 3}, 'A', {VK_CONTROL}, {0, 6, 6}},
        {"Shift+Left", {3, 3, 3}, VK_LEFT, {VK_SHIFT}, {2, 3, 2}},
        {"Shift+Left shrinks from the caret's end", {2, 5, 5}, VK_LEFT, {VK_SHIFT}, {2, 4, 4}},
        {"Shift+Right", {3, 3, 3}, VK_RIGHT, {VK_SHIFT}, {3, 4, 4}},
        {"Shift+Right shrinks from the caret's end", {2, 5, 2}, VK_RIGHT, {VK_SHIFT}, {3, 5, 3}},
        {"Shift+Right at the end", {2, 6, 6}, VK_RIGHT, {VK_SHIFT}, {2, 6, 6}},
        // The other end of the selection stays put.
        {"Shift+Home from the selection's start", {2, 5, 2}, VK_HOME, {VK_SHIFT}, {0, 5, 0}},
        {"Shift+Home from the selection's end", {2, 5, 5}, VK_HOME, {VK_SHIFT}, {0, 2, 0}},
        {"Shift+End from the selection's end", {2, 5, 5}, VK_END, {VK_SHIFT}, {2, 6, 6}},
        {"Shift+End from the selection's start", {2, 5, 2}, VK_END, {VK_SHIFT}, {5, 6, 6}},
        {"Shift+End without a selection", {3, 3, 3}, VK_END, {VK_SHIFT}, {3, 6, 6}},
    };
    for (const Case& c : cases) {
        // Each row sets its own selection, so the rows do not depend on their order.
        Select(*pEdit, c.before);
        Key(c.vk, c.held);
        EXPECT_EQ(Sel(*pEdit), c.after) << c.what;
        EXPECT_EQ(Text(*pEdit), "abcdef") << c.what;
    }
    // Moves are no change of the text.
    EXPECT_TRUE(Changes().empty());
}

TEST_F(EditHostTest, CtrlArrowsStopAtWordsAndSeparators)
{
    CMorvexEdit* pEdit = AddFocusedEdit("abc, def");
    ASSERT_NE(pEdit, nullptr);
    // From the end at 8 the caret stops at 5 before "def", then passes the space and stops at 3
    // before the comma, then at 0. The second 0 shows that a further press stays there.
    for (const int expected : {5, 3, 0, 0}) {
        Key(VK_LEFT, {VK_CONTROL});
        EXPECT_EQ(Sel(*pEdit), (EditSel{expected, expected, expected}));
    }
    // On the way back it stops at 3 after "abc", at 5 after the comma together with its space, and
    // at 8, where it stays.
    for (const int expected : {3, 5, 8, 8}) {
        Key(VK_RIGHT, {VK_CONTROL});
        EXPECT_EQ(Sel(*pEdit), (EditSel{expected, expected, expected}));
    }
    // With Shift they extend from the other end.
    Key(VK_LEFT, {VK_CONTROL, VK_SHIFT});
    // The caret was at 8, so 8 is the end that holds while the caret walks to 5 and 3. The step
    // right afterwards shrinks the selection back to {5, 8, 5}.
    EXPECT_EQ(Sel(*pEdit), (EditSel{5, 8, 5}));
    Key(VK_LEFT, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Sel(*pEdit), (EditSel{3, 8, 3}));
    Key(VK_RIGHT, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Sel(*pEdit), (EditSel{5, 8, 5}));
    Select(*pEdit, EditSel{0, 0, 0});
    Key(VK_RIGHT, {VK_CONTROL, VK_SHIFT});
    Key(VK_RIGHT, {VK_CONTROL, VK_SHIFT});
    // Starting from 0 the caret takes the same stops, 3 and then 5, with 0 as the end that holds.
    EXPECT_EQ(Sel(*pEdit), (EditSel{0, 5, 5}));
}

TEST_F(EditHostTest, TheLimitRefusesWholeInputWithABeep)
{
    CMorvexEdit* pEdit = AddFocusedEdit("");
    ASSERT_NE(pEdit, nullptr);
    // One of typed and pasted is set in each row, the other is null, and the loop chooses the way
    // of input by typed.
    struct Case {
        const char* what;
        const char* text;
        int limit;
        EditSel sel;
        const char* typed;   // null: paste
        const char* pasted;
        const char* result;
        bool beep;
    };
    // Input is taken if the length, less what is selected, plus what comes in, stays within the
    // limit. Typing "x" over two of five characters gives 5 - 2 + 1 = 4 and passes; pasting "xy"
    // over one gives 5 - 1 + 2 = 6 and is refused whole, with no part of it inserted.
    const Case cases[] = {
        {"typing at the limit", "abcde", 5, {5, 5, 5}, "x", nullptr, "abcde", true},
        {"typing over a selection at the limit", "abcde", 5, {1, 3, 3}, "x", nullptr, "axde", false},
        {"typing below the limit", "abcd", 5, {2, 2, 2}, "x", nullptr, "abxcd", false},
        {"a paste that would pass the limit", "abc", 5, {3, 3, 3}, nullptr, "xyz", "abc", true},
        {"a paste up to the limit", "abc", 5, {1, 1, 1}, nullptr, "xy", "axybc", false},
        {"a paste over a selection", "abcde", 5, {0, 5, 5}, nullptr, "Süd", "Süd", false},
        {"a paste over a selection too long", "abcde", 5, {1, 2, 2}, nullptr, "xy", "abcde", true},
        {"without a limit", "abcde", -1, {5, 5, 5}, nullptr, "xyz", "abcdexyz", false},
    };
    for (const Case& c : cases) {
        // The limit of the row before is lifted first, so it cannot get in the way of the new
        // text.
        pEdit->SetMaxLength(-1);
        pEdit->AssignText(c.text);
        pEdit->SetMaxLength(c.limit);
        Select(*pEdit, c.sel);
        // Cleared after the setup, so what setting the text and the selection may have logged does
        // not count as the input's change.
        spy_->log.clear();
        // The beep count runs on over all rows, so just the difference belongs to this one.
        const int nBeeps = user::BeepCount();
        if (c.typed != nullptr) {
            Type(c.typed);
        } else {
            testsupport::PutClipboardText(c.pasted);
            Key('V', {VK_CONTROL});
        }
        EXPECT_EQ(Text(*pEdit), c.result) << c.what;
        EXPECT_EQ(user::BeepCount() - nBeeps, c.beep ? 1 : 0) << c.what;
        // A paste is one change however many characters it brings: "xyz" posts one, where typing
        // it would post three.
        EXPECT_EQ(Changes().size(), c.beep ? 0u : 1u) << c.what;
        if (c.beep) {
            // The limit must be checked before the selected text is removed; otherwise a refused
            // paste over {1, 2, 2} would still take the "b" away.
            EXPECT_EQ(Sel(*pEdit), c.sel) << c.what;
        }
    }
    const std::vector<user::BeepRecord> beeps = user::BeepLog();
    ASSERT_FALSE(beeps.empty());
    EXPECT_TRUE(beeps.back().messageBeep);
    // The type -1 asks MessageBeep for the plain beep.
    EXPECT_EQ(beeps.back().type, 0xFFFFFFFFu);
}

TEST_F(EditHostTest, TheSampleShowsTenCharactersAndRefusesAnEleventh)
{
    CMorvexEdit* pEdit = AddEdit(kEditRect, TRUE);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(Text(*pEdit), "îàèNeki ja");
    // Ten code points, accented letters counting one each, which is just the limit; the sample
    // starts out full.
    EXPECT_EQ(pEdit->GetModel().GetLength(), 10);
    EXPECT_EQ(pEdit->GetModel().GetMaxLength(), 10);
    pEdit->SetFocus();
    Pump();
    const int nBeeps = user::BeepCount();
    Type("x");
    EXPECT_EQ(user::BeepCount() - nBeeps, 1);
    EXPECT_EQ(Text(*pEdit), "îàèNeki ja");
    // Taking one away makes room again.
    Key(VK_BACK);
    Type("x");
    // The Backspace took the "a" and left nine characters, so the "x" fits as the tenth and lands
    // at the end, where the caret was.
    EXPECT_EQ(Text(*pEdit), "îàèNeki jx");
}

TEST_F(EditHostTest, CutCopyAndPasteGoThroughTheClipboard)
{
    CMorvexEdit* pEdit = AddFocusedEdit("Zürich Süd");
    ASSERT_NE(pEdit, nullptr);
    // A known text to look for: a cut or copy of nothing that emptied the clipboard first would
    // lose it.
    testsupport::PutClipboardText("keep");

    // Nothing selected: a cut does nothing at all.
    Select(*pEdit, EditSel{2, 2, 2});
    Key('X', {VK_CONTROL});
    EXPECT_EQ(Text(*pEdit), "Zürich Süd");
    EXPECT_EQ(Sel(*pEdit), (EditSel{2, 2, 2}));
    EXPECT_EQ(testsupport::ClipboardText(), "keep");
    // Nor does a copy.
    Key('C', {VK_CONTROL});
    EXPECT_EQ(testsupport::ClipboardText(), "keep");
    EXPECT_TRUE(Changes().empty());

    // The selection is copied whole, accents and all.
    Select(*pEdit, EditSel{1, 6, 6});
    Key('C', {VK_CONTROL});
    EXPECT_EQ(testsupport::ClipboardText(), "ürich");
    EXPECT_EQ(Text(*pEdit), "Zürich Süd");
    EXPECT_TRUE(Changes().empty());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // The clipboard has to be closed again before the next step, as an open one would block the
    // cut and paste that follow.
    CloseClipboard();

    // A cut copies it and takes it away.
    Select(*pEdit, EditSel{7, 10, 10});
    Key('X', {VK_CONTROL});
    EXPECT_EQ(testsupport::ClipboardText(), "Süd");
    EXPECT_EQ(Text(*pEdit), "Zürich ");
    EXPECT_EQ(Sel(*pEdit), (EditSel{7, 7, 7}));
    EXPECT_EQ(Changes().size(), 1u);

    // And it comes back in.
    Key(VK_HOME);
    Key('V', {VK_CONTROL});
    EXPECT_EQ(Text(*pEdit), "SüdZürich ");
    EXPECT_EQ(Sel(*pEdit), (EditSel{3, 3, 3}));
    // The log has not been cleared since the start, so this counts the cut and the paste; the
    // copies added nothing.
    EXPECT_EQ(Changes().size(), 2u);

    // Text of another program pastes the same.
    testsupport::PutClipboardText("Grüße ");
    // The caret still stands at 3 after the last paste, so the new text goes in between "Süd" and
    // "Zürich".
    Key('V', {VK_CONTROL});
    EXPECT_EQ(Text(*pEdit), "SüdGrüße Zürich ");

    // An empty clipboard takes a selection away and leaves the rest.
    user::ResetClipboard();
    spy_->log.clear();
    Key('V', {VK_CONTROL});
    EXPECT_EQ(Text(*pEdit), "SüdGrüße Zürich ");
    EXPECT_TRUE(Changes().empty());
    Select(*pEdit, EditSel{0, 3, 3});
    // The same key as before with other effect: pasting nothing still replaces the selection, so
    // characters 0 to 2 go and one change is posted.
    Key('V', {VK_CONTROL});
    EXPECT_EQ(Text(*pEdit), "Grüße Zürich ");
    EXPECT_EQ(Changes().size(), 1u);
}

TEST_F(EditHostTest, LosingTheFocusPutsTheCaretAtTheEnd)
{
    CMorvexEdit* pEdit = AddFocusedEdit("abcdef");
    CMorvexEdit* pOther = AddEdit(RECT{40, 100, 200, 124});
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pOther, nullptr);
    // Adding the second edit comes after the first had the focus, so it is given again to start
    // from a known state.
    pEdit->SetFocus();
    Pump();
    EXPECT_TRUE(pEdit->HasSystemCaret());
    EXPECT_EQ(user::GetCaretState().hwnd, pEdit->GetSafeHwnd());
    // The caret is put at the selection's start, away from the end, so that the jump to 6 cannot
    // pass by chance.
    Select(*pEdit, EditSel{1, 3, 1});

    pOther->SetFocus();
    Pump();
    EXPECT_EQ(Sel(*pEdit), (EditSel{6, 6, 6}));
    EXPECT_FALSE(pEdit->HasSystemCaret());
    EXPECT_FALSE(pEdit->GetModel().IsCaretPhaseVisible());
    // The caret is the other edit's now, where its empty text starts.
    EXPECT_EQ(user::GetCaretState().hwnd, pOther->GetSafeHwnd());
    const CEditLayoutParams& other = pOther->GetLayoutParams();
    // The system caret takes whole pixels in the window, so the edit's offset is added to the
    // caret's X and the sum is cut to an integer.
    EXPECT_EQ(user::GetCaretState().pos.x, static_cast<LONG>(other.m_fOffsetX + other.m_rcCaret.X));
}

TEST_F(EditHostTest, DoubleClicksSelectWordsSeparatorsAndSpaces)
{
    // a b c , _ d e f _ _ g  h  i
    // 0 1 2 3 4 5 6 7 8 9 10 11 12
    CMorvexEdit* pEdit = AddFocusedEdit("abc, def  ghi");
    ASSERT_NE(pEdit, nullptr);
    // The place is a character index, clicked at that character's point. A click on a space takes
    // what stands before it: at 8 the word "def", at 4 the comma, and at 9, where another space
    // comes before, the run from 8 to 10. Past the end, at 13, it is the last word.
    struct Case {
        const char* what;
        int at;
        EditSel sel;
    };
    const Case cases[] = {
        {"the space right after a word", 8, {5, 8, 8}},
        {"a letter", 6, {5, 8, 8}},
        {"a separator", 3, {3, 4, 4}},
        {"a space after a separator", 4, {3, 4, 4}},
        {"a space in a run", 9, {8, 10, 10}},
        {"beyond the text", 13, {10, 13, 13}},
    };
    for (const Case& c : cases) {
        // An empty selection at 0 keeps the result of the row before from passing for this one's.
        Select(*pEdit, EditSel{0, 0, 0});
        CHeadlessDisplay::DoubleClickAt(ScreenOf(CharPoint(*pEdit, c.at)));
        Pump();
        EXPECT_EQ(Sel(*pEdit), c.sel) << c.what;
        // Apart from the next: a third click would select all.
        Advance(GetDoubleClickTime() + 1);
    }

    struct Third {
        DWORD after;
        EditSel sel;
    };
    // With an interval of 500 ms the third click comes after 250, 500 and 501 ms. The interval
    // itself still counts, so the first two select all 13 characters; one millisecond later it is
    // a plain click and puts the caret at 1.
    const Third thirds[] = {
        {GetDoubleClickTime() / 2, {0, 13, 13}},
        {GetDoubleClickTime(), {0, 13, 13}},
        {GetDoubleClickTime() + 1, {1, 1, 1}},
    };
    for (const Third& t : thirds) {
        CHeadlessDisplay::DoubleClickAt(ScreenOf(CharPoint(*pEdit, 6)));
        Pump();
        Advance(t.after);
        // Clicked at 1 and not at 6, so a plain click gives {1, 1, 1} and can be told from both
        // the word and the whole text.
        CHeadlessDisplay::ClickAt(ScreenOf(CharPoint(*pEdit, 1)));
        Pump();
        EXPECT_EQ(Sel(*pEdit), t.sel) << t.after;
        Advance(GetDoubleClickTime() + 1);
    }

    // A reset keeps the interval the system gave.
    pEdit->ResetContent();
    // The reset keeps the text too: the triple click below still finds 13 characters to select.
    EXPECT_EQ(pEdit->GetDoubleClickInterval(), GetDoubleClickTime());
    CHeadlessDisplay::DoubleClickAt(ScreenOf(CharPoint(*pEdit, 6)));
    Pump();
    Advance(GetDoubleClickTime() / 2);
    CHeadlessDisplay::ClickAt(ScreenOf(CharPoint(*pEdit, 1)));
    Pump();
    EXPECT_EQ(Sel(*pEdit), (EditSel{0, 13, 13}));
}

TEST_F(EditHostTest, ADragSelectsFromWhereItStarted)
{
    CMorvexEdit* pEdit = AddEdit();
    ASSERT_NE(pEdit, nullptr);
    pEdit->AssignText("abcdefgh");
    // A click takes the focus and puts the caret.
    CHeadlessDisplay::ClickAt(ScreenOf(CharPoint(*pEdit, 2)));
    Pump();
    EXPECT_EQ(::GetFocus(), pEdit->GetSafeHwnd());
    EXPECT_EQ(Sel(*pEdit), (EditSel{2, 2, 2}));
    // Without the wait, the press below could be taken for the second click of a double click and
    // select a word.
    Advance(GetDoubleClickTime() + 1);

    CHeadlessDisplay::PressAt(ScreenOf(CharPoint(*pEdit, 5)));
    Pump();
    EXPECT_TRUE(pEdit->IsMouseSelecting());
    // With the capture the edit goes on getting the mouse moves when the pointer leaves it, and
    // the release must give it back.
    EXPECT_EQ(::GetCapture(), pEdit->GetSafeHwnd());
    CHeadlessDisplay::MoveTo(ScreenOf(CharPoint(*pEdit, 7)));
    Pump();
    EXPECT_EQ(Sel(*pEdit), (EditSel{5, 7, 7}));
    CHeadlessDisplay::MoveTo(ScreenOf(CharPoint(*pEdit, 1)));
    Pump();
    // The press at 5 stays the anchor as the pointer crosses it: 5 turns from the start into the
    // end, and the caret goes with the pointer to 1.
    EXPECT_EQ(Sel(*pEdit), (EditSel{1, 5, 1}));
    CHeadlessDisplay::ReleaseAt(ScreenOf(CharPoint(*pEdit, 1)));
    Pump();
    EXPECT_FALSE(pEdit->IsMouseSelecting());
    EXPECT_EQ(::GetCapture(), nullptr);

    // A Shift press before any plain click drags from the caret.
    CMorvexEdit* pFresh = AddEdit(RECT{40, 100, 200, 124});
    ASSERT_NE(pFresh, nullptr);
    pFresh->AssignText("abcdefgh");
    Select(*pFresh, EditSel{3, 3, 3});
    Advance(GetDoubleClickTime() + 1);
    // Shift has to be down before the press and stay down until the mouse button is released, so
    // the whole drag runs with it.
    user::InjectKey(VK_SHIFT, true);
    Pump();
    CHeadlessDisplay::PressAt(ScreenOf(CharPoint(*pFresh, 6)));
    Pump();
    CHeadlessDisplay::MoveTo(ScreenOf(CharPoint(*pFresh, 5)));
    Pump();
    CHeadlessDisplay::ReleaseAt(ScreenOf(CharPoint(*pFresh, 5)));
    user::InjectKey(VK_SHIFT, false);
    Pump();
    // The press was at 6, but the selection runs from the caret's 3 to the release at 5. With the
    // press as its anchor it would be {5, 6, 5}.
    EXPECT_EQ(Sel(*pFresh), (EditSel{3, 5, 5}));
}

TEST_F(EditHostTest, AReadOnlyEditTakesNoInput)
{
    CMorvexEdit* pEdit = AddEdit();
    ASSERT_NE(pEdit, nullptr);
    pEdit->AssignText("abc");
    pEdit->SetFocusable(FALSE);
    Select(*pEdit, EditSel{1, 1, 1});
    spy_->log.clear();

    // Both clicks land away from the caret at 1, at 3 and at 0, so one that got through would move
    // it or select a word.
    CHeadlessDisplay::ClickAt(ScreenOf(CharPoint(*pEdit, 3)));
    Pump();
    CHeadlessDisplay::DoubleClickAt(ScreenOf(CharPoint(*pEdit, 0)));
    Pump();
    EXPECT_EQ(Sel(*pEdit), (EditSel{1, 1, 1}));
    EXPECT_NE(::GetFocus(), pEdit->GetSafeHwnd());
    EXPECT_FALSE(pEdit->HasSystemCaret());

    // Keys sent its way directly are not its to handle.
    for (const UINT message : {UINT{WM_KEYDOWN}, UINT{WM_CHAR}}) {
        MSG msg{pEdit->GetSafeHwnd(), message, message == WM_CHAR ? WPARAM{'x'} : WPARAM{VK_BACK}, 0, 0, {}};
        // FALSE means that the edit has not taken the message. The Backspace and the "x" would
        // each have changed "abc" had it acted on them.
        EXPECT_FALSE(pEdit->PreTranslateMessage(&msg));
    }
    EXPECT_EQ(Text(*pEdit), "abc");
    EXPECT_TRUE(Changes().empty());
}

}  // namespace
