/*
 * Runs one query for a whole period and deals its rows out to day cells in a single forward pass.
 * Open runs the query on the shared g_pMPE_FLsSet, and each FillCell then takes rows from wherever
 * the previous one stopped. Cells must therefore be filled in ascending date order after an Open,
 * because the set is not rewound between them.
 */
#include "controls/bigcalendar/CMBigCalFileQuery.h"

#include "config/CurrentSubdevice.h"
#include "controls/bigcalendar/CMBigCalBtn.h"
#include "controls/bigcalendar/CMBigCalFilter.h"
#include "controls/bigcalendar/CMBigCalHost.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "platform/dao/CDaoException.h"

#include <vector>

int CMBigCalFileQuery::Open(const CMBigCalHost& host, const COleDateTime& firstDay, const COleDateTime& dayAfter)
{
    const CMBigCalFilter& filter = host.GetFilter();
    if (filter.GetCondition().IsEmpty() || g_pMPE_FLsSet == nullptr)
        return 0;
    // Every value is bound: the person, the bounds (numbers whatever the
    // user's decimal separator), the sub-device and the file types.
    std::vector<COleVariant> params;
    params.emplace_back(static_cast<LONG>(host.GetPersonId()));
    params.emplace_back(static_cast<double>(firstDay.m_dt));
    params.emplace_back(static_cast<double>(dayAfter.m_dt));
    params.emplace_back(GetCurrentSubdeviceType());
    CMBigCalFilter keyed = filter;
    // Four values are already bound, so the file types are numbered from 5: two checked types give
    // FILETYPE = ?5 OR FILETYPE = ?6. A copy is renumbered because the host's filter is const.
    keyed.BuildCondition(static_cast<int>(params.size()) + 1);
    for (const CString& key : keyed.GetConditionKeys())
        params.emplace_back(key);
    CString sql;
    sql.Format("SELECT * FROM [FLs] WHERE PERSONID = ?1 AND (%s) AND DATE >= ?2 AND DATE < ?3 "
               "AND SUBDEVICETYPE = ?4 ORDER BY DATE",
               static_cast<const char*>(keyed.GetCondition()));
    return g_pMPE_FLsSet->OpenSql(sql, params);
}

void CMBigCalFileQuery::FillCell(CMPE_FLsSet* pSet, int nCount, CMBigCalBtn& cell)
{
    // Cleared before the check, so a count of 0 or -1 leaves the cell empty instead of keeping its
    // old files.
    cell.ClearFiles();
    if (nCount < 1 || pSet == nullptr || !pSet->IsOpen())
        return;
    const COleDateTime dayEnd = cell.m_date + COleDateTimeSpan(1, 0, 0, 0);
    try {
        while (!pSet->IsEOF()) {
            const COleDateTime& date = pSet->m_Date;
            if (date.GetStatus() != COleDateTime::valid || date < cell.m_date) {
                pSet->MoveNext();
                continue;
            }
            // The row stays current when the loop ends here, since it may belong to the next cell.
            // A file dated exactly at the following midnight is such a row.
            if (!(date < dayEnd))
                break;
            cell.m_files.AddItem(pSet->m_ID, pSet->m_FileType, date);
            if (pSet->m_FileType.CompareNoCase("FILETYPE_AFL") == 0)
                cell.m_bHasActivityFile = true;
            else if (pSet->m_FileType.CompareNoCase("FILETYPE_PFL") == 0)
                cell.m_bHasPersonalFile = true;
            else if (pSet->m_FileType.CompareNoCase("FILETYPE_RFL") == 0)
                cell.m_bHasRaceFile = true;
            pSet->MoveNext();
        }
    } catch (CDaoException* e) {
        e->ReportError();
        e->Delete();
    }
}

void CMBigCalFileQuery::FillCell(int nCount, CMBigCalBtn& cell)
{
    FillCell(g_pMPE_FLsSet, nCount, cell);
}
