#pragma once
// The pictures of the animated menu, the animated toolbar and the
// auto-hide bar, driven by the pointer on the stepped clock: the menu with
// a selected and a hovered item, scrolled and sliding; the toolbar with
// its icons magnified around the pointer; the bar on the left edge of a
// 1024 x 768 host collapsed to its tab, open over its toolbar, with its
// menu, and collapsed again after a click on an icon.

#include "tools/controlgallery/host/GalleryKinds.h"

#include <span>

std::span<const GalleryScene> GetAnimMenuScenes();
std::span<const GalleryScene> GetAnimToolbarScenes();
std::span<const GalleryScene> GetAutohideBarScenes();
