/*
 * Builds the right axis bars on CPFL_Bar_AMGraph_AxisY, handing it 2 as first argument; as with
 * the left bars, Monitor passes FALSE for bRecall and Recall passes TRUE, with no other
 * difference.
 */
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisYRight.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMGraph_AxisYRight, CPFL_Bar_AMGraph_AxisY)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMGraph_AxisYRight_Monitor, CPFL_Bar_AMGraph_AxisYRight)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMGraph_AxisYRight_Recall, CPFL_Bar_AMGraph_AxisYRight)

CPFL_Bar_AMGraph_AxisYRight::CPFL_Bar_AMGraph_AxisYRight(BOOL bRecall) : CPFL_Bar_AMGraph_AxisY(2, bRecall) {}
CPFL_Bar_AMGraph_AxisYRight_Monitor::CPFL_Bar_AMGraph_AxisYRight_Monitor() : CPFL_Bar_AMGraph_AxisYRight(FALSE) {}
CPFL_Bar_AMGraph_AxisYRight_Recall::CPFL_Bar_AMGraph_AxisYRight_Recall() : CPFL_Bar_AMGraph_AxisYRight(TRUE) {}
