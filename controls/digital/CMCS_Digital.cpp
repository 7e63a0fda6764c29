/*
 * Makes the settings class creatable at run time through its class information.
 */
#include "controls/digital/CMCS_Digital.h"

IMPLEMENT_DYNCREATE(CMCS_Digital, CMCSettings)
