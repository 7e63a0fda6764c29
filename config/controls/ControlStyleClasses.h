/*
 * One macro list describes the style classes, and other macros are applied to it to produce code.
 * Here it yields the class declarations; ControlStyleClasses.cpp applies its own macro to the same
 * list for the constructors, so the two cannot drift apart.
 */
#pragma once
// The 40 style classes, one per control kind. Each names its type id,
// its tree images and its record (res/styles/<ClassStem>.style); the
// style-record issues give them their named accessors.

#include "config/controls/CMOMVX_ControlStyle.h"

// The columns are kind, type id, normal image and selected image. Type ids run without a gap from
// 2121 to 2160 and must stay inside the range starting at CMOMVX_ControlStyle::kFirstTypeId, by
// which styles are searched and saved. Images cannot be computed from the id: List skips 122 and
// 123, and TrainingCalendar and Tree have their pairs in swapped order.
#define MORVEX_STYLE_CLASSES(X)                 \
    X(AnimMenu, 2121, 86, 87)                   \
    X(AnimToolbar, 2122, 88, 89)                \
    X(AutohideBar, 2123, 90, 91)                \
    X(BigCalendar, 2124, 92, 93)                \
    X(Button, 2125, 94, 95)                     \
    X(Calendar, 2126, 96, 97)                   \
    X(CheckBox, 2127, 98, 99)                   \
    X(Clock, 2128, 100, 101)                    \
    X(ColorEdit, 2129, 102, 103)                \
    X(ColorPicker, 2130, 104, 105)              \
    X(ComboBox, 2131, 106, 107)                 \
    X(DateEdit, 2132, 108, 109)                 \
    X(Device, 2133, 110, 111)                   \
    X(Digital, 2134, 112, 113)                  \
    X(Edit, 2135, 114, 115)                     \
    X(Gauge, 2136, 116, 117)                    \
    X(Graph, 2137, 118, 119)                    \
    X(Grid, 2138, 120, 121)                     \
    X(List, 2139, 124, 125)                     \
    X(Menu, 2140, 126, 127)                     \
    X(Panel, 2141, 128, 129)                    \
    X(Player, 2142, 130, 131)                   \
    X(Polar, 2143, 132, 133)                    \
    X(ProgressBar, 2144, 134, 135)              \
    X(RaceField, 2145, 136, 137)                \
    X(RaceTrack, 2146, 138, 139)                \
    X(RadioToolbar, 2147, 140, 141)             \
    X(RichEdit, 2148, 142, 143)                 \
    X(Scoreboard, 2149, 144, 145)               \
    X(Scrollbar, 2150, 146, 147)                \
    X(Slider, 2151, 148, 149)                   \
    X(Spinner, 2152, 150, 151)                  \
    X(Splitter, 2153, 152, 153)                 \
    X(Static, 2154, 154, 155)                   \
    X(Tab, 2155, 156, 157)                      \
    X(TimeSlider, 2156, 158, 159)               \
    X(Tooltip, 2157, 160, 161)                  \
    X(TrainingCalendar, 2158, 164, 165)         \
    X(Tree, 2159, 162, 163)                     \
    X(VuMeter, 2160, 166, 167)

// X(Button, 2125, 94, 95) becomes class CMOMVX_ControlStyleButton with TypeId 2125. The images are
// unused here and matter to the constructor. Dynamic creation needs the public constructor without
// parameters.
#define MORVEX_DECLARE_STYLE_CLASS(Kind, TypeIdValue, Image, SelectedImage) \
    class CMOMVX_ControlStyle##Kind : public CMOMVX_ControlStyle {         \
        DECLARE_DYNCREATE(CMOMVX_ControlStyle##Kind)                       \
    public:                                                                \
        enum : int { TypeId = TypeIdValue };                               \
        CMOMVX_ControlStyle##Kind();                                       \
    };

MORVEX_STYLE_CLASSES(MORVEX_DECLARE_STYLE_CLASS)
