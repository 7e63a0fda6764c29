#pragma once
// The geometry and look of the animated toolbar: the style's values, the
// background and content rectangles of the fitted size, the orientation
// (the override when not 0, else the style's), where each cell lies and
// which cell a point hits.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/gdi/Gdiplus.h"

class CMOMVX_ControlStyle;

class CATBLayoutParams : public CParams {
public:
    explicit CATBLayoutParams(const int* pOrientationOverride) : m_pOrientationOverride(pOrientationOverride) {}

    void AttachStyle(const CMOMVX_ControlStyle* pStyle);
    void Recalculate() override;

    BOOL IsHorizontal() const { return m_nOrientation == 1; }
    // The top-left corner of cell k of n (drawn coordinates).
    Gdiplus::PointF CellAt(int k, int n) const;
    // The cell under the point (client coordinates) of n cells, or -1;
    // the point's place in the cell along the bar (-1 to 1) and its
    // closeness to the cell's centre line across it (0 to 1).
    int HitTest(POINT point, int n, float* pMain = nullptr, float* pCross = nullptr) const;
    // The middle of cell k on the bar's centre line, in the coordinates of
    // the control's parent.
    POINT TooltipAnchor(int k, int n) const;

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    Gdiplus::RectF m_rcBackground{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    int m_nOrientation = 1;
    const int* m_pOrientationOverride;
    // Cells, their margins and spacing and the tooltips' distance times
    // this: an owner that hosts the bar in a band of its own fits them.
    float m_fCellFit = 1.0f;

    // The style's values.
    int m_nStyleOrientation = 1;
    int m_nPictureMode = 2;   // 1 none, 2 fit, 3 stretch, else natural size
    float m_fCornerRadius = 0.0f;
    float m_fLeftMargin = 0.0f;
    float m_fTopMargin = 0.0f;
    float m_fFrameWidth = 0.0f;
    CColorGradient m_frame;
    CColorGradient m_fill;
    float m_fIconWidth = 0.0f;
    float m_fIconHeight = 0.0f;
    float m_fDecorationWidth = 0.0f;
    float m_fGap = 0.0f;
    BOOL m_bNoCellFill = TRUE;
    Gdiplus::ARGB m_cellColor = 0;
    int m_nHoverDecoration = 0;   // 2 filled cell, 3 frame
    Gdiplus::ARGB m_hoverColor = 0;
    int m_nPressedDecoration = 0;
    Gdiplus::ARGB m_pressedColor = 0;
    BOOL m_bCrossFalloff = FALSE;
    BOOL m_bPressedZoom = FALSE;
    float m_fNormalScale = 1.0f;
    float m_fPressedScale = 1.0f;
    BOOL m_bMagnify = FALSE;
    float m_fMinimumScale = 1.0f;
    float m_fEdgeScale = 1.0f;
    float m_fCentreScale = 1.0f;
    int m_nTooltipsOnTop = 0;
    int m_nTooltipSide = 1;
    float m_fTooltipValue = 0.0f;
};
