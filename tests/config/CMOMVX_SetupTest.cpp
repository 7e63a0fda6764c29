#include "config/CMOMVX_Setup.h"

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Page = std::pair<int, std::string>;

std::vector<Page> Pages(const CMorvexObj& node)
{
    std::vector<Page> pages;
    for (int i = 0; i < node.GetChildCount(); ++i)
        pages.emplace_back(node.ChildAt(i)->GetTypeId(), node.ChildAt(i)->GetName().str());
    return pages;
}

const std::vector<Page> kPagesWithoutFrames = {
    {2305, "Monitor signals"}, {2310, "Recall signals"}, {2320, "Parameters"},
    {2360, "Units"},           {2365, "Calibration"},    {2380, "Race"},
    {2400, "Analysis"},        {2405, "Languages"},      {2410, "Working mode"},
};

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override { m_setup.Init(); }

    CMORuntimeClasses m_registry;
    CMOMVX_Setup m_setup;
};

TEST_F(SetupTest, WithoutOpenFramesAllNinePagesAreBuilt)
{
    m_setup.Load(-1);   // no main frame counts as no open child frame

    EXPECT_EQ(g_pMOMVX_Setup, &m_setup);
    EXPECT_EQ(Pages(m_setup), kPagesWithoutFrames);
    const std::vector<Page> parameters = {
        {2325, "Signals view"}, {2330, "Report view"}, {2335, "AMGraph view"}, {2340, "AMXYplot view"},
        {2345, "AMStat view"},  {2350, "Polar view"},  {2355, "XYplot view"},
    };
    EXPECT_EQ(Pages(*m_setup.ChildAt(2)), parameters);
    for (int i = 0; i < m_setup.GetChildCount(); ++i) {
        if (i != 2) {
            EXPECT_EQ(m_setup.ChildAt(i)->GetChildCount(), 0) << i;
        }
    }

    // Every page is initialised and frozen, so nothing reports a change.
    const CMOID anyPage(2305, 2410 - 2305);
    CMorvexObjArray pages;
    ASSERT_EQ(m_setup.CollectMatches(&anyPage, pages, -1, FALSE), 16);
    for (INT_PTR i = 0; i < pages.GetSize(); ++i) {
        EXPECT_TRUE(pages[i]->IsInitialised()) << i;
        EXPECT_TRUE(pages[i]->TestFlags(MOFLAG_FROZEN)) << i;
        EXPECT_EQ(pages[i]->GetStyle(), 0x40) << i;
        EXPECT_EQ(pages[i]->GetImage(), 4) << i;
        EXPECT_EQ(pages[i]->GetSelectedImage(), 5) << i;
    }
    EXPECT_FALSE(m_setup.IsModified(TRUE));
}

TEST_F(SetupTest, OpenChildFramesLeaveOutLanguagesAndWorkingMode)
{
    CRecordingMainFrame frame;
    frame.childFrames = 2;
    m_setup.Load(-1);
    const std::vector<Page> expected(kPagesWithoutFrames.begin(), kPagesWithoutFrames.begin() + 7);
    EXPECT_EQ(Pages(m_setup), expected);
    EXPECT_EQ(m_setup.ChildAt(2)->GetChildCount(), 7);
    EXPECT_EQ(frame.refills, 0);
}

TEST(SetupPagesTest, PagesMadeByTypeIdAloneTakeTheirClassCaption)
{
    CMORuntimeClasses registry;
    std::unique_ptr<CMorvexObj> pPage(CreateObjectByTypeId(CMOMVX_Setup_AMStat_Parameters::TypeId));
    ASSERT_NE(pPage, nullptr);
    EXPECT_NE(dynamic_cast<CMOMVX_Setup_AMStat_Parameters*>(pPage.get()), nullptr);
    EXPECT_EQ(pPage->GetName(), "Setup_AMStat_Parameters");

    std::unique_ptr<CMorvexObj> pSetup(CreateObjectByTypeId(CMOMVX_Setup::TypeId));
    ASSERT_NE(pSetup, nullptr);
    EXPECT_EQ(pSetup->GetName(), "Setup");
    EXPECT_EQ(pSetup->GetImage(), 2);
    EXPECT_EQ(g_pMOMVX_Setup, pSetup.get());
    pSetup.reset();
    EXPECT_EQ(g_pMOMVX_Setup, nullptr);
}

} // namespace
