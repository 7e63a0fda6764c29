#pragma once
// The key filter of the about, intro and initialisation dialogs: no key
// reaches their controls, and Esc closes them.

#include "platform/afx/CDialog.h"

// Consumes every key-down, ending the dialog with IDCANCEL on Esc; any
// other message gets the standard dialog pre-translation.
BOOL EscapeOnlyPreTranslateMessage(CDialog* pDialog, MSG* pMsg);
