/*
 * Gives the settings class its MFC run-time creation; everything else is inherited.
 */
#include "controls/checkbox/CMCS_CheckBox.h"

IMPLEMENT_DYNCREATE(CMCS_CheckBox, CMCSettings)
