#pragma once
// The tooltip's pictures: square buttons in the host, each with tooltips
// anchored at its centre and painted over everything, as a toolbar shows
// them: one on each side of a button, the three alignments along a side,
// and the picture on each side of the text ("Tooltip_<scene>.png").

#include "tools/controlgallery/host/GalleryKinds.h"

inline constexpr int kGalleryTooltipSceneCount = 3;
extern const GalleryScene kGalleryTooltipScenes[kGalleryTooltipSceneCount];
