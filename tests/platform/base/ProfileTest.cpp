/*
 * Checks the profile calls, which keep an application's settings as registry values in a key path
 * made of company, application and section. The names of company and application are process-wide,
 * so the fixture sets them before each test and clears them afterwards. Tests write through the
 * profile calls and often look at the result through plain registry calls, so an error shared by a
 * profile write and its matching read still shows. Where a test reloads the registry first, the
 * values it then reads must have reached the file.
 */
#include "platform/base/Profile.h"
#include "platform/base/Registry.h"

#include "TempConfigHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxSetRegistryKey("Test Company");
        AfxSetProfileAppName("Test App");
    }
    void TearDown() override
    {
        // Null brings back the built-in names, so the next test in this process does not inherit
        // these.
        AfxSetRegistryKey(nullptr);
        AfxSetProfileAppName(nullptr);
    }

    // What the file holds at a key, read back through the registry calls.
    static CString StoredString(const char* path, const char* name)
    {
        HKEY key = nullptr;
        // This text stays when the key cannot be opened, so a missing section shows as a readable
        // mismatch.
        CString value = "<missing>";
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) == ERROR_SUCCESS) {
            AfxRegQueryString(key, name, value);
            RegCloseKey(key);
        }
        return value;
    }

    static bool KeyExists(const char* path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // As a member it exists before SetUp runs and until after TearDown, so both work inside the
    // temporary home.
    TempConfigHome home_;
};

} // namespace

TEST_F(ProfileTest, EntriesRoundTripThroughTheFile)
{
    // The zero and the bytes above 0x7f would expose code that treats the data as text and stops
    // early.
    const BYTE blob[] = {0, 1, 2, 0xfe, 0xff};
    ASSERT_TRUE(AfxWriteProfileString("Settings", "Last file", "C:\\Data\\Rider \"A\".pdb"));
    ASSERT_TRUE(AfxWriteProfileInt("Settings", "Count", -5));
    ASSERT_TRUE(AfxWriteProfileBinary("Bar State", "Sizes", const_cast<LPBYTE>(blob), sizeof blob));
    ASSERT_TRUE(AfxWriteProfileBinary("Bar State", "Nothing", nullptr, 0));

    // Drops what is held in memory, so the checks below read what was really saved.
    AfxRegistryReload();
    EXPECT_EQ(StoredString("Software\\Test Company\\Test App\\Settings", "Last file"),
              CString("C:\\Data\\Rider \"A\".pdb"));
    EXPECT_EQ(AfxGetProfileString("settings", "LAST FILE", "x"), CString("C:\\Data\\Rider \"A\".pdb"));
    // The call returns an unsigned number, 4294967291 for -5; the cast restores the sign.
    EXPECT_EQ(static_cast<int>(AfxGetProfileInt("Settings", "Count", 0)), -5);

    LPBYTE data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(AfxGetProfileBinary("Bar State", "Sizes", &data, &bytes));
    // The caller owns the array and frees it with delete[]. The next read into data returns
    // another array, which needs its own owner.
    std::unique_ptr<BYTE[]> owned(data);
    ASSERT_EQ(bytes, sizeof blob);
    EXPECT_EQ(std::vector<BYTE>(data, data + bytes), std::vector<BYTE>(blob, blob + sizeof blob));
    ASSERT_TRUE(AfxGetProfileBinary("Bar State", "Nothing", &data, &bytes));
    std::unique_ptr<BYTE[]> empty(data);
    EXPECT_EQ(bytes, 0u);
}

TEST_F(ProfileTest, MissingOrMistypedEntriesGiveTheDefaultWithoutWriting)
{
    EXPECT_EQ(AfxGetProfileString("Settings", "Missing", "fallback"), CString("fallback"));
    EXPECT_EQ(AfxGetProfileString("Settings", "Missing"), CString(""));
    EXPECT_EQ(AfxGetProfileInt("Settings", "Missing", 17), 17u);
    // Both start with wrong values, so the checks below prove that a failed read resets them.
    LPBYTE data = reinterpret_cast<LPBYTE>(1);
    UINT bytes = 9;
    EXPECT_FALSE(AfxGetProfileBinary("Settings", "Missing", &data, &bytes));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(bytes, 0u);
    EXPECT_FALSE(KeyExists("Software\\Test Company")) << "reading made a key";

    ASSERT_TRUE(AfxWriteProfileString("Settings", "Text", "12"));
    ASSERT_TRUE(AfxWriteProfileInt("Settings", "Number", 12));
    // Types must match: the text "12" is not parsed as a number and the number 12 is not printed
    // as text, so both reads give their defaults.
    EXPECT_EQ(AfxGetProfileInt("Settings", "Text", 3), 3u);
    EXPECT_EQ(AfxGetProfileString("Settings", "Number", "d"), CString("d"));
    EXPECT_FALSE(AfxGetProfileBinary("Settings", "Text", &data, &bytes));
}

TEST_F(ProfileTest, NullValueDeletesTheEntryAndNullEntryTheSection)
{
    ASSERT_TRUE(AfxWriteProfileString("Window", "Left", "10"));
    ASSERT_TRUE(AfxWriteProfileString("Window", "Top", "20"));
    // A subsection, to show that deleting Window takes the keys below it along.
    ASSERT_TRUE(AfxWriteProfileString("Window\\Pane", "Width", "30"));
    ASSERT_TRUE(AfxWriteProfileString("Other", "Keep", "yes"));

    EXPECT_TRUE(AfxWriteProfileString("Window", "Left", nullptr));
    EXPECT_FALSE(AfxWriteProfileString("Window", "Left", nullptr)) << "nothing left to delete";
    EXPECT_EQ(AfxGetProfileString("Window", "Left", "gone"), CString("gone"));
    EXPECT_EQ(AfxGetProfileString("Window", "Top"), CString("20"));

    EXPECT_TRUE(AfxWriteProfileString("WINDOW", nullptr, nullptr));
    EXPECT_FALSE(KeyExists("Software\\Test Company\\Test App\\Window"));
    EXPECT_EQ(AfxGetProfileString("Window\\Pane", "Width", "gone"), CString("gone"));
    EXPECT_EQ(AfxGetProfileString("Other", "Keep"), CString("yes"));
    EXPECT_FALSE(AfxWriteProfileString("Window", nullptr, nullptr));
    EXPECT_FALSE(AfxWriteProfileString("", nullptr, nullptr)) << "would delete the whole profile";
    EXPECT_EQ(AfxGetProfileString("Other", "Keep"), CString("yes"));
}

TEST_F(ProfileTest, TheProfileLivesUnderCompanyAndApplication)
{
    // Undoes SetUp, to see which names apply when none are set.
    AfxSetRegistryKey(nullptr);
    AfxSetProfileAppName(nullptr);
    EXPECT_EQ(AfxGetRegistryKey(), CString("Morvex"));
    EXPECT_EQ(AfxGetProfileAppName(), CString("Morvex"));
    ASSERT_TRUE(AfxWriteProfileString("Section", "Entry", "before the key is set"));
    EXPECT_EQ(StoredString("Software\\Morvex\\Morvex\\Section", "Entry"), CString("before the key is set"));

    AfxSetRegistryKey("Maker");
    AfxSetProfileAppName("Product");
    // New names take effect at once, so the entry written under the old ones is out of reach.
    EXPECT_EQ(AfxGetProfileString("Section", "Entry", "other profile"), CString("other profile"));
    // The read above made no key, so this call has to create the section itself. The caller closes
    // the handle.
    HKEY section = AfxGetSectionKey("Section");
    ASSERT_NE(section, nullptr);
    const char value[] = "through the key";
    // The size includes the terminator: 15 characters and a zero make 16 bytes.
    ASSERT_EQ(RegSetValueEx(section, "Entry", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value),
              ERROR_SUCCESS);
    RegCloseKey(section);
    EXPECT_EQ(StoredString("Software\\Maker\\Product\\Section", "Entry"), CString("through the key"));

    HKEY app = AfxGetAppRegistryKey();
    ASSERT_NE(app, nullptr);
    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyEx(app, "SECTION", 0, KEY_READ, &opened), ERROR_SUCCESS);
    RegCloseKey(opened);
    RegCloseKey(app);
}
