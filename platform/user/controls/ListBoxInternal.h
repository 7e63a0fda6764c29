#pragma once
// Between the combo box and the list it drops down ("ComboLBox"): the list
// keeps the items and the selection; the combo drives it.

#include "platform/user/UserTypes.h"

namespace user::controls {

inline constexpr const char* kComboListClass = "ComboLBox";

// A key or character the combo passes on: the list moves its selection as
// it would itself (no notification); true when the selection changed.
bool ComboListKey(HWND list, int vk);
bool ComboListChar(HWND list, unsigned ch);

// The list was just shown under the combo: it takes the capture and tracks
// the mouse. buttonHeld: the press that opened it is still down (a drag
// from the combo's button onto an item selects at the release).
void ComboListTrack(HWND list, bool buttonHeld);
// Ends the tracking (the capture goes).
void ComboListStopTracking(HWND list);

// What the tracking list tells its combo (ComboBoxControl.cpp): the user
// picked the item under the pointer (accept), or pressed outside / lost
// the capture (cancel).
void ComboListDone(HWND combo, bool accept);

}  // namespace user::controls
