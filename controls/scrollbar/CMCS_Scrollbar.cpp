/*
 * Lets the settings class be created by its run-time class.
 */
#include "controls/scrollbar/CMCS_Scrollbar.h"

IMPLEMENT_DYNCREATE(CMCS_Scrollbar, CMCSettings)
