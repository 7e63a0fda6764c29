#include "config/CMOMVX_Colors.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "platform/base/FaultInjection.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the configuration-tree refills while installed.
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

CMOMVX_Color* ColorById(const CMOMVX_Colors& colors, int nId)
{
    const CMOID_MVX_Color id(nId, "");
    return dynamic_cast<CMOMVX_Color*>(colors.FindDescendant(&id));
}

class ColorsTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        m_ui.Clear();   // the progress of opening the tables
        m_colors.Init();
    }
    void TearDown() override
    {
        AfxFaultReset();
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    static void Exec(LPCTSTR sql, const std::vector<COleVariant>& params = {})
    {
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql, params);
    }
    // The Color values stored under the key (any case), in table order.
    static std::vector<LONG> Stored(LPCTSTR key)
    {
        std::vector<LONG> values;
        if (g_pMPA_ColorsSet->OpenSql("SELECT * FROM [COLORS] WHERE ColorID = ?1", {COleVariant(key)}) > 0) {
            for (; !g_pMPA_ColorsSet->IsEOF(); g_pMPA_ColorsSet->MoveNext())
                values.push_back(g_pMPA_ColorsSet->m_Color);
        }
        return values;
    }

    std::unique_ptr<CMOTables> m_tables;
    CMOMVX_Colors m_colors;
};

TEST_F(ColorsTest, ReloadBuildsBothTypesInTableOrderWithTheStoredValues)
{
    m_colors.ReloadColors(FALSE);

    ASSERT_EQ(m_colors.GetChildCount(), 2);
    auto* race = dynamic_cast<CMOMVX_ColorsType*>(m_colors.ChildAt(0));
    auto* persons = dynamic_cast<CMOMVX_ColorsType*>(m_colors.ChildAt(1));
    ASSERT_NE(race, nullptr);
    ASSERT_NE(persons, nullptr);
    EXPECT_EQ(race->GetName(), "Race");
    EXPECT_EQ(race->m_strKey, "COLORSTYPE_OFW_RACE");
    EXPECT_EQ(race->m_nType, 1);
    EXPECT_EQ(race->m_nNumber, 4);
    EXPECT_EQ(persons->GetName(), "Persons");
    EXPECT_EQ(persons->m_nType, 2);
    EXPECT_EQ(persons->m_nNumber, 120);
    ASSERT_EQ(race->GetChildCount(), 6);
    ASSERT_EQ(persons->GetChildCount(), 35);

    int nId = 1;
    for (CMOMVX_ColorsType* type : {race, persons}) {
        for (int i = 0; i < type->GetChildCount(); ++i, ++nId) {
            auto* color = dynamic_cast<CMOMVX_Color*>(type->ChildAt(i));
            ASSERT_NE(color, nullptr);
            EXPECT_EQ(color->m_nColorId, nId);
        }
    }
    auto* first = dynamic_cast<CMOMVX_Color*>(race->ChildAt(0));
    EXPECT_EQ(first->m_strKey, "COLOR_OFW_RACE_BACKGROUND");
    EXPECT_EQ(first->GetName(), "Race background");
    EXPECT_EQ(first->m_dwColor, 2105376u);
    auto* last = dynamic_cast<CMOMVX_Color*>(persons->ChildAt(34));
    EXPECT_EQ(last->m_strKey, "COLOR_PERSON_35");
    EXPECT_EQ(last->GetName(), "Person 35");

    auto* person1 = dynamic_cast<CMOMVX_Color*>(persons->ChildAt(0));
    EXPECT_EQ(person1->GetName(), "Person 1");
    EXPECT_EQ(person1->m_dwColor, 1250284u);
    EXPECT_EQ(m_colors.GetColorById(7), person1->m_dwColor);
    EXPECT_EQ(m_colors.GetColorById(0), 0u);
    EXPECT_EQ(m_colors.GetColorById(42), 0u);

    // A second reload replaces, never adds.
    m_colors.ReloadColors(FALSE);
    EXPECT_EQ(m_colors.GetChildCount(), 2);
    EXPECT_EQ(m_colors.ChildAt(1)->GetChildCount(), 35);
}

TEST_F(ColorsTest, RowsMatchByKeyInAnyCaseAndUnknownKeysAreSkipped)
{
    Exec("DELETE FROM [COLORS] WHERE ColorID = 'COLOR_PERSON_3'");
    Exec("INSERT INTO [COLORS] (ColorID, Color) VALUES ('color_person_3', 4660)");
    Exec("INSERT INTO [COLORS] (ColorID, Color) VALUES ('COLOR_NOT_OURS', 99)");
    Exec("INSERT INTO [COLORS] (ColorID, Color) VALUES (NULL, 98)");

    m_colors.ReloadColors(FALSE);

    EXPECT_EQ(m_colors.GetColorById(9), 4660u);
    EXPECT_EQ(m_colors.ChildAt(1)->GetChildCount(), 35);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

TEST_F(ColorsTest, ReloadRefillsTheTreeOnlyWhenAsked)
{
    RefillCounter frame;
    m_colors.ReloadColors(FALSE);
    EXPECT_EQ(frame.refills, 0);
    m_colors.ReloadColors(TRUE);
    EXPECT_EQ(frame.refills, 1);
}

TEST_F(ColorsTest, SaveThenReloadGivesTheSameValues)
{
    m_colors.ReloadColors(FALSE);
    ColorById(m_colors, 1)->m_dwColor = 0x00123456;
    ColorById(m_colors, 41)->m_dwColor = 0xFF000001;   // the top byte survives the signed column
    m_colors.Save();

    CMOMVX_Colors reloaded;
    reloaded.Init();
    reloaded.ReloadColors(FALSE);
    for (int nId = 1; nId <= 41; ++nId)
        EXPECT_EQ(reloaded.GetColorById(nId), m_colors.GetColorById(nId)) << nId;
    EXPECT_EQ(reloaded.GetColorById(41), 0xFF000001u);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

TEST_F(ColorsTest, SaveKeepsRowsOfOtherKeysAndWritesEachOwnKeyOnce)
{
    Exec("INSERT INTO [COLORS] (ColorID, Color) VALUES ('COLOR_NOT_OURS', 99)");
    Exec("DELETE FROM [COLORS] WHERE ColorID = 'COLOR_PERSON_2'");
    Exec("UPDATE [COLORS] SET ColorID = 'color_person_3' WHERE ColorID = 'COLOR_PERSON_3'");
    m_colors.ReloadColors(FALSE);
    ColorById(m_colors, 8)->m_dwColor = 222;
    ColorById(m_colors, 9)->m_dwColor = 333;

    m_colors.Save();

    EXPECT_EQ(Stored("COLOR_NOT_OURS"), std::vector<LONG>{99});
    EXPECT_EQ(Stored("COLOR_PERSON_2"), std::vector<LONG>{222});   // missing row added
    EXPECT_EQ(Stored("COLOR_PERSON_3"), std::vector<LONG>{333});   // lower-case row updated, not doubled
    EXPECT_EQ(g_pMPA_ColorsSet->OpenSql("SELECT * FROM [COLORS]"), 42);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

TEST_F(ColorsTest, SaveCommitsOnceAndAFailedCommitChangesNoRow)
{
    m_colors.ReloadColors(FALSE);
    {
        CFaultScope counting(AfxFaultPoint::Commit, 0, 0);
        m_colors.Save();
        EXPECT_EQ(AfxFaultCallCount(AfxFaultPoint::Commit), 1);
    }

    ColorById(m_colors, 7)->m_dwColor = 777;
    Exec("DELETE FROM [COLORS] WHERE ColorID = 'COLOR_PERSON_2'");
    {
        CFaultScope fault(AfxFaultPoint::Commit, 1, 5);
        m_colors.Save();
    }

    EXPECT_EQ(Stored("COLOR_PERSON_1"), std::vector<LONG>{1250284});
    EXPECT_TRUE(Stored("COLOR_PERSON_2").empty());
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
}

TEST(ColorsWithoutTables, ReloadBuildsTheColoursWithoutValuesAndSaveWritesNothing)
{
    ASSERT_EQ(g_pMPA_ColorsSet, nullptr);
    CMORuntimeClasses registry;
    CMOMVX_Colors colors;
    colors.Init();
    colors.ReloadColors(FALSE);
    ASSERT_EQ(colors.GetChildCount(), 2);
    EXPECT_EQ(colors.ChildAt(0)->GetChildCount() + colors.ChildAt(1)->GetChildCount(), 41);
    EXPECT_EQ(colors.GetColorById(7), 0u);
    colors.Save();
}

TEST(ColorsCollection, FirstInstanceIsTheProgramsAndInitFreezesIt)
{
    ASSERT_EQ(g_pMOMVX_Colors, nullptr);
    {
        CMOMVX_Colors colors;
        EXPECT_EQ(colors.GetTypeId(), 1101);
        EXPECT_EQ(colors.GetStyle(), 0x40);
        EXPECT_EQ(colors.GetImage(), 58);
        EXPECT_EQ(g_pMOMVX_Colors, &colors);
        {
            CMOMVX_Colors second;
            EXPECT_EQ(g_pMOMVX_Colors, &colors);
        }
        EXPECT_EQ(g_pMOMVX_Colors, &colors);
        colors.Init();
        colors.SetModified(TRUE, FALSE, FALSE);
        EXPECT_FALSE(colors.IsModified(TRUE));
    }
    EXPECT_EQ(g_pMOMVX_Colors, nullptr);
}

TEST(ColorsCollection, ColourAndTypeMatchTheirNumberOrKey)
{
    CMOMVX_Color color;
    color.LoadFromRecord({2, "COLOR_PERSON_3", 9, 25458});
    CMOMVX_ColorsType type;
    type.LoadFromRecord({"COLORSTYPE_PERSONS", 2, 25407, 120});

    struct Case {
        int number;
        const char* key;
        BOOL colorMatches;
        BOOL typeMatches;
    };
    const Case cases[] = {
        {9, "", TRUE, FALSE},
        {-1, "color_person_3", TRUE, FALSE},
        {9, "COLOR_PERSON_4", TRUE, FALSE},
        {10, "", FALSE, FALSE},
        {-1, "", FALSE, FALSE},
        {2, "", FALSE, TRUE},
        {-1, "colorstype_persons", FALSE, TRUE},
    };
    for (const Case& c : cases) {
        const CMOID_MVX_Color colorId(c.number, c.key);
        const CMOID_MVX_ColorsType typeId(c.number, c.key);
        EXPECT_EQ(color.Matches(&colorId), c.colorMatches) << c.number << " " << c.key;
        EXPECT_EQ(type.Matches(&typeId), c.typeMatches) << c.number << " " << c.key;
        EXPECT_FALSE(type.Matches(&colorId));
    }

    // A colour without id or key matches no identifier of its class.
    CMOMVX_Color blank;
    const CMOID_MVX_Color zero(0, "");
    EXPECT_FALSE(blank.Matches(&zero));
    const CMOID byType(1103, 0);
    EXPECT_TRUE(blank.Matches(&byType));
}

TEST(ColorsCollection, ColourCopiesAndShowsItsFields)
{
    CMORuntimeClasses registry;
    CMOMVX_Color color;
    color.SetName("Person 3");
    color.LoadFromRecord({2, "COLOR_PERSON_3", 9, 25458});
    color.m_dwColor = 4660;

    std::unique_ptr<CMorvexObj> copy(CloneObject(&color, FALSE, nullptr, FALSE, FALSE));
    auto* pCopy = dynamic_cast<CMOMVX_Color*>(copy.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_dwColor, 4660u);
    EXPECT_EQ(pCopy->m_nColorId, 9);
    EXPECT_EQ(pCopy->m_strKey, "COLOR_PERSON_3");

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    auto* pGrid = reinterpret_cast<CMFCPropertyGridCtrl*>(&grid);
    color.FillPropertyGrid(pGrid);
    CMorvexObj::SetPropertyGridAccess(nullptr);
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_Color",
        "row Name=Person 3 (under first) ro",
        "row Color=4660 (under first) ro",
        "row ColorID=9 (under first) ro",
        "row ColorID=COLOR_PERSON_3 (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

} // namespace
