/*
 * Supplies the run-time class data that lets MFC create these settings dynamically.
 */
#include "controls/gauge/CMCS_Gauge.h"

IMPLEMENT_DYNCREATE(CMCS_Gauge, CMCSettings)
