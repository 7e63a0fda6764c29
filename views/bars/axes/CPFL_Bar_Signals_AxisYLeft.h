#pragma once
// The left value scale of the signals page. Beside a shown ranges bar it
// also writes that bar's legend, one coloured row per analysis module the
// ranges bar shows, and a right click there opens the ranges bar's menu.

#include "views/bars/axes/CPFL_Bar_Signals_AxisY.h"

class CPFL_Bar_Signals_AxisYLeft : public CPFL_Bar_Signals_AxisY {
    DECLARE_DYNAMIC(CPFL_Bar_Signals_AxisYLeft)
public:
    // The ranges bar's menu.
    static constexpr int RangesContextSubMenu = 22;
    // One legend row per module, as the ranges bar's rows.
    static constexpr int LegendRowHeight = 12;

    void DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) override;
    void DrawRangesLegend(CDC* pDC, int nLeft, int nTop, int nRight);
    void ShowContextMenu(CPoint ptScreen) override;
    // The sub-menu a right click at a client y opens.
    int ContextSubMenuAt(int y) const;

protected:
    explicit CPFL_Bar_Signals_AxisYLeft(BOOL bRecall);
    // The frame's ranges bar while it shows, else null.
    CPFL_Bar* ShownRangesBar() const;
};

class CPFL_Bar_Signals_AxisYLeft_Monitor : public CPFL_Bar_Signals_AxisYLeft {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_AxisYLeft_Monitor)
public:
    CPFL_Bar_Signals_AxisYLeft_Monitor();
};

class CPFL_Bar_Signals_AxisYLeft_Recall : public CPFL_Bar_Signals_AxisYLeft {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_AxisYLeft_Recall)
public:
    CPFL_Bar_Signals_AxisYLeft_Recall();
};
