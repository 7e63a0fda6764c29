#pragma once
// The values of the auto-hide bar: the attached edge, the tab's
// thickness, the hover depth and the least extent, the slide step, the
// buttons' size and places, each the bar's override where it sets one
// (edge, thickness and depth above 0, the least extent and the two
// buttons' visibility 0 or above, the button lengths above 0), else the
// style's; the tab gradients turned from the style's edge to the bar's.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/gdi/Gdiplus.h"

#include <array>

class CMOMVX_ControlStyle;

// Edges of the bar.
enum AutohideEdge : int { kEdgeTop = 1, kEdgeRight = 2, kEdgeBottom = 3, kEdgeLeft = 4 };

// What the bar sets in place of the style's values; -1 takes the style's.
struct AutohideOverrides {
    int nEdge = -1;
    int nTabThickness = -1;
    int nHoverDepth = -1;
    int nMinimumExtent = -1;
    float fButtonWidth = -1.0f;
    float fButtonHeight = -1.0f;
    float fPinRight = -1.0f;
    float fPinTop = -1.0f;
    float fMenuRight = -1.0f;
    float fMenuTop = -1.0f;
    int nPinShown = -1;
    int nMenuShown = -1;
};

class CAHBLayoutParams : public CParams {
public:
    // The looks of the buttons: plain, hot, pressed.
    struct ButtonLook {
        CColorGradient frame;
        CColorGradient fill;
    };

    explicit CAHBLayoutParams(const AutohideOverrides* pOverrides) : m_pOverrides(pOverrides) {}

    void AttachStyle(const CMOMVX_ControlStyle* pStyle);
    void Recalculate() override;
    BOOL IsVertical() const { return m_nEdge == kEdgeTop || m_nEdge == kEdgeBottom; }
    // The size along the extent: the height for the top and bottom edges.
    float ExtentSize() const;
    // The tab triangle over the rectangle, pointing inwards.
    void CentreTriangle(const Gdiplus::RectF& rc);

    // Gradients designed for the style's edge as they lie on the bar's.
    static void TurnGradient(CColorGradient& gradient, int nStyleEdge, int nEdge);

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    const AutohideOverrides* m_pOverrides;
    int m_nEdge = kEdgeLeft;
    int m_nTab = 0;
    int m_nHover = 0;
    int m_nMinimum = 0;
    float m_fStep = 0.0f;
    float m_fButtonWidth = 0.0f;
    float m_fButtonHeight = 0.0f;
    float m_fButtonRadius = 0.0f;
    float m_fButtonFrame = 0.0f;
    float m_fPinRight = 0.0f;
    float m_fPinTop = 0.0f;
    float m_fMenuRight = 0.0f;
    float m_fMenuTop = 0.0f;
    RECT m_rcParent{0, 0, 0, 0};
    Gdiplus::RectF m_rcPopup{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fTriangleSide = 0.0f;
    std::array<Gdiplus::PointF, 3> m_triangle{};
    BOOL m_bPinShown = FALSE;
    BOOL m_bMenuShown = FALSE;
    CColorGradient m_tabFrame;
    CColorGradient m_tabFill;

    // The style's values.
    int m_nStyleEdge = kEdgeLeft;
    int m_nSteps = 1;
    BOOL m_bShowTab = TRUE;
    float m_fLargestTriangle = 0.0f;
    float m_fTriangleInset = 0.0f;
    Gdiplus::ARGB m_triangleColor = 0xFF000000;
    std::array<ButtonLook, 3> m_buttonLooks;

private:
    void ReadValues();

    // The style's values the scale multiplies.
    float m_fStyleButtonWidth = 0.0f;
    float m_fStyleButtonHeight = 0.0f;
    float m_fStyleButtonRadius = 0.0f;
    float m_fStyleButtonFrame = 0.0f;
    float m_fStylePinRight = 0.0f;
    float m_fStylePinTop = 0.0f;
    float m_fStyleMenuRight = 0.0f;
    float m_fStyleMenuTop = 0.0f;
    int m_nStyleTab = 0;
    int m_nStyleHover = 0;
    int m_nStyleMinimum = 0;
    BOOL m_bStylePinShown = FALSE;
    BOOL m_bStyleMenuShown = FALSE;
};
