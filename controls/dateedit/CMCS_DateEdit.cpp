/*
 * Registers the date edit's settings class for MFC's runtime creation.
 */
#include "controls/dateedit/CMCS_DateEdit.h"

IMPLEMENT_DYNCREATE(CMCS_DateEdit, CMCSettings)
