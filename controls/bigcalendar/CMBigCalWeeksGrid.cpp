/*
 * Lays out, draws and handles the mouse for a grid of 54 week columns, each Monday to Sunday,
 * under bands of year, week and month labels. SetPeriod turns one date into the dates, texts, week
 * numbers and files of the cells; Layout then measures those texts, places the cells and builds
 * the year and month labels, so it has to run after SetPeriod. Draw and the hit tests only read
 * what these two left behind. The mouse handlers keep hot and pressed marks as cell or label
 * indices, and a release on the spot that was pressed posts its date to the host. Arrow steps go
 * through ShowPeriod, which sets the period, lays out again and tells the host.
 */
#include "controls/bigcalendar/CMBigCalWeeksGrid.h"

#include "controls/base/ControlMessages.h"
#include "controls/bigcalendar/CMBigCalFileQuery.h"
#include "controls/bigcalendar/CMBigCalHost.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Monday 0 ... Sunday 6.
int MondayOffset(const COleDateTime& day)
{
    // GetDayOfWeek counts from Sunday as 1, so Monday gives (2 + 5) % 7 = 0 and Sunday (1 + 5) % 7
    // = 6.
    return (day.GetDayOfWeek() + 5) % 7;
}

COleDateTime AddDays(const COleDateTime& date, int nDays)
{
    return date + COleDateTimeSpan(nDays, 0, 0, 0);
}

// The same month and day in another year; 29 February becomes the 28th.
COleDateTime SameDayIn(const COleDateTime& date, int nYear)
{
    // Without the minimum, 29 February in a common year would make an invalid date, and SetPeriod
    // ignores those. The day is not remembered: 29 February 2020 stepped to 2021 and back ends on
    // 28 February 2020.
    const int nDay = std::min(date.GetDay(), GetDaysInMonth(nYear, date.GetMonth()));
    return COleDateTime(nYear, date.GetMonth(), nDay, 0, 0, 0);
}

}  // namespace

// The timer ids must stand in ArrowIndex order (year back, step back, step forward, year forward),
// since the base class takes them by position.
CMBigCalWeeksGrid::CMBigCalWeeksGrid()
    : CMBigCalView({kTimerYearBack, kTimerWeekBack, kTimerWeekForward, kTimerYearForward})
{
}

// Counts the Monday-based weeks touched since 1 January and takes one off when the year does not
// begin on a Monday, so that its first partial week is 0. In 2021, which began on a Friday (offset
// 4), 3 January gives (4 + 3 - 1) / 7 + 1 - 1 = 0 and 4 January gives (4 + 4 - 1) / 7 + 1 - 1 = 1.
int CMBigCalWeeksGrid::WeekNumber(const COleDateTime& day)
{
    const COleDateTime january(day.GetYear(), 1, 1, 0, 0, 0);
    const int nShift = MondayOffset(january) != 0 ? -1 : 0;
    return (MondayOffset(january) + day.GetDayOfYear() - 1) / 7 + 1 + nShift;
}

// Fills dates, texts and flags only; text positions and the year and month labels stay those of
// the former period until Layout runs. An invalid date leaves everything as it was.
void CMBigCalWeeksGrid::SetPeriod(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    // The time of day is dropped, so later comparisons and steps work on whole days.
    m_shownDate = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
    m_nYear = m_shownDate.GetYear();
    const COleDateTime january(m_nYear, 1, 1, 0, 0, 0);
    m_nFirstWeekShift = MondayOffset(january) != 0 ? -1 : 0;
    m_nFirstWeek = WeekNumber(m_shownDate);
    m_nLastWeek = WeekNumber(COleDateTime(m_nYear, 12, 31, 0, 0, 0));
    // The number of columns, from the first, whose numbers still belong to the shown date's year.
    // For 1 January 2021 it is 52 - 0 + 1 = 53.
    m_nWeeksLeft = m_nLastWeek - m_nFirstWeek + 1;
    // The grid begins on the Monday of the shown date's week, which may lie in the year before: 1
    // January 2021 gives 28 December 2020.
    m_firstDay = AddDays(m_shownDate, -MondayOffset(m_shownDate));
    for (int c = 1; c <= kWeeks; ++c) {
        const COleDateTime monday = AddDays(m_firstDay, 7 * (c - 1));
        CMBigCalBtn& week = Cell(0, c);
        week.m_date = monday;
        week.m_bEnabled = false;
        week.m_bAlternate = monday.GetYear() % 2 == 0;
        int nNumber = 0;
        // A first column that begins in the old year would be numbered 0 here; it takes the last
        // week number of that year instead.
        if (c == 1 && m_nFirstWeekShift == -1 && m_firstDay.GetYear() < m_nYear)
            nNumber = WeeksInYear(m_nYear - 1);
        else
            nNumber = c <= m_nWeeksLeft ? m_nFirstWeek + c - 1 : c - m_nWeeksLeft;
        week.m_strText.Format("%d", nNumber);
        for (int r = 1; r <= 7; ++r) {
            CMBigCalBtn& day = Cell(r, c);
            day.m_date = AddDays(monday, r - 1);
            day.m_strText.Format("%d", day.m_date.GetDay());
            day.m_bEnabled = true;
            // Parity of the month number sets neighbouring months apart, also over the turn of the
            // year, as December is 12 and January 1.
            day.m_bAlternate = day.m_date.GetMonth() % 2 == 0;
        }
    }
    for (int r = 1; r <= 7; ++r) {
        CMBigCalBtn& label = Cell(r, 0);
        label.m_strText = CMBigCalMonthCard::WeekdayName(r - 1);
        label.m_bEnabled = false;
    }
    // The first day no longer shown, again a Monday. It bounds the file query and closes the last
    // year and month labels in BuildLabels.
    m_dayAfter = AddDays(m_firstDay, 7 * kWeeks);
    m_lastDay = AddDays(m_dayAfter, -1);
    m_dayBefore = AddDays(m_firstDay, -1);
    m_strTitle.Format("%s - %s", static_cast<const char*>(m_firstDay.Format(VAR_DATEVALUEONLY)),
                      static_cast<const char*>(m_lastDay.Format(VAR_DATEVALUEONLY)));
    // Both back arrows need the day before the grid to lie in 2000 or later. Both forward arrows
    // stop once the shown date is in 2099, because 54 weeks from there always reach into 2100.
    SetPermissions(m_dayBefore.GetYear() >= 2000, m_nYear < 2099 || m_dayAfter.GetYear() < 2100,
                   m_dayBefore.GetYear() >= 2000, m_nYear < 2099);
    // Comes last because the query needs the new first and after days, and the cells need their
    // new dates.
    LoadFiles();
}

// The columns form the outer loop so that the days are handed to FillCell in date order. Without a
// host the count stays 0, and the days are still gone through.
void CMBigCalWeeksGrid::LoadFiles()
{
    int nCount = 0;
    if (m_pHost != nullptr)
        nCount = CMBigCalFileQuery::Open(*m_pHost, m_firstDay, m_dayAfter);
    for (int c = 1; c <= kWeeks; ++c) {
        for (int r = 1; r <= 7; ++r)
            CMBigCalFileQuery::FillCell(nCount, Cell(r, c));
    }
}

// The label's rectangle and text must be set beforehand; its size is measured first because
// PlaceText centres by it.
void CMBigCalWeeksGrid::PlaceLabelText(CMBigCalBtn& label, const Gdiplus::Font* pFont) const
{
    label.m_textSize = Measure(label.m_strText, pFont);
    label.m_textOrigin = PlaceText(label.m_rcCell, label.m_textSize, m_pLayout->m_fLabelTextPaddingX,
                                   m_pLayout->m_fLabelTextPaddingY, CBigCalLayoutParams::kAlignCentre,
                                   CBigCalLayoutParams::kAlignCentre);
}

// Divides the body into 55 columns and 10 rows of whole pixels: row 0 holds the years, 1 the week
// numbers, 2 the months and 3 to 9 the days. The cell rectangles are inset within these slots,
// while the hit tests of days and weeks use the slots themselves through origin, column width and
// row height.
void CMBigCalWeeksGrid::Layout()
{
    if (m_pLayout == nullptr)
        return;
    const CBigCalLayoutParams& l = *m_pLayout;
    LayoutFrameAndTitle();
    m_rcWeeksBody = m_rcBody;
    const float fInsetX = l.m_fWeeksFrameWidth + l.m_fWeeksPaddingX;
    const float fInsetY = l.m_fWeeksFrameWidth + l.m_fWeeksPaddingY;
    m_rcCells = RectF(m_rcBody.X + fInsetX, m_rcBody.Y + fInsetY, m_rcBody.Width - 2.0f * fInsetX,
                      m_rcBody.Height - 2.0f * fInsetY);
    m_fColumnWidth = std::floor(m_rcCells.Width / static_cast<float>(kColumns));
    m_fRowHeight = std::floor(m_rcCells.Height / 10.0f);
    // Half a column, rounded up: with columns of 15 pixels a drag begins to count at 8.
    m_fDragStep = std::ceil(m_fColumnWidth / 2.0f);
    // Exactly 55 columns wide, centred.
    m_rcCells.Width = static_cast<float>(kColumns) * m_fColumnWidth;
    // Rounding the column width down leaves up to 54 pixels and a fraction over, so the frame is
    // narrowed to the columns and centred again.
    m_rcWeeksBody.Width = m_rcCells.Width + 2.0f * fInsetX;
    m_rcWeeksBody.X = m_rcInner.X + (m_rcInner.Width - m_rcWeeksBody.Width) / 2.0f;
    m_rcCells.X = m_rcWeeksBody.X + fInsetX;
    // Rows are held to twice the column width. In a tall control the body then shrinks to ten such
    // rows and is centred vertically, for example 20 pixel rows for 10 pixel columns.
    if (m_fRowHeight > 2.0f * m_fColumnWidth) {
        m_fRowHeight = std::floor(2.0f * m_fColumnWidth);
        m_rcCells.Height = 10.0f * m_fRowHeight;
        const float fBodyHeight = m_rcCells.Height + 2.0f * fInsetY;
        m_rcWeeksBody.Y = m_rcBody.Y + (m_rcBody.Height - fBodyHeight) / 2.0f;
        m_rcWeeksBody.Height = fBodyHeight;
        m_rcCells.Y = m_rcWeeksBody.Y + fInsetY;
    }
    m_fOriginX = m_rcCells.X;
    // Where the rows were not capped, the pixels lost by rounding the row height down are shared
    // above and below: a height of 307 gives rows of 30 and moves the origin down by 3.5 before
    // rounding.
    m_fOriginY = std::floor(m_rcCells.Y + (m_rcCells.Height - 10.0f * m_fRowHeight) / 2.0f);
    const float w = m_fColumnWidth;
    const float h = m_fRowHeight;
    for (int c = 1; c <= kWeeks; ++c) {
        CMBigCalBtn& week = Cell(0, c);
        week.m_rcCell = RectF(static_cast<float>(c) * w + m_fOriginX + l.m_fLabelInsetX,
                              m_fOriginY + h + l.m_fLabelInsetY, w - 2.0f * l.m_fLabelInsetX,
                              h - 2.0f * l.m_fLabelInsetY);
        PlaceLabelText(week, l.GetFont(CBigCalLayoutParams::kWeekLabelFont));
        for (int r = 1; r <= 7; ++r) {
            // Day row 1 stands in slot 3, below the three label bands, hence r + 2; HitTestCell
            // takes the same 2 off again.
            Cell(r, c).m_rcCell = RectF(static_cast<float>(c) * w + m_fOriginX + l.m_fWeeksDayInset,
                                        m_fOriginY + static_cast<float>(r + 2) * h + l.m_fWeeksDayInset,
                                        w - 2.0f * l.m_fWeeksDayInset, h - 2.0f * l.m_fWeeksDayInset);
        }
    }
    for (int r = 1; r <= 7; ++r) {
        CMBigCalBtn& label = Cell(r, 0);
        label.m_rcCell = RectF(m_fOriginX + l.m_fLabelInsetX, m_fOriginY + static_cast<float>(r + 2) * h + l.m_fLabelInsetY,
                               w - 2.0f * l.m_fLabelInsetX, h - 2.0f * l.m_fLabelInsetY);
        PlaceLabelText(label, l.GetFont(CBigCalLayoutParams::kWeekdayLabelFont));
    }
    // Needs the day rectangles set above; BuildLabels needs the column width, row height and
    // origin.
    AlignDayTexts();
    BuildLabels();
    m_rcDayArea = RectF(m_fOriginX + w, m_fOriginY + 3.0f * h, m_rcCells.GetRight() - (m_fOriginX + w), 7.0f * h);
    m_rcWeekBand = RectF(m_fOriginX + w, m_fOriginY + h, static_cast<float>(kWeeks) * w, h);
}

// Works on the rectangles and texts already in the cells, so a layout must be bound and Layout
// must have placed the days.
void CMBigCalWeeksGrid::AlignDayTexts()
{
    const CBigCalLayoutParams& l = *m_pLayout;
    const Gdiplus::Font* pFont = l.GetFont(CBigCalLayoutParams::kWeeksDayFont);
    for (int c = 1; c <= kWeeks; ++c) {
        for (int r = 1; r <= 7; ++r) {
            CMBigCalBtn& day = Cell(r, c);
            day.m_textSize = Measure(day.m_strText, pFont);
            day.m_textOrigin = PlaceText(day.m_rcCell, day.m_textSize, l.m_fWeeksDayTextPaddingX,
                                         l.m_fWeeksDayTextPaddingY, l.m_nWeeksDayHorzAlign, l.m_nWeeksDayVertAlign);
        }
    }
}

// Joins neighbouring week columns into one label for as long as their Mondays share a year or a
// month. A week that straddles two months therefore counts to the month of its Monday.
void CMBigCalWeeksGrid::BuildLabels()
{
    const CBigCalLayoutParams& l = *m_pLayout;
    m_nYearLabels = m_nMonthLabels = 0;
    const float w = m_fColumnWidth;
    const float h = m_fRowHeight;
    // Covers the columns nFirst to nLast in the given band. The text must be set before the call,
    // as it is measured here; if it does not fit with its padding it is emptied, but the rectangle
    // and date stay, so the label can still be hit.
    auto span = [&](CMBigCalBtn& label, int nFirst, int nLast, int nBand, const Gdiplus::Font* pFont) {
        label.m_rcCell = RectF(static_cast<float>(nFirst) * w + m_fOriginX,
                               m_fOriginY + static_cast<float>(nBand) * h + l.m_fLabelInsetY,
                               static_cast<float>(nLast - nFirst + 1) * w, h - 2.0f * l.m_fLabelInsetY);
        PlaceLabelText(label, pFont);
        if (label.m_rcCell.Width <= label.m_textSize.Width + 2.0f * l.m_fLabelTextPaddingX)
            label.m_strText.Empty();
    };
    int nYearStart = 1;
    int nMonthStart = 1;
    // Runs one column past the last so that the runs still open are closed there, with m_dayAfter
    // standing in for the next Monday.
    for (int c = 1; c <= kWeeks + 1; ++c) {
        const bool bEnd = c > kWeeks;
        const COleDateTime& monday = bEnd ? m_dayAfter : Cell(0, c).m_date;
        const COleDateTime& previous = Cell(0, c > 1 ? c - 1 : 1).m_date;
        // A label is written when its run ends, so it takes the previous column's year. From 1
        // January 2021 there are three: 2020 over column 1, 2021 over columns 2 to 53 and 2022
        // over column 54.
        if (c > 1 && (bEnd || monday.GetYear() != previous.GetYear()) && m_nYearLabels < 3) {
            CMBigCalBtn& label = m_yearLabels[static_cast<size_t>(m_nYearLabels++)];
            label.m_date = COleDateTime(previous.GetYear(), 1, 1, 0, 0, 0);
            label.m_strText.Format("%d", previous.GetYear());
            label.m_bAlternate = Cell(0, nYearStart).m_bAlternate;
            span(label, nYearStart, c - 1, 0, l.GetFont(CBigCalLayoutParams::kYearLabelFont));
            nYearStart = c;
        }
        // The same period fills all 14 month labels: December 2020, the twelve months of 2021 and
        // January 2022.
        if (c > 1 && (bEnd || monday.GetMonth() != previous.GetMonth() || monday.GetYear() != previous.GetYear()) &&
            m_nMonthLabels < 14) {
            CMBigCalBtn& label = m_monthLabels[static_cast<size_t>(m_nMonthLabels++)];
            label.m_date = COleDateTime(previous.GetYear(), previous.GetMonth(), 1, 0, 0, 0);
            label.m_strText = label.m_date.Format("%b");
            label.m_bAlternate = previous.GetMonth() % 2 == 0;
            span(label, nMonthStart, c - 1, 2, l.GetFont(CBigCalLayoutParams::kMonthLabelFont));
            nMonthStart = c;
        }
    }
}

void CMBigCalWeeksGrid::Draw(Graphics* g) const
{
    if (m_pLayout == nullptr)
        return;
    const CBigCalLayoutParams& l = *m_pLayout;
    using P = CBigCalLayoutParams;
    DrawFrameAndTitle(g);
    DrawFramedBackground(g, m_rcWeeksBody, false, l.m_fWeeksFrameWidth, l.m_fWeeksCornerRadius, l.m_cardLook.fill,
                         l.m_cardLook.frame);
    // The look for year and week labels: pressed goes before hot, and alternate years use the
    // second set.
    auto headerLook = [&](bool bPressed, bool bHot, bool bAlt) -> const P::Look& {
        const int nState = bPressed ? P::kPressed : (bHot ? P::kHot : P::kNormal);
        return (bAlt ? l.m_headerAlt : l.m_header)[static_cast<size_t>(nState)];
    };
    for (int i = 0; i < m_nYearLabels; ++i) {
        const CMBigCalBtn& label = m_yearLabels[static_cast<size_t>(i)];
        DrawCell(g, label, headerLook(i == m_nPressedYear, i == m_nHotYear, label.m_bAlternate), l.m_fLabelFrameWidth,
                 l.m_fLabelCornerRadius, l.GetFont(P::kYearLabelFont), l.m_fLabelShadowOffset, false);
    }
    for (int r = 1; r <= 7; ++r)
        DrawCell(g, GetCell(r, 0), l.m_header[P::kNormal], l.m_fLabelFrameWidth, l.m_fLabelCornerRadius,
                 l.GetFont(P::kWeekdayLabelFont), l.m_fLabelShadowOffset, false);
    for (int i = 0; i < m_nMonthLabels; ++i) {
        const CMBigCalBtn& label = m_monthLabels[static_cast<size_t>(i)];
        // Month labels borrow the looks of the days, so that a month's label and its days match in
        // colour.
        const P::Look& look = i == m_nPressedMonth ? l.m_day[P::kPressed]
                              : i == m_nHotMonth   ? l.m_day[P::kHot]
                              : label.m_bAlternate ? l.m_dayAltMonth
                                                   : l.m_day[P::kNormal];
        DrawCell(g, label, look, l.m_fLabelFrameWidth, l.m_fLabelCornerRadius, l.GetFont(P::kMonthLabelFont),
                 l.m_fLabelShadowOffset, false);
    }
    for (int c = 1; c <= kWeeks; ++c) {
        const CMBigCalBtn& week = GetCell(0, c);
        DrawCell(g, week, headerLook(c == m_nPressedWeek, c == m_nHotWeek, week.m_bAlternate), l.m_fLabelFrameWidth,
                 l.m_fLabelCornerRadius, l.GetFont(P::kWeekLabelFont), l.m_fLabelShadowOffset, false);
        for (int r = 1; r <= 7; ++r) {
            const CMBigCalBtn& day = GetCell(r, c);
            const CalendarCell at{r, c};
            bool bNormal = false;
            // DayLook also sets bNormal, which lets DrawCell fill the day by its files only where
            // no other state has claimed the look.
            const P::Look look = DayLook(l, day.m_bEnabled, at == m_pressedDay, at == m_hotDay, at == GetMenuCell(),
                                         day.m_bAlternate ? l.m_dayAltMonth : l.m_day[P::kNormal], bNormal);
            DrawCell(g, day, look, l.m_fWeeksDayFrameWidth, l.m_fWeeksDayCornerRadius, l.GetFont(P::kWeeksDayFont),
                     l.m_fWeeksDayShadowOffset, bNormal);
        }
    }
}

void CMBigCalWeeksGrid::StepBack()
{
    if (m_arrows[kStepBack].bPermitted)
        ShowPeriod(AddDays(m_shownDate, -7));
}

void CMBigCalWeeksGrid::StepForward()
{
    if (m_arrows[kStepForward].bPermitted)
        ShowPeriod(AddDays(m_shownDate, 7));
}

void CMBigCalWeeksGrid::StepBackYear()
{
    if (!m_arrows[kYearBack].bPermitted)
        return;
    // A step that lands in 2000 goes to 1 January, whatever the day was: from 15 June 2001 the
    // result is 1 January 2000. StepForwardYear does the same on reaching 2099.
    const int nYear = m_shownDate.GetYear() - 1;
    ShowPeriod(nYear <= 2000 ? COleDateTime(2000, 1, 1, 0, 0, 0) : SameDayIn(m_shownDate, nYear));
}

void CMBigCalWeeksGrid::StepForwardYear()
{
    if (!m_arrows[kYearForward].bPermitted)
        return;
    const int nYear = m_shownDate.GetYear() + 1;
    ShowPeriod(nYear >= 2099 ? COleDateTime(2099, 1, 1, 0, 0, 0) : SameDayIn(m_shownDate, nYear));
}

// Counts from the period at the press and not from the one now shown, so repeated moves do not add
// up and dragging back restores the start. With 5 May 2021 at the press, -2 slots give 21 April
// 2021. Whole weeks keep the weekday, except where the result is held at either limit.
COleDateTime CMBigCalWeeksGrid::DragTarget(int nSlots) const
{
    const COleDateTime target = AddDays(m_periodAtPress, 7 * nSlots);
    const COleDateTime first(2000, 1, 1, 0, 0, 0);
    const COleDateTime last(2099, 1, 1, 0, 0, 0);
    return target < first ? first : (target > last ? last : target);
}

// Computes the cell from the slots, so the inset gap around a day belongs to that day. With origin
// (10, 100), columns of 16 and rows of 30, the point (50, 200) gives column floor(40 / 16) = 2 and
// row floor(100 / 30) - 2 = 1, a Monday.
CalendarCell CMBigCalWeeksGrid::HitTestCell(POINT point) const
{
    if (!Contains(m_rcDayArea, point) || m_fColumnWidth <= 0.0f || m_fRowHeight <= 0.0f)
        return CalendarCell{};
    const int c = static_cast<int>(std::floor((static_cast<float>(point.x) - m_fOriginX) / m_fColumnWidth));
    const int r = static_cast<int>(std::floor((static_cast<float>(point.y) - m_fOriginY) / m_fRowHeight)) - 2;
    // Contains works on whole outer pixels, so a point at the edge can still compute to a slot
    // outside the grid; this check keeps the index valid.
    if (c < 1 || c > kWeeks || r < 1 || r > 7 || !GetCell(r, c).m_bEnabled)
        return CalendarCell{};
    return CalendarCell{r, c};
}

int CMBigCalWeeksGrid::HitTestYearLabel(POINT point) const
{
    for (int i = 0; i < m_nYearLabels; ++i) {
        if (Contains(m_yearLabels[static_cast<size_t>(i)].m_rcCell, point))
            return i;
    }
    return -1;
}

int CMBigCalWeeksGrid::HitTestMonthLabel(POINT point) const
{
    for (int i = 0; i < m_nMonthLabels; ++i) {
        if (Contains(m_monthLabels[static_cast<size_t>(i)].m_rcCell, point))
            return i;
    }
    return -1;
}

// Returns the column, counted from 1, unlike the year and month hit tests, whose indices count
// from 0; -1 means none in all three.
int CMBigCalWeeksGrid::HitTestWeek(POINT point) const
{
    if (!Contains(m_rcWeekBand, point) || m_fColumnWidth <= 0.0f)
        return -1;
    const int c = static_cast<int>(std::floor((static_cast<float>(point.x) - m_fOriginX) / m_fColumnWidth));
    return c >= 1 && c <= kWeeks ? c : -1;
}

void CMBigCalWeeksGrid::OnLButtonDown(POINT point)
{
    // A day is pressed and may be dragged; else an arrow steps, and a press
    // that stepped is never a drag as well (a move would take the step
    // back); else a press between the days still drags.
    const CalendarCell day = HitTestCell(point);
    if (day.IsSet()) {
        ArmDrag(point);
        m_pressedDay = day;
        m_nPressedYear = m_nPressedMonth = m_nPressedWeek = -1;
        return;
    }
    if (PressArrow(point))
        return;
    if (Contains(m_rcDayArea, point)) {
        ArmDrag(point);
        return;
    }
    // The first hit wins, in the order year, month, week, and the action itself waits for the
    // release.
    m_nPressedYear = HitTestYearLabel(point);
    if (m_nPressedYear < 0)
        m_nPressedMonth = HitTestMonthLabel(point);
    if (m_nPressedYear < 0 && m_nPressedMonth < 0)
        m_nPressedWeek = HitTestWeek(point);
}

void CMBigCalWeeksGrid::OnMouseMove(POINT point)
{
    if (FollowDrag(point)) {
        // Once the grid scrolls, the marked indices stand for other dates, so all marks go. Until
        // then the pressed day stays marked and the release can still count as a click.
        if (m_bDragged) {
            m_hotDay = m_pressedDay = CalendarCell{};
            m_nHotYear = m_nPressedYear = m_nHotMonth = m_nPressedMonth = m_nHotWeek = m_nPressedWeek = -1;
        }
        return;
    }
    m_hotDay = HitTestCell(point);
    m_nHotYear = m_nHotMonth = m_nHotWeek = -1;
    ClearArrowMarks(true, false);
    if (!m_hotDay.IsSet()) {
        const int nArrow = ArrowAt(point);
        if (nArrow >= 0) {
            m_arrows[static_cast<size_t>(nArrow)].bHot = true;
        } else {
            // Away from both days and arrows the pressed marks go as well, so an arrow the pointer
            // has left no longer looks held.
            ClearArrowMarks(true, true);
            m_nHotYear = HitTestYearLabel(point);
            if (m_nHotYear < 0)
                m_nHotMonth = HitTestMonthLabel(point);
            if (m_nHotYear < 0 && m_nHotMonth < 0)
                m_nHotWeek = HitTestWeek(point);
        }
    }
    // Leaving a pressed label cancels the press for good; coming back before the release does not
    // restore it.
    if (m_nPressedYear >= 0 && m_nPressedYear != HitTestYearLabel(point))
        m_nPressedYear = -1;
    if (m_nPressedMonth >= 0 && m_nPressedMonth != HitTestMonthLabel(point))
        m_nPressedMonth = -1;
    if (m_nPressedWeek >= 0 && m_nPressedWeek != HitTestWeek(point))
        m_nPressedWeek = -1;
}

// Posts a date only if no drag took place and the pointer is still on what was pressed. The
// message tells the kind: the base value for a day, + 1 for a week with its Monday, + 2 for a
// month with its first day, + 3 for a year with 1 January.
void CMBigCalWeeksGrid::OnLButtonUp(POINT point)
{
    if (!m_bDragged && m_pHost != nullptr) {
        if (m_pressedDay.IsSet() && HitTestCell(point) == m_pressedDay)
            m_pHost->PostDateToOwner(WM_CAL_DATE_PICKED, GetCell(m_pressedDay.nRow, m_pressedDay.nColumn).m_date);
        else if (m_nPressedWeek >= 0 && HitTestWeek(point) == m_nPressedWeek)
            m_pHost->PostDateToOwner(WM_CAL_DATE_PICKED + 1, GetCell(0, m_nPressedWeek).m_date);
        else if (m_nPressedMonth >= 0 && HitTestMonthLabel(point) == m_nPressedMonth)
            m_pHost->PostDateToOwner(WM_CAL_DATE_PICKED + 2, m_monthLabels[static_cast<size_t>(m_nPressedMonth)].m_date);
        else if (m_nPressedYear >= 0 && HitTestYearLabel(point) == m_nPressedYear)
            m_pHost->PostDateToOwner(WM_CAL_DATE_PICKED + 3, m_yearLabels[static_cast<size_t>(m_nPressedYear)].m_date);
    }
    // The press is ended and the marks are cleared on every release, whether or not a date was
    // posted, so that nothing carries over to the next press.
    EndPress();
    m_pressedDay = CalendarCell{};
    m_nPressedYear = m_nPressedMonth = m_nPressedWeek = -1;
}

// Drops the pressed marks along with the hot ones, so a release that follows finds nothing pressed
// and posts no date.
void CMBigCalWeeksGrid::ResetHover()
{
    m_hotDay = m_pressedDay = CalendarCell{};
    m_nHotYear = m_nPressedYear = m_nHotMonth = m_nPressedMonth = m_nHotWeek = m_nPressedWeek = -1;
    ClearArrowMarks(true, true);
}
