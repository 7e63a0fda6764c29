#include "views/bars/axes/CPFL_Bar_Axis.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "views/documents/CMorvexView.h"
#include "views/documents/CPFL_CldFrm.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPFL_Bar_Axis, CPFL_Bar)

BEGIN_MESSAGE_MAP(CPFL_Bar_Axis, CPFL_Bar)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CPFL_Bar_Axis::CPFL_Bar_Axis(ULONGLONG nBarBit, int nContextSubMenu, BOOL bHorizontal, int nSize)
{
    SetBarBit(nBarBit);
    m_nContextSubMenu = nContextSubMenu;
    m_bFixedSize = TRUE;
    m_nOrientation = bHorizontal ? 1 : 0;
    if (bHorizontal)
        m_nFixedHeight = nSize;
    else
        m_nFixedWidth = nSize;
    m_whitePen.CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    m_blackPen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
}

CPFL_Bar_Axis::~CPFL_Bar_Axis() = default;

void CPFL_Bar_Axis::DoPaint(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CMyMemDC dc(pDC, &rcClient);
    CPFL_Bar::DoPaint(&dc);
    DrawAxis(&dc, m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.bottom, -1);
    RefreshHover();
}

void CPFL_Bar_Axis::RedrawNow(int nMode, BOOL bKeepPicture)
{
    if (m_hWnd == nullptr)
        return;
    CClientDC client(this);
    UpdateRegion();
    CMyMemDC dc(&client, &m_rcClient, bKeepPicture);
    if (!bKeepPicture)
        FillBackground(&dc, m_rcClient);
    DrawAxis(&dc, m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.bottom, nMode);
}

BOOL CPFL_Bar_Axis::CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    BindView(dynamic_cast<CMorvexCldFrm*>(pParentWnd));
    return CPFL_Bar::CreatePlain(pParentWnd, dwStyle, nID);
}

void CPFL_Bar_Axis::BindView(CMorvexCldFrm* pFrame)
{
    auto* pPFLFrame = dynamic_cast<CPFL_CldFrm*>(pFrame);
    if (pPFLFrame == nullptr)
        return;
    m_frame = pPFLFrame;
    m_signalsView = pPFLFrame->GetSignalsView();
}

CPFL_CldFrm* CPFL_Bar_Axis::GetFrame() const
{
    return m_frame;
}

int CPFL_Bar_Axis::IntervalsBarReserve() const
{
    return m_frame != nullptr ? ShownBarHeight(m_frame->GetIntervalsBar()) : 0;
}

int CPFL_Bar_Axis::PageBottomReserve(const CWnd* pPage, int nBottom) const
{
    // The bar runs down beside everything under the page: the intervals
    // bar, and in a monitor frame with its display the lower pane. A scale
    // ends where its page does.
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr || !pPage->IsWindowVisible() || m_hWnd == nullptr)
        return IntervalsBarReserve();
    CRect rcPage;
    pPage->GetClientRect(&rcPage);
    pPage->ClientToScreen(&rcPage);
    CPoint ptBottom(0, nBottom);
    ClientToScreen(&ptBottom);
    return std::max(0, static_cast<int>(ptBottom.y - rcPage.bottom));
}

CWnd* CPFL_Bar_Axis::GetCursorPage() const
{
    return m_pageView != nullptr ? m_pageView : m_signalsView;
}

CCrossCursor* CPFL_Bar_Axis::GetPageCrossCursor() const
{
    return nullptr;
}

void CPFL_Bar_Axis::Line(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2)
{
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOld);
}

void CPFL_Bar_Axis::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd* pPage = GetCursorPage();
    CCrossCursor* pCursor = GetPageCrossCursor();
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr && pCursor != nullptr) {
        CPoint ptPage = point;
        ClientToScreen(&ptPage);
        pPage->ScreenToClient(&ptPage);
        if (pCursor->BeginMove(ptPage.x, ptPage.y, FALSE)) {
            // The page moves the cursor from here on, as after its own press.
            pPage->SetCapture();
            if (auto* pView = dynamic_cast<CMorvexView*>(pPage))
                pView->m_bButtonDown = TRUE;
            return;
        }
    }
    CPFL_Bar::OnLButtonDown(nFlags, point);
}
