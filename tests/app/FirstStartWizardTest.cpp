// The program's first start on a fresh working directory, headless: the
// start-up runs the program's own wizard before the main frame shows, the
// wizard is clicked through, the frame comes up in the chosen working mode,
// and the next start goes straight to the frame.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"
#include "config/CMOMVX_Languages.h"
#include "config/CMOMVX_WorkingModes.h"
#include "db/CMOTable.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPE_FLsSet.h"
#include "dialogs/initialization/CDlgMAI_Initialization.h"
#include "dialogs/intro/CDlgPFL_Intro.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CNewMenu.h"
#include "platform/afx/CStatusBar.h"
#include "platform/afx/grid/CUGCtrl.h"
#include "platform/base/InstallationSettings.h"
#include "platform/base/Registry.h"
#include "platform/base/Resources.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

constexpr UINT WM_LOOK_FOR_WIZARD = WM_APP + 31;

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// Drives the wizard from inside its modal loop: once a window with the
// wizard's controls is active, the script gets it.
class CWizardDriver : public CWnd {
public:
    void Arm(std::function<void(HWND)> fn)
    {
        m_script = std::move(fn);
        m_tries = 0;
        PostMessage(WM_LOOK_FOR_WIZARD);
    }
    int wizardsSeen = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_LOOK_FOR_WIZARD)
            return CWnd::WindowProc(message, wParam, lParam);
        const HWND active = ::GetActiveWindow();
        const bool bWizard = active != nullptr && ::GetDlgItem(active, IDC_INIT_BACKGROUND) != nullptr &&
                             ::GetDlgItem(active, IDC_INIT_STEP1) != nullptr;
        if (!bWizard) {
            if (++m_tries < 200)
                PostMessage(WM_LOOK_FOR_WIZARD);
            return 0;
        }
        ++wizardsSeen;
        if (auto run = std::move(m_script)) {
            m_script = nullptr;
            run(active);
        }
        return 0;
    }

private:
    std::function<void(HWND)> m_script;
    int m_tries = 0;
};

void ClickItem(HWND wizard, int id)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(wizard, id), &r);
    CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
}

// The centre of row n (from 0) of a list: rows of 25 pixels under a heading.
void ClickListRow(HWND wizard, int id, int row)
{
    auto* pGrid = dynamic_cast<CMorvexUCGrid*>(CWnd::FromHandle(::GetDlgItem(wizard, id)));
    ASSERT_NE(pGrid, nullptr);
    CRect cell;
    pGrid->GetCellRect(1, row, &cell);
    pGrid->ClientToScreen(&cell);
    CHeadlessDisplay::ClickAt(cell.CenterPoint());
    Pump();
}

// A text that is a name the program works with rather than words for the
// rider: one token with an underscore ("LANG_GERMAN") or with a capital
// inside a lower-case run ("WorkingMode").
bool IsKeyName(std::string text)
{
    std::erase(text, '&');
    if (const auto tab = text.find('\t'); tab != std::string::npos)
        text.resize(tab);
    if (text.empty() || text.find(' ') != std::string::npos)
        return false;
    if (text.find('_') != std::string::npos)
        return true;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (std::islower(static_cast<unsigned char>(text[i - 1])) && std::isupper(static_cast<unsigned char>(text[i])))
            return true;
    }
    return false;
}

// What the window and its shown children say: their texts, and of a grid
// the headings and cells of the columns that have a width.
void CollectShownTexts(HWND hwnd, std::vector<std::string>& texts)
{
    if (!::IsWindowVisible(hwnd))
        return;
    char text[512] = {};
    ::GetWindowText(hwnd, text, sizeof text);
    texts.emplace_back(text);
    if (auto* pGrid = dynamic_cast<CUGCtrl*>(CWnd::FromHandlePermanent(hwnd))) {
        for (int col = 0; col < pGrid->GetNumberCols(); ++col) {
            if (pGrid->GetColWidth(col) <= 0)
                continue;
            for (long row = -1; row < pGrid->GetNumberRows(); ++row) {
                CString cell;
                pGrid->QuickGetText(col, row, &cell);
                texts.push_back(cell.str());
            }
        }
    }
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        CollectShownTexts(child, texts);
}

void CollectMenuTexts(HMENU hMenu, std::vector<std::string>& texts)
{
    for (int i = 0; hMenu != nullptr && i < ::GetMenuItemCount(hMenu); ++i) {
        CString text;
        CNewMenu::GetItemText(hMenu, static_cast<UINT>(i), text);
        texts.push_back(text.str());
        CollectMenuTexts(::GetSubMenu(hMenu, i), texts);
    }
}

// The texts of the menu bar's own items ("&File", ...), which the menu
// keeps itself (the kit draws only the pop-ups' items).
std::vector<std::string> MenuBarTexts(HMENU hMenu)
{
    std::vector<std::string> texts;
    for (int i = 0; hMenu != nullptr && i < ::GetMenuItemCount(hMenu); ++i) {
        char text[256] = {};
        ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}

// The status bar's message and its key indicators' texts.
std::vector<std::string> StatusBarTexts(CMainFrame* pFrame)
{
    std::vector<std::string> texts;
    auto* pBar = dynamic_cast<CStatusBar*>(pFrame->GetControlBar(AFX_IDW_STATUS_BAR));
    if (pBar == nullptr)
        return texts;
    texts.emplace_back(pBar->GetPaneText(0).GetString());
    for (UINT nId : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})
        texts.emplace_back(pBar->GetPaneText(pBar->CommandToIndex(nId)).GetString());
    return texts;
}

std::string ItemText(HWND dialog, int id)
{
    char text[512] = {};
    ::GetWindowText(::GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

std::vector<std::string> KeyNames(const std::vector<std::string>& texts)
{
    std::vector<std::string> keys;
    for (const std::string& text : texts) {
        if (IsKeyName(text))
            keys.push_back(text);
    }
    return keys;
}

class FirstStartWizardTest : public AppWorkingDirectoryTest {
protected:
    void SetUp() override
    {
        AppWorkingDirectoryTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        InstallMorvexShellDialogs();
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        // Boxes are recorded, not shown: one would wait for a click.
        AfxSetUiServices(&m_ui);
    }
    std::string InfoTexts() const
    {
        std::string texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts += call.text.str() + "\n";
        return texts;
    }
    void TearDown() override
    {
        ShutDown();
        // A test that ends in another language leaves the next in English.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        CurrentLanguageKey.Empty();
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        user::SetManualMessageClock(false);
        user::ResetInputState();
        if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr) {
            for (const std::string& path : m_shots)
                std::filesystem::remove(path);
        }
        AppWorkingDirectoryTest::TearDown();
    }
    // A normal exit, then a start from the working directory, as the run
    // command does, in the program's own resources as a new process is; a
    // wizard that shows is left.
    void StartAgain()
    {
        m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        ShutDown();
        AfxSetResourceHandle(AfxGetInstanceHandle());
        CurrentLanguageKey.Empty();
        ASSERT_EQ(::chdir(m_dir.c_str()), 0);
        m_app.emplace();
        AfxSetUiServices(&m_ui);
        m_driver.Arm([](HWND wizard) { ::EndDialog(wizard, IDCANCEL); });
        ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
        Pump();
    }
    void ShutDown()
    {
        if (!m_app)
            return;
        EndStartedApp(*m_app);
        m_app.reset();
    }
    void Screenshot(HWND hwnd, const std::string& name)
    {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("morvex_first_start_" + name + ".png")).string();
        ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(hwnd, path.c_str())) << path;
        m_shots.push_back(path);
    }

    std::optional<CTestMorvexApp> m_app{std::in_place};
    CWizardDriver m_driver;
    std::vector<std::string> m_shots;
};

TEST_F(FirstStartWizardTest, TheWizardComesBeforeTheFrameAndItsChoicesAreTheFramesAndTheNextStartSkipsIt)
{
    MakePersonalFileIn(m_dir, "Berg.pdb", "Berg");
    bool bFrameHidden = false;
    m_driver.Arm([&](HWND wizard) {
        CMorvexApp* pApp = GetMorvexApp();
        CMainFrame* pFrame = pApp != nullptr ? pApp->GetMorvexMainFrame() : nullptr;
        bFrameHidden = pFrame != nullptr && !pFrame->IsWindowVisible();
        // Step 1 runs by itself a moment after the wizard shows.
        Screenshot(wizard, "1_shown");
        user::AdvanceMessageClock(CDlgMAI_Initialization::kMigrationDelay);
        Pump();
        Screenshot(wizard, "2_language");
        ClickListRow(wizard, IDC_INIT_LANGUAGES, 0);
        ClickItem(wizard, IDC_INIT_NEXT);
        ClickListRow(wizard, IDC_INIT_WORKINGMODES, 2);
        Screenshot(wizard, "3_working_mode");
        // The race mode's intro would follow; its start-up is tested on its own.
        g_pMPA_ParametersSet->SetParameter("Setup_IntroDialog", "0");
        ClickItem(wizard, IDC_INIT_NEXT);
    });

    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
    EXPECT_EQ(m_driver.wizardsSeen, 1);
    EXPECT_TRUE(bFrameHidden) << "the frame showed before the wizard";
    CMainFrame* pFrame = m_app->GetMorvexMainFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    // The race mode's menus.
    EXPECT_EQ(CurrentWorkingMode, WORKINGMODE_RACE);
    EXPECT_EQ(pFrame->GetCurrentMenuId(), static_cast<UINT>(IDR_MAIN_RACE));
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("WorkingMode"), "WORKINGMODE_OFW_RACE");
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("NewInstallation"), 0);
    EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), "LANG_ENGLISH");
    ASSERT_NE(g_pMPE_FLsSet, nullptr);
    EXPECT_EQ(g_pMPE_FLsSet->OpenSql("SELECT * FROM [FLs] WHERE FileName = 'Berg.pdb'"), 1);
    g_pMPE_FLsSet->Close();
    pFrame->UpdateWindow();
    Pump();
    Screenshot(pFrame->GetSafeHwnd(), "4_frame");

    // A normal exit, then the next start: no wizard, the same mode.
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    EXPECT_EQ(m_driver.wizardsSeen, 1);
    ASSERT_NE(m_app->GetMorvexMainFrame(), nullptr);
    EXPECT_TRUE(m_app->GetMorvexMainFrame()->IsWindowVisible());
    EXPECT_EQ(m_app->GetMorvexMainFrame()->GetCurrentMenuId(), static_cast<UINT>(IDR_MAIN_RACE));
}

TEST(KeyNames, TellNamesFromWords)
{
    for (const char* key : {"LANG_GERMAN", "WorkingMode", "NewInstallation", "WORKINGMODE_OFW_RACE"})
        EXPECT_TRUE(IsKeyName(key)) << key;
    for (const char* words : {"Working mode", "English", "&File", "Monitor...\tCtrl+M", "XYplot", ""})
        EXPECT_FALSE(IsKeyName(words)) << words;
}

// The wizard in every language it offers, the intro and the main menus
// show words, never a name of the program's; each language ends the wizard
// without the message of a language that cannot be loaded. The wizard
// shows in the language the installation starts in (each run's own), and
// a language other than English shows its own texts on every screen.
TEST_F(FirstStartWizardTest, EveryOfferedLanguageFinishesTheWizardAndNoScreenShowsAKeyName)
{
    std::vector<CString> offered;
    // Per run: the wizard's Next button and titles, the menu bar, the intro's texts.
    std::vector<std::vector<std::string>> landmarks;
    for (int nRun = 0; nRun == 0 || nRun < static_cast<int>(offered.size()); ++nRun) {
        SCOPED_TRACE(nRun);
        std::vector<std::string> texts;
        std::vector<std::string>& marks = landmarks.emplace_back();
        m_driver.Arm([&](HWND wizard) {
            user::AdvanceMessageClock(CDlgMAI_Initialization::kMigrationDelay);
            Pump();
            auto* pWizard = dynamic_cast<CDlgMAI_Initialization*>(CWnd::FromHandlePermanent(wizard));
            ASSERT_NE(pWizard, nullptr);
            CGrid_MAI_LanguagesList& languages = pWizard->GetLanguagesList();
            if (nRun == 0) {
                for (long row = 0; row < languages.GetNumberRows(); ++row)
                    offered.push_back(languages.QuickGetText(0, row));
            }
            ASSERT_LT(nRun, static_cast<int>(offered.size()));
            // The intro is looked at below, without its modal loop.
            g_pMPA_ParametersSet->SetParameter("Setup_IntroDialog", "0");
            ClickListRow(wizard, IDC_INIT_LANGUAGES, nRun);
            CollectShownTexts(wizard, texts);
            marks.push_back(ItemText(wizard, IDC_INIT_NEXT));
            marks.push_back(ItemText(wizard, IDC_INIT_LANGUAGE_TITLE));
            ClickItem(wizard, IDC_INIT_NEXT);
            ClickListRow(wizard, IDC_INIT_WORKINGMODES, 0);
            CollectShownTexts(wizard, texts);
            marks.push_back(ItemText(wizard, IDC_INIT_WORKINGMODE_TITLE));
            ClickItem(wizard, IDC_INIT_NEXT);
        });
        ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
        EXPECT_EQ(InfoTexts(), "");
        EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), offered[static_cast<std::size_t>(nRun)]);
        CMainFrame* pFrame = m_app->GetMorvexMainFrame();
        ASSERT_NE(pFrame, nullptr);
        ASSERT_NE(pFrame->GetFrameMenu(), nullptr);
        CollectMenuTexts(pFrame->GetFrameMenu()->GetSafeHmenu(), texts);
        for (const std::string& text : MenuBarTexts(pFrame->GetFrameMenu()->GetSafeHmenu()))
            marks.push_back(text);
        // The intro of the standard mode, as start-up shows it over the frame.
        CDlgPFL_Intro intro(pFrame);
        ASSERT_TRUE(intro.Create(IDD_PFL_INTRO, pFrame));
        intro.ShowWindow(SW_SHOW);
        Pump();
        CollectShownTexts(intro.GetSafeHwnd(), texts);
        marks.push_back(ItemText(intro.GetSafeHwnd(), IDC_PFL_INTRO_RECALL_DATABASE));
        marks.push_back(ItemText(intro.GetSafeHwnd(), IDC_PFL_INTRO_SHOW_NEXT_TIME));
        intro.DestroyWindow();
        EXPECT_GT(texts.size(), 40u);
        EXPECT_EQ(KeyNames(texts), std::vector<std::string>{});

        // The next language from a new installation again.
        m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        ShutDown();
        m_ui.Clear();
        ASSERT_EQ(::chdir(m_dir.c_str()), 0);
        m_app.emplace();
        AfxSetUiServices(&m_ui);
        SetParameter("NewInstallation", "1");
        if (nRun + 1 < static_cast<int>(offered.size()))
            SetActiveLanguage(offered[static_cast<std::size_t>(nRun + 1)]);
    }
    // English, the program's own, and each shipped catalogue.
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered[0], "LANG_ENGLISH");
    EXPECT_NE(std::find(offered.begin(), offered.end(), CString("LANG_GERMAN")), offered.end());
    for (std::size_t nRun = 1; nRun < landmarks.size(); ++nRun) {
        SCOPED_TRACE(offered[nRun].str());
        ASSERT_EQ(landmarks[nRun].size(), landmarks[0].size());
        for (std::size_t i = 0; i < landmarks[0].size(); ++i)
            EXPECT_NE(landmarks[nRun][i], landmarks[0][i]) << "shown as in English";
    }
}

// German chosen in the wizard: the frame's menus and the program's texts
// are German, and so they are at the next start, which reads the choice
// from the LANGUAGES table.
TEST_F(FirstStartWizardTest, GermanChosenInTheWizardIsTheLanguageOfTheFrameAndOfTheNextStart)
{
    m_driver.Arm([&](HWND wizard) {
        user::AdvanceMessageClock(CDlgMAI_Initialization::kMigrationDelay);
        Pump();
        g_pMPA_ParametersSet->SetParameter("Setup_IntroDialog", "0");
        auto* pWizard = dynamic_cast<CDlgMAI_Initialization*>(CWnd::FromHandlePermanent(wizard));
        ASSERT_NE(pWizard, nullptr);
        CGrid_MAI_LanguagesList& languages = pWizard->GetLanguagesList();
        int nGerman = -1;
        for (long row = 0; row < languages.GetNumberRows(); ++row) {
            if (CString(languages.QuickGetText(0, row)) == "LANG_GERMAN")
                nGerman = static_cast<int>(row);
        }
        ASSERT_GE(nGerman, 0) << "German is not offered";
        ClickListRow(wizard, IDC_INIT_LANGUAGES, nGerman);
        ClickItem(wizard, IDC_INIT_NEXT);
        ClickListRow(wizard, IDC_INIT_WORKINGMODES, 0);
        ClickItem(wizard, IDC_INIT_NEXT);
    });
    const auto expectGerman = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), "LANG_GERMAN");
        EXPECT_EQ(CurrentLanguageKey, "LANG_GERMAN");
        CMainFrame* pFrame = m_app->GetMorvexMainFrame();
        ASSERT_NE(pFrame, nullptr);
        ASSERT_NE(pFrame->GetFrameMenu(), nullptr);
        const std::vector<std::string> menus = MenuBarTexts(pFrame->GetFrameMenu()->GetSafeHmenu());
        ASSERT_FALSE(menus.empty());
        EXPECT_EQ(menus.front(), "&Datei");
        EXPECT_NE(std::find(menus.begin(), menus.end(), "&Hilfe"), menus.end());
        CString strTitle;
        strTitle.LoadString(IDS_INIT_DEFINE_LANGUAGE);
        EXPECT_EQ(strTitle, "Bitte wählen Sie die Standardsprache.");
        EXPECT_EQ(StatusBarTexts(pFrame), (std::vector<std::string>{"Bereit", "UF", "NUM", "RF"}));
    };
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
    EXPECT_EQ(InfoTexts(), "");
    expectGerman("after the wizard");

    ASSERT_NO_FATAL_FAILURE(StartAgain());
    EXPECT_EQ(m_driver.wizardsSeen, 1);
    EXPECT_EQ(InfoTexts(), "");
    expectGerman("at the next start");

    // And back: the frame made in German reads English.
    ASSERT_TRUE(g_pMOMVX_Languages->LoadLanguage(LanguageEnglishKey));
    EXPECT_EQ(StatusBarTexts(m_app->GetMorvexMainFrame()), (std::vector<std::string>{"Ready", "CAP", "NUM", "SCRL"}));
}

// A wizard left before its end (Esc in the language step) comes back at
// the next start; once finished, the start after goes straight on.
TEST_F(FirstStartWizardTest, AWizardLeftBeforeItsEndComesBackUntilItIsFinished)
{
    const auto restart = [&] {
        m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        ShutDown();
        ASSERT_EQ(::chdir(m_dir.c_str()), 0);
        m_app.emplace();
        AfxSetUiServices(&m_ui);
    };
    m_driver.Arm([](HWND wizard) {
        user::AdvanceMessageClock(CDlgMAI_Initialization::kMigrationDelay);
        Pump();
        g_pMPA_ParametersSet->SetParameter("Setup_IntroDialog", "0");
        ::PostMessage(wizard, WM_KEYDOWN, VK_ESCAPE, 0);
        Pump();
    });
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
    EXPECT_EQ(m_driver.wizardsSeen, 1);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("NewInstallation"), 1);

    restart();
    m_driver.Arm([](HWND wizard) {
        user::AdvanceMessageClock(CDlgMAI_Initialization::kMigrationDelay);
        Pump();
        ::PostMessage(wizard, WM_INITIALIZATION_NEXT, 0, 0);
        ::PostMessage(wizard, WM_INITIALIZATION_NEXT, 0, 0);
        Pump();
    });
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
    EXPECT_EQ(m_driver.wizardsSeen, 2);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("NewInstallation"), 0);

    restart();
    m_driver.Arm([](HWND wizard) { ::EndDialog(wizard, IDCANCEL); });
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
    Pump();
    EXPECT_EQ(m_driver.wizardsSeen, 2);
}

// The settings file is there once the program has started (the database
// passwords it opened with), a resized bar is in it as soon as the drag
// ends, and the next start, reading the file again, has the bar's sizes.
TEST_F(FirstStartWizardTest, TheSettingsFileIsWrittenAtStartAndOnAResizeAndTheNextStartReadsIt)
{
    const std::filesystem::path file = AfxRegistryGetFilePath().str();
    std::filesystem::remove(file);
    AfxRegistryReload();

    m_driver.Arm([](HWND wizard) {
        user::AdvanceMessageClock(CDlgMAI_Initialization::kMigrationDelay);
        Pump();
        g_pMPA_ParametersSet->SetParameter("Setup_IntroDialog", "0");
        ::PostMessage(wizard, WM_INITIALIZATION_NEXT, 0, 0);
        ::PostMessage(wizard, WM_INITIALIZATION_NEXT, 0, 0);
        Pump();
    });
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
    ASSERT_TRUE(std::filesystem::exists(file));
    for (const MorvexDatabaseKind kind : {MorvexDatabaseKind::Parameters, MorvexDatabaseKind::PersonalFile}) {
        const LPCTSTR lpszName = GetDatabasePasswordSettingName(kind);
        EXPECT_NE(ReadBytes(file).find(lpszName), std::string::npos) << lpszName;
    }

    CViewBar& bar = m_app->GetMorvexMainFrame()->GetMainTreeBar();
    // Docked in a row, the bar's length is the row's to share out; its
    // thickness is the rider's.
    const CSize horz = bar.m_szHorz + CSize(0, 70);
    const CSize vert = bar.m_szVert + CSize(90, 20);
    bar.m_szHorz = horz;
    bar.m_szVert = vert;
    // As at the end of the rider's drag: in the file before any exit.
    bar.OnTrackEnd();
    EXPECT_NE(ReadBytes(file).find("MainTreeBar-SCBar"), std::string::npos);

    m_app->m_pMainWnd->SendMessage(WM_CLOSE);
    ShutDown();
    AfxRegistryReload();
    ASSERT_EQ(::chdir(m_dir.c_str()), 0);
    m_app.emplace();
    AfxSetUiServices(&m_ui);
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts();
    CViewBar& again = m_app->GetMorvexMainFrame()->GetMainTreeBar();
    EXPECT_EQ(again.m_szHorz.cy, horz.cy);
    EXPECT_EQ(again.m_szVert, vert);
    // The passwords kept are those in use.
    EXPECT_EQ(AfxGetInstallationString(GetDatabasePasswordSettingName(MorvexDatabaseKind::Parameters), ""),
              GetDatabasePassword(MorvexDatabaseKind::Parameters));
}

}  // namespace
