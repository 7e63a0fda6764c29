#pragma once
// The draggable bar between two docked items of a dashboard. The laid-out
// rectangle is the whole area that is split; the window covers only the
// bar, which the splitter places itself. A drag moves a hatched copy of the
// bar, kept between the two minimums; the release moves the bar there and
// tells the notification target (WM_SPLITTER_DRAG_END with the new
// position). What the owner does with that is its own affair: the position
// changes only by a drag or by the layout's Configure calls.

#include "controls/base/CMorvexControl.h"
#include "controls/splitter/CSplitterLayoutParams.h"

class CMOMVX_ControlStyleSplitter;

class CMorvexSplitter : public CMorvexControl, public CMODashboardSplitter {
    DECLARE_DYNCREATE(CMorvexSplitter)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kDefaultPosition = 120;
    static constexpr int kDefaultMinimumStart = 33;
    static constexpr int kDefaultMinimumEnd = 66;

    CMorvexSplitter();
    ~CMorvexSplitter() override;

    // Orientation 1 is a horizontal bar, any other a vertical one; the
    // area is the size of the split rectangle from its current corner.
    void Configure(int nOrientation, int nAreaWidth, int nAreaHeight, int nMinimumStart, int nMinimumEnd,
                   int nPosition);
    // The same with the bar the distance away from the area's far end.
    void ConfigureFromEnd(int nOrientation, int nAreaWidth, int nAreaHeight, int nMinimumStart, int nMinimumEnd,
                          int nDistance);
    // Moves the window onto the bar (no repaint) and drops the cache.
    void PlaceWindow();

    // --- Control ------------------------------------------------------------------
    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    // The clip is the bar, or the whole area for the foreground alone; the
    // splitter has no item-number layer.
    int Draw(Gdiplus::Graphics* pGraphics, BOOL bClip, UINT nLayers) override;
    void ApplyStyle() override;
    using CMorvexControl::HitTest;
    // Inside the bar, edges included.
    BOOL HitTest(const Gdiplus::PointF& point) const override;
    // Inside the bar: 2 (top edge) for a horizontal bar, 8 (left edge) for a
    // vertical one; else 0.
    int HitTestHandle(const Gdiplus::PointF& point, BOOL bCornersOnly) const override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    // --- The dashboard's view of the splitter --------------------------------------
    void ShowSplitter(int nShowCommand) override { ShowControl(nShowCommand); }
    void BringToTop() override { CMorvexControl::BringToTop(); }
    void MoveToRect(const CRect& rect, int nFlags) override { CMorvexControl::MoveToRect(rect, nFlags); }
    int GetThickness() const override { return m_layout.m_nThickness; }
    BOOL HitTest(POINT pt) const override { return CMorvexControl::HitTest(pt); }
    using CMorvexControl::HandleTest;
    int HandleTest(POINT pt) const override { return CMorvexControl::HandleTest(pt, FALSE); }
    void ConfigureLeading(int nOrientation, int nAreaWidth, int nAreaHeight, int nMinSize, int nReserve,
                          int nSize) override;
    void ConfigureTrailing(int nOrientation, int nAreaWidth, int nAreaHeight, int nReserve, int nMinSize,
                           int nSize) override;

    // --- State ------------------------------------------------------------------------
    int GetPosition() const { return m_nPosition; }
    int GetDragPosition() const { return m_nDragPosition; }
    int GetMinimumStart() const { return m_nMinimumStart; }
    int GetMinimumEnd() const { return m_nMinimumEnd; }
    int GetOrientationOverride() const { return m_nOrientation; }
    void SetThicknessOverride(int nThickness);
    BOOL IsLiveDrag() const { return m_bLiveDrag; }
    // Reports every drag step (WM_SPLITTER_DRAG_MOVE); off by default.
    void SetLiveDrag(BOOL bLive) { m_bLiveDrag = bLive; }
    BOOL IsDragging() const { return m_bDragging; }
    const CSplitterLayoutParams& GetLayoutParams() const { return m_layout; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    // Another window took the capture: the drag is dropped, the bar stays.
    afx_msg void OnCaptureChanged(CWnd* pWnd);

    // The drag position for the pointer at the point.
    void DragTo(CPoint point);

private:
    // The dashboard draws the splitter as one layer: bar and drag marks.
    // Private so that a call with plain numbers on a CMorvexSplitter does
    // not land here instead of the control's Draw.
    int Draw(Gdiplus::Graphics* pGraphics, int nLayer, int nFlags) override;

    void CopyStyle();
    void TrackLeave();
    void SetOrientationCursor() const;
    void RequestRepaint() const;
    void Post(UINT nMessage, int nPosition) const;
    // Ends a drag without moving the bar.
    void CancelDrag();

    CMOMVX_ControlStyleSplitter* m_pSplitterStyle = nullptr;
    int m_nOrientation = -1;
    int m_nThickness = -1;
    int m_nPosition = kDefaultPosition;
    int m_nDragPosition = kDefaultPosition;
    int m_nMinimumStart = kDefaultMinimumStart;
    int m_nMinimumEnd = kDefaultMinimumEnd;
    BOOL m_bLiveDrag = FALSE;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    BOOL m_bDragging = FALSE;
    int m_nDragStart = kDefaultPosition;
    CPoint m_ptDragStart;
    // The pointer's last coordinate along the moving direction.
    int m_nLastAlong = 0;
    CSplitterLayoutParams m_layout;
};
