#pragma once
// The drop source of a device tile's drag: the controls' drop source, whose
// link cursor is the tile's drag image (its caption) and which notes that
// the drag gave feedback.

#include "controls/base/CMorvexDropSource.h"

class CMDeviceDropSource : public CMorvexDropSource {
public:
    CMDeviceDropSource() = default;
};
