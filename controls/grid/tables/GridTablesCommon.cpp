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
    CWnd* top = page->GetTopLevelParent();
    return top != nullptr ? top : page;
}
