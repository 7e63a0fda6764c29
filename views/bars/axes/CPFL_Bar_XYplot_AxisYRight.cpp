/*
 * Registers an axis base class and its two creatable variants with the MFC runtime class system;
 * each variant passes its own context submenu number, 46 or 45, up to the shared axis class.
 */
#include "views/bars/axes/CPFL_Bar_XYplot_AxisYRight.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_XYplot_AxisYRight, CPFL_Bar_XYplot_AxisY)
IMPLEMENT_DYNCREATE(CPFL_Bar_XYplot_AxisYRight_Monitor, CPFL_Bar_XYplot_AxisYRight)
IMPLEMENT_DYNCREATE(CPFL_Bar_XYplot_AxisYRight_Recall, CPFL_Bar_XYplot_AxisYRight)

CPFL_Bar_XYplot_AxisYRight::CPFL_Bar_XYplot_AxisYRight(int nContextSubMenu) : CPFL_Bar_XYplot_AxisY(TRUE, nContextSubMenu) {}
CPFL_Bar_XYplot_AxisYRight_Monitor::CPFL_Bar_XYplot_AxisYRight_Monitor() : CPFL_Bar_XYplot_AxisYRight(46) {}
CPFL_Bar_XYplot_AxisYRight_Recall::CPFL_Bar_XYplot_AxisYRight_Recall() : CPFL_Bar_XYplot_AxisYRight(45) {}
