#pragma once
// The gallery's sheets of the chart control on real modules: the
// multi-zone chart of three modules (GraphMultiZones.png), the same with
// the second column's pop-up open (GraphMultiZonesPopup.png), the
// multi-person chart of three riders of different lengths
// (GraphPersons.png) and one rider's bars (GraphPersonBars.png).

#include <filesystem>

bool WriteGraphPages(const std::filesystem::path& folder);
