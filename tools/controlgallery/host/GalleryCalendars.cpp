#include "tools/controlgallery/host/GalleryCalendars.h"

#include "controls/calendar/CMorvexCalendar.h"

namespace {

const COleDateTime kShownDate(2026, 6, 15, 0, 0, 0);

template <int View>
std::unique_ptr<CObject> CalendarView(CMorvexControl& control)
{
    if (auto* pCalendar = dynamic_cast<CMorvexCalendar*>(&control)) {
        pCalendar->SetSelectedDate(kShownDate);
        pCalendar->SyncToDate();
        pCalendar->SetView(View);
    }
    return nullptr;
}

const GalleryScene kCalendarScenes[] = {
    {"month_x1", 1, FALSE, CalendarView<CMorvexCalendar::kMonthView>},
    {"year_x1", 1, FALSE, CalendarView<CMorvexCalendar::kYearView>},
    {"twentyyears_x1", 1, FALSE, CalendarView<CMorvexCalendar::kTwentyYearsView>},
    {"allyears_x1", 1, FALSE, CalendarView<CMorvexCalendar::kAllYearsView>},
    {"month_x2", 2, FALSE, CalendarView<CMorvexCalendar::kMonthView>},
};

}  // namespace

std::span<const GalleryScene> GetCalendarScenes()
{
    return kCalendarScenes;
}

std::span<const GalleryScene> GetDateEditScenes()
{
    return {};
}
