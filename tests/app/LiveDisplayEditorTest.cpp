// "Edit display..." and "Edit analysis modules zones..." on the live
// signals page of the real monitor frame run their editors before the
// analysis is bound again.

#include "app/CShellDialogs.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/views/RecordingPFLDialogs.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRova.h"

#include <algorithm>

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

// The main frame's zones editor, answering OK.
class CZonesEditorRuns : public CTestShellDialogs {
public:
    BOOL RunEditZones(int, CWnd*) override
    {
        ++runs;
        return TRUE;
    }
    int runs = 0;
};

TEST_F(PersonFileFrameTest, EditZonesOnTheLivePageRunsTheMainFramesZonesEditor)
{
    missing = {"CPFL_View_Signals_Monitor_ZentRova"};
    CPFL_CldFrm* pFrame = Open(MonitorTemplate(), "live_zones.pdb");
    ASSERT_NE(pFrame, nullptr);
    auto* pPage = dynamic_cast<CPFL_View_Signals_Monitor_ZentRova*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    CZonesEditorRuns editor;
    CShellDialogs* pPrevious = CShellDialogs::Get();
    CShellDialogs::Set(&editor);
    m_heard.Clear();
    pPage->SendMessage(WM_COMMAND, ID_MONITOR_EDIT_ZONES, 0);
    Pump();
    CShellDialogs::Set(pPrevious);
    EXPECT_EQ(editor.runs, 1);
    const auto heard = [&](int nCode) { return std::count(m_heard.codes.begin(), m_heard.codes.end(), nCode); };
    EXPECT_EQ(heard(UPD_ZONES_EDITED), 1);
    EXPECT_EQ(heard(UPD_AMSTAT_CHANGED), 1);
}

}  // namespace
