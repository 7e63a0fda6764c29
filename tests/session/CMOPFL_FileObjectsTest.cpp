// The monitor and recall file objects: their class tables, special fields
// and the trees their Init builds.

#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Recall.h"

#include "model/CMOID.h"
#include "model/COpenFileHelper.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Person.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = CRecordingUiServices::Kind;

TEST(PFLFileClassTableTest, DeviceTypeKeysGiveTheModelClasses)
{
    const struct {
        const char* key;
        int monitor;
        int recall;
    } cases[] = {
        {"DE_ZENTROVA", 3101, 3121}, {"DE_ZENTROVA_B", 3102, 3122}, {"", -1, -1}, {"DE_OTHER", -1, -1},
        {"DE_ZENTROVA ", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetMonitorFileTypeId(c.key), c.monitor) << c.key;
        EXPECT_EQ(GetRecallFileTypeId(c.key), c.recall) << c.key;
    }
    EXPECT_EQ(GetMonitorFileTypeId(nullptr), -1);
}

class PFLFileObjectsTest : public PFLDatabaseTest {
protected:
    void TearDown() override
    {
        for (LONG id : m_overridden)
            g_pMORuntimeClasses->OverrideClass(id, nullptr);
        CMonitorPersonList::Set(nullptr);
        PFLDatabaseTest::TearDown();
    }
    // The lists below a person come from later issues; stand-ins record what they are told.
    void StandInForLists(std::initializer_list<LONG> ids)
    {
        for (LONG id : ids) {
            ASSERT_TRUE(g_pMORuntimeClasses->OverrideClass(id, RUNTIME_CLASS(CPFLTestListNode)));
            m_overridden.push_back(id);
        }
    }
    std::vector<CString> ProgressTexts() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(Kind::ProgressSetText))
            texts.push_back(call.text);
        return texts;
    }
    static CPFLTestListNode* ListAt(CMorvexObj* pParent, int nIndex)
    {
        return dynamic_cast<CPFLTestListNode*>(pParent->ChildAt(nIndex));
    }
    static BOOL IsLockedByAnother(const CString& path)
    {
        CDaoDatabase other;
        return ThrowsFrameworkException<CDaoException>(
            [&] { other.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile)); });
    }

    std::vector<LONG> m_overridden;
};

TEST_F(PFLFileObjectsTest, ModelClassesCarryTheBaseTypeIdAndTheirSpecialFields)
{
    const struct {
        LONG id;
        int carried;
        const char* caption;
        const CRuntimeClass* fields; // null: none
    } cases[] = {
        {3100, 3100, "Monitor File", nullptr},
        {3101, 3100, "MonitorZentRova", RUNTIME_CLASS(CFileSpecialFieldsZentRova)},
        {3102, 3100, "MonitorZentRovaB", RUNTIME_CLASS(CFileSpecialFieldsZentRovaB)},
        {3120, 3120, "Recall File", nullptr},
        {3121, 3120, "RecallZentRova", RUNTIME_CLASS(CFileSpecialFieldsZentRova)},
        {3122, 3120, "RecallZentRovaB", RUNTIME_CLASS(CFileSpecialFieldsZentRovaB)},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CMorvexObj> pNode(CreateObjectByTypeId(c.id));
        auto* pFile = dynamic_cast<CMOPFL*>(pNode.get());
        ASSERT_NE(pFile, nullptr) << c.id;
        EXPECT_EQ(pFile->GetTypeId(), c.carried) << c.id;
        EXPECT_STREQ(pFile->GetName(), c.caption) << c.id;
        EXPECT_EQ(pFile->GetFileType(), 16) << c.id;
        EXPECT_EQ(pFile->GetStyle(), 0) << c.id;
        EXPECT_EQ(pFile->GetImage(), c.carried == 3100 ? 1 : 3) << c.id;
        CMorvexFileSpecialFields* pFields = pFile->GetSpecialFields();
        if (c.fields == nullptr)
            EXPECT_EQ(pFields, nullptr) << c.id;
        else
            ASSERT_TRUE(pFields != nullptr && pFields->GetRuntimeClass() == c.fields) << c.id;
    }
}

// The riders the monitor start prepared.
class TestPersonList : public CMonitorPersonList {
public:
    int GetPersonCount() const override { return static_cast<int>(persons.size()); }
    CMOPFL_Person* GetPersonAt(int nIndex) const override { return persons[static_cast<size_t>(nIndex)]; }
    std::vector<CMOPFL_Person*> persons;
};

TEST_F(PFLFileObjectsTest, MonitorInitTakesEveryRiderAndBuildsItsSubtree)
{
    StandInForLists({5021, 3611, 3310, 5011});
    const CString paths[] = {MakePersonalFile("anna.pdb", "SDE_ZENTROVA"),
                             MakePersonalFile("john.pdb", "SDE_ZENTROVA", "Doe", "John")};
    TestPersonList riders;
    for (const CString& path : paths) {
        riders.persons.push_back(new CMOPFL_MoPerson);
        riders.persons.back()->SetValueByKey(PFLPERSON_FILENAME, &path, FALSE);
    }
    CMonitorPersonList::Set(&riders);

    CMOPFL_MonitorFiles list;
    auto* pFile = dynamic_cast<CMOPFL_Monitor*>(CreateObjectByTypeId(3101, "monitor"));
    ASSERT_NE(pFile, nullptr);
    list.InsertChild(pFile, -1, FALSE);
    COpenFile entry;
    entry.m_strSubDeviceType = "SDE_ZENTROVA";
    CMOII_PFL info(&entry);
    pFile->Init(&info);

    const auto begins = m_ui.CallsOf(Kind::ProgressBegin);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].type, 14u);
    std::vector<CString> expected = {"Load Persons"};
    for (int i = 0; i < 2; ++i)
        expected.insert(expected.end(), {"Load Persons", "Load Signals", "Load Sessions", "Load AnalyseModules",
                                         "Load Analysis modules", "Load GroupPeriodes"});
    EXPECT_EQ(ProgressTexts(), expected);
    EXPECT_EQ(m_ui.CallsOf(Kind::ProgressEnd).size(), 1u);

    EXPECT_TRUE(pFile->IsInitialised());
    EXPECT_EQ(pFile->GetSubDeviceType(), "SDE_ZENTROVA");
    ASSERT_EQ(pFile->GetChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* pPerson = dynamic_cast<CMOPFL_Person*>(pFile->ChildAt(i));
        ASSERT_EQ(pPerson, riders.persons[static_cast<size_t>(i)]);
        const int nGroup = i + 1;
        EXPECT_EQ(pPerson->GetGroup(), nGroup);
        EXPECT_TRUE(IsLockedByAnother(paths[i]));
        ASSERT_EQ(pPerson->GetChildCount(), 3);
        const char* names[] = {"Signals", "Sessions", "AnalyseModules"};
        for (int c = 0; c < 3; ++c) {
            CPFLTestListNode* pList = ListAt(pPerson, c);
            ASSERT_NE(pList, nullptr);
            EXPECT_STREQ(pList->GetName(), names[c]);
            EXPECT_EQ(pList->m_nInitNumber, nGroup);
            EXPECT_EQ(pList->m_nLoads, 1);
        }
        CPFLTestListNode* pPeriodes = ListAt(pPerson->ChildAt(2), 0);
        ASSERT_NE(pPeriodes, nullptr);
        EXPECT_EQ(pPeriodes->GetName(), "GroupPeriodes " + std::to_string(nGroup));
        EXPECT_EQ(pPeriodes->m_nInitNumber, nGroup);
        EXPECT_EQ(pPeriodes->m_nLoads, 1);
    }
    const CMOID_MAI_File byPath("MONITOR");
    EXPECT_EQ(list.FindDescendant(&byPath), pFile);

    // A logger transfer loads it: device and serial-port settings, nothing modified.
    pFile->SetModified(TRUE, TRUE, TRUE);
    pFile->Load(-1);
    EXPECT_EQ(pFile->GetMaxPeriodeFreq(), 200);
    EXPECT_EQ(pFile->GetBaudRate(), 115200);
    EXPECT_EQ(pFile->GetDataBits(), 8);
    EXPECT_EQ(pFile->GetParity(), "None");
    EXPECT_EQ(pFile->GetStopBits(), "1");
    EXPECT_EQ(pFile->GetPort(), "");
    EXPECT_FALSE(pFile->IsModified(TRUE));
}

TEST_F(PFLFileObjectsTest, MonitorWithoutRidersIsStillInitialised)
{
    CMOPFL_MonitorFiles list;
    auto* pFile = new CMOPFL_Monitor;
    list.InsertChild(pFile, -1, FALSE);
    pFile->Init();
    EXPECT_TRUE(pFile->IsInitialised());
    EXPECT_EQ(pFile->GetChildCount(), 0);
    EXPECT_EQ(m_ui.CallsOf(Kind::ProgressBegin).at(0).type, 0u);
    EXPECT_EQ(pFile->GetPeriodeSignalIndex(1, 0, 0), -1);
}

TEST_F(PFLFileObjectsTest, RecallInitBuildsTheStoredPersonsTree)
{
    StandInForLists({5022, 3612, 3310, 5011});
    const CString path = MakePersonalFile("bea.pdb", "SDE_ZENTROVA_B", "Berg", "Bea");
    CMOPFL_RecallFiles list;
    auto* pFile = dynamic_cast<CMOPFL_RecallZentRovaB*>(CreateObjectByTypeId(3122, path));
    ASSERT_NE(pFile, nullptr);
    list.InsertChild(pFile, -1, FALSE);
    COpenFile entry;
    entry.m_strSubDeviceType = "SDE_ZENTROVA_B";
    CMOII_PFL info(&entry);
    pFile->Init(&info);

    EXPECT_EQ(m_ui.CallsOf(Kind::ProgressBegin).at(0).type, 140u);
    EXPECT_EQ(ProgressTexts(), (std::vector<CString>{"Load Person", "Load Signals", "Load Sessions",
                                                     "Load AnalyseModules", "Load GroupPeriodes",
                                                     "Load GroupPeriodes"}));
    EXPECT_EQ(m_ui.CallsOf(Kind::ProgressSetPos).back().type, 140u);

    ASSERT_EQ(pFile->GetChildCount(), 1);
    auto* pPerson = dynamic_cast<CMOPFL_RePerson*>(pFile->ChildAt(0));
    ASSERT_NE(pPerson, nullptr);
    EXPECT_EQ(pPerson->GetGroup(), 3);
    EXPECT_EQ(pPerson->GetFileName(), path);
    EXPECT_TRUE(IsLockedByAnother(path));
    ASSERT_EQ(pPerson->GetChildCount(), 3);
    const char* names[] = {"Signals", "Sessions", "AnalyseModules"};
    const int numbers[] = {-1, -1, 3};
    for (int c = 0; c < 3; ++c) {
        CPFLTestListNode* pList = ListAt(pPerson, c);
        ASSERT_NE(pList, nullptr);
        EXPECT_STREQ(pList->GetName(), names[c]);
        EXPECT_EQ(pList->m_nInitNumber, numbers[c]);
        EXPECT_EQ(pList->m_nLoads, 1);
    }
    CPFLTestListNode* pPeriodes = ListAt(pPerson->ChildAt(2), 0);
    ASSERT_NE(pPeriodes, nullptr);
    EXPECT_STREQ(pPeriodes->GetName(), "GroupPeriodes 3");
    EXPECT_EQ(pPeriodes->m_nInitNumber, 3);
    EXPECT_EQ(pPeriodes->m_nLoads, 1);

    EXPECT_EQ(pFile->GetSpecialFields()->GetRuntimeClass(), RUNTIME_CLASS(CFileSpecialFieldsZentRovaB));
    // A recall file does not answer to its path.
    const CMOID_MAI_File byPath(path);
    EXPECT_EQ(list.FindDescendant(&byPath), nullptr);

    pFile->SetModified(TRUE, TRUE, TRUE);
    pFile->Load(-1);
    EXPECT_EQ(pFile->GetMaxPeriodeFreq(), 200);
    EXPECT_FALSE(pFile->IsModified(TRUE));
}

} // namespace
