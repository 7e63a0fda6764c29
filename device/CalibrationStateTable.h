#pragma once
// The states a sensor's calibration can be in, as the calibration dialogs'
// grids show them: the name goes into the cell, the cell value to the cell.

#include "platform/base/CString.h"

struct CalibrationStateRow {
    int State;
    char Name[24];
    int CellValue;
};

inline constexpr int CalibrationStateRows = 4;
extern const CalibrationStateRow CalibrationStateTable[CalibrationStateRows];

// Empty for a state without a row.
CString GetCalibrationStateName(int nState);
// 0 for a state without a row.
int GetCalibrationStateValue(int nState);
