/*
 * Checks the quoted includes of a source tree against an ordered list of libraries and reports
 * those that break the layering. RunCommandLine parses the options, reads the layers file and the
 * optional exceptions file, hands both to Check and prints what Check returns. Check collects the
 * sources, pulls the includes out of each with a small lexer, maps both ends of an include to a
 * library by folder, and either records a finding at once or adds an edge to that library's folder
 * graph. When the last source is read, the graphs are searched for circles, so circle findings
 * depend on the whole tree. Bad input travels as InputError up to RunCommandLine, which turns it
 * into exit status 2.
 */
#include "tools/archcheck/ArchCheck.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace archcheck {

namespace {

// The text before a '#' comment, split at white space.
std::vector<std::string> Tokens(const std::string& line)
{
    // Without a '#', find gives npos and substr keeps the whole line. Extraction treats '\r' as
    // white space, so a list with CRLF line ends gives the same tokens.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token)
        tokens.push_back(token);
    return tokens;
}

// A folder from the source root in one spelling ("a/b"), so prefixes and
// exception pairs compare as strings; empty when the name is unusable.
std::string NormalFolder(std::string folder)
{
    // "./src/db/" becomes "src/db". Dot parts or doubled slashes further in are refused rather
    // than resolved: "src/../db" and "src//db" both give an empty result, which callers report as
    // an error.
    while (folder.starts_with("./"))
        folder.erase(0, 2);
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    if (folder.empty() || folder.front() == '/' || folder.find('\\') != std::string::npos)
        return {};
    std::istringstream parts(folder);
    std::string part;
    // getline yields an empty part between two slashes; the loops above have already removed
    // trailing ones.
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..")
            return {};
    }
    return folder;
}

// Calls 'line' with the number and tokens of every line that has any;
// a read failure is an input error.
template <class LineFn>
void ForEachTokenLine(std::istream& in, const std::string& name, LineFn line)
{
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines are counted too, so the number in an error message matches the
        // line in an editor.
        ++lineNo;
        const std::vector<std::string> tokens = Tokens(text);
        if (!tokens.empty())
            line(lineNo, tokens);
    }
    // The loop ends with failbit set at a normal end of file as well; badbit is what marks a real
    // read error.
    if (in.bad())
        throw InputError(name + ": cannot read");
}

std::string Where(const std::string& name, int line)
{
    return name + ":" + std::to_string(line) + ": ";
}

std::ifstream OpenInput(const fs::path& file)
{
    std::error_code ec;
    std::ifstream in;
    if (fs::is_regular_file(file, ec))
        in.open(file, std::ios::binary);
    if (!in)
        throw InputError(file.string() + ": cannot read");
    return in;
}

bool IsIdentChar(char c)
{
    // Plain ASCII ranges, independent of the locale and usable with negative char values, which
    // the <cctype> functions do not accept.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The identifier or number directly before position 'end' (a quote).
std::string TokenBefore(const std::string& line, std::size_t end)
{
    // Quotes count as part of the token so that a later digit separator still sees the start of
    // its number: at the second quote of 1'000'000 the result is "1'000", which begins with a
    // digit.
    std::size_t start = end;
    while (start > 0 && (IsIdentChar(line[start - 1]) || line[start - 1] == '\''))
        --start;
    return line.substr(start, end - start);
}

// The path is kept as written between the quotes; Check resolves it. Lines count from 1.
struct QuotedInclude {
    int line;
    std::string path;
};

// The quoted includes of a source. A small lexer follows comments and
// string literals, so an include inside a block comment or a raw string
// does not count and a "/*" inside a string does not hide what follows.
std::vector<QuotedInclude> FindQuotedIncludes(std::istream& in)
{
    // Block and Raw carry over from one line to the next, with rawEnd holding the terminator to
    // wait for. Ordinary strings and character literals are finished within their line and need no
    // state.
    enum class State { Code, Block, Raw };
    State state = State::Code;
    std::string rawEnd;
    std::vector<QuotedInclude> found;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // OpenInput reads in binary mode, so the '\r' of a CRLF file can still be here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t i = 0;
        // A directive is looked for just when the line begins in Code state. Spaces are accepted
        // around '#' and after "include", so `#  include "a.h"` counts. Conditionals are not
        // evaluated: an include under #if is taken whichever way the condition goes.
        if (state == State::Code) {
            std::size_t p = line.find_first_not_of(" \t");
            if (p != std::string::npos && line[p] == '#') {
                p = line.find_first_not_of(" \t", p + 1);
                if (p != std::string::npos && line.compare(p, 7, "include") == 0) {
                    p = line.find_first_not_of(" \t", p + 7);
                    if (p != std::string::npos && line[p] == '"') {
                        const std::size_t close = line.find('"', p + 1);
                        if (close != std::string::npos) {
                            found.push_back({lineNo, line.substr(p + 1, close - p - 1)});
                            i = close + 1;
                        }
                    }
                }
            }
        }
        while (i < line.size()) {
            if (state == State::Block) {
                // No end on this line: the break keeps the state, and the next line goes on
                // searching from its start.
                const std::size_t close = line.find("*/", i);
                if (close == std::string::npos)
                    break;
                state = State::Code;
                i = close + 2;
                continue;
            }
            if (state == State::Raw) {
                const std::size_t close = line.find(rawEnd, i);
                if (close == std::string::npos)
                    break;
                state = State::Code;
                i = close + rawEnd.size();
                continue;
            }
            const char c = line[i];
            const char next = i + 1 < line.size() ? line[i + 1] : '\0';
            if (c == '/' && next == '/')
                break;
            if (c == '/' && next == '*') {
                state = State::Block;
                i += 2;
            } else if (c == '"') {
                static const std::set<std::string> rawPrefixes = {"R", "LR", "uR", "UR", "u8R"};
                // The prefix has to match as a whole token. In R"x(...)x" the token before the
                // quote is "R"; an identifier that merely ends in R, as in FOOR"...", starts an
                // ordinary string.
                if (rawPrefixes.contains(TokenBefore(line, i))) {
                    const std::size_t open = line.find('(', i + 1);
                    if (open == std::string::npos)
                        break;
                    // For R"x( the delimiter is "x" and the terminator becomes )x" so that a plain
                    // quote or )" inside the literal does not end it.
                    rawEnd = ")" + line.substr(i + 1, open - i - 1) + "\"";
                    state = State::Raw;
                    i = open + 1;
                } else {
                    std::size_t j = i + 1;
                    // A backslash skips the character after it, so \" does not close the string. j
                    // may run past the end of the line; the outer loop then simply stops.
                    while (j < line.size() && line[j] != '"')
                        j += line[j] == '\\' ? 2 : 1;
                    i = j + 1;
                }
            } else if (c == '\'') {
                const std::string before = TokenBefore(line, i);
                // A token starting with a digit means the quote sits inside a number. A prefix
                // such as the L in L'a' starts with a letter and goes to the literal branch, which
                // keeps '"' from being taken for a string start.
                if (!before.empty() && before.front() >= '0' && before.front() <= '9') {
                    ++i; // a digit separator (1'000)
                } else {
                    std::size_t j = i + 1;
                    while (j < line.size() && line[j] != '\'')
                        j += line[j] == '\\' ? 2 : 1;
                    i = j + 1;
                }
            } else {
                ++i;
            }
        }
    }
    return found;
}

bool IsSourceFile(const fs::path& file)
{
    // The comparison is case-sensitive; files with other extensions are not scanned, though they
    // can still be the target of an include.
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".c";
}

std::string ParentFolder(const std::string& path)
{
    // "a/b/x.h" gives "a/b"; a file directly in the root gives an empty string.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FirstComponent(const std::string& path)
{
    return path.substr(0, path.find('/'));
}

// The library of a path by its longest folder prefix.
class FolderMap {
public:
    explicit FolderMap(const Layers& layers)
    {
        // The position in the layers list serves as library id and as layer number at once; Check
        // compares these numbers to tell up from down.
        for (std::size_t lib = 0; lib < layers.layers.size(); ++lib) {
            for (const std::string& folder : layers.layers[lib].folders)
                m_folders.emplace_back(folder, static_cast<int>(lib));
        }
    }

    // -1 when no listed folder contains the path.
    int LibraryOf(const std::string& path) const
    {
        int lib = -1;
        std::size_t longest = 0;
        for (const auto& [folder, index] : m_folders) {
            // The '/' test keeps "src/db" from claiming "src/dbtools/a.h". With "views" and
            // "views/reports" both listed, "views/reports/a.h" goes to the library of the longer
            // one, whatever the list order. Two matches of equal length cannot occur, since
            // ParseLayers refuses a folder listed twice.
            if (folder.size() > longest && path.size() > folder.size() && path.starts_with(folder) &&
                path[folder.size()] == '/') {
                lib = index;
                longest = folder.size();
            }
        }
        return lib;
    }

private:
    std::vector<std::pair<std::string, int>> m_folders;
};

// The folder graph of one library: target folders with the first include
// making each edge.
using FolderGraph = std::map<std::string, std::map<std::string, IncludeSite>>;

bool SiteBefore(const IncludeSite& a, const IncludeSite& b)
{
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
}

// Tarjan's components, iteratively so deep folder chains need no stack.
std::vector<std::vector<std::string>> CircularComponents(const FolderGraph& graph)
{
    // Names become dense ids so the search can use plain vectors. Targets get ids too, because a
    // folder that is included but includes nothing has no key of its own in the graph.
    std::map<std::string, int> ids;
    std::vector<std::string> names;
    auto id = [&](const std::string& name) {
        const auto [it, added] = ids.emplace(name, static_cast<int>(names.size()));
        if (added)
            names.push_back(name);
        return it->second;
    };
    for (const auto& [from, targets] : graph) {
        id(from);
        for (const auto& target : targets)
            id(target.first);
    }
    std::vector<std::vector<int>> adjacent(names.size());
    for (const auto& [from, targets] : graph) {
        for (const auto& target : targets)
            adjacent[ids.at(from)].push_back(ids.at(target.first));
    }

    const std::size_t n = names.size();
    std::vector<int> index(n, -1);
    std::vector<int> low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<int> stack;
    std::vector<std::pair<int, std::size_t>> calls; // node, next edge
    int counter = 0;
    std::vector<std::vector<std::string>> components;
    for (std::size_t root = 0; root < n; ++root) {
        if (index[root] != -1)
            continue;
        // index is the order of discovery, -1 meaning unvisited. low is the smallest index known
        // to be reachable within the open part of the search. A node stays on the stack until its
        // component is complete.
        auto enter = [&](int v) {
            index[v] = low[v] = counter++;
            stack.push_back(v);
            onStack[v] = true;
            calls.emplace_back(v, 0);
        };
        enter(static_cast<int>(root));
        while (!calls.empty()) {
            const int v = calls.back().first;
            const std::size_t edge = calls.back().second;
            if (edge < adjacent[v].size()) {
                // The edge position has to advance before enter pushes a new frame; otherwise the
                // search would take the same edge again on return.
                ++calls.back().second;
                const int w = adjacent[v][edge];
                if (index[w] == -1)
                    enter(w);
                else if (onStack[w])
                    low[v] = std::min(low[v], index[w]);
                continue;
            }
            // This pop stands for the return of a recursive call: the parent, now on top, takes
            // over the child's low value.
            calls.pop_back();
            if (!calls.empty())
                low[calls.back().first] = std::min(low[calls.back().first], low[v]);
            // low equal to index marks the first visited node of a component, and everything above
            // it on the stack belongs to it. With A->B, B->A and B->C the indices are 0, 1, 2: C
            // closes alone, B gets low 0 and waits, and A then pops B and A together.
            if (low[v] != index[v])
                continue;
            std::vector<std::string> component;
            int w = -1;
            do {
                w = stack.back();
                stack.pop_back();
                onStack[w] = false;
                component.push_back(names[w]);
            } while (w != v);
            // A single folder is no circle. Check adds no edge from a folder to itself, so nothing
            // is lost here.
            if (component.size() > 1) {
                std::sort(component.begin(), component.end());
                components.push_back(std::move(component));
            }
        }
    }
    return components;
}

Finding SiteFinding(FindingKind kind, IncludeSite site)
{
    Finding finding;
    finding.kind = kind;
    finding.site = std::move(site);
    return finding;
}

std::string SiteText(const IncludeSite& site)
{
    return site.file + ":" + std::to_string(site.line);
}

// Answers the exit status so that callers can return it directly. An empty problem prints the
// usage line alone.
int Usage(std::ostream& err, const std::string& problem)
{
    if (!problem.empty())
        err << "morvex_archcheck: " << problem << "\n";
    err << "usage: morvex_archcheck --layers FILE --root DIR [--exceptions FILE]\n";
    return 2;
}

} // namespace

// Each line reads "library folder [folder...]", lowest layer first: a library may include those
// listed before it but not those after. Reordering lines therefore changes what Check reports.
Layers ParseLayers(std::istream& in, const std::string& name)
{
    Layers layers;
    std::set<std::string> libraries;
    std::set<std::string> folders;
    ForEachTokenLine(in, name, [&](int lineNo, const std::vector<std::string>& tokens) {
        if (tokens.size() < 2)
            throw InputError(Where(name, lineNo) + "library '" + tokens[0] + "' has no folder");
        if (!libraries.insert(tokens[0]).second)
            throw InputError(Where(name, lineNo) + "library '" + tokens[0] + "' listed twice");
        Layer layer{tokens[0], {}};
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            // Normalised before the duplicate test, so "db" and "./db/" count as the same folder.
            // Nested folders are different strings and are accepted.
            const std::string folder = NormalFolder(tokens[i]);
            if (folder.empty())
                throw InputError(Where(name, lineNo) + "bad folder '" + tokens[i] + "'");
            // One folder in two libraries would make its library a guess.
            if (!folders.insert(folder).second)
                throw InputError(Where(name, lineNo) + "folder '" + folder + "' listed twice");
            layer.folders.push_back(folder);
        }
        layers.layers.push_back(std::move(layer));
    });
    // An empty list would pass every tree.
    if (layers.layers.empty())
        throw InputError(name + ": no libraries");
    return layers;
}

Layers ReadLayersFile(const fs::path& file)
{
    std::ifstream in = OpenInput(file);
    return ParseLayers(in, file.string());
}

Exceptions ParseExceptions(std::istream& in, const std::string& name)
{
    Exceptions exceptions;
    ForEachTokenLine(in, name, [&](int lineNo, const std::vector<std::string>& tokens) {
        // With a token count other than three both names stay empty, so the one test below also
        // covers missing and surplus words.
        const std::string a = tokens.size() == 3 ? NormalFolder(tokens[1]) : std::string();
        const std::string b = tokens.size() == 3 ? NormalFolder(tokens[2]) : std::string();
        if (tokens[0] != "allow-cycle" || a.empty() || b.empty() || a == b)
            throw InputError(Where(name, lineNo) + "expected 'allow-cycle <folderA> <folderB>'");
        exceptions.allowedCycles.emplace_back(a, b);
    });
    // Unlike the layers list, an empty exceptions list is valid.
    return exceptions;
}

Exceptions ReadExceptionsFile(const fs::path& file)
{
    std::ifstream in = OpenInput(file);
    return ParseExceptions(in, file.string());
}

Result Check(const fs::path& rootArg, const Layers& layers, const Exceptions& exceptions)
{
    const fs::path root = rootArg.lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        throw InputError(rootArg.string() + ": not a directory");

    // Sorted and once each, though listed folders may nest.
    std::set<std::string> sources;
    for (const Layer& layer : layers.layers) {
        for (const std::string& folder : layer.folders) {
            const fs::path dir = root / folder;
            // A listed folder that does not exist in the tree is passed over without an error.
            if (!fs::is_directory(dir, ec))
                continue;
            ec.clear();
            const auto options = fs::directory_options::skip_permission_denied;
            // A failing increment sets ec and ends the loop; the check behind it tells that apart
            // from reaching the end. Directories without read permission are skipped by the option
            // and raise no error.
            for (fs::recursive_directory_iterator it(dir, options, ec), end; !ec && it != end; it.increment(ec)) {
                std::error_code statError; // a dangling link is no source, not a failure
                if (IsSourceFile(it->path()) && it->is_regular_file(statError))
                    sources.insert(it->path().lexically_relative(root).generic_string());
            }
            if (ec)
                throw InputError(dir.string() + ": cannot read (" + ec.message() + ")");
        }
    }

    // Stored in both directions, so the order of the two names in the file does not matter. An
    // allowed pair removes its edges from the graph, which also opens longer circles running
    // through them: allowing a and b drops a->b from a->b->c->a.
    std::set<std::pair<std::string, std::string>> allowed;
    for (const auto& [a, b] : exceptions.allowedCycles) {
        allowed.emplace(a, b);
        allowed.emplace(b, a);
    }

    const FolderMap folders(layers);
    Result result;
    std::map<int, FolderGraph> graphs;
    for (const std::string& source : sources) {
        const int sourceLib = folders.LibraryOf(source);
        if (sourceLib < 0)
            continue; // not below a listed folder after all
        ++result.files;
        std::ifstream in = OpenInput(root / source);
        const std::string sourceFolder = ParentFolder(source);
        for (const QuotedInclude& include : FindQuotedIncludes(in)) {
            // Counted before any filtering, so the total includes third-party headers and paths
            // that are skipped below.
            ++result.includes;
            const fs::path written(include.path);
            if (include.path.empty() || written.is_absolute())
                continue;
            // The including file's own folder first, as the compiler searches.
            std::string target;
            // From "src/views/a.cpp", "../db/t.h" becomes "src/db/t.h" and is used if that file
            // exists. Otherwise the path is read from the source root, with no test for existence:
            // the folder prefix alone decides its library. Paths leading out of the root are
            // dropped.
            const fs::path local = (fs::path(sourceFolder) / written).lexically_normal();
            if (FirstComponent(local.generic_string()) != ".." && fs::is_regular_file(root / local, ec)) {
                target = local.generic_string();
            } else {
                target = written.lexically_normal().generic_string();
                if (FirstComponent(target) == "..")
                    continue;
            }
            IncludeSite site{source, include.line, include.path};
            const std::string top = FirstComponent(target);
            // Tested before the library lookup, so it applies whether or not these top folders
            // appear in the layers list.
            if (top == "tools" || top == "tests") {
                result.findings.push_back(SiteFinding(FindingKind::ToolOrTestInclude, std::move(site)));
                continue;
            }
            const int targetLib = folders.LibraryOf(target);
            if (targetLib < 0)
                continue; // not ours (a third-party header in quotes)
            // With db as layer 0 and views as layer 1, an include of views from db is reported,
            // and one of db from views passes.
            if (targetLib > sourceLib) {
                Finding finding = SiteFinding(FindingKind::UpwardInclude, std::move(site));
                finding.includedLibrary = layers.layers[targetLib].library;
                finding.includedLayer = targetLib;
                finding.includingLibrary = layers.layers[sourceLib].library;
                finding.includingLayer = sourceLib;
                result.findings.push_back(std::move(finding));
                continue;
            }
            // Includes into a lower library need no edge: the way back would be an upward include
            // and is already reported above. That is why one graph per library is enough.
            const std::string targetFolder = ParentFolder(target);
            if (targetLib != sourceLib || targetFolder == sourceFolder ||
                allowed.contains({sourceFolder, targetFolder}))
                continue;
            // Sources go by in file and line order: the first example stays.
            graphs[sourceLib][sourceFolder].emplace(targetFolder, std::move(site));
        }
    }

    for (const auto& [lib, graph] : graphs) {
        for (std::vector<std::string>& component : CircularComponents(graph)) {
            Finding finding;
            finding.kind = FindingKind::Cycle;
            finding.cycleLibrary = layers.layers[lib].library;
            // Edges leading out of the component are left out. Each member of a circle has at
            // least one edge to another member, so graph.at finds its key and cycleEdges is not
            // empty when front is read.
            const std::set<std::string> members(component.begin(), component.end());
            for (const std::string& from : component) {
                for (const auto& [to, site] : graph.at(from)) {
                    if (members.contains(to))
                        finding.cycleEdges.push_back({from, to, site});
                }
            }
            // The circle is placed at its earliest example include, which gives it a position
            // among the other findings in the sort.
            finding.site = finding.cycleEdges.front().example;
            for (const CycleEdge& edge : finding.cycleEdges) {
                if (SiteBefore(edge.example, finding.site))
                    finding.site = edge.example;
            }
            // Moved last, because the loop above still walks the component.
            finding.cycleFolders = std::move(component);
            result.findings.push_back(std::move(finding));
        }
    }
    // Circles were appended after all include findings; sorting brings both kinds into file and
    // line order.
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const Finding& a, const Finding& b) { return SiteBefore(a.site, b.site); });
    return result;
}

std::string FormatFinding(const Finding& finding)
{
    const IncludeSite& site = finding.site;
    // An upward include reads like: db/a.h:3: includes "views/b.h": views (layer 1) is above db
    // (layer 0). The path is shown as written in the source.
    std::string text = SiteText(site) + ": ";
    switch (finding.kind) {
    case FindingKind::UpwardInclude:
        text += "includes \"" + site.path + "\": " + finding.includedLibrary + " (layer " +
                std::to_string(finding.includedLayer) + ") is above " + finding.includingLibrary + " (layer " +
                std::to_string(finding.includingLayer) + ")";
        break;
    case FindingKind::ToolOrTestInclude:
        text += "includes \"" + site.path + "\": a library source includes a tool/test header";
        break;
    case FindingKind::Cycle: {
        text += "include circle in " + finding.cycleLibrary + " among folders ";
        for (std::size_t i = 0; i < finding.cycleFolders.size(); ++i)
            text += (i ? ", " : "") + finding.cycleFolders[i];
        text += ":";
        // One indented line per edge. The text has no final newline; WriteReport adds it.
        for (const CycleEdge& edge : finding.cycleEdges) {
            text += "\n    " + edge.from + " -> " + edge.to + ": " + SiteText(edge.example) + " includes \"" +
                    edge.example.path + "\"";
        }
        break;
    }
    }
    return text;
}

void WriteReport(const Result& result, std::ostream& out)
{
    for (const Finding& finding : result.findings)
        out << FormatFinding(finding) << "\n";
    out << "architecture: " << result.files << " files, " << result.includes << " includes, "
        << result.findings.size() << " problems\n";
}

// Answers 0 without findings, 1 with findings and 2 for wrong arguments or unreadable input, so a
// build step can tell a broken rule from a failed run.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string layersFile;
    std::string root;
    std::string exceptionsFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Each option maps to the string that receives its value; a repeated option overwrites the
        // earlier one.
        std::string* target = arg == "--layers"       ? &layersFile
                              : arg == "--root"       ? &root
                              : arg == "--exceptions" ? &exceptionsFile
                                                      : nullptr;
        if (!target)
            return Usage(err, "unknown argument '" + arg + "'");
        // Empty values are refused here, so an empty string further down means the option was not
        // given. The next argument is taken as the value whatever it looks like: in "--layers
        // --root x", "--root" becomes the layers file and x is then unknown.
        if (i + 1 >= args.size() || args[i + 1].empty())
            return Usage(err, arg + " needs a value");
        *target = args[++i];
    }
    if (layersFile.empty() || root.empty())
        return Usage(err, "--layers and --root are required");
    try {
        const Layers layers = ReadLayersFile(layersFile);
        const Exceptions exceptions = exceptionsFile.empty() ? Exceptions{} : ReadExceptionsFile(exceptionsFile);
        // The report is written after the check has finished, so an input error leaves no partial
        // report on out.
        const Result result = Check(root, layers, exceptions);
        WriteReport(result, out);
        return result.findings.empty() ? 0 : 1;
    } catch (const InputError& e) {
        err << "morvex_archcheck: " << e.what() << "\n";
    } catch (const fs::filesystem_error& e) {
        err << "morvex_archcheck: " << e.what() << "\n";
    }
    return 2;
}

} // namespace archcheck
