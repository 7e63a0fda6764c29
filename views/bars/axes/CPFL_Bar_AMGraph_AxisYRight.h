#pragma once
// The right value scale of the parameter graph page, the left one mirrored.

#include "views/bars/axes/CPFL_Bar_AMGraph_AxisY.h"

class CPFL_Bar_AMGraph_AxisYRight : public CPFL_Bar_AMGraph_AxisY {
    DECLARE_DYNAMIC(CPFL_Bar_AMGraph_AxisYRight)
protected:
    explicit CPFL_Bar_AMGraph_AxisYRight(BOOL bRecall);
};

class CPFL_Bar_AMGraph_AxisYRight_Monitor : public CPFL_Bar_AMGraph_AxisYRight {
    DECLARE_DYNCREATE(CPFL_Bar_AMGraph_AxisYRight_Monitor)
public:
    CPFL_Bar_AMGraph_AxisYRight_Monitor();
};

class CPFL_Bar_AMGraph_AxisYRight_Recall : public CPFL_Bar_AMGraph_AxisYRight {
    DECLARE_DYNCREATE(CPFL_Bar_AMGraph_AxisYRight_Recall)
public:
    CPFL_Bar_AMGraph_AxisYRight_Recall();
};
