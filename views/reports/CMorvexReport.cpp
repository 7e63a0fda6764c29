/*
 * Turns the component rows of a device and report type into a flat, ordered list of keys by
 * carrying the state of the last group row down to its items.
 */
#include "views/reports/CMorvexReport.h"

#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "platform/dao/COleVariant.h"

std::vector<CString> CMorvexReport::SelectComponents(LPCTSTR lpszDeviceType, LPCTSTR lpszType)
{
    std::vector<CString> keys;
    CMPA_ReportCompsToDeviceSet* pRows = g_pMPA_ReportCompsToDeviceSet;
    if (pRows == nullptr ||
        pRows->OpenSql("SELECT * FROM [REPORTCOMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND TYPE = ?2 ORDER BY ID",
                       {COleVariant(CString(lpszDeviceType)), COleVariant(CString(lpszType))}) <= 0)
        return keys;
    // The state of a group holds until the next Level-1 row, so the rows must arrive in ID order.
    bool bGroupUsed = false;
    for (; !pRows->IsEOF(); pRows->MoveNext()) {
        if (pRows->m_Level == 1)
            bGroupUsed = pRows->m_Used != FALSE;
        else if (pRows->m_Level <= 0 || !bGroupUsed)
            continue;
        if (pRows->m_Used)
            keys.push_back(pRows->m_ComponentType);
    }
    return keys;
}
