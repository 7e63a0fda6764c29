#pragma once
// The fixed list of control kinds: one row per kind of owner-drawn control
// that takes a style. The control type id doubles as the string id of the
// kind's caption. The four pop-up parts have no style class of their own
// and take the style class of the control that opens them.

#include "platform/base/WinTypes.h"

#include <span>

struct ControlTypeDescription {
    char Key[52];       // at most 51 characters
    int TypeId;         // control type id, also the caption's string id
    int Functionality;  // ControlFunctionality bits
    int StyleTypeId;    // object type id of the kind's style class
};

enum ControlFunctionality : int {
    CTRLFUNC_DASHBOARD = 1,  // can stand on a dashboard
    CTRLFUNC_POPUP = 2,      // only opened by another control
};

inline constexpr int kFirstControlTypeId = 13101;
inline constexpr int kControlTypeCount = 44;

std::span<const ControlTypeDescription> GetControlTypeList();
// Keys compare without regard to case; null for none.
const ControlTypeDescription* FindControlTypeByKey(LPCSTR lpszKey);
// Null for -1 and every id the list lacks.
const ControlTypeDescription* FindControlTypeById(int nTypeId);
