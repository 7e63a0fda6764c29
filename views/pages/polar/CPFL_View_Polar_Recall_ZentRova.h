#pragma once
// The recalled polar page of model A.

#include "views/pages/polar/CPFL_View_Polar_Recall.h"

class CPFL_View_Polar_Recall_ZentRova : public CPFL_View_Polar_Recall {
    DECLARE_DYNCREATE(CPFL_View_Polar_Recall_ZentRova)
public:
    CPFL_View_Polar_Recall_ZentRova();
};
