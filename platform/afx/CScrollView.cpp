/*
 * Scrolls a view over a document whose size is kept in logical units and in device pixels, with
 * the scroll bars as the only store of the position. SetScrollSizes converts the sizes and, like
 * OnSize, calls UpdateBars, which decides which bars show and pulls the position back into range.
 * Bar messages pass through OnScroll and the wheel through DoMouseWheel; both end in OnScrollBy,
 * which clamps, shifts the window's pixels and stores the new position. OnPrepareDC turns that
 * position into the viewport origin for drawing. In MM_SCALETOFIT the document is stretched over
 * the client area instead and no bars are kept.
 */
#include "platform/afx/CScrollView.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPaintDC.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// A logical size in device pixels of the screen in nMapMode (positive).
CSize ToDevice(CDC& dc, SIZE size)
{
    CSize result(size);
    dc.LPtoDP(&result);
    // Modes whose y grows upwards can turn a positive height into a negative one; the range
    // arithmetic and the wheel's clamp need sizes of 0 or more.
    result.cx = std::abs(result.cx);
    result.cy = std::abs(result.cy);
    return result;
}

}  // namespace

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    const int nOldMapMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;

    {
        // The screen's DC, so the conversion works before the view has a window. The block
        // releases it before the bars are touched.
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        m_totalDev = ToDevice(dc, m_totalLog);
        m_pageDev = ToDevice(dc, sizePage);
        m_lineDev = ToDevice(dc, sizeLine);
    }
    // Zero in one direction picks the default for that direction alone. Page comes before line
    // because the line is derived from it: a total of 1000 pixels gives a page of 100 and a line
    // of 10.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;

    // Without a window only the sizes are stored; the first OnSize then sets up the bars.
    if (m_hWnd != nullptr) {
        UpdateBars();
        if (nOldMapMode != m_nMapMode)
            Invalidate(TRUE);
    }
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    // Set before the calls below, since UpdateBars returns at once in this mode and a resize
    // caused by hiding the bars must not show them again.
    m_nMapMode = MM_SCALETOFIT;
    m_totalLog = sizeTotal;
    if (m_hWnd != nullptr) {
        CRect rect;
        GetClientRect(&rect);
        m_totalDev = rect.Size();
        SetScrollPos(SB_HORZ, 0);
        SetScrollPos(SB_VERT, 0);
        EnableScrollBarCtrl(SB_BOTH, FALSE);
        Invalidate(TRUE);
    } else {
        // A placeholder until OnSize brings the client size; it keeps the viewport extent that
        // OnPrepareDC sets from being zero.
        m_totalDev = CSize(1, 1);
    }
}

// ---- Positions ----

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == MM_SCALETOFIT)
        return CPoint(0, 0);
    CPoint pt = GetDeviceScrollPosition();
    // In MM_TEXT a logical unit is a pixel, so the bar position is already the answer.
    if (m_nMapMode != MM_TEXT) {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.DPtoLP(&pt);
    }
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode == MM_SCALETOFIT)
        return;
    if (m_nMapMode != MM_TEXT) {
        CWindowDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        // Turns a y of 0 or less from the upward modes into the positive pixel offset the bars
        // use.
        dc.LPtoDP(&pt);
    }
    const int xMax = GetScrollLimit(SB_HORZ);
    const int yMax = GetScrollLimit(SB_VERT);
    // std::clamp needs its upper bound to be no less than the lower one, hence the max with 0.
    pt.x = std::clamp(static_cast<int>(pt.x), 0, std::max(0, xMax));
    pt.y = std::clamp(static_cast<int>(pt.y), 0, std::max(0, yMax));
    ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    // Each old position is read before it is overwritten, because the window must move by the
    // difference: going from 0 to 50 scrolls the contents by -50.
    const int xOrig = GetScrollPos(SB_HORZ);
    SetScrollPos(SB_HORZ, ptDev.x);
    const int yOrig = GetScrollPos(SB_VERT);
    SetScrollPos(SB_VERT, ptDev.y);
    // The bars clamp what they take: scroll the window by what they did.
    ScrollWindow(xOrig - GetScrollPos(SB_HORZ), yOrig - GetScrollPos(SB_VERT));
}

void CScrollView::CenterOnPoint(CPoint ptCenter)
{
    CRect rect;
    GetClientRect(&rect);
    // With a client 400 pixels wide, a centre at x = 500 puts the left edge at 300. A direction
    // without its bar stays at 0.
    int xDesired = ptCenter.x - rect.Width() / 2;
    int yDesired = ptCenter.y - rect.Height() / 2;
    const DWORD dwStyle = GetStyle();
    if ((dwStyle & WS_HSCROLL) == 0 || xDesired < 0)
        xDesired = 0;
    else
        xDesired = std::min(xDesired, GetScrollLimit(SB_HORZ));
    if ((dwStyle & WS_VSCROLL) == 0 || yDesired < 0)
        yDesired = 0;
    else
        yDesired = std::min(yDesired, GetScrollLimit(SB_VERT));
    ScrollToDevicePosition(CPoint(xDesired, yDesired));
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

// ---- Drawing ----

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // The window extent is the document and the viewport extent the client area, so 2000 units on
    // 500 pixels draw at 4 units a pixel. The mode is set first because extents have no effect in
    // the fixed modes.
    if (m_nMapMode == MM_SCALETOFIT) {
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(m_totalLog);
        pDC->SetViewportExt(m_totalDev);
    } else if (m_nMapMode != 0) {
        pDC->SetMapMode(m_nMapMode);
    }

    CPoint ptVpOrg(0, 0);
    // A printed page starts at the device origin, whatever the screen view is scrolled to.
    if (!pDC->IsPrinting()) {
        ptVpOrg = -GetDeviceScrollPosition();
        if (m_bCenter) {
            CRect rect;
            GetClientRect(&rect);
            // Centring replaces the scroll offset only in a direction where the document is
            // smaller than the client: 300 pixels in 500 start at 100.
            if (m_totalDev.cx < rect.Width())
                ptVpOrg.x = (rect.Width() - m_totalDev.cx) / 2;
            if (m_totalDev.cy < rect.Height())
                ptVpOrg.y = (rect.Height() - m_totalDev.cy) / 2;
        }
    }
    pDC->SetViewportOrg(ptVpOrg);
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    CRect rect;
    GetClientRect(&rect);
    rect.left = m_totalDev.cx;
    if (!rect.IsRectEmpty())
        pDC->FillRect(&rect, pBrush);   // the strip on the right
    // The bottom strip stops at the document's width, as the right one already covers the full
    // client height; the corner is painted once.
    rect.left = 0;
    rect.right = m_totalDev.cx;
    rect.top = m_totalDev.cy;
    if (!rect.IsRectEmpty())
        pDC->FillRect(&rect, pBrush);   // the strip along the bottom
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr || m_nMapMode == MM_SCALETOFIT)
        return;
    // The frame grows or shrinks by what the view lacks or has too much,
    // as if no bar were needed.
    CSize sizeClient, sizeSb;
    GetTrueClientSize(sizeClient, sizeSb);
    // Negative where the view is larger than the document: 300 pixels of document in a client of
    // 500 give -200, which is all that bShrinkOnly lets through.
    CSize delta(m_totalDev.cx - sizeClient.cx, m_totalDev.cy - sizeClient.cy);
    if (bShrinkOnly) {
        if (delta.cx > 0)
            delta.cx = 0;
        if (delta.cy > 0)
            delta.cy = 0;
    }
    if (delta.cx == 0 && delta.cy == 0)
        return;
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    pFrame->SetWindowPos(nullptr, 0, 0, rectFrame.Width() + delta.cx, rectFrame.Height() + delta.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrollView::CheckScrollBars(BOOL& bHasHorzBar, BOOL& bHasVertBar) const
{
    const DWORD dwStyle = GetStyle();
    bHasVertBar = (dwStyle & WS_VSCROLL) != 0;
    bHasHorzBar = (dwStyle & WS_HSCROLL) != 0;
}

// ---- Bars ----

void CScrollView::GetScrollBarSizes(CSize& sizeSb) const
{
    sizeSb.cx = ::GetSystemMetrics(SM_CXVSCROLL);
    sizeSb.cy = ::GetSystemMetrics(SM_CYHSCROLL);
}

BOOL CScrollView::GetTrueClientSize(CSize& size, CSize& sizeSb)
{
    CRect rect;
    GetClientRect(&rect);
    size = rect.Size();
    GetScrollBarSizes(sizeSb);
    // The size without the bars that are shown now.
    const DWORD dwStyle = GetStyle();
    // Adding the visible bars back makes the result independent of the current state: 784 pixels
    // beside a 16-pixel bar count as 800. UpdateBars can then decide afresh which bars are needed.
    if ((dwStyle & WS_VSCROLL) != 0)
        size.cx += sizeSb.cx;
    if ((dwStyle & WS_HSCROLL) != 0)
        size.cy += sizeSb.cy;
    return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

void CScrollView::GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove,
                                    BOOL bInsideClient)
{
    CSize sizeSb;
    GetScrollBarSizes(sizeSb);
    // What does not fit, in pixels; zero or less means the direction needs no bar. For a document
    // of 1000 x 500 in 800 x 510 it starts as 200 x -10.
    sizeRange = m_totalDev - sizeClient;
    ptMove = GetDeviceScrollPosition();

    BOOL bNeedH = sizeRange.cx > 0;
    if (!bNeedH)
        ptMove.x = 0;
    else if (bInsideClient)
        sizeRange.cy += sizeSb.cy;   // the horizontal bar takes room from the height

    // Tested after the horizontal bar has taken its height: in the example -10 + 16 = 6, so the
    // vertical bar is needed too and the width range grows to 216.
    BOOL bNeedV = sizeRange.cy > 0;
    if (!bNeedV)
        ptMove.y = 0;
    else if (bInsideClient)
        sizeRange.cx += sizeSb.cx;

    // The vertical bar can make the horizontal one necessary.
    if (bNeedV && !bNeedH && sizeRange.cx > 0) {
        // A document of 790 x 600 in 800 x 510 gets here: the vertical bar turns the width range
        // from -10 into 6, and the horizontal bar then raises the height range from 90 to 106.
        bNeedH = TRUE;
        sizeRange.cy += sizeSb.cy;
    }

    // A position beyond the new range, as after the window has grown, is pulled back to its end.
    if (sizeRange.cx > 0 && ptMove.x >= sizeRange.cx)
        ptMove.x = sizeRange.cx;
    if (sizeRange.cy > 0 && ptMove.y >= sizeRange.cy)
        ptMove.y = sizeRange.cy;

    needSb.cx = bNeedH;
    needSb.cy = bNeedV;
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar resizes the client, which comes back here.
    if (m_bInsideUpdate || m_nMapMode == MM_SCALETOFIT)
        return;
    // Every way out below must clear this flag, or later size changes would no longer update the
    // bars.
    m_bInsideUpdate = TRUE;

    CSize sizeClient, sizeSb;
    if (!GetTrueClientSize(sizeClient, sizeSb)) {
        // No room for bars: none are shown.
        CRect rect;
        GetClientRect(&rect);
        // An empty client area, such as a window without a size yet, leaves the bars as they are.
        if (rect.right > 0 && rect.bottom > 0)
            EnableScrollBarCtrl(SB_BOTH, FALSE);
        m_bInsideUpdate = FALSE;
        return;
    }

    CSize needSb, sizeRange;
    CPoint ptMove;
    GetScrollBarState(sizeClient, needSb, sizeRange, ptMove, TRUE);
    // From here sizeClient is the area left beside the bars, which becomes the page size. The
    // horizontal bar costs height, the vertical one width.
    if (needSb.cx)
        sizeClient.cy -= sizeSb.cy;
    if (needSb.cy)
        sizeClient.cx -= sizeSb.cx;

    // The position first (it only ever comes back into range), then the bars.
    ScrollToDevicePosition(ptMove);

    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // Without SIF_POS the call leaves the position set above in place.
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = 0;

    EnableScrollBarCtrl(SB_HORZ, needSb.cx != 0);
    if (needSb.cx) {
        info.nPage = static_cast<UINT>(sizeClient.cx);
        // The range includes nMax, so the last position is nMax - nPage + 1: 999 - 784 + 1 = 216
        // for 1000 pixels shown 784 at a time, the same as sizeRange.
        info.nMax = m_totalDev.cx - 1;
        SetScrollInfo(SB_HORZ, &info, TRUE);
    }
    EnableScrollBarCtrl(SB_VERT, needSb.cy != 0);
    if (needSb.cy) {
        info.nPage = static_cast<UINT>(sizeClient.cy);
        info.nMax = m_totalDev.cy - 1;
        SetScrollInfo(SB_VERT, &info, TRUE);
    }

    m_bInsideUpdate = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_nMapMode == MM_SCALETOFIT) {
        // The viewport extent follows the client, so the scale changes everywhere and the whole
        // view must be redrawn.
        m_totalDev = CSize(cx, cy);
        Invalidate(TRUE);
    } else if (m_nMapMode != 0) {
        UpdateBars();
    }
}

// ---- Scrolling ----

int CScrollView::TrackPosition(int nBar, UINT nPos)
{
    // The message carries 16 bits of the position; the bar's track
    // position has them all while a thumb is dragged.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    // Position 70000 arrives in the message as 4464, its low 16 bits; these match the bar's track
    // position, so 70000 is returned. When they differ, the message's own value is used.
    if (GetScrollInfo(nBar, &info, SIF_TRACKPOS) && (static_cast<UINT>(info.nTrackPos) & 0xFFFF) == (nPos & 0xFFFF))
        return info.nTrackPos;
    return static_cast<int>(nPos);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && pScrollBar->SendChildNotifyLastMsg())
        return;   // the control handled it
    // The window's own bar comes with a null pScrollBar, which matches when no separate control
    // serves this direction.
    if (pScrollBar != GetScrollBarCtrl(SB_HORZ))
        return;   // some other scroll bar control
    if (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION)
        nPos = static_cast<UINT>(TrackPosition(SB_HORZ, nPos));
    // The horizontal code goes in the low byte; 0xFF in the high byte matches no case in OnScroll,
    // so y stays put.
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && pScrollBar->SendChildNotifyLastMsg())
        return;
    if (pScrollBar != GetScrollBarCtrl(SB_VERT))
        return;
    if (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION)
        nPos = static_cast<UINT>(TrackPosition(SB_VERT, nPos));
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // Each code yields a wanted position, possibly out of range; only its distance from the
    // current one is passed on. The horizontal SB_ codes share the values of the vertical names
    // used here.
    int x = GetScrollPos(SB_HORZ);
    const int xOrig = x;
    switch (LOBYTE(nScrollCode)) {
        case SB_TOP: x = 0; break;
        case SB_BOTTOM: x = INT_MAX; break;
        case SB_LINEUP: x -= m_lineDev.cx; break;
        case SB_LINEDOWN: x += m_lineDev.cx; break;
        case SB_PAGEUP: x -= m_pageDev.cx; break;
        case SB_PAGEDOWN: x += m_pageDev.cx; break;
        case SB_THUMBTRACK: x = static_cast<int>(nPos); break;
        default: break;
    }

    int y = GetScrollPos(SB_VERT);
    const int yOrig = y;
    switch (HIBYTE(nScrollCode)) {
        case SB_TOP: y = 0; break;
        case SB_BOTTOM: y = INT_MAX; break;
        case SB_LINEUP: y -= m_lineDev.cy; break;
        case SB_LINEDOWN: y += m_lineDev.cy; break;
        case SB_PAGEUP: y -= m_pageDev.cy; break;
        case SB_PAGEDOWN: y += m_pageDev.cy; break;
        case SB_THUMBTRACK: y = static_cast<int>(nPos); break;
        default: break;
    }

    // INT_MAX - origin does not overflow; OnScrollBy clamps.
    const BOOL bResult = OnScrollBy(CSize(x - xOrig, y - yOrig), bDoScroll);
    // Paints the uncovered strip at once, so the picture keeps up with a dragged thumb.
    if (bResult && bDoScroll)
        UpdateWindow();
    return bResult;
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const DWORD dwStyle = GetStyle();
    CScrollBar* pBar = GetScrollBarCtrl(SB_VERT);
    // A separate scroll bar control counts while it is enabled; otherwise the window style tells
    // whether the bar is there.
    if ((pBar != nullptr && !pBar->IsWindowEnabled()) || (pBar == nullptr && (dwStyle & WS_VSCROLL) == 0))
        sizeScroll.cy = 0;   // no vertical scrolling without the bar
    pBar = GetScrollBarCtrl(SB_HORZ);
    if ((pBar != nullptr && !pBar->IsWindowEnabled()) || (pBar == nullptr && (dwStyle & WS_HSCROLL) == 0))
        sizeScroll.cx = 0;

    const int xOrig = GetScrollPos(SB_HORZ);
    const int xMax = GetScrollLimit(SB_HORZ);
    // The sum is made in 64 bits because a caller may pass a very large step, which could overflow
    // an int before the clamp.
    const long long xWanted = static_cast<long long>(xOrig) + sizeScroll.cx;
    const int x = static_cast<int>(std::clamp<long long>(xWanted, 0, std::max(0, xMax)));

    const int yOrig = GetScrollPos(SB_VERT);
    const int yMax = GetScrollLimit(SB_VERT);
    const long long yWanted = static_cast<long long>(yOrig) + sizeScroll.cy;
    const int y = static_cast<int>(std::clamp<long long>(yWanted, 0, std::max(0, yMax)));

    // At the end of the range a further step changes nothing; FALSE tells the caller so and spares
    // a repaint.
    if (x == xOrig && y == yOrig)
        return FALSE;

    // With bDoScroll FALSE the result only tells whether a move is possible.
    if (bDoScroll) {
        ScrollWindow(-(x - xOrig), -(y - yOrig));
        if (x != xOrig)
            SetScrollPos(SB_HORZ, x);
        if (y != yOrig)
            SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Ctrl and Shift with the wheel are left to whoever wants them.
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) != 0)
        return FALSE;
    return DoMouseWheel(nFlags, zDelta, pt);
}

BOOL CScrollView::DoMouseWheel(UINT, short zDelta, CPoint)
{
    const DWORD dwStyle = GetStyle();
    const BOOL bHasVert = (dwStyle & WS_VSCROLL) != 0;
    const BOOL bHasHorz = (dwStyle & WS_HSCROLL) != 0;
    if (!bHasVert && !bHasHorz)
        return FALSE;

    // Three lines a notch, never more than a page, as the system default.
    constexpr int kLinesPerNotch = 3;
    // Multiplying before dividing keeps parts of a notch: a delta of 40 gives -1 line, while 40 /
    // 120 alone would be 0. Turning the wheel forward is positive and moves towards the top, hence
    // the minus.
    const int nToScroll = -zDelta * kLinesPerNotch / WHEEL_DELTA;
    BOOL bResult = FALSE;
    // The wheel moves the view sideways only when there is no vertical bar.
    if (bHasVert) {
        int nDisplacement = nToScroll * m_lineDev.cy;
        // With lines of 20 pixels and a page of 50, one notch asks for 60 and moves 50, so no part
        // of the document is skipped unseen.
        nDisplacement = std::clamp(nDisplacement, -static_cast<int>(m_pageDev.cy), static_cast<int>(m_pageDev.cy));
        bResult = OnScrollBy(CSize(0, nDisplacement), TRUE);
    } else {
        int nDisplacement = nToScroll * m_lineDev.cx;
        nDisplacement = std::clamp(nDisplacement, -static_cast<int>(m_pageDev.cx), static_cast<int>(m_pageDev.cx));
        bResult = OnScrollBy(CSize(nDisplacement, 0), TRUE);
    }
    if (bResult)
        UpdateWindow();
    return bResult;
}
