#include "db/CMPA_PAMsParametersSet.h"

#include "db/KeyTables.h"

double CMPA_PAMsParametersSet::GetParameterValue(LPCTSTR lpszSubDeviceType, int nParameterCode)
{
    OpenSql("SELECT * FROM [PAMSPARAMETERS] WHERE (SUBDEVICETYPE = ?1 AND TYPE = ?2)",
            {COleVariant(lpszSubDeviceType), COleVariant(AnalysisParameterKeyFromCode(nParameterCode))});
    return m_Value;
}
