/*
 * Resolves an id into its group, sub-group and filter, writing the three outputs only after a row
 * was found.
 */
#include "db/CMPA_SubGroupsNameSet.h"

BOOL CMPA_SubGroupsNameSet::GetSubGroupById(int nId, int& nGroup, int& nSubGroup, int& nFilter)
{
    if (OpenSql("SELECT * FROM [SUBGROUPSNAME] WHERE ID = ?1", {COleVariant(static_cast<LONG>(nId))}) <= 0)
        return FALSE;   // the outputs stay as they were
    nGroup = m_Group;
    nSubGroup = m_SubGroup;
    nFilter = m_Filter;
    return TRUE;
}
