// A control's event on its way to the other controls of its dashboard.

#include "config/dashboards/DashboardHelpers.h"

#include "config/dashboards/CMOControlEventSource.h"
#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "model/CMORuntimeClasses.h"
#include "tests/config/dashboards/DashboardTestControls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class CRowSource : public CMOControlEventSource {
public:
    int GetEventThemeId() const override { return theme; }
    CMorvexObj* GetEventItem() const override { return pItem; }
    int GetEventItemId() const override { return pItem != nullptr ? pItem->GetRecordId() : -1; }
    CMCSettings* GetEventSettings() const override { return nullptr; }
    int GetCurrentRow() const override { return 3; }

    int theme = 0;
    CMOMVX_DashboardItem* pItem = nullptr;
};

CTestDashboardControl* AddListening(CMorvexObj& parent, DWORD dwNotify, CMOMVX_DashboardItem** ppItem = nullptr)
{
    auto* pItem = new CMOMVX_DashboardItem;
    parent.InsertChild(pItem, -1, FALSE);
    auto* pControl = new CTestDashboardControl;
    pControl->m_dwNotify = dwNotify;
    pItem->SetControl(pControl);
    if (ppItem != nullptr)
        *ppItem = pItem;
    return pControl;
}

} // namespace

TEST(ControlEvents, TheThemesMessageReachesEveryListeningControlAndTheBlockGoesAsTheThemeSays)
{
    CMORuntimeClasses registry;
    std::unique_ptr<CMorvexObj> themes(CreateObjectByTypeId(CMOMVX_ControlThemes::TypeId));
    themes->Init();
    CMOMVX_Dashboard dashboard;
    auto* pRoot = new CMOMVX_DashboardItem;
    dashboard.InsertChild(pRoot, -1, FALSE);
    CMOMVX_DashboardItem* pChartItem = nullptr;
    CTestDashboardControl* pChart = AddListening(*pRoot, 1, &pChartItem);
    pChartItem->SetRecordId(42);
    CTestDashboardControl* pGrid = AddListening(*pRoot, 1);
    CTestDashboardControl* pDeaf = AddListening(*pRoot, 0);

    // A person's zones chart (theme 2) reports its item; its events carry
    // model objects, so the block stays.
    CRowSource source;
    source.theme = 2;
    source.pItem = pChartItem;
    void* pBlock = std::malloc(16);
    EXPECT_EQ(SendControlEvent(source, CTRL_EVENT_ITEM, &pBlock, 0), 2);
    EXPECT_NE(pBlock, nullptr);
    std::free(pBlock);
    ASSERT_EQ(pGrid->m_messages.size(), 1u);
    EXPECT_TRUE(pDeaf->m_messages.empty());
    const CMODashboardMessage& item = pGrid->m_messages[0];
    EXPECT_EQ(item.nCode, 111);
    EXPECT_EQ(item.nTarget, -1);
    EXPECT_EQ(item.nSenderTheme, 2);
    EXPECT_EQ(item.pSourceItem, pChartItem);
    EXPECT_EQ(item.pObject, pChartItem);
    EXPECT_EQ(item.nItemId, 42);
    EXPECT_EQ(pChart->m_messages.size(), 1u);   // the sender's own control hears it too

    // A session table (theme 4): the row, from the sender's item; the block is freed.
    source.theme = 4;
    pBlock = std::malloc(16);
    EXPECT_EQ(SendControlEvent(source, CTRL_EVENT_ROW, &pBlock, 0), 2);
    EXPECT_EQ(pBlock, nullptr);
    ASSERT_EQ(pGrid->m_messages.size(), 2u);
    EXPECT_EQ(pGrid->m_messages[1].nCode, 102);
    EXPECT_EQ(pGrid->m_messages[1].nIndex, 3);
    EXPECT_EQ(pGrid->m_messages[1].pSourceItem, pChartItem);
    EXPECT_EQ(pGrid->m_messages[1].nItemId, -1);

    // No configured theme: nothing sent, the block stays the caller's.
    source.theme = 150;
    pBlock = std::malloc(16);
    EXPECT_EQ(SendControlEvent(source, CTRL_EVENT_ROW, &pBlock, 0), 0);
    EXPECT_NE(pBlock, nullptr);
    std::free(pBlock);

    // An item outside a dashboard reaches nobody; the theme still frees.
    CMOMVX_DashboardItem loose;
    source.theme = 4;
    source.pItem = &loose;
    pBlock = std::malloc(16);
    EXPECT_EQ(SendControlEvent(source, CTRL_EVENT_ROW, &pBlock, 0), 0);
    EXPECT_EQ(pBlock, nullptr);
    EXPECT_EQ(SendControlEvent(source, CTRL_EVENT_ROW, nullptr, 0), 0);
    EXPECT_EQ(pGrid->m_messages.size(), 2u);
}
