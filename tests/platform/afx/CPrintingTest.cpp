// Printing from a view: the job's calls in order with the page numbers, the
// pages written to a PDF file, the print dialog's OK and Cancel, a CUPS
// printer given the pages through lp (a script of ours here), and a failing
// lp reported once.

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/CommonDialogTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the test asks of the view and what the view saw.
struct PrintScript {
    // Handed to SetMaxPage when a job is prepared, so a test has to set it before sending the
    // print command. With 2 the job runs pages 1 and 2; 0xffff stands for no known count.
    UINT maxPage = 2;
    CString outputFile;
    std::vector<std::string> events;
};
// The frame creates the view from its runtime class, so nothing can be passed to a constructor;
// the view finds its script here. The pointer must be set before any print command reaches the
// view, since its overrides use it unchecked.
PrintScript* g_script = nullptr;

// Two pages at the printer's 600 dpi: a square 1..3 inch in on page 1, one
// 4..6 inch across and 6..8 inch down on page 2.
class CTwoPageView : public CView {
    DECLARE_DYNCREATE(CTwoPageView)
    DECLARE_MESSAGE_MAP()
protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        g_script->events.push_back("prepare");
        // Page count and output file go in before DoPreparePrinting, which completes the setup and
        // may put up the dialog. Its result is returned unchanged, so a cancelled dialog ends the
        // job here.
        pInfo->SetMaxPage(g_script->maxPage);
        pInfo->m_strOutputFile = g_script->outputFile;
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        // The suffix records that the DC was already a printing one when the job began, which the
        // expected event lists check.
        g_script->events.push_back(std::string("begin") + (pDC->IsPrinting() ? " printer" : ""));
        CView::OnBeginPrinting(pDC, pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        g_script->events.push_back("print " + std::to_string(pInfo->m_nCurPage));
        // OnDraw receives only the DC, so the page number is kept here before the base class calls
        // OnDraw for this page.
        page_ = pInfo->m_nCurPage;
        CView::OnPrint(pDC, pInfo);
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        g_script->events.push_back("end");
        CView::OnEndPrinting(pDC, pInfo);
    }
    void OnDraw(CDC* pDC) override
    {
        // Screen painting leaves the view blank, so page_ is read only after OnPrint has set it.
        if (!pDC->IsPrinting())
            return;
        // At 600 units an inch, 600..1800 is 1..3 inches on page 1; on page 2, 2400..3600 is 4..6
        // inches across and 3600..4800 is 6..8 inches down.
        const CRect box = page_ == 1 ? CRect(600, 600, 1800, 1800) : CRect(2400, 3600, 3600, 4800);
        pDC->FillSolidRect(&box, RGB(0, 0, 0));
    }

private:
    UINT page_ = 0;
};
IMPLEMENT_DYNCREATE(CTwoPageView, CView)
BEGIN_MESSAGE_MAP(CTwoPageView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
END_MESSAGE_MAP()

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// A file that can't be opened gives an empty string, not an error, so a caller sees the failure in
// its check of the contents.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        // Taken before ui_ is installed, because TearDown must put the earlier services back
        // before the fixture and its ui_ are gone.
        previousUi_ = &AfxGetUiServices();
        app_ = std::make_unique<CWinApp>("Printing Test");
        AfxSetUiServices(&ui_);
        std::string pattern = (fs::temp_directory_path() / "afx-print-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real directory name only after
        // this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // No CUPS printers unless a test gives some: the "PDF file" printer is the default.
        AfxSetLpstatProgram("/nonexistent/lpstat");
        AfxSetLpProgram("/nonexistent/lp");
        g_script = &script_;

        // Never deleted by the test: by MFC convention a frame made with new deletes itself when
        // its window is destroyed, which TearDown brings about.
        frame_ = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTwoPageView);
        ASSERT_TRUE(frame_->Create(nullptr, "Print", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 600, 500),
                                   nullptr, nullptr, 0, &context));
        view_ = static_cast<CView*>(frame_->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view_, nullptr);
        Pump();
    }
    void TearDown() override
    {
        // Windows go first, while the application and the script they may still use exist. The
        // temporary directory goes last, after the program paths pointing into it have been reset.
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        app_.reset();
        g_script = nullptr;
        AfxSetLpstatProgram(nullptr);
        AfxSetLpProgram(nullptr);
        AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
        fs::remove_all(root_);
    }

    void PrintDirect()
    {
        view_->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        Pump();
    }

    // A script program; its text is written before it is made runnable.
    fs::path Script(const std::string& name, const std::string& body)
    {
        const fs::path path = root_ / name;
        // The stream is a temporary that closes at the end of this statement. A script still open
        // for writing could not be executed.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // An lpstat that knows one queue, the default.
    void OneCupsPrinter()
    {
        // The answer depends on the first argument alone: the list of queues, the default queue or
        // the device. Another option fails with status 1.
        const fs::path lpstat = Script("lpstat", "case \"$1\" in\n"
                                                 "-e) echo 'office-laser' ;;\n"
                                                 "-d) echo 'system default destination: office-laser' ;;\n"
                                                 "-v) echo 'device for office-laser: ipp://print.example/laser' ;;\n"
                                                 "*) exit 1 ;;\n"
                                                 "esac\n");
        AfxSetLpstatProgram(lpstat.c_str());
    }

    static bool HavePdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

    // Every page at 30 dpi, in order.
    std::vector<fs::path> Render(const fs::path& pdf)
    {
        const fs::path prefix = root_ / "page";
        // The quotes keep a path with a space, such as "two pages.pdf", a single shell argument.
        const std::string command = "pdftoppm -r 30 -png '" + pdf.string() + "' '" + prefix.string() + "' 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::vector<fs::path> pages;
        // Counts up until a number has no file. The unpadded names suit documents of up to nine
        // pages, as pdftoppm pads the numbers of longer ones with zeros.
        for (int i = 1; fs::exists(root_ / ("page-" + std::to_string(i) + ".png")); ++i)
            pages.push_back(root_ / ("page-" + std::to_string(i) + ".png"));
        return pages;
    }

    // The red channel is enough, since the pages hold only black squares on white paper.
    static bool Dark(const testsupport::PngPixels& png, int x, int y) { return GetRValue(png.At(x, y)) < 128; }

    void ExpectTheTwoPages(const fs::path& pdf)
    {
        const std::vector<fs::path> pages = Render(pdf);
        ASSERT_EQ(pages.size(), 2u);
        testsupport::PngPixels first(pages[0].string());
        testsupport::PngPixels second(pages[1].string());
        ASSERT_TRUE(first.Ok());
        ASSERT_TRUE(second.Ok());
        // At 30 dpi the first square covers pixels 30..90 both ways, with its centre at 60, 60.
        // The second covers 120..180 across and 180..240 down, centred at 150, 210. Checking both
        // points on both pages also catches swapped pages.
        EXPECT_TRUE(Dark(first, 60, 60));
        EXPECT_FALSE(Dark(first, 150, 210));
        EXPECT_TRUE(Dark(second, 150, 210));
        EXPECT_FALSE(Dark(second, 60, 60));
    }

    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    std::unique_ptr<CWinApp> app_;
    fs::path root_;
    PrintScript script_;
    CFrameWnd* frame_ = nullptr;
    CView* view_ = nullptr;
};

TEST_F(CPrintingTest, TwoPagesGoToThePdfFileInOrder)
{
    const fs::path pdf = root_ / "two pages.pdf";
    script_.outputFile = pdf.c_str();
    PrintDirect();
    EXPECT_EQ(script_.events,
              (std::vector<std::string>{"prepare", "begin printer", "print 1", "print 2", "end"}));
    // The direct command must finish without a message box; any that was asked for would be
    // recorded here.
    EXPECT_TRUE(ui_.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
    ASSERT_TRUE(fs::exists(pdf));
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm is not installed";
    ExpectTheTwoPages(pdf);
}

TEST_F(CPrintingTest, PrintAsksWithTheDialogAndCancelPrintsNothing)
{
    const fs::path pdf = root_ / "asked.pdf";
    script_.outputFile = pdf.c_str();
    testsupport::CScriptOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Cancel comes first: the file left by an accepted job would make the later check that Cancel
    // wrote nothing fail.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        script_.events.clear();
        HWND dialog = nullptr;
        owner.script = [&] {
            dialog = ::GetActiveWindow();
            ::SendMessage(dialog, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        };
        // Posted before the print command is sent, because that send doesn't return while the
        // dialog is up. The message waits in the queue until the dialog's own loop delivers it,
        // and the script then closes the dialog.
        owner.PostMessage(testsupport::WM_RUN_DIALOG_SCRIPT);
        view_->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        Pump();
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(dialog, frame_->m_hWnd) << "a dialog was up";
        if (ok)
            EXPECT_EQ(script_.events, (std::vector<std::string>{"prepare", "begin printer", "print 1", "print 2", "end"}));
        else
            EXPECT_EQ(script_.events, std::vector<std::string>{"prepare"});
        // Cancel stops the job after "prepare", so neither begin nor end is called and no file
        // appears; OK must leave one.
        EXPECT_EQ(fs::exists(pdf), ok);
    }
}

TEST_F(CPrintingTest, WithoutAPageCountOnePageIsPrinted)
{
    // This maximum means the view gave no count, and the job must then stop after page 1 instead
    // of running to 65535.
    script_.maxPage = 0xffff;
    const fs::path pdf = root_ / "one.pdf";
    script_.outputFile = pdf.c_str();
    PrintDirect();
    EXPECT_EQ(script_.events, (std::vector<std::string>{"prepare", "begin printer", "print 1", "end"}));
    EXPECT_TRUE(fs::exists(pdf));
}

TEST_F(CPrintingTest, ACupsPrinterGetsThePagesThroughLp)
{
    OneCupsPrinter();
    // The fake lp keeps its arguments, one a line, and a copy of the job.
    const fs::path args = root_ / "lp-args";
    const fs::path copy = root_ / "job.pdf";
    // The arguments are -d, the queue and the spool file, so $3 is the job. It has to be copied
    // while the script runs, as the spool file is gone once printing ends.
    const fs::path lp = Script("fake lp", "printf '%s\\n' \"$@\" > '" + args.string() + "'\ncp \"$3\" '" +
                                              copy.string() + "'\n");
    AfxSetLpProgram(lp.c_str());
    PrintDirect();

    EXPECT_TRUE(ui_.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
    const std::string got = ReadAll(args);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // What follows the prefix is the spool path and its newline.
    ASSERT_EQ(got.rfind("-d\noffice-laser\n", 0), 0u) << got;
    const std::string spool = got.substr(std::string("-d\noffice-laser\n").size());
    ASSERT_FALSE(spool.empty());
    EXPECT_EQ(spool.back(), '\n');
    EXPECT_TRUE(spool.ends_with(".pdf\n")) << spool;
    // The last character is the newline added by printf, not part of the path.
    EXPECT_FALSE(fs::exists(spool.substr(0, spool.size() - 1))) << "the spool file goes after the job";
    ASSERT_TRUE(fs::exists(copy));
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm is not installed";
    ExpectTheTwoPages(copy);
}

TEST_F(CPrintingTest, AFailingLpIsReportedOnce)
{
    OneCupsPrinter();
    const char* const programs[] = {"exit 3\n", nullptr};   // a failing lp, then none at all
    for (const char* body : programs) {
        SCOPED_TRACE(body != nullptr ? "failing lp" : "missing lp");
        // Both records are emptied each round, so the single message box and the last event
        // counted below belong to this program alone.
        ui_.Clear();
        script_.events.clear();
        if (body != nullptr)
            AfxSetLpProgram(Script("failing lp", body).c_str());
        else
            AfxSetLpProgram((root_ / "no such lp").c_str());
        PrintDirect();
        // A failure of lp must not cut the view's calls short: OnEndPrinting still comes last, so
        // whatever a view set up for the job can be released.
        EXPECT_EQ(script_.events.back(), "end");
        EXPECT_EQ(ui_.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
    }
}

} // namespace
