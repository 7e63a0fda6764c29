// Finding personal files in the started main frame: command 2752 opens the
// find dialog over the personals database; the user picks a letter, a
// person and two of the person's files with the mouse and presses "Call";
// the main frame opens exactly those two files.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"
#include "dialogs/files/CMorvexFilePropertiesDialogs.h"
#include "dialogs/find/CDlgMAI_FindFile.h"
#include "session/FileProperties.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/db/IndexedFileMakers.h"
#include "tests/support/ModalDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using apptest::Pump;

// A click a second after the last, so that two never make a double click.
void ClickAt(POINT p, bool bControl = false)
{
    user::AdvanceMessageClock(1000);
    if (bControl)
        user::InjectKey(VK_CONTROL, true);
    CHeadlessDisplay::ClickAt(p);
    if (bControl)
        user::InjectKey(VK_CONTROL, false);
    Pump();
}

POINT CellCentre(CMorvexUCGrid& grid, int col, long row)
{
    CRect r;
    EXPECT_TRUE(grid.GetCellRect(col, row, &r));
    POINT p = r.CenterPoint();
    ::ClientToScreen(grid.m_hWnd, &p);
    return p;
}

class FindPersonalFilesEndToEndTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SetParameter("Morvex_CurrentSubdevice", "3");
        // Two riders with files of their own, indexed before the start.
        CDaoDatabase personals;
        personals.Open(CString((m_dir / "MorvexPersonals.mvb").string().c_str()), FALSE, FALSE,
                       MakeDatabaseConnect(MorvexDatabaseKind::Personals));
        personals.Execute("INSERT INTO [PERSONS] (ID, Lastname, Firstname, Sex) VALUES (1, 'Kern', 'Ida', 'Female')");
        personals.Execute("INSERT INTO [PERSONS] (ID, Lastname, Firstname, Sex) VALUES (2, 'Lutz', 'Ben', 'Male')");
        const struct {
            const char* name;
            int person, year;
        } files[] = {{"kern1.pdb", 1, 2019}, {"kern2.pdb", 1, 2020}, {"kern3.pdb", 1, 2021}, {"lutz1.pdb", 2, 2020}};
        for (const auto& f : files) {
            testsupport::MakeIndexablePersonalFile(m_dir, std::string("PersonalFiles/") + f.name,
                                                   f.person == 1 ? "Kern" : "Lutz", f.person == 1 ? "Ida" : "Ben");
            personals.Execute("INSERT INTO [FLs] (PersonID, FileType, Date, SubDeviceType, [Group], FileName) "
                              "VALUES (?1, 'FILETYPE_PFL', ?2, 'SDE_ZENTROVA', 1, ?3)",
                              {COleVariant(static_cast<LONG>(f.person)),
                               COleVariant(COleDateTime(f.year, 5, 1, 10, 30, 0)), COleVariant(f.name)});
        }
        personals.Close();
        CShellDialogs::Set(&m_dialogs);
        ASSERT_TRUE(m_app->InitInstance());
        m_pFrame = m_app->GetMorvexMainFrame();
        ASSERT_NE(m_pFrame, nullptr);
    }

    apptest::CProgramShellDialogs m_dialogs;
    CMainFrame* m_pFrame = nullptr;
};

TEST_F(FindPersonalFilesEndToEndTest, TheTwoFilesPickedWithTheMouseAreOpened)
{
    const std::string shots = ::testing::TempDir();
    m_driver.Arm(" FIND PERSON RECORD(S)", [&](HWND hDialog) {
        auto* pDialog = dynamic_cast<CDlgMAI_FindFile*>(CWnd::FromHandlePermanent(hDialog));
        ASSERT_NE(pDialog, nullptr);
        CDlgMAI_FindFileName& page = pDialog->m_namePage;
        const auto clickTab = [](CTabCtrl& strip, int item) {
            CRect r;
            ASSERT_TRUE(strip.GetItemRect(item, &r));
            POINT at = r.CenterPoint();
            ::ClientToScreen(strip.m_hWnd, &at);
            ClickAt(at);
        };
        // The date page lists every file, then back to the names.
        clickTab(pDialog->m_tab, 1);
        ClickAt(CellCentre(pDialog->m_datePage.m_grid, 0, -1));
        RECT all{};
        ::GetWindowRect(::GetDlgItem(pDialog->m_datePage.m_hWnd, IDC_MAI_FFD_ALL), &all);
        ClickAt(POINT{(all.left + all.right) / 2, (all.top + all.bottom) / 2});
        EXPECT_EQ(pDialog->m_datePage.m_grid.GetNumberRows(), 4);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((shots + "find_end_to_end_date.png").c_str()));
        clickTab(pDialog->m_tab, 0);
        // The letter "K", then Kern.
        clickTab(page.m_letters, 'K' - 'A' + 1);
        ASSERT_EQ(page.m_personsGrid.GetNumberRows(), 1);
        ClickAt(CellCentre(page.m_personsGrid, 0, 0));
        ASSERT_EQ(page.m_filesGrid.GetNumberRows(), 3);
        // The newest and the oldest.
        ClickAt(CellCentre(page.m_filesGrid, 0, 0));
        ClickAt(CellCentre(page.m_filesGrid, 0, 2), true);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((shots + "find_end_to_end_name.png").c_str()));
        RECT call{};
        ::GetWindowRect(::GetDlgItem(hDialog, IDC_MAI_FF_CALL), &call);
        ClickAt(POINT{(call.left + call.right) / 2, (call.top + call.bottom) / 2});
    });
    m_pFrame->SendMessage(WM_COMMAND, ID_PFL_OPEN_DATABASE, 0);
    EXPECT_TRUE(m_driver.Ran());
    Pump();
    std::vector<CString> open = m_pFrame->GetOpenFilePaths();
    std::vector<std::string> names;
    for (const CString& path : open)
        names.push_back(std::filesystem::path(path.GetString()).filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kern1.pdb", "kern3.pdb"}));
}

// Picks the item at pos of the pop-up the menu loop shows now; its
// greyed items, by position, go to pGreyed.
void PickPopupItem(UINT pos, std::vector<UINT>* pGreyed = nullptr)
{
    const HWND popup = user::GetPopupMenuWindow(0);
    ASSERT_NE(popup, nullptr);
    const auto hMenu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
    ASSERT_NE(hMenu, nullptr);
    if (pGreyed != nullptr)
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
            if ((::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0)
                pGreyed->push_back(static_cast<UINT>(i));
    RECT item{};
    ASSERT_TRUE(user::GetPopupMenuItemRect(hMenu, pos, &item));
    // The dialog owns the frame's owner-drawn menu: unmeasured, its items
    // made a narrow blank pop-up.
    EXPECT_GT(item.right - item.left, 60) << "the item is as wide as its text";
    user::AdvanceMessageClock(1000);
    CHeadlessDisplay::ClickAt(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

// Runs a function from inside a menu loop once it shows a pop-up; bounded,
// so a pop-up that never comes fails.
class CPopupDriver : public CWnd {
public:
    static constexpr UINT kTry = WM_APP + 0x3A5;
    void Arm(std::function<void()> fn)
    {
        m_fn = std::move(fn);
        m_tries = 0;
        PostMessage(kTry);
    }
    bool Ran() const { return !m_fn; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kTry)
            return CWnd::WindowProc(message, wParam, lParam);
        if (!m_fn)
            return 0;
        if (user::GetPopupMenuWindow(0) == nullptr) {
            if (++m_tries < 200)
                PostMessage(kTry);
            else
                ADD_FAILURE() << "no pop-up came up";
            return 0;
        }
        auto fn = std::move(m_fn);
        m_fn = nullptr;
        fn();
        return 0;
    }

private:
    std::function<void()> m_fn;
    int m_tries = 0;
};

TEST_F(FindPersonalFilesEndToEndTest, TheMenuPopUpRunsItsCommandsOnTheSelectedFiles)
{
    const std::string shots = ::testing::TempDir();
    const char* const kFind = " FIND PERSON RECORD(S)";
    std::vector<UINT> greyed;
    CPopupDriver popups;
    ASSERT_TRUE(popups.CreateEx(0, nullptr, "Popups", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    m_driver.Arm(kFind, [&](HWND hDialog) {
        auto* pDialog = dynamic_cast<CDlgMAI_FindFile*>(CWnd::FromHandlePermanent(hDialog));
        ASSERT_NE(pDialog, nullptr);
        CDlgMAI_FindFileName& page = pDialog->m_namePage;
        ClickAt(CellCentre(page.m_personsGrid, 0, 0));
        ASSERT_EQ(page.m_filesGrid.GetNumberRows(), 3);
        // Two files, then "Menu": editing one file is greyed, "Call" opens both.
        ClickAt(CellCentre(page.m_filesGrid, 0, 0));
        ClickAt(CellCentre(page.m_filesGrid, 0, 2), true);
        popups.Arm([&] {
            EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((shots + "find_menu_popup.png").c_str()));
            PickPopupItem(1, &greyed);
        });
        ::SendMessage(::GetDlgItem(hDialog, IDC_MAI_FF_MENU), BM_CLICK, 0, 0);
    });
    m_pFrame->SendMessage(WM_COMMAND, ID_PFL_OPEN_DATABASE, 0);
    EXPECT_TRUE(m_driver.Ran());
    Pump();
    EXPECT_TRUE(popups.Ran());
    popups.DestroyWindow();
    EXPECT_EQ(greyed, (std::vector<UINT>{2}));
    std::vector<std::string> names;
    for (const CString& path : m_pFrame->GetOpenFilePaths())
        names.push_back(std::filesystem::path(path.GetString()).filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kern1.pdb", "kern3.pdb"}));
}

// A right press on a grid row, as the mouse gives it: the grid tracks its
// pop-up at once, so the pop-up driver acts from inside the menu loop.
void RightPress(CMorvexUCGrid& grid, int col, long row)
{
    CRect r;
    ASSERT_TRUE(grid.GetCellRect(col, row, &r));
    const POINT at = r.CenterPoint();
    POINT screen = at;
    ::ClientToScreen(grid.m_hWnd, &screen);
    ::SetCursorPos(screen.x, screen.y);
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// The grids' pop-ups are the find dialog's: their commands reach it, and
// they are greyed by what its pages have selected, not by the main frame
// that owns the dialog.
TEST_F(FindPersonalFilesEndToEndTest, TheGridsPopUpsRunTheirCommandsOnTheDialog)
{
    const std::string shots = ::testing::TempDir();
    CPopupDriver popups;
    ASSERT_TRUE(popups.CreateEx(0, nullptr, "Popups", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The file editor's dialogs, which the program installs at start-up.
    CMorvexFilePropertiesDialogs fileDialogs;
    CFilePropertiesDialogs* pPreviousFileDialogs = CFilePropertiesDialogs::Set(&fileDialogs);
    testsupport::CModalDriver properties;
    ASSERT_TRUE(properties.CreateEx(0, nullptr, "Properties", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    std::vector<UINT> greyed;
    const auto questions = [&] {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox))
            texts.push_back(call.text);
        m_ui.calls.clear();
        return texts;
    };
    m_driver.Arm(" FIND PERSON RECORD(S)", [&](HWND hDialog) {
        auto* pDialog = dynamic_cast<CDlgMAI_FindFile*>(CWnd::FromHandlePermanent(hDialog));
        ASSERT_NE(pDialog, nullptr);
        CDlgMAI_FindFileName& page = pDialog->m_namePage;
        ClickAt(CellCentre(page.m_personsGrid, 0, 0));
        ASSERT_EQ(page.m_filesGrid.GetNumberRows(), 3);

        // The persons' pop-up: "Delete Person" asks, and "No" keeps her.
        m_ui.calls.clear();
        m_ui.questionAnswers = {QuestionAnswer::No};
        popups.Arm([&] { PickPopupItem(0, &greyed); });
        RightPress(page.m_personsGrid, 0, 0);
        Pump();
        EXPECT_TRUE(popups.Ran());
        EXPECT_EQ(greyed, std::vector<UINT>{});
        EXPECT_EQ(questions().size(), 1u) << "the dialog asked before deleting";
        EXPECT_EQ(page.m_personsGrid.GetNumberRows(), 2);

        // The files' pop-up on one file: every command offered; "Edit
        // Personal file..." opens the file's editor, which closes again.
        ClickAt(CellCentre(page.m_filesGrid, 0, 1));
        greyed.clear();
        popups.Arm([&] {
            EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((shots + "find_files_popup.png").c_str()));
            PickPopupItem(1, &greyed);
        });
        RightPress(page.m_filesGrid, 0, 1);
        EXPECT_TRUE(popups.Ran());
        EXPECT_EQ(greyed, std::vector<UINT>{});
        // The command comes once the menu has closed; the editor it opens
        // is driven from its own loop.
        properties.Arm("Edit personal file", [&](HWND hProperties) {
            EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((shots + "find_edit_from_popup.png").c_str()));
            ::SendMessage(::GetDlgItem(hProperties, IDCANCEL), BM_CLICK, 0, 0);
        });
        Pump();
        EXPECT_TRUE(properties.Ran());
        // The editor was the find dialog's: the find dialog is in front
        // again and the frame behind it still shut.
        EXPECT_EQ(::GetActiveWindow(), hDialog);
        EXPECT_FALSE(m_pFrame->IsWindowEnabled());

        // The date page's pop-up: deleting asks, "No" keeps the files.
        ClickAt([&] {
            CRect r;
            EXPECT_TRUE(pDialog->m_tab.GetItemRect(1, &r));
            POINT at = r.CenterPoint();
            ::ClientToScreen(pDialog->m_tab.m_hWnd, &at);
            return at;
        }());
        CDlgMAI_FindFileDate& datePage = pDialog->m_datePage;
        ASSERT_EQ(pDialog->GetCurrentPage(), &datePage);
        RECT all{};
        ::GetWindowRect(::GetDlgItem(datePage.m_hWnd, IDC_MAI_FFD_ALL), &all);
        ClickAt(POINT{(all.left + all.right) / 2, (all.top + all.bottom) / 2});
        ASSERT_EQ(datePage.m_grid.GetNumberRows(), 4);
        ClickAt(CellCentre(datePage.m_grid, 0, 0));
        m_ui.questionAnswers = {QuestionAnswer::No};
        popups.Arm([&] { PickPopupItem(2); });
        RightPress(datePage.m_grid, 0, 0);
        Pump();
        EXPECT_TRUE(popups.Ran());
        EXPECT_EQ(questions().size(), 1u);
        EXPECT_EQ(datePage.m_grid.GetNumberRows(), 4);

        // "Call Personal file(s)" from the pop-up ends the dialog with the file.
        popups.Arm([&] { PickPopupItem(0); });
        RightPress(datePage.m_grid, 0, 0);
        Pump();
        EXPECT_TRUE(popups.Ran());
    });
    m_pFrame->SendMessage(WM_COMMAND, ID_PFL_OPEN_DATABASE, 0);
    EXPECT_TRUE(m_driver.Ran());
    Pump();
    popups.DestroyWindow();
    properties.DestroyWindow();
    CFilePropertiesDialogs::Set(pPreviousFileDialogs);
    EXPECT_EQ(m_pFrame->GetOpenFilePaths().size(), 1u);
}

}  // namespace
