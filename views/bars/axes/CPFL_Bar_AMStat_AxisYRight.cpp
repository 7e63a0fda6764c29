/*
 * Fixes the percent scale to the right side by passing FALSE. Its additional repaint code is
 * UPD_ANALYSIS_MODE_CHANGED where the left bar has 101, and it invalidates with TRUE, so the
 * background is erased before the scale is drawn.
 */
#include "views/bars/axes/CPFL_Bar_AMStat_AxisYRight.h"

#include "model/BroadcastUpdate.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMStat_AxisYRight, CPFL_Bar_AMStat_AxisY)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMStat_AxisYRight_Monitor, CPFL_Bar_AMStat_AxisYRight)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMStat_AxisYRight_Recall, CPFL_Bar_AMStat_AxisYRight)

CPFL_Bar_AMStat_AxisYRight::CPFL_Bar_AMStat_AxisYRight() : CPFL_Bar_AMStat_AxisY(FALSE) {}

void CPFL_Bar_AMStat_AxisYRight::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                             INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_AMStat_AxisY::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (RepaintsOn(nCode, UPD_ANALYSIS_MODE_CHANGED) && m_hWnd != nullptr)
        Invalidate(TRUE);
}
