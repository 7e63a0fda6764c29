/*
 * Narrows the two-sided percent scale to a left bar with its own broadcast handling; the Monitor
 * and Recall leaves add nothing but their run-time classes, which lets MFC create either one
 * dynamically.
 */
#pragma once
// The left percent scale of the statistics page.

#include "views/bars/axes/CPFL_Bar_AMStat_AxisY.h"

class CPFL_Bar_AMStat_AxisYLeft : public CPFL_Bar_AMStat_AxisY {
    DECLARE_DYNAMIC(CPFL_Bar_AMStat_AxisYLeft)
public:
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

protected:
    CPFL_Bar_AMStat_AxisYLeft();
};

class CPFL_Bar_AMStat_AxisYLeft_Monitor : public CPFL_Bar_AMStat_AxisYLeft {
    DECLARE_DYNCREATE(CPFL_Bar_AMStat_AxisYLeft_Monitor)
};

class CPFL_Bar_AMStat_AxisYLeft_Recall : public CPFL_Bar_AMStat_AxisYLeft {
    DECLARE_DYNCREATE(CPFL_Bar_AMStat_AxisYLeft_Recall)
};
