// The desktop's opener for web addresses and folders, a script standing in
// for it: what it is given, and what it is never given.

#include "platform/base/ExternalOpener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(WebPageTest, OnlyHttpAndHttpsAddressesAreOpened)
{
    // An accepted address has http or https in any case and a host after the slashes. Blanks, line
    // breaks and a leading dash are refused; a command could take such a dash for an option.
    const std::pair<const char*, BOOL> addresses[] = {
        {"http://www.zentrova.com", TRUE},   {"HTTPS://example.org/a?b=1&c='2'", TRUE},
        {"https://", FALSE},                 {"http:///path", FALSE},
        {"file:///etc/passwd", FALSE},       {"javascript:alert(1)", FALSE},
        {"ftp://example.org", FALSE},        {"http://a b", FALSE},
        {"http://a\nb", FALSE},              {"", FALSE},
        {"-http://example.org", FALSE},
    };
    for (const auto& [pszAddress, bAccepted] : addresses)
        EXPECT_EQ(IsWebAddress(pszAddress), bAccepted) << pszAddress;
    EXPECT_FALSE(IsWebAddress(nullptr));
}

TEST(WebPageTest, TheOpenerGetsTheAddressAsItsOnlyArgument)
{
    // The process id in the name keeps test runs that happen at the same time apart.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("morvex_web_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "opener.sh";
    const std::filesystem::path output = dir / "arguments.txt";
    {
        // The inner block closes the stream before the script is started: its text must be
        // flushed, and Linux refuses to execute a file that is still open for writing.
        std::ofstream out(script);
        // Prints the number of arguments and then each one, all followed by a bar, so a single
        // argument a gives 1|a|. A split or added argument would change the count.
        out << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << output.string() << "'\n";
    }
    ::chmod(script.c_str(), 0755);
    SetWebPageOpener(script.c_str());

    // Shell characters reach the opener as they are: no shell runs.
    const char* pszAddress = "https://example.org/a?b=1&c=$(touch${IFS}x);d";
    // Returns the id of a child process, which the caller has to collect with waitpid. That wait
    // also ensures the output file is complete before it is read.
    const int nPid = SpawnWebPageOpener(pszAddress);
    ASSERT_GT(nPid, 0);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nPid, &nStatus, 0), nPid);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    std::ifstream in(output);
    const std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(arguments, std::string("1|") + pszAddress + "|");

    // Without the earlier output, a file found after the refused call could only mean that the
    // opener ran again.
    std::filesystem::remove(output);
    EXPECT_EQ(SpawnWebPageOpener("file:///etc/passwd"), -1);
    EXPECT_FALSE(std::filesystem::exists(output));

    // The opener is a setting for the whole process, so it is cleared before its script is
    // deleted; later tests would otherwise inherit a path that no longer exists.
    SetWebPageOpener(nullptr);
    std::filesystem::remove_all(dir);
}

TEST(WebPageTest, OnlyAnExistingAbsoluteFolderIsOpened)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("morvex_folder_" + std::to_string(::getpid()));
    // The blank in the name matters: further down it has to reach the opener within one argument.
    std::filesystem::create_directories(dir / "Training Peaks");
    std::ofstream(dir / "file.txt") << "x";
    // A trailing slash is accepted. A file, a missing path, a relative path and a trailing line
    // break are not.
    const std::pair<std::string, BOOL> paths[] = {
        {(dir / "Training Peaks").string(), TRUE}, {dir.string() + "/", TRUE},
        {(dir / "file.txt").string(), FALSE},      {(dir / "missing").string(), FALSE},
        {"relative/folder", FALSE},                {"", FALSE},
        {dir.string() + "\n", FALSE},              {"https://example.org", FALSE},
    };
    for (const auto& [path, bAccepted] : paths)
        EXPECT_EQ(IsOpenableFolder(path.c_str()), bAccepted) << path;
    EXPECT_FALSE(IsOpenableFolder(nullptr));

    const std::filesystem::path script = dir / "opener.sh";
    const std::filesystem::path output = dir / "arguments.txt";
    // The temporary stream is closed at the end of the statement, so the script can be executed
    // right after.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << output.string() << "'\n";
    ::chmod(script.c_str(), 0755);
    // Folders go through the same opener setting as web addresses.
    SetWebPageOpener(script.c_str());
    const std::string folder = (dir / "Training Peaks").string();
    const int nPid = SpawnFolderOpener(folder.c_str());
    ASSERT_GT(nPid, 0);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nPid, &nStatus, 0), nPid);
    std::ifstream in(output);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "1|" + folder + "|");
    EXPECT_EQ(SpawnFolderOpener("relative/folder"), -1);
    SetWebPageOpener(nullptr);
    std::filesystem::remove_all(dir);
}

} // namespace
