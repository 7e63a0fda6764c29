#pragma once
// Reads resource scripts: follows #include, collects #define ids, skips
// resource-editor blocks, and dispatches each statement by its keyword.
// STRINGTABLE, DIALOG(EX), MENU(EX), ACCELERATORS, TOOLBAR, file resources
// (BITMAP, ICON, CURSOR, custom types) and RCDATA are compiled into the
// forms of platform/base/ResourceFormats.h; VERSIONINFO and the resource
// editor's blocks are skipped whole.

#include "tools/rc/RcIdTable.h"
#include "tools/rc/RcResources.h"
#include "tools/rc/RcTokenStream.h"
#include "tools/rc/RcTokenizer.h"
#include "tools/rc/RcTranslation.h"

#include "platform/base/ResourceFormats.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RcCompiler : private RcTokenStream {
public:
    RcCompiler();

    // Searched for #include after the including file's own folder.
    void AddIncludeDir(const std::filesystem::path& dir);

    // Compiles one script into Resources(); several scripts share the ids
    // and the tables. Throws RcError for any fault in the script.
    void CompileFile(const std::filesystem::path& script);

    // Texts in the places a catalogue translates are looked up in the
    // table (kept as they are without an entry); null compiles them as
    // written. The table must outlive the compiling.
    void SetTranslation(const RcTranslation* table) { m_translation = table; }
    // Every text met in such a place, as written, in script order.
    const std::vector<RcTranslatableText>& TranslatableTexts() const { return m_translatable; }

    const RcResources& Resources() const { return m_resources; }
    const RcIdTable& Ids() const { return m_ids; }
    // Every file read, scripts and headers, for the build's dependency file.
    const std::vector<std::string>& FilesRead() const { return m_filesRead; }

private:
    // A statement 'name TYPE ...' of the given type.
    using Handler = void (RcCompiler::*)(const RcToken& name, const RcToken& type);

    struct Source {
        std::unique_ptr<RcTokenizer> tokenizer;
        std::filesystem::path path;
        bool definesOnly = false; // a C header: only its preprocessor lines count
    };

    // Tokens of the script with preprocessor lines already acted on.
    RcToken Next() override;
    const RcToken& Peek() override;
    RcToken Read();

    void PushFile(const std::filesystem::path& path, const RcLocation& includedAt);
    void HandleDirective(const RcToken& directive);
    void HandleInclude(const std::string& argument, const RcLocation& where);
    void HandleDefine(const std::string& argument, const RcLocation& where);

    void CompileStatement(const RcToken& first);
    void CompileStringTable(const RcToken& keyword);
    void CompileDialog(const RcToken& name, const RcToken& type);
    void CompileControl(const RcToken& keyword, DialogTemplate& dialog);
    void CompileMenu(const RcToken& name, const RcToken& type);
    void CompileMenuItems(const RcToken& open, std::vector<MenuItem>& items, bool ex);
    void CompileAccelerators(const RcToken& name, const RcToken& type);
    void CompileToolbar(const RcToken& name, const RcToken& type);
    void CompileFileResource(const RcToken& name, const RcToken& type);
    void CompileCustomResource(const RcToken& name, const RcToken& type);
    void CompileRawData(const RcToken& open, std::vector<unsigned char>& data);

    // The key of 'name TYPE' in the current language.
    RcResourceKey KeyOf(const RcToken& name, unsigned typeId, const std::string& typeName);
    // A resource name: a number or defined id, else the upper-case text.
    void NameOf(const RcToken& token, unsigned& id, std::string& name);
    // Memory flags and LANGUAGE / VERSION / CHARACTERISTICS before a block.
    void ReadHeaderOptions(unsigned& language);
    unsigned ReadLanguage();
    RcToken ExpectBlockOpen(const RcToken& type);
    RcToken ExpectString(const char* what);
    // The text of a caption, control, menu item or string in the
    // catalogue's language; noted as translatable.
    std::string Translated(const std::string& text, const RcLocation& where);
    bool SkipComma();
    void ExpectComma(const char* before);
    // An expression of numbers, script ids and the built-in names.
    long long Value();
    long long Sum();
    long long Primary();
    // Style bits: 'A | B | NOT C' starting from the default bits.
    DWORD Style(DWORD bits);
    std::vector<unsigned char> ReadResourceFile(const RcToken& file);
    void SkipBlockResource(const RcToken& name, const RcToken& type);
    void SkipBlock(const RcToken& open);

    std::vector<std::filesystem::path> m_includeDirs;
    std::vector<Source> m_sources;
    std::optional<RcToken> m_peeked;
    RcLocation m_lastLocation;
    std::map<std::string, Handler> m_handlers; // by upper-case type keyword
    RcIdTable m_ids;
    RcResources m_resources;
    unsigned m_language = 0;   // set by top-level LANGUAGE statements
    std::vector<std::string> m_filesRead;
    const RcTranslation* m_translation = nullptr;
    std::vector<RcTranslatableText> m_translatable;
};
