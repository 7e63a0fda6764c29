#pragma once
// One colour swatch button of the palette grids (the colour edit's pop-up
// and the colour picker): its colour, one swatch gradient per look, and
// where the grid put it. Colours are COLORREF order with alpha on top.

#include "config/properties/CColorGradient.h"
#include "platform/gdi/Gdiplus.h"

// The looks of a swatch button, in the order the style names them.
enum class ColorCellState { Normal, Hover, Pressed, Selected };
inline constexpr int kColorCellStateCount = 4;

class CMColorEditPickerBtn {
public:
    CMColorEditPickerBtn() = default;
    virtual ~CMColorEditPickerBtn() = default;

    // Stores the colour and builds the four swatch gradients from it.
    void SetColor(DWORD dwColor);
    DWORD GetColor() const { return m_dwColor; }
    const CColorGradient& GetGradient(ColorCellState state) const;

    // The swatch of a colour: vertical, the pure colour in a band across
    // the middle (0.3 to 0.7), lighter towards the top and bottom edges.
    static void BuildSwatchGradient(CColorGradient& gradient, DWORD dwColor);

    DWORD m_dwColor = 0;
    CColorGradient m_normal;
    CColorGradient m_hover;
    CColorGradient m_pressed;
    CColorGradient m_selected;
    Gdiplus::RectF m_rcButton{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcSwatch{0.0f, 0.0f, 0.0f, 0.0f};
};
