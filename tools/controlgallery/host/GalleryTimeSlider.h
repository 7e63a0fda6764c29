#pragma once
// The pictures of the session time slider and the radio toolbar: the
// slider's sample at the zoom levels 1 to 4, a click on a marker at level
// 3, the last item selected (its toolbar's next icon off); the radio
// toolbar scrolled, with the hover tooltip shown.

#include "tools/controlgallery/host/GalleryKinds.h"

#include <span>

std::span<const GalleryScene> GetTimeSliderScenes();
std::span<const GalleryScene> GetRadioToolbarScenes();
