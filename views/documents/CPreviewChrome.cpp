/*
 * Clears the main frame of its menu, toolbars and control bars and a page's frame of its bars,
 * then puts the main frame's share back. The saved menu handle is the only state and belongs to
 * the caller, so Hide and Restore must get the same variable.
 */
#include "views/documents/CPreviewChrome.h"

#include "platform/afx/CWnd.h"
#include "platform/user/Menus.h"
#include "views/CChildFrameHost.h"
#include "views/documents/CMorvexCldFrm.h"

void CPreviewChrome::Hide(HMENU& hSavedMenu, CMorvexCldFrm* pFrame)
{
    CChildFrameHost* pHost = CChildFrameHost::Get();
    CWnd* pMain = pHost != nullptr ? pHost->GetMainFrameWnd() : nullptr;
    if (pMain != nullptr && pMain->m_hWnd != nullptr) {
        hSavedMenu = ::GetMenu(pMain->m_hWnd);
        ::SetMenu(pMain->m_hWnd, nullptr);
    }
    if (pHost != nullptr) {
        pHost->ShowToolbarsForState(0, 0, 0, 0, TRUE, FALSE);
        pHost->ShowControlBarsForState(0, 0);
    }
    // Restore does not bring these bars back; the caller must show them again itself.
    if (pFrame != nullptr)
        pFrame->ShowBarsForView(0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu);
}

void CPreviewChrome::Restore(HMENU& hSavedMenu, ULONGLONG nDocumentKind, ULONGLONG nViewType)
{
    CChildFrameHost* pHost = CChildFrameHost::Get();
    CWnd* pMain = pHost != nullptr ? pHost->GetMainFrameWnd() : nullptr;
    if (pMain != nullptr && pMain->m_hWnd != nullptr && hSavedMenu != nullptr)
        ::SetMenu(pMain->m_hWnd, hSavedMenu);
    // Forgotten even when no window took it, so a second Restore sets no menu.
    hSavedMenu = nullptr;
    if (pHost != nullptr) {
        pHost->ShowToolbarsForState(static_cast<DWORD>(nDocumentKind), 0, static_cast<DWORD>(nViewType), 0, TRUE,
                                    FALSE);
        pHost->ShowControlBarsForState(nDocumentKind, nViewType);
    }
}
