// The user's secrets kept encrypted with a key file of the user's own, in
// a temporary configuration folder.

#include "platform/base/UserSecrets.h"

#include "tests/platform/base/TempConfigHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(UserSecretsTest, ASecretIsStoredEncryptedAndReadBackWithTheUsersOwnKey)
{
    // Made before the first secret is protected, so the key file is created in the temporary
    // folder.
    TempConfigHome home;
    const CString strSecret = "pa$$ w\xC3\xB6rd";
    const CString strStored = ProtectUserSecret(strSecret);
    ASSERT_EQ(strStored.Left(5), "enc1:");
    EXPECT_EQ(strStored.Find("pa$$"), -1) << "never in the clear";
    EXPECT_NE(ProtectUserSecret(strSecret), strStored) << "a fresh nonce each time";

    struct stat info {};
    ASSERT_EQ(::stat(GetUserSecretKeyPath().GetString(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    CString strRead;
    // Starts as TRUE, so the later check shows that the call itself wrote FALSE.
    BOOL bPlain = TRUE;
    ASSERT_TRUE(UnprotectUserSecret(strStored, strRead, &bPlain));
    EXPECT_EQ(strRead, strSecret);
    EXPECT_FALSE(bPlain);

    // A changed text does not open.
    CString strChanged = strStored;
    // Index 10 lies behind the five characters of "enc1:", so the protected part changes and not
    // the marker. The choice between A and B makes sure that the character really differs.
    strChanged.SetAt(10, strChanged[10] == 'A' ? 'B' : 'A');
    EXPECT_FALSE(UnprotectUserSecret(strChanged, strRead));
    // strRead still held the secret from the call before, so a failure has to clear it.
    EXPECT_TRUE(strRead.IsEmpty());
    EXPECT_TRUE(ProtectUserSecret("").IsEmpty());
}

TEST(UserSecretsTest, APlainValueOfAnEarlierInstallationIsReadAndToBeStoredAgain)
{
    TempConfigHome home;
    CString strRead;
    BOOL bPlain = FALSE;
    // Without the "enc1:" marker the text is taken as it stands and reported as plain.
    ASSERT_TRUE(UnprotectUserSecret("secret", strRead, &bPlain));
    EXPECT_EQ(strRead, "secret");
    EXPECT_TRUE(bPlain);
    ASSERT_TRUE(UnprotectUserSecret("", strRead, &bPlain));
    EXPECT_FALSE(bPlain) << "nothing to store again";
}

TEST(UserSecretsTest, AKeyFileOthersCanReadIsNotUsedAndAnotherKeyOpensNothing)
{
    TempConfigHome home;
    const CString strStored = ProtectUserSecret("secret");
    ASSERT_FALSE(strStored.IsEmpty());
    const std::string key = GetUserSecretKeyPath().GetString();
    ::chmod(key.c_str(), 0644);
    CString strRead;
    // Mode 0644 lets others read the key, and then both directions refuse, even for the text
    // protected a moment ago.
    EXPECT_FALSE(UnprotectUserSecret(strStored, strRead));
    EXPECT_TRUE(ProtectUserSecret("secret").IsEmpty()) << "nothing is stored with a key others can read";

    // A new key: what the old one protected stays closed.
    std::filesystem::remove(key);
    // With the file gone, protecting makes a new key, so the failure that follows comes from the
    // key and not from its mode.
    ASSERT_FALSE(ProtectUserSecret("other").IsEmpty());
    EXPECT_FALSE(UnprotectUserSecret(strStored, strRead));
}

} // namespace
