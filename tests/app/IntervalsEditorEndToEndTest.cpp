// The intervals editor in the real main frame: an hour recorded from the
// simulated model-A bike through the monitor road, with two stored
// intervals, opened by its keys as recall; the editor is reached through
// the frame's intervals bar. After OK the file is saved and opened again; after
// Cancel the bar's copy is the session again.

#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/sessions/CDlgPFL_EditIntervals.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/ModalDriver.h"
#include "views/bars/intervals/CPFL_Bar_Intervals.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <functional>
#include <tuple>

namespace {

// Drives the intervals editor through the bar's menu command and checks the session, the bar and
// the reopened file. SetUp records a ride with two intervals; a test opens it and passes
// EditFromBar a callback that works in the dialog while it is modal and must also close it. The
// session's intervals are then compared as plain tuples. Both tests end by saving, closing and
// reopening under the name the file has after closing, so the last checks read what was stored.
constexpr int kClimbStart = 40000;
constexpr int kClimbEnd = 160000;
// The view's save command.
constexpr UINT kSaveCommand = 2774;

using IntervalValues = std::tuple<std::string, int, int, std::string>;

// Keeps the child order and skips children of another type; a null session or one without
// intervals gives an empty list. The session holds one interval ahead of the stored ones, so the
// two recorded here give three entries, with Climb at index 1.
std::vector<IntervalValues> ValuesOf(CMOPFL_Session* pSession)
{
    std::vector<IntervalValues> values;
    CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    for (int i = 0; pIntervals != nullptr && i < pIntervals->GetChildCount(); ++i)
        if (auto* p = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(i)))
            values.emplace_back(p->GetName().GetString(), p->m_nStartSample, p->m_nEndSample,
                                p->m_strComment.GetString());
    return values;
}

class IntervalsEditorEndToEndTest : public RecordedHourTest {
protected:
    void SetUp() override
    {
        RecordedHourTest::SetUp();
        // A failed ASSERT in the base returns only from the base's SetUp, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        m_pPreviousDialogs = CPFLDialogs::Set(&m_dialogs);
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        const CString strPath = testsupport::RecordRideHour(
            "Intervals.pdb", {{"Climb", kClimbStart, kClimbEnd}, {"Sprint", 300000, 330000}});
        m_strClosedName = AfxPathFileName(testsupport::StandardPathOf(strPath));
    }
    void TearDown() override
    {
        // The handle is null when SetUp stopped before the window was created.
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        CPFLDialogs::Set(m_pPreviousDialogs);
        RecordedHourTest::TearDown();
    }

    // The recorded file in a recall frame, through its first idle pass; once
    // a frame of it closed, the file has its rider's standard name.
    bool OpenRecorded(const CString& strName = "Intervals.pdb")
    {
        m_pFrame = OpenByKeys(strName);
        // ASSERT cannot be used in a function that returns a value, hence EXPECT followed by an
        // explicit return.
        EXPECT_NE(m_pFrame, nullptr);
        if (m_pFrame == nullptr)
            return false;
        m_pDocument = m_pFrame->GetActiveDocument();
        m_pPage = dynamic_cast<CPFL_View_Signals*>(m_pFrame->GetSignalsView());
        m_pBar = dynamic_cast<CPFL_Bar_Intervals*>(m_pFrame->GetIntervalsBar());
        EXPECT_NE(m_pPage, nullptr);
        EXPECT_NE(m_pBar, nullptr);
        return m_pPage != nullptr && m_pBar != nullptr && m_pPage->m_pSession != nullptr;
    }
    // "Edit..." of the bar's menu on tab n; fn runs in the editor and ends it.
    void EditFromBar(int nTab, std::function<void(CDlgPFL_EditIntervals&)> fn)
    {
        // Tab 0 is the interval ahead of the stored ones and has no row in the editor, so tab n
        // loads row n - 1: tab 1 opens with row 0, Climb.
        m_pBar->SelectInterval(nTab, 1, TRUE);
        Idle();
        // Armed before the command is sent, because SendMessage does not return until the modal
        // dialog has closed.
        m_driver.Arm(" Edit intervals", [fn](HWND hDialog) {
            auto* pDialog = dynamic_cast<CDlgPFL_EditIntervals*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pDialog, nullptr);
            fn(*pDialog);
        });
        m_pBar->SendMessage(WM_COMMAND, ID_INTERVALS_EDIT);
        Idle();
        // Without this, a dialog that never came up would pass unnoticed, as the checks inside fn
        // would not have run.
        EXPECT_TRUE(m_driver.Ran());
    }
    static void ClickItem(CWnd& dialog, UINT nId)
    {
        // The position is read at the moment of the click, since switching between the full and
        // compact layouts can move the controls.
        CRect rect;
        dialog.GetDlgItem(nId)->GetWindowRect(&rect);
        CHeadlessDisplay::ClickAt(rect.CenterPoint());
        Pump();
    }
    static void Type(CWnd& dialog, UINT nId, const CString& text)
    {
        auto* pEdit = static_cast<CEdit*>(dialog.GetDlgItem(nId));
        pEdit->SetFocus();
        // Selecting the whole text makes the typed characters replace it instead of adding to it.
        pEdit->SetSel(0, -1);
        CHeadlessDisplay::TypeText(text);
        Pump();
    }
    CString TimeOf(int nSample) const
    {
        // The session's own formatter supplies the text, so the editor has to turn it back into
        // exactly the same sample, as with 150010.
        CString text;
        m_pPage->m_pSession->FormatSampleTime(text, nSample);
        return text;
    }

    CMorvexPFLDialogs m_dialogs;
    CPFLDialogs* m_pPreviousDialogs = nullptr;
    testsupport::CModalDriver m_driver;
    // This pointer and the three below are borrowed: they hold from OpenRecorded until the
    // document is closed, and the next OpenRecorded sets them again.
    CDocument* m_pDocument = nullptr;
    CPFL_CldFrm* m_pFrame = nullptr;
    CPFL_View_Signals* m_pPage = nullptr;
    CPFL_Bar_Intervals* m_pBar = nullptr;
    CString m_strClosedName;
};

TEST_F(IntervalsEditorEndToEndTest, AfterOKTheSavedFileOpensWithTheNewNamesCommentsAndSamples)
{
    ASSERT_TRUE(OpenRecorded());
    ASSERT_EQ(m_pBar->GetIntervalCount(), 3);
    EditFromBar(1, [&](CDlgPFL_EditIntervals& d) {
        EXPECT_EQ(d.GetLoadedRow(), 0);
        EXPECT_STREQ(d.m_grid.QuickGetText(-1, 0), "0");
        Type(d, IDC_PFL_EI_NAME, "Hill climb");
        Type(d, IDC_PFL_EI_COMMENT, "steady");
        Type(d, IDC_PFL_EI_FROM, TimeOf(42000));
        Type(d, IDC_PFL_EI_TILL, TimeOf(150010));
        // Add also has to keep what was typed for row 0, then loads the new third row under a
        // generated name, which is left as it is.
        ClickItem(d, IDC_PFL_EI_ADD);
        EXPECT_EQ(d.GetLoadedRow(), 2);
        CString name;
        d.GetDlgItem(IDC_PFL_EI_NAME)->GetWindowText(name);
        EXPECT_EQ(name, "Interval3");
        Type(d, IDC_PFL_EI_FROM, TimeOf(500000));
        Type(d, IDC_PFL_EI_TILL, TimeOf(520000));
        Type(d, IDC_PFL_EI_COMMENT, "cool down");
        Shot("intervals_editor_full.png");
        ClickItem(d, IDC_PFL_EI_TOGGLE);
        EXPECT_TRUE(d.IsCompact());
        Shot("intervals_editor_compact.png");
        ClickItem(d, IDC_PFL_EI_TOGGLE_COMPACT);
        EXPECT_FALSE(d.IsCompact());
        ClickItem(d, IDOK);
    });
    // One notification for the whole edit, however many fields and rows changed.
    EXPECT_EQ(std::count(m_heard.codes.begin(), m_heard.codes.end(), UPD_INTERVALS_EDITED), 1);
    EXPECT_EQ(m_pBar->GetIntervalCount(), 4);
    const std::vector<IntervalValues> edited = {
        {"Hill climb", 42000, 150010, "steady"},
        {"Sprint", 300000, 330000, ""},
        {"Interval3", 500000, 520000, "cool down"},
    };
    auto values = ValuesOf(m_pPage->m_pSession);
    // Must stop the test on a mismatch, because begin() + 1 is invalid on an empty list.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(std::vector<IntervalValues>(values.begin() + 1, values.end()), edited);

    // Saved by the page's command, closed, and opened again.
    m_pPage->SendMessage(WM_COMMAND, kSaveCommand);
    Idle();
    CloseNow(m_pDocument);
    ASSERT_TRUE(OpenRecorded(m_strClosedName));
    values = ValuesOf(m_pPage->m_pSession);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(std::get<1>(values[0]), 0);
    EXPECT_EQ(std::vector<IntervalValues>(values.begin() + 1, values.end()), edited);
    EXPECT_EQ(m_pBar->GetIntervalCount(), 4);
}

TEST_F(IntervalsEditorEndToEndTest, AfterCancelTheBarsCopyPutsTheSessionBackExactly)
{
    ASSERT_TRUE(OpenRecorded());
    const auto before = ValuesOf(m_pPage->m_pSession);
    ASSERT_EQ(before.size(), 3u);
    // Queued before the editor opens, since the callback leaves no later chance to answer a
    // question.
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    EditFromBar(2, [&](CDlgPFL_EditIntervals& d) {
        Type(d, IDC_PFL_EI_NAME, "Last sprint");
        Type(d, IDC_PFL_EI_FROM, TimeOf(300200));
        ClickItem(d, IDC_PFL_EI_ADD);
        // Add has moved the editor to the new row, so the selection is cleared and set to Climb's
        // row before Delete is clicked.
        d.m_grid.ClearSelections();
        d.m_grid.GotoRow(0, FALSE, -1);
        d.m_grid.SelectWholeRow(0);
        d.UpdateControls(FALSE, TRUE);
        ClickItem(d, IDC_PFL_EI_DELETE);
        // Two stored, one added and one deleted leave two rows, so a count alone would not show
        // that Cancel had worked.
        EXPECT_EQ(d.m_grid.GetNumberRows(), 2);
        ClickItem(d, IDCANCEL);
    });
    EXPECT_EQ(ValuesOf(m_pPage->m_pSession), before);
    EXPECT_EQ(m_pBar->GetIntervalCount(), 3);
    // Climb was deleted in the editor, so finding it here shows that the bar, too, has the
    // restored intervals.
    EXPECT_EQ(m_pBar->GetIntervalAt(1)->GetName(), "Climb");
    EXPECT_EQ(std::count(m_heard.codes.begin(), m_heard.codes.end(), UPD_SESSION_RELOADED), 1);
    // Nothing of the edit reaches the file.
    m_pPage->SendMessage(WM_COMMAND, kSaveCommand);
    Idle();
    CloseNow(m_pDocument);
    ASSERT_TRUE(OpenRecorded(m_strClosedName));
    EXPECT_EQ(ValuesOf(m_pPage->m_pSession), before);
}

}  // namespace
