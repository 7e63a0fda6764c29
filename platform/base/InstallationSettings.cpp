/*
 * Stores, reads and removes string values under one fixed key of HKEY_LOCAL_MACHINE. Reading and
 * keeping share one lookup, and keeping hands over to the setter when that lookup finds nothing.
 * The key is opened and closed within the call that needs it, so no handle is held between calls.
 */
#include "platform/base/InstallationSettings.h"

#include "platform/base/Registry.h"

#include <cstring>

namespace {

constexpr const char* kInstallationKey = "Software\\Morvex\\Installation";

} // namespace

namespace {

bool QueryStored(LPCTSTR lpszName, CString& value)
{
    if (lpszName == nullptr || lpszName[0] == '\0')
        return false;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kInstallationKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    const LONG error = AfxRegQueryString(key, lpszName, value);
    RegCloseKey(key);
    return error == ERROR_SUCCESS;
}

} // namespace

CString AfxGetInstallationString(LPCTSTR lpszName, LPCTSTR lpszDefault)
{
    CString value;
    return QueryStored(lpszName, value) ? value : CString(lpszDefault);
}

BOOL AfxKeepInstallationString(LPCTSTR lpszName, LPCTSTR lpszValue)
{
    CString stored;
    // An empty name fails this lookup, and the setter then refuses it, so the result is FALSE even
    // with a usable value.
    if (QueryStored(lpszName, stored))
        return TRUE;
    return lpszValue != nullptr && AfxSetInstallationString(lpszName, lpszValue);
}

BOOL AfxSetInstallationString(LPCTSTR lpszName, LPCTSTR lpszValue)
{
    // An empty name would be the key's default value, which is no setting.
    if (lpszName == nullptr || lpszName[0] == '\0')
        return FALSE;
    HKEY key = nullptr;
    if (lpszValue == nullptr) {
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kInstallationKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
            return TRUE;   // nothing stored, so the default applies already
        const LONG error = RegDeleteValue(key, lpszName);
        RegCloseKey(key);
        // Removing a value that is not there counts as success, since the default applies either
        // way.
        return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND;
    }
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kInstallationKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                       nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    // The size includes the closing null, so "abc" is written as 4 bytes.
    const LONG error = RegSetValueEx(key, lpszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                     static_cast<DWORD>(std::strlen(lpszValue) + 1));
    RegCloseKey(key);
    return error == ERROR_SUCCESS;
}
