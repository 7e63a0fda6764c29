// Print set-up: the dialog writes the DEVMODE and DEVNAMES blocks, the
// application keeps its printer defaults through it, GetDefaults answers
// without a dialog, and the printers come from `lpstat` (a script of ours
// here) with the "PDF file" printer always there.

#include "platform/afx/CPrintDialog.h"
#include "platform/gdi/CDC.h"
#include "tests/support/CommonDialogTest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

using testsupport::CommonDialogTest;

// Each test starts with an lpstat path that does not exist, so the printer list holds just the PDF
// printer whatever queues the machine has. A test that needs more printers installs the script
// from FakeLpstat.
class CPrintDialogTest : public CommonDialogTest {
protected:
    void SetUp() override
    {
        CommonDialogTest::SetUp();
        AfxSetLpstatProgram("/nonexistent/lpstat");
    }
    void TearDown() override
    {
        // The setting outlives the fixture, so it is cleared before the script it may name is
        // deleted.
        AfxSetLpstatProgram(nullptr);
        ::unlink(LpstatPath().c_str());
        CommonDialogTest::TearDown();
    }

    // One per process: tests run side by side, and a script being
    // rewritten cannot be executed.
    static std::string LpstatPath() { return ::testing::TempDir() + "fake-lpstat-" + std::to_string(::getpid()); }

    // An lpstat that knows two queues, the second the default.
    static std::string FakeLpstat()
    {
        // Answers one switch per run: -e lists the queue names, -d names the default and -v gives
        // each queue's device; anything else exits with an error.
        const std::string path = LpstatPath();
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is run; Linux refuses to execute a file that is open
        // for writing.
        std::ofstream(path) << "#!/bin/sh\n"
                               "case \"$1\" in\n"
                               "-e) printf 'office-laser\\nphoto\\n' ;;\n"
                               "-d) echo 'system default destination: photo' ;;\n"
                               "-v) echo 'device for office-laser: ipp://print.example/printers/laser'\n"
                               "    echo 'device for photo: usb://Maker/Photo' ;;\n"
                               "*) exit 1 ;;\n"
                               "esac\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // Selects the entry whose text begins with the given string, searching from the top.
    // CB_SELECTSTRING does not notify the parent, so CBN_SELCHANGE is sent by hand to make the
    // dialog react as it would to a user's choice.
    static void Select(HWND dlg, int id, const char* text)
    {
        ASSERT_NE(::SendDlgItemMessage(dlg, id, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text)),
                  CB_ERR)
            << text;
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
        Pump();
    }
    // Returns a copy, so the result stays valid after the block is unlocked or freed; a handle
    // that cannot be locked gives a zeroed DEVMODE.
    static DEVMODE ModeOf(HGLOBAL h)
    {
        DEVMODE dm{};
        if (const auto* p = static_cast<const DEVMODE*>(GlobalLock(h))) {
            dm = *p;
            GlobalUnlock(h);
        }
        return dm;
    }
};

TEST_F(CPrintDialogTest, SetupChoosesLandscapeAndA4IntoTheGivenDevMode)
{
    HGLOBAL mode = AfxCreateDevMode(AFX_PDF_PRINTER_NAME);
    {
        // Sizes are in tenths of a millimetre: Letter is 215.9 x 279.4 mm. Starting from Letter
        // means that choosing A4 has to change the size code and both lengths.
        auto* dm = static_cast<DEVMODE*>(GlobalLock(mode));
        dm->dmPaperSize = DMPAPER_LETTER;
        dm->dmPaperWidth = 2159;
        dm->dmPaperLength = 2794;
        GlobalUnlock(mode);
    }
    CPrintDialog dlg(TRUE, PD_ALLPAGES_DEFAULT, &owner_);
    dlg.m_pd.hDevMode = mode;
    dlg.m_pd.hDevNames = AfxCreateDevNames("pdf", AFX_PDF_PRINTER_NAME, "FILE:", true);
    // The script is stored here and runs while DoModal has the dialog open, which is why it comes
    // before that call.
    owner_.RunInside(dlg, [&] {
        char paper[32] = {};
        ::GetDlgItemText(dlg, CPrintDialog::IDC_PAPER, paper, sizeof(paper));
        EXPECT_STREQ(paper, "Letter");
        EXPECT_EQ(::IsDlgButtonChecked(dlg, CPrintDialog::IDC_PORTRAIT), static_cast<UINT>(BST_CHECKED));
        // Print set-up asks no copies.
        EXPECT_EQ(::GetDlgItem(dlg, CPrintDialog::IDC_COPIES), nullptr);
        Select(dlg, CPrintDialog::IDC_PAPER, "A4");
        Click(dlg, CPrintDialog::IDC_LANDSCAPE);
        Click(dlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_pd.hDevMode, mode);   // updated where it lies
    const DEVMODE dm = ModeOf(mode);
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(dm.dmPaperWidth, 2100);
    EXPECT_EQ(dm.dmPaperLength, 2970);
    EXPECT_EQ(dm.dmFields & (DM_ORIENTATION | DM_PAPERSIZE), static_cast<DWORD>(DM_ORIENTATION | DM_PAPERSIZE));
    EXPECT_EQ(dlg.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dlg.GetDeviceName(), AFX_PDF_PRINTER_NAME);
    EXPECT_EQ(dlg.GetDriverName(), "pdf");
    EXPECT_EQ(dlg.GetPortName(), "FILE:");
    EXPECT_EQ(dlg.GetCopies(), 1);
    // Both blocks belong to the caller once the dialog has returned, the mode block it passed in
    // included.
    GlobalFree(dlg.m_pd.hDevMode);
    GlobalFree(dlg.m_pd.hDevNames);
}

TEST_F(CPrintDialogTest, PrintSetupUpdatesTheApplicationsDefaultsAndCancelKeepsThem)
{
    PRINTDLG pd{};
    ASSERT_TRUE(app_->GetPrinterDeviceDefaults(&pd));
    // The application hands out its own handle here and not a copy, so this test frees nothing.
    EXPECT_EQ(pd.hDevMode, app_->m_hDevMode);
    EXPECT_EQ(ModeOf(pd.hDevMode).dmOrientation, DMORIENT_PORTRAIT);

    // The order matters: the first pass accepts landscape, the second picks portrait and cancels.
    // Landscape is expected after both, which proves the cancelled choice was dropped.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // The application's own handler, as its map sends ID_FILE_PRINT_SETUP.
        owner_.waitFor = nullptr;
        // The handler creates its dialog internally, so the script finds it as the active window;
        // the assertion guards against clicking in the owner when no dialog came up.
        owner_.script = [&] {
            HWND dlg = ::GetActiveWindow();
            ASSERT_NE(dlg, owner_.m_hWnd);
            Click(dlg, ok ? CPrintDialog::IDC_LANDSCAPE : CPrintDialog::IDC_PORTRAIT);
            Click(dlg, ok ? IDOK : IDCANCEL);
        };
        // Posted before the handler is called, because that call blocks in the dialog's modal
        // loop, and it is this loop that delivers the message.
        owner_.PostMessage(testsupport::WM_RUN_DIALOG_SCRIPT);
        app_->OnFilePrintSetup();
        EXPECT_EQ(owner_.runs, ok ? 1 : 2);
        PRINTDLG after{};
        ASSERT_TRUE(app_->GetPrinterDeviceDefaults(&after));
        EXPECT_EQ(ModeOf(after.hDevMode).dmOrientation, DMORIENT_LANDSCAPE);
        // Borrows the application's names block to decode the device name; the handle is taken out
        // again so that the reader does not still hold it when it is destroyed.
        CPrintDialog reader(TRUE);
        reader.m_pd.hDevNames = after.hDevNames;
        EXPECT_EQ(reader.GetDeviceName(), AFX_PDF_PRINTER_NAME);
        reader.m_pd.hDevNames = nullptr;
    }
}

TEST_F(CPrintDialogTest, GetDefaultsAnswersWithoutADialog)
{
    // No printer chosen yet: the system's default, A4 portrait, with a DC.
    {
        CPrintDialog pd(FALSE);
        ASSERT_TRUE(pd.GetDefaults());
        EXPECT_EQ(pd.GetDeviceName(), AFX_PDF_PRINTER_NAME);
        const DEVMODE dm = ModeOf(pd.m_pd.hDevMode);
        EXPECT_EQ(dm.dmPaperSize, DMPAPER_A4);
        EXPECT_EQ(dm.dmOrientation, DMORIENT_PORTRAIT);
        ASSERT_NE(pd.m_pd.hDC, nullptr);
        // 210 / 25.4 * 600 = 4960.6, which rounds to 4961; the landscape width further down is 297
        // / 25.4 * 600 = 7015.7, rounded to 7016.
        EXPECT_EQ(::GetDeviceCaps(pd.m_pd.hDC, HORZRES), 4961);   // 210 mm at 600 dpi
        GlobalFree(pd.m_pd.hDevMode);
        GlobalFree(pd.m_pd.hDevNames);
    }
    // Once the application has a printer, copies of its blocks.
    app_->UpdatePrinterSelection(FALSE);
    static_cast<DEVMODE*>(GlobalLock(app_->m_hDevMode))->dmOrientation = DMORIENT_LANDSCAPE;
    GlobalUnlock(app_->m_hDevMode);
    CPrintDialog pd(FALSE);
    ASSERT_TRUE(pd.GetDefaults());
    // A different handle with the same content: the caller can free its copy without taking the
    // application's defaults away.
    EXPECT_NE(pd.m_pd.hDevMode, app_->m_hDevMode);
    EXPECT_EQ(ModeOf(pd.m_pd.hDevMode).dmOrientation, DMORIENT_LANDSCAPE);
    ASSERT_NE(pd.m_pd.hDC, nullptr);
    EXPECT_EQ(::GetDeviceCaps(pd.m_pd.hDC, HORZRES), 7016);   // 297 mm across
    // Asked twice without freeing, it refuses as Windows does.
    EXPECT_FALSE(pd.GetDefaults());
    GlobalFree(pd.m_pd.hDevMode);
    GlobalFree(pd.m_pd.hDevNames);
}

TEST_F(CPrintDialogTest, PrintersComeFromLpstatWithThePdfPrinterAlwaysThere)
{
    // No lpstat: the PDF printer alone, and the default.
    std::vector<PrinterInfo> printers = AfxEnumPrinters();
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0].name, AFX_PDF_PRINTER_NAME);
    EXPECT_TRUE(printers[0].isDefault);

    const std::string lpstat = FakeLpstat();
    AfxSetLpstatProgram(lpstat.c_str());
    printers = AfxEnumPrinters();
    // The queues keep the order lpstat printed them in and the PDF printer comes last. It loses
    // the default mark to photo, which the script names as the system default.
    ASSERT_EQ(printers.size(), 3u);
    EXPECT_EQ(printers[0].name, "office-laser");
    EXPECT_EQ(printers[0].port, "ipp://print.example/printers/laser");
    EXPECT_FALSE(printers[0].isDefault);
    EXPECT_EQ(printers[1].name, "photo");
    EXPECT_TRUE(printers[1].isDefault);
    EXPECT_EQ(printers[2].name, AFX_PDF_PRINTER_NAME);
    EXPECT_FALSE(printers[2].isDefault);

    // The dialog offers them, starting on the default; a print dialog asks copies.
    CPrintDialog dlg(FALSE, PD_ALLPAGES_DEFAULT, &owner_);
    owner_.RunInside(dlg, [&] {
        char name[64] = {};
        ::GetDlgItemText(dlg, CPrintDialog::IDC_PRINTER, name, sizeof(name));
        EXPECT_STREQ(name, "photo");
        EXPECT_EQ(Text(dlg, CPrintDialog::IDC_PRINTER_WHERE), "usb://Maker/Photo");
        // Choosing another printer must also refresh the location text, which the next check
        // reads.
        Select(dlg, CPrintDialog::IDC_PRINTER, "office-laser");
        EXPECT_EQ(Text(dlg, CPrintDialog::IDC_PRINTER_WHERE), "ipp://print.example/printers/laser");
        ::SetDlgItemText(dlg, CPrintDialog::IDC_COPIES, "0");
        // Zero copies is out of range, so OK shows the message and the dialog stays open; the
        // second OK, with 3, closes it.
        Click(dlg, IDOK);
        EXPECT_TRUE(::IsWindowVisible(dlg));
        ::SetDlgItemText(dlg, CPrintDialog::IDC_COPIES, "3");
        Click(dlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Messages(), (std::vector<CString>{"The number of copies must be between 1 and 9999."}));
    EXPECT_EQ(dlg.GetDeviceName(), "office-laser");
    // A queue reported by lpstat gets the driver name "cups", while the PDF printer uses "pdf".
    EXPECT_EQ(dlg.GetDriverName(), "cups");
    EXPECT_EQ(dlg.GetCopies(), 3);
    EXPECT_EQ(ModeOf(dlg.m_pd.hDevMode).dmCopies, 3);
    EXPECT_STREQ(ModeOf(dlg.m_pd.hDevMode).dmDeviceName, "office-laser");
    // A print dialog returns its DC.
    EXPECT_NE(dlg.m_pd.hDC, nullptr);
    GlobalFree(dlg.m_pd.hDevMode);
    GlobalFree(dlg.m_pd.hDevNames);
}

TEST_F(CPrintDialogTest, Screenshot)
{
    AfxSetLpstatProgram(FakeLpstat().c_str());
    CPrintDialog dlg(TRUE, PD_ALLPAGES_DEFAULT, &owner_);
    owner_.RunInside(dlg, [&] {
        Click(dlg, CPrintDialog::IDC_LANDSCAPE);
        Screenshot(dlg, "cprintdialog_setup.png");
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel hands back no blocks when none were passed in, so there is nothing to free here.
    EXPECT_EQ(dlg.m_pd.hDevMode, nullptr);
}

}  // namespace
