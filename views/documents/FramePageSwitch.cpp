/*
 * Puts another page into a child frame's splitter pane and brings active view, menu and toolbars
 * into line with it. With bNotify the switch also hides the control bars first, keeps a maximised
 * frame out of sight meanwhile and broadcasts the result. Without it the pane, view, menu and
 * toolbars change silently.
 */
#include "views/documents/FramePageSwitch.h"

#include "controls/splitter/CMultiViewSplitter.h"
#include "model/BroadcastUpdate.h"
#include "model/CMainFrameAccess.h"
#include "platform/afx/CView.h"
#include "views/CChildFrameHost.h"
#include "views/documents/CMorvexCldFrm.h"

namespace {

// Gives 0 when the pane has no view, whatever ID the splitter wrote.
ULONGLONG ShownPage(const CMultiViewSplitter& splitter)
{
    ULONGLONG nId = 0;
    return splitter.GetPaneView(0, 0, nId) != nullptr ? nId : 0;
}

} // namespace

void SwitchFramePage(CMorvexCldFrm& frame, CMultiViewSplitter& splitter, ULONGLONG nDocumentKind,
                     ULONGLONG nViewType, BOOL bForce, BOOL bNotify, int nSwitchedCode)
{
    CMainFrameAccess* pAccess = CMainFrameAccess::Get();
    // Fetched before any window is hidden, so the same frame is restored and focused at the end.
    CMorvexCldFrm* pActive = pAccess != nullptr ? pAccess->GetActiveChildFrame() : nullptr;
    CChildFrameHost* pHost = CChildFrameHost::Get();
    BOOL bRestoreMaximised = FALSE;
    if (bNotify) {
        // Tested only with bNotify; a silent call runs the whole switch even for the page already
        // shown.
        if (ShownPage(splitter) == nViewType && !bForce) {
            BroadcastUpdate(FALSE, -1, -1, nSwitchedCode, static_cast<INT_PTR>(nViewType), 0);
            return;
        }
        if (pActive != nullptr && pActive->IsZoomed()) {
            pActive->ShowWindow(SW_SHOWMINIMIZED);
            pActive->ShowWindow(SW_HIDE);
            bRestoreMaximised = TRUE;
        }
        if (pHost != nullptr)
            pHost->ShowControlBarsForState(0, 0);
    }
    splitter.SwitchView(nViewType);
    ULONGLONG nShown = 0;
    if (auto* pView = dynamic_cast<CView*>(splitter.GetPaneView(0, 0, nShown)))
        frame.SetActiveView(pView, TRUE);
    if (pHost != nullptr) {
        pHost->LoadFrameMenu(pHost->GetViewMenuId(nDocumentKind, nViewType), TRUE);
        pHost->ShowToolbarsForState(static_cast<DWORD>(nDocumentKind), 0, static_cast<DWORD>(nViewType), 0,
                                    TRUE, FALSE);
    }
    if (bNotify) {
        // Sent once view, menu and toolbars match the new page, so receivers find the finished
        // state.
        BroadcastUpdate(FALSE, -1, -1, nSwitchedCode, static_cast<INT_PTR>(nViewType), 0);
        if (bRestoreMaximised && pActive != nullptr) {
            pActive->ShowWindow(SW_SHOWMAXIMIZED);
            pActive->ShowWindow(SW_SHOW);
        }
        if (pActive != nullptr)
            pActive->SetFocus();
    }
}

