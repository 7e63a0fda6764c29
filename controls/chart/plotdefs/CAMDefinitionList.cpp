/*
 * Gathers the groups of a file's persons, opens the definition rows for one group and reports a
 * row whose blob could not be read. LoadRows in the list template takes the groups first, then
 * opens one row set per person and reports only the rows that throw.
 */
#include "controls/chart/plotdefs/CAMDefinitionList.h"

#include "db/CMorvexRecordSet.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMorvexError.h"
#include "session/CMOPFL_Person.h"

namespace {

constexpr int kPersonsFirst = 3460;
constexpr int kPersonsRange = 9;

} // namespace

std::vector<int> CollectPFLPersonGroups(const CMOPFL* pFile)
{
    std::vector<int> groups;
    if (pFile == nullptr)
        return groups;
    const CMOID persons(kPersonsFirst, kPersonsRange);
    CMorvexObjArray found;
    pFile->CollectMatches(&persons, found, -1, FALSE);
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
        // Found objects of another class are dropped. Repeats stay: two persons of group 3 give 3
        // twice, one entry per person.
        if (const auto* pPerson = dynamic_cast<const CMOPFL_Person*>(found[i]))
            groups.push_back(pPerson->GetGroup());
    }
    return groups;
}

int OpenDefinitionRows(CMorvexRecordSet& set, LPCTSTR lpszTable, const CString& strSubDeviceType, int nGroup)
{
    // The sub-device key comes from the file: a parameter, never SQL text.
    CString strSql;
    // A table name cannot be bound as a parameter, so it goes into the text; Group is an SQL
    // keyword and needs its brackets.
    strSql.Format("SELECT * FROM [%s] WHERE (SubDeviceType = ?1 AND [Group] = ?2) ORDER BY ID", lpszTable);
    return set.OpenSql(strSql, {COleVariant(strSubDeviceType), COleVariant(static_cast<LONG>(nGroup))});
}

void ReportUnreadableDefinition(int nSourceId, LPCTSTR lpszKind, const CString& strName, int nId)
{
    CString strMessage;
    strMessage.Format("The module list of %s \"%s\" (%d) cannot be read.", lpszKind, strName.GetString(), nId);
    CString strAction;
    strAction.Format("The %s is left out.", lpszKind);
    MorvexReportError(nSourceId, MVX_ERROR_WARNING, strMessage, strAction);
}
