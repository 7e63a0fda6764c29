/*
 * Fixes the side to left and passes on the context sub-menu number, 46 for the monitor class and
 * 45 for the recall class; the drawing is inherited.
 */
#include "views/bars/axes/CPFL_Bar_XYplot_AxisYLeft.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_XYplot_AxisYLeft, CPFL_Bar_XYplot_AxisY)
IMPLEMENT_DYNCREATE(CPFL_Bar_XYplot_AxisYLeft_Monitor, CPFL_Bar_XYplot_AxisYLeft)
IMPLEMENT_DYNCREATE(CPFL_Bar_XYplot_AxisYLeft_Recall, CPFL_Bar_XYplot_AxisYLeft)

CPFL_Bar_XYplot_AxisYLeft::CPFL_Bar_XYplot_AxisYLeft(int nContextSubMenu) : CPFL_Bar_XYplot_AxisY(FALSE, nContextSubMenu) {}
CPFL_Bar_XYplot_AxisYLeft_Monitor::CPFL_Bar_XYplot_AxisYLeft_Monitor() : CPFL_Bar_XYplot_AxisYLeft(46) {}
CPFL_Bar_XYplot_AxisYLeft_Recall::CPFL_Bar_XYplot_AxisYLeft_Recall() : CPFL_Bar_XYplot_AxisYLeft(45) {}
