#include "controls/animtoolbar/CMCS_AnimToolbar.h"

IMPLEMENT_DYNCREATE(CMCS_AnimToolbar, CMCSettings)
