#pragma once
// The pictures of the list, the tree and the tab strip: their design
// previews driven as a user would ("List_<scene>.png", "Tree_<scene>.png",
// "Tab_<scene>.png").

#include "tools/controlgallery/host/GalleryKinds.h"

#include <span>

std::span<const GalleryScene> GetListScenes();
std::span<const GalleryScene> GetTabScenes();
std::span<const GalleryScene> GetTreeScenes();
