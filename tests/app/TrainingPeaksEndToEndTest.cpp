// Sending transferred files to the web service from the started main frame:
// after a model-B import the transfer-finished dialog lists the files, the
// user presses "Send...", types the account into the TrainingPeaks dialog
// and sends; the loopback service gets one request per document.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"
#include "dialogs/transfer/CDlgMAI_TrainingPeaks.h"
#include "dialogs/transfer/CTrainingPeaks.h"
#include "model/MorvexGlobals.h"
#include "platform/base/InstallationSettings.h"
#include "platform/base/PathHelpers.h"
#include "platform/display/CHeadlessDisplay.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/LoopbackSoapServer.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedRideHour.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::Pump;

void ClickButton(HWND hDialog, int nId)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(hDialog, nId), &r);
    CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
}

class TrainingPeaksEndToEndTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SetParameter("Morvex_CurrentSubdevice", "3");
        CShellDialogs::Set(&m_dialogs);
        // As the program's start-up installs it.
        m_previousRunner = CTrainingPeaksRunner::Set(&m_runner);
        AfxSetInstallationString(CTrainingPeaks::ServiceHostSetting, m_server.Host().c_str());
        AfxSetInstallationString("TrainingPeaks_ServiceCertificates", m_server.CaFile().c_str());
        ASSERT_TRUE(m_app->InitInstance());
        m_pFrame = m_app->GetMorvexMainFrame();
        ASSERT_NE(m_pFrame, nullptr);
    }
    void TearDown() override
    {
        AfxSetInstallationString(CTrainingPeaks::ServiceHostSetting, nullptr);
        AfxSetInstallationString("TrainingPeaks_ServiceCertificates", nullptr);
        StartedAppTest::TearDown();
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
    m_pFrame->m_transferredFiles.RemoveAll();
    // As the import lists them: names in the personal files' folder.
    m_pFrame->m_transferredFiles.Add(AfxPathFileName(path));
    const std::string shots = ::testing::TempDir();
    m_driver.Arm(" TRANSFER FINISHED", [&](HWND hFinished) {
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hFinished, IDC_MAI_TF_SEND)));
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen((shots + "trainingpeaks_finished.png").c_str()));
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
    EXPECT_TRUE(m_driver.Ran());
    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 2u) << "one request a document";
    for (const auto& request : requests)
        EXPECT_NE(request.body.find("<ns1:username>rider</ns1:username>"), std::string::npos);
}

} // namespace
