/*
 * Feeds the palette panel's geometry from the grid: Init takes the design size and the looks from
 * the style, and Recalculate copies the sizes from the grid layout before it lays out the
 * swatches. Those sizes are already scaled, so the grid layout must have read its own values
 * first.
 */
#include "controls/dashgrid/CGridColorPickerLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/dashgrid/CGridLayoutParams.h"

#include <cmath>

using namespace Gdiplus;

namespace {

// The record's names of the swatch looks: PickerSwatch<look>Gradient and so on.
constexpr LPCSTR kLookNames[kColorCellStateCount] = {"", "Hot", "Pressed", "Current"};

}  // namespace

CGridColorPickerLayoutParams::CGridColorPickerLayoutParams()
    : CColorEditPickerLayoutParams(nullptr, nullptr, "Picker")
{
    m_bKeepAspect = TRUE;
}

void CGridColorPickerLayoutParams::Init(const CMOMVX_ControlStyle* pStyle, const CGridLayoutParams* pGridLayout,
                                        Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    m_pGridLayout = pGridLayout;
    m_fOffsetX = 0.0f;
    m_fOffsetY = 0.0f;
    const CColorStyleValues values(pStyle);
    StartAtDesignSize(values.Int("PickerWidth"), values.Int("PickerHeight"));
    m_fill = values.Gradient("PickerGradient");
    m_frame = values.Gradient("PickerBorderGradient");
    // The index is cast to ColorCellState, so the names must stand in that enum's order; i = 1
    // reads PickerSwatchHotGradient.
    for (int i = 0; i < kColorCellStateCount; ++i) {
        const CString look = kLookNames[i];
        CellLook cell;
        cell.fill = values.Gradient("PickerSwatch" + look + "Gradient");
        cell.frame = values.Gradient("PickerSwatch" + look + "BorderGradient");
        cell.swatchFrame = values.Gradient("PickerColor" + look + "BorderGradient");
        SetCellLook(static_cast<ColorCellState>(i), cell);
    }
}

void CGridColorPickerLayoutParams::Recalculate()
{
    m_bTitleEmpty = TRUE;
    m_pFont.reset();
    // Copied again each time, since the grid's scale may have changed since the last run. Without
    // a grid layout the earlier sizes stay.
    if (const CGridLayoutParams* g = m_pGridLayout) {
        m_fCornerRadius = g->m_fPickerFrameRadius;
        m_fFrameWidth = g->m_fPickerFrameWidth;
        m_fPadX = g->m_fPickerPaddingX;
        m_fPadY = g->m_fPickerPaddingY;
        m_fButtonSpacing = g->m_fSwatchMargin;
        m_fButtonCornerRadius = g->m_fSwatchFrameRadius;
        m_fButtonFrameWidth = g->m_fSwatchFrameWidth;
        m_fSwatchInsetX = g->m_fSwatchInsetX;
        m_fSwatchInsetY = g->m_fSwatchInsetY;
        m_fSwatchCornerRadius = g->m_fSwatchColorRadius;
        m_fSwatchFrameWidth = g->m_fSwatchColorFrameWidth;
    }
    // Whole pixels only: a draw width of 200.7 gives a panel of 200.
    m_rcBackground = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    const float fInsetX = m_fFrameWidth + m_fPadX;
    const float fInsetY = m_fFrameWidth + m_fPadY;
    m_rcContent = RectF(fInsetX, fInsetY, m_rcBackground.Width - 2.0f * fInsetX,
                        m_rcBackground.Height - 2.0f * fInsetY);
    // With no title to leave room for, the swatches get the whole content. Their layout runs last,
    // after the sizes and this area are set.
    m_rcGridArea = m_rcContent;
    LayoutSwatchGrid();
}
