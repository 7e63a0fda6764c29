/*
 * Registers the button's settings class for creation through its runtime class.
 */
#include "controls/button/CMCS_Button.h"

IMPLEMENT_DYNCREATE(CMCS_Button, CMCSettings)
