/*
 * Derives local time and label text from the given date; a failed conversion leaves m_time
 * default-constructed.
 */
#include "controls/timeslider/CTimeSliderItem.h"

CTimeSliderItem::CTimeSliderItem(const COleDateTime& date, int nValue) : m_date(date), m_nValue(nValue)
{
    SYSTEMTIME st{};
    if (date.GetAsSystemTime(st))
        m_time = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, -1);
    m_strText = date.Format(static_cast<DWORD>(0));
}
