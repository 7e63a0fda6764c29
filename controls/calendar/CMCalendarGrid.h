#pragma once
// The views of the compact calendar, each a grid of cells under a title
// band with its navigation arrows: the month (a weekday header row and six
// weeks, Monday first), the year (twelve months), twenty years, and all
// years 1900-2099 in periods of twenty. The grids share layout, drawing,
// hit testing and the mouse; each view says what its period, its cells,
// its steps and its marks are. A grid sends WM_CAL_TITLE_CLICKED and
// WM_CAL_CELL_CLICKED (wParam the grid) to its control.

#include "controls/calendar/CMCalendarBtn.h"
#include "controls/calendar/CalendarCell.h"
#include "platform/base/COleDateTime.h"
#include "platform/gdi/Gdiplus.h"

#include <array>
#include <vector>

class CMorvexCalendar;
class CCalendarLayoutParams;

class CMCalendarGrid {
public:
    // One navigation arrow; its timer id repeats its step while it is held.
    struct Arrow {
        UINT_PTR nTimerId = 0;
        bool bForward = false;
        bool bDouble = false;      // two triangles (the month view's year arrows)
        bool bPermitted = true;
        bool bHot = false;
        bool bPressed = false;
        Gdiplus::RectF rc{0.0f, 0.0f, 0.0f, 0.0f};
        RECT hit{0, 0, 0, 0};
        std::vector<std::array<Gdiplus::PointF, 3>> glyphs;
    };

    virtual ~CMCalendarGrid();

    void Bind(CMorvexCalendar* pControl, const CCalendarLayoutParams* pLayout, COleDateTime* pSelected);
    void SetArea(const Gdiplus::RectF& area) { m_area = area; }

    // The period that holds the date (the all-years view has a fixed one).
    virtual void SetPeriod(const COleDateTime& date);
    // The cell that shows the date becomes the selected cell, else none.
    virtual void MarkDate(const COleDateTime& date) = 0;
    void Layout();
    // SetPeriod, MarkDate of the selected date, Layout.
    void ShowPeriod(const COleDateTime& date);
    void Draw(Gdiplus::Graphics* pGraphics) const;
    // The enabled value cell under the point (client pixels), else none.
    CalendarCell HitTestCell(POINT point) const;

    void OnLButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnLButtonUp(POINT point);
    // TRUE while the timer's arrow is held (its step ran again); FALSE
    // when the timer is to be killed.
    BOOL OnTimer(UINT_PTR nId);
    void ResetHover();

    // --- What the control and tests read ------------------------------------
    const COleDateTime& GetPeriodStart() const { return m_periodStart; }
    const CString& GetTitle() const { return m_strTitle; }
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    const CMCalendarBtn& GetCell(int nRow, int nColumn) const;
    CalendarCell GetHotCell() const { return m_hot; }
    CalendarCell GetPressedCell() const { return m_pressed; }
    CalendarCell GetSelectedCell() const { return m_selected; }
    // The cell of the last WM_CAL_CELL_CLICKED.
    CalendarCell GetPickedCell() const { return m_picked; }
    const std::vector<Arrow>& GetArrows() const { return m_arrows; }
    bool IsTitleHot() const { return m_bTitleHot; }
    bool IsTitlePressed() const { return m_bTitlePressed; }
    const RECT& GetTitleHitRect() const { return m_titleHit; }
    const Gdiplus::RectF& GetTitleBand() const { return m_rcBand; }
    const Gdiplus::RectF& GetCellArea() const { return m_rcCells; }

protected:
    CMCalendarGrid(int nColumns, int nRows, int nFirstValueRow, bool bTitleClickable);

    // The step of arrow i; the view checks its own permission.
    virtual void Step(const Arrow& arrow) = 0;
    // The view's permissions into its arrows.
    virtual void UpdatePermissions() {}
    // The value cell was picked (before the control hears it).
    virtual void OnCellPicked(const CalendarCell&) {}
    CMCalendarBtn& Cell(int nRow, int nColumn);
    void Select(int nRow, int nColumn) { m_selected = CalendarCell{nRow, nColumn}; }
    void ClearArrowMarks();

    CMorvexCalendar* m_pControl = nullptr;
    const CCalendarLayoutParams* m_pLayout = nullptr;
    COleDateTime* m_pSelected = nullptr;
    COleDateTime m_periodStart;
    CString m_strTitle;
    std::vector<Arrow> m_arrows;   // the outer pair first, each back then forward
    CalendarCell m_selected;

private:
    CalendarCell HitTestAny(POINT point) const;
    static bool InHit(const RECT& rc, POINT point);
    void PlaceText(CMCalendarBtn& cell, bool bHeader, bool bDayCell) const;

    int m_nColumns;
    int m_nRows;
    int m_nFirstValueRow;
    bool m_bTitleClickable;
    std::vector<CMCalendarBtn> m_cells;
    CalendarCell m_hot;
    CalendarCell m_pressed;
    CalendarCell m_picked;
    bool m_bTitleHot = false;
    bool m_bTitlePressed = false;

    Gdiplus::RectF m_area{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcBand{0.0f, 0.0f, 0.0f, 0.0f};
    RECT m_titleHit{0, 0, 0, 0};
    Gdiplus::RectF m_rcTitleText{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcCells{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fSlotWidth = 0.0f;
    float m_fSlotHeight = 0.0f;
    float m_fGridX = 0.0f;
    float m_fGridY = 0.0f;
};

// Month view: row 0 the weekday names, rows 1-6 the weeks; the days of
// the neighbouring months are shown disabled.
class CMCalendarMonthGrid : public CMCalendarGrid {
public:
    enum : UINT_PTR { kMonthBack = 1, kMonthForward = 2, kYearBack = 3, kYearForward = 4 };
    CMCalendarMonthGrid();
    void SetPeriod(const COleDateTime& date) override;
    void MarkDate(const COleDateTime& date) override;
    // The selected date from the selected cell, at 00:00.
    void StoreSelectedDate();
    int GetShownMonth() const { return m_nMonth; }
    int GetShownYear() const { return m_nYear; }
    int GetWeekdayOffset() const { return m_nOffset; }

protected:
    void Step(const Arrow& arrow) override;
    void UpdatePermissions() override;
    void OnCellPicked(const CalendarCell& cell) override;

private:
    int m_nMonth = 1;
    int m_nYear = 1900;
    int m_nDays = 31;
    int m_nOffset = 0;
};

// Year view: the twelve months in three rows of four.
class CMCalendarYearGrid : public CMCalendarGrid {
public:
    CMCalendarYearGrid();
    void SetPeriod(const COleDateTime& date) override;
    void MarkDate(const COleDateTime& date) override;
    int GetShownYear() const { return m_nYear; }

protected:
    void Step(const Arrow& arrow) override;
    void UpdatePermissions() override;

private:
    int m_nYear = 1900;
};

// Twenty-year view: the years of one score in four rows of five.
class CMCalendar20YearGrid : public CMCalendarGrid {
public:
    CMCalendar20YearGrid();
    void SetPeriod(const COleDateTime& date) override;
    void MarkDate(const COleDateTime& date) override;
    int GetFirstYear() const { return m_nFirstYear; }

protected:
    void Step(const Arrow& arrow) override;
    void UpdatePermissions() override;

private:
    int m_nFirstYear = 1900;
};

// All years: ten periods of twenty years from 1900 in two rows of five;
// its title cannot be clicked and it has no arrows.
class CMCalendarAllYearsGrid : public CMCalendarGrid {
public:
    static constexpr int kFirstYear = 1900;
    CMCalendarAllYearsGrid();
    void MarkDate(const COleDateTime& date) override;

protected:
    void Step(const Arrow&) override {}
};
