/*
 * Declares a CWnd whose methods are thin calls on the calendar control; it adds no data of its
 * own, so the window handle in the base is all the state it uses. Dates pass as SYSTEMTIME,
 * COleDateTime or CTime.
 */
#pragma once
// The month calendar's wrapper ("SysMonthCal32"); each call is one MCM_* message.

#include "platform/afx/CWnd.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CTime.h"
#include "platform/user/controls/DateTimeTypes.h"

class CMonthCalCtrl : public CWnd {
    DECLARE_DYNAMIC(CMonthCalCtrl)
public:
    CMonthCalCtrl() = default;

    using CWnd::Create;
    // Without the using line this overload would hide the Create overloads of CWnd.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL GetCurSel(LPSYSTEMTIME pDateTime) const;
    BOOL GetCurSel(COleDateTime& refDateTime) const;
    BOOL GetCurSel(CTime& refDateTime) const;
    BOOL SetCurSel(const LPSYSTEMTIME pDateTime);
    BOOL SetCurSel(const COleDateTime& refDateTime);
    BOOL SetCurSel(const CTime& refDateTime);
    // Either limit may be null (no limit on that side).
    BOOL SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange);
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    DWORD GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
    void SetToday(const LPSYSTEMTIME pDateTime);
    BOOL GetToday(LPSYSTEMTIME pDateTime) const;
    BOOL GetMinReqRect(RECT* pRect) const;
};
