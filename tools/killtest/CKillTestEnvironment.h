#pragma once
// The installation a kill test works in, shared by the test and every
// helper it starts: a copy of the staged installation as the working
// directory and a settings folder of its own (so the shipped passwords
// key the files and no test settings reach the user's).

#include <filesystem>

class CKillTestEnvironment {
public:
    explicit CKillTestEnvironment(std::filesystem::path root)
        : m_root(root), m_install(root / "install"), m_config(root / "config")
    {
    }
    // An installation laid out elsewhere, such as a user's working
    // directory and settings folder: only entered, never made or removed.
    CKillTestEnvironment(std::filesystem::path install, std::filesystem::path config)
        : m_install(std::move(install)), m_config(std::move(config))
    {
    }

    // Lays out a new root from the staged installation (an old one goes).
    void Create(const std::filesystem::path& staging) const;
    // Points the settings store, the working directory and the program's
    // paths at this root.
    void Enter() const;
    void Remove() const;

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path Install() const { return m_install; }
    std::filesystem::path Config() const { return m_config; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_install;
    std::filesystem::path m_config;
};
