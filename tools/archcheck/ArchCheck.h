#pragma once
// The include-layer checker: every quoted include of a library source must
// reach its own library or one below it, and the folders of one library
// must not include each other in a circle.

#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace archcheck {

// Unreadable or malformed input; the message names the file (and line).
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Layer {
    std::string library;
    std::vector<std::string> folders; // from the source root, '/'-separated
};

// Index 0 is the bottom layer.
struct Layers {
    std::vector<Layer> layers;
};

struct Exceptions {
    // Folder pairs allowed to include each other, in either direction.
    std::vector<std::pair<std::string, std::string>> allowedCycles;
};

// 'name' only labels error messages.
Layers ParseLayers(std::istream& in, const std::string& name);
Layers ReadLayersFile(const std::filesystem::path& file);
Exceptions ParseExceptions(std::istream& in, const std::string& name);
Exceptions ReadExceptionsFile(const std::filesystem::path& file);

// One include that made a folder edge, or that is a problem itself.
struct IncludeSite {
    std::string file; // from the source root
    int line = 0;
    std::string path; // as written between the quotes
};

struct CycleEdge {
    std::string from;
    std::string to;
    IncludeSite example; // the first include, by file and line, making the edge
};

enum class FindingKind {
    UpwardInclude,
    ToolOrTestInclude,
    Cycle,
};

struct Finding {
    FindingKind kind = FindingKind::UpwardInclude;
    // For a cycle: its first edge example, which places it in the report.
    IncludeSite site;
    // UpwardInclude: the included library and the including one.
    std::string includedLibrary;
    int includedLayer = 0;
    std::string includingLibrary;
    int includingLayer = 0;
    // Cycle: the library, its folders (sorted) and the edges among them
    // (sorted by folder pair).
    std::string cycleLibrary;
    std::vector<std::string> cycleFolders;
    std::vector<CycleEdge> cycleEdges;
};

struct Result {
    std::size_t files = 0;
    std::size_t includes = 0;      // every quoted include seen
    std::vector<Finding> findings; // sorted by file, then line
};

// Throws InputError when the root is not a directory or a source cannot be
// read. A listed folder missing from the tree has nothing to check.
Result Check(const std::filesystem::path& root, const Layers& layers, const Exceptions& exceptions);

// The report text of one finding (a cycle takes several lines), without
// the final newline.
std::string FormatFinding(const Finding& finding);
// Every finding and the summary line.
void WriteReport(const Result& result, std::ostream& out);

// The whole program: returns 0 without problems, 1 with, 2 for bad
// arguments or unreadable input. 'args' excludes the program name.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace archcheck
