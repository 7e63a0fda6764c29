// Sending transferred files to the web service from the started main frame:
// after a model-B import the transfer-finished dialog lists the files, the
// user presses "Send...", types the account into the TrainingPeaks dialog
// and sends; the loopback service gets one request per document.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"
#include "db/CMOTables.h"
#include "dialogs/find/CDlgMAI_FindFile.h"
#include "dialogs/transfer/CDlgMAI_TrainingPeaks.h"
#include "dialogs/transfer/CTrainingPeaks.h"
#include "model/MorvexGlobals.h"
#include "platform/base/ExternalOpener.h"
#include "platform/base/InstallationSettings.h"
#include "platform/base/PathHelpers.h"
#include "platform/display/CHeadlessDisplay.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/LoopbackSoapServer.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedRideHour.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using apptest::Pump;

// Presses a control at the centre of its rectangle on the screen, as a mouse would, and pumps so
// that the press has taken effect when the caller goes on.
void ClickButton(HWND hDialog, int nId)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(hDialog, nId), &r);
    CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
}

// The program runs with its real dialogs and its real runner, but its service settings point at a
// loopback server held by the fixture. SetUp installs these before InitInstance, and the tests
// then drive the main frame by messages.
class TrainingPeaksEndToEndTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SetParameter("Morvex_CurrentSubdevice", "3");
        CShellDialogs::Set(&m_dialogs);
        // As the program's start-up installs it.
        m_previousRunner = CTrainingPeaksRunner::Set(&m_runner);
        // The server is a member, so its host and certificate file are known before the program
        // starts.
        AfxSetInstallationString(CTrainingPeaks::ServiceHostSetting, m_server.Host().c_str());
        AfxSetInstallationString("TrainingPeaks_ServiceCertificates", m_server.CaFile().c_str());
        // The export folder is opened by a stand-in of the desktop's opener.
        SetWebPageOpener("true");
        ASSERT_TRUE(m_app->InitInstance());
        m_pFrame = m_app->GetMorvexMainFrame();
        ASSERT_NE(m_pFrame, nullptr);
    }
    void TearDown() override
    {
        AfxSetInstallationString(CTrainingPeaks::ServiceHostSetting, nullptr);
        AfxSetInstallationString("TrainingPeaks_ServiceCertificates", nullptr);
        SetWebPageOpener(nullptr);
        StartedAppTest::TearDown();
        // m_runner dies with the fixture, so the runner that was installed before goes back in its
        // place, after the base class has taken the program down.
        CTrainingPeaksRunner::Set(m_previousRunner);
    }

    apptest::CProgramShellDialogs m_dialogs;
    CTrainingPeaksDialogRunner m_runner;
    CTrainingPeaksRunner* m_previousRunner = nullptr;
    testsupport::CLoopbackSoapServer m_server;
    CMainFrame* m_pFrame = nullptr;
};

TEST_F(TrainingPeaksEndToEndTest, SendFromTheTransferFinishedDialogReachesTheService)
{
    const CString path = testsupport::RecordCalibratedRide("sent.pdb", 10, {{"Second half", 1000, 2000}});
    // Only the ride recorded here may be in the list, or the number of requests checked below
    // would not hold.
    m_pFrame->m_transferredFiles.RemoveAll();
    // As the import lists them: names in the personal files' folder.
    m_pFrame->m_transferredFiles.Add(AfxPathFileName(path));
    const std::string shots = ::testing::TempDir();
    // Armed before WM_TRANSFER_FINISHED is sent: the dialog runs its own loop inside that
    // SendMessage, so the user's part must be ready beforehand.
    m_driver.Arm(" TRANSFER FINISHED", [&](HWND hFinished) {
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hFinished, IDC_MAI_TF_SEND)));
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((shots + "trainingpeaks_finished.png").c_str()));
        // The press only asks this dialog to end. The next one opens after this callback has
        // returned, so arming for it after the click is still in time.
        ClickButton(hFinished, IDC_MAI_TF_SEND);
        // Opened by the main frame once this dialog has ended.
        m_driver.Arm(" SEND DATA TO TRAININGPEAKS WEBSITE", [&](HWND hDialog) {
            CWnd* pDialog = CWnd::FromHandle(hDialog);
            pDialog->SetDlgItemText(IDC_MAI_TP_USERNAME, "rider");
            pDialog->SetDlgItemText(IDC_MAI_TP_PASSWORD, "s3cret");
            CString strTyped;
            pDialog->GetDlgItemText(IDC_MAI_TP_USERNAME, strTyped);
            EXPECT_EQ(std::string(strTyped), "rider");
            Pump();
            EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((shots + "trainingpeaks_dialog.png").c_str()));
            ClickButton(hDialog, IDC_MAI_TP_SEND);
        });
    });
    m_pFrame->SendMessage(WM_TRANSFER_FINISHED, 0, 0);
    Pump();
    // Without this check a dialog that never opened would go unnoticed, since the expectations
    // above sit inside the callbacks.
    EXPECT_TRUE(m_driver.Ran());
    const auto requests = m_server.Requests();
    // One file is listed, yet two requests are due: the count goes by the documents made from the
    // file, not by files.
    ASSERT_EQ(requests.size(), 2u) << "one request a document";
    for (const auto& request : requests)
        EXPECT_NE(request.body.find("<ns1:username>rider</ns1:username>"), std::string::npos);
}

TEST_F(TrainingPeaksEndToEndTest, TheFindDialogsExportWritesTheChosenFilesDocuments)
{
    const CString path = testsupport::RecordCalibratedRide("found.pdb", 10);
    // The person comes first: the file's row below refers to it by PersonID 1, and the dialog
    // reaches files through their person.
    g_pMOTablesMorvexPersonals->GetDatabase()->Execute(
        "INSERT INTO [PERSONS] (ID, Lastname, Firstname, Sex) VALUES (1, 'Novak', 'Jana', 'Female')");
    g_pMOTablesMorvexPersonals->GetDatabase()->Execute(
        "INSERT INTO [FLs] (PersonID, FileType, Date, SubDeviceType, [Group], FileName) "
        "VALUES (1, 'FILETYPE_PFL', ?1, 'SDE_ZENTROVA', 1, 'found.pdb')",
        {COleVariant(COleDateTime(2024, 3, 7, 9, 0, 0))});
    m_driver.Arm(" FIND PERSON RECORD(S)", [&](HWND hDialog) {
        // The permanent map gives the program's own dialog object. A temporary CWnd wrapper would
        // fail the cast.
        auto* pDialog = dynamic_cast<CDlgMAI_FindFile*>(CWnd::FromHandlePermanent(hDialog));
        ASSERT_NE(pDialog, nullptr);
        CDlgMAI_FindFileName& page = pDialog->m_namePage;
        ASSERT_EQ(page.m_personsGrid.GetNumberRows(), 1);
        CRect r;
        // The cell's rectangle is in the grid's client coordinates, while ClickAt takes screen
        // coordinates, hence the conversion of its centre.
        ASSERT_TRUE(page.m_personsGrid.GetCellRect(0, 0, &r));
        POINT at = r.CenterPoint();
        ::ClientToScreen(page.m_personsGrid.m_hWnd, &at);
        CHeadlessDisplay::ClickAt(at);
        Pump();
        // The files grid is checked only after the click on the person, which is what fills it.
        ASSERT_EQ(page.m_filesGrid.GetNumberRows(), 1);
        ASSERT_TRUE(page.m_filesGrid.GetCellRect(0, 0, &r));
        at = r.CenterPoint();
        ::ClientToScreen(page.m_filesGrid.m_hWnd, &at);
        CHeadlessDisplay::ClickAt(at);
        Pump();
        // The mode-2 run needs no answer: it ends by itself.
        pDialog->SendMessage(WM_COMMAND, ID_MAI_FF_EXPORT_TRAININGPEAKS, 0);
        // Posted, not sent, so that the dialog closes from its own loop once this callback has
        // returned.
        pDialog->PostMessage(WM_COMMAND, IDCANCEL);
    });
    m_pFrame->SendMessage(WM_COMMAND, ID_PFL_OPEN_DATABASE, 0);
    EXPECT_TRUE(m_driver.Ran());
    Pump();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(UploadDirectory.GetString()) / "found.PWX"));
    // The export leaves its document in the upload folder and sends nothing, unlike the run from
    // the transfer-finished dialog.
    EXPECT_TRUE(m_server.Requests().empty());
}

} // namespace
