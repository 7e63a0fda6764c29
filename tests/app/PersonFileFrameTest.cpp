// The person-file child frames in the real main frame: the pages they ask
// the splitter for, their bars made from the bar table, page switching and
// the lower pane. Small pages and bars of the test stand in for the real
// ones, chosen by name as the program would find its own classes.

#include "controls/splitter/CMultiViewSplitter.h"
#include "model/BroadcastUpdate.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CDC.h"
#include "tests/app/PersonFileAppFixture.h"
#include "tests/app/ShellFrameFixtures.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/documents/CMorvexFormView.h"
#include "views/documents/CPFL_View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A page that fills itself with its colour and counts its reloads.
class CTestPage : public CPFL_View {
    DECLARE_DYNAMIC(CTestPage)
public:
    void ReloadData(LONGLONG nSelector) override { reloads.push_back(nSelector); }
    std::vector<LONGLONG> reloads;

protected:
    CTestPage(ULONGLONG nKind, ULONGLONG nType, COLORREF colour) : CPFL_View(nKind, nType), m_colour(colour) {}
    void OnDraw(CDC* pDC) override
    {
        CPFL_View::OnDraw(pDC);
        pDC->FillSolidRect(&m_rcPlot, m_colour);
    }
    COLORREF m_colour;
};
IMPLEMENT_DYNAMIC(CTestPage, CPFL_View)

#define TEST_PAGE(Name, Kind, Type, Colour)                       \
    class Name : public CTestPage {                               \
        DECLARE_DYNCREATE(Name)                                   \
    public:                                                       \
        Name() : CTestPage(Kind, Type, Colour) {}                 \
    };                                                            \
    IMPLEMENT_DYNCREATE(Name, CTestPage)

TEST_PAGE(CRecallSignalsPage, 32, 1, RGB(200, 60, 60))
TEST_PAGE(CRecallReportPage, 32, 2, RGB(60, 200, 60))
TEST_PAGE(CRecallStatPage, 32, 4, RGB(60, 60, 200))
TEST_PAGE(CRecallGraphPage, 32, 8, RGB(200, 200, 60))
TEST_PAGE(CRecallAMXYPage, 32, 16, RGB(60, 200, 200))
TEST_PAGE(CRecallPolarPage, 32, 32, RGB(200, 60, 200))
TEST_PAGE(CRecallXYPage, 32, 64, RGB(120, 120, 120))
TEST_PAGE(CMonitorSignalsPage, 16, 1, RGB(220, 90, 40))
TEST_PAGE(CMonitorGraphPage, 16, 8, RGB(40, 90, 220))
TEST_PAGE(CMonitorAMXYPage, 16, 16, RGB(90, 220, 40))
TEST_PAGE(CMonitorPolarPage, 16, 32, RGB(220, 40, 160))
TEST_PAGE(CMonitorXYPage, 16, 64, RGB(160, 160, 40))

// A bar without a template (the real templates come with the real bars):
// it records the codes it hears; a page set decides where it may show.
class CTestBar : public CPFL_Bar {
    DECLARE_DYNAMIC(CTestBar)
public:
    BOOL Create(CWnd* pParentWnd, UINT, UINT nStyle, UINT nID) override
    {
        return CreatePlain(pParentWnd, nStyle, nID);
    }
    BOOL CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override
    {
        return s_nFailingBit == GetBarBit() ? FALSE : CPFL_Bar::CreatePlain(pParentWnd, dwStyle, nID);
    }
    BOOL IsShownForPage(ULONGLONG nPage) override { return nPage == static_cast<ULONGLONG>(-1) || (nPage & pages); }
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override
    {
        CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
        codes.push_back(nCode);
    }
    ULONGLONG pages = 0x7F;
    std::vector<int> codes;
    static inline ULONGLONG s_nFailingBit = 0;

protected:
    CTestBar(ULONGLONG nBit, int nHeight)
    {
        SetBarBit(nBit);
        m_bFixedSize = TRUE;
        m_nOrientation = 1;
        m_nFixedHeight = nHeight;
    }
};
IMPLEMENT_DYNAMIC(CTestBar, CPFL_Bar)

#define TEST_BAR(Name, Bit)                     \
    class Name : public CTestBar {              \
        DECLARE_DYNCREATE(Name)                 \
    public:                                     \
        Name() : CTestBar(Bit, 14) {}           \
    };                                          \
    IMPLEMENT_DYNCREATE(Name, CTestBar)

TEST_BAR(CTestInfoBar, 0x1)
TEST_BAR(CTestSessionsBar, 0x2)
TEST_BAR(CTestDisplayBar, 0x10)
TEST_BAR(CTestRaceBar, 0x20)
TEST_BAR(CTestAxisXBar, 0x200)
TEST_BAR(CTestPultBar, 0x800)
TEST_BAR(CTestRangesBar, 0x1000)

const std::map<std::string, CRuntimeClass*>& StandIns()
{
    static const std::map<std::string, CRuntimeClass*> classes = {
        {"CPFL_View_Signals_Recall", RUNTIME_CLASS(CRecallSignalsPage)},
        {"CPFL_View_Report_Recall", RUNTIME_CLASS(CRecallReportPage)},
        {"CPFL_View_AMStat_Recall", RUNTIME_CLASS(CRecallStatPage)},
        {"CPFL_View_AMGraph_Recall", RUNTIME_CLASS(CRecallGraphPage)},
        {"CPFL_View_AMXYplot_Recall", RUNTIME_CLASS(CRecallAMXYPage)},
        {"CPFL_View_Polar_Recall_ZentRova", RUNTIME_CLASS(CRecallPolarPage)},
        {"CPFL_View_XYplot_Recall", RUNTIME_CLASS(CRecallXYPage)},
        {"CPFL_View_Signals_Monitor_ZentRova", RUNTIME_CLASS(CMonitorSignalsPage)},
        {"CPFL_View_AMGraph_Monitor_ZentRova", RUNTIME_CLASS(CMonitorGraphPage)},
        {"CPFL_View_AMXYplot_Monitor_ZentRova", RUNTIME_CLASS(CMonitorAMXYPage)},
        {"CPFL_View_Polar_Monitor_ZentRova", RUNTIME_CLASS(CMonitorPolarPage)},
        {"CPFL_View_XYplot_Monitor_ZentRova", RUNTIME_CLASS(CMonitorXYPage)},
        {"CPFL_Bar_Info_Recall", RUNTIME_CLASS(CTestInfoBar)},
        {"CPFL_Bar_Info_Monitor", RUNTIME_CLASS(CTestInfoBar)},
        {"CPFL_Bar_Sessions_Recall", RUNTIME_CLASS(CTestSessionsBar)},
        {"CPFL_Bar_Display_Monitor", RUNTIME_CLASS(CTestDisplayBar)},
        {"CPFL_Bar_Computer_Race_Monitor", RUNTIME_CLASS(CTestRaceBar)},
        {"CPFL_Bar_Signals_AxisX_Recall", RUNTIME_CLASS(CTestAxisXBar)},
        {"CPFL_Bar_Signals_AxisX_Monitor", RUNTIME_CLASS(CTestAxisXBar)},
        {"CPFL_Bar_Signals_Pult_Recall", RUNTIME_CLASS(CTestPultBar)},
        {"CPFL_Bar_Signals_Ranges_Recall", RUNTIME_CLASS(CTestRangesBar)},
    };
    return classes;
}

class PersonFileFrameTest : public PersonFileAppTest {
protected:
    void SetUp() override
    {
        PersonFileAppTest::SetUp();
        m_previous = SetPFLClassResolver([this](LPCSTR lpszName) -> CRuntimeClass* {
            asked.push_back(lpszName);
            if (missing.count(lpszName) != 0)
                return nullptr;
            const auto it = StandIns().find(lpszName);
            return it != StandIns().end() ? it->second : nullptr;
        });
        AddBroadcastDialog(&m_heard);
    }
    void TearDown() override
    {
        RemoveBroadcastDialog(&m_heard);
        CTestBar::s_nFailingBit = 0;
        if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            for (const std::string& path : m_shots)
                std::filesystem::remove(path);
        PersonFileAppTest::TearDown();
        SetPFLClassResolver(m_previous);
    }

    CPFL_CldFrm* Open(int nTemplate, const char* pszName)
    {
        asked.clear();
        const CString strPath = MakePersonalFileIn(m_dir, pszName, "Berg");
        CDocument* pDocument = OpenFile(nTemplate, strPath);
        if (pDocument == nullptr)
            return nullptr;
        POSITION pos = pDocument->GetFirstViewPosition();
        CView* pView = pDocument->GetNextView(pos);
        auto* pFrame = pView != nullptr ? dynamic_cast<CPFL_CldFrm*>(pView->GetParentFrame()) : nullptr;
        // The frames start minimised; the open commands show them maximised.
        if (pFrame != nullptr) {
            MainFrame()->MDIMaximize(pFrame);
            Pump();
        }
        return pFrame;
    }
    std::vector<std::string> AskedWith(const char* pszPart) const
    {
        std::vector<std::string> names;
        for (const std::string& name : asked)
            if (name.find(pszPart) != std::string::npos)
                names.push_back(name);
        return names;
    }
    std::string Shot(const char* name)
    {
        Pump();
        const std::string path = shelltest::ScreenshotPath("morvex_pfl_frame", name);
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str())) << path;
        m_shots.push_back(path);
        return path;
    }
    static int LowerPaneHeight(CPFL_CldFrm& frame)
    {
        int cy = 0;
        int cyMin = 0;
        frame.GetPageSplitter()->GetRowInfo(1, cy, cyMin);
        return cy;
    }

    std::vector<std::string> asked;
    std::set<std::string> missing;
    CRecordingReceiver m_heard;
    std::vector<std::string> m_shots;

private:
    PFLClassResolver m_previous;
};

TEST(PerModelPagesTest, BothDeviceKeysInAnyLetterCaseAndNoneForAnUnknownKey)
{
    struct Case {
        const char* doc;
        const char* page;
        const char* device;
        const char* cls;
    };
    const Case cases[] = {
        {"MO", "SIG", "DE_ZENTROVA", "CPFL_View_Signals_Monitor_ZentRova"},
        {"mo", "sig", "de_zentrova_b", "CPFL_View_Signals_Monitor_ZentRovaB"},
        {"MO", "AMG", "De_ZentRova", "CPFL_View_AMGraph_Monitor_ZentRova"},
        {"MO", "AMX", "DE_ZENTROVA_B", "CPFL_View_AMXYplot_Monitor_ZentRovaB"},
        {"MO", "XYP", "DE_ZENTROVA", "CPFL_View_XYplot_Monitor_ZentRova"},
        {"re", "pol", "DE_ZENTROVA_B", "CPFL_View_Polar_Recall_ZentRovaB"},
        {"MO", "POL", "DE_ZENTROVA", "CPFL_View_Polar_Monitor_ZentRova"},
        {"RE", "SIG", "DE_ZENTROVA", nullptr},
        {"MO", "SIG", "DE_OTHER", nullptr},
        {"MO", "SIG", "", nullptr},
    };
    for (const Case& c : cases) {
        const char* pszFound = LookupPerModelPageClass(c.doc, c.page, c.device);
        EXPECT_STREQ(pszFound, c.cls) << c.doc << " " << c.page << " " << c.device;
    }
}

TEST_F(PersonFileFrameTest, EachFrameKindAsksForItsPagesInOrderAndShowsTheLastOne)
{
    struct Case {
        int nTemplate;
        std::vector<std::string> pages;
        std::vector<ULONGLONG> ids;
    };
    const Case cases[] = {
        {RecallTemplate(),
         {"CPFL_View_XYplot_Recall", "CPFL_View_AMStat_Recall", "CPFL_View_AMGraph_Recall",
          "CPFL_View_AMXYplot_Recall", "CPFL_View_Report_Recall", "CPFL_View_Signals_Recall",
          "CPFL_View_Polar_Recall_ZentRova"},
         {64, 4, 8, 16, 2, 1, 32}},
        {MonitorTemplate(),
         {"CPFL_View_AMGraph_Monitor_ZentRova", "CPFL_View_AMXYplot_Monitor_ZentRova",
          "CPFL_View_XYplot_Monitor_ZentRova", "CPFL_View_Signals_Monitor_ZentRova",
          "CPFL_View_Polar_Monitor_ZentRova"},
         {8, 16, 64, 1, 32}},
    };
    int n = 0;
    for (const Case& c : cases) {
        CPFL_CldFrm* pFrame = Open(c.nTemplate, ("pages" + std::to_string(n++) + ".pdb").c_str());
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(AskedWith("_View_"), c.pages);
        for (ULONGLONG nId : c.ids) {
            auto* pPage = dynamic_cast<CMorvexView*>(pFrame->GetPageView(nId));
            ASSERT_NE(pPage, nullptr) << nId;
            EXPECT_EQ(pPage->m_nViewType, nId);
            EXPECT_EQ(pPage->m_nDocumentKind, pFrame->GetDocumentKind());
        }
        ULONGLONG nFormId = 99;
        EXPECT_NE(dynamic_cast<CMyFormView*>(pFrame->GetPageSplitter()->GetPaneView(1, 0, nFormId)), nullptr);
        EXPECT_EQ(nFormId, 0u);
        EXPECT_EQ(pFrame->GetShownPageId(), 32u);
    }
    // The monitor frame has neither statistics nor report page.
    auto* pMonitor = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
    ASSERT_NE(pMonitor, nullptr);
    EXPECT_EQ(pMonitor->GetAMStatView(), nullptr);
    EXPECT_EQ(pMonitor->GetReportView(), nullptr);
}

TEST_F(PersonFileFrameTest, APageNotInTheProgramIsLeftOutAndTheLastPageAddedIsShown)
{
    missing = {"CPFL_View_Polar_Recall_ZentRova", "CPFL_View_AMStat_Recall"};
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "partial.pdb");
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetPolarView(), nullptr);
    EXPECT_EQ(pFrame->GetAMStatView(), nullptr);
    EXPECT_NE(pFrame->GetXYplotView(), nullptr);
    EXPECT_EQ(pFrame->GetShownPageId(), 1u);
}

TEST_F(PersonFileFrameTest, SwitchingLoadsTheMenuOfThePageAndTheSamePageOnlyBroadcasts)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "switch.pdb");
    ASSERT_NE(pFrame, nullptr);
    pFrame->SwitchView(1, TRUE, TRUE);
    Pump();
    EXPECT_EQ(pFrame->GetShownPageId(), 1u);
    EXPECT_EQ(MainFrame()->GetCurrentMenuId(), 3837u);
    EXPECT_TRUE(pFrame->IsZoomed());
    Shot("recall_signals.png");

    // By command: the statistics page.
    m_heard.Clear();
    pFrame->SendMessage(WM_COMMAND, 2831);
    Pump();
    EXPECT_EQ(pFrame->GetShownPageId(), 4u);
    EXPECT_EQ(MainFrame()->GetCurrentMenuId(), 3829u);
    EXPECT_TRUE(pFrame->IsZoomed());
    EXPECT_NE(std::find(m_heard.codes.begin(), m_heard.codes.end(), UPD_PAGE_SWITCHED), m_heard.codes.end());
    Shot("recall_statistics.png");

    // The same page again: the broadcast only.
    m_heard.Clear();
    pFrame->SendMessage(WM_COMMAND, 2831);
    Pump();
    std::vector<int> pageCodes;
    for (int nCode : m_heard.codes)
        if (nCode == UPD_PAGE_SWITCHED || nCode == UPD_VIEW_ACTIVATED)
            pageCodes.push_back(nCode);
    EXPECT_EQ(pageCodes, std::vector<int>{UPD_PAGE_SWITCHED});
    EXPECT_EQ(m_heard.values1.back(), 4);
    EXPECT_EQ(MainFrame()->GetCurrentMenuId(), 3829u);
}

TEST_F(PersonFileFrameTest, BarsAreMadeHiddenInTableOrderWithTheirSwitchedOnFlags)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "bars.pdb");
    ASSERT_NE(pFrame, nullptr);
    // Recall order: info 1, signals control panel 2, sessions 9, axis 11, ranges 15.
    const std::vector<CRuntimeClass*> expected = {RUNTIME_CLASS(CTestInfoBar), RUNTIME_CLASS(CTestPultBar),
                                                  RUNTIME_CLASS(CTestSessionsBar), RUNTIME_CLASS(CTestAxisXBar),
                                                  RUNTIME_CLASS(CTestRangesBar)};
    std::vector<CRuntimeClass*> made;
    for (CMorvexControlBar* pBar : pFrame->GetBars())
        made.push_back(pBar->GetRuntimeClass());
    EXPECT_EQ(made, expected);
    EXPECT_TRUE(pFrame->IsInfoBarOn());
    EXPECT_TRUE(pFrame->IsSignalsPultBarOn());
    EXPECT_FALSE(pFrame->IsSignalsRangesBarOn());
    EXPECT_EQ(pFrame->GetIntervalsBar(), nullptr);
    EXPECT_EQ(pFrame->GetDisplayBar(), nullptr);

    // The recalled signals page's set: the ranges bar is off, the axis bar
    // does not belong on page 1 here.
    static_cast<CTestBar*>(pFrame->GetSignalsAxisXBar())->pages = 0x2;
    pFrame->ShowBarsForView(0x3F87, 0, 1, 0);
    Pump();
    EXPECT_TRUE(pFrame->GetInfoBar()->IsWindowVisible());
    EXPECT_TRUE(pFrame->GetSignalsPultBar()->IsWindowVisible());
    EXPECT_TRUE(pFrame->GetSessionsBar()->IsWindowVisible());
    EXPECT_FALSE(pFrame->GetSignalsAxisXBar()->IsWindowVisible());
    EXPECT_FALSE(pFrame->GetSignalsRangesBar()->IsWindowVisible());
    // A fixed bar of 14 takes its borders on top.
    CRect rcInfo;
    pFrame->GetInfoBar()->GetWindowRect(&rcInfo);
    EXPECT_EQ(rcInfo.Height(), 14 + pFrame->GetInfoBar()->m_cyTopBorder + pFrame->GetInfoBar()->m_cyBottomBorder);
    Shot("recall_bars.png");
}

TEST_F(PersonFileFrameTest, AFailingBarStopsTheRestAndASelectionReachesOnlyItsBars)
{
    CTestBar::s_nFailingBit = 0x200;
    CPFL_CldFrm* pFrame = Open(MonitorTemplate(), "failing.pdb");
    ASSERT_NE(pFrame, nullptr);
    // Monitor order: info 1, display 2, computer race 8, axis 9 fails.
    ASSERT_EQ(pFrame->GetBars().size(), 3u);
    EXPECT_EQ(pFrame->GetSignalsAxisXBar(), nullptr);
    EXPECT_TRUE(pFrame->IsDisplayBarOn());
    EXPECT_FALSE(pFrame->IsComputerRaceBarOn());

    auto* pInfo = static_cast<CTestBar*>(pFrame->GetInfoBar());
    auto* pDisplay = static_cast<CTestBar*>(pFrame->GetDisplayBar());
    auto* pRace = static_cast<CTestBar*>(pFrame->GetComputerRaceBar());
    struct Case {
        int nMaskA;
        int nMaskB;
        std::vector<CTestBar*> reached;
    };
    const Case cases[] = {{0x20, 0, {pRace}}, {0, 0, {}}, {-1, -1, {pInfo, pDisplay, pRace}}};
    for (const Case& c : cases) {
        for (CTestBar* pBar : {pInfo, pDisplay, pRace})
            pBar->codes.clear();
        BroadcastUpdate(FALSE, c.nMaskA, c.nMaskB, 550);
        for (CTestBar* pBar : {pInfo, pDisplay, pRace}) {
            const bool bReached = std::find(c.reached.begin(), c.reached.end(), pBar) != c.reached.end();
            EXPECT_EQ(pBar->codes, bReached ? std::vector<int>{550} : std::vector<int>{}) << c.nMaskA;
        }
    }

    // The lower pane follows the display bar.
    pFrame->RelayoutViews(-1);
    EXPECT_EQ(LowerPaneHeight(*pFrame), 125);
    pFrame->ShowDisplayBar(FALSE, FALSE);
    EXPECT_EQ(LowerPaneHeight(*pFrame), 0);
    pFrame->ShowDisplayBar(FALSE, TRUE);
    EXPECT_EQ(LowerPaneHeight(*pFrame), 125);
}

} // namespace
