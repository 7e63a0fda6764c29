#pragma once
// The settings record of a 3-D plot: how the mouse moves it, how it is
// drawn and scaled, and its colours. The side panels' property and colour
// pages change it in place and redraw the plot's window.

#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"

class CPlotData : public CObject {
public:
    CPlotData() = default;

    enum : int { MouseMove = 0, MouseRotate = 1 };
    enum : int { DrawFlat = 0, DrawGrid = 1, DrawSolid = 2 };
    enum : int { LinkNone = 0, LinkXY = 1, LinkXZ = 2, LinkYZ = 3, LinkXYZ = 4 };

    int m_nMouseMode = MouseRotate;
    int m_nDrawType = DrawSolid;
    BOOL m_bAxis = TRUE;
    BOOL m_bLegend = TRUE;
    BOOL m_bBorder = TRUE;
    BOOL m_bSide = TRUE;
    BOOL m_bBase = TRUE;
    int m_nLinkMode = LinkNone;
    float m_fScaleX = 1.0F;
    float m_fScaleY = 1.0F;
    float m_fScaleZ = 1.0F;
    // Red, green and blue, each 0 to 1.
    float m_backColor[3] = {1.0F, 1.0F, 1.0F};
    float m_borderColor[3] = {0.0F, 0.0F, 0.0F};
    float m_gradientMin[3] = {0.0F, 0.0F, 1.0F};
    float m_gradientMax[3] = {1.0F, 0.0F, 0.0F};
    BOOL m_bGradient = TRUE;
    int m_nDivisions = 10;
};
