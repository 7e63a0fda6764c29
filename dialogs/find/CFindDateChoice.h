#pragma once
// The date a find dialog's page by date lists: a day picked in its month
// calendar, or that day's month, its year, or every record; with the text
// its "Selected date:" field shows.

#include "platform/base/CString.h"

class CCalWnd;

class CFindDateChoice {
public:
    enum Mode : int { ModeDay = 0, ModeMonth = 1, ModeYear = 2, ModeAll = 3 };

    // The calendar's selected day (-1 without one), month and year.
    void PickDay(const CCalWnd& calendar);
    void PickMonth(const CCalWnd& calendar);
    void PickYear(const CCalWnd& calendar);
    void PickAll();
    // Nothing of a date is known: a mode other than all lists nothing.
    bool IsUnknown() const { return m_nMode != ModeAll && m_nDay == -1 && m_nMonth == -1 && m_nYear == -1; }

    int m_nMode = ModeDay;
    int m_nDay = -1;
    int m_nMonth = -1;
    int m_nYear = -1;
    CString m_strShown;
};
