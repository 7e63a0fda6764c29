#pragma once
// A strip of picture buttons of which one is the selected one. Clicking
// another enabled button selects it, posts its command to the
// notification target (wParam the button's value, lParam the toolbar)
// and WM_CTRL_HOST_COLLAPSE to the host. Buttons wider than the strip get
// a scroll button at each end, scrolling while the mouse hovers over or
// presses one; dragging across the buttons scrolls too. Each button has a
// hover tooltip and a tooltip of the selected button, drawn in the
// foreground layer.

#include "controls/base/CMorvexControl.h"
#include "controls/radiotoolbar/CRTBButton.h"
#include "controls/radiotoolbar/CRTBLayoutParams.h"

#include <memory>
#include <vector>

// What SetButtons makes one button of.
struct RadioToolbarButton {
    Gdiplus::Bitmap* pPicture;   // taken; may be null
    UINT nMessage;
    int nParam;
    BOOL bEnabled;
    LPCTSTR lpszHoverTitle;      // null: an empty tooltip
    LPCTSTR lpszHoverText;
    LPCTSTR lpszSelectedTitle;
    LPCTSTR lpszSelectedText;
};

class CMorvexRadioToolbar : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexRadioToolbar)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13127;
    static constexpr UINT_PTR kHoverTimerId = 0;
    static constexpr UINT_PTR kRepeatTimerId = 0xFFFFFFFF;
    static constexpr UINT kScrollPeriod = 20;
    static constexpr UINT kRepeatPeriod = 40;
    static constexpr float kScrollStep = 30.0f;

    CMorvexRadioToolbar();
    ~CMorvexRadioToolbar() override;

    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override {}
    void ApplyStyle() override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    // Replaces the buttons and the background picture (taken; may be
    // null), selects nSelected (-1 none) and lays the strip out again.
    void SetButtons(const RadioToolbarButton* pButtons, int nCount, Gdiplus::Bitmap* pBackground, int nSelected);

    // The button under the point (client coordinates), -1 for none.
    int ButtonAt(POINT point) const;
    void ScrollBack() { ScrollBy(-kScrollStep); }
    void ScrollForward() { ScrollBy(kScrollStep); }

    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CRTBButton* GetButton(int i) const
    {
        return i >= 0 && i < GetButtonCount() ? m_buttons[static_cast<size_t>(i)].get() : nullptr;
    }
    const CRTBLayoutParams& GetLayoutParams() const { return m_layout; }
    int GetHoverIndex() const { return m_nHover; }
    int GetPressedIndex() const { return m_nPressed; }
    int GetSelectedIndex() const { return m_nSelected; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();

private:
    void TrackLeave();
    void ScrollBy(float fDelta);
    void MoveTooltips();
    void PostButtonCommand(int nIndex);
    void Redraw();
    void StartTimer(UINT_PTR nId, UINT nPeriod);
    void StopTimer();

    CRTBLayoutParams m_layout;
    std::vector<std::unique_ptr<CRTBButton>> m_buttons;
    std::unique_ptr<Gdiplus::Bitmap> m_pBackground;
    int m_nHover = -1;
    int m_nPressed = -1;
    int m_nSelected = -1;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bTracking = FALSE;
    BOOL m_bPressActive = FALSE;
    float m_fPressOffset = 0.0f;
    POINT m_pressPoint{0, 0};
    BOOL m_bBackPressed = FALSE, m_bForwardPressed = FALSE, m_bBackHovered = FALSE, m_bForwardHovered = FALSE;
    BOOL m_bFirstRepeat = FALSE, m_bStopRepeat = FALSE;
    BOOL m_bTimerRunning = FALSE;
    UINT_PTR m_nTimerId = 0;
    BOOL m_bShowSelectedTooltip = TRUE;
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> m_pictures;
};
