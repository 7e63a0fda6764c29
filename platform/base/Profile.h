#pragma once
// The application's profile, kept in the registry file under
// HKEY_CURRENT_USER\Software\<company>\<application>\<section>. These are
// the application object's profile calls as free functions; it forwards
// to them and calls AfxSetRegistryKey and AfxSetProfileAppName when it
// starts. Until then the company and the application are both "Morvex":
// there is no .ini file form.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// NULL or "" goes back to "Morvex".
void AfxSetRegistryKey(LPCTSTR lpszCompany);
void AfxSetProfileAppName(LPCTSTR lpszAppName);
CString AfxGetRegistryKey();
CString AfxGetProfileAppName();

// The application's key and a section's key, created when missing, open
// for reading and writing; NULL when that fails. Close with RegCloseKey.
HKEY AfxGetAppRegistryKey();
HKEY AfxGetSectionKey(LPCTSTR lpszSection);

// A missing entry, or one of another type, gives the default (NULL: "").
// Reading never creates a key.
CString AfxGetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
// A NULL entry deletes the section with everything in it; a NULL value
// deletes the entry. FALSE when the save failed or there was nothing to
// delete.
BOOL AfxWriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
// REG_DWORD entries only.
UINT AfxGetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
BOOL AfxWriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
// REG_BINARY entries only. On success *ppData is a new[] array the caller
// delete[]s; otherwise it is NULL and *pBytes 0.
BOOL AfxGetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
BOOL AfxWriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
