#include "db/CMPA_OpenedFilesSet.h"

#include "platform/base/CException.h"
#include "platform/dao/CDaoException.h"

namespace {

// An empty key is stored as NULL, so a row without a key matches it too.
constexpr LPCTSTR kNameAndType = "WHERE FILENAME = ?1 AND (FILETYPE = ?2 OR (?2 = '' AND FILETYPE IS NULL))";

std::vector<COleVariant> NameAndType(LPCTSTR lpszFileName, LPCTSTR lpszFileType)
{
    return {COleVariant(lpszFileName), COleVariant(lpszFileType != nullptr ? lpszFileType : "")};
}

} // namespace

void CMPA_OpenedFilesSet::AddOpenedFile(LPCTSTR lpszFileName, LPCTSTR lpszFileType)
{
    try {
        const int count =
            OpenSql(CString("SELECT * FROM [OPENEDFILES] ") + kNameAndType, NameAndType(lpszFileName, lpszFileType));
        // -1: the failed query was shown already, and there is no set to add to.
        if (count == 1 || count < 0)
            return;
        AddNew();
        SetFieldIfExists("FileName", lpszFileName, FALSE);
        SetFieldIfExists("FileType", lpszFileType, FALSE);
        Update();
    } catch (CDaoException* e) {
        e->ReportError();
        e->Delete();
    }
}

void CMPA_OpenedFilesSet::RemoveOpenedFile(LPCTSTR lpszFileName, LPCTSTR lpszFileType)
{
    DeleteWhere(kNameAndType, NameAndType(lpszFileName, lpszFileType));
}
