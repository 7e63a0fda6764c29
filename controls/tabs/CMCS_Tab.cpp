#include "controls/tabs/CMCS_Tab.h"

IMPLEMENT_DYNCREATE(CMCS_Tab, CMCSettings)
