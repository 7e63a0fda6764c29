/*
 * Turns the bar in the constructor, so it is horizontal before a configuration is attached.
 */
#include "tools/controlgallery/host/CGalleryHorizontalScrollbar.h"

IMPLEMENT_DYNCREATE(CGalleryHorizontalScrollbar, CMorvexScrollbar)

CGalleryHorizontalScrollbar::CGalleryHorizontalScrollbar()
{
    SetOrientation(CScrollbarLayoutParams::kHorizontal);
}
