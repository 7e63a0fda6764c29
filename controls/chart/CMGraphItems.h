#pragma once
// The data side of a chart: its series in the order they were added, the
// X axis they share and the two drawings that exist once per chart, the
// multi-zone chart and the multi-person chart. Every operation goes by the
// chart's theme: the zone themes (2, 51, 251) show one series' zone chart
// or, with more series, the multi-zone chart; the person theme (50) the
// multi-person chart; the session theme (4) and the value themes one value
// chart per series.
//
// The series read their modules' values; the chart's provider asks how
// many are new, lets the container take them and sets the scroll bar.
// The recursive lock serialises the series list, the full rebuilds and the
// chart's content painting.

#include "controls/chart/CMGraphHost.h"
#include "controls/chart/CMGraphMultiPersonsChart.h"
#include "controls/chart/CMGraphMultiZonesChart.h"
#include "controls/chart/CMGraphXAxis.h"
#include "platform/base/CSyncObject.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CGraphLayoutParams;
class CMGraphItem;
class CMGraphYAxis;
class CMOModule;
class CMorvexGraph;
class CMorvexObj;

class CMGraphItems : public CMGraphHost {
public:
    CMGraphItems();
    ~CMGraphItems() override;
    CMGraphItems(const CMGraphItems&) = delete;
    CMGraphItems& operator=(const CMGraphItems&) = delete;

    static bool IsZoneTheme(int nThemeId) { return nThemeId == 2 || nThemeId == 51 || nThemeId == 251; }
    static bool IsSingleModuleTheme(int nThemeId) { return nThemeId == 50 || nThemeId == 51 || nThemeId == 251; }

    // --- Series -------------------------------------------------------------------
    // Once, before any series exists.
    void Attach(CMorvexGraph* pGraph, CGraphLayoutParams* pLayout);
    // Objects that are not modules are passed over.
    void SetSeries(const std::vector<CMorvexObj*>& modules, bool bClearFirst);
    CMGraphItem* AddSeries(CMOModule* pModule);
    void Clear();
    // Null without series; an index outside them throws CInvalidArgException.
    CMGraphItem* GetItem(int nIndex) const;
    bool ContainsModule(const CMOModule* pModule) const;
    bool HasSeveralSeries() const { return m_bSeveralSeries; }

    // --- Taking values -----------------------------------------------------------------
    int GetNewValueCount() const;
    void RecalcVisiblePoints(int n, bool bRescale, bool bFollow);
    // The person theme's intake; false when nothing was taken.
    bool AddPersonValues(int& nLargest, bool bRescale, bool bFollow);

    // --- Re-layout, scrolling, reset ---------------------------------------------------
    void Recalc(bool bFollow, bool bLock);
    void ScrollTo(int nFirst);
    void ResetAll();
    void Reset();

    // --- Drawing --------------------------------------------------------------------------
    // Only that series' line or bars when one is given.
    void Draw(Gdiplus::Graphics* g, const CMGraphItem* pOnly = nullptr);
    void DrawZoneBackgrounds(Gdiplus::Graphics* g);
    void DrawOverlays(Gdiplus::Graphics* g);
    void DrawHoverFrames(Gdiplus::Graphics* g);

    // --- Hit tests and hover ---------------------------------------------------------------
    int HitTest(const POINT& point, CMGraphItem** ppSeries) const;
    CMGraphYAxis* HitYAxis(const POINT& point);
    void SetHotYAxis(const CMGraphYAxis* pAxis);
    CMGraphYAxis* FindYAxis(const CMOModule* pModule);
    void SelectSeries(int nIndex);
    void SetHoverPoint(int nIndex, const CMGraphItem* pSeries);
    void SetHoverIndex(int nIndex, const CMOModule* pModule);
    void SetChartKind(int nKind);
    int GetChartKind() const;
    // What each series' value chart takes as its kind (0: the style's).
    int GetSeriesChartKind() const { return m_nChartKind; }

    CGraphLayoutParams* GetLayout() const { return m_pLayout; }
    CMorvexGraph* GetGraph() const { return m_pGraph; }
    CMGraphXAxis& GetXAxisRef() { return m_xAxis; }
    CMGraphMultiZonesChart& GetMultiZonesChart() { return m_multiZones; }
    CMGraphMultiPersonsChart& GetMultiPersonsChart() { return m_multiPersons; }
    CMutex& GetLock() { return m_lock; }

    // --- CMGraphHost ---------------------------------------------------------------------
    int GetThemeId() const override;
    int GetSeriesCount() const override { return static_cast<int>(m_items.size()); }
    CMGraphSeriesSource* GetSeriesSource(int nIndex) const override;
    CMGraphXAxis* GetXAxis() const override { return const_cast<CMGraphXAxis*>(&m_xAxis); }
    int GetPointCount() const override;
    int GetPersonChartKind() const override { return m_multiPersons.GetOwnChartKind(); }
    float GetUnitLabelHeight() const override;
    float GetTallestUnitLabel() const override { return m_fTallestUnitLabel; }
    bool HasLabelFocus() const override;

private:
    bool ShowsZoneChart() const { return IsZoneTheme(GetThemeId()) && m_items.size() == 1; }
    bool ShowsMultiZones() const { return IsZoneTheme(GetThemeId()) && m_items.size() > 1; }
    void PlaceScrollBar();
    // The value and session themes' full rebuild.
    void RecalcValueCharts(bool bFollow, bool bSessions);
    // The horizontal pass, the X labels and every value chart's points.
    void LayoutValueCharts(bool bSessions);

    std::vector<std::unique_ptr<CMGraphItem>> m_items;
    CMGraphXAxis m_xAxis;
    CMGraphMultiZonesChart m_multiZones;
    CMGraphMultiPersonsChart m_multiPersons;
    CMorvexGraph* m_pGraph = nullptr;
    CGraphLayoutParams* m_pLayout = nullptr;
    float m_fTallestUnitLabel = 0.0f;
    bool m_bSeveralSeries = false;
    int m_nChartKind = -1;
    CMutex m_lock;
};
