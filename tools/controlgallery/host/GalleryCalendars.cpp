/*
 * Puts one fixed date into a calendar or a date edit so that its picture can be taken. Each scene
 * row names a setup function that receives the control, and the two getters hand the rows out as
 * views of static arrays.
 */
#include "tools/controlgallery/host/GalleryCalendars.h"

#include "controls/calendar/CMorvexCalendar.h"
#include "controls/dateedit/CMorvexDateEdit.h"

namespace {

const COleDateTime kShownDate(2026, 6, 15, 0, 0, 0);

// A row's function takes just the control, so the view is bound at compile time, one instantiation
// per view.
template <int View>
std::unique_ptr<CObject> CalendarView(CMorvexControl& control)
{
    if (auto* pCalendar = dynamic_cast<CMorvexCalendar*>(&control)) {
        pCalendar->SetSelectedDate(kShownDate);
        pCalendar->SyncToDate();
        pCalendar->SetView(View);
    }
    // Null because this setup has no state to keep alive while the picture is taken.
    return nullptr;
}

const GalleryScene kCalendarScenes[] = {
    {"month_x1", 1, FALSE, CalendarView<CMorvexCalendar::kMonthView>},
    {"year_x1", 1, FALSE, CalendarView<CMorvexCalendar::kYearView>},
    {"twentyyears_x1", 1, FALSE, CalendarView<CMorvexCalendar::kTwentyYearsView>},
    {"allyears_x1", 1, FALSE, CalendarView<CMorvexCalendar::kAllYearsView>},
    {"month_x2", 2, FALSE, CalendarView<CMorvexCalendar::kMonthView>},
};

std::unique_ptr<CObject> DateEditShowing(CMorvexControl& control)
{
    auto* pEdit = dynamic_cast<CMorvexDateEdit*>(&control);
    if (pEdit != nullptr && pEdit->GetDropDown() != nullptr) {
        pEdit->GetDropDown()->SetSelectedDate(kShownDate);
        pEdit->GetDropDown()->SyncToDate();
        CString text;
        // The edit's text comes from its drop-down calendar, so the date must be set there first.
        pEdit->GetDropDown()->GetDateText(text, nullptr);
        pEdit->SetText(text);
    }
    return nullptr;
}

const GalleryScene kDateEditScenes[] = {
    {"date_x1", 1, FALSE, DateEditShowing},
    {"date_x2", 2, FALSE, DateEditShowing},
};

}  // namespace

std::span<const GalleryScene> GetCalendarScenes()
{
    return kCalendarScenes;
}

std::span<const GalleryScene> GetDateEditScenes()
{
    return kDateEditScenes;
}
