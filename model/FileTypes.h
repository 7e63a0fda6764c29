#pragma once
// The fixed table of file types: the keys the databases store, their numbers,
// display names and colours.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

enum : int {
    FILETYPE_PFL = 16,
    FILETYPE_RFL = 32,
};

int GetFileTypeCount();
// Opaque ARGB colour of a row; 0 outside the table.
DWORD GetFileTypeColor(int nRow);
// The row's key and number; the display name is replaced by the row's
// string-table text when there is one. FALSE (outputs untouched) outside the table.
BOOL GetFileTypeInfo(int nRow, CString& strKey, int& nNumber, CString& strDisplayName);
// "FILETYPE_PFL" for 16, "FILETYPE_RFL" for 32, empty for any other number.
CString GetFileTypeName(int nFileType);
// The number of the key, without regard to case; -1 when unknown.
int FileTypeKeyToNumber(LPCTSTR lpszKey);
