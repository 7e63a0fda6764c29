/*
 * Wraps the month calendar in typed calls that send MCM_* messages to m_hWnd, so the window must
 * exist before they are used. The COleDateTime and CTime overloads convert through SYSTEMTIME and
 * end in the SYSTEMTIME ones, which do the sending. No selection or limit is cached here: the
 * control holds the state, and a getter asks it anew.
 */
#include "platform/afx/CMonthCalCtrl.h"

#include "platform/user/MessageQueue.h"

IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(MONTHCAL_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CMonthCalCtrl::GetCurSel(LPSYSTEMTIME pDateTime) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(pDateTime)));
}

BOOL CMonthCalCtrl::GetCurSel(COleDateTime& refDateTime) const
{
    // The caller's date is written only after the control has answered, so on FALSE it keeps its
    // old value.
    SYSTEMTIME st{};
    if (!GetCurSel(&st))
        return FALSE;
    // The calendar picks days: the time of day is midnight.
    st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
    refDateTime = COleDateTime(st);
    return TRUE;
}

BOOL CMonthCalCtrl::GetCurSel(CTime& refDateTime) const
{
    SYSTEMTIME st{};
    if (!GetCurSel(&st))
        return FALSE;
    st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
    refDateTime = CTime(st);
    return TRUE;
}

BOOL CMonthCalCtrl::SetCurSel(const LPSYSTEMTIME pDateTime)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(pDateTime)));
}

BOOL CMonthCalCtrl::SetCurSel(const COleDateTime& refDateTime)
{
    SYSTEMTIME st{};
    // A failed conversion stops here: FALSE comes back and no message is sent.
    return refDateTime.GetAsSystemTime(st) && SetCurSel(&st);
}

BOOL CMonthCalCtrl::SetCurSel(const CTime& refDateTime)
{
    SYSTEMTIME st{};
    return refDateTime.GetAsSystemTime(st) && SetCurSel(&st);
}

BOOL CMonthCalCtrl::SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange)
{
    // MCM_SETRANGE takes both limits as one array, minimum first, and the flags say which elements
    // count. With just a maximum, limits[1] is filled, limits[0] stays zero and flags is GDTR_MAX.
    SYSTEMTIME limits[2] = {};
    DWORD flags = 0;
    if (pMinRange != nullptr) {
        limits[0] = *pMinRange;
        flags |= GDTR_MIN;
    }
    if (pMaxRange != nullptr) {
        limits[1] = *pMaxRange;
        flags |= GDTR_MAX;
    }
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_SETRANGE, flags, reinterpret_cast<LPARAM>(limits)));
}

BOOL CMonthCalCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    SYSTEMTIME lo{}, hi{};
    // A limit that is null or fails to convert is passed on as null, so its flag stays unset.
    const bool hasLo = pMinRange != nullptr && pMinRange->GetAsSystemTime(lo);
    const bool hasHi = pMaxRange != nullptr && pMaxRange->GetAsSystemTime(hi);
    return SetRange(hasLo ? &lo : nullptr, hasHi ? &hi : nullptr);
}

DWORD CMonthCalCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    // Zeroed, so a side the control leaves unset reaches the caller as zeros; the returned GDTR_*
    // flags tell which limits are set.
    SYSTEMTIME limits[2] = {};
    const auto flags = static_cast<DWORD>(::SendMessage(m_hWnd, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(limits)));
    if (pMinRange != nullptr)
        *pMinRange = limits[0];
    if (pMaxRange != nullptr)
        *pMaxRange = limits[1];
    return flags;
}

void CMonthCalCtrl::SetToday(const LPSYSTEMTIME pDateTime)
{
    ::SendMessage(m_hWnd, MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(pDateTime));
}

BOOL CMonthCalCtrl::GetToday(LPSYSTEMTIME pDateTime) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(pDateTime)));
}

BOOL CMonthCalCtrl::GetMinReqRect(RECT* pRect) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(pRect)));
}
