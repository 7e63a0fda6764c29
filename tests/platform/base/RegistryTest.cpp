/*
 * Checks the registry calls, which keep keys and values in memory and save them to one file in the
 * user's config folder. Small helpers wrap the raw calls, so that tests can compare strings of
 * bytes and handles close themselves. Most checks follow one pattern: write through a handle, call
 * AfxRegistryReload to read the file anew, then query again, often through the same handle. The
 * restart test also starts this same program as a second process, which a global initializer
 * diverts before any test runs. Other tests inject failing file operations, plant damaged or
 * leftover files, attach a provider, or write from several threads.
 */
#include "platform/base/FaultInjection.h"
#include "platform/base/Registry.h"

#include "TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::string_literals;

// Owns one open key and closes it on destruction. Copying is disabled because two owners would
// close the same handle twice, and the second close gives ERROR_INVALID_HANDLE.
class ScopedKey {
public:
    ScopedKey() = default;
    explicit ScopedKey(HKEY key) : m_key(key) {}
    ~ScopedKey() { Reset(); }
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

    // Closes the key held so far before handing out the address, so one object can serve several
    // opens. Do not pass the same object as parent and as result: the parent would be closed
    // before the call uses it.
    HKEY* Out() { Reset(); return &m_key; }
    HKEY Get() const { return m_key; }
    operator HKEY() const { return m_key; }
    void Reset()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
        // Cleared after closing, so that a second Reset or the destructor does nothing more.
        m_key = nullptr;
    }

private:
    HKEY m_key = nullptr;
};

LONG Create(HKEY parent, const char* path, ScopedKey& key, DWORD* disposition = nullptr,
            REGSAM access = KEY_ALL_ACCESS)
{
    // The handle is left null when the call fails without writing it, because Out has just cleared
    // it.
    return RegCreateKeyEx(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, key.Out(),
                          disposition);
}

LONG Open(HKEY parent, const char* path, ScopedKey& key, REGSAM access = KEY_ALL_ACCESS)
{
    return RegOpenKeyEx(parent, path, 0, access, key.Out());
}

LONG Set(HKEY key, const char* name, DWORD type, const std::string& bytes)
{
    // Passes exactly the bytes given, embedded zeros included, and adds no terminator. Tests rely
    // on this to store unterminated strings and numbers of the wrong size.
    return RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size()));
}

LONG SetString(HKEY key, const char* name, const std::string& text)
{
    // The terminator is part of the stored data, so "old" is written as four bytes and compared
    // later as "old\0"s.
    return Set(key, name, REG_SZ, text + '\0');
}

LONG SetDword(HKEY key, const char* name, DWORD value)
{
    return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// The result of one query. When error is not ERROR_SUCCESS, a test should look at error alone.
struct Queried {
    LONG error = ERROR_SUCCESS;
    DWORD type = REG_NONE;
    std::string bytes;
};

Queried Query(HKEY key, const char* name)
{
    Queried q;
    DWORD size = 0;
    // With no buffer the call reports just the type and the size; the second call below fetches
    // the data into a string of that size.
    q.error = RegQueryValueEx(key, name, nullptr, &q.type, nullptr, &size);
    if (q.error != ERROR_SUCCESS)
        return q;
    q.bytes.assign(size, '\0');
    q.error = RegQueryValueEx(key, name, nullptr, &q.type, reinterpret_cast<BYTE*>(q.bytes.data()), &size);
    // The second call sets size to the bytes it delivered, so the string is cut to match.
    q.bytes.resize(size);
    return q;
}

std::vector<std::string> SubkeyNames(HKEY key)
{
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // Has to be set again in every round: it goes in as the room in the buffer and comes back
        // as the length without the terminator.
        DWORD count = sizeof name;
        const LONG error = RegEnumKeyEx(key, i, name, &count, nullptr, nullptr, nullptr, nullptr);
        if (error != ERROR_SUCCESS) {
            // Running out of items is the normal end. Another error is recorded as a test failure,
            // and the names found so far are returned.
            EXPECT_EQ(error, ERROR_NO_MORE_ITEMS);
            return names;
        }
        names.emplace_back(name, count);
    }
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. Sorting by bytes makes whole lists comparable
    // and puts "registry" ahead of longer names that start with it.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st{};
    // The mask drops the file type and keeps the permission bits. A path that cannot be examined
    // gives 0, which matches none of the modes expected here.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// --- The restart test's second process ----------------------------------

constexpr const char* kChildVariable = "MORVEX_REGISTRY_TEST_CHILD";
// The child opens this same key in another mix of upper and lower case, so the two spellings have
// to be changed together.
constexpr const char* kRestartKey = "Software\\Morvex\\RestartTest";

struct StoredValue {
    const char* name;
    DWORD type;
    std::string bytes;   // as RegQueryValueEx gives them back
};

// Both processes use this list: the parent writes it and the child compares against it. The order
// matters, because the test picks Text as entry 0 and List as entry 5, and the child's exit codes
// count along it.
const std::vector<StoredValue>& RestartValues()
{
    // The s suffix keeps embedded and trailing zeros, which a plain literal would lose when turned
    // into a string. The first text is split after \x9f because the following e would otherwise be
    // read as another hex digit.
    static const std::vector<StoredValue> values = {
        {"Text", REG_SZ, "Gr\xc3\xbc\xc3\x9f" "e \"quoted\" \\ back\nslash; [not a key]\0"s},
        {"", REG_SZ, "the default value\0"s},
        {"Count", REG_DWORD, "\xef\xbe\xad\xde"s},
        {"Blob", REG_BINARY, "\x00\x01\x02\xff\x00"s},
        {"Big", REG_QWORD, "\x01\x02\x03\x04\x05\x06\x07\x80"s},
        {"List", REG_MULTI_SZ, "one\0two, three\0\0"s},
        {"Path", REG_EXPAND_SZ, "%HOME%\\files\0"s},
        {"Odd type", 0x20, "\x7f"s},
    };
    return values;
}

// Run as this test program with kChildVariable set: reads what the parent
// wrote from the file, writes its own changes and exits before any test.
int RunRestartChild()
{
    ScopedKey key;
    if (Open(HKEY_CURRENT_USER, "SOFTWARE\\morvex\\restarttest", key) != ERROR_SUCCESS)
        return 10;
    // The exit code tells which value differed: 11 for the first entry up to 18 for the eighth, so
    // 14 means Blob.
    int code = 11;
    for (const StoredValue& v : RestartValues()) {
        const Queried q = Query(key, v.name);
        if (q.error != ERROR_SUCCESS || q.type != v.type || q.bytes != v.bytes)
            return code;
        ++code;
    }
    ScopedKey empty;
    if (Open(key, "Empty", empty) != ERROR_SUCCESS)
        return 30;
    // The three kinds of change the parent looks for afterwards: a new value, a replaced one and a
    // deleted one.
    if (SetString(key, "Child", "from the child") != ERROR_SUCCESS || SetDword(key, "Count", 7) != ERROR_SUCCESS ||
        RegDeleteValue(key, "Blob") != ERROR_SUCCESS)
        return 31;
    return 0;
}

// Runs while globals are being initialized, before main. In the child, _exit ends the process
// right here, so it runs no tests and cannot start a child of its own. In a normal run the
// variable is not set and nothing happens.
[[maybe_unused]] const bool g_restartChild = [] {
    if (std::getenv(kChildVariable) != nullptr)
        _exit(RunRestartChild());
    return false;
}();

int RunChildProcess()
{
    // The child inherits the whole environment, so a config folder chosen through XDG_CONFIG_HOME
    // is the same for both processes.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(kChildVariable) + "=1");
    // Filled only once env is complete: adding a string could move the others and leave these
    // pointers dangling. The list has to end with a null pointer.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // Names the running program itself, wherever it was started from and whatever it is called.
    std::string exe = "/proc/self/exe";
    char* argv[] = {exe.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    // Waits for the child to finish, so its changes are complete before the parent goes on. The
    // negative results cannot be mistaken for an exit code: -1 means it did not start, -2 that
    // waiting failed or it did not exit normally.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -2;
    return WEXITSTATUS(status);
}

// Google Test builds a new fixture object for each test, so each one gets its own temporary home.
class RegistryTest : public ::testing::Test {
protected:
    TempConfigHome home_;
};

} // namespace

TEST_F(RegistryTest, ValuesSurviveARestart)
{
    {
        // The inner block closes both handles before the child starts, as a program that ends
        // would do.
        ScopedKey key;
        ASSERT_EQ(Create(HKEY_CURRENT_USER, kRestartKey, key), ERROR_SUCCESS);
        for (const StoredValue& v : RestartValues())
            ASSERT_EQ(Set(key, v.name, v.type, v.bytes), ERROR_SUCCESS) << v.name;
        ScopedKey empty;
        ASSERT_EQ(Create(key, "Empty", empty), ERROR_SUCCESS);
    }

    // A fresh process reads them from the file and changes some.
    ASSERT_EQ(RunChildProcess(), 0);

    // This process still holds the values it wrote itself; reading anew brings in the child's
    // changes.
    AfxRegistryReload();
    ScopedKey key;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, kRestartKey, key), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "Child").bytes, "from the child\0"s);
    // The child's 7 as four bytes, lowest first.
    EXPECT_EQ(Query(key, "Count").bytes, "\x07\x00\x00\x00"s);
    EXPECT_EQ(Query(key, "Blob").error, ERROR_FILE_NOT_FOUND);
    // Values the child left alone have to survive its save, which also covers escaped text and the
    // list with its inner zeros.
    EXPECT_EQ(Query(key, "Text").bytes, RestartValues()[0].bytes);
    EXPECT_EQ(Query(key, "List").bytes, RestartValues()[5].bytes);
}

TEST_F(RegistryTest, TheFileAndTheFoldersWeMakeArePrivate)
{
    // A pre-existing readable file is replaced by a private one.
    TempConfigHome::WriteAll(home_.File(), "Morvex registry 1\n");
    ::chmod(home_.File().c_str(), 0644);
    ::chmod(home_.Folder().c_str(), 0755);
    // The file was written behind the registry's back, so it has to be read in again.
    AfxRegistryReload();
    ScopedKey key;
    ASSERT_EQ(Create(HKEY_LOCAL_MACHINE, "Software\\Morvex\\Installation", key), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "Secret", "hunter2"), ERROR_SUCCESS);
    EXPECT_EQ(ModeOf(home_.File()), 0600u);
    EXPECT_EQ(ModeOf(home_.Folder()), 0755u) << "an existing folder keeps its mode";

    // Folders that do not exist yet are made private.
    const std::string nested = home_.Dir() + "/nested/config";
    ::setenv("XDG_CONFIG_HOME", nested.c_str(), 1);
    // The path is worked out anew as well, as the next line checks. Without this the writes could
    // still go to the old folder.
    AfxRegistryReload();
    EXPECT_EQ(AfxRegistryGetFilePath(), CString(nested + "/morvex/registry"));
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "Software\\Morvex", key), ERROR_SUCCESS);
    // All three missing levels, nested, config and morvex, come out as 0700, not just the last
    // one.
    EXPECT_EQ(ModeOf(nested + "/morvex/registry"), 0600u);
    EXPECT_EQ(ModeOf(nested + "/morvex"), 0700u);
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_EQ(ModeOf(home_.Dir() + "/nested"), 0700u);
}

TEST_F(RegistryTest, QueriesFollowTheBufferSizeProtocol)
{
    // given is what the test writes and stored is what has to come back. Strings end at their
    // first zero and gain a missing one, so "ab\0cd\0" becomes the three bytes "ab\0". An
    // unterminated list gains two zeros, while binary data stay unchanged.
    struct Case {
        const char* name;
        DWORD type;
        std::string given;
        std::string stored;
    };
    const Case cases[] = {
        {"terminated", REG_SZ, "abc\0"s, "abc\0"s},
        {"unterminated", REG_SZ, "abc"s, "abc\0"s},
        {"cut at zero", REG_SZ, "ab\0cd\0"s, "ab\0"s},
        {"empty string", REG_SZ, ""s, "\0"s},
        {"expand", REG_EXPAND_SZ, "%HOME%/x"s, "%HOME%/x\0"s},
        {"multi", REG_MULTI_SZ, "a\0bc\0\0"s, "a\0bc\0\0"s},
        {"multi unterminated", REG_MULTI_SZ, "a\0bc"s, "a\0bc\0\0"s},
        {"multi empty", REG_MULTI_SZ, ""s, "\0"s},
        {"dword", REG_DWORD, "\x2a\x00\x00\x00"s, "\x2a\x00\x00\x00"s},
        {"qword", REG_QWORD, "\x01\x00\x00\x00\x00\x00\x00\xff"s, "\x01\x00\x00\x00\x00\x00\x00\xff"s},
        {"binary", REG_BINARY, "\x00\x01\x00"s, "\x00\x01\x00"s},
        {"binary empty", REG_BINARY, ""s, ""s},
        {"none", REG_NONE, "\x05"s, "\x05"s},
    };
    ScopedKey key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "Software\\Morvex\\Sizes", key), ERROR_SUCCESS);
    for (const Case& c : cases)
        ASSERT_EQ(Set(key, c.name, c.type, c.given), ERROR_SUCCESS) << c.name;

    // The same answers from memory and after a trip through the file.
    for (const bool reloaded : {false, true}) {
        if (reloaded)
            AfxRegistryReload();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reloaded ? " (reloaded)" : ""));
            const DWORD size = static_cast<DWORD>(c.stored.size());
            DWORD type = 0;
            // Starts with a size that no case has, so a call that leaves it alone is noticed.
            DWORD needed = 12345;
            ASSERT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, nullptr, &needed), ERROR_SUCCESS);
            EXPECT_EQ(type, c.type);
            EXPECT_EQ(needed, size);

            // Four extra bytes behind the value act as a guard; they must still be "####" after
            // the read.
            std::string buffer(size + 4, '#');
            BYTE* data = reinterpret_cast<BYTE*>(buffer.data());
            if (size > 0) {
                // One byte too few has to fail and report the full size: for "abc\0" 3 goes in and
                // 4 comes back. Empty values are skipped, since 0 - 1 would wrap round to a huge
                // size.
                DWORD small = size - 1;
                EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, nullptr, data, &small), ERROR_MORE_DATA);
                EXPECT_EQ(small, size);
            }
            // More room than needed is fine, and the count shrinks to what was written: 8 goes in
            // and 4 comes back for "abc\0".
            DWORD room = size + 4;
            ASSERT_EQ(RegQueryValueEx(key, c.name, nullptr, nullptr, data, &room), ERROR_SUCCESS);
            EXPECT_EQ(room, size);
            EXPECT_EQ(buffer.substr(0, size), c.stored);
            EXPECT_EQ(buffer.substr(size), "####") << "wrote past the value";
        }
    }

    DWORD size = 0;
    BYTE byte = 0;
    EXPECT_EQ(RegQueryValueEx(key, "missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A buffer without a size is refused, as the call could not know how much fits. With neither,
    // as on the next line, the query simply asks whether the value exists.
    EXPECT_EQ(RegQueryValueEx(key, "dword", nullptr, nullptr, &byte, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueEx(key, "dword", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // Numbers must have their exact width: three bytes are no DWORD and four are no QWORD.
    EXPECT_EQ(Set(key, "short dword", REG_DWORD, "\x01\x02\x03"s), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Set(key, "long qword", REG_QWORD, "\x01\x02\x03\x04"s), ERROR_INVALID_PARAMETER);
    // Null data with a length of 3 would mean reading from nowhere.
    EXPECT_EQ(RegSetValueEx(key, "no data", 0, REG_BINARY, nullptr, 3), ERROR_INVALID_PARAMETER);

    // NULL and "" both name the default value.
    ASSERT_EQ(SetString(key, nullptr, "default"), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "").bytes, "default\0"s);
}

TEST_F(RegistryTest, KeysAndValueNamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    ScopedKey bars;
    DWORD disposition = 0;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "Software\\Morvex\\Caf\xc3\xa9\\DockBars", bars, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    ASSERT_EQ(SetDword(bars, "BarWidth", 120), ERROR_SUCCESS);

    ScopedKey again;
    // The bytes c3 89 are the capital of c3 a9 in UTF-8, so this fails if only ASCII letters are
    // compared without case.
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "SOFTWARE\\MORVEX\\CAF\xc3\x89\\dockbars", again, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    // 120 is 0x78, found under a differently spelled value name.
    EXPECT_EQ(Query(again, "barwidth").bytes, "\x78\x00\x00\x00"s);
    ASSERT_EQ(SetDword(again, "BARWIDTH", 130), ERROR_SUCCESS);
    // A new key below an existing one keeps the existing spelling above it.
    ScopedKey child;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "software\\morvex\\caf\xc3\xa9\\dockbars\\Left", child), ERROR_SUCCESS);

    AfxRegistryReload();
    ScopedKey morvex;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, "software\\MORVEX", morvex), ERROR_SUCCESS);
    // A single name in its first spelling shows that the later creates made no second key beside
    // it.
    EXPECT_EQ(SubkeyNames(morvex), std::vector<std::string>{"Caf\xc3\xa9"});
    ScopedKey opened;
    ASSERT_EQ(Open(morvex, "caf\xc3\xa9\\DOCKBARS", opened), ERROR_SUCCESS);
    EXPECT_EQ(SubkeyNames(opened), std::vector<std::string>{"Left"});
    char name[32];
    DWORD count = sizeof name;
    ASSERT_EQ(RegEnumValue(opened, 0, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "BarWidth");
    count = sizeof name;
    // The write to BARWIDTH changed the existing value instead of adding another, so there is just
    // one to list.
    EXPECT_EQ(RegEnumValue(opened, 1, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    // 130, the second write, is 0x82.
    EXPECT_EQ(Query(opened, "Barwidth").bytes, "\x82\x00\x00\x00"s);
}

TEST_F(RegistryTest, EnumerationsListKeysByNameAndValuesInWrittenOrder)
{
    ScopedKey key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "Software\\Morvex\\Enum", key), ERROR_SUCCESS);
    // Created out of order, so the sorted list below cannot be the order of creation.
    for (const char* sub : {"gamma", "Alpha", "beta"}) {
        ScopedKey made;
        ASSERT_EQ(Create(key, sub, made), ERROR_SUCCESS);
    }
    EXPECT_EQ(SubkeyNames(key), (std::vector<std::string>{"Alpha", "beta", "gamma"}));

    char name[8];
    DWORD count = 5;   // "gamma" needs 6 with its terminator
    EXPECT_EQ(RegEnumKeyEx(key, 2, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    // The room includes the terminator but the length returned does not: 6 goes in and 5 comes
    // back.
    count = 6;
    // Filled beforehand, so the empty result shows that the call wrote the class name and its
    // length.
    char className[4] = "xyz";
    DWORD classCount = sizeof className;
    FILETIME written{1, 1};
    ASSERT_EQ(RegEnumKeyEx(key, 2, name, &count, nullptr, className, &classCount, &written), ERROR_SUCCESS);
    EXPECT_STREQ(name, "gamma");
    EXPECT_EQ(count, 5u);
    EXPECT_STREQ(className, "");
    EXPECT_EQ(classCount, 0u);

    ASSERT_EQ(SetString(key, "Zed", "last letter"), ERROR_SUCCESS);
    // Differs only in case from the subkey Alpha. Keys and values are named separately, so the two
    // do not collide.
    ASSERT_EQ(SetDword(key, "alpha", 1), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, "Mid", REG_BINARY, "\x01\x02\x03"s), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "ZED", "rewritten"), ERROR_SUCCESS);   // keeps its place
    const std::vector<std::pair<std::string, DWORD>> expected = {{"Zed", REG_SZ}, {"alpha", REG_DWORD}, {"Mid", REG_BINARY}};
    for (DWORD i = 0; i < expected.size(); ++i) {
        count = sizeof name;
        DWORD type = 0;
        DWORD size = 0;
        ASSERT_EQ(RegEnumValue(key, i, name, &count, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(std::string(name, count), expected[i].first);
        EXPECT_EQ(type, expected[i].second);
    }
    count = sizeof name;
    // Three values and no fourth: rewriting ZED did not append a new one.
    EXPECT_EQ(RegEnumValue(key, 3, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    // Data that do not fit: the name still comes back, with the size needed.
    BYTE data[4] = {};
    // Too small on purpose: "rewritten" has nine characters and a terminator, so 10 is the size
    // reported.
    DWORD size = 4;
    count = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 0, name, &count, nullptr, nullptr, data, &size), ERROR_MORE_DATA);
    EXPECT_STREQ(name, "Zed");
    EXPECT_EQ(size, 10u);
    // A name that does not fit leaves the count alone.
    count = 3;
    // "Zed" needs room for four with its terminator, so 3 is too little.
    EXPECT_EQ(RegEnumValue(key, 0, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(count, 3u);
}

TEST_F(RegistryTest, HandlesKeysAndAccess)
{
    ScopedKey missing;
    EXPECT_EQ(Open(HKEY_CURRENT_USER, "Software\\Nobody", missing), ERROR_FILE_NOT_FOUND);
    // A failed open leaves no handle behind, so there is nothing to close.
    EXPECT_EQ(missing.Get(), nullptr);

    ScopedKey key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "Software\\Morvex\\Handles\\Leaf", key), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "Name", "value"), ERROR_SUCCESS);

    // Access follows the mask asked for.
    ScopedKey reader;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Morvex\\Handles\\Leaf", reader, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(Query(reader, "Name").bytes, "value\0"s);
    EXPECT_EQ(SetString(reader, "Name", "other"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(reader, "Name"), ERROR_ACCESS_DENIED);
    ScopedKey below;
    EXPECT_EQ(Create(reader, "Below", below), ERROR_ACCESS_DENIED);
    ScopedKey writer;
    // This mask allows writing values but no reading, so both the query and the listing of subkeys
    // are refused.
    ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Morvex\\Handles\\Leaf", writer, KEY_SET_VALUE), ERROR_SUCCESS);
    EXPECT_EQ(Query(writer, "Name").error, ERROR_ACCESS_DENIED);
    char name[16];
    DWORD count = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(writer, 0, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);

    // Handles find their keys again after the store is read anew.
    AfxRegistryReload();
    EXPECT_EQ(Query(key, "Name").bytes, "value\0"s);

    // A key with subkeys cannot be deleted; a handle to a deleted key fails.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Morvex\\Handles"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Morvex\\Handles\\Nothing"), ERROR_FILE_NOT_FOUND);
    // An empty path would name the root itself, which must not be deleted this way.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_INVALID_PARAMETER);
    ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "SOFTWARE\\MORVEX\\HANDLES\\LEAF"), ERROR_SUCCESS);
    // The handle is still open, but its key is gone. This error differs from ERROR_FILE_NOT_FOUND,
    // which speaks of a missing value or path.
    EXPECT_EQ(Query(key, "Name").error, ERROR_KEY_DELETED);
    EXPECT_EQ(SetString(key, "Name", "x"), ERROR_KEY_DELETED);
    // The same call as above, now allowed because Leaf no longer exists.
    ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Morvex\\Handles"), ERROR_SUCCESS);

    // A deleted tree goes whole; an empty sub-key empties the key itself.
    ScopedKey tree;
    // One call makes the whole path, Tree and A included, which gives the deletions below several
    // levels to remove.
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "Software\\Morvex\\Tree\\A\\B", tree), ERROR_SUCCESS);
    ASSERT_EQ(SetString(tree, "v", "1"), ERROR_SUCCESS);
    ScopedKey top;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Morvex\\Tree", top), ERROR_SUCCESS);
    ASSERT_EQ(SetString(top, "w", "2"), ERROR_SUCCESS);
    // Removes the subkeys and values but keeps Tree itself, so top stays usable for the next two
    // checks.
    ASSERT_EQ(RegDeleteTree(top, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(SubkeyNames(top).empty());
    EXPECT_EQ(Query(top, "w").error, ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Morvex\\Tree"), ERROR_SUCCESS);
    EXPECT_EQ(Open(HKEY_CURRENT_USER, "Software\\Morvex\\Tree", top), ERROR_FILE_NOT_FOUND);

    // Closed and unknown handles are invalid; the roots need no closing.
    HKEY raw = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &raw), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(raw), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(raw), ERROR_INVALID_HANDLE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(raw, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    ScopedKey viaClosed;
    EXPECT_EQ(Open(raw, "Morvex", viaClosed), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x1234)), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    // A control character is not allowed in a key name.
    EXPECT_EQ(Create(HKEY_CURRENT_USER, "Software\\Bad\x01Name", top), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, AFailedSaveKeepsThePreviousFileAndValue)
{
    // Pairs a failing file operation and its errno with the registry error the caller should see.
    // The same write step gives two results, depending on whether the disk is full or the device
    // fails.
    struct Case {
        AfxFaultPoint point;
        int error;
        LONG expected;
    };
    const Case cases[] = {
        {AfxFaultPoint::Write, ENOSPC, ERROR_DISK_FULL},
        {AfxFaultPoint::Write, EIO, ERROR_WRITE_FAULT},
        {AfxFaultPoint::Sync, EIO, ERROR_WRITE_FAULT},
        {AfxFaultPoint::Rename, EACCES, ERROR_ACCESS_DENIED},
    };
    ScopedKey key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "Software\\Morvex\\Faults", key), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "Value", "old"), ERROR_SUCCESS);
    // The exact bytes of the file, to prove that no failed save touches it.
    const std::string before = TempConfigHome::ReadAll(home_.File());

    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.point));
        {
            // Each operation gets its own scope, so that every one of them meets a fresh fault and
            // the checks after the blocks run without one.
            CFaultScope fault(c.point, 1, c.error);
            EXPECT_EQ(SetString(key, "Value", "new"), c.expected);
        }
        {
            CFaultScope fault(c.point, 1, c.error);
            ScopedKey made;
            EXPECT_EQ(Create(key, "NewKey", made), c.expected);
            EXPECT_EQ(made.Get(), nullptr);
        }
        {
            CFaultScope fault(c.point, 1, c.error);
            EXPECT_EQ(RegDeleteValue(key, "Value"), c.expected);
        }
        // A failed save has to leave nothing behind: the file is the same byte for byte, no
        // temporary remains, and memory goes back to the old value and has no NewKey.
        EXPECT_EQ(TempConfigHome::ReadAll(home_.File()), before);
        EXPECT_EQ(FolderEntries(home_.Folder()), std::vector<std::string>{"registry"}) << "a temporary file was left";
        EXPECT_EQ(Query(key, "Value").bytes, "old\0"s);
        ScopedKey made;
        EXPECT_EQ(Open(key, "NewKey", made), ERROR_FILE_NOT_FOUND);
    }

    // Memory was checked inside the loop; now the same value has to come from the file.
    AfxRegistryReload();
    EXPECT_EQ(Query(key, "Value").bytes, "old\0"s);
    // Earlier failures must not block later saves once the fault is gone.
    ASSERT_EQ(SetString(key, "Value", "new"), ERROR_SUCCESS);
    AfxRegistryReload();
    EXPECT_EQ(Query(key, "Value").bytes, "new\0"s);
}

TEST_F(RegistryTest, ACorruptFileIsReadAsFarAsItGoesAndMovedAsideBeforeSaving)
{
    const std::string good = "Morvex registry 1\n[HKEY_CURRENT_USER\\Software\\Morvex]\n\"Kept\"=\"yes\"\n";
    // In turn: bad lines between good ones, a string with no end, a zero inside a string, raw
    // bytes after good text, an unfamiliar number in the first line, and data that are no registry
    // text at all. The explicit lengths 14 and 7 keep the zero bytes, at which a plain literal
    // would be cut.
    const std::string cases[] = {
        good + "this line means nothing\n[HKEY_NOWHERE\\X]\n\"Bad\"=dword:zz\n"
               "[HKEY_CURRENT_USER\\Software\\Morvex\\More]\n\"Also\"=dword:00000002\n",
        good + "\"Cut\"=\"no end",
        good + "\"Nul\"=\"a\\x00b\"\n",
        good + std::string("\x00\xff\xfe garbage \x01\n", 14),
        "Morvex registry 9\n[HKEY_CURRENT_USER\\Software\\Morvex]\n\"Kept\"=\"yes\"\n",
        std::string("\x7f" "ELF\x00\x00\x01", 7),
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        // Clears the copy moved aside in the previous round, which would upset the counts of files
        // below.
        std::filesystem::remove_all(home_.Folder());
        TempConfigHome::WriteAll(home_.File(), content);
        AfxRegistryReload();

        ScopedKey key;
        // The first five contents have readable entries; the last has none, so key stays empty
        // there.
        if (content.starts_with("Morvex")) {
            ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Morvex", key), ERROR_SUCCESS);
            EXPECT_EQ(Query(key, "Kept").bytes, "yes\0"s);
            // Bad stands under an unknown root. It must not end up in the key that was read before
            // it.
            EXPECT_EQ(Query(key, "Bad").error, ERROR_FILE_NOT_FOUND);
        }
        EXPECT_EQ(TempConfigHome::ReadAll(home_.File()), content) << "reading changed the file";

        // A failed move leaves the file where it is.
        {
            CFaultScope fault(AfxFaultPoint::Rename, 1, EIO);
            ScopedKey made;
            // The save has to give up when the damaged file cannot be moved aside, because going
            // on would overwrite the only copy.
            EXPECT_NE(Create(HKEY_CURRENT_USER, "Software\\Morvex\\New", made), ERROR_SUCCESS);
        }
        EXPECT_EQ(FolderEntries(home_.Folder()), std::vector<std::string>{"registry"});

        ScopedKey made;
        ASSERT_EQ(Create(HKEY_CURRENT_USER, "Software\\Morvex\\New", made), ERROR_SUCCESS);
        // Sorted, so entry 0 is the new file and entry 1 the copy moved aside.
        const std::vector<std::string> entries = FolderEntries(home_.Folder());
        ASSERT_EQ(entries.size(), 2u);
        ASSERT_TRUE(entries[1].starts_with("registry.bad-")) << entries[1];
        const std::string aside = home_.Folder() + "/" + entries[1];
        EXPECT_EQ(TempConfigHome::ReadAll(aside), content);
        EXPECT_EQ(ModeOf(aside), 0600u);

        // The new file is whole: reading it back and saving again moves nothing more.
        AfxRegistryReload();
        // A file still taken for damaged would be moved aside again by this save and leave a third
        // entry.
        ASSERT_EQ(SetDword(made, "Saved", 1), ERROR_SUCCESS);
        EXPECT_EQ(FolderEntries(home_.Folder()).size(), 2u);
        if (content.starts_with("Morvex")) {
            // What could be read from the damaged file was carried over into the new one.
            EXPECT_EQ(Query(key, "Kept").bytes, "yes\0"s);
        }
    }
}

TEST_F(RegistryTest, ASaveRemovesTheTemporariesOfEarlierKilledSavesAndNothingElse)
{
    // Makes the folder and the first file, so that the planted files are met only by the save
    // further down.
    ScopedKey key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "Software\\Morvex\\Leftovers", key), ERROR_SUCCESS);
    struct Entry {
        const char* name;
        bool stale;
    };
    // Only the exact name followed by exactly six letters or digits counts as a leftover. Five,
    // seven, a dot among the six, an added ending, another prefix or a capital R are all left
    // alone, and so are damaged files moved aside.
    const Entry entries[] = {
        {"registry.tmp-AbC123", true},
        {"registry.tmp-000000", true},
        {"registry.tmp", false},
        {"registry.tmp-", false},
        {"registry.tmp-AbC12", false},
        {"registry.tmp-AbC1234", false},
        {"registry.tmp-AbC12.", false},
        {"registry.tmp-AbC123.bak", false},
        {"Registry.tmp-AbC123", false},
        {"old-registry.tmp-AbC123", false},
        {"other.tmp-AbC123", false},
        {"registry.bad-20240307-090000", false},
    };
    // What has to remain from the start: the registry file itself and the folder made below. The
    // loop adds every planted file that is not stale.
    std::vector<std::string> expected = {"registry", "registry.tmp-Dir123"};
    for (const Entry& e : entries) {
        TempConfigHome::WriteAll(home_.Folder() + "/" + e.name, "half a save");
        if (!e.stale)
            expected.push_back(e.name);
    }
    // A folder of the pattern is no temporary of ours.
    std::filesystem::create_directory(home_.Folder() + "/registry.tmp-Dir123");
    // FolderEntries returns sorted names, so the expected list needs the same order.
    std::sort(expected.begin(), expected.end());

    ASSERT_EQ(SetString(key, "Value", "saved"), ERROR_SUCCESS);
    EXPECT_EQ(FolderEntries(home_.Folder()), expected);
    AfxRegistryReload();
    EXPECT_EQ(Query(key, "Value").bytes, "saved\0"s);
}

TEST_F(RegistryTest, AProviderAnswersItsSubtreeReadOnly)
{
    const char* mount = "SYSTEM\\CurrentControlSet\\Enum\\FTDIBUS";
    std::atomic<int> calls{0};
    std::string port = "COM7";
    // Removes the provider when the test ends, even if an ASSERT leaves early. The provider refers
    // to calls and port, so this object is declared after them and is destroyed before them.
    struct Unmount {
        const char* path;
        ~Unmount() { AfxRegistrySetProvider(HKEY_LOCAL_MACHINE, path, nullptr); }
    } unmount{mount};
    // Supplies the whole subtree as a flat list. The first item implies the keys on the way to its
    // value, such as 0000, while the second is a key with no values.
    AfxRegistrySetProvider(HKEY_LOCAL_MACHINE, mount, [&] {
        ++calls;
        return std::vector<CRegistryProvidedValue>{
            CRegistryProvidedValue::String("VID_0403+PID_6001+A1B2C3A\\0000\\Device Parameters", "PortName",
                                           port.c_str()),
            CRegistryProvidedValue::Key("VID_0403+PID_6001+Z9Y8X7A"),
        };
    });

    ScopedKey bus;
    ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, "system\\currentcontrolset\\enum\\ftdibus", bus, KEY_READ), ERROR_SUCCESS);
    // Just the first part of each path is listed, although the first item lies three levels deep.
    EXPECT_EQ(SubkeyNames(bus), (std::vector<std::string>{"VID_0403+PID_6001+A1B2C3A", "VID_0403+PID_6001+Z9Y8X7A"}));
    ScopedKey params;
    // Asking for full access succeeds here; the refusal comes with the write itself, as checked
    // below.
    ASSERT_EQ(Open(bus, "VID_0403+PID_6001+A1B2C3A\\0000\\Device Parameters", params, KEY_ALL_ACCESS), ERROR_SUCCESS);
    EXPECT_EQ(Query(params, "PortName").bytes, "COM7\0"s);
    // The provider sees this change through its reference, with no reload in between.
    port = "COM9";
    EXPECT_EQ(Query(params, "PortName").bytes, "COM9\0"s) << "answered anew on every call";
    EXPECT_GT(calls.load(), 0);

    EXPECT_EQ(SetString(params, "PortName", "COM1"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(params, "PortName"), ERROR_ACCESS_DENIED);
    ScopedKey made;
    EXPECT_EQ(Create(params, "New", made), ERROR_ACCESS_DENIED);
    DWORD disposition = 0;
    // Creating a key that the provider already supplies merely opens it, so it is no write and is
    // allowed.
    EXPECT_EQ(Create(HKEY_LOCAL_MACHINE, mount, made, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    EXPECT_EQ(RegDeleteKey(bus, "VID_0403+PID_6001+Z9Y8X7A"), ERROR_ACCESS_DENIED);

    // Nothing of it reaches the file.
    ScopedKey other;
    // Forces a save, so there is a file to search for the provider's value.
    ASSERT_EQ(Create(HKEY_CURRENT_USER, "Software\\Morvex", other), ERROR_SUCCESS);
    EXPECT_EQ(TempConfigHome::ReadAll(home_.File()).find("PortName"), std::string::npos);

    AfxRegistrySetProvider(HKEY_LOCAL_MACHINE, mount, nullptr);
    // With the provider gone its keys are gone too: the open handle reports a deleted key, and
    // opening by path finds nothing.
    EXPECT_EQ(Query(params, "PortName").error, ERROR_KEY_DELETED);
    EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, mount, made), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, WritesFromManyThreadsAllLand)
{
    constexpr int kThreads = 4;
    constexpr int kValues = 10;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t. Errors are
        // counted and asserted after the join, since an ASSERT in here would leave only this
        // lambda.
        threads.emplace_back([t, &failures] {
            const std::string path = "Software\\Morvex\\Threads\\T" + std::to_string(t);
            ScopedKey key;
            if (Create(HKEY_CURRENT_USER, path.c_str(), key) != ERROR_SUCCESS)
                ++failures;
            for (int i = 0; i < kValues; ++i) {
                // Each value is unique, 207 for thread 2 and entry 7, so a write that lands in the
                // wrong place shows.
                if (SetDword(key, ("V" + std::to_string(i)).c_str(), static_cast<DWORD>(t * 100 + i)) != ERROR_SUCCESS)
                    ++failures;
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    ASSERT_EQ(failures.load(), 0);

    // Reading from the file shows that no thread's save overwrote another's: all 40 values must be
    // there.
    AfxRegistryReload();
    for (int t = 0; t < kThreads; ++t) {
        ScopedKey key;
        ASSERT_EQ(Open(HKEY_CURRENT_USER, ("Software\\Morvex\\Threads\\T" + std::to_string(t)).c_str(), key),
                  ERROR_SUCCESS);
        for (int i = 0; i < kValues; ++i) {
            const DWORD expected = static_cast<DWORD>(t * 100 + i);
            // Compares the four bytes as they lie in memory, which is how SetDword stored them.
            EXPECT_EQ(Query(key, ("V" + std::to_string(i)).c_str()).bytes,
                      std::string(reinterpret_cast<const char*>(&expected), 4));
        }
    }
}
