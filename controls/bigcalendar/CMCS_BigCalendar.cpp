/*
 * Makes the session calendar's settings creatable at run time through MFC.
 */
#include "controls/bigcalendar/CMCS_BigCalendar.h"

IMPLEMENT_DYNCREATE(CMCS_BigCalendar, CMCSettings)
