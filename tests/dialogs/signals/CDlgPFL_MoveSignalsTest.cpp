// The move-signals dialog over the first session of a recorded personal
// file: the listed signals, typed and refused offsets, "Reset all", and
// "Apply Y-coord to signals" with the shifted samples saved and read back.

#include "dialogs/signals/CDlgPFL_MoveSignals.h"
#include "model/CMOID.h"
#include "platform/afx/grid/CUGCell.h"
#include "session/CMOPFL_Signals.h"
#include "tests/dialogs/signals/SignalViewToolsFixture.h"

namespace recallbars {
namespace {

// These tests drive the real move-signals dialog over the first session of the recorded file and
// compare three places: the dialog's grid and edits, the session's containers, and the file. Run
// arms a driver with a script, opens the dialog modally and returns its samples-changed flag; the
// script acts by rows and keys and has to close the dialog. Offsets belong to the containers and
// leave the file unmodified. Only the apply button turns a Y offset into changed samples, which
// the second test follows through a save and a fresh opening.
class MoveSignalsTest : public SignalViewToolsTest {
protected:
    // The signal is found through the container's m_strCDType, searched from the file object. The
    // result is null when no descendant has that id or the object found is not a signal, so
    // callers test it before use.
    CMOPFL_Signal* SignalOf(const CMOPFL_SignalContainer& container) const
    {
        const CMOID_PFL_Signal id(container.m_strCDType);
        return dynamic_cast<CMOPFL_Signal*>(file_->FindDescendant(&id));
    }
    // Keeps the session's child order, which the first test also expects of the grid rows.
    // Children of other types are skipped.
    std::vector<CMOPFL_SignalContainer*> Containers() const
    {
        std::vector<CMOPFL_SignalContainer*> containers;
        for (int i = 0; i < Session(0)->GetChildCount(); ++i)
            if (auto* p = dynamic_cast<CMOPFL_SignalContainer*>(Session(0)->ChildAt(i)))
                containers.push_back(p);
        return containers;
    }
    // Selecting a row from code is followed by an explicit UpdateControls, so the edits belong to
    // the new row before anything is typed.
    static void GoToRow(CDlgPFL_MoveSignals& dialog, int nRow)
    {
        dialog.m_grid.ClearSelections();
        dialog.m_grid.GotoRow(nRow, FALSE, -1);
        dialog.m_grid.SelectWholeRow(nRow);
        dialog.UpdateControls();
        Pump();
    }
    static CMOPFL_SignalContainer* RowContainer(CDlgPFL_MoveSignals& dialog, int nRow)
    {
        // The cast is unchecked and relies on the dialog keeping the container itself as the row's
        // data.
        return static_cast<CMOPFL_SignalContainer*>(dialog.m_grid.GetRowData(nRow));
    }
    BOOL Run(std::function<void(CDlgPFL_MoveSignals&)> fn)
    {
        // DoModal blocks until the dialog ends, so the script has to be armed first. A script that
        // leaves the dialog open would keep this call from returning.
        Drive<CDlgPFL_MoveSignals>(" MOVE SIGNALS", std::move(fn));
        CDlgPFL_MoveSignals dialog(WNDTYPE_PFL_RECALL, file_, m_view);
        dialog.DoModal();
        return dialog.GetSamplesChanged();
    }
};

TEST_F(MoveSignalsTest, OnlyDrawnSignalsAreListedInTheirColoursAndTypedOffsetsMoveThem)
{
    std::vector<CMOPFL_SignalContainer*> containers = Containers();
    ASSERT_GE(containers.size(), 3u);
    // One component not marked for visualisation.
    CMOPFL_Signal* pHidden = SignalOf(*containers[1]);
    // The test writes through this pointer next, so a missing signal has to stop it here.
    ASSERT_NE(pHidden, nullptr);
    pHidden->m_nVisualization = 0;
    std::vector<CMOPFL_SignalContainer*> listed;
    for (CMOPFL_SignalContainer* p : containers)
        if (SignalOf(*p) != nullptr && SignalOf(*p)->GetVisualization() != 0)
            listed.push_back(p);

    const BOOL bChanged = Run([&](CDlgPFL_MoveSignals& dialog) {
        // ASSERT in this lambda leaves only the lambda, not the test body.
        ASSERT_EQ(dialog.m_grid.GetNumberRows(), static_cast<long>(listed.size()));
        for (long r = 0; r < dialog.m_grid.GetNumberRows(); ++r) {
            EXPECT_EQ(RowContainer(dialog, static_cast<int>(r)), listed[static_cast<std::size_t>(r)]);
            EXPECT_NE(RowContainer(dialog, static_cast<int>(r)), containers[1]);
            CUGCell cell;
            dialog.m_grid.GetCell(CDlgPFL_MoveSignals::ColName, r, &cell);
            EXPECT_EQ(cell.GetTextColor(),
                      SignalOf(*listed[static_cast<std::size_t>(r)])->GetColorInWindow(WNDTYPE_PFL_RECALL, 0));
            // Column -1 is the row heading, and it counts from 1 while the row index counts from
            // 0.
            EXPECT_EQ(std::string(dialog.m_grid.QuickGetText(-1, r)), std::to_string(r + 1));
        }
        EXPECT_FALSE(Enabled(dialog, IDC_PFL_MS_X)) << "no row selected";

        GoToRow(dialog, 0);
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_MS_X)), "0");
        // Only growth is checked, because typing "1.7" sends several keys and may repaint more
        // than once.
        const int nRepaints = m_view.repaints;
        Type(dialog, IDC_PFL_MS_X, "1.7");
        EXPECT_EQ(listed[0]->m_nOffsetX, 1) << "the whole part";
        EXPECT_EQ(std::string(dialog.m_grid.QuickGetText(CDlgPFL_MoveSignals::ColOffsetX, 0)), "1.7");
        EXPECT_GT(m_view.repaints, nRepaints);

        // A bad Y text locks everything but the Y edit.
        Type(dialog, IDC_PFL_MS_Y, "x4");
        EXPECT_FALSE(dialog.m_grid.IsWindowEnabled());
        EXPECT_FALSE(Enabled(dialog, IDC_PFL_MS_X));
        EXPECT_FALSE(Enabled(dialog, IDC_PFL_MS_APPLY_Y));
        EXPECT_TRUE(Enabled(dialog, IDC_PFL_MS_Y));
        EXPECT_EQ(listed[0]->m_nOffsetY, 0);
        Type(dialog, IDC_PFL_MS_Y, "-5");
        EXPECT_TRUE(dialog.m_grid.IsWindowEnabled());
        EXPECT_TRUE(Enabled(dialog, IDC_PFL_MS_X));
        EXPECT_EQ(listed[0]->m_nOffsetY, -5);

        // "Reset all" zeroes every container of the session.
        containers[1]->m_nOffsetX = 7;
        // Container 1 has no row in the grid, yet it was given an X offset of 7. Its return to 0
        // shows that the button works on the session, not just on the listed rows.
        Click(dialog, IDC_PFL_MS_RESET_ALL);
        for (CMOPFL_SignalContainer* p : containers) {
            EXPECT_EQ(p->m_nOffsetX, 0);
            EXPECT_EQ(p->m_nOffsetY, 0);
        }
        EXPECT_EQ(std::string(dialog.m_grid.QuickGetText(CDlgPFL_MoveSignals::ColOffsetX, 0)), "0");
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_MS_X)), "");
        Click(dialog, IDOK);
    });
    EXPECT_FALSE(bChanged) << "display offsets only";
    EXPECT_FALSE(file_->IsModified(TRUE));
}

TEST_F(MoveSignalsTest, ApplyingYAddsItToTheSamplesOfThatContainerOnlyAndTheSaveKeepsThem)
{
    std::vector<CMOPFL_SignalContainer*> containers;
    for (CMOPFL_SignalContainer* p : Containers())
        if (SignalOf(*p) != nullptr && SignalOf(*p)->GetVisualization() != 0)
            containers.push_back(p);
    // Each of the first three drawn signals has a part: row 0 is shifted by -5, row 1 keeps offset
    // 0, and row 2 gets an offset that cannot be applied. The filter above is what makes these
    // indexes match the grid rows.
    ASSERT_GE(containers.size(), 3u);
    const CString strShifted = containers[0]->GetName();
    const CString strTooFar = containers[2]->GetName();
    // This is a reference, so it shows the samples as they are after the dialog, while the vector
    // below keeps a copy from before it.
    const CArray<short, short>& shifted = containers[0]->m_Samples;
    std::vector<short> before(shifted.GetData(), shifted.GetData() + shifted.GetSize());
    std::vector<short> otherBefore(containers[1]->m_Samples.GetData(),
                                   containers[1]->m_Samples.GetData() + containers[1]->m_Samples.GetSize());

    // The answer has to be queued before the dialog runs, since the question comes up inside the
    // modal loop.
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    const BOOL bChanged = Run([&](CDlgPFL_MoveSignals& dialog) {
        GoToRow(dialog, 0);
        Type(dialog, IDC_PFL_MS_Y, "-5");
        // Past the 16-bit range: that signal is refused.
        GoToRow(dialog, 2);
        // The offset field itself holds 40000, but a sample is a short: any sample above -7233
        // would end beyond 32767.
        Type(dialog, IDC_PFL_MS_Y, "40000");
        Click(dialog, IDC_PFL_MS_APPLY_Y);
        // An applied offset goes back to 0, because it is now part of the samples and would
        // otherwise count twice. The refused row keeps its 40000.
        EXPECT_EQ(std::string(dialog.m_grid.QuickGetText(CDlgPFL_MoveSignals::ColOffsetY, 0)), "0");
        EXPECT_EQ(std::string(dialog.m_grid.QuickGetText(CDlgPFL_MoveSignals::ColOffsetY, 2)), "40000");
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_MS_Y)), "");
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(bChanged) << "the view refreshes its analysis";
    const auto questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(std::string(questions[0].text),
              "Are You sure that You want to apply Y-coordinate changes to signal(s)?");
    // Other progress texts may be recorded as well, so one match anywhere among them is enough.
    bool bNamed = false;
    for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::ProgressSetText))
        bNamed = bNamed || call.text == "Applying Y-coord changes to signal: " + strShifted;
    EXPECT_TRUE(bNamed);
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find(strTooFar), -1) << boxes[0].text.GetString();

    // The size is compared first, as the loop indexes the array by the old length. The expected
    // value is computed as int, for example 100 - 5 = 95, so it cannot wrap.
    ASSERT_EQ(shifted.GetSize(), static_cast<INT_PTR>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(shifted[static_cast<INT_PTR>(i)], before[i] - 5) << i;
    EXPECT_EQ(containers[0]->m_nOffsetY, 0);
    EXPECT_TRUE(containers[0]->IsModified(FALSE));
    EXPECT_FALSE(containers[1]->IsModified(FALSE)) << "offset 0: passed over";
    EXPECT_FALSE(containers[2]->IsModified(FALSE)) << "refused: left as it was";
    EXPECT_EQ(containers[2]->m_nOffsetY, 40000);
    EXPECT_EQ(std::vector<short>(containers[1]->m_Samples.GetData(),
                                 containers[1]->m_Samples.GetData() + containers[1]->m_Samples.GetSize()),
              otherBefore);

    // Saved and opened again, the file holds the shifted samples.
    const CString strKey = containers[0]->m_strCDType;
    // The key was copied as a string beforehand, because the container it came from is not used
    // after the file is closed.
    ASSERT_NE(file_->Save(), 0);
    // The view and the fixture drop their pointers before recall_ is reset, so neither keeps one
    // to a released object. From here on the test uses only its own copies: strKey and before.
    m_view.file = nullptr;
    m_view.session = nullptr;
    file_ = nullptr;
    recall_.reset();
    // A new collection is used so that the samples come from the stored file, not from objects
    // still in memory.
    auto reopened = std::make_unique<CMOPFL_RecallFiles>();
    CMOPFL_Recall* pAgain = PFLDatabases::OpenStoredFile(*reopened, path_);
    ASSERT_NE(pAgain, nullptr);
    std::vector<CMOPFL_Session*> sessions = SessionsOf(pAgain);
    ASSERT_FALSE(sessions.empty());
    const CMOPFL_SignalContainer* pStored = nullptr;
    for (int i = 0; i < sessions[0]->GetChildCount(); ++i)
        if (auto* p = dynamic_cast<CMOPFL_SignalContainer*>(sessions[0]->ChildAt(i)))
            if (p->m_strCDType == strKey)
                pStored = p;
    ASSERT_NE(pStored, nullptr);
    ASSERT_EQ(pStored->m_Samples.GetSize(), static_cast<INT_PTR>(before.size()));
    // Every 97th sample is enough here: the length has been checked, and the full comparison was
    // already made in memory.
    for (std::size_t i = 0; i < before.size(); i += 97)
        ASSERT_EQ(pStored->m_Samples[static_cast<INT_PTR>(i)], before[i] - 5) << i;
}

}  // namespace
}  // namespace recallbars
