#include "tests/app/PersonFileFrameFixture.h"

// Run-time type only: CTestPage has no default constructor, so dynamic creation is left to the
// concrete pages.
IMPLEMENT_DYNAMIC(CTestPage, CPFL_View)
#define TEST_PAGE(Name, Kind, Type, Colour) IMPLEMENT_DYNCREATE(Name, CTestPage)
#include "tests/app/PersonFileTestPages.inc"
#undef TEST_PAGE

IMPLEMENT_DYNAMIC(CTestBar, CPFL_Bar)
#define TEST_BAR(Name, Bit, Horizontal) IMPLEMENT_DYNCREATE(Name, CTestBar)
#include "tests/app/PersonFileTestBars.inc"
#undef TEST_BAR

const std::map<std::string, CRuntimeClass*>& PersonFileStandIns()
{
    // Filled at the first call. Recall and monitor names may lead to one class, as both info bars
    // do.
    static const std::map<std::string, CRuntimeClass*> classes = {
        {"CPFL_View_Signals_Recall", RUNTIME_CLASS(CRecallSignalsPage)},
        {"CPFL_View_Report_Recall", RUNTIME_CLASS(CRecallReportPage)},
        {"CPFL_View_AMStat_Recall", RUNTIME_CLASS(CRecallStatPage)},
        {"CPFL_View_AMGraph_Recall", RUNTIME_CLASS(CRecallGraphPage)},
        {"CPFL_View_AMXYplot_Recall", RUNTIME_CLASS(CRecallAMXYPage)},
        {"CPFL_View_Polar_Recall_ZentRova", RUNTIME_CLASS(CRecallPolarPage)},
        {"CPFL_View_XYplot_Recall", RUNTIME_CLASS(CRecallXYPage)},
        {"CPFL_View_Signals_Monitor_ZentRova", RUNTIME_CLASS(CMonitorSignalsPage)},
        {"CPFL_View_AMGraph_Monitor_ZentRova", RUNTIME_CLASS(CMonitorGraphPage)},
        {"CPFL_View_AMXYplot_Monitor_ZentRova", RUNTIME_CLASS(CMonitorAMXYPage)},
        {"CPFL_View_Polar_Monitor_ZentRova", RUNTIME_CLASS(CMonitorPolarPage)},
        {"CPFL_View_XYplot_Monitor_ZentRova", RUNTIME_CLASS(CMonitorXYPage)},
        {"CPFL_Bar_Info_Recall", RUNTIME_CLASS(CTestInfoBar)},
        {"CPFL_Bar_Info_Monitor", RUNTIME_CLASS(CTestInfoBar)},
        {"CPFL_Bar_Sessions_Recall", RUNTIME_CLASS(CTestSessionsBar)},
        {"CPFL_Bar_Display_Monitor", RUNTIME_CLASS(CTestDisplayBar)},
        {"CPFL_Bar_Computer_Race_Monitor", RUNTIME_CLASS(CTestRaceBar)},
        {"CPFL_Bar_Signals_AxisX_Recall", RUNTIME_CLASS(CTestAxisXBar)},
        {"CPFL_Bar_Signals_AxisX_Monitor", RUNTIME_CLASS(CTestAxisXBar)},
        {"CPFL_Bar_Signals_Pult_Recall", RUNTIME_CLASS(CTestPultBar)},
        {"CPFL_Bar_Signals_Ranges_Recall", RUNTIME_CLASS(CTestRangesBar)},
    };
    return classes;
}
