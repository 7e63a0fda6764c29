/*
 * Registers the chart's settings class for creation by its runtime class.
 */
#include "controls/chart/CMCS_Graph.h"

IMPLEMENT_DYNCREATE(CMCS_Graph, CMCSettings)
