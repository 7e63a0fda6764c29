// Ctrl+S on a live race's page, as the rider presses it after the result
// board, saves the race file: the key reaches the race page's save, and
// the file written passes the race-file check and keeps its stored name.

#include "db/CDB_RFL.h"
#include "platform/user/InputInjection.h"
#include "tests/app/RaceBikesFixture.h"
#include "tests/support/DeviceTargetWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class RaceSaveKeyTest : public RaceBikesTest {
protected:
    static void PressCtrl(int vk)
    {
        user::InjectKey(VK_CONTROL, true);
        CHeadlessDisplay::PressKey(vk);
        user::InjectKey(VK_CONTROL, false);
        Pump();
    }
};

TEST_F(RaceSaveKeyTest, CtrlSAfterTheResultBoardSavesARaceFileThatPassesItsCheck)
{
    ASSERT_TRUE(AddModelABikes(2));
    CRFL_Document* pDocument = OpenLive(150.0, 2);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    CSteppedRaceClock* pClock = StepClock(pView);
    const std::vector<CMORFL_Person*> racers = Racers(pDocument);
    pView->SendMessage(WM_COMMAND, 3020, 0);
    ASSERT_TRUE(AwaitConnections(racers));
    ASSERT_TRUE(pClock->RunFor(9000));
    m_bikesA[0]->SetRaceRide(bikesim::RaceRide({bikesim::RaceSegment{600.0, 12.0}}));
    m_bikesA[1]->SetRaceRide(bikesim::RaceRide({bikesim::RaceSegment{600.0, 10.0}}));
    m_bikesA[0]->EmitRaceMessages(130);
    m_bikesA[1]->EmitRaceMessages(160);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return racers[0]->m_bFinished && racers[1]->m_bFinished; }));
    Pump();
    ASSERT_TRUE(IsEnabled(pView, 3035)) << "the race ended modified";

    PressCtrl('S');
    EXPECT_FALSE(pDocument->IsModified()) << "Ctrl+S saved the race";
    EXPECT_FALSE(IsEnabled(pView, 3035));

    CloseNow(pDocument);
    const fs::path stored = fs::path(RaceFilesDirectory.GetString()) / "RACE_Heat_01042025_080000.rdb";
    ASSERT_TRUE(fs::exists(stored)) << "the race kept under its stored name";
    CDB_RFL file(stored.c_str(), FALSE);
    EXPECT_TRUE(file.CheckFile(TRUE, FALSE));
}

} // namespace
