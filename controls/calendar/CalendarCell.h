#pragma once
// Where a cell stands in a calendar grid: its row and column, -1/-1 for
// none (nothing hot, nothing pressed).

struct CalendarCell {
    int nRow = -1;
    int nColumn = -1;
    bool IsSet() const { return nRow >= 0 && nColumn >= 0; }
    bool operator==(const CalendarCell&) const = default;
};
