#pragma once
// The date-time picker's wrapper ("SysDateTimePick32"); each call is one
// DTM_* message.

#include "platform/afx/CMonthCalCtrl.h"
#include "platform/afx/CWnd.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CTime.h"
#include "platform/user/controls/DateTimeTypes.h"

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;

    using CWnd::Create;
    // dwStyle takes the WS_* and DTS_* styles.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // GDT_VALID (pTimeDest filled) or GDT_NONE (DTS_SHOWNONE, unchecked).
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
    // A null date when the box is unchecked; FALSE only when the control failed.
    BOOL GetTime(COleDateTime& timeDest) const;
    DWORD GetTime(CTime& timeDest) const;
    // A null pointer (or a null date) unchecks a DTS_SHOWNONE picker.
    BOOL SetTime(LPSYSTEMTIME pTimeNew = nullptr);
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetTime(const CTime& timeNew);

    // A picture of d, dd, ddd, dddd, M, MM, MMM, MMMM, yy, yyyy, H, HH, h,
    // hh, m, mm, s, ss, t, tt and 'quoted' text; null: the style's own.
    BOOL SetFormat(LPCTSTR pstrFormat);

    // Either limit may be null (no limit on that side).
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    // GDTR_* bits of the limits that are set.
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;

    // The open drop-down calendar, or null.
    CMonthCalCtrl* GetMonthCalCtrl() const;
    COLORREF SetMonthCalColor(int iColor, COLORREF ref);
    COLORREF GetMonthCalColor(int iColor) const;

private:
    BOOL SetRangeSystemTimes(const SYSTEMTIME* pMin, const SYSTEMTIME* pMax);
};
