#pragma once
// The program's string table, compiled from the STRINGTABLE blocks of
// res/*.rc by tools/rc and linked in as data.

#include "platform/base/WinTypes.h"

#include <cstddef>

// One compiled entry; the generated table is sorted by id.
struct AFX_STRING_RESOURCE {
    UINT nID;
    const char* lpszText;   // UTF-8, zero-terminated
    std::size_t nLength;    // bytes, without the terminator
};

// The program's own module handle (the resources linked into the program).
HINSTANCE AfxGetInstanceHandle();
// Module whose string table LoadString reads by default: a language
// catalogue (Resources.h) once one is set; what it lacks comes from the
// program's own table.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstance);

// The text of an id in the given module's table, or nullptr when the id has none.
const AFX_STRING_RESOURCE* AfxFindStringResource(HINSTANCE hInstance, UINT nID);
const AFX_STRING_RESOURCE* AfxFindStringResource(UINT nID);

// Win32 form: copies at most cchBufferMax - 1 bytes plus a terminator and
// returns the bytes copied; 0 for a missing id (last error 1814) or a bad buffer.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
