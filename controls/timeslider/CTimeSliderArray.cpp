/*
 * Filters items to the fixed timeline and keeps them in ascending time order by insertion, so that
 * the items inside a time window always form one unbroken run of indexes.
 */
#include "controls/timeslider/CTimeSliderArray.h"

CTime CTimeSliderArray::TimelineStart()
{
    return CTime(2000, 1, 1, 0, 0, 0, -1);
}

CTime CTimeSliderArray::TimelineEnd()
{
    return CTime(2100, 1, 1, 0, 0, 0, -1);
}

int CTimeSliderArray::AddItem(const COleDateTime& date, int nValue)
{
    // Off the timeline before the item is made: its time could not hold a
    // date before 1970.
    static const COleDateTime first(2000, 1, 1, 0, 0, 0);
    static const COleDateTime last(2100, 1, 1, 0, 0, 0);
    if (date.GetStatus() != COleDateTime::valid || date < first || date > last)
        return -1;
    return InsertSorted(std::make_unique<CTimeSliderItem>(date, nValue));
}

int CTimeSliderArray::InsertSorted(std::unique_ptr<CTimeSliderItem> pItem)
{
    if (!pItem || pItem->m_time < TimelineStart() || pItem->m_time > TimelineEnd())
        return -1;
    size_t at = 0;
    // The strict comparison stops at an equal time, so of two items with the same time the one
    // added later gets the lower index.
    while (at < m_items.size() && m_items[at]->m_time < pItem->m_time)
        ++at;
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(pItem));
    ++m_nCount;
    return static_cast<int>(at);
}

void CTimeSliderArray::RemoveAll()
{
    m_items.clear();
    m_nCount = 0;
}
