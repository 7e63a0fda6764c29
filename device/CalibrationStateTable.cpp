#include "device/CalibrationStateTable.h"

const CalibrationStateRow CalibrationStateTable[CalibrationStateRows] = {
    {0, "Done", 0},
    {1, "Needed", 255},
    {2, "No need", 0},
    {3, "Post proc", 255},
};

namespace {

const CalibrationStateRow* FindRow(int nState)
{
    for (const CalibrationStateRow& row : CalibrationStateTable) {
        if (row.State == nState)
            return &row;
    }
    return nullptr;
}

}  // namespace

CString GetCalibrationStateName(int nState)
{
    const CalibrationStateRow* pRow = FindRow(nState);
    return pRow != nullptr ? CString(pRow->Name) : CString();
}

int GetCalibrationStateValue(int nState)
{
    const CalibrationStateRow* pRow = FindRow(nState);
    return pRow != nullptr ? pRow->CellValue : 0;
}
