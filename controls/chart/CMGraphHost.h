#pragma once
// What the chart's parts ask of the chart that holds them: its theme, its
// series, the shared X axis, the row the unit labels share and whether
// another axis or a legend entry has the user's attention. The chart
// control and its series container implement it.

class CMGraphSeriesSource;
class CMGraphXAxis;

class CMGraphHost {
public:
    virtual ~CMGraphHost() = default;

    virtual int GetThemeId() const = 0;
    virtual int GetSeriesCount() const = 0;
    // Null for an index outside the series.
    virtual CMGraphSeriesSource* GetSeriesSource(int nIndex) const = 0;
    virtual CMGraphXAxis* GetXAxis() const = 0;
    // The points the X axis spans: the longest module in the person and
    // zone themes, the last series' module in the others.
    virtual int GetPointCount() const = 0;
    // The chart kind of the multi-person chart (0: the style's).
    virtual int GetPersonChartKind() const = 0;
    // The height the vertical pass keeps below the plot for unit labels.
    virtual float GetUnitLabelHeight() const = 0;
    // The tallest unit label of the series' value-chart axes.
    virtual float GetTallestUnitLabel() const = 0;
    // A hot Y axis or a hovered legend entry dims the other unit labels.
    virtual bool HasLabelFocus() const = 0;
};
