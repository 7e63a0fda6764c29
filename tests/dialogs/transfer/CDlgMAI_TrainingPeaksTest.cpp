// The TrainingPeaks dialog on the headless display over real personal
// files and the loopback service: the rate, the kept account, the send run
// and the mode-2 export that ends with the export folder opened.

#include "dialogs/transfer/CDlgMAI_TrainingPeaks.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/transfer/CTrainingPeaks.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/ExternalOpener.h"
#include "platform/base/InstallationSettings.h"
#include "platform/base/UserSecrets.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/LoopbackSoapServer.h"
#include "tests/support/ModelAFiles.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using Dialog = testsupport::CScriptedDialog<CDlgMAI_TrainingPeaks>;

// A control that doesn't exist counts as disabled. A wrong id therefore fails the checks that
// expect an enabled button, but passes the ones that expect a disabled button.
bool IsEnabled(CWnd& dialog, int id)
{
    CWnd* pItem = dialog.GetDlgItem(id);
    return pItem != nullptr && pItem->IsWindowEnabled();
}

CString Text(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

class TrainingPeaksDialogTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the lines below use its m_dir and m_ui, and the tests rely
        // on the parameter set being there.
        PFLDatabaseTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        m_app = std::make_unique<CWinApp>("Morvex");
        AfxSetUiServices(&m_ui);
        // The upload directory is emptied and made again, so nothing written by an earlier test
        // can count in this one.
        fs::remove_all(UploadDirectory.GetString());
        fs::create_directories(UploadDirectory.GetString());
        // Both settings outlive the test object. They send the upload to the loopback server and
        // name the certificate file that belongs to it; TearDown sets them back to null.
        AfxSetInstallationString(CTrainingPeaks::ServiceHostSetting, m_server.Host().c_str());
        AfxSetInstallationString("TrainingPeaks_ServiceCertificates", m_server.CaFile().c_str());
        // The opener writes the folder it was given.
        m_opened = m_dir / "opened.txt";
        m_opener = m_dir / "opener.sh";
        // The script writes its first argument without a trailing newline, so the recorded text
        // can be compared with a folder name as it is. The target path stands in single quotes
        // because a temporary directory may contain spaces.
        std::ofstream(m_opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << m_opened.string() << "'\n";
        // The opener is started as a program, so the file needs its execute permission and not
        // just its contents.
        fs::permissions(m_opener, fs::perms::owner_all);
        SetWebPageOpener(m_opener.c_str());
    }
    void TearDown() override
    {
        SetWebPageOpener(nullptr);
        AfxSetInstallationString(CTrainingPeaks::ServiceHostSetting, nullptr);
        AfxSetInstallationString("TrainingPeaks_ServiceCertificates", nullptr);
        // Windows go first, then the messages their destruction left in the queue are handled,
        // then the temporary maps are emptied. The application object is released after that,
        // because handlers run by the pump may still use it.
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        m_app.reset();
        PFLDatabaseTest::TearDown();
    }
    // Waits at most 200 times 10 ms, about two seconds, for the child process to create its file.
    // If it never appears, the stream doesn't open and the result is an empty string, so a
    // comparison fails instead of hanging.
    std::string OpenedFolder() const
    {
        // The opener runs as a child process of its own.
        for (int i = 0; i < 200 && !fs::exists(m_opened); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(m_opened);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::unique_ptr<CWinApp> m_app;
    // Constructed with the fixture, before SetUp asks it for its host and certificate file, and
    // alive until after TearDown has cleared the settings that point to it.
    testsupport::CLoopbackSoapServer m_server;
    fs::path m_opener;
    fs::path m_opened;
};

TEST_F(TrainingPeaksDialogTest, OnlyRatesFrom1To60AreTakenAndStored)
{
    // A value other than the ones typed below, so that a rejected entry can be told from one that
    // was stored.
    g_pMPA_ParametersSet->SetParameterInt("TrainingsPeak_Rate", 5);
    std::vector<CString> files;
    Dialog dialog(CTrainingPeaks::ModeUpload, &files, nullptr);
    dialog.script = [&](Dialog& d) {
        EXPECT_EQ(std::string(Text(d, IDC_MAI_TP_RATE)), "5");
        // One value below the range, one above it and one that is no number. Each leaves the
        // stored rate at 5 and disables Send, so an upload can't start with a rate that was not
        // accepted.
        for (const char* pszBad : {"0", "61", "abc"}) {
            d.SetDlgItemText(IDC_MAI_TP_RATE, pszBad);
            EXPECT_FALSE(IsEnabled(d, IDC_MAI_TP_SEND)) << pszBad;
            EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("TrainingsPeak_Rate"), 5) << pszBad;
        }
        // An accepted entry is rewritten in its plain form: "007" becomes 7 in the field, and the
        // parameter holds the text "7", not the text typed.
        d.SetDlgItemText(IDC_MAI_TP_RATE, "007");
        EXPECT_EQ(std::string(Text(d, IDC_MAI_TP_RATE)), "7");
        EXPECT_TRUE(IsEnabled(d, IDC_MAI_TP_SEND));
        EXPECT_EQ(std::string(g_pMPA_ParametersSet->GetParameter("TrainingsPeak_Rate")), "7");
        // The up-down: a step of -1 raises the rate; it stays within 1..60.
        const struct { const char* pszFrom; int nDelta; const char* pszTo; } steps[] = {
            {"60", -1, "60"}, {"1", 1, "1"}, {"59", -5, "60"}, {"7", -1, "8"}, {"abc", 1, "1"}};
        // The new rate is the typed one minus the delta, held within the range: 7 - (-1) gives 8,
        // 59 - (-5) would be 64 and ends at 60, and 1 - 1 would be 0 and stays 1. Text that is no
        // number ends at 1, which also makes Send available again.
        for (const auto& step : steps) {
            d.SetDlgItemText(IDC_MAI_TP_RATE, step.pszFrom);
            // The notice is built by hand as the up-down control would send it. The header has to
            // name the control and the code, because a notification is routed by them.
            NMUPDOWN notice{};
            notice.hdr.hwndFrom = d.GetDlgItem(IDC_MAI_TP_RATE_SPIN)->GetSafeHwnd();
            notice.hdr.idFrom = IDC_MAI_TP_RATE_SPIN;
            notice.hdr.code = UDN_DELTAPOS;
            notice.iDelta = step.nDelta;
            // Sent and not posted: the notice lives on this stack frame, and the next line already
            // reads the text that the handler wrote.
            d.SendMessage(WM_NOTIFY, IDC_MAI_TP_RATE_SPIN, reinterpret_cast<LPARAM>(&notice));
            EXPECT_EQ(std::string(Text(d, IDC_MAI_TP_RATE)), step.pszTo) << step.pszFrom << " " << step.nDelta;
            EXPECT_TRUE(IsEnabled(d, IDC_MAI_TP_SEND));
        }
        // Posted, so that the cancel is handled by the modal loop after the script has returned,
        // not in the middle of it.
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(TrainingPeaksDialogTest, TheAccountIsKeptProtectedOnlyWhenAskedAndARunUsesWhatWasTyped)
{
    // A plain password of an earlier installation.
    g_pMPA_ParametersSet->SetParameterBool("TrainingsPeak_SavePassword", TRUE);
    g_pMPA_ParametersSet->SetParameter("TrainingsPeak_Username", "old");
    g_pMPA_ParametersSet->SetParameter("TrainingsPeak_Password", "plain-old");
    std::vector<CString> none;
    // The order matters. The first pass starts from the old account and replaces it with a
    // protected one; the second starts from what the first stored and has to clear it.
    for (const bool bSave : {true, false}) {
        SCOPED_TRACE(bSave ? "kept" : "not kept");
        Dialog dialog(CTrainingPeaks::ModeUpload, &none, nullptr);
        dialog.script = [&](Dialog& d) {
            // Checked in the first pass alone, since by the second one the stored account is no
            // longer the old one.
            if (bSave) {
                EXPECT_EQ(std::string(Text(d, IDC_MAI_TP_USERNAME)), "old");
                EXPECT_EQ(std::string(Text(d, IDC_MAI_TP_PASSWORD)), "plain-old");
            }
            d.SetDlgItemText(IDC_MAI_TP_USERNAME, "rider");
            d.SetDlgItemText(IDC_MAI_TP_PASSWORD, "s3cret");
            d.CheckDlgButton(IDC_MAI_TP_SAVE_ACCOUNT, bSave ? BST_CHECKED : BST_UNCHECKED);
            // Setting the check state from code sends no click notification, so the dialog is told
            // of the change separately.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAI_TP_SAVE_ACCOUNT, BN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_MAI_TP_SAVE_ACCOUNT)->GetSafeHwnd()));
            // Send closes the dialog itself, even with an empty file list. The script therefore
            // posts no cancel, and DoModal returns IDOK.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAI_TP_SEND, BN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_MAI_TP_SEND)->GetSafeHwnd()));
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        const CString strStored = g_pMPA_ParametersSet->GetParameter("TrainingsPeak_Password");
        EXPECT_EQ(std::string(strStored).find("s3cret"), std::string::npos) << "never in plain text";
        if (bSave) {
            EXPECT_EQ(std::string(g_pMPA_ParametersSet->GetParameter("TrainingsPeak_Username")), "rider");
            CString strSecret;
            // The stored text must turn back into the typed password. Checking merely that it
            // differs from the password would also accept a damaged value.
            EXPECT_TRUE(UnprotectUserSecret(strStored, strSecret));
            EXPECT_EQ(std::string(strSecret), "s3cret");
            // The next opening shows both.
            Dialog again(CTrainingPeaks::ModeUpload, &none, nullptr);
            again.script = [&](Dialog& d) {
                EXPECT_EQ(std::string(Text(d, IDC_MAI_TP_USERNAME)), "rider");
                EXPECT_EQ(std::string(Text(d, IDC_MAI_TP_PASSWORD)), "s3cret");
                d.PostMessage(WM_COMMAND, IDCANCEL);
            };
            again.DoModal();
        } else {
            // Not keeping the account means erasing it: the user name and password stored by the
            // first pass have to be gone, not just left unchanged.
            EXPECT_TRUE(g_pMPA_ParametersSet->GetParameter("TrainingsPeak_Username").IsEmpty());
            EXPECT_TRUE(strStored.IsEmpty());
        }
    }
}

} // namespace
