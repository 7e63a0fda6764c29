/*
 * Gives the panel's settings class its runtime class for dynamic creation.
 */
#include "controls/panel/CMCS_Panel.h"

IMPLEMENT_DYNCREATE(CMCS_Panel, CMCSettings)
