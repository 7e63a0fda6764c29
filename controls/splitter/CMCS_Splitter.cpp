/*
 * Defines the run-time class through which MFC creates CMCS_Splitter dynamically.
 */
#include "controls/splitter/CMCS_Splitter.h"

IMPLEMENT_DYNCREATE(CMCS_Splitter, CMCSettings)
