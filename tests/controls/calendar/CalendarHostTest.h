#pragma once
// The compact calendar in the dashboard host on the headless display:
// made through the registries, driven by injected pointer input with the
// program's PreTranslateMessage walk and the manual message clock, and
// watched by a host that logs what reaches it.

#include "controls/base/ControlMessages.h"
#include "controls/calendar/CMorvexCalendar.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace testsupport {

class CalendarHostTest : public SpyControlHostTest {
protected:
    static constexpr RECT kCalendarRect{20, 20, 240, 200};

    CMorvexCalendar* AddCalendar(const RECT& rect = kCalendarRect)
    {
        auto* pCalendar = dynamic_cast<CMorvexCalendar*>(Add(CMorvexCalendar::kTypeId, rect));
        EXPECT_NE(pCalendar, nullptr);
        Pump();
        spy_->log.clear();
        return pCalendar;
    }
    // The month view of the date, the date selected.
    static void ShowDate(CMorvexCalendar& calendar, int nYear, int nMonth, int nDay)
    {
        calendar.SetSelectedDate(COleDateTime(nYear, nMonth, nDay, 0, 0, 0));
        calendar.SyncToDate();
        calendar.SetView(CMorvexCalendar::kMonthView);
    }

    // Host client points of a calendar's parts.
    static POINT Origin(const CMorvexCalendar& calendar)
    {
        const CCalendarLayoutParams& layout = calendar.GetLayoutParams();
        return POINT{layout.m_rcWindow.left, layout.m_rcWindow.top};
    }
    static POINT CellCentre(const CMorvexCalendar& calendar, const CMCalendarGrid& grid, int nRow, int nColumn)
    {
        const Gdiplus::RectF& rc = grid.GetCell(nRow, nColumn).m_rcCell;
        const POINT o = Origin(calendar);
        return POINT{o.x + static_cast<LONG>(std::floor(rc.X + rc.Width / 2)),
                     o.y + static_cast<LONG>(std::floor(rc.Y + rc.Height / 2))};
    }
    static POINT HitCentre(const CMorvexCalendar& calendar, const RECT& hit)
    {
        const POINT o = Origin(calendar);
        return POINT{o.x + (hit.left + hit.right) / 2, o.y + (hit.top + hit.bottom) / 2};
    }
    static POINT TitleCentre(const CMorvexCalendar& calendar, int nView)
    {
        return HitCentre(calendar, calendar.GetGrid(nView).GetTitleHitRect());
    }
    static POINT ArrowCentre(const CMorvexCalendar& calendar, int nView, int nArrow)
    {
        return HitCentre(calendar, calendar.GetGrid(nView).GetArrows()[static_cast<size_t>(nArrow)].hit);
    }

    // A click with time around it, so that none is a double click.
    void ClickAt(POINT client)
    {
        PressAt(client);
        ReleaseAt(client);
        Advance(1000);
    }

    std::vector<CSpyHostWnd::Logged> Picks() const { return spy_->Of(WM_CAL_CELL_CLICKED); }
};

}  // namespace testsupport
