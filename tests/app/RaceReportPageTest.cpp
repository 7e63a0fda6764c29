// The report page of a recalled race in the real recall frame: the racers
// ranked by their stored final times without touching the race page's
// lists, the page keys at the edges of the first and last pages, a printed
// page range, the update codes that rebuild it, the paper of the default
// printer, and the "Report" page of the report panel with its switches.
// The panel bar is the test's own, around the program's roll-up container
// and page: it refreshes its pages on 10 and 10665, as the race bars do.

#include "config/properties/CCheckBoxProp.h"
#include "controls/dialogbase/CRollupCtrl.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/generated/ParametersSets.h"
#include "dialogs/races/CDlgRFL_ReportPult.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CPreviewView.h"
#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/PathHelpers.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Timers.h"
#include "race/CRFL_Bar.h"
#include "race/CRFL_View_Report.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "tests/app/KeyedPrintChoice.h"
#include "tests/app/RaceDocumentFixture.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/support/PngPixels.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/reports/CReport.h"
#include "views/reports/CReportElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The program's report page, counting its builds.
class CCountingRaceReport : public CRFL_View_Report_Recall {
    DECLARE_DYNCREATE(CCountingRaceReport)
public:
    void RebuildReport(INT_PTR nFlag) override
    {
        ++rebuilds;
        CRFL_View_Report_Recall::RebuildReport(nFlag);
    }
    int rebuilds = 0;
};
IMPLEMENT_DYNCREATE(CCountingRaceReport, CRFL_View_Report_Recall)

class CTestRaceReportPanel : public CRFL_Bar {
    DECLARE_DYNCREATE(CTestRaceReportPanel)
public:
    CTestRaceReportPanel() : CRFL_Bar(0, CRFL_View_Report::ReportPageBars, 0, 220, CRFL_View_Report::ViewType) {}
    BOOL Create(CWnd* pParentWnd, UINT, UINT nStyle, UINT nID) override
    {
        if (!CreatePlain(pParentWnd, nStyle, nID) ||
            !rollup.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 400), this, static_cast<UINT>(-1)))
            return FALSE;
        // The page is given the race page, the bar's own view.
        rollup.InsertPage("Report", IDD_RFL_PULT_REPORT, RUNTIME_CLASS(CDlgRFL_ReportPult), this, GetRaceView(), -1);
        rollup.ExpandPage(rollup.FindPage("Report"), TRUE, TRUE);
        return TRUE;
    }
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override
    {
        CRFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
        if (nCode == UPD_SETUP_CHANGED || nCode == UPD_RACE_PAGE_SWITCHED)
            rollup.RefreshAllPages();
    }
    CDlgRFL_ReportPult* Page() const { return dynamic_cast<CDlgRFL_ReportPult*>(rollup.FindPageDlg("Report")); }

    CRollupCtrl rollup;
};
IMPLEMENT_DYNCREATE(CTestRaceReportPanel, CRFL_Bar)

// "Open Race from database..." finds the race files the test gives.
class CFoundRaces : public CTestShellDialogs {
public:
    BOOL RunFindRaces(std::vector<CString>& paths) override
    {
        paths = found;
        return !found.empty();
    }
    std::vector<CString> found;
};

std::string CommandOutput(const std::string& command)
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

struct RacerResult {
    std::optional<double> time;   // hundredths of a second
    bool bDisqualified = false;
};

class RaceReportPageTest : public RaceDocumentTest {
protected:
    void BeforeStart() override
    {
        RaceDocumentTest::BeforeStart();
        CShellDialogs::Set(&m_finder);
        user::ResetInputState();
    }
    void SetUp() override
    {
        RaceDocumentTest::SetUp();
        if (HasFatalFailure())
            return;
        m_previous = SetPFLClassResolver([this](LPCSTR lpszName) -> CRuntimeClass* {
            if (CString(lpszName) == "CRFL_View_Report_Recall")
                return RUNTIME_CLASS(CCountingRaceReport);
            if (CString(lpszName) == "CRFL_Bar_Report_Pult_Recall")
                return RUNTIME_CLASS(CTestRaceReportPanel);
            return m_previous ? m_previous(lpszName) : nullptr;
        });
    }
    void TearDown() override
    {
        if (m_printChoice.GetSafeHwnd() != nullptr)
            m_printChoice.DestroyWindow();
        SetPFLClassResolver(m_previous);
        RaceDocumentTest::TearDown();
        CShellDialogs::Set(nullptr);
        AfxSetLpstatProgram(nullptr);
        AfxSetLpProgram(nullptr);
        user::ResetInputState();
    }
    void Idle()
    {
        Pump();
        m_app->OnIdle(0);
        Pump();
    }

    // A race of the racers run as the live race stores it: each time as the
    // RAM_TIME module's last value, then saved.
    CString RecordRace(int nMinute, const std::vector<RacerResult>& results)
    {
        const CString path =
            MakeRace(COleDateTime(2025, 6, 1, 9, nMinute, 0), 400.0, static_cast<int>(results.size()));
        CMORFL_MonitorFiles list;
        list.Init();
        list.GetOpenFiles().AddFile(path, "", "", "");
        list.OpenFile(nullptr, FALSE);
        CMORFL* pFile = list.GetRaceFile();
        EXPECT_NE(pFile, nullptr);
        if (pFile == nullptr)
            return path;
        pFile->SetRaceState(RACESTATE_RUNNING, FALSE);
        size_t nRacer = 0;
        for (int i = 0; i < pFile->GetChildCount(); ++i) {
            auto* pRacer = dynamic_cast<CMORFL_MoPerson*>(pFile->ChildAt(i));
            if (pRacer == nullptr || nRacer >= results.size())
                continue;
            const RacerResult& result = results[nRacer++];
            pRacer->CollectModules();
            if (result.time.has_value()) {
                std::vector<double> values(static_cast<size_t>(pRacer->GetModuleCount()), 1.0);
                for (int m = 0; m < pRacer->GetModuleCount(); ++m)
                    if (pRacer->GetAllModules()[m] == pRacer->GetTimeModule())
                        values[static_cast<size_t>(m)] = *result.time;
                EXPECT_TRUE(pRacer->TakeRaceValues(values.data(), static_cast<int>(values.size())));
            }
            pRacer->m_bDisqualified = result.bDisqualified ? TRUE : FALSE;
        }
        pFile->SetModified(TRUE, TRUE, FALSE);
        pFile->Save();
        return path;
    }
    // The recall opened and switched to "Report" from the frame's menu.
    CCountingRaceReport* OpenOnReport(const CString& path)
    {
        CRFL_Document* pDocument = OpenRace(RaceRecallTemplate, path);
        m_pFrame = FrameOf(pDocument);
        if (m_pFrame == nullptr)
            return nullptr;
        m_pFrame->SendMessage(WM_COMMAND, 3042, 0);
        Pump();
        EXPECT_EQ(m_pFrame->GetShownPageId(), CRFL_View_Report::ViewType);
        return dynamic_cast<CCountingRaceReport*>(m_pFrame->GetReportView());
    }
    static std::vector<std::string> PageTexts(const CReport& report, int nPage)
    {
        std::vector<std::string> texts;
        for (int i = report.GetPageFirstElement(nPage); i < report.GetPageEndElement(nPage); ++i)
            if (const auto* p = dynamic_cast<const CTextBox*>(report.GetElements()[static_cast<size_t>(i)]))
                texts.emplace_back(p->GetText().GetString());
        return texts;
    }
    static std::vector<std::string> AllTexts(const CReport& report)
    {
        std::vector<std::string> texts;
        for (int n = 0; n < report.GetPageCount(); ++n)
            for (const std::string& text : PageTexts(report, n))
                texts.push_back(text);
        return texts;
    }
    static void Key(UINT nKey)
    {
        CHeadlessDisplay::PressKey(nKey);
        Pump();
    }
    // The codes heard from 10000 up since the last clear.
    std::vector<int> Heard() const
    {
        std::vector<int> codes;
        for (const HeardRaceCode& heard : HearingOf(m_pFrame)->heard)
            codes.push_back(heard.code);
        return codes;
    }
    void ClearHeard() { HearingOf(m_pFrame)->heard.clear(); }

    CRFL_CldFrm* m_pFrame = nullptr;
    PFLClassResolver m_previous;
    CFoundRaces m_finder;
    CKeyedPrintChoice m_printChoice;
};

TEST_F(RaceReportPageTest, RacersAreRankedByFinalTimeAndTheRacePageListsStayAsTheyWere)
{
    // Anna 90 s, Bea 80 s disqualified, Cid 90 s, Dora without a time.
    const CString path =
        RecordRace(1, {{9000.0, false}, {8000.0, true}, {9000.0, false}, {std::nullopt, false}});
    CCountingRaceReport* pPage = OpenOnReport(path);
    ASSERT_NE(pPage, nullptr) << "the program's own report page";
    CRFL_View* pRace = m_pFrame->GetRaceView();
    ASSERT_NE(pRace, nullptr);
    const std::vector<CMORFL_Person*> finished = pRace->GetFinished();
    const std::vector<CMORFL_Person*> disqualified = pRace->GetDisqualified();
    EXPECT_GE(pPage->rebuilds, 1);

    std::vector<CString> order;
    for (const CMORFL_Person* pRacer : pPage->GetReportRacers())
        order.push_back(pRacer->m_strFirstName);
    EXPECT_EQ(order, (std::vector<CString>{"Bea", "Anna", "Cid", "Dora"}));
    // The ranking list of the report in that order, with the times.
    const std::vector<std::string> texts = AllTexts(*pPage->GetReport());
    std::vector<std::string> names;
    for (const std::string& text : texts)
        if (text.find("Berg") != std::string::npos)
            names.push_back(text);
    ASSERT_EQ(names.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE(names[i].find(order[i].GetString()), std::string::npos) << names[i];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0:01:20.00"), texts.end());

    // To the race page and back, twice: the race's own lists are untouched.
    for (int i = 0; i < 2; ++i) {
        m_pFrame->SendMessage(WM_COMMAND, 3041, 0);
        Pump();
        m_pFrame->SendMessage(WM_COMMAND, 3042, 0);
        Pump();
    }
    EXPECT_EQ(pRace->GetFinished(), finished);
    EXPECT_EQ(pRace->GetDisqualified(), disqualified);
    EXPECT_LT(pRace->GetFinished().size(), 4u) << "not every racer became a finisher";
}

TEST_F(RaceReportPageTest, ThePageKeysTurnAtTheEdgesAndAPrintedRangeLeavesItsLastPage)
{
    // One component a page: several pages from two racers.
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterBool("Report_RFL_PrintWithBreaks", TRUE));
    CCountingRaceReport* pPage = OpenOnReport(RecordRace(2, {{6000.0, false}, {6100.0, false}}));
    ASSERT_NE(pPage, nullptr);
    CReport* pReport = pPage->GetReport();
    const int nPages = pReport->GetPageCount();
    ASSERT_GE(nPages, 3);
    pPage->SetFocus();
    Pump();
    const int H = pPage->GetTotalSize().cy;
    EXPECT_EQ(pPage->GetTotalSize(), CSize(CReport::GetDefaultPaperSize()));

    // Up at the top of the first page: nothing, not even a scroll code.
    ClearHeard();
    Key(VK_UP);
    EXPECT_EQ(pReport->GetCurrentPage(), 0);
    EXPECT_EQ(pPage->GetScrollPosition().y, 0);
    EXPECT_TRUE(Heard().empty());
    // Home at the first page's top changes nothing.
    Key(VK_HOME);
    EXPECT_EQ(pReport->GetCurrentPage(), 0);
    EXPECT_EQ(pPage->GetScrollPosition().y, 0);

    // Down steps a twentieth; at the page's bottom it turns to page 2's top.
    Key(VK_DOWN);
    EXPECT_NEAR(pPage->GetScrollPosition().y, -H / 20, 3);
    for (int i = 0; i < 40 && pReport->GetCurrentPage() == 0; ++i)
        Key(VK_DOWN);
    ASSERT_EQ(pReport->GetCurrentPage(), 1);
    EXPECT_EQ(pPage->GetScrollPosition().y, 0);
    // Up at the top of page 2: page 1 at its bottom.
    Key(VK_UP);
    EXPECT_EQ(pReport->GetCurrentPage(), 0);
    const int yBottom = pPage->GetScrollPosition().y;
    EXPECT_LT(yBottom, 0);

    // End at a bottom: the last page's bottom; there End and Down change
    // nothing, and Down still tells of the scroll, once.
    Key(VK_END);
    EXPECT_EQ(pReport->GetCurrentPage(), nPages - 1);
    EXPECT_EQ(pPage->GetScrollPosition().y, yBottom);
    Key(VK_END);
    EXPECT_EQ(pReport->GetCurrentPage(), nPages - 1);
    ClearHeard();
    Key(VK_DOWN);
    EXPECT_EQ(pReport->GetCurrentPage(), nPages - 1);
    EXPECT_EQ(pPage->GetScrollPosition().y, yBottom);
    EXPECT_EQ(Heard(), std::vector<int>{UPD_RACE_REPORT_SCROLLED});
    // Home twice: this page's top, then the first page.
    Key(VK_HOME);
    EXPECT_EQ(pReport->GetCurrentPage(), nPages - 1);
    EXPECT_EQ(pPage->GetScrollPosition().y, 0);
    Key(VK_HOME);
    EXPECT_EQ(pReport->GetCurrentPage(), 0);

    // Pages 2 to 3 printed through the framework's steps leave page 3.
    const fs::path pdf = fs::path(RaceFilesDirectory.GetString()) / "range.pdf";
    CPrintInfo info;
    info.m_bDirect = TRUE;
    ASSERT_TRUE(pPage->OnPreparePrinting(&info));
    info.m_pPD->m_pd.Flags |= PD_PAGENUMS;
    info.m_pPD->m_pd.nFromPage = 2;
    info.m_pPD->m_pd.nToPage = 3;
    CDC dc;
    dc.Attach(info.m_pPD->m_pd.hDC);
    dc.m_bPrinting = TRUE;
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
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pReport->GetCurrentPage(), 2);
}

TEST_F(RaceReportPageTest, OnlyTheActiveReportRebuildsOnRepaintWhileTheOtherCodesRebuildEvery)
{
    CCountingRaceReport* pFirst = OpenOnReport(RecordRace(3, {{7000.0, false}}));
    ASSERT_NE(pFirst, nullptr);
    CRFL_CldFrm* pFirstFrame = m_pFrame;
    CCountingRaceReport* pSecond = OpenOnReport(RecordRace(4, {{7100.0, false}}));
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pFirstFrame, m_pFrame);
    ASSERT_TRUE(pSecond->m_bActive);
    ASSERT_FALSE(pFirst->m_bActive);

    struct Case {
        int nCode;
        int nFirst;
        int nSecond;
    };
    for (const Case& c : {Case{UPD_RACE_PAGES_REPAINT, 0, 1}, Case{12, 1, 1}, Case{UPD_RACE_REPORT_REFRESH, 1, 1},
                          Case{UPD_RACE_PAGE_SWITCHED, 1, 1}, Case{11, 0, 0}, Case{10802, 0, 0},
                          Case{UPD_RACE_REPORT_SCROLLED, 0, 0}}) {
        const int nFirst = pFirst->rebuilds;
        const int nSecond = pSecond->rebuilds;
        BroadcastUpdate(TRUE, -1, -1, c.nCode);
        Pump();
        EXPECT_EQ(pFirst->rebuilds - nFirst, c.nFirst) << c.nCode;
        EXPECT_EQ(pSecond->rebuilds - nSecond, c.nSecond) << c.nCode;
    }
    // Escape and "Refresh" rebuild the active frame's report only.
    const int nFirst = pFirst->rebuilds;
    const int nSecond = pSecond->rebuilds;
    pSecond->SetFocus();
    Key(VK_ESCAPE);
    pSecond->SendMessage(WM_COMMAND, 3039, 0);
    Pump();
    EXPECT_EQ(pFirst->rebuilds, nFirst);
    EXPECT_EQ(pSecond->rebuilds - nSecond, 2);
}

TEST_F(RaceReportPageTest, ALandscapeDefaultPrinterGivesTheReportPageItsPaperSideways)
{
    HGLOBAL hMode = AfxCreateDevMode(AFX_PDF_PRINTER_NAME);
    auto* pMode = static_cast<DEVMODE*>(GlobalLock(hMode));
    pMode->dmOrientation = DMORIENT_LANDSCAPE;
    const CSize paper(pMode->dmPaperWidth, pMode->dmPaperLength);
    GlobalUnlock(hMode);
    m_app->SelectPrinter(AfxCreateDevNames("pdf", AFX_PDF_PRINTER_NAME, "FILE:", true), hMode);
    CCountingRaceReport* pPage = OpenOnReport(RecordRace(5, {{7000.0, false}}));
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetTotalSize(), CSize(paper.cy, paper.cx));
    EXPECT_GT(paper.cy, paper.cx);
}

// The rider's road: the race recalled from the Race menu, "Report" from the
// View menu, the page printed by Ctrl+P to the "PDF file" printer through
// the dialogs answered by keys, and previewed with the page keys.
TEST_F(RaceReportPageTest, ARecalledRaceShowsItsReportFromTheMenusPrintsItsRankingToPdfAndPreviews)
{
    // The dialogs are answered from timers of their loops: the real clock.
    user::SetManualMessageClock(false);
    const fs::path root = fs::temp_directory_path() / ("morvex-race-report-" + std::to_string(::getpid()));
    fs::create_directories(root);
    AfxSetLpstatProgram((root / "no lpstat").c_str());
    AfxSetLpProgram((root / "no lp").c_str());
    ASSERT_TRUE(m_printChoice.CreateEx(0, nullptr, "Print chooser", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterBool("Report_RFL_PrintWithBreaks", FALSE));
    m_finder.found = {RecordRace(8, {{9012.0, false}, {8345.0, false}})};

    MainFrame()->SendMessage(WM_COMMAND, ID_RACE_OPEN_DATABASE, 0);
    Idle();
    m_pFrame = dynamic_cast<CRFL_CldFrm*>(MainFrame()->MDIGetActive());
    ASSERT_NE(m_pFrame, nullptr);
    MainFrame()->SendMessage(WM_COMMAND, 3042, 0);
    Idle();
    ASSERT_EQ(m_pFrame->GetShownPageId(), CRFL_View_Report::ViewType);
    auto* pPage = dynamic_cast<CCountingRaceReport*>(m_pFrame->GetReportView());
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(m_pFrame->GetActiveView(), pPage);
    EXPECT_EQ(pPage->GetReport()->GetCurrentPage(), 0);
    {
        // The first page on screen: ink on the white paper of the page.
        const std::string shot = shelltest::ScreenshotPath("race_report", "report_page.png");
        ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->GetSafeHwnd(), shot.c_str()));
        const testsupport::PngPixels png(shot);
        ASSERT_TRUE(png.Ok());
        CRect rc;
        pPage->GetWindowRect(&rc);
        CRect rcMain;
        MainFrame()->GetWindowRect(&rcMain);
        rc.OffsetRect(-rcMain.left, -rcMain.top);
        const int nWhite = png.Count(rc, [](COLORREF c) { return c == RGB(255, 255, 255); });
        const int nInk = png.Count(rc, [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300; });
        EXPECT_GT(nWhite, rc.Width() * rc.Height() / 2) << shot;
        EXPECT_GT(nInk, 200) << shot;
        if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            shelltest::RemoveScreenshots({shot});
    }

    // Ctrl+P: "PDF file" and a name typed into the save dialog.
    const fs::path pdf = root / "race report.pdf";
    pPage->SetFocus();
    m_printChoice.Arm(VK_END, pdf.c_str());
    user::InjectKey(VK_CONTROL, true);
    CHeadlessDisplay::PressKey('P');
    user::InjectKey(VK_CONTROL, false);
    Idle();
    EXPECT_EQ(m_printChoice.printer, AFX_PDF_PRINTER_NAME);
    ASSERT_TRUE(m_printChoice.saved);
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = CommandOutput("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    const CString strFile = AfxPathFileName(m_finder.found[0]);
    EXPECT_NE(text.find(strFile.GetString()), std::string::npos) << "the file's name, without its folder";
    for (const char* part : {"Race Report", "Ranking List", "Distance:", "0:01:23.45", "0:01:30.12"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    const size_t bea = text.find("01. Bea Berg");
    const size_t anna = text.find("02. Anna Berg");
    EXPECT_NE(bea, std::string::npos) << text;
    EXPECT_NE(anna, std::string::npos) << text;
    EXPECT_LT(bea, anna);
    const fs::path rendered = root / "page";
    ASSERT_EQ(std::system(("pdftoppm -r 60 -f 1 -l 1 -singlefile -png '" + pdf.string() + "' '" + rendered.string() +
                           "'")
                              .c_str()),
              0);
    const testsupport::PngPixels printed(rendered.string() + ".png");
    ASSERT_TRUE(printed.Ok());
    EXPECT_GT(printed.Count(CRect(0, 0, printed.Width(), printed.Height()),
                            [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300; }),
              500);

    // Preview, Page Down to the next page where there is one, Esc back.
    const HMENU hMenu = ::GetMenu(MainFrame()->m_hWnd);
    pPage->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    Idle();
    auto* pPreview = dynamic_cast<CPreviewView*>(m_pFrame->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(::GetMenu(MainFrame()->m_hWnd), nullptr);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    pPreview->SetFocus();
    CHeadlessDisplay::PressKey(VK_NEXT);
    Idle();
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u) << "a report of one page";
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    Idle();
    EXPECT_EQ(::GetMenu(MainFrame()->m_hWnd), hMenu);
    EXPECT_EQ(m_pFrame->GetActiveView(), pPage);
    if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
        fs::remove_all(root);
}

// The rows' Used and Visible, by ID, of the race components of model A.
std::map<long, std::pair<int, int>> ComponentRows()
{
    std::map<long, std::pair<int, int>> rows;
    CMPA_ReportCompsToDeviceSet set(g_pMOTablesMorvexParameters->GetDatabase());
    const int nRows = set.OpenSql("SELECT * FROM [REPORTCOMPONENTSTODEVICE] WHERE TYPE = 'RACEFILE' AND "
                                  "DEVICETYPE = 'DE_ZENTROVA' ORDER BY ID");
    for (int i = 0; i < nRows && !set.IsEOF(); ++i, set.MoveNext())
        rows[set.m_ID] = {set.m_Used ? 1 : 0, set.m_Visible ? 1 : 0};
    set.Close();
    return rows;
}

void Switch(CDlgRFL_ReportPult& page, DWORD_PTR nData)
{
    auto* pItem = dynamic_cast<CCheckBoxProp*>(page.m_properties.FindItemByData(nData));
    ASSERT_NE(pItem, nullptr) << nData;
    pItem->SetValue(COleVariant(static_cast<LONG>(pItem->GetCheck() ? 0 : 1)));
    page.m_properties.OnPropertyChanged(pItem);
}

TEST_F(RaceReportPageTest, ThePanelsSwitchesAreStoredAtOnceAndLayTheReportOutAgain)
{
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterBool("Report_RFL_PrintWithBreaks", FALSE));
    CCountingRaceReport* pPage = OpenOnReport(RecordRace(6, {{7000.0, false}, {7200.0, false}}));
    ASSERT_NE(pPage, nullptr);
    auto* pPanel = dynamic_cast<CTestRaceReportPanel*>(m_pFrame->GetReportPultBar());
    ASSERT_NE(pPanel, nullptr);
    CDlgRFL_ReportPult* pPult = pPanel->Page();
    ASSERT_NE(pPult, nullptr) << "the program's page, found by its class name";
    EXPECT_TRUE(pPanel->IsWindowVisible()) << "the report page shows its panel";

    // The staged rows: three groups under "Report components:", each
    // visible item a check box of its row; then the two options.
    ASSERT_EQ(pPult->m_properties.GetPropertyCount(), 2);
    CMFCPropertyGridProperty* pComponents = pPult->m_properties.GetProperty(0);
    EXPECT_EQ(CString(pComponents->GetName()), "Report components:");
    EXPECT_EQ(pComponents->GetSubItemsCount(), 3);
    const std::map<long, std::pair<int, int>> rows = ComponentRows();
    for (const auto& [nId, row] : rows) {
        auto* pItem = dynamic_cast<CCheckBoxProp*>(pPult->m_properties.FindItemByData(static_cast<DWORD_PTR>(nId)));
        if (pItem != nullptr) {
            EXPECT_EQ(pItem->GetCheck() ? 1 : 0, row.first) << nId;
        }
    }
    CMFCPropertyGridProperty* pOptions = pPult->m_properties.GetProperty(1);
    EXPECT_EQ(CString(pOptions->GetName()), "Report options:");
    EXPECT_EQ(pOptions->GetSubItemsCount(), 2);

    // "Print color" off: "0" at once, and the report told.
    ClearHeard();
    int nRebuilds = pPage->rebuilds;
    Switch(*pPult, CReportPultPage::PrintColorItem);
    Pump();
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("Report_RFL_PrintColors"), "0");
    const std::vector<int> heard = Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), UPD_RACE_REPORT_REFRESH), 1);
    EXPECT_EQ(pPage->rebuilds, nRebuilds + 1);

    // "Break after component" on: the race, the file and the ranking on pages of their own.
    EXPECT_EQ(pPage->GetReport()->GetPageCount(), 1);
    Switch(*pPult, CReportPultPage::BreakAfterComponentItem);
    Pump();
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("Report_RFL_PrintWithBreaks"), "1");
    EXPECT_EQ(pPage->GetReport()->GetPageCount(), 3);

    // A component switched: its own row's Used only.
    long nItemRow = -1;
    for (const auto& [nId, row] : rows)
        if (row.first == 1 && row.second == 1 &&
            dynamic_cast<CCheckBoxProp*>(pPult->m_properties.FindItemByData(static_cast<DWORD_PTR>(nId))) != nullptr)
            nItemRow = nId;
    ASSERT_GE(nItemRow, 0);
    Switch(*pPult, static_cast<DWORD_PTR>(nItemRow));
    std::map<long, std::pair<int, int>> expected = rows;
    expected[nItemRow].first = 0;
    EXPECT_EQ(ComponentRows(), expected);

    // Another refresh of the pages leaves the page as it is; the report
    // page shown again reloads the components.
    g_pMOTablesMorvexParameters->GetDatabase()->Execute(
        "UPDATE [REPORTCOMPONENTSTODEVICE] SET Visible = 0 WHERE TYPE = 'RACEFILE' AND Level = 2");
    pPanel->rollup.RefreshAllPages();
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    Pump();
    EXPECT_NE(pPult->m_properties.FindItemByData(static_cast<DWORD_PTR>(nItemRow)), nullptr);
    m_pFrame->SendMessage(WM_COMMAND, 3041, 0);
    Pump();
    m_pFrame->SendMessage(WM_COMMAND, 3042, 0);
    Pump();
    EXPECT_EQ(pPult->m_properties.FindItemByData(static_cast<DWORD_PTR>(nItemRow)), nullptr);
}

} // namespace
