#pragma once
// The kinds of save a kill test interrupts. Each save carries a generation
// number in what it writes, so that after a kill the files tell which save
// they hold: the helper program opens a kind once and saves generation
// after generation until it is killed; the test then inspects the files
// through the program's own open and checks.
//
// Every kind works in the installation the environment entered (working
// directory, program paths and settings folder).

#include <memory>
#include <string>
#include <vector>

// One file (or one part of a file that is saved on its own) after a kill.
struct KillTestPart {
    std::string name;
    // The generation it holds whole; -1 with a problem when it is damaged
    // or holds parts of two generations.
    int nGeneration = -1;
    std::string problem;
};

class CKillTestKind {
public:
    virtual ~CKillTestKind() = default;

    // "session", "settings", "registry" or "rescue"; null for another name.
    static std::unique_ptr<CKillTestKind> Make(const std::string& name);
    static const std::vector<std::string>& Names();

    virtual const char* Name() const = 0;
    // The ways the helper can save this kind; a run uses one of them.
    virtual int Variants() const { return 1; }

    // Generation 0 in place (in the test, before the first helper).
    virtual void Prepare();
    // Ready to save, as the program is once it has the file open.
    virtual void Open(int nVariant) = 0;
    // One save: the change that carries the generation, then the save
    // itself. Throws when the save reports a failure.
    virtual void Save(int nGeneration) = 0;
    // Lets go of everything Open took.
    virtual void Close() = 0;

    // The parts of this kind after a kill, each opened and checked the way
    // the program does it.
    virtual std::vector<KillTestPart> Inspect() = 0;
    // Files the kind's database saves keep their rollback journal in; a
    // journal left by a kill is a hot one for the next open.
    virtual std::vector<std::string> JournaledFiles() const { return {}; }
    // Temporary files a killed save left behind (only counted).
    virtual int CountLeftovers() const;
};
