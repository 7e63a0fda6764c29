#pragma once
// The drop source of the grid's row and column drags: the controls' drop
// source, whose link cursor is the drag image ("Add %s" with the grid's
// drag picture, or the row's text).

#include "controls/base/CMorvexDropSource.h"

class CMGridDropSource : public CMorvexDropSource {
public:
    CMGridDropSource() = default;
};
