/*
 * Builds, places, draws and hit-tests one month as 49 cells in a flat array, where index = row * 7
 * + column and row 0 holds the weekday names. SetMonth gives the cells their dates and texts,
 * Layout turns the card rectangle into cell rectangles, and Draw and the hit tests read both.
 * Layout must therefore follow SetCardRect and any SetMonth. Mouse handlers only record hot and
 * pressed marks until a release, which posts the picked date through the host.
 */
#include "controls/bigcalendar/CMBigCalMonthCard.h"

#include "controls/base/ControlMessages.h"
#include "controls/bigcalendar/CMBigCalFileQuery.h"
#include "controls/bigcalendar/CMBigCalHost.h"
#include "controls/bigcalendar/CMBigCalView.h"
#include "controls/drawing/ControlDrawing.h"

#include <cmath>

using namespace Gdiplus;

CString CMBigCalMonthCard::WeekdayName(int nMondayOffset)
{
    // 1 January 2024 was a Monday.
    const COleDateTime day(2024, 1, 1 + nMondayOffset, 0, 0, 0);
    // Offset 0 formats 1 January and offset 6 formats 7 January, a Sunday.
    return day.Format("%a").Left(2);
}

void CMBigCalMonthCard::SetMonth(const COleDateTime& date)
{
    // An invalid date yields a blank card: every day cell is disabled and empty, and the title is
    // empty, so Layout reserves no title band.
    const bool bValid = date.GetStatus() == COleDateTime::valid;
    m_nMonth = bValid ? date.GetMonth() : -1;
    m_nYear = bValid ? date.GetYear() : -1;
    m_nDays = bValid ? GetDaysInMonth(m_nYear, m_nMonth) : 0;
    m_firstDay = bValid ? COleDateTime(m_nYear, m_nMonth, 1, 0, 0, 0) : COleDateTime(0.0);
    // GetDayOfWeek counts from Sunday = 1, and this turns it into days after Monday: Monday 2
    // gives 0, Sunday 1 gives 6, Wednesday 4 gives 2.
    m_nOffset = bValid ? (m_firstDay.GetDayOfWeek() + 5) % 7 : 0;
    m_strTitle = bValid ? m_firstDay.Format("%B") : CString();
    // The marks are row and column positions, so they would point at other dates once the cells
    // are refilled.
    m_hot = m_pressed = CalendarCell{};
    m_bTitleHot = m_bTitlePressed = false;
    for (int c = 0; c < 7; ++c) {
        CMBigCalBtn& header = Cell(c);
        header.m_strText = WeekdayName(c);
        header.m_bEnabled = false;
    }
    const int nPreviousDays = bValid ? GetDaysInMonth(m_nMonth == 1 ? m_nYear - 1 : m_nYear,
                                                      m_nMonth == 1 ? 12 : m_nMonth - 1)
                                     : 0;
    // Six weeks are enough for any month: the largest offset, 6, plus 31 days needs 37 of the 42
    // cells.
    for (int k = 0; k < 42; ++k) {
        CMBigCalBtn& cell = Cell(7 + k);
        cell.ClearFiles();
        cell.m_date = COleDateTime(0.0);
        // Day 1 lands on k = m_nOffset. With an offset of 2 after a month of 31 days, k = 0 and 1
        // give nDay -1 and 0, shown as 30 and 31, and k = 2 gives day 1.
        const int nDay = k + 1 - m_nOffset;
        if (!bValid) {
            cell.m_strText.Empty();
            cell.m_bEnabled = false;
        } else if (nDay < 1) {
            cell.m_strText.Format("%d", nPreviousDays + nDay);
            cell.m_bEnabled = false;
        } else if (nDay > m_nDays) {
            cell.m_strText.Format("%d", nDay - m_nDays);
            cell.m_bEnabled = false;
        } else {
            // Only days of the month itself get a real date and are enabled; FillFiles and
            // HitTestCell rely on that flag to leave out the neighbours' days.
            cell.m_date = COleDateTime(m_nYear, m_nMonth, nDay, 0, 0, 0);
            cell.m_strText.Format("%d", nDay);
            cell.m_bEnabled = true;
        }
    }
}

// Needs m_rcCell to be set already, since the text is placed inside it. Weekday names are centred,
// while day numbers follow the alignment in the metrics.
void CMBigCalMonthCard::PlaceCellText(CMBigCalBtn& cell, bool bHeader) const
{
    const CBigCalLayoutParams::CardMetrics& m = Metrics();
    const Gdiplus::Font* pFont = m_pLayout->GetFont(bHeader ? m.headerFont : m.dayFont);
    cell.m_textSize = m_pLayout->TextSize(cell.m_strText, pFont);
    const int nHorz = bHeader ? CBigCalLayoutParams::kAlignCentre : m.nDayHorzAlign;
    const int nVert = bHeader ? CBigCalLayoutParams::kAlignCentre : m.nDayVertAlign;
    cell.m_textOrigin =
        CMBigCalView::PlaceText(cell.m_rcCell, cell.m_textSize, m.fDayTextPaddingX, m.fDayTextPaddingY, nHorz, nVert);
}

void CMBigCalMonthCard::Layout()
{
    const CBigCalLayoutParams::CardMetrics& m = Metrics();
    m_rcInner = CBigCalLayoutParams::InnerArea(m_rcCard, m.fFrameWidth + m.fPaddingX, m.fFrameWidth + m.fPaddingY);
    const SizeF text = m_pLayout->TextSize(m_strTitle, m_pLayout->GetFont(m.titleFont));
    const float h = m_strTitle.IsEmpty() ? 0.0f : std::max(0.0f, text.Height + 2.0f * m.fTitlePaddingY);
    m_rcTitleBand = RectF(m_rcInner.X + m.fTitleInset, m_rcInner.Y + m.fTitleGap, m_rcInner.Width - 2.0f * m.fTitleInset, h);
    m_rcTitleText = CMBigCalView::CentreInBand(m_rcTitleBand, text);
    // The title takes its space off the top of the inner area before the grid is divided. A band
    // of 20 with a gap of 3 and a layout padding of 4 cuts 30.
    if (h > 0.0f) {
        const float fCut = std::ceil(h + 2.0f * m.fTitleGap + m_pLayout->m_fPaddingY);
        m_rcInner.Y += fCut;
        m_rcInner.Height -= fCut;
    }
    // Both directions are divided by seven: seven columns, and one header row plus six weeks.
    // Slots are whole pixels, and half of what is left over moves the origin: a width of 703 gives
    // slots of 100, a rest of 3 and a shift of 1.
    m_fSlotWidth = std::floor(m_rcInner.Width / 7.0f);
    m_fSlotHeight = std::floor(m_rcInner.Height / 7.0f);
    const int nRestX = m_rcInner.Width > 0.0f ? static_cast<int>(std::floor(m_rcInner.Width)) % 7 : 0;
    const int nRestY = m_rcInner.Height > 0.0f ? static_cast<int>(std::floor(m_rcInner.Height)) % 7 : 0;
    m_fOriginX = std::floor(m_rcInner.X + static_cast<float>(nRestX / 2));
    m_fOriginY = std::floor(m_rcInner.Y + static_cast<float>(nRestY / 2));
    for (int c = 0; c < 7; ++c) {
        CMBigCalBtn& header = Cell(c);
        header.m_rcCell = RectF(static_cast<float>(c) * m_fSlotWidth + m_fOriginX + m.fHeaderInsetX,
                                m_fOriginY + m.fHeaderInsetY, m_fSlotWidth - 2.0f * m.fHeaderInsetX,
                                m_fSlotHeight - 2.0f * m.fHeaderInsetY);
        PlaceCellText(header, true);
    }
    for (int r = 1; r <= 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            CMBigCalBtn& cell = Cell(r * 7 + c);
            cell.m_rcCell = RectF(static_cast<float>(c) * m_fSlotWidth + m_fOriginX + m.fDayInset,
                                  static_cast<float>(r) * m_fSlotHeight + m_fOriginY + m.fDayInset,
                                  m_fSlotWidth - 2.0f * m.fDayInset, m_fSlotHeight - 2.0f * m.fDayInset);
        }
    }
    // Comes last because the texts are positioned from the day rectangles just computed.
    AlignDayTexts();
}

void CMBigCalMonthCard::AlignDayTexts()
{
    for (int i = 7; i < 49; ++i)
        PlaceCellText(Cell(i), false);
}

void CMBigCalMonthCard::Draw(Graphics* g, const CMBigCalView& view) const
{
    const CBigCalLayoutParams& l = *m_pLayout;
    const CBigCalLayoutParams::CardMetrics& m = Metrics();
    DrawFramedBackground(g, m_rcCard, false, m.fFrameWidth, m.fCornerRadius, l.m_cardLook.fill, l.m_cardLook.frame);
    if (!m_strTitle.IsEmpty() && m_rcTitleBand.Width > 0.0f && m_rcTitleBand.Height > 0.0f) {
        const int nState = m_bTitlePressed ? CBigCalLayoutParams::kPressed
                                           : (m_bTitleHot ? CBigCalLayoutParams::kHot : CBigCalLayoutParams::kNormal);
        const CBigCalLayoutParams::Look& look = l.m_cardTitle[static_cast<size_t>(nState)];
        DrawFramedBackground(g, m_rcTitleBand, false, m.fTitleFrameWidth, m.fTitleCornerRadius, look.fill, look.frame);
        view.DrawPlacedText(g, m_strTitle, l.GetFont(m.titleFont), m_rcTitleText, m.fTitleShadowOffset, look.text,
                            look.shadow);
    }
    for (int c = 0; c < 7; ++c)
        view.DrawCell(g, m_cells[static_cast<size_t>(c)], l.m_header[CBigCalLayoutParams::kNormal], m.fHeaderFrameWidth,
                      m.fHeaderCornerRadius, l.GetFont(m.headerFont), m.fHeaderShadowOffset, false);
    for (int i = 7; i < 49; ++i) {
        const CMBigCalBtn& cell = m_cells[static_cast<size_t>(i)];
        // The same row and column form as HitTestCell returns, so the cell can be compared
        // directly with the pressed, hot and menu marks.
        const CalendarCell at{i / 7, i % 7};
        bool bNormal = false;
        const CBigCalLayoutParams::Look look = CMBigCalView::DayLook(l, cell.m_bEnabled, at == m_pressed, at == m_hot,
                                                                    at == GetMenuCell(), l.m_day[CBigCalLayoutParams::kNormal], bNormal);
        view.DrawCell(g, cell, look, m.fDayFrameWidth, m.fDayCornerRadius, l.GetFont(m.dayFont), m.fDayShadowOffset,
                      bNormal);
    }
}

void CMBigCalMonthCard::FillFiles(int nCount)
{
    // Index order is date order within the month, which lets one pass over the sorted set serve
    // all the cells. Disabled cells are cleared without reading from the set, so they cannot use
    // up rows meant for an enabled day.
    for (int i = 7; i < 49; ++i) {
        CMBigCalBtn& cell = Cell(i);
        if (cell.m_bEnabled)
            CMBigCalFileQuery::FillCell(nCount, cell);
        else
            cell.ClearFiles();
    }
}

CalendarCell CMBigCalMonthCard::HitTestCell(POINT point) const
{
    // Starting at 7 leaves out the weekday names. A miss returns a default CalendarCell, for which
    // the callers test with IsSet.
    for (int i = 7; i < 49; ++i) {
        const CMBigCalBtn& cell = m_cells[static_cast<size_t>(i)];
        if (cell.m_bEnabled && CMBigCalView::Contains(cell.m_rcCell, point))
            return CalendarCell{i / 7, i % 7};
    }
    return CalendarCell{};
}

void CMBigCalMonthCard::OnLButtonDown(POINT point)
{
    m_pressed = HitTestCell(point);
    // The title counts as pressed only when no day was hit, so one press never marks both.
    if (!m_pressed.IsSet() && CMBigCalView::Contains(m_rcTitleBand, point))
        m_bTitlePressed = true;
}

void CMBigCalMonthCard::OnLButtonUp(POINT point)
{
    // A day is picked only if the button is released over the day it was pressed on; sliding to
    // another day cancels the click.
    if (m_pressed.IsSet() && HitTestCell(point) == m_pressed && m_pHost != nullptr)
        m_pHost->PostDateToOwner(WM_CAL_DATE_PICKED, GetCell(m_pressed.nRow, m_pressed.nColumn).m_date);
    m_pressed = CalendarCell{};
    if (m_bTitlePressed) {
        // A title click reports the first of the month with message offset 2, where a day click
        // uses the base message.
        if (m_pHost != nullptr)
            m_pHost->PostDateToOwner(WM_CAL_DATE_PICKED + 2, m_firstDay);
        m_bTitlePressed = false;
    }
}

void CMBigCalMonthCard::OnMouseMove(POINT point)
{
    m_hot = HitTestCell(point);
    m_bTitleHot = !m_hot.IsSet() && CMBigCalView::Contains(m_rcTitleBand, point);
    // Leaving the title band drops its press, and moving back does not restore it. OnLButtonUp
    // depends on this, as it tests only the flag and not the release point for the title.
    if (!m_bTitleHot)
        m_bTitlePressed = false;
}

void CMBigCalMonthCard::ClearMarks()
{
    m_hot = m_pressed = CalendarCell{};
    m_bTitleHot = m_bTitlePressed = false;
}
