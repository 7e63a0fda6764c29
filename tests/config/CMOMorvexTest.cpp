#include "config/CMOMorvex.h"

#include "db/CMOTables.h"
#include "model/CMOMVX_Errors.h"
#include "config/CMOMVX_Languages.h"
#include "config/CMOMVX_Units.h"
#include "config/CMOMVX_WorkingModes.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "model/CMORoot.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingMainFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The configuration root over copies of the staged databases, in the
// order start-up builds it.
class CMOMorvexTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_errors = std::unique_ptr<CMorvexObj>(CreateObjectByTypeId(CMOMVX_Errors::kTypeId));
        ASSERT_NE(m_errors, nullptr);
        m_errors->Init();
    }
    void TearDown() override
    {
        m_root.reset();
        // The root deleted the error list with its children.
        if (g_pMOMVX_Errors == nullptr)
            (void)m_errors.release();
        m_errors.reset();
        SystemDatabasesTest::TearDown();
    }

    // The tree root with its five children, loaded, as the main tree bar builds it.
    void BuildTree()
    {
        m_root.reset(CreateObjectByTypeId(CMORoot::TypeId));
        ASSERT_NE(m_root, nullptr);
        m_root->Init();
        static_cast<CMORoot*>(m_root.get())->LoadAll();
        ASSERT_NE(g_pMOMorvex, nullptr);
    }

    static std::vector<std::string> ChildNames(const CMorvexObj* pNode)
    {
        std::vector<std::string> names;
        for (int i = 0; i < pNode->GetChildCount(); ++i)
            names.push_back(pNode->ChildAt(i)->GetName().str());
        return names;
    }

    CRecordingMainFrame m_frame;
    std::unique_ptr<CMorvexObj> m_errors;
    std::unique_ptr<CMorvexObj> m_root;
};

TEST_F(CMOMorvexTest, InitBuildsTheCollectionsInOrderAroundTheErrorList)
{
    BuildTree();
    ASSERT_EQ(g_pMOMorvex->GetChildCount(), CMOMorvex::ChildCount);
    for (int i = 0; i < CMOMorvex::ChildCount; ++i) {
        const CMorvexObj* pChild = g_pMOMorvex->ChildAt(i);
        EXPECT_EQ(pChild->GetTypeId(), CMOMorvex::ChildTypeIds[i]) << i;
        EXPECT_NE(pChild->GetStyle() & MOSTYLE_COUNTED, 0) << pChild->GetName().GetString();
    }
    EXPECT_EQ(g_pMOMorvex->ChildAt(CMOMorvex::Errors), m_errors.get());
    EXPECT_EQ(g_pMOMorvex->ChildAt(0)->GetName(), "Colors");
    EXPECT_EQ(g_pMOMorvex->ChildAt(CMOMorvex::AMStatTypes)->GetName(), "AMStat Types");
    EXPECT_EQ(g_pMOMorvex->ChildAt(CMOMorvex::ComputerRaces)->GetName(), "Computer Races");
    EXPECT_EQ(g_pMOMorvex->GetName(), "Morvex");
    EXPECT_FALSE(m_root->IsModified(TRUE));

    // The table objects sit before the configuration root, which comes
    // last: the collections found their recordsets open.
    ASSERT_NE(g_pMOTables, nullptr);
    EXPECT_EQ(m_root->IndexOfChild(g_pMOTables), m_root->GetChildCount() - 2);
    EXPECT_EQ(m_root->IndexOfChild(g_pMOMorvex), m_root->GetChildCount() - 1);

    m_root.reset();
    EXPECT_EQ(g_pMOMorvex, nullptr);
    EXPECT_EQ(g_pMOMVX_Errors, nullptr);
    EXPECT_EQ(g_pMOMVX_Units, nullptr);
    EXPECT_EQ(g_pMOTables, nullptr);
}

TEST_F(CMOMorvexTest, TheConfiguredThemesAreThereOnceTheConfigurationIsLoaded)
{
    BuildTree();
    const CMorvexObj* pThemes = g_pMOMorvex->ChildAt(CMOMorvex::ControlThemes);
    ASSERT_EQ(pThemes, g_pMOMVX_ControlThemes);
    EXPECT_EQ(pThemes->GetChildCount(), 47);
    CMOMVX_ControlTheme* pShiftRight = CMOMVX_ControlThemes::GetTheme(205);
    ASSERT_NE(pShiftRight, nullptr);
    EXPECT_EQ(pShiftRight->GetParent(), pThemes);
    EXPECT_EQ(pShiftRight->GetTypeId(), 1208);
    EXPECT_TRUE(pShiftRight->IsKindOf(RUNTIME_CLASS(CMOMVX_ControlTheme_GEN_PersonsHistory_ShiftRight)));
    EXPECT_FALSE(m_root->IsModified(TRUE));

    m_root.reset();
    EXPECT_EQ(g_pMOMVX_ControlThemes, nullptr);
    EXPECT_EQ(CMOMVX_ControlThemes::GetTheme(205), nullptr);
}

TEST_F(CMOMorvexTest, StartUpReloadsGiveTheSameTreeEachTimeAndRefillOnce)
{
    BuildTree();
    ASSERT_TRUE(CMOMVX_WorkingModes::ApplyWorkingMode(FALSE, FALSE));
    ASSERT_NE(g_pMOMVX_Languages, nullptr);
    g_pMOMVX_Languages->LoadCurrentLanguage();

    m_frame.refills = 0;
    g_pMOMorvex->ReloadConfiguration();
    EXPECT_EQ(m_frame.refills, 1);
    std::vector<std::vector<std::string>> first;
    for (int i = 0; i < g_pMOMorvex->GetChildCount(); ++i)
        first.push_back(ChildNames(g_pMOMorvex->ChildAt(i)));

    g_pMOMorvex->ReloadConfiguration();
    EXPECT_EQ(m_frame.refills, 2);
    for (int i = 0; i < g_pMOMorvex->GetChildCount(); ++i)
        EXPECT_EQ(ChildNames(g_pMOMorvex->ChildAt(i)), first[static_cast<std::size_t>(i)]) << i;

    EXPECT_EQ(ChildNames(g_pMOMorvex->ChildAt(CMOMorvex::WorkingModes)).size(), 3u);
    EXPECT_EQ(ChildNames(g_pMOMorvex->ChildAt(CMOMorvex::Units)).size(), 2u);
    EXPECT_FALSE(ChildNames(g_pMOMorvex->ChildAt(CMOMorvex::Colors)).empty());
    EXPECT_FALSE(ChildNames(g_pMOMorvex->ChildAt(CMOMorvex::WndTypes)).empty());
    EXPECT_FALSE(ChildNames(g_pMOMorvex->ChildAt(CMOMorvex::ZonesFamilies)).empty());

    // Load clears the modified marks and keeps every child.
    g_pMOMorvex->ChildAt(CMOMorvex::Units)->SetModified(TRUE, FALSE, TRUE);
    g_pMOMorvex->Load(-1);
    EXPECT_FALSE(g_pMOMorvex->IsModified(TRUE));
    EXPECT_EQ(ChildNames(g_pMOMorvex->ChildAt(CMOMorvex::Units)).size(), 2u);

    // A change of working mode reloads the mode-dependent collections and refills once.
    m_frame.refills = 0;
    g_pMOMorvex->ReloadModeDependent();
    EXPECT_EQ(m_frame.refills, 1);
    EXPECT_EQ(ChildNames(g_pMOMorvex->ChildAt(CMOMorvex::ZonesFamilies)),
              first[static_cast<std::size_t>(CMOMorvex::ZonesFamilies)]);
}

} // namespace
