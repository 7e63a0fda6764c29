#include "platform/base/Profile.h"

#include "platform/base/Registry.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr const char* kDefaultName = "Morvex";

struct ProfileNames {
    std::mutex lock;
    CString company = kDefaultName;
    CString app = kDefaultName;
};

ProfileNames& Names()
{
    static ProfileNames names;
    return names;
}

void SetName(CString ProfileNames::*member, LPCTSTR value)
{
    ProfileNames& names = Names();
    std::lock_guard<std::mutex> guard(names.lock);
    names.*member = value != nullptr && value[0] != '\0' ? value : kDefaultName;
}

CString GetName(CString ProfileNames::*member)
{
    ProfileNames& names = Names();
    std::lock_guard<std::mutex> guard(names.lock);
    return names.*member;
}

CString AppKeyPath()
{
    ProfileNames& names = Names();
    std::lock_guard<std::mutex> guard(names.lock);
    return "Software\\" + names.company + "\\" + names.app;
}

// An existing section, for reading; NULL when there is none.
HKEY OpenSection(LPCTSTR lpszSection, REGSAM access)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, AppKeyPath() + "\\" + lpszSection, 0, access, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// The value of an entry, when it has the type asked for.
bool QueryEntry(LPCTSTR lpszSection, LPCTSTR lpszEntry, DWORD wantedType, std::vector<BYTE>& data)
{
    if (lpszSection == nullptr || lpszEntry == nullptr)
        return false;
    HKEY key = OpenSection(lpszSection, KEY_QUERY_VALUE);
    if (key == nullptr)
        return false;
    LONG error = ERROR_MORE_DATA;
    DWORD type = REG_NONE;
    // Retried, since another thread may change the entry between the calls.
    while (error == ERROR_MORE_DATA) {
        DWORD size = 0;
        error = RegQueryValueEx(key, lpszEntry, nullptr, &type, nullptr, &size);
        if (error != ERROR_SUCCESS || type != wantedType)
            break;
        data.assign(size, 0);
        error = RegQueryValueEx(key, lpszEntry, nullptr, &type, data.data(), &size);
        data.resize(size);
    }
    RegCloseKey(key);
    return error == ERROR_SUCCESS && type == wantedType;
}

BOOL WriteEntry(LPCTSTR lpszSection, LPCTSTR lpszEntry, DWORD type, const BYTE* data, DWORD size)
{
    if (lpszEntry == nullptr)
        return FALSE;
    HKEY key = AfxGetSectionKey(lpszSection);
    if (key == nullptr)
        return FALSE;
    const LONG error = RegSetValueEx(key, lpszEntry, 0, type, data, size);
    RegCloseKey(key);
    return error == ERROR_SUCCESS;
}

} // namespace

void AfxSetRegistryKey(LPCTSTR lpszCompany)
{
    SetName(&ProfileNames::company, lpszCompany);
}

void AfxSetProfileAppName(LPCTSTR lpszAppName)
{
    SetName(&ProfileNames::app, lpszAppName);
}

CString AfxGetRegistryKey()
{
    return GetName(&ProfileNames::company);
}

CString AfxGetProfileAppName()
{
    return GetName(&ProfileNames::app);
}

HKEY AfxGetAppRegistryKey()
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, AppKeyPath(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                       nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY AfxGetSectionKey(LPCTSTR lpszSection)
{
    if (lpszSection == nullptr || lpszSection[0] == '\0')
        return nullptr;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, AppKeyPath() + "\\" + lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

CString AfxGetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (lpszSection != nullptr && lpszEntry != nullptr) {
        if (HKEY key = OpenSection(lpszSection, KEY_QUERY_VALUE)) {
            CString value;
            const LONG error = AfxRegQueryString(key, lpszEntry, value);
            RegCloseKey(key);
            if (error == ERROR_SUCCESS)
                return value;
        }
    }
    return CString(lpszDefault);
}

BOOL AfxWriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    // An empty section would name the application's key itself.
    if (lpszSection == nullptr || lpszSection[0] == '\0')
        return FALSE;
    if (lpszEntry == nullptr) {
        HKEY app = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, AppKeyPath(), 0, KEY_WRITE, &app) != ERROR_SUCCESS)
            return FALSE;
        const LONG error = RegDeleteTree(app, lpszSection);
        RegCloseKey(app);
        return error == ERROR_SUCCESS;
    }
    if (lpszValue == nullptr) {
        HKEY key = OpenSection(lpszSection, KEY_SET_VALUE);
        if (key == nullptr)
            return FALSE;
        const LONG error = RegDeleteValue(key, lpszEntry);
        RegCloseKey(key);
        return error == ERROR_SUCCESS;
    }
    return WriteEntry(lpszSection, lpszEntry, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                      static_cast<DWORD>(std::strlen(lpszValue) + 1));
}

UINT AfxGetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    std::vector<BYTE> data;
    if (!QueryEntry(lpszSection, lpszEntry, REG_DWORD, data) || data.size() != sizeof(DWORD))
        return static_cast<UINT>(nDefault);
    DWORD value = 0;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
}

BOOL AfxWriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    const DWORD value = static_cast<DWORD>(nValue);
    return WriteEntry(lpszSection, lpszEntry, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

BOOL AfxGetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    if (ppData == nullptr || pBytes == nullptr)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    std::vector<BYTE> data;
    if (!QueryEntry(lpszSection, lpszEntry, REG_BINARY, data))
        return FALSE;
    *ppData = new BYTE[data.size()];
    if (!data.empty())
        std::memcpy(*ppData, data.data(), data.size());
    *pBytes = static_cast<UINT>(data.size());
    return TRUE;
}

BOOL AfxWriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (pData == nullptr && nBytes != 0)
        return FALSE;
    return WriteEntry(lpszSection, lpszEntry, REG_BINARY, pData, nBytes);
}
