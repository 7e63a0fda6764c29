#pragma once
// What the race dialogs' tests do to a grid as the user does: a click on
// a cell or a heading (apart in time, never a double click), and the texts
// of a column; and the information boxes shown so far.

#include "controls/grid/CMorvexUCGrid.h"
#include "tests/dialogs/devices/DevicesDialogsFixture.h"

#include <vector>

class RaceDialogsTest : public DevicesDialogsTest {
protected:
    static POINT CellCentre(CMorvexUCGrid& grid, int col, long row)
    {
        CRect r;
        EXPECT_TRUE(grid.GetCellRect(col, row, &r));
        POINT p = r.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &p);
        return p;
    }
    static void ClickCell(CMorvexUCGrid& grid, int col, long row)
    {
        user::AdvanceMessageClock(1000);
        ClickAt(CellCentre(grid, col, row));
    }
    static void ClickHeading(CMorvexUCGrid& grid, int col) { ClickCell(grid, col, -1); }
    static std::vector<CString> Column(CMorvexUCGrid& grid, int col)
    {
        std::vector<CString> texts;
        for (long r = 0; r < grid.GetNumberRows(); ++r)
            texts.push_back(grid.QuickGetText(col, r));
        return texts;
    }
    std::vector<CString> InfoTexts() const
    {
        std::vector<CString> texts;
        for (const auto& c : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(c.text);
        return texts;
    }
};
