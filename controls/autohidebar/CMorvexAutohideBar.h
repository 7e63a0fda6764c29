#pragma once
// A panel attached to one edge of its rectangle that hosts one other
// control (an animated toolbar, say). Collapsed, only a thin tab with a
// triangle pointing inwards shows at the edge; when the mouse rests in
// the hover zone the panel slides open and shows the hosted control, and
// when the mouse leaves the open panel it slides closed again. A pin
// keeps it open (the parent hears WM_CTRL_PIN_CHANGED); a menu button
// opens the bar's context menu beside it. While open, the bar passes the
// mouse messages that reach it on to the hosted control, whose host it is.

#include "controls/autohidebar/CAHBLayoutParams.h"
#include "controls/base/CMorvexControl.h"

#include <memory>

class CMorvexMenu;

class CMorvexAutohideBar : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexAutohideBar)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13103;
    // The pictures of the unpinned and pinned pin and of the menu button.
    static constexpr UINT kUnpinnedPicture = 2437;
    static constexpr UINT kPinnedPicture = 2387;
    static constexpr UINT kMenuPicture = 2429;
    // Timers: the hosted control's activation, the show and hide delays,
    // and the slide that repeats the open and close steps.
    static constexpr UINT_PTR kActivateTimer = 1;
    static constexpr UINT_PTR kShowTimer = 2;
    static constexpr UINT_PTR kHideTimer = 3;
    static constexpr UINT_PTR kSlideTimer = 4;
    static constexpr UINT kActivateDelay = 300;
    static constexpr UINT kSlidePeriod = 15;

    CMorvexAutohideBar();
    ~CMorvexAutohideBar() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    int Draw(Gdiplus::Graphics* pGraphics, BOOL bClip, UINT nLayers) override;
    void ApplyStyle() override;
    void ClosePopup() override;
    void RegisterPopups(CMorvexMenuList* pList) override;
    void UnregisterPopups(CMorvexMenuList* pList) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    // The hosted control (not owned; null for none): a sibling window the
    // bar places, shows and feeds; the bar becomes its host.
    void SetHostedControl(CMorvexControl* pControl);
    CMorvexControl* GetHostedControl() const { return m_pHosted; }
    // The values set here win over the style's; the bar is laid out anew.
    void SetOverrides(const AutohideOverrides& overrides);
    const AutohideOverrides& GetOverrides() const { return m_overrides; }
    // Milliseconds the mouse rests inside before the bar opens and stays
    // outside before it closes; 0 or less acts at once.
    void SetDelays(int nShowDelay, int nHideDelay);
    // The context menu the menu button opens (filled by the owner).
    CMorvexMenu* GetContextMenu() const { return m_pMenu.get(); }
    BOOL IsPopupOpen() const;

    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsActive() const { return m_bActive; }
    BOOL IsPinned() const { return m_bPinned; }
    BOOL IsShowPending() const { return m_bShowPending; }
    BOOL IsHidePending() const { return m_bHidePending; }
    BOOL IsPinHot() const { return m_bPinHot; }
    BOOL IsPinPressed() const { return m_bPinPressed; }
    float GetExtent() const { return m_fExtent; }
    const CAHBLayoutParams& GetLayoutParams() const { return m_layout; }
    // Relative to the design area's origin.
    const Gdiplus::RectF& GetWindowArea() const { return m_rcWindowArea; }
    const Gdiplus::RectF& GetHostedArea() const { return m_rcHosted; }
    // The bar's client coordinates.
    const Gdiplus::RectF& GetHoverZone() const { return m_rcHover; }
    const Gdiplus::RectF& GetTabRect() const { return m_rcTab; }
    const Gdiplus::RectF& GetPinRect() const { return m_rcPin; }
    const Gdiplus::RectF& GetMenuButtonRect() const { return m_rcMenu; }
    Gdiplus::Bitmap* GetPicture(UINT nId) const;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnCaptureReleased(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHostCollapse(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuNotifyMessage(WPARAM wParam, LPARAM lParam);

private:
    // The three layouts: fully open, collapsed to the strip, and the
    // places of a slide at the current extent.
    void LayOutExpanded();
    void LayOutCollapsed();
    void PlaceAtExtent();
    // The hosted control's place with e of it reaching in from the edge.
    Gdiplus::RectF HostedAt(float e) const;
    void PlaceButtons();
    // The window and the hosted control moved to the laid-out places.
    void MoveWindows();
    void LayOutNow();
    // One step each; TRUE when the full or least extent was reached.
    BOOL OpenStep();
    BOOL CloseStep();
    // The first step now, the others on the slide timer.
    void Open();
    void Close();
    void HoverLogic(POINT point, bool bMove);
    void PostLeaveToHosted();
    void OpenPopup();
    void LoadPictures();
    void TrackLeave();
    void StartTimer(UINT_PTR nId, UINT nPeriod);
    void StopTimer(UINT_PTR nId);
    BOOL RouteToPopup(const MSG* pMsg);
    void Redraw();
    POINT CursorInClient() const;
    float ExtentSize() const { return m_layout.ExtentSize(); }

    CMorvexControl* m_pHosted = nullptr;
    AutohideOverrides m_overrides;
    Gdiplus::RectF m_rcBar{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcDesign{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcWindowArea{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcHosted{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcHover{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcTab{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcTabBackground{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcPin{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcMenu{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fExtent = -1.0f;   // below 0: not laid out yet
    BOOL m_bExpanded = TRUE;
    BOOL m_bPinned = FALSE;
    BOOL m_bActive = TRUE;
    BOOL m_bShowPending = FALSE;
    BOOL m_bHidePending = FALSE;
    int m_nShowDelay = 300;
    int m_nHideDelay = 300;
    BOOL m_bTracking = FALSE;
    BOOL m_bTrackLeave = TRUE;
    std::unique_ptr<Gdiplus::Bitmap> m_pUnpinned;
    std::unique_ptr<Gdiplus::Bitmap> m_pPinnedPicture;
    std::unique_ptr<Gdiplus::Bitmap> m_pMenuPicture;
    BOOL m_bPinPressed = FALSE;
    BOOL m_bPinHot = FALSE;
    BOOL m_bMenuPressed = FALSE;
    BOOL m_bMenuHot = FALSE;
    CAHBLayoutParams m_layout;
    std::unique_ptr<CMorvexMenu> m_pMenu;
    // +1 opening, -1 closing on the slide timer, 0 at rest.
    int m_nSliding = 0;
};
