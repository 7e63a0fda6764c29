/*
 * Adds a 64-bit bar bit, size queries and hover handling to the common bar. The two inherited
 * 32-bit masks together hold the bar bit and are all ones until SetBarBit is called. View and page
 * questions both end in IsShownForPage, and mouse moves, real or replayed by RefreshHover, end in
 * OnBarMouseMove, so a derived bar overrides those two.
 */
#include "views/bars/CPFL_Bar.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"

IMPLEMENT_DYNAMIC(CPFL_Bar, CMorvexControlBar)

BEGIN_MESSAGE_MAP(CPFL_Bar, CMorvexControlBar)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CPFL_Bar::CPFL_Bar() : CMorvexControlBar(0xFFFFFFFFu, 0xFFFFFFFFu) {}

void CPFL_Bar::SetBarBit(ULONGLONG nBit)
{
    // For nBit 0x0000000400000002 the kind mask becomes 2 and the view mask 4; GetBarBit joins
    // them again.
    m_dwKindMask = static_cast<DWORD>(nBit & 0xFFFFFFFFu);
    m_dwViewMask = static_cast<DWORD>(nBit >> 32);
}

// Being empty, it keeps the dialog bar's default update, which disables buttons without a command
// handler, from running.
void CPFL_Bar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {}

void CPFL_Bar::DoPaint(CDC* pDC)
{
    UpdateRegion();
    FillBackground(pDC, m_rcClient);
}

BOOL CPFL_Bar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return CMorvexControlBar::Create(pParentWnd, nIDTemplate, nStyle, nID);
}

BOOL CPFL_Bar::CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CMorvexControlBar::CreatePlain(pParentWnd, dwStyle, nID);
}

void CPFL_Bar::ResetContent() {}

void CPFL_Bar::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                           INT_PTR nValue5)
{
    CMorvexControlBar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
}

void CPFL_Bar::BindView(CMorvexCldFrm* pFrame) {}

BOOL CPFL_Bar::IsShownForPage(ULONGLONG nPage) { return TRUE; }

BOOL CPFL_Bar::IsShownForView(DWORD dwViewType, DWORD dwMask)
{
    // Two halves of -1 combine to the all-ones value that means any page. The mask is widened
    // before the shift, or its bits would be lost.
    return IsShownForPage((static_cast<ULONGLONG>(dwMask) << 32) | dwViewType);
}

void CPFL_Bar::OnFirstUpdate() {}

void CPFL_Bar::OnBarMouseMove(UINT nFlags, CPoint point)
{
    Default();
}

void CPFL_Bar::RefreshValues(int) {}

void CPFL_Bar::ShowRideTime(double) {}

void CPFL_Bar::DrawAxis(CDC*, int, int, int, int, int) {}

int CPFL_Bar::ShownBarWidth(CPFL_Bar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || !pBar->m_shown ||
        !pBar->IsShownForPage(static_cast<ULONGLONG>(-1)))
        return 0;
    CRect rect;
    pBar->GetClientRect(&rect);
    return rect.Width();
}

int CPFL_Bar::ShownBarHeight(CPFL_Bar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || !pBar->m_shown ||
        !pBar->IsShownForPage(static_cast<ULONGLONG>(-1)))
        return 0;
    return pBar->GetBarHeight();
}

void CPFL_Bar::FillBackground(CDC* pDC, const RECT& rect)
{
    if (pDC != nullptr)
        pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}

int CPFL_Bar::GetBarHeight() const
{
    CRect rect;
    GetWindowRect(&rect);
    return rect.Height();
}

int CPFL_Bar::GetBarWidth() const
{
    CRect rect;
    GetWindowRect(&rect);
    return rect.Width();
}

BOOL CPFL_Bar::IsCursorInRegion() const
{
    CPoint point;
    ::GetCursorPos(&point);
    // The region is kept in client coordinates, so the screen position must be converted before
    // the test.
    ScreenToClient(&point);
    return m_hRegion != nullptr && ::PtInRegion(m_hRegion, point.x, point.y);
}

void CPFL_Bar::RefreshHover()
{
    // Without the capture the bar is not tracking the mouse, so no move is replayed.
    if (!IsCursorInRegion() || CWnd::GetCapture() != this)
        return;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    OnBarMouseMove(0, point);
}

void CPFL_Bar::OnMouseMove(UINT nFlags, CPoint point)
{
    OnBarMouseMove(nFlags, point);
}
