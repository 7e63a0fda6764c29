#include "tools/controlgallery/host/GalleryKinds.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/base/ControlKinds.h"
#include "controls/bigcalendar/CMCS_BigCalendar.h"
#include "controls/bigcalendar/CMCS_TrainingCalendar.h"
#include "controls/bigcalendar/CMorvexBigCalendar.h"
#include "controls/bigcalendar/CMorvexTrainingCalendar.h"
#include "controls/button/CMCS_Button.h"
#include "controls/calendar/CMCS_Calendar.h"
#include "controls/calendar/CMorvexCalendar.h"
#include "controls/button/CMorvexButton.h"
#include "controls/chart/CMCS_Graph.h"
#include "controls/chart/CMorvexGraph.h"
#include "controls/checkbox/CMCS_CheckBox.h"
#include "controls/checkbox/CMorvexCheckBox.h"
#include "controls/clock/CMCS_Clock.h"
#include "controls/clock/CMorvexClock.h"
#include "controls/coloredit/CMCS_ColorEdit.h"
#include "controls/coloredit/CMorvexColorEdit.h"
#include "controls/dateedit/CMCS_DateEdit.h"
#include "controls/dateedit/CMorvexDateEdit.h"
#include "controls/device/CMCS_Device.h"
#include "controls/colorpicker/CMCS_ColorPicker.h"
#include "controls/colorpicker/CMorvexColorPicker.h"
#include "controls/combo/CMCS_ComboBox.h"
#include "controls/combo/CMorvexComboBox.h"
#include "config/dashboards/CMCS_Grid.h"
#include "controls/dashgrid/CMCS_GCList.h"
#include "controls/dashgrid/CMCS_GridColorPicker.h"
#include "controls/dashgrid/CMorvexGCList.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "controls/dashgrid/CMorvexGridColorPicker.h"
#include "controls/digital/CMCS_Digital.h"
#include "controls/digital/CMorvexDigital.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/edit/CMCS_Edit.h"
#include "controls/edit/CMorvexEdit.h"
#include "controls/gauge/CMCS_Gauge.h"
#include "controls/gauge/CMorvexGauge.h"
#include "controls/animmenu/CMCS_AnimMenu.h"
#include "controls/animmenu/CMorvexAnimMenu.h"
#include "controls/animtoolbar/CMCS_AnimToolbar.h"
#include "controls/animtoolbar/CMorvexAnimToolbar.h"
#include "controls/autohidebar/CMCS_AutohideBar.h"
#include "controls/autohidebar/CMorvexAutohideBar.h"
#include "controls/list/CMCS_List.h"
#include "controls/list/CMorvexList.h"
#include "controls/menu/CMCS_Menu.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/panel/CMCS_Panel.h"
#include "controls/panel/CMorvexPanel.h"
#include "controls/placeholders/CMCS_Placeholder.h"
#include "controls/placeholders/CMorvexPlaceholder.h"
#include "controls/polar/CMCS_Polar.h"
#include "controls/polar/CMorvexPolar.h"
#include "controls/race/CMCS_RaceField.h"
#include "controls/race/CMCS_RaceTrack.h"
#include "controls/race/CMCS_Scoreboard.h"
#include "controls/race/CMorvexScoreboard.h"
#include "controls/race/CMorvexRaceField.h"
#include "controls/race/CMorvexRaceTrack.h"
#include "controls/progress/CMCS_ProgressBar.h"
#include "controls/progress/CMorvexProgressBar.h"
#include "controls/richedit/CMCS_RichEdit.h"
#include "controls/richedit/CMorvexRichEdit.h"
#include "controls/scrollbar/CMCS_Scrollbar.h"
#include "controls/radiotoolbar/CMCS_RadioToolbar.h"
#include "controls/radiotoolbar/CMorvexRadioToolbar.h"
#include "controls/splitter/CMCS_Splitter.h"
#include "controls/splitter/CMorvexSplitter.h"
#include "controls/static/CMCS_Static.h"
#include "controls/static/CMorvexStatic.h"
#include "controls/tabs/CMCS_Tab.h"
#include "controls/tabs/CMorvexTab.h"
#include "controls/timeslider/CMCS_TimeSlider.h"
#include "controls/timeslider/CMorvexTimeSlider.h"
#include "controls/tree/CMCS_Tree.h"
#include "controls/tree/CMorvexTree.h"
#include "controls/tooltip/CMCS_Tooltip.h"
#include "controls/tooltip/CMorvexTooltip.h"
#include "model/CMORuntimeClasses.h"
#include "res/resource.h"
#include "session/CMOPerson.h"
#include "tools/controlgallery/host/CGalleryDevice.h"
#include "tools/controlgallery/host/CGalleryGauge.h"
#include "tools/controlgallery/host/CGalleryHorizontalScrollbar.h"
#include "tools/controlgallery/host/CGalleryMenuHost.h"
#include "tools/controlgallery/host/GalleryAnimControls.h"
#include "tools/controlgallery/host/CMorvexTestKind.h"
#include "tools/controlgallery/host/GalleryCalendars.h"
#include "tools/controlgallery/host/GalleryIndicators.h"
#include "tools/controlgallery/host/GalleryLists.h"
#include "tools/controlgallery/host/GalleryTimeSlider.h"
#include "tools/controlgallery/host/GalleryTooltips.h"
#include "tools/controlgallery/host/GalleryRaceTrack.h"

#include <strings.h>

#include <cmath>

namespace {

// The parts of a bar of the style's design size (16 x 200, margin 1): the
// arrows 14 long at either end, the thumb of range 0..100 and page 5 at
// the top of the track, dragged to the middle.
const GalleryPointerLook kVerticalBarLooks[] = {
    {"backhot", 0.5f, 0.04f},
    {"backpressed", 0.5f, 0.04f, true},
    {"forwardhot", 0.5f, 0.96f},
    {"forwardpressed", 0.5f, 0.96f, true},
    {"thumbhot", 0.5f, 0.11f},
    {"thumbdrag", 0.5f, 0.11f, true, 0.5f, 0.5f},
};
const GalleryPointerLook kHorizontalBarLooks[] = {
    {"backhot", 0.04f, 0.5f},
    {"backpressed", 0.04f, 0.5f, true},
    {"forwardhot", 0.96f, 0.5f},
    {"forwardpressed", 0.96f, 0.5f, true},
    {"thumbhot", 0.11f, 0.5f},
    {"thumbdrag", 0.11f, 0.5f, true, 0.5f, 0.5f},
};

// The colour edit of the style's design size (120 x 24) with the pointer
// over it, then pressed there (the pop-up opens below it), then moved on
// with the button held onto the swatch of row 1, column 2 of the pop-up.
const GalleryPointerLook kColorEditLooks[] = {
    {"hot", 0.5f, 0.5f},
    {"open", 0.5f, 0.5f, true},
    {"openhover", 0.5f, 0.5f, true, 0.54f, 2.8f},
};

// The compact calendar (220 x 180) with the pointer on the title, on the
// month-forward arrow, pressed on a day of the second week.
const GalleryPointerLook kCalendarLooks[] = {
    {"titlehot", 0.5f, 0.1f},
    {"arrowhot", 0.84f, 0.1f},
    {"daypressed", 0.5f, 0.42f, true},
};

// The session and training calendars (1000 x 600, 1200 x 600) with the
// pointer resting on the side panel's strip (the panel shows over the
// months), and on a day of the first card.
const GalleryPointerLook kBigCalendarLooks[] = {
    {"panel", 0.008f, 0.5f},
    {"dayhot", 0.2f, 0.35f},
};

const GalleryPointerLook kDateEditLooks[] = {
    {"hot", 0.5f, 0.5f},
    {"open", 0.5f, 0.5f, true},
};

// The combo box of the style's design size (160 x 24) with the design
// preview's 36 items: pressed (the list opens below it, cut by the host's
// bottom: the vertical bar shows), then moved on with the button held onto
// the list's fourth item.
const GalleryPointerLook kComboBoxLooks[] = {
    {"open", 0.5f, 0.5f, true, -1.0f, -1.0f, true},
    {"openhover", 0.5f, 0.5f, true, 0.3f, 3.4f, true},
};

// Parameters whose names are wider than the host leaves the list: the
// list, opened by a click, is cut at the host's right and bottom edges
// and shows both bars.
std::unique_ptr<CObject> ComboBothBars(CMorvexControl& control)
{
    auto* pCombo = dynamic_cast<CMorvexComboBox*>(&control);
    if (pCombo == nullptr)
        return nullptr;
    const char* const kNames[] = {
        "Average power over the whole session",    "Maximum force of the left leg",
        "Angle to the force peak of the right leg", "Left and right balance of the last stroke",
        "Time to the force peak, both legs",       "Heart rate in the current zone",
        "Cadence averaged over ten strokes",        "Energy per stroke in calories",
        "Distance since the last lap",             "Pace for one thousand metres",
        "Work per stroke in joules",               "Efficiency of the whole stroke",
    };
    int nValue = 0;
    for (const char* pszName : kNames)
        pCombo->AddItem(pszName, nullptr, nValue++);
    const CComboBoxLayoutParams& layout = pCombo->GetLayoutParams();
    const POINT centre{layout.m_nDrawWidth / 2, layout.m_nDrawHeight / 2};
    pCombo->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    return nullptr;
}

const GalleryScene kComboBoxScenes[] = {
    {"bothbars", 1, FALSE, ComboBothBars},
};

// The dashboard grid's pop-ups on their own, in the grid's style at the
// sizes a grid of its design size gives them. The list's sample content
// in a list narrower and lower than its items shows both bars; the
// picker shows the swatch of its cell's colour selected and another hot.
const GalleryPointerLook kGridListLooks[] = {
    {"hot", 0.3f, 0.3f, false, -1.0f, -1.0f, true},
};

std::unique_ptr<CObject> GridPickerSelected(CMorvexControl& control)
{
    if (auto* pPicker = dynamic_cast<CMorvexGridColorPicker*>(&control))
        pPicker->SelectColor(CMorvexColorPicker::kPickerPalette[2 * 8 + 2]);
    return nullptr;
}

const GalleryScene kGridPickerScenes[] = {
    {"selected_x1", 1, FALSE, GridPickerSelected},
    {"selected_x2", 2, FALSE, GridPickerSelected},
};

// The dashboard grid's unbound sample, its combo list and colour picker
// opened by a press on their cells.
const GalleryScene kGridScenes[] = {
    {"sample_x1", 1, TRUE, nullptr},
};
const GalleryPointerLook kGridLooks[] = {
    {"combo", 0.25f, 0.16f, true, -1.0f, -1.0f, true},
    {"hover", 0.55f, 0.45f, false, -1.0f, -1.0f, true},
};

const GalleryPointerLook kGridPickerLooks[] = {
    {"hot", 0.69f, 0.5f},
    {"pressed", 0.31f, 0.7f, true},
};

// The sample text with a part of it dragged over: the selection, and the
// caret at the pointer.
const GalleryPointerLook kEditLooks[] = {
    {"selecting", 0.25f, 0.5f, true, 0.55f, 0.5f, true},
};

// What a polar plot's picture keeps: the rider whose curves it shows and
// the zone list of its rings.
class CPolarScene : public CObject {
public:
    std::unique_ptr<CMOPerson> pPerson = std::make_unique<CMOPerson>();
    std::unique_ptr<CMOMVX_Zones> pZones;
};

// One pedal revolution of a rider: in each half a broad push that peaks a
// little past the horizontal crank, the second leg somewhat weaker.
void RideStroke(CMOPerson& person, int nPeak)
{
    constexpr int nHalf = CMOPerson::ForceCurveSize / 2;
    constexpr double kPi = 3.14159265358979;
    for (int i = 0; i < CMOPerson::ForceCurveSize; ++i) {
        const double t = std::pow(static_cast<double>(i % nHalf) / nHalf, 0.85);
        const double leg = i < nHalf ? 1.0 : 0.88;
        person.m_forceCurve[static_cast<size_t>(i)] =
            static_cast<int>(nPeak * leg * (0.12 + 0.88 * std::pow(std::sin(kPi * t), 1.5)));
    }
    person.m_nCurvePointCount = CMOPerson::ForceCurveSize;
    person.m_nCurveSplitValue = nHalf;
    ++person.m_nCurveCounter;
}

// Two strokes, the later one shown over the earlier, and the provider's
// caption.
std::unique_ptr<CPolarScene> RidePolar(CMorvexPolar& polar)
{
    auto pScene = std::make_unique<CPolarScene>();
    polar.SetPerson(pScene->pPerson.get());
    for (const int nPeak : {290, 330}) {
        RideStroke(*pScene->pPerson, nPeak);
        polar.TakeNewCurve();
    }
    polar.SetText("Force [N]");
    return pScene;
}

// Five zones over 0 to 400 W; the plot's range follows them.
void GivePolarZones(CMorvexPolar& polar, CPolarScene& scene)
{
    struct Zone {
        double dFrom;
        double dTill;
        DWORD dwColor;
    };
    constexpr Zone kZones[] = {{0.0, 0.4, 0xFF6FA8DC}, {0.4, 0.6, 0xFF3A9A5B}, {0.6, 0.75, 0xFFE6C229},
                               {0.75, 0.9, 0xFFD9822B}, {0.9, 1.0, 0xFFC8553D}};
    scene.pZones = std::make_unique<CMOMVX_Zones>();
    scene.pZones->SetRangeX(0.0, 400.0);
    for (const Zone& zone : kZones) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(zone.dFrom, zone.dTill);
        pZone->SetColor(zone.dwColor);
        scene.pZones->InsertChild(pZone, -1, FALSE);
    }
    polar.SetDataSource(scene.pZones.get());
    polar.SetRangeFromZones();
}

// A polar plot's picture: two strokes, then what the scene adds.
template <void (*pfnAdd)(CMorvexPolar&, CPolarScene&)>
std::unique_ptr<CObject> PolarScene(CMorvexControl& control)
{
    auto* pPolar = dynamic_cast<CMorvexPolar*>(&control);
    if (pPolar == nullptr)
        return nullptr;
    std::unique_ptr<CPolarScene> pScene = RidePolar(*pPolar);
    pfnAdd(*pPolar, *pScene);
    return pScene;
}

void AddNothing(CMorvexPolar&, CPolarScene&)
{
}

void AddPeaks(CMorvexPolar& polar, CPolarScene&)
{
    polar.TogglePeaks();
}

// Zoomed in below the peaks: the peak lines reach past the outer circle.
void AddPeaksBeyond(CMorvexPolar& polar, CPolarScene&)
{
    polar.TogglePeaks();
    for (int i = 0; i < 6; ++i)
        polar.ZoomIn();
}

void AddAllRings(CMorvexPolar& polar, CPolarScene& scene)
{
    GivePolarZones(polar, scene);
    polar.ShowZoneRingsAll();
}

void AddRingsInside(CMorvexPolar& polar, CPolarScene& scene)
{
    GivePolarZones(polar, scene);
    polar.ShowZoneRingsInsideCurve();
}

// The design preview's sample curve with its peaks marked.
std::unique_ptr<CObject> PolarSamplePeaks(CMorvexControl& control)
{
    if (auto* pPolar = dynamic_cast<CMorvexPolar*>(&control))
        pPolar->TogglePeaks();
    return nullptr;
}

const GalleryScene kPolarScenes[] = {
    {"curve_x1", 1, FALSE, PolarScene<AddNothing>},
    {"curve_x2", 2, FALSE, PolarScene<AddNothing>},
    {"peaks_x1", 1, FALSE, PolarScene<AddPeaks>},
    {"peaks_x2", 2, FALSE, PolarScene<AddPeaks>},
    {"peaksbeyond_x1", 1, FALSE, PolarScene<AddPeaksBeyond>},
    {"ringsall_x1", 1, FALSE, PolarScene<AddAllRings>},
    {"ringsall_x2", 2, FALSE, PolarScene<AddAllRings>},
    {"ringsinside_x1", 1, FALSE, PolarScene<AddRingsInside>},
    {"ringsinside_x2", 2, FALSE, PolarScene<AddRingsInside>},
    {"samplepeaks_x1", 1, TRUE, PolarSamplePeaks},
};

// The design preview's menu with its "Export" submenu open.
std::unique_ptr<CObject> MenuSubmenuOpen(CMorvexControl& control)
{
    if (auto* pMenu = dynamic_cast<CMorvexMenu*>(&control))
        pMenu->SetHotIndex(pMenu->GetItemCount() - 1);
    return nullptr;
}

// The same with a caption band above the items.
std::unique_ptr<CObject> MenuCaption(CMorvexControl& control)
{
    if (auto* pMenu = dynamic_cast<CMorvexMenu*>(&control)) {
        pMenu->SetText("Session view");
        pMenu->SetHotIndex(0);
    }
    return nullptr;
}

const GalleryScene kMenuScenes[] = {
    {"submenu", 1, TRUE, MenuSubmenuOpen},
    {"caption", 1, TRUE, MenuCaption},
};

// A context menu opened in its host: commands, a check item, a radio
// group, separators and an open submenu of check items; the pointer's
// item is the submenu's.
std::unique_ptr<CObject> MenuHostOpen(CMorvexControl& control)
{
    auto* pHost = dynamic_cast<CGalleryMenuHost*>(&control);
    if (pHost == nullptr || pHost->GetMenu() == nullptr)
        return nullptr;
    CMorvexMenu& menu = *pHost->GetMenu();
    menu.AddItem("Zoom in", nullptr, WM_NULL, 0, nullptr, TRUE, "+");
    menu.AddItem("Zoom out", nullptr, WM_NULL, 0, nullptr, TRUE, "-");
    menu.AddSeparator();
    menu.AddCheckItem("Show peaks", WM_NULL, 0, nullptr, TRUE, TRUE);
    menu.AddCheckItem("Show zones", WM_NULL, 0, nullptr, TRUE, FALSE);
    menu.AddSeparator();
    menu.AddRadioItem("Force", WM_NULL, 0, nullptr, TRUE, 1, TRUE);
    menu.AddRadioItem("Power", WM_NULL, 1, nullptr, TRUE, 1, FALSE);
    menu.AddSeparator();
    CMorvexMenuItem* pCurves = menu.InsertSubmenu("Curves", nullptr, WM_NULL, 0, nullptr);
    pCurves->AddCheckItem("Left leg", WM_NULL, 0, nullptr, TRUE, TRUE);
    pCurves->AddCheckItem("Right leg", WM_NULL, 1, nullptr, TRUE, TRUE);
    pCurves->AddCheckItem("Average", WM_NULL, 2, nullptr, TRUE, FALSE, "Ctrl+A");
    menu.RecalcLayout();
    pHost->OpenMenuAt(POINT{40, 30});
    menu.SetHotIndex(menu.GetItemCount() - 1);
    pCurves->m_pSubmenu->SetHotIndex(1);
    return nullptr;
}

const GalleryScene kMenuHostScenes[] = {
    {"open", 1, FALSE, MenuHostOpen},
};

// Static texts as the providers set them: the configured caption, more
// lines than the box holds, a line too long for it, a rider's long name on
// the name theme with the rider's colour, a picture behind the text.
template <int nTheme, const char* pszText>
std::unique_ptr<CObject> StaticScene(CMorvexControl& control)
{
    if (auto* pStatic = dynamic_cast<CMorvexStatic*>(&control)) {
        pStatic->SetThemeId(nTheme, FALSE);
        pStatic->SetText(pszText);
    }
    return nullptr;
}

constexpr char kStaticCaption[] = "Caption";
constexpr char kStaticLines[] = "Cadence\nPower\nHeart rate";
constexpr char kStaticLong[] = "A title much too long for its box";
constexpr char kStaticName[] = "Alexandra Konstantinou-Barrington";

std::unique_ptr<CObject> StaticTinted(CMorvexControl& control)
{
    if (auto* pStatic = dynamic_cast<CMorvexStatic*>(&control)) {
        pStatic->SetThemeId(7, FALSE);
        pStatic->SetText("Anna Novak");
        pStatic->SetOverlay(1, 0xFFD9822B);
    }
    return nullptr;
}

std::unique_ptr<CObject> StaticPicture(CMorvexControl& control)
{
    if (auto* pStatic = dynamic_cast<CMorvexStatic*>(&control)) {
        pStatic->SetImage(LoadBitmapFromResource(IDR_PUSHPIN_PNG, "PNG"));
        pStatic->SetText("Pinned");
    }
    return nullptr;
}

const GalleryScene kStaticScenes[] = {
    {"caption_x1", 1, FALSE, StaticScene<0, kStaticCaption>},
    {"caption_x2", 2, FALSE, StaticScene<0, kStaticCaption>},
    {"lines_x2", 2, FALSE, StaticScene<0, kStaticLines>},
    {"long_x1", 1, FALSE, StaticScene<0, kStaticLong>},
    {"name_x1", 1, FALSE, StaticScene<7, kStaticName>},
    {"name_x2", 2, FALSE, StaticScene<7, kStaticName>},
    {"tinted_x2", 2, FALSE, StaticTinted},
    {"picture_x2", 2, FALSE, StaticPicture},
};

// A tile's picture turned a quarter clockwise (the style's angle 180).
std::unique_ptr<CObject> DeviceTurned(CMorvexControl& control)
{
    CGalleryGauge::SetStyleInt(&control, "PictureAngle", 180);
    control.ApplyStyle();
    return nullptr;
}

// A caption wider than the tile: its font shrinks until the panel fits.
std::unique_ptr<CObject> DeviceLongCaption(CMorvexControl& control)
{
    control.SetText("Zentrova model A, lane 3, left of the window");
    return nullptr;
}

// A key the device-type table does not know: the tile without a picture.
std::unique_ptr<CObject> DeviceUnknownKey(CMorvexControl& control)
{
    if (auto* pTile = dynamic_cast<CMorvexDevice*>(&control))
        pTile->SetDeviceTypeKey("DE_UNKNOWN");
    return nullptr;
}

// The pointer over a carrying tile; a press there would start its drag.
const GalleryPointerLook kCarryingLooks[] = {
    {"hot", 0.5f, 0.5f},
};

const GalleryScene kDeviceScenes[] = {
    {"turned_x1", 1, FALSE, DeviceTurned},
    {"longcaption_x1", 1, FALSE, DeviceLongCaption},
    {"unknownkey_x1", 1, FALSE, DeviceUnknownKey},
};

const GalleryKind kGalleryKinds[] = {
    {"TestKind", kTestKindTypeId, kPanelTypeId, RUNTIME_CLASS(CMorvexTestKind), RUNTIME_CLASS(CMCS_TestKind),
     "Test kind"},
    {"Button", 13105, 13105, RUNTIME_CLASS(CMorvexButton), RUNTIME_CLASS(CMCS_Button), "Button", kGalleryInputLooks},
    {"CheckBox", 13107, 13107, RUNTIME_CLASS(CMorvexCheckBox), RUNTIME_CLASS(CMCS_CheckBox), "Check box",
     kGalleryInputLooks},
    // The compact calendar in its four views; pointer looks over the
    // month view of today.
    {"Calendar", CMorvexCalendar::kTypeId, CMorvexCalendar::kTypeId, RUNTIME_CLASS(CMorvexCalendar),
     RUNTIME_CLASS(CMCS_Calendar), "", 0, kCalendarLooks, SIZE{0, 0}, SIZE{0, 0}, GetCalendarScenes()},
    {"BigCalendar", CMorvexBigCalendar::kTypeId, CMorvexBigCalendar::kTypeId, RUNTIME_CLASS(CMorvexBigCalendar),
     RUNTIME_CLASS(CMCS_BigCalendar), "", 0, kBigCalendarLooks},
    {"TrainingCalendar", CMorvexTrainingCalendar::kTypeId, CMorvexTrainingCalendar::kTypeId,
     RUNTIME_CLASS(CMorvexTrainingCalendar), RUNTIME_CLASS(CMCS_TrainingCalendar), "", 0, kBigCalendarLooks},
    // The date edit showing 15 June 2026, and with the pointer over it and
    // pressed (its calendar drops down below it).
    {"DateEdit", CMorvexDateEdit::kTypeId, CMorvexDateEdit::kTypeId, RUNTIME_CLASS(CMorvexDateEdit),
     RUNTIME_CLASS(CMCS_DateEdit), "", 0, kDateEditLooks, SIZE{0, 0}, SIZE{260, 230}, GetDateEditScenes()},
    {"ColorEdit", CMorvexColorEdit::kTypeId, CMorvexColorEdit::kTypeId, RUNTIME_CLASS(CMorvexColorEdit),
     RUNTIME_CLASS(CMCS_ColorEdit), "", 0, kColorEditLooks, SIZE{0, 0}, SIZE{260, 220}},
    {"ColorPicker", CMorvexColorPicker::kTypeId, CMorvexColorPicker::kTypeId, RUNTIME_CLASS(CMorvexColorPicker),
     RUNTIME_CLASS(CMCS_ColorPicker), "Colours", kGalleryInputLooks},
    {"ComboBox", CMorvexComboBox::kTypeId, CMorvexComboBox::kTypeId, RUNTIME_CLASS(CMorvexComboBox),
     RUNTIME_CLASS(CMCS_ComboBox), "", kGalleryInputLooks, kComboBoxLooks, SIZE{0, 0}, SIZE{240, 220},
     kComboBoxScenes},
    // Device tiles of both bike models; input gives normal, hovered,
    // inactive and focused; the carrying rows show the looks of a tile
    // with an object, hovered too.
    {"DeviceA", kGalleryDeviceATypeId, CMorvexDevice::kTypeId, RUNTIME_CLASS(CGalleryDevice),
     RUNTIME_CLASS(CMCS_Device), "Bike 1", kGalleryInputLooks, {}, SIZE{0, 0}, SIZE{0, 0}, kDeviceScenes},
    {"DeviceB", kGalleryDeviceBTypeId, CMorvexDevice::kTypeId, RUNTIME_CLASS(CGalleryDevice),
     RUNTIME_CLASS(CMCS_Device), "Bike 2", kGalleryInputLooks},
    {"DeviceACarrying", kGalleryDeviceAssignedATypeId, CMorvexDevice::kTypeId, RUNTIME_CLASS(CGalleryDevice),
     RUNTIME_CLASS(CMCS_Device), "Bike 1", 0, kCarryingLooks},
    {"DeviceBCarrying", kGalleryDeviceAssignedBTypeId, CMorvexDevice::kTypeId, RUNTIME_CLASS(CGalleryDevice),
     RUNTIME_CLASS(CMCS_Device), "Bike 2", 0, kCarryingLooks},
    // The chart's design preview: the zone chart of its sample module.
    {"Graph", CMorvexGraph::kTypeId, CMorvexGraph::kTypeId, RUNTIME_CLASS(CMorvexGraph), RUNTIME_CLASS(CMCS_Graph),
     "Graph"},
    {"Digital", CMorvexDigital::kTypeId, CMorvexDigital::kTypeId, RUNTIME_CLASS(CMorvexDigital),
     RUNTIME_CLASS(CMCS_Digital), "Power", kGalleryReadoutLooks},
    {"Edit", 13115, 13115, RUNTIME_CLASS(CMorvexEdit), RUNTIME_CLASS(CMCS_Edit), "", kGalleryInputLooks,
     kEditLooks},
    // The menu at its natural size wherever it is put; room for a submenu.
    {"Menu", CMorvexMenu::kTypeId, CMorvexMenu::kTypeId, RUNTIME_CLASS(CMorvexMenu), RUNTIME_CLASS(CMCS_Menu), "", 0,
     {}, SIZE{340, 240}, SIZE{0, 0}, kMenuScenes},
    {"MenuHost", kGalleryMenuHostTypeId, kPanelTypeId, RUNTIME_CLASS(CGalleryMenuHost), RUNTIME_CLASS(CMCS_TestKind),
     "Right click", 0, {}, SIZE{420, 300}, SIZE{0, 0}, kMenuHostScenes},
    {"Panel", kPanelTypeId, kPanelTypeId, RUNTIME_CLASS(CMorvexPanel), RUNTIME_CLASS(CMCS_Panel), "Panel"},
    {"Polar", CMorvexPolar::kTypeId, CMorvexPolar::kTypeId, RUNTIME_CLASS(CMorvexPolar), RUNTIME_CLASS(CMCS_Polar),
     "Polar plot", 0, {}, SIZE{0, 0}, SIZE{0, 0}, kPolarScenes},
    {"Static", CMorvexStatic::kTypeId, CMorvexStatic::kTypeId, RUNTIME_CLASS(CMorvexStatic),
     RUNTIME_CLASS(CMCS_Static), "Caption", 0, {}, SIZE{0, 0}, SIZE{0, 0}, kStaticScenes},
    {"Splitter", 13133, 13133, RUNTIME_CLASS(CMorvexSplitter), RUNTIME_CLASS(CMCS_Splitter), "", kGalleryInputLooks},
    // Pressed in the middle pages forward; disabled cannot scroll.
    {"ScrollbarV", CMorvexScrollbar::kTypeId, CMorvexScrollbar::kTypeId, RUNTIME_CLASS(CMorvexScrollbar),
     RUNTIME_CLASS(CMCS_Scrollbar), "", kGalleryInputLooks, kVerticalBarLooks},
    // Gauges: plain, with zones at three sizes, tinted on digits, the
    // needle in a gap, a full circle.
    {"Gauge", 13116, 13116, RUNTIME_CLASS(CMorvexGauge), RUNTIME_CLASS(CMCS_Gauge), "Gauge"},
    {"GaugeZones", kGalleryGaugeZonesTypeId, 13116, RUNTIME_CLASS(CGalleryGauge), RUNTIME_CLASS(CMCS_Gauge), ""},
    {"GaugeSmall", kGalleryGaugeSmallTypeId, 13116, RUNTIME_CLASS(CGalleryGauge), RUNTIME_CLASS(CMCS_Gauge), "", 0,
     {}, SIZE{120, 120}},
    {"GaugeLarge", kGalleryGaugeLargeTypeId, 13116, RUNTIME_CLASS(CGalleryGauge), RUNTIME_CLASS(CMCS_Gauge), "", 0,
     {}, SIZE{400, 400}},
    {"GaugeTinted", kGalleryGaugeTintedTypeId, 13116, RUNTIME_CLASS(CGalleryGauge), RUNTIME_CLASS(CMCS_Gauge), ""},
    {"GaugeGap", kGalleryGaugeGapTypeId, 13116, RUNTIME_CLASS(CGalleryGauge), RUNTIME_CLASS(CMCS_Gauge), ""},
    {"GaugeFull", kGalleryGaugeFullTypeId, 13116, RUNTIME_CLASS(CGalleryGauge), RUNTIME_CLASS(CMCS_Gauge), ""},
    // The stopwatch at set times, the bar in its fill modes and caption
    // places, the rich text styled; the placeholders show their panel.
    {"Clock", CMorvexClock::kTypeId, CMorvexClock::kTypeId, RUNTIME_CLASS(CMorvexClock), RUNTIME_CLASS(CMCS_Clock),
     "Clock", 0, {}, SIZE{0, 0}, SIZE{0, 0}, GetClockScenes()},
    {"ProgressBar", CMorvexProgressBar::kTypeId, CMorvexProgressBar::kTypeId, RUNTIME_CLASS(CMorvexProgressBar),
     RUNTIME_CLASS(CMCS_ProgressBar), "Progress", 0, {}, SIZE{0, 0}, SIZE{0, 0}, GetProgressBarScenes()},
    {"RichEdit", CMorvexRichEdit::kTypeId, CMorvexRichEdit::kTypeId, RUNTIME_CLASS(CMorvexRichEdit),
     RUNTIME_CLASS(CMCS_RichEdit), "RichEdit", 0, {}, SIZE{0, 0}, SIZE{0, 0}, GetRichEditScenes()},
    {"Player", CMorvexPlayer::kTypeId, CMorvexPlayer::kTypeId, RUNTIME_CLASS(CMorvexPlayer), RUNTIME_CLASS(CMCS_Player),
     "Player"},
    {"Slider", CMorvexSlider::kTypeId, CMorvexSlider::kTypeId, RUNTIME_CLASS(CMorvexSlider), RUNTIME_CLASS(CMCS_Slider),
     "Slider"},
    {"Spinner", CMorvexSpinner::kTypeId, CMorvexSpinner::kTypeId, RUNTIME_CLASS(CMorvexSpinner),
     RUNTIME_CLASS(CMCS_Spinner), "Spinner"},
    {"VuMeter", CMorvexVuMeter::kTypeId, CMorvexVuMeter::kTypeId, RUNTIME_CLASS(CMorvexVuMeter),
     RUNTIME_CLASS(CMCS_VuMeter), "VuMeter"},
    // The rectangle only places the anchor (its top-left corner); the room
    // is for the sample balloon below it.
    {"Tooltip", CMorvexTooltip::kTypeId, CMorvexTooltip::kTypeId, RUNTIME_CLASS(CMorvexTooltip),
     RUNTIME_CLASS(CMCS_Tooltip), "Tooltip", 0, {}, SIZE{240, 160}, SIZE{0, 0}, kGalleryTooltipScenes},
    {"GridList", CMorvexGCList::kTypeId, CMorvexGCList::kTypeId, RUNTIME_CLASS(CMorvexGCList),
     RUNTIME_CLASS(CMCS_GCList), "", 0, kGridListLooks, SIZE{150, 110}, SIZE{0, 0}},
    {"GridColorPicker", CMorvexGridColorPicker::kTypeId, CMorvexGridColorPicker::kTypeId,
     RUNTIME_CLASS(CMorvexGridColorPicker), RUNTIME_CLASS(CMCS_GridColorPicker), "", 0, kGridPickerLooks,
     SIZE{184, 118}, SIZE{0, 0}, kGridPickerScenes},
    {"Grid", CMorvexGrid::kTypeId, CMorvexGrid::kTypeId, RUNTIME_CLASS(CMorvexGrid), RUNTIME_CLASS(CMCS_Grid), "",
     0, kGridLooks, SIZE{400, 300}, SIZE{560, 480}, kGridScenes},
    // The animated menu with its items, scrolled and sliding; the toolbar
    // magnified around the pointer; the auto-hide bar on the left edge of
    // a screen-sized host over a toolbar of session commands.
    {"AnimMenu", CMorvexAnimMenu::kTypeId, CMorvexAnimMenu::kTypeId, RUNTIME_CLASS(CMorvexAnimMenu),
     RUNTIME_CLASS(CMCS_AnimMenu), "", 0, {}, SIZE{0, 0}, SIZE{0, 0}, GetAnimMenuScenes()},
    {"AnimToolbar", CMorvexAnimToolbar::kTypeId, CMorvexAnimToolbar::kTypeId, RUNTIME_CLASS(CMorvexAnimToolbar),
     RUNTIME_CLASS(CMCS_AnimToolbar), "", 0, {}, SIZE{0, 0}, SIZE{480, 140}, GetAnimToolbarScenes()},
    {"AutohideBar", CMorvexAutohideBar::kTypeId, CMorvexAutohideBar::kTypeId, RUNTIME_CLASS(CMorvexAutohideBar),
     RUNTIME_CLASS(CMCS_AutohideBar), "", 0, {}, SIZE{0, 0}, SIZE{1024, 768}, GetAutohideBarScenes()},
    {"ScrollbarH", kHorizontalScrollbarTypeId, CMorvexScrollbar::kTypeId, RUNTIME_CLASS(CGalleryHorizontalScrollbar),
     RUNTIME_CLASS(CMCS_Scrollbar), "", kGalleryInputLooks, kHorizontalBarLooks, SIZE{200, 16}},
    // The list's sample, driven by clicks and keys.
    {"List", CMorvexList::kTypeId, CMorvexList::kTypeId, RUNTIME_CLASS(CMorvexList), RUNTIME_CLASS(CMCS_List), "",
     0, {}, SIZE{0, 0}, SIZE{0, 0}, GetListScenes()},
    // The tab strip's sample, picked by a click and the arrows.
    {"Tab", CMorvexTab::kTypeId, CMorvexTab::kTypeId, RUNTIME_CLASS(CMorvexTab), RUNTIME_CLASS(CMCS_Tab), "", 0,
     {}, SIZE{0, 0}, SIZE{0, 0}, GetTabScenes()},
    // The tree's sample, node 37 revealed, a node collapsed by a click.
    {"Tree", CMorvexTree::kTypeId, CMorvexTree::kTypeId, RUNTIME_CLASS(CMorvexTree), RUNTIME_CLASS(CMCS_Tree), "",
     0, {}, SIZE{0, 0}, SIZE{0, 0}, GetTreeScenes()},
    // The session time slider's sample at the zoom levels, a click on a
    // marker, the last item selected; the radio toolbar scrolled with a
    // tooltip shown.
    {"TimeSlider", CMorvexTimeSlider::kTypeId, CMorvexTimeSlider::kTypeId, RUNTIME_CLASS(CMorvexTimeSlider),
     RUNTIME_CLASS(CMCS_TimeSlider), "", 0, {}, SIZE{0, 0}, SIZE{0, 0}, GetTimeSliderScenes()},
    {"RadioToolbar", CMorvexRadioToolbar::kTypeId, CMorvexRadioToolbar::kTypeId, RUNTIME_CLASS(CMorvexRadioToolbar),
     RUNTIME_CLASS(CMCS_RadioToolbar), "", 0, {}, SIZE{0, 0}, SIZE{0, 0}, GetRadioToolbarScenes()},
    // The race field with its sample race.
    {"RaceField", CMorvexRaceField::kTypeId, CMorvexRaceField::kTypeId, RUNTIME_CLASS(CMorvexRaceField),
     RUNTIME_CLASS(CMCS_RaceField), "", 0, {}, SIZE{0, 0}, SIZE{0, 0}, {}},
    // The scoreboard with its sample texts.
    {"Scoreboard", CMorvexScoreboard::kTypeId, CMorvexScoreboard::kTypeId, RUNTIME_CLASS(CMorvexScoreboard),
     RUNTIME_CLASS(CMCS_Scoreboard), "", 0, {}, SIZE{0, 0}, SIZE{0, 0}, {}},
    // The race track: its sample race, a race under way with a racer
    // clicked and one hovered, the finish, a split mark's label; at half
    // the design size too, and too low for anything but frame and panel.
    {"RaceTrack", CMorvexRaceTrack::kTypeId, CMorvexRaceTrack::kTypeId, RUNTIME_CLASS(CMorvexRaceTrack),
     RUNTIME_CLASS(CMCS_RaceTrack), "", 0, {}, SIZE{0, 0}, SIZE{0, 0}, kGalleryRaceTrackScenes},
    {"RaceTrackHalf", kGalleryRaceTrackHalfTypeId, CMorvexRaceTrack::kTypeId, RUNTIME_CLASS(CMorvexRaceTrack),
     RUNTIME_CLASS(CMCS_RaceTrack), "", 0, {}, SIZE{320, 80}, SIZE{0, 0}, kGalleryRaceTrackScenes},
    {"RaceTrackLow", kGalleryRaceTrackLowTypeId, CMorvexRaceTrack::kTypeId, RUNTIME_CLASS(CMorvexRaceTrack),
     RUNTIME_CLASS(CMCS_RaceTrack), "", 0, {}, SIZE{640, 24}, SIZE{0, 0}, kGalleryRaceTrackLowScenes},
};

}  // namespace

std::span<const GalleryKind> GetGalleryKinds()
{
    return kGalleryKinds;
}

const GalleryKind* FindGalleryKind(int nTypeId)
{
    for (const GalleryKind& kind : kGalleryKinds) {
        if (kind.nTypeId == nTypeId)
            return &kind;
    }
    return nullptr;
}

const GalleryKind* FindGalleryKindByName(const char* pszName)
{
    if (pszName == nullptr)
        return nullptr;
    for (const GalleryKind& kind : kGalleryKinds) {
        if (strcasecmp(kind.pszName, pszName) == 0)
            return &kind;
    }
    return nullptr;
}

void RegisterGalleryKinds(CMOMVX_Controls& controls)
{
    RegisterControlKinds(controls);
    for (const GalleryKind& kind : kGalleryKinds) {
        if (controls.GetControlClass(kind.nTypeId) == nullptr)
            controls.RegisterControlClass(kind.nTypeId, kind.pControlClass);
        if (controls.GetSettingsClass(kind.nTypeId) == nullptr)
            controls.RegisterSettingsClass(kind.nTypeId, kind.pSettingsClass);
    }
}

CGalleryRegistry::CGalleryRegistry()
{
    if (g_pMORuntimeClasses == nullptr)
        m_pClasses = std::make_unique<CMORuntimeClasses>();
    if (g_pMOMVX_Controls == nullptr)
        m_pControls = std::make_unique<CMOMVX_Controls>();
    if (g_pMOMVX_ControlFamilies == nullptr)
        m_pFamilies = std::make_unique<CMOMVX_ControlFamilies>();
    RegisterGalleryKinds(*g_pMOMVX_Controls);
}

CGalleryRegistry::~CGalleryRegistry()
{
    // Families first: they look their styles up in the control types.
    m_pFamilies.reset();
    m_pControls.reset();
    m_pClasses.reset();
}
