/*
 * Gives the recalled polar page a class the framework can create at run time.
 */
#include "views/pages/polar/CPFL_View_Polar_Recall_ZentRova.h"

IMPLEMENT_DYNCREATE(CPFL_View_Polar_Recall_ZentRova, CPFL_View_Polar_Recall)

CPFL_View_Polar_Recall_ZentRova::CPFL_View_Polar_Recall_ZentRova() = default;
