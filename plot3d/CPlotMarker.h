#pragma once
// A labelled point of a surface plot: x and y normalised like the grid, z a
// fraction of the box height.

#include "platform/base/CString.h"

class CPlotMarker {
public:
    float m_fX = 0.0F;
    float m_fY = 0.0F;
    float m_fZ = 0.0F;
    int m_nUnused = 0;
    CString m_strLabel;
};
