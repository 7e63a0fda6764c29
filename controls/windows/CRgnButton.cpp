#include "controls/windows/CRgnButton.h"

#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CRgnButton, CButton)

BEGIN_MESSAGE_MAP(CRgnButton, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CRgnButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

void CRgnButton::OnPaint()
{
    Default();
    UpdateRegion();
}

void CRgnButton::UpdateRegion()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    CRect rcButton;
    GetWindowRect(&rcButton);
    CRect rcKeep;
    GetClientRect(&rcKeep);
    rcKeep.InflateRect(6, 6);
    CRgn region;
    region.CreateRectRgnIndirect(&rcKeep);
    for (CWnd* pSibling = pParent->GetWindow(GW_CHILD); pSibling != nullptr;
         pSibling = pSibling->GetWindow(GW_HWNDNEXT)) {
        if (pSibling->m_hWnd == m_hWnd || !pSibling->IsWindowVisible())
            continue;
        CRect rcSibling;
        pSibling->GetWindowRect(&rcSibling);
        if (!rcButton.PtInRect(rcSibling.CenterPoint()))
            continue;
        CRect rcCut;
        pSibling->GetClientRect(&rcCut);
        pSibling->ClientToScreen(&rcCut);
        ScreenToClient(&rcCut);
        CRgn cut;
        cut.CreateRectRgnIndirect(&rcCut);
        region.CombineRgn(&region, &cut, RGN_DIFF);
    }
    if (!IsWindowVisible())
        return;
    CRgn current;
    current.CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(m_hWnd, current) != ERROR && current.EqualRgn(&region))
        return;
    // The window owns the region from here on.
    ::SetWindowRgn(m_hWnd, static_cast<HRGN>(region.Detach()), TRUE);
}
