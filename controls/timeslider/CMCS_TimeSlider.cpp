/*
 * Registers the time slider's settings class for creation by name.
 */
#include "controls/timeslider/CMCS_TimeSlider.h"

IMPLEMENT_DYNCREATE(CMCS_TimeSlider, CMCSettings)
