/*
 * Registers the list's settings class so MFC can create it dynamically.
 */
#include "controls/dashgrid/CMCS_GCList.h"

IMPLEMENT_DYNCREATE(CMCS_GCList, CMCSettings)
