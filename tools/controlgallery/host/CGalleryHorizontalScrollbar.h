#pragma once
// The scroll bar turned across its style, for the gallery's pictures of a
// horizontal bar: a row of its own type, made horizontal from the start.

#include "controls/scrollbar/CMorvexScrollbar.h"

class CGalleryHorizontalScrollbar : public CMorvexScrollbar {
    DECLARE_DYNCREATE(CGalleryHorizontalScrollbar)
public:
    CGalleryHorizontalScrollbar();
};
