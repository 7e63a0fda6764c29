// The date-time picker and its pop-up month calendar, driven by keys and
// the mouse on the headless display; notifications read at the parent.

#include "platform/user/controls/CommCtrl.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/PngPixels.h"
#include "tests/support/HeadlessControlsTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingParent;

std::string Text(HWND hwnd)
{
    char buffer[128] = {};
    GetWindowText(hwnd, buffer, sizeof(buffer));
    return buffer;
}

SYSTEMTIME Date(int y, int m, int d, int h = 10, int mi = 20, int s = 30)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

class DateTimeTest : public testsupport::RecordingParentTest {
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        if (HasFatalFailure())
            return;
        // Every change is read while its record is alive.
        parent_->hook = [this](UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
            if (message == WM_NOTIFY) {
                const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
                if (hdr->code == DTN_DATETIMECHANGE)
                    changes.push_back(*reinterpret_cast<const NMDATETIMECHANGE*>(lParam));
                if (hdr->code == DTN_DROPDOWN)
                    calendarAtDropDown = reinterpret_cast<HWND>(SendMessage(hdr->hwndFrom, DTM_GETMONTHCAL, 0, 0));
            }
            return 0;
        };
    }
    HWND Picker(DWORD style = 0, const SYSTEMTIME& start = Date(2024, 1, 31))
    {
        HWND hwnd = parent_->AddChild(DATETIMEPICK_CLASS, "", WS_TABSTOP | style, RECT{20, 20, 200, 44}, 40);
        SendMessage(hwnd, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("dd.MM.yyyy"));
        SendMessage(hwnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
        SetFocus(hwnd);
        Pump();
        parent_->events.clear();
        changes.clear();
        return hwnd;
    }

    std::vector<NMDATETIMECHANGE> changes;
    HWND calendarAtDropDown = nullptr;
};

TEST_F(DateTimeTest, ArrowsMoveBetweenFieldsAndChangeThemWithWrapAndClamp)
{
    HWND dtp = Picker();
    EXPECT_EQ(Text(dtp), "31.01.2024");
    EXPECT_EQ(SendMessage(dtp, WM_GETDLGCODE, 0, 0) & (DLGC_WANTARROWS | DLGC_WANTCHARS),
              DLGC_WANTARROWS | DLGC_WANTCHARS);

    struct Step {
        int vk;
        const char* text;
    };
    const Step steps[] = {
        {VK_RIGHT, "31.01.2024"},   // to the month
        {VK_UP, "29.02.2024"},      // February of a leap year holds the day at 29
        {VK_LEFT, "29.02.2024"},    // back to the day
        {VK_UP, "01.02.2024"},      // past the month's last day wraps to 1
        {VK_DOWN, "29.02.2024"},
        {VK_LEFT, "29.02.2024"},    // Left from the first field wraps to the year
        {VK_DOWN, "28.02.2023"},
        {VK_HOME, "28.02.1601"},
        {VK_END, "28.02.9999"},
    };
    for (const Step& s : steps) {
        Key(s.vk);
        EXPECT_EQ(Text(dtp), s.text) << "after key " << s.vk;
    }
    // One DTN_DATETIMECHANGE per change, none for moves, each with the new value.
    ASSERT_EQ(changes.size(), 6u);
    EXPECT_EQ(changes[0].dwFlags, static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(changes[0].st.wMonth, 2);
    EXPECT_EQ(changes[0].st.wDay, 29);
    EXPECT_EQ(changes[0].st.wHour, 10);   // the time part is kept
    EXPECT_EQ(changes[3].st.wYear, 2023);
    EXPECT_EQ(changes[3].st.wDay, 28);

    SYSTEMTIME got{};
    EXPECT_EQ(SendMessage(dtp, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&got)), GDT_VALID);
    EXPECT_EQ(got.wYear, 9999);
    EXPECT_EQ(got.wMinute, 20);
}

TEST_F(DateTimeTest, TypedDigitsFillTheFieldAndMoveOn)
{
    HWND dtp = Picker();
    Type("05");
    EXPECT_EQ(Text(dtp), "05.01.2024");
    Type("4");   // no month starts with a 4 and has two digits: done at once
    EXPECT_EQ(Text(dtp), "05.04.2024");
    Type("199");
    EXPECT_EQ(Text(dtp), "05.04.2024");   // a year waits for its four digits
    Type("9");
    EXPECT_EQ(Text(dtp), "05.04.1999");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().st.wYear, 1999);

    // A day that the month lacks is clamped to its last day.
    SendMessage(dtp, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("MM'/'dd'/'yyyy"));
    const SYSTEMTIME april = Date(2023, 4, 1);
    SendMessage(dtp, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&april));
    EXPECT_EQ(Text(dtp), "04/01/2023");
    Key(VK_RIGHT);
    Type("31");
    EXPECT_EQ(Text(dtp), "04/30/2023");

    // The time format's fields.
    SendMessage(dtp, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("hh':'mm tt"));
    EXPECT_EQ(Text(dtp), "10:20 AM");
    Key(VK_LEFT);   // the AM/PM field
    Key(VK_UP);
    EXPECT_EQ(Text(dtp), "10:20 PM");
    SYSTEMTIME got{};
    SendMessage(dtp, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.wHour, 22);
}

TEST_F(DateTimeTest, RangeClampsTheValueAndTheKeys)
{
    HWND dtp = Picker();
    SYSTEMTIME limits[2] = {Date(2024, 1, 10, 0, 0, 0), Date(2024, 3, 1, 23, 59, 59)};
    SendMessage(dtp, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(limits));
    SYSTEMTIME back[2] = {};
    EXPECT_EQ(SendMessage(dtp, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(back)), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(back[0].wDay, 10);
    EXPECT_EQ(back[1].wMonth, 3);

    Key(VK_RIGHT);
    Key(VK_UP);
    EXPECT_EQ(Text(dtp), "29.02.2024");
    Key(VK_UP);   // April is beyond the maximum
    EXPECT_EQ(Text(dtp), "01.03.2024");
    Key(VK_DOWN);
    Key(VK_DOWN);   // January 1st is before the minimum
    EXPECT_EQ(Text(dtp), "10.01.2024");

    // A narrower range pulls the value in.
    SYSTEMTIME later[2] = {Date(2024, 2, 1, 0, 0, 0), {}};
    SendMessage(dtp, DTM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(later));
    EXPECT_EQ(Text(dtp), "01.02.2024");
    EXPECT_EQ(SendMessage(dtp, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(back)), GDTR_MIN);
}

TEST_F(DateTimeTest, ShowNoneCheckBox)
{
    HWND dtp = Picker(DTS_SHOWNONE);
    SYSTEMTIME got{};
    EXPECT_EQ(SendMessage(dtp, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&got)), GDT_VALID);
    EXPECT_TRUE(SendMessage(dtp, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    EXPECT_EQ(SendMessage(dtp, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&got)), GDT_NONE);
    Key(VK_UP);   // unchecked: the fields do not change
    EXPECT_TRUE(changes.empty());

    // A click on the box checks it and tells the parent.
    CHeadlessDisplay::ClickAt(Screen(dtp, POINT{9, 12}));
    Pump();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].dwFlags, static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(SendMessage(dtp, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&got)), GDT_VALID);
    Key(VK_SPACE);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].dwFlags, static_cast<DWORD>(GDT_NONE));

    // Without the style there is no "none".
    HWND plain = parent_->AddChild(DATETIMEPICK_CLASS, "", 0, RECT{20, 60, 200, 84}, 41);
    EXPECT_FALSE(SendMessage(plain, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    const SYSTEMTIME bad = Date(2023, 2, 30);
    EXPECT_FALSE(SendMessage(plain, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&bad)));
}

TEST_F(DateTimeTest, CalendarPopUpByKeys)
{
    HWND dtp = Picker();
    Key(VK_DOWN, {VK_MENU});
    HWND calendar = reinterpret_cast<HWND>(SendMessage(dtp, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendarAtDropDown, calendar);   // there already when DTN_DROPDOWN arrives
    EXPECT_TRUE(IsWindowVisible(calendar));
    SYSTEMTIME sel{};
    ASSERT_TRUE(SendMessage(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&sel)));
    EXPECT_EQ(sel.wDay, 31);

    Key(VK_RIGHT);   // browsing the calendar moves the picker's date along
    EXPECT_EQ(Text(dtp), "01.02.2024");
    Key(VK_DOWN);
    EXPECT_EQ(Text(dtp), "08.02.2024");
    Key(VK_RETURN);
    EXPECT_EQ(SendMessage(dtp, DTM_GETMONTHCAL, 0, 0), 0);
    EXPECT_FALSE(IsWindow(calendar));

    std::vector<UINT> expected = {DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_DATETIMECHANGE, DTN_CLOSEUP};
    EXPECT_EQ(parent_->Codes(WM_NOTIFY, 40), expected);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].st.wDay, 8);
    EXPECT_EQ(changes[1].st.wHour, 10);

    // Escape closes without a change.
    Key(VK_F4);
    ASSERT_NE(SendMessage(dtp, DTM_GETMONTHCAL, 0, 0), 0);
    Key(VK_ESCAPE);
    EXPECT_EQ(SendMessage(dtp, DTM_GETMONTHCAL, 0, 0), 0);
    EXPECT_EQ(Text(dtp), "08.02.2024");
}

TEST_F(DateTimeTest, CalendarPopUpByMouse)
{
    HWND dtp = Picker();
    RECT wr{};
    GetWindowRect(dtp, &wr);
    CHeadlessDisplay::ClickAt(POINT{wr.right - 6, (wr.top + wr.bottom) / 2});   // the drop arrow
    Pump();
    HWND calendar = reinterpret_cast<HWND>(SendMessage(dtp, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(calendar, nullptr);
    RECT cr{};
    GetWindowRect(calendar, &cr);
    EXPECT_GE(cr.top, wr.bottom);   // below the picker
    EXPECT_EQ(cr.left, wr.left);

    const SYSTEMTIME today = Date(2024, 6, 15);
    SendMessage(calendar, MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(&today));
    Pump();
    const char* keep = std::getenv("MORVEX_KEEP_SCREENSHOTS");
    const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                      (keep != nullptr ? "datetime_calendar.png" : "datetime_calendar_tmp.png");
    ASSERT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(png.string().c_str()));
    {
        // The selected day is drawn in the highlight colour inside the calendar.
        testsupport::PngPixels px(png.string());
        ASSERT_TRUE(px.Ok());
        EXPECT_GT(px.Count(cr, [](COLORREF c) { return c == GetSysColor(COLOR_HIGHLIGHT); }), 50);
    }
    if (keep == nullptr)
        std::filesystem::remove(png);

    // The "Today" line at the bottom picks today and closes.
    RECT client{};
    GetClientRect(calendar, &client);
    POINT todayLine{20, client.bottom - 12};
    ClientToScreen(calendar, &todayLine);
    CHeadlessDisplay::ClickAt(todayLine);
    Pump();
    EXPECT_FALSE(IsWindow(calendar));
    EXPECT_EQ(Text(dtp), "15.06.2024");
    std::vector<UINT> expected = {DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP};
    EXPECT_EQ(parent_->Codes(WM_NOTIFY, 40), expected);

    // A press outside the pop-up closes it with no change.
    CHeadlessDisplay::ClickAt(POINT{wr.right - 6, (wr.top + wr.bottom) / 2});
    Pump();
    ASSERT_NE(SendMessage(dtp, DTM_GETMONTHCAL, 0, 0), 0);
    CHeadlessDisplay::ClickAt(POINT{wr.left + 300, wr.top + 200});
    Pump();
    EXPECT_EQ(SendMessage(dtp, DTM_GETMONTHCAL, 0, 0), 0);
    EXPECT_EQ(Text(dtp), "15.06.2024");
}

TEST_F(DateTimeTest, UpDownStyleSpinsTheField)
{
    HWND dtp = Picker(DTS_UPDOWN);
    RECT wr{};
    GetWindowRect(dtp, &wr);
    CHeadlessDisplay::ClickAt(POINT{wr.right - 6, wr.top + 5});   // upper half
    Pump();
    EXPECT_EQ(Text(dtp), "01.01.2024");
    CHeadlessDisplay::ClickAt(POINT{wr.right - 6, wr.bottom - 5});
    Pump();
    EXPECT_EQ(Text(dtp), "31.01.2024");
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(SendMessage(dtp, DTM_GETMONTHCAL, 0, 0), 0);   // no calendar with a spin

    // The default time format.
    HWND time = parent_->AddChild(DATETIMEPICK_CLASS, "", DTS_TIMEFORMAT, RECT{20, 60, 200, 84}, 41);
    const SYSTEMTIME t = Date(2024, 1, 1, 7, 5, 9);
    SendMessage(time, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
    EXPECT_EQ(Text(time), "07:05:09");
}

TEST_F(DateTimeTest, StandaloneCalendar)
{
    HWND cal = parent_->AddChild(MONTHCAL_CLASS, "", WS_TABSTOP, RECT{20, 20, 220, 200}, 42);
    const SYSTEMTIME day = Date(2024, 3, 10, 0, 0, 0);
    EXPECT_TRUE(SendMessage(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day)));
    SetFocus(cal);
    Pump();
    parent_->events.clear();
    Key(VK_NEXT);   // a month on
    SYSTEMTIME sel{};
    SendMessage(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&sel));
    EXPECT_EQ(sel.wMonth, 4);
    EXPECT_EQ(sel.wDay, 10);
    Key(VK_RETURN);
    std::vector<UINT> expected = {MCN_SELCHANGE, MCN_SELECT};
    EXPECT_EQ(parent_->Codes(WM_NOTIFY, 42), expected);

    SYSTEMTIME limits[2] = {Date(2024, 4, 5, 0, 0, 0), Date(2024, 4, 12, 0, 0, 0)};
    SendMessage(cal, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(limits));
    const SYSTEMTIME outside = Date(2024, 5, 1, 0, 0, 0);
    EXPECT_FALSE(SendMessage(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&outside)));
    Key(VK_DOWN);   // a week on hits the maximum
    SendMessage(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&sel));
    EXPECT_EQ(sel.wDay, 12);
}

}  // namespace
