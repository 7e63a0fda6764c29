#include "db/CMPA_PAMsParametersSet.h"

#include "db/KeyTables.h"

double CMPA_PAMsParametersSet::GetParameterValue(LPCTSTR lpszSubDeviceType, int nParameterCode)
{
    // Without a row the bound member would still hold the previous query's value.
    if (OpenSql("SELECT * FROM [PAMSPARAMETERS] WHERE (SUBDEVICETYPE = ?1 AND TYPE = ?2)",
                {COleVariant(lpszSubDeviceType), COleVariant(AnalysisParameterKeyFromCode(nParameterCode))}) <= 0)
        return 0.0;
    return m_Value;
}
