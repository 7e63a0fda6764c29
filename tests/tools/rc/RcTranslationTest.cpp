#include "tools/rc/RcCompiler.h"
#include "tools/rc/RcEmitter.h"
#include "tools/rc/RcError.h"
#include "tools/rc/RcTranslation.h"

#include "platform/base/ResourceFormats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The message of a table that is refused, or "" when it reads.
std::string RefusalOf(const std::string& table)
{
    try {
        RcTranslation::Parse(table, "t.txt");
    } catch (const RcError& error) {
        return error.what();
    }
    return "";
}

TEST(RcTranslationTest, ReadsEntriesWrittenAsTheScriptsWriteTheirStrings)
{
    const RcTranslation table = RcTranslation::Parse("// a comment\n"
                                                     "\"&File\" = \"&Datei\"\n"
                                                     "\"Say \"\"hi\"\"\\tCtrl+S\" = \"Sag \"\"hallo\"\"\\tCtrl+S\" /* kept */\n"
                                                     "\"%d of %s\" = \"%d von %s\"\n"
                                                     "\"100%% done\" = \"100%% fertig\"\n"
                                                     "\"Save\" = \"Save\"\n",
                                                     "t.txt");
    EXPECT_EQ(table.Size(), 5u);
    ASSERT_NE(table.Find("&File"), nullptr);
    EXPECT_EQ(*table.Find("&File"), "&Datei");
    ASSERT_NE(table.Find("Say \"hi\"\tCtrl+S"), nullptr);
    EXPECT_EQ(*table.Find("Say \"hi\"\tCtrl+S"), "Sag \"hallo\"\tCtrl+S");
    EXPECT_EQ(*table.Find("Save"), "Save");
    EXPECT_EQ(table.Find("File"), nullptr);
}

// A wrong field crashes the Format that fills the text in.
TEST(RcTranslationTest, RefusesATranslationThatChangesItsPrintfFieldsAndAnEntryThatIsNotWhole)
{
    const struct {
        const char* table;
        const char* message;
    } cases[] = {
        {"\"%d of %s\" = \"%s von %d\"\n", "t.txt:1: the translation of \"%d of %s\" has the fields %s %d where the English has %d %s"},
        {"\n\"%.1f km\" = \"%.2f km\"\n", "t.txt:2: the translation of \"%.1f km\" has the fields %.2f where the English has %.1f"},
        {"\"%s rides\" = \"Fahrten\"\n", "t.txt:1: the translation of \"%s rides\" has the fields none where the English has %s"},
        {"\"100%%\" = \"100%\"\n", "t.txt:1: the translation of \"100%%\" has the fields % where the English has none"},
        {"\"Rides\" = \"Fahrten\n", "t.txt:1: string has no closing quote"},
        {"\"Rides = \"Fahrten\"\n", "t.txt:1: expected '=' after the English text"},
        {"\"Rides\" \"Fahrten\"\n", "t.txt:1: expected '=' after the English text"},
        {"\"Rides\" =\n\"Fahrten\"\n", "t.txt:1: expected the translated text in quotes after '='"},
        {"Rides = \"Fahrten\"\n", "t.txt:1: expected an English text in quotes, found 'Rides'"},
        {"\"Rides\" = \"Fahrten\"\n\"Rides\" = \"Touren\"\n", "t.txt:2: \"Rides\" is translated twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(RefusalOf(c.table), c.message);
    }
}

TEST(RcTranslationTest, PrintfFieldsAndTextsWorthTranslating)
{
    EXPECT_EQ(RcTranslation::PrintfFields("%s: %-5.1f%% at %ld (%c)"),
              (std::vector<std::string>{"%s", "%-5.1f", "%ld", "%c"}));
    EXPECT_EQ(RcTranslation::PrintfFields("between %1 and %2."), (std::vector<std::string>{"%1", "%2"}));
    EXPECT_EQ(RcTranslation::PrintfFields("100%"), (std::vector<std::string>{"%"}));
    const struct {
        const char* text;
        bool translatable;
    } cases[] = {{"", false}, {"...", false}, {"%d", false}, {"%ld / %.1f", false}, {"12:00", false},
                 {"%%d", true}, {"km", true}, {"%d km", true}, {"\xC3\xBC", true}};
    for (const auto& c : cases)
        EXPECT_EQ(RcTranslation::IsTranslatable(c.text), c.translatable) << c.text;
}

class RcTranslationCompileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("morvex_rct_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& text) const
    {
        const fs::path path = dir_ / "t.rc";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir_;
};

// Captions, control texts, menu items and strings are translated; the
// font, the classes and the ids are the English template's.
TEST_F(RcTranslationCompileTest, ACatalogueIsTheEnglishScriptWithItsTextsTranslated)
{
    const fs::path script = Write("LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US\n"
                                  "1 DIALOGEX 0, 0, 100, 50\n"
                                  "CAPTION \"Personal data\"\n"
                                  "FONT 8, \"MS Sans Serif\"\n"
                                  "BEGIN\n"
                                  "    LTEXT \"Name:\", 10, 1, 1, 40, 8\n"
                                  "    CONTROL \"Next\", 11, \"Button\", BS_OWNERDRAW, 1, 10, 40, 8\n"
                                  "    CONTROL \"\", 12, \"msctls_progress32\", 0, 1, 20, 40, 8\n"
                                  "    PUSHBUTTON \"Untranslated\", 13, 1, 30, 40, 8\n"
                                  "END\n"
                                  "2 MENU\n"
                                  "BEGIN\n"
                                  "    POPUP \"&File\"\n"
                                  "    BEGIN\n"
                                  "        MENUITEM \"Save\\tCtrl+S\", 100\n"
                                  "    END\n"
                                  "END\n"
                                  "3 BITMAP \"pixel.bmp\"\n"
                                  "STRINGTABLE\n"
                                  "BEGIN\n"
                                  "    200 \"%d rides\"\n"
                                  "END\n");
    {
        // One white pixel, so that the catalogue has a picture to leave out.
        const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0,
                                     1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
        std::ofstream(dir_ / "pixel.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    }
    const RcTranslation table = RcTranslation::Parse("\"Personal data\" = \"Persönliche Daten\"\n"
                                                     "\"Name:\" = \"Name:\"\n"
                                                     "\"Next\" = \"Weiter\"\n"
                                                     "\"&File\" = \"&Datei\"\n"
                                                     "\"Save\\tCtrl+S\" = \"Speichern\\tCtrl+S\"\n"
                                                     "\"%d rides\" = \"%d Fahrten\"\n"
                                                     // Only texts in translated places are looked up.
                                                     "\"MS Sans Serif\" = \"Arial\"\n"
                                                     "\"Button\" = \"Knopf\"\n",
                                                     "t.txt");
    RcCompiler english;
    english.CompileFile(script);
    RcCompiler compiler;
    compiler.SetTranslation(&table);
    compiler.CompileFile(script);

    std::vector<std::string> noted;
    for (const RcTranslatableText& text : compiler.TranslatableTexts())
        noted.push_back(text.text);
    EXPECT_EQ(noted, (std::vector<std::string>{"Personal data", "Name:", "Next", "", "Untranslated", "&File",
                                               "Save\tCtrl+S", "%d rides"}));

    const auto catalogue =
        ParseCatalogue(RcEmitter::Catalogue(compiler.Resources(), RcEmitter::CatalogueContent::Texts));
    ASSERT_TRUE(catalogue.has_value());
    ASSERT_EQ(catalogue->strings.size(), 1u);
    EXPECT_EQ(catalogue->strings[0].text, "%d Fahrten");
    ASSERT_EQ(catalogue->resources.size(), 2u) << "the picture stays in the program's own resources";
    std::optional<MenuTemplate> menu;
    std::optional<DialogTemplate> dialog;
    for (const CatalogueResource& resource : catalogue->resources) {
        if (resource.typeId == RT_MENU_ID)
            menu = ParseMenuTemplate(resource.data.data(), resource.data.size());
        if (resource.typeId == RT_DIALOG_ID)
            dialog = ParseDialogTemplate(resource.data.data(), resource.data.size());
    }
    ASSERT_TRUE(dialog.has_value());
    ASSERT_TRUE(menu.has_value());
    RcResourceKey dialogKey;
    dialogKey.typeId = RT_DIALOG_ID;
    dialogKey.id = 1;
    dialogKey.language = 0x409;
    const auto& englishData = english.Resources().Entries().at(dialogKey).data;
    DialogTemplate expected = *ParseDialogTemplate(englishData.data(), englishData.size());
    expected.caption = "Persönliche Daten";
    expected.items[1].text = "Weiter";
    EXPECT_EQ(*dialog, expected);
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_EQ(menu->items[0].text, "&Datei");
    ASSERT_EQ(menu->items[0].children.size(), 1u);
    EXPECT_EQ(menu->items[0].children[0].text, "Speichern\tCtrl+S");
}

// A text as the table writes it, so that a tab or a line break shows.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '"')
            out += "\"\"";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out + "\"";
}

// The German catalogue is made from the program's scripts with this
// table: a new English text without its German one, or a German one
// whose English text is gone, is named here.
TEST(GermanTranslationTableTest, EveryTextOfTheProgramsScriptsHasItsGermanText)
{
    const fs::path source(MORVEX_SOURCE_DIR);
    const RcTranslation table = RcTranslation::Read(source / "res" / "lang" / "German.txt");
    RcCompiler compiler;
    compiler.AddIncludeDir(source);
    compiler.AddIncludeDir(MORVEX_RES_GENERATED_DIR);
    compiler.SetTranslation(&table);
    compiler.CompileFile(source / "res" / "morvex.rc");

    std::set<std::string> used;
    std::string missing;
    std::string shortcuts;
    for (const RcTranslatableText& text : compiler.TranslatableTexts()) {
        if (!RcTranslation::IsTranslatable(text.text))
            continue;
        used.insert(text.text);
        const std::string* german = table.Find(text.text);
        if (german == nullptr) {
            if (missing.find("\n" + Quoted(text.text) + " ") == std::string::npos)
                missing += "\n" + Quoted(text.text) + " (" + RcError::Place(text.where) + ")";
            continue;
        }
        // The key names after a tab are those of the accelerator table.
        const auto tab = text.text.find('\t');
        const std::string keys = tab == std::string::npos ? "" : text.text.substr(tab);
        const auto germanTab = german->find('\t');
        if (keys != (germanTab == std::string::npos ? "" : german->substr(germanTab)))
            shortcuts += "\n" + Quoted(text.text) + " = " + Quoted(*german);
    }
    EXPECT_TRUE(missing.empty()) << "English texts without German:" << missing;
    EXPECT_TRUE(shortcuts.empty()) << "German texts whose shortcut differs:" << shortcuts;
    std::string unused;
    for (const std::string& english : table.EnglishTexts()) {
        if (used.count(english) == 0)
            unused += "\n" + Quoted(english);
    }
    EXPECT_TRUE(unused.empty()) << "German texts of no English text:" << unused;
}

} // namespace
