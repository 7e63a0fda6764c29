#pragma once
// A fresh temporary folder entered as the current directory, with its own
// XDG_DATA_HOME, so that files a test deletes land in a trash of its own
// (Trash() below); the folder, the previous directory and the variable
// are put back afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace testsupport {

class TempTrashHome {
public:
    TempTrashHome()
    {
        m_previousDir = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "morvex_trash_home_XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_root = std::filesystem::canonical(pattern);
        std::filesystem::current_path(m_root);
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            m_previousData = old;
        ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    }
    ~TempTrashHome()
    {
        if (m_previousData)
            ::setenv("XDG_DATA_HOME", m_previousData->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        std::error_code ignored;
        std::filesystem::current_path(m_previousDir, ignored);
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }
    TempTrashHome(const TempTrashHome&) = delete;
    TempTrashHome& operator=(const TempTrashHome&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path Trash() const { return m_root / "data/Trash"; }

    static void Write(const std::filesystem::path& path, const std::string& content)
    {
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previousDir;
    std::optional<std::string> m_previousData;
};

}  // namespace testsupport
