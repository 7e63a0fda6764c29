#pragma once
// A value scale beside the XY-plot page: the left one has a scale per row
// of sub-plots, the right one (2x2 layout only) the second sub-plot's
// scale over the full height. The ticks lie on the page's horizontal grid
// lines, above the intervals bar while that shows.

#include "views/bars/axes/CPFL_Bar_XYplot_Axis.h"

#include <vector>

class CPFL_Bar_XYplot_AxisY : public CPFL_Bar_XYplot_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_XYplot_AxisY)
public:
    static constexpr ULONGLONG BarBit = 0x8000000;
    static constexpr int ContentWidth = 30;

    BOOL IsShownForPage(ULONGLONG nPage) override;
    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    // The rows the bar has a scale for, and the component each one shows.
    int GetRowCount() const;
    int ComponentOfRow(int nRow) const { return m_bRight ? 1 : nRow; }
    // The y of each tick of a row, for a bar whose client bottom is nBottom.
    std::vector<int> TickPositions(int nRow, int nBottom) const;
    // The labels of a row; empty when its scale is skipped.
    std::vector<CString> Labels(int nRow) const;

    BOOL IsRight() const { return m_bRight; }

    // The rows of the bar below the page's bottom edge at the last paint:
    // the scale ends where the page does.
    int m_nBottomReserve = 0;

protected:
    CPFL_Bar_XYplot_AxisY(BOOL bRight, int nContextSubMenu);

    BOOL m_bRight = FALSE;
};
