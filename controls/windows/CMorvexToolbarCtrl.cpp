#include "controls/windows/CMorvexToolbarCtrl.h"

IMPLEMENT_DYNAMIC(CMorvexToolbarCtrl, CTrueColorToolBar)
