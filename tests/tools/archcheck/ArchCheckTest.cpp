/*
 * Builds small source trees on disk, runs the include checker over them and compares the findings
 * it returns. The tree fixture gives a test its own folder: the test writes files, then Run parses
 * a layer list and an exception list from strings and checks the tree against both. A library's
 * layer number is its place in the list, 0 at the bottom, so an include is upward when the
 * included library has the higher number. Other tests hand malformed lists to the parsers, which
 * answer by throwing, or drive the command line, which answers with an exit code and text on two
 * streams.
 */
#include "tools/archcheck/ArchCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using archcheck::Finding;
using archcheck::FindingKind;
using archcheck::Result;

namespace {

// Bottom first: base 0, user 1, model 2, db 3, controls 4, app 5.
const char* const kLayers = "# bottom layer first\n"
                            "base platform/base\n"
                            "user platform/user platform/display\n"
                            "model model\n"
                            "db db\n"
                            "\n"
                            "controls controls\n"
                            "app app\n";

// The word "layers" stands where a file name would in error messages, which is why the malformed
// cases look for "layers:3:". An InputError passes straight through to the caller.
archcheck::Layers LayersFrom(const std::string& text)
{
    std::istringstream in(text);
    return archcheck::ParseLayers(in, "layers");
}

// Works like LayersFrom, with "exceptions" as the name in messages. Empty text is valid and allows
// nothing; Run relies on that for its default.
archcheck::Exceptions ExceptionsFrom(const std::string& text)
{
    std::istringstream in(text);
    return archcheck::ParseExceptions(in, "exceptions");
}

// Keeps the order of the findings, so comparing with a list of strings checks the sorting too, and
// a failed comparison prints whole messages.
std::vector<std::string> Texts(const Result& result)
{
    std::vector<std::string> texts;
    for (const Finding& finding : result.findings)
        texts.push_back(archcheck::FormatFinding(finding));
    return texts;
}

// A source tree of its own in the temporary folder, removed afterwards.
class ArchCheckTree : public ::testing::Test {
protected:
    // The folder name joins suite, test and process id, so tests run side by side in separate
    // processes do not write into each other's tree.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterized tests contain slashes, such as "Cases/TwoFolderCircle". Left in,
        // they would nest folders, and TearDown would remove only the innermost one.
        std::replace(name.begin(), name.end(), '/', '_');
        m_root = fs::temp_directory_path() / ("archcheck_" + name + "_" + std::to_string(::getpid()));
        // A run that ended before TearDown can leave a folder behind under a process id used again
        // later; its files would be counted in this test.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }

    void TearDown() override
    {
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail a test that has passed.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // Makes the parent folders as needed and replaces a file already there. Binary mode keeps line
    // ends such as "\r\n" exactly as given. The stream is a temporary, closed at the end of its
    // statement, so the text is on disk before Run reads it.
    void Write(const std::string& relative, const std::string& text) const
    {
        const fs::path file = m_root / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Exceptions come first because few tests change the layers; both are strings, so swapped
    // arguments would still compile. Each call checks the tree as it is on disk at that moment, so
    // a test may write more files and run again.
    Result Run(const std::string& exceptions = "", const std::string& layers = kLayers) const
    {
        return archcheck::Check(m_root, LayersFrom(layers), ExceptionsFrom(exceptions));
    }

    fs::path m_root;
};

TEST_F(ArchCheckTree, CleanTreeHasNoFindingsAndCountsOnlySources)
{
    Write("platform/base/Str.h", "#pragma once\n");
    Write("model/Doc.h", "#include \"platform/base/Str.h\"\n#include <vector>\n");
    // Names the same header by its path from the root and by its bare name in the same folder;
    // neither spelling may produce a finding.
    Write("model/Doc.cpp", "#include \"model/Doc.h\"\n#include \"Doc.h\"\n");
    Write("app/Main.c", "#include \"model/Doc.h\"\n");
    Write("app/Json.hpp", "#include \"thirdparty/json.h\"\n"); // no listed folder: ignored
    // Not sources, and outside every listed folder: never read.
    Write("model/notes.txt", "#include \"app/Main.h\"\n");
    Write("scripts/gen.cpp", "#include \"app/Main.h\"\n");

    const Result result = Run();
    EXPECT_EQ(Texts(result), std::vector<std::string>{});
    // The five files are Str.h, Doc.h, Doc.cpp, Main.c and Json.hpp. The five includes are the
    // quoted ones, 1 + 2 + 1 + 1: <vector> is not counted, while "thirdparty/json.h" is, although
    // it belongs to no library.
    EXPECT_EQ(result.files, 5u);
    EXPECT_EQ(result.includes, 5u);
}

TEST_F(ArchCheckTree, UpwardIncludeNamesFileLineAndBothLibraries)
{
    Write("model/Doc.cpp", "// the document\n\n#include \"controls/Grid.h\"\n");
    // Downward, and with the include above no circle across libraries.
    Write("controls/Grid.h", "#include \"model/Doc.h\"\n");

    const Result result = Run();
    // ASSERT rather than EXPECT: it leaves the test here when the list is empty, before
    // findings[0] is read.
    ASSERT_EQ(result.findings.size(), 1u);
    const Finding& finding = result.findings[0];
    EXPECT_EQ(finding.kind, FindingKind::UpwardInclude);
    EXPECT_EQ(finding.site.file, "model/Doc.cpp");
    EXPECT_EQ(finding.site.line, 3);
    EXPECT_EQ(finding.includedLibrary, "controls");
    EXPECT_EQ(finding.includingLibrary, "model");
    EXPECT_EQ(archcheck::FormatFinding(finding),
              "model/Doc.cpp:3: includes \"controls/Grid.h\": controls (layer 4) is above model (layer 2)");
}

// Each text becomes a file of model, and app lies above model, so every directive the checker
// recognizes shows up as an upward include. The line numbers then tell which directives it saw.
// The app headers are never written; the path alone places them in app.
TEST_F(ArchCheckTree, IncludeDirectivesAreFoundOnlyInCode)
{
    struct Case {
        const char* text;
        std::vector<int> upwardLines;
    };
    const std::vector<Case> cases = {
        {"#include \"app/A.h\"\n", {1}},
        {"#  include \"app/A.h\"\n", {1}},
        {"  #\tinclude\t\"app/A.h\"\n", {1}},
        {"#include \"app/A.h\"\r\n#include \"app/B.h\"\r\n", {1, 2}},
        {"#include <app/A.h>\n", {}},
        {"// #include \"app/A.h\"\n", {}},
        {"/*\n#include \"app/A.h\"\n*/\n#include \"app/B.h\"\n", {4}},
        {"/* one line */\n#include \"app/A.h\"\n", {2}},
        {"const char* s = \"/*\";\n#include \"app/A.h\"\n", {2}},
        {"const char* s = \"\\\"/*\";\n#include \"app/A.h\"\n", {2}},
        {"auto r = R\"x(\n#include \"app/A.h\"\n)\" /* )x\";\n#include \"app/B.h\"\n", {4}},
        {"int n = 1'000; const char* s = \"'/*\"; char q = '\"';\n#include \"app/A.h\"\n", {2}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        Write("model/Case" + std::to_string(i) + ".cpp", cases[i].text);

    const Result result = Run();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        std::vector<int> lines;
        for (const Finding& finding : result.findings) {
            // One run covers all cases, so findings are sorted out by file. The whole name is
            // compared; otherwise Case1 would also collect those of Case10 and Case11.
            if (finding.site.file == "model/Case" + std::to_string(i) + ".cpp") {
                EXPECT_EQ(finding.kind, FindingKind::UpwardInclude);
                lines.push_back(finding.site.line);
            }
        }
        EXPECT_EQ(lines, cases[i].upwardLines);
    }
}

TEST_F(ArchCheckTree, RelativeIncludeIsTheFileInTheIncludersFolder)
{
    // "app/Names.h" from model/ is model/app/Names.h, not the app library;
    // its folder is model/app, which includes model/ back.
    Write("model/Doc.cpp", "#include \"app/Names.h\"\n");
    Write("model/app/Names.h", "#pragma once\n");
    Write("model/app/Names.cpp", "#include \"model/Doc.h\"\n");
    // A same-folder "Bar.h" is no edge back to controls/.
    Write("controls/Grid.cpp", "#include \"controls/chart/Bar.h\"\n");
    Write("controls/chart/Bar.h", "#pragma once\n");
    Write("controls/chart/Bar.cpp", "#include \"Bar.h\"\n");

    const Result result = Run();
    // One finding covers both halves of the test. Taking "app/Names.h" for the app library would
    // give an upward include (5 above 2) and lose the circle; taking "Bar.h" for a file of
    // controls/ would add a second circle.
    ASSERT_EQ(result.findings.size(), 1u) << ::testing::PrintToString(Texts(result));
    EXPECT_EQ(result.findings[0].kind, FindingKind::Cycle);
    EXPECT_EQ(result.findings[0].cycleFolders, (std::vector<std::string>{"model", "model/app"}));
}

TEST_F(ArchCheckTree, GeneratedHeaderBelongsToTheLibraryOfItsFolder)
{
    // The header exists only in the build tree.
    Write("db/Query.cpp", "#include \"db/generated/ParametersSets.h\"\n");
    Write("controls/Grid.cpp", "#include \"db/generated/ParametersSets.h\"\n");
    Write("model/Doc.cpp", "#include \"db/generated/ParametersSets.h\"\n");

    // With db at layer 3, Query.cpp stays inside its library and controls (4) includes downward;
    // only model (2) reaches up.
    EXPECT_EQ(Texts(Run()), std::vector<std::string>{"model/Doc.cpp:1: includes \"db/generated/ParametersSets.h\": "
                                                     "db (layer 3) is above model (layer 2)"});
}

TEST_F(ArchCheckTree, LongestFolderPrefixDecidesTheLibrary)
{
    // The folder x/inner lies inside x, yet has a lower layer of its own. The folder x/innerish
    // begins with the same letters but is not inside x/inner, so it must fall to outer: prefixes
    // match whole folder names.
    const std::string layers = "inner x/inner\nouter x\n";
    Write("x/inner/A.cpp", "#include \"x/B.h\"\n#include \"x/innerish/C.h\"\n");
    Write("x/B.cpp", "#include \"x/inner/A.h\"\n");
    Write("x/innerish/C.cpp", "\n");

    const Result result = Run("", layers);
    EXPECT_EQ(Texts(result),
              (std::vector<std::string>{"x/inner/A.cpp:1: includes \"x/B.h\": outer (layer 1) is above inner (layer 0)",
                                        "x/inner/A.cpp:2: includes \"x/innerish/C.h\": outer (layer 1) is above "
                                        "inner (layer 0)"}));
    // x/ is scanned for outer and holds x/inner: still each file once.
    EXPECT_EQ(result.files, 3u);
}

TEST_F(ArchCheckTree, ToolAndTestHeadersAreRefusedInLibraries)
{
    struct Case {
        const char* include;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"tests/support/Fake.h", true},
        {"tools/rc/RcError.h", true},
        {"../tests/Local.h", true},     // found from model/, still a test header
        {"tests/Helper.h", false},      // model/tests/Helper.h, a folder of model
        {"model/tools/Tool.h", false},
    };
    // These files have to exist. "tests/Helper.h" is accepted because model/tests/Helper.h is
    // found beside the includer, while "tests/support/Fake.h" has no such file and is refused.
    Write("tests/Local.h", "#pragma once\n");
    Write("model/tests/Helper.h", "#pragma once\n");
    for (std::size_t i = 0; i < cases.size(); ++i)
        Write("model/Case" + std::to_string(i) + ".cpp", std::string("#include \"") + cases[i].include + "\"\n");

    const Result result = Run();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].include);
        // Matches on file and kind together, so a finding of another kind for the same file does
        // not pass for a refusal.
        const auto found = std::find_if(result.findings.begin(), result.findings.end(), [&](const Finding& f) {
            return f.site.file == "model/Case" + std::to_string(i) + ".cpp" &&
                   f.kind == FindingKind::ToolOrTestInclude;
        });
        EXPECT_EQ(found != result.findings.end(), cases[i].refused);
    }
}

// One circle between two folders: the files that make it, what the finding must say, and the
// exceptions text that silences it. Folders and edges are listed in the sorted order the checker
// reports.
struct TwoFolderCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;
    const char* library;
    std::vector<std::string> folders;
    // from, to, example file:line
    std::vector<std::string> edges;
    const char* allowLine;
};

class TwoFolderCircle : public ArchCheckTree, public ::testing::WithParamInterface<TwoFolderCase> {};

// Checks that the circle is found, that an exception for other folders leaves the finding
// unchanged, and that the matching exception removes it entirely.
TEST_P(TwoFolderCircle, IsReportedUntilAllowed)
{
    const TwoFolderCase& c = GetParam();
    for (const auto& [path, text] : c.files)
        Write(path, text);

    for (const char* unrelated : {"", "allow-cycle model db\n"}) {
        SCOPED_TRACE(unrelated);
        const Result result = Run(unrelated);
        ASSERT_EQ(result.findings.size(), 1u) << ::testing::PrintToString(Texts(result));
        const Finding& finding = result.findings[0];
        EXPECT_EQ(finding.kind, FindingKind::Cycle);
        EXPECT_EQ(finding.cycleLibrary, c.library);
        EXPECT_EQ(finding.cycleFolders, c.folders);
        std::vector<std::string> edges;
        // Flattens each edge to "from to file:line", so one comparison covers the set of edges,
        // their order and the example chosen for each.
        for (const archcheck::CycleEdge& edge : finding.cycleEdges)
            edges.push_back(edge.from + " " + edge.to + " " + edge.example.file + ":" +
                            std::to_string(edge.example.line));
        EXPECT_EQ(edges, c.edges);
    }
    EXPECT_EQ(Texts(Run(c.allowLine)), std::vector<std::string>{});
}

// In the first case A.cpp and B.cpp both make the edge to controls/chart. The expected example is
// A.cpp:5 and not B.cpp:1, so the file name decides before the line number. The names become part
// of the test names, so GoogleTest needs them unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoFolderCircle,
    ::testing::Values(
        TwoFolderCase{"RootAndSubFolder",
                      {{"controls/A.cpp", "\n\n\n\n#include \"controls/chart/Bar.h\"\n"},
                       {"controls/B.cpp", "#include \"controls/chart/Bar.h\"\n"},
                       {"controls/chart/Bar.cpp", "#include \"controls/A.h\"\n"}},
                      "controls",
                      {"controls", "controls/chart"},
                      {"controls controls/chart controls/A.cpp:5", "controls/chart controls controls/chart/Bar.cpp:1"},
                      "allow-cycle controls controls/chart  # the chart draws into its grid\n"},
        // Reversed, with a trailing slash: the pair is one either way.
        TwoFolderCase{"TwoFoldersOfOneLibrary",
                      {{"platform/user/Msg.cpp", "#include \"platform/display/Display.h\"\n"},
                       {"platform/display/Headless.cpp", "#include <map>\n#include \"platform/user/Input.h\"\n"}},
                      "user",
                      {"platform/display", "platform/user"},
                      {"platform/display platform/user platform/display/Headless.cpp:2",
                       "platform/user platform/display platform/user/Msg.cpp:1"},
                      "# injected input\nallow-cycle platform/user/ platform/display\n"}),
    [](const ::testing::TestParamInfo<TwoFolderCase>& param) { return std::string(param.param.name); });

TEST_F(ArchCheckTree, AllowedPairLeavesNeitherDirection)
{
    // The circle stays through the other folders; the allowed pair's two
    // edges must drop out of it whichever way the line names them.
    Write("controls/A.cpp", "#include \"controls/chart/B.h\"\n#include \"controls/grid/C.h\"\n");
    Write("controls/chart/B.cpp", "#include \"controls/A.h\"\n#include \"controls/extra/D.h\"\n");
    Write("controls/grid/C.cpp", "#include \"controls/chart/B.h\"\n");
    Write("controls/extra/D.cpp", "#include \"controls/A.h\"\n");

    for (const char* allow : {"allow-cycle controls controls/chart\n", "allow-cycle controls/chart controls\n"}) {
        SCOPED_TRACE(allow);
        const Result result = Run(allow);
        ASSERT_EQ(result.findings.size(), 1u) << ::testing::PrintToString(Texts(result));
        std::vector<std::string> edges;
        for (const archcheck::CycleEdge& edge : result.findings[0].cycleEdges)
            edges.push_back(edge.from + " " + edge.to);
        // Six edges are written. Without the two between controls and controls/chart, four remain
        // and still close a circle: controls, grid, chart, extra and back to controls.
        EXPECT_EQ(edges, (std::vector<std::string>{"controls controls/grid", "controls/chart controls/extra",
                                                   "controls/extra controls", "controls/grid controls/chart"}));
    }
}

TEST_F(ArchCheckTree, ThreeFolderCircleIsOneFindingWithItsEdges)
{
    Write("controls/A.cpp", "#include \"controls/chart/B.h\"\n#include \"controls/extra/E.h\"\n");
    Write("controls/chart/B.cpp", "#include \"controls/grid/C.h\"\n");
    Write("controls/grid/C.cpp", "#include \"controls/A.h\"\n");
    Write("controls/extra/E.cpp", "#pragma once\n"); // reached, but outside the circle

    // Fixes the whole message: the heading carries the place of the first edge's example, then
    // each edge follows on an indented line. Nothing leads back from controls/extra, so neither
    // that folder nor the edge to it appears.
    EXPECT_EQ(Texts(Run()),
              std::vector<std::string>{
                  "controls/A.cpp:1: include circle in controls among folders controls, controls/chart, "
                  "controls/grid:\n"
                  "    controls -> controls/chart: controls/A.cpp:1 includes \"controls/chart/B.h\"\n"
                  "    controls/chart -> controls/grid: controls/chart/B.cpp:1 includes \"controls/grid/C.h\"\n"
                  "    controls/grid -> controls: controls/grid/C.cpp:1 includes \"controls/A.h\""});
}

TEST_F(ArchCheckTree, ReportIsSortedByFileThenLineNumber)
{
    Write("model/Doc.cpp", std::string(8, '\n') + "#include \"app/A.h\"\n#include \"db/B.h\"\n");
    Write("model/Alpha.cpp", std::string(19, '\n') + "#include \"tests/T.h\"\n");
    Write("model/sub/S.cpp", "#include \"model/Doc.h\"\n");
    Write("model/Zed.cpp", "#include \"model/sub/S.h\"\n");

    const Result result = Run();
    std::vector<std::string> sites;
    for (const Finding& finding : result.findings)
        sites.push_back(finding.site.file + ":" + std::to_string(finding.site.line));
    // The circle sorts by its first example, among the others.
    EXPECT_EQ(sites, (std::vector<std::string>{"model/Alpha.cpp:20", "model/Doc.cpp:9", "model/Doc.cpp:10",
                                               "model/Zed.cpp:1"}));

    std::ostringstream out;
    archcheck::WriteReport(result, out);
    // The leading line break in the expected text makes sure the summary stands on a line of its
    // own after the findings.
    EXPECT_TRUE(out.str().ends_with("\narchitecture: 4 files, 5 includes, 4 problems\n")) << out.str();
}

TEST(ArchCheckLayers, KeepsLineOrderAndFolders)
{
    // Mixes blank lines, double spaces, a tab and a trailing slash: folders are split at any of
    // these gaps and stored without the slash. The index in the list is the layer number.
    const archcheck::Layers layers = LayersFrom("# comment\n\nres res\nuser  platform/user\tplatform/display/\n");
    ASSERT_EQ(layers.layers.size(), 2u);
    EXPECT_EQ(layers.layers[0].library, "res");
    EXPECT_EQ(layers.layers[1].library, "user");
    EXPECT_EQ(layers.layers[1].folders, (std::vector<std::string>{"platform/user", "platform/display"}));
}

TEST(ArchCheckLayers, MalformedInputNamesItsLine)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"base\n", "layers:1:"},
        {"base platform/base\n\nbase other\n", "layers:3:"},
        {"a x\nb x/\n", "layers:2:"},
        {"a /abs\n", "layers:1:"},
        {"a ok ../up\n", "layers:1:"},
        {"# nothing\n\n", "no libraries"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            LayersFrom(text);
            // Reached only when the parser returns normally. An exception of another type is not
            // caught here, and GoogleTest reports it as a failure.
            ADD_FAILURE() << "accepted";
        } catch (const archcheck::InputError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(ArchCheckExceptions, MalformedLineIsNamed)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"allow-cycle a\n", "exceptions:1:"},
        {"allow-cycle a b c\n", "exceptions:1:"},
        {"permit a b\n", "exceptions:1:"},
        {"allow-cycle a a/\n", "exceptions:1:"},
        {"# why\n\nallow-cycle a b  # fine\nallow-cycle c\n", "exceptions:4:"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            ExceptionsFrom(text);
            ADD_FAILURE() << "accepted";
        } catch (const archcheck::InputError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// Covers the three exit codes: 0 for no problems, 1 for findings, 2 for bad arguments or
// unreadable input. The text files lie in the checked root but are not sources, so the counts
// leave them out.
TEST_F(ArchCheckTree, CommandLineExitCodes)
{
    Write("layers.txt", kLayers);
    Write("bad-exceptions.txt", "allow-cycle model\n");
    Write("model/Doc.cpp", "#include \"platform/base/Str.h\"\n");
    const std::string layers = (m_root / "layers.txt").string();
    const std::string root = m_root.string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* errorText;
    };
    const std::vector<Case> cases = {
        {{"--layers", layers, "--root", root}, 0, ""},
        {{"--root", root, "--layers", layers, "--exceptions", layers}, 2, "layers.txt:2:"},
        {{"--layers", layers, "--root", root, "--exceptions", root + "/bad-exceptions.txt"}, 2,
         "bad-exceptions.txt:1:"},
        {{"--layers", root + "/missing.txt", "--root", root}, 2, "missing.txt"},
        {{"--layers", layers, "--root", root + "/missing"}, 2, "missing"},
        {{"--layers", layers}, 2, "usage"},
        {{"--layers", layers, "--root"}, 2, "usage"},
        {{"--layers", layers, "--root", root, "--verbose"}, 2, "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(archcheck::RunCommandLine(c.args, out, err), c.exitCode);
        // An empty errorText is found in any string, so for the successful case this line checks
        // nothing; the exit code and the report do.
        EXPECT_NE(err.str().find(c.errorText), std::string::npos) << err.str();
        if (c.exitCode == 0) {
            EXPECT_EQ(out.str(), "architecture: 1 files, 1 includes, 0 problems\n");
        }
    }

    Write("model/Up.cpp", "#include \"app/Main.h\"\n");
    std::ostringstream out;
    std::ostringstream err;
    // The added upward include turns the result from 0 to 1. The slash at the end of the root must
    // not change the paths in the report, which stay relative to it.
    EXPECT_EQ(archcheck::RunCommandLine({"--layers", layers, "--root", root + "/"}, out, err), 1);
    EXPECT_EQ(out.str(), "model/Up.cpp:1: includes \"app/Main.h\": app (layer 5) is above model (layer 2)\n"
                         "architecture: 2 files, 2 includes, 1 problems\n");
}

} // namespace
