/*
 * Fills the twelve months and big months views with training cards and takes the menu mark off
 * their days. MakeCard supplies training cards alone, and the cast in ClearMenuCells depends on
 * that: another kind of card in m_cards would make it invalid.
 */
#include "controls/bigcalendar/CMTrainingCalMonthsView.h"

#include "controls/bigcalendar/CMTrainingCalMonthCard.h"

namespace {

// Every card of these views is a training card: they make them.
void ClearMenuCells(std::vector<std::unique_ptr<CMBigCalMonthCard>>& cards)
{
    for (auto& pCard : cards)
        static_cast<CMTrainingCalMonthCard&>(*pCard).ClearMenuCell();
}

}  // namespace

CMTrainingCal12MonthsGrid::CMTrainingCal12MonthsGrid(CMTrainingCalHost* pFiles) : m_pFiles(pFiles)
{
    m_bClearCardsOffCards = false;
}

void CMTrainingCal12MonthsGrid::ClearMenuCell()
{
    ClearMenuCells(m_cards);
}

std::unique_ptr<CMBigCalMonthCard> CMTrainingCal12MonthsGrid::MakeCard() const
{
    // Host and layout are read from the base at this moment, so both must be set before a card is
    // made.
    return std::make_unique<CMTrainingCalMonthCard>(m_pHost, m_pLayout, m_pFiles);
}

CMTrainingCalBigMonthsGrid::CMTrainingCalBigMonthsGrid(CMTrainingCalHost* pFiles) : m_pFiles(pFiles)
{
    m_bClearCardsOffCards = false;
}

void CMTrainingCalBigMonthsGrid::ClearMenuCell()
{
    ClearMenuCells(m_cards);
}

std::unique_ptr<CMBigCalMonthCard> CMTrainingCalBigMonthsGrid::MakeCard() const
{
    return std::make_unique<CMTrainingCalBigMonthCard>(m_pHost, m_pLayout, m_pFiles);
}
