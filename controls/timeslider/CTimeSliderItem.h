#pragma once
// One session on the time slider: its date as given, the same calendar
// time read as local time (all window arithmetic uses it), the date as the
// user's locale writes it for the labels, and the caller's value that the
// slider posts when the item is chosen.

#include "platform/base/COleDateTime.h"
#include "platform/base/CTime.h"

class CTimeSliderItem {
public:
    CTimeSliderItem(const COleDateTime& date, int nValue);
    virtual ~CTimeSliderItem() = default;

    COleDateTime m_date;
    CTime m_time;
    CString m_strText;
    int m_nValue = 0;
};
