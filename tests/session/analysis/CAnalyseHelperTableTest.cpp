// The analysis table, the statistics grid and the status lines of the
// analysis side view, on a real personal file of model A made from the
// template with its shipped modules. The values a test needs are committed
// stroke by stroke through a per-stroke parameter that takes the value it
// is given, so the family's own statistics and the module's append run.

#include "session/analysis/CAnalyseHelper.h"

#include "config/CMOMVX_WorkingModes.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/COpenFileHelper.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/analysis/CAnalysisGrid.h"
#include "session/analysis/CMOPAM.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RecordingAnalysisGrid.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Kind = CRecordingUiServices::Kind;

// NaN stands for a stroke without a value. The tables show it as "--" on a plain cell, and the
// averages leave it out.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
// The cell and heading tests expect white text on the dark colours and black text on yellow, so a
// changed shade here can turn the expected text colour as well.
constexpr COLORREF kDarkBlue = RGB(0, 0, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);
// The grids take headings through the same calls as data cells, told apart by their index.
// CountingGrid below relies on these heading indices lying below zero.
constexpr int kTop = AnalysisGridTopHeading;
constexpr int kSecond = AnalysisGridSecondHeading;
constexpr int kRowHeading = AnalysisGridRowHeading;
constexpr int kCentre = AnalysisGridAlignCentre;

// Compared letter for letter with the recorded question, so the spelling is part of the
// expectation and has to change together with the text the helper shows.
const char kTooLarge[] = "Too meny data for grid! Loading would last too long! Would You like to break analyse, "
                         "choose interesting interval and repeate analyse?";

// A per-stroke parameter whose stroke value is the one a test gives it.
class CGivenValueParameter : public CMOPAM {
public:
    // CommitStroke takes no argument: the value travels through m_dCurrentValue, which must
    // therefore be set first. Called the other way round, a stroke would be committed with the
    // value of the one before.
    void Commit(double dValue)
    {
        m_dCurrentValue = dValue;
        CommitStroke();
    }
};

// Services that press ESC when the table's progress first advances, and
// hold the GUI thread until the watcher has seen it.
class EscOnProgressServices : public CRecordingUiServices {
public:
    // The call is recorded first, so the list of progress positions stays complete even in the
    // round that presses the key.
    void ProgressSetPos(int pos) override
    {
        CRecordingUiServices::ProgressSetPos(pos);
        // Position 1 is the step of the first column. bPressed keeps the key from being injected a
        // second time, and without a helper there is no break to wait for.
        if (pos != 1 || pHelper == nullptr || bPressed)
            return;
        bPressed = true;
        user::InjectKey(VK_ESCAPE, true);
        // The watcher notices the key on its own time. Without this wait a small table could be
        // filled before the break is seen, and the test would pass or fail by chance. The ten
        // seconds end the wait if the break does not come, so that the test fails instead of
        // hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pHelper->IsBreakRequested() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Borrowed, not owned. It has to be set before the services are installed, or the key is not
    // pressed.
    CAnalyseHelper* pHelper = nullptr;
    bool bPressed = false;
};

// Zones over 0 to 40: 0-10 dark blue, a gap to 20, 20-30 yellow, 30-40
// dark red. With bShareRange the histogram's share range is set as well,
// which a recall file needs before its values are coloured.
CMOMVX_Zones* MakeZones(BOOL bShareRange)
{
    // The new object is handed back as a raw pointer. The tests pass it on to SetZones and do not
    // delete it themselves.
    auto* pZones = new CMOMVX_Zones;
    pZones->SetRangeX(0.0, 40.0);
    if (bShareRange)
        pZones->SetRangeY(0.0, 50.0);
    struct Band {
        double dFrom, dTill;
        COLORREF color;
    };
    // Bounds are shares of the value range, not values: with a range of 0 to 40, 0.25 lies at 10
    // and 0.5 at 20. A value of 15 has the share 0.375 and falls between the first two bands,
    // where no zone gives a colour.
    for (const Band& band : {Band{0.0, 0.25, kDarkBlue}, Band{0.5, 0.75, kYellow}, Band{0.75, 1.0, kDarkRed}}) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(band.dFrom, band.dTill);
        pZone->SetColor(band.color);
        pZones->InsertChild(pZone, -1, FALSE);
    }
    return pZones;
}

// A family whose id a test chooses (the stored row would give it).
class NumberedZonesFamily : public CMOMVX_ZonesFamily {
public:
    // The id comes in as the first row field. The status line test puts two families with
    // different ids under one mode, so that the name drawn tells which id was looked up.
    NumberedZonesFamily(int nId, const char* name)
    {
        LoadRowFields(nId, "SDE_ZENTROVA", "ZONESTYPE_STANDARD", 1, "", FALSE, FALSE);
        SetName(name);
    }
};

} // namespace

// Runs the analysis helper against a real rider's file, opened either as a monitor file or as a
// stored one. The file holders own the tree, while m_pFile and m_modules merely point into it and
// are renewed by Use whenever another file is opened. A test picks modules with Show, gives them
// values with Commit, and then lets the helper fill a recording grid. What the helper does
// besides, such as progress, questions and broadcasts, is read from the recording services and the
// frame.
class AnalysisTableTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        // Key state is shared by the whole process. An ESC still held down from another test could
        // break the first fill here.
        user::ResetInputState();
        m_path = MakePersonalFile("ZENTROVA_Novak_Jana.pdb", "SDE_ZENTROVA", "Novak", "Jana", 1);
        // Tests start on the monitor file; those that need a stored one switch with UseRecall.
        Use(OpenMonitor());
    }
    void TearDown() override
    {
        // The helper goes first because it was given a pointer to the file that the holders below
        // it own. The shared person list is emptied after the files, and the base class is torn
        // down last, in reverse of SetUp.
        m_helper.reset();
        m_recall.reset();
        m_monitor.reset();
        CMonitorPersonList::Set(nullptr);
        user::ResetInputState();
        PFLDatabaseTest::TearDown();
    }

    // Model A's rider on a monitor file with a live session, as the
    // monitor opens it.
    CMOPFL* OpenMonitor()
    {
        m_monitor = std::make_unique<CMOPFL_MonitorFiles>();
        return OpenMonitorFile(*m_monitor, m_path, true);
    }
    // The same rider's file saved and opened again as a stored file.
    void UseRecall()
    {
        // Saving comes first because the stored file is opened from the same path. The helper is
        // dropped before the monitor holder whose file it points to. Module pointers taken before
        // this call belong to the old tree, so a test has to read m_modules again afterwards.
        m_pFile->Save();
        m_helper.reset();
        m_monitor.reset();
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        Use(OpenStoredFile(*m_recall, m_path));
    }
    void Use(CMOPFL* pFile)
    {
        m_pFile = pFile;
        // A new helper rather than a rebound one, so no break state or binding from the former
        // file is carried over.
        m_helper = std::make_unique<CAnalyseHelper>();
        m_helper->SetDocumentFile(pFile);
        m_modules.clear();
        // Looks up the first module list in the file. If there is none, the loop below does not
        // run and m_modules stays empty, which the size checks at the head of the tests then
        // report.
        const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
        const CMorvexObj* pList = pFile->FindDescendant(&listId);
        for (int i = 0; pList != nullptr && i < pList->GetChildCount(); ++i) {
            // Children of another type are passed over, so an index into m_modules need not equal
            // the child's index in the list.
            if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i)))
                m_modules.push_back(pModule);
        }
    }

    // Exactly these modules are analysed and shown, in tree order.
    void Show(const std::vector<CMOPFL_AnalyseModule*>& shown)
    {
        // Goes through the whole list and also clears the flags of modules not named, so a later
        // call replaces the earlier choice instead of adding to it. A test that wants a module
        // analysed but hidden must set m_bAnalyse after this call.
        for (CMOPFL_AnalyseModule* pModule : m_modules) {
            const bool bShown = std::find(shown.begin(), shown.end(), pModule) != shown.end();
            pModule->m_bAnalyse = bShown;
            pModule->m_bAnalyseActive = bShown;
        }
    }
    // The first n modules.
    std::vector<CMOPFL_AnalyseModule*> First(size_t n) const
    {
        // This check does not stop the function, as a fatal one cannot be used where a value is
        // returned. The std::min below therefore keeps the end iterator inside the list: asking
        // for 15 of 12 modules reports a failure and returns 12.
        EXPECT_GE(m_modules.size(), n);
        return {m_modules.begin(), m_modules.begin() + static_cast<std::ptrdiff_t>(std::min(n, m_modules.size()))};
    }
    // Gives a module one decimal, no average module and the values, committed stroke by stroke.
    static CGivenValueParameter* Commit(CMOPFL_AnalyseModule* pModule, const std::vector<double>& values,
                                        BOOL bTotalAverage = TRUE)
    {
        // Replaces the module's own parameter by one that commits given numbers. Module and
        // parameter are linked in both directions before the first commit, since the committed
        // values are read back from the module.
        auto* pParameter = new CGivenValueParameter;
        pModule->SetParameter(pParameter);
        pParameter->SetAnalyseModule(pModule);
        // These settings overwrite what a test has put on the module earlier. Decimal places,
        // average module and the like must be set after Commit if they are to differ.
        pModule->m_nOutputFormat = OF_VALUE;
        pModule->m_nDecimalPlaces = 1;
        pModule->m_bTotalAverage = bTotalAverage;
        pModule->m_strAverageAM = "AN_NONE";
        // Starts from an empty module, so that tests which commit to the same one in a loop do not
        // add to the values of the round before. With an empty list of values the module is left
        // as a rider without a stroke would leave it.
        pModule->Reset();
        for (double dValue : values)
            pParameter->Commit(dValue);
        return pParameter;
    }
    // A fatal check inside a helper function leaves that function, not the test that called it:
    // the test is marked as failed but runs on.
    static void SetSetting(const char* key, int nValue) { ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt(key, nValue)); }

    std::vector<int> Broadcasts() const { return m_frame.BroadcastCodes(); }

    // Collects broadcasts from the start of the test. Tests that compare the codes clear the list
    // just before the call they look at.
    CRecordingMainFrame m_frame;
    CString m_path;
    std::unique_ptr<CMOPFL_MonitorFiles> m_monitor;
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
    std::unique_ptr<CAnalyseHelper> m_helper;
    // Points into the tree of m_monitor or m_recall, whichever is open, and is not owned.
    CMOPFL* m_pFile = nullptr;
    std::vector<CMOPFL_AnalyseModule*> m_modules;  // the first list's, in tree order
};

// --- Setting up the table ---------------------------------------------------------

TEST_F(AnalysisTableTest, ColumnsAreTheShownModulesHeadedByShortNameAndUnitOnTheirColour)
{
    // Checked before indexing, because the modules come from the shipped template and their number
    // is not set here.
    ASSERT_GE(m_modules.size(), 4u);
    CMOPFL_AnalyseModule* pDark = m_modules[0];
    CMOPFL_AnalyseModule* pLight = m_modules[1];
    CMOPFL_AnalyseModule* pNoUnit = m_modules[2];
    CMOPFL_AnalyseModule* pInactive = m_modules[3];
    Show({pDark, pLight, pNoUnit});
    // Analysed but not active: in neither grid.
    pInactive->m_bAnalyse = TRUE;
    // Grey at 0x60 is 96 of 255 in each channel, dark enough for white heading text, whereas
    // yellow gets black.
    pDark->m_nColor = static_cast<int>(RGB(0x60, 0x60, 0x60));
    pLight->m_nColor = static_cast<int>(kYellow);
    pNoUnit->m_strUnit = "";
    pDark->m_strUnit = "N";

    CRecordingAnalysisGrid grid;
    m_helper->SetupAnalysisTable(&grid, FALSE);

    ASSERT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.defaultColumnWidth, 80);
    EXPECT_GE(grid.redraws, 1);
    const std::vector<CMOPFL_AnalyseModule*> columns = {pDark, pLight, pNoUnit};
    for (int c = 0; c < 3; ++c) {
        const CMOPFL_AnalyseModule* pModule = columns[static_cast<size_t>(c)];
        SCOPED_TRACE(pModule->m_strModuleType.str());
        EXPECT_EQ(grid.ColumnAt(c).pObject, pModule);
        // The width of a shown column is fixed at 68 and differs from the grid's default width of
        // 80, which is checked separately above.
        EXPECT_EQ(grid.ColumnAt(c).width, 68);
        EXPECT_EQ(grid.ColumnAt(c).alignment, kCentre);
        const auto top = grid.CellAt(c, kTop);
        EXPECT_EQ(top.text, pModule->m_strShortName.str());
        EXPECT_EQ(top.back, static_cast<COLORREF>(pModule->m_nColor));
        EXPECT_EQ(top.alignment, kCentre);
        EXPECT_EQ(top.tooltip, pModule->m_strDescription.str());
        const auto second = grid.CellAt(c, kSecond);
        EXPECT_EQ(second.alignment, kCentre);
        EXPECT_EQ(second.tooltip, pModule->m_strDescription.str());
    }
    EXPECT_FALSE(pDark->m_strDescription.IsEmpty());
    EXPECT_EQ(grid.CellAt(0, kTop).textColor, kWhite);
    EXPECT_EQ(grid.CellAt(1, kTop).textColor, kBlack);
    // The unit is put in brackets; an empty unit gives an empty heading and not "[]".
    EXPECT_EQ(grid.TextAt(0, kSecond), "[N]");
    EXPECT_EQ(grid.TextAt(2, kSecond), "");

    // Clear only, or no file: no columns.
    m_helper->SetupAnalysisTable(&grid, TRUE);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    // Fills the three columns in again, so that the helper without a file has something to clear
    // and the count of 0 below does not simply repeat the previous result.
    m_helper->SetupAnalysisTable(&grid, FALSE);
    CAnalyseHelper withoutFile;
    withoutFile.SetupAnalysisTable(&grid, FALSE);
    EXPECT_EQ(grid.GetColumnCount(), 0);
}

TEST_F(AnalysisTableTest, ElevenColumnsNarrowTheDefaultWidth)
{
    struct Row {
        size_t nShown;
        int nDefaultWidth;
    };
    // The rows sit on both sides of the limit: 10 columns keep the default of 80, 11 bring it down
    // to 50. The shown columns themselves stay at 68 in both cases.
    for (const Row& row : {Row{1, 80}, Row{10, 80}, Row{11, 50}, Row{15, 50}}) {
        SCOPED_TRACE(row.nShown);
        Show(First(row.nShown));
        CRecordingAnalysisGrid grid;
        m_helper->SetupAnalysisTable(&grid, FALSE);
        EXPECT_EQ(grid.GetColumnCount(), static_cast<int>(row.nShown));
        EXPECT_EQ(grid.defaultColumnWidth, row.nDefaultWidth);
        EXPECT_EQ(grid.ColumnAt(static_cast<int>(row.nShown) - 1).width, 68);
    }
}

// --- Filling the table ------------------------------------------------------------

TEST_F(AnalysisTableTest, EveryStoredValueFillsItsCellAndTheAverageRowFollows)
{
    ASSERT_GE(m_modules.size(), 3u);
    CMOPFL_AnalyseModule* pA = m_modules[0];
    CMOPFL_AnalyseModule* pB = m_modules[1];
    CMOPFL_AnalyseModule* pHidden = m_modules[2];
    Show({pA, pB});
    // The NaN counts as a stored value and takes a row, but not in the average: (10.0 + 20.6) / 2
    // is 15.3, where dividing by three would give 10.2.
    Commit(pA, {10.0, 20.6, kNaN});
    Commit(pB, {1.0, 2.0, 3.0, 4.0, 5.0});
    // Analysed but not shown: its values still count for the rows.
    Commit(pHidden, {1, 2, 3, 4, 5, 6, 7});
    // Set after Show, which has cleared it. The active flag stays off, so the module gets no
    // column.
    pHidden->m_bAnalyse = TRUE;

    CRecordingAnalysisGrid grid;
    m_helper->SetupAnalysisTable(&grid, FALSE);
    // Cleared between setup and fill, so that the calls and broadcasts checked below come from the
    // fill alone.
    m_ui.Clear();
    m_frame.broadcasts.clear();
    m_helper->FillAnalysisTable(&grid, nullptr, FALSE);

    // Seven data rows, as many as the hidden module has values, and the average row after them at
    // index 7.
    ASSERT_EQ(grid.GetRowCount(), 8);
    // An empty string is a row beyond the module's last value; "--" is a stored value that is not
    // a number.
    const std::vector<std::vector<std::string>> expected = {
        {"10.0", "20.6", "--", "", "", "", ""},
        {"1.0", "2.0", "3.0", "4.0", "5.0", "", ""},
    };
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(testing::Message() << "column " << c << ", row " << i);
            EXPECT_EQ(grid.TextAt(c, i), expected[static_cast<size_t>(c)][static_cast<size_t>(i)]);
            EXPECT_EQ(grid.CellAt(c, i).back, kWhite);
        }
    }
    EXPECT_EQ(grid.CellAt(0, 1).textColor, kBlack);
    // The average row: 15.3 and 3.
    EXPECT_EQ(grid.TextAt(kRowHeading, 7), "Avr.:");
    EXPECT_EQ(grid.CellAt(kRowHeading, 7).textColor, kRed);
    EXPECT_EQ(grid.TextAt(0, 7), "15.3");
    EXPECT_EQ(grid.TextAt(1, 7), "3.0");

    // One progress step per column, the wait cursor for the fill, and
    // one broadcast; no question for a small table.
    const auto begins = m_ui.CallsOf(Kind::ProgressBegin);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].text, "Prepare analyse table... (Press ESCAPE to break)");
    // The recorded call carries its number in type: here the length of the progress, one step for
    // each of the two columns, and further down the position reached.
    EXPECT_EQ(begins[0].type, 2u);
    std::vector<UINT> positions;
    for (const auto& call : m_ui.CallsOf(Kind::ProgressSetPos))
        positions.push_back(call.type);
    EXPECT_EQ(positions, (std::vector<UINT>{1, 2}));
    EXPECT_EQ(m_ui.CallsOf(Kind::ProgressEnd).size(), 1u);
    EXPECT_EQ(m_ui.CallsOf(Kind::BeginWaitCursor).size(), 1u);
    // Back at zero, so the wait cursor begun for the fill has been ended too.
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    EXPECT_TRUE(m_ui.CallsOf(Kind::QuestionBox).empty());
    EXPECT_EQ(Broadcasts(), std::vector<int>{UPD_ANALYSIS_TABLE_FILLED});
    // The values stay; the watcher of the fill has ended.
    EXPECT_EQ(pB->GetValueCount(), 5);
    EXPECT_FALSE(m_helper->IsBroken());
    // Starting a watcher succeeds again after the fill, which shows that the fill left none
    // running. The one started here has to be stopped by the test itself.
    EXPECT_TRUE(m_helper->StartEscWatcher());
    m_helper->StopEscWatcher();
}

TEST_F(AnalysisTableTest, CellsTakeTheColourOfTheirValuesZone)
{
    ASSERT_GE(m_modules.size(), 1u);
    CMOPFL_AnalyseModule* pModule = m_modules[0];
    Show({pModule});
    // 5 dark blue, 15 in the gap, 25 yellow, 35 dark red; the average 20 yellow.
    const std::vector<double> values = {5.0, 15.0, 25.0, 35.0, kNaN};
    // Five values give rows 0 to 4, and row 5 is the average: (5 + 15 + 25 + 35) / 4 = 20, the NaN
    // left out. On the range of 0 to 40 that has the share 0.5, the lower bound of the yellow
    // zone, so the bound itself belongs to the zone.
    Commit(pModule, values);
    struct Expected {
        COLORREF back, text;
    };
    const std::vector<Expected> coloured = {
        {kDarkBlue, kWhite}, {kWhite, kBlack}, {kYellow, kBlack}, {kDarkRed, kWhite}, {kWhite, kBlack}, {kYellow, kBlack}};
    // Six entries for the same six rows, the average row included: when colouring does not apply,
    // it stays plain as well.
    const std::vector<Expected> plain(6, Expected{kWhite, kBlack});
    struct Row {
        const char* name;
        BOOL bColouring;
        BOOL bZones;
        double dMaxX;  // 0 leaves the zones without a value range
        const std::vector<Expected>* pExpected;
    };
    for (const Row& row : {Row{"coloured", TRUE, TRUE, 40.0, &coloured}, Row{"colouring off", FALSE, TRUE, 40.0, &plain},
                           Row{"no zones", TRUE, FALSE, 40.0, &plain}, Row{"no value range", TRUE, TRUE, 0.0, &plain}}) {
        SCOPED_TRACE(row.name);
        CMOMVX_Zones* pZones = row.bZones ? MakeZones(FALSE) : nullptr;
        // Repeats the range for most rows; with 0 as the upper end the range has no width, so a
        // value has no place in it and the cells are expected plain although the zones exist.
        if (pZones != nullptr)
            pZones->SetRangeX(0.0, row.dMaxX);
        // Also called with null, which takes away the zones that the former round has set on the
        // same module.
        pModule->SetZones(pZones);
        CRecordingAnalysisGrid grid;
        m_helper->SetupAnalysisTable(&grid, FALSE);
        m_helper->FillAnalysisTable(&grid, nullptr, row.bColouring);
        ASSERT_EQ(grid.GetRowCount(), 6);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(grid.CellAt(0, i).back, (*row.pExpected)[static_cast<size_t>(i)].back);
            EXPECT_EQ(grid.CellAt(0, i).textColor, (*row.pExpected)[static_cast<size_t>(i)].text);
        }
    }
}

TEST_F(AnalysisTableTest, ARecallFileColoursOnlyWithTheZonesShareRange)
{
    // Must come before the modules are read, as it replaces the file and with it the list in
    // m_modules.
    UseRecall();
    ASSERT_GE(m_modules.size(), 1u);
    CMOPFL_AnalyseModule* pModule = m_modules[0];
    Show({pModule});
    Commit(pModule, {5.0});
    for (BOOL bShareRange : {FALSE, TRUE}) {
        SCOPED_TRACE(bShareRange);
        // The value 5.0 lies in the dark blue zone in both rounds, so the share range alone
        // decides the colour. On the monitor file the test above gets colours without it.
        pModule->SetZones(MakeZones(bShareRange));
        CRecordingAnalysisGrid grid;
        m_helper->SetupAnalysisTable(&grid, FALSE);
        m_helper->FillAnalysisTable(&grid, nullptr, TRUE);
        EXPECT_EQ(grid.CellAt(0, 0).back, bShareRange ? kDarkBlue : kWhite);
    }
}

// A grid that keeps only the last data row written and counts the others,
// for tables of half a million cells.
class CountingGrid : public CRecordingAnalysisGrid {
public:
    // Counts a text before deciding whether to keep it, so dropped cells are counted too. The last
    // row is judged by the row count at the moment of writing: during the fill that is the last
    // data row, and later the average row appended behind it. Heading rows pass through.
    void SetCellText(int nColumn, int nRow, const CString& text) override
    {
        nDataTexts += nColumn >= 0 && nRow >= 0 ? 1 : 0;
        if (nRow < 0 || nRow == GetRowCount() - 1)
            CRecordingAnalysisGrid::SetCellText(nColumn, nRow, text);
    }
    // Colours follow the same rule as texts but are not counted.
    void SetCellBackColor(int nColumn, int nRow, COLORREF color) override
    {
        if (nRow < 0 || nRow == GetRowCount() - 1)
            CRecordingAnalysisGrid::SetCellBackColor(nColumn, nRow, color);
    }
    void SetCellTextColor(int nColumn, int nRow, COLORREF color) override
    {
        if (nRow < 0 || nRow == GetRowCount() - 1)
            CRecordingAnalysisGrid::SetCellTextColor(nColumn, nRow, color);
    }
    long long nDataTexts = 0;
};

TEST_F(AnalysisTableTest, ATableAboveHalfAMillionCellsAsksAndYesLeavesOnlyTheAverageRow)
{
    ASSERT_GE(m_modules.size(), 2u);
    CMOPFL_AnalyseModule* pA = m_modules[0];
    CMOPFL_AnalyseModule* pB = m_modules[1];
    Show({pA, pB});
    struct Row {
        int nValues;  // of each of the two columns
        bool bAsked;
        QuestionAnswer answer;
        bool bFilled;
    };
    // Two columns of 250000 values make 500000 cells, which is still accepted without a question;
    // 250001 values make 500002 and bring it up. Yes agrees to break, so it is the answer that
    // leaves the table unfilled. In the first row the answer is not used.
    for (const Row& row : {Row{250000, false, QuestionAnswer::Yes, true}, Row{250001, true, QuestionAnswer::No, true},
                           Row{250001, true, QuestionAnswer::Yes, false}}) {
        SCOPED_TRACE(testing::Message() << row.nValues << " values, " << (row.bFilled ? "filled" : "broken"));
        // Two real strokes give A statistics with an average of its own; B gets no value and has
        // its total average switched off, so its average cell receives no text.
        Commit(pA, {1.5, 2.5});
        Commit(pB, {}, FALSE);
        for (CMOPFL_AnalyseModule* pModule : {pA, pB}) {
            // Resizes the stored values directly instead of committing hundreds of thousands of
            // strokes. The statistics from Commit do not follow, so row count and cells come from
            // these sevens while A's average still comes from 1.5 and 2.5.
            pModule->GetValues().SetSize(row.nValues);
            for (int i = 0; i < row.nValues; ++i)
                pModule->GetValues()[i] = 7.0;
        }
        m_ui.Clear();
        m_ui.questionAnswers = {row.answer};
        m_frame.broadcasts.clear();

        CountingGrid grid;
        m_helper->SetupAnalysisTable(&grid, FALSE);
        m_helper->FillAnalysisTable(&grid, nullptr, FALSE);

        const auto questions = m_ui.CallsOf(Kind::QuestionBox);
        ASSERT_EQ(questions.size(), row.bAsked ? 1u : 0u);
        if (row.bAsked) {
            EXPECT_EQ(questions[0].text, kTooLarge);
        }
        EXPECT_EQ(Broadcasts(), std::vector<int>{UPD_ANALYSIS_TABLE_FILLED});
        // The average row follows the data rows: index 250000 for the first case, and index 0 when
        // the break has left no data rows.
        const int nAverageRow = row.bFilled ? row.nValues : 0;
        ASSERT_EQ(grid.GetRowCount(), nAverageRow + 1);
        EXPECT_EQ(grid.TextAt(kRowHeading, nAverageRow), "Avr.:");
        EXPECT_EQ(grid.CellAt(kRowHeading, nAverageRow).textColor, kRed);
        EXPECT_EQ(m_helper->IsBroken(), row.bFilled ? FALSE : TRUE);
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(Kind::ProgressSetText))
            texts.push_back(call.text);
        if (row.bFilled) {
            // Two texts for each data row and one for A's average: 500001 in the first case and
            // 500003 in the second. B adds no average text.
            EXPECT_EQ(grid.nDataTexts, 2LL * row.nValues + 1);
            EXPECT_EQ(grid.TextAt(1, row.nValues - 1), "7.0");
            EXPECT_TRUE(texts.empty());
            EXPECT_EQ(pA->GetValueCount(), row.nValues);
        } else {
            // Only the average row: the own average of A, cleared by the reset.
            EXPECT_EQ(grid.nDataTexts, 1);
            EXPECT_EQ(grid.TextAt(0, 0), "--");
            EXPECT_EQ(texts, std::vector<CString>{"Breaking..."});
            // On a break the progress is set back to 0 as its last step.
            EXPECT_EQ(m_ui.CallsOf(Kind::ProgressSetPos).back().type, 0u);
            EXPECT_EQ(pA->GetValueCount(), 0);
            EXPECT_EQ(pB->GetValueCount(), 0);
        }
    }
}

TEST_F(AnalysisTableTest, EscapeWhileTheTableFillsClearsTheAnalysisAndStillEndsTheTable)
{
    ASSERT_GE(m_modules.size(), 2u);
    CMOPFL_AnalyseModule* pA = m_modules[0];
    CMOPFL_AnalyseModule* pB = m_modules[1];
    Show({pA, pB});
    Commit(pA, {1.0, 2.0, 3.0});
    Commit(pB, {4.0, 5.0});
    CRecordingAnalysisGrid grid;
    m_helper->SetupAnalysisTable(&grid, FALSE);

    EscOnProgressServices services;
    services.pHelper = m_helper.get();
    // The services are a local object, so the previous ones are put back right after the fill. No
    // fatal check may stand in between, because leaving the test early would keep a pointer to a
    // destroyed object installed.
    CUiServices* pPrevious = AfxSetUiServices(&services);
    m_frame.broadcasts.clear();
    m_helper->FillAnalysisTable(&grid, nullptr, FALSE);
    AfxSetUiServices(pPrevious);
    // Released before a watcher is started again at the end of the test; a key still down would
    // count as a new break.
    user::InjectKey(VK_ESCAPE, false);

    ASSERT_TRUE(services.bPressed);
    ASSERT_TRUE(m_helper->IsBroken());
    // Broken before the first cell: only the average row is left.
    ASSERT_EQ(grid.GetRowCount(), 1);
    // Both average cells are written here, as both modules have their total average on. They read
    // "--" because the break has reset the analysis.
    EXPECT_EQ(grid.DataCellCount(), 2);
    EXPECT_EQ(grid.TextAt(kRowHeading, 0), "Avr.:");
    EXPECT_EQ(grid.TextAt(0, 0), "--");
    EXPECT_EQ(grid.TextAt(1, 0), "--");
    EXPECT_EQ(pA->GetValueCount(), 0);
    EXPECT_EQ(pB->GetValueCount(), 0);
    std::vector<CString> texts;
    for (const auto& call : services.CallsOf(Kind::ProgressSetText))
        texts.push_back(call.text);
    EXPECT_EQ(texts, std::vector<CString>{"Breaking..."});
    EXPECT_EQ(services.CallsOf(Kind::ProgressSetPos).back().type, 0u);
    EXPECT_EQ(Broadcasts(), std::vector<int>{UPD_ANALYSIS_TABLE_FILLED});
    // The fill stopped its watcher.
    EXPECT_TRUE(m_helper->StartEscWatcher());
    m_helper->StopEscWatcher();
}

// --- The average row --------------------------------------------------------------

TEST_F(AnalysisTableTest, TheAverageRowShowsTheAverageModuleOrTheOwnAverage)
{
    struct Row {
        const char* name;
        BOOL bTotalAverage;
        const char* averageKey;  // null: the key of the keeper module
        bool bKeeperInOtherSubGroup;
        std::vector<double> values;
        const char* text;  // null: no text written
        bool bColoured;    // the cell's colours are written
    };
    // The average module is looked up first, within the module's own group and sub-group. If it is
    // found, its last value is shown; otherwise the module's own average is, provided that
    // bTotalAverage is on. With an average module named but not found and the total average off,
    // the cell gets colours without text, or "--" if the module has no value. With neither switch
    // the cell is left untouched.
    const std::vector<Row> rows = {
        {"own average", TRUE, "AN_NONE", false, {10.0, 20.0}, "15.0", true},
        {"neither switch", FALSE, "AN_NONE", false, {10.0, 20.0}, nullptr, false},
        {"no value yet", TRUE, "AN_NONE", false, {}, "--", true},
        {"the keeper's last value", FALSE, nullptr, false, {10.0, 20.0}, "7.25", true},
        {"keeper in another sub-group", TRUE, nullptr, true, {10.0, 20.0}, "15.0", true},
        {"no keeper, total average off", FALSE, "AN_MISSING", false, {10.0, 20.0}, nullptr, true},
        {"no keeper, no value", FALSE, "AN_MISSING", false, {}, "--", true},
    };
    ASSERT_GE(m_modules.size(), 2u);
    CMOPFL_AnalyseModule* pModule = m_modules[0];
    CMOPFL_AnalyseModule* pKeeper = m_modules[1];
    // The keeper is not among the shown modules and is found all the same, so it needs no column
    // to supply an average.
    Show({pModule});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Commit(pModule, row.values, row.bTotalAverage);
        // The keeper's own decimals format its value.
        Commit(pKeeper, {3.0, 7.25});
        // Has to follow Commit, which sets one decimal. With one decimal the keeper's 7.25 could
        // not appear in full.
        pKeeper->m_nDecimalPlaces = 2;
        pKeeper->m_nGroup = pModule->m_nGroup;
        pKeeper->m_nSubGroup = pModule->m_nSubGroup + (row.bKeeperInOtherSubGroup ? 1 : 0);
        // Set after Commit as well, which puts "AN_NONE" here. The key that is looked up is the
        // keeper's module type.
        pModule->m_strAverageAM = row.averageKey != nullptr ? CString(row.averageKey) : pKeeper->m_strModuleType;

        CRecordingAnalysisGrid grid;
        m_helper->SetupAnalysisTable(&grid, FALSE);
        m_helper->AppendAverageRow(&grid, FALSE);
        ASSERT_EQ(grid.GetRowCount(), 1);
        EXPECT_EQ(grid.TextAt(kRowHeading, 0), "Avr.:");
        const auto cell = grid.CellAt(0, 0);
        // The optional keeps a cell without any text apart from one holding an empty text.
        EXPECT_EQ(cell.text, row.text != nullptr ? std::optional<std::string>(row.text) : std::nullopt);
        EXPECT_EQ(cell.back.has_value(), row.bColoured);
        if (row.bColoured) {
            EXPECT_EQ(cell.back, kWhite);
            EXPECT_EQ(cell.textColor, kBlack);
        }
    }
}

// --- The statistics grid ----------------------------------------------------------

TEST_F(AnalysisTableTest, StatisticsShowMinimumAndMaximumWithTheirStrokesAndTheAverage)
{
    CRecordingAnalysisGrid grid;
    m_helper->SetupStatisticsGrid(&grid);
    ASSERT_EQ(grid.GetColumnCount(), 3);
    const char* const headings[] = {"Min", "Avr", "Max"};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(grid.TextAt(c, kTop), headings[c]);
        EXPECT_EQ(grid.CellAt(c, kTop).alignment, kCentre);
        EXPECT_EQ(grid.ColumnAt(c).width, 100);
        EXPECT_EQ(grid.ColumnAt(c).alignment, kCentre);
    }

    ASSERT_GE(m_modules.size(), 5u);
    CMOPFL_AnalyseModule* pForce = m_modules[0];
    CMOPFL_AnalyseModule* pNoTotal = m_modules[1];
    CMOPFL_AnalyseModule* pEmpty = m_modules[2];
    CMOPFL_AnalyseModule* pKept = m_modules[3];
    CMOPFL_AnalyseModule* pKeeper = m_modules[4];
    Show({pForce, pNoTotal, pEmpty, pKept});
    // The average is 77.5 / 4 = 19.375, shown as 19.4. Minimum and maximum carry their stroke
    // number, counted from 1: 12.5 is the third value and 30.0 the fourth.
    Commit(pForce, {20.0, 15.0, 12.5, 30.0});
    pForce->m_strUnit = "N";
    pForce->m_nColor = static_cast<int>(kDarkRed);
    pForce->SetZones(MakeZones(FALSE));
    Commit(pNoTotal, {4.0, 2.0}, FALSE);
    pNoTotal->m_strUnit = "";
    pNoTotal->m_nColor = static_cast<int>(kYellow);
    Commit(pEmpty, {});
    Commit(pKept, {1.0, 2.0}, FALSE);
    Commit(pKeeper, {3.0, 7.25});
    pKeeper->m_nDecimalPlaces = 2;
    // The keeper must share group and sub-group with the module that names it, or the average cell
    // would not show its 7.25.
    pKeeper->m_nGroup = pKept->m_nGroup;
    pKeeper->m_nSubGroup = pKept->m_nSubGroup;
    pKept->m_strAverageAM = pKeeper->m_strModuleType;

    m_helper->FillStatistics(&grid, TRUE);

    ASSERT_EQ(grid.GetRowCount(), 4);
    // At least one redraw from the setup and one from the fill, as the count runs from the
    // creation of the grid.
    EXPECT_GE(grid.redraws, 2);
    struct Expected {
        const char* texts[3];
        int numbers[3];
    };
    // The second set holds the stroke number stored with the cell, and -1 where there is none: for
    // averages and for a module without strokes. A missing value reads " -- " with blanks here,
    // unlike the "--" of the analysis table.
    const Expected expected[] = {
        {{"12.5 (3)", "19.4", "30.0 (4)"}, {3, -1, 4}},
        {{"2.0 (2)", " -- ", "4.0 (1)"}, {2, -1, 1}},
        {{" -- ", " -- ", " -- "}, {-1, -1, -1}},
        {{"1.0 (1)", "7.25", "2.0 (2)"}, {1, -1, 2}},
    };
    const CMOPFL_AnalyseModule* rows[] = {pForce, pNoTotal, pEmpty, pKept};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(rows[r]->m_strModuleType.str());
        EXPECT_EQ(grid.RowObjectAt(r), rows[r]);
        EXPECT_EQ(grid.CellAt(kRowHeading, r).alignment, kCentre);
        EXPECT_EQ(grid.CellAt(kRowHeading, r).back, static_cast<COLORREF>(rows[r]->m_nColor));
        EXPECT_EQ(grid.CellAt(kRowHeading, r).tooltip, rows[r]->m_strDescription.str());
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(headings[c]);
            EXPECT_EQ(grid.TextAt(c, r), expected[r].texts[c]);
            EXPECT_EQ(grid.CellAt(c, r).number, expected[r].numbers[c]);
            EXPECT_EQ(grid.CellAt(c, r).alignment, kCentre);
        }
    }
    // The unit follows the short name in brackets; without a unit the heading ends with the name
    // and has no blank behind it.
    EXPECT_EQ(grid.TextAt(kRowHeading, 0), pForce->m_strShortName.str() + " [N]");
    EXPECT_EQ(grid.TextAt(kRowHeading, 1), pNoTotal->m_strShortName.str());
    EXPECT_EQ(grid.CellAt(kRowHeading, 0).textColor, kWhite);
    EXPECT_EQ(grid.CellAt(kRowHeading, 1).textColor, kBlack);
    // The force zones: 12.5 and 19.4 in the gap, 30 dark red.
    EXPECT_EQ(grid.CellAt(0, 0).back, kWhite);
    EXPECT_EQ(grid.CellAt(1, 0).back, kWhite);
    EXPECT_EQ(grid.CellAt(2, 0).back, kDarkRed);
    EXPECT_EQ(grid.CellAt(2, 0).textColor, kWhite);
}

// --- The status lines -------------------------------------------------------------

struct TextCall {
    int x, y;
    std::string text;
    UINT align;
    int nBkMode;
    // Kept for comparing handles only; the font belongs to whoever created it.
    HGDIOBJ hFont;
};

// A device context that notes what it writes and with which font.
class CRecordingDC : public CDC {
public:
    // Notes alignment, background mode and font as they stand at the moment of the call, since the
    // code that draws may put them back straight afterwards. The text is built from nCount
    // characters, then the base class draws it, so the picture can be examined too.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) override
    {
        const CFont* pFont = GetCurrentFont();
        texts.push_back({x, y, std::string(lpszString, static_cast<size_t>(nCount)), GetTextAlign(), GetBkMode(),
                         pFont != nullptr ? pFont->GetSafeHandle() : nullptr});
        return CDC::TextOut(x, y, lpszString, nCount);
    }
    std::vector<TextCall> texts;
};

// Adds what the status lines take from global state: the small font, the current sub-device and
// the current working mode. These outlast a test, so their former values are kept here and put
// back in TearDown.
class AnalysisStatusLinesTest : public AnalysisTableTest {
protected:
    void SetUp() override
    {
        AnalysisTableTest::SetUp();
        ASSERT_TRUE(SharedFonts[0].CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                                              "MS Sans Serif"));
        m_previousSubDevice = CurrentSubdeviceTypeKey;
        m_nPreviousMode = CurrentWorkingMode;
    }
    void TearDown() override
    {
        CurrentSubdeviceTypeKey = m_previousSubDevice;
        CurrentWorkingMode = m_nPreviousMode;
        // The font is deleted before the base class is torn down, so SharedFonts[0] is free for
        // the next test to create again.
        SharedFonts[0].DeleteObject();
        AnalysisTableTest::TearDown();
    }
    CString m_previousSubDevice;
    int m_nPreviousMode = 0;
};

TEST_F(AnalysisStatusLinesTest, EachLineWritesItsTextAtItsPlaceInTheSmallFont)
{
    // Zone families: the sub-device's family (1) in the current mode is the one named.
    CMOMVX_ZonesFamilies families;
    // Creating the object has already set the global pointer, and the line is drawn from that
    // global. The object has to live until the last row is drawn.
    ASSERT_EQ(g_pMOMVX_ZonesFamilies, &families);
    CMOMVX_WorkingModes modes;
    modes.ReloadModes(FALSE);
    // Two modes are needed: the one at index 1 becomes the current one, the one at index 0 holds
    // the decoy family below.
    ASSERT_GE(modes.GetChildCount(), 2);
    auto* pDevice = new CMOMVX_ZonesDevice;
    pDevice->LoadFromRecord("SDE_ZENTROVA");
    families.InsertChild(pDevice, -1, FALSE);
    auto* pMode = new CMOMVX_ZonesWorkingMode;
    pMode->LoadFromRecord(dynamic_cast<const CMOMVX_WorkingMode*>(modes.ChildAt(1)));
    pDevice->InsertChild(pMode, -1, FALSE);
    // Two decoys surround the right family: id 0 in the current mode and id 1 in another mode. A
    // lookup that missed the id would draw "Other family", one that missed the mode "Other mode".
    pMode->InsertChild(new NumberedZonesFamily(0, "Other family"), -1, FALSE);
    pMode->InsertChild(new NumberedZonesFamily(1, "Endurance"), -1, FALSE);
    auto* pOtherMode = new CMOMVX_ZonesWorkingMode;
    pOtherMode->LoadFromRecord(dynamic_cast<const CMOMVX_WorkingMode*>(modes.ChildAt(0)));
    pDevice->InsertChild(pOtherMode, -1, FALSE);
    pOtherMode->InsertChild(new NumberedZonesFamily(1, "Other mode"), -1, FALSE);
    CurrentSubdeviceTypeKey = "SDE_ZENTROVA";
    CurrentWorkingMode = pMode->GetModeNumber();

    CAnalyseHelper withoutFile;
    // A second helper that is broken by a real key press, so that the fixture's helper remains
    // unbroken for the other rows.
    CAnalyseHelper broken;
    broken.SetDocumentFile(m_pFile);
    ASSERT_TRUE(broken.StartEscWatcher());
    user::InjectKey(VK_ESCAPE, true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!broken.IsBroken() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The break state outlasts the watcher, which is what the check below confirms and the
    // "(Breaked)" row needs.
    broken.StopEscWatcher();
    user::InjectKey(VK_ESCAPE, false);
    ASSERT_TRUE(broken.IsBroken());

    enum Line { State, Mode, Speed, Zones, ZonesOff };
    struct Setting {
        const char* key;
        int nValue;
    };
    struct Row {
        // Settings are not put back between rows, so the order of the table matters: a row without
        // settings runs with those of the rows before it. The "(Breaked)" row relies on the
        // analysis being switched on by its predecessor, and the rows that change only the time
        // filter rely on type 0 set earlier.
        std::vector<Setting> settings;
        Line line;
        CAnalyseHelper* pHelper;  // null: the fixture's
        const char* text;         // null: nothing drawn
    };
    // The filter is given in seconds and shown as minutes and seconds: 75 is 01:15 and 3599 is
    // 59:59, while 0 is raised to one second. A speed outside 0 to 2 still writes a text, an empty
    // one, whereas the helper without a file writes nothing.
    const std::vector<Row> rows = {
        {{{"Setup_Analysis_OnOff", 0}}, State, nullptr, "Analyse state:  OFF"},
        {{{"Setup_Analysis_OnOff", 1}}, State, nullptr, "Analyse state:  ON"},
        {{}, State, &broken, "Analyse state:  ON (Breaked)"},
        {{{"Setup_Analysis_Type", 1}}, Mode, nullptr, "Analyse mode:  Stroke"},
        {{{"Setup_Analysis_Type", 0}, {"Setup_Analysis_TimeMode_TimeFilter", 75}}, Mode, nullptr,
         "Analyse mode:  Time [01:15]"},
        {{{"Setup_Analysis_TimeMode_TimeFilter", 0}}, Mode, nullptr, "Analyse mode:  Time [00:01]"},
        {{{"Setup_Analysis_TimeMode_TimeFilter", 3599}}, Mode, nullptr, "Analyse mode:  Time [59:59]"},
        {{{"Setup_Analysis_Speed", 0}}, Speed, nullptr, "Analysis speed: Slowest (high precision)"},
        {{{"Setup_Analysis_Speed", 1}}, Speed, nullptr, "Analysis speed: Medium"},
        {{{"Setup_Analysis_Speed", 2}}, Speed, nullptr, "Analysis speed: Fastest (low precision)"},
        {{{"Setup_Analysis_Speed", 5}}, Speed, nullptr, ""},
        {{}, Zones, nullptr, "Zones type: Endurance"},
        {{}, ZonesOff, nullptr, "Zones type: OFF"},
        {{}, Zones, &withoutFile, nullptr},
    };

    // One line per row, left-aligned on the even rows and right-aligned
    // on the odd ones.
    constexpr int kWidth = 640, kLineHeight = 16;
    const int nHeight = kLineHeight * static_cast<int>(rows.size());
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, nHeight);
    CRecordingDC dc;
    ASSERT_TRUE(dc.Attach(gdi::CreateSurfaceDC(pSurface)));
    dc.FillSolidRect(0, 0, kWidth, nHeight, kWhite);
    // Starts from the opposite of what the lines must use, so the check for TRANSPARENT proves
    // that the drawing code sets it. It is set again after each text for the same reason.
    dc.SetBkMode(OPAQUE);
    const CFont* pFontBefore = dc.GetCurrentFont();
    const HGDIOBJ hFontBefore = pFontBefore != nullptr ? pFontBefore->GetSafeHandle() : nullptr;
    struct Drawn {
        int y;
        bool bRight;
        const char* text;
    };
    std::vector<Drawn> drawn;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        for (const Setting& setting : row.settings)
            SetSetting(setting.key, setting.nValue);
        CAnalyseHelper* pHelper = row.pHelper != nullptr ? row.pHelper : m_helper.get();
        const int y = 2 + kLineHeight * static_cast<int>(i);
        const bool bRight = i % 2 == 1;
        const int x = bRight ? kWidth - 4 : 4;
        const UINT nAlign = (bRight ? TA_RIGHT : TA_LEFT) | TA_TOP;
        const size_t nBefore = dc.texts.size();
        switch (row.line) {
        case State: pHelper->DrawAnalysisStateLine(&dc, x, y, nAlign); break;
        case Mode: pHelper->DrawAnalysisModeLine(&dc, x, y, nAlign); break;
        case Speed: pHelper->DrawAnalysisSpeedLine(&dc, x, y, nAlign); break;
        case Zones: pHelper->DrawZonesTypeLine(&dc, x, y, nAlign, TRUE); break;
        case ZonesOff: pHelper->DrawZonesTypeLine(&dc, x, y, nAlign, FALSE); break;
        }
        // Noted before the early continue, so a row that draws nothing is also checked in the
        // picture for being blank.
        drawn.push_back({y, bRight, row.text});
        if (row.text == nullptr) {
            EXPECT_EQ(dc.texts.size(), nBefore);
            continue;
        }
        ASSERT_EQ(dc.texts.size(), nBefore + 1);
        const TextCall& call = dc.texts.back();
        EXPECT_EQ(call.text, row.text);
        EXPECT_EQ(call.x, x);
        EXPECT_EQ(call.y, y);
        // TA_LEFT is 0, so left can only be recognised by the absence of the other bits. TA_CENTER
        // contains the bit of TA_RIGHT; masking with both tells a centred text (6) from a
        // right-aligned one (2) and drops the vertical alignment.
        EXPECT_EQ(call.align & (TA_RIGHT | TA_CENTER), bRight ? UINT(TA_RIGHT) : UINT(TA_LEFT));
        EXPECT_EQ(call.nBkMode, TRANSPARENT);
        EXPECT_EQ(call.hFont, SharedFonts[0].GetSafeHandle());
        // The font is given back.
        const CFont* pFontAfter = dc.GetCurrentFont();
        EXPECT_EQ(pFontAfter != nullptr ? pFontAfter->GetSafeHandle() : nullptr, hFontBefore);
        dc.SetBkMode(OPAQUE);
    }

    // Pending drawing has to reach the surface before it is written to the file.
    cairo_surface_flush(pSurface);
    const fs::path folder = fs::current_path() / "analysis-status-lines";
    fs::create_directories(folder);
    const std::string path = (folder / "status-lines.png").string();
    ASSERT_EQ(cairo_surface_write_to_png(pSurface, path.c_str()), CAIRO_STATUS_SUCCESS);
    // The device context draws on the surface, so it is given up first.
    dc.DeleteDC();
    cairo_surface_destroy(pSurface);

    // Ink lies on the side of x that the alignment gives, within the line.
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // A pixel counts as ink when all three channels lie below 128, so the pale edges of smoothed
    // letters are left out.
    const auto dark = [](COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; };
    for (const Drawn& line : drawn) {
        SCOPED_TRACE(line.text != nullptr ? line.text : "(nothing)");
        // The band starts at the line's y and is 14 pixels high, which ends it two pixels before
        // the next line begins, so ink of a neighbour is not counted.
        const RECT left{0, line.y, kWidth / 2, line.y + kLineHeight - 2};
        const RECT right{kWidth / 2, line.y, kWidth, line.y + kLineHeight - 2};
        const int nLeft = png.Count(left, dark), nRight = png.Count(right, dark);
        if (line.text == nullptr || *line.text == '\0') {
            EXPECT_EQ(nLeft + nRight, 0);
        } else if (line.bRight) {
            // Right-aligned texts end at 636 and the left half ends at 320, so no ink on the left
            // also means that the text is narrower than about half the picture.
            EXPECT_EQ(nLeft, 0);
            EXPECT_GT(nRight, 20);
        } else {
            EXPECT_GT(nLeft, 20);
            EXPECT_EQ(nRight, 0);
        }
    }
}
