#pragma once
// Opens web addresses and folders with the desktop's opener program
// ("xdg-open"): started over posix_spawnp with an argument vector, no
// shell, so nothing in an address or a path is ever run.

#include "platform/base/CString.h"

// Only http and https addresses with a host and no blanks or control
// characters.
BOOL IsWebAddress(LPCTSTR lpszAddress);
// An absolute path of an existing folder, without control characters.
BOOL IsOpenableFolder(LPCTSTR lpszPath);
// The program that opens addresses and folders ("xdg-open"; tests name a
// script); null or empty puts "xdg-open" back.
void SetWebPageOpener(LPCTSTR lpszProgram);
// Starts the opener with the address (the folder) as its only argument;
// the child's process id, or -1 for a refused address or a failed start.
int SpawnWebPageOpener(LPCTSTR lpszAddress);
int SpawnFolderOpener(LPCTSTR lpszPath);
// The same, the opener's exit collected away from the caller; FALSE when
// nothing was started.
BOOL OpenWebAddress(LPCTSTR lpszAddress);
BOOL OpenFolder(LPCTSTR lpszPath);
