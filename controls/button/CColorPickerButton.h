#pragma once
// A button that shows a colour beside its caption and, when pressed, opens
// the colour popup of the grids ("Default" and "Custom" under and over the
// palette). A picked colour becomes the button's, and its parent gets the
// popup's selection-end message (CPN_SELENDOK, wParam the colour) with the
// button's control id in lParam.

#include "platform/afx/CButton.h"

class CColorPickerButton : public CButton {
    DECLARE_DYNAMIC(CColorPickerButton)
    DECLARE_MESSAGE_MAP()

public:
    CColorPickerButton() = default;

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);
    // The colour "Default" picks.
    void SetDefaultColor(COLORREF color) { m_defaultColor = color; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnClicked();
    afx_msg LRESULT OnSelEndOk(WPARAM wParam, LPARAM lParam);

private:
    COLORREF m_color = RGB(255, 255, 255);
    COLORREF m_defaultColor = RGB(255, 255, 255);
};
