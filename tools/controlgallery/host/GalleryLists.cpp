#include "tools/controlgallery/host/GalleryLists.h"

#include "controls/list/CListItem.h"
#include "controls/list/CMorvexList.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"

#include <cmath>

namespace {

// The middle of a visible row, in the list's client coordinates.
LPARAM RowPoint(const CMorvexList& list, int nIndex)
{
    const CListLayoutParams& layout = list.GetLayoutParams();
    const Gdiplus::RectF& rc = list.GetItem(nIndex)->m_rcItem;
    return MAKELPARAM(static_cast<int>(layout.m_fOffsetX + std::floor(rc.X + 30.0f)),
                      static_cast<int>(layout.m_fOffsetY + std::floor(rc.Y + rc.Height / 2.0f)));
}

void Key(CMorvexList& list, UINT nKey)
{
    MSG msg{list.GetSafeHwnd(), WM_KEYDOWN, nKey, 0, 0, {0, 0}};
    list.PreTranslateMessage(&msg);
}

// The sample in a box too small for it (both bars): item 1 clicked, item
// 3 Shift-clicked, then Page Down with the focus on it: the selection of
// three, the caption, the caret a page on and the rows scrolled to it.
std::unique_ptr<CObject> ListSelected(CMorvexControl& control)
{
    auto* pList = dynamic_cast<CMorvexList*>(&control);
    if (pList == nullptr || pList->GetCount() < 4)
        return nullptr;
    pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(*pList, 1));
    pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, RowPoint(*pList, 3));
    pList->SetFocus();
    Key(*pList, VK_NEXT);
    pList->DropContentCache();
    return nullptr;
}

// The same rows clicked only: the top of the list, no focus.
std::unique_ptr<CObject> ListClicked(CMorvexControl& control)
{
    auto* pList = dynamic_cast<CMorvexList*>(&control);
    if (pList == nullptr || pList->GetCount() < 4)
        return nullptr;
    pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(*pList, 1));
    pList->SendMessage(WM_MOUSEMOVE, 0, RowPoint(*pList, 2));
    return nullptr;
}

const GalleryScene kListScenes[] = {
    {"clicked", 1, TRUE, ListClicked},
    {"paged", 1, TRUE, ListSelected},
    {"paged_x2", 2, TRUE, ListSelected},
};

}  // namespace

std::span<const GalleryScene> GetListScenes()
{
    return kListScenes;
}
