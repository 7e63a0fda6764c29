#pragma once
// The value scale below the XY-plot page: one scale per column of
// sub-plots, its ticks on the page's vertical grid lines, beside the left
// scale bar while that shows.

#include "views/bars/axes/CPFL_Bar_XYplot_Axis.h"

#include <vector>

class CPFL_Bar_XYplot_AxisX : public CPFL_Bar_XYplot_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_XYplot_AxisX)
public:
    static constexpr ULONGLONG BarBit = 0x4000000;
    static constexpr int ContentHeight = 15;

    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    // The x of each tick of column j (relative to the bar's left).
    std::vector<int> TickPositions(int nColumn) const;
    // The labels of column j; empty when its scale is skipped.
    std::vector<CString> Labels(int nColumn) const;

    // The width of the left scale bar while it shows.
    int m_nLeftOffset = 0;

protected:
    explicit CPFL_Bar_XYplot_AxisX(int nContextSubMenu);
};

class CPFL_Bar_XYplot_AxisX_Monitor : public CPFL_Bar_XYplot_AxisX {
    DECLARE_DYNCREATE(CPFL_Bar_XYplot_AxisX_Monitor)
public:
    CPFL_Bar_XYplot_AxisX_Monitor();
};

class CPFL_Bar_XYplot_AxisX_Recall : public CPFL_Bar_XYplot_AxisX {
    DECLARE_DYNCREATE(CPFL_Bar_XYplot_AxisX_Recall)
public:
    CPFL_Bar_XYplot_AxisX_Recall();
};
