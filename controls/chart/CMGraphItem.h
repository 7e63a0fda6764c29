#pragma once
// One series of a chart: an analysis module shown, the zone list that
// colours it (the module's, else a default list of its own), the zone of
// every value taken so far, and its value and zone charts. The series
// reads its module's values; nothing pushes values into it.

#include "controls/chart/CMGraphChart.h"
#include "controls/chart/CMGraphSeriesSource.h"
#include "controls/chart/CMGraphZonesChart.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CMGraphItems;
class CMGraphXAxis;
class CMOModule;
class CMOMVX_Zones;

class CMGraphItem : public CMGraphSeriesSource {
public:
    CMGraphItem(CMOModule* pModule, CMGraphItems* pContainer, CMGraphXAxis* pXAxis);
    ~CMGraphItem() override;
    CMGraphItem(const CMGraphItem&) = delete;
    CMGraphItem& operator=(const CMGraphItem&) = delete;

    // The zone list anew (the default one built once), handed to the zone
    // bar, and the zone of every value the module holds taken.
    void BindZones();
    void TakeValues(int n, bool bRescale);
    void TakeValuesQuiet(int n);
    void TakeRemainingValues();
    // Takes n values and lays the zone chart out anew.
    void TakeZoneValues(int n, bool bRescale);
    void UpdateCurrentZone();
    void ResetValues();
    void ResetZoneValues();
    void DrawZoneChart(Gdiplus::Graphics* g);

    int GetTakenCount() const { return static_cast<int>(m_zoneIndices.size()); }
    // Module values not taken yet.
    int GetPendingCount() const;
    CMGraphChart& GetChart() { return m_chart; }
    CMGraphZonesChart& GetZoneChart() { return m_zoneChart; }
    bool HasDefaultZones() const { return m_pDefaultZones != nullptr; }

    CMOModule* GetModule() const override { return m_pModule; }
    CMOMVX_Zones* GetZones() const override { return m_pZones; }
    const CString& GetValueFormat() const override { return m_strFormat; }
    int GetCurrentZone() const override { return m_nCurrentZone; }
    int GetZoneIndex(int nValueIndex) const override;
    int GetSharedChartKind() const override;

private:
    // The zones of the next n values (never past the module's end).
    void AppendZoneIndices(int n);

    CMOModule* m_pModule;
    CMOMVX_Zones* m_pZones = nullptr;
    std::unique_ptr<CMOMVX_Zones> m_pDefaultZones;
    CMGraphItems* m_pContainer;
    CString m_strFormat;
    int m_nCurrentZone = -1;
    std::vector<int> m_zoneIndices;
    CMGraphChart m_chart;
    CMGraphZonesChart m_zoneChart;
    CMGraphXAxis* m_pXAxis;
};
