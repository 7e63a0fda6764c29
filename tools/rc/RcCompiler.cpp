#include "tools/rc/RcCompiler.h"

#include "tools/rc/RcError.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Scripts written on Windows name include files with backslashes.
std::string ForwardSlashes(const std::string& name)
{
    std::string out;
    for (const char c : name) {
        const char d = c == '\\' ? '/' : c;
        if (d == '/' && !out.empty() && out.back() == '/')
            continue;
        out += d;
    }
    return out;
}

bool IsHeader(const fs::path& path)
{
    const std::string ext = UpperCase(path.extension().string());
    return ext == ".H" || ext == ".HPP" || ext == ".C";
}

bool IsValidUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        static constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

RcCompiler::RcCompiler()
{
    for (const char* type : {"VERSIONINFO", "DLGINIT", "TEXTINCLUDE", "DESIGNINFO", "AFX_DIALOG_LAYOUT"})
        m_handlers[type] = &RcCompiler::SkipBlockResource;
    m_handlers["DIALOG"] = &RcCompiler::CompileDialog;
    m_handlers["DIALOGEX"] = &RcCompiler::CompileDialog;
    m_handlers["MENU"] = &RcCompiler::CompileMenu;
    m_handlers["MENUEX"] = &RcCompiler::CompileMenu;
    m_handlers["ACCELERATORS"] = &RcCompiler::CompileAccelerators;
    m_handlers["TOOLBAR"] = &RcCompiler::CompileToolbar;
    for (const char* type : {"BITMAP", "ICON", "CURSOR"})
        m_handlers[type] = &RcCompiler::CompileFileResource;
}

void RcCompiler::AddIncludeDir(const fs::path& dir)
{
    m_includeDirs.push_back(dir);
}

void RcCompiler::CompileFile(const fs::path& script)
{
    m_sources.clear();
    m_peeked.reset();
    PushFile(script, RcLocation{script.string(), 0});
    for (RcToken token = Next(); token.kind != RcTokenKind::End; token = Next())
        CompileStatement(token);
}

// ---- Input ---------------------------------------------------------------

RcToken RcCompiler::Next()
{
    if (m_peeked) {
        RcToken token = std::move(*m_peeked);
        m_peeked.reset();
        return token;
    }
    return Read();
}

const RcToken& RcCompiler::Peek()
{
    if (!m_peeked)
        m_peeked = Read();
    return *m_peeked;
}

RcToken RcCompiler::Read()
{
    while (!m_sources.empty()) {
        Source& source = m_sources.back();
        RcToken token = source.tokenizer->Next();
        if (token.kind == RcTokenKind::End) {
            m_lastLocation = token.where;
            m_sources.pop_back();
        } else if (token.kind == RcTokenKind::Directive) {
            HandleDirective(token);
        } else if (!source.definesOnly) {
            return token;
        }
    }
    RcToken end;
    end.where = m_lastLocation;
    return end;
}

void RcCompiler::PushFile(const fs::path& path, const RcLocation& includedAt)
{
    const fs::path normal = path.lexically_normal();
    for (const Source& source : m_sources) {
        if (source.path == normal)
            throw RcError(includedAt, "'" + normal.string() + "' includes itself");
    }
    std::ifstream in(normal, std::ios::binary);
    if (!in)
        throw RcError(includedAt, "cannot open '" + normal.string() + "'");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw RcError(includedAt, "cannot read '" + normal.string() + "'");

    if (std::find(m_filesRead.begin(), m_filesRead.end(), normal.string()) == m_filesRead.end())
        m_filesRead.push_back(normal.string());
    Source source;
    source.tokenizer = std::make_unique<RcTokenizer>(std::move(text), normal.string());
    source.path = normal;
    source.definesOnly = IsHeader(normal);
    m_sources.push_back(std::move(source));
}

void RcCompiler::HandleDirective(const RcToken& directive)
{
    const std::string& text = directive.text;
    std::size_t end = 0;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
    const std::string word = text.substr(0, end);
    const std::size_t rest = text.find_first_not_of(" \t", end);
    const std::string argument = rest == std::string::npos ? std::string() : text.substr(rest);

    if (word == "include") {
        HandleInclude(argument, directive.where);
    } else if (word == "define") {
        HandleDefine(argument, directive.where);
    } else if (word == "ifdef" && argument == "APSTUDIO_INVOKED") {
        // The resource editor's own bookkeeping; never part of the program.
        m_sources.back().tokenizer->SkipInactiveBlock(directive.where);
    }
    // Other lines (#pragma, #undef, other conditionals) have no effect here.
}

void RcCompiler::HandleInclude(const std::string& argument, const RcLocation& where)
{
    const bool quoted = argument.starts_with('"');
    const std::size_t close = argument.find(quoted ? '"' : '>', 1);
    if ((!quoted && !argument.starts_with('<')) || close == std::string::npos)
        throw RcError(where, "#include needs a \"file\" or <file>");
    const std::string name = ForwardSlashes(argument.substr(1, close - 1));

    std::vector<fs::path> candidates;
    if (quoted)
        candidates.push_back(m_sources.back().path.parent_path() / name);
    for (const fs::path& dir : m_includeDirs)
        candidates.push_back(dir / name);
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            PushFile(candidate, where);
            return;
        }
    }
    // <...> names the system's headers, which have no counterpart here.
    if (quoted)
        throw RcError(where, "cannot find include file '" + name + "'");
}

void RcCompiler::HandleDefine(const std::string& argument, const RcLocation& where)
{
    RcTokenizer tokenizer(argument, where.file, where.line, false);
    const RcToken name = tokenizer.Next();
    if (name.kind != RcTokenKind::Identifier)
        throw RcError(where, "#define needs a name");
    if (argument.size() > name.text.size() && argument[name.text.size()] == '(')
        return; // a macro with parameters never names an id
    std::vector<RcToken> body;
    for (RcToken token = tokenizer.Next(); token.kind != RcTokenKind::End; token = tokenizer.Next())
        body.push_back(std::move(token));
    m_ids.Define(name.text, std::move(body), where);
}

// ---- Statements ----------------------------------------------------------

void RcCompiler::CompileStatement(const RcToken& first)
{
    if (first.IsKeyword("STRINGTABLE")) {
        CompileStringTable(first);
        return;
    }
    if (first.IsKeyword("LANGUAGE")) {
        m_language = ReadLanguage();
        return;
    }
    if (first.kind != RcTokenKind::Identifier && first.kind != RcTokenKind::Number &&
        first.kind != RcTokenKind::String)
        throw RcError(first.where, "unexpected " + first.Describe());
    const RcToken type = Next();
    if ((type.kind != RcTokenKind::Identifier && type.kind != RcTokenKind::Number) || !type.OnSameLine(first))
        throw RcError(first.where, "expected a resource type after " + first.Describe());
    const auto found = type.kind == RcTokenKind::Identifier ? m_handlers.find(UpperCase(type.text))
                                                            : m_handlers.end();
    const Handler handler = found != m_handlers.end() ? found->second : &RcCompiler::CompileCustomResource;
    (this->*handler)(first, type);
}

void RcCompiler::CompileStringTable(const RcToken& keyword)
{
    // Memory flags and LANGUAGE/VERSION/CHARACTERISTICS options come before the block.
    RcToken open = Next();
    while (!open.IsBlockOpen()) {
        if (open.kind == RcTokenKind::End || open.kind == RcTokenKind::String)
            throw RcError(open.kind == RcTokenKind::End ? keyword.where : open.where,
                          "expected BEGIN after STRINGTABLE");
        open = Next();
    }
    for (;;) {
        const RcToken& first = Peek();
        if (first.IsBlockClose()) {
            Next();
            return;
        }
        if (first.kind == RcTokenKind::End)
            throw RcError(open.where, "STRINGTABLE block has no END");
        const RcLocation where = first.where;
        const long long id = m_ids.Evaluate(*this);
        if (id < 0 || id > 0xFFFF)
            throw RcError(where, "string id " + std::to_string(id) + " is outside 0..65535");
        if (Peek().IsPunct(','))
            Next();
        RcToken literal = Next();
        if (literal.kind != RcTokenKind::String)
            throw RcError(literal.where, "expected a string for id " + std::to_string(id) + ", found " +
                                             literal.Describe());
        std::string text = literal.text;
        while (Peek().kind == RcTokenKind::String && Peek().OnSameLine(literal)) {
            literal = Next();
            text += literal.text;
        }
        if (!IsValidUtf8(text))
            throw RcError(where, "string for id " + std::to_string(id) + " is not valid UTF-8");
        m_resources.AddString(static_cast<unsigned>(id), Translated(text, where), where);
    }
}

// A statement whose body is a BEGIN/END block after a header of options.
void RcCompiler::SkipBlockResource(const RcToken& name, const RcToken& type)
{
    for (RcToken token = Next(); token.kind != RcTokenKind::End; token = Next()) {
        if (token.IsBlockOpen()) {
            SkipBlock(token);
            return;
        }
    }
    throw RcError(type.where, "expected BEGIN for " + type.text + " " + name.Describe());
}

// Skips to the END matching 'open', through nested blocks.
void RcCompiler::SkipBlock(const RcToken& open)
{
    int depth = 1;
    for (RcToken token = Next(); token.kind != RcTokenKind::End; token = Next()) {
        if (token.IsBlockOpen())
            ++depth;
        else if (token.IsBlockClose() && --depth == 0)
            return;
    }
    throw RcError(open.where, "block has no END");
}
