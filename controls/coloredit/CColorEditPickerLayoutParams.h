#pragma once
// The geometry of a palette panel: a framed panel with an optional title
// and a grid of 5 rows of 8 swatch buttons of equal whole-pixel cells,
// centred by the pixels the division leaves over. The colour edit's
// pop-up reads the values of its opener's style whose names begin with
// "Picker" (and its size from PickerWidth and PickerHeight); the colour
// picker reads the same values without the prefix from its own style.

#include "controls/base/CParams.h"
#include "controls/coloredit/CMColorEditPickerBtn.h"
#include "platform/base/CString.h"

#include <array>
#include <memory>

class CMOMVX_ControlStyle;

// A grid cell; (-1, -1) is none.
struct ColorCell {
    int nRow = -1;
    int nColumn = -1;
    bool IsSet() const { return nRow >= 0 && nColumn >= 0; }
    bool operator==(const ColorCell&) const = default;
};

class CColorEditPickerLayoutParams : public CParams {
public:
    static constexpr int kRows = 5;
    static constexpr int kColumns = 8;
    static constexpr int kButtons = kRows * kColumns;
    using Buttons = std::array<CMColorEditPickerBtn, kButtons>;

    // The panel values of one cell look, from the style.
    struct CellLook {
        CColorGradient fill;
        CColorGradient frame;
        CColorGradient swatchFrame;
    };

    // The buttons and the caption are the control's.
    CColorEditPickerLayoutParams(Buttons* pButtons, const CString* pCaption, LPCSTR lpszPanelPrefix = "Picker");
    ~CColorEditPickerLayoutParams() override;

    // Takes the style (not owned) and the measuring graphics (owned):
    // design size, font and unscaled values, drawn at the design size.
    void AttachStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    void Recalculate() override;
    void LayoutTitle();
    void LayoutSwatchGrid();
    // The cell under a point of the window's client area; none outside
    // the grid.
    ColorCell HitTest(int x, int y) const;

    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    const CMColorEditPickerBtn& GetButton(const ColorCell& cell) const;
    const CellLook& GetCellLook(ColorCellState state) const { return m_looks[static_cast<size_t>(state)]; }
    void SetCellLook(ColorCellState state, const CellLook& look) { m_looks[static_cast<size_t>(state)] = look; }
    // The style's name of a panel value ("Picker" + name for the pop-up).
    CString PanelName(LPCSTR lpszName) const;

    // --- Style values ----------------------------------------------------------
    BOOL m_bScaleWithSize = FALSE;
    int m_nTitleAlignment = 1;   // 1 left, 2 centre, 3 right
    int m_nTitlePlacement = 1;   // 1 top, any other bottom
    CColorGradient m_fill;
    CColorGradient m_frame;
    Gdiplus::ARGB m_textColor = 0xFF000000;
    Gdiplus::ARGB m_shadowColor = 0x00000000;

    // --- Scaled -----------------------------------------------------------------
    float m_fCornerRadius = 0.0f;
    float m_fFrameWidth = 0.0f;
    float m_fPadX = 0.0f;
    float m_fPadY = 0.0f;
    float m_fTitleOffsetX = 0.0f;
    float m_fTitleOffsetY = 0.0f;
    float m_fShadowOffset = 0.0f;
    float m_fButtonSpacing = 0.0f;
    float m_fButtonCornerRadius = 0.0f;
    float m_fButtonFrameWidth = 0.0f;
    float m_fSwatchInsetX = 0.0f;
    float m_fSwatchInsetY = 0.0f;
    float m_fSwatchCornerRadius = 0.0f;
    float m_fSwatchFrameWidth = 0.0f;

    const CString* m_pCaption;
    BOOL m_bTitleEmpty = TRUE;
    Gdiplus::RectF m_rcTitle{0.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<Gdiplus::Font> m_pFont;
    float m_fBaseFontSize = 0.0f;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    Gdiplus::RectF m_rcBackground{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcGridArea{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fCellWidth = 0.0f;
    float m_fCellHeight = 0.0f;
    float m_fGridX = 0.0f;
    float m_fGridY = 0.0f;
    float m_fGridWidth = 0.0f;
    float m_fGridHeight = 0.0f;
    // In the window's client coordinates, right and bottom outside.
    RECT m_rcGridBounds{0, 0, 0, 0};

    Buttons* m_pButtons;

private:
    void ReadScaledValues(float fScale);
    void MakeFont(float fSize);

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CString m_strPrefix;
    std::array<CellLook, kColorCellStateCount> m_looks;
};
