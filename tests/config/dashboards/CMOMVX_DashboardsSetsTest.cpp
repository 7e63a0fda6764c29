/*
 * Checks that sets of dashboards are loaded from the DASHBOARDSSETS and DASHBOARDSTHEMES tables,
 * held as a tree, and written back without losing data. The database tests insert rows with plain
 * SQL, load them into a tree of window-type copy, set, window type, theme, dashboard and item,
 * then compare that tree or the stored bytes with expected text. Blob columns are also built by
 * hand through an archive, which pins the byte layout apart from the code that writes it. Those
 * tests share global state (record set, working mode, subdevice key), so the fixture sets it
 * before a load and restores it afterwards. The plain tests further down work on objects built in
 * memory.
 */
#include "config/dashboards/CMOMVX_DashboardsSets.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_DashboardsSetsSet.h"
#include "model/CBMemFile.h"
#include "config/dashboards/CMODashboardControl.h"
#include "model/CMOID.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/dashboards/CMOMVX_WndTypes.h"
#include "config/dashboards/DashboardHelpers.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoTableDef.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/config/dashboards/DashboardTestControls.h"
#include "tests/config/dashboards/SetThemeNodes.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using IdPairs = std::vector<std::pair<const char*, int>>;

using Bytes = std::vector<BYTE>;

// The array gets its full size first, because writing through an index does not make a CByteArray
// grow. An empty vector gives an array of size 0.
void ToByteArray(const Bytes& bytes, CByteArray& array)
{
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        array[static_cast<INT_PTR>(i)] = bytes[i];
}

Bytes ToBytes(const CByteArray& array)
{
    // For an empty array both pointers are the same, so the result is an empty vector.
    return Bytes(array.GetData(), array.GetData() + array.GetSize());
}

// A DefaultDashboardIDs list: the count, then {theme key, dashboard id}.
Bytes DefaultIds(const IdPairs& pairs, int nCount = -1)
{
    CByteArray bytes;
    StoreArchiveBytes(bytes, [&](CArchive& ar) {
        // A negative nCount means the true number of pairs. Any other value is written as it is:
        // one pair with nCount 3 gives a list that ends after the first of three claimed entries.
        ar << (nCount >= 0 ? nCount : static_cast<int>(pairs.size()));
        for (const auto& [key, id] : pairs)
            ar << CString(key) << id;
    });
    return ToBytes(bytes);
}

// What a theme of the loaded tree says of itself.
std::string ThemeText(const CMorvexObj* pNode)
{
    // A cast from null gives null, so a missing node reads "not a theme" as well and the
    // comparison fails with readable text.
    const auto* pTheme = dynamic_cast<const CMOMVX_DashboardTheme*>(pNode);
    if (pTheme == nullptr)
        return "not a theme";
    // Gives ID, theme key, current dashboard ID, window type and three flags run together. For
    // example "11 THEME_B 42 WNDTYPE_RFL_MONITOR 011" is a theme without multi-dashboard, with
    // multi-person selection, and enabled.
    return std::to_string(pTheme->m_nID) + " " + pTheme->m_strDashboardTheme.str() + " " +
           std::to_string(pTheme->m_nCurDashboardID) + " " + pTheme->m_strWndType.str() + " " +
           std::to_string(pTheme->m_bMultiDashboard) + std::to_string(pTheme->m_bMultiPersonSelect) +
           std::to_string(pTheme->m_bEnabled);
}

// Fixture for the tests that need the database. Each one starts with empty set and theme tables,
// working mode 4 and subdevice SDE_A, and adds the rows it needs itself.
class DashboardsSetsTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        // Must come after the base set-up and before any Exec, since Exec reaches the database
        // through a global table object.
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        ASSERT_NE(g_pMPA_DashboardsSetsSet, nullptr);
        // Some tests count all rows of the table or expect an exact list of themes, so rows that
        // were already there would spoil them.
        Exec("DELETE FROM [DASHBOARDSSETS]");
        Exec("DELETE FROM [DASHBOARDSTHEMES]");
        m_wndTypes.ReloadWndTypes(FALSE);
        // Both globals outlive the test, so their values are saved before they are overwritten.
        m_previousMode = CurrentWorkingMode;
        m_previousSubdevice = CurrentSubdeviceTypeKey;
        CurrentWorkingMode = 4;
        // Rows of another subdevice are left out by a load, so sets that should appear need this
        // key in SubDeviceType.
        CurrentSubdeviceTypeKey = "SDE_A";
    }
    void TearDown() override
    {
        CurrentWorkingMode = m_previousMode;
        CurrentSubdeviceTypeKey = m_previousSubdevice;
        // The tables go before the base class tears down what it set up, in the reverse order of
        // SetUp.
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    static void Exec(LPCTSTR sql, const std::vector<COleVariant>& params = {})
    {
        // The values in params fill the placeholders ?1, ?2 and so on, in order.
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql, params);
    }
    static void AddSetRow(LONG id, LPCTSTR subDevice, LPCTSTR wndType, LPCTSTR name, BOOL bDefault,
                          const Bytes& defaultIdBytes = Bytes(), const Bytes& dashboardBytes = Bytes())
    {
        CByteArray defaultIds;
        ToByteArray(defaultIdBytes, defaultIds);
        CByteArray dashboards;
        ToByteArray(dashboardBytes, dashboards);
        // Sort 3, Locked 1 and Template 0 are the same for every row; tests that load a row expect
        // these values back. Default stands in brackets because it is a keyword in SQL.
        Exec("INSERT INTO [DASHBOARDSSETS] (ID, SubDeviceType, WndType, Name, Sort, [Default], Locked, Template, "
             "DefaultDashboardIDs, Dashboards) VALUES (?1, ?2, ?3, ?4, 3, ?5, 1, 0, ?6, ?7)",
             {COleVariant(id), COleVariant(subDevice), COleVariant(wndType), COleVariant(name),
              COleVariant(static_cast<LONG>(bDefault)), COleVariant(defaultIds), COleVariant(dashboards)});
    }
    static void AddThemeRow(LONG id, LPCTSTR wndType, LPCTSTR theme, LONG sort)
    {
        // The fixed flags 0, 1, 1, 1 are what ThemeText shows as "011"; TimeSlider is not part of
        // that text.
        Exec("INSERT INTO [DASHBOARDSTHEMES] (ID, WndType, DashboardTheme, Sort, MultiDashboard, MultiPersonSelect, "
             "TimeSlider, Enabled) VALUES (?1, ?2, ?3, ?4, 0, 1, 1, 1)",
             {COleVariant(id), COleVariant(wndType), COleVariant(theme), COleVariant(sort)});
    }

    // The window-type copy of the key below the collection, or null.
    CMorvexObj* CopyOf(LPCTSTR key) const
    {
        // Compares the key with case and skips children that are not window types. The pointer is
        // good only until the next load, which empties the collection.
        for (int i = 0; i < m_sets.GetChildCount(); ++i) {
            const auto* pType = dynamic_cast<const CMOMVX_WndType*>(m_sets.ChildAt(i));
            if (pType != nullptr && pType->m_strKey == key)
                return m_sets.ChildAt(i);
        }
        return nullptr;
    }
    std::vector<std::string> CopyKeys() const
    {
        // Keeps the order of the children. A child of another class becomes "?", so a stray object
        // makes the comparison fail instead of going unseen.
        std::vector<std::string> keys;
        for (int i = 0; i < m_sets.GetChildCount(); ++i) {
            const auto* pType = dynamic_cast<const CMOMVX_WndType*>(m_sets.ChildAt(i));
            keys.push_back(pType != nullptr ? pType->m_strKey.str() : "?");
        }
        return keys;
    }

    // Held by pointer so that a test can drop the tables, change the database file and make them
    // anew.
    std::unique_ptr<CMOTables> m_tables;
    CMOMVX_WndTypes m_wndTypes;
    // As the first collection to be constructed, it is the one g_pMOMVX_DashboardsSets points to
    // during the test. GetDashboardSetForWindowType depends on that.
    CMOMVX_DashboardsSets m_sets;
    int m_previousMode = 0;
    CString m_previousSubdevice;
};

TEST_F(DashboardsSetsTest, OnlyTheDefaultSetGetsItsWindowTypeAndThemes)
{
    // The four set rows cover a set that is not the default, a default set, a default set of
    // another subdevice, and a default set with a damaged id list.
    AddSetRow(1, "SDE_A", "WNDTYPE_RFL_MONITOR", "Plain", FALSE);
    AddSetRow(2, "SDE_A", "WNDTYPE_RFL_MONITOR", "Main", TRUE, DefaultIds({{"THEME_B", 42}, {"THEME_A", 7}}));
    AddSetRow(3, "SDE_B", "WNDTYPE_RFL_MONITOR", "Other device", TRUE);
    // Claims three pairs but holds one, of another key.
    AddSetRow(4, "SDE_A", "WNDTYPE_RFL_DIALOG", "Damaged", TRUE, DefaultIds({{"THEME_X", 9}}, 3));
    // Sort runs against the ID here: THEME_B has the higher ID 11 but Sort 1, so it must come out
    // before THEME_A with ID 10 and Sort 2.
    AddThemeRow(10, "WNDTYPE_RFL_MONITOR", "THEME_A", 2);
    AddThemeRow(11, "WNDTYPE_RFL_MONITOR", "THEME_B", 1);
    AddThemeRow(12, "WNDTYPE_RFL_MONITOR", "THEME_C", 3);
    AddThemeRow(13, "WNDTYPE_RFL_DIALOG", "THEME_A", 1);
    // Belongs to a window type that mode 4 does not load. Together with the row before it, it
    // shows that a set takes only the themes of its own window type, not every THEME_A.
    AddThemeRow(14, "WNDTYPE_PFL_MONITOR", "THEME_A", 1);

    m_sets.LoadForMode(4);

    // Each window type of the mode gets a copy, whether it has sets or not: the recall type is
    // listed although no row names it.
    EXPECT_EQ(CopyKeys(), (std::vector<std::string>{"WNDTYPE_RFL_MONITOR", "WNDTYPE_RFL_RECALL", "WNDTYPE_RFL_DIALOG",
                                                    "WNDTYPE_RFL_ROOMPATTERN"}));
    EXPECT_EQ(CopyOf("WNDTYPE_RFL_RECALL")->GetChildCount(), 0);
    const CMorvexObj* pMonitor = CopyOf("WNDTYPE_RFL_MONITOR");
    // Two and not three, because the set of SDE_B is filtered out although it is a default of the
    // same window type.
    ASSERT_EQ(pMonitor->GetChildCount(), 2);
    const auto* pPlain = dynamic_cast<const CMOMVX_DashboardsSet*>(pMonitor->ChildAt(0));
    const auto* pMain = dynamic_cast<const CMOMVX_DashboardsSet*>(pMonitor->ChildAt(1));
    ASSERT_NE(pPlain, nullptr);
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(pPlain->GetName(), "Plain");
    // Without the default flag a set stays bare: no window type and no themes are put below it.
    EXPECT_EQ(pPlain->GetChildCount(), 0);
    EXPECT_EQ(pMain->GetName(), "Main");
    EXPECT_EQ(pMain->m_nID, 2);
    EXPECT_EQ(pMain->m_strSubDeviceType, "SDE_A");
    EXPECT_EQ(pMain->m_nSort, 3);
    EXPECT_TRUE(pMain->m_bDefault);
    EXPECT_TRUE(pMain->m_bLocked);

    ASSERT_EQ(pMain->GetChildCount(), 1);
    const auto* pWndType = dynamic_cast<const CMOMVX_DashboardWndType*>(pMain->ChildAt(0));
    ASSERT_NE(pWndType, nullptr);
    EXPECT_EQ(pWndType->GetName(), WindowTypeCaption("WNDTYPE_RFL_MONITOR"));
    // The same number that GetDefaultSet takes as its first argument to find the sets of this
    // window type.
    EXPECT_EQ(pWndType->m_nView1, 256);
    EXPECT_EQ(pWndType->m_strWndType, "WNDTYPE_RFL_MONITOR");
    EXPECT_EQ(pWndType->m_strSubDeviceType, "SDE_A");
    ASSERT_EQ(pWndType->GetChildCount(), 3);
    // By Sort; a theme missing from the list keeps -1.
    EXPECT_EQ(ThemeText(pWndType->ChildAt(0)), "11 THEME_B 42 WNDTYPE_RFL_MONITOR 011");
    EXPECT_EQ(ThemeText(pWndType->ChildAt(1)), "10 THEME_A 7 WNDTYPE_RFL_MONITOR 011");
    EXPECT_EQ(ThemeText(pWndType->ChildAt(2)), "12 THEME_C -1 WNDTYPE_RFL_MONITOR 011");
    // The theme's key is held in m_strDashboardTheme; the object name stays empty after a load.
    EXPECT_EQ(pWndType->ChildAt(0)->GetName(), "");

    // A damaged id list leaves the theme at -1 and the load goes on.
    const CMorvexObj* pDamaged = CopyOf("WNDTYPE_RFL_DIALOG")->ChildAt(0);
    ASSERT_EQ(pDamaged->GetChildCount(), 1);
    ASSERT_EQ(pDamaged->ChildAt(0)->GetChildCount(), 1);
    EXPECT_EQ(ThemeText(pDamaged->ChildAt(0)->ChildAt(0)), "13 THEME_A -1 WNDTYPE_RFL_DIALOG 011");

    // Filling the tree must not count as a change, or a set that was only loaded would look
    // edited.
    EXPECT_FALSE(m_sets.IsModified(TRUE));

    // A reload starts from an empty collection.
    m_sets.Reload(FALSE);
    // Four and not eight: the copies of the first load are gone before the new ones are added.
    EXPECT_EQ(m_sets.GetChildCount(), 4);
    EXPECT_EQ(CopyOf("WNDTYPE_RFL_MONITOR")->GetChildCount(), 2);
}

TEST_F(DashboardsSetsTest, PersonalFileDashboardsServeStandardAndScientificMode)
{
    AddSetRow(1, "SDE_A", "WNDTYPE_PFL_MONITOR", "Monitor", TRUE);
    AddThemeRow(10, "WNDTYPE_PFL_MONITOR", "THEME_A", 1);
    struct Case {
        int nMode;
        bool bPersonalFile;
    };
    // Modes 1 and 2 bring the PFL window types and mode 4 the RFL ones. The same rows stay in the
    // tables throughout, so the difference comes from the mode alone.
    for (const Case c : {Case{1, true}, Case{2, true}, Case{4, false}}) {
        SCOPED_TRACE(c.nMode);
        CurrentWorkingMode = c.nMode;
        // Unlike LoadForMode, Reload is not given a mode and goes by CurrentWorkingMode, so the
        // global has to be set first.
        m_sets.Reload(FALSE);
        const CMOMVX_DashboardsSet* pDefault = m_sets.GetDefaultSet(16, 0);
        EXPECT_EQ(CopyOf("WNDTYPE_PFL_MONITOR") != nullptr, c.bPersonalFile);
        EXPECT_EQ(CopyOf("WNDTYPE_RFL_MONITOR") != nullptr, !c.bPersonalFile);
        // In mode 4 the set's row still exists, but its window type has no copy in the collection,
        // so there is nothing for view 16 to match.
        ASSERT_EQ(pDefault != nullptr, c.bPersonalFile);
        if (pDefault != nullptr) {
            EXPECT_EQ(pDefault->GetName(), "Monitor");
            ASSERT_EQ(pDefault->GetChildCount(), 1);
            EXPECT_EQ(pDefault->ChildAt(0)->GetChildCount(), 1);
            // The lookup goes through the program's collection, which is m_sets here. The text in
            // the second argument has no effect on the result.
            EXPECT_EQ(GetDashboardSetForWindowType(16, "ignored"), pDefault);
        }
    }
}

TEST_F(DashboardsSetsTest, DefaultSetNeedsItsWindowTypeAndADefaultFlag)
{
    AddSetRow(1, "SDE_A", "WNDTYPE_RFL_MONITOR", "First", FALSE);
    AddSetRow(2, "SDE_A", "WNDTYPE_RFL_MONITOR", "Second", TRUE);
    m_sets.Reload(FALSE);

    // "First" stands earlier in the collection but lacks the flag, so the search must pass over it
    // and not stop at the first set of the window type.
    CMOMVX_DashboardsSet* pDefault = m_sets.GetDefaultSet(256, 0);
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->GetName(), "Second");
    EXPECT_EQ(m_sets.GetDefaultSet(512, 0), nullptr);   // no rows for the recall type
    // Both view numbers have to fit: 256 alone is not enough when the second number is 1 instead
    // of 0.
    EXPECT_EQ(m_sets.GetDefaultSet(256, 1), nullptr);
    // The pair 0, 0 names no view and must not match a window type whose numbers were left at 0.
    EXPECT_EQ(m_sets.GetDefaultSet(0, 0), nullptr);
    // The flag is read at each call and not remembered from the load, so clearing it takes effect
    // at once.
    pDefault->m_bDefault = FALSE;
    EXPECT_EQ(m_sets.GetDefaultSet(256, 0), nullptr);

    CMOMVX_DashboardsSets second;   // not the program's collection
    EXPECT_EQ(g_pMOMVX_DashboardsSets, &m_sets);
}

// What a stored row holds, copied out of the shared record set. The sizes stay -1 when no row was
// found, which keeps that case apart from an empty blob with size 0.
struct StoredSet {
    bool found = false;
    std::string text;
    INT_PTR nDashboardsBytes = -1;
    INT_PTR nDefaultIdsBytes = -1;
};

StoredSet ReadSetRow(LONG id)
{
    StoredSet row;
    CMPA_DashboardsSetsSet* pSet = g_pMPA_DashboardsSetsSet;
    // OpenSql answers the number of rows, so anything but exactly one leaves found at false. The
    // call also moves the shared record set, and whatever row it stood on before is lost.
    if (pSet->OpenSql("SELECT * FROM [DASHBOARDSSETS] WHERE ID = ?1", {COleVariant(id)}) != 1)
        return row;
    row.found = true;
    // The last group is Default, Locked and Template without spaces: "5 SDE_A WNDTYPE_PFL_MONITOR
    // Mine 0 101" has Sort 0, is the default, is not locked and is a template.
    row.text = std::to_string(pSet->m_ID) + " " + pSet->m_SubDeviceType.str() + " " + pSet->m_WndType.str() + " " +
               pSet->m_Name.str() + " " + std::to_string(pSet->m_Sort) + " " + std::to_string(pSet->m_Default) +
               std::to_string(pSet->m_Locked) + std::to_string(pSet->m_Template);
    row.nDashboardsBytes = pSet->m_Dashboards.GetSize();
    row.nDefaultIdsBytes = pSet->m_DefaultDashboardIDs.GetSize();
    return row;
}

// A set below a window-type copy of the key, as a load leaves it.
CMOMVX_DashboardsSet* AddSet(CMorvexObj& parent, LONG id, LPCTSTR name, LPCTSTR wndType, BOOL bDefault)
{
    auto* pSet = new CMOMVX_DashboardsSet;
    pSet->SetName(name);
    pSet->m_nID = id;
    pSet->m_strSubDeviceType = "SDE_A";
    // May differ from the key of the copy above. The set's own text decides whether SaveAll skips
    // it, while the row's WndType column takes the key of the copy.
    pSet->m_strWndType = wndType;
    // A value that must not reach the table: the saved rows are expected to have Sort 0.
    pSet->m_nSort = 9;
    pSet->m_bDefault = bDefault;
    pSet->m_bTemplate = TRUE;
    // Index -1 appends the child. The parent holds the object from here on, so the returned
    // pointer must not be deleted by the caller.
    parent.InsertChild(pSet, -1, FALSE);
    return pSet;
}

CMOMVX_WndType* AddWndTypeCopy(CMorvexObj& sets, LPCTSTR key)
{
    auto* pType = new CMOMVX_WndType;
    pType->m_strKey = key;
    pType->m_nWorkingModes = 3;
    // The first view number of the PFL monitor type, given to every copy made here whatever its
    // key.
    pType->m_nView1 = 16;
    sets.InsertChild(pType, -1, FALSE);
    return pType;
}

TEST_F(DashboardsSetsTest, SaveAllWritesEverySetButTheDialogAndRoomPatternOnes)
{
    CMOMVX_WndType* pType = AddWndTypeCopy(m_sets, "WNDTYPE_PFL_MONITOR");
    AddSet(*pType, 5, "Mine", "WNDTYPE_PFL_MONITOR", TRUE);
    // The names that are skipped compare without case but as a whole: the lower-case dialog key is
    // left out, while WNDTYPE_NFW_DIALOGS with its extra letter is saved.
    AddSet(*pType, 6, "Dialogs", "wndtype_nfw_dialog", FALSE);
    AddSet(*pType, 7, "Patterns", "WndType_NFW_RoomPattern", FALSE);
    AddSet(*pType, 8, "Same key, other text", "WNDTYPE_NFW_DIALOGS", FALSE);

    m_sets.SaveAll(FALSE);

    // A new row: every column from the set (the window type from the copy
    // above it, Sort 0), and nothing in either blob column.
    const StoredSet mine = ReadSetRow(5);
    ASSERT_TRUE(mine.found);
    EXPECT_EQ(mine.text, "5 SDE_A WNDTYPE_PFL_MONITOR Mine 0 101");
    EXPECT_EQ(mine.nDashboardsBytes, 0);
    EXPECT_EQ(mine.nDefaultIdsBytes, 0);
    EXPECT_FALSE(ReadSetRow(6).found);
    EXPECT_FALSE(ReadSetRow(7).found);
    EXPECT_TRUE(ReadSetRow(8).found);
    // Counts the whole table, so a row written under some other ID would show too. Only sets 5 and
    // 8 may be there.
    EXPECT_EQ(g_pMPA_DashboardsSetsSet->OpenSql("SELECT * FROM [DASHBOARDSSETS]"), 2);
}

TEST_F(DashboardsSetsTest, SaveEmptiesTheDashboardsOfAStoredDefaultOnlyWhenForced)
{
    CByteArray dashboards;
    dashboards.Add(1);
    dashboards.Add(2);
    dashboards.Add(3);
    struct Case {
        BOOL bStoredDefault;
        BOOL bForce;
        INT_PTR nBytesAfter;
    };
    // The three stored bytes go only when the row was the default and the save is forced. Either
    // condition alone leaves them, so a plain save cannot wipe the column.
    for (const Case c : {Case{TRUE, TRUE, 0}, Case{TRUE, FALSE, 3}, Case{FALSE, TRUE, 3}}) {
        SCOPED_TRACE(std::to_string(c.bStoredDefault) + std::to_string(c.bForce));
        // Each round needs the original row again, because the save changes it.
        Exec("DELETE FROM [DASHBOARDSSETS]");
        // Every value except the ID and the window type differs from the set's, so a column that
        // the save forgets stays visible: Sort goes from 5 to 0, Locked from 1 to 0 and Template
        // from 0 to 1.
        Exec("INSERT INTO [DASHBOARDSSETS] (ID, SubDeviceType, WndType, Name, Sort, [Default], Locked, Template, "
             "Dashboards) VALUES (3, 'SDE_OLD', 'WNDTYPE_PFL_MONITOR', 'Old', 5, ?1, 1, 0, ?2)",
             {COleVariant(static_cast<LONG>(c.bStoredDefault)), COleVariant(dashboards)});
        CMOMVX_DashboardsSets sets;
        // The set says it is the default whatever the row said: the row decides.
        CMOMVX_DashboardsSet* pSet = AddSet(*AddWndTypeCopy(sets, "WNDTYPE_PFL_MONITOR"), 3, "New", "X", TRUE);

        EXPECT_EQ(pSet->Save(c.bForce), 1);

        const StoredSet row = ReadSetRow(3);
        EXPECT_EQ(row.text, "3 SDE_A WNDTYPE_PFL_MONITOR New 0 101");
        EXPECT_EQ(row.nDashboardsBytes, c.nBytesAfter);
        // The row with the same ID is updated in place; a second row would mean that the save had
        // added one.
        EXPECT_EQ(g_pMPA_DashboardsSetsSet->OpenSql("SELECT * FROM [DASHBOARDSSETS]"), 1);
    }
}

// --- The dashboards in the Dashboards column ------------------------------------

CMOMVX_DashboardItem* AddDockedItem(CMorvexObj& parent, LPCTSTR name, const CRect& rect, int nAlignment,
                                    int nDimension, LPCTSTR controlType, int nStyleId)
{
    auto* pItem = new CMOMVX_DashboardItem;
    pItem->SetName(name);
    pItem->SetDesignRect(rect);
    pItem->SetAlignment(nAlignment);
    pItem->SetDimension(nDimension);
    // Alignment 5 is what the root panel gets, and it is the one item that cannot be resized. The
    // docked items can.
    pItem->SetResizable(nAlignment != 5);
    pItem->SetControlType(controlType);
    pItem->SetControlStyleID(nStyleId);
    parent.InsertChild(pItem, -1, FALSE);
    return pItem;
}

// A root panel with a gauge docked left and a chart docked right, and
// every field the dashboard's own form leaves out.
CMOMVX_Dashboard* AddDashboard(CMorvexObj& theme, int nId, LPCTSTR name)
{
    auto* pDashboard = new CMOMVX_Dashboard;
    pDashboard->Init(nullptr);
    // Name, dashboard name and resource ID are three different texts made from one, so two fields
    // swapped on the way through the column would show.
    pDashboard->SetName(CString(name) + " caption");
    pDashboard->SetDashboardName(name);
    pDashboard->SetType("MONITOR");
    pDashboard->SetID(nId);
    pDashboard->SetResourceID(CString("RES_") + name);
    pDashboard->SetWndType("WNDTYPE_RFL_MONITOR");
    pDashboard->SetSubDeviceType("SDE_A");
    // Theme and visibility follow from the ID and so differ between dashboards: ID 21 gives theme
    // 210 and visible 1, ID 20 gives 200 and 0.
    pDashboard->SetDashboardTheme(nId * 10);
    pDashboard->SetOwnVisible(nId % 2);
    theme.InsertChild(pDashboard, -1, FALSE);
    CMOMVX_DashboardItem* pRoot =
        AddDockedItem(*pDashboard, "root", CRect(0, 0, 640, 480), 5, 0, "CTRL_PANEL", nId);
    // The width and the dimension carry the ID too. Dashboard 20 has a gauge 140 wide, so items
    // mixed up between two dashboards would be noticed.
    AddDockedItem(*pRoot, "gauge", CRect(0, 0, 120 + nId, 480), 1, 120 + nId, "CTRL_GAUGE", 3);
    // The dimension 80 is the width of the rectangle, 640 less 560.
    AddDockedItem(*pRoot, "chart", CRect(560, 0, 640, 480), 3, 80, "CTRL_CHART", 4);
    return pDashboard;
}

void DescribeItems(const CMorvexObj& parent, const std::string& indent, std::string& text)
{
    // Appends one line per item, in child order, with two more spaces for each level down. The
    // whole tree becomes one string, and a failed comparison prints all of it.
    for (int i = 0; i < parent.GetChildCount(); ++i) {
        const auto* pItem = dynamic_cast<const CMOMVX_DashboardItem*>(parent.ChildAt(i));
        if (pItem == nullptr) {
            text += indent + "not an item\n";
            continue;
        }
        const CRect& rc = pItem->GetDesignRect();
        text += indent + pItem->GetName().str() + " (" + std::to_string(rc.left) + "," + std::to_string(rc.top) +
                "," + std::to_string(rc.right) + "," + std::to_string(rc.bottom) + ") align " +
                std::to_string(pItem->GetAlignment()) + " dim " + std::to_string(pItem->GetDimension()) +
                " resizable " + std::to_string(pItem->GetResizable()) + " " + pItem->GetControlType().str() + "/" +
                std::to_string(pItem->GetControlTypeCode()) + " style " + std::to_string(pItem->GetControlStyleID()) +
                "\n";
        DescribeItems(*pItem, indent + "  ", text);
    }
}

std::string DashboardText(const CMOMVX_Dashboard& dashboard)
{
    // The first line holds the dashboard's own fields and ends with a line break; the items
    // follow. A test that wants only the fields cuts the text at that break.
    std::string text = dashboard.GetName().str() + " | " + dashboard.GetDashboardName().str() + " | " +
                       dashboard.GetType().str() + " | " + std::to_string(dashboard.GetID()) + " | " +
                       dashboard.GetResourceID().str() + " | " + dashboard.GetWndType().str() + " | " +
                       dashboard.GetSubDeviceType().str() + " | " + std::to_string(dashboard.GetDashboardTheme()) +
                       " | " + std::to_string(dashboard.GetOwnVisible()) + "\n";
    DescribeItems(dashboard, "  ", text);
    return text;
}

// Each theme below the set: "ID KEY: dashboard ids".
std::vector<std::string> HeldDashboards(const CMorvexObj* pSet)
{
    std::vector<std::string> held;
    // A set that was not found gives an empty list, so the comparison fails without a null pointer
    // being followed.
    if (pSet == nullptr)
        return held;
    for (int i = 0; i < pSet->GetChildCount(); ++i) {
        const CMorvexObj* pWndType = pSet->ChildAt(i);
        for (int j = 0; j < pWndType->GetChildCount(); ++j) {
            const auto* pTheme = dynamic_cast<const CMOMVX_DashboardTheme*>(pWndType->ChildAt(j));
            if (pTheme == nullptr)
                continue;
            // A theme without dashboards still gets its entry, such as "11 THEME_B:", which shows
            // that the theme is there and empty.
            std::string text = std::to_string(pTheme->m_nID) + " " + pTheme->m_strDashboardTheme.str() + ":";
            for (int k = 0; k < pTheme->GetChildCount(); ++k) {
                const auto* pDashboard = dynamic_cast<const CMOMVX_Dashboard*>(pTheme->ChildAt(k));
                text += pDashboard != nullptr ? " " + std::to_string(pDashboard->GetID()) : " ?";
            }
            held.push_back(text);
        }
    }
    return held;
}

CMOMVX_DashboardTheme* ThemeOf(const CMorvexObj* pSet, int nThemeId)
{
    // Accepts a null set and then finds nothing. Only the theme's ID is compared, not its key.
    for (int i = 0; pSet != nullptr && i < pSet->GetChildCount(); ++i) {
        const CMorvexObj* pWndType = pSet->ChildAt(i);
        for (int j = 0; j < pWndType->GetChildCount(); ++j) {
            auto* pTheme = dynamic_cast<CMOMVX_DashboardTheme*>(pWndType->ChildAt(j));
            if (pTheme != nullptr && pTheme->m_nID == nThemeId)
                return pTheme;
        }
    }
    return nullptr;
}

Bytes StoredDashboards(LONG id)
{
    // Without a single matching row the result is one byte, 0xEE. A test that expects an empty
    // column therefore fails when the row is missing.
    if (g_pMPA_DashboardsSetsSet->OpenSql("SELECT * FROM [DASHBOARDSSETS] WHERE ID = ?1", {COleVariant(id)}) != 1)
        return Bytes{0xEE};
    return ToBytes(g_pMPA_DashboardsSetsSet->m_Dashboards);
}

// The column written by hand: marker, version, then per theme record its
// key, its ID and its dashboards (each the fields the dashboard's own form
// leaves out, then that form).
struct ColumnRecord {
    const char* key;
    // On load this ID chooses among several themes with the same key. When no theme has both, the
    // key alone decides.
    int nThemeId;
    std::vector<int> dashboardIds;
};

Bytes Column(const std::vector<ColumnRecord>& records, UINT uMarker = CMOMVX_DashboardsSet::kDashboardsMarker,
             UINT uVersion = CMOMVX_DashboardsSet::kDashboardsVersion)
{
    CByteArray bytes;
    StoreArchiveBytes(bytes, [&](CArchive& ar) {
        // Three values of four bytes each, so the first theme record begins at offset 12.
        ar << uMarker << uVersion << static_cast<int>(records.size());
        for (const ColumnRecord& record : records) {
            ar << CString(record.key) << record.nThemeId << static_cast<int>(record.dashboardIds.size());
            for (int nId : record.dashboardIds) {
                // Holds the dashboard while it is being written and takes it along at the end of
                // the round.
                CMorvexObj holder(0, "holder");
                CMOMVX_Dashboard* pDashboard = AddDashboard(holder, nId, "Hand");
                // These six values and their order are part of the stored layout. Another test
                // compares this result byte for byte with what StoreDashboards writes, so the two
                // must change together.
                ar << pDashboard->GetName() << pDashboard->GetResourceID() << pDashboard->GetWndType()
                   << pDashboard->GetSubDeviceType() << pDashboard->GetDashboardTheme()
                   << static_cast<int>(pDashboard->GetOwnVisible());
                CByteArray form;
                // The third argument 0 stores into the array; 1 would read from it.
                SerializeObjectBytes(pDashboard, form, 0, CMOMVX_Dashboard::kArchiveMode);
                // Only the raw bytes are written, with no length before them. The reader has to
                // find the end of one dashboard from the form itself before it can go on to the
                // next.
                ar.Write(form.GetData(), static_cast<UINT>(form.GetSize()));
            }
        }
    });
    return ToBytes(bytes);
}

TEST_F(DashboardsSetsTest, DashboardsOfTheDefaultSetSurviveSaveAndLoad)
{
    AddSetRow(1, "SDE_A", "WNDTYPE_RFL_MONITOR", "Plain", FALSE);
    AddSetRow(2, "SDE_A", "WNDTYPE_RFL_MONITOR", "Main", TRUE, DefaultIds({{"THEME_A", 21}}));
    AddThemeRow(10, "WNDTYPE_RFL_MONITOR", "THEME_A", 1);
    AddThemeRow(11, "WNDTYPE_RFL_MONITOR", "THEME_B", 2);
    m_sets.LoadForMode(4);
    CMOMVX_DashboardsSet* pSet = m_sets.GetDefaultSet(256, 0);
    ASSERT_NE(pSet, nullptr);
    EXPECT_TRUE(pSet->HoldsDashboardThemes());
    EXPECT_FALSE(pSet->IsDashboardsColumnUnreadable());
    // An empty column is readable and leaves both themes in place without dashboards.
    EXPECT_EQ(HeldDashboards(pSet), (std::vector<std::string>{"10 THEME_A:", "11 THEME_B:"}));

    AddDashboard(*ThemeOf(pSet, 10), 20, "Warm-up");
    AddDashboard(*ThemeOf(pSet, 10), 21, "Race");
    AddDashboard(*ThemeOf(pSet, 11), 30, "Recovery");
    // Kept as text, because the load further down replaces the tree and these objects do not
    // outlive it.
    std::vector<std::string> expected;
    for (const int nThemeId : {10, 11}) {
        const CMOMVX_DashboardTheme* pTheme = ThemeOf(pSet, nThemeId);
        for (int i = 0; i < pTheme->GetChildCount(); ++i)
            expected.push_back(DashboardText(*dynamic_cast<const CMOMVX_Dashboard*>(pTheme->ChildAt(i))));
    }
    m_sets.SaveAll(FALSE);
    const Bytes stored = StoredDashboards(2);
    // Saving must not put anything into the column of the set that is not the default.
    EXPECT_EQ(StoredDashboards(1), Bytes());

    m_sets.LoadForMode(4);
    // Fetched again, since the earlier pointer went with the tree that the load replaced.
    pSet = m_sets.GetDefaultSet(256, 0);
    ASSERT_NE(pSet, nullptr);
    EXPECT_FALSE(pSet->IsDashboardsColumnUnreadable());
    EXPECT_EQ(HeldDashboards(pSet), (std::vector<std::string>{"10 THEME_A: 20 21", "11 THEME_B: 30"}));
    std::vector<std::string> loaded;
    for (const int nThemeId : {10, 11}) {
        const CMOMVX_DashboardTheme* pTheme = ThemeOf(pSet, nThemeId);
        for (int i = 0; i < pTheme->GetChildCount(); ++i)
            loaded.push_back(DashboardText(*dynamic_cast<const CMOMVX_Dashboard*>(pTheme->ChildAt(i))));
    }
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loaded[1].substr(0, loaded[1].find('\n')),
              "Race caption | Race | MONITOR | 21 | RES_Race | WNDTYPE_RFL_MONITOR | SDE_A | 210 | 1");
    // The id list picks the theme's dashboard; without one the first shows.
    EXPECT_EQ(ThemeOf(pSet, 10)->GetCurrentDashboard()->GetID(), 21);
    EXPECT_EQ(ThemeOf(pSet, 11)->m_nCurDashboardID, -1);
    EXPECT_EQ(ThemeOf(pSet, 11)->GetCurrentDashboard()->GetID(), 30);
    EXPECT_FALSE(m_sets.IsModified(TRUE));

    // What read back stores the same bytes; a docked item resized by its
    // splitter is written again.
    m_sets.SaveAll(FALSE);
    // Load and save must be exact opposites here; a value normalised or reordered on the way would
    // change the bytes.
    EXPECT_EQ(StoredDashboards(2), stored);
    // The path down is current dashboard, root panel, first docked item. For dashboard 21 that
    // gauge starts with dimension 141.
    auto* pGauge = dynamic_cast<CMOMVX_DashboardItem*>(
        ThemeOf(pSet, 10)->GetCurrentDashboard()->ChildAt(0)->ChildAt(0));
    ASSERT_NE(pGauge, nullptr);
    pGauge->SetDimension(200);
    m_sets.SaveAll(FALSE);
    m_sets.LoadForMode(4);
    pSet = m_sets.GetDefaultSet(256, 0);
    EXPECT_EQ(dynamic_cast<CMOMVX_DashboardItem*>(ThemeOf(pSet, 10)->GetCurrentDashboard()->ChildAt(0)->ChildAt(0))
                  ->GetDimension(),
              200);

    // Dashboards all removed: the column empties.
    ThemeOf(pSet, 10)->RemoveAllChildren(TRUE);
    ThemeOf(pSet, 11)->RemoveAllChildren(TRUE);
    m_sets.SaveAll(FALSE);
    // With no dashboards left, the column is truly empty. It does not keep a header with a count
    // of 0.
    EXPECT_EQ(StoredDashboards(2), Bytes());
}

TEST_F(DashboardsSetsTest, ASetWhoseRowIsGoneWritesItsDashboardsIntoTheNewRow)
{
    AddSetRow(2, "SDE_A", "WNDTYPE_RFL_MONITOR", "Main", TRUE);
    AddThemeRow(10, "WNDTYPE_RFL_MONITOR", "THEME_A", 1);
    m_sets.LoadForMode(4);
    AddDashboard(*ThemeOf(m_sets.GetDefaultSet(256, 0), 10), 20, "Warm-up");
    // The row goes while the set stays in memory, so the save finds nothing to update and has to
    // insert. The theme rows remain, or the next load would have no theme to show the dashboard
    // under.
    Exec("DELETE FROM [DASHBOARDSSETS]");

    m_sets.SaveAll(FALSE);
    m_sets.LoadForMode(4);

    EXPECT_EQ(HeldDashboards(m_sets.GetDefaultSet(256, 0)), (std::vector<std::string>{"10 THEME_A: 20"}));
}

TEST_F(DashboardsSetsTest, ThemeRecordsGoToTheThemeOfTheirKeyAndIdElseOfTheirKeyElseAreKept)
{
    AddThemeRow(10, "WNDTYPE_RFL_MONITOR", "THEME_A", 1);
    AddThemeRow(12, "WNDTYPE_RFL_MONITOR", "THEME_A", 2);
    AddThemeRow(11, "WNDTYPE_RFL_MONITOR", "THEME_B", 3);
    // Traced through: {12} fits a theme by key and ID. {99} fits no ID and goes to the first
    // THEME_A, ID 10. THEME_GONE fails although a theme with ID 10 exists, because the key must
    // fit. The last record adds dashboard 6 behind dashboard 1 in theme 12.
    AddSetRow(2, "SDE_A", "WNDTYPE_RFL_MONITOR", "Main", TRUE, Bytes(),
              Column({{"THEME_A", 12, {1}},
                      {"THEME_A", 99, {2, 3}},
                      {"THEME_GONE", 10, {4}},
                      {"theme_b", 11, {5}},   // keys compare with case
                      {"THEME_A", 12, {6}}}));

    m_sets.LoadForMode(4);

    const CMOMVX_DashboardsSet* pSet = m_sets.GetDefaultSet(256, 0);
    EXPECT_FALSE(pSet->IsDashboardsColumnUnreadable());
    EXPECT_EQ(HeldDashboards(pSet), (std::vector<std::string>{"10 THEME_A: 2 3", "12 THEME_A: 1 6", "11 THEME_B:"}));
    // The hand-written form is the one the set reads and writes.
    const auto* pFirst = dynamic_cast<const CMOMVX_Dashboard*>(ThemeOf(pSet, 12)->ChildAt(0));
    // Owns the second dashboard, which is built only to be compared.
    CMorvexObj holder(0, "holder");
    EXPECT_EQ(DashboardText(*pFirst), DashboardText(*AddDashboard(holder, 1, "Hand")));
    // The records of themes that did not load are kept, not lost.
    CByteArray bytes;
    ASSERT_TRUE(pSet->StoreDashboards(bytes));
    // Loaded themes come first, in tree order and with their own IDs: the record of ID 99 is now
    // under 10, and the two records of ID 12 have become one. THEME_B has no dashboards and gets
    // no record. The kept records follow in the order they were read.
    EXPECT_EQ(ToBytes(bytes), Column({{"THEME_A", 10, {2, 3}},
                                      {"THEME_A", 12, {1, 6}},
                                      {"THEME_GONE", 10, {4}},
                                      {"theme_b", 11, {5}}}));
    m_sets.SaveAll(FALSE);
    EXPECT_EQ(StoredDashboards(2), ToBytes(bytes));
    // Once its theme is back, its dashboard shows again.
    AddThemeRow(13, "WNDTYPE_RFL_MONITOR", "THEME_GONE", 4);
    // The kept record still carries ID 10 while the new theme has ID 13, so it comes back through
    // the key alone.
    m_sets.LoadForMode(4);
    EXPECT_EQ(HeldDashboards(m_sets.GetDefaultSet(256, 0)),
              (std::vector<std::string>{"10 THEME_A: 2 3", "12 THEME_A: 1 6", "11 THEME_B:", "13 THEME_GONE: 4"}));
}

TEST_F(DashboardsSetsTest, DamagedColumnLoadsNoDashboardsAndOnlyAForcedSaveReplacesIt)
{
    const Bytes whole = Column({{"THEME_A", 10, {20}}});
    // Overwrites bytes in a copy and never changes its length, so each such case is a column of
    // the right size with one wrong value.
    auto patched = [&whole](size_t nOffset, std::vector<BYTE> bytes) {
        Bytes copy = whole;
        for (size_t i = 0; i < bytes.size(); ++i)
            copy[nOffset + i] = bytes[i];
        return copy;
    };
    // Offsets: marker 0, version 4, theme count 8, key "THEME_A" 12..19,
    // theme ID 20, dashboard count 24, then the dashboard's fields.
    const size_t nAfterCounts = 28;
    // The dashboard's form starts with seven length bytes 0xFF; its version
    // is the high half of the tagged word after them.
    const Bytes lengthMarks(7, 0xFF);
    // Adding 7 steps over the marks and adding 4 steps over the low half of the word, which is
    // stored first.
    const size_t nDashboardVersion =
        static_cast<size_t>(std::search(whole.begin(), whole.end(), lengthMarks.begin(), lengthMarks.end()) -
                            whole.begin()) + 7 + 4;
    // When the marks are not found, the search ends at the end of the data and the offset lies
    // beyond it. Stopping here keeps patched from writing outside its copy.
    ASSERT_LT(nDashboardVersion, whole.size());
    // The column serves twice: as the value put into the row and as the value that must still be
    // there after a plain save.
    struct Case {
        const char* what;
        Bytes column;
        bool bReads;
    };
    // The numbers are stored low byte first, so FF FF FF 7F is 2147483647 and four times FF is -1.
    // A count must not be believed before the data bears it out: with a claimed second theme the
    // records simply run out.
    const Case cases[] = {
        {"whole", whole, true},
        {"cut by one byte", Bytes(whole.begin(), whole.end() - 1), false},
        {"cut in half", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)), false},
        {"only the marker", Bytes(whole.begin(), whole.begin() + 4), false},
        {"wrong marker", patched(0, {'X'}), false},
        {"newer version", patched(4, {CMOMVX_DashboardsSet::kDashboardsVersion + 1}), false},
        {"version 0", patched(4, {0}), false},
        {"huge theme count", patched(8, {0xFF, 0xFF, 0xFF, 0x7F}), false},
        {"negative theme count", patched(8, {0xFF, 0xFF, 0xFF, 0xFF}), false},
        {"huge dashboard count", patched(24, {0xFF, 0xFF, 0xFF, 0x7F}), false},
        {"huge caption length", patched(nAfterCounts, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), false},
        {"dashboard of a newer form", patched(nDashboardVersion, {CMOMVX_Dashboard::kArchiveVersion + 1}), false},
        {"a second theme claimed", patched(8, {2}), false},
    };
    AddThemeRow(10, "WNDTYPE_RFL_MONITOR", "THEME_A", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A forced save at the end of the previous round has changed the row, so it is made again.
        // The theme row serves all rounds.
        Exec("DELETE FROM [DASHBOARDSSETS]");
        AddSetRow(2, "SDE_A", "WNDTYPE_RFL_MONITOR", "Main", TRUE, Bytes(), c.column);
        m_sets.LoadForMode(4);
        CMOMVX_DashboardsSet* pSet = m_sets.GetDefaultSet(256, 0);
        ASSERT_NE(pSet, nullptr);
        EXPECT_EQ(pSet->IsDashboardsColumnUnreadable(), !c.bReads);
        // A column that fails anywhere yields no dashboards at all, not the ones that came before
        // the damage.
        EXPECT_EQ(HeldDashboards(pSet),
                  std::vector<std::string>{c.bReads ? "10 THEME_A: 20" : "10 THEME_A:"});

        // Success even for a damaged column: the tree holds no dashboards, so leaving the column
        // as it is loses nothing.
        EXPECT_TRUE(m_sets.SaveAll(FALSE));
        EXPECT_EQ(StoredDashboards(2), c.column);
        // Forced, the set's own dashboards replace what could not be read.
        EXPECT_TRUE(m_sets.SaveAll(TRUE));
        // The themes below a damaged set are empty, so the forced save stores an empty column. A
        // column that was read comes back unchanged.
        EXPECT_EQ(StoredDashboards(2), c.bReads ? whole : Bytes());
        // Once the column has been replaced, the set no longer counts it as unreadable, and later
        // plain saves may write it again.
        EXPECT_FALSE(pSet->IsDashboardsColumnUnreadable());
    }
    // Checked after all rounds: neither the failed loads nor the saves may put up a message as
    // long as no dashboard is left out.
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

// A dashboard added after the column could not be read is not stored by a
// plain save, which keeps the column: the save answers failure and says so.
TEST_F(DashboardsSetsTest, DashboardsAPlainSaveLeavesOutOverADamagedColumnAreAFailure)
{
    // Three bytes are too few even for the marker, which takes four.
    const Bytes damaged = {1, 2, 3};
    AddSetRow(2, "SDE_A", "WNDTYPE_RFL_MONITOR", "Main", TRUE, Bytes(), damaged);
    AddThemeRow(10, "WNDTYPE_RFL_MONITOR", "THEME_A", 1);
    m_sets.LoadForMode(4);
    CMOMVX_DashboardsSet* pSet = m_sets.GetDefaultSet(256, 0);
    ASSERT_NE(pSet, nullptr);
    ASSERT_TRUE(pSet->IsDashboardsColumnUnreadable());
    AddDashboard(*ThemeOf(pSet, 10), 20, "Warm-up");
    // Changes an ordinary column, to show that the rest of the row is written although the save as
    // a whole reports failure.
    pSet->SetName("Renamed");

    EXPECT_FALSE(m_sets.SaveAll(FALSE));
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(StoredDashboards(2), damaged);
    EXPECT_NE(ReadSetRow(2).text.find("Renamed"), std::string::npos) << "the row's other values are written";

    // Forgets the message of the plain save, so that the check below sees only what the forced
    // save does.
    m_ui.Clear();
    EXPECT_TRUE(m_sets.SaveAll(TRUE));
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
    EXPECT_NE(StoredDashboards(2), damaged);
    m_sets.LoadForMode(4);
    // Loading again proves that the new bytes are a readable column and not merely different ones.
    EXPECT_EQ(HeldDashboards(m_sets.GetDefaultSet(256, 0)), std::vector<std::string>{"10 THEME_A: 20"});
}

TEST_F(DashboardsSetsTest, ColumnOfASetThatIsNotTheDefaultIsNeverWritten)
{
    const Bytes column = Column({{"THEME_A", 10, {20}}});
    // The column is valid and names an existing theme, so it stays unread because of the missing
    // default flag and not because of its content.
    AddSetRow(1, "SDE_A", "WNDTYPE_RFL_MONITOR", "Plain", FALSE, Bytes(), column);
    AddSetRow(2, "SDE_A", "WNDTYPE_RFL_MONITOR", "Main", TRUE);
    AddThemeRow(10, "WNDTYPE_RFL_MONITOR", "THEME_A", 1);
    m_sets.LoadForMode(4);
    const auto* pPlain = dynamic_cast<const CMOMVX_DashboardsSet*>(CopyOf("WNDTYPE_RFL_MONITOR")->ChildAt(0));
    ASSERT_NE(pPlain, nullptr);
    EXPECT_FALSE(pPlain->HoldsDashboardThemes());

    // Force does not help either. The set has no themes to show what the column holds, and writing
    // from it would wipe dashboards that were never loaded.
    for (const BOOL bForce : {FALSE, TRUE}) {
        m_sets.SaveAll(bForce);
        EXPECT_EQ(StoredDashboards(1), column);
    }
}

TEST_F(DashboardsSetsTest, AnOlderDatabaseWithoutTheColumnLoadsAndSavesItsSets)
{
    // The table as it was before it had the column; the tables take the
    // layout of the file when they are made.
    m_tables.reset();
    {
        CDaoDatabase db;
        // The second argument opens the file exclusively, which is possible only while the
        // fixture's tables are released.
        db.Open(ParametersDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        // The old definition has to go before a table of the same name can be appended.
        db.DeleteTableDef("DASHBOARDSSETS");
        CDaoTableDef def(&db);
        def.Create("DASHBOARDSSETS");
        def.CreateField("ID", dbLong, 4);
        for (const char* text : {"SubDeviceType", "WndType", "Name"})
            def.CreateField(text, dbText, 50);
        def.CreateField("Sort", dbInteger, 2);
        for (const char* flag : {"Default", "Locked", "Template"})
            def.CreateField(flag, dbBoolean, 1);
        def.CreateField("DefaultDashboardIDs", dbLongBinary, 0);
        // The table is part of the database only after this call; until then the definition exists
        // just in memory.
        def.Append();
        // Gives up the exclusive hold so that the new tables can open the file.
        db.Close();
    }
    m_tables = std::make_unique<CMOTables>();
    m_tables->Init();
    // Makes sure that the tables see the old layout, since the rest of the test would prove
    // nothing otherwise.
    ASSERT_FALSE(g_pMPA_DashboardsSetsSet->FieldExists("Dashboards"));
    // Written out here because AddSetRow names the Dashboards column, which this table lacks.
    Exec("INSERT INTO [DASHBOARDSSETS] (ID, SubDeviceType, WndType, Name, Sort, [Default], Locked, Template) "
         "VALUES (2, 'SDE_A', 'WNDTYPE_RFL_MONITOR', 'Main', 3, 1, 1, 0)");
    AddThemeRow(10, "WNDTYPE_RFL_MONITOR", "THEME_A", 1);

    m_sets.LoadForMode(4);
    CMOMVX_DashboardsSet* pSet = m_sets.GetDefaultSet(256, 0);
    ASSERT_NE(pSet, nullptr);
    EXPECT_FALSE(pSet->IsDashboardsColumnUnreadable());
    pSet->SetName("Renamed");
    // With no dashboards in the tree nothing is left out, so both kinds of save succeed in
    // silence.
    for (const BOOL bForce : {FALSE, TRUE})
        EXPECT_EQ(pSet->Save(bForce), 1);
    // Default, Locked and Template come from the loaded row, giving 110; Sort is 0 as after every
    // save.
    EXPECT_EQ(ReadSetRow(2).text, "2 SDE_A WNDTYPE_RFL_MONITOR Renamed 0 110");
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());

    // A dashboard added has no column to go to: the row is written and the
    // save says that the dashboards were not.
    AddDashboard(*ThemeOf(pSet, 10), 20, "Warm-up");
    pSet->SetName("Again");
    for (const BOOL bForce : {FALSE, TRUE})
        EXPECT_EQ(pSet->Save(bForce), 0);
    // One message for each of the two saves. Force cannot make up for a column that does not
    // exist.
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 2u);
    EXPECT_EQ(ReadSetRow(2).text, "2 SDE_A WNDTYPE_RFL_MONITOR Again 0 110");
}

TEST(DashboardsSetColumnTest, EveryCutOfAColumnLeavesTheDashboardsAsTheyWere)
{
    // Made only when no registry exists yet. It is declared before the set, so it is destroyed
    // after it.
    std::unique_ptr<CMORuntimeClasses> registry;
    if (g_pMORuntimeClasses == nullptr)
        registry = std::make_unique<CMORuntimeClasses>();
    CMOMVX_DashboardsSet set;
    CMOMVX_DashboardTheme* pTheme = AddSetTheme(set, 10, "THEME_A");
    AddDashboard(*pTheme, 20, "Warm-up");
    AddDashboard(*pTheme, 21, "Race");
    CByteArray column;
    ASSERT_TRUE(set.StoreDashboards(column));
    const std::string before = DashboardText(*pTheme->GetCurrentDashboard());
    // Another set's column, so that a read that half succeeds would show.
    pTheme->RemoveAllChildren(FALSE);
    // Dashboard 30 occurs in no cut of the column, so any trace of 20 or 21 shows that a failed
    // read has touched the tree.
    AddDashboard(*pTheme, 30, "Other");
    CByteArray other;
    ASSERT_TRUE(set.StoreDashboards(other));

    // Begins at 1 because an empty column is valid, and stops one byte short of the whole. Every
    // length in between must fail as a unit and leave dashboard 30 alone.
    for (INT_PTR nSize = 1; nSize < column.GetSize(); ++nSize) {
        CByteArray cut;
        cut.SetSize(nSize);
        std::memcpy(cut.GetData(), column.GetData(), static_cast<size_t>(nSize));
        ASSERT_FALSE(set.LoadDashboards(cut)) << nSize;
        ASSERT_EQ(HeldDashboards(&set), std::vector<std::string>{"10 THEME_A: 30"}) << nSize;
        ASSERT_TRUE(set.IsDashboardsColumnUnreadable());
    }
    // A successful read replaces what the theme held: 30 is gone, not joined by 20 and 21.
    ASSERT_TRUE(set.LoadDashboards(column));
    EXPECT_FALSE(set.IsDashboardsColumnUnreadable());
    EXPECT_EQ(HeldDashboards(&set), std::vector<std::string>{"10 THEME_A: 20 21"});
    EXPECT_EQ(DashboardText(*pTheme->GetCurrentDashboard()), before);
    // An empty column holds no dashboards.
    ASSERT_TRUE(set.LoadDashboards(CByteArray()));
    EXPECT_EQ(HeldDashboards(&set), std::vector<std::string>{"10 THEME_A:"});
    CByteArray stored;
    // The array starts with a byte in it, so a size of 0 afterwards shows that StoreDashboards
    // clears what it is given.
    stored.Add(1);
    ASSERT_TRUE(set.StoreDashboards(stored));
    EXPECT_EQ(stored.GetSize(), 0);
}

TEST(DashboardThemeTest, CurrentDashboardIsTheOneOfTheIdElseTheFirst)
{
    CMOMVX_DashboardTheme theme;
    EXPECT_EQ(theme.GetCurrentDashboard(), nullptr);
    // A child that is not a dashboard must be passed over, both in the search by ID and in the
    // fallback to the first. It stays at index 0 for the rest of the test.
    theme.InsertChild(new CMorvexObj(0, "not a dashboard"), -1, FALSE);
    EXPECT_EQ(theme.GetCurrentDashboard(), nullptr);
    for (const int nId : {5, 6}) {
        auto* pDashboard = new CMOMVX_Dashboard;
        pDashboard->SetID(nId);
        theme.InsertChild(pDashboard, -1, FALSE);
    }
    struct Case {
        int nCurrent;
        int nShown;
    };
    // 6 is found although it comes second. 99 fits no dashboard and -1 stands for no choice, so
    // both fall back to 5.
    for (const Case c : {Case{6, 6}, Case{5, 5}, Case{99, 5}, Case{-1, 5}}) {
        theme.m_nCurDashboardID = c.nCurrent;
        ASSERT_NE(theme.GetCurrentDashboard(), nullptr);
        EXPECT_EQ(theme.GetCurrentDashboard()->GetID(), c.nShown) << c.nCurrent;
    }
}

TEST(DashboardThemeTest, WritesItsOwnPairAndMatchesByIdAndWindowType)
{
    CMOMVX_DashboardTheme theme;
    theme.m_nID = 4;
    theme.m_strWndType = "WNDTYPE_PFL_MONITOR";
    theme.m_strDashboardTheme = "THEME_A";
    theme.m_nCurDashboardID = 7;
    CByteArray bytes;
    SerializeObjectBytes(&theme, bytes, 0, 0);
    CByteArray expected;
    // A theme writes only its key and current ID, without a count. The list it reads below does
    // begin with one, so the two forms are not interchangeable.
    StoreArchiveBytes(expected, [](CArchive& ar) { ar << CString("THEME_A") << 7; });
    EXPECT_EQ(ToBytes(bytes), ToBytes(expected));

    // An empty list reads nothing; the key is compared with case.
    theme.m_nCurDashboardID = -1;
    CByteArray empty;
    // With 1 as third argument the theme reads. Empty data must leave the ID as it is and not
    // count as an error.
    SerializeObjectBytes(&theme, empty, 1, 0);
    CByteArray lowerCase;
    ToByteArray(DefaultIds({{"theme_a", 5}}), lowerCase);
    SerializeObjectBytes(&theme, lowerCase, 1, 0);
    EXPECT_EQ(theme.m_nCurDashboardID, -1);

    // The ID has to be equal and the window type fits without case; the next one has the right
    // window type but another ID.
    const CMOID_MVX_DashboardTheme same(4, "wndtype_pfl_monitor");
    const CMOID_MVX_DashboardTheme otherId(5, "WNDTYPE_PFL_MONITOR");
    EXPECT_TRUE(theme.Matches(&same));
    EXPECT_FALSE(theme.Matches(&otherId));
}

TEST(DashboardsSetTest, MatchesByIdThenByWindowType)
{
    CMOMVX_DashboardsSet set;
    set.m_strWndType = "WNDTYPE_PFL_MONITOR";
    // With ID -1 on the key, only the window type can match, and it is compared without case.
    const CMOID_MVX_DashboardsSet byName(-1, "wndtype_pfl_monitor");
    const CMOID_MVX_DashboardsSet noId(-1, "OTHER");
    EXPECT_TRUE(set.Matches(&byName));
    EXPECT_FALSE(set.Matches(&noId));   // ID -1 never matches, not even -1
    set.m_nID = 8;
    // The window type is wrong on purpose: an equal ID is enough by itself.
    const CMOID_MVX_DashboardsSet byId(8, "OTHER");
    EXPECT_TRUE(set.Matches(&byId));
    // The key 0xFF stands for no window type: it matches no name.
    set.m_nID = -1;
    // Set and key hold the same text here, so a plain comparison would say they match.
    set.m_strWndType = "\xFF";
    const CMOID_MVX_DashboardsSet byMark(-1, "\xFF");
    EXPECT_FALSE(set.Matches(&byMark));

    CMOMVX_DashboardWndType wndType;
    wndType.m_strWndType = "WNDTYPE_PFL_MONITOR";
    const CMOID_MVX_DashboardWndType noViews(0, 0, "");
    EXPECT_FALSE(wndType.Matches(&noViews));   // both view numbers 0 never match
    wndType.m_nView1 = 16;
    const CMOID_MVX_DashboardWndType byViews(16, 0, "");
    // Its view numbers fit nothing, so the match can come only from the key, again without case.
    const CMOID_MVX_DashboardWndType byKey(1, 1, "wndtype_pfl_monitor");
    EXPECT_TRUE(wndType.Matches(&byViews));
    EXPECT_TRUE(wndType.Matches(&byKey));
}

TEST(DashboardsSetTest, GridsShowTheirFieldsAsText)
{
    CRecordingGridAccess grid;
    // The grid access is shared by all objects. The previous one is kept and put back, since this
    // recorder lives only as long as the test.
    CMOPropertyGridAccess* pPrevious = CMorvexObj::GetPropertyGridAccess();
    CMorvexObj::SetPropertyGridAccess(&grid);
    // Serves only as a non-null handle to pass along. The object behind it is no
    // CMFCPropertyGridCtrl, so it must never be used as one.
    auto* pGrid = reinterpret_cast<CMFCPropertyGridCtrl*>(&grid);

    CMOMVX_DashboardsSet set;
    set.SetName("Main");
    set.m_nID = 2;
    set.m_strWndType = "WNDTYPE_PFL_MONITOR";
    set.m_strSubDeviceType = "SDE_A";
    set.m_nSort = 3;
    set.m_bDefault = TRUE;
    EXPECT_TRUE(set.FillPropertyGrid(pGrid));
    CMOMVX_DashboardTheme theme;
    theme.m_nID = 4;
    theme.m_strWndType = "WNDTYPE_PFL_MONITOR";
    theme.m_strDashboardTheme = "THEME_A";
    theme.m_bEnabled = TRUE;
    EXPECT_TRUE(theme.FillPropertyGrid(pGrid));
    CMorvexObj::SetPropertyGridAccess(pPrevious);

    // The calls are recorded in order, so the list fixes the order of the rows as well as their
    // text. Values that were not set show their defaults, such as CurDashboardID=-1.
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_DashboardsSet",
        "row Name=Main (under first) ro",
        "row ID=2 (under first) ro",
        "row WndType=WNDTYPE_PFL_MONITOR (under first) ro",
        "row SubDeviceType=SDE_A (under first) ro",
        "row Sort=3 (under first) ro",
        "row Default=1 (under first) ro",
        "row Locked=0 (under first) ro",
        "row Template=0 (under first) ro",
        "expand",
        "group Morvex object: CMOMVX_DashboardTheme",
        "row ID=4 (under first) ro",
        "row CurDashboardID=-1 (under first) ro",
        "row Name= (under first) ro",
        "row WndType=WNDTYPE_PFL_MONITOR (under first) ro",
        "row DashboardTheme=THEME_A (under first) ro",
        "row MultiDashboard=0 (under first) ro",
        "row MultiPersonSelect=0 (under first) ro",
        "row Enabled=1 (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

// Records the binding; binds whenever the helper holds a person.
class CBindingTestControl : public CTestDashboardControl {
public:
    void ClearBoundData() override { log.push_back("clear"); }
    BOOL BindData(CMorvexControlHelper& helper) override
    {
        // Logs the first person's name, or "empty" when the helper has none, so the log tells
        // which owner was asked and in which order.
        log.push_back(helper.m_persons.IsEmpty() ? "empty" : helper.m_persons[0]->GetName().str());
        return !helper.m_persons.IsEmpty();
    }

    std::vector<std::string> log;
};

TEST(BindPresentationControlDataTest, TakesTheNearestOwnerThatBindsSomething)
{
    std::unique_ptr<CMORuntimeClasses> registry;
    if (g_pMORuntimeClasses == nullptr)
        registry = std::make_unique<CMORuntimeClasses>();
    // The helpers are given the addresses of these objects, so they are declared before the tree
    // and outlive it.
    CMorvexObj dashboardData(0, "dashboard data");
    CMorvexObj setData(0, "set data");
    CMorvexObj setsData(0, "sets data");

    CMOMVX_DashboardsSets sets;
    // The tree leaves out the window-type and theme levels. The search must therefore find each
    // owner by its class on the way up, not by a fixed number of steps.
    auto* pSet = new CMOMVX_DashboardsSet;
    sets.InsertChild(pSet, -1, FALSE);
    auto* pDashboard = new CMOMVX_Dashboard;
    pSet->InsertChild(pDashboard, -1, FALSE);
    auto* pRoot = new CMOMVX_DashboardItem;
    pDashboard->InsertChild(pRoot, -1, FALSE);
    auto* pItem = new CMOMVX_DashboardItem;
    pRoot->InsertChild(pItem, -1, FALSE);

    struct Case {
        bool bDashboard, bSet, bSets;
        std::vector<std::string> log;
        BOOL bBound;
    };
    // Dashboard, set and collection are asked in that order, and the first one that binds ends the
    // search. With only the collection filled, two helpers come up "empty" before "sets data". The
    // control is cleared once, before any of them.
    const Case cases[] = {
        {true, true, true, {"clear", "dashboard data"}, TRUE},
        {false, true, true, {"clear", "empty", "set data"}, TRUE},
        {false, false, true, {"clear", "empty", "empty", "sets data"}, TRUE},
        {false, false, false, {"clear", "empty", "empty", "empty"}, FALSE},
    };
    for (const Case& c : cases) {
        // Persons from the previous round would otherwise still be bound.
        pDashboard->GetControlHelper().RemoveAll();
        pSet->GetControlHelper().RemoveAll();
        sets.GetControlHelper().RemoveAll();
        if (c.bDashboard)
            pDashboard->GetControlHelper().m_persons.Add(&dashboardData);
        if (c.bSet)
            pSet->GetControlHelper().m_persons.Add(&setData);
        if (c.bSets)
            sets.GetControlHelper().m_persons.Add(&setsData);
        // A new control for each round starts with an empty log.
        CBindingTestControl control;
        EXPECT_EQ(BindPresentationControlData(pItem, &control), c.bBound);
        EXPECT_EQ(control.log, c.log);
    }

    // An item outside any dashboard only loses what it showed.
    CMOMVX_DashboardItem loose;
    CBindingTestControl control;
    EXPECT_FALSE(BindPresentationControlData(&loose, &control));
    EXPECT_EQ(control.log, std::vector<std::string>{"clear"});
}

TEST(GetDashboardSetForWindowTypeTest, NeedsTheProgramsCollection)
{
    // Holds only when no collection is alive, so a collection has to take its pointer back when it
    // is destroyed. An assertion, because the check below means nothing otherwise.
    ASSERT_EQ(g_pMOMVX_DashboardsSets, nullptr);
    EXPECT_EQ(GetDashboardSetForWindowType(16, ""), nullptr);
}

} // namespace
