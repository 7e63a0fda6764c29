#pragma once
// The owner-drawn scroll bar of the dashboard controls. Lists, trees,
// grids and charts hold one or two as sibling windows (CScrollbarPair),
// set range, page, line step and position from their content, paint them
// in their own area and pass them the mouse input that falls on them; a
// bar placed by itself takes its input from its window.
//
// Values are floats: a range [minimum, maximum], a page (the visible
// amount), a line step (one arrow click) and the position (the first
// visible value). The thumb is drawn at the shown position, which differs
// from the position only while the thumb is dragged: the thumb follows the
// pointer, the position moves in whole line steps.
//
// Every step and every drag step posts WM_CTRL_SCROLL_CHANGED to the
// notify window, wParam pointing at the live position, lParam the bar: the
// receiver reads the value current when it handles the message.
//
// The base's focusable flag is the scrollable flag: a bar whose page covers
// its range cannot scroll and shows its thumb filling the track, pressed.

#include "controls/base/CMorvexControl.h"
#include "controls/scrollbar/CScrollbarLayoutParams.h"

class CMorvexScrollbar : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexScrollbar)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13130;
    // The auto-repeat of a held arrow or page area.
    static constexpr UINT_PTR kRepeatTimerId = 0xFFFFFFFF;
    static constexpr UINT kRepeatDelay = 250;
    static constexpr UINT kRepeatPeriod = 40;
    // The runtime-class creation's design size, until a style gives its own.
    static constexpr int kDefaultDesignWidth = 16;
    static constexpr int kDefaultDesignHeight = 200;

    CMorvexScrollbar();
    ~CMorvexScrollbar() override;

    // --- Control --------------------------------------------------------------------
    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetFocusable(BOOL bFocusable) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    // Also asks the parent to repaint: the bar changed its look.
    void DropContentCache() override;

    // --- Values ------------------------------------------------------------------------
    // 0 takes the style's orientation, 1 horizontal, 2 vertical.
    void SetOrientation(int nOrientation);
    int GetOrientation() const { return m_nOrientation; }
    // 0 (or less) takes the style's transparency.
    void SetTransparency(float fTransparency);
    float GetTransparency() const { return m_fTransparency; }
    void SetMinimum(float fMinimum);
    void SetMaximum(float fMaximum);
    void SetPageSize(float fPage);
    // A step of 0 or less counts as 1.
    void SetLineStep(float fLine) { m_fLine = fLine; }
    // Taken as it is (not clamped) and not announced.
    void SetPosition(float fPosition);
    float GetPosition() const { return m_fPosition; }
    float GetShownPosition() const { return m_fShownPosition; }
    float GetMinimum() const { return m_fMinimum; }
    float GetMaximum() const { return m_fMaximum; }
    float GetPageSize() const { return m_fPage; }
    float GetLineStep() const { return m_fLine; }
    // What WM_CTRL_SCROLL_CHANGED's wParam points at.
    const float* GetPositionAddress() const { return &m_fPosition; }
    // The highest position a step goes to: maximum - page, never below the
    // minimum.
    float GetLastPosition() const;

    BOOL IsScrollable() const { return m_bFocusable; }
    void UpdateScrollable();
    // With it on (the default) range and page changes set the scrollable
    // flag; off, it stays as SetFocusable left it.
    void SetAutoScrollable(BOOL bAuto) { m_bAutoScrollable = bAuto; }
    BOOL IsAutoScrollable() const { return m_bAutoScrollable; }
    void SetNotifyWindow(CWnd* pWnd) { m_pNotifyWindow = pWnd; }
    CWnd* GetNotifyWindow() const { return m_pNotifyWindow; }
    void SetTrackLeave(BOOL bTrack) { m_bTrackLeave = bTrack; }
    // WM_MOUSELEAVE (0, 0) to the notify window when the pointer leaves.
    void SetNotifyMouseLeave(BOOL bNotify) { m_bNotifyMouseLeave = bNotify; }

    // An arrow or page area held, or the thumb dragged.
    BOOL IsTracking() const;
    BOOL IsAtEnd() const;

    // Paints the rectangle like an idle arrow button (containers paint the
    // corner square between their two bars with it).
    void DrawBackground(Gdiplus::Graphics* pGraphics, const Gdiplus::RectF& rect) const;

    // --- Steps: TRUE when the position changed (and was announced) ------------------
    BOOL LineForward();
    BOOL LineBack();
    BOOL PageForward();
    BOOL PageBack();
    BOOL ScrollToStart();
    BOOL ScrollToEnd();

    // --- Mouse relay, points in the bar's client pixels --------------------------------
    // FALSE when the press hit a part and was handled; TRUE when it hit
    // nothing or a drag was running already.
    BOOL OnLButtonDown(UINT nFlags, CPoint point);
    // Always FALSE (handled).
    BOOL OnMouseMove(UINT nFlags, CPoint point);
    // Always TRUE.
    BOOL OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseLeave();
    // One drag step to the point.
    void TrackThumb(CPoint point);

    // --- State ---------------------------------------------------------------------------
    BOOL IsBackArrowHot() const { return m_bBackHot; }
    BOOL IsBackArrowPressed() const { return m_bBackPressed; }
    BOOL IsForwardArrowHot() const { return m_bForwardHot; }
    BOOL IsForwardArrowPressed() const { return m_bForwardPressed; }
    BOOL IsPageBackPressed() const { return m_bPageBackPressed; }
    BOOL IsPageForwardPressed() const { return m_bPageForwardPressed; }
    BOOL IsThumbHot() const { return m_bThumbHot; }
    BOOL IsDragging() const { return m_bDragging; }
    // The auto-repeat timer's id while it runs, else 0.
    UINT_PTR GetRepeatTimer() const { return m_nTimer; }
    const CScrollbarLayoutParams& GetLayoutParams() const { return m_layout; }

protected:
    afx_msg LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonUpMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDblClkMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();

private:
    // Moves to the target clamped to [minimum, last position].
    BOOL StepTo(float fTarget);
    float LineOf() const { return m_fLine > 0.0f ? m_fLine : 1.0f; }
    float PageStep() const;
    void RangeChanged();
    void RequestLeaveTracking();
    void StartRepeat();
    void StopRequestIf(BOOL bCondition);
    BOOL AnyPressed() const;
    void ClearArrowFlags();
    void RenderContent();
    // A new position moves only the thumb: the picture under it stays.
    void DropThumb();
    // All the bar draws before its thumb, on a new picture.
    void DrawUnderThumb(Gdiplus::Graphics& g);
    const CColorGradient& ButtonFill(BOOL bPressed, BOOL bHot) const;
    const CColorGradient& ThumbFill() const;
    // Lays the bar out again and takes the resolved transparency.
    void Relayout();

    int m_nOrientation = 0;
    float m_fTransparency = 0.0f;
    float m_fPosition = 0.0f;
    float m_fMinimum = 0.0f;
    float m_fMaximum = 100.0f;
    float m_fPage = 5.0f;
    float m_fLine = 1.0f;
    float m_fShownPosition = 0.0f;
    CWnd* m_pNotifyWindow = nullptr;
    BOOL m_bAutoScrollable = TRUE;
    BOOL m_bBackHot = FALSE;
    BOOL m_bBackPressed = FALSE;
    BOOL m_bForwardHot = FALSE;
    BOOL m_bForwardPressed = FALSE;
    BOOL m_bPageBackPressed = FALSE;
    BOOL m_bPageForwardPressed = FALSE;
    BOOL m_bThumbHot = FALSE;
    BOOL m_bDragging = FALSE;
    // The bar as drawn before its thumb (ground, arrows; no page pressed),
    // and what it was drawn for: the content of a new position is the
    // thumb drawn on a copy of it.
    struct UnderThumbKey {
        BOOL bBackHot = FALSE;
        BOOL bBackPressed = FALSE;
        BOOL bForwardHot = FALSE;
        BOOL bForwardPressed = FALSE;
        BOOL bScrollable = FALSE;
        Gdiplus::RectF rcBar;
        Gdiplus::RectF rcBackArrow;
        Gdiplus::RectF rcForwardArrow;
        bool operator==(const UnderThumbKey& o) const
        {
            return bBackHot == o.bBackHot && bBackPressed == o.bBackPressed && bForwardHot == o.bForwardHot &&
                   bForwardPressed == o.bForwardPressed && bScrollable == o.bScrollable && rcBar.Equals(o.rcBar) &&
                   rcBackArrow.Equals(o.rcBackArrow) && rcForwardArrow.Equals(o.rcForwardArrow);
        }
    };
    std::unique_ptr<Gdiplus::Bitmap> m_pUnderThumb;
    UnderThumbKey m_underThumbKey;
    POINT m_ptPage{0, 0};
    POINT m_ptPress{0, 0};
    float m_fPressPosition = 0.0f;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bTracking = FALSE;
    BOOL m_bNotifyMouseLeave = FALSE;
    BOOL m_bRepeatFirstPeriod = FALSE;
    BOOL m_bRepeatStopRequested = FALSE;
    UINT_PTR m_nTimer = 0;
    CScrollbarLayoutParams m_layout;
};
