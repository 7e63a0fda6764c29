#pragma once
// One column of the multi-zone chart: a series' zone shares stacked to
// 100 %, their segments, the zone colours, the column's place and its
// cell table of shares.

#include "controls/chart/CMGraphChart.h"
#include "controls/chart/CMGraphSimpleGrid.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <vector>

struct GraphShareEntry {
    int nHits = 0;
    float fShare = 0.0f;  // 0..1
    float fStart = 0.0f;
    float fEnd = 0.0f;
    CString strZone;
    CString strShare;
};

class CMGraphMultiZonesItem {
public:
    CMGraphMultiZonesItem() = default;
    virtual ~CMGraphMultiZonesItem() = default;
    CMGraphMultiZonesItem(const CMGraphMultiZonesItem&) = delete;
    CMGraphMultiZonesItem& operator=(const CMGraphMultiZonesItem&) = delete;

    CMGraphSimpleGrid m_table;
    bool m_bTableLaidOut = false;
    // The module's value count the entries were counted for (-1: never).
    int m_nCountedValues = -1;
    std::vector<GraphShareEntry> m_entries;
    std::vector<GraphBarShape> m_segments;
    std::vector<GraphZoneColours> m_colours;
    Gdiplus::RectF m_rcColumn;
    RECT m_rcHit{0, 0, 0, 0};
    Gdiplus::RectF m_rcHoverFrame;
};
