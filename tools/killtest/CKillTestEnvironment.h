#pragma once
// The installation a kill test works in, shared by the test and every
// helper it starts: a copy of the staged installation as the working
// directory and a settings folder of its own (so the shipped passwords
// key the files and no test settings reach the user's).

#include <filesystem>
#include <memory>

class CMORuntimeClasses;
class CMOMVX_Errors;
class CMOTables;

class CKillTestEnvironment {
public:
    explicit CKillTestEnvironment(std::filesystem::path root) : m_root(std::move(root)) {}

    // Lays out a new root from the staged installation (an old one goes).
    void Create(const std::filesystem::path& staging) const;
    // Points the settings store, the working directory and the program's
    // paths at this root.
    void Enter() const;
    void Remove() const;

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path Install() const { return m_root / "install"; }
    std::filesystem::path Config() const { return m_root / "config"; }
    std::filesystem::path RegistryFile() const { return Config() / "morvex" / "registry"; }

private:
    std::filesystem::path m_root;
};

// What the program holds while it runs: the type-id registry, the error
// list and the two system databases open with their table sets. The
// databases are open exclusively, so only one process has them at a time.
class CKillTestProgram {
public:
    // bTables: open the system databases too.
    explicit CKillTestProgram(bool bTables);
    ~CKillTestProgram();
    CKillTestProgram(const CKillTestProgram&) = delete;
    CKillTestProgram& operator=(const CKillTestProgram&) = delete;

    CMOMVX_Errors& Errors() const { return *m_errors; }

private:
    std::unique_ptr<CMORuntimeClasses> m_classes;
    std::unique_ptr<CMOMVX_Errors> m_errors;
    std::unique_ptr<CMOTables> m_tables;
};
