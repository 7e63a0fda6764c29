#pragma once
// The animated menu in the dashboard host on the headless display: made
// through the registries, built from an item table of the test, driven by
// injected pointer and key input and the manual message clock, watched by
// a host that logs what reaches it.

#include "controls/animmenu/CMorvexAnimMenu.h"
#include "res/resource.h"
#include "tests/support/ControlStyleEdits.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

class AnimMenuHostTest : public SpyControlHostTest {
public:
    static constexpr UINT kPick = WM_APP + 21;
    static constexpr RECT kMenuRect{20, 20, 220, 320};

protected:
    void SetUp() override
    {
        SpyControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        spy_->extra.push_back(kPick);
    }

    static AnimMenuRecord Record(int nKind, UINT nCaption = IDS_CTRL_BUTTON, UINT nSecond = 0, int nWParam = 0)
    {
        AnimMenuRecord record{};
        record.nSubdevice = 255;
        record.nKind = nKind;
        record.nCaptionId = nCaption;
        record.nSecondTextId = nSecond;
        record.nMessage = kPick;
        record.nWParam = nWParam;
        record.fSeparatorHeight = -1.0f;
        return record;
    }
    // Records by letter: C command, S separator, K check, k checked check,
    // R radio of group 1, r checked one; each posts kPick with its index.
    static std::vector<AnimMenuRecord> Table(const std::string& kinds)
    {
        std::vector<AnimMenuRecord> table;
        for (const char kind : kinds) {
            const int i = static_cast<int>(table.size());
            AnimMenuRecord record = Record(1, IDS_CTRL_BUTTON, IDS_CTRL_MENU, i);
            switch (kind) {
            case 'S':
                record = Record(2, 0, 0, i);
                break;
            case 'K':
            case 'k':
                record.nKind = 3;
                record.bChecked = kind == 'k';
                break;
            case 'R':
            case 'r':
                record.nKind = 4;
                record.nRadioGroup = 1;
                record.bChecked = kind == 'r';
                break;
            default:
                break;
            }
            table.push_back(record);
        }
        return table;
    }

    CMorvexAnimMenu* AddMenu(const std::vector<AnimMenuRecord>& table, const RECT& rect = kMenuRect,
                             int nSlideState = 1)
    {
        auto* pMenu = dynamic_cast<CMorvexAnimMenu*>(Add(CMorvexAnimMenu::kTypeId, rect));
        EXPECT_NE(pMenu, nullptr);
        if (pMenu == nullptr)
            return nullptr;
        pMenu->CreateItems(nullptr, table.data(), static_cast<int>(table.size()), spy_, nSlideState);
        Pump();
        spy_->log.clear();
        return pMenu;
    }

    // The middle of an item's row, host client coordinates.
    static POINT ItemCentre(const CMorvexAnimMenu& menu, int nIndex)
    {
        const RECT& hit = menu.GetItem(nIndex)->m_rcHit1;
        const RECT& at = menu.GetLayoutParams().m_rcWindow;
        return POINT{at.left + (hit.left + hit.right) / 2, at.top + (hit.top + hit.bottom) / 2};
    }
    static POINT CentreOf(const CMorvexAnimMenu& menu, const RECT& rc)
    {
        const RECT& at = menu.GetLayoutParams().m_rcWindow;
        return POINT{at.left + (rc.left + rc.right) / 2, at.top + (rc.top + rc.bottom) / 2};
    }
    // The menu's height that holds its items exactly.
    static LONG ExactHeight(const CMorvexAnimMenu& menu)
    {
        const CAnimMenuLayoutParams& layout = menu.GetLayoutParams();
        const float fInsets = 2.0f * (layout.m_fBorderWidth + layout.m_fPaddingY);
        return static_cast<LONG>(layout.m_pItems->m_fTotalHeight + fInsets);
    }
    void Key(CMorvexAnimMenu& menu, int vk)
    {
        menu.SetFocus();
        CHeadlessDisplay::PressKey(vk);
        Pump();
    }
    std::vector<CSpyHostWnd::Logged> Picks() const { return spy_->Of(kPick); }
};

}  // namespace testsupport
