// The computer-race bar of a monitor frame with the simulated model-A bike,
// in the real main frame, on a stepped performance counter: the countdown,
// the start of the recording at 00:00:00, the computer's steady move and
// the rider's at each stroke of the scripted ride, both results; a race of
// no time and one of no distance; START without a race; the field's
// content by the bar's width; the editor's command held while a race runs;
// the timer thread gone with the frame.

#include "config/CMOMVX_ComputerRaces.h"
#include "db/CMOTables.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/races/CDlgPFL_EditComputerRaces.h"
#include "platform/base/Timing.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/support/ModalDriver.h"
#include "views/bars/race/CPFL_Bar_Computer_Race.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using liveride::kModelA;

// What an update handler set.
class CEnableProbe : public CCmdUI {
public:
    void Enable(BOOL bOn) override { bEnabled = bOn; }
    BOOL bEnabled = TRUE;
};

class ComputerRaceBarTest : public liveride::LiveRideTest {
protected:
    void SetUp() override
    {
        LiveRideTest::SetUp();
        if (HasFatalFailure())
            return;
        timing::SetManualPerformanceCounter(true);
    }
    void TearDown() override
    {
        LiveRideTest::TearDown();
        timing::SetManualPerformanceCounter(false);
    }
    static void AddRace(LONG id, LPCTSTR name, LPCTSTR subDevice, double distance, LPCTSTR time)
    {
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(
            "INSERT INTO [COMPUTERRACES] (ID, Name, SubDeviceType, RaceType, Value, Time) "
            "VALUES (?1, ?2, ?3, 'CR_DISTANCE', ?4, ?5)",
            {COleVariant(id), COleVariant(name), COleVariant(subDevice), COleVariant(distance), COleVariant(time)});
    }
    CPFL_Bar_Computer_Race* OpenBar(int nStartDelay)
    {
        g_pMPA_ParametersSet->SetParameterInt("ComputerRace_StartTimeDelay", nStartDelay);
        m_pPage = OpenLiveSignals(kModelA);
        if (m_pPage == nullptr)
            return nullptr;
        m_pFrame = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
        if (m_pFrame == nullptr)
            return nullptr;
        MainFrame()->SendMessage(WM_COMMAND, 2801, 0);
        Pump();
        // The program's idle pass: the bars' first command update.
        m_app->OnIdle(0);
        Pump();
        return dynamic_cast<CPFL_Bar_Computer_Race*>(m_pFrame->GetComputerRaceBar());
    }
    static void Click(CPFL_Bar_Computer_Race& bar, UINT nId)
    {
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(bar.GetDlgItem(nId)->m_hWnd));
        Pump();
    }
    // One second on the counter, the tick the thread measures, handled.
    static void Second(CPFL_Bar_Computer_Race& bar)
    {
        LARGE_INTEGER frequency{};
        ::QueryPerformanceFrequency(&frequency);
        timing::AdvancePerformanceCounter(frequency.QuadPart);
        bar.PollTimer();
        Pump();
    }
    void ChooseRace(CPFL_Bar_Computer_Race& bar, const char* name)
    {
        CComboBox& choice = bar.GetRaceChoice();
        const int nIndex = choice.FindStringExact(-1, name);
        ASSERT_GE(nIndex, 0) << name;
        choice.SetCurSel(nIndex);
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PFL_RACE_CHOICE, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(choice.GetSafeHwnd()));
        Pump();
    }
    // STOP once the recording the race started is on, and off again.
    void StopRecordingRace(CPFL_Bar_Computer_Race& bar)
    {
        EXPECT_TRUE(testsupport::PumpUntil([&] { return m_pPage->IsMonitoring() != FALSE; }));
        Click(bar, IDC_PFL_BAR_STOP);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return m_pPage->IsMonitoring() == FALSE; }));
    }
    // Records of the scripted ride until the rider's distance has moved.
    bool RideUntilRiderMoves(CPFL_Bar_Computer_Race& bar, int nFrom)
    {
        for (int nFirst = nFrom; nFirst < kModelA.nRecords; nFirst += kModelA.nChunk) {
            Feed(kModelA, nFirst, kModelA.nChunk);
            testsupport::PumpUntil([&] { return m_pPage->GetSampleIndex() >= 2 * (nFirst + kModelA.nChunk); });
            Pump();
            if (bar.GetRiderPosition() > 0.0)
                return true;
        }
        return false;
    }

    CPFL_View_Signals_Monitor* m_pPage = nullptr;
    CPFL_CldFrm* m_pFrame = nullptr;
};

TEST_F(ComputerRaceBarTest, TheCountdownStartsTheRecordingAndTheComputerCoversTheDistanceInTheRaceTime)
{
    AddRace(1, "Sprint", "SDE_ZENTROVA", 1000, "00:02:00.00");
    AddRace(2, "B race", "SDE_ZENTROVA_B", 100, "00:00:30");
    CPFL_Bar_Computer_Race* pBar = OpenBar(5);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_TRUE(pBar->IsTimerThreadRunning());
    // The rider's bike's races, the first chosen.
    ASSERT_EQ(pBar->GetRaceChoice().GetCount(), 1);
    EXPECT_EQ(pBar->GetRaceChoice().GetCurSel(), 0);
    ASSERT_NE(pBar->GetSelectedRace(), nullptr);
    EXPECT_EQ(pBar->GetClockText(), "00:00:00");

    Click(*pBar, IDC_PFL_RACE_START);
    ASSERT_TRUE(pBar->IsRaceRunning());
    EXPECT_DOUBLE_EQ(pBar->GetRaceDuration(), 120.0);
    EXPECT_FALSE(pBar->GetRaceChoice().IsWindowEnabled());
    // Less than a second: no tick.
    EXPECT_FALSE(pBar->PollTimer());
    for (const char* shown : {"-00:05", "-00:04", "-00:03", "-00:02", "-00:01"}) {
        Second(*pBar);
        EXPECT_EQ(pBar->GetClockText(), shown);
        EXPECT_FALSE(m_pPage->IsMonitoring());
    }
    Second(*pBar);
    EXPECT_EQ(pBar->GetClockText(), "00:00:00");
    EXPECT_TRUE(pBar->IsStarted());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return m_pPage->IsMonitoring() != FALSE; })) << "recording started";
    Second(*pBar);
    EXPECT_EQ(pBar->GetClockText(), "00:00:01");
    // A second tick posted for the same second changes nothing.
    ::PostMessage(pBar->m_hWnd, CPFL_Bar_Computer_Race::WM_RACE_TICK, 0, 0);
    Pump();
    EXPECT_EQ(pBar->GetClockText(), "00:00:01");
    for (int s = 2; s <= 30; ++s)
        Second(*pBar);
    EXPECT_EQ(pBar->GetClockText(), "00:00:30");
    EXPECT_DOUBLE_EQ(pBar->GetComputerPosition(), 250.0);
    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->m_hWnd,
                                                 (::testing::TempDir() + "computer_race_running.png").c_str()));

    // The races' editor waits while the race runs.
    CEnableProbe state;
    state.m_nID = 2771;
    EXPECT_TRUE(state.DoUpdate(m_pPage, FALSE));
    EXPECT_FALSE(state.bEnabled);

    Click(*pBar, IDC_PFL_BAR_STOP);
    EXPECT_FALSE(pBar->IsRaceRunning());
    EXPECT_FALSE(m_pPage->IsMonitoring());
    EXPECT_EQ(pBar->GetClockText(), "00:00:00");
    EXPECT_EQ(pBar->GetComputerPosition(), 0.0);
    EXPECT_TRUE(pBar->GetRaceChoice().IsWindowEnabled());
    Second(*pBar);
    EXPECT_EQ(pBar->GetClockText(), "00:00:00") << "no tick while idle";
}

TEST_F(ComputerRaceBarTest, TheRiderFinishingFirstIsFirstAndTheComputerSecond)
{
    AddRace(1, "Short", "SDE_ZENTROVA", 1, "00:01:00");
    CPFL_Bar_Computer_Race* pBar = OpenBar(0);
    ASSERT_NE(pBar, nullptr);
    Click(*pBar, IDC_PFL_RACE_START);
    Second(*pBar);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_pPage->IsMonitoring() != FALSE; }));
    Second(*pBar);
    Second(*pBar);
    ASSERT_TRUE(RideUntilRiderMoves(*pBar, 0)) << "the scripted ride's strokes move the rider";
    EXPECT_DOUBLE_EQ(pBar->GetRiderPosition(), 1.0) << "at most the race's distance";
    EXPECT_EQ(pBar->GetResult(1), "1. 00:00:02");
    EXPECT_FALSE(pBar->GetRiderDistanceText().IsEmpty());
    EXPECT_TRUE(pBar->GetResult(0).IsEmpty());
    for (int s = 3; s <= 60; ++s)
        Second(*pBar);
    EXPECT_EQ(pBar->GetResult(0), "2. 00:01:00");
    EXPECT_EQ(pBar->GetFinishCounter(), 2);
    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->m_hWnd,
                                                 (::testing::TempDir() + "computer_race_results.png").c_str()));
    Click(*pBar, IDC_PFL_BAR_STOP);
    EXPECT_TRUE(pBar->GetResult(0).IsEmpty());
    EXPECT_EQ(pBar->GetFinishCounter(), 0);
}

// A race of no time has the computer at the finish on its first race tick
// and one of no distance places both racers at the scale's start, neither
// dividing by zero; a race whose modules the rider has not runs without
// moving the rider.
TEST_F(ComputerRaceBarTest, RacesOfNoTimeNoDistanceOrForeignModulesRunWithoutDividingByZero)
{
    AddRace(1, "Instant", "SDE_ZENTROVA", 500, "00:00:00");
    AddRace(2, "Nowhere", "SDE_ZENTROVA", 0, "00:01:00");
    CPFL_Bar_Computer_Race* pBar = OpenBar(0);
    ASSERT_NE(pBar, nullptr);
    ChooseRace(*pBar, "Instant");
    Click(*pBar, IDC_PFL_RACE_START);
    EXPECT_EQ(pBar->GetRaceDuration(), 0.0);
    Second(*pBar);
    Second(*pBar);
    EXPECT_EQ(pBar->GetComputerPosition(), 500.0);
    EXPECT_EQ(pBar->GetResult(0), "1. 00:00:01");
    StopRecordingRace(*pBar);

    ChooseRace(*pBar, "Nowhere");
    CRect client;
    pBar->GetClientRect(&client);
    const auto geometry = CPFL_Bar_Computer_Race::GetFieldGeometry(client);
    EXPECT_EQ(CPFL_Bar_Computer_Race::RacerLeft(3.0, 0.0, geometry), geometry.x0 - 46);
    Click(*pBar, IDC_PFL_BAR_STOP);
    Click(*pBar, IDC_PFL_RACE_START);
    Second(*pBar);
    Second(*pBar);
    EXPECT_EQ(pBar->GetComputerPosition(), 0.0);
    pBar->Invalidate();
    pBar->UpdateWindow();
    StopRecordingRace(*pBar);

    // The race's modules renamed to none of the rider's.
    ChooseRace(*pBar, "Instant");
    auto* pRace = pBar->GetSelectedRace();
    ASSERT_NE(pRace, nullptr);
    pRace->m_analyseModules.RemoveAll();
    pRace->m_analyseModules.Add("AN_NOT_A_MODULE");
    Click(*pBar, IDC_PFL_RACE_START);
    EXPECT_EQ(pRace->m_modules.GetSize(), 0);
    Second(*pBar);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_pPage->IsMonitoring() != FALSE; }));
    Second(*pBar);
    EXPECT_FALSE(RideUntilRiderMoves(*pBar, 0));
    EXPECT_EQ(pBar->GetComputerDistanceText(), "0.0") << "no module to format by";
    EXPECT_EQ(pBar->GetRiderDistanceText(), "0.0");
    EXPECT_EQ(pBar->GetResult(0), "1. 00:00:01");
    StopRecordingRace(*pBar);
}

TEST_F(ComputerRaceBarTest, StartWithoutARaceAsksForOneAndTheFieldFollowsTheBarsWidth)
{
    CPFL_Bar_Computer_Race* pBar = OpenBar(0);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetRaceChoice().GetCount(), 0);
    m_ui.Clear();
    Click(*pBar, IDC_PFL_RACE_START);
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please choose race from the list");
    EXPECT_EQ(boxes[0].caption, "INFO");
    EXPECT_FALSE(pBar->IsRaceRunning());

    for (const auto& [nWidth, nContent] :
         {std::pair{214, 0}, std::pair{215, 0}, std::pair{216, 1}, std::pair{335, 1}, std::pair{336, 2}, std::pair{900, 2}})
        EXPECT_EQ(pBar->FieldContent(CRect(0, 0, nWidth, 100)), nContent) << nWidth;
    // One person's names, "Team" for more.
    EXPECT_NE(pBar->GetRacerNames(), "Team");
    CMOPFL* pFile = m_pPage->m_pFileObject;
    ASSERT_NE(pFile, nullptr);
    const CMOID persons(3460, 9);
    CMorvexObj* pPerson = pFile->FindDescendant(&persons);
    ASSERT_NE(pPerson, nullptr);
    CMorvexObj* pSecond = CloneObject(pPerson, TRUE, nullptr, FALSE, FALSE);
    ASSERT_NE(pSecond, nullptr);
    pPerson->GetParent()->InsertChild(pSecond, -1, FALSE);
    EXPECT_EQ(pBar->GetRacerNames(), "Team");
    pPerson->GetParent()->DetachFromParent(pSecond, FALSE);
    delete pSecond;
}

// With no race chosen before, the editor's OK leaves the page with the
// race the editor had chosen, else with the one race the rider added.
TEST_F(ComputerRaceBarTest, TheRaceTheEditorAddsIsChosenThoughNoneWasBefore)
{
    CMorvexPFLDialogs dialogs;
    CPFLDialogs* pPrevious = CPFLDialogs::Set(&dialogs);
    testsupport::CModalDriver driver;
    ASSERT_TRUE(driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CPFL_Bar_Computer_Race* pBar = OpenBar(0);
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetSelectedRace(), nullptr);
    const auto edit = [&](const std::function<void(CDlgPFL_EditComputerRaces&)>& script) {
        driver.Arm(" Edit computer races", [&](HWND hDialog) {
            auto* pEditor = dynamic_cast<CDlgPFL_EditComputerRaces*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pEditor, nullptr);
            script(*pEditor);
            ::PostMessage(hDialog, WM_COMMAND, IDOK, 0);
        });
        MainFrame()->SendMessage(WM_COMMAND, 2771, 0);
        Pump();
        EXPECT_TRUE(driver.Ran());
    };
    // Added and left chosen in the editor.
    edit([](CDlgPFL_EditComputerRaces& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PFL_CR_ADD, BN_CLICKED), 0); });
    const CMOMVX_ComputerRace* pRace = pBar->GetSelectedRace();
    ASSERT_NE(pRace, nullptr);
    EXPECT_EQ(pRace->m_strRecordName, "New");
    EXPECT_EQ(pBar->GetRaceChoice().GetCurSel(), 0);

    // The page's choice dropped; a second race added, its row then left
    // unchosen in the editor.
    m_pPage->m_nComputerRaceId = -1;
    edit([](CDlgPFL_EditComputerRaces& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PFL_CR_ADD, BN_CLICKED), 0);
        d.m_grid.ClearSelection(TRUE);
        ASSERT_EQ(d.GetSelectedRace(), nullptr);
    });
    pRace = pBar->GetSelectedRace();
    ASSERT_NE(pRace, nullptr);
    EXPECT_EQ(pRace->m_nId, 2) << "the race added, not the first";
    EXPECT_EQ(pBar->GetRaceChoice().GetCurSel(), 1);
    CPFLDialogs::Set(pPrevious);
    driver.DestroyWindow();
}

// With no person-file page in front the main frame runs the editor, which
// loads the races anew: the bar must not go on listing the freed ones.
TEST_F(ComputerRaceBarTest, TheMainFramesEditorLeavesTheBarListingLiveRaces)
{
    AddRace(1, "Sprint", "SDE_ZENTROVA", 1000, "00:02:00");
    AddRace(2, "Long", "SDE_ZENTROVA", 5000, "00:10:00");
    testsupport::CModalDriver driver;
    ASSERT_TRUE(driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CPFL_Bar_Computer_Race* pBar = OpenBar(0);
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetRaceChoice().GetCount(), 2);
    const auto listsLiveRaces = [&] {
        std::vector<const CMorvexObj*> live;
        const CMOID race(CMOMVX_ComputerRace::TypeId, 0);
        for (CMorvexObj* p = g_pMOMVX_ComputerRaces->NextDescendant(&race, -1, nullptr); p != nullptr;
             p = g_pMOMVX_ComputerRaces->NextDescendant(&race, -1, p))
            live.push_back(p);
        CComboBox& choice = pBar->GetRaceChoice();
        for (int i = 0; i < choice.GetCount(); ++i)
            if (std::find(live.begin(), live.end(), choice.GetItemDataPtr(i)) == live.end())
                return false;
        return choice.GetCount() == static_cast<int>(live.size());
    };
    ASSERT_TRUE(listsLiveRaces());

    // Renamed in the table: the load makes new objects, which the choice
    // shows once it lists them (freed ones may come back at the old address).
    g_pMOTablesMorvexParameters->GetDatabase()->Execute("UPDATE [COMPUTERRACES] SET Name = 'Longer' WHERE ID = 2");
    m_pFrame->SetActiveView(nullptr);
    apptest::CProgramShellDialogs programDialogs;
    CShellDialogs::Set(&programDialogs);
    driver.Arm(" Edit computer races", [](HWND hDialog) { ::PostMessage(hDialog, WM_COMMAND, IDCANCEL, 0); });
    MainFrame()->SendMessage(WM_COMMAND, 2771, 0);
    Pump();
    EXPECT_TRUE(driver.Ran());
    CShellDialogs::Set(&m_dialogs);
    EXPECT_TRUE(listsLiveRaces());
    ChooseRace(*pBar, "Longer");
    ASSERT_NE(pBar->GetSelectedRace(), nullptr);
    EXPECT_EQ(pBar->GetSelectedRace()->m_strRecordName, "Longer");
    driver.DestroyWindow();
}

TEST_F(ComputerRaceBarTest, TheTimerThreadIsGoneWhenTheFrameCloses)
{
    AddRace(1, "Sprint", "SDE_ZENTROVA", 1000, "00:02:00");
    CPFL_Bar_Computer_Race* pBar = OpenBar(0);
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->IsTimerThreadRunning());
    Click(*pBar, IDC_PFL_RACE_START);
    Second(*pBar);
    // The bar's window goes first: the thread stops with it, before the bar.
    pBar->DestroyWindow();
    EXPECT_FALSE(pBar->IsTimerThreadRunning());
    EXPECT_EQ(g_pMOMVX_ComputerRaces->GetChildCount(), 0) << "the races emptied";
}

}  // namespace
