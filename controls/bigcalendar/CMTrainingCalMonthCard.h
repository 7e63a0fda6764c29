#pragma once
// A month sheet of the training calendar: only a day holding files can be
// pressed; a click on it hands its one file on or opens the file menu of
// its files, and the day stays drawn marked while that menu is open. The
// month name takes no input and keeps its normal look.

#include "controls/bigcalendar/CMBigCalMonthCard.h"

class CMTrainingCalHost;

class CMTrainingCalMonthCard : public CMBigCalMonthCard {
public:
    CMTrainingCalMonthCard(CMBigCalHost* pHost, const CBigCalLayoutParams* pLayout, CMTrainingCalHost* pFiles)
        : CMBigCalMonthCard(pHost, pLayout), m_pFiles(pFiles)
    {
    }

    void OnLButtonDown(POINT point) override;
    void OnLButtonUp(POINT point) override;
    void OnMouseMove(POINT point) override;
    CalendarCell GetMenuCell() const override { return m_menu; }
    void ClearMenuCell() { m_menu = CalendarCell{}; }

private:
    CMTrainingCalHost* m_pFiles;
    CalendarCell m_menu;
};

class CMTrainingCalBigMonthCard : public CMTrainingCalMonthCard {
public:
    using CMTrainingCalMonthCard::CMTrainingCalMonthCard;

protected:
    const CBigCalLayoutParams::CardMetrics& Metrics() const override { return m_pLayout->GetCardMetrics(true); }
};
