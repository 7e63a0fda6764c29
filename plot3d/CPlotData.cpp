/*
 * Gives a plot record its starting values and empties its grid. The default constructor keeps the
 * header's initial values and adds the shared colour table, while the Zeroed one overrides the
 * nonzero values and leaves the table empty. ClearGrid drops the arrays but keeps the grid sizes
 * and display settings.
 */
#include "plot3d/CPlotData.h"

#include <algorithm>
#include <iterator>

CPlotData::CPlotData() : m_colorTable(DefaultColorTable()) {}

CPlotData::CPlotData(Zeroed)
    : m_nDrawType(0), m_nReservedB(0), m_nMouseMode(0), m_bGradient(FALSE), m_nDivisions(0), m_nTableColors(0),
      m_fThreshold(0.0F), m_bAxis(FALSE), m_bBorder(FALSE), m_nLegendX(0), m_fScaleX(0.0F), m_fScaleY(0.0F),
      m_fScaleZ(0.0F), m_bMarkerLabels(FALSE), m_bMarkerStems(FALSE)
{
    std::fill(std::begin(m_backColor), std::end(m_backColor), 0.0F);
    std::fill(std::begin(m_gradientMin), std::end(m_gradientMin), 0.0F);
    std::fill(std::begin(m_gradientMax), std::end(m_gradientMax), 0.0F);
    std::fill(std::begin(m_borderColor), std::end(m_borderColor), 0.0F);
    std::fill(std::begin(m_rotation), std::end(m_rotation), 0.0F);
    std::fill(std::begin(m_translation), std::end(m_translation), 0.0F);
    std::fill(std::begin(m_markerColor), std::end(m_markerColor), 0.0F);
}

const std::vector<DWORD>& CPlotData::DefaultColorTable()
{
    static const std::vector<DWORD> table = {
        0x000000, 0x00FFFF, 0x008080, 0x0000FF, 0x000080, 0xFF00FF, 0x800080, 0xFF0000, 0x800000, 0xFFFF00,
        0x808000, 0x00FF00, 0x008000, 0xC0C0C0, 0x808080, 0xFFFFFF, 0xF0FBFF, 0xC0DCC0, 0xF0CAA6, 0xA4A0A0,
    };
    return table;
}

void CPlotData::ClearGrid()
{
    m_x.clear();
    m_y.clear();
    m_z.clear();
    m_w.clear();
    // Each pair is a minimum and a maximum, set inverted so that any ordinary value widens it: 5
    // lies below 1e30 and above -1e30.
    for (int i = 0; i < 8; i += 2) {
        m_ranges[i] = 1e30F;
        m_ranges[i + 1] = -1e30F;
    }
}
