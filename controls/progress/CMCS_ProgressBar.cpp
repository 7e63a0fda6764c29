/*
 * Gives the settings class the run-time record that dynamic creation needs.
 */
#include "controls/progress/CMCS_ProgressBar.h"

IMPLEMENT_DYNCREATE(CMCS_ProgressBar, CMCSettings)
