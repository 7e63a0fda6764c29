#pragma once
// The drop-down lists of a session's objects. Like the configuration
// fillers, each empties the combo box and adds its items in the order of
// the source, the object as item data.

#include "platform/base/WinTypes.h"

class CComboBox;
class CMOPFL_Session;

// The user intervals of the session by name, in order; the whole-session
// interval (ID 0) is left out. With bAll every one is listed, without it
// only those in use, that is initialised into the session. No item is
// selected. Answers the number of items.
int FillIntervalCombo(CComboBox* pCombo, const CMOPFL_Session* pSession, BOOL bAll);
