/*
 * Gives the settings class the run-time data MFC needs for dynamic creation.
 */
#include "controls/radiotoolbar/CMCS_RadioToolbar.h"

IMPLEMENT_DYNCREATE(CMCS_RadioToolbar, CMCSettings)
