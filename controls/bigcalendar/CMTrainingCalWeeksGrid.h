#pragma once
// The training calendar's weeks view: only a day holding files can be
// pressed, and a click on it (a press not dragged to another week) hands
// its one file on or opens the file menu of its files; the day stays drawn
// marked while the menu is open. Year and month labels and week numbers
// take no input and keep their normal looks.

#include "controls/bigcalendar/CMBigCalWeeksGrid.h"

class CMTrainingCalHost;

class CMTrainingCalWeeksGrid : public CMBigCalWeeksGrid {
public:
    explicit CMTrainingCalWeeksGrid(CMTrainingCalHost* pFiles) : m_pFiles(pFiles) {}

    void OnLButtonDown(POINT point) override;
    void OnMouseMove(POINT point) override;
    void OnLButtonUp(POINT point) override;
    void ResetHover() override;
    CalendarCell GetMenuCell() const override { return m_menu; }
    void ClearMenuCell() { m_menu = CalendarCell{}; }

private:
    CMTrainingCalHost* m_pFiles;
    CalendarCell m_menu;
};
