#include "platform/dao/DaoKeys.h"

#include "tests/platform/dao/DaoTestFiles.h"

#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kPassword = "brenvaltik";

// The cipher's own way: a passphrase, stretched with the file's salt.
class KeysTest : public DaoTempDir {
protected:
    // A file made by another opener keyed with a passphrase: a random salt.
    void MakeWithPassphrase(const CString& path, const char* password)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
        const std::string sql = std::string("PRAGMA key = '") + password +
                                "'; CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (42);";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // Reads the one value through the cipher's passphrase form; -1 when it fails.
    long long ReadWithPassphrase(const CString& path, const char* password)
    {
        sqlite3* db = nullptr;
        long long value = -1;
        if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            const std::string key = std::string("PRAGMA key = '") + password + "'";
            sqlite3_stmt* st = nullptr;
            if (sqlite3_exec(db, key.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(db, "SELECT X FROM T", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                value = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    }

    void MakeOurs(const CString& path, const char* password)
    {
        std::unique_ptr<CDaoConnection> c = CDaoConnection::Create(path, password);
        c->Exec("CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (42)");
    }

    long long ReadOurs(const CString& path, const char* password)
    {
        std::unique_ptr<CDaoConnection> c = CDaoConnection::Open(path, password, false, true);
        CDaoStatement st(c->Handle(), "SELECT X FROM T");
        return st.Step() ? st.ColumnInt(0) : -1;
    }

    DaoSalt SaltOf(const CString& path)
    {
        const std::vector<char> bytes = ReadBytes(path);
        DaoSalt salt{};
        if (bytes.size() >= salt.size())
            std::memcpy(salt.data(), bytes.data(), salt.size());
        return salt;
    }
};

// Opening with the raw key reads the same files as the cipher's passphrase
// form, both ways: nothing about the files' keys changed.
TEST_F(KeysTest, FilesOpenAsTheCiphersOwnPassphraseOpensThem)
{
    const CString ours = PathOf("ours.mvb");
    MakeOurs(ours, kPassword);
    EXPECT_TRUE(SaltOf(ours) == AfxDaoNewFileSalt());
    EXPECT_EQ(ReadWithPassphrase(ours, kPassword), 42);
    EXPECT_EQ(ReadWithPassphrase(ours, "wrong"), -1);

    const CString theirs = PathOf("theirs.mvb");
    MakeWithPassphrase(theirs, kPassword);
    EXPECT_FALSE(SaltOf(theirs) == AfxDaoNewFileSalt());
    EXPECT_EQ(ReadOurs(theirs, kPassword), 42);
    EXPECT_EQ(DaoErrorOf([&] { ReadOurs(theirs, "wrong"); }), DAO_ERR_UNRECOGNIZED_FORMAT);
    // Opening it left its salt, and so its key, as they were.
    EXPECT_EQ(ReadWithPassphrase(theirs, kPassword), 42);
}

// The key is the cipher's own stretching of the password: PBKDF2-HMAC-SHA1,
// 64000 rounds, 32 bytes, followed by the salt.
TEST(DaoKeys, TheKeyIsTheCiphersStretchingOfThePasswordWithTheSalt)
{
    DaoSalt other{};
    for (std::size_t i = 0; i < other.size(); ++i)
        other[i] = static_cast<unsigned char>(0xF0 - 7 * i);
    struct Case {
        std::string password;
        DaoSalt salt;
    };
    const Case cases[] = {
        {"plomkishu", AfxDaoNewFileSalt()},
        {"plomkishu", other},
        {"v", other},
        {std::string(100, 'k'), AfxDaoNewFileSalt()},   // longer than the hash's block
        {"gr\xc3\xbc\xc3\x9f" "e", other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        unsigned char key[32];
        ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(c.password.data(), static_cast<int>(c.password.size()), c.salt.data(),
                                         static_cast<int>(c.salt.size()), 64000, sizeof key, key),
                  1);
        std::string expected = "x'";
        char hex[3];
        for (unsigned char b : key) {
            std::snprintf(hex, sizeof hex, "%02x", b);
            expected += hex;
        }
        for (unsigned char b : c.salt) {
            std::snprintf(hex, sizeof hex, "%02x", b);
            expected += hex;
        }
        expected += "'";
        EXPECT_EQ(AfxDaoKeyForSalt(c.password, c.salt), expected);
    }
}

TEST_F(KeysTest, EachPasswordAndSaltIsStretchedOncePerRun)
{
    AfxDaoForgetKeys();
    const int start = AfxDaoKeyDerivationCount();
    const CString first = PathOf("first.mvb");
    const CString second = PathOf("second.mvb");
    const CString foreign = PathOf("foreign.mvb");
    MakeOurs(first, kPassword);
    MakeOurs(second, kPassword);
    MakeWithPassphrase(foreign, kPassword);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadOurs(first, kPassword), 42);
        EXPECT_EQ(ReadOurs(second, kPassword), 42);
        EXPECT_EQ(ReadOurs(foreign, kPassword), 42);
    }
    // Ours share the program's salt; the foreign file has its own.
    EXPECT_EQ(AfxDaoKeyDerivationCount() - start, 2);

    // Forgotten keys are stretched again, and still open the files.
    AfxDaoForgetKeys();
    EXPECT_EQ(ReadOurs(first, kPassword), 42);
    EXPECT_EQ(AfxDaoKeyDerivationCount() - start, 3);
}

TEST_F(KeysTest, APreparedKeyServesTheOpenThatFollows)
{
    AfxDaoForgetKeys();
    const int start = AfxDaoKeyDerivationCount();
    AfxDaoPrepareKey(kPassword);
    AfxDaoPrepareKey(kPassword);
    const CString path = PathOf("prepared.mvb");
    MakeOurs(path, kPassword);
    EXPECT_EQ(ReadOurs(path, kPassword), 42);
    EXPECT_EQ(AfxDaoKeyDerivationCount() - start, 1);
    // An empty password is a plain file and has no key.
    AfxDaoPrepareKey("");
    EXPECT_EQ(AfxDaoKeyForPassword(""), std::string());
    EXPECT_EQ(AfxDaoKeyDerivationCount() - start, 1);
}

} // namespace
