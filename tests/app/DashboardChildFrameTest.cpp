// A dashboard as a user meets it: the program starts over the staged
// installation, its dashboard sets load for the working mode from the
// parameters database, and an MDI child of the main frame shows the
// personal-file monitor's dashboard with its real controls. The user drags
// the splitter between the two docked panels with the mouse; the items
// move, an undo takes a step back, and the size kept survives saving and
// loading the sets again. A combo box on a dashboard opens its list over
// the dashboard and is stepped with the keys.

#include "config/CMOMorvex.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/base/ControlMessages.h"
#include "controls/button/CMorvexButton.h"
#include "controls/combo/CComboListItem.h"
#include "controls/combo/CMorvexComboBox.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/splitter/CMorvexSplitter.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "tests/app/DashboardChildFrameFixture.h"
#include "tests/support/PngPixels.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kLeftWidth = 220;

constexpr auto AddItem = &CGalleryDashboard::AddItem;
constexpr auto AddPlaced = &CGalleryDashboard::AddPlaced;

// A panel docking a panel of two buttons and a check box on the left, the
// rest to a panel of a button and two check boxes.
CMOMVX_Dashboard* MakeMonitorDashboard()
{
    auto* pDashboard = new CMOMVX_Dashboard;
    pDashboard->Init(nullptr);
    pDashboard->SetID(7);
    pDashboard->SetDashboardName("Monitor");
    CMOMVX_DashboardItem* pRoot = AddItem(*pDashboard, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutBorder);
    CMOMVX_DashboardItem* pLeft = AddItem(*pRoot, "CTRL_PANEL", "");
    pLeft->SetAlignment(1);
    pLeft->SetDimension(kLeftWidth);
    pLeft->SetResizable(TRUE);
    AddPlaced(*pLeft, "CTRL_BUTTON", "Start", CRect(10, 10, 150, 60));
    AddPlaced(*pLeft, "CTRL_BUTTON", "Stop", CRect(10, 70, 150, 120));
    AddPlaced(*pLeft, "CTRL_CHECKBOX", "Record", CRect(10, 130, 150, 180));
    CMOMVX_DashboardItem* pRest = AddItem(*pRoot, "CTRL_PANEL", "");
    pRest->SetAlignment(5);
    AddPlaced(*pRest, "CTRL_BUTTON", "Lap", CRect(10, 10, 150, 60));
    AddPlaced(*pRest, "CTRL_CHECKBOX", "Laps shown", CRect(10, 70, 170, 120));
    AddPlaced(*pRest, "CTRL_CHECKBOX", "Zones shown", CRect(10, 130, 170, 180));
    return pDashboard;
}

CMOMVX_DashboardItem* Child(const CMorvexObj* pParent, int nIndex)
{
    return pParent != nullptr && nIndex < pParent->GetChildCount()
               ? dynamic_cast<CMOMVX_DashboardItem*>(pParent->ChildAt(nIndex))
               : nullptr;
}

// The docked left panel of the loaded monitor dashboard.
CMOMVX_DashboardItem* LeftPanel(const CMOMVX_Dashboard* pDashboard)
{
    return pDashboard != nullptr ? Child(Child(pDashboard, 0), 0) : nullptr;
}

class DashboardSplitterTest : public DashboardChildFrameTest {
protected:
    // Drags the bar by dx with the mouse, in screen coordinates.
    static void DragBar(const CMorvexSplitter& splitter, int dx)
    {
        CRect bar;
        splitter.GetWindowRect(&bar);
        const CPoint start = bar.CenterPoint();
        CHeadlessDisplay::MoveTo(start);
        CHeadlessDisplay::PressAt(start);
        user::PumpMessagesUntilIdle();
        CHeadlessDisplay::MoveTo(CPoint(start.x + dx / 2, start.y));
        user::PumpMessagesUntilIdle();
        CHeadlessDisplay::MoveTo(CPoint(start.x + dx, start.y));
        user::PumpMessagesUntilIdle();
        CHeadlessDisplay::ReleaseAt(CPoint(start.x + dx, start.y));
        user::PumpMessagesUntilIdle();
    }
    // The sets saved with the program's own saving and loaded again, with
    // the dashboard shown let go first; the monitor theme's dashboard.
    static CMOMVX_Dashboard* SavedAndLoadedAgain(CDashboardChildFrame* pShowing)
    {
        g_pMOMVX_DashboardsSets->SaveAll(FALSE);
        if (pShowing != nullptr)
            pShowing->host.SetDashboard(nullptr);
        g_pMOMVX_DashboardsSets->Reload(FALSE);
        return MonitorTheme() != nullptr ? MonitorTheme()->GetCurrentDashboard() : nullptr;
    }
    // The monitor dashboard written into the database and read back.
    static CMOMVX_Dashboard* StoredMonitorDashboard()
    {
        AddMonitorRows();
        g_pMOMVX_DashboardsSets->Reload(FALSE);
        if (MonitorTheme() == nullptr || MonitorTheme()->GetCurrentDashboard() != nullptr)
            return nullptr;
        MonitorTheme()->InsertChild(MakeMonitorDashboard(), -1, TRUE);
        return SavedAndLoadedAgain(nullptr);
    }
};

TEST_F(DashboardSplitterTest, TheUserDragsTheSplitterAndTheNewSizeSurvivesSavingAndLoading)
{
    // Written into the database through the program's own saving.
    CMOMVX_Dashboard* pDashboard = StoredMonitorDashboard();
    ASSERT_NE(pDashboard, nullptr) << "the dashboard did not come back from the database";

    CDashboardChildFrame* pChild = OpenChild("Monitor", CRect(10, 10, 650, 330));
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->host.SetDashboard(pDashboard), 9);

    CMOMVX_DashboardItem* pLeft = LeftPanel(pDashboard);
    ASSERT_NE(pLeft, nullptr);
    auto* pSplitter = dynamic_cast<CMorvexSplitter*>(pLeft->GetSplitter());
    ASSERT_NE(pSplitter, nullptr);
    CMOMVX_DashboardItem* pLap = Child(Child(Child(pDashboard, 0), 1), 0);
    ASSERT_NE(pLap, nullptr);
    ASSERT_NE(dynamic_cast<CMorvexButton*>(pLap->GetControl()), nullptr);
    EXPECT_EQ(pLeft->GetPlacedRect().Width(), kLeftWidth);
    const int nLapBefore = pLap->GetPlacedRect().left;
    const std::string before = Shot("before");

    DragBar(*pSplitter, 90);
    EXPECT_EQ(pLeft->GetDimension(), kLeftWidth + 90);
    EXPECT_EQ(pLeft->GetPlacedRect().Width(), kLeftWidth + 90);
    EXPECT_EQ(pLap->GetPlacedRect().left, nLapBefore + 90) << "the items beside the bar moved with it";
    const std::string after = Shot("after");
    {
        const testsupport::PngPixels shotBefore(before);
        const testsupport::PngPixels shotAfter(after);
        ASSERT_TRUE(shotBefore.Ok());
        ASSERT_TRUE(shotAfter.Ok());
        // Where the bar was, the left panel's ground shows now.
        CRect bar;
        pSplitter->GetWindowRect(&bar);
        const CPoint wasBar(bar.CenterPoint().x - 90, bar.CenterPoint().y);
        EXPECT_NE(shotBefore.At(wasBar.x, wasBar.y), shotAfter.At(wasBar.x, wasBar.y));
    }

    // A second drag, taken back: the first one stays.
    DragBar(*dynamic_cast<CMorvexSplitter*>(LeftPanel(pDashboard)->GetSplitter()), -150);
    EXPECT_EQ(LeftPanel(pDashboard)->GetDimension(), kLeftWidth - 60);
    ASSERT_TRUE(pChild->host.Undo());
    EXPECT_EQ(LeftPanel(pDashboard)->GetDimension(), kLeftWidth + 90);
    EXPECT_EQ(LeftPanel(pDashboard)->GetPlacedRect().Width(), kLeftWidth + 90);
    EXPECT_NE(LeftPanel(pDashboard)->GetControl(), nullptr) << "the restored items have their controls";

    // Saved and loaded again, the monitor shows the kept size.
    pDashboard = SavedAndLoadedAgain(pChild);
    ASSERT_NE(pDashboard, nullptr);
    EXPECT_EQ(LeftPanel(pDashboard)->GetDimension(), kLeftWidth + 90);
    EXPECT_EQ(pChild->host.SetDashboard(pDashboard), 9);
    EXPECT_EQ(LeftPanel(pDashboard)->GetPlacedRect().Width(), kLeftWidth + 90);
    Shot("reloaded");
    pChild->host.SetDashboard(nullptr);
    DropShots();
}

// A style the style collection holds now: one of the item type's stored
// styles, or the type's built-in one.
bool IsLivingStyleOfType(const CMorvexObj* pStyle, int nControlTypeId)
{
    if (pStyle == nullptr || g_pMOMVX_Controls == nullptr)
        return false;
    if (pStyle == g_pMOMVX_Controls->GetBuiltInStyle(nControlTypeId))
        return true;
    const CMOMVX_Control* pType = g_pMOMVX_Controls->FindControlType(nControlTypeId);
    for (int i = 0; pType != nullptr && i < pType->GetChildCount(); ++i) {
        if (pType->ChildAt(i) == pStyle)
            return true;
    }
    return false;
}

// The configuration reloaded twice while the monitor shows its dashboard:
// the styles its items pointed at are gone, and the items are bound to the
// new ones, so the dashboard draws, saves and comes back.
TEST_F(DashboardSplitterTest, AReloadOfTheConfigurationLeavesTheShownItemsOnLivingStyles)
{
    CMOMVX_Dashboard* pDashboard = StoredMonitorDashboard();
    ASSERT_NE(pDashboard, nullptr);
    CDashboardChildFrame* pChild = OpenChild("Monitor", CRect(10, 10, 650, 330));
    ASSERT_NE(pChild, nullptr);
    ASSERT_EQ(pChild->host.SetDashboard(pDashboard), 9);
    std::vector<CMOMVX_DashboardItem*> items;
    pDashboard->CollectItems(items);
    ASSERT_EQ(items.size(), 9u);
    const CMorvexObj* pFirstStyle = items[0]->GetStyleObject();
    ASSERT_TRUE(IsLivingStyleOfType(pFirstStyle, items[0]->GetControlTypeCode()));
    ASSERT_NE(pFirstStyle, g_pMOMVX_Controls->GetBuiltInStyle(items[0]->GetControlTypeCode()))
        << "the panel's stored style, which a reload replaces";

    for (int nReload = 1; nReload <= 2; ++nReload) {
        SCOPED_TRACE(nReload);
        g_pMOMorvex->ReloadConfiguration();
        for (const CMOMVX_DashboardItem* pItem : items)
            EXPECT_TRUE(IsLivingStyleOfType(pItem->GetStyleObject(), pItem->GetControlTypeCode()))
                << pItem->GetName().str();
    }

    pChild->host.Invalidate(FALSE);
    Shot("reloaded_styles");
    // Saving writes each item's style part from its style.
    pDashboard = SavedAndLoadedAgain(pChild);
    ASSERT_NE(pDashboard, nullptr);
    EXPECT_EQ(pChild->host.SetDashboard(pDashboard), 9);
    pChild->host.SetDashboard(nullptr);
    DropShots();
}

// The control messages posted to one window, as the program's message
// loop takes them from the queue (the app's own walk runs on).
struct PostedLog {
    static inline HWND hWatched = nullptr;
    static inline std::vector<MSG> messages;
    static inline user::PreTranslateHook previous = nullptr;

    static bool Hook(MSG* pMsg)
    {
        if (pMsg->hwnd == hWatched && pMsg->message >= WM_CTRL_MESSAGES_FIRST &&
            pMsg->message <= WM_CTRL_MESSAGES_LAST)
            messages.push_back(*pMsg);
        return previous != nullptr && previous(pMsg);
    }
    static std::vector<MSG> Of(UINT message)
    {
        std::vector<MSG> out;
        for (const MSG& msg : messages) {
            if (msg.message == message)
                out.push_back(msg);
        }
        return out;
    }
};

// A monitor dashboard with a combo box of read-outs below a button: the
// user opens its list with a click and takes the first read-out, opens it
// again over the dashboard, and Down steps to the second read-out and
// closes the list in the same press.
TEST_F(DashboardChildFrameTest, TheUserOpensAComboBoxAndStepsToTheSecondItemWithDown)
{
    CMOMVX_Dashboard dashboard;
    dashboard.Init(nullptr);
    CMOMVX_DashboardItem* pRoot = AddItem(dashboard, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    AddPlaced(*pRoot, "CTRL_BUTTON", "Start", CRect(20, 20, 180, 60));
    CMOMVX_DashboardItem* pItem = AddPlaced(*pRoot, "CTRL_COMBOBOX", "", CRect(20, 80, 220, 104));
    CDashboardChildFrame* pChild = OpenChild("Monitor", CRect(10, 10, 450, 330));
    ASSERT_NE(pChild, nullptr);
    ASSERT_EQ(pChild->host.SetDashboard(&dashboard), 3);
    user::PumpMessagesUntilIdle();
    auto* pCombo = dynamic_cast<CMorvexComboBox*>(pItem->GetControl());
    ASSERT_NE(pCombo, nullptr);
    for (const char* pszName : {"Power", "Cadence", "Heart rate", "Pace", "Balance"})
        pCombo->AddItem(pszName, nullptr, 0);

    PostedLog::hWatched = pChild->host.GetSafeHwnd();
    PostedLog::messages.clear();
    PostedLog::previous = user::GetPreTranslateHook();
    user::SetPreTranslateHook(&PostedLog::Hook);
    const auto clickAt = [](POINT screen) {
        CHeadlessDisplay::ClickAt(screen);
        user::PumpMessagesUntilIdle();
    };
    const auto screenOf = [&](POINT client) {
        ::ClientToScreen(pChild->host.GetSafeHwnd(), &client);
        return client;
    };
    const CComboBoxLayoutParams& box = pCombo->GetLayoutParams();
    const POINT onBox = screenOf(POINT{box.m_nDrawLeft + box.m_nDrawWidth / 2, box.m_nDrawTop + box.m_nDrawHeight / 2});
    const auto onItem = [&](int nIndex) {
        const CComboListLayoutParams& list = pCombo->GetList()->GetLayoutParams();
        const Gdiplus::RectF& rc = pCombo->GetList()->GetItem(nIndex)->m_rcItem;
        return screenOf(POINT{list.m_nDrawLeft + static_cast<LONG>(rc.X + rc.Width / 2),
                              list.m_nDrawTop + static_cast<LONG>(rc.Y + rc.Height / 2)});
    };

    clickAt(onBox);
    ASSERT_TRUE(pCombo->IsOpen());
    clickAt(onItem(0));
    EXPECT_FALSE(pCombo->IsOpen());
    EXPECT_EQ(pCombo->GetCurrent(), 0);
    PostedLog::messages.clear();

    clickAt(onBox);
    ASSERT_TRUE(pCombo->IsOpen());
    pChild->host.Invalidate(FALSE);
    const std::string open = Shot("combo_open");
    CHeadlessDisplay::PressKey(VK_DOWN);
    user::PumpMessagesUntilIdle();
    EXPECT_FALSE(pCombo->IsOpen()) << "one press steps and closes";
    EXPECT_EQ(pCombo->GetCurrent(), 1);
    pChild->host.Invalidate(FALSE);
    const std::string closed = Shot("combo_closed");
    user::SetPreTranslateHook(PostedLog::previous);

    const std::vector<MSG> selections = PostedLog::Of(WM_CTRL_ITEM_SELECTED);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].wParam, 1u);
    EXPECT_EQ(selections[0].lParam, reinterpret_cast<LPARAM>(pCombo));
    {
        const testsupport::PngPixels shotOpen(open);
        const testsupport::PngPixels shotClosed(closed);
        ASSERT_TRUE(shotOpen.Ok());
        ASSERT_TRUE(shotClosed.Ok());
        // Dark text pixels along a row from a screen point.
        const auto darkFrom = [](const testsupport::PngPixels& shot, POINT from, int nWidth) {
            int nDark = 0;
            for (int x = from.x; x < from.x + nWidth; ++x)
                nDark += GetGValue(shot.At(x, from.y)) < 0x90 ? 1 : 0;
            return nDark;
        };
        // The list's last item lay over the dashboard below the box, and
        // is gone.
        const CComboListItem& last = *pCombo->GetList()->GetItem(4);
        const CComboListLayoutParams& list = pCombo->GetList()->GetLayoutParams();
        const POINT balance = screenOf(POINT{list.m_nDrawLeft + static_cast<LONG>(last.m_textOrigin.X),
                                             list.m_nDrawTop + static_cast<LONG>(last.m_textOrigin.Y +
                                                                                 last.m_textExtent.Height / 2)});
        EXPECT_GT(darkFrom(shotOpen, balance, static_cast<int>(last.m_textExtent.Width)), 3);
        EXPECT_EQ(darkFrom(shotClosed, balance, static_cast<int>(last.m_textExtent.Width)), 0);
        // The box shows "Cadence" now, in its text area.
        const CComboBoxLayoutParams& shown = pCombo->GetLayoutParams();
        const POINT text = screenOf(POINT{shown.m_nDrawLeft + static_cast<LONG>(shown.m_rcText.X),
                                          shown.m_nDrawTop + static_cast<LONG>(shown.m_rcText.Y +
                                                                               shown.m_rcText.Height / 2)});
        EXPECT_GT(darkFrom(shotClosed, text, static_cast<int>(shown.m_rcText.Width)), 3);
        EXPECT_STREQ(pCombo->GetList()->GetItem(pCombo->GetList()->GetCurrent())->m_strText, "Cadence");
    }
    pChild->host.SetDashboard(nullptr);
    DropShots();
}

} // namespace
