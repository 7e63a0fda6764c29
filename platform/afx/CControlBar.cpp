/*
 * Gives bars their shared behaviour inside a frame: registration, layout, delayed visibility,
 * painting and message routing. OnCreate puts the bar on its parent frame's list, and OnDestroy or
 * the destructor takes it off. Layout arrives as WM_SIZEPARENT: RecalcDelayShow settles
 * visibility, CalcDynamicLayout supplies a size, and OnSizeParent cuts that strip out of the
 * rectangle the bars share. DelayShow only records a wish in m_nStateFlags, which a real layout or
 * the idle update carries out. The bits in m_dwStyle steer both measuring and painting, so those
 * two must agree.
 */
#include "platform/afx/CControlBar.h"

#include "platform/afx/CDockBar.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {
// The gripper: a 3-pixel raised band with 2 pixels either side.
constexpr int kGripperBand = 3;
constexpr int kGripperGap = 2;
// Each CBRS_BORDER_* edge is an etched (shadow + highlight) 2-pixel line.
constexpr int kBorder = 2;

// Accepts null and gives null for a window that is not a frame, so callers need just one test.
CFrameWnd* AsFrame(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : nullptr;
}
}   // namespace

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    // EnableDocking created the context, and the bar owns it.
    delete m_pDockContext;
    m_pDockContext = nullptr;
    // A bar destroyed without its window (a member of a frame that went
    // first) must not stay on the frame's list.
    if (m_pRegisteredFrame != nullptr) {
        m_pRegisteredFrame->RemoveControlBar(this);
        m_pRegisteredFrame = nullptr;
    }
}

// ---- Attributes ----

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    // An unchanged style stops here, so OnBarStyleChange runs only for a real change. By then
    // m_dwStyle already holds the new value.
    if (m_dwStyle == dwStyle)
        return;
    const DWORD dwOld = m_dwStyle;
    m_dwStyle = dwStyle;
    OnBarStyleChange(dwOld, dwStyle);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD)
{
    // Styles may be set before the window exists; there is nothing to repaint then.
    if (m_hWnd != nullptr)
        Invalidate();
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    // Repeated calls replace the docking style but keep the first context, and passing 0 does not
    // remove it. Call this once the window exists, otherwise no owner is recorded here.
    m_dwDockStyle = dwDockStyle;
    if (m_pDockContext == nullptr && dwDockStyle != 0)
        m_pDockContext = new CDockContext(this);
    // Commands keep going to the frame once the bar moves into a dock bar
    // or a floating frame.
    if (m_hWndOwner == nullptr && m_hWnd != nullptr)
        m_hWndOwner = ::GetParent(m_hWnd);
}

// A bar whose parent was not a frame at creation has no dock site from OnCreate, so the search
// then goes up the parent chain.
CFrameWnd* CControlBar::GetDockingFrame() const
{
    if (m_pDockSite != nullptr)
        return m_pDockSite;
    return GetParentFrame();
}

BOOL CControlBar::IsFloating() const
{
    return (m_dwStyle & CBRS_FLOATING) != 0;
}

// Answers with the intended state and not the one on screen: a pending hide already counts as
// hidden, a pending show as visible.
BOOL CControlBar::IsVisible() const
{
    if ((m_nStateFlags & delayHide) != 0)
        return FALSE;
    return (m_nStateFlags & delayShow) != 0 || (m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0);
}

// ---- Layout ----

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Only a stretching bar asks for length; the space across is the
    // derived bar's.
    CSize size(0, 0);
    // 32767 means as long as possible. OnSizeParent cuts it to the room available, so 800 free
    // pixels give a bar 800 long.
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

// The requested length is ignored here; only the stretch and horizontal bits of the mode count.
CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    if ((m_dwStyle & CBRS_BORDER_LEFT) != 0)
        rect.left += kBorder;
    if ((m_dwStyle & CBRS_BORDER_TOP) != 0)
        rect.top += kBorder;
    if ((m_dwStyle & CBRS_BORDER_RIGHT) != 0)
        rect.right -= kBorder;
    if ((m_dwStyle & CBRS_BORDER_BOTTOM) != 0)
        rect.bottom -= kBorder;
    // This is the same test as in DrawGripper, so room is reserved exactly when a gripper is
    // drawn. A floating bar gets neither.
    const bool bGripper = (m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER;
    // The left/right borders run along the bar: across a vertical bar they
    // become top/bottom.
    if (bHorz) {
        // With m_cxLeftBorder 6 and m_cyTopBorder 1, a horizontal bar moves left in by 6 and top
        // by 1, while a vertical bar moves left in by 1 and top by 6.
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
        if (bGripper)
            rect.left += kGripperSize;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
        if (bGripper)
            rect.top += kGripperSize;
    }
}

void CControlBar::DelayShow(BOOL bShow)
{
    // Clearing both flags first makes the last request win and keeps them from being set together.
    // A flag is set only if the window differs from the wish, so hiding and then showing a visible
    // bar leaves nothing pending.
    m_nStateFlags &= ~static_cast<UINT>(delayHide | delayShow);
    const BOOL bVisible = m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !bVisible)
        m_nStateFlags |= delayShow;
    else if (!bShow && bVisible)
        m_nStateFlags |= delayHide;
}

// Merges the window's WS_VISIBLE bit with the CBRS_* bits of m_dwStyle, so that OnSizeParent can
// test visibility and alignment in one value.
DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    DWORD dwVisible = GetStyle() & WS_VISIBLE;
    if ((m_nStateFlags & (delayHide | delayShow)) != 0) {
        const BOOL bShow = (m_nStateFlags & delayShow) != 0;
        if (lpLayout == nullptr || lpLayout->hDWP != nullptr) {
            // A real layout applies the change now; a query only pretends.
            m_nStateFlags &= ~static_cast<UINT>(delayHide | delayShow);
            if ((dwVisible != 0) != (bShow != FALSE))
                ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                               (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                                   SWP_NOACTIVATE);
            dwVisible = GetStyle() & WS_VISIBLE;
        } else {
            // Reports the state the bar is going to have, so a query measures what a later layout
            // will produce. The flags stay pending.
            dwVisible = bShow ? static_cast<DWORD>(WS_VISIBLE) : 0;
        }
    }
    return dwVisible | m_dwStyle;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    const DWORD dwStyle = RecalcDelayShow(lpLayout);
    // A hidden or unaligned bar leaves the shared rectangle untouched, and the next bar sees the
    // full space.
    if ((dwStyle & WS_VISIBLE) == 0 || (dwStyle & CBRS_ALIGN_ANY) == 0)
        return 0;

    // Works on a copy: rect becomes this bar's place, while lpLayout->rect shrinks for the bars
    // that come after it. Bars handled earlier therefore lie further out.
    CRect rect(lpLayout->rect);
    const CSize sizeAvail = rect.Size();
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) != 0 && (m_dwStyle & CBRS_FLOATING) != 0)
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else if ((dwStyle & CBRS_ORIENT_HORZ) != 0)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    // The length of -1 asks for no particular length; the mode bits alone describe the situation.
    CSize size = CalcDynamicLayout(-1, dwMode);
    // The inner max treats a negative remainder as 0, so a window too small for its bars never
    // gives a negative size.
    size.cx = std::min<LONG>(size.cx, std::max<LONG>(sizeAvail.cx, 0));
    size.cy = std::min<LONG>(size.cy, std::max<LONG>(sizeAvail.cy, 0));

    if ((dwStyle & CBRS_ORIENT_HORZ) != 0) {
        // Horizontal bars stack, so their heights add up while the widest one sets the total
        // width. Vertical bars below do the same with the axes swapped.
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max<LONG>(lpLayout->sizeTotal.cx, size.cx);
        // With free space from 0 to 600 and a bar 28 high, a top bar takes 0 to 28 and leaves 28
        // to 600. A bottom bar takes 572 to 600 and leaves 0 to 572.
        if ((dwStyle & CBRS_ALIGN_TOP) != 0) {
            lpLayout->rect.top += size.cy;
        } else {
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    } else {
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max<LONG>(lpLayout->sizeTotal.cy, size.cy);
        if ((dwStyle & CBRS_ALIGN_LEFT) != 0) {
            lpLayout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    // A bar that does not stretch may end before its strip does, yet the whole strip has been
    // taken from the shared rectangle.
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;

    if (lpLayout->hDWP != nullptr) {
        // DeferWindowPos may return a different handle, so the result must replace the old one
        // before the next bar uses it. In a query without a handle, sizes are counted but nothing
        // moves.
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, nullptr, rect.left, rect.top, rect.Width(),
                                              rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    return 0;
}

// ---- Update ----

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A delayed show/hide nobody laid out yet happens now.
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    UINT swpFlags = 0;
    if ((m_nStateFlags & delayHide) != 0 && bVisible)
        swpFlags = SWP_HIDEWINDOW;
    else if ((m_nStateFlags & delayShow) != 0 && !bVisible)
        swpFlags = SWP_SHOWWINDOW;
    // Both flags go even when no change was needed, so a request that is already met does not
    // linger.
    m_nStateFlags &= ~static_cast<UINT>(delayShow | delayHide);
    if (swpFlags != 0)
        SetWindowPos(nullptr, 0, 0, 0, 0, swpFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // A docked bar updates only while its dock bar shows as well.
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    if (m_pDockBar != nullptr && (m_pDockBar->GetStyle() & WS_VISIBLE) == 0)
        return 0;
    // The owner comes first because it can stay the same frame while the bar's parent changes with
    // docking. The parent frame serves when the owner is not a frame.
    CFrameWnd* pTarget = AsFrame(GetOwner());
    if (pTarget == nullptr)
        pTarget = GetParentFrame();
    if (pTarget != nullptr)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}

BOOL CControlBar::SetStatusText(INT_PTR nHit)
{
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pFrame == nullptr)
        pFrame = GetDockingFrame();
    if (pFrame == nullptr)
        return FALSE;
    if (nHit == -1) {
        // The idle prompt comes back only when we put a text there.
        if ((m_nStateFlags & statusSet) != 0) {
            pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
            m_nStateFlags &= ~static_cast<UINT>(statusSet);
        }
        return FALSE;
    }
    // The hit code itself is sent as the message id. Setting statusSet lets a later call with -1
    // restore the idle prompt once.
    pFrame->SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(nHit));
    m_nStateFlags |= statusSet;
    return TRUE;
}

// ---- Paint ----

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    // DrawBorders shrinks rect by the edges it draws, so it must run before DrawGripper for the
    // gripper to land inside them.
    DrawBorders(pDC, rect);
    DrawGripper(pDC, rect);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    const DWORD dwStyle = m_dwStyle;
    if ((dwStyle & CBRS_BORDER_ANY) == 0)
        return;
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Keeps the outer rectangle for drawing, since rect itself is shrunk at the end for the
    // caller. The left and right lines come last and so cover the corners.
    const CRect r(rect);
    // Etched: a shadow line with a highlight line inside (below/right of it).
    if ((dwStyle & CBRS_BORDER_TOP) != 0) {
        pDC->FillSolidRect(r.left, r.top, r.Width(), 1, clrShadow);
        pDC->FillSolidRect(r.left, r.top + 1, r.Width(), 1, clrHilite);
    }
    if ((dwStyle & CBRS_BORDER_BOTTOM) != 0) {
        pDC->FillSolidRect(r.left, r.bottom - 2, r.Width(), 1, clrShadow);
        pDC->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, clrHilite);
    }
    if ((dwStyle & CBRS_BORDER_LEFT) != 0) {
        pDC->FillSolidRect(r.left, r.top, 1, r.Height(), clrShadow);
        pDC->FillSolidRect(r.left + 1, r.top, 1, r.Height(), clrHilite);
    }
    if ((dwStyle & CBRS_BORDER_RIGHT) != 0) {
        pDC->FillSolidRect(r.right - 2, r.top, 1, r.Height(), clrShadow);
        pDC->FillSolidRect(r.right - 1, r.top, 1, r.Height(), clrHilite);
    }
    if ((dwStyle & CBRS_BORDER_LEFT) != 0)
        rect.left += kBorder;
    if ((dwStyle & CBRS_BORDER_TOP) != 0)
        rect.top += kBorder;
    if ((dwStyle & CBRS_BORDER_RIGHT) != 0)
        rect.right -= kBorder;
    if ((dwStyle & CBRS_BORDER_BOTTOM) != 0)
        rect.bottom -= kBorder;
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if ((m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) != CBRS_GRIPPER)
        return;
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    // The gripper sits at the leading end: with rect.left at 0, a horizontal bar's band covers x
    // from 2 to 4. A vertical bar takes its side margins from the top and bottom border values, as
    // CalcInsideRect does.
    if ((m_dwStyle & CBRS_ORIENT_HORZ) != 0)
        pDC->Draw3dRect(rect.left + kGripperGap, rect.top + m_cyTopBorder, kGripperBand,
                        rect.Height() - m_cyTopBorder - m_cyBottomBorder, clrHilite, clrShadow);
    else
        pDC->Draw3dRect(rect.left + m_cyTopBorder, rect.top + kGripperGap,
                        rect.Width() - m_cyTopBorder - m_cyBottomBorder, kGripperBand, clrHilite, clrShadow);
}

// ---- Messages ----

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // OnLButtonDblClk depends on CS_DBLCLKS; a window class without it receives plain presses
    // instead. A class name already set by a derived bar is kept.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
    // Each bar's Create splits its CBRS_* bits from the window style (the
    // low word is also the control's own style).
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // Only a direct parent that is a frame registers the bar and becomes its dock site.
    CFrameWnd* pFrame = AsFrame(GetParent());
    if (pFrame != nullptr) {
        m_pDockSite = pFrame;
        pFrame->AddControlBar(this);
        m_pRegisteredFrame = pFrame;
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    // Clearing the pointer after removal keeps the destructor from taking the bar off the list a
    // second time.
    if (m_pRegisteredFrame != nullptr) {
        m_pRegisteredFrame->RemoveControlBar(this);
        m_pRegisteredFrame = nullptr;
    }
    m_pDockSite = nullptr;
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy()
{
    // The object may be gone after this, so an override must not touch members once it has called
    // the base.
    if (m_bAutoDelete)
        delete this;
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    // The frame's own keyboard (accelerators) comes after the bar's.
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Notifications and commands from the bar's children (the controls of a
    // dialog bar) belong to the frame that owns the bar.
    if (message == WM_COMMAND || message == WM_NOTIFY || message == WM_DRAWITEM || message == WM_MEASUREITEM ||
        message == WM_DELETEITEM || message == WM_COMPAREITEM || message == WM_VKEYTOITEM ||
        message == WM_CHARTOITEM) {
        LRESULT lResult = 0;
        // The bar's own handlers go first. Otherwise the owner's answer is returned to the child,
        // which matters for replies such as that to WM_COMPAREITEM. The test against this stops
        // the bar from sending the message to itself without end.
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        if (pOwner != nullptr && pOwner != this && pOwner->m_hWnd != nullptr)
            return pOwner->SendMessage(message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    // PreCreateWindow registers the class without a background brush, so the face colour must be
    // filled in here; TRUE reports the erase as done.
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CControlBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    // The base runs first because it may alter the flags, and the size test should see their final
    // state.
    CWnd::OnWindowPosChanging(lpWndPos);
    // Borders, the gripper and stretched items are drawn from the size:
    // a new size repaints the whole bar.
    if ((lpWndPos->flags & SWP_NOSIZE) == 0 && m_hWnd != nullptr)
        Invalidate();
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on a docked bar's free space (or gripper) drags it.
    if (m_pDockContext != nullptr && m_pDockBar != nullptr && !IsFloating()) {
        // The point arrives in client coordinates, while StartDrag is given screen coordinates.
        CPoint pt(point);
        ClientToScreen(&pt);
        m_pDockContext->StartDrag(pt);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // There is no IsFloating test here, unlike in OnLButtonDown, so a double click can toggle from
    // either state as long as the bar has a dock bar.
    if (m_pDockContext != nullptr && m_pDockBar != nullptr) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

HBRUSH CControlBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    LRESULT lResult = 0;
    // The child control gets the first chance to choose its own brush and colours.
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    // Statics and buttons on a bar sit on the bar's face.
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN || nCtlColor == CTLCOLOR_DLG) {
        // The text background must match the returned brush, or text would stand in boxes of
        // another colour. The system owns that brush, so nobody deletes it.
        pDC->SetBkColor(::GetSysColor(COLOR_BTNFACE));
        pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        return ::GetSysColorBrush(COLOR_BTNFACE);
    }
    return reinterpret_cast<HBRUSH>(Default());
}
