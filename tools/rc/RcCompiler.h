#pragma once
// Reads resource scripts: follows #include, collects #define ids, skips
// resource-editor blocks, and dispatches each statement by its keyword.
// STRINGTABLE is compiled; every other statement is skipped whole.

#include "tools/rc/RcIdTable.h"
#include "tools/rc/RcResources.h"
#include "tools/rc/RcTokenStream.h"
#include "tools/rc/RcTokenizer.h"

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
    void SkipBlockResource(const RcToken& name, const RcToken& type);
    void SkipOtherResource(const RcToken& name, const RcToken& type);
    void SkipRestOfLine(const RcToken& first);
    void SkipBlock(const RcToken& open);

    std::vector<std::filesystem::path> m_includeDirs;
    std::vector<Source> m_sources;
    std::optional<RcToken> m_peeked;
    RcLocation m_lastLocation;
    std::map<std::string, Handler> m_handlers; // by upper-case type keyword
    RcIdTable m_ids;
    RcResources m_resources;
    std::vector<std::string> m_filesRead;
};
