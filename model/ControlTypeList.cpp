#include "model/ControlTypeList.h"

#include <strings.h>

namespace {

constexpr int D = CTRLFUNC_DASHBOARD;
constexpr int P = CTRLFUNC_POPUP;

const ControlTypeDescription kControlTypes[kControlTypeCount] = {
    {"CTRL_ANIMMENU", 13101, D, 2121},
    {"CTRL_ANIMTOOLBAR", 13102, D, 2122},
    {"CTRL_AUTOHIDEBAR", 13103, D, 2123},
    {"CTRL_BIGCALENDAR", 13104, D, 2124},
    {"CTRL_BUTTON", 13105, D, 2125},
    {"CTRL_CALENDAR", 13106, D, 2126},
    {"CTRL_CHECKBOX", 13107, D, 2127},
    {"CTRL_CLOCK", 13108, D, 2128},
    {"CTRL_COLOREDIT", 13109, D, 2129},
    {"CTRL_COLORPICKER", 13110, D, 2130},
    {"CTRL_COMBOBOX", 13111, D, 2131},
    {"CTRL_DATEEDIT", 13112, D, 2132},
    {"CTRL_DEVICE", 13113, D, 2133},
    {"CTRL_DIGITAL", 13114, D, 2134},
    {"CTRL_EDIT", 13115, D, 2135},
    {"CTRL_GAUGE", 13116, D, 2136},
    {"CTRL_GRAPH", 13117, D, 2137},
    {"CTRL_GRID", 13118, D, 2138},
    {"CTRL_LIST", 13119, D, 2139},
    {"CTRL_MENU", 13120, D, 2140},
    {"CTRL_PANEL", 13121, D, 2141},
    {"CTRL_PLAYER", 13122, D, 2142},
    {"CTRL_POLAR", 13123, D, 2143},
    {"CTRL_PROGRESSBAR", 13124, D, 2144},
    {"CTRL_RACEFIELD", 13125, D, 2145},
    {"CTRL_RACETRACK", 13126, D, 2146},
    {"CTRL_RADIOTOOLBAR", 13127, D, 2147},
    {"CTRL_RICHEDIT", 13128, D, 2148},
    {"CTRL_SCOREBOARD", 13129, D, 2149},
    {"CTRL_SCROLLBAR", 13130, D, 2150},
    {"CTRL_SLIDER", 13131, D, 2151},
    {"CTRL_SPINNER", 13132, D, 2152},
    {"CTRL_SPLITTER", 13133, D, 2153},
    {"CTRL_STATIC", 13134, D, 2154},
    {"CTRL_TAB", 13135, D, 2155},
    {"CTRL_TIMESLIDER", 13136, D, 2156},
    {"CTRL_TOOLTIP", 13137, D, 2157},
    {"CTRL_TRAININGCALENDAR", 13138, D, 2158},
    {"CTRL_TREE", 13139, D, 2159},
    {"CTRL_VUMETER", 13140, D, 2160},
    // The pop-up parts take their opener's style class.
    {"CTRL_COLOREDITPICKER", 13141, P, 2129},
    {"CTRL_COMBOLIST", 13142, P, 2131},
    {"CTRL_GRIDCOLORPICKER", 13143, P, 2138},
    {"CTRL_GCLIST", 13144, P, 2138},
};

} // namespace

std::span<const ControlTypeDescription> GetControlTypeList()
{
    return kControlTypes;
}

const ControlTypeDescription* FindControlTypeByKey(LPCSTR lpszKey)
{
    if (lpszKey == nullptr || *lpszKey == '\0')
        return nullptr;
    for (const ControlTypeDescription& row : kControlTypes) {
        if (strcasecmp(row.Key, lpszKey) == 0)
            return &row;
    }
    return nullptr;
}

const ControlTypeDescription* FindControlTypeById(int nTypeId)
{
    if (nTypeId == -1)
        return nullptr;
    for (const ControlTypeDescription& row : kControlTypes) {
        if (row.TypeId == nTypeId)
            return &row;
    }
    return nullptr;
}
