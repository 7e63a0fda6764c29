// The transfer-finished dialog on the headless display: its rows, the
// buttons they enable and the choice it reports.

#include "dialogs/transfer/CDlgMAI_TransferZentrovaB_Finished.h"

#include "model/CTrainingPeaksRunner.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Finished = testsupport::CScriptedDialog<CDlgMAI_TransferZentrovaB_Finished>;

// An installed upload: what the dialog enables depends on one being
// there, not on what it does.
class CInstalledRunner : public CTrainingPeaksRunner {
public:
    // Does nothing on purpose. The dialog is given an installed runner to find, and no upload is
    // started in this test.
    void Run(int, const std::vector<CString>&, CWnd*) override {}
};

// False for a missing control too, so the checks that expect an enabled button also prove that the
// button exists.
bool IsEnabled(CWnd& dialog, int id)
{
    CWnd* pItem = dialog.GetDlgItem(id);
    return pItem != nullptr && pItem->IsWindowEnabled();
}

class TransferFinishedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        m_app = std::make_unique<CWinApp>("Morvex");
    }
    void TearDown() override
    {
        // The installed runner is shared by the whole process, so it is taken out here whatever a
        // test left behind.
        CTrainingPeaksRunner::Set(nullptr);
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        m_app.reset();
    }
    std::unique_ptr<CWinApp> m_app;
};

TEST_F(TransferFinishedTest, RowsStartSelectedAndTheButtonsFollowTheSelectionAndTheInstalledUpload)
{
    struct Case {
        const char* what;
        std::vector<CString> files;
        bool bRunner;
        bool bOpen, bSend;
    };
    // Open needs a selected row; Send needs a selected row and an installed upload. The empty list
    // has an upload but no row, so both stay disabled; the last case has rows but no upload, so
    // Open alone is available.
    const Case cases[] = {
        {"an empty list", {}, true, false, false},
        {"two files", {"/a/1.pdb", "/a/2.pdb"}, true, true, true},
        {"two files, no upload installed", {"/a/1.pdb", "/a/2.pdb"}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstalledRunner runner;
        // Installed before the dialog is created, so that its first update of the buttons already
        // sees it.
        CTrainingPeaksRunner::Set(c.bRunner ? &runner : nullptr);
        Finished dialog(&c.files, nullptr);
        dialog.script = [&](Finished& d) {
            EXPECT_EQ(d.m_grid.GetNumberRows(), static_cast<long>(c.files.size()));
            // The loop runs over the rows the grid holds, so for the empty list it checks nothing;
            // the row count above covers that case.
            for (long nRow = 0; nRow < d.m_grid.GetNumberRows(); ++nRow)
                EXPECT_TRUE(d.m_grid.IsSelected(0, nRow)) << nRow;
            EXPECT_EQ(IsEnabled(d, IDC_MAI_TF_OPEN), c.bOpen);
            EXPECT_EQ(IsEnabled(d, IDC_MAI_TF_SEND), c.bSend);
            EXPECT_TRUE(IsEnabled(d, IDC_MAI_TF_CLOSE));
            // The selection is changed from code, so the buttons are brought up to date by an
            // explicit call. With no row selected, both have to go off even where an upload is
            // installed.
            d.m_grid.ClearSelection(TRUE);
            d.UpdateControls();
            EXPECT_FALSE(IsEnabled(d, IDC_MAI_TF_OPEN));
            EXPECT_FALSE(IsEnabled(d, IDC_MAI_TF_SEND));
            // Closed by its frame.
            d.PostMessage(WM_COMMAND, IDCANCEL);
        };
        // Closing by cancel must leave the choice at none, so a caller can't mistake a closed
        // window for Open or Send.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.GetChoice(), CDlgMAI_TransferZentrovaB_Finished::ChoiceNone);
        // The runner is a local of this pass, so it has to be taken out before the closing brace
        // destroys it.
        CTrainingPeaksRunner::Set(nullptr);
    }
}

} // namespace
