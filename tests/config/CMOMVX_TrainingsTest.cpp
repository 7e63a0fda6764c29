#include "config/CMOMVX_Trainings.h"

#include "db/CMOTables.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/OutputFormats.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingGridAccess.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(const CStringArray& items)
{
    std::vector<std::string> result;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        result.push_back(items[i].str());
    return result;
}

class TrainingsTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        m_trainings.Init();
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
    static void AddTraining(LONG id, LPCTSTR name, LPCTSTR subDevice, LPCTSTR comment)
    {
        Exec("INSERT INTO [TRAININGS] (ID, Name, SubDeviceType, Comment) VALUES (?1, ?2, ?3, ?4)",
             {COleVariant(id), COleVariant(name), COleVariant(subDevice), COleVariant(comment)});
    }
    static void AddSession(LONG trainingId, LONG id, LPCTSTR name, LPCTSTR type, double value, LPCTSTR comment)
    {
        Exec("INSERT INTO [TRAININGSESSIONS] (TrainingID, ID, Name, Type, Value, Comment) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
             {COleVariant(trainingId), COleVariant(id), COleVariant(name), COleVariant(type), COleVariant(value),
              COleVariant(comment)});
    }
    static void AddComponents(LONG id, LPCTSTR subDevice, LPCTSTR type, LPCTSTR typeName, LPCTSTR modules,
                              LPCTSTR groups, LPCTSTR subGroups, LPCTSTR unit)
    {
        Exec("INSERT INTO [TRAININGCOMPONENTSTODEVICE] (ID, SubDeviceType, TrainingType, TrainingTypeName, "
             "AnalyseModulesList, GroupsList, SubGroupsList, Unit) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
             {COleVariant(id), COleVariant(subDevice), COleVariant(type), COleVariant(typeName), COleVariant(modules),
              COleVariant(groups), COleVariant(subGroups), COleVariant(unit)});
    }

    // Two trainings of model A (one without sessions), one of model B.
    static void AddDefinitions()
    {
        // The test's own training types stand alone, not beside the shipped ones.
        Exec("DELETE FROM [TRAININGCOMPONENTSTODEVICE]", {});
        AddTraining(4, "Hills", "SDE_ZENTROVA", "steep");
        AddTraining(2, "Base", "SDE_ZENTROVA", "easy");
        AddTraining(3, "Other", "SDE_ZENTROVA_B", "");
        AddSession(2, 3, "Warm", "TT_POWER", 150.5, "first");
        AddSession(2, 7, "Main", "TT_CADENCE", 90.0, "");
        AddSession(2, 5, "Cool", "TT_POWER", 0.0, "");
        AddSession(3, 1, "B only", "TT_CADENCE", 1.0, "");
        AddComponents(1, "SDE_ZENTROVA", "TT_POWER", "Power", "AM_POWER,AM_FORCE", ",G1", "S1,", "W");
        // Cadence is a training type of model B only.
        AddComponents(2, "SDE_ZENTROVA_B", "TT_CADENCE", "Cadence", "AM_CADENCE", "G2", "", "rpm");
    }

    CMOMVX_TrainingDevice* Device() const
    {
        return m_trainings.GetChildCount() == 1 ? dynamic_cast<CMOMVX_TrainingDevice*>(m_trainings.ChildAt(0))
                                                : nullptr;
    }
    CMOMVX_TrainingSession* Session(int trainingId, int sessionId) const
    {
        const CMOID_MVX_TrainingSession id(trainingId, sessionId);
        return dynamic_cast<CMOMVX_TrainingSession*>(m_trainings.FindDescendant(&id));
    }

    std::unique_ptr<CMOTables> m_tables;
    CMOMVX_Trainings m_trainings;
};

TEST_F(TrainingsTest, LoadsTheSubDevicesTrainingsInIdOrderWithTheirSessions)
{
    AddDefinitions();
    CRecordingMainFrame frame;
    m_trainings.LoadForSubDevice("SDE_ZENTROVA");

    EXPECT_EQ(g_pMOMVX_Trainings, &m_trainings);
    EXPECT_EQ(frame.refills, 1);
    CMOMVX_TrainingDevice* pDevice = Device();
    ASSERT_NE(pDevice, nullptr);
    EXPECT_EQ(pDevice->GetName(), "Zentrova model A");
    EXPECT_EQ(pDevice->m_strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_TRUE(pDevice->IsInitialised());
    EXPECT_FALSE(pDevice->IsModified(TRUE));

    ASSERT_EQ(pDevice->GetChildCount(), 2);
    auto* pBase = dynamic_cast<CMOMVX_Training*>(pDevice->ChildAt(0));
    auto* pHills = dynamic_cast<CMOMVX_Training*>(pDevice->ChildAt(1));
    ASSERT_NE(pBase, nullptr);
    ASSERT_NE(pHills, nullptr);
    EXPECT_EQ(pBase->m_nId, 2);
    EXPECT_EQ(pBase->GetName(), "Base");
    EXPECT_EQ(pBase->m_strRecordName, "Base");
    EXPECT_EQ(pBase->m_strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_EQ(pBase->m_strComment, "easy");
    EXPECT_EQ(pHills->m_nId, 4);
    EXPECT_EQ(pHills->m_strComment, "steep");

    EXPECT_EQ(pBase->GetChildCount(), 3);
    EXPECT_EQ(pBase->GetMaxSessionId(), 7);
    EXPECT_EQ(pHills->GetChildCount(), 0);
    EXPECT_EQ(pHills->GetMaxSessionId(), 0);

    CMOMVX_TrainingSession* pWarm = Session(2, 3);
    ASSERT_NE(pWarm, nullptr);
    EXPECT_EQ(pWarm->GetParent(), pBase);
    EXPECT_EQ(pWarm->GetName(), "Warm");
    EXPECT_EQ(pWarm->m_strRecordName, "Warm");
    EXPECT_EQ(pWarm->m_strSubDeviceType, "SDE_ZENTROVA");   // the training's
    EXPECT_EQ(pWarm->m_strTrainingType, "TT_POWER");
    EXPECT_DOUBLE_EQ(pWarm->m_dValue, 150.5);
    EXPECT_EQ(pWarm->m_strComment, "first");
    EXPECT_EQ(pWarm->m_strTrainingTypeName, "Power");
    EXPECT_EQ(pWarm->m_strAnalyseModulesList, "AM_POWER,AM_FORCE");
    EXPECT_EQ(pWarm->m_strUnit, "W");
    EXPECT_EQ(Items(pWarm->m_analyseModules), (std::vector<std::string>{"AM_POWER", "AM_FORCE"}));
    EXPECT_EQ(Items(pWarm->m_groups), (std::vector<std::string>{"", "G1"}));
    EXPECT_EQ(Items(pWarm->m_subGroups), (std::vector<std::string>{"S1"}));

    // A type the sub-device has no components row for leaves them empty.
    CMOMVX_TrainingSession* pMain = Session(2, 7);
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(pMain->m_strTrainingType, "TT_CADENCE");
    EXPECT_EQ(pMain->m_strTrainingTypeName, "");
    EXPECT_EQ(pMain->m_strUnit, "");
    EXPECT_EQ(pMain->m_analyseModules.GetSize(), 0);

    // Switching to such a type drops the former type's components.
    pWarm->m_strTrainingType = "TT_CADENCE";
    pWarm->LoadComponents();
    EXPECT_EQ(pWarm->m_strTrainingTypeName, "");
    EXPECT_EQ(pWarm->m_strGroupsList, "");
    EXPECT_EQ(pWarm->m_groups.GetSize(), 0);
    EXPECT_EQ(pWarm->m_subGroups.GetSize(), 0);
}

TEST_F(TrainingsTest, EachLoadReplacesTheDeviceOfTheSubDeviceBefore)
{
    AddDefinitions();
    CRecordingMainFrame frame;
    m_trainings.LoadForSubDevice("SDE_ZENTROVA");
    m_trainings.LoadForSubDevice("SDE_ZENTROVA_B");

    ASSERT_NE(Device(), nullptr);
    EXPECT_EQ(Device()->GetName(), "Zentrova model B");
    ASSERT_EQ(Device()->GetChildCount(), 1);
    EXPECT_EQ(dynamic_cast<CMOMVX_Training*>(Device()->ChildAt(0))->m_nId, 3);
    CMOMVX_TrainingSession* pSession = Session(3, 1);
    ASSERT_NE(pSession, nullptr);
    EXPECT_EQ(pSession->m_strTrainingTypeName, "Cadence");
    EXPECT_EQ(Session(2, 3), nullptr);

    // An unknown sub-device: a device without a name and without trainings.
    m_trainings.LoadForSubDevice("SDE_NONE");
    ASSERT_NE(Device(), nullptr);
    EXPECT_EQ(Device()->GetName(), "");
    EXPECT_EQ(Device()->GetChildCount(), 0);
    EXPECT_EQ(frame.refills, 3);
}

TEST_F(TrainingsTest, SearchesFindTheirNodesByTheirOwnKeys)
{
    AddDefinitions();
    m_trainings.LoadForSubDevice("SDE_ZENTROVA");
    ASSERT_NE(Device(), nullptr);

    const CMOID_MVX_TrainingDevice device("sde_zentrova");
    const CMOID_MVX_TrainingDevice otherDevice("SDE_ZENTROVA_B");
    EXPECT_EQ(m_trainings.FindDescendant(&device), Device());
    EXPECT_EQ(m_trainings.FindDescendant(&otherDevice), nullptr);

    const CMOID_MVX_Training training(4, "");
    const CMorvexObj* pFound = m_trainings.FindDescendant(&training);
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->GetName(), "Hills");

    const CMOID_MVX_TrainingSession wrongTraining(4, 7);
    EXPECT_EQ(m_trainings.FindDescendant(&wrongTraining), nullptr);

    // Type-id ranges still work; an identifier of another class finds nothing.
    const CMOID sessions(CMOMVX_TrainingSession::TypeId, 0);
    CMorvexObjArray found;
    EXPECT_EQ(m_trainings.CollectMatches(&sessions, found, -1, FALSE), 3);
    const CMOID_MVX_ComputerRace race(2, "SDE_ZENTROVA");
    EXPECT_EQ(m_trainings.FindDescendant(&race), nullptr);
}

TEST_F(TrainingsTest, SessionShowsItsFieldsAndCopiesWithItsLists)
{
    AddDefinitions();
    m_trainings.LoadForSubDevice("SDE_ZENTROVA");
    CMOMVX_TrainingSession* pWarm = Session(2, 3);
    ASSERT_NE(pWarm, nullptr);
    int module = 0;
    pWarm->m_modules.Add(&module);

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    auto* pGrid = reinterpret_cast<CMFCPropertyGridCtrl*>(&grid);
    pWarm->FillPropertyGrid(pGrid);
    CMorvexObj::SetPropertyGridAccess(nullptr);
    const std::string value = DoubleToStr(150.5, 0, 5).str();
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_TrainingSession",
        "row ID=3 (under first) ro",
        "row Name=Warm (under first) ro",
        "row SubDevice Type=SDE_ZENTROVA (under first) ro",
        "row Type=TT_POWER (under first) ro",
        "row Type Name=Power (under first) ro",
        "row Analysis Modules List=AM_POWER,AM_FORCE (under first) ro",
        "row Groups List=,G1 (under first) ro",
        "row SubGroups List=S1, (under first) ro",
        "row Unit=W (under first) ro",
        "row Value=" + value + " (under first) ro",
        "row Comment=first (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);

    std::unique_ptr<CMorvexObj> pCopy(CloneObject(pWarm, FALSE, nullptr, FALSE, FALSE));
    auto* pSession = dynamic_cast<CMOMVX_TrainingSession*>(pCopy.get());
    ASSERT_NE(pSession, nullptr);
    EXPECT_EQ(pSession->m_nTrainingId, 2);
    EXPECT_EQ(pSession->m_nSessionId, 3);
    EXPECT_EQ(pSession->m_strTrainingTypeName, "Power");
    EXPECT_DOUBLE_EQ(pSession->m_dValue, 150.5);
    EXPECT_EQ(Items(pSession->m_groups), (std::vector<std::string>{"", "G1"}));
    ASSERT_EQ(pSession->m_modules.GetSize(), 1);
    EXPECT_EQ(pSession->m_modules[0], &module);
}

TEST(TrainingsWithoutTablesTest, LoadLeavesAnEmptyDeviceWithoutName)
{
    CMORuntimeClasses registry;
    CRecordingMainFrame frame;
    CMOMVX_Trainings trainings;
    trainings.Init();
    trainings.LoadForSubDevice("SDE_ZENTROVA");
    ASSERT_EQ(trainings.GetChildCount(), 1);
    EXPECT_EQ(trainings.ChildAt(0)->GetName(), "");
    EXPECT_EQ(trainings.ChildAt(0)->GetChildCount(), 0);
    EXPECT_EQ(frame.refills, 1);
}

TEST(SplitCommaListTest, KeepsEmptyItemsExceptAfterTheLastComma)
{
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"A,B", {"A", "B"}},
        {",A", {"", "A"}},
        {"A,", {"A"}},
        {"", {}},
        {"A,,B", {"A", "", "B"}},
        {" A , B", {" A ", " B"}},
        {",", {""}},
    };
    for (const auto& c : cases) {
        CStringArray items;
        items.Add("stale");
        SplitCommaList(c.text, items);
        EXPECT_EQ(Items(items), c.items) << c.text;
    }
}

} // namespace
