/*
 * Lets the MFC runtime create the clock's settings by class.
 */
#include "controls/clock/CMCS_Clock.h"

IMPLEMENT_DYNCREATE(CMCS_Clock, CMCSettings)
