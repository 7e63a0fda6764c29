/*
 * Lets the settings class be created by its run-time class.
 */
#include "controls/richedit/CMCS_RichEdit.h"

IMPLEMENT_DYNCREATE(CMCS_RichEdit, CMCSettings)
