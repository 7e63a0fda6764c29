// The keys on a page of a running multipage dialog: Tab walks the page's
// own tab stops round, and Enter breaks a line only in an edit that asks
// for returns and never presses the owner's OK or a page button.

#include "controls/dialogbase/CSubDlg.h"

#include "platform/user/Input.h"
#include "tests/controls/dialogbase/PagesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pagestest {
namespace {

using SubDlgTest = PagesTest;

std::string Text(HWND hwnd)
{
    char text[256] = {};
    ::GetWindowText(hwnd, text, sizeof text);
    return text;
}

TEST_F(SubDlgTest, TabWrapsRoundThePagesOwnTabStops)
{
    const struct {
        const char* name;
        int from;
        bool shift;
        std::vector<int> visited;
    } cases[] = {
        {"last to first", IDC_LAST, false, {IDC_FIRST, IDC_NOTES}},
        {"first back to last", IDC_FIRST, true, {IDC_LAST, IDC_FIND}},
        // A multi-line edit does not keep the Tab for itself.
        {"on from a multi-line edit", IDC_NOTES, false, {IDC_PLAIN_LINES, IDC_FIND}},
        // Round twice, so no step lands outside the page.
        {"all the way round", IDC_FIRST, false,
         {IDC_NOTES, IDC_PLAIN_LINES, IDC_FIND, IDC_LAST, IDC_FIRST, IDC_NOTES, IDC_PLAIN_LINES, IDC_FIND, IDC_LAST,
          IDC_FIRST}},
        {"all the way back", IDC_LAST, true,
         {IDC_FIND, IDC_PLAIN_LINES, IDC_NOTES, IDC_FIRST, IDC_LAST, IDC_FIND}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPagesDlg dlg;
        std::vector<int> visited;
        const INT_PTR result = RunModal(dlg, [&](CPagesDlg& d) {
            ::SetFocus(Control(d.a, c.from));
            Pump();
            for (std::size_t i = 0; i < c.visited.size(); ++i) {
                Key(VK_TAB, c.shift ? std::vector<int>{VK_SHIFT} : std::vector<int>{});
                visited.push_back(FocusOn(d.a));
            }
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(visited, c.visited);
    }
}

TEST_F(SubDlgTest, EnterBreaksALineOnlyWhereTheEditWantsReturns)
{
    const struct {
        const char* name;
        int focus;
        const char* text;  // after "ab", Enter, "cd"
    } cases[] = {
        {"multi-line edit that wants returns", IDC_NOTES, "ab\r\ncd"},
        {"multi-line edit without", IDC_PLAIN_LINES, "abcd"},
        {"single-line edit", IDC_FIRST, "abcd"},
        // The page's own push button is not pressed either.
        {"push button", IDC_FIND, "Find"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPagesDlg dlg;
        bool openAfterEnter = false;
        int focusAfterEnter = -1;
        std::string text;
        const INT_PTR result = RunModal(dlg, [&](CPagesDlg& d) {
            const HWND target = Control(d.a, c.focus);
            ::SetFocus(target);
            Pump();
            Type("ab");
            Key(VK_RETURN);
            openAfterEnter = ::IsWindow(d.m_hWnd) && d.IsWindowVisible();
            focusAfterEnter = FocusOn(d.a);
            Type("cd");
            text = Text(target);
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(openAfterEnter);
        EXPECT_EQ(focusAfterEnter, c.focus);
        EXPECT_EQ(text, c.text);
        // Nothing reached the owner (its OK) or the page (its button).
        EXPECT_EQ(dlg.oks, 0);
        EXPECT_TRUE(dlg.clicks.empty());
        EXPECT_TRUE(dlg.a.clicks.empty());
    }
}

TEST_F(SubDlgTest, EnterOnTheOwnersOwnControlsStillMeansOk)
{
    CPagesDlg dlg;
    const INT_PTR result = RunModal(dlg, [&](CPagesDlg& d) {
        ::SetFocus(Control(d, IDC_OWNER_EDIT));
        Pump();
        Key(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.oks, 1);
}

}  // namespace
}  // namespace pagestest
