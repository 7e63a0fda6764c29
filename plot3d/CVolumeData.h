#pragma once
// A record of the volume plot: a plot record with its cuts and display mode.

#include "plot3d/CPlotData.h"

class CVolumeData : public CPlotData {
public:
    CVolumeData() : CPlotData(Zeroed{}) {}

    // Kept in the volume file; nothing else reads them.
    int m_reserved[10] = {};
    // Grid indices of the three cuts.
    int m_nCutX = 0;
    int m_nCutY = 0;
    int m_nCutZ = 0;
    // Display mode 0 ... 24.
    int m_nMode = 0;
    int m_nReserved11 = 0;
};
