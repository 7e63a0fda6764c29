#pragma once
// Zone lists made in code for the tests of the controls that zones colour
// (the staged parameters database has no zone families).

#include "config/CMOMVX_ZonesFamilies.h"

#include <memory>
#include <vector>

namespace testsupport {

struct ZoneDef {
    double from;   // fractions of the list's range
    double till;
    DWORD color;   // as stored: RGB in the low three bytes
};

inline std::unique_ptr<CMOMVX_Zones> MakeZones(double dMin, double dMax, const std::vector<ZoneDef>& zones)
{
    auto list = std::make_unique<CMOMVX_Zones>();
    list->SetRangeX(dMin, dMax);
    for (const ZoneDef& def : zones) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(def.from, def.till);
        pZone->SetColor(def.color);
        list->InsertChild(pZone, -1, FALSE);
    }
    return list;
}

}  // namespace testsupport
