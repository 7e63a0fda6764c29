#pragma once
// One shell file operation over a list of paths: the caller adds the
// sources (and fills the destinations), chooses the operation, its owner
// and its flags, and runs it with Execute. Every use in the program
// deletes files into the trash (FO_DELETE with FOF_NOCONFIRMATION |
// FOF_ALLOWUNDO).

#include "platform/base/CList.h"
#include "platform/base/CString.h"
#include "platform/base/ShellFileOperation.h"

class CWnd;

class CShellFileOperation {
public:
    CShellFileOperation();
    virtual ~CShellFileOperation();
    CShellFileOperation(const CShellFileOperation&) = delete;
    CShellFileOperation& operator=(const CShellFileOperation&) = delete;

    // Appends a source path; a memory exception is passed on.
    BOOL AddSourceFile(LPCTSTR lpszPath);
    // FO_MOVE, FO_COPY, FO_DELETE or FO_RENAME; the owner may be null.
    void SetOperationFlags(UINT nOperation, CWnd* pOwner, FILEOP_FLAGS fFlags);
    // Runs the operation. pStarted: 1 once the shell was called; pResult:
    // the shell's answer; pAborted: whether any step was aborted. TRUE
    // only when the shell ran, answered 0 and aborted nothing.
    BOOL Execute(BOOL* pStarted = nullptr, int* pResult = nullptr, BOOL* pAborted = nullptr);

    // Exactly one path, or one per source, for every operation but a
    // delete; filled by the caller.
    CStringList m_destinationFiles;

protected:
    // The shell call, a seam for tests that look at the block it gets.
    virtual int RunShellOperation(SHFILEOPSTRUCTA* pOperation);

private:
    BOOL m_bReady = FALSE;
    BOOL m_bExecuted = FALSE;
    CStringList m_sourceFiles;
    SHFILEOPSTRUCTA m_operation{};
    CString m_strProgressTitle;
};
