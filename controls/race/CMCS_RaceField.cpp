/*
 * Gives the race field's settings class its MFC runtime creation by class.
 */
#include "controls/race/CMCS_RaceField.h"

IMPLEMENT_DYNCREATE(CMCS_RaceField, CMCSettings)
