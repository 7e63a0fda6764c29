// The model-B import from a USB stick: a stick is a folder tree made by the
// simulated bike's writers and mounted in a stand-in volume table; the
// riders come from their .zps records, their sessions are imported through
// the model-B communication into real personal files made from the staged
// template and indexed in the staged personals database.

#include "dialogs/transfer/CDlgDEV_TransferSessions_ZentrovaB.h"
#include "dialogs/transfer/CDlgDEV_TransferSessionsDetails_ZentrovaB.h"
#include "dialogs/transfer/CDlgDEV_TransferSessionsSource.h"
#include "dialogs/transfer/CDlgDEV_USBSticksList.h"

#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPE_PersonsSet.h"
#include "dialogs/messages/CDlgMAI_InfoModeless.h"
#include "model/FindDriveByVolumeLabel.h"
#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "res/resource.h"
#include "tests/dialogs/devices/SimulatedBikeFixture.h"
#include "tests/support/DaoQueryRows.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScriptedDialog.h"
#include "tools/bikesim/VolumeStandInSim.h"
#include "tools/bikesim/ZpsFile.h"
#include "tools/bikesim/ZseFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// The import dialog running the test's script once its persons are listed.
// The script waits by re-posting, not by pumping: the list is made in a
// progress window's loop, which a script pumping inside it would hold open.
class ImportDialog : public CDlgDEV_TransferSessions_ZentrovaB {
public:
    using CDlgDEV_TransferSessions_ZentrovaB::CDlgDEV_TransferSessions_ZentrovaB;
    // Run at most once. It works on the live dialog from inside its modal loop.
    std::function<void(ImportDialog&)> script;

protected:
    static constexpr UINT kRunScript = WM_APP + 0x3A7;
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CDlgDEV_TransferSessions_ZentrovaB::OnInitDialog();
        // Posted, not called, so that the script starts after OnInitDialog has returned and the
        // dialog's message loop is running.
        PostMessage(kRunScript);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRunScript)
            return CDlgDEV_TransferSessions_ZentrovaB::WindowProc(message, wParam, lParam);
        // With no rows yet the message goes to the end of the queue again and other messages get
        // their turn. The count of tries ends the wait: after 100000 the script runs with an empty
        // grid, and the row check in Run reports it instead of the test hanging.
        if (m_grid.GetNumberRows() == 0 && ++m_nTries < 100000) {
            PostMessage(kRunScript);
            return 0;
        }
        // The script is moved out and the member cleared before the call. The script pumps
        // messages itself, and a further run message handled meanwhile would then find nothing to
        // start.
        auto run = std::move(script);
        script = nullptr;
        if (run)
            run(*this);
        return 0;
    }

private:
    int m_nTries = 0;
};

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// A control that does not exist counts as disabled.
bool IsEnabled(CWnd& dialog, int nId)
{
    CWnd* pItem = dialog.GetDlgItem(nId);
    return pItem != nullptr && pItem->IsWindowEnabled();
}

// Sends the command a click would cause, so the handler has returned when Press does. The button
// window itself is not involved and its enabled state is not asked; tests that care about it use
// IsEnabled first.
void Press(CWnd& dialog, int nId)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0);
}

void Shot(CWnd& window, const std::string& name)
{
    // The screen is captured, not the window, so all pending painting including that of the child
    // controls is forced out first.
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((::testing::TempDir() + name).c_str()));
}

// A session file of the bike, recorded at the day and time its name tells.
std::vector<std::uint8_t> SessionFile(int nDay, int nHour)
{
    bikesim::ZseFileDescription file;
    // The month, minute and second are fixed: SessionFile(7, 9) is recorded on 7 March 2024 at
    // 09:05:04 and so belongs under the name 07032024_090504.zse.
    file.recorded = {2024, 3, nDay, nHour, 5, 4};
    bikesim::ZseSessionDescription session;
    session.fDuration = 2.0f;
    session.start = file.recorded;
    // 200 samples for the 2 seconds, their first value rising from 40 to 239. The first flag is
    // set at 10, 60, 110 and 160, the second at 35, 85, 135 and 185, so the two alternate and
    // never fall on the same sample.
    for (int k = 0; k < 200; ++k)
        session.samples.push_back(bikesim::MakeZseSample(40 + k, k % 50 == 10, k % 50 == 35, 0));
    file.sessions.push_back(session);
    return bikesim::MakeZseFile(file);
}

// Swaps process-wide state for the time of a test: the UI services, the current device type and
// the environment variable that points to the volume table. SetUp remembers what was there and
// TearDown puts it back, so later tests do not inherit it.
class ModelBImportTest : public SimulatedBikeDialogTest {
protected:
    void SetUp() override
    {
        SimulatedBikeDialogTest::SetUp();
        // A fatal failure in the base class only leaves the base method; without this check the
        // set-up would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        m_previousUi = &AfxGetUiServices();
        AfxSetUiServices(&m_ui);
        m_previousType = CurrentSubdeviceTypeKey;
        CurrentSubdeviceTypeKey = "SDE_ZENTROVA_B";
        // "1" is the value the source dialog stores for the USB stick.
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("TransferSessionsSource", "1"));
        m_stick = m_dir / "media" / "STICK";
        // The volume table has to exist before MakeStick, which mounts the stick in it, and the
        // variable has to be set before a dialog looks for volumes.
        m_volumes = std::make_unique<bikesim::VolumeStandIn>((m_dir / "system").string());
        ::setenv(VolumesSystemRootVariable, m_volumes->Root().c_str(), 1);
        MakeStick();
        // An unshown window from which the driver answers the modal dialogs a test opens.
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early, so the window and the previous
        // services are checked before they are used.
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        ::unsetenv(VolumesSystemRootVariable);
        CurrentSubdeviceTypeKey = m_previousType;
        if (m_previousUi != nullptr)
            AfxSetUiServices(m_previousUi);
        SimulatedBikeDialogTest::TearDown();
    }

    fs::path Persons() const { return m_stick / "ZENTROVA Morvex" / "Persons"; }
    // The user name is taken as it stands. Cutting the blanks is left to the code under test, so a
    // test passes "jan" here although the record says "jan   ".
    fs::path Sessions(const std::string& user) const { return m_stick / "ZENTROVA Morvex" / "SessionFiles" / user; }

    void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) const
    {
        // Missing folders are made on the way. An existing file is replaced, which a test uses to
        // spoil a session. The temporary stream closes at the end of the statement.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    // The file name and the user name are separate, so that evil.zps can carry a user name that no
    // file could have.
    void WritePerson(const std::string& fileName, const std::string& user, const std::string& last,
                     const std::string& first) const
    {
        bikesim::ZpsPerson person;
        person.strUserName = user;
        person.strLastName = last;
        person.strFirstName = first;
        person.strUniqueId = "ID-" + user;
        // Unlike the 181 and 72.6 typed into the basic-data dialog, so a person row shows whether
        // its values came from the record or from the dialog.
        person.fHeight = 172.6f;
        person.fWeight = 64.6f;
        Write(Persons() / fileName, bikesim::MakeZpsFile(person));
    }

    // anna: two dated sessions and one whose name is no date; "jan   " keeps
    // its blanks in the record, not in its folder; "empty" has no sessions;
    // broken.zps cannot be read; "../x" would lead out of the stick.
    void MakeStick()
    {
        WritePerson("anna.zps", "anna", "Berg", "Anna");
        WritePerson("jan.zps", "jan   ", "Dal", "Jan");
        WritePerson("empty.zps", "empty", "Leer", "Ole");
        WritePerson("evil.zps", "../x", "Evil", "Eve");
        // Three bytes, too short to be a record. The rider still gets a row, under the file's
        // name.
        Write(Persons() / "broken.zps", {1, 2, 3});
        // The name and the recorded time inside the file agree for the dated sessions. notes.zse
        // has valid contents, so what keeps it from being imported is its name.
        Write(Sessions("anna") / "07032024_090504.zse", SessionFile(7, 9));
        Write(Sessions("anna") / "08032024_100504.zse", SessionFile(8, 10));
        Write(Sessions("anna") / "notes.zse", SessionFile(9, 11));
        Write(Sessions("jan") / "09032024_110504.zse", SessionFile(9, 11));
        fs::create_directories(m_stick / "ZENTROVA Morvex" / "SessionFiles" / "x");
        // Mounted last, when the tree is complete.
        ASSERT_TRUE(m_volumes->Mount("STICK", m_stick.string()));
    }

    // The root with its closing slash, the form in which the stick list gives it and the import
    // dialog takes it.
    std::string Root() const { return m_stick.string() + "/"; }

    // The row of the person with the caption.
    static long RowOf(CDlgDEV_TransferSessions_ZentrovaB& d, const char* caption)
    {
        // The caption is compared whole, trailing blanks included: "jan   " is found, "jan" is
        // not. No match gives -1.
        for (long nRow = 0; nRow < d.m_grid.GetNumberRows(); ++nRow)
            if (CString(d.m_grid.QuickGetText(0, nRow)) == caption)
                return nRow;
        return -1;
    }
    static void Choose(CDlgDEV_TransferSessions_ZentrovaB& d, const char* caption)
    {
        // A failed assertion returns from Choose alone, and the calling script carries on. The row
        // is made current first, because SelectPerson takes the person from the grid's position.
        const long nRow = RowOf(d, caption);
        ASSERT_GE(nRow, 0) << caption;
        d.m_grid.GotoRow(nRow, FALSE, -1);
        d.SelectPerson();
        ASSERT_NE(d.GetCurrentPerson(), nullptr);
    }

    // The basic-data dialog the import opens, answered with the rider.
    void AnswerBasicData(const char* last, const char* first, const char* height, const char* weight)
    {
        // Has to be called before the action that opens the dialog, since that action does not
        // return until the dialog is closed. The outer lambda copies its captures because it runs
        // after this function has returned; the texts must live that long, as string literals do.
        m_driver.Arm("Personal data", [=](HWND hDialog) {
            const auto type = [&](int nId, const char* text) {
                ::SetFocus(::GetDlgItem(hDialog, nId));
                // Keys go to whichever control has the focus, so the focus is set first, and the
                // pump delivers the keys before the next field takes it over.
                CHeadlessDisplay::TypeText(text);
                Pump();
            };
            type(IDC_PFL_BD_LASTNAME, last);
            type(IDC_PFL_BD_FIRSTNAME, first);
            type(IDC_PFL_BD_HEIGHT, height);
            type(IDC_PFL_BD_WEIGHT, weight);
            ::SetFocus(::GetDlgItem(hDialog, IDOK));
            // Space presses the focused OK button, as a user without a mouse would do it.
            CHeadlessDisplay::PressKey(VK_SPACE);
            Pump();
        });
    }

    // Runs the import dialog on the stick with the script; its answer.
    INT_PTR Run(const std::function<void(CDlgDEV_TransferSessions_ZentrovaB&)>& script,
                std::vector<CString>* pFiles = nullptr)
    {
        // The script may be captured by reference, since dialog and script both live until DoModal
        // has returned.
        ImportDialog dialog(Root().c_str());
        dialog.script = [&](ImportDialog& d) {
            EXPECT_GT(d.m_grid.GetNumberRows(), 0);
            script(d);
            // A dialog the script left open closes as the user would.
            Press(d, IDOK);
        };
        const INT_PTR nAnswer = dialog.DoModal();
        // Read after the dialog has closed, so the list covers the whole run of the dialog.
        if (pFiles != nullptr)
            *pFiles = dialog.m_importedFiles;
        return nAnswer;
    }

    // Imports all of the rider's sessions and waits for the run to end.
    void ImportAll(CDlgDEV_TransferSessions_ZentrovaB& d, const char* caption)
    {
        // The order matters: the rider is chosen, the answer is armed, and then the button is
        // pressed, which opens the basic-data dialog at once.
        Choose(d, caption);
        AnswerBasicData("berg", "anna", "181", "72.6");
        Press(d, IDC_DEV_TSB_IMPORT_ALL);
        EXPECT_TRUE(m_driver.Ran());
        // The press returns with the session copies made but not yet imported; the import goes on
        // in steps while messages are handled. An empty list of copies marks the end of the run,
        // and the last pump clears what is still queued.
        testsupport::PumpUntil([&] { return d.m_copiedFiles.empty(); });
        Pump();
    }

    // The texts in the order they were shown. Tests compare the full list, so an extra message
    // fails them as much as a missing one.
    std::vector<CString> Infos() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }
    // The import works on copies of the .zse files placed in the personal files directory.
    // Whatever way a run ends, none should remain. The order of the names is that of the directory
    // and not sorted.
    std::vector<std::string> SessionCopiesLeft() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(PersonalFilesDirectory.GetString()))
            if (entry.path().extension() == ".zse")
                names.push_back(entry.path().filename().string());
        return names;
    }
    // The connection the persons set itself uses, so the tests see the database as the application
    // does.
    CDaoDatabase& Personals() const { return *g_pMPE_PersonsSet->m_pDatabase; }

    CRecordingUiServices m_ui;
    // Null until SetUp has replaced the services; TearDown takes that as the sign that there is
    // nothing to restore.
    CUiServices* m_previousUi = nullptr;
    CString m_previousType;
    fs::path m_stick;
    std::unique_ptr<bikesim::VolumeStandIn> m_volumes;
    testsupport::CModalDriver m_driver;
};

TEST_F(ModelBImportTest, TheStickListOffersEveryVolumeWithTheRidersFolder)
{
    // A fixed disk with the folder counts; a stick without it does not.
    const fs::path disk = m_dir / "media" / "disk";
    // This one has the Persons folder, the one below has just its parent. With the stick from
    // SetUp two of the three volumes qualify.
    fs::create_directories(disk / "ZENTROVA Morvex" / "Persons");
    const fs::path other = m_dir / "media" / "OTHER";
    fs::create_directories(other / "ZENTROVA Morvex");
    // Mounted without a label, so the list is expected to fall back on the last part of the path,
    // "disk".
    ASSERT_TRUE(m_volumes->Mount("", disk.string()));
    ASSERT_TRUE(m_volumes->Mount("OTHER", other.string()));

    using ListDialog = testsupport::CScriptedDialog<CDlgDEV_USBSticksList>;
    struct Case {
        const char* what;
        bool bDoubleClick;
    };
    for (const Case& c : {Case{"enter", false}, Case{"double click", true}}) {
        SCOPED_TRACE(c.what);
        ListDialog dialog;
        std::vector<CString> texts;
        dialog.script = [&](ListDialog& d) {
            // Copied out for the checks after the dialog has closed.
            texts = d.m_texts;
            ASSERT_EQ(d.m_grid.GetNumberRows(), 2);
            EXPECT_EQ(CString(d.m_grid.QuickGetText(0, 0)), texts[0]);
            Shot(d, "usb_sticks_list.png");
            if (c.bDoubleClick) {
                d.m_grid.GotoRow(1, FALSE, -1);
                // The arguments are column 0 and row 1, so the double click takes the disk, while
                // Enter takes the first row.
                d.m_grid.OnDClicked(0, 1, nullptr, nullptr, FALSE);
            } else {
                // The first stick is current; Enter on the grid takes it.
                EXPECT_EQ(d.m_grid.GetCurrentRow(), 0);
                d.m_grid.SetFocus();
                CHeadlessDisplay::PressKey(VK_RETURN);
            }
            Pump();
            // A choice that did not end the dialog fails instead of hanging.
            d.PostMessage(WM_COMMAND, IDCANCEL);
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], ("STICK (" + Root() + ")").c_str());
        EXPECT_EQ(texts[1], ("disk (" + disk.string() + "/)").c_str());
        EXPECT_EQ(dialog.m_strChosenRoot, c.bDoubleClick ? (disk.string() + "/").c_str() : Root().c_str());
    }
}

TEST_F(ModelBImportTest, TheSourceDialogWritesTheChosenSourceAndTheCheckBoxOnEachClick)
{
    using SourceDialog = testsupport::CScriptedDialog<CDlgDEV_TransferSessionsSource>;
    struct Case {
        const char* what;
        int nButton;
        INT_PTR nAnswer;
        const char* source;
    };
    // The sources are what each way out should leave in the parameter. The close box expects "0",
    // the value set before the dialog opens, which means nothing was written.
    const Case cases[] = {
        {"USB Stick", IDC_DEV_SOURCE_STICK, IDOK, "1"},
        {"Device", IDC_DEV_SOURCE_DEVICE, IDOK, "2"},
        {"close box", IDCANCEL, IDCANCEL, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("TransferSessionsSource", "0"));
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("TransferSessionsSource_ShowDialog", "1"));
        SourceDialog dialog;
        std::vector<CString> shows;
        // Starts as true, so the check after the dialog also fails if the script never ran.
        bool bVisible = true;
        dialog.script = [&](SourceDialog& d) {
            bVisible = d.GetDlgItem(IDC_DEV_SOURCE_SHOW)->IsWindowVisible() != FALSE;
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_DEV_SOURCE_SHOW), BST_CHECKED);
            Shot(d, "transfer_source.png");
            // The parameter is read after each click while the dialog is still open. From the
            // checked state the first click gives "0" and the second "1" again, so the value is
            // written at once and not on closing.
            for (int i = 0; i < 2; ++i) {
                d.GetDlgItem(IDC_DEV_SOURCE_SHOW)->SendMessage(BM_CLICK);
                shows.push_back(g_pMPA_ParametersSet->GetParameter("TransferSessionsSource_ShowDialog"));
            }
            // Closing by the system command goes the way of the title bar's close box and needs no
            // button with that ID.
            if (c.nButton == IDCANCEL)
                d.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
            else
                d.GetDlgItem(c.nButton)->SendMessage(BM_CLICK);
        };
        EXPECT_EQ(dialog.DoModal(), c.nAnswer);
        EXPECT_FALSE(bVisible);
        EXPECT_EQ(shows, (std::vector<CString>{"0", "1"}));
        EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("TransferSessionsSource"), c.source);
    }
}

TEST_F(ModelBImportTest, TheRidersComeFromTheirRecordsAfterTheUndefinedPerson)
{
    std::vector<std::string> rows;
    std::vector<std::string> names;
    EXPECT_EQ(Run([&](CDlgDEV_TransferSessions_ZentrovaB& d) {
                  for (long nRow = 0; nRow < d.m_grid.GetNumberRows(); ++nRow) {
                      rows.push_back(CString(d.m_grid.QuickGetText(0, nRow)).GetString());
                      names.push_back(CString(d.m_grid.QuickGetText(1, nRow)).GetString());
                  }
                  CString strCaption;
                  d.GetWindowText(strCaption);
                  EXPECT_EQ(strCaption, "Transfer sessions from USB Stick");
                  EXPECT_TRUE(IsEnabled(d, IDC_DEV_TSB_IMPORT_ALL));
                  Shot(d, "modelb_import_persons.png");
              }),
              IDOK);
    // After the undefined person the riders follow in the order of their file names, not of their
    // captions: "../x" stands between "empty" and "jan   " because its record is evil.zps. The
    // unreadable record shows its file name instead of a user name.
    EXPECT_EQ(rows, (std::vector<std::string>{"Undefined person", "anna", "broken.zps", "empty", "../x", "jan   "}));
    // The second column joins last and first name with a blank. With just one part the blank stays
    // at the end, and for the unreadable record nothing but the blank is left.
    EXPECT_EQ(names[0], "Unknown user ");
    EXPECT_EQ(names[1], "Berg Anna");
    EXPECT_EQ(names[2], " ");
}

TEST_F(ModelBImportTest, ImportAllMakesOnePersonalFilePerNewSessionAndASecondRunNone)
{
    std::vector<CString> files;
    EXPECT_EQ(Run([&](CDlgDEV_TransferSessions_ZentrovaB& d) { ImportAll(d, "anna"); }, &files), IDOK);
    EXPECT_EQ(Infos(), std::vector<CString>{"Sessions imported succesfully!"});
    // The rider's folder holds three files, but notes.zse is not imported.
    ASSERT_EQ(files.size(), 2u);
    for (const CString& file : files)
        EXPECT_TRUE(fs::exists(fs::path(PersonalFilesDirectory.GetString()) / file.GetString())) << file.GetString();
    // The names typed as "berg" and "anna" are in capitals here, and the rest is the session's
    // date and time. The list holds bare names, so the directory is put in front of them for the
    // check above.
    EXPECT_EQ(files[0], "ZENTROVAB_BERG_ANNA_07032024_090504.pdb");
    EXPECT_EQ(SessionCopiesLeft(), std::vector<std::string>{});
    // The person row: the medium's user name, the height cut, the weight rounded.
    const auto rows = DaoQueryRows(Personals(), "SELECT Username, Height, Weight FROM [PERSONS] WHERE "
                                                "Lastname = 'BERG' AND Firstname = 'ANNA'");
    EXPECT_EQ(rows, std::vector<std::string>{"anna|181|73.0"});
    // at(0) throws if the person was not stored, which ends the test here rather than with a
    // broken query below.
    const std::string id =
        DaoQueryRows(Personals(), "SELECT ID FROM [PERSONS] WHERE Lastname = 'BERG' AND Firstname = 'ANNA'").at(0);
    const std::string countFiles = "SELECT COUNT(*) FROM [FLs] WHERE PersonID = " + id;
    EXPECT_EQ(DaoQueryRows(Personals(), countFiles)[0], "2");

    // Cleared so that the second run is judged by its own message and files. The basic-data dialog
    // is still expected to open; it is the sessions that are found to be present already.
    m_ui.Clear();
    files.clear();
    EXPECT_EQ(Run([&](CDlgDEV_TransferSessions_ZentrovaB& d) {
                  ImportAll(d, "anna");
                  EXPECT_TRUE(d.m_importedFiles.empty());
              },
              &files),
              IDOK);
    EXPECT_EQ(Infos(), std::vector<CString>{"No new sessions for import!"});
    EXPECT_EQ(SessionCopiesLeft(), std::vector<std::string>{});
    EXPECT_EQ(DaoQueryRows(Personals(), countFiles)[0], "2");
}

TEST_F(ModelBImportTest, ASessionThatFailsIsSkippedAndTheSummarySaysSo)
{
    // Replaces the second session with three bytes, so its name is still a date and it is picked
    // for import, but reading it fails.
    Write(Sessions("anna") / "08032024_100504.zse", {0x5A, 0x45, 0x4E});
    std::vector<CString> files;
    EXPECT_EQ(Run([&](CDlgDEV_TransferSessions_ZentrovaB& d) { ImportAll(d, "anna"); }, &files), IDOK);
    EXPECT_EQ(files.size(), 1u);
    // The counts cover the two dated sessions; notes.zse appears neither as imported nor as
    // failed.
    EXPECT_EQ(Infos(), std::vector<CString>{"1 sessions imported, 1 sessions could not be imported!"});
    EXPECT_EQ(SessionCopiesLeft(), std::vector<std::string>{});
}

TEST_F(ModelBImportTest, EscInTheWaitBoxBreaksTheRunAndLeavesNoCopy)
{
    std::vector<CString> files;
    Run(
        [&](CDlgDEV_TransferSessions_ZentrovaB& d) {
            Choose(d, "anna");
            AnswerBasicData("berg", "anna", "181", "72.6");
            Press(d, IDC_DEV_TSB_IMPORT_ALL);
            // The copies are made and the wait box is up: Esc there (the
            // box's cancel) before the first import step.
            ASSERT_TRUE(d.m_pWaitBox->IsWindowVisible());
            // Two copies, one for each dated session. This shows that the run has begun but no
            // step has consumed a copy yet, so the break happens at a known point.
            EXPECT_EQ(SessionCopiesLeft().size(), 2u);
            d.m_pWaitBox->OnCancel();
            // The cancel takes effect while messages are handled: afterwards the box is hidden and
            // the list of copies is empty.
            Pump();
            EXPECT_FALSE(d.m_pWaitBox->IsWindowVisible());
            EXPECT_TRUE(d.m_copiedFiles.empty());
            Press(d, IDOK);
        },
        &files);
    EXPECT_EQ(Infos(), std::vector<CString>{"Transfer brooken!"});
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(SessionCopiesLeft(), std::vector<std::string>{});
}

TEST_F(ModelBImportTest, TheSessionsFolderIsTheUserNameWithoutBlanksAndOnlyAPlainName)
{
    Run([&](CDlgDEV_TransferSessions_ZentrovaB& d) {
        Choose(d, "jan   ");
        EXPECT_TRUE(d.CollectSessions());
        // The record's "jan   " has led to the folder "jan" with its single session, while the
        // grid keeps the caption with the blanks.
        ASSERT_EQ(d.GetCurrentPerson()->GetChildCount(), 1);
        EXPECT_EQ(d.GetCurrentPerson()->ChildAt(0)->GetName(), "09032024_110504.zse");
        EXPECT_EQ(CString(d.m_grid.QuickGetText(3, RowOf(d, "jan   "))), "Yes");

        Choose(d, "../x");
        // Refused because of the name, with a message, and without any session being attached to
        // the person.
        EXPECT_FALSE(d.CollectSessions());
        EXPECT_EQ(d.GetCurrentPerson()->GetChildCount(), 0);
        // This rider has no session folder at all. That gives FALSE as well but no message, which
        // is why a single text is expected at the end.
        Choose(d, "empty");
        EXPECT_FALSE(d.CollectSessions());
        Press(d, IDOK);
    });
    EXPECT_EQ(Infos(), std::vector<CString>{"The user name of ../x cannot name a folder: its sessions are not read."});
}

TEST_F(ModelBImportTest, TheDetailsListDatedSessionsImportTheMarkedAndDeleteAfterTheQuestion)
{
    using Details = testsupport::CScriptedDialog<CDlgDEV_TransferSessionsDetails_ZentrovaB>;
    std::vector<CString> files;
    EXPECT_EQ(Run(
                  [&](CDlgDEV_TransferSessions_ZentrovaB& d) {
                      Choose(d, "anna");
                      ASSERT_TRUE(d.CollectSessions());
                      CMOMVX_TransferPerson* pAnna = d.GetCurrentPerson();
                      // The person holds all three files, including notes.zse, while the details
                      // list below shows the two with a date in their names.
                      ASSERT_EQ(pAnna->GetChildCount(), 3);

                      // Delete: the marked file goes after the question.
                      {
                          // The details dialog works on the same person object as the import
                          // dialog, so a deletion made in it is seen by the caller.
                          Details details(pAnna, d.GetRoot(), &d);
                          details.script = [&](Details& s) {
                              ASSERT_EQ(s.m_grid.GetNumberRows(), 2);
                              EXPECT_EQ(CString(s.m_grid.QuickGetText(0, 0)), "07.03.2024 09:05:04");
                              // Nothing is marked yet, so there is nothing to import.
                              EXPECT_FALSE(IsEnabled(s, IDC_DEV_TSD_IMPORT));
                              s.m_grid.SelectWholeRow(1);
                              // The selection is made from code here, so the state of the buttons
                              // is brought up to date by an explicit call.
                              s.UpdateControls();
                              EXPECT_TRUE(IsEnabled(s, IDC_DEV_TSD_DELETE));
                              Shot(s, "modelb_session_details.png");
                              Press(s, IDC_DEV_TSD_DELETE);
                              EXPECT_EQ(s.m_grid.GetNumberRows(), 1);
                              Press(s, IDOK);
                          };
                          EXPECT_EQ(details.DoModal(), IDOK);
                          EXPECT_EQ(details.m_nImportRequested, 0);
                      }
                      // Row 1 was the session of 8 March. Its file is gone from the stick itself,
                      // and the person is left with two children: the session of 7 March and
                      // notes.zse.
                      EXPECT_FALSE(fs::exists(Sessions("anna") / "08032024_100504.zse"));
                      EXPECT_TRUE(fs::exists(Sessions("anna") / "notes.zse"));
                      ASSERT_EQ(pAnna->GetChildCount(), 2);

                      // Import: only the marked session.
                      Details details(pAnna, d.GetRoot(), &d);
                      details.script = [&](Details& s) {
                          s.m_grid.SelectWholeRow(0);
                          s.UpdateControls();
                          Press(s, IDC_DEV_TSD_IMPORT);
                      };
                      ASSERT_EQ(details.DoModal(), IDOK);
                      // The dialog just notes that an import was asked for and whether it covers
                      // all sessions. The import itself is started afterwards by the caller, and
                      // so the basic-data answer is armed after DoModal has returned.
                      EXPECT_EQ(details.m_nImportRequested, 1);
                      EXPECT_EQ(details.m_nAllSessions, 0);
                      AnswerBasicData("berg", "anna", "181", "72.6");
                      d.ImportPerson(details.m_nAllSessions != 0);
                      testsupport::PumpUntil([&] { return d.m_copiedFiles.empty(); });
                      Pump();
                  },
                  &files),
              IDOK);
    EXPECT_EQ(files.size(), 1u);
    const auto questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    // One question for the deletion and none for the import.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "Are you sure that you want to delete selected session?");
}

}  // namespace
