#include "db/CMPA_OpenedFilesSet.h"

#include "platform/base/CException.h"
#include "platform/dao/CDaoException.h"

void CMPA_OpenedFilesSet::AddOpenedFile(LPCTSTR lpszFileName, LPCTSTR lpszFileType)
{
    try {
        const int count = OpenSql("SELECT * FROM [OPENEDFILES] WHERE FILENAME = ?1 AND FILETYPE = ?2",
                                  {COleVariant(lpszFileName), COleVariant(lpszFileType)});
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
    DeleteWhere("WHERE FILENAME = ?1 AND FILETYPE = ?2", {COleVariant(lpszFileName), COleVariant(lpszFileType)});
}
