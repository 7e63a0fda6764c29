// The dashboard tab strip in the host on the headless display: made
// through the registries, clicked and keyed with injected input, read
// through the messages its owner gets and its tabs' places.

#include "config/controls/CMOMVX_Controls.h"
#include "controls/base/ControlMessages.h"
#include "controls/tabs/CMCS_Tab.h"
#include "controls/tabs/CMorvexTab.h"
#include "platform/user/InputInjection.h"
#include "tests/support/ControlStyleEdits.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using testsupport::SetStyleValue;
using testsupport::SpyControlHostTest;

// Gives the tests a strip inside the spy host. AddStrip builds it and empties the message log,
// ClickTab and Key then act as the user would, and Selections reads back what the owner was told.
class TabTest : public SpyControlHostTest {
protected:
    // Returns null after a recorded failure if the registry makes something other than a strip, so
    // callers assert on the result before they use it.
    CMorvexTab* AddStrip(std::initializer_list<int> ids, BOOL bSample = FALSE)
    {
        const RECT rect{20, 20, 420, 48};
        auto* pTab = dynamic_cast<CMorvexTab*>(Add(CMorvexTab::kTypeId, rect, bSample));
        EXPECT_NE(pTab, nullptr);
        if (pTab == nullptr)
            return nullptr;
        for (int nId : ids)
            pTab->AddTab(CString("Tab ") + CString(std::to_string(nId).c_str()), nId);
        pTab->UpdateTabs();
        Pump();
        // Messages from building the strip are dropped here, after the pump has delivered them. A
        // test therefore counts just what its own steps cause.
        spy_->log.clear();
        return pTab;
    }
    // Tab rectangles are relative to the strip's drawing origin, so the origin is added to the
    // tab's centre. A tab from 0 to 60 is hit at origin + 30.
    void ClickTab(const CMorvexTab& strip, int nIndex)
    {
        const RECT& rc = strip.GetTab(nIndex)->m_rect;
        const POINT at{strip.GetLayoutParams().m_nDrawLeft + (rc.left + rc.right) / 2,
                       strip.GetLayoutParams().m_nDrawTop + (rc.top + rc.bottom) / 2};
        MoveTo(at);
        PressAt(at);
        ReleaseAt(at);
        Advance(1000);
    }
    // Injected keys go to the window with the focus, so the strip takes it first and the pump lets
    // that settle before the key goes down.
    void Key(CMorvexTab& strip, int vk)
    {
        strip.SetFocus();
        Pump();
        user::InjectKey(vk, true);
        user::InjectKey(vk, false);
        Pump();
    }
    std::vector<LPARAM> Selections() const
    {
        std::vector<LPARAM> out;
        for (const auto& logged : spy_->Of(WM_TAB_SELECTED))
            out.push_back(logged.lParam);
        return out;
    }
};

TEST_F(TabTest, ClickingAnotherTabTellsTheOwnerItsIdOnceAndTheSelectedTabTellsNothing)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexTab::kTypeId), RUNTIME_CLASS(CMorvexTab));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexTab::kTypeId), RUNTIME_CLASS(CMCS_Tab));
    CMorvexTab* pStrip = AddStrip({10, 20, 30});
    ASSERT_NE(pStrip, nullptr);
    // The call answers with the tab's index, not its id: 20 is the second of 10, 20, 30 and gives
    // 1.
    ASSERT_TRUE(pStrip->SelectTabById(20) == 1);
    ClickTab(*pStrip, 1);
    EXPECT_TRUE(Selections().empty());
    EXPECT_TRUE(spy_->Of(WM_CTRL_COMMAND).empty());

    ClickTab(*pStrip, 2);
    // The message carries the tab's id, 30, and not its index, 2.
    EXPECT_EQ(Selections(), std::vector<LPARAM>{30});
    ASSERT_EQ(spy_->Of(WM_TAB_SELECTED).size(), 1u);
    EXPECT_EQ(spy_->Of(WM_TAB_SELECTED)[0].wParam, reinterpret_cast<WPARAM>(pStrip));
    // The notice is posted, so it reaches the owner only when messages are pumped.
    EXPECT_FALSE(spy_->Of(WM_TAB_SELECTED)[0].sent);
    // The tab's own message went to the strip, not on to the owner.
    EXPECT_TRUE(spy_->Of(WM_CTRL_COMMAND).empty());
    EXPECT_EQ(pStrip->GetSelectedIndex(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pStrip->GetTab(i)->m_bSelected, i == 2) << i;
}

TEST_F(TabTest, TheArrowsWrapAroundAndWithoutSelectionStartAtEitherEnd)
{
    struct Case {
        const char* name;
        int nSelected;   // -1 none
        int vk;
        int nExpected;
    };
    const Case cases[] = {
        {"Right on the last", 2, VK_RIGHT, 0}, {"Left on the first", 0, VK_LEFT, 2},
        {"Left with none", -1, VK_LEFT, 2},    {"Right with none", -1, VK_RIGHT, 0},
        {"Down goes on", 0, VK_DOWN, 1},       {"Up goes back", 2, VK_UP, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host per case keeps selections and logged messages of the previous case out of
        // this one.
        UseHost(kHostRect);
        CMorvexTab* pStrip = AddStrip({7, 8, 9});
        ASSERT_NE(pStrip, nullptr);
        // No tab has the id -5, and looking for it clears the selection. That is how the cases
        // with none selected get their start.
        if (c.nSelected >= 0)
            pStrip->SelectTab(c.nSelected);
        else
            pStrip->SelectTabById(-5);
        ASSERT_EQ(pStrip->GetSelectedIndex(), c.nSelected);
        Key(*pStrip, c.vk);
        EXPECT_EQ(pStrip->GetSelectedIndex(), c.nExpected);
        // Ids run from 7, so index 2 is reported as 9. Comparing the whole list also proves that
        // one key press tells the owner once.
        EXPECT_EQ(Selections(), std::vector<LPARAM>{7 + c.nExpected});
    }
}

TEST_F(TabTest, TabsAreTextIconGapAndFourPaddingsWideAndMissingIconsLeaveNone)
{
    CMorvexTab* pStrip = AddStrip({1, 2});
    ASSERT_NE(pStrip, nullptr);
    SetStyleValue(*pStrip, "TabPaddingX", 5.0f);
    SetStyleValue(*pStrip, "ImageGap", 3.0f);
    // The new padding and gap count only once the style is applied, which measures the tabs again.
    pStrip->ApplyStyle();
    for (int i = 0; i < 2; ++i) {
        const CTabButton& tab = *pStrip->GetTab(i);
        EXPECT_GT(tab.m_nTextWidth, 0);
        // The gap of 3 is counted even without an icon, and four paddings of 5 make 20, so a tab
        // is its text plus 23.
        EXPECT_EQ(tab.m_rect.right - tab.m_rect.left, tab.m_nTextWidth + 3 + 20) << i;
    }
    EXPECT_EQ(pStrip->GetTab(1)->m_rect.left, pStrip->GetTab(0)->m_rect.right);

    UseHost(kHostRect);
    CMorvexTab* pSample = AddStrip({}, TRUE);
    ASSERT_NE(pSample, nullptr);
    // No ids are passed here: the sample flag alone fills the strip, with the ids 65 to 90.
    ASSERT_EQ(pSample->GetTabCount(), 26);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(pSample->GetTabId(i), 65 + i);
    // The four sample tabs carry their 32 x 32 pictures, the rest none.
    for (int i = 0; i < 26; ++i) {
        const CTabButton& tab = *pSample->GetTab(i);
        const bool bIcon = tab.m_nId == 66 || tab.m_nId == 76 || tab.m_nId == 77 || tab.m_nId == 78;
        ASSERT_EQ(tab.GetIcon() != nullptr, bIcon) << tab.m_nId;
        if (bIcon) {
            EXPECT_EQ(tab.GetIcon()->GetWidth(), 32u) << tab.m_nId;
        }
        // A picture 32 pixels wide takes up 16 in the layout, and a tab without one takes up 0.
        EXPECT_EQ(tab.m_nIconWidth, bIcon ? 16 : 0) << tab.m_nId;
    }
    // Past the strip's inner right edge the tabs are cut, not wrapped.
    EXPECT_GT(pSample->GetTab(25)->m_rect.right, static_cast<LONG>(pSample->GetLayoutParams().m_rcInner.Width));
    EXPECT_EQ(pSample->GetTab(25)->m_rect.top, pSample->GetTab(0)->m_rect.top);
}

TEST_F(TabTest, SelectingInCodeNeverTellsAndAttachingSelectsTheFirstTab)
{
    CMorvexTab* pStrip = AddStrip({4, 5, 5});
    ASSERT_NE(pStrip, nullptr);
    // Selecting the current index again changes nothing and returns false.
    EXPECT_FALSE(pStrip->SelectTab(pStrip->GetSelectedIndex()));
    // Two tabs share the id 5. Both end up marked as selected, and the index returned is that of
    // the last one, 2.
    EXPECT_EQ(pStrip->SelectTabById(5), 2);
    EXPECT_TRUE(pStrip->GetTab(1)->m_bSelected);
    EXPECT_EQ(pStrip->SelectTabById(6), -1);
    // The failed search for id 6 left no tab selected, so index 0 afterwards comes from attaching.
    pStrip->AttachConfiguration(pStrip->GetControlStyle(), pStrip->GetSettings(), nullptr, "", "", FALSE);
    EXPECT_EQ(pStrip->GetSelectedIndex(), 0);
    // Selection notices are posted, so without this pump the check below would pass even if one
    // were waiting.
    Pump();
    EXPECT_TRUE(Selections().empty());
}

}  // namespace
