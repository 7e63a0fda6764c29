/*
 * Runs the provider that answers registry reads for attached FTDI adapters against a fake sysfs
 * tree. A test plugs devices into the tree, installs the provider on its root and reads port names
 * back through the ordinary registry calls. The tree may change after the install, and the next
 * read has to show it.
 */
#include "platform/devices/FtdiRegistryProvider.h"

#include "platform/base/Registry.h"
#include "tests/platform/base/TempConfigHome.h"
#include "tests/support/SysfsUsbTree.h"

#include <gtest/gtest.h>

namespace {

// The port name as the device definitions read it; the error when missing.
LONG ReadPortName(LPCTSTR lpszSerial, CString& value)
{
    CString key;
    // The serial is followed by a literal A in the key name, so 22000005 is looked up as
    // VID_0403+PID_6001+22000005A.
    key.Format("System\\CurrentControlSet\\Enum\\FTDIBUS\\VID_0403+PID_6001+%sA\\0000\\Device Parameters",
               lpszSerial);
    HKEY hKey = nullptr;
    LONG error = RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &hKey);
    if (error != ERROR_SUCCESS)
        return error;
    error = AfxRegQueryString(hKey, "PortName", value);
    RegCloseKey(hKey);
    return error;
}

class FtdiRegistryProviderTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the provider is removed while the tree it was
    // installed on still exists.
    ~FtdiRegistryProviderTest() override { AfxRemoveFtdiRegistryProvider(); }

    TempConfigHome home_;
    CSysfsUsbTree sysfs_;
};

TEST_F(FtdiRegistryProviderTest, AnswersThePortNameOfEachAttachedAdapterAsItIsNow)
{
    sysfs_.Plug("1-1", 0x0403, 0x6001, "22000005", "ttyUSB0");
    // The tty sits one directory deeper here, yet the answer must be the bare device,
    // /dev/ttyUSB3.
    sysfs_.Plug("1-2", 0x0403, 0x6001, "22000006", "tty/ttyUSB3");
    // Same serial text behind another product: not an adapter of ours.
    sysfs_.Plug("1-3", 0x0403, 0x6010, "22000007", "ttyUSB1");
    AfxInstallFtdiRegistryProvider(sysfs_.Root());

    CString port;
    ASSERT_EQ(ReadPortName("22000005", port), ERROR_SUCCESS);
    EXPECT_STREQ(port, "/dev/ttyUSB0");
    ASSERT_EQ(ReadPortName("22000006", port), ERROR_SUCCESS);
    EXPECT_STREQ(port, "/dev/ttyUSB3");
    EXPECT_EQ(ReadPortName("22000007", port), ERROR_FILE_NOT_FOUND);

    // Unplugged and plugged elsewhere: the key follows without a reinstall.
    sysfs_.Unplug("1-1");
    sysfs_.Plug("2-4", 0x0403, 0x6001, "22000005", "ttyUSB7");
    ASSERT_EQ(ReadPortName("22000005", port), ERROR_SUCCESS);
    EXPECT_STREQ(port, "/dev/ttyUSB7");
    sysfs_.Unplug("2-4");
    EXPECT_EQ(ReadPortName("22000005", port), ERROR_FILE_NOT_FOUND);

    // Nothing of it is stored, and it cannot be written.
    HKEY hKey = nullptr;
    // Opening with full access succeeds; the refusal comes only when a value is set.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE,
                           "System\\CurrentControlSet\\Enum\\FTDIBUS\\VID_0403+PID_6001+22000006A\\0000\\Device "
                           "Parameters",
                           0, KEY_ALL_ACCESS, &hKey),
              ERROR_SUCCESS);
    const BYTE com1[] = "COM1";
    EXPECT_EQ(RegSetValueEx(hKey, "PortName", 0, REG_SZ, com1, sizeof com1), ERROR_ACCESS_DENIED);
    RegCloseKey(hKey);
    EXPECT_EQ(TempConfigHome::ReadAll(home_.File()).find("ttyUSB"), std::string::npos);
}

TEST_F(FtdiRegistryProviderTest, AnAdapterWithoutTtyHasNoKeyAndRemovingUnmounts)
{
    sysfs_.Plug("1-1", 0x0403, 0x6001, "22000005");   // driver not bound yet
    sysfs_.Plug("1-2", 0x0403, 0x6001, "22000006", "ttyUSB0");
    AfxInstallFtdiRegistryProvider(sysfs_.Root());
    CString port;
    EXPECT_EQ(ReadPortName("22000005", port), ERROR_FILE_NOT_FOUND);
    // This adapter answers, so the missing key above comes from the absent tty and not from a
    // provider that failed to install.
    ASSERT_EQ(ReadPortName("22000006", port), ERROR_SUCCESS);

    AfxRemoveFtdiRegistryProvider();
    EXPECT_EQ(ReadPortName("22000006", port), ERROR_FILE_NOT_FOUND);
}

}
