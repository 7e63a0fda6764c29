#pragma once
// The program-wide objects a kill test's saves and checks need.

#include <memory>

class CMORuntimeClasses;
class CMOMVX_Errors;
class CMOTables;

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
