#pragma once
// Finding resources by type and name: the program's own, compiled from
// res/*.rc into g_afxResourceTable, and those of language catalogues loaded
// as data files. Names and types are either small integers passed as
// pointers (MAKEINTRESOURCE) or strings ("PNG", "IDR_LOGO"; "#12" means 12).

#include "platform/base/GlobalMemory.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/StringResource.h"
#include "platform/base/WinTypes.h"

#include <cstddef>

struct HRSRC__ { int unused; };
using HRSRC = HRSRC__*;

enum : DWORD {
    ERROR_BAD_FORMAT = 11,
    ERROR_RESOURCE_DATA_NOT_FOUND = 1812,
    ERROR_RESOURCE_TYPE_NOT_FOUND = 1813,
    ERROR_RESOURCE_LANG_NOT_FOUND = 1815,
};

// The same bit pattern as MAKEINTRESOURCE / IS_INTRESOURCE of the window
// layer, which this layer lies below.
inline LPCSTR AfxMakeIntResource(UINT id)
{
    return reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id)));
}
inline bool AfxIsIntResource(LPCSTR p)
{
    return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0;
}

// The resource types as FindResource takes them.
#define RT_CURSOR AfxMakeIntResource(RT_CURSOR_ID)
#define RT_BITMAP AfxMakeIntResource(RT_BITMAP_ID)
#define RT_ICON AfxMakeIntResource(RT_ICON_ID)
#define RT_MENU AfxMakeIntResource(RT_MENU_ID)
#define RT_DIALOG AfxMakeIntResource(RT_DIALOG_ID)
#define RT_STRING AfxMakeIntResource(RT_STRING_ID)
#define RT_ACCELERATOR AfxMakeIntResource(RT_ACCELERATOR_ID)
#define RT_RCDATA AfxMakeIntResource(RT_RCDATA_ID)
#define RT_GROUP_CURSOR AfxMakeIntResource(RT_GROUP_CURSOR_ID)
#define RT_GROUP_ICON AfxMakeIntResource(RT_GROUP_ICON_ID)
#define RT_TOOLBAR AfxMakeIntResource(RT_TOOLBAR_ID)

// Null with ERROR_RESOURCE_TYPE_NOT_FOUND when the module has nothing of
// that type, ERROR_RESOURCE_NAME_NOT_FOUND when the type lacks the name.
// A null module is the program's own. FindResource takes the neutral
// language first, else the first the module has.
HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
// Argument order as on Windows: type before name. Language 0 behaves as
// FindResource; another language must be there (ERROR_RESOURCE_LANG_NOT_FOUND).
HRSRC FindResourceEx(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage);
// The data's handle; resource data never moves, so LockResource only hands
// out its address, and FreeResource has nothing to do.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);

// Find, load and lock in one step: the bytes of a resource, or false (last
// error as FindResource). With lookThroughResourceHandle the search goes to
// AfxGetResourceHandle() first and then to the program's own module, so a
// catalogue that lacks a resource leaves the program's one in place (as
// MFC's resource look-up does; a handle that is no module gets no fallback);
// otherwise only hModule is asked.
bool AfxFindResourceData(HMODULE hModule, LPCSTR lpName, LPCSTR lpType, const void*& pData,
                         std::size_t& nSize);
bool AfxFindResourceData(LPCSTR lpName, LPCSTR lpType, const void*& pData, std::size_t& nSize);

// Opens a language catalogue file (see ResourceFormats.h) as a module for
// AfxSetResourceHandle. Null with the last error set: ERROR_INVALID_PARAMETER
// for a relative path, ERROR_FILE_NOT_FOUND when it cannot be read,
// ERROR_BAD_FORMAT for a damaged file. A catalogue stays loaded until the
// process ends; loading the same path again returns the same module.
HINSTANCE AfxLoadResourceCatalogue(const char* absolutePath);

// True for the program's module (and null), catalogues and created modules.
bool AfxIsResourceModule(HINSTANCE hModule);

// A module over a table held by the caller (tests, tools), which must outlive
// it. The entries need not be sorted. The strings replace nothing: they are
// the module's whole string table (also unsorted allowed).
HINSTANCE AfxCreateResourceModule(const AFX_RESOURCE_ENTRY* pEntries, std::size_t nCount,
                                  const AFX_STRING_RESOURCE* pStrings = nullptr,
                                  std::size_t nStringCount = 0);
// Removes a module made by AfxCreateResourceModule (the resource handle goes
// back to the program when it pointed there). False for other handles.
BOOL AfxFreeResourceModule(HINSTANCE hModule);

// The string of a catalogue or created module; nullptr when the module is
// none of these or lacks the id. StringResource.cpp asks this for every
// module that is not the program's.
const AFX_STRING_RESOURCE* AfxFindModuleString(HINSTANCE hModule, UINT nID);
