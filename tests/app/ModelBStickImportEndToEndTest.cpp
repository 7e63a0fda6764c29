// "Transfer data from logger..." in the real main frame with the program's
// own dialogs and a USB stick (a folder the test lays out and mounts in a
// stand-in volume table): the source dialog, the stick list, the riders of
// the stick, the person basic data and the import; a second later the
// finished dialog lists the new personal files, which pass their check.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"

#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CDatabaseFileChecks.h"
#include "db/CMorvexDatabaseFileChecks.h"
#include "dialogs/persons/CDlgPFL_BasicData.h"
#include "dialogs/transfer/CDlgDEV_TransferSessionsSource.h"
#include "dialogs/transfer/CDlgDEV_TransferSessions_ZentrovaB.h"
#include "dialogs/transfer/CDlgDEV_USBSticksList.h"
#include "dialogs/transfer/CDlgMAI_TransferZentrovaB_Finished.h"
#include "model/FindDriveByVolumeLabel.h"
#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "res/resource.h"
#include "tests/app/ModelBImportRoad.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tools/bikesim/VolumeStandInSim.h"
#include "tools/bikesim/ZpsFile.h"
#include "tools/bikesim/ZseFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using modelbroad::CWhenActive;
using modelbroad::SessionFile;
using modelbroad::Shot;
using modelbroad::Write;
namespace fs = std::filesystem;

// Fixture for the transfer from a stick. SetUp swaps several process-wide objects (UI services,
// shell dialogs, file checks, current subdevice) for the test's own and keeps the old ones in the
// m_previous members, and TearDown puts them back. Each dialog type on the road has its own driver
// window, and the script of one dialog arms the driver of the next.
class ModelBStickImportEndToEndTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        // An ASSERT that fails in the base SetUp only returns from that function, so the failure
        // is asked for here before m_dir and the globals are used.
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        m_previousUi = &AfxGetUiServices();
        AfxSetUiServices(&m_ui);
        m_pPrevious = CShellDialogs::Get();
        CShellDialogs::Set(&m_dialogs);
        m_previousChecks = GetDatabaseFileChecks();
        InstallDatabaseFileChecks();
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter("TransferSessionsSource_ShowDialog", "1"));
        // Both globals are read before SetCurrentSubdevice, which changes the type key along with
        // the id, as the ASSERT below confirms.
        m_previousSubdevice = CurrentSubdeviceId;
        m_previousSubdeviceType = CurrentSubdeviceTypeKey;
        SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId("SDE_ZENTROVA_B"), TRUE);
        ASSERT_EQ(CurrentSubdeviceTypeKey, "SDE_ZENTROVA_B");
        // The rider is tied together by name: anna.zps and the folder SessionFiles/anna both carry
        // the user name. The file names match the recording time inside: SessionFile(7) is
        // recorded on 7 March 2024 at 09:05:04, hence 07032024_090504.
        const fs::path stick = m_dir / "media" / "RIDERS";
        bikesim::ZpsPerson person;
        person.strUserName = "anna";
        person.strLastName = "Berg";
        person.strFirstName = "Anna";
        Write(stick / "ZENTROVA Morvex/Persons/anna.zps", bikesim::MakeZpsFile(person));
        Write(stick / "ZENTROVA Morvex/SessionFiles/anna/07032024_090504.zse", SessionFile(7));
        Write(stick / "ZENTROVA Morvex/SessionFiles/anna/08032024_090504.zse", SessionFile(8));
        m_volumes = std::make_unique<bikesim::VolumeStandIn>((m_dir / "system").string());
        ASSERT_TRUE(m_volumes->Mount("RIDERS", stick.string()));
        ::setenv(VolumesSystemRootVariable, m_volumes->Root().c_str(), 1);
        ASSERT_TRUE(MakeMainFrame());
        m_pFrame->ShowWindow(SW_SHOW);
        // Arm posts a message to the driver itself, so each driver needs a window before its first
        // use. Without WS_VISIBLE the windows stay hidden.
        for (CWnd* pDriver : std::initializer_list<CWnd*>{&m_source, &m_sticks, &m_import, &m_basicData, &m_finished})
            ASSERT_TRUE(pDriver->CreateEx(0, nullptr, "driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        Pump();
    }
    void TearDown() override
    {
        DestroyMainFrame();
        // TearDown also runs after a SetUp that gave up early, when some drivers may have no
        // window yet.
        for (CWnd* pDriver : std::initializer_list<CWnd*>{&m_source, &m_sticks, &m_import, &m_basicData, &m_finished})
            if (pDriver->GetSafeHwnd() != nullptr)
                pDriver->DestroyWindow();
        ::unsetenv(VolumesSystemRootVariable);
        CurrentSubdeviceId = m_previousSubdevice;
        CurrentSubdeviceTypeKey = m_previousSubdeviceType;
        SetDatabaseFileChecks(m_previousChecks);
        CShellDialogs::Set(m_pPrevious);
        // Null means SetUp returned before it replaced the services.
        if (m_previousUi != nullptr)
            AfxSetUiServices(m_previousUi);
        MainFrameTest::TearDown();
    }

    // The import dialog's script, once its riders are listed.
    void ImportRider(CDlgDEV_TransferSessions_ZentrovaB& d)
    {
        Shot(d, "modelb_stick_import_e2e.png");
        // Row 0 is the entry for the undefined person, so the only rider of the stick stands in
        // row 1.
        EXPECT_EQ(CString(d.m_grid.QuickGetText(0, 0)), "Undefined person");
        EXPECT_EQ(CString(d.m_grid.QuickGetText(0, 1)), "anna");
        // The rider's row with the mouse, then "Import all sessions...".
        d.m_grid.GotoRow(1, FALSE, -1);
        // Armed before the click: SendMessage comes back only when the click is handled, and the
        // person dialog opens and closes within that time.
        m_basicData.Arm([](CDlgPFL_BasicData& b) {
            // Typed keys go to the window with the focus. Pump lets them arrive before the next
            // call moves the focus to another field.
            const auto type = [&](int nId, const char* text) {
                ::SetFocus(::GetDlgItem(b.m_hWnd, nId));
                CHeadlessDisplay::TypeText(text);
                Pump();
            };
            type(IDC_PFL_BD_LASTNAME, "berg");
            type(IDC_PFL_BD_FIRSTNAME, "anna");
            type(IDC_PFL_BD_HEIGHT, "170");
            type(IDC_PFL_BD_WEIGHT, "61");
            // Ends the person dialog, and the import goes on inside the click sent below.
            b.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        d.GetDlgItem(IDC_DEV_TSB_IMPORT_ALL)->SendMessage(BM_CLICK);
    }

    CMorvexShellDialogs m_dialogs;
    CShellDialogs* m_pPrevious = nullptr;
    CDatabaseFileChecks* m_previousChecks = nullptr;
    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    // Built in SetUp, since its root lies under m_dir.
    std::unique_ptr<bikesim::VolumeStandIn> m_volumes;
    int m_previousSubdevice = -1;
    CString m_previousSubdeviceType;
    CWhenActive<CDlgDEV_TransferSessionsSource> m_source;
    CWhenActive<CDlgDEV_USBSticksList> m_sticks;
    CWhenActive<CDlgDEV_TransferSessions_ZentrovaB> m_import;
    CWhenActive<CDlgPFL_BasicData> m_basicData;
    CWhenActive<CDlgMAI_TransferZentrovaB_Finished> m_finished;
};

TEST_F(ModelBStickImportEndToEndTest, TheRidersSessionsComeFromTheStickIntoPersonalFilesThatPassTheirCheck)
{
    // The scripts nest in the order of the dialogs: source, stick list, import, basic data. Each
    // arms its successor before the action that opens it, because the command below blocks until
    // the whole chain is over.
    m_source.Arm([this](CDlgDEV_TransferSessionsSource& d) {
        Shot(d, "modelb_source_e2e.png");
        m_sticks.Arm([this](CDlgDEV_USBSticksList& s) {
            Shot(s, "modelb_sticks_e2e.png");
            // One volume is mounted, so one stick is listed.
            EXPECT_EQ(s.m_texts.size(), 1u);
            // The dialog may be active before its riders are read. Two rows mean the undefined
            // person and anna are both there.
            m_import.Arm([this](CDlgDEV_TransferSessions_ZentrovaB& i) { ImportRider(i); },
                         [](CDlgDEV_TransferSessions_ZentrovaB& i) { return i.m_grid.GetNumberRows() >= 2; });
            // The key press goes to the focused window, so the grid must have the focus first.
            s.m_grid.SetFocus();
            CHeadlessDisplay::PressKey(VK_RETURN);
        });
        d.GetDlgItem(IDC_DEV_SOURCE_STICK)->SendMessage(BM_CLICK);
    });
    // Runs all the dialogs in its own loops; the counts below are final once it returns.
    m_pFrame->SendMessage(WM_COMMAND, ID_TRANSFER_DATA);
    EXPECT_EQ(m_source.runs, 1);
    EXPECT_EQ(m_sticks.runs, 1);
    EXPECT_EQ(m_import.runs, 1);
    EXPECT_EQ(m_basicData.runs, 1);
    // The whole list is compared, so an additional message fails the test as well as a missing
    // one.
    std::vector<CString> infos;
    for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
        infos.push_back(call.text);
    EXPECT_EQ(infos, std::vector<CString>{"Sessions imported succesfully!"});
    // One personal file for each of the two sessions on the stick.
    ASSERT_EQ(m_pFrame->m_transferredFiles.GetSize(), 2);

    // A second later the finished dialog lists the new files.
    std::vector<CString> listed;
    // The script fills the local list by reference, which holds because it runs in the Advance and
    // Pump calls below, while the test body is still active.
    m_finished.Arm([&](CDlgMAI_TransferZentrovaB_Finished& f) {
        for (long nRow = 0; nRow < f.m_grid.GetNumberRows(); ++nRow)
            listed.push_back(f.m_grid.QuickGetText(0, nRow));
        Shot(f, "modelb_finished_e2e.png");
        f.GetDlgItem(IDC_MAI_TF_CLOSE)->SendMessage(BM_CLICK);
    });
    // Steps the message clock by 1000 ms instead of waiting, and Pump then handles what has come
    // due.
    Advance(1000);
    Pump();
    EXPECT_EQ(m_finished.runs, 1);
    ASSERT_EQ(listed.size(), 2u);
    for (const CString& name : listed) {
        // The grid gives bare file names. They are appended without a separator, so the directory
        // has to end in one.
        const CString path = PersonalFilesDirectory + name;
        EXPECT_TRUE(fs::exists(path.GetString())) << path.GetString();
        CDatabaseFileChecks* pChecks = GetDatabaseFileChecks();
        ASSERT_NE(pChecks, nullptr);
        // A result other than 0 means the file passed.
        EXPECT_NE(pChecks->CheckPersonalFile(path, FALSE, FALSE), 0) << path.GetString();
    }
    // No copy of a session file is left among the personal files.
    for (const auto& entry : fs::directory_iterator(PersonalFilesDirectory.GetString()))
        EXPECT_NE(entry.path().extension(), ".zse") << entry.path();
}

}  // namespace
