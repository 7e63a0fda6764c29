/*
 * Passes mouse presses on to registered menus. OnMessage picks the button messages out and hands
 * their point to OnMouseDown, which offers it to the menus in the order they were added. The list
 * holds plain pointers and deletes none, so a menu must be removed before it is destroyed.
 */
#include "controls/menu/CMorvexMenuList.h"

#include "controls/menu/CMorvexMenu.h"
#include "platform/user/Windows.h"

#include <algorithm>

void CMorvexMenuList::AddMenu(CMorvexMenu* pMenu)
{
    if (pMenu != nullptr && !Contains(pMenu))
        m_menus.push_back(pMenu);
}

void CMorvexMenuList::RemoveMenu(CMorvexMenu* pMenu)
{
    m_menus.erase(std::remove(m_menus.begin(), m_menus.end(), pMenu), m_menus.end());
}

CMorvexMenu* CMorvexMenuList::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_menus[static_cast<size_t>(nIndex)];
}

BOOL CMorvexMenuList::Contains(const CMorvexMenu* pMenu) const
{
    return std::find(m_menus.begin(), m_menus.end(), pMenu) != m_menus.end();
}

void CMorvexMenuList::OnMouseDown(HWND hWnd, POINT point) const
{
    if (hWnd == nullptr)
        return;
    // A menu that closes may have its host take it out of the list.
    const std::vector<CMorvexMenu*> menus = m_menus;
    for (CMorvexMenu* pMenu : menus) {
        // Checked against the live list, because an earlier menu's handler may have removed this
        // one from it.
        if (!Contains(pMenu) || pMenu->GetSafeHwnd() == nullptr)
            continue;
        // A fresh copy per menu, since MapWindowPoints overwrites the point in place.
        POINT local = point;
        ::MapWindowPoints(hWnd, pMenu->GetSafeHwnd(), &local, 1);
        pMenu->OnMouseDownElsewhere(hWnd, &local);
    }
}

void CMorvexMenuList::OnMessage(const MSG* pMsg) const
{
    if (pMsg == nullptr)
        return;
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // The macros keep the sign: a low word of 0xFFFB gives x = -5.
        OnMouseDown(pMsg->hwnd, POINT{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)});
        break;
    default:
        break;
    }
}
