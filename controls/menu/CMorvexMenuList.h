#pragma once
// The context menus of the controls a window hosts. Each control adds its
// menu in RegisterPopups and takes it out in UnregisterPopups; the window
// hands every mouse press to the menus, so that an open menu closes when
// the press falls outside it.

#include "platform/user/UserTypes.h"

#include <vector>

class CMorvexMenu;

struct CMorvexMenuList {
    // Appends unless the menu is listed already.
    void AddMenu(CMorvexMenu* pMenu);
    void RemoveMenu(CMorvexMenu* pMenu);
    void RemoveAll() { m_menus.clear(); }
    int GetCount() const { return static_cast<int>(m_menus.size()); }
    CMorvexMenu* GetAt(int nIndex) const;
    BOOL Contains(const CMorvexMenu* pMenu) const;

    // A press on the window at the point (that window's client
    // coordinates): OnMouseDownElsewhere of every menu, the point mapped
    // to the menu's client coordinates.
    void OnMouseDown(HWND hWnd, POINT point) const;
    // The same for a press message of the window's queue; other messages
    // pass unseen.
    void OnMessage(const MSG* pMsg) const;

    std::vector<CMorvexMenu*> m_menus;
};
