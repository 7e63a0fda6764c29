/*
 * Compiles dialogs, menus, accelerators, toolbars and raw data, then reads the resulting bytes
 * back with the parsers from ResourceFormats.h and compares the parsed fields. Compiler and
 * parsers are thus tested as a pair: a layout both got wrong in the same way would pass. DataOf
 * fetches the bytes of one resource by its key, and the fixture's Dialog goes from a few script
 * lines to a parsed template in one call. Some tests use sample.rc from the source tree, the
 * others write their scripts to a temp folder.
 */
#include "tools/rc/RcCompiler.h"
#include "tools/rc/RcEmitter.h"
#include "tools/rc/RcError.h"

#include "platform/base/ResourceFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// The build has to define MORVEX_SOURCE_DIR as a string literal; the sample files are read in
// place and not copied.
const fs::path kData = fs::path(MORVEX_SOURCE_DIR) / "tests" / "tools" / "rc" / "data";

// Returns the whole file. One that cannot be opened gives an empty vector, not an exception.
Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Looks up one resource by its full key; numeric types pass an empty typeName, named types pass
// typeId 0. The language is part of the key and defaults to US English, so a script without a
// LANGUAGE line needs 0 here. The result refers into the compiler's entries, so the compiler has
// to outlive it. A missing resource throws, which fails the test with the key in the message.
const Bytes& DataOf(const RcCompiler& compiler, unsigned typeId, const std::string& typeName, unsigned id,
                    unsigned language = 0x409)
{
    RcResourceKey key;
    key.typeId = typeId;
    key.typeName = typeName;
    key.id = id;
    key.language = language;
    const auto& entries = compiler.Resources().Entries();
    const auto found = entries.find(key);
    if (found == entries.end())
        throw std::runtime_error("no " + key.Describe());
    return found->second.data;
}

class RcStatementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The prefix differs from the one in RcCompilerTest, so equal test names in one process
        // would still get separate folders.
        dir_ = fs::temp_directory_path() / ("morvex_rcs_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& text) const
    {
        const fs::path path = dir_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Compiles a script (in neutral language unless it says otherwise).
    RcCompiler& Compile(const std::string& script)
    {
        // The compiler is a member so that the returned reference, and data fetched through it,
        // stay valid after the call. The next Compile destroys it, and with it everything earlier
        // results refer to.
        compiler_ = std::make_unique<RcCompiler>();
        compiler_->CompileFile(Write("t.rc", script));
        return *compiler_;
    }

    // Wraps the control lines in BEGIN and END under the header and parses the result. The lookup
    // uses id 1 and language 0, so a custom header has to start with 1 and must not set a
    // language. The template is returned by value and does not depend on compiler_.
    DialogTemplate Dialog(const std::string& body, const std::string& header = "1 DIALOGEX 0, 0, 100, 50\n")
    {
        const Bytes& data = DataOf(Compile(header + "BEGIN\n" + body + "END\n"), RT_DIALOG_ID, "", 1, 0);
        auto dialog = ParseDialogTemplate(data.data(), data.size());
        if (!dialog)
            throw std::runtime_error("dialog does not parse");
        return *dialog;
    }

    // Gives "file:line: message" without the folder, or an empty string when the script compiles.
    // Other exceptions are not caught and fail the test.
    std::string ErrorOf(const std::string& script)
    {
        try {
            Compile(script);
        } catch (const RcError& error) {
            return fs::path(error.Where().file).filename().string() + ":" + std::to_string(error.Where().line) +
                   ": " + error.Message();
        }
        return "";
    }

    fs::path dir_;
    std::unique_ptr<RcCompiler> compiler_;
};

// Win32 style bits. This one joins WS_CHILD (0x40000000) and WS_VISIBLE (0x10000000), which
// controls get by default.
constexpr DWORD WS_CHILD_VISIBLE = 0x50000000;
constexpr DWORD WS_BORDER_ = 0x00800000;
constexpr DWORD WS_GROUP_ = 0x00020000;
constexpr DWORD WS_TABSTOP_ = 0x00010000;

} // namespace

TEST_F(RcStatementsTest, SampleScriptCompilesEveryKind)
{
    RcCompiler compiler;
    compiler.CompileFile(kData / "sample.rc");

    const auto& strings = compiler.Resources().Strings();
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings.at(200).text, "Sample");

    const Bytes& dialogData = DataOf(compiler, RT_DIALOG_ID, "", 100);
    const auto dialog = ParseDialogTemplate(dialogData.data(), dialogData.size());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->ex);
    // 0x80C80000 is WS_POPUP 0x80000000 + WS_CAPTION 0x00C00000 + WS_SYSMENU 0x00080000.
    EXPECT_EQ(dialog->style, 0x80C80000u | 0x40u | 0x80u);   // popup, caption, sysmenu, setfont, modalframe
    EXPECT_EQ(dialog->exStyle, 0x400u);
    EXPECT_EQ((std::vector<SHORT>{dialog->x, dialog->y, dialog->cx, dialog->cy}), (std::vector<SHORT>{0, 0, 186, 95}));
    EXPECT_EQ(dialog->caption, "Options");
    ASSERT_TRUE(dialog->hasFont);
    EXPECT_EQ(dialog->font.pointSize, 8);
    EXPECT_EQ(dialog->font.face, "MS Shell Dlg");
    EXPECT_EQ(dialog->font.weight, 400);
    EXPECT_EQ(dialog->font.charset, 1);
    // Stops here on a wrong count, because the checks below index into items.
    ASSERT_EQ(dialog->items.size(), 7u);
    const DialogItem& label = dialog->items[0];
    EXPECT_EQ(label.className, "STATIC");
    EXPECT_EQ(label.text, "&Name:");
    EXPECT_EQ(label.id, 0xFFFFFFFFu);   // IDC_STATIC in a DIALOGEX
    EXPECT_EQ(label.style, WS_CHILD_VISIBLE | WS_GROUP_);
    const DialogItem& list = dialog->items[3];
    EXPECT_EQ(list.className, "SysListView32");
    EXPECT_EQ(list.id, 1002u);
    EXPECT_EQ(list.style, WS_CHILD_VISIBLE | 0x1u | 0x4u | WS_BORDER_ | WS_TABSTOP_);
    EXPECT_EQ(list.exStyle, 0x200u);
    EXPECT_EQ((std::vector<SHORT>{list.x, list.y, list.cx, list.cy}), (std::vector<SHORT>{7, 46, 100, 40}));
    // NOT takes a bit away from the statement's defaults: an AUTOCHECKBOX normally has WS_TABSTOP
    // as well.
    EXPECT_EQ(dialog->items[4].style, WS_CHILD_VISIBLE | 0x3u);   // AUTOCHECKBOX with NOT WS_TABSTOP
    EXPECT_EQ(dialog->items[5].id, 1u);
    EXPECT_EQ(dialog->items[5].style, WS_CHILD_VISIBLE | 0x1u | WS_TABSTOP_);

    // Menu, accelerators and toolbar all use id 101. The type is part of the key, so they do not
    // clash.
    const Bytes& menuData = DataOf(compiler, RT_MENU_ID, "", 101);
    const auto menu = ParseMenuTemplate(menuData.data(), menuData.size());
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->ex);
    ASSERT_EQ(menu->items.size(), 2u);
    const MenuItem& file = menu->items[0];
    EXPECT_EQ(file.text, "&File");
    EXPECT_TRUE(file.IsPopup());
    ASSERT_EQ(file.children.size(), 4u);
    EXPECT_EQ(file.children[0].text, "&Open...\tCtrl+O");
    EXPECT_EQ(file.children[0].id, 0xE101u);
    // Flags are compared whole, so a stray extra bit on an item would fail too.
    EXPECT_EQ(file.children[1].flags, MF_GRAYED);
    EXPECT_EQ(file.children[2].flags, MF_SEPARATOR);
    EXPECT_EQ(menu->items[1].children.at(0).flags, MF_CHECKED);

    const Bytes& accelData = DataOf(compiler, RT_ACCELERATOR_ID, "", 101);
    const auto accels = ParseAcceleratorTable(accelData.data(), accelData.size());
    ASSERT_TRUE(accels);
    // Entries keep the order of the script. In the fourth, 3 is the code of C, 0x43, less 0x40; it
    // is a character, so FVIRTKEY is not set.
    const std::vector<ACCEL> expected = {
        {FVIRTKEY | FCONTROL | FNOINVERT, 'O', 0xE101},
        {FVIRTKEY | FCONTROL, 'S', 0xE103},   // a virtual key is the upper-case letter
        {FVIRTKEY | FCONTROL, 0x2D, 0xE122},
        {0, 3, 0xE122},                       // "^C" is the character Ctrl+C types
        {FVIRTKEY | FALT, 0x73, 0xE141},
    };
    EXPECT_EQ(*accels, expected);

    // The embedded data equals the file byte for byte, so the bitmap keeps its file header.
    EXPECT_EQ(DataOf(compiler, RT_BITMAP_ID, "", 102), ReadFile(kData / "tiny.bmp"));
    EXPECT_EQ(DataOf(compiler, 0, "PNG", 103), ReadFile(kData / "tiny.png"));

    const Bytes& toolbarData = DataOf(compiler, RT_TOOLBAR_ID, "", 101);
    const auto toolbar = ParseToolbarTemplate(toolbarData.data(), toolbarData.size());
    ASSERT_TRUE(toolbar);
    // Buttons are 16 by 15, and the 0 among the ids stands for a separator.
    EXPECT_EQ(*toolbar, (ToolbarTemplate{16, 15, {0xE101, 0xE103, 0, 0xE141}}));

    // The embedded files are dependencies of the output too.
    const auto& files = compiler.FilesRead();
    for (const char* name : {"sample.rc", "sample.h", "tiny.bmp", "tiny.png"}) {
        EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                                [&](const std::string& f) { return fs::path(f).filename() == name; }))
            << name;
    }
}

TEST_F(RcStatementsTest, ControlStatementsGetTheirClassAndDefaultStyles)
{
    struct Case {
        const char* line;
        const char* className;
        DWORD style;   // besides WS_CHILD, and WS_VISIBLE unless taken away
        const char* text;
    };
    // Short statements put the style after the position, CONTROL puts it before. CONTROL adds just
    // WS_CHILD and WS_VISIBLE, while the short forms bring their own defaults, such as the border
    // that EDITTEXT loses here through NOT WS_BORDER. Standard class names come out in upper case
    // and others unchanged. A numeric title becomes "#7", and an undefined name such as IDR_APP is
    // kept as text. In the last case 0x20 | 0x100 gives 0x120.
    const Case cases[] = {
        {"LTEXT \"t\", 5, 1, 2, 3, 4", "STATIC", 0x0 | WS_GROUP_, "t"},
        {"RTEXT \"t\", 5, 1, 2, 3, 4", "STATIC", 0x2 | WS_GROUP_, "t"},
        {"CTEXT \"t\", 5, 1, 2, 3, 4, SS_NOPREFIX", "STATIC", 0x1 | 0x80 | WS_GROUP_, "t"},
        {"PUSHBUTTON \"t\", 5, 1, 2, 3, 4", "BUTTON", 0x0 | WS_TABSTOP_, "t"},
        {"DEFPUSHBUTTON \"t\", 5, 1, 2, 3, 4", "BUTTON", 0x1 | WS_TABSTOP_, "t"},
        {"CHECKBOX \"t\", 5, 1, 2, 3, 4", "BUTTON", 0x2 | WS_TABSTOP_, "t"},
        {"AUTOCHECKBOX \"t\", 5, 1, 2, 3, 4", "BUTTON", 0x3 | WS_TABSTOP_, "t"},
        {"RADIOBUTTON \"t\", 5, 1, 2, 3, 4", "BUTTON", 0x4, "t"},
        {"STATE3 \"t\", 5, 1, 2, 3, 4", "BUTTON", 0x5 | WS_TABSTOP_, "t"},
        {"AUTO3STATE \"t\", 5, 1, 2, 3, 4", "BUTTON", 0x6 | WS_TABSTOP_, "t"},
        {"GROUPBOX \"t\", 5, 1, 2, 3, 4", "BUTTON", 0x7, "t"},
        {"AUTORADIOBUTTON \"t\", 5, 1, 2, 3, 4, WS_GROUP | WS_TABSTOP", "BUTTON", 0x9 | WS_GROUP_ | WS_TABSTOP_, "t"},
        {"EDITTEXT 5, 1, 2, 3, 4, ES_MULTILINE | NOT WS_BORDER", "EDIT", 0x4 | WS_TABSTOP_, ""},
        {"COMBOBOX 5, 1, 2, 3, 4, CBS_DROPDOWNLIST | WS_VSCROLL", "COMBOBOX", 0x3 | 0x00200000 | WS_TABSTOP_, ""},
        {"LISTBOX 5, 1, 2, 3, 4", "LISTBOX", 0x1 | WS_BORDER_, ""},
        {"SCROLLBAR 5, 1, 2, 3, 4, SBS_VERT", "SCROLLBAR", 0x1, ""},
        {"ICON 7, 5, 1, 2", "STATIC", 0x3, "#7"},
        {"ICON IDR_APP, 5, 1, 2, 3, 4", "STATIC", 0x3, "IDR_APP"},
        {"CONTROL \"t\", 5, \"Button\", BS_AUTORADIOBUTTON, 1, 2, 3, 4", "BUTTON", 0x9, "t"},
        {"CONTROL \"\", 5, EDIT, ES_NUMBER | NOT WS_VISIBLE, 1, 2, 3, 4", "EDIT", 0x2000, ""},
        {"CONTROL 12, 5, \"Static\", SS_BITMAP, 1, 2, 3, 4", "STATIC", 0xE, "#12"},
        {"CONTROL \"\", 5, \"SysDateTimePick32\", DTS_RIGHTALIGN | 0x100, 1, 2, 3, 4", "SysDateTimePick32", 0x120, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DialogTemplate dialog = Dialog(std::string("    ") + c.line + "\n");
        ASSERT_EQ(dialog.items.size(), 1u);
        const DialogItem& item = dialog.items[0];
        EXPECT_EQ(item.className, c.className);
        // Whether a control is hidden is read from the script line itself; then WS_CHILD alone,
        // 0x40000000, remains as the base.
        const bool hidden = std::string(c.line).find("NOT WS_VISIBLE") != std::string::npos;
        EXPECT_EQ(item.style, (hidden ? 0x40000000u : WS_CHILD_VISIBLE) | c.style);
        EXPECT_EQ(item.text, c.text);
        EXPECT_EQ(item.id, 5u);
        // Width and height are left out because the first ICON line gives none. All lines share id
        // 5 and position 1, 2.
        EXPECT_EQ((std::vector<SHORT>{item.x, item.y}), (std::vector<SHORT>{1, 2}));
    }
}

TEST_F(RcStatementsTest, DialogDefaultsOptionsAndTrailingFields)
{
    // DIALOG: no STYLE means a pop-up with border and system menu; a caption adds WS_CAPTION.
    const DialogTemplate plain = Dialog("    PUSHBUTTON \"a\", IDC_STATIC, 1, 2, 3, 4, 0, WS_EX_STATICEDGE\n",
                                        "1 DIALOG DISCARDABLE 10, 20, 30, 40\nCAPTION \"Plain\"\nFONT 9, \"Tahoma\"\n"
                                        "MENU 7\nCLASS \"MyDialog\"\n");
    EXPECT_FALSE(plain.ex);
    // The default is WS_POPUP 0x80000000 + WS_BORDER 0x00800000 + WS_SYSMENU 0x00080000 =
    // 0x80880000. CAPTION adds 0x00C00000, and FONT adds DS_SETFONT, 0x40.
    EXPECT_EQ(plain.style, 0x80880000u | 0x00C00000u | 0x40u);
    EXPECT_EQ(plain.font.pointSize, 9);
    EXPECT_EQ(plain.font.face, "Tahoma");
    // A numeric menu is given as "#7", in the same form as a numeric icon title.
    EXPECT_EQ(plain.menu, "#7");
    EXPECT_EQ(plain.className, "MyDialog");
    ASSERT_EQ(plain.items.size(), 1u);
    // IDC_STATIC is -1, which leaves 0xFFFF in 16 bits and 0xFFFFFFFF in a DIALOGEX.
    EXPECT_EQ(plain.items[0].id, 0xFFFFu);   // a DIALOG's ids are 16-bit
    EXPECT_EQ(plain.items[0].exStyle, 0x20000u);

    // The trailing 77 is a help id on the control, which DIALOGEX permits and a plain DIALOG
    // rejects.
    const DialogTemplate ex = Dialog("    EDITTEXT 3, 1, 2, 3, 4, 0, WS_EX_CLIENTEDGE, 77\n",
                                     "1 DIALOGEX 0, 0, 10, 10, 55\nSTYLE WS_CHILD\nMENU IDR_NAMED\n"
                                     "FONT 8, \"MS Shell Dlg\", 700, 1, 0\n");
    EXPECT_EQ(ex.helpId, 55u);
    // An explicit STYLE replaces the default instead of adding to it: the pop-up, border and
    // system menu bits are gone, and only the font bit joins WS_CHILD.
    EXPECT_EQ(ex.style, 0x40000000u | 0x40u);
    EXPECT_EQ(ex.menu, "IDR_NAMED");
    // After the face name, FONT takes weight, italic and charset in that order.
    EXPECT_EQ(ex.font.weight, 700);
    EXPECT_EQ(ex.font.italic, 1);
    EXPECT_EQ(ex.font.charset, 0);
}

TEST_F(RcStatementsTest, MenuExAndLanguagesAndDataResources)
{
    // The file has to exist before Compile runs, as two of the resources embed it.
    Write("blob.bin", "xyz");
    RcCompiler& compiler = Compile(
        "LANGUAGE LANG_GERMAN, SUBLANG_GERMAN\n"
        "1 MENUEX\n"
        "BEGIN\n"
        "    POPUP \"&Datei\", 10, MFT_STRING, MFS_ENABLED, 99\n"
        "    BEGIN\n"
        "        MENUITEM \"&Neu\", 11, MFT_STRING, MFS_DEFAULT | MFS_CHECKED\n"
        "        MENUITEM \"\", , MFT_SEPARATOR\n"
        "        MENUITEM SEPARATOR\n"
        "        MENUITEM \"&Ende\", 12\n"
        "    END\n"
        "END\n"
        "LANGUAGE LANG_NEUTRAL, SUBLANG_NEUTRAL\n"
        "2 RCDATA\nBEGIN\n    \"ab\", 0x0102, 0x03040506L\nEND\n"
        "IDR_BLOB BLOB \"blob.bin\"\n"
        "3 256 LANGUAGE LANG_FRENCH, SUBLANG_FRENCH \"blob.bin\"\n");

    // A LANGUAGE line holds for the statements after it until the next one. German is primary
    // language 0x07 with sublanguage 1 shifted left by 10, so 0x407.
    const Bytes& menuData = DataOf(compiler, RT_MENU_ID, "", 1, 0x407);
    const auto menu = ParseMenuTemplate(menuData.data(), menuData.size());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->ex);
    ASSERT_EQ(menu->items.size(), 1u);
    const MenuItem& popup = menu->items[0];
    EXPECT_TRUE(popup.IsPopup());
    EXPECT_EQ(popup.id, 10u);
    EXPECT_EQ(popup.helpId, 99u);
    ASSERT_EQ(popup.children.size(), 4u);
    EXPECT_EQ(popup.children[0].state, MFS_DEFAULT | MFS_CHECKED);
    EXPECT_EQ(popup.children[1].type, MFT_SEPARATOR);
    // The id was left empty between two commas, which counts as 0.
    EXPECT_EQ(popup.children[1].id, 0u);
    EXPECT_EQ(popup.children[2].type, MFT_SEPARATOR);
    EXPECT_EQ(popup.children[3].id, 12u);

    // Strings add their bytes without a closing NUL. Plain numbers take two bytes and those with
    // an L four, low byte first: 0x0102 becomes 2, 1.
    EXPECT_EQ(DataOf(compiler, RT_RCDATA_ID, "", 2, 0), (Bytes{'a', 'b', 2, 1, 6, 5, 4, 3}));
    // Neither IDR_BLOB nor BLOB is a defined number, so both are stored as names in the key.
    RcResourceKey named;
    named.typeName = "BLOB";
    named.name = "IDR_BLOB";
    ASSERT_TRUE(compiler.Resources().Entries().contains(named));
    EXPECT_EQ(compiler.Resources().Entries().at(named).data, (Bytes{'x', 'y', 'z'}));
    // A LANGUAGE inside the statement overrides the current one for that resource: French 0x0C +
    // 0x400 = 0x40C. The type is the plain number 256.
    EXPECT_EQ(DataOf(compiler, 256, "", 3, 0x40C), (Bytes{'x', 'y', 'z'}));
}

TEST_F(RcStatementsTest, ResourceFilesResolveBesideTheScriptThenOnTheSearchPath)
{
    Write("lib/shared.png", "png bytes");
    Write("sub/local.png", "local bytes");
    // local.png lies beside this script but not beside main.rc, so the search has to start from
    // the folder of the script that names the file. shared.png is not there and comes from lib.
    Write("sub/part.rc", "1 PNG \"local.png\"\n2 PNG \"shared.png\"\n");
    const fs::path main = Write("main.rc", "#include \"sub/part.rc\"\n");
    RcCompiler compiler;
    compiler.AddIncludeDir(dir_ / "lib");
    compiler.CompileFile(main);
    // The contents are no real images and are still accepted: PNG is stored unchecked, whereas
    // BITMAP and ICON refuse a file of the wrong kind.
    EXPECT_EQ(DataOf(compiler, 0, "PNG", 1, 0), (Bytes{'l', 'o', 'c', 'a', 'l', ' ', 'b', 'y', 't', 'e', 's'}));
    EXPECT_EQ(DataOf(compiler, 0, "PNG", 2, 0).size(), 9u);
}

TEST_F(RcStatementsTest, ErrorsInResourceStatementsNameTheLine)
{
    Write("fake.bmp", "not a bitmap");
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"a\", IDX, 1, 2, 3, 4\nEND\n", "t.rc:3: unknown id 'IDX'"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTON \"a\", 1, 1, 2, 3, 4\nEND\n", "t.rc:3: unknown control statement"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"a\", 1, 1, 2, 3\nEND\n",
         "t.rc:4: expected ',' before the control's height"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  CONTROL \"a\", 1, TRACKBAR, 0, 1, 2, 3, 4\nEND\n",
         "t.rc:3: expected a control class"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"a\", 1, 1, 2, 3, 4, 0, 0, 5\nEND\n",
         "t.rc:3: a help id needs DIALOGEX"},
        {"1 DIALOG 0, 0, 10, 10\nSIZE 4\nBEGIN\nEND\n", "t.rc:2: unknown dialog option"},
        {"1 MENU\nBEGIN\n  MENUITEM \"a\"\nEND\n", "t.rc:4: expected ',' before the command id"},
        {"1 MENU\nBEGIN\n  ITEM \"a\", 1\nEND\n", "t.rc:3: expected MENUITEM or POPUP"},
        {"1 MENU\nBEGIN\n  POPUP \"a\"\n  BEGIN\nEND\n", "t.rc:2: menu block has no END"},
        {"1 ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n", "t.rc:3: an accelerator key is one character"},
        {"1 ACCELERATORS\nBEGIN\n  \"a\", 1, SHIFT\nEND\n", "t.rc:3: SHIFT and CONTROL need VIRTKEY"},
        {"1 ACCELERATORS\nBEGIN\n  \"^a\", 1, VIRTKEY\nEND\n", "t.rc:3: a ^ key cannot be VIRTKEY"},
        {"1 ACCELERATORS\nBEGIN\n  \"a\", 1, CTRL\nEND\n", "t.rc:3: unknown accelerator option 'CTRL'"},
        {"1 TOOLBAR 16, 15\nBEGIN\n  BUTTON 0\nEND\n", "t.rc:3: toolbar button id 0 is outside 1..65535"},
        {"1 BITMAP \"missing.bmp\"\n", "t.rc:1: cannot find resource file 'missing.bmp'"},
        {"1 BITMAP \"fake.bmp\"\n", "t.rc:1: 'fake.bmp' is no BITMAP file"},
        {"1 ICON \"fake.bmp\"\n", "t.rc:1: 'fake.bmp' is no ICON file"},
        {"1 PNG\n2 PNG \"x\"\n", "t.rc:1: expected a file name or BEGIN"},
        {"1 RCDATA { 1 }\n1 RCDATA { 2 }\n", "t.rc:2: duplicate resource 1 of type 10 (language 0)"},
        {"0 RCDATA { 1 }\n", "t.rc:1: resource id 0 is outside 1..65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Comparing the start alone lets the expected text stop early, as with "unknown dialog
        // option".
        EXPECT_EQ(ErrorOf(c.script).substr(0, c.error.size()), c.error);
    }
}

// Writes the compiled sample out as one block of bytes, parses it back and compares the result
// with the compiler's own tables and the source files.
TEST_F(RcStatementsTest, CatalogueHoldsTheStringsAndResources)
{
    RcCompiler compiler;
    compiler.CompileFile(kData / "sample.rc");
    const Bytes file = RcEmitter::Catalogue(compiler.Resources());
    const auto catalogue = ParseCatalogue(file);
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->strings.size(), 2u);
    EXPECT_EQ(catalogue->strings[0], (CatalogueString{200, "Sample"}));
    ASSERT_EQ(catalogue->resources.size(), compiler.Resources().Entries().size());
    const std::vector<AFX_RESOURCE_ENTRY> entries = catalogue->Entries();
    // The rows have to be in AfxResourceEntryLess order as Entries returns them; nothing here
    // sorts them.
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), AfxResourceEntryLess));
    const auto png = std::find_if(entries.begin(), entries.end(), [](const AFX_RESOURCE_ENTRY& e) {
        // Rows with a numeric type may have a null type name, and building a std::string from null
        // is undefined, so the pointer is tested first.
        return e.lpszTypeName && std::string(e.lpszTypeName) == "PNG";
    });
    // Stops before the iterator is dereferenced if no PNG row was found.
    ASSERT_NE(png, entries.end());
    EXPECT_EQ(png->nId, 103u);
    EXPECT_EQ(png->wLanguage, 0x409);
    // pData is a bare pointer, so nSize alone marks where the bytes end.
    EXPECT_EQ(Bytes(png->pData, png->pData + png->nSize), ReadFile(kData / "tiny.png"));
}
