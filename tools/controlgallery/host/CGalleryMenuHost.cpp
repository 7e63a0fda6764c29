/*
 * Creates one menu beside the control on first attach, opens it from a right click or the
 * keyboard, and paints it last in the foreground layer. Each path checks that the menu exists,
 * because attaching without a window or parent leaves none.
 */
#include "tools/controlgallery/host/CGalleryMenuHost.h"

#include "controls/menu/CMorvexMenu.h"
#include "controls/menu/CMorvexMenuList.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNCREATE(CGalleryMenuHost, CMorvexTestKind)

CGalleryMenuHost::CGalleryMenuHost() = default;

CGalleryMenuHost::~CGalleryMenuHost()
{
    // The menu's window goes before this one.
    m_pMenu.reset();
}

void CGalleryMenuHost::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                           LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexTestKind::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // A second attach keeps the menu already made. The parent is needed because the menu's window
    // is created in it, next to this one.
    if (m_pMenu || GetSafeHwnd() == nullptr || GetParent() == nullptr)
        return;
    m_pMenu = std::make_unique<CMorvexMenu>();
    m_pMenu->SetPopupOwner(this);
    m_pMenu->SetOwnerWindow(this);
    m_pMenu->CreateControlWindow(GetParent(), nullptr);
    m_pMenu->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
}

void CGalleryMenuHost::OnContextMenu(POINT point)
{
    POINT client{0, 0};
    // Windows passes -1, -1 when the menu is asked for by keyboard; the point then stays at 0, 0.
    if (point.x != -1 || point.y != -1) {
        client = point;
        ::ScreenToClient(m_hWnd, &client);
    }
    OpenMenuAt(client);
}

BOOL CGalleryMenuHost::OpenMenuAt(POINT client)
{
    if (!m_pMenu || m_pMenu->GetItemCount() == 0 || GetSafeHwnd() == nullptr)
        return FALSE;
    // The menu is a sibling, so its place is given in the parent's coordinates.
    POINT parent = client;
    ::MapWindowPoints(m_hWnd, GetParent()->GetSafeHwnd(), &parent, 1);
    if (!m_pMenu->OpenAt(parent))
        return FALSE;
    m_pMenu->SetFocus();
    return TRUE;
}

void CGalleryMenuHost::ClosePopup()
{
    // A menu that is already closed is not counted again.
    if (!m_pMenu || !m_pMenu->IsOpen())
        return;
    m_pMenu->Hide();
    ++m_nCloses;
}

void CGalleryMenuHost::RegisterPopups(CMorvexMenuList* pList)
{
    if (pList != nullptr && m_pMenu)
        pList->AddMenu(m_pMenu.get());
}

void CGalleryMenuHost::UnregisterPopups(CMorvexMenuList* pList)
{
    if (pList != nullptr && m_pMenu)
        pList->RemoveMenu(m_pMenu.get());
}

void CGalleryMenuHost::DrawForegroundLayer(Gdiplus::Graphics* pGraphics)
{
    CMorvexTestKind::DrawForegroundLayer(pGraphics);
    if (m_pMenu && m_pMenu->IsOpen())
        m_pMenu->Draw(pGraphics, TRUE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
}
