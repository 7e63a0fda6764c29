#pragma once
// The colour edit's pop-up palette: a framed panel of 40 colour swatch
// buttons in 5 rows of 8. It is a hidden child window of the colour
// edit's parent: the colour edit places it, draws it in its own
// foreground layer and relays the mouse to it while it holds the capture.
// A press and a release on the same swatch, other than the selected one,
// selects it and posts WM_COLOR_PICKED (wParam this picker, lParam the
// colour, COLORREF order with alpha on top) to the notification target.
//
// The stand-alone colour picker is the same control with its own style,
// palette and fit; it shares this message map and its handlers.

#include "controls/base/CMorvexControl.h"
#include "controls/coloredit/CColorEditPickerLayoutParams.h"
#include "controls/coloredit/CMColorEditPickerBtn.h"

#include <array>
#include <memory>
#include <span>

class CMorvexColorEditPicker : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexColorEditPicker)
    DECLARE_MESSAGE_MAP()
public:
    using Palette = std::array<DWORD, CColorEditPickerLayoutParams::kButtons>;
    // The pop-up's colours, row by row.
    static const Palette kPalette;
    static constexpr const char* kSampleCaption = "Color picker";

    CMorvexColorEditPicker();
    ~CMorvexColorEditPicker() override;

    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    // The kind's palette through SetColor of every button.
    void FillPalette();
    // Off: the window never asks for WM_MOUSELEAVE (its opener posts it);
    // hover and press go when tracking was on.
    void SetLeaveTracking(BOOL bWanted);
    // The opener becomes the notification target; the configuration is
    // the opener's style with no settings, item, texts or sample content.
    void AttachToOwner(CMOMVX_ControlStyle* pStyle, CWnd* pOwner);

    virtual const Palette& GetPalette() const { return kPalette; }

    // --- What tests and the opener look at -----------------------------------
    const CColorEditPickerLayoutParams& GetLayoutParams() const { return *m_pLayout; }
    const CMColorEditPickerBtn& GetButton(int nRow, int nColumn) const
    {
        return m_buttons[static_cast<size_t>(nRow * CColorEditPickerLayoutParams::kColumns + nColumn)];
    }
    ColorCell GetHoverCell() const { return m_hover; }
    ColorCell GetPressedCell() const { return m_pressed; }
    ColorCell GetSelectedCell() const { return m_selected; }
    ColorCellState GetCellState(const ColorCell& cell) const;

protected:
    // For the colour picker: its caption and its layout (prefix-free
    // style names).
    CMorvexColorEditPicker(LPCTSTR lpszCaption, std::unique_ptr<CColorEditPickerLayoutParams> pLayout);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();

    CColorEditPickerLayoutParams::Buttons m_buttons;
    ColorCell m_hover;
    ColorCell m_pressed;
    ColorCell m_selected;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    std::unique_ptr<CColorEditPickerLayoutParams> m_pLayout;

private:
    void TrackLeave();
    void AttachPickerStyle();
    // Hover and press changed what the owner shows.
    void SetCells(const ColorCell& hover, const ColorCell& pressed);
};
