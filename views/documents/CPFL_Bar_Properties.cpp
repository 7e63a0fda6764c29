/*
 * Keeps the registered properties pane filling this bar and clears its hover values once a page
 * has let the mouse go. Both handlers leave the pane alone until one with a live window is
 * registered.
 */
#include "views/documents/CPFL_Bar_Properties.h"

#include "model/BroadcastUpdate.h"
#include "platform/afx/CWnd.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_View.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Properties, CViewBar)

BEGIN_MESSAGE_MAP(CPFL_Bar_Properties, CViewBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr ULONGLONG kRecall = 32;
}

CPFL_Bar_Properties::CPFL_Bar_Properties()
{
    m_visibility = {{kRecall, 1, 1, 0},  {kRecall, 64, 1, 0}, {16, 1, 0, 0},
                    {kRecall, 8, 1, 0},  {kRecall, 16, 1, 0}, {kRecall, 32, 1, 0}};
}

void CPFL_Bar_Properties::OnBarUpdate(int nCode)
{
    if (nCode != UPD_BAR_MOUSE_RELEASED || m_pPane == nullptr)
        return;
    CWnd* pPaneWnd = m_pPane->GetPaneWnd();
    if (pPaneWnd == nullptr || pPaneWnd->GetSafeHwnd() == nullptr)
        return;
    // Only a recall page counts: with a page of another document kind, or a view that is no
    // CPFL_View, the hover values stay.
    const auto* pPage = dynamic_cast<const CPFL_View*>(GetActiveFrameView(kShownPage));
    if (pPage != nullptr && pPage->m_nDocumentKind == kRecall)
        m_pPane->ClearHover();
}

void CPFL_Bar_Properties::OnSize(UINT nType, int cx, int cy)
{
    CViewBar::OnSize(nType, cx, cy);
    // The pane may sit below the hosted window; it fills the bar either way.
    CWnd* pPaneWnd = m_pPane != nullptr ? m_pPane->GetPaneWnd() : nullptr;
    if (pPaneWnd == nullptr || pPaneWnd->GetSafeHwnd() == nullptr || pPaneWnd == m_pHostedWnd)
        return;
    // MoveWindow on a child takes parent coordinates, so the rectangle goes from the bar's client
    // area through the screen to the pane's parent.
    CRect rcClient;
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    if (CWnd* pParent = pPaneWnd->GetParent())
        pParent->ScreenToClient(&rcClient);
    pPaneWnd->MoveWindow(&rcClient);
}
