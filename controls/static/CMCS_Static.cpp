#include "controls/static/CMCS_Static.h"

IMPLEMENT_DYNCREATE(CMCS_Static, CMCSettings)
