#pragma once
// The gallery's chart sheets, until the chart control shows them: a value
// chart of a power series of 200 strokes with zones (ChartValues.png), the
// same as bars (ChartBars.png), two series with a hovered legend entry and
// a tool-tip (ChartTwoSeries.png), a one-hour series with a sprint
// (ChartLongWindow.png) and the zone chart of one module (ChartZones.png).

#include <filesystem>

bool WriteChartPages(const std::filesystem::path& folder);
