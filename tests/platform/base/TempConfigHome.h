/*
 * A test holds one object as a local for its whole body. The constructor sets XDG_CONFIG_HOME
 * before it reloads the store, and the destructor restores the variable before it reloads again,
 * so each reload sees the right folder. The variable belongs to the whole process, so two of these
 * must be nested, not interleaved.
 */
#pragma once
// Points the settings file at a fresh temporary folder for one test and
// gives the store a clean start; everything is put back afterwards.

#include "platform/base/FaultInjection.h"
#include "platform/base/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

class TempConfigHome {
public:
    TempConfigHome()
    {
        const char* tmp = std::getenv("TMPDIR");
        // A relative TMPDIR is passed over for /tmp. mkdtemp fills in the X's in place, which is
        // why the pattern is a writable string.
        std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/morvex-config-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            m_dir = pattern;
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_previous = old;
        ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        AfxFaultReset();
        AfxRegistryReload();
    }

    ~TempConfigHome()
    {
        AfxFaultReset();
        if (m_previous)
            ::setenv("XDG_CONFIG_HOME", m_previous->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        AfxRegistryReload();
        std::error_code ignored;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ignored);
    }

    TempConfigHome(const TempConfigHome&) = delete;
    TempConfigHome& operator=(const TempConfigHome&) = delete;

    const std::string& Dir() const { return m_dir; }
    std::string Folder() const { return m_dir + "/morvex"; }
    std::string File() const { return Folder() + "/registry"; }

    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    static void WriteAll(const std::string& path, const std::string& bytes)
    {
        // The constructor does not make Folder(), so it is created here on demand.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::string m_dir;
    // Empty means the variable was not set, which differs from set to an empty text.
    std::optional<std::string> m_previous;
};
