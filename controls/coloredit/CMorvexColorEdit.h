#pragma once
// The colour chooser of the dashboards: a framed box showing the current
// colour as a gradient swatch beside a drop-down button. A click opens
// its pop-up palette (CMorvexColorEditPicker), a hidden child window of
// the same parent that this control places next to itself, draws in its
// foreground layer and feeds with the mouse messages it receives while it
// holds the capture. A click on a swatch takes that colour and posts
// WM_COLOR_PICKED (wParam this control, lParam the colour, COLORREF order
// with alpha on top) to the notification target; any other click while
// open closes the pop-up. No text is drawn and no typing is taken.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/coloredit/CColorEditLayoutParams.h"
#include "controls/coloredit/CMorvexColorEditPicker.h"

#include <memory>

class CMorvexColorEdit : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexColorEdit)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13109;
    static constexpr int kPopupTypeId = 13141;
    // Opaque blue.
    static constexpr DWORD kInitialColor = 0xFFFF0000;

    CMorvexColorEdit();
    explicit CMorvexColorEdit(LPCTSTR lpszCaption);
    ~CMorvexColorEdit() override;

    using CMorvexPresentationControl::MoveToRect;
    // Fits, moves the window and places the pop-up (closing it when open).
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;
    // While open: mouse messages over the pop-up go to it instead.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetColor(DWORD dwColor);
    // A new pop-up for the current style (any old one goes).
    void CreatePopup();
    void NotifyOwner();

    // --- What tests and hosts look at ------------------------------------------
    DWORD GetColor() const { return m_dwColor; }
    BOOL IsOpen() const { return m_bOpen; }
    BOOL IsHover() const { return m_bHover; }
    CMorvexColorEditPicker* GetPicker() const { return m_pPicker.get(); }
    // The pop-up's place in the parent's and in this window's client
    // coordinates.
    const RECT& GetPopupRect() const { return m_rcPopup; }
    const RECT& GetPopupClientRect() const { return m_rcPopupClient; }
    const CColorEditLayoutParams& GetLayoutParams() const { return m_layout; }
    const CColorGradient& GetSwatchGradient() const { return m_swatch; }
    ColorEditState GetShownState() const;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnColorPicked(WPARAM wParam, LPARAM lParam);

private:
    void TrackLeave();
    void AttachEditStyle();
    void PlacePopup();
    void Close();

    DWORD m_dwColor = kInitialColor;
    CColorGradient m_swatch;
    std::unique_ptr<CMorvexColorEditPicker> m_pPicker;
    BOOL m_bOpen = FALSE;
    BOOL m_bHover = FALSE;
    RECT m_rcPopup{0, 0, 0, 0};
    RECT m_rcPopupClient{0, 0, 0, 0};
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    CColorEditLayoutParams m_layout;
};
