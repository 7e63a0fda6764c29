// The date picker on the headless display: the day it opens on, where it
// opens, and what a picked day and Esc leave in the caller's text.

#include "dialogs/comment/CDlgMAI_Calendar.h"

#include "platform/base/COleDateTime.h"
#include "platform/base/Locale.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

namespace {

// Ends a picker that a script left open with -2, by a posted message: one
// that ended itself leaves its loop before the message comes.
class Dialog : public testsupport::CScriptedDialog<CDlgMAI_Calendar> {
public:
    using CScriptedDialog::CScriptedDialog;
    static constexpr UINT kEndLeftOpen = WM_APP + 0x3A9;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kEndLeftOpen)
            return CScriptedDialog::WindowProc(message, wParam, lParam);
        EndDialog(-2);
        return 0;
    }
};

// The caller's field, in screen coordinates.
constexpr RECT kField = {100, 80, 220, 100};

class DatePickerTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        user::SetManualMessageClock(true);
    }
    void TearDown() override
    {
        AfxSetUserLocaleName(nullptr);
        user::SetManualMessageClock(false);
        HeadlessAfxTest::TearDown();
    }
    static void Pump() { user::PumpMessagesUntilIdle(); }
    // Opens the picker on the text; the script sees it, then it is ended
    // unless the script ended it.
    static INT_PTR Open(CString& strDate, const std::function<void(Dialog&)>& script)
    {
        Dialog dialog(kField.left, kField.top, kField.right, kField.bottom, strDate);
        dialog.script = [&](testsupport::CScriptedDialog<CDlgMAI_Calendar>& d) {
            script(static_cast<Dialog&>(d));
            d.PostMessage(Dialog::kEndLeftOpen);
        };
        return dialog.DoModal();
    }
    static void ClickDay(Dialog& d, const COleDateTime& day)
    {
        for (int i = 0; i < CCalWnd::kDayButtons; ++i) {
            const CCalBtn& button = d.calendar.GetButton(i);
            if (button.m_date != day)
                continue;
            const RECT& rc = button.GetRect();
            POINT at{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            ::ClientToScreen(d.calendar.GetSafeHwnd(), &at);
            CHeadlessDisplay::MoveTo(at);
            CHeadlessDisplay::PressAt(at);
            CHeadlessDisplay::ReleaseAt(at);
            Pump();
            return;
        }
        ADD_FAILURE() << "no button for the day";
    }
};

}  // namespace

TEST_F(DatePickerTest, OpensUnderTheFieldOnItsDayOrOnToday)
{
    COleDateTime today = COleDateTime::GetCurrentTime();
    today.SetDate(today.GetYear(), today.GetMonth(), today.GetDay());
    const struct {
        const char* text;
        COleDateTime shown;
    } cases[] = {
        {"31/12/2011", COleDateTime(2011, 12, 31, 0, 0, 0)},
        // The form the picker itself writes in this locale (month first).
        {"03/05/2011", COleDateTime(2011, 3, 5, 0, 0, 0)},
        {"", today},
        {"31.12.2011", today},     // not the picker's form
        {"31/02/2011", today},     // no day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString strDate = c.text;
        Open(strDate, [&](Dialog& d) {
            CRect rc;
            d.GetWindowRect(&rc);
            EXPECT_EQ(rc.TopLeft(), CPoint(kField.left, kField.bottom));
            EXPECT_EQ(d.calendar.GetMonth(), c.shown.GetMonth());
            EXPECT_EQ(d.calendar.GetYear(), c.shown.GetYear());
            ASSERT_NE(d.calendar.GetSelectedButton(), nullptr);
            EXPECT_EQ(d.calendar.GetSelectedButton()->m_date, c.shown);
        });
        EXPECT_EQ(strDate, c.text);
    }
}

TEST_F(DatePickerTest, APickedDayIsWrittenInTheUsersShortDateFormatAndEscLeavesTheText)
{
    const struct {
        const char* locale;
        const char* picked;
    } cases[] = {{"C", "12/30/2011"}, {"de_DE.UTF-8", "30.12.2011"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        AfxSetUserLocaleName(c.locale);
        CString strDate = "31/12/2011";
        EXPECT_EQ(Open(strDate, [&](Dialog& d) { ClickDay(d, COleDateTime(2011, 12, 30, 0, 0, 0)); }), IDOK);
        EXPECT_EQ(strDate, c.picked);
    }
    CString strDate = "31/12/2011";
    EXPECT_EQ(Open(strDate, [&](Dialog& d) {
                  d.calendar.SetFocus();
                  CHeadlessDisplay::PressKey(VK_ESCAPE);
                  Pump();
              }),
              IDCANCEL);
    EXPECT_EQ(strDate, "31/12/2011");
}
