#pragma once
// The gallery's scenes of the clock, the progress bar and the rich text:
// the clock at set elapsed times in each display mode, the progress bar in
// each fill mode, full, and with its caption under and over the trough,
// and the rich text with its style applied.

#include "tools/controlgallery/host/GalleryKinds.h"

#include <span>

std::span<const GalleryScene> GetClockScenes();
std::span<const GalleryScene> GetProgressBarScenes();
std::span<const GalleryScene> GetRichEditScenes();
