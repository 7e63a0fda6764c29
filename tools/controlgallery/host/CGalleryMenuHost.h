#pragma once
// A control with a context menu, as the chart and the list have one: the
// test kind's panel whose right click opens its menu at the pointer. It
// follows the hosts' protocol: it is the menu's owner, hands the menu to
// the window's menu list, draws the open menu over everything in its
// foreground layer and closes it on WM_CTRL_MENU_NOTIFY.

#include "tools/controlgallery/host/CMorvexTestKind.h"

#include <memory>

class CMorvexMenu;

// Outside the product's list, like the test kind.
inline constexpr int kGalleryMenuHostTypeId = 19009;

class CGalleryMenuHost : public CMorvexTestKind {
    DECLARE_DYNCREATE(CGalleryMenuHost)
public:
    CGalleryMenuHost();
    ~CGalleryMenuHost() override;

    // The test kind's, then the menu: a hidden sibling of the menu type's
    // default style.
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    // At the pointer (screen coordinates); from the keyboard at the
    // control's top-left corner.
    void OnContextMenu(POINT point) override;
    // At a point of this control's client area, with the keyboard focus;
    // FALSE when the menu has no items.
    BOOL OpenMenuAt(POINT client);
    void ClosePopup() override;
    void RegisterPopups(CMorvexMenuList* pList) override;
    void UnregisterPopups(CMorvexMenuList* pList) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    CMorvexMenu* GetMenu() const { return m_pMenu.get(); }
    // How often an open menu was closed.
    int GetCloseCount() const { return m_nCloses; }

private:
    std::unique_ptr<CMorvexMenu> m_pMenu;
    int m_nCloses = 0;
};
