#pragma once
// The zone themes' chart of several series: one 100 % stacked column of
// zone shares per series, in the zone colours, with a cell table of the
// shares beside each column. Hovering a column opens a pop-up over the
// plot: its module as title (and the person in themes 51 and 251), the
// zone table and the column's zone bars. The pop-up's controls are made
// by the chart control and handed over; without them hovering only
// selects the column.

#include "controls/chart/CMGraphMultiZonesItem.h"
#include "controls/chart/CMGraphMultiZonesZoneChart.h"
#include "controls/chart/CMGraphSimpleGrid.h"
#include "controls/chart/CMGraphYAxis.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CGraphLayoutParams;
class CMGraphItems;
class CMGraphXAxis;
class CMorvexPanel;
class CMorvexStatic;

class CMGraphMultiZonesChart {
public:
    CMGraphMultiZonesChart();
    virtual ~CMGraphMultiZonesChart();
    CMGraphMultiZonesChart(const CMGraphMultiZonesChart&) = delete;
    CMGraphMultiZonesChart& operator=(const CMGraphMultiZonesChart&) = delete;

    void Attach(CMGraphItems* pContainer, CMGraphXAxis* pXAxis, CGraphLayoutParams* pLayout);
    // Takes the pop-up's controls (owned from now on).
    void SetPopupControls(std::unique_ptr<CMorvexPanel> pPanel, std::unique_ptr<CMorvexStatic> pTitle,
                          std::unique_ptr<CMorvexStatic> pSecond);
    bool HasPopupControls() const { return m_pPanel != nullptr; }
    void DestroyPopupControls();

    void BuildColumns();
    void BuildColours();
    void CountZones();
    void Reset();
    // Theme 2, and themes 51 and 251.
    void Rebuild();
    void RebuildPerPerson();
    void AddValues();
    void LayoutColumns();
    void SetHoverZone(int nColumn);
    void SetHoverPerson(int nColumn);
    void FillZoneTable(int nColumn);
    void Draw(Gdiplus::Graphics* g);
    void DrawHoverFrame(Gdiplus::Graphics* g) const;
    void DrawPopup(Gdiplus::Graphics* g);
    int HitTest(const POINT& point) const;
    bool HasChanged() const;
    // The zone-row count drops to 0 (the series are cleared).
    void ForgetColumns();

    int GetSelectedColumn() const { return m_nSelected; }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    int GetColumnsLaidOut() const { return m_nColumnsLaidOut; }
    const CMGraphMultiZonesItem& GetColumn(int nIndex) const { return *m_columns.at(static_cast<size_t>(nIndex)); }
    CMGraphMultiZonesYAxis& GetYAxis() { return m_yAxis; }
    CMGraphMultiZonesZoneChart& GetDetailChart() { return m_detail; }
    const CMGraphSimpleGrid& GetZoneTable() const { return m_zoneTable; }
    CMorvexPanel* GetPanel() const { return m_pPanel.get(); }
    CMorvexStatic* GetTitle() const { return m_pTitle.get(); }
    CMorvexStatic* GetSecondText() const { return m_pSecond.get(); }
    // The panel in the chart window's coordinates.
    const RECT& GetPopupRect() const { return m_rcPopup; }

private:
    void RebuildWith(bool bPerPerson);
    void Hover(int nColumn, bool bPerPerson);
    void PlacePopup(bool bPerPerson);
    void FillColumnTable(CMGraphMultiZonesItem& column);
    void LayoutColumnTable(int nIndex);

    CMGraphItems* m_pContainer = nullptr;
    CGraphLayoutParams* m_pLayout = nullptr;
    CMGraphXAxis* m_pXAxis = nullptr;
    CMGraphMultiZonesYAxis m_yAxis;
    int m_nSelected = -1;
    std::unique_ptr<CMorvexPanel> m_pPanel;
    std::unique_ptr<CMorvexStatic> m_pTitle;
    std::unique_ptr<CMorvexStatic> m_pSecond;
    CMGraphSimpleGrid m_zoneTable;
    Gdiplus::RectF m_rcTitle, m_rcTable, m_rcChart;
    CMGraphMultiZonesZoneChart m_detail;
    RECT m_rcPopup{0, 0, 0, 0};
    Gdiplus::SizeF m_tableSize;
    std::vector<std::unique_ptr<CMGraphMultiZonesItem>> m_columns;
    int m_nColumnsLaidOut = 0;
    Gdiplus::RectF m_rcClip;
};
