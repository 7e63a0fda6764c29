/*
 * Gives the race track's settings class its MFC runtime creation by class.
 */
#include "controls/race/CMCS_RaceTrack.h"

IMPLEMENT_DYNCREATE(CMCS_RaceTrack, CMCSettings)
