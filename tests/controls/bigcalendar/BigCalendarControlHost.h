#pragma once
// The session and training calendars in the dashboard host on the headless
// display, made on a given day: driven by injected pointer and key input
// with the program's PreTranslateMessage walk and the manual message clock,
// watched by a host that logs what reaches it.

#include "controls/base/ControlMessages.h"
#include "controls/bigcalendar/CMBigCalControl.h"
#include "platform/base/KernelObject.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bigcaltest {

class CalendarControlTest : public testsupport::SpyControlHostTest {
protected:
    static constexpr RECT kCalendarRect{10, 10, 650, 410};

    // A calendar made on that day, configured with its type's style and
    // placed in the host like a control of the registry.
    template <class Calendar>
    Calendar* AddCalendar(const COleDateTime& today, const RECT& rect = kCalendarRect, BOOL bSample = FALSE)
    {
        auto* pCalendar = new Calendar();
        pCalendar->SetToday(today);
        if (!pCalendar->CreateControlWindow(host_.get(), &rect)) {
            delete pCalendar;
            ADD_FAILURE() << "no window";
            return nullptr;
        }
        pCalendar->AttachConfiguration(nullptr, nullptr, nullptr, "", "", bSample);
        host_->AddControl(pCalendar, rect, TRUE);
        Pump();
        spy_->log.clear();
        return pCalendar;
    }

    // Host client point of a control point.
    static POINT ToHost(const CMBigCalControl& calendar, POINT point)
    {
        const RECT& window = calendar.GetLayoutParams().m_rcWindow;
        return POINT{window.left + point.x, window.top + point.y};
    }
    static POINT Centre(const CMBigCalControl& calendar, const Gdiplus::RectF& rc)
    {
        return ToHost(calendar, POINT{static_cast<LONG>(std::floor(rc.X + rc.Width / 2)),
                                      static_cast<LONG>(std::floor(rc.Y + rc.Height / 2))});
    }
    static POINT HitCentre(const CMBigCalControl& calendar, const RECT& hit)
    {
        return ToHost(calendar, POINT{(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2});
    }
    static POINT ArrowCentre(const CMBigCalControl& calendar, int nView, int nArrow)
    {
        return HitCentre(calendar, calendar.GetViewGrid(nView).GetArrow(nArrow).hit);
    }
    // The day's cell in a card of a month view (none: a null pointer).
    static const CMBigCalBtn* DayCell(const CMBigCalMonthsView& view, const COleDateTime& day)
    {
        for (int k = 0; k < view.GetCardCount(); ++k) {
            const CMBigCalMonthCard& card = view.GetCard(k);
            if (card.GetMonth() != day.GetMonth() || card.GetYear() != day.GetYear())
                continue;
            const int i = card.GetWeekdayOffset() + day.GetDay() - 1;
            return &card.GetCell(1 + i / 7, i % 7);
        }
        return nullptr;
    }
    POINT DayCentre(const CMBigCalControl& calendar, const CMBigCalMonthsView& view, const COleDateTime& day)
    {
        const CMBigCalBtn* pCell = DayCell(view, day);
        EXPECT_NE(pCell, nullptr);
        return pCell != nullptr ? Centre(calendar, pCell->m_rcCell) : POINT{0, 0};
    }

    // A click with time around it, so that none is a double click.
    void ClickAt(POINT client)
    {
        MoveTo(client);
        PressAt(client);
        ReleaseAt(client);
        Advance(1000);
    }
    void KeyF7(CMBigCalControl& calendar)
    {
        calendar.SetFocus();
        Pump();
        CHeadlessDisplay::PressKey(VK_F7);
        Pump();
    }
    // Whether the calendar's timer of that id is due now (looked at, not taken).
    static bool TimerDue(const CMBigCalControl& calendar, UINT_PTR nId)
    {
        const HWND hCalendar = calendar.GetSafeHwnd();
        MSG msg{};
        const bool bDue = user::detail::TakeDueTimer(
            GetCurrentThreadId(), [hCalendar](HWND h) { return h == hCalendar; }, false, &msg);
        return bDue && msg.wParam == nId;
    }
    // A month arrow held in view 1, then the weeks view shown: the arrow's
    // tick comes once more and is its last.
    template <class Switch>
    void ExpectMonthTimerEndsInWeeks(CMBigCalControl& calendar, Switch toWeeks)
    {
        const POINT arrow = ArrowCentre(calendar, 1, CMBigCalView::kStepForward);
        MoveTo(arrow);
        PressAt(arrow);
        toWeeks();
        ASSERT_EQ(calendar.GetView(), 3);
        const COleDateTime twelve = calendar.GetTwelveMonths().GetPeriodStart();
        const COleDateTime weeks = calendar.GetWeeks().GetShownDate();
        user::AdvanceMessageClock(400);
        EXPECT_TRUE(TimerDue(calendar, CMBigCalMonthsView::kTimerStepForward));
        user::PumpMessagesUntilIdle();
        user::AdvanceMessageClock(400);
        EXPECT_FALSE(TimerDue(calendar, CMBigCalMonthsView::kTimerStepForward));
        Advance(2000);
        EXPECT_EQ(calendar.GetTwelveMonths().GetPeriodStart(), twelve);
        EXPECT_EQ(calendar.GetWeeks().GetShownDate(), weeks);
        ReleaseAt(arrow);
    }
    static COleDateTime Day(int y, int m, int d) { return COleDateTime(y, m, d, 0, 0, 0); }
};

}  // namespace bigcaltest
