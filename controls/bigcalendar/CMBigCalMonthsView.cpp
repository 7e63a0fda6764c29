/*
 * Shows a run of consecutive months as cards and moves that run by arrows, by dragging or by a
 * given date. SetPeriod is the centre: it clamps the first month, derives the period's bounds and
 * title, makes new cards, sets which arrows are permitted and loads the files. Layout then divides
 * the body into slots through the virtual LayoutCards and lets each card place its own cells.
 * Mouse input goes to the card under the pointer first and to the arrows otherwise. The two grids
 * at the end differ in their card type, slot arrangement and hit testing.
 */
#include "controls/bigcalendar/CMBigCalMonthsView.h"

#include "controls/base/ControlMessages.h"
#include "controls/bigcalendar/CMBigCalFileQuery.h"
#include "controls/bigcalendar/CMBigCalHost.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Months counted from January of year 0.
int MonthIndex(int nYear, int nMonth)
{
    // A single number makes month arithmetic cross years by itself. It is undone by n / 12 and n %
    // 12 + 1: March 2024 is 24290, which gives back 2024 and 2 + 1 = 3.
    return nYear * 12 + nMonth - 1;
}

}  // namespace

CMBigCalMonthsView::CMBigCalMonthsView(int nCount)
    : CMBigCalView({kTimerYearBack, kTimerStepBack, kTimerStepForward, kTimerYearForward}), m_nCount(nCount)
{
}

void CMBigCalMonthsView::MakeCards()
{
    // Cards are replaced, not reused, so an index of a pressed card would refer to a different
    // object. New cards have empty rectangles until the next Layout.
    m_cards.clear();
    m_nPressedCard = -1;
    for (int k = 0; k < m_nCount; ++k) {
        const int nIndex = MonthIndex(m_nFirstYear, m_nFirstMonth) + k;
        auto pCard = MakeCard();
        pCard->SetMonth(COleDateTime(nIndex / 12, nIndex % 12 + 1, 1, 0, 0, 0));
        m_cards.push_back(std::move(pCard));
    }
}

void CMBigCalMonthsView::BuildTitle()
{
    const COleDateTime lastFirst(m_nLastYear, m_nLastMonth, 1, 0, 0, 0);
    // One month reads like "Mar, 2024", twelve from January just "2024", and twelve from November
    // 2023 "Nov, 2023 - Oct, 2024".
    if (m_nCount == 1)
        m_strTitle = m_periodStart.Format("%b, %Y");
    else if (m_nFirstMonth == 1 && m_nCount == 12)
        m_strTitle = m_periodStart.Format("%Y");
    else
        m_strTitle.Format("%s - %s", static_cast<const char*>(m_periodStart.Format("%b, %Y")),
                          static_cast<const char*>(lastFirst.Format("%b, %Y")));
}

void CMBigCalMonthsView::SetPeriod(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    // The date parameter may refer to m_periodStart itself, as in
    // CMBigCalBigMonthsGrid::LayoutCards, so it must be read before that member is assigned below.
    const int nFirst = std::clamp(MonthIndex(date.GetYear(), date.GetMonth()), MonthIndex(2000, 1),
                                  MonthIndex(2099, LatestFirstMonth()));
    m_nFirstYear = nFirst / 12;
    m_nFirstMonth = nFirst % 12 + 1;
    const int nLast = MonthIndex(m_nFirstYear, m_nFirstMonth) + m_nCount - 1;
    m_nLastYear = nLast / 12;
    m_nLastMonth = nLast % 12 + 1;
    m_periodStart = COleDateTime(m_nFirstYear, m_nFirstMonth, 1, 0, 0, 0);
    // The exclusive end used for the query. December 2024 is 24299, and one more is 24300, which
    // gives January 2025 without a special case.
    m_dayAfter = COleDateTime((nLast + 1) / 12, (nLast + 1) % 12 + 1, 1, 0, 0, 0);
    m_periodEnd = m_dayAfter - COleDateTimeSpan(0, 0, 0, 1);
    BuildTitle();
    MakeCards();
    const bool bTwelve = MonthsPerColumn() == 2;
    // A step moves by one column, so it changes the year when the first month is within that
    // distance of January, or the last within it of December. With two months per column, a period
    // starting in February 2000 would step back to December 1999, so the step is refused.
    const int nBackLimit = bTwelve ? (m_nFirstMonth <= 2 ? 1 : 0) : (m_nFirstMonth == 1 ? 1 : 0);
    const int nForwardLimit = bTwelve ? (m_nLastMonth >= 11 ? 1 : 0) : (m_nLastMonth == 12 ? 1 : 0);
    SetPermissions(m_nFirstYear - nBackLimit >= 2000, m_nLastYear + nForwardLimit < 2100, m_nFirstYear > 2000,
                   m_nLastYear < 2099);
    LoadFiles();
}

void CMBigCalMonthsView::LoadFiles()
{
    // One query covers the whole period, and the cards, held in month order, read on from each
    // other in the same set. Without a host the count stays 0 and every card is cleared.
    int nCount = 0;
    if (m_pHost != nullptr)
        nCount = CMBigCalFileQuery::Open(*m_pHost, m_periodStart, m_dayAfter);
    for (auto& pCard : m_cards)
        pCard->FillFiles(nCount);
}

void CMBigCalMonthsView::Layout()
{
    if (m_pLayout == nullptr)
        return;
    LayoutFrameAndTitle();
    LayoutCards();
    // Must follow LayoutCards, which sets the card rectangles and in the big-months grid may
    // replace the cards themselves.
    for (auto& pCard : m_cards)
        pCard->Layout();
}

void CMBigCalMonthsView::Draw(Graphics* g) const
{
    if (m_pLayout == nullptr)
        return;
    DrawFrameAndTitle(g);
    for (const auto& pCard : m_cards) {
        // Each card's clip is intersected with the current one, so without the restore the second
        // card would be clipped to the first card's area and vanish.
        const GraphicsState state = g->Save();
        g->SetClip(pCard->GetCardRect(), CombineModeIntersect);
        pCard->Draw(g, *this);
        g->Restore(state);
    }
}

void CMBigCalMonthsView::ShowFirstMonth(int nYear, int nMonth)
{
    ShowPeriod(COleDateTime(nYear, nMonth, 1, 0, 0, 0));
}

void CMBigCalMonthsView::StepBack()
{
    if (!m_arrows[kStepBack].bPermitted)
        return;
    // A step moves by a whole column, so in the twelve-month grid the months keep their upper or
    // lower row.
    const int n = MonthIndex(m_nFirstYear, m_nFirstMonth) - MonthsPerColumn();
    ShowFirstMonth(n / 12, n % 12 + 1);
}

void CMBigCalMonthsView::StepForward()
{
    if (!m_arrows[kStepForward].bPermitted)
        return;
    const int n = MonthIndex(m_nFirstYear, m_nFirstMonth) + MonthsPerColumn();
    ShowFirstMonth(n / 12, n % 12 + 1);
}

void CMBigCalMonthsView::StepBackYear()
{
    if (m_arrows[kYearBack].bPermitted)
        ShowFirstMonth(m_nFirstYear - 1, m_nFirstMonth);
}

void CMBigCalMonthsView::StepForwardYear()
{
    if (m_arrows[kYearForward].bPermitted)
        ShowFirstMonth(m_nFirstYear + 1, m_nFirstMonth);
}

COleDateTime CMBigCalMonthsView::DragTarget(int nSlots) const
{
    // Counted from the period at the press, not the one now shown, so repeated calls during a drag
    // do not add up. With two months per column, -3 slots from March 2024 (24290) give 24284,
    // September 2023.
    int n = MonthIndex(m_periodAtPress.GetYear(), m_periodAtPress.GetMonth()) + MonthsPerColumn() * nSlots;
    n = std::clamp(n, MonthIndex(2000, 1), MonthIndex(2099, LatestFirstMonth()));
    return COleDateTime(n / 12, n % 12 + 1, 1, 0, 0, 0);
}

int CMBigCalMonthsView::HitTestCardIndex(POINT point) const
{
    for (size_t i = 0; i < m_cards.size(); ++i) {
        if (Contains(m_cards[i]->GetCardRect(), point))
            return static_cast<int>(i);
    }
    return -1;
}

void CMBigCalMonthsView::OnLButtonDown(POINT point)
{
    const int nCard = HitTestCardIndex(point);
    if (nCard >= 0) {
        // A press on a card may become either a click or a drag, so both are prepared here;
        // OnLButtonUp decides between them.
        ArmDrag(point);
        m_nPressedCard = nCard;
        m_cards[static_cast<size_t>(nCard)]->OnLButtonDown(point);
        return;
    }
    PressArrow(point);
}

void CMBigCalMonthsView::OnMouseMove(POINT point)
{
    // A move taken by the drag changes no hover marks.
    if (FollowDrag(point))
        return;
    const int nCard = HitTestCardIndex(point);
    if (nCard >= 0) {
        ClearArrowMarks(true, true);
        // Each card knows only its own marks, so the others are cleared here; otherwise the card
        // the pointer just left would stay hot.
        for (size_t i = 0; i < m_cards.size(); ++i) {
            if (static_cast<int>(i) != nCard)
                m_cards[i]->ClearMarks();
        }
        m_cards[static_cast<size_t>(nCard)]->OnMouseMove(point);
        return;
    }
    const int nArrow = ArrowAt(point);
    if (nArrow < 0) {
        ClearArrowMarks(true, true);
    } else {
        ClearArrowMarks(true, false);
        m_arrows[static_cast<size_t>(nArrow)].bHot = true;
    }
    if (m_bClearCardsOffCards) {
        for (auto& pCard : m_cards)
            pCard->ClearMarks();
    }
}

void CMBigCalMonthsView::OnLButtonUp(POINT point)
{
    // Both values are copied because the press state is reset below before they are used. If the
    // cards were rebuilt during the press, MakeCards has set the index to -1 and the release
    // reaches no card.
    const int nPressed = m_nPressedCard;
    const bool bOnPressed = nPressed >= 0 && nPressed < GetCardCount() && HitTestCardIndex(point) == nPressed;
    const bool bDragged = m_bDragged;
    // The press ends (and gives the capture back) before the card hears the
    // click: what the click opens may take the capture itself.
    EndPress();
    m_nPressedCard = -1;
    if (!bDragged && bOnPressed)
        m_cards[static_cast<size_t>(nPressed)]->OnLButtonUp(point);
    else if (nPressed >= 0 && nPressed < GetCardCount())
        // A release elsewhere leaves no press behind on the card.
        m_cards[static_cast<size_t>(nPressed)]->ClearMarks();
}

// Drops the pressed card as well as the hover marks, so a later release is not taken as a click.
void CMBigCalMonthsView::ResetHover()
{
    m_nPressedCard = -1;
    ClearArrowMarks(true, true);
    for (auto& pCard : m_cards)
        pCard->ClearMarks();
}

// --- Twelve months ---------------------------------------------------------------------

std::unique_ptr<CMBigCalMonthCard> CMBigCal12MonthsGrid::MakeCard() const
{
    return std::make_unique<CMBigCalMonthCard>(m_pHost, m_pLayout);
}

void CMBigCal12MonthsGrid::LayoutCards()
{
    const float fInset = m_pLayout->m_fCardInset;
    m_fSlotWidth = std::floor(m_rcBody.Width / 6.0f);
    m_fSlotHeight = std::floor(m_rcBody.Height / 2.0f);
    // Half a slot, rounded up, here and in the big-months grid.
    m_fDragStep = std::ceil(m_fSlotWidth / 2.0f);
    // Pixels that do not divide evenly are split around the grid: a body width of 1205 gives slots
    // of 200, a rest of 5 and a shift of 2.
    const int nRestX = m_rcBody.Width > 0.0f ? static_cast<int>(std::floor(m_rcBody.Width)) % 6 : 0;
    const int nRestY = m_rcBody.Height > 0.0f ? static_cast<int>(std::floor(m_rcBody.Height)) % 2 : 0;
    m_fOriginX = std::floor(m_rcBody.X + static_cast<float>(nRestX / 2));
    m_fOriginY = std::floor(m_rcBody.Y + static_cast<float>(nRestY / 2));
    for (size_t k = 0; k < m_cards.size(); ++k) {
        // Months run down each column before going right: k = 5 is column 2, row 1.
        // HitTestCardIndex reverses this with 2 * 2 + 1.
        const float fColumn = static_cast<float>(k / 2);
        const float fRow = static_cast<float>(k % 2);
        m_cards[k]->SetCardRect(RectF(fColumn * m_fSlotWidth + m_fOriginX + fInset,
                                      fRow * m_fSlotHeight + m_fOriginY + fInset, m_fSlotWidth - 2.0f * fInset,
                                      m_fSlotHeight - 2.0f * fInset));
    }
}

CalendarCell CMBigCal12MonthsGrid::HitTestCard(POINT point) const
{
    // The slot sizes are divisors below, so an empty body must leave here. Whole slots are tested,
    // which means the inset around a card counts as that card.
    if (!Contains(m_rcBody, point) || m_fSlotWidth <= 0.0f || m_fSlotHeight <= 0.0f)
        return CalendarCell{};
    // Floor instead of a plain cast, because a point just left of the origin must give -1 and be
    // rejected, not be truncated to column 0.
    const int nColumn = static_cast<int>(std::floor((static_cast<float>(point.x) - m_fOriginX) / m_fSlotWidth));
    const int nRow = static_cast<int>(std::floor((static_cast<float>(point.y) - m_fOriginY) / m_fSlotHeight));
    if (nColumn < 0 || nColumn > 5 || nRow < 0 || nRow > 1)
        return CalendarCell{};
    return CalendarCell{nRow, nColumn};
}

int CMBigCal12MonthsGrid::HitTestCardIndex(POINT point) const
{
    const CalendarCell slot = HitTestCard(point);
    return slot.IsSet() ? slot.nColumn * 2 + slot.nRow : -1;
}

// --- Big months -------------------------------------------------------------------------

std::unique_ptr<CMBigCalMonthCard> CMBigCalBigMonthsGrid::MakeCard() const
{
    return std::make_unique<CMBigCalBigMonthCard>(m_pHost, m_pLayout);
}

void CMBigCalBigMonthsGrid::LayoutCards()
{
    const float fHeight = m_rcBody.Height;
    const int nBodyWidth = m_rcBody.Width > 0.0f ? static_cast<int>(std::floor(m_rcBody.Width)) : 0;
    const int nBodyHeight = std::max(1, static_cast<int>(std::floor(fHeight)));
    // As many roughly square cards as fit: a body of 1700 by 500 gives 3. The height is at least 1
    // to keep the division valid, and a narrow body still gets one card.
    const int nCount = std::clamp(nBodyWidth / nBodyHeight, 1, 12);
    if (nCount != m_nCount) {
        // Another count changes the last month, so the period, cards and files are made anew
        // before the rectangles are assigned to m_cards below.
        m_nCount = nCount;
        SetPeriod(m_periodStart);
    }
    const float fInset = m_pLayout->m_fCardInset;
    // The width is capped at 1.15 times the height, and the row is centred in what remains. One
    // card in a body of 900 by 500 is 575 wide and starts 162 in, from 162.5 rounded down when the
    // body begins at 0.
    m_fSlotWidth = std::min(std::floor(m_rcBody.Width / static_cast<float>(m_nCount)), std::floor(1.15f * fHeight));
    m_fSlotHeight = fHeight;
    m_fDragStep = std::ceil(m_fSlotWidth / 2.0f);
    const float fOriginX = std::floor(m_rcBody.X + (m_rcBody.Width - static_cast<float>(m_nCount) * m_fSlotWidth) / 2.0f);
    for (size_t i = 0; i < m_cards.size(); ++i)
        m_cards[i]->SetCardRect(RectF(static_cast<float>(i) * m_fSlotWidth + fOriginX + fInset, m_rcBody.Y + fInset,
                                      m_fSlotWidth - 2.0f * fInset, fHeight - 2.0f * fInset));
}
