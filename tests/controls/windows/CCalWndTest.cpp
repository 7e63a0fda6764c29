// The month calendar window in a test dialog on the dialog base, driven by
// injected clicks on its days, spins and month box: the six weeks shown,
// today's edge, what a pick posts, the date bounds, the per-date texts
// with their tooltips, and the window as the screen shows it.

#include "controls/windows/CCalWnd.h"

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"
#include "tests/support/PreTranslateWalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr UINT kCalendarId = 1234;

// The window with a day of the test's as today.
class CTodayCalWnd : public CCalWnd {
public:
    CTodayCalWnd() : CCalWnd(FALSE) {}
    // Public, so that a test can move today while the window exists. It takes effect when the
    // calendar next asks GetToday.
    COleDateTime today{2010, 7, 30, 0, 0, 0};

protected:
    // Replaces the clock, so the results don't depend on the day the tests run.
    COleDateTime GetToday() const override { return today; }
};

// The date dialog's part: it makes the window and reads the date on each
// pick.
class CDateDialog : public CMorvexDialog {
public:
    CDateDialog() : CMorvexDialog(0, nullptr, FALSE) {}
    CTodayCalWnd calendar;
    std::vector<WPARAM> picks;
    std::vector<COleDateTime> readDates;

protected:
    BOOL OnInitDialog() override
    {
        CMorvexDialog::OnInitDialog();
        // The 10 by 10 rectangle serves for the position, as the calendar works out its own size
        // from the font.
        calendar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 20, 20}, this, kCalendarId);
        return TRUE;
    }
    // Reads the date while the message is being handled, so readDates[n] is what a dialog would
    // get for picks[n]. This holds the calendar to setting its selection before the message
    // arrives.
    afx_msg LRESULT OnDatePicked(WPARAM wParam, LPARAM)
    {
        picks.push_back(wParam);
        readDates.push_back(calendar.GetSelectedDate());
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDateDialog, CMorvexDialog)
    ON_MESSAGE(WM_CALWND_DATE_PICKED, &CDateDialog::OnDatePicked)
END_MESSAGE_MAP()

class CCalWndTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        // A fatal failure in the base SetUp leaves just that function, so it has to be checked
        // here before windows are made.
        if (HasFatalFailure())
            return;
        walk_.emplace();
        dialog_ = std::make_unique<CDateDialog>();
        DialogTemplate t = testsupport::DialogFrame(WS_POPUP | WS_VISIBLE | WS_CAPTION, 10, 10, 160, 140, "Date");
        ASSERT_TRUE(dialog_->CreateIndirect(t));
        Pump();
        ASSERT_NE(cal().GetSafeHwnd(), nullptr);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the dialog goes while the message walk and the headless display
        // are still there.
        dialog_.reset();
        walk_.reset();
        HeadlessAfxTest::TearDown();
    }

    CTodayCalWnd& cal() { return dialog_->calendar; }
    // Selects the day and thereby shows its month. This posts no pick, so tests can call it
    // without disturbing the counts in the dialog.
    void Show(int nYear, int nMonth, int nDay)
    {
        cal().SetSelectedDate(COleDateTime(nYear, nMonth, nDay, 0, 0, 0));
        Pump();
    }
    POINT ScreenOf(HWND hwnd, POINT client) const
    {
        ::ClientToScreen(hwnd, &client);
        return client;
    }
    // The day buttons' rectangles are in the calendar's client coordinates, so the calendar's own
    // window does the conversion to the screen.
    POINT ButtonCentre(int nIndex)
    {
        const RECT& rc = cal().GetButton(nIndex).GetRect();
        return ScreenOf(cal().GetSafeHwnd(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    // The queue is pumped after each step, so the move is handled before the press and the press
    // before the release. The second that passes at the end keeps the next click from pairing with
    // this one as a double click.
    void Click(POINT screen)
    {
        CHeadlessDisplay::MoveTo(screen);
        Pump();
        CHeadlessDisplay::PressAt(screen);
        Pump();
        CHeadlessDisplay::ReleaseAt(screen);
        Pump();
        Advance(1000);
    }
    // The upper (bUp) or lower half of a spin.
    void ClickSpin(CSpinButtonCtrl& spin, bool bUp)
    {
        RECT rc{};
        spin.GetClientRect(&rc);
        // Three pixels in from the top or bottom edge is inside the wanted half, whatever height
        // the font gives the spin.
        const POINT at{(rc.left + rc.right) / 2, bUp ? rc.top + 3 : rc.bottom - 3};
        Click(ScreenOf(spin.GetSafeHwnd(), at));
    }
    CString MonthBoxText()
    {
        CString text;
        const int sel = cal().GetMonthBox().GetCurSel();
        // Without a selection the index is negative and the text stays empty, so a comparison with
        // a month name fails plainly.
        if (sel >= 0)
            cal().GetMonthBox().GetLBText(sel, text);
        return text;
    }
    CString YearBoxText()
    {
        CString text;
        cal().GetYearBox().GetWindowText(text);
        return text;
    }
    // Gives -1 for a date outside the six weeks shown, which is no index for GetButton. The
    // comparison takes in the time of day, so pass midnight values such as Day makes.
    int IndexOf(const COleDateTime& date)
    {
        for (int i = 0; i < CCalWnd::kDayButtons; ++i)
            if (cal().GetButton(i).m_date == date)
                return i;
        return -1;
    }
    // Takes the whole screen, so pixels are looked up in screen coordinates and client points have
    // to go through ScreenOf first. A failed capture is recorded, and the returned pointer is
    // still not null.
    std::unique_ptr<testsupport::PngPixels> Shot(const char* file)
    {
        const std::string path = ScreenshotPathKeptOnFailure("calwnd", file);
        EXPECT_TRUE(display_->ScreenshotScreen(path.c_str())) << path;
        auto pixels = std::make_unique<testsupport::PngPixels>(path);
        EXPECT_TRUE(pixels->Ok()) << path;
        return pixels;
    }

    std::unique_ptr<CDateDialog> dialog_;

private:
    std::optional<testsupport::ScopedPreTranslateWalk> walk_;
};

COleDateTime Day(int y, int m, int d)
{
    return COleDateTime(y, m, d, 0, 0, 0);
}

TEST_F(CCalWndTest, SizesItselfFromTheFontAndShowsTodaysMonthWithEnglishNames)
{
    const int cw = cal().GetCellWidth();
    const int ch = cal().GetCellHeight();
    RECT client{};
    cal().GetClientRect(&client);
    // Seven day columns plus the edges and a fixed margin. With cells of 24 by 20 and an edge of
    // 2, the width is 168 + 4 + 16 = 188 and the height 120 + 54 = 174.
    EXPECT_EQ(client.right, 7 * cw + 2 * ::GetSystemMetrics(SM_CXEDGE) + 16);
    EXPECT_EQ(client.bottom, 6 * ch + 54);
    EXPECT_TRUE((cal().GetStyle() & WS_CLIPCHILDREN) != 0);
    // Made on 30 July 2010, the test's today.
    EXPECT_EQ(cal().GetSelectedDate(), Day(2010, 7, 30));
    EXPECT_EQ(cal().GetMonth(), 7);
    EXPECT_EQ(cal().GetYear(), 2010);
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    ASSERT_EQ(cal().GetMonthBox().GetCount(), 12);
    for (int i = 0; i < 12; ++i) {
        CString text;
        cal().GetMonthBox().GetLBText(i, text);
        EXPECT_EQ(text, names[i]);
        // The box's names must also agree with what the date class itself formats for the month.
        EXPECT_EQ(text, Day(2000, i + 1, 1).Format("%b"));
    }
    EXPECT_EQ(MonthBoxText(), "Jul");
    EXPECT_EQ(YearBoxText(), "2010");
}

TEST_F(CCalWndTest, TheFirstRowAlwaysHoldsDaysBeforeTheFirst)
{
    struct Case {
        int nYear, nMonth;
        COleDateTime first;   // button 0
        int nFirstOfMonth;    // the button of the 1st
    };
    const Case cases[] = {
        {2010, 8, Day(2010, 7, 25), 7},   // starts on a Sunday: the whole week before
        {2010, 5, Day(2010, 4, 25), 6},   // starts on a Saturday: six days of April
        {2010, 6, Day(2010, 5, 30), 2},
    };
    // The button of the 1st is its weekday counted from Sunday as 0, but 0 becomes 7. June 2010
    // starts on a Tuesday, so the 1st is at button 2 and button 0 holds 30 May.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMonth);
        Show(c.nYear, c.nMonth, 10);
        EXPECT_EQ(cal().GetButton(0).m_date, c.first);
        EXPECT_EQ(cal().GetButton(c.nFirstOfMonth).m_date, Day(c.nYear, c.nMonth, 1));
        EXPECT_EQ(cal().GetButton(c.nFirstOfMonth).m_strDay, "1");
        // Among August's leading days 30 July is today and has its own kind. The button checked
        // there holds 31 July, so it is a plain day of the other month.
        EXPECT_EQ(cal().GetButton(c.nFirstOfMonth - 1).m_nKind, CCalBtn::kOtherMonth);
        EXPECT_EQ(cal().GetButton(c.nFirstOfMonth).m_nKind, CCalBtn::kShownMonth);
    }
}

TEST_F(CCalWndTest, TodayHasItsSunkenEdgeAlsoAmongTheGreyedDays)
{
    struct Case {
        COleDateTime today;
        int nYear, nMonth;
    };
    const Case cases[] = {
        {Day(2010, 7, 30), 2010, 8},   // leading
        {Day(2010, 7, 3), 2010, 6},    // trailing
        {Day(2010, 8, 18), 2010, 8},   // in the month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.Format("%Y-%m-%d").GetString());
        // Today is moved before Show, so the month that Show fills in is marked against the new
        // day.
        cal().today = c.today;
        // The 1st is selected, which is today in none of the cases, so the edge found below comes
        // from being today and not from the selection.
        Show(c.nYear, c.nMonth, 1);
        const int i = IndexOf(c.today);
        ASSERT_GE(i, 0);
        EXPECT_EQ(cal().GetButton(i).m_nKind, CCalBtn::kToday);
        auto shot = Shot("today.png");
        const RECT& rc = cal().GetButton(i).GetRect();
        // The edge's top-left in the shadow colour, its bottom-right light.
        const POINT tl = ScreenOf(cal().GetSafeHwnd(), POINT{rc.left + 1, rc.top});
        // The right and bottom of a RECT lie just outside it, so bottom - 1 is the last row and
        // right - 2 is one pixel in from the last column.
        const POINT br = ScreenOf(cal().GetSafeHwnd(), POINT{rc.right - 2, rc.bottom - 1});
        EXPECT_EQ(shot->At(tl.x, tl.y), ::GetSysColor(COLOR_3DSHADOW));
        EXPECT_EQ(shot->At(br.x, br.y), ::GetSysColor(COLOR_3DHILIGHT));
        // A plain day next to it has none.
        const RECT& other = cal().GetButton(i == 0 ? 1 : i - 1).GetRect();
        const POINT plain = ScreenOf(cal().GetSafeHwnd(), POINT{other.left + 1, other.top});
        EXPECT_EQ(shot->At(plain.x, plain.y), ::GetSysColor(COLOR_BTNFACE));
    }
}

TEST_F(CCalWndTest, AGreyedDayOfTheNextMonthIsPickedAndShowsItsMonth)
{
    Show(2010, 6, 15);
    // 1 July 2010 among June's trailing days.
    const int i = IndexOf(Day(2010, 7, 1));
    // June 2010 starts at button 2 and has 30 days, so 1 July is at button 32.
    ASSERT_GE(i, 0);
    Click(ButtonCentre(i));
    ASSERT_EQ(dialog_->picks.size(), 1u);
    // The message carries the calendar's control id and not the date, so the dialog has to ask the
    // window for the day.
    EXPECT_EQ(dialog_->picks[0], kCalendarId);
    EXPECT_EQ(dialog_->readDates[0], Day(2010, 7, 1));
    EXPECT_EQ(cal().GetMonth(), 7);
    EXPECT_EQ(MonthBoxText(), "Jul");
    ASSERT_NE(cal().GetSelectedButton(), nullptr);
    EXPECT_EQ(cal().GetSelectedButton()->m_date, Day(2010, 7, 1));
    EXPECT_TRUE(cal().GetSelectedButton()->m_bSelected);

    // A release outside every day posts nothing, and the selected day
    // stays shown.
    const POINT outside = ScreenOf(cal().GetSafeHwnd(), POINT{5, 30});
    Click(outside);
    EXPECT_EQ(dialog_->picks.size(), 1u);
    EXPECT_EQ(cal().GetSelectedDate(), Day(2010, 7, 1));
    ASSERT_NE(cal().GetSelectedButton(), nullptr);
    EXPECT_TRUE(cal().GetSelectedButton()->m_bSelected);

    // Today among the greyed days shows its month too.
    cal().today = Day(2010, 8, 2);
    Show(2010, 7, 15);
    const int t = IndexOf(Day(2010, 8, 2));
    ASSERT_GE(t, 0);
    // The kind is kToday and not kOtherMonth, so the change of month below cannot depend on the
    // kind alone; the day's own month has to count.
    ASSERT_EQ(cal().GetButton(t).m_nKind, CCalBtn::kToday);
    Click(ButtonCentre(t));
    EXPECT_EQ(dialog_->picks.size(), 2u);
    EXPECT_EQ(cal().GetMonth(), 8);
    EXPECT_EQ(MonthBoxText(), "Aug");
    // August 2010 starts on a Sunday, so its view opens with the whole week from 25 July.
    EXPECT_EQ(cal().GetButton(0).m_date, Day(2010, 7, 25));
}

TEST_F(CCalWndTest, TheYearSpinStopsAtTheBoundsMonths)
{
    struct Case {
        int nYear, nMonth;
        bool bUp;
        COleDateTime shown;
        const char* month;
        const char* year;
    };
    // Browsing normally lands on the 1st of the month, but a step past a bound lands on the bound
    // itself. November 1901 less a year is before December 1900 and becomes 1 December 1900; June
    // 2199 plus a year is past January 2200 and becomes 31 January 2200.
    const Case cases[] = {
        {1901, 11, false, Day(1900, 12, 1), "Dec", "1900"},
        {1901, 3, false, Day(1900, 12, 1), "Dec", "1900"},
        {2199, 6, true, Day(2200, 1, 31), "Jan", "2200"},
        {2010, 6, true, Day(2011, 6, 1), "Jun", "2011"},
        {2010, 6, false, Day(2009, 6, 1), "Jun", "2009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nYear) + "-" + std::to_string(c.nMonth));
        Show(c.nYear, c.nMonth, 10);
        ClickSpin(cal().GetYearSpin(), c.bUp);
        EXPECT_EQ(cal().GetShownDate(), c.shown);
        EXPECT_EQ(MonthBoxText(), c.month);
        EXPECT_EQ(YearBoxText(), c.year);
        // The list is not cleared between cases, so this also covers the earlier ones: neither
        // Show nor the year spin may post a pick.
        EXPECT_TRUE(dialog_->picks.empty());
    }
}

TEST_F(CCalWndTest, APickBeforeTheEarliestDayShowsTheEarliestDaySelectedAndPostsNothing)
{
    Show(1900, 12, 10);
    // December 1900 starts on a Saturday, so six November days lead it and button 0 lies before
    // the earliest day allowed.
    ASSERT_EQ(cal().GetButton(0).m_date, Day(1900, 11, 25));
    Click(ButtonCentre(0));
    EXPECT_EQ(cal().GetSelectedDate(), Day(1900, 12, 1));
    // The selection does move, from the 10th to the 1st, but no message tells the dialog. It
    // learns of the change when it next reads the date.
    EXPECT_TRUE(dialog_->picks.empty());
    EXPECT_EQ(MonthBoxText(), "Dec");
    // The day the dialog would read is the one shown selected.
    ASSERT_NE(cal().GetSelectedButton(), nullptr);
    EXPECT_EQ(cal().GetSelectedButton()->m_date, Day(1900, 12, 1));
    EXPECT_TRUE(cal().GetSelectedButton()->m_bSelected);
    // Counts over all the buttons, so a mark left on 10 December, selected before the click, would
    // show up.
    int nSelected = 0;
    for (int i = 0; i < CCalWnd::kDayButtons; ++i)
        nSelected += cal().GetButton(i).m_bSelected ? 1 : 0;
    EXPECT_EQ(nSelected, 1);
}

TEST_F(CCalWndTest, TheWeekSpinMovesBySevenDaysAndTheMonthBoxFollows)
{
    Show(2010, 6, 15);
    const COleDateTime first = cal().GetButton(0).m_date;
    // Up is the lower end of the spin's default range: a week back.
    ClickSpin(cal().GetWeekSpin(), true);
    // The step starts from the shown date, which is 1 June and not the selected 15th: seven days
    // back is 25 May. The first button goes from 30 May to 23 May with it.
    EXPECT_EQ(cal().GetShownDate(), Day(2010, 5, 25));
    EXPECT_EQ(MonthBoxText(), "May");
    EXPECT_EQ(cal().GetButton(0).m_date, Day(2010, 5, 23));
    // Two weeks forward after one back leave the view one week past the start, at 8 June.
    ClickSpin(cal().GetWeekSpin(), false);
    ClickSpin(cal().GetWeekSpin(), false);
    EXPECT_EQ(cal().GetShownDate(), Day(2010, 6, 8));
    EXPECT_EQ(MonthBoxText(), "Jun");
    EXPECT_EQ(cal().GetButton(0).m_date, first + COleDateTimeSpan(7, 0, 0, 0));
    EXPECT_TRUE(dialog_->picks.empty());
}

TEST_F(CCalWndTest, ADayWithATextShowsItsMarkerAndTheTextCutTo79Characters)
{
    Show(2010, 6, 15);
    // With "Ride " in front the text has 105 characters, so the cut to 79 leaves the five and 74
    // of the x's.
    const std::string longText(100, 'x');
    cal().SetDateText(Day(2010, 6, 9), (std::string("Ride ") + longText).c_str());
    const int i = IndexOf(Day(2010, 6, 9));
    ASSERT_GE(i, 0);
    auto shot = Shot("marker.png");
    const RECT& rc = cal().GetButton(i).GetRect();
    // The marker is looked for at the middle of the day's top edge, one pixel down. The next day's
    // button, which has no text, serves as the comparison at the same spot.
    const POINT marker = ScreenOf(cal().GetSafeHwnd(), POINT{(rc.left + rc.right) / 2, rc.top + 1});
    EXPECT_EQ(shot->At(marker.x, marker.y), ::GetSysColor(COLOR_HIGHLIGHT));
    const RECT& plainRc = cal().GetButton(i + 1).GetRect();
    const POINT plain = ScreenOf(cal().GetSafeHwnd(), POINT{(plainRc.left + plainRc.right) / 2, plainRc.top + 1});
    EXPECT_NE(shot->At(plain.x, plain.y), ::GetSysColor(COLOR_HIGHLIGHT));

    // Resting on it shows the tip.
    CHeadlessDisplay::MoveTo(ButtonCentre(i));
    Pump();
    // Long enough for the tip's initial delay to run out while the pointer rests.
    Advance(600);
    const HWND tip = CWnd::GetThreadToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(::IsWindowVisible(tip));
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ASSERT_TRUE(::SendMessage(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)) != 0);
    // The buffer is larger than the 79 characters expected, so the cut cannot come from reading
    // the text back.
    char text[200] = {};
    ti.lpszText = text;
    ::SendMessage(tip, TTM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(std::string(text), (std::string("Ride ") + longText).substr(0, 79));
    Shot("tooltip.png");

    // The wide request gets the same.
    NMTTDISPINFOW wide{};
    wide.hdr.hwndFrom = tip;
    wide.hdr.code = TTN_NEEDTEXTW;
    // The request holds no date or button index, so the answer depends on the pointer, which still
    // rests on 9 June. The structure's own text field has room for 80 characters, which is 79 and
    // the terminator. The result 1 means that the request was answered.
    EXPECT_EQ(cal().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide)), 1);
    EXPECT_EQ(std::wstring(wide.szText).size(), 79u);
    EXPECT_EQ(wide.szText[0], L'R');

    // A day without a text has an empty tip: none shows.
    CHeadlessDisplay::MoveTo(ButtonCentre(i + 1));
    Pump();
    Advance(600);
    EXPECT_FALSE(::IsWindowVisible(tip));
    // Off the days: no tip at all.
    NMTTDISPINFOA ansi{};
    ansi.hdr.code = TTN_NEEDTEXTA;
    CHeadlessDisplay::MoveTo(ScreenOf(cal().GetSafeHwnd(), POINT{5, 30}));
    Pump();
    // With the pointer off the days the request is left unanswered and returns 0, unlike the 1 it
    // gave over a day.
    EXPECT_EQ(cal().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ansi)), 0);
}

TEST_F(CCalWndTest, CommandsShowTheSelectedTheCurrentAndTheInitialMonth)
{
    struct Case {
        UINT nCommand;
        COleDateTime selected;
        COleDateTime shown;
    };
    // Given 9 June 2010, then 1 July picked; today 5 March 2010.
    const Case cases[] = {
        {CCalWnd::kShowSelectedMonth, Day(2010, 7, 1), Day(2010, 7, 1)},
        {CCalWnd::kShowCurrentMonth, Day(2010, 7, 1), Day(2010, 3, 1)},
        {CCalWnd::kRestoreInitialDate, Day(2010, 6, 9), Day(2010, 6, 1)},
    };
    // Today lies in a third month, March, so the current, selected and initial months cannot be
    // mistaken for one another.
    cal().today = Day(2010, 3, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        // The day set here becomes the initial date. The click that follows changes the selection
        // but not that date, so kRestoreInitialDate comes back to 9 June.
        Show(2010, 6, 9);
        Click(ButtonCentre(IndexOf(Day(2010, 7, 1))));
        ASSERT_EQ(cal().GetSelectedDate(), Day(2010, 7, 1));
        ClickSpin(cal().GetYearSpin(), false);   // browsed to July 2009
        ASSERT_EQ(cal().GetYear(), 2009);
        cal().SendMessage(WM_COMMAND, MAKEWPARAM(c.nCommand, 0), 0);
        // Going to the current month changes the view alone: 1 July stays selected while March is
        // shown. Restoring changes both.
        EXPECT_EQ(cal().GetSelectedDate(), c.selected);
        EXPECT_EQ(cal().GetShownDate(), c.shown);
        EXPECT_EQ(cal().GetMonth(), c.shown.GetMonth());
        EXPECT_EQ(cal().GetYear(), 2010);
    }
}

TEST_F(CCalWndTest, DateTextsGoThroughAnArchiveAndAreAddedOnLoading)
{
    Show(2010, 6, 15);
    cal().SetDateText(Day(2010, 6, 9), "Long ride");
    // Stored with a time of 18:30 and found again by midnight of the same day, so the time does
    // not matter for the lookup.
    cal().SetDateText(COleDateTime(2010, 6, 21, 18, 30, 0), "Race");
    EXPECT_EQ(cal().GetDateText(Day(2010, 6, 21)), "Race");
    CMemFile file;
    {
        // The archive is closed at the end of the block, which writes its buffer out. The length
        // of the file is right only after that.
        CArchive ar(&file, CArchive::store);
        cal().SerializeDateTexts(ar);
    }
    // The count (a word), then 8 + 4 bytes and the text per day.
    EXPECT_EQ(file.GetLength(), 2u + 2u * (8u + 4u) + (1u + 9u) + (1u + 4u));
    // Being local, this window is destroyed before TearDown deletes the dialog that is its parent.
    CTodayCalWnd other;
    ASSERT_TRUE(other.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{10, 200, 20, 210}, dialog_.get(), 77));
    other.SetSelectedDate(Day(2010, 6, 1));
    // Set before loading, so finding it afterwards shows that loading adds to the texts and does
    // not replace them.
    other.SetDateText(Day(2010, 6, 2), "Rest");
    // Writing left the file's position at the end, and loading has to start at the front.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        other.SerializeDateTexts(ar);
    }
    EXPECT_EQ(other.GetDateText(Day(2010, 6, 9)), "Long ride");
    EXPECT_EQ(other.GetDateText(Day(2010, 6, 21)), "Race");
    EXPECT_EQ(other.GetDateText(Day(2010, 6, 2)), "Rest");
    // The window already shows June when the texts are loaded, so loading itself has to bring the
    // tips of the visible buttons up to date.
    for (int i = 0; i < CCalWnd::kDayButtons; ++i) {
        if (other.GetButton(i).m_date == Day(2010, 6, 9)) {
            EXPECT_EQ(other.GetButton(i).m_strTip, "Long ride");
        }
    }
}

TEST_F(CCalWndTest, OnFifteenJune2026AYearUpAndDayThreePickThirdJune2027)
{
    cal().today = Day(2026, 6, 15);
    Show(2026, 6, 15);
    EXPECT_EQ(MonthBoxText(), "Jun");
    EXPECT_EQ(YearBoxText(), "2026");
    Shot("june2026.png");
    ClickSpin(cal().GetYearSpin(), true);
    EXPECT_EQ(MonthBoxText(), "Jun");
    EXPECT_EQ(YearBoxText(), "2027");
    // June 2027 starts on a Tuesday, at button 2, so the 3rd is at button 4.
    const int i = IndexOf(Day(2027, 6, 3));
    ASSERT_GE(i, 0);
    Click(ButtonCentre(i));
    // Exactly one pick: the step of the year spin before it posted nothing.
    ASSERT_EQ(dialog_->picks.size(), 1u);
    EXPECT_EQ(dialog_->readDates[0], Day(2027, 6, 3));
    EXPECT_EQ(cal().GetMonth(), 6);
    EXPECT_EQ(cal().GetYear(), 2027);
    // The text is set while its month is already on the screen, with no further Show before the
    // pointer rests on the day.
    cal().SetDateText(Day(2027, 6, 10), "Hill intervals, 6 x 4 min");
    CHeadlessDisplay::MoveTo(ButtonCentre(IndexOf(Day(2027, 6, 10))));
    Pump();
    Advance(600);
    Shot("june2027_tip.png");
}

}  // namespace
