#pragma once
// A row or column of picture icons whose icons magnify around the mouse:
// the icon under the mouse grows most, its neighbours less, the others
// shrink to a minimum. Each icon stands for one window message: before
// every paint the toolbar sends it to the notification target with the
// address of a one-byte answer (enabled or not), and a click posts it
// there (wParam 0, lParam 0). A hosted toolbar then posts
// WM_CTRL_HOST_COLLAPSE to its host. Icons may carry a tooltip that the
// toolbar places and shows for the hot icon.

#include "controls/animtoolbar/CATBLayoutParams.h"
#include "controls/animtoolbar/CAnimIcon.h"
#include "controls/base/CMorvexControl.h"

#include <memory>
#include <vector>

// What FillIcons makes one icon of.
struct AnimToolbarIcon {
    UINT nMessage;
    Gdiplus::Bitmap* pPicture;              // taken; may be null
    const Gdiplus::ColorMatrix* pMatrix;    // while enabled; null: unchanged colours
    LPCTSTR lpszTipTitle;                   // null or empty with an empty text: no tooltip
    LPCTSTR lpszTipText;
};

class CMorvexAnimToolbar : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexAnimToolbar)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13102;

    CMorvexAnimToolbar();
    ~CMorvexAnimToolbar() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override {}
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override {}
    void ApplyStyle() override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    // Replaces the icons, the background picture (taken; may be null) and
    // the two options: WM_MOUSELEAVE and WM_CTRL_MOUSE_ACTIVITY posted to
    // the notification target.
    void FillIcons(const AnimToolbarIcon* pIcons, int nCount, Gdiplus::Bitmap* pBackground, BOOL bLeaveForward,
                   BOOL bMouseActivity);
    // 0 takes the style's orientation; 1 horizontal, else vertical.
    void SetOrientationOverride(int nOrientation);
    // Fits the cells across the bar into a height of nHeight pixels, the
    // style's cells being made for its design height; 0 gives them back
    // their style's size.
    void FitCellsToHeight(int nHeight);

    int GetIconCount() const { return static_cast<int>(m_icons.size()); }
    CAnimIcon* GetIcon(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetIconCount() ? m_icons[static_cast<size_t>(nIndex)].get() : nullptr;
    }
    // The icon under the point (client coordinates), -1 for none.
    int HitTest(POINT point) const { return m_layout.HitTest(point, GetIconCount()); }
    // The scale icon i takes at the next paint, from the hot and pressed
    // icon and the mouse's place in the hot icon.
    float ScaleOf(int i) const;
    const CATBLayoutParams& GetLayoutParams() const { return m_layout; }
    int GetHotIndex() const { return m_nHot; }
    int GetPressedIndex() const { return m_nPressed; }
    float GetMainPosition() const { return m_fMain; }
    float GetCrossCloseness() const { return m_fCross; }
    // s0 to s3 after the style's limits.
    float GetScale(int nLevel) const { return m_fScales[static_cast<size_t>(nLevel)]; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();

private:
    void TrackLeave();
    void ComputeScales();
    void PlaceTooltips();
    void StyleTooltips();
    void Redraw();

    int m_nOrientationOverride = 0;
    std::vector<std::unique_ptr<CAnimIcon>> m_icons;
    BOOL m_bLeaveForward = FALSE;
    BOOL m_bMouseActivity = FALSE;
    std::unique_ptr<Gdiplus::Bitmap> m_pBackground;
    CATBLayoutParams m_layout;
    int m_nHot = -1;
    int m_nPressed = -1;
    int m_nReleased = -1;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bTracking = FALSE;
    float m_fMain = 0.0f;
    float m_fCross = 0.0f;
    float m_fNormal = 1.0f;
    float m_fPressed = 1.0f;
    std::array<float, 4> m_fScales{1.0f, 1.0f, 1.0f, 1.0f};
    float m_d1 = 0.0f, m_d2 = 0.0f, m_d3 = 0.0f, m_d4 = 0.0f;
};
