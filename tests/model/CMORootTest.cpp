/*
 * Checks the root of the model tree: its creation by type id 100, the five children its Init
 * makes, and how LoadAll and Broadcast pass through them. The registry's rows for the children are
 * rebound to test doubles, which write each call into g_log, so a test compares the log with the
 * exact order expected. The order of steps is fixed: the overrides are set before the root's Init,
 * and Init runs before LoadAll or Broadcast.
 */
#include "model/CMORoot.h"

#include "model/CMORuntimeClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Shared by the doubles of all tests. SetUp empties it, and tests empty it again after Init when
// they want to see just the calls that follow.
std::vector<std::string> g_log;

// Stands in for the root's children, which come from other parts of the
// model: records what the root asks of it, and marks itself modified while
// loading, as a real loader would.
class CRootTestChild : public CMorvexObj {
public:
    using CMorvexObj::CMorvexObj;

    void Init(CMOInitInfo* pInfo) override
    {
        // Notes whether the child already has a parent, because the root must initialise a child
        // before it inserts it. A correct entry reads "Init 3010 detached".
        g_log.push_back("Init " + std::to_string(GetTypeId()) + (GetParent() ? " attached" : " detached"));
        CMorvexObj::Init(pInfo);
    }
    void Load(int nFlags) override
    {
        g_log.push_back("Load " + std::to_string(GetTypeId()) + " " + std::to_string(nFlags));
        // Adds a node one level further down, so that clearing the modified marks after loading
        // has to reach below the root's direct children.
        InsertChild(new CMorvexObj(0, "loaded"), -1, TRUE);
        SetModified(TRUE, FALSE, TRUE);
        CMorvexObj::Load(nFlags);
    }
    void Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                   INT_PTR nValue5) override
    {
        // Logs the code with the first and last value: a call with 805 and 1 to 5 gives "Broadcast
        // 3010 805 1 5". The base class is not called, so the message stops here.
        g_log.push_back("Broadcast " + std::to_string(GetTypeId()) + " " + std::to_string(nCode) + " " +
                        std::to_string(nValue1) + " " + std::to_string(nValue5));
    }
};

// The registry creates objects without arguments, so each type id needs a class of its own with
// the id in its default constructor. CMorvexObj is named as the runtime base because
// CRootTestChild declares no runtime class.
#define ROOT_TEST_CHILD(name, id)                               \
    class name : public CRootTestChild {                        \
        DECLARE_DYNCREATE(name)                                 \
    public:                                                     \
        name() : CRootTestChild(id) {}                          \
    };                                                          \
    IMPLEMENT_DYNCREATE(name, CMorvexObj)

ROOT_TEST_CHILD(CRootTestPersonalDirectories, 3010)
ROOT_TEST_CHILD(CRootTestRaceDirectories, 3011)
ROOT_TEST_CHILD(CRootTestActivityDirectories, 3012)
ROOT_TEST_CHILD(CRootTestTables, 8000)
ROOT_TEST_CHILD(CRootTestMorvex, 1000)

class RootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture's registry must be the active one, or the overrides below would go to a
        // registry that CreateObjectByTypeId does not use.
        ASSERT_EQ(g_pMORuntimeClasses, &registry);
        ASSERT_EQ(CMorvexObj::GetTreeRoot(), nullptr);
        g_log.clear();
        registry.OverrideClass(3010, RUNTIME_CLASS(CRootTestPersonalDirectories));
        registry.OverrideClass(3011, RUNTIME_CLASS(CRootTestRaceDirectories));
        registry.OverrideClass(3012, RUNTIME_CLASS(CRootTestActivityDirectories));
        registry.OverrideClass(8000, RUNTIME_CLASS(CRootTestTables));
        registry.OverrideClass(1000, RUNTIME_CLASS(CRootTestMorvex));
    }

    // Makes the root through the registry; the caller owns it. EXPECT is used because the ASSERT
    // macros cannot stand in a function that returns a value.
    std::unique_ptr<CMORoot> MakeRoot()
    {
        CMorvexObj* pNode = CreateObjectByTypeId(100);
        auto* pRoot = dynamic_cast<CMORoot*>(pNode);
        EXPECT_NE(pRoot, nullptr);
        return std::unique_ptr<CMORoot>(pRoot);
    }

    // Asks each node separately and recurses through the children, so that a failure names the
    // node that kept its mark.
    static void ExpectNothingModified(const CMorvexObj* pNode)
    {
        EXPECT_FALSE(pNode->IsModified(FALSE)) << pNode->GetName().GetString();
        for (int i = 0; i < pNode->GetChildCount(); ++i)
            ExpectNothingModified(pNode->ChildAt(i));
    }

    // As a fixture member it outlives the roots, which are local to the test bodies.
    CMORuntimeClasses registry;
};

} // namespace

TEST_F(RootTest, ComesFromTypeId100AsTheProgramsTreeRoot)
{
    std::unique_ptr<CMORoot> pRoot = MakeRoot();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_STREQ(pRoot->GetName(), "Root");
    EXPECT_EQ(pRoot->GetTypeId(), 100);
    EXPECT_EQ(CMorvexObj::GetTreeRoot(), pRoot.get());
    {
        CMORoot second;  // at most one root: the first stays
        EXPECT_EQ(CMorvexObj::GetTreeRoot(), pRoot.get());
    }
    EXPECT_EQ(CMorvexObj::GetTreeRoot(), pRoot.get());
    // The pointer is cleared by the end of the root that holds it; the end of the second root
    // above left it alone.
    pRoot.reset();
    EXPECT_EQ(CMorvexObj::GetTreeRoot(), nullptr);
}

TEST_F(RootTest, InitCreatesTheFiveChildrenInOrderEachInitialisedFirst)
{
    std::unique_ptr<CMORoot> pRoot = MakeRoot();
    pRoot->Init();

    const struct {
        LONG nTypeId;
        const char* pszName;
    } expected[] = {
        {3010, "PersonalDirectories"}, {3011, "RaceDirectories"}, {3012, "ActivityDirectories"},
        {8000, "Tables"},              {1000, "Morvex"},
    };
    ASSERT_EQ(pRoot->GetChildCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const CMorvexObj* pChild = pRoot->ChildAt(i);
        EXPECT_EQ(pChild->GetTypeId(), expected[i].nTypeId);
        // Ties the public ChildTypeIds array to the order in which Init really creates the
        // children.
        EXPECT_EQ(pRoot->ChildAt(i)->GetTypeId(), CMORoot::ChildTypeIds[i]);
        EXPECT_STREQ(pChild->GetName(), expected[i].pszName);
        EXPECT_TRUE(pChild->IsInitialised());
        EXPECT_EQ(pChild->GetParent(), pRoot.get());
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"Init 3010 detached", "Init 3011 detached", "Init 3012 detached",
                                                "Init 8000 detached", "Init 1000 detached"}));
    EXPECT_TRUE(pRoot->IsInitialised());
    EXPECT_FALSE(pRoot->TestFlags(MOFLAG_MODIFIED));  // inserted before the root was initialised
}

TEST_F(RootTest, InitTwiceKeepsOneSetOfChildren)
{
    std::unique_ptr<CMORoot> pRoot = MakeRoot();
    pRoot->Init();
    // A second Init must not add another set, which would give 10 children.
    pRoot->Init();
    EXPECT_EQ(pRoot->GetChildCount(), 5);
}

TEST_F(RootTest, LoadAllLoadsInOrderAndLeavesNoNodeModified)
{
    std::unique_ptr<CMORoot> pRoot = MakeRoot();
    pRoot->Init();
    // Drops the five Init entries, so that the log below holds the loads alone.
    g_log.clear();
    pRoot->LoadAll();

    EXPECT_EQ(g_log, (std::vector<std::string>{"Load 3010 -1", "Load 3011 -1", "Load 3012 -1", "Load 8000 -1",
                                                "Load 1000 -1"}));
    ASSERT_EQ(pRoot->ChildAt(4)->GetChildCount(), 1);  // the loads did mark the tree
    ExpectNothingModified(pRoot.get());
    EXPECT_FALSE(pRoot->IsModified(TRUE));
}

TEST_F(RootTest, ChildrenWhoseClassIsNotBuiltAreLeftOut)
{
    // A class that creates nothing stands for one not built yet.
    registry.OverrideClass(3011, RUNTIME_CLASS(CObject));
    registry.OverrideClass(8000, RUNTIME_CLASS(CObject));
    std::unique_ptr<CMORoot> pRoot = MakeRoot();
    pRoot->Init();
    // The root skips a child it cannot create and leaves no gap: 3012 moves from index 2 to index
    // 1.
    ASSERT_EQ(pRoot->GetChildCount(), 3);
    EXPECT_EQ(pRoot->ChildAt(0)->GetTypeId(), 3010);
    EXPECT_EQ(pRoot->ChildAt(1)->GetTypeId(), 3012);
    EXPECT_EQ(pRoot->ChildAt(2)->GetTypeId(), 1000);

    g_log.clear();
    pRoot->LoadAll();
    // LoadAll goes through the children that exist, not through the fixed list of five ids.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Load 3010 -1", "Load 3012 -1", "Load 1000 -1"}));
    EXPECT_FALSE(pRoot->IsModified(TRUE));
}

TEST_F(RootTest, BroadcastReachesTheChildrenInIndexOrder)
{
    std::unique_ptr<CMORoot> pRoot = MakeRoot();
    pRoot->Init();
    g_log.clear();
    // Five different values, so that a mix-up of the first or last one would show in the log.
    pRoot->Broadcast(805, 1, 2, 3, 4, 5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Broadcast 3010 805 1 5", "Broadcast 3011 805 1 5",
                                                "Broadcast 3012 805 1 5", "Broadcast 8000 805 1 5",
                                                "Broadcast 1000 805 1 5"}));
}
