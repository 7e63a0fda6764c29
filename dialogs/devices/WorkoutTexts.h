#pragma once
// The text forms of the workout editors: a time value as "hh:mm:ss", rest
// and pace as "mm:ss", a distance with 0 decimals in metres (unit system
// 1) and 2 in miles; and the checks of what the user typed.

#include "platform/base/CString.h"

class CMOMVX_WorkoutInterval;

namespace workouttexts {

CString HourMinSec(float fSeconds);
CString MinSec(float fSeconds);
CString Distance(float fValue, int nUnitsNumber);
// The value in its form: a time or a distance by the type.
CString Value(DWORD dwType, float fValue, int nUnitsNumber);
// The type column: "Distance (meters)", "Time [hh:mm:ss]", "None".
CString TypeCaption(DWORD dwType, int nUnitsNumber);

// TRUE with the value (seconds, or the distance) when the text is one.
BOOL ReadValue(DWORD dwType, const CString& strText, float& fValue);
BOOL ReadMinSec(const CString& strText, float& fSeconds);

}  // namespace workouttexts
