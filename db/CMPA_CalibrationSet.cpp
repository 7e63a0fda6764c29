/*
 * Looks up calibration rows by type or id and returns one field of the first match, or a fallback
 * value.
 */
#include "db/CMPA_CalibrationSet.h"

namespace {
constexpr LPCTSTR kById = "SELECT * FROM [CALIBRATION] WHERE ID = ?1";
}

int CMPA_CalibrationSet::GetCalibrationId(LPCTSTR lpszType)
{
    // The query sets no order, so with several rows of one type the engine decides which comes
    // first.
    return OpenSql("SELECT * FROM [CALIBRATION] WHERE TYPE = ?1", {COleVariant(lpszType)}) >= 1
               ? static_cast<int>(m_ID)
               : -1;
}

CString CMPA_CalibrationSet::GetCalibrationName(int nId)
{
    return OpenSql(kById, {COleVariant(static_cast<LONG>(nId))}) >= 1 ? m_Name : CString();
}

CString CMPA_CalibrationSet::GetTextById(int nId)
{
    return OpenSql(kById, {COleVariant(static_cast<LONG>(nId))}) >= 1 ? m_DisplayTitel : CString();
}
