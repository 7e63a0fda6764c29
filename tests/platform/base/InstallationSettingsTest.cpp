/*
 * Checks named installation settings by writing, reading back and removing them in a temporary
 * configuration home. A lookup takes its default when the setting is absent, and a lookup alone
 * must not create the file. The same value is also read through the registry calls, so both ways
 * in must agree on where a setting lives.
 */
#include "platform/base/InstallationSettings.h"
#include "platform/base/Registry.h"

#include "TempConfigHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

class InstallationSettingsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees settings left by another.
    TempConfigHome home_;
};

} // namespace

TEST_F(InstallationSettingsTest, AMissingSettingGivesItsDefaultAndWritesNothing)
{
    EXPECT_EQ(AfxGetInstallationString("Race database password", "default secret"), CString("default secret"));
    // A null default comes back as an empty string.
    EXPECT_EQ(AfxGetInstallationString("Race database password", nullptr), CString(""));
    EXPECT_FALSE(std::filesystem::exists(home_.File()));
}

TEST_F(InstallationSettingsTest, SettingsRoundTripThroughThePrivateFile)
{
    // Characters the file format must escape or could mistake for syntax.
    const CString secret = "[HKEY_USERS]\n\"p\\w\"=dword:1 ;\t\xc3\xa9";
    ASSERT_TRUE(AfxSetInstallationString("Personal database password", secret));
    ASSERT_TRUE(AfxSetInstallationString("Other", "x"));
    struct stat st{};
    ASSERT_EQ(::stat(home_.File().c_str(), &st), 0);
    // Settings can hold passwords, so group and others get no access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    AfxRegistryReload();
    // The name is in another case here, so lookups must ignore case.
    EXPECT_EQ(AfxGetInstallationString("PERSONAL DATABASE PASSWORD", "default"), secret);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Morvex\\Installation", 0, KEY_READ, &key), ERROR_SUCCESS);
    CString stored;
    EXPECT_EQ(AfxRegQueryString(key, "Personal database password", stored), ERROR_SUCCESS);
    EXPECT_EQ(stored, secret);
    RegCloseKey(key);

    // Removing a setting brings its default back; the others stay.
    EXPECT_TRUE(AfxSetInstallationString("Personal database password", nullptr));
    EXPECT_EQ(AfxGetInstallationString("Personal database password", "default"), CString("default"));
    EXPECT_EQ(AfxGetInstallationString("Other", "default"), CString("x"));
    EXPECT_FALSE(AfxSetInstallationString("", "no name"));
    EXPECT_FALSE(AfxSetInstallationString(nullptr, "no name"));
}
