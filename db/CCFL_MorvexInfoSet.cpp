#include "db/CCFL_MorvexInfoSet.h"

void CCFL_MorvexInfoSet::SetVersion(LPCTSTR lpszVersion)
{
    if (IsOpen())
        Close();
    Open(dbOpenDynaset, "SELECT * FROM [_MorvexInfo_] WHERE DESCRIPTION = ?1", 0, {COleVariant("_Version_")});
    if (IsEOF()) {
        AddNew();
        m_Description = "_Version_";
    } else {
        Edit();
    }
    m_Value = lpszVersion;
    Update();
    Close();
}
