// The run command's working directory: made from the staged installation,
// it gets only what it lacks, so a rebuild never touches the user's data.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunWorkdir(const fs::path& staging, const fs::path& work)
{
    const std::string script = std::string(MORVEX_SOURCE_DIR) + "/scripts/workdir";
    std::string a = staging.string();
    std::string b = work.string();
    char bash[] = "bash";
    char* argv[] = {bash, const_cast<char*>(script.c_str()), a.data(), b.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "bash", nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(WorkingDirectoryScript, AddsWhatIsMissingAndNeverReplacesTheUsersFiles)
{
    const fs::path dir = fs::temp_directory_path() / ("morvex_workdir_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path staging = dir / "staging";
    const fs::path work = dir / "work";
    Write(staging / "MorvexParameters.mvb", "staged parameters");
    Write(staging / "MorvexPersonals.mvb", "staged personals");
    Write(staging / "PersonalFiles" / "Template" / "PersonalFileTemplate.pdb", "template");
    fs::create_directories(staging / "PersonalFiles" / "Rescue");
    fs::create_directories(staging / "RaceFiles");

    // A first run makes the whole installation.
    ASSERT_EQ(RunWorkdir(staging, work), 0);
    EXPECT_EQ(Read(work / "MorvexParameters.mvb"), "staged parameters");
    EXPECT_EQ(Read(work / "PersonalFiles" / "Template" / "PersonalFileTemplate.pdb"), "template");
    EXPECT_TRUE(fs::is_directory(work / "PersonalFiles" / "Rescue"));
    EXPECT_TRUE(fs::is_directory(work / "RaceFiles"));

    // The user's databases and files, then a rebuilt staging folder.
    Write(work / "MorvexParameters.mvb", "the user's parameters");
    Write(work / "PersonalFiles" / "Rider.pdb", "a rider's file");
    fs::remove(work / "MorvexPersonals.mvb");
    Write(staging / "MorvexParameters.mvb", "rebuilt parameters");
    Write(staging / "MorvexPersonals.mvb", "rebuilt personals");

    ASSERT_EQ(RunWorkdir(staging, work), 0);
    EXPECT_EQ(Read(work / "MorvexParameters.mvb"), "the user's parameters");
    EXPECT_EQ(Read(work / "PersonalFiles" / "Rider.pdb"), "a rider's file");
    // Only the missing database came from the staging folder.
    EXPECT_EQ(Read(work / "MorvexPersonals.mvb"), "rebuilt personals");
    // No temporary copy is left behind.
    for (const auto& entry : fs::recursive_directory_iterator(work))
        EXPECT_EQ(entry.path().string().find(".part."), std::string::npos) << entry.path();

    // Without a staging folder nothing is made.
    EXPECT_NE(RunWorkdir(dir / "no_staging", dir / "other"), 0);
    EXPECT_FALSE(fs::exists(dir / "other"));
    fs::remove_all(dir);
}

} // namespace
