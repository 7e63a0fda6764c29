#include "db/CDB_MorvexParameters.h"

#include "db/CMPA_CalibrationSet.h"
#include "db/CMPA_CompsSet.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_MorvexParametersInfoSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_ReportCompsSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPA_TransferSet.h"
#include "db/DatabaseFileHelpers.h"
#include "model/CMOMVX_Errors.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"

namespace {

constexpr LPCTSTR kParametersFileName = "MorvexParameters.mvb";
constexpr LPCTSTR kInfoTable = "_MorvexParametersInfo_";

template <class TSet>
CMorvexDB::TableToCheck Table(LPCTSTR lpszTable, int nSourceID, LPCTSTR lpszMessageFormat)
{
    return {lpszTable, nSourceID, lpszMessageFormat,
            [](CDaoDatabase* pDatabase) -> std::unique_ptr<CMorvexRecordSet> { return std::make_unique<TSet>(pDatabase); }};
}

void EmptyErrorList()
{
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->RemoveAll();
}

BOOL ErrorListEmpty()
{
    return g_pMOMVX_Errors == nullptr || g_pMOMVX_Errors->IsEmpty();
}

// Compiled in rather than read from the shipped rows: the check must be
// able to repair a settings table even when the installation lacks files.
const std::vector<DefaultSettingRow> kDefaultSettingRows = {
    {"Activity_Distance", "100"},
    {"Activity_NumberOfRows", "8"},
    {"Activity_StartTimeDelay", "5"},
    {"AnalysisPeriodesMoveAsSelected", "1"},
    {"AnalysisPeriodesShowZonesColors", "0"},
    {"ComputerRace_StartTimeDelay", "5"},
    {"DeviceAutodetection_LastDevice", "6"},
    {"DeviceModelB_ProductId", "0x0033"},
    {"DeviceModelB_VendorId", "0x04d8"},
    {"DisplayNumberOfRows", "1"},
    {"DisplayZonesColors", "0"},
    {"Dlg_AlwaysAutodetect", "1"},
    {"Dlg_EditAnalysisModules_Filter_FreeAM", "1"},
    {"Dlg_EditAnalysisModules_Filter_UsedAM", "1"},
    {"Dlg_EditRangesBar_Filter_FreeAM", "1"},
    {"Dlg_EditRangesBar_Filter_uSEDAM", "1"},
    {"Dlg_EditAAMsZones_InputInPercent", "0"},
    {"Dlg_EditPAMsZones_InputInPercent", "0"},
    {"Dlg_EditRAMsZones_InputInPercent", "0"},
    {"Dlg_ShowDeviceTypeDlg", "1"},
    {"Morvex_CurrentSubdevice", "3"},
    {"Export_Delimiter", "1"},
    {"Export_MakeHeader", "1"},
    {"Export_MakeIndex", "1"},
    {"Export_Rescale", "1"},
    {"Goto_Setting", "Seconds"},
    {"Goto_SettingSeconds", "0"},
    {"Goto_Value", "35"},
    {"GridCompare", "0"},
    {"GridMonitor", "0"},
    {"GridRecall", "0"},
    {"LastList_GAC", "1"},
    {"LastList_RAC", "1"},
    {"LastList_SNG", "1"},
    {"PersonHistory_Filtered", "1"},
    {"PersonHistory_From", "0"},
    {"PersonHistory_Till", "0"},
    {"PersonHistory_Resolution", "0"},
    {"PersonHistory_Interval", "0"},
    {"LockedDevicesListOrder", "0"},
    {"LockedDevicesCount", "0"},
    {"NewInstallation", "1"},
    {"NoToAll", "0"},
    {"Offset_Null_Signals", "20"},
    {"Offset_Symetrical_Signals", "240"},
    {"Race_Distance", "100"},
    {"Race_NumberOfRows", "8"},
    {"Race_StartTimeDelay", "5"},
    {"Report_PFL_PrintColors", "1"},
    {"Report_PFL_PrintWithBreaks", "1"},
    {"Report_RFL_PrintColors", "1"},
    {"Report_RFL_PrintWithBreaks", "1"},
    {"Setup_AMGraph_Amplitude", "1"},
    {"Setup_AMGraph_AxisRange", "1"},
    {"Setup_AMGraph_AxisXBar", "1"},
    {"Setup_AMGraph_AxisYLeftBar", "1"},
    {"Setup_AMGraph_AxisYRightBar", "1"},
    {"Setup_AMGraph_Filter", "1"},
    {"Setup_AMGraph_LineWidth", "0"},
    {"Setup_AMGraph_PultBar", "1"},
    {"Setup_AMGraph_Zoom", "0"},
    {"Setup_AMStat_AxisXBar", "1"},
    {"Setup_AMStat_AxisYBar", "1"},
    {"Setup_AMStat_RangesBar", "1"},
    {"Setup_AMStat_PultBar", "1"},
    {"Setup_AMXYplot_AxisRange", "1"},
    {"Setup_AMXYplot_Zoom", "0"},
    {"Setup_Analysis_Speed", "1"},
    {"Setup_Analysis_OnOff", "1"},
    {"Setup_Analysis_State_Monitor", "1"},
    {"Setup_Analysis_TimeMode_TimeFilter", "1"},
    {"Setup_Analysis_Type", "1"},
    {"Setup_AnalysesBar", "1"},
    {"Setup_CalibDisplayBGColor", "16711680"},
    {"Setup_CalibDisplayColor", "16777152"},
    {"Setup_CalibDisplayRefreshSpeed", "1"},
    {"Setup_Flip_BLJB", "0"},
    {"Setup_Flip_Osc", "0"},
    {"Setup_Flip_SelBoot", "0"},
    {"Setup_Flip_X2", "1"},
    {"Setup_Infobar", "1"},
    {"Setup_IntroDialog", "1"},
    {"Setup_Polar_AmplitudeScale", "1"},
    {"Setup_Polar_Amplitude", "1"},
    {"Setup_Polar_AxisRange", "1"},
    {"Setup_Polar_Filter", "1"},
    {"Setup_Polar_LineWidth", "0"},
    {"Setup_Polar_PultBar", "1"},
    {"Setup_PropertiesBar", "1"},
    {"Setup_Race_BeepOnStart", "1"},
    {"Setup_Race_SemaphoreAfterFinish", "1"},
    {"Setup_Race_StartTimeDelay", "0"},
    {"Setup_Report_PultBar", "1"},
    {"Setup_Show_HiddenAM", "0"},
    {"Setup_Signals_Zoom", "0"},
    {"Setup_Signals_Amplitude", "0"},
    {"Setup_Signals_Filter", "2"},
    {"Setup_Signals_Time", "0"},
    {"Setup_Signals_LineWidth", "0"},
    {"Setup_Signals_AxisYLeftBar", "1"},
    {"Setup_Signals_AxisYRightBar", "1"},
    {"Setup_Signals_AxisXBar", "1"},
    {"Setup_Signals_PeriodesBar", "1"},
    {"Setup_Signals_PultBar", "1"},
    {"Setup_Signals_RangesBar", "1"},
    {"Setup_Statusbar", "1"},
    {"Setup_Toolbar", "1"},
    {"Setup_Tooltips", "1"},
    {"Setup_XYplot_AxisXBar", "1"},
    {"Setup_XYplot_AxisYBar", "1"},
    {"Setup_XYplot_Filter", "1"},
    {"Setup_XYplot_LineWidth", "0"},
    {"Setup_XYplot_PultBar", "1"},
    {"SoftwarePackage", "SOFTWAREPACKAGE_NEWFRAMEWORK"},
    {"TrainingsPeak_Rate", "1"},
    {"TrainingsPeak_SavePassword", "1"},
    {"TrainingsPeak_Username", ""},
    {"TrainingsPeak_Password", ""},
    {"TransferSessionsSource", "2"},
    {"TransferSessionsSource_ShowDialog", "1"},
    {"TransferToSeparateFiles", "0"},
    {"YesToAll", "0"},
    {"WorkingMode", "WORKINGMODE_OFW_SCIENTIFIC"},
};

} // namespace

const std::vector<DefaultSettingRow>& GetDefaultSettingRows()
{
    return kDefaultSettingRows;
}

CDB_MorvexParameters::CDB_MorvexParameters(LPCTSTR lpszFileName)
    : CMorvexDB(lpszFileName, MorvexDatabaseKind::Parameters)
{
}

BOOL CDB_MorvexParameters::Check(int nShowErrors)
{
    EmptyErrorList();
    // The caller reports a file it could not open with a message of its own.
    if (!IsOpen() || !CheckFileAccess(nShowErrors))
        return FALSE;
    CWaitCursor wait;
    if (!FileNameEndsWith(kParametersFileName)) {
        CString text;
        text.LoadString(IDS_NOT_PARAMETERS_DB_FILE);
        CString message;
        message.Format(text.GetString(), GetFileName().GetString());
        AfxGetUiServices().InfoBox(message, nullptr, FALSE);
        return FALSE;
    }
    if (!CheckTables()) {
        if (nShowErrors && !ErrorListEmpty())
            ShowErrorsDialog();
        return FALSE;
    }
    WriteDefaultSettings();
    return FinishCheck(nShowErrors);
}

BOOL CDB_MorvexParameters::CheckTables()
{
    static const std::vector<TableToCheck> tables = {
        Table<CMPA_MorvexParametersInfoSet>(kInfoTable, 8019,
                                            "MorvexParameters.mvb: Error in [_MorvexParametersInfo_] table [%s]"),
        Table<CMPA_CalibrationSet>("CALIBRATION", 8010, "MorvexParameters.mvb: Error in [CALIBRATION] table [%s]"),
        Table<CMPA_CompsSet>("COMPONENTS", 8012, "MorvexParameters.mvb: Error in [COMPONENTS] table [%s]"),
        Table<CMPA_CompsToDeviceSet>("COMPONENTSTODEVICE", 8013,
                                     "MorvexParameters.mvb: Error in [COMPONENTSTODEVICE] table [%s]"),
        Table<CMPA_DevicesSet>("DEVICES", 8018, "MorvexParameters.mvb: Error in [DEVICES] table [%s]"),
        Table<CMPA_ParametersSet>("PARAMETERS", 8030, "MorvexParameters.mvb: Error in [PARAMETERS] table [%s]"),
        Table<CMPA_PAMsSet>("PAMS", 8027, "MorvexParameters.mvb: Error in [PAMS] table [%s]"),
        Table<CMPA_PAMsToDeviceSet>("PAMSTODEVICE", 8029, "MorvexParameters.mvb: Error in [PAMSTODEVICE] table [%s]"),
        Table<CMPA_ReportCompsSet>("REPORTCOMPONENTS", 8033,
                                   "MorvexParameters.mvb: Error in [REPORTCOMPONENTS] table [%s]"),
        Table<CMPA_ReportCompsToDeviceSet>("REPORTCOMPONENTSTODEVICE", 8034,
                                           "MorvexParameters.mvb: Error in [REPORTCOMPONENTSTODEVICE] table [%s]"),
        Table<CMPA_SubDevicesSet>("SUBDEVICES", 8040, "MorvexParameters.mvb: Error in [SUBDEVICES] table [%s]"),
        Table<CMPA_TransferSet>("TRANSFER", 8045, "MorvexParameters.mvb: Error in [TRANSFER] table [%s]"),
        Table<CMPA_ZonesFamiliesSet>("ZONESFAMILIES", 8050, "MorvexParameters.mvb: Error in [ZONESFAMILIES] table [%s]"),
    };
    return CheckTableList(tables, "Not valid MorvexParameters database!");
}

BOOL CDB_MorvexParameters::CheckVersion(int nShowErrors)
{
    EmptyErrorList();
    if (!IsOpen())
        return FALSE;
    CString value;
    if (ReadVersionRow<CMPA_MorvexParametersInfoSet>(kInfoTable, value) != 1) {
        CString text;
        text.LoadString(IDS_PARAMETERS_DB_VERSION_INFO_INVALID);
        AfxGetUiServices().InfoBox(text, nullptr, FALSE);
        return FALSE;
    }
    const BOOL bResult = CompareVersion(GetFileName(), ParseVersionNumber(value),
                                        GetRequiredDatabaseVersion(DatabaseKindParameters, DatabaseVersionHighest),
                                        GetRequiredDatabaseVersion(DatabaseKindParameters, DatabaseVersionLowest));
    if (nShowErrors && !ErrorListEmpty()) {
        ShowErrorsDialog();
        return FALSE;
    }
    return bResult;
}

BOOL CDB_MorvexParameters::WriteDefaultSettings()
{
    if (!IsOpen())
        return FALSE;
    CMPA_ParametersSet set(GetDatabase());
    set.SetDefaultDBName(GetFileName());
    // One read of the table finds the rows there already; only the others
    // are looked up and added. A row whose lookup or write fails has had
    // its error shown; the others are still worth adding.
    const std::set<std::string> present = set.GetParameterNames();
    for (const DefaultSettingRow& row : kDefaultSettingRows) {
        if (present.count(row.lpszName) == 0)
            set.AddParameterIfMissing(row.lpszName, TRUE, row.lpszValue);
    }
    if (set.IsOpen())
        set.Close();
    return TRUE;
}
