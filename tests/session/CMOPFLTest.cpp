/*
 * Checks how a CMOPFL file object answers for the tree below it: which signals and containers it
 * collects, which title and device settings it reports, and how it saves and copies itself. Each
 * test builds a small tree in memory with the fixture's helpers, from the file through persons to
 * signals, sessions and containers, and then calls the file. The window type of the parent list,
 * 16 or 32, selects the collecting rules, so it is set before the file goes in. Tests that read
 * the periode table call BuildPeriodeSignalTable after adding the signals, since the table
 * reflects the tree at that moment. Device data come from the base fixture's tables, and warnings
 * are read back through m_errors.
 */
#include "session/CMOPFL.h"

#include "db/CMOTables.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOMVX_Errors.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = CRecordingUiServices::Kind;

// The device type of SDE_ZENTROVA has five [TRANSFER] rows, in ID order:
// CD_TIME, CD_FORCE, CD_DIST_LEFT_LEG, CD_DIST_RIGHT_LEG, CD_HR.
class PFLFileTest : public PFLDatabaseTest {
protected:
    // A file of the sub-device under a file list of the window type.
    CMOPFL* MakeFile(ULONGLONG nWindowType, LPCTSTR lpszSubDeviceType = "SDE_ZENTROVA")
    {
        // The assignment destroys the list of an earlier call, as happens in the loop over several
        // window types. Take no node pointer from one MakeFile call past the next.
        m_list = std::make_unique<CMOPFL_MonitorFiles>();
        m_list->SetWindowType(nWindowType);
        // Only exactly 32 gives a CMOPFL_Recall. Every other value, including 0, 64 and 16 | 32 =
        // 48, gives a CMOPFL_Monitor, so for those values it is the window type and not the class
        // that varies.
        CMOPFL* pFile = nWindowType == 32 ? static_cast<CMOPFL*>(new CMOPFL_Recall) : new CMOPFL_Monitor;
        pFile->SetSubDeviceType(lpszSubDeviceType);
        pFile->SetName("file.pdb");
        // The tree takes the new node and the caller gets a borrowed pointer; no test deletes one.
        // Position -1 appends, which the expectations about tree order rely on.
        m_list->InsertChild(pFile, -1, FALSE);
        return pFile;
    }
    // Adds a CMOPFL_MoPerson under files of either kind, the recall ones included. The group tells
    // the persons apart, and the names matter only to the title test.
    static CMOPFL_Person* AddPerson(CMOPFL* pFile, int nGroup, const char* last = "Smith", const char* first = "Anna")
    {
        auto* pPerson = new CMOPFL_MoPerson;
        pPerson->SetGroup(static_cast<short>(nGroup));
        pPerson->m_strLastName = last;
        pPerson->m_strFirstName = first;
        pFile->InsertChild(pPerson, -1, FALSE);
        return pPerson;
    }
    // Returns the signals in the order of the specs, so a test can compare collected pointers by
    // index and can still change a signal's m_spec after it is in the tree.
    static std::vector<CPFLTestSignal*> AddSignals(CMorvexObj* pPerson, std::initializer_list<TestSignalSpec> specs)
    {
        auto* pSignals = new CMorvexObj(5020, "Signals");
        pPerson->InsertChild(pSignals, -1, FALSE);
        std::vector<CPFLTestSignal*> signals;
        for (const TestSignalSpec& spec : specs) {
            signals.push_back(new CPFLTestSignal(spec));
            pSignals->InsertChild(signals.back(), -1, FALSE);
        }
        return signals;
    }
    // Returns the list node instead of a session, because the tests about the last session need
    // several sessions under one person.
    static CMorvexObj* AddSessions(CMorvexObj* pPerson)
    {
        auto* pSessions = new CMorvexObj(3610, "Sessions");
        pPerson->InsertChild(pSessions, -1, FALSE);
        return pSessions;
    }
    // Each key becomes a container child of the new session. Without keys the session is empty,
    // which is enough for the tests that look only at ids.
    static CMOPFL_MoSession* AddSession(CMorvexObj* pSessions, int nId, std::initializer_list<const char*> keys = {})
    {
        auto* pSession = new CMOPFL_MoSession;
        pSession->m_nID = nId;
        pSessions->InsertChild(pSession, -1, FALSE);
        for (const char* key : keys) {
            auto* pContainer = new CMOPFL_SignalContainer;
            pContainer->SetName(key);
            pSession->InsertChild(pContainer, -1, FALSE);
            // The container is already inserted here, so the child count less one is its own
            // zero-based position: with the keys CD_FORCE and CD_HR the two infos carry 0 and 1.
            CMOII_PFL_SignalContainer info(pSession->GetChildCount() - 1, "CO_FORCE", key);
            pContainer->Init(&info);
        }
        return pSession;
    }
    // Finds a container by its key and not by its position. In the recall test CD_HR is the
    // session's only container, yet it has to turn up as entry 1 of the collected list.
    static CMorvexObj* Container(CMorvexObj* pSession, const char* key)
    {
        const CMOID_PFL_SignalContainer id(key);
        return pSession->FindDescendant(&id);
    }
    // Copies the pointers, nulls included, so that one EXPECT_EQ checks length, order and gaps
    // together.
    static std::vector<CMorvexObj*> ToVector(const CMorvexObjArray& array)
    {
        std::vector<CMorvexObj*> v;
        for (INT_PTR i = 0; i < array.GetSize(); ++i)
            v.push_back(array[i]);
        return v;
    }
    // The outer list holds pointers to heap arrays, and the test that had them filled must delete
    // them. Only the arrays go; the containers they point to still belong to the tree.
    static void FreeLists(CPFLContainerLists& lists)
    {
        for (INT_PTR i = 0; i < lists.GetSize(); ++i)
            delete lists[i];
        lists.RemoveAll();
    }
    CDaoDatabase* ParametersDatabase() const
    {
        // Relies on the parameters database being the first child of m_tables. The static_cast
        // does not check this, so a different child order in the base fixture would break it.
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
    }

    // Root of the tree under test. The raw pointers the helpers return are usable only while this
    // list lives.
    std::unique_ptr<CMOFiles> m_list;
};

// A monitor list has one entry for each of the five [TRANSFER] rows, with null where the file has
// no such signal. CD_FORCE is the second row, so it sits at index 1 although it is the file's only
// signal, and the periode table stores that same index.
TEST_F(PFLFileTest, MonitorTransferListKeepsTheRowPositionsOfMissingSignals)
{
    CMOPFL* pFile = MakeFile(16);
    const auto signals = AddSignals(AddPerson(pFile, 1), {{"CD_FORCE", 1, 0, 0}});
    pFile->BuildPeriodeSignalTable();

    CMorvexObjArray list;
    pFile->CollectTransferSignals(list);
    EXPECT_EQ(ToVector(list), (std::vector<CMorvexObj*>{nullptr, signals[0], nullptr, nullptr, nullptr}));
    EXPECT_EQ(pFile->GetPeriodeSignalIndex(1, 0, 0), 1);
    EXPECT_EQ(pFile->GetPeriodeSignalIndex(2, 0, 0), -1);
    // The lookup ignores case, and a row whose entry is null counts as not found: CD_HR is row 4
    // but gives -1.
    EXPECT_EQ(pFile->FindTransferSignalIndex("cd_force"), 1);
    EXPECT_EQ(pFile->FindTransferSignalIndex("CD_HR"), -1);
}

// Two signals claim slot (1, 2, 3): the left leg with row index 2, then the right leg with row
// index 3. The later one overwrites the earlier without a warning. The other three each leave the
// table in one dimension: kind 4, group 16 and subgroup -1, where the bounds are 0 to 3, 0 to 15
// and 0 to 15.
TEST_F(PFLFileTest, LaterPeriodeSignalWinsAndRowsOutOfRangeAreSkippedWithAWarning)
{
    CMOPFL* pFile = MakeFile(16);
    AddSignals(AddPerson(pFile, 1), {{"CD_DIST_LEFT_LEG", 1, 2, 3},
                                     {"CD_DIST_RIGHT_LEG", 1, 2, 3},
                                     {"CD_FORCE", 4, 0, 0},
                                     {"CD_HR", 2, 16, 0},
                                     {"CD_TIME", 3, 0, -1}});
    pFile->BuildPeriodeSignalTable();

    EXPECT_EQ(pFile->GetPeriodeSignalIndex(1, 2, 3), 3);
    // Walks all 4 * 16 * 16 = 1024 slots, so an out-of-range signal that was written into some
    // other slot would raise the count above 1.
    int nSet = 0;
    for (int kind = 0; kind < 4; ++kind)
        for (int group = 0; group < 16; ++group)
            for (int sub = 0; sub < 16; ++sub)
                nSet += pFile->GetPeriodeSignalIndex(kind, group, sub) != -1;
    EXPECT_EQ(nSet, 1);
    // One warning for each rejected signal. The assert stops the test before the loop if the
    // number is wrong.
    ASSERT_EQ(m_errors->GetCount(), 3);
    for (INT_PTR i = 0; i < m_errors->GetCount(); ++i)
        EXPECT_EQ(m_errors->GetAt(i)->m_nCode, MVX_ERROR_WARNING);
}

// A recall list has no gaps: it holds just the signals that exist, person after person. CD_TIME
// therefore has index 2, after the first person's two signals, although it is the first [TRANSFER]
// row.
TEST_F(PFLFileTest, RecallTransferListHoldsEverySignalInTreeOrder)
{
    CMOPFL* pFile = MakeFile(32);
    CMOPFL_Person* pFirst = AddPerson(pFile, 1);
    const auto first = AddSignals(pFirst, {{"CD_FORCE"}, {"CD_HR"}});
    const auto second = AddSignals(AddPerson(pFile, 2), {{"CD_TIME"}});
    CMorvexObj* pSession = AddSession(AddSessions(pFirst), 0, {"CD_HR"});

    CMorvexObjArray list;
    pFile->CollectTransferSignals(list);
    EXPECT_EQ(ToVector(list), (std::vector<CMorvexObj*>{first[0], first[1], second[0]}));
    EXPECT_EQ(pFile->FindTransferSignalIndex("CD_TIME"), 2);

    // One entry per signal; null where the chosen session did not record it.
    CMorvexObjArray containers;
    pFile->CollectLastSessionContainers(containers, pSession);
    EXPECT_EQ(ToVector(containers), (std::vector<CMorvexObj*>{nullptr, Container(pSession, "CD_HR"), nullptr}));
}

TEST_F(PFLFileTest, OtherWindowTypesCollectNothing)
{
    // The last value is 48 and has both bits set. It collects nothing either, so the window type
    // is compared as a whole and not tested bit by bit.
    for (ULONGLONG nWindowType : {0ull, 64ull, 16ull | 32ull}) {
        CMOPFL* pFile = MakeFile(nWindowType);
        CMorvexObj* pSession = AddSession(AddSessions(AddPerson(pFile, 1)), 0, {"CD_FORCE"});
        // ChildAt(0) is the person just added. The signal is the one that gives index 1 in the
        // monitor test, so the -1 below is due to the window type and not to the data.
        AddSignals(pFile->ChildAt(0), {{"CD_FORCE", 1, 0, 0}});
        pFile->BuildPeriodeSignalTable();

        CMorvexObjArray list;
        pFile->CollectTransferSignals(list);
        EXPECT_EQ(list.GetSize(), 0);
        EXPECT_EQ(pFile->GetPeriodeSignalIndex(1, 0, 0), -1);
        pFile->CollectLastSessionContainers(list, pSession);
        EXPECT_EQ(list.GetSize(), 0);
        // Nothing needs freeing in this test, because the call leaves the outer list empty.
        CPFLContainerLists lists;
        pFile->CollectSignalContainers(nullptr, lists, nullptr);
        EXPECT_EQ(lists.GetSize(), 0);
    }
}

// Without keys or a session, a monitor file makes one list per [TRANSFER] row and looks in each
// person's last session. The first person also has an older session with the same two keys, and
// its containers must not appear. The second person has no CD_HR, so list 4 holds a single
// container and no null.
TEST_F(PFLFileTest, MonitorContainersComeFromEveryPersonsLastSession)
{
    CMOPFL* pFile = MakeFile(16);
    CMorvexObj* pFirstSessions = AddSessions(AddPerson(pFile, 1));
    AddSession(pFirstSessions, 0, {"CD_FORCE", "CD_HR"});
    CMorvexObj* pFirstLast = AddSession(pFirstSessions, 1, {"CD_FORCE", "CD_HR"});
    CMorvexObj* pSecondLast = AddSession(AddSessions(AddPerson(pFile, 2)), 0, {"CD_FORCE"});

    CPFLContainerLists lists;
    lists.Add(new CMorvexObjArray); // refilled lists start empty
    pFile->CollectSignalContainers(nullptr, lists, nullptr);
    ASSERT_EQ(lists.GetSize(), 5);
    EXPECT_EQ(lists[0]->GetSize(), 0);
    EXPECT_EQ(ToVector(*lists[1]),
              (std::vector<CMorvexObj*>{Container(pFirstLast, "CD_FORCE"), Container(pSecondLast, "CD_FORCE")}));
    EXPECT_EQ(ToVector(*lists[4]), (std::vector<CMorvexObj*>{Container(pFirstLast, "CD_HR")}));

    // Given keys and a session: that session's containers, keys compared exactly.
    CStringArray keys;
    keys.Add("CD_HR");
    keys.Add("cd_hr");
    // The number of lists follows the number of keys, 2 here, even when nothing matches: the
    // second person's session holds just CD_FORCE. The same outer list is passed again and shrinks
    // from 5 entries to 2.
    pFile->CollectSignalContainers(&keys, lists, pSecondLast);
    ASSERT_EQ(lists.GetSize(), 2);
    EXPECT_EQ(lists[0]->GetSize(), 0);
    EXPECT_EQ(lists[1]->GetSize(), 0);
    // Same keys, other session: CD_HR now finds its container, which shows that the empty result
    // before came from the session and not from the key.
    pFile->CollectSignalContainers(&keys, lists, pFirstLast);
    EXPECT_EQ(ToVector(*lists[0]), (std::vector<CMorvexObj*>{Container(pFirstLast, "CD_HR")}));
    FreeLists(lists);

    // One container per channel: the first person that has it.
    CMorvexObjArray containers;
    // CD_FORCE is in the last sessions of both persons, and the first person's container is taken.
    // Unlike the lists above, this flat array keeps a null for each channel without a container,
    // so its index stays the row index.
    pFile->CollectLastSessionContainers(containers, nullptr);
    EXPECT_EQ(ToVector(containers), (std::vector<CMorvexObj*>{nullptr, Container(pFirstLast, "CD_FORCE"), nullptr,
                                                              nullptr, Container(pFirstLast, "CD_HR")}));
}

// Without keys, a recall file takes the device's component types as keys, in the order
// CollectDeviceComponentTypes gives them. List 3 therefore belongs to types[3], CD_DIST_RIGHT_LEG.
TEST_F(PFLFileTest, RecallContainerKeysAreTheDeviceComponents)
{
    CMOPFL* pFile = MakeFile(32);
    CMorvexObj* pSession = AddSession(AddSessions(AddPerson(pFile, 1)), 0, {"CD_DIST_RIGHT_LEG"});
    CStringArray types;
    pFile->CollectDeviceComponentTypes(types);
    // Guards the access to types[3]. Just a lower bound is asked for, so further components of the
    // device do not break the test.
    ASSERT_GE(types.GetSize(), 4);
    EXPECT_EQ(types[0], "CD_TIME");
    EXPECT_EQ(types[3], "CD_DIST_RIGHT_LEG");

    CPFLContainerLists lists;
    pFile->CollectSignalContainers(nullptr, lists, pSession);
    ASSERT_EQ(lists.GetSize(), types.GetSize());
    EXPECT_EQ(ToVector(*lists[3]), (std::vector<CMorvexObj*>{Container(pSession, "CD_DIST_RIGHT_LEG")}));
    FreeLists(lists);
}

// Records the broadcasts the program's dialogs receive.
class BroadcastLog : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR) override
    {
        // Stores the code and the first four values. The fifth value is dropped, so expected
        // entries have five numbers in all.
        calls.push_back({nCode, nValue1, nValue2, nValue3, nValue4});
    }
    std::vector<std::vector<INT_PTR>> calls;
};

class PFLMonitorSessionTest : public PFLFileTest {
protected:
    void SetUp() override
    {
        PFLFileTest::SetUp();
        // Registers the address of a member, so it must be removed again before the fixture is
        // destroyed. TearDown does this first, ahead of the base class.
        AddBroadcastDialog(&m_broadcasts);
    }
    void TearDown() override
    {
        RemoveBroadcastDialog(&m_broadcasts);
        PFLFileTest::TearDown();
    }
    // Calls for at least one child, since an empty list would ask for index -1. The result is null
    // when the last child is not a CMOPFL_MoSession, hence the asserts at the callers.
    static CMOPFL_MoSession* LastSessionOf(CMorvexObj* pSessions)
    {
        return dynamic_cast<CMOPFL_MoSession*>(pSessions->ChildAt(pSessions->GetChildCount() - 1));
    }

    BroadcastLog m_broadcasts;
};

// Each person gets the next id after their own highest: 3 gives 4, while 7 and 2 give 8, so the
// last session's id is not what counts. The name comes from the first person's new id plus one, 4
// + 1, and the second person's session is also called "Session 5" although its id is 8.
TEST_F(PFLMonitorSessionTest, EveryPersonGetsASessionNamedFromTheFirstPersonsNextId)
{
    CMOPFL* pFile = MakeFile(16);
    CMorvexObj* pFirst = AddSessions(AddPerson(pFile, 1));
    AddSession(pFirst, 3);
    CMorvexObj* pSecond = AddSessions(AddPerson(pFile, 2));
    AddSession(pSecond, 7);
    AddSession(pSecond, 2);
    const COleDateTime start(2024, 5, 1, 10, 0, 0);

    // The rate of 250 is stored as 200, as checked below, while the next test shows that 100 is
    // kept. The empty name asks for a generated one.
    pFile->AddMonitorSession(250, start.m_dt, "");

    const int expectedIds[] = {4, 8};
    CMorvexObj* lists[] = {pFirst, pSecond};
    for (int p = 0; p < 2; ++p) {
        CMOPFL_MoSession* pSession = LastSessionOf(lists[p]);
        ASSERT_NE(pSession, nullptr);
        EXPECT_STREQ(pSession->GetName(), "Session 5");
        EXPECT_EQ(pSession->m_nID, expectedIds[p]);
        EXPECT_EQ(pSession->m_nGroup, p + 1);
        EXPECT_EQ(pSession->m_nSampleRate, 200);
        EXPECT_EQ(pSession->m_StartDate, start);
        EXPECT_EQ(pSession->m_StartDate.GetStatus(), COleDateTime::valid);

        // After the session's containers.
        auto* pIntervals = dynamic_cast<CMOPFL_Intervals*>(pSession->GetIntervals());
        ASSERT_NE(pIntervals, nullptr);
        EXPECT_STREQ(pIntervals->GetName(), "Intervals");
        EXPECT_EQ(pIntervals->m_nGroup, p + 1);
        auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(0));
        ASSERT_NE(pInterval, nullptr);
        EXPECT_STREQ(pInterval->GetName(), "Signal");
        EXPECT_EQ(pInterval->m_nID, 0);
        EXPECT_EQ(pInterval->m_nSort, 0);
        // The interval repeats its session's id, which differs between the persons (4 and 8), so
        // it must be filled for each session separately.
        EXPECT_EQ(pInterval->m_nSessionID, expectedIds[p]);
        EXPECT_EQ(pInterval->m_nStartSample, 0);
        EXPECT_EQ(pInterval->m_nEndSample, -1);
    }
    // A single broadcast covers both new sessions; listeners are not called once per person.
    ASSERT_EQ(m_broadcasts.calls.size(), 1u);
    EXPECT_EQ(m_broadcasts.calls[0], (std::vector<INT_PTR>{UPD_SESSIONS_CHANGED, 0, 0, -1, -1}));
}

TEST_F(PFLMonitorSessionTest, FirstRecordingIsSessionZeroAndStartsNowUnlessDated)
{
    CMOPFL* pFile = MakeFile(16);
    CMorvexObj* pSessions = AddSessions(AddPerson(pFile, 1));
    const COleDateTime before = COleDateTime::GetCurrentTime();
    pFile->AddMonitorSession(100, 0.0, "");
    const COleDateTime after = COleDateTime::GetCurrentTime();

    CMOPFL_MoSession* pSession = LastSessionOf(pSessions);
    ASSERT_NE(pSession, nullptr);
    EXPECT_EQ(pSession->m_nID, 0);
    EXPECT_STREQ(pSession->GetName(), "Session 1");
    EXPECT_EQ(pSession->m_nSampleRate, 100);
    EXPECT_GE(pSession->m_StartDate.m_dt, before.m_dt);
    EXPECT_LE(pSession->m_StartDate.m_dt, after.m_dt);

    // A given name replaces the generated one but does not affect the numbering: the id still goes
    // from 0 to 1.
    pFile->AddMonitorSession(200, 0.0, "Warm-up");
    EXPECT_STREQ(LastSessionOf(pSessions)->GetName(), "Warm-up");
    EXPECT_EQ(LastSessionOf(pSessions)->m_nID, 1);
}

// CD_NONE counts as present wherever it stands, and case is ignored. An empty list or a trailing
// comma is accepted because nothing is left to look up, whereas an empty entry before another one,
// as in ",CD_FORCE" or "CD_FORCE,,CD_HR", makes the answer FALSE.
TEST_F(PFLFileTest, HasAllSignalsReadsTheCommaList)
{
    CMOPFL* pFile = MakeFile(16);
    AddSignals(AddPerson(pFile, 1), {{"CD_FORCE"}, {"CD_HR"}});
    const struct {
        const char* list;
        BOOL expected;
    } cases[] = {
        {"", TRUE},
        {"CD_NONE", TRUE},
        {"cd_force,CD_HR", TRUE},
        {"CD_FORCE,", TRUE},
        {"CD_NONE,CD_HR,cd_none", TRUE},
        {"CD_FORCE,,CD_HR", FALSE},
        {",CD_FORCE", FALSE},
        {"CD_FORCE,CD_TIME", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pFile->HasAllSignals(c.list), c.expected) << c.list;
}

// The two leg signals share component 20, so one of them is taken per call: TRUE gives the left
// leg, which comes first and is not visible, and FALSE gives the right leg, which is visible.
// CD_FORCE is alone on component 10 and appears both times.
TEST_F(PFLFileTest, DeviceSignalsTakeEachComponentOnceAndAnswerTheAxisQuestions)
{
    CMOPFL* pFile = MakeFile(16);
    // Left and right leg share their component.
    const auto signals = AddSignals(AddPerson(pFile, 1),
                                    {{"CD_FORCE", 0, 0, 0, "", 10, TRUE, TRUE, 1},
                                     {"CD_DIST_LEFT_LEG", 0, 0, 0, "", 20, FALSE, FALSE, 1},
                                     {"CD_DIST_RIGHT_LEG", 0, 0, 0, "", 20, TRUE, FALSE, 1}});
    CMorvexObjArray list;
    pFile->CollectDeviceSignals(list, TRUE);
    EXPECT_EQ(ToVector(list), (std::vector<CMorvexObj*>{signals[0], signals[1]}));
    // The array is passed again without being emptied. Two entries and not four are expected, so
    // the call must start the list afresh.
    pFile->CollectDeviceSignals(list, FALSE);
    EXPECT_EQ(ToVector(list), (std::vector<CMorvexObj*>{signals[0], signals[2]}));

    EXPECT_TRUE(pFile->HasVisibleRightAxisSignal());
    EXPECT_TRUE(pFile->HasVisibleLeftAxisSignal());
    // The right leg is the only visible signal on the left axis. Setting its visualization to 0 is
    // enough to lose that axis, although the signal itself stays visible.
    signals[2]->m_spec.visualization = 0;
    EXPECT_FALSE(pFile->HasVisibleLeftAxisSignal());
    signals[0]->m_spec.visible = FALSE;
    EXPECT_FALSE(pFile->HasVisibleRightAxisSignal());
}

// A signal with kind 0 is no periode signal, so CD_FORCE is passed over and its PER_MAXMIN, code
// 4, is not reported. The left leg is the first that counts, and its lower-case key still gives 3.
TEST_F(PFLFileTest, PeriodeSearchTypeIsThatOfTheFirstPeriodeSignal)
{
    CMOPFL* pFile = MakeFile(32);
    const auto signals = AddSignals(AddPerson(pFile, 1), {{"CD_FORCE", 0, 0, 0, "PER_MAXMIN"},
                                                          {"CD_DIST_LEFT_LEG", 1, 0, 0, "per_minmax"},
                                                          {"CD_DIST_RIGHT_LEG", 2, 0, 0, "PER_LEVEL_INC"}});
    EXPECT_EQ(pFile->GetPeriodeSearchType(), 3);
    // An unknown key on the first periode signal gives -1 at once; the search does not go on to
    // the valid key of the right leg. Once the left leg's kind is 0 as well, the right leg comes
    // first and gives 7.
    signals[1]->m_spec.searchType = "PER_UNKNOWN";
    EXPECT_EQ(pFile->GetPeriodeSearchType(), -1);
    signals[1]->m_spec.periodeKind = 0;
    EXPECT_EQ(pFile->GetPeriodeSearchType(), 7);
    signals[2]->m_spec.periodeKind = 0;
    EXPECT_EQ(pFile->GetPeriodeSearchType(), -1);

    // The known keys map to 1 to 5 and 7; 6 is not among them. Empty and unknown keys both give
    // -1.
    const std::pair<const char*, int> codes[] = {{"PER_INCREMENT", 1},      {"PER_INCREMENT_PAUSE", 2},
                                                 {"PER_MINMAX", 3},         {"PER_MAXMIN", 4},
                                                 {"per_maxmin_rawsamp", 5}, {"PER_LEVEL_INC", 7},
                                                 {"", -1},                  {"PER_NONE", -1}};
    for (const auto& [key, code] : codes)
        EXPECT_EQ(PeriodeSearchTypeCode(key), code) << key;
}

// The maximum is taken over the analysed modules of both persons: 5 and 9 give 9, neither the sum
// 14 nor the 20 of the modules that are not analysed. A file without persons gives 0.
TEST_F(PFLFileTest, MaxStrokeCountCountsOnlyAnalysedModules)
{
    CMOPFL* pFile = MakeFile(32);
    EXPECT_EQ(pFile->GetMaxStrokeCount(), 0);
    for (int p = 0; p < 2; ++p) {
        auto* pModules = new CMorvexObj(3310, "AnalyseModules");
        AddPerson(pFile, p + 1)->InsertChild(pModules, -1, FALSE);
        pModules->InsertChild(new CPFLTestModule(TRUE, p == 0 ? 5 : 9), -1, FALSE);
        pModules->InsertChild(new CPFLTestModule(FALSE, 20), -1, FALSE);
    }
    CMorvexObjArray lists;
    // Collects the list nodes, one per person, and not the four modules below them.
    pFile->CollectAnalyseModules(lists);
    EXPECT_EQ(lists.GetSize(), 2);
    EXPECT_EQ(pFile->GetMaxStrokeCount(), 9);
}

// The "Monitor - " prefix follows the argument, not the file, whose window type stays 16 in both
// calls. A single person appears without a label, two are numbered from 1, and each name is
// followed by a space, also at the end.
TEST_F(PFLFileTest, TitleNamesTheDeviceAndThePersons)
{
    CMOPFL* pFile = MakeFile(16);
    AddPerson(pFile, 1, "Smith", "Anna");
    EXPECT_EQ(pFile->BuildTitle(16), "Monitor - Device: Zentrova model A; Smith Anna ");
    AddPerson(pFile, 2, "Doe", "John");
    EXPECT_EQ(pFile->BuildTitle(32), "Device: Zentrova model A; Person1: Smith Anna Person2: Doe John ");
}

TEST_F(PFLFileTest, DeviceSettingsFollowTheSubDevicesDevice)
{
    CMOPFL* pFile = MakeFile(16);
    pFile->LoadDeviceSettings(-1, 0);
    EXPECT_EQ(pFile->GetMaxPeriodeFreq(), 200);
    EXPECT_EQ(pFile->GetEnableFilterPeriodeSignalForAnalyse(), 1);
    EXPECT_EQ(pFile->GetFilterPeriodeSignalForAnalyse(), 1);
    EXPECT_EQ(pFile->GetStartAnalyseWithFirstSample(), 1);

    // The filter flag counts only while the device enables it.
    ParametersDatabase()->Execute(
        "UPDATE [DEVICES] SET EnableFilterPeriodeSignalForAnalyse = 0, StartAnalyseWithFirstSample = 0 "
        "WHERE TYPE = 'DE_ZENTROVA'");
    // The file keeps the values it has loaded, so the changed row takes effect only with this
    // second load.
    pFile->LoadDeviceSettings(-1, 0);
    EXPECT_EQ(pFile->GetEnableFilterPeriodeSignalForAnalyse(), 0);
    EXPECT_EQ(pFile->GetFilterPeriodeSignalForAnalyse(), 0);
    EXPECT_EQ(pFile->GetStartAnalyseWithFirstSample(), 0);

    pFile->SetSubDeviceType("SDE_UNKNOWN");
    pFile->LoadDeviceSettings(-1, 0);
    // A sub-device that is not found resets the settings to 0. The 200 from the earlier loads must
    // not survive.
    EXPECT_EQ(pFile->GetMaxPeriodeFreq(), 0);
    EXPECT_EQ(pFile->GetStartAnalyseWithFirstSample(), 0);
}

// A node of the save whose Save can throw and that sees the save's progress bar.
class CSaveProbe : public CMorvexObj {
public:
    explicit CSaveProbe(BOOL bThrow) : CMorvexObj(0, "probe", MOSTYLE_COUNTED), m_bThrow(bThrow) {}
    int Save() override
    {
        // Takes the bar before the possible throw, as it can be seen only during the save. The
        // probe has to be a direct child of the file, because FindFile casts the parent and its
        // result is used unchecked.
        m_pSeenBar = FindFile()->GetSaveProgressBar();
        // MFC exceptions are thrown by pointer, so the code that catches one has to take a
        // CUserException*.
        if (m_bThrow)
            throw new CUserException;
        return CMorvexObj::Save();
    }
    CMOPFL* FindFile() const { return dynamic_cast<CMOPFL*>(GetParent()); }
    BOOL m_bThrow;
    CProgressBar* m_pSeenBar = nullptr;
};

TEST_F(PFLFileTest, SaveRunsUnderAProgressBarAndLeavesTheTreeUnmodified)
{
    CMOPFL* pFile = MakeFile(16);
    auto* pProbe = new CSaveProbe(FALSE);
    pFile->InsertChild(pProbe, -1, FALSE);
    pProbe->InsertChild(new CMorvexObj(0, "counted", MOSTYLE_COUNTED), -1, FALSE);
    pProbe->InsertChild(new CMorvexObj(0, "plain", 0), -1, FALSE);
    // Marks the whole tree first; otherwise the later check that nothing is modified would hold
    // even if Save changed no flag.
    pFile->SetModified(TRUE, TRUE, TRUE);

    pFile->Save();

    ASSERT_NE(pProbe->m_pSeenBar, nullptr);
    EXPECT_EQ(pFile->GetSaveProgressBar(), nullptr);
    EXPECT_FALSE(pFile->IsModified(TRUE));
    const auto begins = m_ui.CallsOf(Kind::ProgressBegin);
    // Two nodes carry MOSTYLE_COUNTED, the probe and its first child, and the bar is begun with 2.
    // The plain node does not count.
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].text, "Progress");
    EXPECT_EQ(begins[0].type, 2u);
    EXPECT_EQ(m_ui.CallsOf(Kind::ProgressEnd).size(), 1u);
    EXPECT_EQ(m_ui.CallsOf(Kind::BeginWaitCursor).size(), 1u);
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
}

// The exception must reach the caller, but the bar pointer and the wait cursor are cleaned up on
// the way. The modified flags stay set, so the unsaved data is still recognised as such.
TEST_F(PFLFileTest, FailedSaveStillEndsTheBarAndTheWaitCursorAndKeepsTheTreeModified)
{
    CMOPFL* pFile = MakeFile(16);
    pFile->InsertChild(new CSaveProbe(TRUE), -1, FALSE);
    pFile->SetModified(TRUE, TRUE, TRUE);

    EXPECT_TRUE(ThrowsFrameworkException<CUserException>([&] { pFile->Save(); }));

    EXPECT_EQ(pFile->GetSaveProgressBar(), nullptr);
    EXPECT_EQ(m_ui.CallsOf(Kind::ProgressEnd).size(), 1u);
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    EXPECT_TRUE(pFile->IsModified(TRUE));
}

TEST_F(PFLFileTest, CopyTakesTheSettingsAndThePeriodeTable)
{
    CMOPFL* pFile = MakeFile(16);
    AddSignals(AddPerson(pFile, 1), {{"CD_HR", 2, 4, 5}});
    pFile->BuildPeriodeSignalTable();
    pFile->Load(-1);
    pFile->SetLoadAllAMs(1);

    CMOPFL_Monitor copy;
    // The copy is never put into a list and has no signals of its own, so its answers can come
    // only from what CopyValues took over. Index 4 for slot (2, 4, 5) is the [TRANSFER] position
    // of CD_HR.
    copy.CopyValues(pFile);
    EXPECT_EQ(copy.GetSubDeviceType(), "SDE_ZENTROVA");
    EXPECT_EQ(copy.GetLoadAllAMs(), 1);
    EXPECT_EQ(copy.GetMaxPeriodeFreq(), 200);
    EXPECT_EQ(copy.GetStartAnalyseWithFirstSample(), 1);
    EXPECT_EQ(copy.GetCurSkill(), 1);
    EXPECT_EQ(copy.GetPeriodeSignalIndex(2, 4, 5), 4);
    EXPECT_EQ(copy.GetBaudRate(), 115200);
    EXPECT_EQ(copy.GetDataBits(), 8);
    EXPECT_EQ(copy.GetParity(), "None");
    EXPECT_EQ(copy.GetStopBits(), "1");
    EXPECT_EQ(copy.GetRecordCount(), 2);
}

TEST_F(PFLFileTest, PropertyGridShowsTheFileSettings)
{
    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    CMOPFL* pFile = MakeFile(16);
    pFile->LoadDeviceSettings(-1, 0);
    // The recorder is no grid control. The cast merely supplies the pointer type the call asks
    // for, and the rows end up in grid.calls.
    auto* pGrid = reinterpret_cast<CMFCPropertyGridCtrl*>(&grid);
    EXPECT_TRUE(pFile->FillPropertyGrid(pGrid));
    // The grid access is static and would outlive the local recorder, so it is taken back before
    // the test ends.
    CMorvexObj::SetPropertyGridAccess(nullptr);

    const std::vector<std::string> expected = {
        "group Morvex object: CMOPFL_Monitor",
        "row LoadAllAMs=0 (under first) ro",
        "row SubDeviceType=SDE_ZENTROVA (under first) ro",
        "row MaxPeriodeFreq=200 (under first) ro",
        "row FilterPeriodeSignalForAnalyse=1 (under first) ro",
        "row EnableFilterPeriodeSignalForAnalyse=1 (under first) ro",
        "row StartAnalyseWithFirstSample=1 (under first) ro",
        "row CurSkill=1 (under first) ro",
        "expand",
    };
    // Compares the whole sequence, so the order of the rows and their read-only mark are checked
    // too; a new or moved row needs a change here.
    EXPECT_EQ(grid.calls, expected);
}

} // namespace
