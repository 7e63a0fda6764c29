#pragma once
// A chart's parts put together for the gallery's pictures and the chart
// tests, until the chart control holds them: series of real analysis
// modules (values appended stroke by stroke, counted into their zone
// lists), the shared X axis, the legend and the layout on the Graph style,
// recalculated in the order the chart runs them and drawn into a bitmap.

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/ControlStyleClasses.h"
#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphChart.h"
#include "controls/chart/CMGraphHost.h"
#include "controls/chart/CMGraphSeriesSource.h"
#include "controls/chart/CMGraphTitle.h"
#include "controls/chart/CMGraphXAxis.h"
#include "controls/chart/CMGraphZonesChart.h"
#include "session/CMOAnalyseModule.h"

#include <memory>
#include <vector>

class CGalleryChart;

class CGalleryChartSeries : public CMGraphSeriesSource {
public:
    // The module's colour as stored (COLORREF); the zone list may be null.
    CGalleryChartSeries(CGalleryChart& chart, LPCSTR lpszCaption, LPCSTR lpszUnit, int nDecimals, COLORREF colour,
                        std::unique_ptr<CMOMVX_Zones> pZones);
    ~CGalleryChartSeries() override;

    // Each value appended as the live step appends a stroke's value.
    void Strokes(const std::vector<double>& values);
    // The zone of every value not taken yet.
    void TakeRemainingValues();

    CMOModule* GetModule() const override { return m_pModule.get(); }
    CMOMVX_Zones* GetZones() const override { return m_pModule->GetZones(); }
    const CString& GetValueFormat() const override { return m_strFormat; }
    int GetCurrentZone() const override { return m_nCurrentZone; }
    int GetZoneIndex(int nValueIndex) const override;
    int GetSharedChartKind() const override;

    CMGraphChart m_chart;
    CMGraphZonesChart m_zoneChart;

private:
    CGalleryChart& m_owner;
    std::unique_ptr<CMOAnalyseModule> m_pModule;
    CString m_strFormat;
    std::vector<int> m_zoneIndices;
    int m_nCurrentZone = -1;
};

class CGalleryChart : public CMGraphHost {
public:
    explicit CGalleryChart(int nThemeId);
    ~CGalleryChart() override;

    CGalleryChartSeries& AddSeries(LPCSTR lpszCaption, LPCSTR lpszUnit, int nDecimals, COLORREF colour,
                                   std::unique_ptr<CMOMVX_Zones> pZones = nullptr);
    // The style's design size, the layout at it, the parts attached.
    // Changes to the style's values are made before.
    void Attach(int nChartKind = 0);
    // Fitted into the rectangle (keeping the design aspect when asked).
    void FitTo(int nWidth, int nHeight, bool bKeepAspect = false);
    // Every series' values taken and everything laid out anew.
    void Recalc(bool bFollow);
    void ScrollTo(int nFirst);
    // Background, zone tints, axes, charts, hover frame, tool-tips, legend.
    std::unique_ptr<Gdiplus::Bitmap> Render();
    void SetHover(int nSeries, int nIndex);

    int GetThemeId() const override { return m_nThemeId; }
    int GetSeriesCount() const override { return static_cast<int>(m_series.size()); }
    CMGraphSeriesSource* GetSeriesSource(int nIndex) const override;
    CMGraphXAxis* GetXAxis() const override { return const_cast<CMGraphXAxis*>(&m_xAxis); }
    int GetPointCount() const override;
    int GetPersonChartKind() const override { return m_nChartKind; }
    float GetUnitLabelHeight() const override;
    float GetTallestUnitLabel() const override;
    bool HasLabelFocus() const override { return m_legend.m_nHovered >= 0; }

    bool IsZoneChart() const;
    CGalleryChartSeries& Series(int nIndex) { return *m_series.at(static_cast<size_t>(nIndex)); }

private:
    // Before the layout, whose measuring graphics draws on it.
    std::unique_ptr<Gdiplus::Bitmap> m_pMeasureBitmap;

public:
    CMOMVX_ControlStyleGraph m_style;
    CGraphLayoutParams m_layout;
    CMGraphXAxis m_xAxis;
    CMGraphTitle m_legend;
    int m_nChartKind = 0;

private:
    int m_nThemeId;
    std::vector<std::unique_ptr<CGalleryChartSeries>> m_series;
};
