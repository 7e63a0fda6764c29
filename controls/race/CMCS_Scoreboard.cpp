/*
 * Gives the scoreboard's settings class its MFC runtime creation by class.
 */
#include "controls/race/CMCS_Scoreboard.h"

IMPLEMENT_DYNCREATE(CMCS_Scoreboard, CMCSettings)
