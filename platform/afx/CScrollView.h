#pragma once
// CScrollView: a view over a document larger than its window. The sizes are
// given in the logical units of a mapping mode and kept in device pixels as
// well; the window's own scroll bars hold the scroll position in pixels.
// OnPrepareDC sets the mapping mode and moves the viewport origin by the
// scroll position, so OnDraw draws in document coordinates.
//
// Positions read and set in logical units follow the mode's axes: in
// MM_LOMETRIC and the other metric and English modes y grows upwards, so a
// view scrolled down has a y of 0 or less.

#include "platform/afx/CView.h"

// SetScaleToFitSize's mode: the whole total size fits the window.
inline constexpr int MM_SCALETOFIT = -1;

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
    DECLARE_MESSAGE_MAP()
public:
    // "Use the default" for SetScrollSizes' page and line sizes.
    static const SIZE sizeDefault;

    // sizePage defaults to a tenth of the total, sizeLine to a tenth of the page.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // The total size is stretched to the window: no scroll bars.
    void SetScaleToFitSize(SIZE sizeTotal);

    // ---- Positions ----
    // Logical units (y <= 0 in the modes whose y grows upwards).
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT pt);
    // Device pixels (never negative).
    CPoint GetDeviceScrollPosition() const;
    void ScrollToDevicePosition(POINT ptDev);
    // ptCenter in device pixels of the document: scrolls it to the middle.
    void CenterOnPoint(CPoint ptCenter);

    // ---- Sizes ----
    // The total size in logical units, as given.
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    int GetMapMode() const { return m_nMapMode; }

    // ---- Helpers for painting and the frame ----
    // Fills the client area right of and below the document (device units,
    // on a context OnPrepareDC has not touched).
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    // Sizes the parent frame so that the view shows the whole document
    // (bShrinkOnly: only ever smaller).
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    void CheckScrollBars(BOOL& bHasHorzBar, BOOL& bHasVertBar) const;

    // ---- Scrolling ----
    // nScrollCode: LOBYTE the horizontal SB_ code, HIBYTE the vertical one
    // (0xFF: none). FALSE when nothing moved.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    // Moves by sizeScroll device pixels, clamped to the ranges.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    // Bars shown where the document exceeds the client area, the position
    // kept in range.
    void UpdateBars();

    // Mapping mode and viewport origin at minus the scroll position (no
    // scroll offset when printing).
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    CScrollView() = default;

    // The client size with any bars taken away (sizeSb: a bar's thickness);
    // FALSE when there is no room for bars at all.
    BOOL GetTrueClientSize(CSize& size, CSize& sizeSb);
    void GetScrollBarSizes(CSize& sizeSb) const;
    void GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove,
                           BOOL bInsideClient);
    BOOL DoMouseWheel(UINT fFlags, short zDelta, CPoint point);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    int m_nMapMode = 0;   // MM_NONE until SetScrollSizes
    CSize m_totalLog{0, 0};
    CSize m_totalDev{0, 0};
    CSize m_pageDev{0, 0};
    CSize m_lineDev{0, 0};
    BOOL m_bCenter = FALSE;   // a document smaller than the window is centred
    BOOL m_bInsideUpdate = FALSE;

private:
    // The track position of a thumb drag (32-bit, unlike the message's nPos).
    int TrackPosition(int nBar, UINT nPos);
};
