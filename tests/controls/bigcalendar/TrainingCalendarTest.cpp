// The training calendar in the dashboard host over a rider's files on a
// copy of the staged personals database: where its views open on the day
// it is configured, a day of one file handed on, a day of several files
// opening the file menu of their times (marked while open, picked, closed
// by clicks elsewhere and a middle click, kept inside the parent), what
// takes no clicks, a press dragged or not, the side panel's years posting
// nothing, a month arrow's timer ending in the weeks view, messages passed
// up and the design preview's person.

#include "config/CurrentSubdevice.h"
#include "controls/bigcalendar/CMorvexBigCalendar.h"
#include "controls/bigcalendar/CMorvexTrainingCalendar.h"
#include "controls/bigcalendar/CTrainingCalLayoutParams.h"
#include "controls/menu/CMorvexMenu.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "model/MorvexGlobals.h"
#include "tests/controls/bigcalendar/BigCalendarControlHost.h"
#include "tests/db/SystemDatabasesFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bigcaltest::CalendarControlTest;

// Drives the training calendar through real mouse and key messages and checks its state together
// with the messages that reach the host's spy. The fixture opens the databases, inserts a fixed
// set of files for this rider and one for the sample person, and only then lets a test create the
// calendar through Add. A click goes from a cell's rectangle to a host point, through the message
// queue and into spy_->log, which Add empties so that a test sees just what it caused itself. The
// twelve months shown first run from June 2025 to May 2026, and the dates of the files are chosen
// to fall inside them.
constexpr LONG kRider = 77;

// Two gradients are the same when they have equal stops in the same order. The counts are compared
// first, so that one index is valid for both in the loop.
bool SameGradient(const CColorGradient& a, const CColorGradient& b)
{
    if (a.GetStopCount() != b.GetStopCount())
        return false;
    for (INT_PTR i = 0; i < a.GetStopCount(); ++i) {
        if (a.GetStopColor(i) != b.GetStopColor(i) || a.GetStopPosition(i) != b.GetStopPosition(i))
            return false;
    }
    return true;
}

COleDateTime At(int y, int m, int d, int h, int min)
{
    return COleDateTime(y, m, d, h, min, 0);
}

class TrainingCalendarTest : public CalendarControlTest {
protected:
    // The order matters: the databases are opened before anything reads or fills them, and the
    // subdevice's type is read before the first AddFile, which writes it into each row. The files
    // are in place before a calendar exists to load them.
    void SetUp() override
    {
        m_databases.Open();
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // missing table.
        ASSERT_NE(g_pMPE_FLsSet, nullptr);
        // The id is a global that GetCurrentSubdeviceType goes by, so it is set first; TearDown
        // puts it back to -1 for the tests that follow.
        CurrentSubdeviceId = 28;
        m_strSubdevice = GetCurrentSubdeviceType();
        CalendarControlTest::SetUp();
        // Three sessions on 12 May 2026, entered out of time order.
        AddFile(11, kRider, "FILETYPE_PFL", At(2026, 5, 12, 18, 30));
        AddFile(12, kRider, "FILETYPE_RFL", At(2026, 5, 12, 7, 15));
        AddFile(13, kRider, "FILETYPE_PFL", At(2026, 5, 12, 12, 0));
        // The only file of its day, which makes 5 May the case where a click hands the file on
        // without a menu.
        AddFile(21, kRider, "FILETYPE_PFL", At(2026, 5, 5, 9, 0));
        // 31 May is the last day of the last card, used where the menu has no room to the right or
        // below.
        AddFile(31, kRider, "FILETYPE_PFL", At(2026, 5, 31, 8, 0));
        AddFile(32, kRider, "FILETYPE_PFL", At(2026, 5, 31, 9, 0));
        AddFile(33, kRider, "FILETYPE_RFL", At(2026, 5, 31, 10, 0));
        // Two files in the first month of the period. The big-months and weeks views start at June
        // 2025 when they are switched to, so this is a day of several files they have in sight.
        AddFile(61, kRider, "FILETYPE_PFL", At(2025, 6, 10, 8, 0));
        AddFile(62, kRider, "FILETYPE_RFL", At(2025, 6, 10, 17, 0));
        // Belongs to another person, so it may appear in the design preview and not among the
        // rider's files.
        AddFile(41, CMorvexTrainingCalendar::kSamplePersonId, "FILETYPE_PFL", At(2026, 5, 7, 9, 0));
    }
    // Undoes SetUp in reverse: the base fixture is torn down while the databases are still open,
    // and they are closed last.
    void TearDown() override
    {
        CalendarControlTest::TearDown();
        CurrentSubdeviceId = -1;
        m_databases.Close();
    }
    // Writes the row straight into the table through the set's own database, past the calendar.
    // The values are bound in the order of ?1 to ?5, so the two lists have to be kept in step.
    void AddFile(LONG nId, LONG nPerson, const char* type, const COleDateTime& date)
    {
        g_pMPE_FLsSet->m_pDatabase->Execute(
            "INSERT INTO [FLs] (ID, PersonID, FileType, Date, SubDeviceType) VALUES (?1, ?2, ?3, ?4, ?5)",
            {COleVariant(nId), COleVariant(nPerson), COleVariant(type), COleVariant(date), COleVariant(m_strSubdevice)});
    }
    // Creates the calendar as if configured on 20 May 2026 at 10:00, and gives it the rider unless
    // it is a design preview, which picks its own person. Returns null if the calendar could not
    // be made, so callers assert on it first.
    CMorvexTrainingCalendar* Add(const RECT& rect = kCalendarRect, BOOL bSample = FALSE)
    {
        auto* pCalendar = AddCalendar<CMorvexTrainingCalendar>(At(2026, 5, 20, 10, 0), rect, bSample);
        if (pCalendar != nullptr && !bSample)
            pCalendar->SetPersonId(kRider);
        // Messages left over from the creation are delivered first and the log is emptied after
        // that. The other way round they would be counted as the test's own.
        Pump();
        spy_->log.clear();
        return pCalendar;
    }
    // Host client point of an item of the open file menu.
    POINT MenuItem(const CMorvexTrainingCalendar& calendar, int nIndex) const
    {
        // Three systems are added up: the item's hit rectangle is relative to the menu, the menu's
        // to the calendar, and ToHost adds the calendar's place. A menu at 100 with an item from 4
        // to 84 gives 144 before ToHost. Index 0 is the separator, so the files start at 1.
        const RECT& menu = calendar.GetFileMenuRect();
        const RECT& hit = calendar.GetFileMenu()->GetItem(nIndex)->m_rcHit;
        return ToHost(calendar, POINT{menu.left + (hit.left + hit.right) / 2, menu.top + (hit.top + hit.bottom) / 2});
    }
    // Card 11 is May 2026 only while the twelve-month view starts in June 2025, as it does after
    // Add.
    const CMBigCalMonthCard& MayCard(const CMorvexTrainingCalendar& calendar) const
    {
        return calendar.GetTwelveMonths().GetCard(11);
    }
    // The ids of the files handed on, which travel in the lParam of WM_TIMESLIDER_CHANGED. An
    // empty result means that no file was picked.
    std::vector<LPARAM> PickedFiles() const
    {
        std::vector<LPARAM> ids;
        for (const auto& logged : spy_->Of(WM_TIMESLIDER_CHANGED))
            ids.push_back(logged.lParam);
        return ids;
    }
    // Looks for any of the four messages in a row from WM_CAL_DATE_PICKED on, the ones by which a
    // calendar reports a date. The tests use it to show that this calendar keeps them to itself.
    bool AnyDatePosted() const
    {
        for (UINT n = 0; n < 4; ++n) {
            if (!spy_->Of(WM_CAL_DATE_PICKED + n).empty())
                return true;
        }
        return false;
    }

    StagedSystemDatabases m_databases;
    CString m_strSubdevice;
};

TEST_F(TrainingCalendarTest, ConfiguredOn20May2026ItsViewsOpenOnMay2026AndF7DoesNothing)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    // The twelve months end with the current one, so the period starts eleven months before May
    // 2026.
    EXPECT_EQ(pCalendar->GetTwelveMonths().GetPeriodStart(), Day(2025, 6, 1));
    EXPECT_EQ(pCalendar->GetTwelveMonths().GetLastMonth(), 5);
    EXPECT_EQ(pCalendar->GetTwelveMonths().GetLastYear(), 2026);
    // The big-months view opens on the current month itself, and the weeks view on Monday of the
    // current week, the 18th. Both hold only until SetView moves them to the start of the period
    // shown.
    EXPECT_EQ(pCalendar->GetBigMonths().GetPeriodStart(), Day(2026, 5, 1));
    EXPECT_EQ(pCalendar->GetWeeks().GetFirstShownDay(), Day(2026, 5, 18));
    EXPECT_EQ(pCalendar->GetTenYearGrid().GetTitle(), "2020-2029");
    ASSERT_NE(pCalendar->GetFileMenu(), nullptr);
    ASSERT_NE(pCalendar->GetContextMenu(), nullptr);
    EXPECT_TRUE(host_->GetMenuList().Contains(pCalendar->GetFileMenu()));
    // The pictures of the file types and of a day of several files.
    const CTrainingCalLayoutParams& layout = pCalendar->GetTrainingLayout();
    for (const char* type : {"FILETYPE_AFL", "FILETYPE_PFL", "FILETYPE_RFL"}) {
        ASSERT_NE(layout.GetFileTypeImage(type), nullptr) << type;
        EXPECT_EQ(layout.GetFileTypeImage(type)->GetWidth(), 16u) << type;
    }
    // An unknown type has no picture and gives null, which a caller has to expect.
    EXPECT_EQ(layout.GetFileTypeImage("FILETYPE_XYZ"), nullptr);
    ASSERT_NE(layout.GetDayFilesImage(), nullptr);
    EXPECT_EQ(layout.GetDayFilesWidth(), 14.0f);
    EXPECT_EQ(layout.GetDayFilesHeight(), 12.0f);

    // F7 leaves the twelve-month view, number 1, in place.
    KeyF7(*pCalendar);
    EXPECT_EQ(pCalendar->GetView(), 1);
}

TEST_F(TrainingCalendarTest, ADayOfOneFileHandsItOnAndOpensNoMenu)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    ClickAt(DayCentre(*pCalendar, pCalendar->GetTwelveMonths(), Day(2026, 5, 5)));
    const auto picked = spy_->Of(WM_TIMESLIDER_CHANGED);
    ASSERT_EQ(picked.size(), 1u);
    // The message names its sender in wParam and the file in lParam, so a host with several
    // calendars can tell them apart.
    EXPECT_EQ(picked[0].wParam, reinterpret_cast<WPARAM>(pCalendar));
    EXPECT_EQ(picked[0].lParam, 21);
    EXPECT_FALSE(pCalendar->IsFileMenuOpen());
    EXPECT_FALSE(AnyDatePosted());
}

TEST_F(TrainingCalendarTest, ADayOfThreeFilesOpensTheirMenuMarkedUntilTheSecondIsPicked)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    const COleDateTime may12 = Day(2026, 5, 12);
    const POINT day = DayCentre(*pCalendar, pCalendar->GetTwelveMonths(), may12);
    ClickAt(day);
    ASSERT_TRUE(pCalendar->IsFileMenuOpen());
    // The open menu holds the mouse, which is how clicks outside it still reach the calendar and
    // can close it.
    EXPECT_TRUE(pCalendar->IsCapturingMouse());
    EXPECT_TRUE(PickedFiles().empty());

    const CMorvexMenu& menu = *pCalendar->GetFileMenu();
    // The expected text is formatted with the same user locale as the caption, so the test doesn't
    // depend on the machine's date format. The times below are handled alike.
    EXPECT_EQ(menu.GetCaption(), may12.Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT));
    // A separator under the caption and one item for each of the three files.
    ASSERT_EQ(menu.GetItemCount(), 4);
    EXPECT_TRUE(menu.GetItem(0)->IsSeparator());
    const CTrainingCalLayoutParams& layout = pCalendar->GetTrainingLayout();
    ASSERT_NE(layout.GetFileTypeImage("FILETYPE_PFL"), nullptr);
    // The type is found in lower case too, so the lookup ignores case.
    ASSERT_NE(layout.GetFileTypeImage("filetype_rfl"), nullptr);
    struct Expected {
        int nId;
        COleDateTime time;
        const char* type;
    };
    // The items go by time of day. The rows were entered as 11, 12, 13 at 18:30, 7:15 and 12:00,
    // so the menu shows 12, 13, 11; order of id or of entry would fail.
    const Expected expected[] = {{12, At(2026, 5, 12, 7, 15), "FILETYPE_RFL"},
                                 {13, At(2026, 5, 12, 12, 0), "FILETYPE_PFL"},
                                 {11, At(2026, 5, 12, 18, 30), "FILETYPE_PFL"}};
    for (int i = 0; i < 3; ++i) {
        const CMorvexMenuItem& item = *menu.GetItem(i + 1);
        EXPECT_EQ(item.m_nValue, expected[i].nId) << i;
        EXPECT_EQ(item.m_nMessage, WM_TRAININGCAL_MENU_PICK) << i;
        EXPECT_EQ(item.m_strText, expected[i].time.Format(VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT)) << i;
        // Pointers are compared: the items show the layout's own pictures and not copies of them.
        EXPECT_EQ(item.m_pImage, layout.GetFileTypeImage(expected[i].type)) << i;
    }

    // The day is marked while its menu is open, and stays so when pointed at.
    const CMBigCalBtn* pCell = DayCell(pCalendar->GetTwelveMonths(), may12);
    ASSERT_NE(pCell, nullptr);
    EXPECT_TRUE(MayCard(*pCalendar).GetMenuCell().IsSet());
    // Pointing at the marked day makes it hot as well, and the mark is not lost to it.
    MoveTo(day);
    EXPECT_EQ(MayCard(*pCalendar).GetHotCell(), MayCard(*pCalendar).GetMenuCell());

    // Over the menu its items are highlighted, not the days under it.
    MoveTo(MenuItem(*pCalendar, 2));
    // Index 2 is the second file, the one of 12:00, as the separator takes index 0.
    EXPECT_EQ(menu.GetHotIndex(), 2);
    for (int k = 0; k < pCalendar->GetTwelveMonths().GetCardCount(); ++k)
        EXPECT_FALSE(pCalendar->GetTwelveMonths().GetCard(k).GetHotCell().IsSet()) << k;

    // Picking hands on file 13, then everything the menu had taken is given back: it closes, the
    // capture ends and the day loses its mark. No date is posted on top of the file.
    ClickAt(MenuItem(*pCalendar, 2));
    EXPECT_EQ(PickedFiles(), (std::vector<LPARAM>{13}));
    EXPECT_FALSE(pCalendar->IsFileMenuOpen());
    EXPECT_FALSE(pCalendar->IsCapturingMouse());
    EXPECT_FALSE(MayCard(*pCalendar).GetMenuCell().IsSet());
    EXPECT_FALSE(AnyDatePosted());
}

TEST_F(TrainingCalendarTest, TheMarkedDayIsDrawnInTheOpenLookWithTheHotFrameWhenPointedAt)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    const CBigCalLayoutParams& l = pCalendar->GetLayoutParams();
    using P = CBigCalLayoutParams;
    // Starts true so that the first case shows DayLook clearing it: none of these looks is the
    // normal one.
    bool bNormal = true;
    struct Case {
        bool bPressed, bHot, bMarked;
        const P::Look& fill;
        const P::Look& frame;
    };
    // Fill and frame are chosen apart. A marked day that is pointed at keeps the marked fill and
    // takes the hot frame; a pressed one takes both from the pressed look, whatever else applies.
    // The text colour goes with the fill.
    const Case cases[] = {
        {false, false, true, l.m_day[P::kMarked], l.m_day[P::kMarked]},
        {false, true, true, l.m_day[P::kMarked], l.m_day[P::kHot]},
        {false, true, false, l.m_day[P::kHot], l.m_day[P::kHot]},
        {true, true, true, l.m_day[P::kPressed], l.m_day[P::kPressed]},
    };
    for (const Case& c : cases) {
        const P::Look look = CMBigCalView::DayLook(l, true, c.bPressed, c.bHot, c.bMarked, l.m_day[P::kNormal], bNormal);
        EXPECT_TRUE(SameGradient(look.fill, c.fill.fill));
        EXPECT_TRUE(SameGradient(look.frame, c.frame.frame));
        EXPECT_EQ(look.text, c.fill.text);
        EXPECT_FALSE(bNormal);
    }
    // On the screen: the open look's interior where the day's file colour was.
    const COleDateTime may12 = Day(2026, 5, 12);
    const CMBigCalBtn* pCell = DayCell(pCalendar->GetTwelveMonths(), may12);
    ASSERT_NE(pCell, nullptr);
    // The point lies near the cell's lower left corner, a few pixels in from the edges, so that it
    // shows the fill and not the frame.
    const POINT probe = ToHost(*pCalendar, POINT{static_cast<LONG>(pCell->m_rcCell.X + 3),
                                                 static_cast<LONG>(pCell->m_rcCell.GetBottom() - 4)});
    // This picture has to be taken before the click, since opening the menu changes the fill at
    // this point.
    const COLORREF before = Render("training_day_files.png")->At(probe.x, probe.y);
    ClickAt(DayCentre(*pCalendar, pCalendar->GetTwelveMonths(), may12));
    ASSERT_TRUE(pCalendar->IsFileMenuOpen());
    const COLORREF marked = Render("training_day_marked.png")->At(probe.x, probe.y);
    EXPECT_FALSE(Near(before, marked, 8));
    // The stops keep red in the low byte, as a COLORREF does.
    const CColorGradient& open = l.m_day[P::kMarked].fill;
    // The fill is a gradient, so the pixel may be near either of its first two stops. The mask
    // drops the high byte, which a COLORREF doesn't use for colour.
    EXPECT_TRUE(Near(marked, open.GetStopColor(0) & 0xFFFFFF, 16) || Near(marked, open.GetStopColor(1) & 0xFFFFFF, 16))
        << std::hex << marked;
}

TEST_F(TrainingCalendarTest, AClickOutsideOrAMiddleClickClosesTheMenuWithoutANotification)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    const POINT day = DayCentre(*pCalendar, pCalendar->GetTwelveMonths(), Day(2026, 5, 12));
    // 3 March has no files, so the click that closes the menu can't pick a file or open another
    // menu by itself.
    const POINT empty = DayCentre(*pCalendar, pCalendar->GetTwelveMonths(), Day(2026, 3, 3));
    ClickAt(day);
    ASSERT_TRUE(pCalendar->IsFileMenuOpen());
    ClickAt(empty);
    EXPECT_FALSE(pCalendar->IsFileMenuOpen());
    EXPECT_FALSE(MayCard(*pCalendar).GetMenuCell().IsSet());

    ClickAt(day);
    ASSERT_TRUE(pCalendar->IsFileMenuOpen());
    // Sent directly to the display because ClickAt takes no button here; the points have to be
    // turned into screen coordinates first.
    CHeadlessDisplay::PressAt(Screen(host_->GetSafeHwnd(), empty), VK_MBUTTON);
    CHeadlessDisplay::ReleaseAt(Screen(host_->GetSafeHwnd(), empty), VK_MBUTTON);
    Pump();
    EXPECT_FALSE(pCalendar->IsFileMenuOpen());
    EXPECT_FALSE(pCalendar->IsCapturingMouse());
    // Checked once at the end, this covers both ways of closing.
    EXPECT_TRUE(PickedFiles().empty());
}

TEST_F(TrainingCalendarTest, AHotDayStaysHotOverTheTitleBandUntilThePointerReachesAnotherCard)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    const CMBigCalMonthsView& view = pCalendar->GetTwelveMonths();
    MoveTo(DayCentre(*pCalendar, view, Day(2026, 5, 12)));
    // A copy is kept, since the card's own hot cell is what the next moves may change.
    const CalendarCell hot = MayCard(*pCalendar).GetHotCell();
    ASSERT_TRUE(hot.IsSet());
    // The view's title band belongs to no card, and leaving the cards for it doesn't clear the hot
    // day. Only reaching a day in the card of March does.
    MoveTo(Centre(*pCalendar, view.GetTitleBand()));
    EXPECT_EQ(MayCard(*pCalendar).GetHotCell(), hot);
    MoveTo(DayCentre(*pCalendar, view, Day(2026, 3, 3)));
    EXPECT_FALSE(MayCard(*pCalendar).GetHotCell().IsSet());
}

TEST_F(TrainingCalendarTest, TheBigMonthsViewOpensTheMenuOfItsDayAndClearsItsMarkWhenClosed)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    pCalendar->SetView(2);
    const CMBigCalMonthsView& view = pCalendar->GetBigMonths();
    // SetView takes over the start of the twelve-month period, so the view is now at June 2025 and
    // no longer at May 2026, where it opened. Card 0 is therefore June.
    ASSERT_EQ(view.GetPeriodStart(), Day(2025, 6, 1));
    ClickAt(DayCentre(*pCalendar, view, Day(2025, 6, 10)));
    ASSERT_TRUE(pCalendar->IsFileMenuOpen());
    // The separator and the two files of 10 June.
    EXPECT_EQ(pCalendar->GetFileMenu()->GetItemCount(), 3);
    EXPECT_TRUE(view.GetCard(0).GetMenuCell().IsSet());
    const POINT elsewhere = DayCentre(*pCalendar, view, Day(2025, 6, 20));
    // Closing with the middle button has to clear the mark in the view that opened the menu, here
    // the big months.
    CHeadlessDisplay::PressAt(Screen(host_->GetSafeHwnd(), elsewhere), VK_MBUTTON);
    CHeadlessDisplay::ReleaseAt(Screen(host_->GetSafeHwnd(), elsewhere), VK_MBUTTON);
    Pump();
    EXPECT_FALSE(pCalendar->IsFileMenuOpen());
    EXPECT_FALSE(view.GetCard(0).GetMenuCell().IsSet());
}

TEST_F(TrainingCalendarTest, ADayInTheParentsBottomRightCornerOpensItsMenuAboveOrLeftOfIt)
{
    // The calendar reaches the host's bottom right corner; 31 May is the
    // last day of the last card there.
    CMorvexTrainingCalendar* pCalendar = Add(RECT{10, 10, 660, 460});
    ASSERT_NE(pCalendar, nullptr);
    const CMBigCalBtn* pCell = DayCell(pCalendar->GetTwelveMonths(), Day(2026, 5, 31));
    ASSERT_NE(pCell, nullptr);
    ClickAt(Centre(*pCalendar, pCell->m_rcCell));
    ASSERT_TRUE(pCalendar->IsFileMenuOpen());
    RECT menu{0, 0, 0, 0};
    // The window's rectangle comes in screen coordinates and is mapped to the host's, as two
    // points, before it is compared with the limits and the cell.
    pCalendar->GetFileMenu()->GetWindowRect(&menu);
    ::MapWindowPoints(nullptr, host_->GetSafeHwnd(), reinterpret_cast<POINT*>(&menu), 2);
    const POINT cellTopLeft = ToHost(*pCalendar, POINT{static_cast<LONG>(pCell->m_rcCell.X),
                                                       static_cast<LONG>(pCell->m_rcCell.Y)});
    // The menu has to lie within the host, from 0 to 660 across and 0 to 460 down.
    EXPECT_GE(menu.left, 0);
    EXPECT_GE(menu.top, 0);
    EXPECT_LE(menu.right, 660);
    EXPECT_LE(menu.bottom, 460);
    // It must also leave the clicked day uncovered, by ending above it or to its left.
    EXPECT_TRUE(menu.bottom <= cellTopLeft.y || menu.right <= cellTopLeft.x)
        << menu.left << "," << menu.top << " " << menu.right << "," << menu.bottom;
    // An empty rectangle at the origin would pass all the checks above, so the menu has to have a
    // width as well.
    EXPECT_GT(menu.right - menu.left, 0);
}

TEST_F(TrainingCalendarTest, DaysWithoutFilesMonthNamesWeekNumbersAndLabelsTakeNoClicks)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    const POINT empty = DayCentre(*pCalendar, pCalendar->GetTwelveMonths(), Day(2026, 3, 3));
    // The button is held here on purpose: a pressed cell would show only between press and
    // release.
    PressAt(empty);
    for (int k = 0; k < pCalendar->GetTwelveMonths().GetCardCount(); ++k)
        EXPECT_FALSE(pCalendar->GetTwelveMonths().GetCard(k).GetPressedCell().IsSet()) << k;
    ReleaseAt(empty);
    // Puts time between the presses, so that two of them can't be taken for a double click.
    Advance(1000);
    const POINT name = Centre(*pCalendar, MayCard(*pCalendar).GetTitleBand());
    MoveTo(name);
    PressAt(name);
    // In the session calendar's views a press on a month's name posts the month. Here the name
    // gets neither the pressed nor the hot look.
    EXPECT_FALSE(MayCard(*pCalendar).IsTitlePressed());
    EXPECT_FALSE(MayCard(*pCalendar).IsTitleHot());
    ReleaseAt(name);
    Advance(1000);

    pCalendar->SetView(3);
    const CMBigCalWeeksGrid& weeks = pCalendar->GetWeeks();
    // Row 0 holds the week numbers, so this is a click on a number and not on a day.
    ClickAt(Centre(*pCalendar, weeks.GetCell(0, 3).m_rcCell));
    ASSERT_GT(weeks.GetMonthLabelCount(), 0);
    ClickAt(Centre(*pCalendar, weeks.GetMonthLabel(0).m_rcCell));
    ASSERT_GT(weeks.GetYearLabelCount(), 0);
    ClickAt(Centre(*pCalendar, weeks.GetYearLabel(0).m_rcCell));
    // One check for the whole run: the empty day, the month's name, the week number and both kinds
    // of label have been clicked by now.
    EXPECT_FALSE(AnyDatePosted());
    EXPECT_TRUE(PickedFiles().empty());
    EXPECT_FALSE(pCalendar->IsFileMenuOpen());
}

TEST_F(TrainingCalendarTest, APressDraggedLessThanHalfAColumnOpensTheMenuAndAWholeColumnMovesTheWeeks)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    pCalendar->SetView(3);
    const CMBigCalWeeksGrid& weeks = pCalendar->GetWeeks();
    ASSERT_EQ(weeks.GetShownDate(), Day(2025, 6, 1));
    const CMBigCalBtn* pDay = nullptr;
    // Rows 1 to 7 are the weekdays and columns from 1 on the weeks; row 0 and column 0 are labels
    // and are left out. The outer loop ends once the day is found.
    for (int r = 1; r <= 7 && pDay == nullptr; ++r) {
        for (int c = 1; c <= CMBigCalWeeksGrid::kWeeks; ++c) {
            if (weeks.GetCell(r, c).m_date == Day(2025, 6, 10))
                pDay = &weeks.GetCell(r, c);
        }
    }
    ASSERT_NE(pDay, nullptr);
    ASSERT_EQ(pDay->m_files.GetSize(), 2);
    // The point is worked out before any drag, as a drag moves the weeks and puts other dates
    // under it.
    const POINT from = Centre(*pCalendar, pDay->m_rcCell);
    const LONG w = static_cast<LONG>(weeks.GetColumnWidth());
    // With at least 7 pixels, w / 2 - 2 is 1 or more, so the short drag below is a real movement
    // and not a click in place.
    ASSERT_GT(w, 6);

    MoveTo(from);
    PressAt(from);
    // Less than half a column rounds to no week at all, so the press still counts as a click and
    // its release opens the menu.
    MoveTo(POINT{from.x + w / 2 - 2, from.y});
    ReleaseAt(POINT{from.x + w / 2 - 2, from.y});
    EXPECT_TRUE(pCalendar->IsFileMenuOpen());
    EXPECT_TRUE(pCalendar->IsCapturingMouse());
    EXPECT_EQ(weeks.GetShownDate(), Day(2025, 6, 1));
    // The menu is closed by hand so that the second drag starts without one and without the mouse
    // captured.
    pCalendar->CloseFileMenu();
    Advance(1000);

    MoveTo(from);
    PressAt(from);
    // The pointer goes out in two moves, to half a column and then to a whole one. One column is
    // one week, so the date moves from 1 June to 8 June, and the release neither opens the menu
    // nor keeps the capture.
    MoveTo(POINT{from.x - w / 2, from.y});
    MoveTo(POINT{from.x - w, from.y});
    ReleaseAt(POINT{from.x - w, from.y});
    EXPECT_EQ(weeks.GetShownDate(), Day(2025, 6, 8));
    EXPECT_FALSE(pCalendar->IsFileMenuOpen());
    EXPECT_FALSE(pCalendar->IsCapturingMouse());
    EXPECT_TRUE(PickedFiles().empty());
}

TEST_F(TrainingCalendarTest, AYearOfThePanelSwitchesTheViewAndPostsNothing)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    // Moving the pointer over the strip is enough to show the panel; its years can be clicked only
    // after that.
    MoveTo(Centre(*pCalendar, pCalendar->GetTenYearGrid().GetToggleStrip()));
    ASSERT_TRUE(pCalendar->IsPanelShown());
    const CMBigCalBtn& year2024 = pCalendar->GetTenYearGrid().GetCell(2, 0);
    // Makes sure that the cell is 2024 before it is clicked, so a change in the grid's order fails
    // here and not further down.
    ASSERT_EQ(year2024.m_strText, "2024");
    ClickAt(Centre(*pCalendar, year2024.m_rcCell));
    // A picked year starts at its January, not at the month the view had before.
    EXPECT_EQ(pCalendar->GetTwelveMonths().GetPeriodStart(), Day(2024, 1, 1));
    EXPECT_FALSE(AnyDatePosted());
}

TEST_F(TrainingCalendarTest, AMonthArrowsTimerEndsAtItsNextTickOnceTheWeeksViewShows)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    // The shared check starts the arrow's timer and calls the lambda to change the view in the
    // middle of it. View 3, the weeks, has no use for a month timer.
    ExpectMonthTimerEndsInWeeks(*pCalendar, [&] { pCalendar->SetView(3); });
}

TEST_F(TrainingCalendarTest, MessagesForTheOwnerArePassedUpUnchanged)
{
    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    // The two messages carry different values, so a swap between them or a lost parameter would
    // show. They are posted and not sent, so Pump has to run before the log is read.
    pCalendar->PostMessage(WM_TRAININGCAL_PASS_UP, 5, 6);
    pCalendar->PostMessage(WM_TRAININGCAL_PASS_UP + 1, 7, 8);
    Pump();
    const auto first = spy_->Of(WM_TRAININGCAL_PASS_UP);
    const auto second = spy_->Of(WM_TRAININGCAL_PASS_UP + 1);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].wParam, 5u);
    EXPECT_EQ(first[0].lParam, 6);
    EXPECT_EQ(second[0].wParam, 7u);
    EXPECT_EQ(second[0].lParam, 8);
}

TEST_F(TrainingCalendarTest, TheDesignPreviewShowsTheSamplePersonsFiles)
{
    // With the sample flag set, Add leaves the person alone, so the id checked next is the
    // calendar's own choice.
    CMorvexTrainingCalendar* pCalendar = Add(kCalendarRect, TRUE);
    ASSERT_NE(pCalendar, nullptr);
    EXPECT_EQ(pCalendar->GetPersonId(), CMorvexTrainingCalendar::kSamplePersonId);
    const CMBigCalBtn* pCell = DayCell(pCalendar->GetTwelveMonths(), Day(2026, 5, 7));
    ASSERT_NE(pCell, nullptr);
    ASSERT_EQ(pCell->m_files.GetSize(), 1);
    EXPECT_EQ(pCell->m_files.GetAt(0).m_nId, 41);
    // The rider has three files on this day, and none of them may show up for the sample person.
    EXPECT_EQ(DayCell(pCalendar->GetTwelveMonths(), Day(2026, 5, 12))->m_files.GetSize(), 0);
}

}  // namespace

namespace {

// What a rider sees, written for looking at: both calendars over the rider
// with three sessions on 12 May 2026, the side panel collapsed and shown,
// and the file menu of 12 May open, then picked.
TEST_F(TrainingCalendarTest, SeenByARiderBothCalendarsWithThePanelAndTheFileMenu)
{
    // The session calendar gets the same day and rider as the training calendar below, so that the
    // pictures of the two can be compared.
    auto* pSession = AddCalendar<CMorvexBigCalendar>(At(2026, 5, 20, 10, 0));
    ASSERT_NE(pSession, nullptr);
    pSession->SetPersonId(kRider);
    Paint();
    Screenshot("bigcalendar_collapsed.png");
    MoveTo(Centre(*pSession, pSession->GetTenYearGrid().GetToggleStrip()));
    Paint();
    Screenshot("bigcalendar_panel.png");
    // The first calendar is taken out and the queue emptied before the second is added, so only
    // one is in the host at a time. pSession is not used after this.
    host_->RemoveAll();
    Pump();

    CMorvexTrainingCalendar* pCalendar = Add();
    ASSERT_NE(pCalendar, nullptr);
    Paint();
    Screenshot("trainingcalendar_collapsed.png");
    MoveTo(Centre(*pCalendar, pCalendar->GetTenYearGrid().GetToggleStrip()));
    // Each picture is preceded by a Paint, so that it shows the state just reached. The pictures
    // are not compared with anything; the assertions between them only make sure that the steps
    // took effect.
    Paint();
    Screenshot("trainingcalendar_panel.png");
    ClickAt(DayCentre(*pCalendar, pCalendar->GetTwelveMonths(), Day(2026, 5, 12)));
    ASSERT_TRUE(pCalendar->IsFileMenuOpen());
    ASSERT_EQ(pCalendar->GetFileMenu()->GetItemCount(), 4);
    // Pointing at the second file puts its highlight into the picture before it is picked.
    MoveTo(MenuItem(*pCalendar, 2));
    Paint();
    Screenshot("trainingcalendar_filemenu.png");
    ClickAt(MenuItem(*pCalendar, 2));
    Paint();
    Screenshot("trainingcalendar_picked.png");
    // The log holds only this pick, as Add emptied it after the session calendar was gone.
    EXPECT_EQ(PickedFiles(), (std::vector<LPARAM>{13}));
    EXPECT_FALSE(pCalendar->IsFileMenuOpen());
    pCalendar->SetView(2);
    Paint();
    Screenshot("trainingcalendar_bigmonths.png");
    pCalendar->SetView(3);
    Paint();
    Screenshot("trainingcalendar_weeks.png");
}

}  // namespace
