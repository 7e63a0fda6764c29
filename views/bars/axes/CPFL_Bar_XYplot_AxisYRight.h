/*
 * Declares the axis base, whose protected constructor keeps it from being made on its own, and two
 * variants that MFC can create by class name because their constructors take no arguments.
 */
#pragma once
// The right value scale of the XY-plot page's 2x2 layout.

#include "views/bars/axes/CPFL_Bar_XYplot_AxisY.h"

class CPFL_Bar_XYplot_AxisYRight : public CPFL_Bar_XYplot_AxisY {
    DECLARE_DYNAMIC(CPFL_Bar_XYplot_AxisYRight)
protected:
    explicit CPFL_Bar_XYplot_AxisYRight(int nContextSubMenu);
};

class CPFL_Bar_XYplot_AxisYRight_Monitor : public CPFL_Bar_XYplot_AxisYRight {
    DECLARE_DYNCREATE(CPFL_Bar_XYplot_AxisYRight_Monitor)
public:
    CPFL_Bar_XYplot_AxisYRight_Monitor();
};

class CPFL_Bar_XYplot_AxisYRight_Recall : public CPFL_Bar_XYplot_AxisYRight {
    DECLARE_DYNCREATE(CPFL_Bar_XYplot_AxisYRight_Recall)
public:
    CPFL_Bar_XYplot_AxisYRight_Recall();
};
