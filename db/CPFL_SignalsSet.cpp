#include "db/CPFL_SignalsSet.h"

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
