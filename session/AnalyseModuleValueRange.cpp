#include "session/AnalyseModuleValueRange.h"

#include "model/CBMemFile.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "platform/base/CArchive.h"
#include "session/CMOModule.h"

#include <algorithm>
#include <cmath>

namespace {

// Outward to a tenth inside (-1, 1), to a whole beyond.
double RoundMaximumUp(double dMaximum)
{
    if (dMaximum > 0.0 && dMaximum < 1.0)
        return std::ceil(10.0 * dMaximum) / 10.0;
    if (dMaximum < 0.0 && dMaximum > -1.0)
        return -std::floor(10.0 * std::fabs(dMaximum)) / 10.0;
    if (dMaximum <= -1.0)
        return -std::floor(std::fabs(dMaximum));
    if (dMaximum >= 1.0)
        return std::ceil(dMaximum);
    return dMaximum;
}

double RoundMinimumDown(double dMinimum)
{
    if (dMinimum > 0.0 && dMinimum < 1.0)
        return std::floor(10.0 * dMinimum) / 10.0;
    if (dMinimum < 0.0 && dMinimum > -1.0)
        return -std::ceil(10.0 * std::fabs(dMinimum)) / 10.0;
    if (dMinimum <= -1.0)
        return -std::ceil(std::fabs(dMinimum));
    if (dMinimum >= 1.0)
        return std::floor(dMinimum);
    return dMinimum;
}

} // namespace

void RoundRangeOutward(double& dMaximum, double& dMinimum)
{
    if (!std::isfinite(dMaximum) || !std::isfinite(dMinimum)) {
        dMaximum = 0.0;
        dMinimum = 0.0;
        return;
    }
    dMaximum = RoundMaximumUp(dMaximum);
    dMinimum = RoundMinimumDown(dMinimum);
}

void WidenEmptyRange(double& dMax, double& dMin)
{
    if (dMax != dMin)
        return;
    const double dValue = dMax;
    const double dHalf = std::max(1.0, std::fabs(dValue) / 10.0);
    dMax = dValue + dHalf;
    dMin = dValue - dHalf;
    RoundRangeOutward(dMax, dMin);
}

void GetAnalyseModuleValueRange(int nKind, const CMOModule* pModule, double& dMaximum, double& dMinimum)
{
    if (pModule == nullptr)
        return;
    if (nKind == 1) {
        const CMODoubleArray& values = pModule->m_values;
        double dMax = -100000000.0;
        double dMin = 100000000.0;
        BOOL bFinite = FALSE;
        for (INT_PTR i = 0; i < values.GetSize(); ++i) {
            const double v = values[i];
            if (!std::isfinite(v))
                continue;
            bFinite = TRUE;
            if (v < dMin)
                dMin = v;
            if (v > dMax)
                dMax = v;
        }
        // Without a finite value the start values would make a range of their own.
        if (!bFinite || !std::isfinite(dMax) || !std::isfinite(dMin) || dMax < dMin) {
            dMaximum = 0.0;
            dMinimum = 0.0;
            return;
        }
        dMaximum = dMax;
        dMinimum = dMin;
        RoundRangeOutward(dMaximum, dMinimum);
        // A module constant over the ride still has a scale: its dots lie
        // in the middle rather than on the axis.
        WidenEmptyRange(dMaximum, dMinimum);
    } else if (nKind == 2) {
        const CMOMVX_Zones* pZones = pModule->GetZones();
        dMaximum = pZones != nullptr ? pZones->GetMaxX() : 0.0;
        dMinimum = pZones != nullptr ? pZones->GetMinX() : 0.0;
    }
}

void SavePlotDefinitionToBlob(CPlotDefinition& definition, CByteArray& bytes)
{
    // The row keeps its old blob when the definition could not be written.
    StoreArchiveBytes(bytes, [&](CArchive& ar) { definition.SerializeDefinition(ar); });
}
