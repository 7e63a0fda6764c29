#pragma once
// The control that raised an event, as the configured themes see it when
// they turn the event into a dashboard message: its theme, item and
// settings, and what the grid and the chart know of the cell or point the
// event is about. The controls implement it; what a control does not have
// keeps the answers here (no row, no object, no hover).

class CMCSettings;
class CMorvexObj;

class CMOControlEventSource {
public:
    virtual ~CMOControlEventSource() = default;

    // The theme id of the control, the sender of the message.
    virtual int GetEventThemeId() const = 0;
    // The control's dashboard item and its record id (-1 without an item).
    virtual CMorvexObj* GetEventItem() const = 0;
    virtual int GetEventItemId() const = 0;
    // The control's settings (the grid's settings carry the detail flag
    // that the toggle event inverts).
    virtual CMCSettings* GetEventSettings() const = 0;

    // The grid: current row and column, and the objects bound to a row
    // header, a column header and a cell.
    virtual int GetCurrentRow() const { return -1; }
    virtual int GetCurrentColumn() const { return -1; }
    virtual CMorvexObj* GetRowObject(int) const { return nullptr; }
    virtual CMorvexObj* GetColumnObject(int) const { return nullptr; }
    virtual CMorvexObj* GetCellObject(int, int) const { return nullptr; }

    // The chart: the module under the pointer, the module of its first
    // series and the index of the point under the pointer.
    virtual CMorvexObj* GetHoveredModule() const { return nullptr; }
    virtual CMorvexObj* GetFirstSeriesModule() const { return nullptr; }
    virtual int GetHoverIndex() const { return -1; }
};
