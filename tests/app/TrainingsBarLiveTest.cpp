// The trainings bar of a monitor frame with the simulated model-A bike, in
// the real main frame: the rider's programmes listed when the live page is
// ready and their sessions on a click; the grids hidden on a bar too low
// for them; the context menus' commands, enabled by the selection, run the
// real programmes editor in their modes, and the list follows what it kept.

#include "app/CMainFrame.h"
#include "config/CMOMVX_Trainings.h"
#include "db/CMOTables.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "platform/afx/CMenu.h"
#include "platform/display/CHeadlessDisplay.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/app/SidePanelFixture.h"
#include "tests/support/ModalDriver.h"
#include "views/bars/trainings/CPFL_Bar_Trainings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using liveride::kModelA;

constexpr const char* kEditor = " Edit training programs";

class TrainingsBarTest : public liveride::LiveRideTest {
protected:
    void SetUp() override
    {
        LiveRideTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pPrevious = CPFLDialogs::Set(&m_pflDialogs);
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        CPFLDialogs::Set(m_pPrevious);
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        LiveRideTest::TearDown();
    }
    static void Exec(const char* sql, const std::vector<COleVariant>& params = {})
    {
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(sql, params);
    }
    static void AddTraining(LONG id, LPCTSTR name, LPCTSTR subDevice, LPCTSTR comment)
    {
        Exec("INSERT INTO [TRAININGS] (ID, Name, SubDeviceType, Comment) VALUES (?1, ?2, ?3, ?4)",
             {COleVariant(id), COleVariant(name), COleVariant(subDevice), COleVariant(comment)});
    }
    static void AddSession(LONG trainingId, LONG id, LPCTSTR name, double seconds)
    {
        Exec("INSERT INTO [TRAININGSESSIONS] (TrainingID, ID, Name, Type, Value, Comment) "
             "VALUES (?1, ?2, ?3, 'TT_DISTANCE', ?4, '')",
             {COleVariant(trainingId), COleVariant(id), COleVariant(name), COleVariant(seconds)});
    }
    // Two programmes of model A, the second without sessions, and one of model B.
    static void AddProgrammes()
    {
        AddTraining(1, "Base", "SDE_ZENTROVA", "easy weeks");
        AddTraining(2, "Climb", "SDE_ZENTROVA", "");
        AddTraining(3, "B plan", "SDE_ZENTROVA_B", "");
        AddSession(1, 1, "Warm up", 600);
        AddSession(1, 2, "Tempo", 3725);
    }
    CPFL_Bar_Trainings* OpenBar()
    {
        if (OpenLiveSignals(kModelA) == nullptr)
            return nullptr;
        auto* pFrame = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
        if (pFrame == nullptr)
            return nullptr;
        MainFrame()->SendMessage(WM_COMMAND, 2797, 0);
        Pump();
        return dynamic_cast<CPFL_Bar_Trainings*>(pFrame->GetTrainingsBar());
    }
    static std::vector<std::string> Column(CMorvexUCGrid& grid, int col)
    {
        std::vector<std::string> texts;
        for (long row = 0; row < grid.GetNumberRows(); ++row)
            texts.push_back(CString(grid.QuickGetText(col, row)).GetString());
        return texts;
    }
    void ClickRow(CMorvexUCGrid& grid, long row, UINT button = VK_LBUTTON)
    {
        CRect cell;
        ASSERT_TRUE(grid.GetCellRect(0, row, &cell));
        POINT at = cell.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &at);
        user::AdvanceMessageClock(1000);
        CHeadlessDisplay::ClickAt(at, button);
        Pump();
    }
    // The ids of the menu a right click on the row opens, each with
    // whether the page's update handler enabled it.
    std::vector<std::pair<int, bool>> RightClickMenu(CMorvexUCGrid& grid, long row)
    {
        sidepaneltest::CMenuProbe probe(MainFrame()->GetSafeHwnd());
        ClickRow(grid, row, VK_RBUTTON);
        EXPECT_TRUE(probe.probed);
        std::vector<std::pair<int, bool>> items;
        for (size_t i = 0; i < probe.shown.size() && i < probe.enabled.size(); ++i)
            items.emplace_back(probe.shown[i], probe.enabled[i]);
        return items;
    }
    CMorvexPFLDialogs m_pflDialogs;
    CPFLDialogs* m_pPrevious = nullptr;
    testsupport::CModalDriver m_driver;
};

TEST_F(TrainingsBarTest, TheProgrammesOfTheRidersBikeAreListedAndAClickShowsTheirSessions)
{
    AddProgrammes();
    CPFL_Bar_Trainings* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    CGrid_PFL_TrainingsBar& programmes = pBar->GetProgrammesGrid();
    CGrid_PFL_TrainingSessionsBar& sessions = pBar->GetSessionsGrid();
    EXPECT_EQ(Column(programmes, 0), (std::vector<std::string>{"Base", "Climb"}));
    EXPECT_EQ(Column(programmes, 1), (std::vector<std::string>{"easy weeks", ""}));
    EXPECT_EQ(Column(programmes, -1), (std::vector<std::string>{"1", "2"}));
    // The first is chosen, with its sessions and their times.
    EXPECT_EQ(programmes.GetCurrentRow(), 0);
    EXPECT_EQ(Column(sessions, 0), (std::vector<std::string>{"Warm up", "Tempo"}));
    EXPECT_EQ(Column(sessions, 1), (std::vector<std::string>{"00:10:00", "01:02:05"}));
    EXPECT_EQ(reinterpret_cast<INT_PTR>(sessions.GetRowData(1)), 2);
    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->m_hWnd,
                                                 (::testing::TempDir() + "trainings_bar.png").c_str()));

    ClickRow(programmes, 1);
    EXPECT_EQ(sessions.GetNumberRows(), 0) << "a programme without sessions";
    ClickRow(programmes, 0);
    EXPECT_EQ(sessions.GetNumberRows(), 2);
    pBar->FillSessionsGrid(-1);
    EXPECT_EQ(sessions.GetNumberRows(), 0);
    pBar->FillSessionsGrid(77);
    EXPECT_EQ(sessions.GetNumberRows(), 0) << "a programme that is gone";

    // PLAY, PAUSE and STOP each say their caption.
    m_ui.Clear();
    for (UINT nId : {IDC_PFL_TRAININGS_PLAY, IDC_PFL_TRAININGS_PAUSE, IDC_PFL_BAR_STOP})
        pBar->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(pBar->GetDlgItem(nId)->m_hWnd));
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "PLAY");
    EXPECT_EQ(boxes[1].text, "PAUSE");
    EXPECT_EQ(boxes[2].text, "STOP");
    EXPECT_EQ(boxes[0].caption, "");
}

TEST_F(TrainingsBarTest, WithoutProgrammesBothGridsAreEmptyAndALowBarHidesThem)
{
    CPFL_Bar_Trainings* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetProgrammesGrid().GetNumberRows(), 0);
    EXPECT_EQ(pBar->GetSessionsGrid().GetNumberRows(), 0);
    CRect window;
    pBar->GetWindowRect(&window);
    CRect client;
    pBar->GetClientRect(&client);
    const int nInsets = window.Height() - client.Height();
    for (const auto& [nHeight, bShown] : {std::pair{134, false}, std::pair{135, true}, std::pair{134, false}}) {
        SCOPED_TRACE(nHeight);
        pBar->SetWindowPos(nullptr, 0, 0, window.Width(), nHeight + nInsets, SWP_NOMOVE | SWP_NOZORDER);
        pBar->GetClientRect(&client);
        ASSERT_EQ(client.bottom, nHeight);
        EXPECT_EQ(pBar->GetProgrammesGrid().IsWindowVisible() != FALSE, bShown);
        EXPECT_EQ(pBar->GetSessionsGrid().IsWindowVisible() != FALSE, bShown);
    }
}

// A rider without programmes reaches the editor from the empty list: its
// menu offers only Add..., and the programme the editor adds is listed.
TEST_F(TrainingsBarTest, ARightClickInTheEmptyListOffersAddAndTheFirstProgrammeIsListed)
{
    CPFL_Bar_Trainings* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    CGrid_PFL_TrainingsBar& programmes = pBar->GetProgrammesGrid();
    ASSERT_EQ(programmes.GetNumberRows(), 0);
    CRect client;
    programmes.GetClientRect(&client);
    std::vector<std::pair<int, bool>> menu;
    // In the cells' area and in the row headings' column.
    for (const POINT at : {POINT{client.CenterPoint().x, client.bottom - 10}, POINT{client.left + 5, client.bottom - 10}}) {
        SCOPED_TRACE(at.x);
        sidepaneltest::CMenuProbe probe(MainFrame()->GetSafeHwnd());
        POINT screen = at;
        ::ClientToScreen(programmes.m_hWnd, &screen);
        user::AdvanceMessageClock(1000);
        CHeadlessDisplay::ClickAt(screen, VK_RBUTTON);
        Pump();
        ASSERT_TRUE(probe.probed) << "the empty list's right click opens the programmes' menu";
        menu.clear();
        for (size_t i = 0; i < probe.shown.size() && i < probe.enabled.size(); ++i)
            menu.emplace_back(probe.shown[i], probe.enabled[i]);
        EXPECT_EQ(menu, (std::vector<std::pair<int, bool>>{
                            {2868, true}, {2869, false}, {2870, false}, {2871, false}, {2872, false}}));
    }

    m_driver.Arm(kEditor, [&](HWND hDialog) { ::PostMessage(hDialog, WM_COMMAND, IDOK, 0); });
    MainFrame()->SendMessage(WM_COMMAND, 2868, 0);
    Pump();
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(Column(programmes, 0), (std::vector<std::string>{"New"}));
    EXPECT_EQ(programmes.GetCurrentRow(), 0);
    EXPECT_EQ(pBar->GetSessionsGrid().GetNumberRows(), 1) << "the editor's new programme comes with a session";
}

TEST_F(TrainingsBarTest, TheContextMenusRunTheEditorInTheirModesAndTheListFollowsItsOutcome)
{
    AddProgrammes();
    CPFL_Bar_Trainings* pBar = OpenBar();
    ASSERT_NE(pBar, nullptr);
    CGrid_PFL_TrainingsBar& programmes = pBar->GetProgrammesGrid();
    CGrid_PFL_TrainingSessionsBar& sessions = pBar->GetSessionsGrid();
    ASSERT_EQ(programmes.GetNumberRows(), 2);

    // The programmes' menu, on "Climb": every command, enabled by the selection.
    const auto programmeMenu = RightClickMenu(programmes, 1);
    EXPECT_EQ(programmeMenu, (std::vector<std::pair<int, bool>>{
                                 {2868, true}, {2869, true}, {2870, true}, {2871, true}, {2872, true}}));
    EXPECT_EQ(programmes.GetCurrentRow(), 1) << "the right click chose the row first";
    EXPECT_EQ(sessions.GetNumberRows(), 0);
    // The sessions' menu: nothing to edit in an empty list but an add.
    EXPECT_TRUE(pBar->IsTrainingsCommandEnabled(2873));
    EXPECT_FALSE(pBar->IsTrainingsCommandEnabled(2874));
    EXPECT_FALSE(pBar->IsTrainingsCommandEnabled(2876));

    // Cancel leaves the programmes as they were.
    CMorvexObj* pDevice = g_pMOMVX_Trainings->ChildAt(0);
    m_driver.Arm(kEditor, [&](HWND hDialog) { ::PostMessage(hDialog, WM_COMMAND, IDCANCEL, 0); });
    MainFrame()->SendMessage(WM_COMMAND, 2869, 0);
    Pump();
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(g_pMOMVX_Trainings->ChildAt(0), pDevice);
    EXPECT_EQ(Column(programmes, 0), (std::vector<std::string>{"Base", "Climb"}));
    EXPECT_EQ(programmes.GetCurrentRow(), 1);

    // OK after an edit that keeps "Climb": chosen again after the refill,
    // though the save numbered the programmes anew.
    m_driver.Arm(kEditor, [&](HWND hDialog) { ::PostMessage(hDialog, WM_COMMAND, IDOK, 0); });
    MainFrame()->SendMessage(WM_COMMAND, 2869, 0);
    Pump();
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_NE(g_pMOMVX_Trainings->ChildAt(0), pDevice) << "the accepted copy took the list's place";
    EXPECT_EQ(Column(programmes, 0), (std::vector<std::string>{"Base", "Climb"}));
    EXPECT_EQ(programmes.GetCurrentRow(), 1);
    EXPECT_EQ(sessions.GetNumberRows(), 0);

    // The sessions' menu on "Base"'s second session.
    ClickRow(programmes, 0);
    ASSERT_EQ(sessions.GetNumberRows(), 2);
    const auto sessionMenu = RightClickMenu(sessions, 1);
    EXPECT_EQ(sessionMenu, (std::vector<std::pair<int, bool>>{
                               {2873, true}, {2874, true}, {2875, true}, {2876, true}, {2877, true}}));

    // "Delete" of the chosen programme, answered Yes: the first one is chosen.
    ClickRow(programmes, 1);
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    MainFrame()->SendMessage(WM_COMMAND, 2870, 0);
    Pump();
    EXPECT_EQ(Column(programmes, 0), (std::vector<std::string>{"Base"}));
    EXPECT_EQ(programmes.GetCurrentRow(), 0);
    EXPECT_EQ(Column(sessions, 0), (std::vector<std::string>{"Warm up", "Tempo"}));
}

}  // namespace
