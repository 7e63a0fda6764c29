#pragma once
// Each control kind's fixed table of theme id to content provider class.
// A row names its class; the class is found by name once it is built, so a
// row whose provider does not exist yet gives no provider, as does an id
// with no row.

#include "platform/base/CObject.h"

#include <span>

enum class ThemeTableKind {
    Button,
    CheckBox,
    Device,
    Digital,
    Edit,
    Gauge,
    Graph,
    Grid,
    List,
    Polar,
    RaceField,
    RaceTrack,
    Scoreboard,
    Static,
    TimeSlider,
};

struct ThemeTableRow {
    int nThemeId;
    LPCSTR lpszProviderClass;
};

// The kind's rows in table order.
std::span<const ThemeTableRow> GetThemeTable(ThemeTableKind kind);
// The first row of the id; null when none has it.
const ThemeTableRow* FindThemeRow(ThemeTableKind kind, int nThemeId);
// The provider class of that row: null without a row, or while the class
// is not built or is no provider.
const CRuntimeClass* FindThemeClass(ThemeTableKind kind, int nThemeId);
