#pragma once
// Two services of the analysis-module graph and XY-plot definitions: the
// value range over which a plot shows a module, and the writing of a
// definition into the blob of its database row.

#include "platform/base/CArray.h"

class CArchive;
class CMOModule;

// A graph or XY-plot definition as the blob writer sees it: the chart
// engine's definitions implement it with their own serialiser.
class CPlotDefinition {
public:
    virtual ~CPlotDefinition() = default;
    virtual void SerializeDefinition(CArchive& ar) = 0;
};

// Rounds an automatic axis range outward: to a tenth inside (-1, 1), to a
// whole beyond; 0 stays 0. A bound that is not finite makes both 0. The
// minimum is not checked against the maximum.
void RoundRangeOutward(double& dMaximum, double& dMinimum);

// A range of no width, onto which no value maps, gets a tenth of its value
// (at least 1) on each side, rounded outward; any other range stays.
void WidenEmptyRange(double& dMax, double& dMin);

// Kind 1: the range of the module's values, rounded outward
// (RoundRangeOutward) and widened where it has no width (WidenEmptyRange);
// 0 and 0 without a finite value.
// Kind 2: the bounds of the module's zone list, 0 and 0 without zones.
// Any other kind leaves both outputs as they are.
void GetAnalyseModuleValueRange(int nKind, const CMOModule* pModule, double& dMaximum, double& dMinimum);

// Replaces the bytes by the definition as its serialiser writes it.
void SavePlotDefinitionToBlob(CPlotDefinition& definition, CByteArray& bytes);
