/*
 * Checks the registry that turns type ids into model nodes, and the functions built on it. The
 * static row table gives each id a class name; the registry adds a default caption and the runtime
 * class, if there is one, and CreateObjectByTypeId makes the node through the active registry.
 * Tests bind rows to small classes of their own with OverrideClass to steer what is created. The
 * last group covers CloneObject, which makes its copy by the source's type id and therefore needs
 * a registry as well.
 */
#include "model/CMORuntimeClasses.h"

#include "model/CMorvexObj.h"
#include "model/ControlTypeList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

// Seam classes that the tests bind rows to.
class CRegistryTestNode : public CMorvexObj {
    DECLARE_DYNCREATE(CRegistryTestNode)
public:
    // The name and style are there to be told apart later: the registry must overwrite the name,
    // while style 0x41 must survive as proof that this constructor ran.
    CRegistryTestNode() : CMorvexObj(2450, "from constructor", 0x41) {}
};
IMPLEMENT_DYNCREATE(CRegistryTestNode, CMorvexObj)

class CRegistryTestOtherNode : public CMorvexObj {
    DECLARE_DYNCREATE(CRegistryTestOtherNode)
public:
    // Carries type id 0, which the registry binds to plain CMorvexObj. The clone tests use this
    // mismatch between class and id.
    CRegistryTestOtherNode() : CMorvexObj(0) {}
};
IMPLEMENT_DYNCREATE(CRegistryTestOtherNode, CMorvexObj)

// Creatable, but not a node.
class CRegistryTestNotANode : public CObject {
    // Derives from CObject directly, so MFC can create it but the registry must still refuse it.
    DECLARE_DYNCREATE(CRegistryTestNotANode)
};
IMPLEMENT_DYNCREATE(CRegistryTestNotANode, CObject)

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(g_pMORuntimeClasses, &registry); }

    CMORuntimeClasses registry;
};

// The node comes back without a parent, so the caller owns it. A null name asks for the row's
// default caption.
std::unique_ptr<CMorvexObj> Create(LONG nTypeId, LPCSTR lpszName = nullptr)
{
    return std::unique_ptr<CMorvexObj>(CreateObjectByTypeId(nTypeId, lpszName));
}

// Both ends belong to the range: 8400 and 8665 are file tables, while 8666 is not registered at
// all.
BOOL IsFileTableRow(LONG nTypeId)
{
    return nTypeId >= 8400 && nTypeId <= 8665;
}

} // namespace

TEST_F(RegistryTest, HoldsEveryRowOfTheTableUnderItsOwnId)
{
    ASSERT_EQ(g_nMOTypeIdRows, 567);
    // The sets reveal duplicates: if two rows shared an id, the set would end with 566 entries
    // instead of 567.
    std::set<LONG> ids;
    std::set<std::string> names;
    for (int i = 0; i < g_nMOTypeIdRows; ++i) {
        const CMOTypeIdRowDef& def = g_MOTypeIdRows[i];
        ids.insert(def.nTypeId);
        names.insert(def.lpszClassName);
        const CMORuntimeClassRow* pRow = registry.Lookup(def.nTypeId);
        ASSERT_NE(pRow, nullptr) << def.nTypeId;
        EXPECT_EQ(pRow->GetTypeId(), def.nTypeId);
        EXPECT_STREQ(pRow->GetClassName(), def.lpszClassName);
        // The flag must be false for exactly the file table rows, so a wrong flag fails in either
        // direction.
        EXPECT_EQ(def.bHasClass, !IsFileTableRow(def.nTypeId)) << def.nTypeId;
    }
    EXPECT_EQ(ids.size(), 567u);
    EXPECT_EQ(names.size(), 567u);
    EXPECT_EQ(registry.GetCount(), 567);
}

TEST_F(RegistryTest, UnregisteredIdsHaveNoRowAndCreateNothing)
{
    // Includes close neighbours of real ids, such as 99 and 101 around 100, so a lookup that
    // returned the nearest row would fail.
    for (LONG nTypeId : {-1, 1, 99, 101, 1110, 8003, 8666, 99999}) {
        EXPECT_EQ(registry.Lookup(nTypeId), nullptr) << nTypeId;
        EXPECT_EQ(CreateObjectByTypeId(nTypeId), nullptr) << nTypeId;
    }
}

TEST_F(RegistryTest, DefaultCaptions)
{
    // Covers captions that follow from the class name and captions that the row sets itself.
    // "Monitor Files" has a space, which no class name can contain, and 8400 gives "Info" although
    // its class name would yield "PersonalFileInfo".
    const struct {
        LONG nTypeId;
        const char* pszCaption;
    } cases[] = {
        {0, ""},
        {100, "Root"},
        {1000, "Morvex"},
        {1101, "Colors"},
        {1162, "ControlTheme_None"},
        {1180, "ControlTheme_GRP_SM_Trainings"},
        {2205, "AMStat Types"},
        {2450, "Errors"},
        {3010, "PersonalDirectories"},
        {3011, "RaceDirectories"},
        {3012, "ActivityDirectories"},
        {3061, "Monitor Files"},
        {3350, "TSMs"},
        {3352, "SMItem"},
        {8000, "Tables"},
        {8011, "MPA_Colors"},
        {8014, "MPA_ComputerReceComponentsToDevice"},
        {8400, "Info"},
        {9003, "Pasive time"},
        {9030, "Power peek (circle)"},
        {9067, "Velocity"},
        {10001, "Time"},
        {11002, "CadencePeak"},
        {11201, "Time"},
        {11401, "Time"},
        {11407, "Heart Rate"},
    };
    for (const auto& c : cases) {
        const CMORuntimeClassRow* pRow = registry.Lookup(c.nTypeId);
        ASSERT_NE(pRow, nullptr) << c.nTypeId;
        EXPECT_STREQ(pRow->GetDefaultCaption(), c.pszCaption) << c.nTypeId;
    }
}

// Needs no registry, because the rule is a static function of the class name.
TEST(CaptionRule, StripsThePrefixAndOneAreaOnly)
{
    // "CMOTBL_MPA_Colors" loses "CMO" and then "TBL_", and the rule stops there, leaving
    // "MPA_Colors". A name without the "CMO" prefix stays whole.
    const struct {
        const char* pszClass;
        const char* pszCaption;
    } cases[] = {
        {"CMOMVX_Colors", "Colors"},
        {"CMOSM_Time", "Time"},
        {"CMOTSM_Time", "Time"},
        {"CMORoot", "Root"},
        {"CMOTBL_MPA_Colors", "MPA_Colors"},
        {"CMOPAM_HR_Peak", "HR_Peak"},
        {"CMOXYZ_Name", "XYZ_Name"},  // not an area
        {"CMOMVX", "MVX"},            // an area only counts with its underscore
        {"CSomething", "CSomething"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CMORuntimeClasses::CaptionFromClassName(c.pszClass), c.pszCaption) << c.pszClass;
    // Null gives an empty string, not null, so the result can be used as text directly.
    EXPECT_STREQ(CMORuntimeClasses::CaptionFromClassName(nullptr), "");
}

// Whatever classes are built into the program by now: each is made by its
// row's id, carries that id itself, and gets the row's caption; every other
// row creates nothing.
TEST_F(RegistryTest, CreatesEachBuiltClassByItsIdAndNothingForTheOthers)
{
    int nBuilt = 0;
    for (int i = 0; i < g_nMOTypeIdRows; ++i) {
        const CMOTypeIdRowDef& def = g_MOTypeIdRows[i];
        // Asks MFC whether a class of this name is part of the running program, so the test adapts
        // to the classes linked in and needs no list of its own.
        CRuntimeClass* pNamed = CRuntimeClass::FromName(def.lpszClassName);
        // Both conditions count: a row marked as having no class must create nothing, even if a
        // class of that name exists.
        const bool bBuilt = def.bHasClass && pNamed != nullptr;
        std::unique_ptr<CMorvexObj> pNode = Create(def.nTypeId);
        if (!bBuilt) {
            EXPECT_EQ(pNode, nullptr) << def.lpszClassName;
            EXPECT_EQ(registry.Lookup(def.nTypeId)->GetClass(), nullptr) << def.lpszClassName;
            continue;
        }
        ++nBuilt;
        ASSERT_NE(pNode, nullptr) << def.lpszClassName;
        EXPECT_EQ(pNode->GetRuntimeClass(), pNamed) << def.lpszClassName;
        // The id comes from the class's own constructor, so this catches a class whose id
        // disagrees with its row.
        EXPECT_EQ(pNode->GetTypeId(), def.nTypeId) << def.lpszClassName;
        EXPECT_STREQ(pNode->GetName(), registry.Lookup(def.nTypeId)->GetDefaultCaption()) << def.lpszClassName;
        EXPECT_EQ(pNode->GetParent(), nullptr);
        // Creation stops short of Init, which is left to the caller.
        EXPECT_FALSE(pNode->IsInitialised()) << def.lpszClassName;
    }
    // Keeps the test from passing with every row skipped.
    EXPECT_GE(nBuilt, 2);  // at least the node base and the root
}

TEST_F(RegistryTest, TypeIdZeroIsAPlainNodeWithoutName)
{
    std::unique_ptr<CMorvexObj> pNode = Create(0);
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->GetRuntimeClass(), RUNTIME_CLASS(CMorvexObj));
    EXPECT_STREQ(pNode->GetName(), "");
}

TEST_F(RegistryTest, NamesByCaptionUnlessANameIsGiven)
{
    ASSERT_TRUE(registry.OverrideClass(2450, RUNTIME_CLASS(CRegistryTestNode)));

    std::unique_ptr<CMorvexObj> pDefault = Create(2450);
    ASSERT_NE(pDefault, nullptr);
    // The caption replaces the name "from constructor".
    EXPECT_STREQ(pDefault->GetName(), "Errors");
    EXPECT_EQ(pDefault->GetStyle(), 0x41);  // the class's own constructor ran

    std::unique_ptr<CMorvexObj> pNamed = Create(2450, "My errors");
    ASSERT_NE(pNamed, nullptr);
    EXPECT_STREQ(pNamed->GetName(), "My errors");

    // An empty string is a given name, unlike null, so the caption does not step in.
    std::unique_ptr<CMorvexObj> pEmpty = Create(2450, "");
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_STREQ(pEmpty->GetName(), "");
}

TEST_F(RegistryTest, FileTableRowsHaveNoClass)
{
    const CMORuntimeClassRow* pInfo = registry.Lookup(8400);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_STREQ(pInfo->GetClassName(), "CMOTBL_PersonalFileInfo");
    EXPECT_STREQ(pInfo->GetDefaultCaption(), "Info");
    for (int i = 0; i < g_nMOTypeIdRows; ++i) {
        const LONG nTypeId = g_MOTypeIdRows[i].nTypeId;
        if (!IsFileTableRow(nTypeId))
            continue;
        // The row can be looked up, but it has no class, so the creation below returns null.
        EXPECT_EQ(registry.Lookup(nTypeId)->GetClass(), nullptr) << nTypeId;
        EXPECT_EQ(Create(nTypeId), nullptr) << nTypeId;
    }
}

TEST_F(RegistryTest, OverrideBindsAnIdUntilItIsCleared)
{
    ASSERT_TRUE(registry.OverrideClass(0, RUNTIME_CLASS(CRegistryTestOtherNode)));
    std::unique_ptr<CMorvexObj> pSeam = Create(0);
    ASSERT_NE(pSeam, nullptr);
    EXPECT_EQ(pSeam->GetRuntimeClass(), RUNTIME_CLASS(CRegistryTestOtherNode));

    // Null removes the override and brings back the row's own class.
    ASSERT_TRUE(registry.OverrideClass(0, nullptr));
    std::unique_ptr<CMorvexObj> pOwn = Create(0);
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(pOwn->GetRuntimeClass(), RUNTIME_CLASS(CMorvexObj));

    // An id without a row cannot be bound, and the call reports this.
    EXPECT_FALSE(registry.OverrideClass(12345, RUNTIME_CLASS(CRegistryTestOtherNode)));
}

TEST_F(RegistryTest, ClassesThatAreNoCreatableNodesCreateNothing)
{
    // The override itself is accepted. The class is turned down later, when the row is asked for
    // it or a node is created.
    ASSERT_TRUE(registry.OverrideClass(0, RUNTIME_CLASS(CRegistryTestNotANode)));
    EXPECT_EQ(registry.Lookup(0)->GetClass(), nullptr);
    EXPECT_EQ(Create(0), nullptr);

    ASSERT_TRUE(registry.OverrideClass(0, RUNTIME_CLASS(CObject)));  // not dynamically creatable
    EXPECT_EQ(Create(0), nullptr);
}

TEST(RegistryInstance, TheFirstRegistryIsTheProgramsUntilItIsDestroyed)
{
    // This test uses no fixture, since a fixture's registry would already hold the pointer.
    ASSERT_EQ(g_pMORuntimeClasses, nullptr);
    EXPECT_EQ(CreateObjectByTypeId(0), nullptr);  // no registry, nothing to create from
    {
        CMORuntimeClasses first;
        EXPECT_EQ(g_pMORuntimeClasses, &first);
        {
            CMORuntimeClasses second;
            EXPECT_EQ(g_pMORuntimeClasses, &first);
        }
        EXPECT_EQ(g_pMORuntimeClasses, &first);
    }
    EXPECT_EQ(g_pMORuntimeClasses, nullptr);
}

TEST(TypeNames, EveryListedKeyCodesAsItsIdAndOthersAsZero)
{
    // Takes the expected codes from the list itself, so new control types are covered without a
    // change here.
    for (const ControlTypeDescription& row : GetControlTypeList())
        EXPECT_EQ(TypeNameToCode(row.Key), row.TypeId) << row.Key;
    // Lower case finds the same entry, because the lookup ignores case.
    EXPECT_EQ(TypeNameToCode("ctrl_gauge"), 13116);
    // The trailing space in the fourth key shows that keys are not trimmed. Null gives 0 just like
    // an unknown name.
    const LPCSTR unknown[] = {"", "Button", "CMCS_Gauge", "CTRL_GAUGE ", nullptr};
    for (LPCSTR psz : unknown)
        EXPECT_EQ(TypeNameToCode(psz), 0);
}

TEST(TypeNames, TheControlTypeListHasUniqueKeysIdsAndShortKeys)
{
    const auto list = GetControlTypeList();
    ASSERT_EQ(list.size(), static_cast<size_t>(kControlTypeCount));
    for (size_t i = 0; i < list.size(); ++i) {
        // A key may have at most 51 characters.
        EXPECT_LE(std::strlen(list[i].Key), 51u);
        EXPECT_GE(list[i].StyleTypeId, 2121);
        EXPECT_LE(list[i].StyleTypeId, 2160);
        // Starting at i + 1 compares each pair once. The keys are compared without case, as the
        // lookup does, since two keys differing just in case could not be told apart there.
        for (size_t j = i + 1; j < list.size(); ++j) {
            EXPECT_NE(list[i].TypeId, list[j].TypeId);
            EXPECT_STRCASENE(list[i].Key, list[j].Key);
        }
    }
    EXPECT_EQ(FindControlTypeById(-1), nullptr);
    EXPECT_EQ(FindControlTypeById(13144)->StyleTypeId, 2138);
}

// --- CloneObject ---------------------------------------------------------

namespace {

// Builds on RegistryTest because clones are created through the active registry. The two trees are
// members of the derived class, so they are destroyed before the registry.
class CloneTest : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        // Its class differs from the one registered for its type id 0, which shows which of the
        // two decides the clone's class.
        pSource = std::make_unique<CRegistryTestOtherNode>();
        pSource->SetName("Source");
        pSource->SetStyleBits(0x41, 0xFFFF, FALSE);
        pSource->InsertChild(new CMorvexObj(0, "A"), -1, FALSE);
        pSource->InsertChild(new CMorvexObj(0, "B"), -1, FALSE);
        pSource->ChildAt(0)->InsertChild(new CMorvexObj(0, "A1"), -1, FALSE);
        pSource->AddProperty(new CMorvexObj(0, "P"));

        pParent = std::make_unique<CMorvexObj>(0, "Parent");
        pParent->InsertChild(new CMorvexObj(0, "Existing"), -1, FALSE);
        // Runs after "Existing" is inserted, so the parent starts unmodified and a mark seen later
        // comes from the clone call.
        pParent->Init();
    }

    std::unique_ptr<CMorvexObj> pSource;
    std::unique_ptr<CMorvexObj> pParent;
};

} // namespace

TEST_F(CloneTest, ClassComesFromTheTypeIdNotFromTheSource)
{
    // Without a parent the copy belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CMorvexObj> pCopy(CloneObject(pSource.get(), TRUE, nullptr, FALSE, TRUE));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetRuntimeClass(), RUNTIME_CLASS(CMorvexObj));
    EXPECT_EQ(pCopy->GetParent(), nullptr);
    EXPECT_STREQ(pCopy->GetName(), "Source");
    EXPECT_EQ(pCopy->GetStyle(), 0x41);
    ASSERT_EQ(pCopy->GetChildCount(), 2);
    EXPECT_STREQ(pCopy->ChildAt(0)->GetName(), "A");
    EXPECT_STREQ(pCopy->ChildAt(1)->GetName(), "B");
    ASSERT_EQ(pCopy->ChildAt(0)->GetChildCount(), 1);
    EXPECT_STREQ(pCopy->ChildAt(0)->ChildAt(0)->GetName(), "A1");
    // With TRUE as the second argument, properties are copied along with the children.
    EXPECT_EQ(pCopy->GetPropertyCount(), 1);
    // The children are new nodes, not the source's own.
    EXPECT_NE(pCopy->ChildAt(0), pSource->ChildAt(0));
}

TEST_F(CloneTest, WithoutChildrenCopiesOnlyTheValuesAndJoinsTheParentAtTheEnd)
{
    // The raw pointer is enough here, because the parent takes over the copy.
    CMorvexObj* pCopy = CloneObject(pSource.get(), FALSE, pParent.get(), FALSE, TRUE);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pParent->GetChildCount(), 2);
    EXPECT_EQ(pParent->ChildAt(1), pCopy);
    EXPECT_EQ(pCopy->GetParent(), pParent.get());
    EXPECT_STREQ(pCopy->GetName(), "Source");
    EXPECT_EQ(pCopy->GetChildCount(), 0);
    // FALSE leaves out the properties as well as the children.
    EXPECT_EQ(pCopy->GetPropertyCount(), 0);
    EXPECT_TRUE(pParent->IsModified(FALSE));  // inserted with notify into an initialised parent
}

TEST_F(CloneTest, AsPropertyStandsInThePropertyListOnly)
{
    // TRUE as the fourth argument sends the copy to the property list, so "Existing" remains the
    // one child.
    CMorvexObj* pCopy = CloneObject(pSource.get(), FALSE, pParent.get(), TRUE, TRUE);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pParent->GetChildCount(), 1);
    ASSERT_EQ(pParent->GetPropertyCount(), 1);
    EXPECT_EQ(pParent->PropertyAt(0), pCopy);
    EXPECT_STREQ(pCopy->GetName(), "Source");
}

TEST_F(CloneTest, AnUncreatableSourceClonesToNothingAndLeavesTheParentAlone)
{
    // Id 8400 is a file table row without a class, so no copy can be made from this node.
    CMorvexObj table(8400, "Info");
    EXPECT_EQ(CloneObject(&table, TRUE, pParent.get(), FALSE, TRUE), nullptr);
    EXPECT_EQ(CloneObject(nullptr, TRUE, pParent.get(), FALSE, TRUE), nullptr);
    EXPECT_EQ(pParent->GetChildCount(), 1);
    EXPECT_EQ(pParent->GetPropertyCount(), 0);
    // A failed clone must not leave a mark on the parent, even though notifying was requested.
    EXPECT_FALSE(pParent->IsModified(FALSE));
}

// A copy attached inside its own source copies the source as it was.
TEST_F(CloneTest, IntoItsOwnSubtreeCopiesTheSourceAsItWas)
{
    // The copy has to be attached after the source's children are copied. Attached earlier, it
    // would be one of them and would end up inside itself, with 3 children instead of 2.
    CMorvexObj* pCopy = CloneObject(pSource.get(), TRUE, pSource.get(), FALSE, TRUE);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pSource->GetChildCount(), 3);
    EXPECT_EQ(pSource->ChildAt(2), pCopy);
    ASSERT_EQ(pCopy->GetChildCount(), 2);
    EXPECT_STREQ(pCopy->ChildAt(0)->GetName(), "A");
    EXPECT_STREQ(pCopy->ChildAt(1)->GetName(), "B");

    // The target is now A1, two levels down in the source. The source has gained the first copy,
    // so 3 children are expected: A, B and that copy.
    CMorvexObj* pDeep = CloneObject(pSource.get(), TRUE, pSource->ChildAt(0)->ChildAt(0), FALSE, TRUE);
    ASSERT_NE(pDeep, nullptr);
    EXPECT_EQ(pDeep->GetChildCount(), 3);
    EXPECT_EQ(pDeep->GetParent(), pSource->ChildAt(0)->ChildAt(0));
}
