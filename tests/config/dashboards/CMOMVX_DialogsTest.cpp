// The dialogs collection and the room patterns: both keep themselves in one
// fixed DASHBOARDSSETS row of their own window type.

#include "config/dashboards/CMOMVX_Dialogs.h"
#include "config/dashboards/CMOMVX_RoomPatterns.h"

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_DashboardsSetsSet.h"
#include "model/CMORuntimeClasses.h"
#include "tests/config/dashboards/SetThemeNodes.h"
#include "tests/db/SystemDatabasesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct StoredRow {
    std::string subDeviceType;
    std::string wndType;
    std::string name;
    int sort = 0;
    BOOL isDefault = FALSE;
    BOOL locked = FALSE;
    BOOL isTemplate = FALSE;
    INT_PTR blobSize = 0;

    bool operator==(const StoredRow&) const = default;
};

std::ostream& operator<<(std::ostream& os, const StoredRow& r)
{
    return os << r.subDeviceType << "/" << r.wndType << "/" << r.name << "/" << r.sort << "/" << r.isDefault << "/"
              << r.locked << "/" << r.isTemplate << "/" << r.blobSize;
}

class FixedRowsTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        m_ui.Clear();   // the progress of opening the tables
        AddRow(1, "WNDTYPE_NFW_DIALOG");
        AddRow(2, "WNDTYPE_NFW_ROOMPATTERN");
        AddRow(3, "WNDTYPE_PFL_MONITOR");
    }
    void TearDown() override
    {
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    static void Exec(LPCTSTR sql, const std::vector<COleVariant>& params = {})
    {
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql, params);
    }
    // A row as an older save or an editor may have left it.
    static void AddRow(LONG id, LPCTSTR wndType)
    {
        CByteArray blob;
        blob.Add(1);
        blob.Add(2);
        blob.Add(3);
        Exec("INSERT INTO [DASHBOARDSSETS] (ID, SubDeviceType, WndType, Name, Sort, [Default], Locked, Template, "
             "Dashboards) VALUES (?1, 'SDE_OLD', ?2, 'Old', 5, 1, 0, 1, ?3)",
             {COleVariant(id), COleVariant(wndType), COleVariant(blob)});
    }
    static StoredRow Row(LONG id)
    {
        StoredRow row;
        CMPA_DashboardsSetsSet* set = g_pMPA_DashboardsSetsSet;
        if (set->OpenSql("SELECT * FROM [DASHBOARDSSETS] WHERE ID = ?1", {COleVariant(id)}) != 1)
            return row;
        row.subDeviceType = set->m_SubDeviceType.str();
        row.wndType = set->m_WndType.str();
        row.name = set->m_Name.str();
        row.sort = set->m_Sort;
        row.isDefault = set->m_Default;
        row.locked = set->m_Locked;
        row.isTemplate = set->m_Template;
        row.blobSize = set->m_Dashboards.GetSize();
        return row;
    }
    static int RowCount() { return g_pMPA_DashboardsSetsSet->OpenSql("SELECT * FROM [DASHBOARDSSETS]"); }
    static StoredRow OldRow(LPCTSTR wndType) { return {"SDE_OLD", wndType, "Old", 5, TRUE, FALSE, TRUE, 3}; }

    struct Owner {
        const char* wndType;
        LONG id;
        std::function<std::unique_ptr<CMorvexObj>()> make;
    };
    static std::vector<Owner> Owners()
    {
        return {
            {"WNDTYPE_NFW_DIALOG", 1, [] { return std::unique_ptr<CMorvexObj>(new CMOMVX_Dialogs); }},
            {"WNDTYPE_NFW_ROOMPATTERN", 2, [] { return std::unique_ptr<CMorvexObj>(new CMOMVX_RoomPatterns); }},
        };
    }

    // The owner's collection, loaded over its row (with that column first
    // written when given).
    static std::unique_ptr<CMorvexObj> LoadedOver(const Owner& owner, const std::vector<BYTE>* pColumn);

    std::unique_ptr<CMOTables> m_tables;
};

TEST_F(FixedRowsTest, SaveRewritesOnlyItsOwnRowWithTheFixedValuesAndKeepsAColumnItDidNotRead)
{
    for (const Owner& owner : Owners()) {
        SCOPED_TRACE(owner.wndType);
        // Never loaded, and loaded over a column that does not read.
        for (const bool bLoad : {false, true}) {
            std::unique_ptr<CMorvexObj> object = owner.make();
            object->Init();
            if (bLoad)
                object->Load(-1);
            EXPECT_EQ(object->Save(), 1);

            const StoredRow expected{"SDE_ALL", owner.wndType, "Dialogs", 1, FALSE, TRUE, FALSE, 3};
            EXPECT_EQ(Row(owner.id), expected);
            EXPECT_FALSE(object->IsModified(TRUE));
        }
    }
    EXPECT_EQ(Row(3), OldRow("WNDTYPE_PFL_MONITOR"));
    EXPECT_EQ(RowCount(), 3);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

namespace {

using Bytes = std::vector<BYTE>;

Bytes ToBytes(const CByteArray& array)
{
    return Bytes(array.GetData(), array.GetData() + array.GetSize());
}

// A Dashboards column in the dashboard sets' form: one dashboard with a
// button below a theme of the window type.
Bytes DashboardsColumn(LPCTSTR wndType)
{
    CMOMVX_DashboardsSet set;
    CMOMVX_DashboardTheme* pTheme = AddSetTheme(set, 10, "THEME_START");
    auto* pDashboard = new CMOMVX_Dashboard;
    pDashboard->Init(nullptr);
    pDashboard->SetID(20);
    pDashboard->SetDashboardName("Start");
    pDashboard->SetWndType(wndType);
    pTheme->InsertChild(pDashboard, -1, FALSE);
    auto* pItem = new CMOMVX_DashboardItem;
    pItem->Init(nullptr);
    pItem->SetName("Go");
    pItem->SetControlType("CTRL_BUTTON");
    pDashboard->InsertChild(pItem, -1, FALSE);
    CByteArray bytes;
    EXPECT_TRUE(set.StoreDashboards(bytes));
    return ToBytes(bytes);
}

} // namespace

std::unique_ptr<CMorvexObj> FixedRowsTest::LoadedOver(const Owner& owner, const Bytes* pColumn)
{
    if (pColumn != nullptr) {
        CByteArray stored;
        stored.SetSize(static_cast<INT_PTR>(pColumn->size()));
        std::copy(pColumn->begin(), pColumn->end(), stored.GetData());
        Exec("UPDATE [DASHBOARDSSETS] SET Dashboards = ?1 WHERE ID = ?2",
             {COleVariant(stored), COleVariant(owner.id)});
    }
    std::unique_ptr<CMorvexObj> object = owner.make();
    object->Init();
    object->Load(-1);
    return object;
}

// A user's dashboards in the row come back after the collection saved it.
TEST_F(FixedRowsTest, TheDashboardsOfTheRowSurviveSaveAndTheNextLoad)
{
    for (const Owner& owner : Owners()) {
        SCOPED_TRACE(owner.wndType);
        const Bytes column = DashboardsColumn(owner.wndType);
        std::unique_ptr<CMorvexObj> object = LoadedOver(owner, &column);
        EXPECT_EQ(object->Save(), 1);
        ASSERT_EQ(g_pMPA_DashboardsSetsSet->OpenSql("SELECT * FROM [DASHBOARDSSETS] WHERE ID = ?1",
                                                    {COleVariant(owner.id)}),
                  1);
        EXPECT_EQ(ToBytes(g_pMPA_DashboardsSetsSet->m_Dashboards), column);

        std::unique_ptr<CMorvexObj> next = LoadedOver(owner, nullptr);
        const CMOMVX_DashboardsSet* pRead = nullptr;
        if (auto* pDialogs = dynamic_cast<CMOMVX_Dialogs*>(next.get()))
            pRead = pDialogs->GetReadDashboards();
        else if (auto* pPatterns = dynamic_cast<CMOMVX_RoomPatterns*>(next.get()))
            pRead = pPatterns->GetReadDashboards();
        ASSERT_NE(pRead, nullptr);
        EXPECT_TRUE(pRead->HoldsDashboards());
    }
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

// Dashboards read from the row that has gone since are not stored: the save
// says so and answers failure; an emptied column is written empty.
TEST_F(FixedRowsTest, DashboardsThatFindNoRowAreAFailureTheUserIsToldOf)
{
    for (const Owner& owner : Owners()) {
        SCOPED_TRACE(owner.wndType);
        const Bytes column = DashboardsColumn(owner.wndType);
        std::unique_ptr<CMorvexObj> object = LoadedOver(owner, &column);

        Exec("UPDATE [DASHBOARDSSETS] SET WndType = 'WNDTYPE_GONE' WHERE ID = ?1", {COleVariant(owner.id)});
        m_ui.Clear();
        EXPECT_EQ(object->Save(), 0);
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
        EXPECT_EQ(RowCount(), 3);
        Exec("UPDATE [DASHBOARDSSETS] SET WndType = ?1 WHERE ID = ?2",
             {COleVariant(owner.wndType), COleVariant(owner.id)});

        // An empty column read is written empty, with nothing to tell.
        Exec("UPDATE [DASHBOARDSSETS] SET Dashboards = ?1 WHERE ID = ?2",
             {COleVariant(CByteArray()), COleVariant(owner.id)});
        object->Load(-1);
        m_ui.Clear();
        EXPECT_EQ(object->Save(), 1);
        EXPECT_EQ(Row(owner.id).blobSize, 0);
        EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
    }
}

TEST_F(FixedRowsTest, WithoutASingleRowOfItsWindowTypeNothingIsWritten)
{
    Exec("DELETE FROM [DASHBOARDSSETS] WHERE ID = 1");
    AddRow(4, "WNDTYPE_NFW_ROOMPATTERN");

    for (const Owner& owner : Owners()) {
        SCOPED_TRACE(owner.wndType);
        std::unique_ptr<CMorvexObj> object = owner.make();
        object->Init();
        object->Save();
    }

    EXPECT_EQ(RowCount(), 3);   // no dialog row was made up
    EXPECT_EQ(Row(2), OldRow("WNDTYPE_NFW_ROOMPATTERN"));
    EXPECT_EQ(Row(4), OldRow("WNDTYPE_NFW_ROOMPATTERN"));
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

TEST(FixedRowsOwners, FirstInstanceIsTheProgramsAndCopiesShareTheHelperLists)
{
    CMORuntimeClasses registry;
    CMorvexObj person;
    CMorvexObj holder;
    ASSERT_EQ(g_pMOMVX_Dialogs, nullptr);
    ASSERT_EQ(g_pMOMVX_RoomPatterns, nullptr);
    {
        CMOMVX_Dialogs dialogs;
        CMOMVX_RoomPatterns patterns;
        EXPECT_EQ(g_pMOMVX_Dialogs, &dialogs);
        EXPECT_EQ(g_pMOMVX_RoomPatterns, &patterns);
        EXPECT_EQ(dialogs.GetImage(), 256);
        EXPECT_EQ(patterns.GetImage(), 258);
        EXPECT_EQ(dialogs.m_controlHelper.m_persons.GetSize(), 0);

        dialogs.m_controlHelper.m_persons.Add(&person);
        dialogs.m_controlHelper.m_statisticsHolders.Add(&holder);
        patterns.m_controlHelper.m_persons.Add(&person);
        for (CMorvexObj* source : {static_cast<CMorvexObj*>(&dialogs), static_cast<CMorvexObj*>(&patterns)}) {
            std::unique_ptr<CMorvexObj> copy(CloneObject(source, FALSE, nullptr, FALSE, FALSE));
            ASSERT_NE(copy, nullptr);
            // Later copies do not take over the program's instances.
            EXPECT_EQ(g_pMOMVX_Dialogs, &dialogs);
            EXPECT_EQ(g_pMOMVX_RoomPatterns, &patterns);
            const CMorvexControlHelper* helper = nullptr;
            const CMorvexControlHelper* original = nullptr;
            if (auto* d = dynamic_cast<CMOMVX_Dialogs*>(copy.get())) {
                helper = &d->m_controlHelper;
                original = &dialogs.m_controlHelper;
            } else if (auto* p = dynamic_cast<CMOMVX_RoomPatterns*>(copy.get())) {
                helper = &p->m_controlHelper;
                original = &patterns.m_controlHelper;
            }
            ASSERT_NE(helper, nullptr);
            ASSERT_EQ(helper->m_persons.GetSize(), original->m_persons.GetSize());
            EXPECT_EQ(helper->m_persons[0], &person);
            EXPECT_EQ(helper->m_statisticsHolders.GetSize(), original->m_statisticsHolders.GetSize());
        }
    }
    EXPECT_EQ(g_pMOMVX_Dialogs, nullptr);
    EXPECT_EQ(g_pMOMVX_RoomPatterns, nullptr);
}

} // namespace
