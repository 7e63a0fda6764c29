#pragma once
// The session calendar among the dashboard controls: one person's files by
// day in twelve months, big months or weeks (F7 goes round the views),
// with the side panel of years and decades. A click on a day, a week, a
// month or a year posts its first day to the notification target, else the
// parent (WM_CAL_DATE_PICKED + 0 to 3, the day number's high and low 32
// bits in wParam and lParam); nothing is posted without either.

#include "controls/bigcalendar/CMBigCalControl.h"

class CMorvexBigCalendar : public CMBigCalControl {
    DECLARE_DYNCREATE(CMorvexBigCalendar)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13104;

    CMorvexBigCalendar();
    ~CMorvexBigCalendar() override;

    void FillSampleContent() override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The first day shown after the configuration is attached: the month
    // after today's, a year earlier, so that the twelve months end with
    // today's month.
    static COleDateTime StartDateFor(const COleDateTime& today);
    // The start date as if the control had been made on that day; the
    // views take it at the next AttachConfiguration.
    void SetToday(const COleDateTime& today) { m_startDate = StartDateFor(today); }
    const COleDateTime& GetStartDate() const { return m_startDate; }

    void PostDateToOwner(UINT nMessage, const COleDateTime& date) override;

protected:
    COleDateTime TwelveMonthsStart() const override { return m_startDate; }
    COleDateTime OtherViewsStart() const override { return m_startDate; }

private:
    COleDateTime m_startDate;
};
