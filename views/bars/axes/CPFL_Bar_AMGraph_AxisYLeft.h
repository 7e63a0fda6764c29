/*
 * Adds only construction and run-time class data to the shared Y axis: the middle class has a
 * protected constructor and cannot be created by name, while its Monitor and Recall leaves can,
 * through DECLARE_DYNCREATE.
 */
#pragma once
// The left value scale of the parameter graph page.

#include "views/bars/axes/CPFL_Bar_AMGraph_AxisY.h"

class CPFL_Bar_AMGraph_AxisYLeft : public CPFL_Bar_AMGraph_AxisY {
    DECLARE_DYNAMIC(CPFL_Bar_AMGraph_AxisYLeft)
protected:
    explicit CPFL_Bar_AMGraph_AxisYLeft(BOOL bRecall);
};

class CPFL_Bar_AMGraph_AxisYLeft_Monitor : public CPFL_Bar_AMGraph_AxisYLeft {
    DECLARE_DYNCREATE(CPFL_Bar_AMGraph_AxisYLeft_Monitor)
public:
    CPFL_Bar_AMGraph_AxisYLeft_Monitor();
};

class CPFL_Bar_AMGraph_AxisYLeft_Recall : public CPFL_Bar_AMGraph_AxisYLeft {
    DECLARE_DYNCREATE(CPFL_Bar_AMGraph_AxisYLeft_Recall)
public:
    CPFL_Bar_AMGraph_AxisYLeft_Recall();
};
