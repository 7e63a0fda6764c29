// Control types, their stored styles and the control families on a copy of
// the staged parameters database.

#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMorvexError.h"
#include "model/ControlTypeList.h"
#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoDatabase.h"
#include "tests/db/SystemDatabasesFixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Drives the control type and family collections against a copy of the parameters database: rows
// are edited by SQL, the collections are reloaded, and the outcome is read from the objects or
// back from the tables. The styles come from CONTROLSTYLES, and a family maps a control type to a
// style id, which GetDefaultStyle turns into a style object of the loaded controls or into a
// built-in one. An SQL edit counts for a test only after the reload that follows it. The checks on
// stored rows share the global recordsets, and a new OpenSql replaces the rows of the last one.
constexpr int kGauge = 13116;
constexpr int kPanel = 13121;

class ControlsTest : public SystemDatabasesTest {
protected:
    // The base fixture goes first because the tables are opened on the databases it sets up, and
    // the collections come last because they load from those tables. Clearing m_ui drops calls
    // recorded during the setup, so a later check for message boxes sees just those of the test.
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        m_ui.Clear();
        m_controls = std::make_unique<CMOMVX_Controls>();
        m_families = std::make_unique<CMOMVX_ControlFamilies>();
    }
    void TearDown() override
    {
        // An ASSERT that ends a test early can leave a fault armed. Resetting first keeps it from
        // striking the teardown or the next test. The rest is undone in the reverse order of
        // SetUp.
        AfxFaultReset();
        m_families.reset();
        m_controls.reset();
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }
    static void Exec(LPCTSTR sql, const std::vector<COleVariant>& params = {})
    {
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql, params);
    }
    // Leaves the Style column out, so a test that needs a stored record must add it with an
    // UPDATE.
    static void AddStyleRow(int nId, LPCTSTR lpszType, LPCTSTR lpszName, int nSort, int nLocked = 0)
    {
        Exec("INSERT INTO [CONTROLSTYLES] (ID, ControlType, Name, Sort, Locked) VALUES (?1, ?2, ?3, ?4, ?5)",
             {COleVariant(static_cast<LONG>(nId)), COleVariant(lpszType), COleVariant(lpszName),
              COleVariant(static_cast<LONG>(nSort)), COleVariant(static_cast<LONG>(nLocked))});
    }
    // (ID, Name, Sort, Locked) of a type's rows in Sort order.
    static std::vector<std::tuple<int, std::string, int, int>> StyleRows(LPCTSTR lpszType)
    {
        // Reads the table itself and not the loaded objects, so it shows what a save really
        // stored. No matching rows give an empty vector.
        std::vector<std::tuple<int, std::string, int, int>> rows;
        auto* pSet = g_pMPA_ControlStylesSet;
        if (pSet->OpenSql("SELECT * FROM [CONTROLSTYLES] WHERE ControlType = ?1 ORDER BY Sort",
                          {COleVariant(lpszType)}) > 0) {
            for (; !pSet->IsEOF(); pSet->MoveNext())
                rows.emplace_back(pSet->m_ID, pSet->m_Name.str(), pSet->m_Sort, pSet->m_Locked ? 1 : 0);
        }
        return rows;
    }
    static int RowCount(LPCTSTR lpszTable)
    {
        // The table name is joined into the text because SQL takes no parameter in that place, so
        // pass literals here. The styles recordset serves for the count, which moves it off any
        // rows a caller was reading.
        return g_pMPA_ControlStylesSet->OpenSql(CString("SELECT * FROM [") + lpszTable + "]");
    }
    std::vector<std::string> StyleNames(int nTypeId) const
    {
        // An unknown type and a type without styles both give an empty list.
        std::vector<std::string> names;
        const CMOMVX_Control* pType = m_controls->FindControlType(nTypeId);
        for (int i = 0; pType != nullptr && i < pType->GetChildCount(); ++i)
            names.push_back(pType->ChildAt(i)->GetName().str());
        return names;
    }

    std::unique_ptr<CMOTables> m_tables;
    // Owns the style objects that m_families hands out from GetDefaultStyle, so the families are
    // released before it.
    std::unique_ptr<CMOMVX_Controls> m_controls;
    std::unique_ptr<CMOMVX_ControlFamilies> m_families;
};

} // namespace

TEST_F(ControlsTest, TheShippedRowsGiveEveryTypeItsDefaultStyleAndTheDefaultFamilyNamesThem)
{
    m_controls->ReloadControls(FALSE);
    m_families->ReloadFamilies(FALSE);
    ASSERT_EQ(m_controls->GetChildCount(), kControlTypeCount);
    ASSERT_EQ(m_families->GetChildCount(), 1);
    const CMOMVX_ControlFamily* pFamily = m_families->GetDefaultFamily();
    ASSERT_NE(pFamily, nullptr);
    EXPECT_EQ(pFamily->GetName(), "Default");
    EXPECT_EQ(pFamily->GetChildCount(), kControlTypeCount);
    for (const ControlTypeDescription& type : GetControlTypeList()) {
        const CMOMVX_Control* pType = m_controls->FindControlType(type.TypeId);
        ASSERT_NE(pType, nullptr) << type.Key;
        EXPECT_FALSE(pType->GetName().IsEmpty());
        EXPECT_NE(pType->GetName(), type.Key);   // the caption
        ASSERT_EQ(pType->GetChildCount(), 1) << type.Key;
        const auto* pStyle = dynamic_cast<const CMOMVX_ControlStyle*>(pType->ChildAt(0));
        ASSERT_NE(pStyle, nullptr);
        EXPECT_EQ(pStyle->GetName(), "Default");
        EXPECT_EQ(pStyle->GetTypeId(), type.StyleTypeId);
        EXPECT_EQ(pStyle->GetControlTypeId(), type.TypeId);
        // The family stores an id while GetDefaultStyle gives an object. The next check compares
        // pointers, so the family must resolve the id to the very style held by m_controls and not
        // to a copy.
        EXPECT_EQ(pFamily->FindItemStyleId(type.TypeId), pStyle->GetStyleID()) << type.Key;
        EXPECT_EQ(m_families->GetDefaultStyle(type.TypeId), pStyle);
    }
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

TEST_F(ControlsTest, StylesLoadInSortOrderAndASaveRenumbersSortKeepingTheRest)
{
    Exec("DELETE FROM [CONTROLSTYLES] WHERE ControlType = 'CTRL_GAUGE'");
    // The rows go in as Sort 3, 1, 2, so the expected order cannot come from the order of
    // insertion. The lower-case key of row 10 must still count as a gauge style.
    AddStyleRow(30, "CTRL_GAUGE", "Third", 3, 1);
    AddStyleRow(10, "ctrl_gauge", "First", 1);
    AddStyleRow(20, "CTRL_GAUGE", "First", 2);   // the same name, told apart by id
    m_controls->ReloadControls(FALSE);
    EXPECT_EQ(StyleNames(kGauge), (std::vector<std::string>{"First", "First", "Third"}));

    CMOMVX_Control* pGauge = m_controls->FindControlType(kGauge);
    EXPECT_EQ(pGauge->FindStyle(20, FALSE)->GetStyleID(), 20);
    EXPECT_EQ(pGauge->FindStyle(10, FALSE)->GetStyleID(), 10);
    // The second argument decides what an unknown id gives: FALSE gives null, TRUE falls back to
    // the first style in Sort order, here id 10.
    EXPECT_EQ(pGauge->FindStyle(99, FALSE), nullptr);
    EXPECT_EQ(pGauge->FindStyle(99, TRUE)->GetStyleID(), 10);
    // The fallback works within a type. With an unknown type there is no first style to take, so
    // the result is null even with TRUE.
    EXPECT_EQ(m_controls->FindStyleOfType(4242, 10, TRUE), nullptr);

    ASSERT_EQ(m_controls->Save(), 1);
    // Positions 1, 2 and 3 become the Sort values, while the ids, the repeated name and the lock
    // of row 30 come through the save.
    EXPECT_EQ(StyleRows("CTRL_GAUGE"), (std::vector<std::tuple<int, std::string, int, int>>{
                                          {10, "First", 1, 0}, {20, "First", 2, 0}, {30, "Third", 3, 1}}));
    // The shipped table holds one row per type. One gauge row was deleted and three were added, so
    // N - 1 + 3 = N + 2, which also shows that the save neither duplicates nor drops rows of other
    // types.
    EXPECT_EQ(RowCount("CONTROLSTYLES"), kControlTypeCount + 2);
}

TEST_F(ControlsTest, AKeyWithAnApostropheLoadsItsStyles)
{
    // An apostrophe would end a quoted SQL literal if the key were pasted into the query. The one
    // style found and the absence of a message box show that the key reaches the query whole.
    AddStyleRow(77, "CTRL_O'GAUGE", "Quoted", 1);
    // Stands outside m_controls and is loaded from a description made here, so the key need not be
    // in the control type list.
    CMOMVX_Control control;
    ControlTypeDescription description{"CTRL_O'GAUGE", 4000, 1, 2136};
    control.LoadFromRecord(description);
    EXPECT_EQ(control.GetChildCount(), 1);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

TEST_F(ControlsTest, ATypeWithoutRowsHasNoStylesAndFindStyleGivesNull)
{
    Exec("DELETE FROM [CONTROLSTYLES] WHERE ControlType = 'CTRL_PANEL'");
    m_controls->ReloadControls(FALSE);
    CMOMVX_Control* pPanel = m_controls->FindControlType(kPanel);
    // The type stays in the collection without any rows, because the types do not come from
    // CONTROLSTYLES.
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetChildCount(), 0);
    EXPECT_EQ(pPanel->FindStyle(21, FALSE), nullptr);
    // Even the fallback gives null here, so a caller that passes TRUE must still check the result.
    EXPECT_EQ(pPanel->FindStyle(21, TRUE), nullptr);
    // The built-in style stands in for the family.
    m_families->ReloadFamilies(FALSE);
    CMOMVX_ControlStyle* pBuiltIn = m_families->GetDefaultStyle(kPanel);
    ASSERT_NE(pBuiltIn, nullptr);
    // Both calls give the same object, so the built-in style is shared and must not be deleted or
    // changed as if it were the caller's own.
    EXPECT_EQ(pBuiltIn, m_controls->GetBuiltInStyle(kPanel));
    EXPECT_EQ(pBuiltIn->GetControlType(), "CTRL_PANEL");
    // A type that is not known has no built-in style either, so null remains possible at the end
    // of the chain.
    EXPECT_EQ(m_families->GetDefaultStyle(4242), nullptr);
}

TEST_F(ControlsTest, ControlTypeMatchingAndTheTwoRegistries)
{
    CMOMVX_Control control;
    control.SetDescription("CTRL_GAUGE", -1, 1, 2136);
    // The ids differ, 5 against -1, so the match has to come from the key, compared without regard
    // to case.
    const CMOID_MVX_Control byKey("ctrl_Gauge", 5);
    // Both sides hold -1 here and still must not match: -1 means no id, and two objects without
    // one are not the same type.
    const CMOID_MVX_Control byMinusOne("", -1);
    EXPECT_TRUE(control.Matches(&byKey));
    EXPECT_FALSE(control.Matches(&byMinusOne));

    EXPECT_EQ(m_controls->GetSettingsClass(kGauge), nullptr);
    m_controls->RegisterSettingsClass(kGauge, RUNTIME_CLASS(CMOMVX_Control));
    EXPECT_EQ(m_controls->GetSettingsClass(kGauge), RUNTIME_CLASS(CMOMVX_Control));
    EXPECT_EQ(m_controls->GetSettingsClass(kPanel), nullptr);
    // The two registries are separate: a settings class registered for the gauge does not show up
    // as its control class.
    EXPECT_EQ(m_controls->GetControlClass(kGauge), nullptr);
    m_controls->RegisterControlClass(kGauge, RUNTIME_CLASS(CMOMVX_Controls));
    EXPECT_EQ(m_controls->GetControlClass(kGauge), RUNTIME_CLASS(CMOMVX_Controls));
}

TEST_F(ControlsTest, FamiliesFirstDefaultWinsCopiesAreNoDefaultAndChoicesSurviveASave)
{
    m_controls->ReloadControls(FALSE);
    Exec("UPDATE [ControlFamilies] SET Sort = 2");
    // The shipped family keeps its default flag and moves to Sort 2, so two families now claim to
    // be the default. Dark has the higher id but the lower Sort, and the order by Sort decides.
    Exec("INSERT INTO [ControlFamilies] (ID, Name, Sort, [Default]) VALUES (5, 'Dark', 1, 1)");
    m_families->ReloadFamilies(FALSE);
    ASSERT_EQ(m_families->GetChildCount(), 2);
    CMOMVX_ControlFamily* pDark = m_families->GetDefaultFamily();
    ASSERT_NE(pDark, nullptr);
    EXPECT_EQ(pDark->GetName(), "Dark");
    // Dark's empty column chooses nothing: each type's first style.
    EXPECT_EQ(pDark->FindItemStyleId(kGauge), -1);
    // An item without a choice still leads to a loaded style, the first of its type. The built-in
    // style is for a missing item or a missing family.
    EXPECT_EQ(m_families->GetDefaultStyle(kGauge), m_controls->FindStyleOfType(kGauge, -1, TRUE));

    pDark->FindItem(kGauge)->SetControlStyleID(4242);   // no such style: the first
    EXPECT_EQ(m_families->GetDefaultStyle(kGauge), m_controls->FindControlType(kGauge)->FindAnyStyle());
    // 16 is the id of the shipped gauge style, so this is a choice that can be resolved after the
    // save.
    pDark->FindItem(kGauge)->SetControlStyleID(16);

    ASSERT_EQ(m_families->Save(), 1);
    // A second collection reads the table afresh, so the 16 found below was stored and is not left
    // over in memory.
    CMOMVX_ControlFamilies reloaded;
    reloaded.ReloadFamilies(FALSE);
    ASSERT_EQ(reloaded.GetChildCount(), 2);
    auto* pFirst = dynamic_cast<CMOMVX_ControlFamily*>(reloaded.ChildAt(0));
    EXPECT_EQ(pFirst->FindItemStyleId(kGauge), 16);
    auto* pSet = g_pMPA_ControlFamiliesSet;
    ASSERT_EQ(pSet->OpenSql("SELECT * FROM [ControlFamilies] ORDER BY Sort"), 2);
    EXPECT_EQ(pSet->m_Sort, 1);
    EXPECT_EQ(pSet->m_ID, 5);
    pSet->MoveNext();
    EXPECT_EQ(pSet->m_Sort, 2);
    EXPECT_EQ(pSet->m_ID, 1);

    CMOMVX_ControlFamily copy;
    pSet->MoveFirst();
    // The recordset is back on Dark, whose default flag is 1. With TRUE the row is loaded as a
    // copy and the flag is dropped, or copying the default family would give two defaults.
    copy.LoadFromRecord(*pSet, TRUE);
    EXPECT_EQ(copy.GetDefault(), 0);
    const CMOID_MVX_ControlFamilyItem minusOne(-1, -1);
    EXPECT_EQ(copy.FindDescendant(&minusOne), nullptr);
}

TEST_F(ControlsTest, WithoutADefaultFamilyTheBuiltInStyleComesBack)
{
    m_controls->ReloadControls(FALSE);
    Exec("UPDATE [ControlFamilies] SET [Default] = 0");
    m_families->ReloadFamilies(FALSE);
    EXPECT_EQ(m_families->GetDefaultFamily(), nullptr);
    // The gauge's own style is loaded and the family still exists, yet neither is used: without a
    // default family the result is the built-in style and not the first style of the type.
    EXPECT_EQ(m_families->GetDefaultStyle(kGauge), m_controls->GetBuiltInStyle(kGauge));
}

TEST_F(ControlsTest, AFailedSaveLeavesBothTablesAsTheyWere)
{
    m_controls->ReloadControls(FALSE);
    m_families->ReloadFamilies(FALSE);
    m_controls->FindControlType(kGauge)->ChildAt(0)->SetName("Changed");
    m_families->ChildAt(0)->SetName("Changed");
    {
        // Fails the first commit within this block. The families get a scope of their own, so
        // their save meets a fresh fault and not a count already used up by this one.
        CFaultScope fault(AfxFaultPoint::Commit, 1, 5);
        EXPECT_EQ(m_controls->Save(), 0);
    }
    {
        CFaultScope fault(AfxFaultPoint::Commit, 1, 5);
        EXPECT_EQ(m_families->Save(), 0);
    }
    // The objects were renamed before the saves, so the old names can only come from the tables,
    // where nothing of the failed transactions may remain.
    EXPECT_EQ(StyleRows("CTRL_GAUGE"),
              (std::vector<std::tuple<int, std::string, int, int>>{{16, "Default", 1, 1}}));
    ASSERT_EQ(g_pMPA_ControlFamiliesSet->OpenSql("SELECT * FROM [ControlFamilies]"), 1);
    EXPECT_EQ(g_pMPA_ControlFamiliesSet->m_Name, "Default");
}

TEST_F(ControlsTest, ASaveThatFailsAtAnyOfItsWritesLeavesItsTableAsItWas)
{
    // Each collection's save in turn, failed at its first write, its second,
    // ... until a save runs through without reaching the armed write.
    struct Case {
        const char* name;
        // Reloads before it renames, so a round starts from the stored rows and not from what a
        // failed save left in memory. The child is fetched after the reload, which may have
        // replaced the objects.
        std::function<void()> change;
        std::function<int()> save;
        // Looks at the table of its own case alone. That matters because the first case ends with
        // its rename stored, which the families case must not trip over.
        std::function<bool()> unchanged;
    };
    const std::vector<Case> cases = {
        {"control styles",
         [&] {
             m_controls->ReloadControls(FALSE);
             m_controls->FindControlType(kGauge)->ChildAt(0)->SetName("Changed");
         },
         [&] { return m_controls->Save(); },
         [&] {
             return StyleRows("CTRL_GAUGE") ==
                    std::vector<std::tuple<int, std::string, int, int>>{{16, "Default", 1, 1}};
         }},
        {"families",
         [&] {
             m_families->ReloadFamilies(FALSE);
             m_families->ChildAt(0)->SetName("Changed");
         },
         [&] { return m_families->Save(); },
         [&] {
             return g_pMPA_ControlFamiliesSet->OpenSql("SELECT * FROM [ControlFamilies]") == 1 &&
                    g_pMPA_ControlFamiliesSet->m_Name == "Default";
         }},
    };
    for (const Case& c : cases) {
        int nWrite = 1;
        for (;; ++nWrite) {
            // Ends the test if the save keeps reaching the armed write, where the loop would
            // otherwise run forever.
            ASSERT_LT(nWrite, 500) << c.name;
            c.change();
            // Resets after the change and before arming, so the count covers the writes of the
            // save and nothing done by the reload.
            AfxFaultReset();
            AfxFaultArm(AfxFaultPoint::Write, nWrite, 5);
            c.save();
            // Fewer writes than nWrite mean the fault was never reached. A save of three writes
            // fails with nWrite 1, 2 and 3; with 4 the count stops at 3 and the loop ends. The
            // count is taken before the reset below.
            const bool bFailed = AfxFaultCallCount(AfxFaultPoint::Write) >= nWrite;
            AfxFaultReset();
            if (!bFailed)
                break;
            EXPECT_TRUE(c.unchanged()) << c.name << ", write " << nWrite;
        }
        // Leaving the loop at 1 would mean that the save wrote nothing and no failure was tried at
        // all.
        EXPECT_GT(nWrite, 1) << c.name << ": the save writes";
        // Guards the checks in the loop: if the rename never reached the table, unchanged() would
        // hold for the wrong reason.
        EXPECT_FALSE(c.unchanged()) << c.name << ": the save that ran through wrote the change";
    }
}

TEST_F(ControlsTest, CollectionsNeverLoadedNeverSave)
{
    Exec("UPDATE [ControlFamilies] SET Name = 'Kept'");
    // Neither collection was reloaded, so both are empty. A save from that state would replace the
    // stored rows with nothing; it has to give 0 and leave them alone.
    EXPECT_EQ(m_families->Save(), 0);
    EXPECT_EQ(m_controls->Save(), 0);
    ASSERT_EQ(g_pMPA_ControlFamiliesSet->OpenSql("SELECT * FROM [ControlFamilies]"), 1);
    EXPECT_EQ(g_pMPA_ControlFamiliesSet->m_Name, "Kept");
    EXPECT_EQ(RowCount("CONTROLSTYLES"), kControlTypeCount);
}

TEST_F(ControlsTest, ADamagedStyleColumnKeepsTheDefaultsAndIsReported)
{
    ASSERT_EQ(g_pMOMVX_Errors, nullptr);
    // The reload is handed no error list, yet its report arrives in this one, so the object has to
    // exist before ReloadControls runs.
    CMOMVX_Errors errors;
    // A stored design size for one gauge style, a damaged record for another.
    const BYTE good[] = {'S', 'T', 'Y', 'L', 1, 0, 8, 0, 0, 0, 0x2C, 1, 0, 0, 0x64, 0, 0, 0};
    // The first twelve of the eighteen bytes above, so the record breaks off in the middle of its
    // values.
    const BYTE damaged[] = {'S', 'T', 'Y', 'L', 1, 0, 8, 0, 0, 0, 0x2C, 1};
    Exec("DELETE FROM [CONTROLSTYLES] WHERE ControlType = 'CTRL_GAUGE'");
    AddStyleRow(901, "CTRL_GAUGE", "Stored", 1);
    AddStyleRow(902, "CTRL_GAUGE", "Damaged", 2);
    for (const auto& [nId, bytes] : {std::pair{901, std::vector<BYTE>(std::begin(good), std::end(good))},
                                     std::pair{902, std::vector<BYTE>(std::begin(damaged), std::end(damaged))}}) {
        CByteArray blob;
        blob.SetSize(static_cast<INT_PTR>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), blob.GetData());
        Exec("UPDATE [CONTROLSTYLES] SET Style = ?1 WHERE ID = ?2", {COleVariant(blob), COleVariant(static_cast<LONG>(nId))});
    }
    m_controls->ReloadControls(FALSE);
    const CMOMVX_Control* pGauge = m_controls->FindControlType(kGauge);
    // The damaged record costs the style its stored values, not its place: the row still loads and
    // can be found by id.
    ASSERT_EQ(pGauge->GetChildCount(), 2);
    const CMOMVX_ControlStyle* pStored = pGauge->FindStyle(901, FALSE);
    EXPECT_EQ(pStored->GetDesignWidth(), 300);
    EXPECT_EQ(pStored->GetDesignHeight(), 100);
    const CMOMVX_ControlStyle* pDamaged = pGauge->FindStyle(902, FALSE);
    const CMOMVX_ControlStyle* pBuiltIn = m_controls->GetBuiltInStyle(kGauge);
    // Compared with the built-in style and not with fixed numbers, so the test holds when the
    // defaults change.
    EXPECT_EQ(pDamaged->GetDesignWidth(), pBuiltIn->GetDesignWidth());
    EXPECT_EQ(pDamaged->GetDesignHeight(), pBuiltIn->GetDesignHeight());
    // One report for two rows: the good record adds none. The message has to name the style, so
    // that the user can tell which one lost its values.
    ASSERT_EQ(errors.GetCount(), 1);
    EXPECT_NE(errors.GetAt(0)->m_strMessage.Find("Damaged"), -1);
    EXPECT_FALSE(errors.GetAt(0)->IsBlocking());
}

TEST_F(ControlsTest, AFamilyWithoutAnItemForTheTypeGivesTheBuiltInStyleAndTypeMinusOneIsNeverFound)
{
    m_controls->ReloadControls(FALSE);
    m_families->ReloadFamilies(FALSE);
    CMOMVX_ControlFamily* pFamily = m_families->GetDefaultFamily();
    ASSERT_NE(pFamily, nullptr);
    CMOMVX_ControlFamilyItem* pItem = pFamily->FindItem(kGauge);
    ASSERT_NE(pItem, nullptr);
    // Takes the item away from the gauge and leaves it in the family with type -1, so the lookup
    // below has an item it could wrongly match.
    pItem->SetControlTypeId(-1);
    pItem->SetControlStyleID(-1);
    EXPECT_EQ(pFamily->FindItem(-1), nullptr);
    EXPECT_EQ(pFamily->FindItem(kGauge), nullptr);
    // With no item for the type the family gives the built-in style, although the gauge has a
    // loaded one. An item that merely chooses nothing would have given that loaded style.
    EXPECT_EQ(m_families->GetDefaultStyle(kGauge), m_controls->GetBuiltInStyle(kGauge));
}
