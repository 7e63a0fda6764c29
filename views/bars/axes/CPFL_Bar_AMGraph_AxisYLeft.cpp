/*
 * Builds the left axis bars on CPFL_Bar_AMGraph_AxisY, handing it 1 as first argument; the Monitor
 * and Recall classes differ only in the bRecall flag they pass up, FALSE and TRUE.
 */
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisYLeft.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMGraph_AxisYLeft, CPFL_Bar_AMGraph_AxisY)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMGraph_AxisYLeft_Monitor, CPFL_Bar_AMGraph_AxisYLeft)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMGraph_AxisYLeft_Recall, CPFL_Bar_AMGraph_AxisYLeft)

CPFL_Bar_AMGraph_AxisYLeft::CPFL_Bar_AMGraph_AxisYLeft(BOOL bRecall) : CPFL_Bar_AMGraph_AxisY(1, bRecall) {}
CPFL_Bar_AMGraph_AxisYLeft_Monitor::CPFL_Bar_AMGraph_AxisYLeft_Monitor() : CPFL_Bar_AMGraph_AxisYLeft(FALSE) {}
CPFL_Bar_AMGraph_AxisYLeft_Recall::CPFL_Bar_AMGraph_AxisYLeft_Recall() : CPFL_Bar_AMGraph_AxisYLeft(TRUE) {}
