#pragma once
// A person's sessions as markers on a time axis. The user zooms between
// the whole timeline, ten years, a year, a month and a day, steps the
// window with the arrow buttons or drags it along the axis, and picks a
// session by clicking its marker or dragging the cursor picture; each
// pick posts WM_TIMESLIDER_CHANGED with the item's value. The five
// WM_TIMESLIDER_ commands answer the availability question (lParam
// pointing at a byte) or run (lParam 0); the embedded command toolbar
// asks and posts them.

#include "controls/animtoolbar/CMorvexAnimToolbar.h"
#include "controls/base/CMorvexControl.h"
#include "controls/timeslider/CTimeSliderArray.h"
#include "controls/timeslider/CTimeSliderLayoutParams.h"

#include <memory>

class CMorvexTimeSlider : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexTimeSlider)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13136;
    static constexpr UINT_PTR kRepeatTimerId = 0xFFFFFFFF;
    static constexpr UINT kRepeatDelay = 250;
    static constexpr UINT kRepeatPeriod = 40;

    CMorvexTimeSlider();
    ~CMorvexTimeSlider() override;

    // For content providers and owners.
    void RemoveAllItems() { m_items.RemoveAll(); }
    int AddItem(const COleDateTime& date, int nValue) { return m_items.AddItem(date, nValue); }
    BOOL SelectItem(int nIndex);

    BOOL SupportsTheme(int nThemeId) override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override {}
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    void SelectNext();
    void SelectPrevious();
    void StepForward();
    void StepBack();
    void PanBy(int dx, int dy);

    const CTimeSliderArray& GetItems() const { return m_items; }
    CTimeSliderLayoutParams& GetLayoutParams() { return m_layout; }
    int GetSelectedIndex() const { return SelectedIndex; }
    int GetHoverIndex() const { return HoverIndex; }
    CMorvexAnimToolbar* GetCommandToolbar() const { return CommandToolbar.get(); }
    const CString& GetText() const { return m_strText; }

    int HoverIndex = -1;
    int SelectedIndex = -1;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnNext(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowSelected(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrevious(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnZoomIn(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnZoomOut(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRedrawRequest(WPARAM wParam, LPARAM lParam);

private:
    void TrackLeave();
    void NotifySelectionChanged();
    void Changed();
    void ChangeZoom(int nDelta);
    void CreateCommandToolbar();
    void PlaceCommandToolbar();
    void StartRepeat();
    void ForwardToToolbar(const MSG* pMsg);
    // With the caller's transform, for the toolbar's own Draw.
    void DrawToolbarLayer(Gdiplus::Graphics* pGraphics, UINT nLayer);
    BOOL HasSelection() const { return SelectedIndex >= 0 && m_items.GetCount() > 0; }

    CTimeSliderArray m_items;
    CTimeSliderLayoutParams m_layout;
    BOOL m_bOverTrack = FALSE;
    BOOL m_bCursorDrag = FALSE;
    BOOL m_bPanDrag = FALSE;
    BOOL m_bBackPressed = FALSE;
    BOOL m_bForwardPressed = FALSE;
    BOOL m_bFirstRepeat = FALSE;
    BOOL m_bStopRepeat = FALSE;
    BOOL m_bTimerRunning = FALSE;
    POINT m_dragPoint{0, 0};
    Gdiplus::PointF m_dragCursor{0.0f, 0.0f};
    int m_nDragSelection = -1;
    std::unique_ptr<Gdiplus::Bitmap> m_pCursor;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bTracking = FALSE;
    std::unique_ptr<CMorvexAnimToolbar> CommandToolbar;
    CString m_strText;
};
