/*
 * Lets the framework create this variant of the recalled polar page.
 */
#include "views/pages/polar/CPFL_View_Polar_Recall_ZentRovaB.h"

IMPLEMENT_DYNCREATE(CPFL_View_Polar_Recall_ZentRovaB, CPFL_View_Polar_Recall)

CPFL_View_Polar_Recall_ZentRovaB::CPFL_View_Polar_Recall_ZentRovaB() = default;
