#pragma once
// The record a 3-D plot draws: one data set with its display settings. The
// side panels' property and colour pages change it in place and redraw the
// plot's window.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "plot3d/CPlotMarker.h"

#include <vector>

class CPlotData : public CObject {
public:
    // A record with the surface plot's defaults.
    CPlotData();
    // A record as a volume file starts one: every field zero, no arrays.
    struct Zeroed {};
    explicit CPlotData(Zeroed);

    enum : int { MouseMove = 0, MouseRotate = 1, MouseRotatePerspective = 2 };
    enum : int { DrawFlat = 0, DrawGrid = 1, DrawSolid = 2, DrawVolume = 3 };
    enum : int { LinkNone = 0, LinkXY = 1, LinkXZ = 2, LinkYZ = 3, LinkXYZ = 4 };
    enum : int { RangeXMin, RangeXMax, RangeYMin, RangeYMax, RangeZMin, RangeZMax, RangeWMin, RangeWMax };
    // The twenty static colours of the system palette, 0x00BBGGRR.
    static const std::vector<DWORD>& DefaultColorTable();

    CString m_strName;
    int m_nReservedA = 0;
    int m_nDrawType = DrawGrid;
    int m_nReservedB = 2;
    int m_nMouseMode = MouseRotate;
    // Red, green and blue, each 0 to 1.
    float m_backColor[3] = {0.0F, 0.0F, 128.0F / 255.0F};
    float m_gradientMin[3] = {0.0F, 0.0F, 1.0F};
    float m_gradientMax[3] = {1.0F, 0.0F, 0.0F};
    // Axes, captions, box outline, legend frame, walls without gradient.
    float m_borderColor[3] = {1.0F, 1.0F, 127.0F / 255.0F};
    // A gradient from the minimum to the maximum colour, else the table.
    BOOL m_bGradient = TRUE;
    int m_nDivisions = 10;
    int m_nTableColors = 10;
    // Normalised values below it take the background colour.
    float m_fThreshold = -0.5F;
    std::vector<DWORD> m_colorTable;
    BOOL m_bAxis = TRUE;
    BOOL m_bLegend = FALSE;
    BOOL m_bBorder = TRUE;
    BOOL m_bSide = FALSE;
    BOOL m_bBase = FALSE;
    int m_nGridKind = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nZ = 0;
    // In data units, indexed by the Range constants.
    float m_ranges[8] = {};
    float m_fPanX = 0.0F;
    float m_fPanY = 0.0F;
    int m_nLegendX = 50;
    int m_nLegendY = 0;
    // Degrees about the x, y and z axes.
    float m_rotation[3] = {-70.0F, 0.0F, 0.0F};
    float m_translation[3] = {0.0F, 0.0F, -4.0F};
    float m_fScaleX = 1.0F;
    float m_fScaleY = 1.0F;
    float m_fScaleZ = 1.0F;
    std::vector<CPlotMarker> m_markers;
    float m_markerColor[3] = {1.0F, 1.0F, 127.0F / 255.0F};
    BOOL m_bMarkers = FALSE;
    BOOL m_bMarkerLabels = TRUE;
    BOOL m_bMarkerStems = TRUE;
    int m_nReservedC = 0;
    // Normalised positions and values (see the plots).
    std::vector<float> m_x;
    std::vector<float> m_y;
    std::vector<float> m_z;
    std::vector<float> m_w;
    // How the properties page links the scale sliders; kept in memory only.
    int m_nLinkMode = LinkNone;

    // Frees the arrays and sets every range empty (min +1e30, max -1e30).
    void ClearGrid();
};
