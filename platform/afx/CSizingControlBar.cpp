/*
 * Gives a docked or floating control bar its own remembered sizes and lets the user drag the edges
 * that face the pane or a neighbour. LiveEdges decides from the dock bar and the row which edges
 * count, and the non-client layout, painting and hit testing follow it. A press on an edge starts
 * tracking, mouse moves rewrite the stored sizes, and the dock site is told to lay out again.
 * CalcDynamicLayout hands the sizes out after NegotiateRow has fitted the row's sizing bars to the
 * room. Derived classes add a band through three virtual hooks.
 */
#include "platform/afx/CSizingControlBar.h"

#include "platform/afx/CDockBar.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSizingControlBar, CControlBar)
IMPLEMENT_DYNAMIC(CSizingControlBarG, CSizingControlBar)
IMPLEMENT_DYNAMIC(CSizingControlBarCF, CSizingControlBarG)

namespace {

constexpr int kCloseButton = 12;   // the close button's square

bool IsSizingBar(CControlBar* pBar)
{
    return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CSizingControlBar));
}

}  // namespace

BEGIN_MESSAGE_MAP(CSizingControlBar, CControlBar)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CSizingControlBar::CSizingControlBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CSizingControlBar::~CSizingControlBar() = default;

BOOL CSizingControlBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                               UINT nID, DWORD dwStyle)
{
    // The sizes and the gripper flag are set before the window exists, because CWnd::Create
    // already sends it messages such as WM_NCCALCSIZE and WM_SIZE.
    m_szHorz = m_szVert = m_szFloat = sizeDefault;
    m_bHasGripper = bHasGripper;
    m_dwStyle = dwStyle & CBRS_ALL;
    // The CBRS_* bits are taken out here, since they would otherwise be read as window style bits.
    // WS_CLIPCHILDREN keeps the face that DoPaint fills from being drawn over the hosted child.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPCHILDREN;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                            ::GetSysColorBrush(COLOR_BTNFACE));
    return CWnd::Create(lpszClass, lpszWindowName, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CSizingControlBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    // m_szHorz serves as the default for all three orientations, so a value put in m_szVert or
    // m_szFloat before this call is overwritten.
    return Create(lpszWindowName, pParentWnd, m_szHorz, TRUE, nID, dwStyle);
}

// ---- Where it is ----

UINT CSizingControlBar::GetDockBarID() const
{
    if (m_pDockBar == nullptr || m_pDockBar->m_hWnd == nullptr || m_pDockBar->IsFloatingDockBar())
        return 0;
    return static_cast<UINT>(m_pDockBar->GetDlgCtrlID());
}

BOOL CSizingControlBar::IsHorzDocked() const
{
    const UINT nID = GetDockBarID();
    return nID == AFX_IDW_DOCKBAR_TOP || nID == AFX_IDW_DOCKBAR_BOTTOM;
}

BOOL CSizingControlBar::IsVertDocked() const
{
    const UINT nID = GetDockBarID();
    return nID == AFX_IDW_DOCKBAR_LEFT || nID == AFX_IDW_DOCKBAR_RIGHT;
}

// Each dock side has one edge towards the pane; a second, along the row's length, is added only if
// a visible bar follows this one. A top bar with a visible bar after it gets SCBS_EDGEBOTTOM |
// SCBS_EDGERIGHT, the last one only SCBS_EDGEBOTTOM.
DWORD CSizingControlBar::LiveEdges() const
{
    const UINT nID = GetDockBarID();
    if (nID == 0)
        return 0;
    // The edge between this bar and the next visible one of its row.
    bool bLast = true;
    bool bSeen = false;
    for (CControlBar* pBar : m_pDockBar->GetRowBars(this)) {
        if (pBar == this)
            bSeen = true;
        else if (bSeen && pBar->IsVisible())
            bLast = false;
    }
    DWORD dwEdges = 0;
    switch (nID) {
    case AFX_IDW_DOCKBAR_TOP: dwEdges = SCBS_EDGEBOTTOM | (bLast ? 0 : SCBS_EDGERIGHT); break;
    case AFX_IDW_DOCKBAR_BOTTOM: dwEdges = SCBS_EDGETOP | (bLast ? 0 : SCBS_EDGERIGHT); break;
    case AFX_IDW_DOCKBAR_LEFT: dwEdges = SCBS_EDGERIGHT | (bLast ? 0 : SCBS_EDGEBOTTOM); break;
    case AFX_IDW_DOCKBAR_RIGHT: dwEdges = SCBS_EDGELEFT | (bLast ? 0 : SCBS_EDGEBOTTOM); break;
    default: break;
    }
    // The style has the last word: an edge whose SCBS_EDGE* bit is missing gets no room, no line
    // and no dragging.
    return dwEdges & m_dwSCBStyle;
}

// The result is in the coordinates of rcWnd. With rcWnd from 0 to 200 across and m_cxEdge 5,
// HTRIGHT gives 195 to 200. On FALSE rcEdge holds the whole of rcWnd, so the return value must be
// tested first.
BOOL CSizingControlBar::GetEdgeRect(CRect rcWnd, UINT nHitTest, CRect& rcEdge) const
{
    const DWORD dwEdges = LiveEdges();
    rcEdge = rcWnd;
    switch (nHitTest) {
    case HTLEFT:
        if ((dwEdges & SCBS_EDGELEFT) == 0)
            return FALSE;
        rcEdge.right = rcEdge.left + m_cxEdge;
        return TRUE;
    case HTRIGHT:
        if ((dwEdges & SCBS_EDGERIGHT) == 0)
            return FALSE;
        rcEdge.left = rcEdge.right - m_cxEdge;
        return TRUE;
    case HTTOP:
        if ((dwEdges & SCBS_EDGETOP) == 0)
            return FALSE;
        rcEdge.bottom = rcEdge.top + m_cxEdge;
        return TRUE;
    case HTBOTTOM:
        if ((dwEdges & SCBS_EDGEBOTTOM) == 0)
            return FALSE;
        rcEdge.top = rcEdge.bottom - m_cxEdge;
        return TRUE;
    default: return FALSE;
    }
}

// ---- Sizes ----

CSize CSizingControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    if (IsFloating())
        return m_szFloat;
    return CalcDynamicLayout(-1, bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
}

CSize CSizingControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    if (IsFloating() || (dwMode & LM_MRUWIDTH) != 0)
        return m_szFloat;
    // A docking flag outranks LM_HORZ: LM_VERTDOCK | LM_HORZ gives the vertical size, and LM_HORZ
    // counts only when neither docking flag is set.
    const BOOL bHorz = (dwMode & LM_HORZDOCK) != 0 || ((dwMode & LM_VERTDOCK) == 0 && (dwMode & LM_HORZ) != 0);
    if ((dwMode & (LM_HORZDOCK | LM_VERTDOCK)) != 0 && m_pDockBar != nullptr)
        NegotiateRow(bHorz);
    return bHorz ? m_szHorz : m_szVert;
}

// Rewrites the stored lengths of the visible sizing bars in this bar's row so that, with the other
// bars, they fill m_rectLayout. Several bars of a row may call this in one layout; once the total
// fits, later calls return early.
void CSizingControlBar::NegotiateRow(BOOL bHorz)
{
    const int nAvail = bHorz ? m_pDockBar->m_rectLayout.Width() : m_pDockBar->m_rectLayout.Height();
    // Scaling to an empty rectangle would push the bars down to their minimums and lose the user's
    // sizes.
    if (nAvail <= 0)
        return;
    std::vector<CSizingControlBar*> sizing;
    int nFixed = 0;
    for (CControlBar* pBar : m_pDockBar->GetRowBars(this)) {
        if (!pBar->IsVisible())
            continue;
        if (IsSizingBar(pBar)) {
            sizing.push_back(static_cast<CSizingControlBar*>(pBar));
        } else {
            // Other kinds of bar keep the length they ask for. Sizing bars are not asked, since
            // their CalcDynamicLayout would come straight back into this function.
            const CSize size = pBar->CalcDynamicLayout(-1, bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
            nFixed += bHorz ? size.cx : size.cy;
        }
    }
    if (sizing.empty())
        return;
    auto length = [bHorz](CSizingControlBar* p) -> LONG& { return bHorz ? p->m_szHorz.cx : p->m_szVert.cy; };
    auto minimum = [bHorz](CSizingControlBar* p) { return bHorz ? p->m_szMinHorz.cx : p->m_szMinVert.cy; };
    int nTotal = 0;
    for (CSizingControlBar* p : sizing)
        nTotal += length(p);
    // If the fixed bars alone overfill the row, the target is 0 and the sizing bars end at their
    // minimums.
    const int nWanted = std::max(0, nAvail - nFixed);
    if (nTotal == nWanted)
        return;
    // Share the difference out by the bars' lengths; what the rounding and
    // the minimums leave goes to the bars from the end of the row.
    int nLeft = nWanted - nTotal;
    const int nDiff = nLeft;
    // nTotal and nDiff stay unchanged in this loop, so the shares rest on the old proportions.
    // Three bars of 100 and a target of 400: the difference is 100, each share 33, each bar
    // becomes 133 and nLeft ends at 1. The product is taken in long long so that it does not
    // overflow an int.
    for (CSizingControlBar* p : sizing) {
        const int nShare = nTotal > 0 ? static_cast<int>(static_cast<long long>(nDiff) * length(p) / nTotal)
                                      : nDiff / static_cast<int>(sizing.size());
        const int nNew = std::max<int>(minimum(p), length(p) + nShare);
        nLeft -= nNew - length(p);
        length(p) = nNew;
    }
    // In the case above the last bar takes the 1 and goes to 134. Shrinking bars of 200 and 40
    // with a minimum of 33 to 120, the first pass gives 100 and 33 and leaves -13; the last bar
    // can give nothing, so the first goes to 87. If all are at their minimums, nLeft stays and the
    // row is longer than the room.
    for (auto it = sizing.rbegin(); it != sizing.rend() && nLeft != 0; ++it) {
        const int nNew = std::max<int>(minimum(*it), length(*it) + nLeft);
        nLeft -= nNew - length(*it);
        length(*it) = nNew;
    }
}

void CSizingControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// ---- Non-client: the sizing edges and the band ----

void CSizingControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    RECT& rc = lpncsp->rgrc[0];
    // The live edges are cut off first and the band after them, so the band lies between edge and
    // client. Hit testing and painting count on that order.
    const DWORD dwEdges = LiveEdges();
    m_dwLastEdges = dwEdges;
    if ((dwEdges & SCBS_EDGELEFT) != 0)
        rc.left += m_cxEdge;
    if ((dwEdges & SCBS_EDGERIGHT) != 0)
        rc.right -= m_cxEdge;
    if ((dwEdges & SCBS_EDGETOP) != 0)
        rc.top += m_cxEdge;
    if ((dwEdges & SCBS_EDGEBOTTOM) != 0)
        rc.bottom -= m_cxEdge;
    NcCalcClient(&rc, GetDockBarID());
    // A bar thinner than its edges and band would give an inverted rectangle; it becomes an empty
    // one.
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
}

// The base has no band, so these three hooks do nothing or answer HTNOWHERE. A class that cuts
// room in NcCalcClient has to paint it and answer for it in the other two.
void CSizingControlBar::NcCalcClient(LPRECT, UINT) {}

void CSizingControlBar::NcPaintGripper(CDC*, const CRect&) {}

UINT CSizingControlBar::NcHitTestExtra(CPoint)
{
    return HTNOWHERE;
}

void CSizingControlBar::OnNcPaint()
{
    Default();
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Both rectangles are moved to window coordinates, because a CWindowDC has its origin at the
    // window's top left corner.
    ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWnd.left, -rcWnd.top);
    rcWnd.OffsetRect(-rcWnd.left, -rcWnd.top);
    if ((GetStyle() & WS_BORDER) != 0)
        rcWnd.DeflateRect(1, 1);

    CWindowDC dc(this);
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    // The strips round the client.
    dc.FillSolidRect(rcWnd.left, rcWnd.top, rcWnd.Width(), rcClient.top - rcWnd.top, clrFace);
    dc.FillSolidRect(rcWnd.left, rcClient.bottom, rcWnd.Width(), rcWnd.bottom - rcClient.bottom, clrFace);
    dc.FillSolidRect(rcWnd.left, rcClient.top, rcClient.left - rcWnd.left, rcClient.Height(), clrFace);
    dc.FillSolidRect(rcClient.right, rcClient.top, rcWnd.right - rcClient.right, rcClient.Height(), clrFace);

    // Each live edge: a raised line where it meets the pane or the neighbour.
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const DWORD dwEdges = LiveEdges();
    if ((dwEdges & SCBS_EDGELEFT) != 0)
        dc.FillSolidRect(rcWnd.left, rcWnd.top, 1, rcWnd.Height(), clrHilite);
    if ((dwEdges & SCBS_EDGETOP) != 0)
        dc.FillSolidRect(rcWnd.left, rcWnd.top, rcWnd.Width(), 1, clrHilite);
    if ((dwEdges & SCBS_EDGERIGHT) != 0)
        dc.FillSolidRect(rcWnd.right - 1, rcWnd.top, 1, rcWnd.Height(), clrShadow);
    if ((dwEdges & SCBS_EDGEBOTTOM) != 0)
        dc.FillSolidRect(rcWnd.left, rcWnd.bottom - 1, rcWnd.Width(), 1, clrShadow);
    NcPaintGripper(&dc, rcClient);
}

// The point is in screen coordinates. Where two live edges share a corner the list's order
// decides: a top bar with a neighbour gives HTRIGHT, not HTBOTTOM, in its lower right corner.
LRESULT CSizingControlBar::OnNcHitTest(CPoint point)
{
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    if (!rcWnd.PtInRect(point))
        return HTNOWHERE;
    for (UINT nHit : {HTLEFT, HTTOP, HTRIGHT, HTBOTTOM}) {
        CRect rcEdge;
        if (GetEdgeRect(rcWnd, nHit, rcEdge) && rcEdge.PtInRect(point))
            return nHit;
    }
    const UINT nExtra = NcHitTestExtra(point - rcWnd.TopLeft());
    if (nExtra != HTNOWHERE)
        return nExtra;
    return CControlBar::OnNcHitTest(point);
}

void CSizingControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A second press during a drag must not overwrite the starting point and sizes.
    if (m_bTracking)
        return;
    switch (nHitTest) {
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM: StartTracking(nHitTest, point); return;
    case HTCLOSE: m_bClosePressed = TRUE; return;
    case HTCAPTION:
        // The band drags the bar as a toolbar's gripper does.
        if (m_pDockContext != nullptr && m_pDockBar != nullptr && !IsFloating()) {
            m_pDockContext->StartDrag(point);
            return;
        }
        break;
    default: break;
    }
    CControlBar::OnNcLButtonDown(nHitTest, point);
}

void CSizingControlBar::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    // Closing takes a press and a release on the button, as a caption's does.
    const BOOL bPressed = m_bClosePressed;
    // Cleared before the test, so a release elsewhere in the non-client area forgets the press and
    // a later release alone does not close the bar.
    m_bClosePressed = FALSE;
    if (nHitTest == HTCLOSE && bPressed) {
        OnCloseButton();
        return;
    }
    CControlBar::OnNcLButtonUp(nHitTest, point);
}

void CSizingControlBar::OnCloseButton()
{
    CFrameWnd* pSite = m_pDockSite != nullptr ? m_pDockSite : GetParentFrame();
    if (pSite != nullptr)
        pSite->ShowControlBar(this, FALSE, FALSE);
    else
        ShowWindow(SW_HIDE);
}

BOOL CSizingControlBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTLEFT || nHitTest == HTRIGHT) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    if (nHitTest == HTTOP || nHitTest == HTBOTTOM) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    return CControlBar::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Tracking an edge ----

void CSizingControlBar::StartTracking(UINT nHitTest, CPoint ptScreen)
{
    m_htEdge = nHitTest;
    // Stays the point of the press for the whole drag; OnTrackUpdateSize measures each move from
    // it.
    m_ptOld = ptScreen;
    const BOOL bHorz = IsHorzDocked();
    m_szOld = bHorz ? m_szHorz : m_szVert;
    m_pTrackNeighbour = nullptr;
    // The length edge moves the border with the next bar of the row.
    const bool bLengthEdge = bHorz ? nHitTest == HTRIGHT : nHitTest == HTBOTTOM;
    if (bLengthEdge && m_pDockBar != nullptr) {
        bool bSeen = false;
        // Only the next visible bar can be the neighbour. If it is not a sizing bar the search
        // stops with null, and the drag changes this bar's length alone.
        for (CControlBar* pBar : m_pDockBar->GetRowBars(this)) {
            if (pBar == this) {
                bSeen = true;
            } else if (bSeen && pBar->IsVisible()) {
                if (IsSizingBar(pBar))
                    m_pTrackNeighbour = static_cast<CSizingControlBar*>(pBar);
                break;
            }
        }
        if (m_pTrackNeighbour != nullptr)
            m_szNeighbourOld = bHorz ? m_pTrackNeighbour->m_szHorz : m_pTrackNeighbour->m_szVert;
    }
    m_bTracking = TRUE;
    SetCapture();
}

void CSizingControlBar::StopTracking()
{
    if (!m_bTracking)
        return;
    // The flag goes FALSE before ReleaseCapture, which sends WM_CAPTURECHANGED at once;
    // OnCaptureChanged then sees no drag and does not come back in here, so OnTrackEnd runs once
    // per drag.
    m_bTracking = FALSE;
    m_pTrackNeighbour = nullptr;
    if (GetCapture() == this)
        ::ReleaseCapture();
    OnTrackEnd();
}

void CSizingControlBar::OnTrackEnd() {}

// Sizes are worked out from those at the press plus the whole distance moved, not step by step, so
// a pointer that passes a limit and returns finds the border under it again.
void CSizingControlBar::OnTrackUpdateSize(CPoint ptScreen)
{
    const CSize delta = ptScreen - m_ptOld;
    const UINT nDock = GetDockBarID();
    if (nDock == 0)
        return;
    const BOOL bHorz = IsHorzDocked();
    CSize& size = bHorz ? m_szHorz : m_szVert;
    const CSize& sizeMin = bHorz ? m_szMinHorz : m_szMinVert;

    const bool bLengthEdge = bHorz ? m_htEdge == HTRIGHT : m_htEdge == HTBOTTOM;
    if (bLengthEdge) {
        const int d = bHorz ? delta.cx : delta.cy;
        int nNew = (bHorz ? m_szOld.cx : m_szOld.cy) + d;
        // This bar's minimum is applied first and the neighbour's after it, so the neighbour's
        // wins if the pair is too short for both.
        nNew = std::max<int>(nNew, bHorz ? sizeMin.cx : sizeMin.cy);
        if (m_pTrackNeighbour != nullptr) {
            // The neighbour gives what this bar takes, down to its minimum.
            const int nPair = (bHorz ? m_szOld.cx + m_szNeighbourOld.cx : m_szOld.cy + m_szNeighbourOld.cy);
            const int nNeighbourMin = bHorz ? m_pTrackNeighbour->m_szMinHorz.cx : m_pTrackNeighbour->m_szMinVert.cy;
            // The pair's total is kept. Bars of 200 and 150 dragged by 200 ask for 400; a
            // neighbour minimum of 33 caps that at 350 - 33 = 317, and the neighbour gets 33.
            nNew = std::min(nNew, nPair - nNeighbourMin);
            CSize& sizeN = bHorz ? m_pTrackNeighbour->m_szHorz : m_pTrackNeighbour->m_szVert;
            (bHorz ? sizeN.cx : sizeN.cy) = nPair - nNew;
        }
        (bHorz ? size.cx : size.cy) = nNew;
    } else {
        // The edge facing the pane: the row's thickness.
        int d = 0;
        // Moving towards the pane makes the bar thicker, so top and left edges count backwards:
        // the top edge of a bottom bar moved up by 10 has delta.cy -10 and d 10.
        switch (m_htEdge) {
        case HTBOTTOM: d = delta.cy; break;
        case HTTOP: d = -delta.cy; break;
        case HTRIGHT: d = delta.cx; break;
        case HTLEFT: d = -delta.cx; break;
        default: break;
        }
        const int nNew = std::max<int>((bHorz ? m_szOld.cy : m_szOld.cx) + d, bHorz ? sizeMin.cy : sizeMin.cx);
        // The row shares one thickness, so its sizing bars take the new one together, without a
        // test for visibility.
        for (CControlBar* pBar : m_pDockBar->GetRowBars(this)) {
            if (!IsSizingBar(pBar))
                continue;
            auto* p = static_cast<CSizingControlBar*>(pBar);
            (bHorz ? p->m_szHorz.cy : p->m_szVert.cx) = nNew;
        }
    }
    if (m_pDockSite != nullptr)
        m_pDockSite->RecalcLayout();
}

void CSizingControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTracking) {
        CPoint pt(point);
        // Screen coordinates are needed because the layout can move the bar's client origin during
        // the drag, as with the left edge of a bar docked at the right.
        ClientToScreen(&pt);
        OnTrackUpdateSize(pt);
        return;
    }
    CControlBar::OnMouseMove(nFlags, point);
}

void CSizingControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTracking) {
        CPoint pt(point);
        ClientToScreen(&pt);
        // The release point counts as a last move. This has to come before StopTracking, which
        // forgets the neighbour.
        OnTrackUpdateSize(pt);
        StopTracking();
        return;
    }
    CControlBar::OnLButtonUp(nFlags, point);
}

void CSizingControlBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    // The right button abandons a drag where it is.
    if (m_bTracking) {
        StopTracking();
        return;
    }
    CControlBar::OnRButtonDown(nFlags, point);
}

void CSizingControlBar::OnCaptureChanged(CWnd* pWnd)
{
    if (m_bTracking && pWnd != this)
        StopTracking();
    CControlBar::OnCaptureChanged(pWnd);
}

// ---- The hosted child ----

CWnd* CSizingControlBar::GetHostedWnd() const
{
    HWND hChild = ::GetWindow(m_hWnd, GW_CHILD);
    return hChild != nullptr ? CWnd::FromHandle(hChild) : nullptr;
}

void CSizingControlBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    if ((m_dwSCBStyle & SCBS_SIZECHILD) == 0)
        return;
    // Only the child at the top of the Z order is fitted to the client; further children keep
    // their places.
    HWND hChild = ::GetWindow(m_hWnd, GW_CHILD);
    if (hChild != nullptr)
        ::SetWindowPos(hChild, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The SetWindowPos below comes back into this handler. Its SWP_FRAMECHANGED makes the system send
// WM_NCCALCSIZE, which brings m_dwLastEdges up to date, and the test of that flag stops a second
// round.
void CSizingControlBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanged(lpwndpos);
    // Docking elsewhere or a new neighbour moves the live edges: the
    // non-client area follows.
    if (LiveEdges() != m_dwLastEdges && (lpwndpos->flags & SWP_FRAMECHANGED) == 0)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSizingControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}

// ---- State in the profile ----

void CSizingControlBar::LoadState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    CString section;
    section.Format("%s-SCBar-%d", lpszProfileName, GetDlgCtrlID());
    // A missing entry falls back to the current size, and either value is raised to the minimum: a
    // stored sizeHorzCX of 10 comes back as 33 with the default minimums. Only the fields change,
    // so a layout must follow for the sizes to show.
    auto read = [&](LPCTSTR entry, LONG current, LONG minimum) {
        return std::max<LONG>(minimum, static_cast<LONG>(pApp->GetProfileInt(section, entry, current)));
    };
    m_szHorz.cx = read("sizeHorzCX", m_szHorz.cx, m_szMinHorz.cx);
    m_szHorz.cy = read("sizeHorzCY", m_szHorz.cy, m_szMinHorz.cy);
    m_szVert.cx = read("sizeVertCX", m_szVert.cx, m_szMinVert.cx);
    m_szVert.cy = read("sizeVertCY", m_szVert.cy, m_szMinVert.cy);
    m_szFloat.cx = read("sizeFloatCX", m_szFloat.cx, m_szMinFloat.cx);
    m_szFloat.cy = read("sizeFloatCY", m_szFloat.cy, m_szMinFloat.cy);
}

void CSizingControlBar::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // Section and entry names must match those in LoadState, or saved sizes are not found again.
    // Bars with the same control id share a section.
    CString section;
    section.Format("%s-SCBar-%d", lpszProfileName, GetDlgCtrlID());
    pApp->WriteProfileInt(section, "sizeHorzCX", m_szHorz.cx);
    pApp->WriteProfileInt(section, "sizeHorzCY", m_szHorz.cy);
    pApp->WriteProfileInt(section, "sizeVertCX", m_szVert.cx);
    pApp->WriteProfileInt(section, "sizeVertCY", m_szVert.cy);
    pApp->WriteProfileInt(section, "sizeFloatCX", m_szFloat.cx);
    pApp->WriteProfileInt(section, "sizeFloatCY", m_szFloat.cy);
}

void CSizingControlBar::GlobalLoadState(CFrameWnd* pFrame, LPCTSTR lpszProfileName)
{
    if (pFrame == nullptr)
        return;
    POSITION pos = pFrame->m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (IsSizingBar(pBar))
            static_cast<CSizingControlBar*>(pBar)->LoadState(lpszProfileName);
    }
}

void CSizingControlBar::GlobalSaveState(CFrameWnd* pFrame, LPCTSTR lpszProfileName)
{
    if (pFrame == nullptr)
        return;
    POSITION pos = pFrame->m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (IsSizingBar(pBar))
            static_cast<CSizingControlBar*>(pBar)->SaveState(lpszProfileName);
    }
}

// ---- CSizingControlBarG ----

CSizingControlBarG::CSizingControlBarG() : m_clrCaption(::GetSysColor(COLOR_BTNFACE)) {}

// Also TRUE with no dock bar at all, so the methods that lay out, hit test or paint the band rule
// out id 0 first.
BOOL CSizingControlBarG::GripperOnTop() const
{
    return !IsHorzDocked();
}

void CSizingControlBarG::NcCalcClient(LPRECT pRc, UINT nDockBarID)
{
    // Floating, the mini frame's caption does the band's work.
    if (!m_bHasGripper || nDockBarID == 0)
        return;
    if (GripperOnTop())
        pRc->top += kGripperBand;
    else
        pRc->left += kGripperBand;
}

// Reckoned from the client rectangle, so the band must lie right beside the client, as
// NcCalcClient leaves it. The gap is (16 - 12) / 2 = 2; a client at left 0, top 16, right 195 puts
// the button at 181 to 193 across and 2 to 14 down.
CRect CSizingControlBarG::CloseButtonRect() const
{
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    CRect rcClient;
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWnd.left, -rcWnd.top);
    const int nGap = (kGripperBand - kCloseButton) / 2;
    if (GripperOnTop()) {
        const int top = rcClient.top - kGripperBand + nGap;
        return CRect(rcClient.right - nGap - kCloseButton, top, rcClient.right - nGap, top + kCloseButton);
    }
    const int left = rcClient.left - kGripperBand + nGap;
    return CRect(left, rcClient.top + nGap, left + kCloseButton, rcClient.top + nGap + kCloseButton);
}

UINT CSizingControlBarG::NcHitTestExtra(CPoint ptWindow)
{
    if (!m_bHasGripper || GetDockBarID() == 0)
        return HTNOWHERE;
    // The button lies inside the band, so it is tested first; otherwise its square would answer
    // HTCAPTION and start a drag.
    if (CloseButtonRect().PtInRect(ptWindow))
        return HTCLOSE;
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    CRect rcClient;
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWnd.left, -rcWnd.top);
    const CRect rcBand = GripperOnTop()
                             ? CRect(rcClient.left, rcClient.top - kGripperBand, rcClient.right, rcClient.top)
                             : CRect(rcClient.left - kGripperBand, rcClient.top, rcClient.left, rcClient.bottom);
    return rcBand.PtInRect(ptWindow) ? HTCAPTION : HTNOWHERE;
}

void CSizingControlBarG::NcPaintGripper(CDC* pDC, const CRect& rcClient)
{
    if (!m_bHasGripper || GetDockBarID() == 0)
        return;
    const bool bTop = GripperOnTop() != FALSE;
    const CRect rcBand = bTop ? CRect(rcClient.left, rcClient.top - kGripperBand, rcClient.right, rcClient.top)
                              : CRect(rcClient.left - kGripperBand, rcClient.top, rcClient.left, rcClient.bottom);
    pDC->FillSolidRect(&rcBand, m_clrCaption);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const CRect rcClose = CloseButtonRect();
    const int nTextRight = rcClose.left - 2;
    if (m_bCaptionText) {
        CString title;
        GetWindowText(title);
        CRect rcText(rcBand.left + 4, rcBand.top, nTextRight, rcBand.bottom);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(::GetSysColor(m_clrCaption == ::GetSysColor(COLOR_BTNFACE) ? COLOR_BTNTEXT
                                                                                      : COLOR_CAPTIONTEXT));
        CFont* pOld = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
        if (bTop)
            pDC->DrawText(title, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        pDC->SelectObject(pOld);
    } else if (bTop) {
        // Two raised lines across the band, as a classic gripper.
        const int y = rcBand.top + kGripperBand / 2 - 3;
        // The pair sits about the band's middle: 16 / 2 - 3 puts the lines on rows 5 to 7 and 9 to
        // 11.
        for (int i = 0; i < 2; ++i)
            pDC->Draw3dRect(rcBand.left + 2, y + i * 4, nTextRight - rcBand.left - 2, 3, clrHilite, clrShadow);
    } else {
        const int x = rcBand.left + kGripperBand / 2 - 3;
        for (int i = 0; i < 2; ++i)
            pDC->Draw3dRect(x + i * 4, rcClose.bottom + 2, 3, rcBand.bottom - rcClose.bottom - 4, clrHilite,
                            clrShadow);
    }
    // The close button: a flat square with a cross.
    pDC->FillSolidRect(&rcClose, ::GetSysColor(COLOR_BTNFACE));
    pDC->Draw3dRect(&rcClose, clrHilite, clrShadow);
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The second pass, one pixel to the right, makes the strokes 2 pixels wide. LineTo leaves out
    // its end point, so starting at left + 3 and at right - 4 covers the same columns, 3 to 8 of
    // the 12 in the first pass.
    for (int i = 0; i < 2; ++i) {
        pDC->MoveTo(rcClose.left + 3 + i, rcClose.top + 3);
        pDC->LineTo(rcClose.right - 3 + i, rcClose.bottom - 3);
        pDC->MoveTo(rcClose.right - 4 + i, rcClose.top + 3);
        pDC->LineTo(rcClose.left + 2 + i, rcClose.bottom - 3);
    }
    // The pen must leave the DC before its destructor runs, as GDI objects are not to be deleted
    // while selected.
    pDC->SelectObject(pOldPen);
}

// ---- CSizingControlBarCF ----

CSizingControlBarCF::CSizingControlBarCF()
{
    // Replaces the face colour set by the base constructor; with a colour other than the face,
    // NcPaintGripper picks COLOR_CAPTIONTEXT for the title.
    m_clrCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    m_bCaptionText = TRUE;
}
