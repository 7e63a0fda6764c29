#pragma once
// The splitter's geometry: the whole split area is the laid-out rectangle,
// the bar lies across it at the control's position, and the two grip
// triangles sit in the bar's middle, pointing both ways along the drag.
// The control's overrides, position and minimums are read where they live.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"

class CMOMVX_ControlStyle;

// The values of the control the layout reads.
struct SplitterValues {
    const int* pOrientation = nullptr;   // above 0 replaces the style's
    const int* pThickness = nullptr;     // above 0 replaces the style's
    const int* pPosition = nullptr;      // the bar's leading edge from the area's start
    const int* pMinimumStart = nullptr;
    const int* pMinimumEnd = nullptr;
};

class CSplitterLayoutParams : public CParams {
public:
    // A horizontal bar spans the width and moves up and down; every other
    // orientation value is a vertical bar.
    static constexpr int kHorizontal = 1;

    explicit CSplitterLayoutParams(const SplitterValues& values);
    ~CSplitterLayoutParams() override;

    // Takes the style (not owned) and the measuring graphics (owned): the
    // design size and the unscaled values, then ApplyOrientation.
    void CopyStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // The effective orientation, and the style's gradients copied again,
    // turned when the bar lies the other way than the style's.
    void ApplyOrientation();
    void Recalculate() override;
    // Bar, drag rectangle, the cannot-move flag and the bar's pixels from
    // the current position and thickness.
    void UpdateBar();
    void UpdateGripGlyphs();

    bool IsHorizontal() const { return m_nOrientation == kHorizontal; }
    // The largest position the bar may take in this area.
    int GetUpperLimit() const;

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    int m_nThickness = 0;
    float m_fFrameWidth = 0.0f;
    float m_fGlyphSize = 0.0f;
    float m_fDragFrameWidth = 0.0f;
    int m_nOrientation = 2;
    SplitterValues m_values;
    int m_nLength = 0;   // of the area along the moving direction
    bool m_bCannotMove = false;
    Gdiplus::PointF m_grips[2][3];
    Gdiplus::RectF m_rcArea;
    Gdiplus::RectF m_rcBar;
    Gdiplus::RectF m_rcDrag;
    RECT m_rcBarPixels{0, 0, 0, 0};   // control coordinates, rounded outward
    CColorGradient m_barFrame;
    CColorGradient m_bar;

    // From the style, unscaled.
    int m_nStyleOrientation = 2;
    int m_nStyleThickness = 6;
    float m_fStyleFrameWidth = 1.0f;
    float m_fStyleGlyphSize = 4.0f;
    float m_fStyleDragFrameWidth = 2.0f;
    Gdiplus::ARGB m_gripColor = 0xFF5B6775;
    bool m_bShowDragFrame = true;
    Gdiplus::ARGB m_dragFrameColor = 0xFF2F6FB2;
    Gdiplus::ARGB m_dragFrameBlockedColor = 0xFFC8553D;
};
