// The intervals editor opened by the intervals bar of a real recall frame
// over a recorded personal file (three sessions; the first, "Ride", has
// "Warm-up" 200..3000 and "Climb" 3000..9000 of 0..11999): typed and spun
// times, the error mode, adding, renaming, picking, the zero-range
// question, the opening modes, both forms, and Cancel's restore.

#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/sessions/CDlgPFL_EditIntervals.h"
#include "platform/user/controls/CommCtrl.h"
#include "tests/support/ModalDriver.h"
#include "tests/views/bars/RecallBarsFixture.h"
#include "views/bars/intervals/CPFL_Bar_Intervals.h"

#include <functional>
#include <tuple>

namespace recallbars {
namespace {

// What Cancel must put back: every interval's values, in order.
using IntervalValues = std::tuple<std::string, int, int, int, std::string>;

// Copies the values out, so a snapshot stays comparable whatever the editor does to the interval
// objects. Entry 0 is the whole session. A session without an interval list gives an empty result.
std::vector<IntervalValues> ValuesOf(CMOPFL_Session* pSession)
{
    std::vector<IntervalValues> values;
    CMorvexObj* pIntervals = pSession->GetIntervals();
    for (int i = 0; pIntervals != nullptr && i < pIntervals->GetChildCount(); ++i)
        if (auto* p = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(i)))
            values.emplace_back(p->GetName().GetString(), p->m_nID, p->m_nStartSample, p->m_nEndSample,
                                p->m_strComment.GetString());
    return values;
}

// Opens the recall frame's intervals bar and then the modal editor from it. The tests act through
// real clicks and keys, and check the session's intervals, the bar, the page and the notices
// heard.
class IntervalsEditorTest : public RecallBarsTest {
protected:
    void SetUp() override
    {
        RecallBarsTest::SetUp();
        // A fatal failure in the base's setup returns just from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        m_pPreviousDialogs = CPFLDialogs::Set(&m_dialogs);
        m_pPreviousUi = AfxSetUiServices(&m_ui);
        // A small popup window that is never shown. It drives the script while the editor's modal
        // loop is running.
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        // The window is missing when SetUp stopped early. The services are then put back in the
        // reverse order of their setting.
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        AfxSetUiServices(m_pPreviousUi);
        CPFLDialogs::Set(m_pPreviousDialogs);
        RecallBarsTest::TearDown();
    }

    // The bar of session 0 with tab n selected.
    CPFL_Bar_Intervals* OpenBar(int nTab)
    {
        if (OpenFrame(0) == nullptr)
            return nullptr;
        m_pBar = dynamic_cast<CPFL_Bar_Intervals*>(frame_->GetIntervalsBar());
        // Tab 0 is the whole session, 1 is Warm-up and 2 is Climb.
        if (m_pBar != nullptr)
            m_pBar->SelectInterval(nTab, 1, FALSE);
        // Cleared after the selection, so that the notices counted later come from the editor and
        // not from opening the bar.
        heard_.codes.clear();
        heard_.values.clear();
        return m_pBar;
    }
    // The editor in a mode from the bar; fn runs inside it and must end it.
    BOOL Edit(int nMode, std::function<void(CDlgPFL_EditIntervals&)> fn)
    {
        // Armed before the editor opens, because EditIntervals does not return until the dialog
        // has ended. The caption must match, including its leading space.
        m_driver.Arm(" Edit intervals", [fn](HWND hDialog) {
            // Looks up the existing C++ object of the window. A temporary wrapper would not be of
            // the editor's class, and the cast would fail.
            auto* pDialog = dynamic_cast<CDlgPFL_EditIntervals*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pDialog, nullptr);
            fn(*pDialog);
        });
        return m_pBar->EditIntervals(nMode);
    }

    static void ClickItem(CWnd& dialog, UINT nId)
    {
        CWnd* pItem = dialog.GetDlgItem(nId);
        ASSERT_NE(pItem, nullptr) << nId;
        CRect rect;
        pItem->GetWindowRect(&rect);
        // A real click at the item's centre, so a disabled or covered control reacts as it would
        // for a user.
        CHeadlessDisplay::ClickAt(rect.CenterPoint());
        Pump();
    }
    // A click on the spin's upper (later) or lower (earlier) arrow.
    static void Spin(CWnd& dialog, UINT nId, bool bLater)
    {
        CRect rect;
        dialog.GetDlgItem(nId)->GetWindowRect(&rect);
        // The click lands 2 pixels below the top or 3 above the bottom edge, well inside one
        // arrow. The bottom of a CRect lies just outside the control, hence the larger distance.
        CHeadlessDisplay::ClickAt(CPoint(rect.CenterPoint().x, bLater ? rect.top + 2 : rect.bottom - 3));
        Pump();
    }
    // The edit's whole text replaced by typing.
    static void Type(CWnd& dialog, UINT nId, const char* pszText)
    {
        auto* pEdit = static_cast<CEdit*>(dialog.GetDlgItem(nId));
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetFocus();
        // Selects the whole text, so the first typed character replaces it. The dialog then sees
        // each partial text on the way to the full one.
        pEdit->SetSel(0, -1);
        CHeadlessDisplay::TypeText(pszText);
        Pump();
    }
    static CString Text(CWnd& dialog, UINT nId)
    {
        CString text;
        dialog.GetDlgItem(nId)->GetWindowText(text);
        return text;
    }
    static bool Enabled(CWnd& dialog, int nId) { return dialog.GetDlgItem(nId)->IsWindowEnabled() != FALSE; }
    static bool Shown(CWnd& dialog, int nId) { return dialog.GetDlgItem(nId)->IsWindowVisible() != FALSE; }
    // The grid row made current as the kit's row change makes it.
    static void GoToRow(CDlgPFL_EditIntervals& dialog, int nRow)
    {
        // The old selection is cleared first, so that one row stays selected. The calls do not
        // rely on a notification, so UpdateControls is called by hand to load the new row into the
        // edits.
        dialog.m_grid.ClearSelections();
        dialog.m_grid.GotoRow(nRow, FALSE, -1);
        dialog.m_grid.SelectWholeRow(nRow);
        dialog.UpdateControls(FALSE, TRUE);
        Pump();
    }
    CMOPFL_Interval* IntervalOf(int nIndex) const
    {
        // Child 0 is the whole session, so the grid's row n is the interval n + 1.
        return dynamic_cast<CMOPFL_Interval*>(Session(0)->GetIntervals()->ChildAt(nIndex));
    }
    std::vector<INT_PTR> ValuesHeard(int nCode) const
    {
        std::vector<INT_PTR> values;
        // Codes and values are parallel lists: the value at i belongs to the code at i.
        for (std::size_t i = 0; i < heard_.codes.size(); ++i)
            if (heard_.codes[i] == nCode)
                values.push_back(heard_.values[i]);
        return values;
    }

    CMorvexPFLDialogs m_dialogs;
    CPFLDialogs* m_pPreviousDialogs = nullptr;
    CRecordingUiServices m_ui;
    CUiServices* m_pPreviousUi = nullptr;
    testsupport::CModalDriver m_driver;
    // Belongs to the frame, and is null until OpenBar has found it.
    CPFL_Bar_Intervals* m_pBar = nullptr;
};

TEST_F(IntervalsEditorTest, AStartAfterTheEndIsRefusedAndTheSpinsStepATenthOfASecondWithinTheSession)
{
    ASSERT_NE(OpenBar(1), nullptr);
    // Taken before the editor opens, as what Cancel has to bring back.
    const auto before = ValuesOf(Session(0));
    CMOPFL_Interval* pWarmUp = IntervalOf(1);
    const BOOL bResult = Edit(EditModeEdit, [&](CDlgPFL_EditIntervals& d) {
        // The selected tab's interval is loaded; the headings count from 0.
        ASSERT_EQ(d.m_grid.GetNumberRows(), 2);
        EXPECT_STREQ(d.m_grid.QuickGetText(-1, 0), "0");
        EXPECT_STREQ(d.m_grid.QuickGetText(-1, 1), "1");
        EXPECT_EQ(d.GetLoadedRow(), 0);
        EXPECT_EQ(Text(d, IDC_PFL_EI_NAME), "Warm-up");
        // The session starts at 09:00:00 and has 200 samples a second, so sample 200 is
        // 09:00:01.00 and 3000 is 09:00:15.00.
        EXPECT_EQ(Text(d, IDC_PFL_EI_FROM), "09:00:01.00");
        EXPECT_EQ(Text(d, IDC_PFL_EI_TILL), "09:00:15.00");
        EXPECT_FALSE(Enabled(d, IDOK)) << "nothing changed yet";
        EXPECT_FALSE(Enabled(d, IDC_PFL_EI_SELECT)) << "the view shows this interval already";

        // After the row's end: only the start edits stay usable.
        Type(d, IDC_PFL_EI_FROM, "09:00:20.00");
        EXPECT_TRUE(d.m_grid.IsDisabled());
        EXPECT_TRUE(Enabled(d, IDC_PFL_EI_FROM));
        EXPECT_TRUE(Enabled(d, IDC_PFL_EI_FROM_COMPACT));
        for (int nId : {IDC_PFL_EI_TILL, IDC_PFL_EI_TILL_COMPACT, IDC_PFL_EI_NAME, IDC_PFL_EI_COMMENT,
                         IDC_PFL_EI_FROM_SPIN, IDC_PFL_EI_TILL_SPIN, IDC_PFL_EI_ADD, IDC_PFL_EI_DELETE,
                         IDC_PFL_EI_DELETE_ALL, IDC_PFL_EI_SELECT, IDC_PFL_EI_TOGGLE, IDC_PFL_EI_LIST, static_cast<int>(IDOK),
                         IDC_PFL_EI_OK_COMPACT})
            EXPECT_FALSE(Enabled(d, nId)) << nId;
        EXPECT_TRUE(Enabled(d, IDCANCEL));
        // A refused time stays in the edit and is not written to the interval.
        EXPECT_EQ(pWarmUp->m_nStartSample, 200);

        // A valid start ends the error mode and moves the interval.
        Type(d, IDC_PFL_EI_FROM, "09:00:02.50");
        EXPECT_FALSE(d.m_grid.IsDisabled());
        EXPECT_TRUE(Enabled(d, IDC_PFL_EI_TILL));
        EXPECT_TRUE(Enabled(d, IDOK));
        // 2.5 seconds at 200 samples a second make 500. The grid follows at once, and the length
        // in column 4 becomes 15.00 - 2.50 = 12.50.
        EXPECT_EQ(pWarmUp->m_nStartSample, 500);
        EXPECT_STREQ(d.m_grid.QuickGetText(2, 0), "09:00:02.50");
        EXPECT_STREQ(d.m_grid.QuickGetText(4, 0), "00:00:12.50");
        // An end before the start, and one past the session: the end side.
        for (const char* pszEnd : {"09:00:02.00", "09:01:00.00"}) {
            Type(d, IDC_PFL_EI_TILL, pszEnd);
            EXPECT_TRUE(Enabled(d, IDC_PFL_EI_TILL)) << pszEnd;
            EXPECT_FALSE(Enabled(d, IDC_PFL_EI_FROM)) << pszEnd;
            EXPECT_EQ(pWarmUp->m_nEndSample, 3000) << pszEnd;
        }
        // A valid end frees the start side again, which the steps below need.
        Type(d, IDC_PFL_EI_TILL, "09:00:15.00");
        EXPECT_TRUE(Enabled(d, IDC_PFL_EI_FROM));

        // At the session start the earlier arrow does nothing; a step is 20 samples.
        Type(d, IDC_PFL_EI_FROM, "09:00:00.00");
        EXPECT_EQ(pWarmUp->m_nStartSample, 0);
        Spin(d, IDC_PFL_EI_FROM_SPIN, false);
        EXPECT_EQ(pWarmUp->m_nStartSample, 0);
        EXPECT_EQ(Text(d, IDC_PFL_EI_FROM), "09:00:00.00");
        Spin(d, IDC_PFL_EI_FROM_SPIN, true);
        // A tenth of a second is 20 samples.
        EXPECT_EQ(pWarmUp->m_nStartSample, 20);
        EXPECT_EQ(Text(d, IDC_PFL_EI_FROM), "09:00:00.10");
        EXPECT_STREQ(d.m_grid.QuickGetText(2, 0), "09:00:00.10");
        // The end does not pass the session's end, nor the start cross it.
        GoToRow(d, 1);
        Type(d, IDC_PFL_EI_TILL, "09:00:59.99");
        // 59.99 seconds are sample 11998. A full step would give 12018, so the first click stops
        // at 11999 and the second changes nothing.
        EXPECT_EQ(IntervalOf(2)->m_nEndSample, 11998);
        Spin(d, IDC_PFL_EI_TILL_SPIN, true);
        EXPECT_EQ(IntervalOf(2)->m_nEndSample, 11999);
        Spin(d, IDC_PFL_EI_TILL_SPIN, true);
        EXPECT_EQ(IntervalOf(2)->m_nEndSample, 11999);
        // 59.90 seconds are sample 11980. One step would reach 12000, so the start stops at the
        // interval's end, 11999.
        Type(d, IDC_PFL_EI_FROM, "09:00:59.90");
        Spin(d, IDC_PFL_EI_FROM_SPIN, true);
        EXPECT_EQ(IntervalOf(2)->m_nStartSample, 11999);

        // An added interval, then Cancel.
        ClickItem(d, IDC_PFL_EI_ADD);
        // The row is there before the cancel, so the comparison after it also covers taking an
        // added interval away again.
        EXPECT_EQ(d.m_grid.GetNumberRows(), 3);
        ClickItem(d, IDCANCEL);
    });
    EXPECT_FALSE(bResult);
    // The bar's copy is the session again, exactly.
    EXPECT_EQ(ValuesOf(Session(0)), before);
    // The whole session, Warm-up and Climb; the added interval's tab is gone too.
    EXPECT_EQ(m_pBar->GetIntervalCount(), 3);
    // Cancel is announced as one reload of the session, not as an edit.
    EXPECT_EQ(Heard(UPD_SESSION_RELOADED), 1);
    EXPECT_EQ(Heard(UPD_INTERVALS_EDITED), 0);
}

// While a time is refused and all else is greyed, the line beside the
// times says why; a time taken clears it.
TEST_F(IntervalsEditorTest, ARefusedTimeSaysWhyBesideTheTimes)
{
    ASSERT_NE(OpenBar(1), nullptr);
    const BOOL bResult = Edit(EditModeEdit, [&](CDlgPFL_EditIntervals& d) {
        ASSERT_EQ(Text(d, IDC_PFL_EI_FROM), "09:00:01.00");
        EXPECT_EQ(Text(d, IDC_PFL_EI_REASON), "");
        struct Case {
            int nEdit;
            const char* time;
            const char* reason;
        };
        // With the row at 1.00 to 15.00, the four cases are an end before the start, a start after
        // the end, an end past the session, and a text that is no full time.
        for (const Case& c : {Case{IDC_PFL_EI_TILL, "09:00:00.50", "Time till is before Time from"},
                              Case{IDC_PFL_EI_FROM, "09:00:20.00", "Time from is after Time till"},
                              Case{IDC_PFL_EI_TILL, "09:01:00.00", "Time outside the session"},
                              Case{IDC_PFL_EI_FROM, "09:00", "Time not valid: hh:mm:ss.hh"}}) {
            SCOPED_TRACE(c.time);
            Type(d, c.nEdit, c.time);
            EXPECT_FALSE(Enabled(d, IDOK));
            EXPECT_EQ(Text(d, IDC_PFL_EI_REASON), c.reason);
            // Types the original time back, which clears the reason and gives the next case the
            // same 1.00 to 15.00 to start from.
            Type(d, c.nEdit, c.nEdit == IDC_PFL_EI_FROM ? "09:00:01.00" : "09:00:15.00");
            EXPECT_EQ(Text(d, IDC_PFL_EI_REASON), "");
        }
        ClickItem(d, IDCANCEL);
    });
    EXPECT_FALSE(bResult);
}

TEST_F(IntervalsEditorTest, AddRenameSelectAndTheZeroRangeQuestionAtOK)
{
    ASSERT_NE(OpenBar(1), nullptr);
    // Queued before the editor opens, because the question is asked inside the modal run when OK
    // is clicked.
    m_ui.messageBoxAnswers.push_back(IDYES);
    CMOPFL_Interval* pAdded = nullptr;
    const BOOL bResult = Edit(EditModeEdit, [&](CDlgPFL_EditIntervals& d) {
        ClickItem(d, IDC_PFL_EI_ADD);
        ASSERT_EQ(d.m_grid.GetNumberRows(), 3);
        // Child 3, after the whole session, Warm-up and Climb.
        pAdded = IntervalOf(3);
        ASSERT_NE(pAdded, nullptr);
        // The default name is built with the new id, here 3.
        EXPECT_EQ(pAdded->GetName(), "Interval3");
        EXPECT_EQ(pAdded->m_nID, 3);
        EXPECT_EQ(pAdded->m_nSort, Session(0)->GetMaxIntervalSort());
        // A new interval spans the whole session until its times are edited.
        EXPECT_EQ(pAdded->m_nStartSample, 0);
        EXPECT_EQ(pAdded->m_nEndSample, 11999);
        EXPECT_EQ(d.GetLoadedRow(), 2);
        EXPECT_EQ(Text(d, IDC_PFL_EI_NAME), "Interval3");
        EXPECT_EQ(Heard(UPD_INTERVAL_ADDED), 1);
        EXPECT_EQ(m_pBar->GetIntervalCount(), 4);

        Type(d, IDC_PFL_EI_NAME, "Sprint");
        EXPECT_EQ(pAdded->GetName(), "Sprint");
        // The name is typed letter by letter, so more than one notice may come. At least one is
        // required.
        EXPECT_GE(Heard(UPD_INTERVAL_RENAMED), 1);
        // The tab carries the new name as well, at the index equal to the interval's id.
        EXPECT_EQ(m_pBar->GetTabs().FindItemText("(3) Sprint", -1), 3);
        Type(d, IDC_PFL_EI_COMMENT, "all out");
        EXPECT_EQ(pAdded->m_strComment, "all out");

        // "Select" picks the row's interval on the view: row + 1.
        ASSERT_TRUE(Enabled(d, IDC_PFL_EI_SELECT));
        ClickItem(d, IDC_PFL_EI_SELECT);
        EXPECT_EQ(ValuesHeard(UPD_INTERVAL_PICKED), std::vector<INT_PTR>{3});
        EXPECT_EQ(m_pBar->GetSelectedInterval(), 3);
        EXPECT_EQ(page_->m_pInterval, pAdded);
        // Once the view shows the row's interval there is nothing left to select, so the button is
        // greyed.
        EXPECT_FALSE(Enabled(d, IDC_PFL_EI_SELECT));

        // Two intervals of no length.
        Type(d, IDC_PFL_EI_TILL, "09:00:00.00");
        GoToRow(d, 0);
        Type(d, IDC_PFL_EI_TILL, "09:00:01.00");
        EXPECT_EQ(IntervalOf(1)->m_nEndSample, 200);
        ClickItem(d, IDOK);
    });
    EXPECT_TRUE(bResult);
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Delete 2 interval(s) with zero range?");
    EXPECT_EQ(boxes[0].caption, "INFO");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    // Both went; Climb stays behind the whole session.
    const auto after = ValuesOf(Session(0));
    // The whole session and Climb. Yes removed both empty intervals, so Climb has moved up from
    // index 2 to 1.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(std::get<0>(after[1]), "Climb");
    EXPECT_EQ(m_pBar->GetIntervalCount(), 2);
    EXPECT_GE(Heard(UPD_INTERVALS_REBUILT), 1);
    // However many changes were made, OK reports the edit once.
    EXPECT_EQ(Heard(UPD_INTERVALS_EDITED), 1);
}

TEST_F(IntervalsEditorTest, NoToTheZeroRangeQuestionKeepsThemAndTheOddSamplesOfOtherRowsStay)
{
    ASSERT_NE(OpenBar(2), nullptr);
    // An odd sample cannot be written as hundredths: an edit elsewhere must not move it.
    const int nOdd = 3001;
    IntervalOf(2)->SetValueById(PFLINTERVAL_STARTSAMPLE, &nOdd, TRUE);
    m_ui.messageBoxAnswers.push_back(IDNO);
    const BOOL bResult = Edit(EditModeEdit, [&](CDlgPFL_EditIntervals& d) {
        EXPECT_EQ(d.GetLoadedRow(), 1);
        // Leaves the loaded row 1, so its texts are replaced. Leaving must not write them back to
        // the interval.
        GoToRow(d, 0);
        Type(d, IDC_PFL_EI_TILL, "09:00:01.00");
        Type(d, IDC_PFL_EI_NAME, "Warm");
        ClickItem(d, IDOK);
    });
    EXPECT_TRUE(bResult);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
    // All three intervals stay, with Warm-up at 200..200, since No keeps the empty one and still
    // closes with OK.
    ASSERT_EQ(ValuesOf(Session(0)).size(), 3u);
    EXPECT_EQ(IntervalOf(1)->GetName(), "Warm");
    EXPECT_EQ(IntervalOf(1)->m_nEndSample, 200);
    EXPECT_EQ(IntervalOf(2)->m_nStartSample, nOdd);
}

TEST_F(IntervalsEditorTest, TheOpeningModesAddOrDeleteAndTheDeletesEndWithOKWhateverTheAnswer)
{
    ASSERT_NE(OpenBar(2), nullptr);
    const auto before = ValuesOf(Session(0));
    // Delete, answered No: nothing goes, and still OK.
    m_ui.questionAnswers.push_back(QuestionAnswer::No);
    EXPECT_TRUE(m_pBar->EditIntervals(EditModeDelete));
    auto questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "Are You sure that You want to delete selected interval?");
    EXPECT_EQ(ValuesOf(Session(0)), before);

    // Delete, answered Yes: the selected tab's interval goes.
    m_pBar->SelectInterval(2, 1, FALSE);
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    EXPECT_TRUE(m_pBar->EditIntervals(EditModeDelete));
    auto left = ValuesOf(Session(0));
    ASSERT_EQ(left.size(), 2u);
    // Climb is gone, and Warm-up is the sole interval besides the whole session.
    EXPECT_EQ(std::get<0>(left[1]), "Warm-up");
    EXPECT_EQ(m_pBar->GetIntervalCount(), 2);
    EXPECT_GE(Heard(UPD_INTERVALS_REBUILT), 1);

    // Add at once: the dialog stays open on the new row.
    const BOOL bAdded = Edit(EditModeAdd, [&](CDlgPFL_EditIntervals& d) {
        // Warm-up and the new interval. With Climb gone the number 2 is free again, hence the name
        // Interval2.
        EXPECT_EQ(d.m_grid.GetNumberRows(), 2);
        EXPECT_EQ(Text(d, IDC_PFL_EI_NAME), "Interval2");
        // The added row already counts as a change, unlike the plain edit mode, where OK starts
        // greyed.
        EXPECT_TRUE(Enabled(d, IDOK));
        ClickItem(d, IDOK);
    });
    EXPECT_TRUE(bAdded);
    EXPECT_EQ(ValuesOf(Session(0)).size(), 3u);

    // Delete all, answered Yes: only the whole session stays.
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    EXPECT_TRUE(m_pBar->EditIntervals(EditModeDeleteAll));
    questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    EXPECT_EQ(questions.back().text, "Are You sure that You want to delete all intervals?");
    left = ValuesOf(Session(0));
    ASSERT_EQ(left.size(), 1u);
    // Id 0 marks the whole session, which the deletion leaves alone.
    EXPECT_EQ(std::get<1>(left[0]), 0);
    EXPECT_EQ(m_pBar->GetIntervalCount(), 1);
    // The interval the page showed is gone, so the page falls back to the whole session.
    EXPECT_EQ(page_->m_pInterval, IntervalOf(0));
}

TEST_F(IntervalsEditorTest, TheCompactFormIsOneRowAsHighAsItsOKButtonAndThirtyTwoAndGoesBack)
{
    ASSERT_NE(OpenBar(2), nullptr);
    std::string fullShot;
    std::string compactShot;
    const BOOL bResult = Edit(EditModeEdit, [&](CDlgPFL_EditIntervals& d) {
        EXPECT_FALSE(d.IsCompact());
        CRect window;
        d.GetWindowRect(&window);
        // The full form's height is kept by the dialog, and the way back from the compact form is
        // measured against it at the end.
        EXPECT_EQ(window.Height(), d.GetOpenedHeight());
        EXPECT_TRUE(Shown(d, IDC_PFL_EI_GRID));
        EXPECT_FALSE(Shown(d, IDC_PFL_EI_LIST));
        // The picture has to be taken while the dialog is open. Its name is kept for the check
        // after the run.
        fullShot = Shot("intervals_editor_full");

        ClickItem(d, IDC_PFL_EI_TOGGLE);
        EXPECT_TRUE(d.IsCompact());
        CRect button;
        d.GetDlgItem(IDC_PFL_EI_OK_COMPACT)->GetClientRect(&button);
        CRect compact;
        d.GetWindowRect(&compact);
        // The compact height follows from the button's client height plus 32, while the width
        // stays as it was.
        EXPECT_EQ(compact.Height(), button.Height() + 32);
        EXPECT_EQ(compact.Width(), window.Width());
        for (int nId : {IDC_PFL_EI_TOGGLE_COMPACT, IDC_PFL_EI_LIST, IDC_PFL_EI_FROM_COMPACT,
                         IDC_PFL_EI_TILL_COMPACT, IDC_PFL_EI_OK_COMPACT, IDC_PFL_EI_CANCEL_COMPACT})
            EXPECT_TRUE(Shown(d, nId)) << nId;
        for (int nId : {IDC_PFL_EI_GRID, IDC_PFL_EI_NAME, IDC_PFL_EI_FROM, static_cast<int>(IDOK), IDC_PFL_EI_TOGGLE})
            EXPECT_FALSE(Shown(d, nId)) << nId;
        // The list holds the intervals, the loaded one chosen.
        EXPECT_EQ(d.m_list.GetCount(), 2);
        // Entries count like the grid's rows, so Climb, the interval 2, is entry 1.
        EXPECT_EQ(d.m_list.GetCurSel(), 1);
        EXPECT_EQ(Text(d, IDC_PFL_EI_FROM_COMPACT), "09:00:15.00");
        EXPECT_TRUE(Heard(UPD_INTERVAL_PICKED) == 0) << "the view shows it already";
        compactShot = Shot("intervals_editor_compact");

        // The compact times and the list's typing edit the interval.
        Type(d, IDC_PFL_EI_FROM_COMPACT, "09:00:16.00");
        // 16 seconds at 200 samples a second make 3200. The hidden full form's edit must show the
        // same time, or switching back would bring up an old one.
        EXPECT_EQ(IntervalOf(2)->m_nStartSample, 3200);
        EXPECT_EQ(Text(d, IDC_PFL_EI_FROM), "09:00:16.00");
        // The compact spins step their own side, both forms' edits with them.
        const int nEnd = IntervalOf(2)->m_nEndSample;
        Spin(d, IDC_PFL_EI_FROM_SPIN_COMPACT, true);
        // One step of 20 samples from 3200, which is a tenth of a second and reads 09:00:16.10.
        EXPECT_EQ(IntervalOf(2)->m_nStartSample, 3220);
        EXPECT_EQ(IntervalOf(2)->m_nEndSample, nEnd);
        EXPECT_EQ(Text(d, IDC_PFL_EI_FROM_COMPACT), "09:00:16.10");
        EXPECT_EQ(Text(d, IDC_PFL_EI_FROM), "09:00:16.10");
        Spin(d, IDC_PFL_EI_TILL_SPIN_COMPACT, false);
        // The earlier arrow takes 20 samples off the end, and the start stays at 3220.
        EXPECT_EQ(IntervalOf(2)->m_nEndSample, nEnd - 20);
        EXPECT_EQ(IntervalOf(2)->m_nStartSample, 3220);
        EXPECT_EQ(Text(d, IDC_PFL_EI_TILL), Text(d, IDC_PFL_EI_TILL_COMPACT));
        d.m_list.SetFocus();
        // Selects the whole text of the list's edit part, so that typing replaces the name instead
        // of adding to it.
        d.m_list.SetEditSel(0, -1);
        CHeadlessDisplay::TypeText("Hill");
        Pump();
        EXPECT_EQ(IntervalOf(2)->GetName(), "Hill");
        CString listText;
        d.m_list.GetWindowText(listText);
        EXPECT_EQ(listText, "Hill");
        // Choosing the other entry picks it on the view.
        d.m_list.SetCurSel(0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PFL_EI_LIST, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_list.GetSafeHwnd()));
        Pump();
        EXPECT_EQ(d.GetLoadedRow(), 0);
        // The value is the entry plus one: entry 0 is interval 1, Warm-up. This is the first pick
        // heard, since opening the compact form sent none.
        EXPECT_EQ(ValuesHeard(UPD_INTERVAL_PICKED), std::vector<INT_PTR>{1});
        EXPECT_EQ(m_pBar->GetSelectedInterval(), 1);

        ClickItem(d, IDC_PFL_EI_TOGGLE_COMPACT);
        EXPECT_FALSE(d.IsCompact());
        d.GetWindowRect(&compact);
        // Switching back restores the opened height exactly, with the grid visible again.
        EXPECT_EQ(compact.Height(), d.GetOpenedHeight());
        EXPECT_TRUE(Shown(d, IDC_PFL_EI_GRID));
        ClickItem(d, IDOK);
    });
    EXPECT_TRUE(bResult);
    EXPECT_FALSE(fullShot.empty());
    EXPECT_FALSE(compactShot.empty());
}

}  // namespace
}  // namespace recallbars
