/*
 * Reads group names per sub-device, either as an ordered list to walk or as one name by number.
 */
#include "db/CMPA_GroupsNameSet.h"

int CMPA_GroupsNameSet::OpenForSubDevice(LPCTSTR lpszSubDeviceType)
{
    // GROUP is a reserved word in SQL, so the column name needs its brackets.
    return OpenSql("SELECT * FROM [GROUPSNAME] WHERE SUBDEVICETYPE = ?1 ORDER BY [GROUP]",
                   {COleVariant(lpszSubDeviceType)});
}

CString CMPA_GroupsNameSet::GetGroupName(LPCTSTR lpszSubDeviceType, int nGroup)
{
    return OpenSql("SELECT * FROM [GROUPSNAME] WHERE (SUBDEVICETYPE = ?1 AND [GROUP] = ?2)",
                   {COleVariant(lpszSubDeviceType), COleVariant(static_cast<LONG>(nGroup))}) >= 1
               ? m_Name
               : CString();
}
