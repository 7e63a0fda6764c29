/*
 * Checks the collection of window types: the table it is loaded from, the captions found by key,
 * how identifiers select types, and the global pointer to the collection. Most tests use a fixture
 * that loads the types afresh, so each starts from the same eight children in table order. A
 * counting main frame shows whether a reload also refills the tree.
 */
#include "config/dashboards/CMOMVX_WndTypes.h"

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Installs itself as the main frame access while it lives and puts the previous one back when
// destroyed, so instances must end in the reverse order of their creation. Apart from the refill
// count, its methods do nothing or return a fixed value.
class RefillCounter : public CMainFrameAccess {
public:
    RefillCounter() : m_pPrevious(CMainFrameAccess::Set(this)) {}
    ~RefillCounter() override { CMainFrameAccess::Set(m_pPrevious); }
    void RefillMorvexTree() override { ++refills; }
    void DeleteMorvexTreeItem(HTREEITEM) override {}
    void UpdateTitle() override {}
    int GetChildFrameCount() const override { return 0; }
    void LoadFrameMenu(UINT, BOOL) override {}
    void ReloadContextMenus() override {}
    int TrackContextMenu(int, UINT, int, int, CWnd*) override { return -1; }
    void ShowControlBarsForState(int, int, int, int) override {}
    void ShowToolbarsForState(DWORD, int, DWORD, DWORD, CWnd*, BOOL, int) override {}
    BOOL IsFullScreen() const override { return FALSE; }
    void ToggleFullScreen() override {}

    int refills = 0;

private:
    CMainFrameAccess* m_pPrevious;
};

// Holds a freshly loaded collection for each test. The registry is declared before the types, so
// the types are destroyed while it still exists.
class WndTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A second registry is not made when the program already has one. This comes before the
        // reload, so that the types are created with a registry in place.
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
        m_types.ReloadWndTypes(FALSE);
    }

    // The keys of every window type the identifier selects, in order.
    std::vector<std::string> KeysMatching(const CMOID_MVX_WndType& id) const
    {
        std::vector<std::string> keys;
        for (int i = 0; i < m_types.GetChildCount(); ++i) {
            if (m_types.ChildAt(i)->Matches(&id))
                keys.push_back(dynamic_cast<CMOMVX_WndType*>(m_types.ChildAt(i))->m_strKey.str());
        }
        return keys;
    }

    std::unique_ptr<CMORuntimeClasses> m_registry;
    CMOMVX_WndTypes m_types;
};

TEST(WindowTypeCaption, FindsTheRowByKeyInAnyCase)
{
    EXPECT_EQ(WindowTypeCaption("wndtype_rfl_recall"), "RFL Recall");
    EXPECT_EQ(WindowTypeCaption("WNDTYPE_PFL_ROOMPATTERN"), "PFL Room pattern");
    // The fixed dialog and room-pattern keys are not window types.
    EXPECT_EQ(WindowTypeCaption("WNDTYPE_NFW_DIALOG"), "");
    EXPECT_EQ(WindowTypeCaption("WNDTYPE_NFW_ROOMPATTERN"), "");
    EXPECT_EQ(WindowTypeCaption("WNDTYPE_UNKNOWN"), "");
    EXPECT_EQ(WindowTypeCaption(""), "");
}

TEST_F(WndTypesTest, ReloadMakesTheEightTypesInTableOrder)
{
    struct Expected {
        const char* name;
        const char* key;
        int modes;
        int view;
    };
    // The four PFL rows have working modes 3 and the four RFL rows 4. The first view number
    // doubles from row to row, 16 up to 2048, so each row has a bit of its own.
    const Expected expected[] = {
        {"PFL Monitor", "WNDTYPE_PFL_MONITOR", 3, 16},
        {"PFL Recall", "WNDTYPE_PFL_RECALL", 3, 32},
        {"PFL Dialog", "WNDTYPE_PFL_DIALOG", 3, 64},
        {"PFL Room pattern", "WNDTYPE_PFL_ROOMPATTERN", 3, 128},
        {"RFL Monitor", "WNDTYPE_RFL_MONITOR", 4, 256},
        {"RFL Recall", "WNDTYPE_RFL_RECALL", 4, 512},
        {"RFL Dialog", "WNDTYPE_RFL_DIALOG", 4, 1024},
        {"RFL Room pattern", "WNDTYPE_RFL_ROOMPATTERN", 4, 2048},
    };
    // Reloading again replaces the types.
    m_types.ReloadWndTypes(FALSE);
    // SetUp has already loaded the table once, so a reload that kept the old types would give 16
    // here. The assertion also protects the indexing below.
    ASSERT_EQ(m_types.GetChildCount(), 8);
    for (int i = 0; i < 8; ++i) {
        auto* type = dynamic_cast<CMOMVX_WndType*>(m_types.ChildAt(i));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetName(), expected[i].name);
        EXPECT_EQ(type->m_strKey, expected[i].key);
        EXPECT_EQ(type->m_nWorkingModes, expected[i].modes);
        EXPECT_EQ(type->m_nView1, expected[i].view);
        EXPECT_EQ(type->m_nView2, 0);
        EXPECT_TRUE(type->IsInitialised());
    }
}

TEST_F(WndTypesTest, ReloadRefillsTheTreeOnlyWhenAsked)
{
    // Created after SetUp has done its own reload, so the count starts at 0 and covers just the
    // two calls below.
    RefillCounter frame;
    m_types.ReloadWndTypes(FALSE);
    EXPECT_EQ(frame.refills, 0);
    m_types.ReloadWndTypes(TRUE);
    EXPECT_EQ(frame.refills, 1);
}

TEST_F(WndTypesTest, IdentifiersSelectByEqualModesAndViewsOrByKey)
{
    using Keys = std::vector<std::string>;
    struct Case {
        CMOID_MVX_WndType id;
        Keys keys;
    };
    // An identifier selects a type if the modes and both view numbers are equal, or if the key is,
    // ignoring case. Modes 3 are tried with 1, a part of them, and with 7, which contains them;
    // neither selects. Where both rules hit, the keys come in the order of the children: the
    // monitor found by key precedes the recall found by view 512.
    const Case cases[] = {
        {{3, 16, 0, ""}, {"WNDTYPE_PFL_MONITOR"}},
        // The modes must be equal, not overlapping.
        {{1, 16, 0, ""}, {}},
        {{7, 16, 0, ""}, {}},
        {{0, 0, 0, "WNDTYPE_PFL_DIALOG"}, {"WNDTYPE_PFL_DIALOG"}},
        {{0, 0, 0, "wndtype_rfl_recall"}, {"WNDTYPE_RFL_RECALL"}},
        {{4, 256, 0, ""}, {"WNDTYPE_RFL_MONITOR"}},
        // Both view numbers count.
        {{3, 16, 1, ""}, {}},
        {{3, 0, 0, ""}, {}},
        // Either rule suffices.
        {{4, 512, 0, "WNDTYPE_PFL_MONITOR"}, {"WNDTYPE_PFL_MONITOR", "WNDTYPE_RFL_RECALL"}},
        {{0, 0, 0, "WNDTYPE_NFW_DIALOG"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeysMatching(c.id), c.keys) << c.id.m_nWorkingModes << "/" << c.id.m_nView1 << "/"
                                              << c.id.m_nView2 << "/" << c.id.m_strName;

    // Type-id ranges still select by the base rule.
    const CMOID byType(2526, 0);
    CMorvexObjArray all;
    // The eight children are collected and the collection itself is not, its own type id being
    // 2525.
    EXPECT_EQ(m_types.CollectMatches(&byType, all, -1, FALSE), 8);
}

TEST_F(WndTypesTest, CopyKeepsTheFieldsAndTheGridShowsThem)
{
    // Index 5 counts from 0, so this is the sixth row of the table, RFL Recall.
    const auto* source = dynamic_cast<CMOMVX_WndType*>(m_types.ChildAt(5));
    // The clone belongs to the caller, hence the unique_ptr; the source stays with the collection.
    std::unique_ptr<CMorvexObj> copy(CloneObject(source, FALSE, nullptr, FALSE, FALSE));
    auto* pCopy = dynamic_cast<CMOMVX_WndType*>(copy.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetName(), "RFL Recall");
    EXPECT_EQ(pCopy->m_strKey, "WNDTYPE_RFL_RECALL");
    EXPECT_EQ(pCopy->m_nWorkingModes, 4);
    EXPECT_EQ(pCopy->m_nView1, 512);
    EXPECT_EQ(pCopy->m_nView2, 0);

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    pCopy->FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    // The recorder is a local object, so the shared pointer is cleared before it goes out of
    // scope.
    CMorvexObj::SetPropertyGridAccess(nullptr);
    // The grid has no rows for the two view numbers, so the checks on the copy above are what
    // cover them.
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_WndType",
        "row Name=RFL Recall (under first) ro",
        "row WorkingMode=4 (under first) ro",
        "row WndType=WNDTYPE_RFL_RECALL (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

// Unlike a pointer kept by its first owner, this one moves to the newest collection. Destroying
// that one sets it to null and does not hand it back to the older collection still alive.
TEST(WndTypesCollection, EveryConstructionTakesTheProgramsPointer)
{
    ASSERT_EQ(g_pMOMVX_WndTypes, nullptr);
    {
        CMOMVX_WndTypes first;
        EXPECT_EQ(first.GetTypeId(), 2525);
        EXPECT_EQ(first.GetStyle(), 0x40);
        EXPECT_EQ(g_pMOMVX_WndTypes, &first);
        // Held by pointer so that it can be destroyed while the first collection still exists.
        auto second = std::make_unique<CMOMVX_WndTypes>();
        EXPECT_EQ(g_pMOMVX_WndTypes, second.get());
        second.reset();
        EXPECT_EQ(g_pMOMVX_WndTypes, nullptr);
    }
    EXPECT_EQ(g_pMOMVX_WndTypes, nullptr);
}

} // namespace
