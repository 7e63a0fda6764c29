#include "controls/coloredit/CMColorEditPickerBtn.h"

#include "controls/drawing/ControlDrawing.h"

void CMColorEditPickerBtn::BuildSwatchGradient(CColorGradient& gradient, DWORD dwColor)
{
    // The stops keep COLORREF order; lightening treats the three colour
    // channels alike, so it works on either order.
    Gdiplus::ARGB light = dwColor;
    LightenColor(light, 0.5);
    gradient.RemoveAll();
    gradient.SetType(CColorGradient::typeVertical);
    gradient.AddStop(0.0f, light);
    gradient.AddStop(0.3f, dwColor);
    gradient.AddStop(0.7f, dwColor);
    gradient.AddStop(1.0f, light);
}

void CMColorEditPickerBtn::SetColor(DWORD dwColor)
{
    m_dwColor = dwColor;
    BuildSwatchGradient(m_normal, dwColor);
    m_selected = m_normal;
    m_pressed = m_normal;
    m_pressed.SetType(CColorGradient::typeBackwardDiagonal);
    m_hover = m_normal;
    m_hover.SetType(CColorGradient::typeForwardDiagonal);
}

const CColorGradient& CMColorEditPickerBtn::GetGradient(ColorCellState state) const
{
    switch (state) {
    case ColorCellState::Hover:
        return m_hover;
    case ColorCellState::Pressed:
        return m_pressed;
    case ColorCellState::Selected:
        return m_selected;
    case ColorCellState::Normal:
        break;
    }
    return m_normal;
}
