#include "controls/grid/tables/GridTablesCommon.h"

#include "model/CMainFrameAccess.h"
#include "platform/afx/CWnd.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"

void TrackGridContextMenu(int subMenu, CWnd* owner)
{
    CMainFrameAccess* frame = CMainFrameAccess::Get();
    if (frame == nullptr)
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    frame->TrackContextMenu(subMenu, TPM_RIGHTBUTTON, cursor.x, cursor.y, owner);
}

CWnd* FindDialogOf(CWnd* page)
{
    if (page == nullptr)
        return nullptr;
    // Up the child windows only: the dialog is a pop-up, and the top-level
    // parent would go on to its owner, the main frame, which would then get
    // the menu's commands and grey the dialog's own.
    CWnd* pWnd = page;
    while (pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_CHILD) != 0) {
        CWnd* pParent = pWnd->GetParent();
        if (pParent == nullptr)
            break;
        pWnd = pParent;
    }
    return pWnd;
}
