#include "model/CMorvexObj.h"

#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORoot.h"
#include "model/CMORuntimeClasses.h"

#include "res/resource.h"
#include "tests/support/RecordingGridAccess.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_events;

// A node that logs what the base asks of it, keeps one member of its own
// and can be told what to answer to Save.
class CTreeTestNode : public CMorvexObj {
    DECLARE_DYNCREATE(CTreeTestNode)

public:
    explicit CTreeTestNode(int nTypeId = 5000, LPCTSTR lpszName = nullptr, WORD wStyle = 0)
        : CMorvexObj(nTypeId, lpszName, wStyle)
    {
    }
    ~CTreeTestNode() override { g_events.push_back("~" + GetName().str()); }

    void Load(int nFlags) override
    {
        g_events.push_back("Load " + GetName().str() + " " + std::to_string(nFlags));
        CMorvexObj::Load(nFlags);
    }
    int Save() override
    {
        g_events.push_back("Save " + GetName().str());
        const int nChildren = CMorvexObj::Save();
        return GetChildCount() > 0 ? nChildren : m_nSaveResult;
    }
    void Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                   INT_PTR nValue5) override
    {
        m_lastBroadcast = {nCode, nValue1, nValue2, nValue3, nValue4, nValue5};
        g_events.push_back("Broadcast " + GetName().str());
        CMorvexObj::Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    }
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override
    {
        if (auto* pNode = dynamic_cast<const CTreeTestNode*>(pSource))
            m_nValue = pNode->m_nValue;
        return CMorvexObj::CopyValues(pSource, nIgnored);
    }

    int m_nValue = 0;
    int m_nSaveResult = 0;
    std::vector<INT_PTR> m_lastBroadcast;
};
IMPLEMENT_DYNCREATE(CTreeTestNode, CMorvexObj)

// Classes that the registry hands out for the copy tests; each carries the
// type id its row is overridden with.
#define TREE_TEST_CLASS(name, id)                         \
    class name : public CTreeTestNode {                   \
        DECLARE_DYNCREATE(name)                           \
    public:                                               \
        name() : CTreeTestNode(id) {}                     \
    };                                                    \
    IMPLEMENT_DYNCREATE(name, CTreeTestNode)

TREE_TEST_CLASS(CTreeTestPerson, 3450)
TREE_TEST_CLASS(CTreeTestSession, 3650)
TREE_TEST_CLASS(CTreeTestProperty, 2197)

// Answers a CMOID_PFL_Signal by its name, as a keyed node class does.
class CTreeTestSignal : public CTreeTestNode {
    DECLARE_DYNCREATE(CTreeTestSignal)

public:
    CTreeTestSignal() : CTreeTestNode(5030) {}
    BOOL Matches(const CMOID* pId) const override
    {
        if (const auto* pKey = CMOID::As<CMOID_PFL_Signal>(pId))
            return GetName().CompareNoCase(pKey->m_strName) == 0;
        return CMorvexObj::Matches(pId);
    }
};
IMPLEMENT_DYNCREATE(CTreeTestSignal, CTreeTestNode)

// Matches a CMOID_PFL_Signal only while it has no children: shows whether
// RemoveMatching prunes below a child before it tests the child.
class CTreeTestLeafMatch : public CTreeTestNode {
    DECLARE_DYNCREATE(CTreeTestLeafMatch)

public:
    CTreeTestLeafMatch() : CTreeTestNode(5031) {}
    BOOL Matches(const CMOID* pId) const override
    {
        if (CMOID::As<CMOID_PFL_Signal>(pId))
            return GetChildCount() == 0;
        return CMorvexObj::Matches(pId);
    }
};
IMPLEMENT_DYNCREATE(CTreeTestLeafMatch, CTreeTestNode)

CTreeTestNode* Add(CMorvexObj* pParent, LPCTSTR lpszName, int nTypeId = 5000, WORD wStyle = 0)
{
    auto* pNode = new CTreeTestNode(nTypeId, lpszName, wStyle);
    pParent->InsertChild(pNode, -1, FALSE);
    return pNode;
}

template <class T>
T* AddOf(CMorvexObj* pParent, LPCTSTR lpszName)
{
    auto* pNode = new T;
    pNode->SetName(lpszName);
    pParent->InsertChild(pNode, -1, FALSE);
    return pNode;
}

std::string Names(const std::vector<const CMorvexObj*>& nodes)
{
    std::string s;
    for (const CMorvexObj* p : nodes)
        s += (s.empty() ? "" : " ") + p->GetName().str();
    return s;
}

// Every answer of the iterator, fed back as the node to continue after.
std::string Walk(const CMorvexObj& from, const CMOID* pId, int nMaxDepth)
{
    std::vector<const CMorvexObj*> seen;
    for (const CMorvexObj* p = nullptr; (p = from.NextDescendant(pId, nMaxDepth, p)) != nullptr;)
        seen.push_back(p);
    return Names(seen);
}

// root
//   A            (type 3450)
//     A1         (3451)
//       A1a      (3489)
//     A2         (5000)
//   B            (3490)
//     B1         (3449)
//   C            (3460)
class TreeWalkTest : public ::testing::Test {
protected:
    TreeWalkTest()
    {
        pA = Add(&root, "A", 3450);
        pA1 = Add(pA, "A1", 3451);
        pA1a = Add(pA1, "A1a", 3489);
        pA2 = Add(pA, "A2");
        pB = Add(&root, "B", 3490);
        pB1 = Add(pB, "B1", 3449);
        pC = Add(&root, "C", 3460);
    }

    CTreeTestNode root{5000, "root"};
    CTreeTestNode *pA, *pA1, *pA1a, *pA2, *pB, *pB1, *pC;
};

} // namespace

// --- Construction and ownership ------------------------------------------------

TEST(MorvexObjTest, NewNodeCarriesItsArgumentsAndNothingElse)
{
    CMorvexObj node(3010, "PersonalDirectories", 0x41);
    EXPECT_EQ(node.GetTypeId(), 3010);
    EXPECT_STREQ(node.GetName(), "PersonalDirectories");
    EXPECT_EQ(node.GetStyle(), 0x41);
    EXPECT_EQ(node.GetFlags(), 0u);
    EXPECT_EQ(node.GetParent(), nullptr);
    EXPECT_EQ(node.GetChildCount(), 0);
    EXPECT_EQ(node.GetPropertyCount(), 0);
    EXPECT_EQ(node.GetTreeItem(), nullptr);
    EXPECT_EQ(node.GetImage(), 0);
    EXPECT_EQ(node.GetSelectedImage(), 0);

    CMorvexObj unnamed(7, nullptr);
    EXPECT_STREQ(unnamed.GetName(), "");

    std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CMorvexObj)->CreateObject());
    EXPECT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(CMorvexObj)));
}

TEST(MorvexObjTest, DestructionTakesChildrenLastFirstEachWithItsOwnFirstThenProperties)
{
    g_events.clear();
    {
        CTreeTestNode root(5000, "root");
        CTreeTestNode* pA = Add(&root, "A");
        Add(pA, "A1");
        Add(pA, "A2");
        CTreeTestNode* pB = Add(&root, "B");
        Add(pB, "B1");
        root.AddProperty(new CTreeTestNode(2197, "p1"));
        root.AddProperty(new CTreeTestNode(2197, "p2"));
    }
    // A class's own destructor runs before the base takes the subtree down.
    EXPECT_EQ(g_events, (std::vector<std::string>{"~root", "~B1", "~B", "~A2", "~A1", "~A", "~p2", "~p1"}));
}

TEST(MorvexObjTest, DeletingAListedChildDirectlyTakesItOutOfItsParent)
{
    CTreeTestNode root(5000, "root");
    Add(&root, "A");
    CTreeTestNode* pB = Add(&root, "B");
    Add(&root, "C");
    auto* pProperty = new CTreeTestNode(2197, "p");
    root.AddProperty(pProperty);

    delete pB;
    delete pProperty;
    ASSERT_EQ(root.GetChildCount(), 2);
    EXPECT_STREQ(root.ChildAt(0)->GetName(), "A");
    EXPECT_STREQ(root.ChildAt(1)->GetName(), "C");
    EXPECT_EQ(root.GetPropertyCount(), 0);
}

TEST(MorvexObjTest, DeleteAllChildrenAnswersZeroWithoutChildrenElseMarksModified)
{
    CTreeTestNode node(5000, "node");
    node.Init();
    EXPECT_EQ(node.DeleteAllChildren(), 0);
    EXPECT_FALSE(node.IsModified(FALSE));

    Add(&node, "A");
    Add(&node, "B");
    g_events.clear();
    EXPECT_NE(node.DeleteAllChildren(), 0);
    EXPECT_EQ(node.GetChildCount(), 0);
    EXPECT_TRUE(node.IsModified(FALSE));
    EXPECT_EQ(g_events, (std::vector<std::string>{"~B", "~A"}));
}

// --- Insertion and the modified state ----------------------------------------------

TEST(MorvexObjTest, InsertChildPlacesByIndexAndRejectsOwnedOrOutOfRangeNodes)
{
    CTreeTestNode root(5000, "root");
    root.InsertChild(new CTreeTestNode(5000, "b"), -1, FALSE);
    EXPECT_EQ(root.InsertChild(new CTreeTestNode(5000, "a"), 0, FALSE), 0);
    EXPECT_EQ(root.InsertChild(new CTreeTestNode(5000, "c"), -7, FALSE), 2);
    EXPECT_EQ(root.InsertChild(new CTreeTestNode(5000, "d"), 3, FALSE), 3);

    auto stray = std::make_unique<CTreeTestNode>(5000, "stray");
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.InsertChild(stray.get(), 5, FALSE); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.InsertChild(nullptr, -1, FALSE); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.InsertChild(root.ChildAt(0), -1, FALSE); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.ChildAt(0)->InsertChild(&root, -1, FALSE); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.InsertChild(&root, -1, FALSE); }));

    std::vector<const CMorvexObj*> children;
    for (int i = 0; i < root.GetChildCount(); ++i) {
        children.push_back(root.ChildAt(i));
        EXPECT_EQ(root.ChildAt(i)->GetParent(), &root);
    }
    EXPECT_EQ(Names(children), "a b c d");
    EXPECT_EQ(stray->GetParent(), nullptr);
}

TEST(MorvexObjTest, InsertChildMarksTheSubtreeNewAndNotExpandedAndDropsTheItem)
{
    CTreeTestNode parent(5000, "parent");
    auto* pChild = new CTreeTestNode(5000, "child");
    CTreeTestNode* pGrandchild = Add(pChild, "grandchild");
    pChild->SetFlagBits(MOFLAG_EXPANDED | 0x1000, MOFLAG_EXPANDED | 0x1000, TRUE);
    pChild->SetTreeItem(reinterpret_cast<HTREEITEM>(0x10));

    parent.InsertChild(pChild, -1, FALSE);
    for (const CMorvexObj* p : {static_cast<CMorvexObj*>(pChild), static_cast<CMorvexObj*>(pGrandchild)}) {
        EXPECT_EQ(p->GetFlags() & 0xF0, MOFLAG_CHANGED | MOFLAG_NEW);
        EXPECT_TRUE(p->TestFlags(0x1000));
    }
    EXPECT_EQ(pChild->GetTreeItem(), nullptr);
}

TEST(MorvexObjTest, InsertionMarksTheParentOnlyWhenInitialisedAndNotified)
{
    CTreeTestNode top(5000, "top");
    CTreeTestNode* pMiddle = Add(&top, "middle");

    pMiddle->InsertChild(new CTreeTestNode, -1, TRUE);  // not initialised yet
    EXPECT_FALSE(pMiddle->TestFlags(MOFLAG_MODIFIED));
    EXPECT_FALSE(top.TestFlags(MOFLAG_CHILD_CHANGED));

    pMiddle->Init();
    pMiddle->InsertChild(new CTreeTestNode, -1, FALSE);
    EXPECT_FALSE(pMiddle->TestFlags(MOFLAG_MODIFIED));

    pMiddle->InsertChild(new CTreeTestNode, -1, TRUE);
    EXPECT_TRUE(pMiddle->TestFlags(MOFLAG_MODIFIED));
    EXPECT_TRUE(top.TestFlags(MOFLAG_CHILD_CHANGED));
    EXPECT_FALSE(top.TestFlags(MOFLAG_MODIFIED));
    EXPECT_FALSE(pMiddle->ChildAt(0)->TestFlags(MOFLAG_MODIFIED));  // recursive clear
}

TEST(MorvexObjTest, SetModifiedSetsAndClearsTheMarkAndFlagsAncestorsOnlyWhenSetting)
{
    CTreeTestNode top(5000, "top");
    CTreeTestNode* pNode = Add(&top, "node");
    CTreeTestNode* pChild = Add(pNode, "child");
    top.ClearFlagBits(0xFF, 0xFF, TRUE);

    pNode->SetModified(TRUE, FALSE, FALSE);
    EXPECT_FALSE(top.TestFlags(MOFLAG_CHILD_CHANGED));
    EXPECT_FALSE(pChild->TestFlags(MOFLAG_MODIFIED));

    pNode->SetModified(TRUE, TRUE, TRUE);
    EXPECT_TRUE(top.TestFlags(MOFLAG_CHILD_CHANGED));
    EXPECT_TRUE(pChild->TestFlags(MOFLAG_MODIFIED));
    EXPECT_FALSE(pNode->TestFlags(MOFLAG_CHILD_CHANGED));  // the child's mark did not propagate

    pNode->ClearFlagBits(MOFLAG_CHANGED, MOFLAG_CHANGED, TRUE);
    pNode->SetModified(FALSE, TRUE, TRUE);
    EXPECT_FALSE(pNode->TestFlags(MOFLAG_MODIFIED));
    EXPECT_FALSE(pChild->TestFlags(MOFLAG_MODIFIED));
    EXPECT_TRUE(pNode->TestFlags(MOFLAG_CHANGED));
    EXPECT_TRUE(pChild->TestFlags(MOFLAG_CHANGED));
    EXPECT_TRUE(top.TestFlags(MOFLAG_CHILD_CHANGED));  // ancestors keep their mark
    EXPECT_FALSE(top.IsModified(TRUE));
}

TEST(MorvexObjTest, FrozenNodeKeepsItsMarkAndAnswersUnmodified)
{
    CTreeTestNode node(5000, "node");
    CTreeTestNode* pChild = Add(&node, "child");
    node.SetModified(TRUE, FALSE, FALSE);
    node.SetFlagBits(MOFLAG_FROZEN, MOFLAG_FROZEN, FALSE);

    node.SetModified(FALSE, TRUE, TRUE);
    EXPECT_TRUE(node.TestFlags(MOFLAG_MODIFIED));
    EXPECT_FALSE(node.IsModified(FALSE));

    pChild->SetModified(TRUE, FALSE, TRUE);
    EXPECT_FALSE(node.IsModified(TRUE));
    EXPECT_TRUE(pChild->IsModified(FALSE));

    node.ClearFlagBits(MOFLAG_FROZEN, MOFLAG_FROZEN, FALSE);
    EXPECT_TRUE(node.IsModified(FALSE));
}

TEST(MorvexObjTest, ALoadedTreeReportsNoNodeModified)
{
    // The convention of the loaders: create, insert with notify, Init, Load;
    // the list clears the marks of its whole subtree once it is loaded.
    CTreeTestNode list(5000, "list");
    list.Init();
    for (LPCTSTR name : {"first", "second"}) {
        auto* pNode = new CTreeTestNode(3450, name);
        list.InsertChild(pNode, -1, TRUE);
        pNode->Init();
        pNode->InsertChild(new CTreeTestNode(3650, "session"), -1, TRUE);
        pNode->Load(-1);
    }
    ASSERT_TRUE(list.IsModified(TRUE));

    list.SetModified(FALSE, TRUE, TRUE);
    std::vector<const CMorvexObj*> stack{&list};
    while (!stack.empty()) {
        const CMorvexObj* p = stack.back();
        stack.pop_back();
        EXPECT_FALSE(p->IsModified(FALSE)) << p->GetName().GetString();
        for (int i = 0; i < p->GetChildCount(); ++i)
            stack.push_back(p->ChildAt(i));
    }
}

// --- Walks and searches --------------------------------------------------------

TEST_F(TreeWalkTest, NextDescendantWalksPreOrderWithinTheDepthLimit)
{
    const struct {
        int nMaxDepth;
        const char* pszExpected;
    } cases[] = {
        {-1, "A A1 A1a A2 B B1 C"},
        {-5, "A A1 A1a A2 B B1 C"},
        {0, ""},
        {1, "A B C"},
        {2, "A A1 A2 B B1 C"},
        {3, "A A1 A1a A2 B B1 C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Walk(root, nullptr, c.nMaxDepth), c.pszExpected) << c.nMaxDepth;

    // The walk stays inside the receiver's subtree.
    EXPECT_EQ(Walk(*pA, nullptr, -1), "A1 A1a A2");
    EXPECT_EQ(Walk(*pC, nullptr, -1), "");
}

TEST_F(TreeWalkTest, NextDescendantFiltersByTypeRangeAndContinuesAfterAnAnswer)
{
    const CMOID persons(3450, 39);
    EXPECT_EQ(Walk(root, &persons, -1), "A A1 A1a C");
    EXPECT_EQ(Walk(root, &persons, 2), "A A1 C");
    EXPECT_EQ(root.NextDescendant(&persons, -1, pA1), pA1a);
    EXPECT_EQ(root.NextDescendant(&persons, -1, pA2), pC);
    EXPECT_EQ(root.NextDescendant(&persons, -1, pC), nullptr);

    CTreeTestNode outsider(3450, "outsider");
    EXPECT_EQ(root.NextDescendant(&persons, -1, &outsider), nullptr);
}

TEST_F(TreeWalkTest, CountsRunTheSameWalk)
{
    pA1->SetStyleBits(0x41, 0x41, FALSE);
    pB1->SetStyleBits(0x40, 0x40, FALSE);
    pC->SetStyleBits(0x41, 0x41, FALSE);

    EXPECT_EQ(root.CountByStyle(0x40, -1), 3);
    EXPECT_EQ(root.CountByStyle(0x41, -1), 2);
    EXPECT_EQ(root.CountByStyle(0x40, 1), 1);
    EXPECT_EQ(root.CountByStyle(0x40, -1, pA1), 2);
    EXPECT_EQ(root.CountByStyle(0, -1), 7);

    EXPECT_EQ(root.CountInTypeRange(3450, 39, -1), 4);
    EXPECT_EQ(root.CountInTypeRange(3450, 39, 1), 2);
    EXPECT_EQ(root.CountInTypeRange(3450, 39, -1, pA1a), 1);
    EXPECT_EQ(root.CountInTypeRange(3450, 0, -1), 1);
    EXPECT_EQ(root.CountInTypeRange(3450, 39, 0), 0);
}

TEST_F(TreeWalkTest, FindsFirstLastAndAllMatchesInPreOrder)
{
    const CMOID persons(3450, 39);
    EXPECT_EQ(root.FindDescendant(&persons), pA);
    EXPECT_EQ(pA->FindDescendant(&persons), pA1);
    EXPECT_EQ(root.FindLastDescendant(&persons), pC);
    EXPECT_EQ(pA->FindLastDescendant(&persons), pA1a);
    EXPECT_EQ(root.FindLastDescendant(nullptr), pC);
    EXPECT_EQ(pB->FindLastDescendant(nullptr), pB1);

    const CMOID nothing(9000, 5);
    EXPECT_EQ(root.FindDescendant(&nothing), nullptr);
    EXPECT_EQ(root.FindLastDescendant(&nothing), nullptr);

    CMorvexObjArray found;
    found.Add(pB);
    EXPECT_EQ(root.CollectMatches(&persons, found, 0, FALSE), 4);
    EXPECT_EQ(found[0], pA);
    EXPECT_EQ(found[1], pA1);
    EXPECT_EQ(found[2], pA1a);
    EXPECT_EQ(found[3], pC);
    EXPECT_EQ(pB->CollectMatches(nullptr, found, 0, TRUE), 5);
    EXPECT_EQ(found[4], pB1);
}

TEST_F(TreeWalkTest, FindAncestorLooksAboveTheNodeOnly)
{
    EXPECT_EQ(pA1a->FindAncestor(), pA1);
    EXPECT_EQ(root.FindAncestor(), nullptr);
    const CMOID persons(3450, 39);
    EXPECT_EQ(pA1->FindAncestor(&persons), pA);  // not A1 itself
    const CMOID roots(5000, 0);
    EXPECT_EQ(pA1a->FindAncestor(&roots), &root);

    auto* pSignal = AddOf<CTreeTestSignal>(pA1a, "Force");
    EXPECT_EQ(pSignal->FindAncestorByClass(RUNTIME_CLASS(CTreeTestNode)), pA1a);
    EXPECT_EQ(pSignal->FindAncestorByClass(RUNTIME_CLASS(CMorvexObj)), nullptr);  // exact class only
}

TEST_F(TreeWalkTest, PreOrderIndicesAndTheirInverse)
{
    EXPECT_EQ(root.PreOrderIndexOf(&root), 0);
    EXPECT_EQ(root.PreOrderIndexOf(pA1), 2);
    EXPECT_EQ(root.PreOrderIndexOf(pC), 7);
    EXPECT_EQ(pA->PreOrderIndexOf(pA2), 3);
    EXPECT_EQ(pA->PreOrderIndexOf(pB1), -1);
    EXPECT_EQ(root.PreOrderIndexOf(nullptr), -1);
    EXPECT_EQ(pA1a->PreOrderIndexIn(&root), 3);
    EXPECT_EQ(pA1a->PreOrderIndexIn(nullptr), -1);

    const CMorvexObj* order[] = {&root, pA, pA1, pA1a, pA2, pB, pB1, pC};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(root.ObjectAtPreOrderIndex(i), order[i]) << i;
    EXPECT_EQ(root.ObjectAtPreOrderIndex(8), nullptr);
    EXPECT_EQ(root.ObjectAtPreOrderIndex(-1), nullptr);
}

TEST_F(TreeWalkTest, SiblingsIndicesAndTypeRangeSteps)
{
    EXPECT_EQ(pB->PrevSibling(), pA);
    EXPECT_EQ(pB->NextSibling(), pC);
    EXPECT_EQ(pA->PrevSibling(), nullptr);
    EXPECT_EQ(pC->NextSibling(), nullptr);
    EXPECT_EQ(root.NextSibling(), nullptr);

    EXPECT_EQ(root.IndexOfChild(pC), 2);
    EXPECT_EQ(root.IndexOfChild(pA1), -1);
    EXPECT_EQ(root.ChildAt(3), nullptr);
    EXPECT_EQ(root.ChildAt(-1), nullptr);

    int nPosition = 0;
    EXPECT_EQ(root.NextChildInTypeRange(3450, 39, nPosition), pA);
    EXPECT_EQ(nPosition, 1);
    EXPECT_EQ(root.NextChildInTypeRange(3450, 39, nPosition), pC);  // B examined and passed
    EXPECT_EQ(nPosition, 3);
    EXPECT_EQ(root.NextChildInTypeRange(3450, 39, nPosition), nullptr);
    nPosition = -1;
    EXPECT_EQ(root.NextChildInTypeRange(3450, 39, nPosition), nullptr);
}

TEST_F(TreeWalkTest, FindByTreeItemIgnoresNodesThatAreNotShown)
{
    const auto hItem = reinterpret_cast<HTREEITEM>(0x20);
    pB1->SetTreeItem(hItem);
    EXPECT_EQ(root.FindByTreeItem(hItem), pB1);
    EXPECT_EQ(root.FindByTreeItem(nullptr), nullptr);

    EXPECT_FALSE(root.RemoveChildByTreeItem(nullptr));
    EXPECT_EQ(root.CountByStyle(0, -1), 7);
    EXPECT_TRUE(root.RemoveChildByTreeItem(hItem));
    EXPECT_EQ(pB->GetChildCount(), 0);
}

TEST(MorvexObjTest, MatchesTheBaseRule)
{
    CMorvexObj node(3439);
    EXPECT_TRUE(node.Matches(nullptr));
    EXPECT_TRUE(node.Matches(std::make_unique<CMOID>(3400, 39).get()));
    EXPECT_FALSE(node.Matches(std::make_unique<CMOID>(3400, 38).get()));
    EXPECT_FALSE(node.Matches(std::make_unique<CMOID>(3440, 0).get()));

    // An identifier of a subclass names keys this class cannot test, even
    // when its (zero) type range would fit.
    CMorvexObj zero(0);
    EXPECT_TRUE(zero.Matches(std::make_unique<CMOID>().get()));
    EXPECT_FALSE(zero.Matches(std::make_unique<CMOID_PFL_Signal>("Force").get()));
    EXPECT_FALSE(node.Matches(std::make_unique<CMOID_MVX_Unit>(-1, "kg").get()));
}

TEST(MorvexObjTest, KeyedIdentifierFindsOnlyItsClass)
{
    CTreeTestNode session(3650, "session");
    Add(&session, "Force");
    auto* pSignal = AddOf<CTreeTestSignal>(&session, "Force");
    const CMOID_PFL_Signal key("force");
    EXPECT_EQ(session.FindDescendant(&key), pSignal);
}

// --- Removal and replacement -----------------------------------------------------

TEST(MorvexObjTest, RemoveMatchingPrunesBelowAChildBeforeTestingIt)
{
    CTreeTestNode root(5000, "root");
    auto* pBranch = AddOf<CTreeTestLeafMatch>(&root, "branch");
    AddOf<CTreeTestSignal>(pBranch, "x");  // matches: removed first, so the branch becomes a leaf
    auto* pKept = AddOf<CTreeTestLeafMatch>(&root, "kept");
    Add(pKept, "plain");                    // never matches, so kept stays
    auto* pDoomed = AddOf<CTreeTestSignal>(&root, "x");
    Add(pDoomed, "below");                  // goes with its matching parent

    g_events.clear();
    root.RemoveMatching(std::make_unique<CMOID_PFL_Signal>("x").get(), FALSE);
    ASSERT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(root.ChildAt(0), pKept);
    EXPECT_EQ(pKept->GetChildCount(), 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"~x", "~below", "~x", "~branch"}));
    EXPECT_FALSE(root.IsModified(FALSE));

    root.Init();
    root.RemoveMatching(std::make_unique<CMOID>(9999, 0).get(), TRUE);
    EXPECT_TRUE(root.IsModified(FALSE));  // marked even though nothing matched
}

TEST(MorvexObjTest, RemoveAllChildrenAndRemoveChildAt)
{
    CTreeTestNode root(5000, "root");
    Add(&root, "A");
    Add(Add(&root, "B"), "B1");
    Add(&root, "C");

    EXPECT_TRUE(ThrowsInvalidArg([&] { root.RemoveChildAt(3, TRUE); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.RemoveChildAt(-1, TRUE); }));
    EXPECT_EQ(root.GetChildCount(), 3);
    EXPECT_FALSE(root.TestFlags(MOFLAG_MODIFIED));

    g_events.clear();
    root.RemoveChildAt(1, TRUE);
    EXPECT_EQ(g_events, (std::vector<std::string>{"~B", "~B1"}));
    EXPECT_TRUE(root.TestFlags(MOFLAG_MODIFIED));

    g_events.clear();
    root.RemoveAllChildren(FALSE);
    EXPECT_EQ(g_events, (std::vector<std::string>{"~C", "~A"}));
    EXPECT_EQ(root.GetChildCount(), 0);
}

TEST(MorvexObjTest, MoveChildReordersAndRejectsBadIndices)
{
    CTreeTestNode root(5000, "root");
    for (LPCTSTR name : {"a", "b", "c", "d"})
        Add(&root, name);
    root.MoveChild(0, 2, FALSE);
    root.MoveChild(3, 0, FALSE);
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.MoveChild(0, 4, TRUE); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { root.MoveChild(4, 0, TRUE); }));
    std::vector<const CMorvexObj*> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(root.ChildAt(i));
    EXPECT_EQ(Names(order), "d b c a");
    EXPECT_FALSE(root.TestFlags(MOFLAG_MODIFIED));
    root.MoveChild(1, 1, TRUE);
    EXPECT_TRUE(root.TestFlags(MOFLAG_MODIFIED));
}

TEST(MorvexObjTest, DetachAndDeleteSelfWorkOnTheGivenNodesOwnParent)
{
    CTreeTestNode root(5000, "root");
    CTreeTestNode* pA = Add(&root, "A");
    CTreeTestNode* pB = Add(&root, "B");
    CTreeTestNode loose(5000, "loose");

    EXPECT_FALSE(loose.DetachFromParent(&loose, TRUE));
    EXPECT_FALSE(root.DeleteSelf(&loose, TRUE));
    EXPECT_FALSE(root.DeleteSelf(nullptr, TRUE));

    // The receiver plays no part: any node can detach another.
    std::unique_ptr<CMorvexObj> pDetached(pA);
    EXPECT_TRUE(loose.DetachFromParent(pA, TRUE));
    EXPECT_EQ(pA->GetParent(), nullptr);
    EXPECT_EQ(root.GetChildCount(), 1);
    EXPECT_TRUE(root.TestFlags(MOFLAG_MODIFIED));
    root.SetModified(FALSE, FALSE, FALSE);

    Add(pB, "B1");
    g_events.clear();
    EXPECT_TRUE(pB->DeleteSelf(pB, FALSE));  // a node may delete itself
    EXPECT_EQ(g_events, (std::vector<std::string>{"~B", "~B1"}));
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_FALSE(root.TestFlags(MOFLAG_MODIFIED));
}

TEST(MorvexObjTest, ReplaceChildAtHandsOverTheItemAndDestroysTheOldChild)
{
    CTreeTestNode parent(5000, "parent");
    CTreeTestNode* pOld = Add(&parent, "old");
    const auto hItem = reinterpret_cast<HTREEITEM>(0x30);
    pOld->SetTreeItem(hItem);

    auto* pNew = new CTreeTestNode(5000, "new");
    Add(pNew, "new child")->SetFlagBits(MOFLAG_EXPANDED, MOFLAG_EXPANDED, FALSE);
    EXPECT_TRUE(ThrowsInvalidArg([&] { parent.ReplaceChildAt(pNew, 1, TRUE); }));
    EXPECT_EQ(parent.ChildAt(0), pOld);

    g_events.clear();
    EXPECT_EQ(parent.ReplaceChild(pOld, pNew, TRUE), 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"~old"}));
    EXPECT_EQ(parent.ChildAt(0), pNew);
    EXPECT_EQ(pNew->GetParent(), &parent);
    EXPECT_EQ(pNew->GetTreeItem(), hItem);
    // Not in the program's tree: the new node counts as not shown yet.
    EXPECT_EQ(pNew->GetFlags() & 0xF0, MOFLAG_CHANGED | MOFLAG_NEW);
    EXPECT_EQ(pNew->ChildAt(0)->GetFlags() & 0xF0, MOFLAG_CHANGED | MOFLAG_NEW);
    EXPECT_TRUE(parent.TestFlags(MOFLAG_MODIFIED));

    // An old node that is not a child: nothing changes, the caller keeps the new one.
    CTreeTestNode stray(5000, "stray");
    auto pRejected = std::make_unique<CTreeTestNode>(5000, "rejected");
    EXPECT_TRUE(ThrowsInvalidArg([&] { parent.ReplaceChild(&stray, pRejected.get(), FALSE); }));
    EXPECT_EQ(pRejected->GetParent(), nullptr);
    EXPECT_EQ(parent.ChildAt(0), pNew);
}

namespace {

class CRecordingItemObserver : public CMOTreeItemObserver {
public:
    void OnTreeItemReassigned(HTREEITEM hItem, CMorvexObj* pNode) override { calls.emplace_back(hItem, pNode); }
    std::vector<std::pair<HTREEITEM, CMorvexObj*>> calls;
};

} // namespace

TEST(MorvexObjTest, ReplacingAShownChildOfTheProgramTreeKeepsItShown)
{
    CMORoot root;  // becomes the program's tree root
    ASSERT_EQ(CMorvexObj::GetTreeRoot(), &root);
    CRecordingItemObserver observer;
    CMorvexObj::SetTreeItemObserver(&observer);

    CTreeTestNode* pList = Add(&root, "list");
    CTreeTestNode* pShown = Add(pList, "shown");
    CTreeTestNode* pUnshown = Add(pList, "unshown");
    const auto hShown = reinterpret_cast<HTREEITEM>(0x40);
    pShown->SetTreeItem(hShown);
    pShown->ClearFlagBits(MOFLAG_NEW, MOFLAG_NEW, FALSE);  // as a tree fill leaves it
    pUnshown->SetTreeItem(reinterpret_cast<HTREEITEM>(0x41));

    auto* pNew = new CTreeTestNode(5000, "new");
    CTreeTestNode* pNewChild = Add(pNew, "new child");
    pList->ReplaceChildAt(pNew, 0, FALSE);
    EXPECT_EQ(pNew->GetTreeItem(), hShown);
    EXPECT_FALSE(pNew->TestFlags(MOFLAG_NEW));
    EXPECT_TRUE(pNewChild->TestFlags(MOFLAG_NEW));  // the new node only
    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_EQ(observer.calls[0].first, hShown);
    EXPECT_EQ(observer.calls[0].second, pNew);

    auto* pSecond = new CTreeTestNode(5000, "second");
    pList->ReplaceChildAt(pSecond, 1, FALSE);  // the old child was still new: not shown
    EXPECT_TRUE(pSecond->TestFlags(MOFLAG_NEW));
    EXPECT_EQ(observer.calls.size(), 1u);

    CMorvexObj::SetTreeItemObserver(nullptr);
}

// --- Calls passed down the tree ---------------------------------------------------

TEST(MorvexObjTest, LoadBroadcastAndSaveVisitChildrenInOrder)
{
    CTreeTestNode root(5000, "root");
    CTreeTestNode* pA = Add(&root, "A");
    Add(pA, "A1")->m_nSaveResult = 7;
    Add(&root, "B")->m_nSaveResult = 3;

    g_events.clear();
    root.Load(-1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Load root -1", "Load A -1", "Load A1 -1", "Load B -1"}));

    g_events.clear();
    EXPECT_EQ(root.Save(), 3);  // the last child's answer
    EXPECT_EQ(g_events, (std::vector<std::string>{"Save root", "Save A", "Save A1", "Save B"}));

    g_events.clear();
    pA->SetStyleBits(MOSTYLE_NOSAVE, MOSTYLE_NOSAVE, FALSE);
    EXPECT_EQ(pA->Save(), 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Save A"}));  // its children are not asked

    // Values are pointer-sized: an address above 4 GiB arrives whole.
    const INT_PTR nBig = static_cast<INT_PTR>(0x123456789ABCLL);
    g_events.clear();
    root.Broadcast(15, 0, nBig, -1, 4, 5);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Broadcast root", "Broadcast A", "Broadcast A1", "Broadcast B"}));
    EXPECT_EQ(static_cast<CTreeTestNode*>(pA->ChildAt(0))->m_lastBroadcast,
              (std::vector<INT_PTR>{15, 0, nBig, -1, 4, 5}));
}

TEST(MorvexObjTest, RefreshWithNotifySetsTheGivenStateOnTheSubtree)
{
    CTreeTestNode root(5000, "root");
    CTreeTestNode* pA = Add(&root, "A");
    CTreeTestNode* pA1 = Add(pA, "A1");
    root.Refresh(0, TRUE, FALSE);
    EXPECT_FALSE(root.IsModified(TRUE));
    root.Refresh(0, TRUE, TRUE);
    EXPECT_TRUE(pA1->TestFlags(MOFLAG_MODIFIED));
    EXPECT_TRUE(root.TestFlags(MOFLAG_MODIFIED));
    pA->Refresh(0, FALSE, TRUE);
    EXPECT_FALSE(pA->IsModified(TRUE));
    EXPECT_TRUE(root.TestFlags(MOFLAG_MODIFIED));
}

TEST(MorvexObjTest, StyleAndFlagBitsAnswerTheFormerMaskedBitsOfTheSubtree)
{
    CTreeTestNode root(5000, "root", 0x01);
    CTreeTestNode* pChild = Add(&root, "child", 5000, 0x02);

    EXPECT_EQ(root.SetStyleBits(0x04, 0x0F, FALSE), 0x01);
    EXPECT_EQ(root.GetStyle(), 0x04);  // the mask clears what is not given
    EXPECT_EQ(root.SetStyleBits(0x10, 0x10, TRUE), 0x00);
    EXPECT_EQ(root.ClearStyleBits(0x10, 0xFF, TRUE), 0x16);  // 0x14 | 0x12
    EXPECT_EQ(root.GetStyle(), 0x04);
    EXPECT_EQ(pChild->GetStyle(), 0x02);

    root.ClearFlagBits(0xFF, 0xFF, TRUE);
    EXPECT_EQ(root.SetFlagBits(0x1100, 0x1100, TRUE), 0u);
    EXPECT_EQ(pChild->GetFlags(), 0x1100u);
    EXPECT_EQ(root.ClearFlagBits(0x0100, 0x1000, TRUE), 0x1000u);
    EXPECT_EQ(root.GetFlags(), 0x1000u);
    EXPECT_TRUE(root.TestFlags(0x1001));
    EXPECT_FALSE(root.TestFlags(0x0101));
}

// --- Copying and properties -----------------------------------------------------

namespace {

// Reads the fields of property objects the way the property classes do; here
// the test node stands in and keeps them in its name and value.
class CFakePropertyAccess : public CMOPropertyAccess {
public:
    CString GetKey(const CMorvexObj& property) const override { return property.GetName(); }
    int GetCategoryMask(const CMorvexObj& property) const override
    {
        return static_cast<const CTreeTestNode&>(property).m_nValue & 0xFF;
    }
    int GetShown(const CMorvexObj& property) const override
    {
        return (static_cast<const CTreeTestNode&>(property).m_nValue >> 8) & 1;
    }
    int GetSelected2(const CMorvexObj& property) const override
    {
        return (static_cast<const CTreeTestNode&>(property).m_nValue >> 9) & 1;
    }
    void Bind(CMorvexObj& property, int nFlags, int nIndex, void* pValue,
              const PropertyDescriptor& descriptor) override
    {
        binds.push_back(descriptor.Name + std::string(" ") + std::to_string(nFlags) + " " + std::to_string(nIndex) +
                        (pValue != nullptr ? " value" : " none"));
    }
    std::vector<std::string> binds;
};

CTreeTestNode* MakeProperty(LPCTSTR lpszKey, int nCategory, BOOL bShown, BOOL bSelected2)
{
    auto* pProperty = new CTreeTestProperty;
    pProperty->SetName(lpszKey);
    pProperty->m_nValue = nCategory | (bShown ? 0x100 : 0) | (bSelected2 ? 0x200 : 0);
    return pProperty;
}

class CTreeTestOwner : public CTreeTestNode {
public:
    CTreeTestOwner() : CTreeTestNode(5000, "owner") {}
    int PropertyDescriptorCount() const override { return 2; }
    const PropertyDescriptor* PropertyDescriptorAt(int nIndex) const override
    {
        static const PropertyDescriptor rows[] = {
            {"CATEGORY_NONE", 14100, 2197, 0, "", 14100, 255, 1, 0},
            {"Everything", IDS_ALL, 2197, 0, "x", 14100, 1, 1, 1},
        };
        return nIndex >= 0 && nIndex < 2 ? &rows[nIndex] : nullptr;
    }
    void* PropertyValuePointer(int nIndex) override { return nIndex == 1 ? &m_nValue : nullptr; }
};

class TreeCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(g_pMORuntimeClasses, &registry);
        registry.OverrideClass(3450, RUNTIME_CLASS(CTreeTestPerson));
        registry.OverrideClass(3650, RUNTIME_CLASS(CTreeTestSession));
        registry.OverrideClass(2197, RUNTIME_CLASS(CTreeTestProperty));
        CMorvexObj::SetPropertyAccess(&access);
    }
    void TearDown() override { CMorvexObj::SetPropertyAccess(nullptr); }

    CMORuntimeClasses registry;
    CFakePropertyAccess access;
};

} // namespace

TEST_F(TreeCopyTest, CopyFromRecreatesChildrenByTypeIdWithOrWithoutProperties)
{
    CTreeTestPerson source;
    source.SetName("person");
    source.m_nValue = 11;
    source.SetImages(3, 4);
    source.SetTreeItem(reinterpret_cast<HTREEITEM>(0x50));
    source.AddProperty(MakeProperty("own", 1, TRUE, FALSE));
    auto* pSession = new CTreeTestNode(3650, "session");  // its class is not the one its id makes
    pSession->m_nValue = 22;
    pSession->AddProperty(MakeProperty("key", 1, TRUE, FALSE));
    source.InsertChild(pSession, -1, FALSE);
    pSession->InsertChild(new CTreeTestNode(3450, "nested"), -1, FALSE);

    CTreeTestPerson copy;
    copy.Init();
    Add(&copy, "old child");
    copy.CopyFrom(&source, TRUE, FALSE);
    EXPECT_STREQ(copy.GetName(), "person");
    EXPECT_EQ(copy.m_nValue, 11);
    EXPECT_EQ(copy.GetSelectedImage(), 4);
    EXPECT_EQ(copy.GetTreeItem(), reinterpret_cast<HTREEITEM>(0x50));
    EXPECT_EQ(copy.GetPropertyCount(), 0);
    ASSERT_EQ(copy.GetChildCount(), 1);
    const CMorvexObj* pCopied = copy.ChildAt(0);
    EXPECT_EQ(pCopied->GetRuntimeClass(), RUNTIME_CLASS(CTreeTestSession));
    EXPECT_EQ(static_cast<const CTreeTestNode*>(pCopied)->m_nValue, 22);
    EXPECT_EQ(pCopied->GetPropertyCount(), 0);
    ASSERT_EQ(pCopied->GetChildCount(), 1);
    EXPECT_STREQ(pCopied->ChildAt(0)->GetName(), "nested");

    copy.CopyFrom(&source, TRUE, TRUE);
    ASSERT_EQ(copy.GetPropertyCount(), 1);
    EXPECT_EQ(copy.PropertyAt(0)->GetParent(), &copy);
    ASSERT_EQ(copy.ChildAt(0)->GetPropertyCount(), 1);
    EXPECT_STREQ(copy.ChildAt(0)->PropertyAt(0)->GetName(), "key");

    CTreeTestPerson valuesOnly;
    Add(&valuesOnly, "kept");
    valuesOnly.CopyFrom(&source, FALSE, TRUE);
    EXPECT_EQ(valuesOnly.m_nValue, 11);
    ASSERT_EQ(valuesOnly.GetChildCount(), 1);
    EXPECT_STREQ(valuesOnly.ChildAt(0)->GetName(), "kept");
    EXPECT_EQ(valuesOnly.GetPropertyCount(), 0);
}

TEST_F(TreeCopyTest, CopyChildrenFromRefusesASourceOnItsOwnPath)
{
    CTreeTestPerson node;
    CTreeTestNode* pChild = Add(&node, "child", 3650);
    Add(pChild, "grandchild", 3650);
    EXPECT_EQ(node.CopyChildrenFrom(pChild, TRUE), 0);
    EXPECT_EQ(node.CopyChildrenFrom(&node, TRUE), 0);
    EXPECT_EQ(pChild->ChildAt(0)->CopyChildrenFrom(&node, TRUE), 0);
    ASSERT_EQ(node.GetChildCount(), 1);
    EXPECT_EQ(node.ChildAt(0), pChild);
    EXPECT_EQ(pChild->GetChildCount(), 1);

    // A source whose ids create nothing yields no copies, and no failure.
    CTreeTestNode source(5000, "source");
    Add(&source, "unregistered", 4);
    Add(&source, "session", 3650);
    CTreeTestPerson target;
    EXPECT_EQ(target.CopyChildrenFrom(&source, TRUE), 1);
    ASSERT_EQ(target.GetChildCount(), 1);
    EXPECT_STREQ(target.ChildAt(0)->GetName(), "session");
}

TEST_F(TreeCopyTest, PropertyListCountsAndFindsThroughThePropertyFields)
{
    CTreeTestNode owner(5000, "owner");
    owner.AddProperty(MakeProperty("Color", 0x01, TRUE, FALSE));
    owner.AddProperty(MakeProperty("Font", 0x02, FALSE, TRUE));
    owner.AddProperty(MakeProperty("Rect", 0x03, TRUE, TRUE));
    EXPECT_EQ(owner.GetPropertyCount(), 3);
    EXPECT_EQ(owner.GetChildCount(), 0);
    EXPECT_EQ(owner.PropertyAt(1)->GetParent(), &owner);
    EXPECT_EQ(owner.PropertyAt(3), nullptr);
    EXPECT_EQ(owner.PropertyAt(-1), nullptr);
    EXPECT_TRUE(ThrowsInvalidArg([&] { owner.AddProperty(owner.PropertyAt(0)); }));

    const struct {
        DWORD dwMask;
        int nKind;
        int nExpected;
    } cases[] = {
        {0xFF, 255, 3}, {0x01, 255, 2}, {0x02, 1, 1}, {0x02, 2, 2}, {0x01, 2, 1}, {0x04, 255, 0}, {0xFF, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(owner.CountProperties(c.dwMask, c.nKind), c.nExpected) << c.dwMask << " " << c.nKind;

    EXPECT_EQ(owner.FindProperty("font"), owner.PropertyAt(1));
    EXPECT_EQ(owner.FindProperty("Size"), nullptr);

    CMorvexObj::SetPropertyAccess(nullptr);
    EXPECT_EQ(owner.CountProperties(0xFF, 255), 0);
    EXPECT_EQ(owner.FindProperty("Font"), nullptr);

    g_events.clear();
    owner.DeleteProperties();
    EXPECT_EQ(owner.GetPropertyCount(), 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"~Rect", "~Font", "~Color"}));
}

TEST_F(TreeCopyTest, CreatePropertiesMakesOneBoundObjectPerDescriptor)
{
    CTreeTestOwner owner;
    owner.AddProperty(MakeProperty("stale", 1, TRUE, FALSE));
    owner.Load(-1);  // Load ends with CreateProperties

    ASSERT_EQ(owner.GetPropertyCount(), 2);
    EXPECT_STREQ(owner.PropertyAt(0)->GetName(), "");  // caption not in the string table
    EXPECT_STREQ(owner.PropertyAt(1)->GetName(), "All");
    EXPECT_EQ(owner.PropertyAt(1)->GetRuntimeClass(), RUNTIME_CLASS(CTreeTestProperty));
    EXPECT_EQ(owner.PropertyAt(1)->GetParent(), &owner);
    EXPECT_EQ(access.binds, (std::vector<std::string>{"CATEGORY_NONE -1 0 none", "Everything -1 1 value"}));
}

// --- Property grid and tree views -------------------------------------------------

namespace {

class CGridItemProperty : public CTreeTestNode {
public:
    CGridItemProperty(LPCTSTR lpszKey, int nFields) : CTreeTestNode(2197, lpszKey) { m_nValue = nFields; }
    int CreateGridItem(CMFCPropertyGridCtrl* pGrid) override
    {
        g_events.push_back("item " + GetName().str());
        return 1;
    }
};

// Stands for a grid the base never looks into.
CMFCPropertyGridCtrl* AnyGrid()
{
    static int grid;
    return reinterpret_cast<CMFCPropertyGridCtrl*>(&grid);
}

} // namespace

TEST_F(TreeCopyTest, PropertyGridRowsGoThroughTheGridAccess)
{
    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);

    CMorvexObj person(3450, "person");
    EXPECT_TRUE(person.FillPropertyGrid(AnyGrid()));
    CMorvexObj unregistered(4, "x");
    EXPECT_TRUE(unregistered.FillPropertyGrid(AnyGrid()));
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"group Morvex object: CMOAFL_Person",
                                                     "group Morvex object: CMorvexObj"}));

    CTreeTestNode owner(5000, "owner");
    owner.AddProperty(new CGridItemProperty("shown", 0x101));
    owner.AddProperty(new CGridItemProperty("hidden", 0x001));
    owner.AddProperty(new CGridItemProperty("other category", 0x102));
    owner.AddProperty(new CGridItemProperty("also shown", 0x1FF));
    grid.calls.clear();
    g_events.clear();
    owner.FillPropertyValues(AnyGrid(), 0x01, TRUE);
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"lock", "clear", "expand", "unlock"}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"item shown", "item also shown"}));

    CMorvexObj::SetPropertyGridAccess(nullptr);
    EXPECT_TRUE(person.FillPropertyGrid(AnyGrid()));
}

namespace {

// A tree-view control that keeps its items as records.
class CRecordingTree : public CMOTreeControl {
public:
    struct Item {
        std::string text;
        int nImage, nSelectedImage;
        HTREEITEM hParent;
        DWORD_PTR dwData = 0;
        bool bBold = false;
        bool bExpanded = false;
    };

    void SetRedraw(BOOL bRedraw) override
    {
        log.push_back(bRedraw ? "unlock" : "lock");
    }
    HTREEITEM InsertItem(LPCTSTR lpszText, int nImage, int nSelectedImage, HTREEITEM hParent,
                         HTREEITEM hInsertAfter) override
    {
        EXPECT_EQ(hInsertAfter, ItemLast);
        items.push_back({lpszText, nImage, nSelectedImage, hParent});
        return Handle(items.size() - 1);
    }
    void SetItemData(HTREEITEM hItem, DWORD_PTR dwData) override { At(hItem).dwData = dwData; }
    void SetItemBold(HTREEITEM hItem, BOOL bBold) override { At(hItem).bBold = bBold; }
    void ExpandItem(HTREEITEM hItem) override { At(hItem).bExpanded = true; }
    void CollapseItem(HTREEITEM hItem) override
    {
        log.push_back("collapse " + At(hItem).text);
        At(hItem).bExpanded = false;
    }
    HTREEITEM GetRootItem() const override { return items.empty() ? nullptr : Handle(0); }
    void SelectItem(HTREEITEM hItem) override { log.push_back(hItem ? "select " + At(hItem).text : "select none"); }
    void DeleteAllItems() override
    {
        log.push_back("delete all");
        items.clear();
    }

    static HTREEITEM Handle(std::size_t i) { return reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(i + 1) * 8); }
    Item& At(HTREEITEM h) { return items.at(reinterpret_cast<ULONG_PTR>(h) / 8 - 1); }
    const Item& At(HTREEITEM h) const { return items.at(reinterpret_cast<ULONG_PTR>(h) / 8 - 1); }

    std::vector<Item> items;
    std::vector<std::string> log;
};

} // namespace

TEST(MorvexObjTreeViewTest, FillSkipsHiddenSubtreesAndShowsStyleAndState)
{
    CTreeTestNode top(5000, "top", MOSTYLE_BOLD);
    top.SetImages(5, 6);
    CTreeTestNode* pHidden = Add(&top, "hidden", 5000, MOSTYLE_NOTREE);
    Add(pHidden, "below hidden");
    CTreeTestNode* pOpen = Add(&top, "open");
    CTreeTestNode* pLeaf = Add(pOpen, "leaf");
    pOpen->SetFlagBits(MOFLAG_EXPANDED, MOFLAG_EXPANDED, FALSE);

    CRecordingTree tree;
    top.FillTreeItems(tree, &top, CMOTreeControl::ItemRoot, CMOTreeControl::ItemLast, FALSE);
    ASSERT_EQ(tree.items.size(), 3u);
    EXPECT_EQ(tree.log, (std::vector<std::string>{"lock", "unlock"}));  // one lock for the whole fill

    const auto& item0 = tree.items[0];
    EXPECT_EQ(item0.text, "top");
    EXPECT_EQ(item0.hParent, CMOTreeControl::ItemRoot);
    EXPECT_EQ(item0.nImage, 5);
    EXPECT_EQ(item0.nSelectedImage, 6);
    EXPECT_TRUE(item0.bBold);
    EXPECT_FALSE(item0.bExpanded);
    EXPECT_EQ(item0.dwData, reinterpret_cast<DWORD_PTR>(&top));
    EXPECT_EQ(top.GetTreeItem(), CRecordingTree::Handle(0));

    EXPECT_EQ(tree.items[1].text, "open");
    EXPECT_EQ(tree.items[1].hParent, top.GetTreeItem());
    EXPECT_FALSE(tree.items[1].bBold);
    EXPECT_TRUE(tree.items[1].bExpanded);
    EXPECT_EQ(tree.items[2].text, "leaf");
    EXPECT_EQ(tree.items[2].hParent, pOpen->GetTreeItem());
    EXPECT_EQ(pLeaf->GetTreeItem(), CRecordingTree::Handle(2));
    EXPECT_EQ(pHidden->GetTreeItem(), nullptr);

    CRecordingTree all;
    top.FillTreeItems(all, &top, CMOTreeControl::ItemRoot, CMOTreeControl::ItemLast, TRUE);
    for (const auto& item : all.items)
        EXPECT_TRUE(item.bExpanded) << item.text;

    CRecordingTree none;
    top.FillTreeItems(none, pHidden, CMOTreeControl::ItemRoot, CMOTreeControl::ItemLast, TRUE);
    EXPECT_TRUE(none.items.empty());
}

TEST(MorvexObjTreeViewTest, RebuildTreeClearsTheTreeStateAndRefillsFromTheObject)
{
    CTreeTestNode root(100, "root");
    CTreeTestNode* pTab = Add(&root, "tab");
    CTreeTestNode* pOther = Add(&root, "other tab");
    Add(pTab, "entry");
    root.SetFlagBits(0xF5 | 0x100, 0xF5 | 0x100, TRUE);

    CRecordingTree tree;
    tree.items.push_back({"stale", 0, 0, CMOTreeControl::ItemRoot});
    root.RebuildTree(tree, pTab);

    EXPECT_EQ(tree.log, (std::vector<std::string>{"select none", "collapse stale", "delete all", "lock", "unlock",
                                                   "select tab"}));
    ASSERT_EQ(tree.items.size(), 2u);
    EXPECT_EQ(tree.items[0].text, "tab");
    EXPECT_TRUE(tree.items[0].bExpanded);
    EXPECT_FALSE(tree.items[1].bExpanded);  // the expanded marks were cleared first
    for (const CMorvexObj* p : {static_cast<CMorvexObj*>(&root), static_cast<CMorvexObj*>(pTab),
                                static_cast<CMorvexObj*>(pOther)}) {
        EXPECT_EQ(p->GetFlags(), 0x105u) << p->GetName().GetString();
    }
    EXPECT_EQ(pOther->GetTreeItem(), nullptr);
}

// --- Base answers of the hook slots ----------------------------------------------

TEST(MorvexObjTest, HookSlotsAnswerTheirNeutralValues)
{
    CTreeTestNode node(5000, "node");
    Add(&node, "child");
    int nValue = 5;
    EXPECT_FALSE(node.SetValueByKey(21, &nValue, TRUE));
    EXPECT_EQ(node.VisitChildren(), 1);
    EXPECT_EQ(node.HandlePropertyChange(0, nullptr), 0);
    EXPECT_EQ(node.PropertyDescriptorCount(), 0);
    EXPECT_EQ(node.PropertyDescriptorAt(0), nullptr);
    EXPECT_EQ(node.PropertyValuePointer(0), nullptr);
    EXPECT_EQ(node.TakeText("x"), 0);
    EXPECT_EQ(node.CreateGridItem(nullptr), 0);
    EXPECT_FALSE(node.IsPropertyHidden(nullptr));
    EXPECT_STREQ(node.GetTooltipText(), "");
    EXPECT_FALSE(node.IsModified(TRUE));

    // Init with or without a record: the base reads none.
    CTreeTestNode withRecord(5000, "a"), withoutRecord(5000, "b");
    CMOII_PFL_Session record(3, 4);
    withRecord.Init(&record);
    withoutRecord.Init();
    EXPECT_EQ(withRecord.GetFlags(), withoutRecord.GetFlags());
    EXPECT_TRUE(withRecord.IsInitialised());
}
