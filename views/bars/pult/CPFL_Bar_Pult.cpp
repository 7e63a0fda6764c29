/*
 * Holds what the side panels share: binding to the frame, making the roll-up container, adding
 * pages by class name and keeping the container fitted to the client area. Create fixes the order:
 * window, BindView, container, CreatePages, layout. Derived panels supply CreatePages and may
 * change BindView or ContainerRect, both of which are called virtually from here.
 */
#include "views/bars/pult/CPFL_Bar_Pult.h"

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "platform/base/CObject.h"
#include "views/documents/CPFL_CldFrm.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Pult, CPFL_Bar)

BEGIN_MESSAGE_MAP(CPFL_Bar_Pult, CPFL_Bar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPFL_Bar_Pult::CPFL_Bar_Pult(ULONGLONG nBarBit, ULONGLONG nPage, int nWidth) : m_nPage(nPage)
{
    SetBarBit(nBarBit);
    m_bFixedSize = TRUE;
    m_nOrientation = 0;
    m_nFixedWidth = nWidth;
}

BOOL CPFL_Bar_Pult::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CPFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    BindView(m_frame);
    // A failed container still counts as success: the bar exists, but CreatePages is not called
    // and the derived panels' page pointers stay null.
    if (!m_rollup.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1)))
        return TRUE;
    CreatePages();
    LayoutContainer();
    return TRUE;
}

void CPFL_Bar_Pult::BindView(CMorvexCldFrm* pFrame)
{
    BindFrame(pFrame, TRUE);
}

void CPFL_Bar_Pult::BindFrame(CMorvexCldFrm* pFrame, BOOL bOwnPage)
{
    // A frame of another type becomes null, and both views are then null too. With bOwnPage FALSE,
    // only m_pageView is left null.
    m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
    m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
    m_pageView = m_frame != nullptr && bOwnPage ? m_frame->GetPageView(m_nPage) : nullptr;
}

BOOL CPFL_Bar_Pult::IsShownForPage(ULONGLONG nPage)
{
    // A page value of all ones matches every panel; otherwise the value must equal this bar's page
    // exactly.
    return nPage == static_cast<ULONGLONG>(-1) || nPage == m_nPage;
}

BOOL CPFL_Bar_Pult::IsPersonFileDocument() const
{
    if (m_frame == nullptr)
        return FALSE;
    const ULONGLONG nKind = m_frame->GetDocumentKind();
    return nKind == 16 || nKind == 32;
}

void CPFL_Bar_Pult::DoPaint(CDC* pDC)
{
    CPFL_Bar::DoPaint(pDC);
    RefreshHover();
}

BOOL CPFL_Bar_Pult::PreTranslateMessage(MSG* pMsg)
{
    // Not the dialog's keys: on to the frame's accelerators.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->wParam >= VK_F1 &&
        pMsg->wParam <= VK_F12)
        return FALSE;
    return CPFL_Bar::PreTranslateMessage(pMsg);
}

CRollupCtrlDlg* CPFL_Bar_Pult::InsertPage(LPCTSTR lpszCaption, UINT nIDTemplate, LPCSTR lpszClass, CObject* pArg1,
                                          CObject* pArg2)
{
    // The class is looked up by its runtime name, so the string must match the name the page class
    // was declared with; an unknown name gives null.
    CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClass);
    if (pClass == nullptr)
        return nullptr;
    const int nIndex = m_rollup.InsertPage(lpszCaption, nIDTemplate, pClass, pArg1, pArg2, -1);
    return nIndex >= 0 ? m_rollup.GetPageDlg(nIndex) : nullptr;
}

void CPFL_Bar_Pult::ExpandPage(LPCTSTR lpszCaption, BOOL bExpand, BOOL bScroll)
{
    const int nIndex = m_rollup.FindPage(lpszCaption);
    if (nIndex >= 0)
        m_rollup.ExpandPage(nIndex, bExpand, bScroll);
}

void CPFL_Bar_Pult::EnablePage(LPCTSTR lpszCaption, BOOL bEnable)
{
    const int nIndex = m_rollup.FindPage(lpszCaption);
    if (nIndex >= 0)
        m_rollup.EnablePage(nIndex, bEnable);
}

void CPFL_Bar_Pult::RefreshAllPages()
{
    if (m_rollup.GetSafeHwnd() != nullptr)
        m_rollup.RefreshAllPages();
}

CRect CPFL_Bar_Pult::ContainerRect(const CRect& client) const
{
    // A client area of 180 by 400 gives a container from (1, 2) to (179, 400).
    return CRect(client.left + 1, client.top + 2, client.right - 1, client.bottom);
}

BOOL CPFL_Bar_Pult::LayoutContainer()
{
    if (m_rollup.GetSafeHwnd() == nullptr)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const CRect rect = ContainerRect(client);
    // The last rectangle is remembered, so a repeated size does no work and returns FALSE.
    // Clearing m_rcLaidOut forces the next call to lay out again.
    if (rect == m_rcLaidOut)
        return FALSE;
    m_rollup.MoveWindow(&rect, TRUE);
    m_rollup.ShowWindow(SW_SHOW);
    m_rollup.RecalLayout();
    m_rcLaidOut = rect;
    return TRUE;
}

void CPFL_Bar_Pult::OnSize(UINT nType, int cx, int cy)
{
    CPFL_Bar::OnSize(nType, cx, cy);
    // A size message can arrive before the container has a window; LayoutContainer then returns
    // FALSE.
    LayoutContainer();
}
