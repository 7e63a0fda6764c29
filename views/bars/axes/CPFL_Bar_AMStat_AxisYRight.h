#pragma once
// The right percent scale of the statistics page, the left one mirrored.

#include "views/bars/axes/CPFL_Bar_AMStat_AxisY.h"

class CPFL_Bar_AMStat_AxisYRight : public CPFL_Bar_AMStat_AxisY {
    DECLARE_DYNAMIC(CPFL_Bar_AMStat_AxisYRight)
public:
    // Erases as it repaints.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

protected:
    CPFL_Bar_AMStat_AxisYRight();
};

class CPFL_Bar_AMStat_AxisYRight_Monitor : public CPFL_Bar_AMStat_AxisYRight {
    DECLARE_DYNCREATE(CPFL_Bar_AMStat_AxisYRight_Monitor)
};

class CPFL_Bar_AMStat_AxisYRight_Recall : public CPFL_Bar_AMStat_AxisYRight {
    DECLARE_DYNCREATE(CPFL_Bar_AMStat_AxisYRight_Recall)
};
