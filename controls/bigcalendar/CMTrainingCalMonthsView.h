#pragma once
// The training calendar's month views: the session calendar's twelve
// months and big months made of training month cards. A move off the
// cards leaves their hot day as it is; the day whose file menu is open is
// drawn marked until the menu closes.

#include "controls/bigcalendar/CMBigCalMonthsView.h"

class CMTrainingCalHost;

class CMTrainingCal12MonthsGrid : public CMBigCal12MonthsGrid {
public:
    explicit CMTrainingCal12MonthsGrid(CMTrainingCalHost* pFiles);
    // No card's day drawn marked.
    void ClearMenuCell();

protected:
    std::unique_ptr<CMBigCalMonthCard> MakeCard() const override;

private:
    CMTrainingCalHost* m_pFiles;
};

class CMTrainingCalBigMonthsGrid : public CMBigCalBigMonthsGrid {
public:
    explicit CMTrainingCalBigMonthsGrid(CMTrainingCalHost* pFiles);
    void ClearMenuCell();

protected:
    std::unique_ptr<CMBigCalMonthCard> MakeCard() const override;

private:
    CMTrainingCalHost* m_pFiles;
};
