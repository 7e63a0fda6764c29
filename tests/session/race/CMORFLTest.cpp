/*
 * Checks race file objects from their creation up to a save that fails. The first two tests make
 * no race database; the others write one, open it through a list of kind 256 or 512 and look at
 * the resulting object or at the stored rows. The save tests share RunRace, which opens a race,
 * sets it running and feeds three samples to its racers. They then save, close the lists and
 * compare the database content, so closing has to come before reading.
 */
#include "tests/session/race/RFLTestFixture.h"

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "platform/base/FaultInjection.h"

#include "tests/support/FailingSaves.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace {

// Reads in binary mode, so no byte is translated and two results can be compared exactly. A file
// that cannot be opened gives an empty vector, not an error.
std::vector<char> FileBytes(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CMORFLTest : public RFLFileTest {};

TEST_F(CMORFLTest, EveryFormCarriesTheTypeIdOfItsKindAndTheBikeTablesMapTheModels)
{
    // The id used to create an object and the id it reports afterwards can differ: 3151 and 3152
    // both report 3150, and 3171 and 3172 both report 3170. The two base ids have no special
    // fields, the derived ones do.
    struct Case {
        int registryId;
        int carried;
        int image;
        bool hasFields;
    };
    for (const Case& c : {Case{3150, 3150, 0, false}, Case{3151, 3150, 0, true}, Case{3152, 3150, 0, true},
                          Case{3170, 3170, 2, false}, Case{3171, 3170, 2, true}, Case{3172, 3170, 2, true}}) {
        // The created object belongs to the caller, so the unique_ptr deletes it at the end of the
        // pass.
        std::unique_ptr<CMorvexObj> pObject(CreateObjectByTypeId(c.registryId, "x.rdb"));
        auto* pFile = dynamic_cast<CMORFL*>(pObject.get());
        ASSERT_NE(pFile, nullptr) << c.registryId;
        EXPECT_EQ(pFile->GetTypeId(), c.carried) << c.registryId;
        EXPECT_EQ(pFile->GetImage(), c.image) << c.registryId;
        EXPECT_EQ(pFile->GetSpecialFields() != nullptr, c.hasFields) << c.registryId;
    }
    EXPECT_EQ(GetRaceMonitorTypeId("DE_ZENTROVA"), 3151);
    EXPECT_EQ(GetRaceRecallTypeId("DE_ZENTROVA_B"), 3172);
    EXPECT_EQ(GetRaceMonitorTypeId("DE_OTHER"), -1);
    // Both bike types give the same bitmap for number 4. Numbers 0 and 5 lie outside the range and
    // give -1, as an unknown bike does for the type ids.
    EXPECT_EQ(GetRaceDeviceBitmapId("DE_ZENTROVA", 4), 7421);
    EXPECT_EQ(GetRaceDeviceBitmapId("DE_ZENTROVA_B", 4), 7421);
    EXPECT_EQ(GetRaceDeviceBitmapId("DE_ZENTROVA", 1), 7113);
    EXPECT_EQ(GetRaceDeviceBitmapId("DE_ZENTROVA", 5), -1);
    EXPECT_EQ(GetRaceDeviceBitmapId("DE_ZENTROVA", 0), -1);
}

TEST_F(CMORFLTest, TheRaceStateWordIsSetClearedAndTested)
{
    CMORFL_Monitor file;
    // With FALSE the new value replaces the word: 4 followed by 2 leaves 2, not 6.
    file.SetRaceState(4, FALSE);
    file.SetRaceState(2, FALSE);
    EXPECT_EQ(file.GetRaceState(), 2u);
    // 10 is 8 + 2, so clearing 8 leaves 2 again.
    file.SetRaceState(10, TRUE);
    file.ClearRaceState(8, FALSE);
    EXPECT_EQ(file.GetRaceState(), 2u);
    // The test succeeds when at least one bit is shared. 27 is 16 + 8 + 2 + 1, so it meets the
    // states 2 and 16 but not 4.
    EXPECT_TRUE(file.TestRaceState(27));
    file.SetRaceState(4, FALSE);
    EXPECT_FALSE(file.TestRaceState(27));
    file.SetRaceState(16, FALSE);
    EXPECT_TRUE(file.TestRaceState(27));
    // With TRUE the whole word is emptied: the state is 16, which does not contain bit 1, and
    // still becomes 0.
    file.ClearRaceState(1, TRUE);
    EXPECT_EQ(file.GetRaceState(), 0u);
}

TEST_F(CMORFLTest, TheDistanceLoadsAndSavesAsADoubleAndTextsChangeOnlyOnARealChange)
{
    const CString path = MakeRace("r.rdb", {}, {{1, "Berg", "Bea", 1}});
    CMORFL* pFile = Open(256, path);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->m_dValue, 400.0);
    EXPECT_EQ(pFile->m_strName, "Final");
    EXPECT_FALSE(pFile->IsModified(TRUE));

    // The name is compared without regard to case, so "FINAL" counts as no change and the old
    // spelling stays. The competition name below is compared with case, so "CUP" replaces "Cup"
    // and marks the file modified.
    const CString sameOtherCase("FINAL");
    EXPECT_EQ(pFile->SetValueById(RFLVALUE_NAME, &sameOtherCase, TRUE), 0);
    EXPECT_EQ(pFile->m_strName, "Final");
    EXPECT_FALSE(pFile->IsModified(FALSE));
    pFile->m_strCompetitionName = "Cup";
    const CString cupOtherCase("CUP");
    EXPECT_EQ(pFile->SetValueById(RFLVALUE_COMPETITIONNAME, &cupOtherCase, TRUE), 1);
    EXPECT_EQ(pFile->m_strCompetitionName, "CUP");
    EXPECT_TRUE(pFile->IsModified(FALSE));
    // The new distance is handed over as a float although the member compares as a double. 400 is
    // exact in both types, so the values are equal and 0 is returned.
    const float distance = 400.0f;
    EXPECT_EQ(pFile->SetValueById(RFLVALUE_VALUE, &distance, TRUE), 0);
    EXPECT_EQ(pFile->SetValueById(66, &cupOtherCase, TRUE), 0);

    pFile->Save();
    EXPECT_FALSE(pFile->IsModified(TRUE));
    CloseAll();
    // typeof shows the storage class, so a distance written as text or as an integer would fail
    // here even if its number were right.
    EXPECT_EQ(Rows(path, "SELECT Value, typeof(Value), CompetitionName, JustRace FROM [GENERAL]"),
              (std::vector<std::string>{"400.0|real|CUP|0"}));
}

TEST_F(CMORFLTest, AModelBRecallBecomesItsFormWithTheRacersInSortOrder)
{
    RaceGeneral general;
    general.subDeviceType = "SDE_ZENTROVA_B";
    // The racers are inserted with Sort 3, 1, 2 and ids that follow neither order, so the expected
    // names can only come from sorting by Sort.
    const CString path = MakeRace("b.rdb", general, {{7, "Cole", "C", 3}, {2, "Abel", "A", 1}, {5, "Berg", "B", 2}});
    CMORFL* pFile = Open(512, path);
    ASSERT_NE(pFile, nullptr);
    EXPECT_NE(dynamic_cast<CMORFL_RecallZentRovaB*>(pFile), nullptr);
    EXPECT_EQ(pFile->GetTypeId(), 3170);
    EXPECT_EQ(pFile->GetName(), path);
    EXPECT_EQ(pFile->GetSubDeviceType(), "SDE_ZENTROVA_B");
    EXPECT_EQ(pFile->GetLoadProgressRange(), 80);
    std::vector<CString> names;
    for (CMORFL_Person* pRacer : Racers(pFile)) {
        EXPECT_NE(dynamic_cast<CMORFL_RePerson*>(pRacer), nullptr);
        EXPECT_EQ(pRacer->GetTypeId(), 3470);
        names.push_back(pRacer->GetName());
    }
    EXPECT_EQ(names, (std::vector<CString>{"Abel A", "Berg B", "Cole C"}));
    // The two ids differ just in the bike type, which therefore decides the match.
    const CMOID_RFL_Recall sameDevice("", "SDE_ZENTROVA_B");
    const CMOID_RFL_Recall otherDevice("", "SDE_ZENTROVA");
    EXPECT_TRUE(pFile->Matches(&sameDevice));
    EXPECT_FALSE(pFile->Matches(&otherDevice));
}

TEST_F(CMORFLTest, AFileWithoutARaceOrOfAnUnknownBikeIsRefusedAndNoObjectIsMade)
{
    struct Case {
        const char* what;
        const char* subDeviceType;
        double value;
        bool withGeneral;
    };
    // Each case spoils one thing and keeps the rest valid, so a refusal can be traced to that one
    // cause.
    for (const Case& c : {Case{"no general row", "SDE_ZENTROVA", 400.0, false},
                          Case{"distance 0", "SDE_ZENTROVA", 0.0, true}, Case{"distance below 0", "SDE_ZENTROVA", -5.0, true},
                          Case{"unknown bike", "SDE_UNKNOWN", 400.0, true}}) {
        SCOPED_TRACE(c.what);
        // Recorded boxes pile up over the passes; without this the count of two below would hold
        // for the first case alone.
        m_ui.Clear();
        RaceGeneral general;
        general.subDeviceType = c.subDeviceType;
        general.value = c.value;
        const CString path = MakeRace("bad.rdb", general, {{1, "Berg", "Bea", 1}});
        // MakeRace writes a general row in any case, so the row is removed afterwards.
        if (!c.withGeneral)
            Exec(path, "DELETE FROM [GENERAL]");
        for (int nKind : {256, 512}) {
            CMORFL_Files* pList = OpenList(nKind, path);
            EXPECT_EQ(pList->GetChildCount(), 0);
        }
        const std::vector<CString> boxes = InfoBoxes();
        // One box per list kind. The ASSERT also guards the access to the first box that follows.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_NE(boxes[0].Find(path), -1) << boxes[0].GetString();
        CloseAll();
        // Not held: the file opens at once.
        EXPECT_EQ(Rows(path, "SELECT COUNT(*) FROM [PERSONS]"), (std::vector<std::string>{"1"}));
    }
}

class CMORFLSaveTest : public RFLFileTest {
protected:
    // A live race of two racers with values in every module.
    CMORFL* RunRace()
    {
        // A test that has set m_path itself keeps its file, so RunRace can be called again on a
        // saved or restored race.
        if (m_path.IsEmpty())
            m_path = MakeRace("race.rdb", {}, {{1, "Berg", "Bea", 1}, {2, "Cole", "Cid", 2}});
        CMORFL* pFile = Open(256, m_path);
        if (pFile == nullptr)
            return nullptr;
        // Values are refused unless the race is running, so the state is set before the samples.
        pFile->SetRaceState(RACESTATE_RUNNING, FALSE);
        for (CMORFL_Person* pRacer : Racers(pFile)) {
            pRacer->CollectModules();
            // The first entry is the time, the other ten are t / 100. The last sample gives
            // 612.349, which the distance module caps at the race distance of 400.
            for (double t : {100.0, 200.0, 61234.9}) {
                std::vector<double> values(11, t / 100.0);
                values[0] = t;
                static_cast<CMORFL_MoPerson*>(pRacer)->TakeRaceValues(values.data(), 11);
            }
        }
        return pFile;
    }
    CString m_path;
};

TEST_F(CMORFLSaveTest, SavingTwiceWritesTheSameRowsAndTheFinalTimeFromTheTimeSeries)
{
    m_path = MakeRace("race.rdb", {}, {{1, "Berg", "Bea", 1}, {2, "Cole", "Cid", 2}});
    // Both passes start from this untouched copy, so their contents differ only if the second save
    // adds or changes something.
    const CString original = RacePath("original.rdb");
    std::filesystem::copy_file(m_path.GetString(), original.GetString());
    std::string once;
    for (int nSaves : {1, 2}) {
        std::filesystem::copy_file(original.GetString(), m_path.GetString(), std::filesystem::copy_options::overwrite_existing);
        CMORFL* pFile = RunRace();
        ASSERT_NE(pFile, nullptr);
        CMORFL_Person* pSecond = Racers(pFile)[1];
        // The second racer has no values at all.
        for (CMORFL_AnalyseModule* pModule : Modules(pSecond))
            pModule->m_values.RemoveAll();
        pSecond->m_bDisqualified = TRUE;
        for (int i = 0; i < nSaves; ++i)
            pFile->Save();
        CloseAll();
        if (nSaves == 1)
            once = Content(m_path);
        else
            EXPECT_EQ(Content(m_path), once);
    }

    // The final time is the last time value without its fraction, 61234.9 becoming 61234. The
    // racer without values gets 0.
    EXPECT_EQ(Rows(m_path, "SELECT ID, FinalTime, Disqualified FROM [PERSONS] ORDER BY ID"),
              (std::vector<std::string>{"1|61234|0", "2|0|1"}));
    // Eleven rows per racer with Sort 0 to 10, also after two saves: the second save replaces the
    // rows instead of adding to them. An empty series still has its row, holding just a count of
    // zero.
    EXPECT_EQ(Rows(m_path, "SELECT COUNT(*), MIN(Sort), MAX(Sort) FROM [VALUES] GROUP BY PersonID"),
              (std::vector<std::string>{"11|0|10", "11|0|10"}));
    EXPECT_EQ(Rows(m_path, "SELECT hex([Values]) FROM [VALUES] WHERE PersonID = 2 AND Sort = 0"),
              (std::vector<std::string>{"00000000"}));
    // 1.0 at the end of the first racer's power series, little-endian.
    EXPECT_EQ(Rows(m_path, "SELECT substr(hex([Values]), 1, 8), length([Values]) FROM [VALUES] WHERE PersonID = 1 AND "
                           "AnalysisModuleType = 'RAM_POWER_STR'"),
              (std::vector<std::string>{"03000000|28"}));
}

TEST_F(CMORFLSaveTest, ASaveThatFailsHalfWayLeavesTheFileAsLastSaved)
{
    m_path = MakeRace("race.rdb", {}, {{1, "Berg", "Bea", 1}, {2, "Cole", "Cid", 2}});
    // A first saved race, so the failing save has rows to lose.
    CMORFL* pFirst = RunRace();
    ASSERT_NE(pFirst, nullptr);
    pFirst->Save();
    CloseAll();
    const CString backup = RacePath("backup.rdb");
    std::filesystem::copy_file(m_path.GetString(), backup.GetString());

    // Runs one save with a fault at the nth hit of a point and tells whether it failed. It
    // restores the backup first, so no attempt builds on the result of an earlier one.
    const auto failingSave = [&](AfxFaultPoint point, int nth) {
        std::filesystem::copy_file(backup.GetString(), m_path.GetString(), std::filesystem::copy_options::overwrite_existing);
        CMORFL* pFile = RunRace();
        EXPECT_NE(pFile, nullptr);
        if (pFile == nullptr)
            return false;
        // Makes the new content differ from the backup, so a partly written save can be noticed.
        pFile->m_strComment = "changed";
        bool bFailed = false;
        {
            // The scope covers the save alone; opening the race before it and closing it after it
            // run without the fault.
            CFaultScope scope(point, nth, EIO);
            try {
                pFile->Save();
            } catch (CException* e) {
                // MFC exceptions are thrown by pointer, and the catcher has to release them
                // through Delete.
                e->Delete();
                bFailed = true;
            }
        }
        // A failed save must not leave a transaction open on the connection. This is read before
        // CloseAll, which destroys the file object.
        EXPECT_EQ(pFile->GetDatabase()->Connection().TransactionDepth(), 0);
        CloseAll();
        return bFailed;
    };
    testsupport::ExpectFailedSavesLoseNothing(failingSave, [&] { return FileBytes(m_path); },
                                              [&] { return Content(m_path); }, 0);
}

} // namespace
