#pragma once
// The geometry of the dashboard tab strip: the framed background, the
// inner area inside its border, and each tab's rectangle, side by side
// (orientation 1, cut at the right edge) or stacked (2).

#include "controls/base/CParams.h"

class CButtonArray;
class CMOMVX_ControlStyle;

class CTabLayoutParams : public CParams {
public:
    static constexpr int kHorizontal = 1;
    static constexpr int kVertical = 2;

    CTabLayoutParams();
    ~CTabLayoutParams() override;

    // Takes the style (not owned), the design size and the measuring graphics (owned).
    void LoadStyle(const CMOMVX_ControlStyle* pStyle, int nDesignWidth, int nDesignHeight, Gdiplus::Graphics* pGraphics);
    void Recalculate() override;
    void SetButtons(CButtonArray* pButtons) { m_pButtons = pButtons; }

    float m_fCornerRadius = 0.0f;
    float m_fBorderWidth = 0.0f;
    int m_nOrientation = kHorizontal;
    Gdiplus::RectF m_rcBackground{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcInner{0.0f, 0.0f, 0.0f, 0.0f};

private:
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CButtonArray* m_pButtons = nullptr;
};
