// The report page in the real main frame with the program's own pages and
// bars: the recorded hour opened, "Report" shown, paged with the keys,
// printed to the "PDF file" printer with the print dialog answered by keys,
// previewed and printed to a CUPS printer (our own lp, which keeps its
// arguments and the job). A short ride checks the page keys, a page range,
// the broadcasts and a preview that cannot start.

#include "app/CMorvexShellDialogs.h"
#include "db/CMOTable.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "db/CMPA_ParametersSet.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CPreviewView.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL_Person.h"
#include "tests/app/KeyedFileChoice.h"
#include "tests/app/KeyedPrintChoice.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RecordedRideHour.h"
#include "views/bars/info/CPFL_Bar_Info.h"
#include "views/bars/sessions/CPFL_Bar_Sessions.h"
#include "views/pages/report/CPFL_View_Report.h"
#include "views/reports/CReport.h"
#include "views/reports/CReportElement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Cancels the dialog of the caption once it is the active window: a timer
// of the dialog's modal loop runs it, after the keys that opened it.
class CTimedCancel : public CWnd {
public:
    void Arm(const char* caption)
    {
        m_caption = caption;
        m_nTicks = 0;
        bCancelled = false;
        SetTimer(1, 10, nullptr);
    }
    bool bCancelled = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TIMER || wParam != 1)
            return CWnd::WindowProc(message, wParam, lParam);
        const HWND hDialog = ::GetActiveWindow();
        char text[256] = {};
        if (hDialog != nullptr)
            ::GetWindowText(hDialog, text, sizeof(text));
        if (m_caption == text) {
            KillTimer(1);
            bCancelled = true;
            ::SendMessage(hDialog, WM_COMMAND, IDCANCEL, 0);
        } else if (++m_nTicks > 1000) {
            KillTimer(1);
        }
        return 0;
    }

private:
    CString m_caption;
    int m_nTicks = 0;
};

// The program's report page, counting its rebuilds; its preview can be
// made to fail.
class CCountingReportPage : public CPFL_View_Report_Recall {
    DECLARE_DYNCREATE(CCountingReportPage)
public:
    void RebuildReport(INT_PTR nArgument) override
    {
        ++rebuilds;
        CPFL_View_Report_Recall::RebuildReport(nArgument);
    }
    int rebuilds = 0;
    static inline bool s_bPreviewFails = false;

protected:
    BOOL RunPrintPreview(CPrintPreviewState* pState) override
    {
        return s_bPreviewFails ? FALSE : CPFL_View_Report_Recall::RunPrintPreview(pState);
    }
};
IMPLEMENT_DYNCREATE(CCountingReportPage, CPFL_View_Report_Recall)

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

int PdfPages(const fs::path& pdf)
{
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// A ride of nSeconds recorded through the monitor road into a new file of
// Jana Novak, saved.
CString RecordNamedRide(const char* name, int nSeconds)
{
    const CString path = testsupport::NewModelAPersonalFile(name, "Novak");
    const int nRecords = nSeconds * testsupport::kRideRecordsPerSecond;
    testsupport::CModelARideRoad road(path, FALSE, 2 * nRecords);
    const std::string bytes = testsupport::RideBytes(nRecords);
    road.Feed(bytes.data(), bytes.size());
    road.View().Stop();
    road.File()->SetModified(TRUE, TRUE, FALSE);
    road.File()->Save();
    return path;
}

class ReportPageEndToEndTest : public PersonFileFrameTest {
protected:
    void BeforeStart() override { user::ResetInputState(); }
    void SetUp() override
    {
        PersonFileFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [name, pClass] : PersonFileStandIns())
            if (CRuntimeClass::FromName(name.c_str()) != nullptr)
                missing.insert(name);
        missing.insert("CPFL_View_Report_Recall");
        m_previous = SetPFLClassResolver([this](LPCSTR lpszName) -> CRuntimeClass* {
            if (std::string(lpszName) == "CPFL_View_Report_Recall")
                return RUNTIME_CLASS(CCountingReportPage);
            return m_previous ? m_previous(lpszName) : nullptr;
        });
        std::string pattern = (fs::temp_directory_path() / "morvex-report-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // No CUPS printers unless a test gives some: the "PDF file" printer is the default.
        AfxSetLpstatProgram((m_root / "no lpstat").c_str());
        AfxSetLpProgram((m_root / "no lp").c_str());
        ASSERT_TRUE(m_chooser.CreateEx(0, nullptr, "Chooser", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
        ASSERT_TRUE(m_printChoice.CreateEx(0, nullptr, "Print chooser", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    }
    void TearDown() override
    {
        CCountingReportPage::s_bPreviewFails = false;
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_chooser), static_cast<CWnd*>(&m_printChoice)})
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->DestroyWindow();
        SetPFLClassResolver(m_previous);
        PersonFileFrameTest::TearDown();
        AfxSetLpstatProgram(nullptr);
        AfxSetLpProgram(nullptr);
        if (!m_root.empty() && !HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            fs::remove_all(m_root);
        user::ResetInputState();
    }
    void Idle()
    {
        Pump();
        m_app->OnIdle(0);
        Pump();
    }
    // The file opened by Ctrl+F and shown on "Report" (2829).
    CCountingReportPage* OpenOnReportPage(const char* name)
    {
        m_chooser.Arm(name, nullptr);
        user::InjectKey(VK_CONTROL, true);
        CHeadlessDisplay::PressKey('F');
        user::InjectKey(VK_CONTROL, false);
        Idle();
        EXPECT_TRUE(m_chooser.done);
        m_pFrame = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
        if (m_pFrame == nullptr)
            return nullptr;
        MainFrame()->SendMessage(WM_COMMAND, 2829, 0);
        Idle();
        EXPECT_EQ(m_pFrame->GetShownPageId(), 2u);
        return dynamic_cast<CCountingReportPage*>(m_pFrame->GetReportView());
    }
    static void Key(UINT nKey)
    {
        CHeadlessDisplay::PressKey(nKey);
        user::PumpMessagesUntilIdle();
    }
    static void CtrlP()
    {
        user::InjectKey(VK_CONTROL, true);
        CHeadlessDisplay::PressKey('P');
        user::InjectKey(VK_CONTROL, false);
    }
    // A program of ours, its text written before it is made runnable.
    fs::path Script(const std::string& name, const std::string& body)
    {
        const fs::path path = m_root / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        ::chmod(path.c_str(), 0755);
        return path;
    }
    static std::vector<std::string> PageTexts(const CReport& report, int nPage)
    {
        std::vector<std::string> texts;
        for (int i = report.GetPageFirstElement(nPage); i < report.GetPageEndElement(nPage); ++i)
            if (const auto* p = dynamic_cast<const CTextBox*>(report.GetElements()[static_cast<size_t>(i)]))
                texts.emplace_back(p->GetText().GetString());
        return texts;
    }
    static bool Holds(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static std::string TextOf(CWnd& wnd)
    {
        CString text;
        wnd.GetWindowText(text);
        return text.GetString();
    }
    static CRect PlaceIn(CWnd& parent, CWnd& child)
    {
        CRect rect;
        child.GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
        return rect;
    }
    std::string KeptShot(const char* name)
    {
        const std::string path = Shot(name);
        const fs::path kept = m_root / name;
        fs::copy_file(path, kept, fs::copy_options::overwrite_existing);
        return kept.string();
    }

    // F10 and Right to "Analyse", Down opens it on its first item; Up from
    // there wraps to the item nFromEnd places from its end, Enter chooses it.
    void ChooseAnalyseItem(int nFromEnd)
    {
        CHeadlessDisplay::PressKey(VK_F10);
        for (int i = 0; i < 3; ++i)
            CHeadlessDisplay::PressKey(VK_RIGHT);
        CHeadlessDisplay::PressKey(VK_DOWN);
        for (int i = 0; i < nFromEnd; ++i)
            CHeadlessDisplay::PressKey(VK_UP);
        CHeadlessDisplay::PressKey(VK_RETURN);
        Idle();
    }
    int Heard(int nCode) const { return static_cast<int>(std::count(m_heard.codes.begin(), m_heard.codes.end(), nCode)); }

    CKeyedFileChoice m_chooser;
    CKeyedPrintChoice m_printChoice;
    CPFL_CldFrm* m_pFrame = nullptr;
    fs::path m_root;
    PFLClassResolver m_previous;
};

TEST_F(ReportPageEndToEndTest, TheRecordedHourIsShownPagedPrintedToPdfAndCupsAndPreviewed)
{
    RecordNamedRide("ReportHour.pdb", 3600);
    CCountingReportPage* pPage = OpenOnReportPage("ReportHour.pdb");
    ASSERT_NE(pPage, nullptr) << "the program's own report page";
    CReport* pReport = pPage->GetReport();
    ASSERT_NE(pReport, nullptr);
    const int nPages = pReport->GetPageCount();
    ASSERT_GT(nPages, 100) << "the hour's periods table";
    EXPECT_EQ(pReport->GetCurrentPage(), 0);

    // Page 1: the header and title, the rider, the session's date.
    const std::vector<std::string> first = PageTexts(*pReport, 0);
    const std::string title = pReport->GetPageHeaderText().GetString();
    EXPECT_NE(title.find("Training Report"), std::string::npos) << title;
    EXPECT_EQ(std::count(first.begin(), first.end(), title), 2) << "page header and title";
    EXPECT_TRUE(Holds(first, "Jana Novak"));
    EXPECT_TRUE(Holds(first, "Date:"));

    // Bars on the report page: the sessions tabs take the whole bar, the
    // scroll bars are hidden; the info bar keeps the right for the page line.
    auto* pSessions = dynamic_cast<CPFL_Bar_Sessions*>(m_pFrame->GetSessionsBar());
    ASSERT_NE(pSessions, nullptr);
    CRect bar;
    pSessions->GetClientRect(&bar);
    const CRect tabs = PlaceIn(*pSessions, pSessions->GetTabs());
    EXPECT_EQ(tabs.left, bar.left);
    EXPECT_EQ(tabs.right, bar.right);
    for (UINT nId : {CPFL_Bar_Sessions::kOffsetScrollId, CPFL_Bar_Sessions::kTimeScrollId,
                     CPFL_Bar_Sessions::kGraphScrollId})
        if (CWnd* pScroll = pSessions->GetDlgItem(nId)) {
            EXPECT_FALSE(pScroll->IsWindowVisible()) << nId;
        }
    auto* pInfo = dynamic_cast<CPFL_Bar_Info*>(m_pFrame->GetInfoBar());
    ASSERT_NE(pInfo, nullptr);
    ASSERT_TRUE(pInfo->IsWindowVisible());
    CRect infoClient;
    pInfo->GetClientRect(&infoClient);
    EXPECT_EQ(PlaceIn(*pInfo, pInfo->GetInfoText()).right, infoClient.right - 80);
    EXPECT_EQ(PlaceIn(*pInfo, pInfo->GetPageText()).Width(), 75);
    EXPECT_EQ(TextOf(pInfo->GetPageText()), "Page 1/" + std::to_string(nPages));
    testsupport::PngPixels page1(KeptShot("report_page1.png"));
    ASSERT_TRUE(page1.Ok());

    // Page Down to the next page: the info bar follows.
    pPage->SetFocus();
    for (int i = 0; i < 10 && pReport->GetCurrentPage() == 0; ++i)
        Key(VK_NEXT);
    EXPECT_EQ(pReport->GetCurrentPage(), 1);
    EXPECT_EQ(pPage->GetScrollPosition().y, 0) << "the new page from its top";
    Idle();
    EXPECT_EQ(TextOf(pInfo->GetPageText()), "Page 2/" + std::to_string(nPages));
    KeptShot("report_page2.png");

    // Ctrl+P: "PDF file" and a name chosen in the dialogs by keys.
    const fs::path pdf = m_root / "hour report.pdf";
    m_printChoice.Arm(VK_END, pdf.c_str());
    CtrlP();
    Idle();
    EXPECT_EQ(m_printChoice.printer, AFX_PDF_PRINTER_NAME);
    EXPECT_TRUE(m_printChoice.saved);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), nPages);
    EXPECT_EQ(pReport->GetCurrentPage(), nPages - 1) << "the last page printed";
    const std::string text = RunCommand("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    for (const char* part : {"Jana Novak", "statistic table:", "Avr.:", "Analysis modules legend:"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_NE(text.find(title), std::string::npos) << title;
    // Every page ends with its own number.
    std::vector<std::string> pages;
    std::stringstream split(text);
    for (std::string part; std::getline(split, part, '\f');)
        pages.push_back(part);
    ASSERT_GE(pages.size(), static_cast<size_t>(nPages));
    for (int n = 1; n <= nPages; n += std::max(1, nPages / 17)) {
        std::string body = pages[static_cast<size_t>(n - 1)];
        while (!body.empty() && (body.back() == '\n' || body.back() == ' '))
            body.pop_back();
        const size_t at = body.find_last_not_of("0123456789");
        EXPECT_EQ(body.substr(at + 1), std::to_string(n)) << "page " << n;
    }
    const fs::path rendered = m_root / "pdf";
    ASSERT_EQ(std::system(("pdftoppm -r 60 -f 1 -l 1 -singlefile -png '" + pdf.string() + "' '" + rendered.string() +
                           "'")
                              .c_str()),
              0);
    testsupport::PngPixels pdfPage((m_root / "pdf.png").string());
    ASSERT_TRUE(pdfPage.Ok());

    // Print preview: pages 1 and 2, then closed: the menu and bars come back.
    const HMENU hMenu = ::GetMenu(MainFrame()->m_hWnd);
    ASSERT_NE(hMenu, nullptr);
    pPage->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    Idle();
    auto* pPreview = dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(::GetMenu(MainFrame()->m_hWnd), nullptr);
    EXPECT_FALSE(pInfo->IsWindowVisible());
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    KeptShot("report_preview1.png");
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT, 0);
    Idle();
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    KeptShot("report_preview2.png");
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    Idle();
    EXPECT_EQ(::GetMenu(MainFrame()->m_hWnd), hMenu);
    EXPECT_EQ(m_pFrame->GetActiveView(), pPage);
    EXPECT_TRUE(pInfo->IsWindowVisible());
    EXPECT_TRUE(pSessions->IsWindowVisible());

    // A CUPS printer: lp gets the same document through its argument vector.
    const fs::path args = m_root / "lp-args";
    const fs::path job = m_root / "job.pdf";
    AfxSetLpstatProgram(Script("lpstat", "case \"$1\" in\n"
                                         "-e) echo 'office-laser' ;;\n"
                                         "-d) echo 'system default destination: office-laser' ;;\n"
                                         "-v) echo 'device for office-laser: ipp://print.example/laser' ;;\n"
                                         "*) exit 1 ;;\n"
                                         "esac\n")
                            .c_str());
    AfxSetLpProgram(Script("fake lp", "printf '%s\\n' \"$@\" > '" + args.string() + "'\ncp \"$3\" '" + job.string() +
                                          "'\n")
                        .c_str());
    m_printChoice.Arm(VK_HOME, CString());
    CtrlP();
    Idle();
    EXPECT_EQ(m_printChoice.printer, "office-laser");
    const std::string argv = ReadAll(args);
    EXPECT_EQ(argv.rfind("-d\noffice-laser\n", 0), 0u) << argv;
    EXPECT_TRUE(argv.ends_with(".pdf\n")) << argv;
    ASSERT_TRUE(fs::exists(job));
    EXPECT_EQ(PdfPages(job), nPages);
    EXPECT_EQ(RunCommand("pdftotext '" + job.string() + "' - 2>/dev/null"), RunCommand("pdftotext '" + pdf.string() + "' - 2>/dev/null"));
}

// The words of a PDF with their boxes in points, as pdftotext reads them.
struct PdfWord {
    int nPage;
    double xMin, yMin, xMax, yMax;
    std::string text;
};

std::vector<PdfWord> PdfWords(const fs::path& pdf)
{
    std::vector<PdfWord> words;
    const std::string html = RunCommand("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    int nPage = 0;
    for (size_t at = 0; (at = html.find('<', at)) != std::string::npos; ++at) {
        if (html.compare(at, 5, "<page") == 0) {
            ++nPage;
            continue;
        }
        if (html.compare(at, 6, "<word ") != 0)
            continue;
        PdfWord word{nPage, 0, 0, 0, 0, {}};
        if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">", &word.xMin,
                        &word.yMin, &word.xMax, &word.yMax) != 4)
            continue;
        const size_t text = html.find('>', at) + 1;
        word.text = html.substr(text, html.find('<', text) - text);
        words.push_back(word);
    }
    return words;
}

// A short ride printed to the "PDF file" printer under the name the save
// dialog proposes: the file's own name and folder; the section captions as
// tall as the rider's data around them, and nothing past the right margin.
TEST_F(ReportPageEndToEndTest, AShortRidePrintsUnderItsOwnNameWithReadableCaptionsInsideTheMargins)
{
    const CString path = RecordNamedRide("ReportShort.pdb", 20);
    CCountingReportPage* pPage = OpenOnReportPage("ReportShort.pdb");
    ASSERT_NE(pPage, nullptr);
    CReport* pReport = pPage->GetReport();
    ASSERT_NE(pReport, nullptr);
    const int nPages = pReport->GetPageCount();

    // The folder a dialog of another kind of file was left in is not where it starts.
    TCHAR current[MAX_PATH * 4] = {};
    ::GetCurrentDirectory(sizeof current, current);
    ASSERT_TRUE(::SetCurrentDirectory(RaceFilesDirectory));
    struct Back {
        const TCHAR* psz;
        ~Back() { ::SetCurrentDirectory(psz); }
    } back{current};
    m_printChoice.Arm(VK_END, CKeyedPrintChoice::kProposed);
    CtrlP();
    Idle();
    EXPECT_EQ(m_printChoice.printer, AFX_PDF_PRINTER_NAME);
    ASSERT_TRUE(m_printChoice.saved);
    const CString expected = AfxPathChangeExtension(path, ".pdf");
    EXPECT_EQ(m_printChoice.proposedName, AfxPathFileName(expected));
    EXPECT_EQ(fs::path(m_printChoice.proposedFolder.GetString()), fs::path(AfxPathFolder(expected).GetString()));
    const fs::path pdf = expected.GetString();
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), nPages);
    const std::string text = RunCommand("pdftotext '" + pdf.string() + "' - 2>/dev/null");
    EXPECT_NE(text.find(AfxPathFileName(path).GetString()), std::string::npos) << "the file name item";

    // Heights of the words in points: a caption (free text) against a
    // label of the rider's data (the 10 pt cell font), both on page 1.
    const std::vector<PdfWord> words = PdfWords(pdf);
    auto height = [&](const std::string& word) {
        for (const PdfWord& w : words)
            if (w.text == word)
                return w.yMax - w.yMin;
        return 0.0;
    };
    const double label = height("Name:");
    ASSERT_GT(label, 8.0) << "a 10 pt label";
    for (const char* caption : {"statistic", "legend:"})
        EXPECT_GT(height(caption), 0.8 * label) << caption << " against " << label;

    // Nothing past the right margin (20 mm) nor the left one (15 mm), on any page.
    const double pageWidth = 2100 / 254.0 * 72;
    for (const PdfWord& w : words) {
        EXPECT_LE(w.xMax, pageWidth - 200 / 254.0 * 72 + 0.5) << w.text << " on page " << w.nPage;
        EXPECT_GE(w.xMin, 150 / 254.0 * 72 - 0.5) << w.text << " on page " << w.nPage;
    }
    // And no ink there: each page rendered at 100 dpi.
    for (int n = 1; n <= nPages; ++n) {
        const fs::path rendered = m_root / ("short-" + std::to_string(n));
        ASSERT_EQ(std::system(("pdftoppm -r 100 -f " + std::to_string(n) + " -l " + std::to_string(n) +
                               " -singlefile -png '" + pdf.string() + "' '" + rendered.string() + "'")
                                  .c_str()),
                  0);
        testsupport::PngPixels page(rendered.string() + ".png");
        ASSERT_TRUE(page.Ok());
        const int nRight = (2100 - 200) * 100 / 254 + 1;
        const auto ink = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 600; };
        EXPECT_EQ(page.Count(RECT{nRight, 0, page.Width(), page.Height()}, ink), 0) << "page " << n;
        EXPECT_GT(page.Count(RECT{0, 0, nRight, page.Height()}, ink), 0) << "page " << n;
    }
}

TEST_F(ReportPageEndToEndTest, ThePageKeysTurnAtTheEdgesAndAPageRangeLeavesItsLastPage)
{
    RecordNamedRide("ReportKeys.pdb", 600);
    CCountingReportPage* pPage = OpenOnReportPage("ReportKeys.pdb");
    ASSERT_NE(pPage, nullptr);
    CReport* pReport = pPage->GetReport();
    ASSERT_NE(pReport, nullptr);
    const int nPages = pReport->GetPageCount();
    ASSERT_GE(nPages, 3);
    pPage->SetFocus();
    Idle();
    const int H = pPage->GetTotalSize().cy;
    CRect client;
    pPage->GetClientRect(&client);
    ASSERT_LT(client.Height(), pPage->GetTotalSize().cy * 96 / 254) << "the page is taller than the view";

    // End: the bottom of this page, then of the last page.
    Key(VK_END);
    EXPECT_EQ(pReport->GetCurrentPage(), 0);
    const int yBottom = pPage->GetScrollPosition().y;
    EXPECT_LT(yBottom, 0);
    Key(VK_END);
    EXPECT_EQ(pReport->GetCurrentPage(), nPages - 1);
    EXPECT_EQ(pPage->GetScrollPosition().y, yBottom);
    // Down at the bottom of the last page: nothing.
    m_heard.Clear();
    Key(VK_DOWN);
    EXPECT_EQ(pReport->GetCurrentPage(), nPages - 1);
    EXPECT_EQ(pPage->GetScrollPosition().y, yBottom);

    // Home twice: this page's top, then the first page.
    Key(VK_HOME);
    EXPECT_EQ(pReport->GetCurrentPage(), nPages - 1);
    EXPECT_EQ(pPage->GetScrollPosition().y, 0);
    Key(VK_HOME);
    EXPECT_EQ(pReport->GetCurrentPage(), 0);

    // Down scrolls by a twentieth; at the page's bottom it turns to page 2's top.
    Key(VK_DOWN);
    EXPECT_NEAR(pPage->GetScrollPosition().y, -H / 20, 3);
    for (int i = 0; i < 40 && pReport->GetCurrentPage() == 0; ++i)
        Key(VK_DOWN);
    ASSERT_EQ(pReport->GetCurrentPage(), 1);
    EXPECT_EQ(pPage->GetScrollPosition().y, 0);
    // Up at the top of page 2: page 1 at its bottom.
    Key(VK_UP);
    EXPECT_EQ(pReport->GetCurrentPage(), 0);
    EXPECT_EQ(pPage->GetScrollPosition().y, yBottom);
    // Page Up steps a fifth.
    Key(VK_PRIOR);
    EXPECT_NEAR(pPage->GetScrollPosition().y, yBottom + H / 5, 3);
    EXPECT_NE(std::find(m_heard.codes.begin(), m_heard.codes.end(), CPFL_View_Report::UPD_REPORT_PAGE_CHANGED),
              m_heard.codes.end());

    // The panel's buttons.
    pPage->NextPageCommand();
    EXPECT_EQ(pReport->GetCurrentPage(), 1);
    EXPECT_EQ(pPage->GetPageLabel(), CString("Page 2/") + std::to_string(nPages).c_str());
    pPage->PreviousPageCommand();
    pPage->PreviousPageCommand();
    EXPECT_EQ(pReport->GetCurrentPage(), 0);

    // Pages 2 to 3 printed through the framework's steps leave page 3.
    {
        CPrintInfo info;
        info.m_bDirect = TRUE;
        ASSERT_TRUE(pPage->OnPreparePrinting(&info));
        // The range as the print dialog hands it back.
        info.m_pPD->m_pd.Flags |= PD_PAGENUMS;
        info.m_pPD->m_pd.nFromPage = 2;
        info.m_pPD->m_pd.nToPage = 3;
        CDC dc;
        dc.Attach(info.m_pPD->m_pd.hDC);
        dc.m_bPrinting = TRUE;
        const fs::path pdf = m_root / "range.pdf";
        DOCINFO doc{};
        doc.cbSize = sizeof(doc);
        doc.lpszDocName = "range";
        doc.lpszOutput = pdf.c_str();
        pPage->OnBeginPrinting(&dc, &info);
        EXPECT_EQ(info.GetMaxPage(), static_cast<UINT>(nPages));
        ASSERT_GT(dc.StartDoc(&doc), 0);
        for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
            dc.StartPage();
            pPage->OnPrepareDC(&dc, &info);
            pPage->OnPrint(&dc, &info);
            dc.EndPage();
        }
        dc.EndDoc();
        pPage->OnEndPrinting(&dc, &info);
        dc.Detach();
        EXPECT_EQ(PdfPages(pdf), 2);
        EXPECT_EQ(pReport->GetCurrentPage(), 2);
    }
}

TEST_F(ReportPageEndToEndTest, TheReportIsRebuiltAfterAChangeWhileShownOrPrintedNotAtEveryMenuClose)
{
    RecordNamedRide("ReportCodes.pdb", 120);
    CCountingReportPage* pPage = OpenOnReportPage("ReportCodes.pdb");
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->rebuilds, 1) << "the switch to the page built it";
    EXPECT_TRUE(pPage->m_bActive);
    EXPECT_GT(pPage->GetReport()->GetPageCount(), 0);
    auto rebuildsOf = [&](const std::function<void()>& act) {
        const int nBefore = pPage->rebuilds;
        act();
        Idle();
        return pPage->rebuilds - nBefore;
    };
    auto broadcast = [](std::initializer_list<int> codes) {
        return [codes] {
            for (int nCode : codes)
                BroadcastUpdate(FALSE, -1, -1, nCode);
        };
    };
    // A menu opened and closed by keys: the close's 500 and 10 change nothing.
    auto menuClosed = [] {
        CHeadlessDisplay::PressKey(VK_F10);
        CHeadlessDisplay::PressKey(VK_DOWN);
        CHeadlessDisplay::PressKey(VK_ESCAPE);
    };
    for (int i = 0; i < 3; ++i) {
        m_heard.Clear();
        EXPECT_EQ(rebuildsOf(menuClosed), 0) << i;
        EXPECT_EQ(std::count(m_heard.codes.begin(), m_heard.codes.end(), UPD_MENU_CLOSED), 1) << "the menu closed";
    }

    // Shown: a change rebuilds once (at once, or at the menu close after it).
    struct Case {
        std::initializer_list<int> codes;
        int nRebuilds;
    };
    for (const Case& c : {Case{{UPD_MENU_CLOSED, UPD_SETUP_CHANGED}, 0}, Case{{202, 200, 501, 10}, 0},
                          Case{{801}, 1}, Case{{405}, 1}, Case{{12}, 1},
                          Case{{UPD_ANALYSIS_MODE_CHANGED, UPD_ANALYSIS_TABLE_FILLED, UPD_MENU_CLOSED}, 1},
                          Case{{UPD_SESSIONS_CHANGED, UPD_MENU_CLOSED, UPD_MENU_CLOSED}, 1}})
        EXPECT_EQ(rebuildsOf(broadcast(c.codes)), c.nRebuilds) << *c.codes.begin();
    // Escape and "Refresh" ask for it.
    pPage->SetFocus();
    Idle();
    EXPECT_EQ(rebuildsOf([] { CHeadlessDisplay::PressKey(VK_ESCAPE); }), 1);
    EXPECT_EQ(rebuildsOf([&] { pPage->SendMessage(WM_COMMAND, 2790, 0); }), 1);

    // Hidden behind the signals page: nothing is built, whatever changes.
    MainFrame()->SendMessage(WM_COMMAND, 2828, 0);
    Idle();
    ASSERT_EQ(m_pFrame->GetShownPageId(), 1u);
    EXPECT_FALSE(pPage->m_bActive);
    EXPECT_EQ(rebuildsOf(broadcast({UPD_ANALYSIS_MODE_CHANGED, 801, 12, UPD_MENU_CLOSED})), 0);
    EXPECT_EQ(rebuildsOf(menuClosed), 0);
    EXPECT_NE(::GetFocus(), pPage->m_hWnd) << "a hidden report page takes no keyboard";
    // Shown again: built once for what changed; shown once more without a change: kept.
    EXPECT_EQ(rebuildsOf([&] { MainFrame()->SendMessage(WM_COMMAND, 2829, 0); }), 1);
    EXPECT_EQ(rebuildsOf([&] {
                  MainFrame()->SendMessage(WM_COMMAND, 2828, 0);
                  Idle();
                  MainFrame()->SendMessage(WM_COMMAND, 2829, 0);
              }),
              0);

    // Printed from the hidden page after a change: built for the printer
    // first, and only once.
    MainFrame()->SendMessage(WM_COMMAND, 2828, 0);
    Idle();
    BroadcastUpdate(FALSE, -1, -1, UPD_INTERVALS_REBUILT);
    for (int nExpected : {1, 0}) {
        CPrintInfo info;
        info.m_bDirect = TRUE;
        EXPECT_EQ(rebuildsOf([&] { ASSERT_TRUE(pPage->OnPreparePrinting(&info)); }), nExpected);
        CDC dc;
        dc.Attach(info.m_pPD->m_pd.hDC);
        dc.m_bPrinting = TRUE;
        pPage->OnBeginPrinting(&dc, &info);
        EXPECT_EQ(info.GetMaxPage(), static_cast<UINT>(pPage->GetReport()->GetPageCount()));
        pPage->OnEndPrinting(&dc, &info);
        dc.Detach();
    }
    // The printed build is the one shown next.
    EXPECT_EQ(rebuildsOf([&] { MainFrame()->SendMessage(WM_COMMAND, 2829, 0); }), 0);
}

TEST_F(ReportPageEndToEndTest, AFailedPreviewGivesTheBarsBack)
{
    RecordNamedRide("ReportPreview.pdb", 120);
    CCountingReportPage* pPage = OpenOnReportPage("ReportPreview.pdb");
    ASSERT_NE(pPage, nullptr);

    // A preview that cannot start: 61705, and the menu, toolbars and bars
    // come back.
    auto* pInfo = m_pFrame->GetInfoBar();
    ASSERT_NE(pInfo, nullptr);
    ASSERT_TRUE(pInfo->IsWindowVisible());
    const HMENU hMenu = ::GetMenu(MainFrame()->m_hWnd);
    const std::vector<UINT> toolbars = VisibleToolbars();
    CCountingReportPage::s_bPreviewFails = true;
    m_ui.Clear();
    pPage->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    Idle();
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    CString failure;
    failure.LoadString(AFX_IDP_COMMAND_FAILURE);
    EXPECT_EQ(boxes[0].text, failure);
    EXPECT_EQ(::GetMenu(MainFrame()->m_hWnd), hMenu);
    EXPECT_EQ(VisibleToolbars(), toolbars);
    EXPECT_TRUE(pInfo->IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetActiveView(), pPage);
}

TEST_F(ReportPageEndToEndTest, TheAnalyseMenuItemsChosenTwentyTimesEachLeaveTheReportOnLiveModules)
{
    // The program's own dialogs behind the menu items.
    CMorvexPFLDialogs pflDialogs;
    CMorvexShellDialogs shellDialogs;
    CPFLDialogs* pPreviousPFL = CPFLDialogs::Set(&pflDialogs);
    CShellDialogs::Set(&shellDialogs);
    struct Restore {
        CPFLDialogs* pPrevious;
        ~Restore()
        {
            CPFLDialogs::Set(pPrevious);
            CShellDialogs::Set(nullptr);
        }
    } restore{pPreviousPFL};

    RecordNamedRide("ReportMenus.pdb", 120);
    CCountingReportPage* pPage = OpenOnReportPage("ReportMenus.pdb");
    ASSERT_NE(pPage, nullptr);
    // The report is built; the rider goes back to the signals page.
    MainFrame()->SendMessage(WM_COMMAND, 2828, 0);
    Idle();
    ASSERT_EQ(m_pFrame->GetShownPageId(), 1u);
    // "Analyse modules description...", "Edit display...", "Edit analysis
    // modules...", "Edit analysis modules zones...": the last four items.
    // Each opens its dialog, which the rider leaves by Esc.
    CTimedCancel driver;
    ASSERT_TRUE(driver.CreateEx(0, nullptr, "Canceller", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const std::map<int, const char*> captions = {{4, " Analyse modules description"},
                                                 {3, "Edit display [Device: Zentrova model A]"},
                                                 {2, "Edit analysis modules [Device: Zentrova model A]"},
                                                 {1, " Edit zones"}};
    for (int i = 0; i < 20; ++i)
        for (int nFromEnd : {4, 3, 2, 1}) {
            m_heard.Clear();
            if (const auto it = captions.find(nFromEnd); it != captions.end())
                driver.Arm(it->second);
            ChooseAnalyseItem(nFromEnd);
            if (captions.count(nFromEnd) != 0) {
                ASSERT_TRUE(driver.bCancelled) << nFromEnd << " round " << i;
            }
            ASSERT_EQ(Heard(UPD_MENU_CLOSED), 1) << nFromEnd << " round " << i;
            // Each item's own broadcast: the zones editor's statistics, the others' setup.
            if (nFromEnd == 1)
                ASSERT_EQ(Heard(UPD_AMSTAT_CHANGED), 1) << "round " << i;
            else
                ASSERT_EQ(Heard(UPD_SETUP_CHANGED), 2) << nFromEnd << " round " << i;
        }

    driver.DestroyWindow();

    // Shown again, the legend names the file's modules as they are now.
    MainFrame()->SendMessage(WM_COMMAND, 2829, 0);
    Idle();
    CReport* pReport = pPage->GetReport();
    ASSERT_NE(pReport, nullptr);
    bool bLegend = false;
    for (int n = 0; n < pReport->GetPageCount() && !bLegend; ++n)
        bLegend = Holds(PageTexts(*pReport, n), "Analysis modules legend:");
    EXPECT_TRUE(bLegend);
}

} // namespace
