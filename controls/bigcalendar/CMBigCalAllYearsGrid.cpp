/*
 * Offers the ten decades from 2000 to 2099 as fixed cells, two to a row, and reports a clicked one
 * to the host. The texts are set once in the constructor; after that only the marks and the mouse
 * state change.
 */
#include "controls/bigcalendar/CMBigCalAllYearsGrid.h"

#include "controls/bigcalendar/CMBigCalHost.h"

using namespace Gdiplus;

namespace {

// The cell of the date's decade, none outside 2000 to 2099.
CalendarCell DecadeCell(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid || date.GetYear() < CMBigCalAllYearsGrid::kFirstYear ||
        date.GetYear() > 2099)
        return CalendarCell{};
    // 2037 gives index 3, which is row 1, column 1.
    const int nIndex = (date.GetYear() - CMBigCalAllYearsGrid::kFirstYear) / 10;
    return CalendarCell{nIndex / 2, nIndex % 2};
}

}  // namespace

CMBigCalAllYearsGrid::CMBigCalAllYearsGrid()
{
    m_strTitle.Format("%d-%d", kFirstYear, kFirstYear + 99);
    for (int k = 0; k < kCells; ++k)
        Cell(k).m_strText.Format("%d-\n%d", kFirstYear + 10 * k, kFirstYear + 10 * k + 9);
}

void CMBigCalAllYearsGrid::MarkRange(const COleDateTime& start, const COleDateTime& end)
{
    m_start = DecadeCell(start);
    m_end = DecadeCell(end);
}

bool CMBigCalAllYearsGrid::IsCellMarked(int nIndex) const
{
    // Only the two end decades are marked, not those between them. A date outside the century
    // leaves its end unset, and that end marks nothing.
    const CalendarCell at{nIndex / 2, nIndex % 2};
    return at == m_start || at == m_end;
}

int CMBigCalAllYearsGrid::GetPickedDecade() const
{
    // Row 2, column 1 gives 2000 + 40 + 10 = 2050.
    return m_pressed.IsSet() ? kFirstYear + 20 * m_pressed.nRow + 10 * m_pressed.nColumn : 0;
}

float CMBigCalAllYearsGrid::LayoutTitleBand(const SizeF& text)
{
    const CBigCalLayoutParams& l = *m_pLayout;
    m_rcBand = RectF(m_rcContent.X + l.m_fPanelArrowInset, m_rcContent.Y, m_rcContent.Width - 2.0f * l.m_fPanelArrowInset,
                     text.Height + 2.0f * l.m_fPanelTitlePaddingY);
    return m_rcBand.Height;
}

void CMBigCalAllYearsGrid::OnLButtonDown(POINT point)
{
    m_pressed = HitTestCell(point);
    if (!m_pressed.IsSet())
        PressToggle(point);
}

void CMBigCalAllYearsGrid::OnMouseMove(POINT point)
{
    m_hot = HitTestCell(point);
    if (!m_hot.IsSet() && OnToggle(point)) {
        HoverToggle();
    } else {
        m_bToggleHot = false;
        m_bTogglePressed = false;
    }
}

void CMBigCalAllYearsGrid::OnLButtonUp(POINT point)
{
    // The host asks for the pressed decade during this call, so m_pressed is cleared after it.
    if (m_pressed.IsSet() && HitTestCell(point) == m_pressed && m_pHost != nullptr)
        m_pHost->NotifyPanelCellPicked(this);
    m_pressed = CalendarCell{};
    m_bTogglePressed = false;
}
