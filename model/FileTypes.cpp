#include "model/FileTypes.h"

namespace {

struct FileTypeRow {
    LPCTSTR lpszKey;
    int nNumber;
    UINT nDisplayNameId;
    DWORD dwColor;  // opaque ARGB
};

constexpr FileTypeRow kFileTypes[] = {
    {"FILETYPE_PFL", FILETYPE_PFL, 25401, 0xFF2E3192},
    {"FILETYPE_RFL", FILETYPE_RFL, 25402, 0xFF00A651},
};
constexpr int kFileTypeCount = static_cast<int>(sizeof(kFileTypes) / sizeof(kFileTypes[0]));

}  // namespace

int GetFileTypeCount()
{
    return kFileTypeCount;
}

DWORD GetFileTypeColor(int nRow)
{
    if (nRow < 0 || nRow >= kFileTypeCount)
        return 0;
    return kFileTypes[nRow].dwColor;
}

BOOL GetFileTypeInfo(int nRow, CString& strKey, int& nNumber, CString& strDisplayName)
{
    if (nRow < 0 || nRow >= kFileTypeCount)
        return FALSE;
    strKey = kFileTypes[nRow].lpszKey;
    nNumber = kFileTypes[nRow].nNumber;
    CString strText;
    if (strText.LoadString(kFileTypes[nRow].nDisplayNameId))
        strDisplayName = strText;
    return TRUE;
}

CString GetFileTypeName(int nFileType)
{
    for (const FileTypeRow& row : kFileTypes) {
        if (row.nNumber == nFileType)
            return row.lpszKey;
    }
    return CString();
}

int FileTypeKeyToNumber(LPCTSTR lpszKey)
{
    const CString strKey(lpszKey);
    for (const FileTypeRow& row : kFileTypes) {
        if (strKey.CompareNoCase(row.lpszKey) == 0)
            return row.nNumber;
    }
    return -1;
}
