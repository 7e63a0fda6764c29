/*
 * Supplies the run-time class data through which MFC can create these settings dynamically.
 */
#include "controls/autohidebar/CMCS_AutohideBar.h"

IMPLEMENT_DYNCREATE(CMCS_AutohideBar, CMCSettings)
