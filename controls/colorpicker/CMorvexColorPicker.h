#pragma once
// The stand-alone palette control of the dashboards: a framed panel with
// an optional title over (or under) 40 colour swatch buttons in 5 rows of
// 8, one hue per column from dark to light. It is the colour edit's
// pop-up with its own style (CMOMVX_ControlStyleColorPicker), its own
// palette and a fit that keeps the design aspect; it shares the pop-up's
// message map and handlers. A pick posts WM_COLOR_PICKED (wParam this
// picker, lParam the colour, COLORREF order with alpha on top) to the
// notification target, else to the parent.

#include "controls/coloredit/CMorvexColorEditPicker.h"

// The picker's swatch button is the pop-up's.
using CMColorPickerBtn = CMColorEditPickerBtn;

class CMorvexColorPicker : public CMorvexColorEditPicker {
    DECLARE_DYNCREATE(CMorvexColorPicker)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13110;
    // The picker's colours, row by row.
    static const Palette kPickerPalette;

    CMorvexColorPicker();
    ~CMorvexColorPicker() override;

    const Palette& GetPalette() const override { return kPickerPalette; }
};
