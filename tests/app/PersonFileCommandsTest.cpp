// The commands every person-file page answers, run on the pages of real
// person-file frames in the real main frame over files made from the
// staged template; the dialogs answer through the recording stand-in.

#include "config/CMOMVX_ComputerRaces.h"
#include "controls/chart/plotdefs/CPFLSignalsPageAccess.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOID.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/views/RecordingPFLDialogs.h"
#include "views/bars/CPFLBarLinks.h"

#include <gtest/gtest.h>

#include <algorithm>

// The statistics page's two Y axis bars, which the program lacks yet.
class CTestStatAxisLeftBar : public CTestBar {
    DECLARE_DYNCREATE(CTestStatAxisLeftBar)
public:
    // Takes no arguments because the runtime class creates the bar with its default constructor,
    // so the values CTestBar needs are fixed here.
    CTestStatAxisLeftBar() : CTestBar(0x10000, FALSE) {}
};
class CTestStatAxisRightBar : public CTestBar {
    DECLARE_DYNCREATE(CTestStatAxisRightBar)
public:
    CTestStatAxisRightBar() : CTestBar(0x20000, FALSE) {}
};
IMPLEMENT_DYNCREATE(CTestStatAxisLeftBar, CTestBar)
IMPLEMENT_DYNCREATE(CTestStatAxisRightBar, CTestBar)

// An intervals bar that answers what the test sets and records the calls.
class CTestLinkedIntervalsBar : public CTestBar, public CIntervalsBarLink {
    // The frame handles this bar as a CTestBar, while a page's interval commands reach it through
    // CIntervalsBarLink. One object is both, so what a command does through the link can be read
    // from the public fields below.
    DECLARE_DYNCREATE(CTestLinkedIntervalsBar)
public:
    CTestLinkedIntervalsBar() : CTestBar(0x4, TRUE) {}
    int GetSelectedInterval() const override { return selected; }
    int GetIntervalCount() const override { return count; }
    BOOL GetShowBrackets() const override { return brackets; }
    // No interval objects stand behind the numbers: a test sets an index and a count alone, and
    // the enable states it reads have to come from those two.
    CMOPFL_Interval* GetIntervalAt(int) const override { return nullptr; }
    CMOPFL_Interval* GetSelectedIntervalObject() const override { return nullptr; }
    // Notes the mode and returns FALSE without opening anything. The calls stay in the order they
    // came, so a test can compare a whole sequence at once.
    BOOL EditIntervals(int nMode) override
    {
        modes.push_back(nMode);
        return FALSE;
    }
    // Shares the list with EditIntervals, so the order between a comment call and an edit call
    // shows as well. The marker -1 has to differ from the EditMode values for that.
    void CommentSelectedInterval() override { modes.push_back(-1); }
    void ToggleBrackets() override { brackets = !brackets; }
    void RefillTabs(int, INT_PTR, BOOL) override {}
    // -1 means that no interval is selected, which is a different case from index 0.
    int selected = -1;
    int count = 0;
    BOOL brackets = FALSE;
    std::vector<int> modes;
};
// The runtime class records CTestBar as its one base. CIntervalsBarLink is unknown to it, so the
// link can be found by dynamic_cast but not by IsKindOf.
IMPLEMENT_DYNCREATE(CTestLinkedIntervalsBar, CTestBar)

// A recalled signals page that shows the file's first session and interval
// as the real page reports them.
class CTestAccessSignalsPage : public CRecallSignalsPage, public CPFLSignalsPageAccess {
    // The resolver in PersonFileCommandsTest::SetUp puts this page in the recall frame, so
    // commands sent to another page can ask it for the session and interval they should work on.
    DECLARE_DYNCREATE(CTestAccessSignalsPage)
public:
    CWnd* GetPageWnd() override { return this; }
    void GetPageClientRect(LPRECT lpRect) const override { GetClientRect(lpRect); }
    CMOPFL* GetPageFile() const override { return m_pFileObject; }
    // Looks the session up at each call instead of keeping a pointer, so the answer follows
    // changes in the file's tree. Without a file, or when nothing of that type is found, the
    // result is null.
    CMOPFL_Session* GetPageSession() const override
    {
        const CMOID id(CMOPFL_Session::TypeId, 0);
        return m_pFileObject != nullptr ? dynamic_cast<CMOPFL_Session*>(m_pFileObject->FindDescendant(&id)) : nullptr;
    }
    CMOPFL_Interval* GetPageInterval() const override
    {
        const CMOID id(CMOPFL_Interval::TypeId, 0);
        return m_pFileObject != nullptr ? dynamic_cast<CMOPFL_Interval*>(m_pFileObject->FindDescendant(&id))
                                        : nullptr;
    }
    // Samples and x positions map one to one: sample 25 lies at x 25, and XToSample(25) gives 25
    // back. The two must stay inverse to each other.
    int SampleToX(int nSample) const override { return nSample; }
    int XToSample(int x) const override { return x; }
    int CompareSampleToPlot(int) const override { return 0; }
    // Start and end are both 0, so the page reports a range without any width.
    int GetRangeStartX() const override { return 0; }
    int GetRangeEndX() const override { return 0; }
    BOOL ScrollByKey(UINT, BOOL) override { return FALSE; }
    int GetSelectedInterval() const override { return 0; }
};
IMPLEMENT_DYNCREATE(CTestAccessSignalsPage, CRecallSignalsPage)

namespace {

using R = PFLBarRow;

// Both start at -1, which stands for "not answered". A command that no update handler takes
// therefore matches neither an expected 0 nor an expected 1.
struct UiState {
    int enabled = -1;
    int checked = -1;
};

// Stands where a menu item's CCmdUI would be during an update: the handler's calls land in state
// and no menu is needed. Enable reduces any nonzero BOOL to 1 so tests can compare with plain
// numbers.
struct RecordingCmdUI : CCmdUI {
    UiState state;
    void Enable(BOOL bOn) override { state.enabled = bOn ? 1 : 0; }
    void SetCheck(int nCheck) override { state.checked = nCheck; }
};

class PersonFileCommandsTest : public PersonFileFrameTest {
protected:
    void SetUp() override
    {
        PersonFileFrameTest::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone; without this check
        // the resolver would be exchanged over a program that did not start.
        if (HasFatalFailure())
            return;
        // The exchange hands back the resolver that was in force, and the new one passes on the
        // names it doesn't list. The lambda reads m_fixtureResolver when it is called, not when it
        // is made, so it must not run before this assignment is done. It has to be in place before
        // a frame is opened, since the frame's bars and pages are chosen by these names.
        m_fixtureResolver = SetPFLClassResolver([this](LPCSTR lpszName) -> CRuntimeClass* {
            const CString name(lpszName);
            if (name == "CPFL_Bar_AMStat_AxisYLeft_Recall")
                return RUNTIME_CLASS(CTestStatAxisLeftBar);
            if (name == "CPFL_Bar_AMStat_AxisYRight_Recall")
                return RUNTIME_CLASS(CTestStatAxisRightBar);
            if (name == "CPFL_Bar_Intervals_Recall")
                return RUNTIME_CLASS(CTestLinkedIntervalsBar);
            if (name == "CPFL_View_Signals_Recall")
                return RUNTIME_CLASS(CTestAccessSignalsPage);
            return m_fixtureResolver(lpszName);
        });
    }
    void TearDown() override
    {
        // The lambda holds this, so it is taken out while the fixture still exists, and the base
        // tear-down runs with its own resolver again.
        SetPFLClassResolver(m_fixtureResolver);
        PersonFileFrameTest::TearDown();
    }

    // A recall frame and its page of the type.
    CPFL_View* OpenRecallPage(ULONGLONG nPage = 1)
    {
        // Keeps the frame in m_pFrame for the test's later questions about bars and other pages.
        // The page is fetched by id without switching to it, so a test that needs it shown must
        // call SwitchView itself. Null comes back when the file did not open or the page is no
        // CPFL_View; tests assert on it before going on.
        m_pFrame = Open(RecallTemplate(), "commands.pdb");
        if (m_pFrame == nullptr)
            return nullptr;
        return dynamic_cast<CPFL_View*>(m_pFrame->GetPageView(nPage));
    }
    // Asks the page's command routing directly, as a menu about to open would, and returns what
    // the handler set. Each call uses a fresh RecordingCmdUI, so an earlier answer can't be taken
    // for a new one.
    static UiState Update(CPFL_View* pPage, UINT nId)
    {
        RecordingCmdUI ui;
        ui.m_nID = nId;
        pPage->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.state;
    }
    // As a menu sends it: nothing happens while the command is disabled.
    static void Send(CPFL_View* pPage, UINT nId)
    {
        // With a zero high word and no lParam this reads as a menu choice, and the window's
        // command handling asks the update handler before it runs the command.
        pPage->SendMessage(WM_COMMAND, nId);
        Pump();
    }
    // The handler itself, whatever its update says.
    static void Run(CPFL_View* pPage, UINT nId)
    {
        // CN_COMMAND goes straight to the handler, past the enabled check that Send meets. Tests
        // use it where the update may say disabled, as for the video command of a rider without a
        // video.
        pPage->OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr);
        Pump();
    }
    // Counts one update code among the broadcasts heard so far. Tests clear m_heard just before a
    // command, so that the number belongs to that command alone.
    int Heard(int nCode) const
    {
        return static_cast<int>(std::count(m_heard.codes.begin(), m_heard.codes.end(), nCode));
    }
    static int Setting(LPCTSTR lpszKey) { return g_pMPA_ParametersSet->GetParameterInt(lpszKey); }
    // Searches the file's tree below the page and gives null when nothing matches. The object
    // belongs to the file, so the pointer lasts no longer than the object's place in that tree.
    static CMorvexObj* Person(CPFL_View* pPage)
    {
        const CMOID persons(3460, 9);
        return pPage->m_pFileObject->FindDescendant(&persons);
    }
    // Has to be asked again after an editor command: a cancelled display edit puts new objects in
    // place, and a pointer taken earlier then no longer names the live collection.
    static CMorvexObj* Collection(CMorvexObj* pPerson)
    {
        const CMOID collection(3310, 0);
        return pPerson->FindDescendant(&collection);
    }

    CPFL_CldFrm* m_pFrame = nullptr;
    // Until a test calls Answer with IDOK for a dialog, that dialog ends as if cancelled. The
    // tests rely on this by sending the command once for the cancelled case and then again after
    // Answer.
    CRecordingPFLDialogs m_dialogs;

private:
    PFLClassResolver m_fixtureResolver;
};

TEST_F(PersonFileCommandsTest, BarTogglesFlipTheirBarsStoreTheFirstBarsFlagAndFollowIsShownForPage)
{
    CPFL_View* pPage = OpenRecallPage();
    ASSERT_NE(pPage, nullptr);
    // Names a command, the bar row it toggles and the parameter that keeps its flag. A command
    // with a single bar repeats the row in second, which makes pSecond equal to pBar below and
    // skips the checks for pairs.
    struct Case {
        UINT nId;
        PFLBarRow row;
        PFLBarRow second;
        const char* pszKey;  // null: stored nowhere
    };
    const Case cases[] = {
        {2793, R::Info, R::Info, "Setup_Infobar"},
        {2806, R::SignalsAxisX, R::SignalsAxisX, "Setup_Signals_AxisXBar"},
        {2809, R::SignalsRanges, R::SignalsRanges, "Setup_Signals_RangesBar"},
        {2808, R::SignalsPult, R::SignalsPult, nullptr},
        {2812, R::AMStatAxisYLeft, R::AMStatAxisYRight, "Setup_AMStat_AxisYBar"},
    };
    // The command for this bar has no key in the table, so its setting is noted here and must be
    // the same after the loop has toggled the bar twice.
    const int nPultSetting = Setting("Setup_Signals_PultBar");
    m_pFrame->SwitchView(1, TRUE, TRUE);
    // What the page's bar set shows (the test page has none of its own).
    m_pFrame->ShowBarsForView(0x3F87 | 0x200, 0, 1, 0);
    Pump();
    // The premise for the next steps: a bar that was hidden from the start would make the check
    // after switching it off pass without the command doing anything.
    ASSERT_TRUE(m_pFrame->GetInfoBar()->IsWindowVisible());
    Shot("commands_signals_bars.png");
    // The info bar and the X axis bar switched off by their commands.
    Send(pPage, 2793);
    Send(pPage, 2806);
    EXPECT_FALSE(m_pFrame->GetInfoBar()->IsWindowVisible());
    Shot("commands_signals_bars_off.png");
    // A second press brings both bars back, so the loop doesn't begin with bars left hidden by the
    // first.
    Send(pPage, 2793);
    Send(pPage, 2806);
    for (const Case& c : cases) {
        auto* pBar = dynamic_cast<CTestBar*>(m_pFrame->GetBar(c.row));
        auto* pSecond = dynamic_cast<CTestBar*>(m_pFrame->GetBar(c.second));
        ASSERT_NE(pBar, nullptr) << c.nId;
        ASSERT_NE(pSecond, nullptr) << c.nId;
        // The rows of a pair differ before: each flips, only the first is stored.
        m_pFrame->ShowRowBar(c.row, FALSE, TRUE);
        if (pSecond != pBar)
            m_pFrame->ShowRowBar(c.second, FALSE, FALSE);
        // Starts from 1, the shown state, so that the 0 read after the first press can only come
        // from a write by the command.
        if (c.pszKey != nullptr)
            g_pMPA_ParametersSet->SetParameterInt(c.pszKey, 1);

        EXPECT_EQ(Update(pPage, c.nId).checked, 1) << c.nId;
        Send(pPage, c.nId);
        EXPECT_FALSE(pBar->m_shown) << c.nId;
        EXPECT_FALSE(pBar->IsWindowVisible()) << c.nId;
        // For 2812 the left bar starts shown and the right one hidden. One press hides the left
        // and shows the right, and the stored value becomes 0, the left bar's new state.
        if (pSecond != pBar) {
            EXPECT_TRUE(pSecond->m_shown) << c.nId;
            EXPECT_TRUE(pSecond->IsWindowVisible()) << c.nId;
        }
        if (c.pszKey != nullptr) {
            EXPECT_EQ(Setting(c.pszKey), 0) << c.nId;
        }
        EXPECT_EQ(Update(pPage, c.nId).checked, 0) << c.nId;

        // The way back: the first bar is shown again and its key, where it has one, returns to 1.
        Send(pPage, c.nId);
        EXPECT_TRUE(pBar->m_shown) << c.nId;
        EXPECT_TRUE(pBar->IsWindowVisible()) << c.nId;
        if (c.pszKey != nullptr) {
            EXPECT_EQ(Setting(c.pszKey), 1) << c.nId;
        }

        // Enabled where the bar belongs on the page, and only there.
        pBar->pages = 0x2;
        // The page asked has id 1. A mask of 0x2 leaves that bit out and the command is disabled;
        // 0x1 contains it and the command is enabled.
        EXPECT_EQ(Update(pPage, c.nId).enabled, 0) << c.nId;
        pBar->pages = 0x1;
        EXPECT_EQ(Update(pPage, c.nId).enabled, 1) << c.nId;
        // 0x7F has the bits 1 to 64 set, so the bar again belongs to the pages with those ids
        // before the next case.
        pBar->pages = 0x7F;
    }
    EXPECT_EQ(Setting("Setup_Signals_PultBar"), nPultSetting);

    // The real signal axis bars answer for themselves.
    for (const auto& [nId, row] : {std::pair{2804u, R::SignalsAxisYLeft}, std::pair{2805u, R::SignalsAxisYRight}}) {
        CPFL_Bar* pBar = m_pFrame->GetBar(row);
        ASSERT_NE(pBar, nullptr) << nId;
        // The expected value is taken from the bar itself, since these are not test bars whose
        // page mask could be set here.
        EXPECT_EQ(Update(pPage, nId).enabled, pBar->IsShownForPage(1) ? 1 : 0) << nId;
        const char* pszKey = nId == 2804 ? "Setup_Signals_AxisYLeftBar" : "Setup_Signals_AxisYRightBar";
        g_pMPA_ParametersSet->SetParameterBool(pszKey, !pBar->m_shown);
        // Run is used because the update may have answered disabled for this page. Whatever state
        // the bar ends in, the stored flag must agree with it.
        Run(pPage, nId);
        EXPECT_EQ(g_pMPA_ParametersSet->GetParameterBool(pszKey), pBar->m_shown) << nId;
    }
    // A row without a bar in this frame kind: disabled, unchecked.
    const UiState display = Update(pPage, 2798);
    EXPECT_EQ(display.enabled, 0);
    EXPECT_EQ(display.checked, 0);
}

TEST_F(PersonFileCommandsTest, SaveIsDisabledWhileTheSignalsPageMonitorsEvenWhenTheFileIsModified)
{
    CPFL_View* pGraph = OpenRecallPage(8);
    ASSERT_NE(pGraph, nullptr);
    // The question goes to page 8 while the modified flag and the monitoring flag are set through
    // the signals page. This shows that the state is found through the frame and not on the asking
    // page.
    auto* pSignals = dynamic_cast<CPFL_View*>(m_pFrame->GetSignalsView());
    ASSERT_NE(pSignals, nullptr);
    struct Case {
        BOOL bModified;
        BOOL bMonitoring;
        int nEnabled;
    };
    // Of the four combinations just one enables the command: modified and not monitoring.
    // Monitoring wins over a modified file.
    for (const Case& c : {Case{FALSE, FALSE, 0}, Case{TRUE, FALSE, 1}, Case{TRUE, TRUE, 0}, Case{FALSE, TRUE, 0}}) {
        pSignals->m_pFileObject->SetModified(c.bModified, TRUE, FALSE);
        pSignals->m_bMonitoring = c.bMonitoring;
        // The signals page's state decides, whichever page asks.
        EXPECT_EQ(Update(pGraph, 2774).enabled, c.nEnabled) << c.bModified << c.bMonitoring;
    }
    // Send does nothing for a disabled command, so monitoring has to be off again before the file
    // can be saved through it.
    pSignals->m_bMonitoring = FALSE;
    pSignals->m_pFileObject->SetModified(TRUE, TRUE, FALSE);
    Send(pGraph, 2774);
    EXPECT_FALSE(pSignals->m_pFileObject->IsModified(TRUE));
}

TEST_F(PersonFileCommandsTest, AnalysisModeChangesOnlyOnAChangeAndBroadcastsOnlyWithTheAnalysisOn)
{
    CPFL_View* pPage = OpenRecallPage();
    ASSERT_NE(pPage, nullptr);
    // Each case gives the state before, the mode command, and the type and number of broadcasts
    // expected after it. With the analysis on, type 1 and command 2853, the type becomes 0 and one
    // broadcast is heard.
    struct Case {
        int nOnOff;
        int nType;
        UINT nId;
        int nTypeAfter;
        int nBroadcasts;
    };
    const Case cases[] = {
        {1, 0, 2853, 0, 0},  // time mode chosen in time mode
        {1, 1, 2854, 1, 0},
        {1, 1, 2853, 0, 1},
        {1, 0, 2854, 1, 1},
        {0, 0, 2854, 1, 0},  // analysis off: stored, not broadcast
        {0, 1, 2853, 0, 0},
    };
    for (const Case& c : cases) {
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", c.nOnOff);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", c.nType);
        // Cleared after the two settings are written, so the count below holds just what the
        // command itself sends.
        m_heard.Clear();
        Send(pPage, c.nId);
        EXPECT_EQ(Setting("Setup_Analysis_Type"), c.nTypeAfter) << c.nId << " from " << c.nType;
        EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), c.nBroadcasts) << c.nId << " from " << c.nType;
        // The two mode commands act as a radio pair: after each case exactly one of them is
        // checked, also when the command changed nothing.
        EXPECT_EQ(Update(pPage, 2853).checked, c.nTypeAfter == 0 ? 1 : 0);
        EXPECT_EQ(Update(pPage, 2854).checked, c.nTypeAfter == 1 ? 1 : 0);
    }
    // On/Off of a recalled file flips the setting and always broadcasts.
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
    m_heard.Clear();
    Send(pPage, 2851);
    // Goes from 1 to 0 and still broadcasts once, unlike a change of type made while the analysis
    // is off.
    EXPECT_EQ(Setting("Setup_Analysis_OnOff"), 0);
    EXPECT_EQ(Update(pPage, 2851).checked, 0);
    EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 1);
}

TEST_F(PersonFileCommandsTest, AnalysisOptionsWriteTheirDeviceColumnOnlyWhereTheTableHasIt)
{
    CPFL_View* pPage = OpenRecallPage();
    ASSERT_NE(pPage, nullptr);
    CMOPFL* pFile = pPage->m_pFileObject;
    // The options are kept per device type, so the row to read is found from the file's
    // sub-device. An empty type would leave no row to compare with.
    const CString strType = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(pFile->GetSubDeviceType());
    ASSERT_FALSE(strType.IsEmpty());
    CDaoDatabase* pDatabase = g_pMPA_DevicesSet->m_pDatabase;
    // What a fresh read of the device's row gives.
    auto column = [&](UINT nId) {
        // A new set on the same database reads the row again, so values held in the global set
        // can't hide a missing write.
        CMPA_DevicesSet devices(pDatabase);
        const int nDevice = devices.GetDeviceId(strType);
        return static_cast<int>(nId == 2856 ? devices.GetFilterPeriodeSignalForAnalyse(nDevice)
                                            : devices.GetStartAnalyseWithFirstSample(nDevice));
    };
    struct Case {
        UINT nId;
        const char* pszColumn;
        // A pointer to the getter lets one loop check both options. The file's value is read
        // through it before and after the command.
        int (CMOPFL::*get)() const;
    };
    const Case cases[] = {
        {2856, "FilterPeriodeSignalForAnalyse", &CMOPFL::GetFilterPeriodeSignalForAnalyse},
        {2858, "StartAnalyseWithFirstSample", &CMOPFL::GetStartAnalyseWithFirstSample},
    };
    for (const Case& c : cases) {
        const int nBefore = (pFile->*c.get)();
        m_heard.Clear();
        Run(pPage, c.nId);
        const int nAfter = (pFile->*c.get)();
        // The command turns a stored 0 into 1 and any other value into 0.
        EXPECT_EQ(nAfter, nBefore != 0 ? 0 : 1) << c.nId;
        // Compared as on or off, so a nonzero column value other than 1 still counts as on.
        EXPECT_EQ(column(c.nId) != 0, nAfter != 0) << c.nId;
        EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 1) << c.nId;
    }
    EXPECT_EQ(Update(pPage, 2858).checked, pFile->GetStartAnalyseWithFirstSample() != 0 ? 1 : 0);

    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

// The parameters database of an older layout: [DEVICES] lacks the two
// analysis columns.
class PersonFileCommandsOlderDevicesTest : public PersonFileCommandsTest {
protected:
    // Runs after the working directory is made and before InitInstance, so the program meets the
    // reduced table from its very first read.
    void BeforeStart() override
    {
        CDaoDatabase db;
        // Opened for exclusive use and for writing, since the table is about to be replaced;
        // closed again below before the program starts.
        db.Open(ParametersDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        std::string strColumns;
        {
            // The inner block ends the table definition's life before the table it describes is
            // dropped.
            CDaoTableDef table(&db);
            table.Open("DEVICES");
            for (int i = 0; i < table.GetFieldCount(); ++i) {
                CDaoFieldInfo info;
                table.GetFieldInfo(i, info);
                const CString name = info.m_strName;
                // Collects the quoted names of the columns to keep, separated by commas. Fields A,
                // StartAnalyseWithFirstSample and B give "A", "B". The comparison ignores case, so
                // the spelling in the database doesn't matter.
                if (name.CompareNoCase("FilterPeriodeSignalForAnalyse") != 0 &&
                    name.CompareNoCase("StartAnalyseWithFirstSample") != 0)
                    strColumns += (strColumns.empty() ? "" : ", ") + std::string("\"") + name.GetString() + "\"";
            }
        }
        // The copy with its rows has to exist before the original is dropped, and the name DEVICES
        // must be free before the copy can take it. The three statements therefore can't change
        // places.
        db.Connection().Exec("CREATE TABLE OlderDevices AS SELECT " + strColumns + " FROM DEVICES");
        db.Connection().Exec("DROP TABLE DEVICES");
        db.Connection().Exec("ALTER TABLE OlderDevices RENAME TO DEVICES");
        db.Close();
    }
};

TEST_F(PersonFileCommandsOlderDevicesTest, AnalysisOptionsChangeTheFileAndBroadcastWhenTheDeviceTableLacksTheirColumns)
{
    CPFL_View* pPage = OpenRecallPage();
    ASSERT_NE(pPage, nullptr);
    CMOPFL* pFile = pPage->m_pFileObject;
    struct Case {
        UINT nId;
        int (CMOPFL::*get)() const;
    };
    for (const Case& c : {Case{2856, &CMOPFL::GetFilterPeriodeSignalForAnalyse},
                          Case{2858, &CMOPFL::GetStartAnalyseWithFirstSample}}) {
        const int nBefore = (pFile->*c.get)();
        m_heard.Clear();
        Run(pPage, c.nId);
        // The value held by the file flips as it does with the full table, though there is no
        // column to store it in.
        EXPECT_EQ((pFile->*c.get)(), nBefore != 0 ? 0 : 1) << c.nId;
        EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 1) << c.nId;
    }
    CMPA_DevicesSet devices(g_pMPA_DevicesSet->m_pDatabase);
    // The table definition has to be open before its fields can be asked for. The check that
    // follows shows the command left the table's layout as it was.
    devices.OpenTableDef();
    EXPECT_FALSE(devices.FieldExists("StartAnalyseWithFirstSample"));
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

TEST_F(PersonFileCommandsTest, ACancelledDisplayEditPutsEachPersonsModulesBackAndOkKeepsTheEdit)
{
    CPFL_View* pPage = OpenRecallPage();
    ASSERT_NE(pPage, nullptr);
    CMorvexObj* pPerson = Person(pPage);
    ASSERT_NE(pPerson, nullptr);
    CMorvexObj* pBefore = Collection(pPerson);
    ASSERT_NE(pBefore, nullptr);
    // Place, child count and name are noted as plain values, because the object they describe is
    // replaced when the edit is cancelled.
    const int nIndex = pBefore->GetParent()->IndexOfChild(pBefore);
    const int nChildren = pBefore->GetChildCount();
    const CString strName = pBefore->GetName();
    // What the editor changes on the live collection.
    m_dialogs.OnOpen("EditDisplay", [&](const CRecordingPFLDialogs::Call&) {
        CMorvexObj* pLive = Collection(pPerson);
        pLive->SetName("edited");
        pLive->InsertChild(new CMorvexObj(0, "extra"), -1, TRUE);
    });

    m_heard.Clear();
    Send(pPage, 2878);
    ASSERT_EQ(m_dialogs.Count("EditDisplay"), 1);
    EXPECT_EQ(m_dialogs.Last("EditDisplay")->objects[0], pPage->m_pFileObject);
    // Found anew in the tree: same place, name and child count as before the edit, so both the new
    // name and the extra child are gone.
    CMorvexObj* pRestored = Collection(pPerson);
    ASSERT_NE(pRestored, nullptr);
    EXPECT_EQ(pRestored->GetParent()->IndexOfChild(pRestored), nIndex);
    EXPECT_EQ(pRestored->GetName(), strName);
    EXPECT_EQ(pRestored->GetChildCount(), nChildren);
    EXPECT_EQ(Heard(UPD_SETUP_CHANGED), 1);
    // The modules put back are new objects: the analysis and its table are made again.
    EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 1);

    // The hook from above stays set, so the same edit is made again and this time must remain.
    m_dialogs.Answer("EditDisplay", IDOK);
    m_heard.Clear();
    Send(pPage, 2878);
    CMorvexObj* pEdited = Collection(pPerson);
    // The same object as before the command: accepting keeps the live collection, whereas
    // cancelling exchanges it.
    EXPECT_EQ(pEdited, pRestored);
    EXPECT_EQ(pEdited->GetName(), "edited");
    EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 1);
    EXPECT_EQ(Heard(UPD_SETUP_CHANGED), 0);

    // Not while the page monitors.
    pPage->m_bMonitoring = TRUE;
    EXPECT_EQ(Update(pPage, 2878).enabled, 0);
}

TEST_F(PersonFileCommandsTest, TheModuleEditorWorksOnACopyBesideTheCollectionRemovedOnCancel)
{
    CPFL_View* pPage = OpenRecallPage();
    ASSERT_NE(pPage, nullptr);
    CMorvexObj* pPerson = Person(pPage);
    ASSERT_NE(pPerson, nullptr);
    CMorvexObj* pOriginal = Collection(pPerson);
    ASSERT_NE(pOriginal, nullptr);
    CMorvexObj* pParent = pOriginal->GetParent();
    const int nIndex = pParent->IndexOfChild(pOriginal);
    const int nSiblings = pParent->GetChildCount();
    // Kept as a bare address, for comparing only. After a cancel the copy has been removed from
    // the tree and must not be used through this pointer.
    const void* pEdited = nullptr;
    // While the editor is open the original keeps its index and the copy sits directly after it.
    // The checks have to be made in here, as this arrangement is gone when the command returns.
    m_dialogs.OnOpen("EditPAMs", [&](const CRecordingPFLDialogs::Call& call) {
        pEdited = call.objects[0];
        EXPECT_EQ(pParent->ChildAt(nIndex), pOriginal);
        EXPECT_EQ(pParent->ChildAt(nIndex + 1), pEdited);
    });

    m_heard.Clear();
    Send(pPage, 2879);
    ASSERT_NE(pEdited, nullptr);
    EXPECT_NE(pEdited, pOriginal);
    // One more sibling existed during the edit, and the count is back to its old value after the
    // cancel.
    EXPECT_EQ(pParent->GetChildCount(), nSiblings);
    EXPECT_EQ(pParent->ChildAt(nIndex), pOriginal);
    EXPECT_EQ(Heard(UPD_SETUP_CHANGED), 1);

    m_dialogs.Answer("EditPAMs", IDOK);
    m_heard.Clear();
    Send(pPage, 2879);
    // The count is again unchanged but for another reason: the copy stays, in the original's old
    // place, and the original has gone.
    EXPECT_EQ(pParent->GetChildCount(), nSiblings);
    EXPECT_EQ(pParent->ChildAt(nIndex), pEdited);
    for (const int nCode : {static_cast<int>(UPD_ANALYSIS_MODE_CHANGED), 262, 272})
        EXPECT_EQ(Heard(nCode), 1) << nCode;
}

TEST_F(PersonFileCommandsTest, VideoOpensThePlayerAndPressedWhileOpenClosesIt)
{
    CPFL_View* pPage = OpenRecallPage();
    ASSERT_NE(pPage, nullptr);
    auto* pTestPage = dynamic_cast<CTestPage*>(pPage);
    ASSERT_NE(pTestPage, nullptr);
    // The player is a real popup window, because the test tells an open player from a closed one
    // by its window handle.
    m_dialogs.makeVideoPlayer = [](CWnd*) {
        auto* pPlayer = new CWnd;
        EXPECT_TRUE(pPlayer->CreateEx(0, nullptr, "Video", WS_POPUP, CRect(0, 0, 40, 30), nullptr, 0));
        return pPlayer;
    };
    // The file's rider has no video.
    EXPECT_EQ(Update(pPage, 2799).enabled, 0);

    // Emptied before the first press, so the list checked after the second press covers both
    // opening and closing.
    pTestPage->reloads.clear();
    Run(pPage, 2799);
    ASSERT_NE(pPage->m_pVideoPlayer, nullptr);
    EXPECT_NE(pPage->m_pVideoPlayer->m_hWnd, nullptr);
    EXPECT_TRUE(pPage->m_bVideoShown);
    EXPECT_EQ(Update(pPage, 2799).checked, 1);

    m_heard.Clear();
    Run(pPage, 2799);
    // Still one: the second press found the open player and did not ask for another.
    EXPECT_EQ(m_dialogs.Count("VideoPlayer"), 1);
    // The window is gone but the CWnd object is still there to be read, so an open player is
    // recognised by its handle and not by a pointer that isn't null.
    EXPECT_EQ(pPage->m_pVideoPlayer->m_hWnd, nullptr);
    EXPECT_FALSE(pPage->m_bVideoShown);
    EXPECT_EQ(Update(pPage, 2799).checked, 0);
    EXPECT_EQ(Heard(UPD_SETUP_CHANGED), 1);
    EXPECT_EQ(pTestPage->reloads, (std::vector<LONGLONG>{-2, -2}));

    // Pressed again: a new player.
    Run(pPage, 2799);
    EXPECT_EQ(m_dialogs.Count("VideoPlayer"), 2);
    EXPECT_TRUE(pPage->m_bVideoShown);
}

TEST_F(PersonFileCommandsTest, SaveAllAndCloseAllForgetTheAnswersForAllAroundTheirWalk)
{
    CPFL_View* pPage = OpenRecallPage();
    ASSERT_NE(pPage, nullptr);
    CMOPFL* pFile = pPage->m_pFileObject;
    EXPECT_EQ(Update(pPage, 2775).enabled, 0);
    pFile->SetModified(TRUE, FALSE, TRUE);
    EXPECT_EQ(Update(pPage, 2775).enabled, 1);
    // Both answers are left over from an earlier walk, as it were. After the command they must
    // read FALSE, so they can't decide for files closed later.
    g_pMPA_ParametersSet->SetParameterBool("YesToAll", TRUE);
    g_pMPA_ParametersSet->SetParameterBool("NoToAll", TRUE);
    Send(pPage, 2775);
    EXPECT_FALSE(pFile->IsModified(TRUE));
    EXPECT_FALSE(g_pMPA_ParametersSet->GetParameterBool("YesToAll"));
    EXPECT_FALSE(g_pMPA_ParametersSet->GetParameterBool("NoToAll"));

    pFile->SetModified(TRUE, FALSE, TRUE);
    // Set again so that the close would find a ready answer. The single question box below shows
    // that it was forgotten before the walk began, and that the file was asked about.
    g_pMPA_ParametersSet->SetParameterBool("YesToAll", TRUE);
    m_ui.Clear();
    m_ui.questionAnswers = {QuestionAnswer::No};
    Send(pPage, 2800);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u);
    // Answering No still closes the frame. The page and file pointers of this test must not be
    // used from here on.
    EXPECT_EQ(MainFrame()->GetChildFrameCount(), 0);
    EXPECT_FALSE(g_pMPA_ParametersSet->GetParameterBool("YesToAll"));
    EXPECT_FALSE(g_pMPA_ParametersSet->GetParameterBool("NoToAll"));
}

TEST_F(PersonFileCommandsTest, TheComputerRaceEditorWorksOnACopyOfTheDeviceGroupPutInPlaceOnOk)
{
    CPFL_View* pPage = OpenRecallPage();
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(g_pMOMVX_ComputerRaces, nullptr);
    g_pMOMVX_ComputerRaces->LoadForSubDevice("SDE_ZENTROVA");
    const CMOID groupId(CMOMVX_ComputerRaceDevice::TypeId, 0);
    CMorvexObj* pGroup = g_pMOMVX_ComputerRaces->FindDescendant(&groupId);
    ASSERT_NE(pGroup, nullptr);
    // The shipped configuration has no computer race of model A: one for the test.
    auto* pOwnRace = new CMOMVX_ComputerRace;
    // An id of its own, by which the page's current race is recognised after the group has been
    // copied.
    pOwnRace->m_nId = 7;
    pGroup->InsertChild(pOwnRace, -1, FALSE);
    CMorvexObj* pParent = pGroup->GetParent();
    const int nIndex = pParent->IndexOfChild(pGroup);
    const int nChildren = pParent->GetChildCount();

    Send(pPage, 2771);
    const auto* pCall = m_dialogs.Last("EditComputerRaces");
    ASSERT_NE(pCall, nullptr);
    // The editor gets a copy even when it is cancelled; the group in the tree stays the same
    // object at the same index.
    EXPECT_NE(pCall->objects[0], pGroup);
    // Mode 2, the file's sub-device, no current race without the race bar.
    EXPECT_EQ(pCall->numbers, (std::vector<LONGLONG>{2, g_pMPA_SubDevicesSet->GetSubDeviceId("SDE_ZENTROVA"), -1}));
    EXPECT_EQ(pParent->ChildAt(nIndex), pGroup);

    m_dialogs.Answer("EditComputerRaces", IDOK);
    m_heard.Clear();
    Send(pPage, 2771);
    const void* pCopy = m_dialogs.Last("EditComputerRaces")->objects[0];
    // The copy has taken the old group's index and the number of children is the same, so it
    // replaced the group and was not added beside it. pGroup no longer names the live group.
    EXPECT_EQ(pParent->ChildAt(nIndex), pCopy);
    EXPECT_EQ(pParent->GetChildCount(), nChildren);
    EXPECT_EQ(Heard(550), 1);
    // No race selected in the editor: the collection's first race is current.
    const CMOID raceId(CMOMVX_ComputerRace::TypeId, 0);
    CMorvexObj* pFirst = g_pMOMVX_ComputerRaces->FindDescendant(&raceId);
    ASSERT_NE(pFirst, nullptr);
    // The page remembers the race by its id. This is what lets it find the race again below, after
    // another accepted edit has put new objects in place.
    EXPECT_EQ(pPage->m_nComputerRaceId, 7);
    EXPECT_EQ(pPage->GetCurrentComputerRace(), pFirst);
    // Edited again, the races are copies: the page finds its race among them.
    Send(pPage, 2771);
    ASSERT_NE(g_pMOMVX_ComputerRaces->FindDescendant(&raceId), nullptr);
    EXPECT_EQ(pPage->GetCurrentComputerRace(), g_pMOMVX_ComputerRaces->FindDescendant(&raceId));
}

TEST_F(PersonFileCommandsTest, ThePersonsCommentChangesOnOkOnly)
{
    CPFL_View* pPage = OpenRecallPage();
    ASSERT_NE(pPage, nullptr);
    auto* pPerson = dynamic_cast<CMOPFL_Person*>(Person(pPage));
    ASSERT_NE(pPerson, nullptr);
    // Starts from an unmodified file, so the flag shows whether the comment command changed it.
    pPage->m_pFileObject->SetModified(FALSE, TRUE, FALSE);
    // The dialog hands over this text even when it is cancelled, so the first round proves that
    // the result is ignored without an OK.
    m_dialogs.commentResult = "Felt strong";
    Send(pPage, 2791);
    ASSERT_EQ(m_dialogs.Count("Comment"), 1);
    EXPECT_EQ(m_dialogs.Last("Comment")->title, "Personal file comment");
    EXPECT_EQ(pPerson->m_strComment, "");
    EXPECT_FALSE(pPage->m_pFileObject->IsModified(TRUE));

    m_dialogs.Answer("Comment", IDOK);
    Send(pPage, 2791);
    EXPECT_EQ(pPerson->m_strComment, "Felt strong");
    EXPECT_TRUE(pPage->m_pFileObject->IsModified(TRUE));
}

TEST_F(PersonFileCommandsTest, TheSessionCommentAndTheExportsTakeTheSignalsPagesSessionAndInterval)
{
    CPFL_View* pGraph = OpenRecallPage(8);
    ASSERT_NE(pGraph, nullptr);
    // The cast works because SetUp's resolver chose the test class for this page. The session and
    // interval it reports are the ones the commands from the graph page must use.
    auto* pSignals = dynamic_cast<CTestAccessSignalsPage*>(m_pFrame->GetSignalsView());
    ASSERT_NE(pSignals, nullptr);
    CMOPFL_Session* pSession = pSignals->GetPageSession();
    CMOPFL_Interval* pInterval = pSignals->GetPageInterval();
    ASSERT_NE(pSession, nullptr);
    ASSERT_NE(pInterval, nullptr);

    pSession->m_strComment = "Cold";
    pSignals->m_pFileObject->SetModified(FALSE, TRUE, FALSE);
    m_dialogs.commentResult = "Cold, windy";
    // The handler runs on the graph page, yet the comment it opens and changes belongs to the
    // signals page's session.
    Run(pGraph, 2848);
    const auto* pCall = m_dialogs.Last("Comment");
    ASSERT_NE(pCall, nullptr);
    EXPECT_EQ(pCall->title, "Session: [Morning] comment");
    EXPECT_EQ(pCall->text, "Cold");
    EXPECT_EQ(pSession->m_strComment, "Cold");
    m_dialogs.Answer("Comment", IDOK);
    Run(pGraph, 2848);
    EXPECT_EQ(pSession->m_strComment, "Cold, windy");
    EXPECT_TRUE(pSignals->m_pFileObject->IsModified(TRUE));

    Send(pGraph, 2796);
    pCall = m_dialogs.Last("ExportSignals");
    ASSERT_NE(pCall, nullptr);
    // The recorded order is file, session, interval, page. This command passes the interval and
    // leaves the session null; 2847 below does the opposite.
    EXPECT_EQ(pCall->objects, (std::vector<const void*>{pGraph->m_pFileObject, nullptr, pInterval, pGraph}));
    Send(pGraph, 2847);
    EXPECT_EQ(m_dialogs.Last("ExportSignals")->objects,
              (std::vector<const void*>{pGraph->m_pFileObject, pSession, nullptr, pGraph}));

    // The keys the menus show run the same commands in the frame.
    pGraph->SetFocus();
    // The menu commands above have already opened the export dialog, so the key presses are
    // measured against the counts at this point.
    const int nExports = m_dialogs.Count("ExportSignals");
    const int nSetups = m_dialogs.Count("Setup");
    for (const int vk : {'E', 'O'}) {
        // Ctrl is held down only around its own key and released before the messages are pumped,
        // so it doesn't stay down for the next key. Each of the two keys must open its own dialog
        // once.
        user::InjectKey(VK_CONTROL, true);
        CHeadlessDisplay::PressKey(vk);
        user::InjectKey(VK_CONTROL, false);
        Pump();
    }
    EXPECT_EQ(m_dialogs.Count("ExportSignals"), nExports + 1);
    EXPECT_EQ(m_dialogs.Count("Setup"), nSetups + 1);
}

TEST_F(PersonFileCommandsTest, IntervalCommandsGoToTheIntervalsBarAndAbsentTargetsStayDisabled)
{
    CPFL_View* pPage = OpenRecallPage(4);
    ASSERT_NE(pPage, nullptr);
    auto* pIntervals = dynamic_cast<CTestLinkedIntervalsBar*>(m_pFrame->GetIntervalsBar());
    ASSERT_NE(pIntervals, nullptr);
    // The selection and count that the bar reports, followed by the enabled state expected of each
    // command.
    struct Case {
        int nSelected;
        int nCount;
        int nDelete, nDeleteAll, nEdit, nComment, nExport;
    };
    // Index 0 as the sole interval disables all five, and index 2 of three enables them. With -1
    // and two intervals, deleting and exporting stay enabled while editing and commenting, which
    // need one selected interval, do not.
    for (const Case& c : {Case{0, 1, 0, 0, 0, 0, 0}, Case{2, 3, 1, 1, 1, 1, 1}, Case{-1, 2, 1, 1, 0, 0, 1}}) {
        pIntervals->selected = c.nSelected;
        pIntervals->count = c.nCount;
        EXPECT_EQ(Update(pPage, 2836).enabled, c.nDelete) << c.nSelected;
        EXPECT_EQ(Update(pPage, 2837).enabled, c.nDeleteAll) << c.nSelected;
        EXPECT_EQ(Update(pPage, 2838).enabled, c.nEdit) << c.nSelected;
        EXPECT_EQ(Update(pPage, 2840).enabled, c.nComment) << c.nSelected;
        EXPECT_EQ(Update(pPage, 2839).enabled, c.nExport) << c.nSelected;
    }
    // A selected interval other than the first, so that Send isn't stopped by a disabled command
    // and each of the five calls reaches the bar.
    pIntervals->selected = 1;
    pIntervals->count = 2;
    for (const UINT nId : {2835u, 2836u, 2837u, 2838u, 2840u})
        Send(pPage, nId);
    EXPECT_EQ(pIntervals->modes,
              (std::vector<int>{EditModeAdd, EditModeDelete, EditModeDeleteAll, EditModeEdit, -1}));
    Send(pPage, 2841);
    // The flag started FALSE, so one press makes it TRUE, and the check mark follows the bar's own
    // answer.
    EXPECT_TRUE(pIntervals->brackets);
    EXPECT_EQ(Update(pPage, 2841).checked, 1);

    // The sessions stand-in is no sessions bar: its commands are disabled;
    // the trainings bar is not made yet; the analysis pane's units and
    // colour need a column of its table, its jump option does not.
    for (const UINT nId : {2843u, 2844u, 2845u, 2846u, 2848u, 2859u, 2862u, 2868u, 2873u, 2877u})
        EXPECT_EQ(Update(pPage, nId).enabled, 0) << nId;
    // Compared with 0 and not with 1, so a command whose update handler never calls Enable,
    // leaving -1, counts as enabled too.
    EXPECT_NE(Update(pPage, 2866).enabled, 0);
}

} // namespace
