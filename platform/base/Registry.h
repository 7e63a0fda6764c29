#pragma once
// The registry calls, kept in one small text file:
// ${XDG_CONFIG_HOME:-$HOME/.config}/morvex/registry (mode 0600, its folder
// 0700 when we create it). The file is read on first use and rewritten
// atomically after every change; a change whose save fails is undone and
// its call returns the error, and the previous file stays as it was (only
// a failed sync of the folder, after the new file is in place, is reported
// while the change stays). One process writes the file: the program runs
// as a single instance. A file that does not parse completely gives what
// parses and is moved aside to registry.bad-<date>-<time> before the next
// save, never overwritten.
//
// Keys and value names ignore case (the framework's case folding), and keep
// the spelling they were first written with. Subkeys enumerate in name
// order, values in the order they were first written. The store is shared
// by the whole process and safe to use from any thread.
//
// Only what the program calls: the four predefined roots are separate
// trees (no merged classes view), keys are non-volatile, there are no
// security descriptors, links or notifications, and RegEnumKeyEx gives no
// class name or write time (empty and zero).

#include "platform/base/CString.h"
#include "platform/base/LastError.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <vector>

// Declared with its fields in FileSystem.h; only passed through here.

using REGSAM = DWORD;
using PHKEY = HKEY*;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(0x80000000u)));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(0x80000001u)));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(0x80000002u)));
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(0x80000003u)));

// A call through a handle whose key has since been deleted.

enum : REGSAM {
    KEY_QUERY_VALUE = 0x0001,
    KEY_SET_VALUE = 0x0002,
    KEY_CREATE_SUB_KEY = 0x0004,
    KEY_ENUMERATE_SUB_KEYS = 0x0008,
    KEY_NOTIFY = 0x0010,
    KEY_CREATE_LINK = 0x0020,
    KEY_WOW64_64KEY = 0x0100,
    KEY_WOW64_32KEY = 0x0200,
    KEY_READ = 0x00020019,
    KEY_WRITE = 0x00020006,
    KEY_EXECUTE = 0x00020019,
    KEY_ALL_ACCESS = 0x000F003F,
};

enum : DWORD {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_LITTLE_ENDIAN = 4,
    REG_MULTI_SZ = 7,
    REG_QWORD = 11,
    REG_QWORD_LITTLE_ENDIAN = 11,
};

enum : DWORD {
    REG_OPTION_NON_VOLATILE = 0x00000000,
    REG_CREATED_NEW_KEY = 0x00000001,
    REG_OPENED_EXISTING_KEY = 0x00000002,
};

// Sub-key paths are separated by backslashes; empty parts are skipped, so
// "A\\B\\" names A\B. Key names must not hold control characters.
//
// Access: KEY_QUERY_VALUE to read and list values, KEY_SET_VALUE to set
// and delete them, KEY_ENUMERATE_SUB_KEYS to list subkeys,
// KEY_CREATE_SUB_KEY to create below the handle; otherwise
// ERROR_ACCESS_DENIED. The predefined roots allow everything.
LONG RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
// Creates every missing key on the path (and saves). An empty sub-key
// opens hKey again.
LONG RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD Reserved, LPTSTR lpClass, DWORD dwOptions,
                    REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                    LPDWORD lpdwDisposition);
LONG RegCloseKey(HKEY hKey);

// NULL or "" names the key's default value. Sizes are in bytes: NULL data
// gives the size in *lpcbData; a buffer too small gives ERROR_MORE_DATA
// with the size needed. REG_SZ and REG_EXPAND_SZ come back with their
// terminator (counted in the size), REG_MULTI_SZ with the final empty
// string; REG_EXPAND_SZ is not expanded.
LONG RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData);
// Strings are kept up to their first zero byte within cbData and are
// stored terminated whether or not cbData counted the terminator.
// REG_DWORD needs exactly 4 bytes and REG_QWORD 8 (else
// ERROR_INVALID_PARAMETER); other types are kept as given.
LONG RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                   DWORD cbData);
LONG RegDeleteValue(HKEY hKey, LPCTSTR lpValueName);
// Only a key without subkeys (else ERROR_ACCESS_DENIED); never a root.
LONG RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey);
// The key and everything below it, in one save. An empty sub-key empties
// hKey (values and subkeys) and keeps it.
LONG RegDeleteTree(HKEY hKey, LPCTSTR lpSubKey);

// Counts are in characters: in, the buffer's size with room for the
// terminator; out, the name's length without it. A name that does not fit
// gives ERROR_MORE_DATA and leaves the count alone. Past the last item:
// ERROR_NO_MORE_ITEMS.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPTSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                  LPTSTR lpClass, LPDWORD lpcchClass, LPFILETIME lpftLastWriteTime);
// The data follow the RegQueryValueEx protocol; when only the data do not
// fit, the name is still returned with ERROR_MORE_DATA.
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

// A REG_SZ or REG_EXPAND_SZ value as a string: ERROR_FILE_NOT_FOUND when
// it is missing, ERROR_INVALID_DATA when it is of another type.
LONG AfxRegQueryString(HKEY hKey, LPCTSTR lpValueName, CString& rValue);

// --- Subtrees answered by code ------------------------------------------
// A read-only subtree whose content a provider builds on every call that
// reaches it (under the store's lock, so it must not call the Reg
// functions). Key paths are relative to the mount point, "" for the mount
// point itself; every key on a path exists, and a keyOnly entry makes a key
// without a value. Writes there give
// ERROR_ACCESS_DENIED; nothing of it goes to the file. The keys above the
// mount point are not made up: open the mounted key by its full path.
struct CRegistryProvidedValue {
    CString keyPath;
    CString name;
    DWORD type = REG_SZ;
    std::vector<BYTE> data;   // strings as their bytes, with or without terminator
    bool keyOnly = false;

    static CRegistryProvidedValue String(const CString& keyPath, const CString& name, const CString& value);
    static CRegistryProvidedValue Key(const CString& keyPath);
};
using RegistryProvider = std::function<std::vector<CRegistryProvidedValue>()>;

// Mounts (or, with an empty provider, unmounts) a provider at a key path.
void AfxRegistrySetProvider(HKEY hRoot, LPCTSTR lpSubKey, RegistryProvider provider);

// --- The file -----------------------------------------------------------
// Forgets what was read, so the next call reads the file again from the
// location the environment now gives. Open handles stay open and find
// their keys by path. For tests that show values survive a restart.
void AfxRegistryReload();
// The file the store reads and writes.
CString AfxRegistryGetFilePath();
