#pragma once
// A month sheet of the session calendar: the month name on top, a row of
// weekday names, six weeks of seven days, Monday first; the days of the
// neighbouring months are shown but cannot be hit and hold no files. The
// big card is the same sheet with the big-months view's metrics and fonts.

#include "controls/bigcalendar/CBigCalLayoutParams.h"
#include "controls/bigcalendar/CMBigCalBtn.h"
#include "controls/calendar/CalendarCell.h"

#include <array>

class CMBigCalHost;
class CMBigCalView;

class CMBigCalMonthCard {
public:
    CMBigCalMonthCard(CMBigCalHost* pHost, const CBigCalLayoutParams* pLayout) : m_pHost(pHost), m_pLayout(pLayout) {}
    virtual ~CMBigCalMonthCard() = default;

    void SetMonth(const COleDateTime& date);
    void SetCardRect(const Gdiplus::RectF& rc) { m_rcCard = rc; }
    virtual void Layout();
    virtual void AlignDayTexts();
    virtual void Draw(Gdiplus::Graphics* g, const CMBigCalView& view) const;
    // The files of the enabled days from the program's [FLs] set, in date order.
    void FillFiles(int nCount);
    CalendarCell HitTestCell(POINT point) const;
    virtual void OnLButtonDown(POINT point);
    virtual void OnLButtonUp(POINT point);
    virtual void OnMouseMove(POINT point);
    // No hot or pressed day or title.
    void ClearMarks();
    // The day drawn marked (whose file menu is open); none here.
    virtual CalendarCell GetMenuCell() const { return CalendarCell{}; }

    const CMBigCalBtn& GetCell(int nRow, int nColumn) const { return m_cells.at(static_cast<size_t>(nRow * 7 + nColumn)); }
    const COleDateTime& GetFirstDay() const { return m_firstDay; }
    int GetMonth() const { return m_nMonth; }
    int GetYear() const { return m_nYear; }
    int GetWeekdayOffset() const { return m_nOffset; }
    const CString& GetTitle() const { return m_strTitle; }
    const Gdiplus::RectF& GetCardRect() const { return m_rcCard; }
    const Gdiplus::RectF& GetTitleBand() const { return m_rcTitleBand; }
    CalendarCell GetHotCell() const { return m_hot; }
    CalendarCell GetPressedCell() const { return m_pressed; }
    bool IsTitlePressed() const { return m_bTitlePressed; }
    bool IsTitleHot() const { return m_bTitleHot; }

    // "Mo" to "Su".
    static CString WeekdayName(int nMondayOffset);

protected:
    virtual const CBigCalLayoutParams::CardMetrics& Metrics() const { return m_pLayout->GetCardMetrics(false); }

    CMBigCalHost* m_pHost;
    const CBigCalLayoutParams* m_pLayout;

private:
    CMBigCalBtn& Cell(int nIndex) { return m_cells[static_cast<size_t>(nIndex)]; }
    void PlaceCellText(CMBigCalBtn& cell, bool bHeader) const;

protected:

    COleDateTime m_firstDay;
    int m_nMonth = -1;
    int m_nYear = -1;
    int m_nDays = 0;
    int m_nOffset = 0;
    CString m_strTitle;
    std::array<CMBigCalBtn, 49> m_cells;
    CalendarCell m_hot;
    CalendarCell m_pressed;
    bool m_bTitleHot = false;
    bool m_bTitlePressed = false;
    Gdiplus::RectF m_rcCard{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcInner{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcTitleBand{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcTitleText{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fSlotWidth = 0.0f;
    float m_fSlotHeight = 0.0f;
    float m_fOriginX = 0.0f;
    float m_fOriginY = 0.0f;
};

class CMBigCalBigMonthCard : public CMBigCalMonthCard {
public:
    using CMBigCalMonthCard::CMBigCalMonthCard;

protected:
    const CBigCalLayoutParams::CardMetrics& Metrics() const override { return m_pLayout->GetCardMetrics(true); }
};
