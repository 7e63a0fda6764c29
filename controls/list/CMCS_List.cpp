/*
 * Registers the settings class for creation by its runtime class.
 */
#include "controls/list/CMCS_List.h"

IMPLEMENT_DYNCREATE(CMCS_List, CMCSettings)
