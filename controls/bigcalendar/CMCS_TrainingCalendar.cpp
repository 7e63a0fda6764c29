/*
 * Makes the training calendar's settings creatable at run time through MFC.
 */
#include "controls/bigcalendar/CMCS_TrainingCalendar.h"

IMPLEMENT_DYNCREATE(CMCS_TrainingCalendar, CMCSettings)
