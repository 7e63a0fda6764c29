#pragma once
// The side panel's ten decades of 2000 to 2099, each shown as its first and
// last year on two lines; the decades of the shown period's first and last
// day are marked. A decade takes the panel back to its ten years.

#include "controls/bigcalendar/CMBigCalPanelGrid.h"

class CMBigCalAllYearsGrid : public CMBigCalPanelGrid {
public:
    static constexpr int kFirstYear = 2000;

    CMBigCalAllYearsGrid();

    void MarkRange(const COleDateTime& start, const COleDateTime& end) override;
    // The first year of the pressed decade; 0 when none is pressed.
    int GetPickedDecade() const;

    void OnLButtonDown(POINT point) override;
    void OnMouseMove(POINT point) override;
    void OnLButtonUp(POINT point) override;

    CalendarCell GetStartCell() const { return m_start; }
    CalendarCell GetEndCell() const { return m_end; }

protected:
    bool TwoLineCells() const override { return true; }
    bool IsCellMarked(int nIndex) const override;
    float LayoutTitleBand(const Gdiplus::SizeF& text) override;

private:
    CalendarCell m_start;
    CalendarCell m_end;
};
