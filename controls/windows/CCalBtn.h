#pragma once
// One day button of the month calendar window: its day, its kind (a day
// of the shown month, of another month, or today), the per-date text it
// shows as its tooltip, and its looks (selected, hovered, pressed). The
// setters repaint the button's rectangle at once.

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

class CCalWnd;
class CDC;

class CCalBtn {
public:
    enum Kind : int { kShownMonth = 0, kOtherMonth = 1, kToday = 2 };

    CCalBtn(CCalWnd* pWnd, const RECT& rect) : m_pWnd(pWnd), m_rect(rect) {}
    virtual ~CCalBtn() = default;

    void SetSelected(bool bSelected);
    void SetPressMark();
    void ClearPressMark();
    void SetHover(bool bHover);
    // The kind and day, "%d" of it.
    void SetDay(int nKind, const COleDateTime& date);
    // Not selected, another month's, no press mark; no repaint.
    void Reset();
    void Paint(CDC* pDC, bool bWhiteBackground) const;

    CString m_strDay;
    CString m_strTip;
    bool m_bSelected = false;
    int m_nKind = kOtherMonth;
    bool m_bPressMark = false;
    COleDateTime m_date{0.0};
    bool m_bHover = false;
    const RECT& GetRect() const { return m_rect; }

private:
    void Redraw(bool bErase) const;

    CCalWnd* m_pWnd;
    RECT m_rect;
};
