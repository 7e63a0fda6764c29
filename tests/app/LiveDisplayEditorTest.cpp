// "Edit display..." on the live signals page of the real monitor frame runs
// the display editor on the page's file before the analysis is bound again.

#include "tests/app/PersonFileFrameFixture.h"
#include "tests/views/RecordingPFLDialogs.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRova.h"

namespace {

TEST_F(PersonFileFrameTest, EditDisplayOnTheLivePageOpensTheDisplayEditorOnItsFile)
{
    missing = {"CPFL_View_Signals_Monitor_ZentRova"};
    CRecordingPFLDialogs dialogs;
    CPFL_CldFrm* pFrame = Open(MonitorTemplate(), "live_display.pdb");
    ASSERT_NE(pFrame, nullptr);
    auto* pPage = dynamic_cast<CPFL_View_Signals_Monitor_ZentRova*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    pPage->SendMessage(WM_COMMAND, ID_MONITOR_EDIT_DISPLAY, 0);
    Pump();
    ASSERT_EQ(dialogs.Count("EditDisplay"), 1);
    EXPECT_EQ(dialogs.Last("EditDisplay")->objects[0], pPage->m_pFileObject);
}

}  // namespace
