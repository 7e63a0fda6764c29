#pragma once
// The colour picker of a grid's colour cell: 40 swatches of the dashboard
// colour picker's palette in 5 rows of 8, in a framed panel. It is a
// hidden sibling of the grid: the grid places it, draws it on top of
// itself and posts it the mouse while it is open. A press and a release
// on the same swatch, other than the selected one, selects it and posts
// WM_COLOR_PICKED (wParam this picker, lParam the colour, COLORREF order
// with alpha on top) to the grid. It shares the colour edit pop-up's
// handlers; it never hides, moves or destroys itself.

#include "controls/coloredit/CMorvexColorEditPicker.h"

#include <memory>

class CGridCell;
class CGridColorPickerLayoutParams;
class CGridLayoutParams;
class CMCS_GridColorPicker;

class CMorvexGridColorPicker : public CMorvexColorEditPicker {
    DECLARE_DYNCREATE(CMorvexGridColorPicker)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13143;

    CMorvexGridColorPicker();
    ~CMorvexGridColorPicker() override;

    // The grid's style copy, its layout, the cell and the grid.
    void AttachToGrid(CMOMVX_ControlStyle* pStyle, const CGridLayoutParams* pGridLayout, CGridCell* pCell,
                      CWnd* pGrid);
    // The first swatch whose colour equals the value in all 32 bits becomes
    // the selected one; none when no swatch has it (FALSE).
    BOOL SelectColor(DWORD dwColor);
    // The design size until the next MoveToRect.
    RECT GetPreferredSize() const;
    CGridCell* GetCell() const { return m_pCell; }

    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void ApplyStyle() override;
    const Palette& GetPalette() const override;

    const CGridColorPickerLayoutParams& GetGridPickerLayout() const;

private:
    void InitGridLayout();

    const CGridLayoutParams* m_pGridLayout = nullptr;
    CGridCell* m_pCell = nullptr;
    std::unique_ptr<CMCS_GridColorPicker> m_pPickerSettings;
    // A picker made through the registry stands alone: the sizes a grid of
    // its style has at its design size.
    std::unique_ptr<CGridLayoutParams> m_pOwnGridLayout;
};
