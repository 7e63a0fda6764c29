/*
 * Converts calibration coefficients between the row's blob member and an array, and lists a
 * session's component types. The listing uses a separate one-column snapshot on the same database,
 * so this set's own members are not loaded.
 */
#include "db/CPFL_SignalsSet.h"

#include "platform/dao/CDaoException.h"

BOOL CPFL_SignalsSet::GetCalibrationCoefs(CCalibrationValues& coefficients)
{
    CCalibrationCoefs coefs;
    return coefs.LoadFromBlob(m_CalibrationCoefs, &coefficients);
}

BOOL CPFL_SignalsSet::SetCalibrationCoefs(const CCalibrationValues& coefficients)
{
    CCalibrationCoefs coefs;
    return coefs.SaveToBlob(m_CalibrationCoefs, &coefficients);
}

int CPFL_SignalsSet::ReadSessionTypes(int nSessionId, std::vector<CString>& types, BOOL bShowError)
{
    types.clear();
    if (IsOpen())
        Close();
    // A table without the column leaves the member empty on every row.
    const BOOL bTyped = FieldExists("ComponentType");
    try {
        CDaoRecordset keys(m_pDatabase);
        keys.Open(dbOpenSnapshot,
                  bTyped ? "SELECT ComponentType FROM [SIGNALS] WHERE SESSIONID = ?1 ORDER BY ID"
                         : "SELECT ID FROM [SIGNALS] WHERE SESSIONID = ?1 ORDER BY ID",
                  0, {COleVariant(static_cast<LONG>(nSessionId))});
        // Without the column each row still adds an empty text, so the count returned equals the
        // session's number of rows.
        for (; !keys.IsEOF(); keys.MoveNext())
            types.push_back(bTyped ? keys.GetFieldValue(0).AsString() : CString());
    } catch (CDaoException* e) {
        if (bShowError)
            e->ReportError(MB_OK);
        e->Delete();
        // An error partway through the walk must not leave a partial list beside the -1.
        types.clear();
        return -1;
    }
    return static_cast<int>(types.size());
}
