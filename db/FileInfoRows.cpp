/*
 * Looks up and rewrites single rows of the info table through one parameterised query. Each call
 * reopens the caller's recordset, so its earlier position is lost.
 */
#include "db/FileInfoRows.h"

namespace {

constexpr LPCTSTR kInfoQuery = "SELECT * FROM [_MorvexInfo_] WHERE DESCRIPTION = ?1";

} // namespace

CString GetFileInfoValue(CMorvexRecordSet& infoSet, LPCTSTR lpszDescription)
{
    // Zero rows and a negative result both end as the empty text.
    if (infoSet.OpenSql(kInfoQuery, {COleVariant(lpszDescription)}) <= 0)
        return CString();
    COleVariant value;
    infoSet.GetFieldValue("Value", value);
    return value.IsNull() ? CString() : value.AsString();
}

CString GetFileVersion(CMorvexRecordSet& infoSet)
{
    return GetFileInfoValue(infoSet, "_Version_");
}

void SetFileVersion(CMorvexRecordSet& infoSet, LPCTSTR lpszVersion)
{
    infoSet.OpenSql(kInfoQuery, {COleVariant("_Version_")});
    infoSet.Edit();
    infoSet.SetFieldIfExists("VALUE", lpszVersion, FALSE);
    infoSet.Update();
}
