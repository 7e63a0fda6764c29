/*
 * Registers the calendar's settings class for creation by MFC at run time.
 */
#include "controls/calendar/CMCS_Calendar.h"

IMPLEMENT_DYNCREATE(CMCS_Calendar, CMCSettings)
