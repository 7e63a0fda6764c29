#include "dialogs/setup/CDlgMAI_SetupViewParameters.h"

#include "dialogs/setup/CDlgMAI_Setup.h"

#include <iterator>

namespace {

const SetupSettingRow kSignalsRows[] = {
    {"Zoom", 6, "Setup_Signals_Zoom", false},
    {"Amplitude", 2, "Setup_Signals_Amplitude", false},
    {"Filter", 7, "Setup_Signals_Filter", false},
    {"Time text format", 8, "Setup_Signals_Time", false},
    {"Line width", 3, "Setup_Signals_LineWidth", false},
    {"AxisY left bar", 1, "Setup_Signals_AxisYLeftBar", true},
    {"AxisY right bar", 1, "Setup_Signals_AxisYRightBar", true},
    {"AxisX bar", 1, "Setup_Signals_AxisXBar", true},
    {"Periodes bar", 1, "Setup_Signals_PeriodesBar", true},
    {"Ranges bar", 1, "Setup_Signals_RangesBar", true},
    {"Control bar", 1, "Setup_Signals_PultBar", true},
};

const SetupSettingRow kReportRows[] = {
    {"Control bar", 1, "Setup_Report_PultBar", true},
};

const SetupSettingRow kAMGraphRows[] = {
    {"Zoom", 4, "Setup_AMGraph_Zoom", false},
    {"Amplitude", 2, "Setup_AMGraph_Amplitude", false},
    {"Filter", 5, "Setup_AMGraph_Filter", false},
    {"Line width", 3, "Setup_AMGraph_LineWidth", false},
    {"AxisY left bar", 1, "Setup_AMGraph_AxisYLeftBar", true},
    {"AxisY right bar", 1, "Setup_AMGraph_AxisYRightBar", true},
    {"AxisX bar", 1, "Setup_AMGraph_AxisXBar", true},
    {"Control bar", 1, "Setup_AMGraph_PultBar", true},
};

const SetupSettingRow kAMXYplotRows[] = {
    {"Amplitude", 2, "Setup_AMXYplot_Amplitude", false},
    {"AxisX bar", 1, "Setup_AMXYplot_AxisXBar", true},
    {"AxisY bar", 1, "Setup_AMXYplot_AxisYLeftBar", true},
    {"Control bar", 1, "Setup_AMXYplot_PultBar", true},
};

const SetupSettingRow kAMStatRows[] = {
    {"AxisX bar", 1, "Setup_AMStat_AxisXBar", true},
    {"AxisY bar", 1, "Setup_AMStat_AxisYBar", true},
    {"Ranges bar", 1, "Setup_AMStat_RangesBar", true},
    {"Control bar", 1, "Setup_AMStat_PultBar", true},
};

const SetupSettingRow kPolarRows[] = {
    {"Amplitude scaling", 13, "Setup_Polar_AmplitudeScale", false},
    {"Amplitude", 2, "Setup_Polar_Amplitude", false},
    {"Filter", 14, "Setup_Polar_Filter", false},
    {"Line width", 3, "Setup_Polar_LineWidth", false},
    {"Control bar", 1, "Setup_Polar_PultBar", true},
};

const SetupSettingRow kXYplotRows[] = {
    {"Filter", 7, "Setup_XYplot_Filter", false},
    {"AxisX bar", 1, "Setup_XYplot_AxisXBar", true},
    {"AxisY bar", 1, "Setup_XYplot_AxisYBar", true},
    {"Line width", 3, "Setup_XYplot_LineWidth", false},
    {"Control bar", 1, "Setup_XYplot_PultBar", true},
};

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMAI_SetupViewParameters, CSetupPropertyPage)

CDlgMAI_SetupViewParameters::CDlgMAI_SetupViewParameters(UINT nIDTemplate, LPCTSTR lpszGroupCaption,
                                                         const SetupSettingRow* pRows, int nRows)
    : CSetupPropertyPage(nIDTemplate, lpszGroupCaption, pRows, nRows, CDlgMAI_Setup::SETUP_CHANGED_VIEWS)
{
}

#define MORVEX_IMPLEMENT_SETUP_VIEW_PAGE(class_name, template_id, caption, rows)                          \
    IMPLEMENT_DYNCREATE(class_name, CDlgMAI_SetupViewParameters)                                        \
    class_name::class_name()                                                                            \
        : CDlgMAI_SetupViewParameters(template_id, caption, rows, static_cast<int>(std::size(rows)))     \
    {                                                                                                   \
    }

MORVEX_IMPLEMENT_SETUP_VIEW_PAGE(CDlgMAI_SetupSignalsParameters, IDD_MAI_SETUP_SIGNALS_PARAMETERS,
                                 "Signals view parameters", kSignalsRows)
MORVEX_IMPLEMENT_SETUP_VIEW_PAGE(CDlgMAI_SetupReportParameters, IDD_MAI_SETUP_REPORT_PARAMETERS,
                                 "Report view parameters", kReportRows)
MORVEX_IMPLEMENT_SETUP_VIEW_PAGE(CDlgMAI_SetupAMGraphParameters, IDD_MAI_SETUP_AMGRAPH_PARAMETERS,
                                 "AMGraph view parameters", kAMGraphRows)
MORVEX_IMPLEMENT_SETUP_VIEW_PAGE(CDlgMAI_SetupAMXYplotParameters, IDD_MAI_SETUP_AMXYPLOT_PARAMETERS,
                                 "AMXYplot view parameters", kAMXYplotRows)
MORVEX_IMPLEMENT_SETUP_VIEW_PAGE(CDlgMAI_SetupAMStatParameters, IDD_MAI_SETUP_AMSTAT_PARAMETERS,
                                 "AMStat view parameters", kAMStatRows)
MORVEX_IMPLEMENT_SETUP_VIEW_PAGE(CDlgMAI_SetupPolarParameters, IDD_MAI_SETUP_POLAR_PARAMETERS,
                                 "Polar view parameters", kPolarRows)
MORVEX_IMPLEMENT_SETUP_VIEW_PAGE(CDlgMAI_SetupXYplotParameters, IDD_MAI_SETUP_XYPLOT_PARAMETERS,
                                 "XYplot view parameters", kXYplotRows)

#undef MORVEX_IMPLEMENT_SETUP_VIEW_PAGE
