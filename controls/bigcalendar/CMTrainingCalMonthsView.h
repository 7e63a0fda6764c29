#pragma once
// The training calendar's month views: the session calendar's twelve
// months and big months made of training month cards. A move off the
// cards leaves their hot day as it is; the day whose file menu is open is
// drawn marked until the menu closes.

#include "controls/bigcalendar/CMBigCalMonthsView.h"
#include "controls/bigcalendar/CMTrainingCalMonthCard.h"

class CMTrainingCalHost;

// A session calendar month view of training cards of that kind.
template <class View, class Card>
class CMTrainingCalMonthsViewOf : public View {
public:
    explicit CMTrainingCalMonthsViewOf(CMTrainingCalHost* pFiles) : m_pFiles(pFiles)
    {
        this->m_bClearCardsOffCards = false;
    }
    // No card's day drawn marked; every card is a training card (made here).
    void ClearMenuCell()
    {
        for (auto& pCard : this->m_cards)
            static_cast<CMTrainingCalMonthCard&>(*pCard).ClearMenuCell();
    }

protected:
    std::unique_ptr<CMBigCalMonthCard> MakeCard() const override
    {
        return std::make_unique<Card>(this->m_pHost, this->m_pLayout, m_pFiles);
    }

private:
    CMTrainingCalHost* m_pFiles;
};

class CMTrainingCal12MonthsGrid : public CMTrainingCalMonthsViewOf<CMBigCal12MonthsGrid, CMTrainingCalMonthCard> {
public:
    using CMTrainingCalMonthsViewOf::CMTrainingCalMonthsViewOf;
};

class CMTrainingCalBigMonthsGrid
    : public CMTrainingCalMonthsViewOf<CMBigCalBigMonthsGrid, CMTrainingCalBigMonthCard> {
public:
    using CMTrainingCalMonthsViewOf::CMTrainingCalMonthsViewOf;
};
