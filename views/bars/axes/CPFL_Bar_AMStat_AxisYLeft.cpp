/*
 * Fixes the percent scale to the left side by passing TRUE, and invalidates it without erasing on
 * the shared codes or on 101, once the base class has handled the broadcast and if a window
 * exists.
 */
#include "views/bars/axes/CPFL_Bar_AMStat_AxisYLeft.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMStat_AxisYLeft, CPFL_Bar_AMStat_AxisY)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMStat_AxisYLeft_Monitor, CPFL_Bar_AMStat_AxisYLeft)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMStat_AxisYLeft_Recall, CPFL_Bar_AMStat_AxisYLeft)

CPFL_Bar_AMStat_AxisYLeft::CPFL_Bar_AMStat_AxisYLeft() : CPFL_Bar_AMStat_AxisY(TRUE) {}

void CPFL_Bar_AMStat_AxisYLeft::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                            INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_AMStat_AxisY::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (RepaintsOn(nCode, 101) && m_hWnd != nullptr)
        Invalidate(FALSE);
}
