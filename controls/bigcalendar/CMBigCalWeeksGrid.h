#pragma once
// View 3 of the session calendar, a year planner: 54 weeks side by side,
// each column the days Monday to Sunday, under bands of year labels, week
// numbers and month labels, with the weekday names in column 0. Week 1 of a
// year begins on its first Monday; days before it are week 0. The inner
// arrows step by a week, the outer ones by a year; a drag scrolls by whole
// weeks and keeps the weekday of the shown date. Covers 2000 to 2099.

#include "controls/bigcalendar/CMBigCalMonthCard.h"
#include "controls/bigcalendar/CMBigCalView.h"

#include <array>

class CMBigCalWeeksGrid : public CMBigCalView {
public:
    enum : UINT_PTR { kTimerWeekBack = 1, kTimerWeekForward = 2, kTimerYearBack = 5, kTimerYearForward = 6 };
    static constexpr int kWeeks = 54;
    static constexpr int kColumns = 55;
    static constexpr int kRows = 8;

    CMBigCalWeeksGrid();

    void SetPeriod(const COleDateTime& date) override;
    void Layout() override;
    void Draw(Gdiplus::Graphics* g) const override;
    void LoadFiles() override;
    void AlignDayTexts();
    void StepBack() override;
    void StepForward() override;
    void StepBackYear() override;
    void StepForwardYear() override;
    void OnLButtonDown(POINT point) override;
    void OnMouseMove(POINT point) override;
    void OnLButtonUp(POINT point) override;
    void ResetHover() override;

    CalendarCell HitTestCell(POINT point) const;
    int HitTestYearLabel(POINT point) const;
    int HitTestMonthLabel(POINT point) const;
    int HitTestWeek(POINT point) const;

    // The day drawn marked (whose file menu is open); none here.
    virtual CalendarCell GetMenuCell() const { return CalendarCell{}; }

    // Week number of a day of the year: 0 before the first Monday.
    static int WeekNumber(const COleDateTime& day);

    const CMBigCalBtn& GetCell(int nRow, int nColumn) const { return m_cells.at(static_cast<size_t>(nRow * kColumns + nColumn)); }
    const COleDateTime& GetShownDate() const { return m_shownDate; }
    const COleDateTime& GetFirstShownDay() const { return m_firstDay; }
    const COleDateTime& GetLastShownDay() const { return m_lastDay; }
    int GetYearLabelCount() const { return m_nYearLabels; }
    int GetMonthLabelCount() const { return m_nMonthLabels; }
    const CMBigCalBtn& GetYearLabel(int i) const { return m_yearLabels.at(static_cast<size_t>(i)); }
    const CMBigCalBtn& GetMonthLabel(int i) const { return m_monthLabels.at(static_cast<size_t>(i)); }
    float GetColumnWidth() const { return m_fColumnWidth; }
    float GetRowHeight() const { return m_fRowHeight; }
    const Gdiplus::RectF& GetCellArea() const { return m_rcCells; }
    // Where presses arm a drag: the days' columns and rows.
    const Gdiplus::RectF& GetDayArea() const { return m_rcDayArea; }
    float GetOriginX() const { return m_fOriginX; }
    float GetOriginY() const { return m_fOriginY; }

protected:
    float DragSlotWidth() const override { return m_fColumnWidth; }
    COleDateTime ShownPeriod() const override { return m_shownDate; }
    COleDateTime DragTarget(int nSlots) const override;

    CMBigCalBtn& Cell(int nRow, int nColumn) { return m_cells[static_cast<size_t>(nRow * kColumns + nColumn)]; }
    void BuildLabels();
    void PlaceLabelText(CMBigCalBtn& label, const Gdiplus::Font* pFont) const;

    COleDateTime m_shownDate;
    COleDateTime m_firstDay;
    COleDateTime m_lastDay;
    COleDateTime m_dayAfter;
    COleDateTime m_dayBefore;
    int m_nYear = 2000;
    int m_nFirstWeek = 0;
    int m_nLastWeek = 0;
    int m_nWeeksLeft = 0;
    int m_nFirstWeekShift = 0;
    std::array<CMBigCalBtn, kRows * kColumns> m_cells;
    std::array<CMBigCalBtn, 3> m_yearLabels;
    std::array<CMBigCalBtn, 14> m_monthLabels;
    int m_nYearLabels = 0;
    int m_nMonthLabels = 0;
    CalendarCell m_hotDay;
    CalendarCell m_pressedDay;
    int m_nHotYear = -1, m_nPressedYear = -1;
    int m_nHotMonth = -1, m_nPressedMonth = -1;
    int m_nHotWeek = -1, m_nPressedWeek = -1;
    Gdiplus::RectF m_rcCells{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcWeeksBody{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcDayArea{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcWeekBand{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fColumnWidth = 0.0f;
    float m_fRowHeight = 0.0f;
    float m_fOriginX = 0.0f;
    float m_fOriginY = 0.0f;
};
