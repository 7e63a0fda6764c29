// The recalled signals page as the recall frame of the real main frame
// makes it: bound to the frame's document and file, titled from the file's
// rider, drawing a session on the tiled grid, and letting go of its cursor
// marks when it comes back as the frame's page.

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/calibration/CDlgMAI_Calib.h"
#include "dialogs/setup/CDlgMAI_Setup.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "session/CMOPFL_Person.h"
#include "model/CMOInitInfo.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_Signals.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/app/ProgramPFLDialogs.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PngPixels.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPropertiesPaneLink.h"
#include "views/pages/signals/CPFL_View_Signals_Recall.h"

#include <algorithm>
#include <cmath>

namespace {

// Records what the page tells the properties pane about its cursor marks.
class CRecordingPane : public CWnd, public CPropertiesPaneLink {
public:
    // The recorder is window and link in one, so it returns itself; the test never creates a real
    // window for it.
    CWnd* GetPaneWnd() override { return this; }
    void UpdateCursorValues(int, int) override {}
    // Null is recorded like any other value, since a null cross is how the page reports that its
    // marks are gone.
    void UpdateMeasuredValues(CObject* pCross) override { measured.push_back(pCross); }
    void ShowInterval(CObject*) override {}
    void ShowModuleZones(CObject*) override {}
    void ClearHover() override {}
    std::vector<CObject*> measured;
};

// Given to every signal and then counted in the screenshot by exact comparison, so it must differ
// from the colours of the grid and the background.
constexpr COLORREF kWaveColour = RGB(200, 0, 40);

// Opens a recall frame on its signals page and fills it with known waves. OpenRecallPage comes
// first in each test, because it sets m_pFrame and returns the page that AddWaves needs.
class RecallSignalsPageFrameTest : public PersonFileFrameTest {
protected:
    // The program's own page in a recall frame, on the signals page.
    CPFL_View_Signals_Recall* OpenRecallPage(const char* name)
    {
        missing = {"CPFL_View_Signals_Recall"};
        m_pFrame = Open(RecallTemplate(), name);
        if (m_pFrame == nullptr)
            return nullptr;
        // The signals page is fetched only after the switch and the pumped messages. The cast
        // gives null if the frame made a page of another class, which the tests check first.
        m_pFrame->SwitchView(1, TRUE, TRUE);
        Pump();
        return dynamic_cast<CPFL_View_Signals_Recall*>(m_pFrame->GetSignalsView());
    }
    // A minute of waves in a new session of the page's file, shown whole.
    CMOPFL_Session* AddWaves(CPFL_View_Signals_Recall& page)
    {
        CMOPFL* pFile = page.m_pFileObject;
        pFile->AddMonitorSession(CMOPFL_SignalContainer::BaseRate, COleDateTime(2024, 3, 7, 9, 0, 0).m_dt, "Waves");
        // The session is looked up in the file's tree by its type and the number 0. If none is
        // found, the function gives up before anything is written.
        const CMOID sessionId(CMOPFL_Session::TypeId, 0);
        auto* pSession = dynamic_cast<CMOPFL_Session*>(pFile->FindDescendant(&sessionId));
        if (pSession == nullptr)
            return nullptr;
        constexpr int kMinute = 60 * CMOPFL_SignalContainer::BaseRate;
        // Counts the signal containers only, not all children, so the waves are spaced evenly
        // whatever else the session holds.
        int n = 0;
        for (int i = 0; i < pSession->GetChildCount(); ++i) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i));
            if (pContainer == nullptr)
                continue;
            pContainer->m_Samples.SetSize(kMinute);
            pContainer->m_Coefficients.RemoveAll();
            pContainer->m_nOffset = 0;
            // Each wave lies 40 above the one before and is a little slower. The first swings
            // around 60, from 35 to 85, and the second around 100, from 75 to 125.
            for (int k = 0; k < kMinute; ++k)
                pContainer->m_Samples[k] = static_cast<short>(60 + 40 * n + 25.0 * std::sin(k / (30.0 + 10 * n)));
            ++n;
        }
        // All signals become visible with the same colour and the same scale from 0 to 1024, so
        // the pixel count does not depend on which wave is drawn where.
        for (int i = 0; i < page.m_pSignalsObject->GetChildCount(); ++i)
            if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(page.m_pSignalsObject->ChildAt(i))) {
                pSignal->m_bReVisible = TRUE;
                // 32 is the document kind that this page reports, as the first test checks.
                pSignal->SetColorInWindow(32, 0, kWaveColour);
                pSignal->m_dMinValue = 0.0;
                pSignal->m_dMaxValue = 1024.0;
                pSignal->m_dUnitCoef = 1.0;
                pSignal->m_bSymetrical = FALSE;
            }
        auto* pWhole = dynamic_cast<CMOPFL_Interval*>(pSession->GetIntervals()->ChildAt(0));
        // The samples were written straight into the containers, so the interval's end is moved by
        // hand to the last valid index, one less than the number of samples.
        if (pWhole != nullptr)
            pWhole->m_nEndSample = kMinute - 1;
        // The interval gets its end before it is made current, and the scroll range is worked out
        // last, when both the interval and the null offset are in place.
        page.SetCurrentInterval(pSession, 0, pWhole, 0);
        page.m_nNullOffset = 0;
        page.UpdateScrollRange();
        return pSession;
    }

    CPFL_CldFrm* m_pFrame = nullptr;
};

} // namespace

TEST_F(RecallSignalsPageFrameTest, TheRecallFrameMakesThePageTitledFromItsRiderAndDrawingTheSessionOnTheGrid)
{
    CPFL_View_Signals_Recall* pPage = OpenRecallPage("recalled.pdb");
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetDocumentKind(), 32u);
    ASSERT_NE(pPage->m_pFileObject, nullptr);
    ASSERT_NE(pPage->GetCrossCursor(), nullptr);
    EXPECT_TRUE(pPage->m_bInitialised);
    // A result of 0 means that the title begins with this text; finding it further on would not
    // do.
    EXPECT_EQ(pPage->GetDocument()->GetTitle().Find("Name: Berg"), 0) << pPage->GetDocument()->GetTitle().GetString();

    ASSERT_NE(AddWaves(*pPage), nullptr);
    // The page may have been painted before the waves were added, so it is marked for repainting
    // ahead of the screenshot.
    pPage->Invalidate(TRUE);
    const std::string path = Shot("recall_signals_page.png");
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    CRect rect;
    pPage->GetWindowRect(&rect);
    // The grid's light dots and, over them, the signals in their colours.
    const CRect plot(rect.left + 2, rect.top + 110, rect.right - 2, rect.bottom - 2);
    EXPECT_GT(png.Count(plot, [](COLORREF c) { return c == RGB(192, 192, 192); }), 100);
    // The session's force wave, a minute at half a second a division: it
    // crosses the whole plot.
    const int nWave = png.Count(plot, [](COLORREF c) { return c == kWaveColour; });
    // A wave that crosses the plot colours at least about one pixel in each column. With a plot
    // 800 pixels wide, more than 720 are required, so a wave that breaks off early fails.
    EXPECT_GT(nWave, plot.Width() * 9 / 10);
}

TEST_F(RecallSignalsPageFrameTest, ThePageLetsGoOfItsCursorMarksWhenItComesBackAsTheFramesPage)
{
    CPFL_View_Signals_Recall* pPage = OpenRecallPage("marks.pdb");
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(AddWaves(*pPage), nullptr);
    CRecordingPane pane;
    // The recording pane is a local object, so the pane registered before is remembered here and
    // put back at the end of the test.
    CWnd* pPreviousPane = GetPropertiesBarView();
    SetPropertiesBarView(&pane);

    CCrossCursor& cross = *pPage->GetCrossCursor();
    // Beginning, moving and ending one drag leaves one placed mark, the starting point for the
    // checks below.
    ASSERT_TRUE(cross.BeginMove(100, 100, FALSE));
    cross.MoveTo(-1, 120, 140);
    cross.EndMove();
    ASSERT_EQ(cross.CountPlaced(), 1);
    // Shown again while it is the page already: the marks stay.
    pPage->OnActivateView(TRUE, pPage, pPage);
    EXPECT_EQ(cross.CountPlaced(), 1);
    EXPECT_TRUE(pane.measured.empty());

    m_pFrame->SwitchView(2, TRUE, TRUE);
    Pump();
    m_pFrame->SwitchView(1, TRUE, TRUE);
    Pump();
    EXPECT_EQ(cross.CountPlaced(), 0);
    // One null entry is expected, so the pane was told exactly once, on the return and not also on
    // leaving.
    EXPECT_EQ(pane.measured, (std::vector<CObject*>{nullptr}));

    // Without marks the pane hears nothing.
    m_pFrame->SwitchView(2, TRUE, TRUE);
    Pump();
    m_pFrame->SwitchView(1, TRUE, TRUE);
    Pump();
    // The size is still 1 from the first round: a second round trip with no marks placed adds
    // nothing.
    EXPECT_EQ(pane.measured.size(), 1u);
    SetPropertiesBarView(pPreviousPane);
}

TEST_F(RecallSignalsPageFrameTest, SensorsCalibrationIsOfferedForTheDevicesThatHaveTheFeature)
{
    CPFL_View_Signals_Recall* pPage = OpenRecallPage("calibration.pdb");
    ASSERT_NE(pPage, nullptr);
    // Asks the same open page each time, so a changed feature has to show without reopening the
    // file.
    auto enabled = [pPage] { return IsCommandEnabled(pPage, ID_SIGNALS_CALIBRATION); };
    auto setFeature = [](int nOn) { SetModelAFeature("Enabled", nOn); };
    setFeature(1);
    EXPECT_TRUE(enabled());
    setFeature(0);
    EXPECT_FALSE(enabled());
    setFeature(1);
}

// The left pedal's row made a post-processing velocity: a coefficient changed
// in the dialog calibrates the file's signal, and OK makes the page run
// the analysis again; Cancel runs nothing.
TEST_F(RecallSignalsPageFrameTest, ACalibrationChangedWithOkRunsTheAnalysisAgainAndCancelRunsNothing)
{
    CPFL_View_Signals_Recall* pPage = OpenRecallPage("postprocessed.pdb");
    ASSERT_NE(pPage, nullptr);
    CMOPFL_Session* pSession = AddWaves(*pPage);
    ASSERT_NE(pSession, nullptr);
    // The parameters are changed before the dialog opens, so the left pedal's row comes up as a
    // velocity that is calibrated in post-processing.
    g_pMOTablesMorvexParameters->GetDatabase()->Execute(
        "UPDATE [COMPONENTSTODEVICE] SET CALIBRATIONTYPE = 'CALIB_VELOCITY', NEEDCALIBRATION = 1, "
        "POSTPROCESSINGCALIBRATION = 1 WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_DIST_LEFT_LEG'");
    // The file records the left pedal too.
    auto* pSignal = new CMOPFL_Signal;
    // The signal here and the container below carry the same number and the same type name, so
    // both describe the left pedal.
    CMOII_PFL_Signal signalInfo(7, "CD_DIST_LEFT_LEG");
    pSignal->Init(&signalInfo);
    pPage->m_pSignalsObject->InsertChild(pSignal, -1, FALSE);
    auto* pContainer = new CMOPFL_SignalContainer;
    CMOII_PFL_SignalContainer containerInfo(7, "CO_DISTANCE", "CD_DIST_LEFT_LEG");
    pContainer->Init(&containerInfo);
    for (short n = 1; n <= 40; ++n)
        pContainer->m_Samples.Add(n);
    // A single coefficient of 1.0 is the value that the dialog is expected to replace, read below
    // at index 0.
    pContainer->m_Coefficients.Add(1.0);
    pSession->InsertChild(pContainer, -1, FALSE);

    CMorvexPFLDialogs dialogs;
    // Set returns the dialogs installed before, which are put back at the end because this object
    // lives only as long as the test.
    CPFLDialogs* pPrevious = CPFLDialogs::Set(&dialogs);
    testsupport::CModalDriver driver;
    ASSERT_TRUE(driver.CreateEx(0, nullptr, "driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const struct {
        UINT nEnd;
        bool bRunsAgain;
    } cases[] = {{IDCANCEL, false}, {IDOK, true}};
    double dCoefficient = 1.5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nEnd);
        // Cancel is tried with 2.5 and OK with 3.5, so each case types a value that differs from
        // the one already stored.
        dCoefficient += 1.0;
        m_heard.Clear();
        // The driver is armed before the command is sent: the command does not return until the
        // modal dialog has closed, so the work on the dialog must happen in this callback.
        driver.Arm("SENSORS CALIBRATION", [&](HWND hDialog) {
            // The permanent lookup gives the dialog's own C++ object; a temporary wrapper would
            // fail the cast.
            auto* pDialog = dynamic_cast<CDlgMAI_Calib*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pDialog, nullptr);
            for (long nRow = 0; nRow < pDialog->m_grid.GetNumberRows(); ++nRow)
                if (CString(pDialog->m_grid.QuickGetText(4, nRow)) == "CD_DIST_LEFT_LEG")
                    pDialog->m_grid.GotoRow(nRow, FALSE, -1);
            // The page shown depends on the selected row, so messages are pumped before the
            // current page is asked for.
            Pump();
            CWnd* pCalibPage = pDialog->GetCurrentPage();
            ASSERT_NE(pCalibPage, nullptr);
            CString strValue;
            strValue.Format("%.1f", dCoefficient);
            pCalibPage->SetDlgItemText(IDC_CALIB_VELOCITY_COEF, strValue);
            Pump();
            // Checked while the dialog is still open, so the typed value reaches the signal before
            // OK or Cancel is chosen.
            EXPECT_DOUBLE_EQ(pContainer->m_Coefficients[0], dCoefficient) << "the file's signal follows";
            ::SendMessage(hDialog, WM_COMMAND, c.nEnd, 0);
        });
        pPage->SendMessage(WM_COMMAND, ID_SIGNALS_CALIBRATION);
        Pump();
        EXPECT_TRUE(driver.Ran());
        const bool bRan = std::count(m_heard.codes.begin(), m_heard.codes.end(), UPD_ANALYSIS_MODE_CHANGED) > 0;
        EXPECT_EQ(bRan, c.bRunsAgain);
    }
    CPFLDialogs::Set(pPrevious);
    driver.DestroyWindow();
}

TEST_F(RecallSignalsPageFrameTest, TheSelectedIntervalIsFramedWhileTheMainFrameIsInFront)
{
    CPFL_View_Signals_Recall* pPage = OpenRecallPage("framed.pdb");
    ASSERT_NE(pPage, nullptr);
    CMOPFL_Session* pSession = AddWaves(*pPage);
    ASSERT_NE(pSession, nullptr);
    // A stored interval of the session, selected on the frame's intervals bar.
    auto* pPart = new CMOPFL_Interval;
    pPart->m_nID = 3;
    pPart->m_nStartSample = 200;
    pPart->m_nEndSample = 800;
    pSession->GetIntervals()->InsertChild(pPart, -1, FALSE);
    auto* pBar = dynamic_cast<CIntervalsBarLink*>(m_pFrame->GetIntervalsBar());
    ASSERT_NE(pBar, nullptr);
    // The tabs are filled again after the insertion, so the new interval gets one. Tab 1 is
    // selected, because tab 0 is the whole session.
    pBar->RefillTabs(1, 0, FALSE);
    ASSERT_EQ(pBar->GetSelectedIntervalObject(), pPart);
    // The page has to follow the bar by itself; nothing here sets its interval directly.
    ASSERT_EQ(pPage->m_pInterval, pPart);
    pPage->UpdateScrollRange();
    CRect rect;
    pPage->GetWindowRect(&rect);
    // The frame's left edge: x = the origin, the interval's first sample.
    const CRect edge(rect.left + pPage->m_nOriginX, rect.top + 120, rect.left + pPage->m_nOriginX + 1,
                     rect.top + 300);
    auto framedPixels = [&](const char* name) {
        pPage->Invalidate(TRUE);
        testsupport::PngPixels png(Shot(name));
        // An unreadable screenshot gives -1, which fails both the check for a full edge and the
        // check for 0.
        return png.Ok() ? png.Count(edge, [](COLORREF c) { return c == RGB(0, 0, 0) || c == RGB(63, 63, 63); }) : -1;
    };
    ::SetForegroundWindow(MainFrame()->GetSafeHwnd());
    // The strip is one pixel wide and 180 high, so a count equal to its height means that the
    // frame has no gap there.
    EXPECT_EQ(framedPixels("interval_framed.png"), edge.Height());
    // Another program's window in front: no frame.
    CWnd other;
    // The window is only 10 by 10 pixels in the corner of the screen, so it takes the foreground
    // without covering the strip being counted.
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    ::SetForegroundWindow(other.GetSafeHwnd());
    EXPECT_EQ(framedPixels("interval_not_framed.png"), 0);
    other.DestroyWindow();
}

namespace {

// Searches the tree depth first and returns the first person found. A null node gives null, as the
// cast fails and the loop condition stops before the node is used.
const CMOPFL_Person* FindPersonOf(const CMorvexObj* pNode)
{
    if (const auto* pPerson = dynamic_cast<const CMOPFL_Person*>(pNode))
        return pPerson;
    for (int i = 0; pNode != nullptr && i < pNode->GetChildCount(); ++i)
        if (const CMOPFL_Person* pPerson = FindPersonOf(pNode->ChildAt(i)))
            return pPerson;
    return nullptr;
}

}  // namespace

// The page's setup command opens the setup of the page's file on the
// signal-view parameters page; OK after a changed analysis page tells the views to
// analyse again, while OK without a change and Cancel do not.
TEST_F(RecallSignalsPageFrameTest, TheSetupCommandOpensTheFilesSetupOnTheSignalViewPage)
{
    CPFL_View_Signals_Recall* pPage = OpenRecallPage("setup.pdb");
    ASSERT_NE(pPage, nullptr);
    const CMOPFL_Person* pPerson = FindPersonOf(pPage->m_pFileObject);
    ASSERT_NE(pPerson, nullptr);
    // The driver recognises the dialog by this caption, so it is built from the file name of the
    // person in the opened file.
    const std::string caption = "SETUP - " + pPerson->GetFileName().str();
    // Starting from 3 makes the later 5 a real change of the time filter.
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_TimeMode_TimeFilter", 3);

    CProgramPFLDialogs dialogs;
    testsupport::CModalDriver& driver = dialogs.driver;
    const struct {
        UINT nEnd;
        const char* filter;
        bool bAnalysedAgain;
    } cases[] = {{IDCANCEL, "5", false}, {IDOK, nullptr, false}, {IDOK, "5", true}};
    // The order matters: the cancelled 5 comes first, so if it were stored, the last case would no
    // longer change anything and its analysis would not run again.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nEnd) + (c.filter != nullptr ? " changed" : " unchanged"));
        m_heard.Clear();
        driver.Arm(caption.c_str(), [&](HWND hDialog) {
            auto* pDialog = dynamic_cast<CDlgMAI_Setup*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pDialog, nullptr);
            EXPECT_EQ(pDialog->GetFileObject(), pPage->m_pFileObject);
            EXPECT_EQ(pDialog->GetCurrentPage(), &pDialog->m_signalsParameters);
            if (c.filter != nullptr) {
                CMFCPropertyGridProperty* pProp = pDialog->m_analysis.FindProperty(CDlgMAI_SetupAnalysis::kTimeFilter);
                ASSERT_NE(pProp, nullptr);
                pProp->SetValue(COleVariant(CString(c.filter)));
                // Setting a value from code does not make the grid notify its parent, as an edit
                // by the user does. The message is therefore sent by hand, with the grid's id and
                // the property.
                pDialog->m_analysis.SendMessage(AFX_WM_PROPERTYCHANGED, CSetupPropertyPage::kGridId,
                                                reinterpret_cast<LPARAM>(pProp));
                Pump();
                // Other change flags may be set as well, so the analysis flag is masked out before
                // it is compared.
                EXPECT_EQ(pDialog->GetChanges() & CDlgMAI_Setup::SETUP_CHANGED_ANALYSIS,
                          static_cast<DWORD>(CDlgMAI_Setup::SETUP_CHANGED_ANALYSIS));
            }
            ::SendMessage(hDialog, WM_COMMAND, c.nEnd, 0);
        });
        pPage->SendMessage(WM_COMMAND, ID_SIGNALS_SETUP);
        Pump();
        EXPECT_TRUE(driver.Ran());
        const auto count = [&](int nCode) { return std::count(m_heard.codes.begin(), m_heard.codes.end(), nCode); };
        EXPECT_EQ(count(UPD_ANALYSIS_MODE_CHANGED), c.bAnalysedAgain ? 1 : 0);
        // OK reports a changed setup even when nothing was edited, while the new analysis depends
        // on the changed filter. Cancel sends neither code, although a filter was edited in the
        // dialog.
        EXPECT_EQ(count(UPD_SETUP_CHANGED), c.nEnd == IDOK ? 1 : 0);
    }
    // The value was set as an integer and is read back as text; 5 comes from the last case, the
    // only one that ended a change with OK.
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("Setup_Analysis_TimeMode_TimeFilter"), "5");
}
