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

class ModelBStickImportEndToEndTest : public modelbroad::ModelBRoadTest {
protected:
    void SetUp() override
    {
        ModelBRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        const fs::path stick = m_dir / "media" / "RIDERS";
        bikesim::ZpsPerson person;
        person.strUserName = "anna";
        person.strLastName = "Berg";
        person.strFirstName = "Anna";
        Write(stick / "ZENTROVA Morvex/Persons/anna.zps", bikesim::MakeZpsFile(person));
        Write(stick / "ZENTROVA Morvex/SessionFiles/anna/07032024_090504.zse", SessionFile(7));
        Write(stick / "ZENTROVA Morvex/SessionFiles/anna/08032024_090504.zse", SessionFile(8));
        ASSERT_TRUE(m_volumes->Mount("RIDERS", stick.string()));
        ASSERT_TRUE(OpenFrame({&m_source, &m_sticks, &m_import, &m_basicData, &m_finished}));
    }

    // The import dialog's script, once its riders are listed.
    void ImportRider(CDlgDEV_TransferSessions_ZentrovaB& d)
    {
        Shot(d, "modelb_stick_import_e2e.png");
        EXPECT_EQ(CString(d.m_grid.QuickGetText(0, 0)), "Undefined person");
        EXPECT_EQ(CString(d.m_grid.QuickGetText(0, 1)), "anna");
        // The rider's row with the mouse, then "Import all sessions...".
        d.m_grid.GotoRow(1, FALSE, -1);
        m_basicData.Arm(modelbroad::EnterRider);
        d.GetDlgItem(IDC_DEV_TSB_IMPORT_ALL)->SendMessage(BM_CLICK);
    }

    CWhenActive<CDlgDEV_TransferSessionsSource> m_source;
    CWhenActive<CDlgDEV_USBSticksList> m_sticks;
    CWhenActive<CDlgDEV_TransferSessions_ZentrovaB> m_import;
    CWhenActive<CDlgPFL_BasicData> m_basicData;
    CWhenActive<CDlgMAI_TransferZentrovaB_Finished> m_finished;
};

TEST_F(ModelBStickImportEndToEndTest, TheRidersSessionsComeFromTheStickIntoPersonalFilesThatPassTheirCheck)
{
    m_source.Arm([this](CDlgDEV_TransferSessionsSource& d) {
        Shot(d, "modelb_source_e2e.png");
        m_sticks.Arm([this](CDlgDEV_USBSticksList& s) {
            Shot(s, "modelb_sticks_e2e.png");
            EXPECT_EQ(s.m_texts.size(), 1u);
            m_import.Arm([this](CDlgDEV_TransferSessions_ZentrovaB& i) { ImportRider(i); },
                         [](CDlgDEV_TransferSessions_ZentrovaB& i) { return i.m_grid.GetNumberRows() >= 2; });
            s.m_grid.SetFocus();
            CHeadlessDisplay::PressKey(VK_RETURN);
        });
        d.GetDlgItem(IDC_DEV_SOURCE_STICK)->SendMessage(BM_CLICK);
    });
    m_pFrame->SendMessage(WM_COMMAND, ID_TRANSFER_DATA);
    EXPECT_EQ(m_source.runs, 1);
    EXPECT_EQ(m_sticks.runs, 1);
    EXPECT_EQ(m_import.runs, 1);
    EXPECT_EQ(m_basicData.runs, 1);
    EXPECT_EQ(Infos(), std::vector<CString>{"Sessions imported succesfully!"});
    ASSERT_EQ(m_pFrame->m_transferredFiles.GetSize(), 2);

    // A second later the finished dialog lists the new files.
    modelbroad::ExpectFinishedFiles(m_finished, 2, "modelb_finished_e2e.png", [] {
        Advance(1000);
        Pump();
    });
}

}  // namespace
