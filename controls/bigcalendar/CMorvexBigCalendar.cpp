/*
 * Shows the session calendar over a period worked out from today, posts picked dates to the owner
 * and changes the view on F7. The start date is taken once, when the control is made, and all
 * three views start from it until SetToday replaces it.
 */
#include "controls/bigcalendar/CMorvexBigCalendar.h"

#include "controls/base/ControlMessages.h"
#include "controls/bigcalendar/CMBigCalMonthsView.h"

IMPLEMENT_DYNCREATE(CMorvexBigCalendar, CMBigCalControl)

BEGIN_MESSAGE_MAP(CMorvexBigCalendar, CMBigCalControl)
END_MESSAGE_MAP()

CMorvexBigCalendar::CMorvexBigCalendar()
    : CMBigCalControl("BigCalendar", kTypeId,
                      Views{std::make_unique<CBigCalLayoutParams>(), std::make_unique<CMBigCal12MonthsGrid>(),
                            std::make_unique<CMBigCalBigMonthsGrid>(), std::make_unique<CMBigCalWeeksGrid>()})
    , m_startDate(StartDateFor(COleDateTime::GetCurrentTime()))
{
}

CMorvexBigCalendar::~CMorvexBigCalendar() = default;

COleDateTime CMorvexBigCalendar::StartDateFor(const COleDateTime& today)
{
    if (today.GetStatus() != COleDateTime::valid)
        return COleDateTime(2000, 1, 1, 0, 0, 0);
    // December closes its own year: 15 December 2024 gives 1 January 2024, and the line below
    // never gets a month 13.
    if (today.GetMonth() == 12)
        return COleDateTime(today.GetYear(), 1, 1, 0, 0, 0);
    // 20 May 2024 gives 1 June 2023, so the twelfth month shown is May 2024.
    return COleDateTime(today.GetYear() - 1, today.GetMonth() + 1, 1, 0, 0, 0);
}

void CMorvexBigCalendar::PostDateToOwner(UINT nMessage, const COleDateTime& date)
{
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DateToParams(date, wParam, lParam);
    PostToTarget(nMessage, wParam, lParam);
}

BOOL CMorvexBigCalendar::PreTranslateMessage(MSG* pMsg)
{
    // F7 goes round the views; each shows the period it showed last.
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F7 && GetSafeHwnd() != nullptr) {
        // Not under a drag: its release would reach a view that never saw
        // the press, and the capture would stay.
        if (!IsCapturingMouse()) {
            // 1 gives 2, 2 gives 3 and 3 gives 1.
            m_nView = m_nView % 3 + 1;
            OnLookChanged();
        }
        // The key is used up even when a drag kept the view as it was.
        return TRUE;
    }
    return CMBigCalControl::PreTranslateMessage(pMsg);
}
