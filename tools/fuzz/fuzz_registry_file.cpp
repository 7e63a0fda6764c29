// The settings file (platform/base/Registry.cpp: the "registry" text file
// under the settings folder), read at the first call and by the profile
// calls (platform/base/Profile.cpp). Each input is the file: the store is
// reloaded, every key and value listed, the profile read, then one value
// written, which saves the file (moving a damaged one aside first). The
// saved file must read back to the same tree.

#include "tools/fuzz/FuzzSupport.h"

#include "platform/base/Profile.h"
#include "platform/base/Registry.h"

#include <filesystem>
#include <memory>
#include <sstream>

namespace {

std::string g_folder;

constexpr DWORD kNameRoom = 70000;

void DumpKey(HKEY hKey, const std::string& path, std::ostringstream& out, int nDepth)
{
    out << "[" << path << "]\n";
    std::vector<char> name(kNameRoom);
    for (DWORD i = 0;; ++i) {
        DWORD cchName = kNameRoom;
        DWORD dwType = 0;
        DWORD cbData = 0;
        LONG r = RegEnumValue(hKey, i, name.data(), &cchName, nullptr, &dwType, nullptr, &cbData);
        if (r != ERROR_SUCCESS)
            break;
        std::vector<BYTE> data(cbData + 1);
        DWORD cbRoom = cbData;
        cchName = kNameRoom;
        r = RegEnumValue(hKey, i, name.data(), &cchName, nullptr, &dwType, data.data(), &cbRoom);
        if (r != ERROR_SUCCESS)
            __builtin_trap();   // the size it gave does not hold the data
        out << std::string(name.data(), cchName) << "=" << dwType << ":"
            << std::string(reinterpret_cast<const char*>(data.data()), cbRoom) << "\n";
    }
    if (nDepth > 200)
        return;
    for (DWORD i = 0;; ++i) {
        DWORD cchName = kNameRoom;
        if (RegEnumKeyEx(hKey, i, name.data(), &cchName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const std::string child(name.data(), cchName);
        HKEY hChild = nullptr;
        if (RegOpenKeyEx(hKey, child.c_str(), 0, KEY_READ, &hChild) != ERROR_SUCCESS)
            __builtin_trap();   // a listed key does not open
        DumpKey(hChild, path + "\\" + child, out, nDepth + 1);
        RegCloseKey(hChild);
    }
}

std::string Dump()
{
    std::ostringstream out;
    const std::pair<HKEY, const char*> roots[] = {{HKEY_CLASSES_ROOT, "HKCR"},
                                                  {HKEY_CURRENT_USER, "HKCU"},
                                                  {HKEY_LOCAL_MACHINE, "HKLM"},
                                                  {HKEY_USERS, "HKU"}};
    for (const auto& [hRoot, name] : roots)
        DumpKey(hRoot, name, out, 0);
    return out.str();
}

// The profile calls on every section and entry of the application's key.
void ReadProfile()
{
    HKEY hApp = AfxGetAppRegistryKey();
    if (hApp == nullptr)
        return;
    std::vector<char> name(kNameRoom);
    for (DWORD i = 0; i < 64; ++i) {
        DWORD cchName = kNameRoom;
        if (RegEnumKeyEx(hApp, i, name.data(), &cchName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const CString section(std::string(name.data(), cchName).c_str());
        HKEY hSection = AfxGetSectionKey(section);
        if (hSection == nullptr)
            continue;
        for (DWORD j = 0; j < 64; ++j) {
            DWORD cchEntry = kNameRoom;
            if (RegEnumValue(hSection, j, name.data(), &cchEntry, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            const CString entry(std::string(name.data(), cchEntry).c_str());
            (void)AfxGetProfileString(section, entry, "default");
            (void)AfxGetProfileInt(section, entry, -1);
            LPBYTE pData = nullptr;
            UINT nBytes = 0;
            if (AfxGetProfileBinary(section, entry, &pData, &nBytes))
                delete[] pData;
        }
        RegCloseKey(hSection);
    }
    RegCloseKey(hApp);
}

} // namespace

void FuzzSetUp()
{
    g_folder = fuzz::ScratchDir() + "/config/morvex";
}

std::vector<std::string> FuzzSeeds()
{
    // The file as the store writes it, after the calls the program makes.
    std::filesystem::remove_all(g_folder);
    AfxRegistryReload();
    AfxWriteProfileString("Settings", "Language", "LNG_ENGLISH");
    AfxWriteProfileString("Settings", "LastFile", "C:\\Users\\anna \"quoted\"\ttab\x01");
    AfxWriteProfileInt("Settings", "WindowState", 3);
    BYTE placement[] = {0x2c, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
    AfxWriteProfileBinary("Frame", "Placement", placement, sizeof placement);
    HKEY hKey = nullptr;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Morvex\\Installation", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                   &hKey, nullptr);
    const char multi[] = "first\0second\0";
    RegSetValueEx(hKey, "List", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);
    const char expand[] = "%HOME%/morvex";
    RegSetValueEx(hKey, "Folder", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand);
    const unsigned long long big = 0x0123456789abcdefULL;
    RegSetValueEx(hKey, "Big", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&big), sizeof big);
    RegSetValueEx(hKey, "", 0, 9, reinterpret_cast<const BYTE*>("\x01\x02"), 2);
    RegCloseKey(hKey);
    std::vector<std::string> seeds{fuzz::ReadFile(AfxRegistryGetFilePath().GetString())};
    seeds.push_back("; not our file\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:1\n");
    std::filesystem::remove_all(g_folder);
    AfxRegistryReload();
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    std::filesystem::remove_all(g_folder);
    std::filesystem::create_directories(g_folder);
    fuzz::WriteFile(g_folder + "/registry", std::string(reinterpret_cast<const char*>(pData), nSize));
    AfxRegistryReload();

    (void)Dump();
    ReadProfile();

    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\FuzzProbe", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                       nullptr) != ERROR_SUCCESS)
        return 0;
    const DWORD dwValue = 42;
    const LONG nSaved = RegSetValueEx(hKey, "saved", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), 4);
    RegCloseKey(hKey);
    if (nSaved != ERROR_SUCCESS)
        return 0;
    const std::string saved = Dump();
    AfxRegistryReload();
    if (Dump() != saved)
        __builtin_trap();   // the saved file does not read back as it was
    return 0;
}
