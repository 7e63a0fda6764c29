#pragma once
// The geometry of a grid cell's colour picker: the palette panel of 8 x 5
// swatches, fitted with the proportions of its design size (the grid
// style's PickerWidth x PickerHeight), its frame, padding and swatch sizes
// the grid layout's (at the grid's scale), its looks the style's Picker
// gradients. It draws no title.

#include "controls/coloredit/CColorEditPickerLayoutParams.h"

class CGridLayoutParams;

class CGridColorPickerLayoutParams : public CColorEditPickerLayoutParams {
public:
    CGridColorPickerLayoutParams();

    // The style copy and the grid's layout (neither owned) and the
    // measuring graphics (owned): back at the design size.
    void Init(const CMOMVX_ControlStyle* pStyle, const CGridLayoutParams* pGridLayout, Gdiplus::Graphics* pGraphics);
    void Recalculate() override;

    const CGridLayoutParams* GetGridLayout() const { return m_pGridLayout; }

private:
    const CGridLayoutParams* m_pGridLayout = nullptr;
};
