/*
 * Fixes the side to 2 for the right-hand scale and adds no drawing of its own; the two creatable
 * classes differ only in the recall flag they pass on.
 */
#include "views/bars/axes/CPFL_Bar_Signals_AxisYRight.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Signals_AxisYRight, CPFL_Bar_Signals_AxisY)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_AxisYRight_Monitor, CPFL_Bar_Signals_AxisYRight)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_AxisYRight_Recall, CPFL_Bar_Signals_AxisYRight)

CPFL_Bar_Signals_AxisYRight::CPFL_Bar_Signals_AxisYRight(BOOL bRecall) : CPFL_Bar_Signals_AxisY(2, bRecall) {}

CPFL_Bar_Signals_AxisYRight_Monitor::CPFL_Bar_Signals_AxisYRight_Monitor() : CPFL_Bar_Signals_AxisYRight(FALSE) {}

CPFL_Bar_Signals_AxisYRight_Recall::CPFL_Bar_Signals_AxisYRight_Recall() : CPFL_Bar_Signals_AxisYRight(TRUE) {}
