#include "dialogs/devices/WorkoutTexts.h"

#include "config/CMOMVX_Workouts.h"
#include "model/MaskedInput.h"

#include <cmath>
#include <cstdlib>

namespace workouttexts {

CString HourMinSec(float fSeconds)
{
    const long nSeconds = std::lround(std::max(0.0f, fSeconds));
    CString strText;
    strText.Format("%02ld:%02ld:%02ld", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
    return strText;
}

CString MinSec(float fSeconds)
{
    const long nSeconds = std::lround(std::max(0.0f, fSeconds));
    CString strText;
    strText.Format("%02ld:%02ld", nSeconds / 60, nSeconds % 60);
    return strText;
}

CString Distance(float fValue, int nUnitsNumber)
{
    CString strText;
    strText.Format(nUnitsNumber == 2 ? "%.2f" : "%.0f", static_cast<double>(fValue));
    return strText;
}

CString Value(DWORD dwType, float fValue, int nUnitsNumber)
{
    return dwType == WORKOUTINTERVALTYPE_DISTANCE ? Distance(fValue, nUnitsNumber) : HourMinSec(fValue);
}

CString TypeCaption(DWORD dwType, int nUnitsNumber)
{
    const CString strName = GetWorkoutIntervalTypeName(static_cast<int>(dwType));
    CString strText;
    if (dwType == WORKOUTINTERVALTYPE_DISTANCE)
        strText.Format("%s (%s)", strName.GetString(), nUnitsNumber == 2 ? "miles" : "meters");
    else if (dwType == WORKOUTINTERVALTYPE_TIME)
        strText.Format("%s [hh:mm:ss]", strName.GetString());
    else
        strText.Format("%s", strName.GetString());
    return strText;
}

BOOL ReadValue(DWORD dwType, const CString& strText, float& fValue)
{
    if (dwType == WORKOUTINTERVALTYPE_DISTANCE) {
        if (!CheckFloatText(strText, 0, 0, 0, 0.0, 999999.0))
            return FALSE;
        CString strNumber = strText;
        strNumber.Replace(',', '.');
        fValue = static_cast<float>(std::atof(strNumber));
        return TRUE;
    }
    if (!CheckHourMinSecText(strText))
        return FALSE;
    fValue = static_cast<float>(ParseDurationText(strText, TRUE));
    return TRUE;
}

BOOL ReadMinSec(const CString& strText, float& fSeconds)
{
    if (!CheckMinSecText(strText))
        return FALSE;
    fSeconds = static_cast<float>(ParseMinSecText(strText, TRUE));
    return TRUE;
}

}  // namespace workouttexts
