#pragma once
// The gallery's grid page: a dialog grid with every cell type it draws
// (text, drop list, button, spin, arrows, the check box in its looks,
// colour cells), the row-state pictures in the side heading and the
// selection bars of the row states, written to GridPage.png.

#include <filesystem>

bool WriteGridPage(const std::filesystem::path& folder);
