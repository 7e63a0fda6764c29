#include "config/CMOMVX_AMStat_Types.h"

#include "db/CMOTables.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class AMStatTypesTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        m_types.Init();
        AddType(1, "Power stats", "AMS_POWER", 20, "p");
        AddType(2, "Force stats", "AMS_FORCE", 10, "");
        AddType(3, "Empty", "AMS_EMPTY", 30, "");
        // Sub-types of both sub-devices under one type.
        AddSubType(11, "Mean", "AMS_POWER", "SUB_MEAN", 2, "SDE_ZENTROVA", "", TRUE);
        AddSubType(12, "Max", "AMS_POWER", "SUB_MAX", 1, "SDE_ZENTROVA_B", "b only", FALSE);
        AddSubType(13, "Peak", "AMS_FORCE", "SUB_PEAK", 1, "SDE_ZENTROVA", "", TRUE);
    }
    void TearDown() override
    {
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    static void Exec(LPCTSTR sql, const std::vector<COleVariant>& params)
    {
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql, params);
    }
    static void AddType(LONG id, LPCTSTR name, LPCTSTR type, LONG sort, LPCTSTR comment)
    {
        Exec("INSERT INTO [AMSTATTYPE] (ID, Name, Type, Sort, Comment) VALUES (?1, ?2, ?3, ?4, ?5)",
             {COleVariant(id), COleVariant(name), COleVariant(type), COleVariant(sort), COleVariant(comment)});
    }
    static void AddSubType(LONG id, LPCTSTR name, LPCTSTR type, LPCTSTR subType, LONG sort, LPCTSTR subDevice,
                           LPCTSTR comment, BOOL active)
    {
        Exec("INSERT INTO [AMSTATSUBTYPE] (ID, Name, Type, SubType, Sort, SubDeviceType, Comment, Active) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
             {COleVariant(id), COleVariant(name), COleVariant(type), COleVariant(subType), COleVariant(sort),
              COleVariant(subDevice), COleVariant(comment), COleVariant(static_cast<short>(active), VT_BOOL)});
    }

    static std::vector<std::string> Names(const CMorvexObj* pNode)
    {
        std::vector<std::string> names;
        for (int i = 0; i < pNode->GetChildCount(); ++i)
            names.push_back(pNode->ChildAt(i)->GetName().str());
        return names;
    }

    std::unique_ptr<CMOTables> m_tables;
    CMOMVX_AMStat_Types m_types;
};

TEST_F(AMStatTypesTest, TypesAndTheirSubTypesFollowTheirSortColumns)
{
    m_types.Load(-1);

    EXPECT_EQ(g_pMOMVX_AMStat_Types, &m_types);
    ASSERT_EQ(Names(&m_types), (std::vector<std::string>{"Force stats", "Power stats", "Empty"}));
    EXPECT_EQ(Names(m_types.ChildAt(0)), (std::vector<std::string>{"Peak"}));
    EXPECT_EQ(Names(m_types.ChildAt(1)), (std::vector<std::string>{"Max", "Mean"}));
    EXPECT_EQ(m_types.ChildAt(2)->GetChildCount(), 0);

    auto* pPower = dynamic_cast<CMOMVX_AMStat_Type*>(m_types.ChildAt(1));
    ASSERT_NE(pPower, nullptr);
    EXPECT_TRUE(pPower->IsInitialised());
    EXPECT_FALSE(pPower->IsModified(TRUE));
    EXPECT_EQ(pPower->m_nId, 1);
    EXPECT_EQ(pPower->m_strRecordName, "Power stats");
    EXPECT_EQ(pPower->m_strType, "AMS_POWER");
    EXPECT_EQ(pPower->m_nSort, 20);
    EXPECT_EQ(pPower->m_strComment, "p");

    auto* pMax = dynamic_cast<CMOMVX_AMStat_SubType*>(pPower->ChildAt(0));
    ASSERT_NE(pMax, nullptr);
    EXPECT_EQ(pMax->m_nId, 12);
    EXPECT_EQ(pMax->m_strRecordName, "Max");
    EXPECT_EQ(pMax->m_strType, "AMS_POWER");
    EXPECT_EQ(pMax->m_strSubType, "SUB_MAX");
    EXPECT_EQ(pMax->m_nSort, 1);
    EXPECT_EQ(pMax->m_strSubDeviceType, "SDE_ZENTROVA_B");
    EXPECT_EQ(pMax->m_strComment, "b only");
    EXPECT_FALSE(pMax->m_bActive);
    EXPECT_TRUE(dynamic_cast<CMOMVX_AMStat_SubType*>(pPower->ChildAt(1))->m_bActive);
}

TEST_F(AMStatTypesTest, GridShowsTheRowsOfTypeAndSubType)
{
    m_types.Load(-1);
    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    auto* pGrid = reinterpret_cast<CMFCPropertyGridCtrl*>(&grid);
    m_types.FillPropertyGrid(pGrid);
    m_types.ChildAt(1)->FillPropertyGrid(pGrid);
    m_types.ChildAt(1)->ChildAt(1)->FillPropertyGrid(pGrid);
    CMorvexObj::SetPropertyGridAccess(nullptr);
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_AMStat_Types",
        "group Morvex object: CMOMVX_AMStat_Type",
        "row ID=1 (under first) ro",
        "row Name=Power stats (under first) ro",
        "row Type=AMS_POWER (under first) ro",
        "row Sort=20 (under first) ro",
        "row Comment=p (under first) ro",
        "expand",
        "group Morvex object: CMOMVX_AMStat_SubType",
        "row ID=11 (under first) ro",
        "row Name=Mean (under first) ro",
        "row Type=AMS_POWER (under first) ro",
        "row SubType=SUB_MEAN (under first) ro",
        "row Sort=2 (under first) ro",
        "row SubDeviceType=SDE_ZENTROVA (under first) ro",
        "row Comment= (under first) ro",
        "row Active=1 (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

} // namespace
