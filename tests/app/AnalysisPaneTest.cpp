// The analysis side pane in the real main frame: recorded rides saved into
// staged personal files and opened through the main frame's open command,
// with the real recalled signals page, sessions and intervals bars. The
// pane runs the analysis of the shown interval on the document's helper
// and fills its sheets from it; the tests follow the codes the program
// sends and read the sheets from the real analysis grid.

#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/setup/CDlgMAI_ChangeAnalyseMode.h"
#include "dialogs/units/CDlgPFL_Units.h"
#include "model/CMOID.h"
#include "model/DecimalSeparator.h"
#include "model/MorvexGlobals.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CPeriodeInfo.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/grid/UGDefs.h"
#include "session/analysis/CAnalyseHelper.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/app/ProgramPFLDialogs.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/session/analysis/AnalyseRideFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PngPixels.h"
#include "tests/views/RecordingChildFrameHost.h"
#include "tests/views/RecordingPFLDialogs.h"
#include "views/bars/intervals/CPFL_Bar_Intervals.h"
#include "views/bars/periodes/CPFL_Bar_Signals_Periodes.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"
#include "views/panes/analysis/CAnalysisBarView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int R = CMOPFL_SignalContainer::BaseRate;
constexpr int kHourSamples = 3600 * R;

struct RideRecorder : AnalyseHelperTest {
    using AnalyseHelperTest::FillLiveContainers;
};

POINT ToScreen(CWnd& wnd, POINT client)
{
    wnd.ClientToScreen(&client);
    return client;
}

using StrokeValues = std::map<std::string, std::vector<double>>;

StrokeValues ValuesOf(const CMorvexObj* pFile)
{
    StrokeValues values;
    const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
    for (CMorvexObj* pList = pFile->NextDescendant(&listId, -1, nullptr); pList != nullptr;
         pList = pFile->NextDescendant(&listId, -1, pList))
        for (int i = 0; i < pList->GetChildCount(); ++i)
            if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i))) {
                const CMODoubleArray& stored = pModule->GetValues();
                values[pModule->m_strModuleType.str()].assign(stored.GetData(), stored.GetData() + stored.GetSize());
            }
    return values;
}

class AnalysisPaneTest : public PersonFileFrameTest {
protected:
    void SetUp() override
    {
        PersonFileFrameTest::SetUp();
        // The program's own recalled page and bars where they exist.
        missing = {"CPFL_View_Signals_Recall", "CPFL_Bar_Sessions_Recall", "CPFL_Bar_Info_Recall"};
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 0);
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_OnOff", 1);
    }

    CAnalysisBarView* Pane() const
    {
        return dynamic_cast<CAnalysisBarView*>(MainFrame()->m_analysesBar.GetHostedWindow());
    }

    // A ride of nSamples recorded into a staged file as the live page
    // writes it, its whole interval over it and one interval [from, to)
    // after it, saved.
    CString Record(const char* pszName, int nSamples, int nFrom, int nTo)
    {
        const CString path = MakePersonalFileIn(m_dir, pszName, "Berg");
        {
            // The recorded ride is the file's only session.
            CDaoDatabase db;
            db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
            db.Execute("DELETE FROM [INTERVALS]");
            db.Execute("DELETE FROM [SIGNALS]");
            db.Execute("DELETE FROM [SESSIONS]");
            db.Close();
        }
        CMOPFL_MonitorFiles list;
        CMOPFL_Monitor* pFile = PFLDatabases::OpenMonitorFile(list, path, true);
        EXPECT_NE(pFile, nullptr);
        if (pFile == nullptr)
            return path;
        RideRecorder::FillLiveContainers(pFile, nSamples, analyse_ride::RideSample);
        CMorvexObjArray live;
        pFile->CollectLastSessionContainers(live, nullptr);
        auto* pSession = live.GetSize() > 0 ? dynamic_cast<CMOPFL_Session*>(live[0]->GetParent()) : nullptr;
        EXPECT_NE(pSession, nullptr);
        if (pSession == nullptr)
            return path;
        auto* pWhole = dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0));
        int nEnd = nSamples;
        pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
        auto* pInterval = dynamic_cast<CMOPFL_Interval*>(CreateObjectByTypeId(CMOPFL_Interval::TypeId));
        CMOII_PFL_Interval info(pSession->GetMaxIntervalId() + 1, pSession->GetMaxIntervalSort() + 1);
        pInterval->Init(&info);
        pInterval->m_nSessionID = pSession->m_nID;
        pInterval->SetName("Part");
        pInterval->m_nStartSample = nFrom;
        pInterval->m_nEndSample = nTo;
        pSession->GetIntervals()->InsertChild(pInterval, -1, TRUE);
        pFile->SetModified(TRUE, TRUE, FALSE);
        pFile->Save();
        return path;
    }

    // Opened as the open command opens it (the template, then code 51
    // with value 1), on the signals page.
    CPFL_View_Signals_Recall* OpenRecorded(const CString& path)
    {
        if (OpenFile(RecallTemplate(), path) == nullptr)
            return nullptr;
        BroadcastUpdate(FALSE, -1, -1, UPD_FILE_OPENED, 1);
        Pump();
        CMainFrameAccess* pAccess = CMainFrameAccess::Get();
        m_pFrame = pAccess != nullptr ? dynamic_cast<CPFL_CldFrm*>(pAccess->GetActiveChildFrame()) : nullptr;
        if (m_pFrame == nullptr)
            return nullptr;
        MainFrame()->MDIMaximize(m_pFrame);
        m_pFrame->SwitchView(1, TRUE, TRUE);
        Pump();
        // The bars take their sessions and intervals in the first idle time.
        m_app->OnIdle(0);
        Pump();
        return dynamic_cast<CPFL_View_Signals_Recall*>(m_pFrame->GetSignalsView());
    }
    CPFL_Bar_Intervals* IntervalsBar() const
    {
        return m_pFrame != nullptr ? dynamic_cast<CPFL_Bar_Intervals*>(m_pFrame->GetBar(PFLBarRow::Intervals))
                                   : nullptr;
    }
    CGrid_PFL_Analysis& Grid() { return *Pane()->GetCurrentEntry()->pGrid; }
    void ShowSheet(int nSheet)
    {
        Grid().OnTabSelected(nSheet, TRUE);
        Pump();
    }
    // A row per stroke the table's first module stored, then the averages.
    int StrokeRows()
    {
        CGrid_PFL_Analysis& grid = Grid();
        const auto* pModule = static_cast<CMOPFL_AnalyseModule*>(static_cast<CMorvexObj*>(grid.GetCellValue(1, 0)));
        return pModule != nullptr ? pModule->GetValueCount() + 1 : -1;
    }

    int Heard(int nCode) const { return static_cast<int>(std::count(m_heard.codes.begin(), m_heard.codes.end(), nCode)); }

    CPFL_CldFrm* m_pFrame = nullptr;
};

} // namespace

TEST_F(AnalysisPaneTest, TheHourOpensAnalysedOnceInThePaneDockedAtTheBottomAndAPeriodRowMovesThePage)
{
    const CString path = Record("ZENTROVA_Berg_Hour.pdb", kHourSamples, 600 * R, 1200 * R);
    // The stored file's own run over its whole interval, as the road's
    // recall run makes it (the open document holds the file after).
    StrokeValues recalled;
    {
        CMOPFL_RecallFiles list;
        CMOPFL_Recall* pStored = PFLDatabases::OpenStoredFile(list, path);
        ASSERT_NE(pStored, nullptr);
        const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
        const auto* pWhole = dynamic_cast<const CMOPFL_Interval*>(pStored->FindDescendant(&intervalId));
        ASSERT_NE(pWhole, nullptr);
        ASSERT_EQ(pWhole->m_nEndSample - pWhole->m_nStartSample, kHourSamples);
        CAnalyseHelper own;
        own.SetDocumentFile(pStored);
        own.RunAnalysisCommand(1, 255, 0, pWhole);
        recalled = ValuesOf(pStored);
        ASSERT_FALSE(recalled.empty());
    }
    ASSERT_NE(Pane(), nullptr) << "the analyses bar makes the pane by its class name";
    CPFL_View_Signals_Recall* pPage = OpenRecorded(path);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(GetAnalysisPane(), Pane()) << "registered on its first update";
    CAnalysisBarView& pane = *Pane();
    ASSERT_EQ(pane.GetEntries().size(), 1u);
    CAnalysisBarView::FileEntry* pEntry = pane.GetCurrentEntry();
    ASSERT_NE(pEntry, nullptr);
    ASSERT_TRUE(pEntry->pGrid) << "the grid class is linked and made by name";
    EXPECT_EQ(pEntry->pFile, pPage->m_pFileObject);
    EXPECT_EQ(pEntry->pInterval, pPage->m_pInterval);
    EXPECT_EQ(pane.GetRunCount(), 1) << "opening runs the analysis of the shown interval once";

    // Docked along the main frame's bottom, under the child frame.
    CRect bar, frame, client;
    MainFrame()->m_analysesBar.GetWindowRect(&bar);
    m_pFrame->GetWindowRect(&frame);
    MainFrame()->GetWindowRect(&client);
    EXPECT_TRUE(MainFrame()->m_analysesBar.IsWindowVisible());
    EXPECT_GE(bar.top, frame.bottom - 2);
    EXPECT_GT(bar.Width(), client.Width() / 2);

    // Repaints and sheet switches do not run it again.
    CAnalyseHelper& helper = pPage->m_pPFLDocument->GetAnalyseHelper();
    pPage->Invalidate(TRUE);
    pane.Invalidate(TRUE);
    Pump();
    ShowSheet(0);
    ShowSheet(2);
    ShowSheet(1);
    EXPECT_EQ(pane.GetRunCount(), 1);
    CGrid_PFL_Analysis& grid = Grid();
    EXPECT_EQ(grid.GetNumberRows(), StrokeRows());
    EXPECT_GT(grid.GetNumberRows(), 5000);
    EXPECT_EQ(grid.GetText(-1, -1), "Menu");

    // The same per-stroke values as the stored file's own run.
    const StrokeValues shown = ValuesOf(pPage->m_pFileObject);
    ASSERT_EQ(shown.size(), recalled.size());
    for (const auto& [key, values] : recalled) {
        const std::vector<double>& mine = shown.at(key);
        ASSERT_EQ(mine.size(), values.size()) << key;
        for (size_t s = 0; s < values.size(); ++s)
            ASSERT_TRUE(mine[s] == values[s] || (std::isnan(mine[s]) && std::isnan(values[s])))
                << key << " stroke " << s;
    }

    // The header strip: the four status texts in the strip's 22 pixels.
    const std::string shot = Shot("analysis_pane_hour.png");
    testsupport::PngPixels png(shot);
    ASSERT_TRUE(png.Ok());
    CRect paneRect;
    pane.GetWindowRect(&paneRect);
    for (int x : {10, 205, 380, 640}) {
        const CRect text(paneRect.left + x, paneRect.top + 2, paneRect.left + x + 120, paneRect.top + 20);
        EXPECT_GT(png.Count(text, [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100; }), 20)
            << "status text at x " << x;
    }

    // A double click on a period row far into the hour scrolls the page there.
    int nCol = -1;
    for (int c = 0; c < grid.GetNumberCols() && nCol < 0; ++c) {
        int nGroup = -1, nSubGroup = -1;
        if (grid.GetColumnModule(c, &nGroup, &nSubGroup) && nGroup == 1)
            nCol = c;
    }
    ASSERT_GE(nCol, 0);
    const long nRow = 3000;
    grid.SetTopRow(nRow);
    grid.SetLeftCol(nCol);
    Pump();
    CRect cell;
    ASSERT_TRUE(grid.GetCellRect(nCol, nRow, &cell));
    int nGroup = -1, nSubGroup = -1;
    ASSERT_TRUE(grid.GetColumnModule(nCol, &nGroup, &nSubGroup));
    const CPeriodeInfo* pStroke =
        helper.GetPeriodes().GetPeriode(nGroup, nSubGroup, static_cast<int>(nRow));
    ASSERT_NE(pStroke, nullptr);
    ASSERT_EQ(pPage->SampleToVisibleX(pStroke->m_nStart), -2) << "the stroke is not shown yet";
    CHeadlessDisplay::DoubleClickAt(ToScreen(grid, cell.CenterPoint()));
    Pump();
    EXPECT_GE(pPage->SampleToVisibleX(pStroke->m_nStart), 0) << "the page shows the stroke";
    Shot("analysis_pane_hour_stroke.png");

    // The period strip above the signals numbers the strokes; hovering the
    // stroke there selects its row in the pane's table.
    auto* pStrip = dynamic_cast<CPFL_Bar_Signals_Periodes*>(m_pFrame->GetPeriodesBar(0));
    ASSERT_NE(pStrip, nullptr) << "the program's own period strip";
    EXPECT_TRUE(pStrip->IsWindowVisible());
    grid.ClearSelection(TRUE);
    Pump();
    ASSERT_FALSE(grid.IsSelected(nCol, nRow));
    CRect strip;
    pStrip->GetWindowRect(&strip);
    POINT over = ToScreen(*pPage, POINT{pPage->SampleToVisibleX((pStroke->m_nStart + pStroke->m_nEnd) / 2), 0});
    over.y = strip.top + strip.Height() / 2;
    CHeadlessDisplay::MoveTo(over);
    Pump();
    EXPECT_EQ(pStrip->GetHotPeriode(), static_cast<int>(nRow));
    EXPECT_TRUE(grid.IsSelected(nCol, nRow));
    Shot("analysis_pane_hour_strip_hover.png");
    CHeadlessDisplay::MoveTo(POINT{strip.left + 40, strip.top - 30});
    Pump();

    // Another interval runs it over that interval; "Refresh analyse" again.
    CPFL_Bar_Intervals* pIntervals = IntervalsBar();
    ASSERT_NE(pIntervals, nullptr);
    pIntervals->SelectInterval(1, 1, TRUE);
    Pump();
    EXPECT_EQ(pane.GetRunCount(), 2);
    EXPECT_EQ(pEntry->pInterval, pPage->m_pInterval);
    EXPECT_EQ(pEntry->pInterval->m_nStartSample, 600 * R);
    ShowSheet(1);
    EXPECT_EQ(Grid().GetNumberRows(), StrokeRows());
    EXPECT_LT(Grid().GetNumberRows(), 1000);
    pPage->SendMessage(WM_COMMAND, 2852);
    Pump();
    EXPECT_EQ(pane.GetRunCount(), 3);
}

TEST_F(AnalysisPaneTest, AnIntervalSelectedWithoutValueWaitsForTheNextFillAndTheSignalsSheetFollowsItsMode)
{
    constexpr int kFrom = 400;
    constexpr int kTo = 1400;
    CPFL_View_Signals_Recall* pPage = OpenRecorded(Record("ZENTROVA_Berg_Short.pdb", analyse_ride::kRideSamples, kFrom, kTo));
    ASSERT_NE(pPage, nullptr);
    CAnalysisBarView& pane = *Pane();
    ASSERT_NE(pane.GetCurrentEntry(), nullptr);
    CAnalysisBarView::FileEntry& entry = *pane.GetCurrentEntry();
    ASSERT_EQ(pane.GetRunCount(), 1);
    ShowSheet(1);
    const long nWholeRows = Grid().GetNumberRows();
    ASSERT_EQ(nWholeRows, StrokeRows());
    CMOPFL_Interval* pWhole = entry.pInterval;

    // 404 naming the entry's interval does nothing.
    BroadcastUpdate(FALSE, -1, -1, UPD_INTERVAL_SELECTED, 1);
    EXPECT_EQ(pane.GetRunCount(), 1);

    // A new interval with value 0: the entry takes it, nothing is refilled.
    IntervalsBar()->SelectInterval(1, 0, TRUE);
    Pump();
    EXPECT_NE(entry.pInterval, pWhole);
    EXPECT_EQ(entry.pInterval->m_nStartSample, kFrom);
    EXPECT_EQ(pane.GetRunCount(), 0 + 1);
    EXPECT_EQ(Grid().GetNumberRows(), nWholeRows);

    // The signals sheet, shown now, fills for it: 1000 samples at 200 a
    // second give six rows, five of them with values.
    ShowSheet(2);
    CGrid_PFL_Analysis& grid = Grid();
    ASSERT_GT(grid.GetNumberCols(), 2);
    EXPECT_EQ(grid.GetNumberRows(), 6);
    // Column 0 is the clock signal, in times of day with the program's
    // separator (a point here); column 1 the force.
    ASSERT_EQ(GetActiveDecimalSeparator(), '.');
    EXPECT_EQ(grid.GetText(0, 0), "09:00:02.000");
    EXPECT_EQ(grid.GetText(0, 4), "09:00:06.000");
    const auto* pContainer = static_cast<const CMOPFL_SignalContainer*>(grid.GetCellValue(2, 1));
    ASSERT_NE(pContainer, nullptr);
    ASSERT_EQ(pContainer->m_strCDType, "CD_FORCE");
    for (int r = 0; r < 5; ++r) {
        CString expected;
        expected.Format("%.2f", pContainer->CalibrateSample(pContainer->m_Samples[kFrom + r * R], TRUE));
        EXPECT_EQ(grid.GetText(1, r), expected) << "row " << r;
    }
    EXPECT_EQ(grid.GetText(1, 5), "");
    EXPECT_EQ(grid.GetText(-1, -1), "Menu");

    // "Show all values": a declined question changes nothing, a yes gives
    // a row per sample.
    m_ui.questionAnswers = {QuestionAnswer::No};
    pPage->SendMessage(WM_COMMAND, 2860);
    Pump();
    EXPECT_EQ(grid.GetNumberRows(), 6);
    EXPECT_EQ(entry.modes[2], CAnalysisBarView::ModeSeconds);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).back().text,
              "Are You sure? (This could take a few minutes!)");
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    pPage->SendMessage(WM_COMMAND, 2860);
    Pump();
    EXPECT_EQ(grid.GetNumberRows(), kTo - kFrom);
    EXPECT_TRUE(IsCommandEnabled(pPage, 2860));

    // Code 100 runs the analysis over the new interval and refills.
    ShowSheet(1);
    EXPECT_EQ(Grid().GetNumberRows(), nWholeRows);
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
    Pump();
    EXPECT_EQ(pane.GetRunCount(), 2);
    EXPECT_EQ(Grid().GetNumberRows(), StrokeRows());
    EXPECT_LT(Grid().GetNumberRows(), nWholeRows);
}

TEST_F(AnalysisPaneTest, TheSignalsSheetHeadsColumnsInTheSignalColoursAndLeavesOutAContainerWithoutItsSignal)
{
    CPFL_View_Signals_Recall* pPage = OpenRecorded(Record("ZENTROVA_Berg_Heads.pdb", analyse_ride::kRideSamples, 0, 2000));
    ASSERT_NE(pPage, nullptr);
    CAnalysisBarView& pane = *Pane();
    ASSERT_NE(pane.GetCurrentEntry(), nullptr);
    ShowSheet(2);
    CGrid_PFL_Analysis& grid = Grid();
    const int nColumns = grid.GetNumberCols();
    ASSERT_GE(nColumns, 3);

    // Column k shows the k-th signal that has a container: dark and light
    // colours, and a signal renamed "cd_time" with its container.
    auto signalOf = [&](int c) {
        const auto* pContainer = static_cast<const CMOPFL_SignalContainer*>(grid.GetCellValue(2, static_cast<UINT>(c)));
        const CMOID id(CMOPFL_Signal::TypeId, 0);
        for (CMorvexObj* p = pPage->m_pFileObject->NextDescendant(&id, -1, nullptr); p != nullptr;
             p = pPage->m_pFileObject->NextDescendant(&id, -1, p))
            if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(p); pSignal != nullptr && pContainer != nullptr &&
                                                                 pSignal->m_strCDType == pContainer->m_strCDType)
                return std::make_pair(pSignal, const_cast<CMOPFL_SignalContainer*>(pContainer));
        return std::make_pair(static_cast<CMOPFL_Signal*>(nullptr), static_cast<CMOPFL_SignalContainer*>(nullptr));
    };
    auto [pDark, pDarkContainer] = signalOf(0);
    auto [pLight, pLightContainer] = signalOf(1);
    auto [pClock, pClockContainer] = signalOf(2);
    ASSERT_NE(pDark, nullptr);
    ASSERT_NE(pLight, nullptr);
    ASSERT_NE(pClock, nullptr);
    pDark->SetColorInWindow(32, 0, RGB(20, 20, 120));
    pLight->SetColorInWindow(32, 0, RGB(230, 230, 120));
    pClock->m_strCDType = "cd_time";
    pClockContainer->m_strCDType = "cd_time";
    BroadcastUpdate(FALSE, -1, -1, UPD_SIGNAL_UNITS_CHANGED);
    Pump();
    CUGCell cell;
    grid.GetCell(0, -2, &cell);
    EXPECT_EQ(cell.GetBackColor(), RGB(20, 20, 120));
    EXPECT_EQ(cell.GetTextColor(), RGB(255, 255, 255));
    EXPECT_EQ(grid.GetText(0, -2), pDark->m_strShortName);
    grid.GetCell(1, -2, &cell);
    EXPECT_EQ(cell.GetTextColor(), RGB(0, 0, 0));
    CString unit;
    pDark->FormatCaption(unit, FALSE, FALSE, TRUE);
    EXPECT_EQ(grid.GetText(0, -1), unit);
    // The clock column: the time of day of each second.
    const CString first = grid.GetText(2, 0);
    const CString second = grid.GetText(2, 1);
    EXPECT_EQ(first.GetLength(), 12) << first.GetString();
    EXPECT_EQ(first.Mid(2, 1), ":");
    EXPECT_NE(first, second);
    EXPECT_EQ(second.Right(3), first.Right(3)) << "whole seconds apart";
    Shot("analysis_pane_signals.png");

    // A container whose signal the person lacks: one column fewer, the
    // others still filled (it used to read through the missing signal).
    pLightContainer->m_strCDType = "CD_NOT_A_SIGNAL";
    BroadcastUpdate(FALSE, -1, -1, UPD_SIGNAL_UNITS_CHANGED);
    Pump();
    EXPECT_EQ(grid.GetNumberCols(), nColumns - 1);
    EXPECT_NE(grid.GetText(0, 0), "");
    EXPECT_EQ(grid.GetText(1, -2), pClock->m_strShortName);
    EXPECT_NE(grid.GetText(1, 0), "");
}

// Every number of the pane with the program's one decimal separator, the
// clock column too, and each signal column wide enough for its texts in
// the grid's font.
TEST_F(AnalysisPaneTest, EveryNumberOfThePaneUsesTheProgramsSeparatorAndFitsItsColumn)
{
    CPFL_View_Signals_Recall* pPage = OpenRecorded(Record("ZENTROVA_Berg_Point.pdb", analyse_ride::kRideSamples, 0, 2000));
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(Pane()->GetCurrentEntry(), nullptr);
    for (const char chSeparator : {'.', ','}) {
        DecimalSeparatorScope scope(chSeparator);
        const char chOther = chSeparator == '.' ? ',' : '.';
        // The program keeps its separator for the run: every sheet is
        // built anew under the one of this pass.
        BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
        BroadcastUpdate(FALSE, -1, -1, UPD_SIGNAL_UNITS_CHANGED);
        Pump();
        // The module times of the summary and periods sheets too: each
        // clock text has its fraction after the program's separator.
        int nTimes = 0;
        for (int nSheet : {0, 1, 2}) {
            ShowSheet(nSheet);
            CGrid_PFL_Analysis& grid = Grid();
            ASSERT_GT(grid.GetNumberRows(), 0) << nSheet;
            int nNumbers = 0;
            for (int c = 0; c < grid.GetNumberCols(); ++c)
                for (long r = 0; r < grid.GetNumberRows(); ++r) {
                    const CString text = grid.GetText(c, r);
                    if (text.FindOneOf("0123456789") < 0)
                        continue;
                    ++nNumbers;
                    ASSERT_LT(text.Find(chOther), 0) << "sheet " << nSheet << " (" << c << ", " << r << ") "
                                                    << text.GetString() << " with " << chSeparator;
                    const int nColon = text.ReverseFind(':');
                    if (nSheet != 2 && nColon > 0 && text.GetLength() > nColon + 3) {
                        ++nTimes;
                        EXPECT_EQ(text[nColon + 3], chSeparator) << "sheet " << nSheet << " " << text.GetString();
                    }
                }
            EXPECT_GT(nNumbers, 0) << nSheet;
        }
        EXPECT_GT(nTimes, 0) << "no module time on the summary or periods sheet";
        // The signals sheet: the clock column ends in its separator and
        // three digits, and every text fits its column.
        CGrid_PFL_Analysis& grid = Grid();
        CClientDC dc(&grid);
        CFont* pOld = dc.SelectObject(grid.GetDefFont());
        bool bClock = false;
        for (int c = 0; c < grid.GetNumberCols(); ++c) {
            const CString first = grid.GetText(c, 0);
            if (first.GetLength() == 12 && first.Mid(2, 1) == ":") {
                bClock = true;
                EXPECT_EQ(first[8], chSeparator) << first.GetString();
            }
            for (long r : {-2L, -1L, 0L, grid.GetNumberRows() - 1}) {
                const CString text = grid.GetText(c, r);
                EXPECT_GE(grid.GetColWidth(c), dc.GetTextExtent(text).cx + 5)
                    << "column " << c << " row " << r << " " << text.GetString();
            }
        }
        dc.SelectObject(pOld);
        EXPECT_TRUE(bClock);
    }
    Shot("analysis_pane_signals_fitted.png");
}

TEST_F(AnalysisPaneTest, MenusOptionsAndClosingFollowTheirRules)
{
    CRecordingPFLDialogs dialogs;
    CPFL_View_Signals_Recall* pPage = OpenRecorded(Record("ZENTROVA_Berg_Menus.pdb", analyse_ride::kRideSamples, 0, 2000));
    ASSERT_NE(pPage, nullptr);
    CAnalysisBarView& pane = *Pane();
    ASSERT_NE(pane.GetCurrentEntry(), nullptr);
    ShowSheet(2);

    // A right press outside the grid opens the sheet's menu with no cell:
    // the units and colour commands stay disabled.
    {
        CRecordingChildFrameHost host;
        CChildFrameHost* pPrevious = CChildFrameHost::Set(&host);
        CHeadlessDisplay::ClickAt(ToScreen(pane, POINT{100, 10}), VK_RBUTTON);
        Pump();
        CChildFrameHost::Set(pPrevious);
        ASSERT_EQ(host.contextMenus.size(), 1u);
        EXPECT_EQ(host.contextMenus[0].nIndex, CAnalysisBarView::SignalsMenu);
        EXPECT_EQ(pane.GetMenuColumn(), -1);
        EXPECT_EQ(pane.GetMenuRow(), -1);
        EXPECT_FALSE(IsCommandEnabled(pPage, 2859));
        EXPECT_FALSE(IsCommandEnabled(pPage, 2862));
        EXPECT_FALSE(IsCommandEnabled(pPage, 2863));
        // On a column the signal's units open; on OK code 701 follows.
        pane.ShowGridContextMenu(2, 1, 0, CPoint(300, 300));
        ASSERT_EQ(host.contextMenus.size(), 2u);
        pane.ShowGridContextMenu(0, 1, 0, CPoint(300, 300));
        pane.ShowGridContextMenu(1, 1, 0, CPoint(300, 300));
        ASSERT_EQ(host.contextMenus.size(), 4u);
        EXPECT_EQ(host.contextMenus[2].nIndex, CAnalysisBarView::SummaryMenu);
        EXPECT_EQ(host.contextMenus[3].nIndex, CAnalysisBarView::PeriodsMenu);
    }
    EXPECT_TRUE(IsCommandEnabled(pPage, 2859));
    dialogs.Answer("SignalUnits", IDOK);
    m_heard.codes.clear();
    pPage->SendMessage(WM_COMMAND, 2859);
    Pump();
    ASSERT_EQ(dialogs.Count("SignalUnits"), 1);
    const auto* pContainer = static_cast<const CMOPFL_SignalContainer*>(Grid().GetCellValue(2, 1));
    ASSERT_NE(pContainer, nullptr);
    const auto* pSignal = static_cast<const CMOPFL_Signal*>(dialogs.Last("SignalUnits")->objects[0]);
    EXPECT_EQ(pSignal->m_strCDType, pContainer->m_strCDType);
    EXPECT_EQ(Heard(UPD_SIGNAL_UNITS_CHANGED), 1);
    // The colour: the popup's choice becomes the signal's recall colour.
    pPage->SendMessage(WM_COMMAND, 2862);
    Pump();
    pane.SendMessage(CPN_SELENDOK, RGB(10, 120, 30));
    Pump();
    EXPECT_EQ(pSignal->GetColorInWindow(32, 0), RGB(10, 120, 30));
    EXPECT_EQ(Heard(UPD_SIGNAL_COLOUR_CHANGED), 1);
    CUGCell heading;
    Grid().GetCell(1, -2, &heading);
    EXPECT_EQ(heading.GetBackColor(), RGB(10, 120, 30)) << "code 700 heads the column anew";

    // The jump option is stored; working mode 1 shows neither jump nor
    // zone colours whatever the settings say.
    const BOOL bJump = pane.IsJumpToSelected();
    pPage->SendMessage(WM_COMMAND, 2866);
    EXPECT_NE(pane.IsJumpToSelected(), bJump);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterBool("AnalysisPeriodesMoveAsSelected"), pane.IsJumpToSelected());
    g_pMPA_ParametersSet->SetParameterBool("AnalysisPeriodesMoveAsSelected", TRUE);
    g_pMPA_ParametersSet->SetParameterBool("AnalysisPeriodesShowRangesColors", TRUE);
    const int nMode = CurrentWorkingMode;
    CurrentWorkingMode = 1;
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
    Pump();
    EXPECT_FALSE(pane.IsJumpToSelected());
    EXPECT_FALSE(pane.IsShowingZoneColours());
    CurrentWorkingMode = 2;
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
    Pump();
    EXPECT_TRUE(pane.IsJumpToSelected());
    EXPECT_TRUE(pane.IsShowingZoneColours());
    CurrentWorkingMode = nMode;

    // The "Change" button's dialog: on OK every frame hears code 10.
    dialogs.Answer("ChangeAnalyseMode", IDOK);
    m_heard.codes.clear();
    pane.SendMessage(WM_COMMAND, CAnalysisBarView::ChangeButtonId);
    EXPECT_EQ(dialogs.Count("ChangeAnalyseMode"), 1);
    EXPECT_EQ(Heard(UPD_SETUP_CHANGED), 1);

    // Closing the frame deletes its entry.
    m_pFrame->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_TRUE(pane.GetEntries().empty());
    EXPECT_EQ(pane.GetCurrentEntry(), nullptr);
}

TEST_F(AnalysisPaneTest, ThePanesUnitsCommandBroadcastsOnceAfterTheRealDialogsOKAndNotForTheSameUnit)
{
    CMorvexPFLDialogs dialogs;
    CPFLDialogs* pPreviousDialogs = CPFLDialogs::Set(&dialogs);
    testsupport::CModalDriver driver;
    ASSERT_TRUE(driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CPFL_View_Signals_Recall* pPage = OpenRecorded(Record("ZENTROVA_Berg_Units.pdb", analyse_ride::kRideSamples, 0, 2000));
    ASSERT_NE(pPage, nullptr);
    CAnalysisBarView& pane = *Pane();
    ASSERT_NE(pane.GetCurrentEntry(), nullptr);
    ShowSheet(2);
    int nForce = -1;
    for (int c = 1; c < Grid().GetNumberCols() && nForce < 0; ++c) {
        const auto* pContainer = static_cast<const CMOPFL_SignalContainer*>(Grid().GetCellValue(2, c));
        if (pContainer != nullptr && pContainer->m_strComponentType == "CO_FORCE")
            nForce = c;
    }
    ASSERT_GE(nForce, 1) << "a force column";
    const auto* pContainer = static_cast<const CMOPFL_SignalContainer*>(Grid().GetCellValue(2, nForce));
    const CMOID_PFL_Signal id(pContainer->m_strCDType);
    const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(pPage->m_pFileObject->FindDescendant(&id));
    ASSERT_NE(pSignal, nullptr);
    const CString strUnit = pSignal->m_strUnit;

    // The unit already chosen, then another one, clicked in the list.
    for (const bool bOther : {false, true}) {
        SCOPED_TRACE(bOther ? "another unit" : "the same unit");
        {
            CRecordingChildFrameHost host;
            CChildFrameHost* pPrevious = CChildFrameHost::Set(&host);
            pane.ShowGridContextMenu(nForce, 1, 0, CPoint(300, 300));
            CChildFrameHost::Set(pPrevious);
        }
        ASSERT_TRUE(IsCommandEnabled(pPage, 2859));
        driver.Arm("Units", [bOther](HWND hDialog) {
            auto* pDialog = dynamic_cast<CDlgPFL_Units*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pDialog, nullptr);
            ASSERT_GE(pDialog->m_list.GetCount(), 2);
            const int nRow = bOther ? (pDialog->m_list.GetCurSel() + 1) % pDialog->m_list.GetCount()
                                    : pDialog->m_list.GetCurSel();
            CRect rect;
            ASSERT_NE(pDialog->m_list.GetItemRect(nRow, &rect), LB_ERR);
            pDialog->m_list.ClientToScreen(&rect);
            CHeadlessDisplay::ClickAt(rect.CenterPoint());
            Pump();
        });
        m_heard.codes.clear();
        pPage->SendMessage(WM_COMMAND, 2859);
        Pump();
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(Heard(UPD_SIGNAL_UNITS_CHANGED), bOther ? 1 : 0);
        EXPECT_EQ(pSignal->m_strUnit != strUnit, bOther);
    }
    driver.DestroyWindow();
    CPFLDialogs::Set(pPreviousDialogs);
}

// "Change" opens the analysis-mode dialog over the pane; its OK tells the
// views once of the new mode, then the pane tells them of a changed setup;
// Cancel tells them neither.
TEST_F(AnalysisPaneTest, ThePanesChangeButtonRunsTheAnalysisModeDialogAndOkIsToldOnce)
{
    CProgramPFLDialogs dialogs;
    testsupport::CModalDriver& driver = dialogs.driver;
    CPFL_View_Signals_Recall* pPage = OpenRecorded(Record("ZENTROVA_Berg_Mode.pdb", analyse_ride::kRideSamples, 0, 2000));
    ASSERT_NE(pPage, nullptr);
    CButton& change = Pane()->GetChangeButton();
    ASSERT_TRUE(change.IsWindowVisible());

    for (const UINT nEnd : {static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDOK)}) {
        SCOPED_TRACE(nEnd);
        driver.Arm(" CHANGE ANALYSE MODE", [nEnd](HWND hDialog) {
            auto* pDialog = dynamic_cast<CDlgMAI_ChangeAnalyseMode*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pDialog, nullptr);
            auto* pCombo = static_cast<CComboBox*>(pDialog->GetDlgItem(IDC_CAM_MODE));
            pCombo->SetCurSel(0);
            pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CAM_MODE, CBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
            pDialog->SetDlgItemText(IDC_CAM_TIME, "00:05");
            Pump();
            ::SendMessage(hDialog, WM_COMMAND, nEnd, 0);
        });
        m_heard.Clear();
        change.SendMessage(BM_CLICK);
        Pump();
        EXPECT_TRUE(driver.Ran());
        if (nEnd == IDCANCEL) {
            EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 0);
            EXPECT_EQ(Heard(UPD_SETUP_CHANGED), 0);
            EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_Type"), 1);
            continue;
        }
        EXPECT_EQ(Heard(UPD_ANALYSIS_MODE_CHANGED), 1);
        ASSERT_EQ(Heard(UPD_SETUP_CHANGED), 1);
        const auto at = [&](int nCode) { return std::find(m_heard.codes.begin(), m_heard.codes.end(), nCode); };
        EXPECT_LT(at(UPD_ANALYSIS_MODE_CHANGED), at(UPD_SETUP_CHANGED));
        EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_Type"), 0);
        EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_TimeMode_TimeFilter"), 5);
    }
}
