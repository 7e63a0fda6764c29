/*
 * Creates a docking bar and the child window inside it, keeps that child filling the client area,
 * and moves bar sizes to and from the profile. Create only records the view class, context,
 * caption and id; the base creation then sends WM_CREATE, and OnCreate builds the hosted window
 * from the recorded values, so they must be stored before the base call. A press on the close
 * button clears the enabled flag before the base class reacts.
 */
#include "views/bars/CViewBar.h"

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CWinApp.h"
#include "platform/gdi/CGdiObject.h"

IMPLEMENT_DYNAMIC(CViewBar, CSizingControlBarG)

BEGIN_MESSAGE_MAP(CViewBar, CSizingControlBarG)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
// Child, visible, clip-children.
constexpr DWORD kHostedWindowStyle = 0x52000000;
}

CViewBar::CViewBar() = default;

CViewBar::~CViewBar()
{
    // The window goes first: messages sent during its destruction still reach this class's
    // handlers and members, and OnSize may still replace the region deleted below.
    DestroyWindow();
    if (m_hRegion != nullptr)
        ::DeleteObject(m_hRegion);
}

BOOL CViewBar::Create(CWnd* pParentWnd, CRuntimeClass* pViewClass, CCreateContext* pContext, LPCTSTR lpszCaption,
                      DWORD dwStyle, UINT nID)
{
    if (pContext != nullptr) {
        m_context = *pContext;
    } else {
        m_context = CCreateContext();
        m_context.m_pCurrentFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    }
    m_context.m_pNewViewClass = pViewClass;
    m_strCaption = lpszCaption != nullptr ? lpszCaption : "";
    m_nBarId = nID;
    return CSizingControlBarG::Create(m_strCaption, pParentWnd, nID, dwStyle);
}

BOOL CViewBar::IsShownFor(ULONGLONG nDocumentKind, ULONGLONG nViewType) const
{
    // Only a flag of exactly 1 counts; a pair without an entry, or an empty list, is not shown.
    for (const ViewBarVisibility& entry : m_visibility) {
        if (entry.nDocumentKind == nDocumentKind && entry.nViewType == nViewType && entry.dwVisible == 1)
            return TRUE;
    }
    return FALSE;
}

void CViewBar::OnCloseButton()
{
    m_bEnabled = FALSE;
    CSizingControlBarG::OnCloseButton();
}

void CViewBar::OnTrackEnd()
{
    // The base call comes first so that the drag is finished before the sizes are saved.
    CSizingControlBarG::OnTrackEnd();
    SaveBarSizes(m_pDockSite);
}

namespace {

template <typename Action>
void ForEachNamedBar(CFrameWnd* pFrame, Action action)
{
    if (pFrame == nullptr)
        return;
    POSITION pos = pFrame->m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        // The list holds untyped pointers, so each is first cast to the CControlBar it was stored
        // as; the dynamic_cast then drops bars of other classes.
        auto* pBar = dynamic_cast<CViewBar*>(static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos)));
        if (pBar != nullptr && !pBar->m_strProfileName.IsEmpty())
            action(*pBar);
    }
}

} // namespace

void CViewBar::LoadBarSizes(CFrameWnd* pFrame)
{
    ForEachNamedBar(pFrame, [](CViewBar& bar) { bar.LoadState(bar.m_strProfileName); });
}

void CViewBar::SaveBarSizes(CFrameWnd* pFrame)
{
    ForEachNamedBar(pFrame, [](CViewBar& bar) { bar.SaveState(bar.m_strProfileName); });
}

void CViewBar::OnBarUpdate(int nCode) {}

int CViewBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSizingControlBarG::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_context.m_pNewViewClass == nullptr)
        return 0;
    auto* pWnd = dynamic_cast<CWnd*>(m_context.m_pNewViewClass->CreateObject());
    if (pWnd == nullptr)
        return -1;
    // A view whose creation fails after its window existed deletes itself
    // (PostNcDestroy), so the object is not touched after a failure.
    if (!pWnd->Create(nullptr, nullptr, kHostedWindowStyle, CRect(0, 0, 0, 0), this, 0, &m_context))
        return -1;
    // Stored only after creation succeeded. The child starts with an empty rectangle and gets its
    // size from OnSize, which does nothing to it while this pointer is null.
    m_pHostedWnd = pWnd;
    return 0;
}

void CViewBar::OnSize(UINT nType, int cx, int cy)
{
    CSizingControlBarG::OnSize(nType, cx, cy);
    if (m_pHostedWnd != nullptr && m_pHostedWnd->m_hWnd != nullptr) {
        CRect rcClient;
        GetClientRect(&rcClient);
        m_pHostedWnd->MoveWindow(&rcClient);
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The region is a GDI object owned by the bar, so the previous one is freed before each
    // replacement.
    if (m_hRegion != nullptr)
        ::DeleteObject(m_hRegion);
    m_hRegion = ::CreateRectRgn(rcWindow.left, rcWindow.top, rcWindow.right, rcWindow.bottom);
}

void CViewBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCLOSE)
        m_bEnabled = FALSE;
    CSizingControlBarG::OnNcLButtonDown(nHitTest, point);
}
