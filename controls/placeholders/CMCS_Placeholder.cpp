/*
 * Gives the four placeholder settings classes their runtime classes for dynamic creation.
 */
#include "controls/placeholders/CMCS_Placeholder.h"

IMPLEMENT_DYNCREATE(CMCS_Player, CMCSettings)
IMPLEMENT_DYNCREATE(CMCS_Slider, CMCSettings)
IMPLEMENT_DYNCREATE(CMCS_Spinner, CMCSettings)
IMPLEMENT_DYNCREATE(CMCS_VuMeter, CMCSettings)
