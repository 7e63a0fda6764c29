/*
 * Supplies the runtime class through which the menu's settings are created dynamically.
 */
#include "controls/menu/CMCS_Menu.h"

IMPLEMENT_DYNCREATE(CMCS_Menu, CMCSettings)
