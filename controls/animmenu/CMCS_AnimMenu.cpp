/*
 * Gives the settings class the run-time creation its header declares.
 */
#include "controls/animmenu/CMCS_AnimMenu.h"

IMPLEMENT_DYNCREATE(CMCS_AnimMenu, CMCSettings)
