/*
 * Reads and sets the date, range, format and calendar colours of a date-time picker by sending
 * DTM_* messages to its window. Dates cross to the control as SYSTEMTIME: the COleDateTime and
 * CTime overloads convert to or from it, and the setters end in the SYSTEMTIME SetTime or in
 * SetRangeSystemTimes. The object keeps no copy of these values, so a getter asks the control
 * afresh and the window must exist first.
 */
#include "platform/afx/CDateTimeCtrl.h"

#include "platform/user/MessageQueue.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(DATETIMEPICK_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}

// The outcome lands in the status of timeDest as well as in the result: an unchecked picker
// returns TRUE with a null date, so callers must check the status before they use the value.
BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st{};
    const LRESULT result = ::SendMessage(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    if (result == GDT_VALID) {
        timeDest = COleDateTime(st);
        return TRUE;
    }
    if (result == GDT_NONE) {
        timeDest.SetStatus(COleDateTime::null);
        return TRUE;
    }
    timeDest.SetStatus(COleDateTime::invalid);
    return FALSE;
}

// timeDest is written for GDT_VALID alone; on GDT_NONE or an error it keeps what the caller had in
// it, so test the result first.
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st{};
    const DWORD result = GetTime(&st);
    if (result == static_cast<DWORD>(GDT_VALID))
        timeDest = CTime(st);
    return result;
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, DTM_SETSYSTEMTIME, pTimeNew != nullptr ? GDT_VALID : GDT_NONE,
                                           reinterpret_cast<LPARAM>(pTimeNew)));
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    // The cast picks the SYSTEMTIME overload, since a bare nullptr would match the CTime pointer
    // as well.
    if (timeNew.GetStatus() == COleDateTime::null)
        return SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    SYSTEMTIME st{};
    // A date that does not convert stops at the && and returns FALSE, leaving the picker as it
    // was.
    return timeNew.GetAsSystemTime(st) && SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    if (pTimeNew == nullptr)
        return SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    SYSTEMTIME st{};
    return pTimeNew->GetAsSystemTime(st) && SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(const CTime& timeNew)
{
    return SetTime(&timeNew);
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR pstrFormat)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(pstrFormat)));
}

BOOL CDateTimeCtrl::SetRangeSystemTimes(const SYSTEMTIME* pMin, const SYSTEMTIME* pMax)
{
    // Slot 0 is the lower limit and slot 1 the upper. Both are sent, and flags says which count:
    // with pMax alone, slot 0 stays zero and flags is GDTR_MAX.
    SYSTEMTIME limits[2] = {};
    DWORD flags = 0;
    if (pMin != nullptr) {
        limits[0] = *pMin;
        flags |= GDTR_MIN;
    }
    if (pMax != nullptr) {
        limits[1] = *pMax;
        flags |= GDTR_MAX;
    }
    return static_cast<BOOL>(::SendMessage(m_hWnd, DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(limits)));
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    SYSTEMTIME lo{}, hi{};
    // A limit that fails to convert is passed on as null, just like one that was not given.
    const bool hasLo = pMinRange != nullptr && pMinRange->GetAsSystemTime(lo);
    const bool hasHi = pMaxRange != nullptr && pMaxRange->GetAsSystemTime(hi);
    return SetRangeSystemTimes(hasLo ? &lo : nullptr, hasHi ? &hi : nullptr);
}

BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange)
{
    SYSTEMTIME lo{}, hi{};
    const bool hasLo = pMinRange != nullptr && pMinRange->GetAsSystemTime(lo);
    const bool hasHi = pMaxRange != nullptr && pMaxRange->GetAsSystemTime(hi);
    return SetRangeSystemTimes(hasLo ? &lo : nullptr, hasHi ? &hi : nullptr);
}

DWORD CDateTimeCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    SYSTEMTIME limits[2] = {};
    const auto flags = static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)));
    // A side without a limit reads as a null date.
    if (pMinRange != nullptr) {
        *pMinRange = COleDateTime(limits[0]);
        // This has to follow the assignment above, which replaces the status along with the date.
        if ((flags & GDTR_MIN) == 0)
            pMinRange->SetStatus(COleDateTime::null);
    }
    if (pMaxRange != nullptr) {
        *pMaxRange = COleDateTime(limits[1]);
        if ((flags & GDTR_MAX) == 0)
            pMaxRange->SetStatus(COleDateTime::null);
    }
    return flags;
}

DWORD CDateTimeCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const
{
    SYSTEMTIME limits[2] = {};
    const auto flags = static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)));
    // CTime has no null status, so a side without a limit becomes a default CTime; the returned
    // flags tell it from a real limit.
    if (pMinRange != nullptr)
        *pMinRange = (flags & GDTR_MIN) != 0 ? CTime(limits[0]) : CTime();
    if (pMaxRange != nullptr)
        *pMaxRange = (flags & GDTR_MAX) != 0 ? CTime(limits[1]) : CTime();
    return flags;
}

CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const
{
    // The calendar exists while it is dropped down, so fetch it again each time rather than keep
    // the pointer.
    HWND calendar = reinterpret_cast<HWND>(::SendMessage(m_hWnd, DTM_GETMONTHCAL, 0, 0));
    return CWnd::FromHandleAs<CMonthCalCtrl>(calendar);
}

COLORREF CDateTimeCtrl::SetMonthCalColor(int iColor, COLORREF ref)
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, DTM_SETMCCOLOR, static_cast<WPARAM>(iColor), ref));
}

COLORREF CDateTimeCtrl::GetMonthCalColor(int iColor) const
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, DTM_GETMCCOLOR, static_cast<WPARAM>(iColor), 0));
}
