#pragma once
// The shell's file operation (SHFileOperationA): copies, moves, renames
// and deletes the files of a double-NUL-terminated path list in one call.
//
// A delete always goes to the user's trash (CUiServices::MoveToTrash):
// this program never deletes for good, with or without FOF_ALLOWUNDO, and
// a file the trash refuses stays where it is. Copies and moves use the
// file-system calls (FileSystem.h); folders are copied with their content.
// Wildcards in the source list are not expanded, and FOF_RENAMEONCOLLISION,
// the progress display and the name mappings have no effect.
//
// The questions and error messages go through the user-interface
// services: without FOF_NOCONFIRMATION the user confirms the delete and
// each replaced file, without FOF_NOERRORUI a failure is shown. The first
// failure stops the operation, with fAnyOperationsAborted set; what was
// done before it stays done.

#include "platform/base/WinTypes.h"

enum : UINT {
    FO_MOVE = 0x0001,
    FO_COPY = 0x0002,
    FO_DELETE = 0x0003,
    FO_RENAME = 0x0004,
};

using FILEOP_FLAGS = WORD;

enum : FILEOP_FLAGS {
    FOF_MULTIDESTFILES = 0x0001,
    FOF_CONFIRMMOUSE = 0x0002,
    FOF_SILENT = 0x0004,
    FOF_RENAMEONCOLLISION = 0x0008,
    FOF_NOCONFIRMATION = 0x0010,
    FOF_WANTMAPPINGHANDLE = 0x0020,
    FOF_ALLOWUNDO = 0x0040,
    FOF_FILESONLY = 0x0080,
    FOF_SIMPLEPROGRESS = 0x0100,
    FOF_NOCONFIRMMKDIR = 0x0200,
    FOF_NOERRORUI = 0x0400,
};

struct SHFILEOPSTRUCTA {
    HWND hwnd;
    UINT wFunc;
    LPCSTR pFrom;   // paths, each NUL-terminated, then one more NUL
    LPCSTR pTo;     // the same; one folder, or one path per source with FOF_MULTIDESTFILES
    FILEOP_FLAGS fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCSTR lpszProgressTitle;
};
using LPSHFILEOPSTRUCTA = SHFILEOPSTRUCTA*;
using SHFILEOPSTRUCT = SHFILEOPSTRUCTA;

// 0 when every step ran or the user declined (then fAnyOperationsAborted
// is TRUE); otherwise the Win32 error of the step that failed:
// ERROR_INVALID_PARAMETER for a bad operation or list, ERROR_FILE_NOT_FOUND
// for a missing source, ERROR_ACCESS_DENIED when the trash refused a file.
int SHFileOperationA(LPSHFILEOPSTRUCTA lpFileOp);
inline int SHFileOperation(LPSHFILEOPSTRUCTA lpFileOp)
{
    return SHFileOperationA(lpFileOp);
}
