#pragma once
// The gallery's scenes of the compact calendar (its four views on 15 June
// 2026) and of the date edit showing that date.

#include "tools/controlgallery/host/GalleryKinds.h"

#include <span>

std::span<const GalleryScene> GetCalendarScenes();
std::span<const GalleryScene> GetDateEditScenes();
