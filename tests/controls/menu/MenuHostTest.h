#pragma once
// The menu in the dashboard host on the headless display: made through the
// registries, filled by the test, driven by injected pointer and key input
// through the program's PreTranslateMessage walk, and watched by a host
// window that logs the messages that reach it.

#include "controls/base/ControlMessages.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/menu/CMorvexMenu.h"
#include "tests/support/SpyControlHostTest.h"
#include "tools/controlgallery/host/CGalleryMenuHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class MenuHostTest : public SpyControlHostTest {
public:
    // What the test's items post.
    static constexpr UINT kPick = WM_APP + 7;

protected:
    void SetUp() override
    {
        SpyControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        UseHost(kHostRect);
    }
    // A new spy host that also keeps the picks.
    void UseHost(const RECT& rect)
    {
        SpyControlHostTest::UseHost(rect);
        spy_->extra.push_back(kPick);
    }

    // A menu of the host whose notifications reach the spy.
    CMorvexMenu* AddMenu()
    {
        auto* pMenu = dynamic_cast<CMorvexMenu*>(Add(CMorvexMenu::kTypeId, RECT{0, 0, 10, 10}));
        EXPECT_NE(pMenu, nullptr);
        if (pMenu != nullptr)
            pMenu->SetPopupOwner(spy_);
        Pump();
        spy_->log.clear();
        return pMenu;
    }
    CGalleryMenuHost* AddMenuHost(const RECT& rect)
    {
        auto* pHost = dynamic_cast<CGalleryMenuHost*>(Add(kGalleryMenuHostTypeId, rect));
        EXPECT_NE(pHost, nullptr);
        Pump();
        spy_->log.clear();
        return pHost;
    }

    // Items by letter: C command, N command that leaves the menu open, S
    // separator, K check item, k checked check item, R radio item of
    // group 1, r checked one, G radio item of group 2, M submenu with two
    // commands. Each posts kPick with its
    // index as value to the target (null: the menu's owner).
    static void Fill(CMorvexMenu& menu, const std::string& kinds, CWnd* pTarget = nullptr)
    {
        for (const char kind : kinds) {
            const int i = menu.GetItemCount();
            const CString text = CString("Item ") + std::to_string(i).c_str();
            switch (kind) {
            case 'S':
                menu.AddSeparator();
                break;
            case 'K':
            case 'k':
                menu.AddCheckItem(text, kPick, i, pTarget, TRUE, kind == 'k');
                break;
            case 'R':
            case 'r':
            case 'G':
                menu.AddRadioItem(text, kPick, i, pTarget, TRUE, kind == 'G' ? 2 : 1, kind == 'r');
                break;
            case 'M': {
                CMorvexMenuItem* pItem = menu.InsertSubmenu(text, nullptr, kPick, i, pTarget);
                pItem->m_pSubmenu->AddItem("Child 0", nullptr, kPick, 100, pTarget);
                pItem->m_pSubmenu->AddItem("Child 1", nullptr, kPick, 101, pTarget);
                break;
            }
            case 'N':
                menu.AddItem(text, nullptr, kPick, i, pTarget, FALSE);
                break;
            default:
                menu.AddItem(text, nullptr, kPick, i, pTarget);
                break;
            }
        }
        menu.RecalcLayout();
    }

    // The middle of an item, host client coordinates (every menu here is
    // a child of the host).
    static POINT ItemCentre(const CMorvexMenu& menu, int nIndex)
    {
        const CMenuLayoutParams& layout = menu.GetLayoutParams();
        const Gdiplus::RectF& r = menu.GetItem(nIndex)->m_rcItem;
        return POINT{layout.m_nDrawLeft + static_cast<LONG>(std::floor(r.X + r.Width / 2)),
                     layout.m_nDrawTop + static_cast<LONG>(std::floor(r.Y + r.Height / 2))};
    }
    // The menu's window in its parent's client coordinates.
    static RECT PlacedRect(const CMorvexMenu& menu)
    {
        CRect rc;
        menu.GetWindowRect(&rc);
        POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
        ::ScreenToClient(menu.GetParent()->GetSafeHwnd(), &corners[0]);
        ::ScreenToClient(menu.GetParent()->GetSafeHwnd(), &corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    void ClickAt(POINT client)
    {
        PressAt(client);
        ReleaseAt(client);
        Advance(1000);
    }
    // A right click: the host's context menu opens at the pointer.
    void RightClickAt(POINT client)
    {
        const POINT screen = Screen(host_->GetSafeHwnd(), client);
        CHeadlessDisplay::PressAt(screen, VK_RBUTTON);
        CHeadlessDisplay::ReleaseAt(screen, VK_RBUTTON);
        Pump();
        Advance(1000);
    }

    std::vector<CSpyHostWnd::Logged> Picks() const { return spy_->Of(kPick); }
    std::vector<CSpyHostWnd::Logged> Notices() const { return spy_->Of(WM_CTRL_MENU_NOTIFY); }
    static CColorStyleValues StyleOf(const CMorvexMenu& menu) { return CColorStyleValues(menu.GetControlStyle()); }

};

}  // namespace testsupport
