/*
 * Shows ten consecutive years in a side panel and turns mouse input into year picks, title clicks
 * and decade steps. SetDecade fills the title, the cell texts and the step limits, MarkRange flags
 * the years of the shown period, and LayoutTitleBand places the arrows that DrawArrows paints and
 * ArrowAt tests. A press on a year or the title is only recorded and reported to the host on
 * release, while an arrow steps on the press. An arrow's pressed flag also keeps its repeat timer
 * going, so clearing the flag ends the repeat.
 */
#include "controls/bigcalendar/CMBigCal10YearGrid.h"

#include "controls/base/ControlMessages.h"
#include "controls/bigcalendar/CMBigCalHost.h"
#include "controls/bigcalendar/CMBigCalView.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;
using P = CBigCalLayoutParams;

CMBigCal10YearGrid::CMBigCal10YearGrid()
{
    SetDecade(COleDateTime(2000, 1, 1, 0, 0, 0));
}

void CMBigCal10YearGrid::SetDecade(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    // Integer division drops the last digit: 2017 / 10 * 10 gives 2010.
    m_nDecadeStart = date.GetYear() / 10 * 10;
    m_decadeStartDate = COleDateTime(m_nDecadeStart, 1, 1, 0, 0, 0);
    m_strTitle.Format("%d-%d", m_nDecadeStart, m_nDecadeStart + 9);
    for (int k = 0; k < kCells; ++k)
        Cell(k).m_strText.Format("%d", m_nDecadeStart + k);
    // Index 0 is the back arrow and index 1 the forward one: the decade of 2000 cannot step back,
    // that of 2090 cannot step forward.
    m_allowed = {m_nDecadeStart >= 2010, m_nDecadeStart < 2090};
}

void CMBigCal10YearGrid::MarkRange(const COleDateTime& start, const COleDateTime& end)
{
    const bool bValid = start.GetStatus() == COleDateTime::valid && end.GetStatus() == COleDateTime::valid;
    // Offsets from the decade's first year, cut to 0 to 9 below: 2008 to 2012 in the decade of
    // 2010 gives -2 and 2, which marks cells 0 to 2. An invalid date gives 1 and 0, a range that
    // holds no cell, so the old marks are cleared.
    const int a = bValid ? start.GetYear() - m_nDecadeStart : 1;
    const int b = bValid ? end.GetYear() - m_nDecadeStart : 0;
    for (int k = 0; k < kCells; ++k)
        Cell(k).m_bAlternate = k >= std::max(a, 0) && k <= std::min(b, 9);
}

bool CMBigCal10YearGrid::Step(int nYears)
{
    if (!m_allowed[nYears < 0 ? kBack : kForward])
        return false;
    // The decade changes before the host is told, because the host's marking counts from
    // m_nDecadeStart.
    SetDecade(COleDateTime(m_nDecadeStart + nYears, 1, 1, 0, 0, 0));
    // The range of the new decade is marked at once.
    if (m_pHost != nullptr)
        m_pHost->NotifyViewChanged();
    Layout();
    return true;
}

bool CMBigCal10YearGrid::StepBack()
{
    return Step(-10);
}

bool CMBigCal10YearGrid::StepForward()
{
    return Step(10);
}

int CMBigCal10YearGrid::GetPickedYear() const
{
    // Cells run two to a row: row 3, column 1 in the decade of 2010 is 2010 + 6 + 1 = 2017.
    return m_pressed.IsSet() ? m_nDecadeStart + 2 * m_pressed.nRow + m_pressed.nColumn : 1;
}

// An arrow that was released or left and one that has reached its limit both give false, on which
// the control kills the timer.
bool CMBigCal10YearGrid::OnTimer(UINT_PTR nId)
{
    const int nArrow = nId == kTimerBack ? kBack : kForward;
    if (!m_arrowPressed[static_cast<size_t>(nArrow)])
        return false;
    return nArrow == kBack ? StepBack() : StepForward();
}

float CMBigCal10YearGrid::LayoutTitleBand(const SizeF& text)
{
    const P& l = *m_pLayout;
    // The band is cut into seven slots and each arrow takes an outer one. With a width of 150 and
    // an inset of 2 the slot is 21, the arrows span 2 to 19 and 131 to 148, and the title keeps 23
    // to 127.
    const float fSlot = std::floor(m_rcContent.Width / 7.0f);
    const float fArrowWidth = fSlot - 2.0f * l.m_fPanelArrowInset;
    const float fBandHeight =
        m_bArrowsShown ? 2.0f * l.m_fPanelTitlePaddingY + std::max(text.Height, 2.0f * l.m_fPanelArrowMaxSize) : 0.0f;
    m_rcBand = RectF(m_rcContent.X, m_rcContent.Y, m_rcContent.Width,
                     std::max(text.Height + 2.0f * l.m_fPanelTitlePaddingY, fBandHeight));
    m_rcArrows = {RectF(0.0f, 0.0f, 0.0f, 0.0f), RectF(0.0f, 0.0f, 0.0f, 0.0f)};
    if (m_bArrowsShown) {
        // Both arrows are placed from the full band, so this must come before the band is narrowed
        // for the title.
        m_rcArrows[kBack] = RectF(m_rcBand.X + l.m_fPanelArrowInset, m_rcBand.Y, fArrowWidth, fBandHeight);
        m_rcArrows[kForward] =
            RectF(m_rcBand.GetRight() - fSlot + l.m_fPanelArrowInset, m_rcBand.Y, fArrowWidth, fBandHeight);
        for (int i = 0; i < 2; ++i) {
            const RectF& rc = m_rcArrows[static_cast<size_t>(i)];
            // A triangle of half-size g / 2.
            const float g = std::min(std::min(rc.Width, rc.Height) - 2.0f, l.m_fPanelArrowMaxSize);
            const float cx = rc.X + rc.Width / 2.0f;
            const float cy = rc.Y + rc.Height / 2.0f;
            const float dir = i == kBack ? 1.0f : -1.0f;
            m_arrowGlyphs[static_cast<size_t>(i)] = {PointF(cx - dir * g / 2.0f, cy), PointF(cx + dir * g / 2.0f, cy - g / 2.0f),
                                                     PointF(cx + dir * g / 2.0f, cy + g / 2.0f)};
        }
        m_rcBand.X += fSlot + l.m_fPanelArrowInset;
        m_rcBand.Width -= 2.0f * (fSlot + l.m_fPanelArrowInset);
    }
    for (int i = 0; i < 2; ++i)
        m_arrowHits[static_cast<size_t>(i)] = P::OuterPixels(m_rcArrows[static_cast<size_t>(i)]);
    return fBandHeight;
}

int CMBigCal10YearGrid::TitleState() const
{
    return m_bTitlePressed ? P::kPressed : (m_bTitleHot ? P::kHot : P::kNormal);
}

void CMBigCal10YearGrid::DrawArrows(Graphics* g) const
{
    const P& l = *m_pLayout;
    for (size_t i = 0; i < 2; ++i) {
        const RectF& rc = m_rcArrows[i];
        if (rc.Width <= 0.0f || rc.Height <= 0.0f)
            continue;
        int nState = P::kNormal;
        // Disabled is tested first: an arrow held until the last decade still has its pressed flag
        // set but must look disabled.
        if (!m_allowed[i])
            nState = P::kDisabled;
        else if (m_arrowPressed[i])
            nState = P::kPressed;
        else if (m_arrowHot[i])
            nState = P::kHot;
        const P::Look& look = l.m_panelTitle[static_cast<size_t>(nState)];
        DrawFramedBackground(g, rc, false, l.m_fPanelTitleFrameWidth, l.m_fPanelTitleCornerRadius, look.fill,
                             look.frame);
        const SolidBrush brush(Color(look.arrow));
        g->FillPolygon(&brush, m_arrowGlyphs[i].data(), 3);
    }
}

int CMBigCal10YearGrid::ArrowAt(POINT point) const
{
    for (int i = 0; i < 2; ++i) {
        const RECT& r = m_arrowHits[static_cast<size_t>(i)];
        // The width test keeps a hidden arrow, whose rectangle is all zero, from being hit.
        if (m_rcArrows[static_cast<size_t>(i)].Width > 0.0f && point.x >= r.left && point.x < r.right &&
            point.y >= r.top && point.y < r.bottom)
            return i;
    }
    return -1;
}

void CMBigCal10YearGrid::ClearPartMarks()
{
    m_bTitleHot = m_bTitlePressed = false;
    m_bToggleHot = m_bTogglePressed = false;
    m_arrowHot = {false, false};
    m_arrowPressed = {false, false};
}

void CMBigCal10YearGrid::ClearMarks()
{
    CMBigCalPanelGrid::ClearMarks();
    ClearPartMarks();
}

void CMBigCal10YearGrid::OnLButtonDown(POINT point)
{
    m_pressed = HitTestCell(point);
    if (m_pressed.IsSet())
        return;
    if (CMBigCalView::Contains(m_rcBand, point)) {
        m_bTitlePressed = true;
        return;
    }
    const int nArrow = ArrowAt(point);
    if (nArrow >= 0) {
        if (!m_allowed[static_cast<size_t>(nArrow)])
            return;
        // The flag is set before the timer starts, since OnTimer steps only while it is set.
        m_arrowPressed[static_cast<size_t>(nArrow)] = true;
        if (nArrow == kBack)
            StepBack();
        else
            StepForward();
        if (m_pHost != nullptr)
            m_pHost->StartArrowTimer(nArrow == kBack ? kTimerBack : kTimerForward, CMBigCalView::kRepeatMs);
        return;
    }
    PressToggle(point);
}

// The tests follow the order of OnLButtonDown, each made only where the earlier ones missed. A
// press on the title, an arrow or the toggle is lost once the pointer leaves it and does not
// revive on return. m_pressed is left alone here, so a year can be left and re-entered before the
// release.
void CMBigCal10YearGrid::OnMouseMove(POINT point)
{
    m_hot = HitTestCell(point);
    const bool bTitle = !m_hot.IsSet() && CMBigCalView::Contains(m_rcBand, point);
    const int nArrow = m_hot.IsSet() || bTitle ? -1 : ArrowAt(point);
    const bool bToggle = !m_hot.IsSet() && !bTitle && nArrow < 0 && OnToggle(point);
    // A part stays pressed only while the pointer stays on it.
    m_bTitleHot = bTitle;
    m_bTitlePressed = m_bTitlePressed && bTitle;
    for (int i = 0; i < 2; ++i) {
        m_arrowHot[static_cast<size_t>(i)] = nArrow == i;
        m_arrowPressed[static_cast<size_t>(i)] = m_arrowPressed[static_cast<size_t>(i)] && nArrow == i;
    }
    m_bToggleHot = false;
    m_bTogglePressed = m_bTogglePressed && bToggle;
    if (bToggle)
        HoverToggle();
}

void CMBigCal10YearGrid::OnLButtonUp(POINT point)
{
    // A year is clicked only where the button comes up on the cell it went
    // down on; a press taken elsewhere is cancelled.
    if (m_pressed.IsSet() && HitTestCell(point) == m_pressed) {
        const int nYear = GetPickedYear();
        if (m_pHost != nullptr) {
            // The control reads GetPickedYear, and through it m_pressed, during this call, so the
            // cell is cleared only afterwards.
            m_pHost->NotifyPanelCellPicked(this);
            m_pHost->PostDateToOwner(WM_CAL_DATE_PICKED + 3, COleDateTime(nYear, 1, 1, 0, 0, 0));
        }
    }
    m_pressed = CalendarCell{};
    if (m_bTitlePressed) {
        m_bTitlePressed = false;
        if (CMBigCalView::Contains(m_rcBand, point) && m_pHost != nullptr)
            m_pHost->NotifyPanelTitleClicked(this);
    } else {
        m_bTogglePressed = false;
    }
    // The timer is not killed here: its next tick finds the flag gone.
    m_arrowPressed = {false, false};
}
