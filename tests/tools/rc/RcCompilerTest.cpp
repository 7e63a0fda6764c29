/*
 * Runs small scripts through RcCompiler and checks the string table, the list of files read and
 * the error text that come out. A fixture gives each test a private temp folder; Write puts
 * scripts and headers there, Compile feeds one script to a new compiler and returns its strings as
 * a map from id to text, and ErrorOf turns a thrown RcError into one short line. Headers have to
 * be written before the script that includes them is compiled, since the compiler reads them from
 * disk.
 */
#include "tools/rc/RcCompiler.h"
#include "tools/rc/RcError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using StringMap = std::map<unsigned, std::string>;

// Each test gets its own folder of scripts and a fresh compiler.
class RcCompilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep folders apart when several test processes run at
        // once. A folder left over under the same name is removed first, so a stale header cannot
        // satisfy an include.
        dir_ = fs::temp_directory_path() /
               ("morvex_rc_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& text) const
    {
        const fs::path path = dir_ / name;
        // Names may hold a subfolder, as in "sub/local.h", so the parent has to exist before the
        // file is opened.
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before its path reaches the compiler.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Keeps only id and text of each entry, so a test can compare a whole table at once. The map
    // is a copy, which Compile needs because its compiler is a local.
    static StringMap StringsOf(const RcCompiler& compiler)
    {
        StringMap strings;
        for (const auto& [id, entry] : compiler.Resources().Strings())
            strings[id] = entry.text;
        return strings;
    }

    // The script is always called t.rc, the name that the expected error positions carry. An
    // RcError passes through to the caller.
    StringMap Compile(const std::string& script)
    {
        RcCompiler compiler;
        compiler.CompileFile(Write("t.rc", script));
        return StringsOf(compiler);
    }

    // "file:line: message" with the file name only, or "" when it compiles.
    std::string ErrorOf(const std::string& script)
    {
        try {
            Compile(script);
        } catch (const RcError& error) {
            // The folder differs from run to run, so the directory part is dropped.
            return fs::path(error.Where().file).filename().string() + ":" +
                   std::to_string(error.Where().line) + ": " + error.Message();
        }
        return "";
    }

    fs::path dir_;
};

} // namespace

// Ids may be numbers, macros or sums, with or without a comma before the text. The last check puts
// IDS_SECOND and IDS_BASE + 2, both 258, in one table and compares 31 characters, exactly the
// length of the expected text.
TEST_F(RcCompilerTest, IdsByNameAndNumber)
{
    // IDS_FIRST is 0x100 + 1 = 257 and IDS_SECOND is 257 + 1 = 258. IDS_LATE names a macro defined
    // one line further down and still gives 400, so a body cannot be resolved at its #define.
    Write("ids.h",
          "#pragma once\n"
          "#define IDS_BASE          0x100\n"
          "#define IDS_FIRST         (IDS_BASE + 1)\n"
          "#define IDS_SECOND        IDS_FIRST+1   // comment\n"
          "#define IDS_LONG          300L /* comment */\n"
          "#define IDS_LATE          IDS_BELOW\n"
          "#define IDS_BELOW         400\n"
          "#define APP_VERSION       \"1.0\"\n"
          "#define TWICE(x)          ((x) * 2)\n"
          "#define IDS_CONTINUED     \\\n"
          "                          500\n");
    // The sum works out as 257 + 2 - 1 + 10 = 268. One block uses BEGIN and END, the other braces,
    // and the entries of both land in the same table.
    const StringMap strings = Compile("#include \"ids.h\"\n"
                                      "LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US\n"
                                      "\n"
                                      "STRINGTABLE DISCARDABLE\n"
                                      "BEGIN\n"
                                      "    IDS_FIRST           \"first\"\n"
                                      "    IDS_SECOND,         \"second\"\n"
                                      "    IDS_LONG \"long\"\n"
                                      "    7 \"seven\"\n"
                                      "    0x10, \"sixteen\"\n"
                                      "    (IDS_FIRST + 2) - 1 + 10 \"sum\"\n"
                                      "END\n"
                                      "STRINGTABLE { IDS_LATE \"late\" IDS_CONTINUED \"continued\" }\n");
    const StringMap expected = {{7, "seven"},  {16, "sixteen"}, {257, "first"}, {258, "second"},
                                {268, "sum"},  {300, "long"},   {400, "late"},  {500, "continued"}};
    EXPECT_EQ(strings, expected);
    // Ids are compared by value, however they are written.
    EXPECT_EQ(ErrorOf("#include \"ids.h\"\nSTRINGTABLE\nBEGIN\n IDS_SECOND \"a\"\n IDS_BASE + 2 \"b\"\nEND\n")
                  .substr(0, 31),
              "t.rc:5: duplicate string id 258");
}

TEST_F(RcCompilerTest, StringLiterals)
{
    struct Case {
        const char* literal;
        // A std::string rather than a char pointer, because one expected text contains a NUL.
        std::string text;
    };
    // Raw strings hand backslashes and doubled quotes to the script as written. \x41 and octal
    // \101 both give A, and \x20AC takes four hex digits and comes out as the UTF-8 bytes E2 82
    // AC. The text ending in \0 needs its explicit length of 4, or it would stop before the NUL.
    const Case cases[] = {
        {R"("say ""hi""")", "say \"hi\""},
        {R"("a\nb\tc\rd")", "a\nb\tc\rd"},
        {R"("back\\slash \"q\"")", "back\\slash \"q\""},
        {R"("\x41\101\x7e\0")", std::string("AA~\0", 4)},
        {R"("caf\xe9 \x20AC")", "caf\xC3\xA9 \xE2\x82\xAC"},  // escapes name characters
        {R"("one " "two"  "three")", "one twothree"},
        {"\"Grüße, 25 °C\"", "Grüße, 25 °C"},
        {R"("")", ""},
        {R"("res\icon.ico")", "res\\icon.ico"},  // an unknown escape keeps its backslash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        const StringMap strings = Compile(std::string("STRINGTABLE\nBEGIN\n    1 ") + c.literal + "\nEND\n");
        // An empty table ends the test here, before at(1) could throw.
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings.at(1), c.text);
    }
}

TEST_F(RcCompilerTest, SkipsEditorBlocksCommentsAndVersionInfo)
{
    // IDS_AFTER is 42 in the live part and 99 in the inactive block. Finding the text under 42
    // shows that skipped lines neither define a macro nor count as a redefinition.
    Write("resource.h",
          "#define IDS_AFTER 42\n"
          "#define IDS_ELSE 43\n"
          "#ifdef APSTUDIO_INVOKED\n"
          "#ifndef APSTUDIO_READONLY_SYMBOLS\n"
          "#define _APS_NEXT_RESOURCE_VALUE 101\n"
          "#define IDS_AFTER 99\n"
          "#endif\n"
          "#endif\n");
    // The skipped parts hold text that would fail if it were read, such as the unclosed string in
    // TEXTINCLUDE. The test writes no winres.h, yet including it does not stop the compile. The
    // #else branch is live and has to add id 43.
    const StringMap strings = Compile(R"(// As the resource editor writes it.
#include "resource.h"
#define APSTUDIO_READONLY_SYMBOLS
#include <winres.h>
#undef APSTUDIO_READONLY_SYMBOLS

#ifdef APSTUDIO_INVOKED
1 TEXTINCLUDE
BEGIN
    "#include ""afxres.h""\r\n"
    "\0"
    "not even a closed string
END
#endif    // APSTUDIO_INVOKED

/* STRINGTABLE
BEGIN 1 "in a comment" END */
VS_VERSION_INFO VERSIONINFO
 FILEVERSION 1,0,0,1
 FILEFLAGSMASK 0x3fL
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904b0"
        BEGIN
            VALUE "FileDescription", "Morvex"
        END
    END
END
#ifdef APSTUDIO_INVOKED
GUIDELINES DESIGNINFO
BEGIN
    IDD_ABOUT, DIALOG
    BEGIN
        LEFTMARGIN, 7
    END
END
#else
STRINGTABLE BEGIN IDS_ELSE "else branch" END
#endif
#pragma code_page(65001)
STRINGTABLE
BEGIN
    IDS_AFTER "after everything"   // trailing comment
END
#ifndef APSTUDIO_INVOKED
#endif
)");
    // Id 1 from the commented-out table must not turn up.
    const StringMap expected = {{42, "after everything"}, {43, "else branch"}};
    EXPECT_EQ(strings, expected);
}

TEST_F(RcCompilerTest, IncludesResolveBesideTheIncluderThenOnTheSearchPath)
{
    // This header is not beside main.rc, so it is found only through AddIncludeDir.
    Write("inc/shared.h", "#define IDS_SHARED 2\n");
    Write("sub/local.h",
          "#define IDS_LOCAL 1\n"
          "// Only the preprocessor lines of a header count.\n"
          "STRINGTABLE BEGIN 9 \"from a header\" END\n");
    // IDS_SHARED is known here although this script does not include shared.h: main.rc included it
    // earlier, and macros stay defined for later files.
    Write("sub/strings.rc",
          "#include \"local.h\"\n"
          "STRINGTABLE\nBEGIN\n    IDS_LOCAL \"local\"\n    IDS_SHARED \"shared\"\nEND\n");
    // Once C++ has unescaped it, the second include holds two backslashes and has to resolve to
    // sub/strings.rc.
    const fs::path main = Write("main.rc", "#include \"shared.h\"\n#include \"sub\\\\strings.rc\"\n");

    RcCompiler compiler;
    compiler.AddIncludeDir(dir_ / "inc");
    compiler.CompileFile(main);
    const StringMap expected = {{1, "local"}, {2, "shared"}};
    EXPECT_EQ(StringsOf(compiler), expected);

    std::vector<std::string> read;
    for (const std::string& file : compiler.FilesRead())
        read.push_back(fs::relative(file, dir_).generic_string());
    // Files are listed in the order they are opened, so local.h comes last, after the script that
    // includes it.
    const std::vector<std::string> files = {"main.rc", "inc/shared.h", "sub/strings.rc", "sub/local.h"};
    EXPECT_EQ(read, files);
}

TEST_F(RcCompilerTest, ErrorsNameTheLine)
{
    struct Case {
        std::string script;
        std::string error;  // the start of the message
    };
    const Case cases[] = {
        {"STRINGTABLE\nBEGIN\n    IDS_NOPE \"x\"\nEND\n", "t.rc:3: unknown id 'IDS_NOPE'"},
        {"#define IDS_A 5\nSTRINGTABLE\nBEGIN\n IDS_A \"a\"\nEND\nSTRINGTABLE\nBEGIN\n 5 \"b\"\nEND\n",
         "t.rc:8: duplicate string id 5 (first defined at "},
        {"STRINGTABLE\nBEGIN\n 1 \"open\nEND\n", "t.rc:3: string has no closing quote"},
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\n", "t.rc:2: STRINGTABLE block has no END"},
        {"STRINGTABLE\n 1 \"a\"\nEND\n", "t.rc:2: expected BEGIN after STRINGTABLE"},
        {"STRINGTABLE\nBEGIN\n 1 2\nEND\n", "t.rc:3: expected a string for id 1, found '2'"},
        {"STRINGTABLE\nBEGIN\n 65536 \"big\"\nEND\n", "t.rc:3: string id 65536 is outside 0..65535"},
        {"STRINGTABLE\nBEGIN\n 12ab \"x\"\nEND\n", "t.rc:3: bad number '12ab'"},
        {"STRINGTABLE\nBEGIN\n 1 \"caf\xE9\"\nEND\n", "t.rc:3: string for id 1 is not valid UTF-8"},
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\nEND\n2 \"b\"\n", "t.rc:5: expected a resource type after '2'"},
        {"#define NAME \"text\"\nSTRINGTABLE\nBEGIN\n NAME \"x\"\nEND\n", "t.rc:4: id 'NAME' is not a number"},
        {"#define A (A + 1)\nSTRINGTABLE\nBEGIN\n A \"x\"\nEND\n", "t.rc:1: id 'A' is defined in terms of itself"},
        {"#define IDS_A 1\n#define IDS_A 1\n#define IDS_A 2\n", "t.rc:3: 'IDS_A' redefined"},
        {"IDD_X DIALOGEX 0, 0, 10, 10\nBEGIN\n PUSHBUTTON \"OK\", 1, 0, 0, 5, 5\n", "t.rc:2: dialog block has no END"},
        {"/* open\n\nSTRINGTABLE\n", "t.rc:1: comment has no closing */"},
        {"\n#ifdef APSTUDIO_INVOKED\n1 TEXTINCLUDE\n", "t.rc:2: conditional block has no #endif"},
        {"\n#include \"nowhere.h\"\n", "t.rc:2: cannot find include file 'nowhere.h'"},
        {"#include \"t.rc\"\n", "t.rc:1: '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Some messages go on with a path that changes per run, so only the length of the expected
        // text is compared.
        EXPECT_EQ(ErrorOf(c.script).substr(0, c.error.size()), c.error);
    }
}

TEST_F(RcCompilerTest, ErrorsInAnIncludedFileNameThatFile)
{
    Write("bad.h", "#define IDS_A 1\n\n#define IDS_B IDS_MISSING\n");
    EXPECT_EQ(ErrorOf("#include \"bad.h\"\nSTRINGTABLE\nBEGIN\n IDS_A \"a\"\n IDS_B \"b\"\nEND\n"),
              "bad.h:3: unknown id 'IDS_MISSING'");
}
