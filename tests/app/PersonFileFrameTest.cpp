// The person-file child frames in the real main frame: the pages they ask
// the splitter for, their bars made from the bar table, page switching and
// the lower pane.

#include "app/CMorvexDocTemplate.h"
#include "config/CMOMVX_WorkingModes.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_XYplotSet.h"
#include "model/CMOMVX_Errors.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/user/Menus.h"
#include "tests/app/PersonFileFrameFixture.h"

namespace {

// The lookup takes a document key, a page key and a device key. Letter case matters in none of the
// three, and a combination without a per-model class gives null.
TEST(PerModelPagesTest, BothDeviceKeysInAnyLetterCaseAndNoneForAnUnknownKey)
{
    struct Case {
        const char* doc;
        const char* page;
        const char* device;
        const char* cls;
    };
    // RE with SIG gives null even for a known device: the recall frame asks for
    // CPFL_View_Signals_Recall, a name without a model in it. The last two rows keep a valid
    // document and page, so the null there comes from the device key alone.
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
        // EXPECT_STREQ takes two null pointers as equal and null against a string as different, so
        // the nullptr rows need no branch of their own.
        EXPECT_STREQ(pszFound, c.cls) << c.doc << " " << c.page << " " << c.device;
    }
}

// Opens a recall and then a monitor frame and compares the names the resolver was asked for with
// the table. The order counts, because the page added last is the one left showing: the polar
// page, id 32, in both frames.
TEST_F(PersonFileFrameTest, EachFrameKindAsksForItsPagesInOrderAndShowsTheLastOne)
{
    // The ids are single bits listed in the order of the pages: the second recall page,
    // CPFL_View_AMStat_Recall, has id 4.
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
    // Gives each frame its own file, pages0.pdb and pages1.pdb, since the first frame is still
    // open when the second one opens.
    int n = 0;
    for (const Case& c : cases) {
        CPFL_CldFrm* pFrame = Open(c.nTemplate, ("pages" + std::to_string(n++) + ".pdb").c_str());
        ASSERT_NE(pFrame, nullptr);
        // OpenPath empties the asked list before it opens the file, so the list holds this frame's
        // names alone. The "_View_" filter drops the bar classes, which go through the same
        // resolver.
        EXPECT_EQ(AskedWith("_View_"), c.pages);
        for (ULONGLONG nId : c.ids) {
            auto* pPage = dynamic_cast<CMorvexView*>(pFrame->GetPageView(nId));
            ASSERT_NE(pPage, nullptr) << nId;
            EXPECT_EQ(pPage->m_nViewType, nId);
            EXPECT_EQ(pPage->m_nDocumentKind, pFrame->GetDocumentKind());
        }
        // Starts at a value that is no page id, so the 0 expected below proves that GetPaneView
        // wrote it. Row 1 is the lower pane, which holds a form and not one of the pages.
        ULONGLONG nFormId = 99;
        EXPECT_NE(dynamic_cast<CMyFormView*>(pFrame->GetPageSplitter()->GetPaneView(1, 0, nFormId)), nullptr);
        EXPECT_EQ(nFormId, 0u);
        EXPECT_EQ(pFrame->GetShownPageId(), 32u);
    }
    // The monitor frame has neither statistics nor report page.
    auto* pMonitor = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
    // The monitor frame was opened and maximised last, so it is the active one here.
    ASSERT_NE(pMonitor, nullptr);
    EXPECT_EQ(pMonitor->GetAMStatView(), nullptr);
    EXPECT_EQ(pMonitor->GetReportView(), nullptr);
}

// A class that cannot be created must cost the frame that one page and nothing more. Polar is last
// in the recall order, so without it the signals page before it, id 1, ends up showing.
TEST_F(PersonFileFrameTest, APageNotInTheProgramIsLeftOutAndTheLastPageAddedIsShown)
{
    // Must be set before Open, because the resolver is asked while the frame is being made. For
    // this name it returns a class record without a create function.
    absent = {"CPFL_View_Polar_Recall_ZentRova"};
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "partial.pdb");
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetPolarView(), nullptr);
    EXPECT_NE(pFrame->GetAMXYplotView(), nullptr);
    EXPECT_NE(pFrame->GetXYplotView(), nullptr);
    EXPECT_EQ(pFrame->GetShownPageId(), 1u);
}

// Compares a real page change, which loads another menu and keeps the frame maximised, with a
// request for the page already shown, which must leave the menu alone and still send the
// page-switched code.
TEST_F(PersonFileFrameTest, SwitchingLoadsTheMenuOfThePageAndTheSamePageOnlyBroadcasts)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "switch.pdb");
    ASSERT_NE(pFrame, nullptr);
    // The frame opens on page 32, so going to page 1 is a real change and has to load menu 3837.
    pFrame->SwitchView(1, TRUE, TRUE);
    Pump();
    EXPECT_EQ(pFrame->GetShownPageId(), 1u);
    EXPECT_EQ(MainFrame()->GetCurrentMenuId(), 3837u);
    EXPECT_TRUE(pFrame->IsZoomed());
    Shot("recall_signals.png");

    // By command: the statistics page.
    m_heard.Clear();
    // Sent to the frame as a menu choice would be, so the path from command to page is tested as
    // well. Command 2831 leads to page 4 with menu 3829.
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
    // Other broadcasts may be heard too, so just the two page codes are picked out. A repeated
    // request must give one UPD_PAGE_SWITCHED and no UPD_VIEW_ACTIVATED.
    std::vector<int> pageCodes;
    for (int nCode : m_heard.codes)
        if (nCode == UPD_PAGE_SWITCHED || nCode == UPD_VIEW_ACTIVATED)
            pageCodes.push_back(nCode);
    EXPECT_EQ(pageCodes, std::vector<int>{UPD_PAGE_SWITCHED});
    // Reads the first value of the last broadcast heard, whatever its code: the page-switched one
    // has to come last and carry the page id, 4.
    EXPECT_EQ(m_heard.values1.back(), 4);
    EXPECT_EQ(MainFrame()->GetCurrentMenuId(), 3829u);
}

// Checks three things in turn: the classes and order of the bars a recall frame makes, the flags
// they start with, and which of them show for the signals page. A bar can exist while its flag is
// off, as the ranges bar does.
TEST_F(PersonFileFrameTest, BarsAreMadeHiddenInTableOrderWithTheirSwitchedOnFlags)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "bars.pdb");
    ASSERT_NE(pFrame, nullptr);
    // Recall order: info 1, signals control panel 2, the program's own
    // report, statistics, graph, parameter XY, polar and XY-plot panels 3
    // to 8, sessions 9, the
    // program's own video strip 10, X axis 11, the program's own Y axes 12
    // and 13, its statistics ranges strip 14, ranges 15, its eight period
    // strips 16, its statistics axes 17, 21 and 25, the graph axes 18, 22
    // and 26, the parameter XY axes 19, 23 and 27, the XY-plot axes 20, 24 and
    // 28, and intervals 29.
    CRuntimeClass* pStrip = CRuntimeClass::FromName("CPFL_Bar_Signals_Periodes_Recall");
    std::vector<CRuntimeClass*> expected = {
        RUNTIME_CLASS(CTestInfoBar),          RUNTIME_CLASS(CTestPultBar),
        CRuntimeClass::FromName("CPFL_Bar_Report_Pult_Recall"), CRuntimeClass::FromName("CPFL_Bar_AMStat_Pult_Recall"),
        CRuntimeClass::FromName("CPFL_Bar_AMGraph_Pult_Recall"), CRuntimeClass::FromName("CPFL_Bar_AMXYplot_Pult_Recall"),
        CRuntimeClass::FromName("CPFL_Bar_Polar_Pult_Recall"), CRuntimeClass::FromName("CPFL_Bar_XYplot_Pult_Recall"),
        RUNTIME_CLASS(CTestSessionsBar),      CRuntimeClass::FromName("CPFL_Bar_Signals_Video_Recall"),
        RUNTIME_CLASS(CTestAxisXBar),         CRuntimeClass::FromName("CPFL_Bar_Signals_AxisYLeft_Recall"),
        CRuntimeClass::FromName("CPFL_Bar_Signals_AxisYRight_Recall"), CRuntimeClass::FromName("CPFL_Bar_AMStat_Ranges_Recall"),
        RUNTIME_CLASS(CTestRangesBar)};
    // One place in the order, number 16, stands for several bars of the same class. That is why
    // the 29 places listed above give more than 29 entries.
    expected.insert(expected.end(), PFLPeriodesBarCount, pStrip);
    for (const char* pszName :
         {"CPFL_Bar_AMStat_AxisX_Recall", "CPFL_Bar_AMGraph_AxisX_Recall", "CPFL_Bar_AMXYplot_AxisX_Recall",
          "CPFL_Bar_XYplot_AxisX_Recall", "CPFL_Bar_AMStat_AxisYLeft_Recall", "CPFL_Bar_AMGraph_AxisYLeft_Recall",
          "CPFL_Bar_AMXYplot_AxisYLeft_Recall", "CPFL_Bar_XYplot_AxisYLeft_Recall", "CPFL_Bar_AMStat_AxisYRight_Recall",
          "CPFL_Bar_AMGraph_AxisYRight_Recall", "CPFL_Bar_AMXYplot_AxisYRight_Recall", "CPFL_Bar_XYplot_AxisYRight_Recall",
          "CPFL_Bar_Intervals_Recall"})
        expected.push_back(CRuntimeClass::FromName(pszName));
    // FromName gives null for a class that is not linked in. Stopping here reports that directly
    // instead of as a mismatch between two long lists.
    for (CRuntimeClass* pClass : expected)
        ASSERT_NE(pClass, nullptr);
    std::vector<CRuntimeClass*> made;
    for (CMorvexControlBar* pBar : pFrame->GetBars())
        made.push_back(pBar->GetRuntimeClass());
    // Class records are compared by address, so a bar of a derived class would not pass for its
    // base.
    EXPECT_EQ(made, expected);
    EXPECT_TRUE(pFrame->IsInfoBarOn());
    EXPECT_TRUE(pFrame->IsSignalsPultBarOn());
    EXPECT_FALSE(pFrame->IsSignalsRangesBarOn());
    EXPECT_TRUE(pFrame->IsIntervalsBarOn());
    EXPECT_EQ(pFrame->GetDisplayBar(), nullptr);

    // The recalled signals page's set: the ranges bar is off, the axis bar
    // does not belong on page 1 here.
    static_cast<CTestBar*>(pFrame->GetSignalsAxisXBar())->pages = 0x2;
    // Each bar is asked through IsShownForPage. The X axis bar now has pages 0x2, and 1 & 0x2 is
    // 0, so it stays hidden; the default 0x7F has bit 1 and lets the others through. The ranges
    // bar would pass that test and is hidden by its flag.
    pFrame->ShowBarsForView(0x3F87, 0, 1, 0);
    Pump();
    EXPECT_TRUE(pFrame->GetInfoBar()->IsWindowVisible());
    EXPECT_TRUE(pFrame->GetSignalsPultBar()->IsWindowVisible());
    EXPECT_TRUE(pFrame->GetSessionsBar()->IsWindowVisible());
    EXPECT_FALSE(pFrame->GetSignalsAxisXBar()->IsWindowVisible());
    EXPECT_FALSE(pFrame->GetSignalsRangesBar()->IsWindowVisible());
    // A fixed bar of 14 docked at the bottom takes its top border on top;
    // its client area stays 14 high.
    CRect rcInfo;
    // The first rectangle includes the borders and the second does not. Checking both shows that
    // docking adds the borders outside the 14 pixels and does not take them from the bar's
    // content.
    pFrame->GetInfoBar()->GetWindowRect(&rcInfo);
    EXPECT_EQ(rcInfo.Height(), 14 + 2 + pFrame->GetInfoBar()->m_cyTopBorder + pFrame->GetInfoBar()->m_cyBottomBorder);
    pFrame->GetInfoBar()->GetClientRect(&rcInfo);
    EXPECT_EQ(rcInfo.Height(), 14);
    Shot("recall_bars.png");
}

// Covers three things on one monitor frame: bar making ends at the first bar that fails, a
// broadcast reaches the bars its masks select, and the lower pane opens and closes with the
// display bar.
TEST_F(PersonFileFrameTest, AFailingBarStopsTheRestAndASelectionReachesOnlyItsBars)
{
    // CTestBar::CreatePlain returns FALSE for the bar with this bit. It has to be set before Open,
    // which makes the bars. The value is static, so it would carry over to later tests if TearDown
    // did not reset it.
    CTestBar::s_nFailingBit = 0x200;
    CPFL_CldFrm* pFrame = Open(MonitorTemplate(), "failing.pdb");
    ASSERT_NE(pFrame, nullptr);
    // Monitor order: info 1, display 2, the program's own graph, parameter
    // XY, polar and XY-plot panels 3 to 6 and trainings bar 7, computer
    // race 8, axis 9 fails.
    ASSERT_EQ(pFrame->GetBars().size(), 8u);
    EXPECT_EQ(pFrame->GetSignalsAxisXBar(), nullptr);
    EXPECT_TRUE(pFrame->IsDisplayBarOn());
    // The race bar is switched off but has been made, so the pointer taken below is valid and the
    // bar still hears broadcasts.
    EXPECT_FALSE(pFrame->IsComputerRaceBarOn());

    auto* pInfo = static_cast<CTestBar*>(pFrame->GetInfoBar());
    auto* pDisplay = static_cast<CTestBar*>(pFrame->GetDisplayBar());
    auto* pRace = static_cast<CTestBar*>(pFrame->GetComputerRaceBar());
    struct Case {
        int nMaskA;
        int nMaskB;
        std::vector<CTestBar*> reached;
    };
    // Mask 0x20 selects the race bar alone, two zero masks select nobody, and -1 in both sets
    // every bit and so reaches all three.
    const Case cases[] = {{0x20, 0, {pRace}}, {0, 0, {}}, {-1, -1, {pInfo, pDisplay, pRace}}};
    for (const Case& c : cases) {
        // Opening the frame and the earlier cases have left codes behind, and the comparison below
        // is with the whole list.
        for (CTestBar* pBar : {pInfo, pDisplay, pRace})
            pBar->codes.clear();
        // There is no Pump before the check, so the test relies on the broadcast being delivered
        // before the call returns.
        BroadcastUpdate(FALSE, c.nMaskA, c.nMaskB, 550);
        for (CTestBar* pBar : {pInfo, pDisplay, pRace}) {
            const bool bReached = std::find(c.reached.begin(), c.reached.end(), pBar) != c.reached.end();
            // A bar that is not selected must have an empty list, so a stray code of another
            // number fails too.
            EXPECT_EQ(pBar->codes, bReached ? std::vector<int>{550} : std::vector<int>{}) << c.nMaskA;
        }
    }

    // The lower pane follows the display bar.
    pFrame->RelayoutViews(-1);
    // The pane goes from 125 to 0 and back to 125: hiding the display bar takes the whole row
    // away, and showing it again restores the former height.
    EXPECT_EQ(LowerPaneHeight(*pFrame), 125);
    pFrame->ShowDisplayBar(FALSE, FALSE);
    EXPECT_EQ(LowerPaneHeight(*pFrame), 0);
    pFrame->ShowDisplayBar(FALSE, TRUE);
    EXPECT_EQ(LowerPaneHeight(*pFrame), 125);
}

// Here the page's class cannot even be named, unlike the case where a class is found but cannot be
// created. The frame must record a warning, skip the page and still load.
TEST_F(PersonFileFrameTest, ADeviceTypeWithoutAPageRowIsWarnedAboutAndTheFrameCarriesOn)
{
    const int nSaved = CurrentSubdeviceId;
    // No sub-device is expected under this id, so the lookup of the per-model polar page finds
    // nothing.
    CurrentSubdeviceId = 9999;
    ASSERT_NE(g_pMOMVX_Errors, nullptr);
    // Starts from an empty list, so the single entry counted below comes from this frame.
    g_pMOMVX_Errors->RemoveAll();
    // Made directly and not through Open, with an empty create context, so no document or file
    // takes part. There is no delete: an MFC frame deletes itself once its window is destroyed.
    auto* pFrame = new CPFL_CldFrm_Recall;
    CCreateContext context;
    const BOOL bLoaded = pFrame->LoadFrame(3837, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                                           MainFrame(), &context);
    // Put back before the first ASSERT after loading. A failed ASSERT leaves the test at once, and
    // the wrong id would then stay for the tests that follow.
    CurrentSubdeviceId = nSaved;
    ASSERT_TRUE(bLoaded);
    // Only the polar page is chosen by model in a recall frame.
    ASSERT_EQ(g_pMOMVX_Errors->GetCount(), 1);
    const CMorvexError* pError = g_pMOMVX_Errors->GetAt(0);
    EXPECT_EQ(pError->m_nCode, MVX_ERROR_WARNING);
    // The message has to name the page key, the same "POL" that LookupPerModelPageClass takes.
    EXPECT_NE(CString(pError->m_strMessage).Find("POL"), -1) << pError->m_strMessage.GetString();
    EXPECT_FALSE(g_pMOMVX_Errors->HasBlockingError());
    EXPECT_EQ(pFrame->GetPolarView(), nullptr);
    // The other six recall pages must all be there, and page 1 shows because it is the last one
    // added.
    for (ULONGLONG nId : {1, 2, 4, 8, 16, 64})
        EXPECT_NE(pFrame->GetPageView(nId), nullptr) << nId;
    EXPECT_EQ(pFrame->GetShownPageId(), 1u);
    // Without a class name there is nothing to resolve, so the resolver must not have been asked
    // for a polar class at all.
    EXPECT_EQ(AskedWith("_Polar_"), std::vector<std::string>{});
    // Clears the expected warning so that it does not outlive this test in the shared list.
    g_pMOMVX_Errors->RemoveAll();
    pFrame->DestroyWindow();
    Pump();
}

TEST_F(PersonFileFrameTest, TheToolbarsFollowEachPageSwitch)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "toolbars.pdb");
    ASSERT_NE(pFrame, nullptr);
    UINT nPrevious = 0;
    // Goes through all seven recall pages and ends on page 1 again, so a return to a page seen
    // before is covered too.
    for (ULONGLONG nPage : {1, 2, 4, 8, 16, 32, 64, 1}) {
        SCOPED_TRACE(nPage);
        pFrame->SwitchView(nPage, FALSE, TRUE);
        Pump();
        // The 32 here is the document kind of a recall frame, not the polar page, whose id has the
        // same value.
        const UINT nToolbar = LookupViewToolbarId(32, nPage, WORKINGMODE_SCIENTIFIC);
        ASSERT_NE(nToolbar, 0u);
        EXPECT_TRUE(IsToolbarShown(nToolbar));
        // Two pages may share a toolbar. The old one must be gone just when the new page uses a
        // different one, and on the first round there is no old one.
        if (nPrevious != 0 && nPrevious != nToolbar) {
            EXPECT_FALSE(IsToolbarShown(nPrevious)) << nPrevious;
        }
        nPrevious = nToolbar;
    }
}

// Command 2834 is enabled while both conditions hold: the XYplotView column of the current
// device's row is on and the plot table is open. Each is taken away and given back on its own, so
// neither can hide the other.
TEST_F(PersonFileFrameTest, TheXYplotPageNeedsTheDeviceFeatureAndTheOpenPlotTable)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "xyplot.pdb");
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(g_pMPA_XYplotSet, nullptr);
    auto enabled = [pFrame](UINT nId) { return IsCommandEnabled(pFrame, nId); };
    // Writes with a plain SQL statement on the parameter database and not through a record set, so
    // the command state has to follow this way of writing as well.
    auto setFeature = [](int nOn) { SetModelAFeature("XYplotView", nOn); };
    EXPECT_TRUE(enabled(2834));
    setFeature(0);
    EXPECT_FALSE(enabled(2834));
    // The other pages do not depend on it.
    EXPECT_TRUE(enabled(2828));
    setFeature(1);
    EXPECT_TRUE(enabled(2834));
    // Without the [XYPLOT] table (not opened at start-up) the page is off.
    CMPA_XYplotSet* pTable = g_pMPA_XYplotSet;
    // The checks while the pointer is null are EXPECTs, which do not leave the test, so the line
    // that puts the pointer back is reached even if they fail.
    g_pMPA_XYplotSet = nullptr;
    EXPECT_FALSE(enabled(2834));
    g_pMPA_XYplotSet = pTable;
    EXPECT_TRUE(enabled(2834));
}

// The feature is kept in memory between the idle passes that ask for it,
// and follows the rows as the program's own set writes them.
TEST_F(PersonFileFrameTest, TheXYplotPageFollowsTheDeviceRowsTheProgramWrites)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "xyrows.pdb");
    ASSERT_NE(pFrame, nullptr);
    auto enabled = [pFrame] { return IsCommandEnabled(pFrame, 2834); };
    // Writes through a second record set on the database that g_pMPA_DevicesSet uses, so the
    // shared set is not moved. A failed ASSERT inside leaves just this lambda; the test goes on
    // and the next check of the command shows the missing change.
    auto writeFeature = [](const char* pszType, int nOn) {
        CMPA_DevicesSet devices(g_pMPA_DevicesSet->m_pDatabase);
        ASSERT_EQ(devices.OpenSql("SELECT * FROM [DEVICES] WHERE TYPE = ?1", {COleVariant(pszType)}), 1);
        devices.Edit();
        devices.SetFieldValue("XYplotView", COleVariant(static_cast<LONG>(nOn)));
        devices.Update();
    };
    // This first call also fills the memory, so it must come before the statement count is read.
    ASSERT_TRUE(enabled());
    const unsigned long long nBefore = CDaoConnection::StatementsRun();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(enabled());
    // Ten more calls ran no SQL statement, so their answers came from memory.
    EXPECT_EQ(CDaoConnection::StatementsRun(), nBefore);

    // The write must make the remembered value void. Otherwise the next call would still answer
    // with the old 1.
    writeFeature("DE_ZENTROVA", 0);
    EXPECT_FALSE(enabled());
    // Another sub-device asks its own device's row.
    const int nModelA = CurrentSubdeviceId;
    // The sub-device has to belong to another device type than DE_ZENTROVA. Its row was not
    // touched by the write above, so its feature is still on.
    const int nModelB = g_pMPA_SubDevicesSet->GetSubDeviceId("SDE_ZENTROVA_B");
    ASSERT_GE(nModelB, 0);
    ASSERT_NE(g_pMPA_SubDevicesSet->GetDeviceTypeById(nModelB), "DE_ZENTROVA");
    CurrentSubdeviceId = nModelB;
    EXPECT_TRUE(enabled());
    // Going back must give the first device's 0 again and not the answer just remembered for the
    // other one.
    CurrentSubdeviceId = nModelA;
    EXPECT_FALSE(enabled());
    writeFeature("DE_ZENTROVA", 1);
    EXPECT_TRUE(enabled());
}

// Checks by paint counts that codes 600, 601 and 10050 make the selected bars repaint, that 602
// does not, and that the selection limits 600 to the bars it reaches.
TEST_F(PersonFileFrameTest, TheActivationCodesRepaintEveryBarTheSelectionReaches)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "repaint.pdb");
    ASSERT_NE(pFrame, nullptr);
    pFrame->ShowBarsForView(0x3F87, 0, 1, 0);
    // Lets the paints caused by showing the bars happen now, so that they are not counted in the
    // first case.
    Pump();
    // The test's own bars, which count their paints.
    std::vector<CTestBar*> shown;
    for (CMorvexControlBar* pBar : pFrame->GetBars())
        if (auto* pTestBar = dynamic_cast<CTestBar*>(pBar); pTestBar != nullptr && pBar->IsWindowVisible())
            shown.push_back(pTestBar);
    // Of the frame's five test bars the ranges bar is switched off, which leaves info, signals
    // panel, sessions and X axis.
    ASSERT_EQ(shown.size(), 4u);
    auto* pPult = static_cast<CTestBar*>(pFrame->GetSignalsPultBar());
    struct Case {
        int nCode;
        int nSelection;
        bool all;
        bool pult;
    };
    // With 0x800 the signals panel alone repaints; with 0 code 600 reaches nobody. The row with
    // 602 and -1 shows that reaching a bar is not enough and the code decides too.
    const Case cases[] = {{600, -1, true, true},  {601, -1, true, true},   {10050, -1, true, true},
                          {602, -1, false, false}, {600, 0, false, false}, {600, 0x800, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nCode) + " to " + std::to_string(c.nSelection));
        for (CTestBar* pBar : shown)
            pBar->paints = 0;
        // The second mask is -1 just when the first one is. In the narrower cases it is 0, so it
        // cannot select a bar by itself.
        BroadcastUpdate(FALSE, c.nSelection, c.nSelection == -1 ? -1 : 0, c.nCode);
        // Bars paint while messages are pumped, so the counts mean nothing before this call.
        Pump();
        for (CTestBar* pBar : shown) {
            const bool expected = c.all || (pBar == pPult && c.pult);
            EXPECT_EQ(pBar->paints > 0, expected) << pBar->GetRuntimeClass()->m_lpszClassName;
        }
    }
}

// Ends a pop-up menu once the menu loop runs, and says whether it found one.
class CMenuCloser : public CWnd {
public:
    // Taken from the WM_APP range, which Windows leaves to applications, so it does not collide
    // with a system message.
    static constexpr UINT WM_CLOSE_MENU = WM_APP + 73;
    BOOL found = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_CLOSE_MENU)
            return CWnd::WindowProc(message, wParam, lParam);
        // EndMenu returns zero when the thread has no menu open, so its result doubles as the
        // answer to whether one was found.
        found = ::EndMenu();
        return 0;
    }
};

// A menu loop holds the thread until the menu ends, so the click is tried with a helper message
// already waiting. Sub-menu 20 must open a menu, and -1 must open none.
TEST_F(PersonFileFrameTest, ARightClickOpensTheBarsSubMenuAndNoneWithoutOne)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "context.pdb");
    ASSERT_NE(pFrame, nullptr);
    pFrame->ShowBarsForView(0x3F87, 0, 1, 0);
    Pump();
    CTestBar* pBar = static_cast<CTestBar*>(pFrame->GetSignalsAxisXBar());
    ASSERT_TRUE(pBar->IsWindowVisible());
    CMenuCloser closer;
    // A real window is needed to receive the posted message. It is a pop-up without WS_VISIBLE, so
    // it stays off the screen.
    ASSERT_TRUE(closer.CreateEx(0, nullptr, "Closer", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    for (int nSubMenu : {20, -1}) {
        SCOPED_TRACE(nSubMenu);
        pBar->m_nContextSubMenu = nSubMenu;
        closer.found = FALSE;
        // Posted first: it runs inside the menu loop when a menu opens,
        // after the click when none does.
        closer.PostMessage(CMenuCloser::WM_CLOSE_MENU);
        // This call does not return while a menu is open. If the closing message were posted after
        // it, the test would hang here. The point 6, 4 lies inside the 14-pixel bar.
        pBar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(6, 4));
        // When no menu opened, the closing message is still in the queue and is handled here;
        // EndMenu then finds nothing and found stays FALSE.
        Pump();
        EXPECT_EQ(closer.found != FALSE, nSubMenu != -1);
    }
    closer.DestroyWindow();
}

// The toolbars shown after the cover must come from the page on screen and not from a list kept
// when the cover went up. To tell the two apart, the toolbars of page 8 are put up while page 4 is
// shown.
TEST_F(PersonFileFrameTest, LeavingTheDesktopCoverShowsTheToolbarsOfThePageShown)
{
    CPFL_CldFrm* pFrame = Open(RecallTemplate(), "cover.pdb");
    ASSERT_NE(pFrame, nullptr);
    pFrame->SwitchView(4, FALSE, TRUE);
    Pump();
    const UINT nStatToolbar = LookupViewToolbarId(32, 4, WORKINGMODE_SCIENTIFIC);
    const UINT nGraphToolbar = LookupViewToolbarId(32, 8, WORKINGMODE_SCIENTIFIC);
    // If both pages had the same toolbar, the last two checks would contradict each other and the
    // test could prove nothing.
    ASSERT_NE(nStatToolbar, nGraphToolbar);
    // Someone asked for another key's toolbars since the page was shown.
    MainFrame()->ShowToolbarsForState(32, 0, 8, 0, TRUE, FALSE);
    ASSERT_TRUE(IsToolbarShown(nGraphToolbar));

    // Keys go to the window with the focus, so F8 has to start from the page for the frame to get
    // it.
    pFrame->GetPageView(4)->SetFocus();
    CHeadlessDisplay::PressKey(VK_F8);
    Pump();
    ASSERT_TRUE(MainFrame()->IsDesktopCovered());
    // The wrongly placed graph toolbar must vanish under the cover along with the rest.
    EXPECT_TRUE(VisibleToolbars().empty());
    Shot("cover_on.png");
    CHeadlessDisplay::PressKey(VK_F8);
    Pump();
    ASSERT_FALSE(MainFrame()->IsDesktopCovered());
    EXPECT_TRUE(IsToolbarShown(nStatToolbar));
    EXPECT_FALSE(IsToolbarShown(nGraphToolbar));
    Shot("cover_off.png");
}

} // namespace
