/*
 * Registers the track bar, up-down and progress bar classes through a single call.
 */
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/RangeControlsInternal.h"

namespace user::controls {

void RegisterRangeControlClasses()
{
    RegisterTrackBarClass();
    RegisterUpDownClass();
    RegisterProgressClass();
}

}  // namespace user::controls
