#include "model/CRegistryStringValue.h"

#include "tests/platform/base/TempConfigHome.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr const char* kKey = "System\\CurrentControlSet\\Enum\\FTDIBUS\\VID_0403+PID_6001+A1B2C3A\\0000\\Device Parameters";
constexpr const char* kPath =
    "System\\CurrentControlSet\\Enum\\FTDIBUS\\VID_0403+PID_6001+A1B2C3A\\0000\\Device Parameters\\PortName";

void WriteString(HKEY hRoot, const char* lpszKey, const char* lpszName, const char* lpszValue)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(hRoot, lpszKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(hKey, lpszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                            static_cast<DWORD>(std::strlen(lpszValue) + 1)),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
}

TEST(RegistryStringValue, SplitsThePathAndTrimsBackslashes)
{
    TempConfigHome home;
    CRegistryStringValue value("\\Software\\Morvex\\\\Port\\\\", "none", FALSE, HKEY_CURRENT_USER);
    EXPECT_EQ(value.GetKeyPath(), "Software\\Morvex");
    EXPECT_EQ(value.GetValueName(), "Port");
}

TEST(RegistryStringValue, MissingValueGivesTheDefaultAndIsReadAgainUntilFound)
{
    TempConfigHome home;
    CRegistryStringValue value(kPath, "COM1");
    EXPECT_EQ(value.GetValue(), "COM1");

    // The key without the value is as good as no key.
    WriteString(HKEY_LOCAL_MACHINE, kKey, "Other", "x");
    EXPECT_EQ(value.GetValue(), "COM1");

    WriteString(HKEY_LOCAL_MACHINE, kKey, "PortName", "COM7");
    EXPECT_EQ(value.GetValue(), "COM7");

    // Read once, kept: a later change is not seen without always-reread.
    WriteString(HKEY_LOCAL_MACHINE, kKey, "PortName", "COM9");
    EXPECT_EQ(value.GetValue(), "COM7");
    EXPECT_EQ(value.ReadValue(), "COM9");

    // A failed read answers the default and keeps what was cached.
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &hKey), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValue(hKey, "PortName"), ERROR_SUCCESS);
    RegCloseKey(hKey);
    EXPECT_EQ(value.ReadValue(), "COM1");
    EXPECT_EQ(value.GetValue(), "COM9");
}

TEST(RegistryStringValue, AlwaysRereadFollowsEveryChange)
{
    TempConfigHome home;
    WriteString(HKEY_CURRENT_USER, "Software\\Morvex", "Port", "COM2");
    CRegistryStringValue value("Software\\Morvex\\Port", "", TRUE, HKEY_CURRENT_USER);
    EXPECT_EQ(value.GetValue(), "COM2");
    WriteString(HKEY_CURRENT_USER, "Software\\Morvex", "Port", "COM3");
    EXPECT_EQ(value.GetValue(), "COM3");

    // Another root is another tree.
    CRegistryStringValue elsewhere("Software\\Morvex\\Port", "dflt", FALSE, HKEY_LOCAL_MACHINE);
    EXPECT_EQ(elsewhere.GetValue(), "dflt");
}

}  // namespace
