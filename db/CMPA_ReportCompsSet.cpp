/*
 * Reads the name of a report component from its type; a row count below 1 gives empty text.
 */
#include "db/CMPA_ReportCompsSet.h"

CString CMPA_ReportCompsSet::GetReportComponentName(LPCTSTR lpszType)
{
    if (OpenSql("SELECT * FROM [REPORTCOMPONENTS] WHERE TYPE = ?1", {COleVariant(lpszType)}) < 1)
        return CString();
    return m_Name;
}
