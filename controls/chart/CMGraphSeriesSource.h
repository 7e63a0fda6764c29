#pragma once
// What the value chart, the zone chart and the legend read of the series
// they draw: its module, its zone list, the zone of each value taken and
// its value format. The chart's series implements it.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

class CMOModule;
class CMOMVX_Zones;

class CMGraphSeriesSource {
public:
    virtual ~CMGraphSeriesSource() = default;

    virtual CMOModule* GetModule() const = 0;
    // The module's zone list, or the series' default list; may be null.
    virtual CMOMVX_Zones* GetZones() const = 0;
    // "%.2f" for two decimal places.
    virtual const CString& GetValueFormat() const = 0;
    // The zone of the last value taken, -1 for none.
    virtual int GetCurrentZone() const = 0;
    // The zone of a value taken, -1 for none or an index not taken.
    virtual int GetZoneIndex(int nValueIndex) const = 0;
    // The chart kind all series share (1 line, 2 bars; 0 the style's).
    virtual int GetSharedChartKind() const = 0;

    // The module's colour (kept in COLORREF order) as opaque ARGB.
    static Gdiplus::ARGB ModuleArgb(const CMOModule* pModule);
};
