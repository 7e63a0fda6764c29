/*
 * Checks the racers of a race file and their analysis modules, both in a live race (kind 256) and
 * in a replay (kind 512). Replay tests put blobs into the race file before opening it and compare
 * the loaded series. Live tests collect the modules from the settings in the parameters database,
 * set the race running and pass in messages of eleven values. Racers and modules belong to the
 * opened file, so pointers to them end with CloseAll.
 */
#include "tests/session/race/RFLTestFixture.h"

#include "platform/dao/CDaoConnection.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class CMORFL_PersonTest : public RFLFileTest {
protected:
    // Changes the parameters database, which is separate from the race file. The tests call it
    // before they open the race that has to see the change.
    void SetParameters(const char* sql)
    {
        ParametersDatabase()->Execute(sql);
    }
};

TEST_F(CMORFL_PersonTest, StoredValuesReplayInTheirSortOrderWithTheKeysCaptions)
{
    const CString path = MakeRace("r.rdb", {}, {{4, "Berg", "Bea", 1}});
    // Stored out of order: the Sort column decides.
    AddValues(path, 4, "RAM_POWER_STR", 2, Blob({150.0, 160.0}));
    AddValues(path, 4, "RAM_TIME", 0, Blob({100.0, 200.0}));
    AddValues(path, 4, "RAM_DISTANCE", 1, Blob({5.0, 10.5}));
    // No racer has the id 9, so this series must not turn up: three modules are expected from four
    // rows.
    AddValues(path, 9, "RAM_HR", 0, Blob({90.0}));
    CMORFL* pFile = Open(512, path);
    ASSERT_NE(pFile, nullptr);
    const std::vector<CMORFL_AnalyseModule*> modules = Modules(Racers(pFile)[0]);
    ASSERT_EQ(modules.size(), 3u);
    // The race file stores just the keys; these captions come from the settings of each key.
    const char* names[] = {"El. time", "Distance tot", "Power"};
    const std::vector<double> values[] = {{100.0, 200.0}, {5.0, 10.5}, {150.0, 160.0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(dynamic_cast<CMORFL_ReAnalyseModule*>(modules[i]), nullptr);
        EXPECT_EQ(modules[i]->m_strModuleName, names[i]);
        EXPECT_EQ(modules[i]->GetName(), names[i]);
        EXPECT_EQ(Values(modules[i]), values[i]);
        EXPECT_NE(modules[i]->GetParameter(), nullptr);
    }
    // The first flag adds the name and the third the unit in brackets.
    EXPECT_EQ(modules[2]->GetCaption(FALSE, FALSE, TRUE), "[W]");
    EXPECT_EQ(modules[2]->GetCaption(TRUE, FALSE, TRUE), "Power [W]");
    // Loading fills in values without marking the file modified.
    EXPECT_FALSE(pFile->IsModified(TRUE));
}

TEST_F(CMORFL_PersonTest, ADamagedOrUnknownStoredSeriesIsLeftOutWithAWarningAndAKeyWithoutSettingsKeepsItsValues)
{
    RaceGeneral general;
    general.subDeviceType = "SDE_ZENTROVA_B";
    const CString path = MakeRace("r.rdb", general, {{1, "Berg", "Bea", 1}});
    // Two values take 4 + 2 * 8 = 20 bytes. With one byte removed, the stored count no longer fits
    // the length.
    std::vector<BYTE> damaged = Blob({1.0, 2.0});
    damaged.pop_back();
    AddValues(path, 1, "RAM_TIME", 0, damaged);
    AddValues(path, 1, "RAM_NOT_A_KEY", 1, Blob({3.0}));
    AddValues(path, 1, "RAM_HR", 2, Blob({91.0, 92.0}));
    // A blob of no bytes at all gives an empty series and, unlike the cut one, no warning.
    AddValues(path, 1, "RAM_DISTANCE", 3, {});
    // A key is a value, never SQL: this one must not pick up the rows of other keys.
    AddValues(path, 1, "RAM_HR' OR '1'='1", 4, Blob({5.0}));
    // The bike has no settings for the heart rate.
    SetParameters("DELETE FROM [RAMSTODEVICE] WHERE SubDeviceType = 'SDE_ZENTROVA_B' AND AnalysisModuleType = 'RAM_HR'");
    CMORFL* pFile = Open(512, path);
    ASSERT_NE(pFile, nullptr);
    const std::vector<CMORFL_AnalyseModule*> modules = Modules(Racers(pFile)[0]);
    // Five rows give three modules: the two unknown keys are dropped, while the damaged series
    // keeps its module without values.
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0]->m_strModuleType, "RAM_TIME");
    EXPECT_TRUE(Values(modules[0]).empty());
    EXPECT_EQ(modules[1]->m_strModuleType, "RAM_HR");
    EXPECT_EQ(modules[1]->m_strModuleName, "Heart Rate");
    // Missing settings cost the heart rate its place in the display, not its name or its recorded
    // values.
    EXPECT_EQ(Values(modules[1]), (std::vector<double>{91.0, 92.0}));
    EXPECT_FALSE(modules[1]->m_bDisplayActive);
    EXPECT_TRUE(Values(modules[2]).empty());
    // The damaged series and the two unknown keys, once each; no database error.
    EXPECT_EQ(Warnings(), 3);
    // The total equals the number of warnings, so no entry of another kind was logged.
    EXPECT_EQ(m_errors->GetCount(), 3);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

TEST_F(CMORFL_PersonTest, ALiveRacerHasOneModulePerRowAndShowsAtMostSix)
{
    const CString path = MakeRace("r.rdb", {}, {{1, "Berg", "Bea", 1}});
    CMORFL* pFile = Open(256, path);
    ASSERT_NE(pFile, nullptr);
    auto* pRacer = dynamic_cast<CMORFL_MoPerson*>(Racers(pFile)[0]);
    ASSERT_NE(pRacer, nullptr);
    pRacer->CollectModules();
    // The modules come from the settings of the bike, not from the race file, which has no stored
    // series here.
    EXPECT_EQ(pRacer->GetModuleCount(), 11);
    EXPECT_EQ(pRacer->GetDisplayedCount(), 6);
    ASSERT_NE(pRacer->GetTimeModule(), nullptr);
    EXPECT_EQ(pRacer->GetTimeModule()->m_strModuleType, "RAM_TIME");
    EXPECT_EQ(pRacer->GetDistanceModule()->m_strModuleType, "RAM_DISTANCE");
    CloseAll();

    // Eight rows shown: the seventh and eighth are switched off.
    SetParameters("UPDATE [RAMSTODEVICE] SET DisplayActive = 1 WHERE SubDeviceType = 'SDE_ZENTROVA' AND Sort <= 8");
    // CloseAll has deleted the earlier file and its racers, so both pointers are fetched again.
    pFile = Open(256, path);
    pRacer = static_cast<CMORFL_MoPerson*>(Racers(pFile)[0]);
    pRacer->CollectModules();
    EXPECT_EQ(pRacer->GetDisplayedCount(), 6);
    // Counts the flags themselves, which shows that the surplus modules are really switched off
    // and that GetDisplayedCount does not just cap its result.
    int nActive = 0;
    for (CMORFL_AnalyseModule* pModule : Modules(pRacer))
        nActive += pModule->m_bDisplayActive ? 1 : 0;
    EXPECT_EQ(nActive, 6);
    EXPECT_FALSE(ModuleOf(pRacer, "RAM_SPEED_STR")->m_bDisplayActive);
    EXPECT_FALSE(ModuleOf(pRacer, "RAM_SPEED_AVR")->m_bDisplayActive);
}

TEST_F(CMORFL_PersonTest, TheDeviceNumberIsTheDecimalValueOfTheDeviceId)
{
    // Text that is no number and empty text both give 0, while the id itself is kept as it was
    // stored.
    for (const auto& c : {std::pair{"123", 123}, std::pair{"abc", 0}, std::pair{"", 0}, std::pair{"22000001", 22000001}}) {
        const CString path = MakeRace("r.rdb", {}, {{1, "Berg", "Bea", 1, c.first}});
        CMORFL* pFile = Open(512, path);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(Racers(pFile)[0]->m_nDeviceSerialNumber, c.second) << c.first;
        EXPECT_EQ(Racers(pFile)[0]->m_strDeviceID, c.first);
        // The next pass copies a new file over the same name, so this one has to be closed first.
        CloseAll();
    }
}

TEST_F(CMORFL_PersonTest, TheStoredColourRefIsReadAsAnOpaqueArgbColour)
{
    // The fixture's racers are stored red: COLORREF 255.
    const CString path = MakeRace("r.rdb", {}, {{1, "Berg", "Bea", 1, "1"}});
    CMORFL* pFile = Open(512, path);
    ASSERT_NE(pFile, nullptr);
    // A COLORREF holds red in its lowest byte, ARGB in bits 16 to 23. So 0x000000FF becomes
    // 0x00FF0000, and full alpha makes it 0xFFFF0000.
    EXPECT_EQ(Racers(pFile)[0]->m_dwColor, 0xFFFF0000u);
    // The properties show the stored number again, not the ARGB value.
    CRecordingGridAccess grid;
    // The access is static and shared by the model objects. It is reset right after use, since the
    // recorder is a local that dies with this test.
    CMorvexObj::SetPropertyGridAccess(&grid);
    Racers(pFile)[0]->FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    CMorvexObj::SetPropertyGridAccess(nullptr);
    // rfind with position 0 matches only at the start of the line, so text after the number does
    // not matter.
    EXPECT_NE(std::find_if(grid.calls.begin(), grid.calls.end(),
                           [](const std::string& line) { return line.rfind("row Color=255", 0) == 0; }),
              grid.calls.end());
    CloseAll();
}

TEST_F(CMORFL_PersonTest, ResettingTheModulesEmptiesALiveRaceAndRewindsAReplay)
{
    const CString path = MakeRace("r.rdb", {}, {{1, "Berg", "Bea", 1}});
    AddValues(path, 1, "RAM_TIME", 0, Blob({100.0, 200.0}));
    for (int nKind : {256, 512}) {
        SCOPED_TRACE(nKind);
        CMORFL* pFile = Open(nKind, path);
        ASSERT_NE(pFile, nullptr);
        CMORFL_Person* pRacer = Racers(pFile)[0];
        CMORFL_AnalyseModule* pTime = ModuleOf(pRacer, "RAM_TIME");
        ASSERT_NE(pTime, nullptr);
        // The extra value is added to the live race alone; the replay must come out with its two
        // stored values.
        if (nKind == 256)
            pTime->AppendRaceValue(300.0);
        pTime->m_dCurrentValue = 150.0;
        pRacer->m_dCoveredDistance = 12.0;
        pRacer->ResetModuleValues();
        // An emptied live series is not of length zero but holds a single 0.0.
        const std::vector<double> expected = nKind == 256 ? std::vector<double>{0.0} : std::vector<double>{100.0, 200.0};
        EXPECT_EQ(Values(pTime), expected);
        EXPECT_EQ(pTime->m_dCurrentValue, 0.0);
        EXPECT_EQ(pRacer->m_dCoveredDistance, 0.0);
        // The reset marks the module modified in both kinds, even though the replay's series is
        // unchanged.
        EXPECT_TRUE(pTime->IsModified(FALSE));
        CloseAll();
    }
}

TEST_F(CMORFL_PersonTest, ARacerIsRacingWhileTheRaceRunsUntilItFinishes)
{
    const CString path = MakeRace("r.rdb", {}, {{1, "Berg", "Bea", 1}, {2, "Cole", "Cid", 2}});
    Exec(path, "UPDATE [PERSONS] SET Disqualified = 1 WHERE ID = 2");
    CMORFL* pFile = Open(256, path);
    ASSERT_NE(pFile, nullptr);
    CMORFL_Person* pRacer = Racers(pFile)[0];
    CMORFL_Person* pDisqualified = Racers(pFile)[1];
    // Set beforehand so that the reset has something to clear. For the disqualified racer the
    // reset does the opposite and sets the flag, which keeps that racer out of the race.
    pRacer->m_bFinished = TRUE;
    pRacer->ResetRaceState();
    pDisqualified->ResetRaceState();
    EXPECT_FALSE(pRacer->m_bFinished);
    EXPECT_TRUE(pDisqualified->m_bFinished);
    // 29 is 16 + 8 + 4 + 1: even several other bits together do not count as running.
    for (DWORD dwState : {0u, 1u, 4u, 8u, 16u, 29u}) {
        pFile->SetRaceState(dwState, FALSE);
        EXPECT_FALSE(pRacer->IsRacing()) << dwState;
    }
    pFile->SetRaceState(RACESTATE_RUNNING, FALSE);
    EXPECT_TRUE(pRacer->IsRacing());
    EXPECT_FALSE(pDisqualified->IsRacing());
    pRacer->m_bFinished = TRUE;
    EXPECT_FALSE(pRacer->IsRacing());
}

TEST_F(CMORFL_PersonTest, ALiveRacerTakesOneValuePerModuleOnlyWhileRacingWithTheDistanceCapped)
{
    const CString path = MakeRace("r.rdb", {}, {{1, "Berg", "Bea", 1}});
    CMORFL* pFile = Open(256, path);
    ASSERT_NE(pFile, nullptr);
    auto* pRacer = static_cast<CMORFL_MoPerson*>(Racers(pFile)[0]);
    pRacer->CollectModules();
    std::vector<double> message(11);
    // Module i gets i + 0.5, a different value for each, so a value landing in the wrong module
    // would be seen.
    for (int i = 0; i < 11; ++i)
        message[static_cast<size_t>(i)] = i + 0.5;
    // Refused because the race is not running yet. The refused calls must leave no trace, hence
    // exactly two values per module below.
    EXPECT_FALSE(pRacer->TakeRaceValues(message.data(), 11));
    pFile->SetRaceState(RACESTATE_RUNNING, FALSE);
    EXPECT_TRUE(pRacer->TakeRaceValues(message.data(), 11));
    // Index 1 is the distance. 412 lies beyond the race distance of 400 and is stored as 400.
    message[1] = 412.0;
    EXPECT_TRUE(pRacer->TakeRaceValues(message.data(), 11));
    pRacer->m_bFinished = TRUE;
    EXPECT_FALSE(pRacer->TakeRaceValues(message.data(), 11));
    const std::vector<CMORFL_AnalyseModule*> modules = Modules(pRacer);
    for (size_t i = 0; i < modules.size(); ++i) {
        const double v = static_cast<double>(i) + 0.5;
        EXPECT_EQ(Values(modules[i]), (std::vector<double>{v, i == 1 ? 400.0 : v})) << i;
        EXPECT_EQ(modules[i]->m_dCurrentValue, i == 1 ? 400.0 : v) << i;
    }
    EXPECT_TRUE(pFile->IsModified(TRUE));
}

TEST_F(CMORFL_PersonTest, ModulesRebuiltAfterAnEditTakeTheNextValues)
{
    const CString path = MakeRace("r.rdb", {}, {{1, "Berg", "Bea", 1}});
    CMORFL* pFile = Open(256, path);
    ASSERT_NE(pFile, nullptr);
    auto* pRacer = static_cast<CMORFL_MoPerson*>(Racers(pFile)[0]);
    pRacer->CollectModules();
    pFile->SetRaceState(RACESTATE_RUNNING, FALSE);
    const std::vector<double> message(11, 7.0);
    ASSERT_TRUE(pRacer->TakeRaceValues(message.data(), 11));
    // Clears the mark left by the values just taken, so the check after the broadcast sees the
    // effect of the rebuild alone.
    pFile->SetModified(FALSE, TRUE, TRUE);

    // The race view's "modules edited": the old modules are deleted, their
    // race values go over to the new ones.
    pRacer->GetModules()->Broadcast(10103, 0, 0, 0, 0, 0);
    EXPECT_FALSE(pFile->IsModified(TRUE));
    EXPECT_EQ(pRacer->GetModuleCount(), 0);
    // No module exists at this point, so the call has to build them before it can store the
    // message. The 7.0 from before the edit then stands in front of the new one.
    ASSERT_TRUE(pRacer->TakeRaceValues(message.data(), 11));
    for (CMORFL_AnalyseModule* pModule : Modules(pRacer))
        EXPECT_EQ(Values(pModule), (std::vector<double>{7.0, 7.0})) << pModule->m_strModuleType.GetString();
}

} // namespace
