#pragma once
// What the track bar, up-down and progress bar files share.

#include "platform/user/UserTypes.h"

namespace user::controls {

void RegisterTrackBarClass();
void RegisterUpDownClass();
void RegisterProgressClass();

}  // namespace user::controls
