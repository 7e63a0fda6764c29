#include "controls/tooltip/CMCS_Tooltip.h"

IMPLEMENT_DYNCREATE(CMCS_Tooltip, CMCSettings)
