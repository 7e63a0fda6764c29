#pragma once
// The left value scales of the XY-plot page, one per row of sub-plots.

#include "views/bars/axes/CPFL_Bar_XYplot_AxisY.h"

class CPFL_Bar_XYplot_AxisYLeft : public CPFL_Bar_XYplot_AxisY {
    DECLARE_DYNAMIC(CPFL_Bar_XYplot_AxisYLeft)
protected:
    explicit CPFL_Bar_XYplot_AxisYLeft(int nContextSubMenu);
};

class CPFL_Bar_XYplot_AxisYLeft_Monitor : public CPFL_Bar_XYplot_AxisYLeft {
    DECLARE_DYNCREATE(CPFL_Bar_XYplot_AxisYLeft_Monitor)
public:
    CPFL_Bar_XYplot_AxisYLeft_Monitor();
};

class CPFL_Bar_XYplot_AxisYLeft_Recall : public CPFL_Bar_XYplot_AxisYLeft {
    DECLARE_DYNCREATE(CPFL_Bar_XYplot_AxisYLeft_Recall)
public:
    CPFL_Bar_XYplot_AxisYLeft_Recall();
};
