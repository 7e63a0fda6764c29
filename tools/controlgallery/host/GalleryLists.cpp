#include "tools/controlgallery/host/GalleryLists.h"

#include "controls/list/CListItem.h"
#include "controls/list/CMorvexList.h"
#include "controls/tabs/CMorvexTab.h"
#include "controls/tree/CMorvexTree.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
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

// A message as the message loop hands it to the strip first.
void Translate(CMorvexControl& control, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    MSG msg{control.GetSafeHwnd(), nMessage, wParam, lParam, 0, {0, 0}};
    control.PreTranslateMessage(&msg);
}

// The sample's 26 tabs: "Ddd" (68) clicked, then Right twice with the
// focus on the strip: tab 70 selected and outlined, the pointer over 68.
std::unique_ptr<CObject> TabPicked(CMorvexControl& control)
{
    auto* pTab = dynamic_cast<CMorvexTab*>(&control);
    CTabButton* pDdd = pTab != nullptr ? pTab->FindTab(68) : nullptr;
    if (pDdd == nullptr)
        return nullptr;
    const LPARAM at = MAKELPARAM((pDdd->m_rect.left + pDdd->m_rect.right) / 2 + static_cast<int>(pTab->GetLayoutParams().m_fOffsetX),
                                 (pDdd->m_rect.top + pDdd->m_rect.bottom) / 2 + static_cast<int>(pTab->GetLayoutParams().m_fOffsetY));
    Translate(*pTab, WM_MOUSEMOVE, 0, at);
    Translate(*pTab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Translate(*pTab, WM_LBUTTONUP, 0, at);
    user::PumpMessagesUntilIdle();
    pTab->SetFocus();
    Translate(*pTab, WM_KEYDOWN, VK_RIGHT, 0);
    Translate(*pTab, WM_KEYDOWN, VK_RIGHT, 0);
    return nullptr;
}

const GalleryScene kTabScenes[] = {
    {"picked", 1, TRUE, TabPicked},
    {"picked_x2", 2, TRUE, TabPicked},
};

// The sample with node 37 revealed, then "Trinaest 4" (its grandparent)
// collapsed by a click on its expander.
std::unique_ptr<CObject> TreeToggled(CMorvexControl& control)
{
    auto* pTree = dynamic_cast<CMorvexTree*>(&control);
    if (pTree == nullptr || pTree->GetRows().empty())
        return nullptr;
    const CTreeLayoutParams& layout = pTree->GetLayoutParams();
    for (CMorvexTreeNode* pNode : pTree->GetRows()) {
        if (pNode->m_strText == "Trinaest 4") {
            const Gdiplus::RectF& glyph = pNode->m_rcGlyph;
            const LPARAM at = MAKELPARAM(static_cast<int>(layout.m_fOffsetX + glyph.X + glyph.Width / 2),
                                         static_cast<int>(layout.m_fOffsetY + glyph.Y + glyph.Height / 2));
            pTree->SendMessage(WM_LBUTTONUP, 0, at);
            break;
        }
    }
    return nullptr;
}

const GalleryScene kTreeScenes[] = {
    {"toggled", 1, TRUE, TreeToggled},
};

}  // namespace

std::span<const GalleryScene> GetTreeScenes()
{
    return kTreeScenes;
}

std::span<const GalleryScene> GetTabScenes()
{
    return kTabScenes;
}

std::span<const GalleryScene> GetListScenes()
{
    return kListScenes;
}
