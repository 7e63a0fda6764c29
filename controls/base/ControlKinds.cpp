#include "controls/base/ControlKinds.h"

#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMCSettings.h"
#include "controls/base/CMorvexControl.h"

namespace {

const ControlKindRow kControlKinds[] = {
    {13101, "CMorvexAnimMenu", "CMCS_AnimMenu"},
    {13102, "CMorvexAnimToolbar", "CMCS_AnimToolbar"},
    {13103, "CMorvexAutohideBar", "CMCS_AutohideBar"},
    {13105, "CMorvexButton", "CMCS_Button"},
    {13107, "CMorvexCheckBox", "CMCS_CheckBox"},
    {13108, "CMorvexClock", "CMCS_Clock"},
    {13109, "CMorvexColorEdit", "CMCS_ColorEdit"},
    {13110, "CMorvexColorPicker", "CMCS_ColorPicker"},
    {13111, "CMorvexComboBox", "CMCS_ComboBox"},
    {13113, "CMorvexDevice", "CMCS_Device"},
    {13114, "CMorvexDigital", "CMCS_Digital"},
    {13115, "CMorvexEdit", "CMCS_Edit"},
    {13116, "CMorvexGauge", "CMCS_Gauge"},
    {13118, "CMorvexGrid", "CMCS_Grid"},
    {13120, "CMorvexMenu", "CMCS_Menu"},
    {13121, "CMorvexPanel", "CMCS_Panel"},
    {13122, "CMorvexPlayer", "CMCS_Player"},
    {13123, "CMorvexPolar", "CMCS_Polar"},
    {13124, "CMorvexProgressBar", "CMCS_ProgressBar"},
    {13128, "CMorvexRichEdit", "CMCS_RichEdit"},
    {13131, "CMorvexSlider", "CMCS_Slider"},
    {13132, "CMorvexSpinner", "CMCS_Spinner"},
    {13133, "CMorvexSplitter", "CMCS_Splitter"},
    {13134, "CMorvexStatic", "CMCS_Static"},
    {13130, "CMorvexScrollbar", "CMCS_Scrollbar"},
    {13137, "CMorvexTooltip", "CMCS_Tooltip"},
    {13140, "CMorvexVuMeter", "CMCS_VuMeter"},
    {13141, "CMorvexColorEditPicker", "CMCS_ColorEditPicker"},
    {13142, "CMorvexComboList", "CMCS_ComboList"},
    // Lists, trees and tab strips.
    {13119, "CMorvexList", "CMCS_List"},
    {13135, "CMorvexTab", "CMCS_Tab"},
    {13139, "CMorvexTree", "CMCS_Tree"},
    // The dashboard grid's pop-ups.
    {13143, "CMorvexGridColorPicker", "CMCS_GridColorPicker"},
    {13144, "CMorvexGCList", "CMCS_GCList"},
    // The session time slider and the radio toolbar.
    {13127, "CMorvexRadioToolbar", "CMCS_RadioToolbar"},
    {13136, "CMorvexTimeSlider", "CMCS_TimeSlider"},
    // The compact calendar and the date edit that drops it down.
    {13106, "CMorvexCalendar", "CMCS_Calendar"},
    {13112, "CMorvexDateEdit", "CMCS_DateEdit"},
    // The dashboard chart.
    {13117, "CMorvexGraph", "CMCS_Graph"},
    // The session calendar and the training calendar.
    {13104, "CMorvexBigCalendar", "CMCS_BigCalendar"},
    {13138, "CMorvexTrainingCalendar", "CMCS_TrainingCalendar"},
    // The race track.
    {13126, "CMorvexRaceTrack", "CMCS_RaceTrack"},
    // The race field.
    {13125, "CMorvexRaceField", "CMCS_RaceField"},
    // The scoreboard.
    {13129, "CMorvexScoreboard", "CMCS_Scoreboard"},
};

// The class of that name when it is built and of the expected base.
const CRuntimeClass* BuiltClass(LPCSTR lpszName, const CRuntimeClass* pBase)
{
    const CRuntimeClass* pClass = CRuntimeClass::FromName(lpszName);
    if (pClass == nullptr || pClass->m_pfnCreateObject == nullptr || !pClass->IsDerivedFrom(pBase))
        return nullptr;
    return pClass;
}

}  // namespace

std::span<const ControlKindRow> GetControlKinds()
{
    return kControlKinds;
}

void RegisterControlKinds(CMOMVX_Controls& controls)
{
    for (const ControlKindRow& row : kControlKinds) {
        const CRuntimeClass* pControl = BuiltClass(row.lpszControlClass, RUNTIME_CLASS(CMorvexControl));
        const CRuntimeClass* pSettings = BuiltClass(row.lpszSettingsClass, RUNTIME_CLASS(CMCSettings));
        if (pControl == nullptr || pSettings == nullptr)
            continue;
        if (controls.GetControlClass(row.nTypeId) == nullptr)
            controls.RegisterControlClass(row.nTypeId, pControl);
        if (controls.GetSettingsClass(row.nTypeId) == nullptr)
            controls.RegisterSettingsClass(row.nTypeId, pSettings);
    }
}
