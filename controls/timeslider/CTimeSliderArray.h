#pragma once
// The time slider's items, owned and kept sorted by time. Only times on
// the fixed timeline (1 January 2000 to 1 January 2100, local midnight)
// are taken.

#include "controls/timeslider/CTimeSliderItem.h"

#include <memory>
#include <vector>

class CTimeSliderArray {
public:
    CTimeSliderArray() = default;
    virtual ~CTimeSliderArray() = default;
    CTimeSliderArray(const CTimeSliderArray&) = delete;
    CTimeSliderArray& operator=(const CTimeSliderArray&) = delete;

    // The timeline's ends, local midnight in the current time zone.
    static CTime TimelineStart();
    static CTime TimelineEnd();

    // The index it was inserted at, -1 when its time is off the timeline.
    int AddItem(const COleDateTime& date, int nValue);
    // Before the first item of the same or a later time; -1 (the item
    // deleted) when off the timeline.
    int InsertSorted(std::unique_ptr<CTimeSliderItem> pItem);
    void RemoveAll();

    int GetCount() const { return m_nCount; }
    CTimeSliderItem* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_nCount ? m_items[static_cast<size_t>(nIndex)].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<CTimeSliderItem>> m_items;
    int m_nCount = 0;
};
