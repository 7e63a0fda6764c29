/*
 * Supplies the window behaviour the bars share: creating a plain window, reserving and painting
 * borders around the client area, and turning mouse messages into calls that derived bars
 * override. The client rectangle and its region are shared state, rebuilt on size and erase, and a
 * button release is tested against that region. Layout and non-client sizing both take their
 * insets from CalcInsideRect, so they must agree on the orientation.
 */
#include "views/bars/CMorvexControlBar.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "views/CChildFrameHost.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMorvexControlBar, CDialogBar)

BEGIN_MESSAGE_MAP(CMorvexControlBar, CDialogBar)
    ON_WM_SIZE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {
// Sent by a race view when it is activated and when it loses the focus.
constexpr int kRaceViewActivated = 10050;
constexpr int kRaceViewDeactivated = 10051;
}

CMorvexControlBar::CMorvexControlBar(DWORD dwKindMask, DWORD dwViewMask)
    : m_hRegion(::CreateRectRgn(0, 0, 0, 0)), m_dwKindMask(dwKindMask), m_dwViewMask(dwViewMask)
{
    m_rcClient.SetRectEmpty();
    m_cxLeftBorder = 3;
    m_cxRightBorder = 3;
}

CMorvexControlBar::~CMorvexControlBar()
{
    // The window goes before the region it hit-tests against.
    DestroyWindow();
    if (m_hRegion != nullptr)
        ::DeleteObject(m_hRegion);
}

BOOL CMorvexControlBar::CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (m_hWnd != nullptr || pParentWnd == nullptr)
        return FALSE;
    // The CBRS_ bits go into the bar's own style, where layout and borders read them, and are
    // masked out of the window style, where the same values would mean something else.
    m_dwStyle = dwStyle & CBRS_ALL;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    return CWnd::Create(lpszClass, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CMorvexControlBar::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                    INT_PTR nValue5)
{
    switch (nCode) {
    case UPD_VIEW_ACTIVATED:
    case UPD_VIEW_DEACTIVATED:
    case kRaceViewActivated:
    case kRaceViewDeactivated:
        if (m_hWnd != nullptr)
            Invalidate();
        break;
    default:
        break;
    }
}

void CMorvexControlBar::BindView(CMorvexCldFrm* pFrame)
{
}

BOOL CMorvexControlBar::IsShownForView(DWORD dwViewType, DWORD dwMask)
{
    return TRUE;
}

void CMorvexControlBar::ShowContextMenu(CPoint ptScreen)
{
    CChildFrameHost* pHost = CChildFrameHost::Get();
    if (pHost == nullptr || m_nContextSubMenu == -1)
        return;
    pHost->TrackContextMenu(m_nContextSubMenu, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pHost->GetMainFrameWnd());
}

void CMorvexControlBar::OnMouseUp(UINT nFlags, CPoint point)
{
}

BOOL CMorvexControlBar::IsHorizontalBar() const
{
    return m_bFixedSize ? m_nOrientation == 1 : (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
}

CSize CMorvexControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // bHorz is ignored on this path: the bar's own docking style decides the orientation.
    if (!m_bFixedSize)
        return CDialogBar::CalcFixedLayout(bStretch, IsHorizontalBar());
    CSize size = CDialogBar::CalcFixedLayout(bStretch, bHorz);
    CRect rcInside(0, 0, 0, 0);
    // Starting from an empty rectangle, the insets come back as positive left and top and negative
    // right and bottom. With a fixed height of 40 and insets of 2 above and below, top is 2,
    // bottom is -2 and cy becomes 44.
    CalcInsideRect(rcInside, IsHorizontalBar());
    if (m_nOrientation == 1)
        size.cy = m_nFixedHeight + rcInside.top - rcInside.bottom;
    else
        size.cx = m_nFixedWidth + rcInside.left - rcInside.right;
    return size;
}

void CMorvexControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CDialogBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    CRect rc(lpncsp->rgrc[0]);
    CalcInsideRect(rc, IsHorizontalBar());
    // Insets wider than the window would turn the rectangle inside out: 4 pixels with 3 on each
    // side give left 3 and right 1, so right is raised to 3 and the client width is 0.
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
    lpncsp->rgrc[0] = rc;
}

void CMorvexControlBar::OnNcPaint()
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcClient;
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // Window DC coordinates start at the window's corner. The client rectangle must move first,
    // because the next line zeroes the rcWindow origin it is moved by.
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    CWindowDC dc(this);
    dc.ExcludeClipRect(&rcClient);
    dc.FillSolidRect(&rcWindow, ::GetSysColor(COLOR_BTNFACE));
    DrawBorders(&dc, rcWindow);
}

BOOL CMorvexControlBar::MasksMeet(DWORD dwKindMask, DWORD dwViewMask) const
{
    // All ones in both halves addresses every bar, even one whose own masks are zero, which the
    // test below would reject. Otherwise one shared bit in either half is enough.
    if (dwKindMask == 0xFFFFFFFFu && dwViewMask == 0xFFFFFFFFu)
        return TRUE;
    return ((dwKindMask & m_dwKindMask) | (dwViewMask & m_dwViewMask)) != 0;
}

void CMorvexControlBar::UpdateRegion()
{
    GetClientRect(&m_rcClient);
    if (m_hRegion != nullptr)
        ::DeleteObject(m_hRegion);
    m_hRegion = ::CreateRectRgn(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.bottom);
}

void CMorvexControlBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    UpdateRegion();
}

BOOL CMorvexControlBar::OnEraseBkgnd(CDC* pDC)
{
    UpdateRegion();
    pDC->FillSolidRect(&m_rcClient, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CMorvexControlBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    ShowContextMenu(ptScreen);
    Default();
}

void CMorvexControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Without the capture test, releasing a button that was pressed elsewhere would count as a
    // click on this bar.
    if (CWnd::GetCapture() == this && m_hRegion != nullptr && ::PtInRegion(m_hRegion, point.x, point.y))
        OnMouseUp(nFlags, point);
    Default();
}
