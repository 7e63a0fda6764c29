/*
 * Turns schema text into a SchemaDefinition, or throws SchemaError at the first fault.
 * ReadSchemaFile loads the text and hands it to ParseSchema, which runs a Parser made for that one
 * text. The parser splits each line into tokens, and the first token and what was read before
 * decide whether it is the database line, a table or a column of the latest table. CheckSchemaSet
 * comes last, since it compares finished definitions with one another.
 */
#include "tools/schemagen/SchemaParser.h"

#include "tools/schemagen/SchemaError.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Table and column names end up in SQL brackets, C++ string literals and,
// for columns, member names after "m_": letters, digits and '_' only.
bool IsName(std::string_view s)
{
    if (s.empty())
        return false;
    for (const char c : s) {
        if (!IsLetter(c) && !IsDigit(c))
            return false;
    }
    return true;
}

bool IsIdentifier(std::string_view s)
{
    return IsName(s) && !IsDigit(s.front());
}

// The public members of the recordset that a column member must not hide.
bool HidesRecordsetMember(std::string_view column)
{
    // Names without their "m_". The comparison minds case as C++ does: strSort is refused, strsort
    // is not.
    static constexpr std::array<std::string_view, 6> members = {"nFields",   "nParams", "nDefaultType",
                                                                "strFilter", "strSort", "pDatabase"};
    for (const std::string_view m : members) {
        if (column == m)
            return true;
    }
    return false;
}

// "key=value" gives value when the token has the key.
std::optional<std::string> OptionValue(const std::string& token, std::string_view key)
{
    // The '=' must follow the key at once: for the key file, "filename=x" has 'n' there and gives
    // nullopt. A bare "file" gives nullopt too, while "file=" gives an empty string, which the
    // callers report as a missing value.
    if (token.size() <= key.size() || token.compare(0, key.size(), key) != 0 || token[key.size()] != '=')
        return std::nullopt;
    return token.substr(key.size() + 1);
}

bool IsVersion(const std::string& text)
{
    int parts = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // With at most three characters, all of them digits, std::stoi below can neither throw nor
        // overflow.
        if (part.empty() || part.size() > 3)
            return false;
        for (const char c : part) {
            if (!IsDigit(c))
                return false;
        }
        if (std::stoi(part) > 255)
            return false;
        ++parts;
        if (dot == std::string::npos)
            return parts == 4;
        start = dot + 1;
    }
}

// Serves one text only, as Run moves m_def out at the end. m_def.line stays 0 until the database
// line is read, and the last entry of m_def.tables is the table that column lines go to.
class Parser {
public:
    explicit Parser(const std::string& path) { m_def.path = path; }

    SchemaDefinition Run(std::string_view text)
    {
        std::istringstream in{std::string(text)};
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // The file is read in binary mode, so lines ending in CR LF still carry the '\r',
            // which would stick to the last token and make "long" an unknown type.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::vector<std::string> tokens = Tokens(line, number);
            if (tokens.empty())
                continue;
            // Line numbers start at 1, so 0 means no database line yet, and the first line with
            // tokens must be it. After that, "table" and "database" in lower case open their own
            // kind of line, so neither can name a column.
            if (m_def.line == 0)
                Database(tokens, number);
            else if (tokens[0] == "database")
                Fail(number, "a second database line");
            else if (tokens[0] == "table")
                Table(tokens, number);
            else
                Column(tokens, number);
        }
        if (m_def.line == 0)
            Fail(0, "no database line");
        if (m_def.tables.empty())
            Fail(m_def.line, "database " + m_def.kind + " has no tables");
        // Each table line checks the table before it; the last table has no such line after it and
        // is checked here.
        FinishTable();
        // Looked up only now because the database line names the info table before any table has
        // been read.
        if (FindTable(m_def.infoTable) == nullptr)
            Fail(m_def.line, "the info table '" + m_def.infoTable + "' is not one of the tables");
        // A member is not moved implicitly on return; without std::move the whole definition would
        // be copied.
        return std::move(m_def);
    }

private:
    [[noreturn]] void Fail(int line, const std::string& message) const
    {
        throw SchemaError(m_def.path, line, message);
    }

    // Splits at blanks outside quotes and stops at a '#' outside quotes: init="a b" # note gives
    // the one token init="a b", quotes included. Inside one kind of quote the other is plain text,
    // and a quote must close on its own line.
    std::vector<std::string> Tokens(const std::string& line, int number) const
    {
        std::vector<std::string> tokens;
        std::string current;
        bool inToken = false;
        char quote = 0;
        for (const char c : line) {
            if (quote == 0 && c == '#')
                break;
            if (quote == 0 && (c == ' ' || c == '\t')) {
                if (inToken)
                    tokens.push_back(current);
                current.clear();
                inToken = false;
                continue;
            }
            // Quotes stay in the token: init= and default= take them as written.
            if (quote == 0 && (c == '"' || c == '\''))
                quote = c;
            else if (c == quote)
                quote = 0;
            current += c;
            inToken = true;
        }
        if (quote != 0)
            Fail(number, "unterminated quote");
        if (inToken)
            tokens.push_back(current);
        return tokens;
    }

    const SchemaTableDef* FindTable(std::string_view name) const
    {
        for (const SchemaTableDef& t : m_def.tables) {
            if (SchemaSameName(t.name, name))
                return &t;
        }
        return nullptr;
    }

    void Database(const std::vector<std::string>& tokens, int number)
    {
        if (tokens[0] != "database")
            Fail(number, "the first line must be 'database <Kind> file=... info=... version=...'");
        if (tokens.size() < 2 || !IsIdentifier(tokens[1]))
            Fail(number, "the database line needs a kind that is a C++ name");
        m_def.kind = tokens[1];
        m_def.line = number;
        for (std::size_t i = 2; i < tokens.size(); ++i) {
            // Each key picks the field it fills, so the checks for an empty and a repeated value
            // are written once.
            std::string* target = nullptr;
            std::optional<std::string> value;
            if ((value = OptionValue(tokens[i], "file")))
                target = &m_def.fileName;
            else if ((value = OptionValue(tokens[i], "info")))
                target = &m_def.infoTable;
            else if ((value = OptionValue(tokens[i], "version")))
                target = &m_def.version;
            else
                Fail(number, "unknown word '" + tokens[i] + "'");
            if (value->empty())
                Fail(number, "'" + tokens[i] + "' needs a value");
            // Empty values were refused above, so a filled field means that the key came before.
            if (!target->empty())
                Fail(number, "'" + tokens[i].substr(0, tokens[i].find('=') + 1) + "' given twice");
            *target = *value;
        }
        if (m_def.fileName.empty() || m_def.infoTable.empty() || m_def.version.empty())
            Fail(number, "the database line needs file=, info= and version=");
        // Tokens keep their quotes, so file="a.mdb" fails here; the name has to be written bare,
        // and so without blanks.
        if (m_def.fileName.find_first_of("\"'\\") != std::string::npos)
            Fail(number, "the file name '" + m_def.fileName + "' holds a quote or backslash");
        if (!IsVersion(m_def.version))
            Fail(number, "version '" + m_def.version + "' is not four numbers from 0 to 255");
    }

    void Table(const std::vector<std::string>& tokens, int number)
    {
        // Looks at the previous table, so it must run before the new one is pushed; for the first
        // table it does nothing.
        FinishTable();
        if (tokens.size() < 3)
            Fail(number, "a table line needs a name and a recordset class");
        SchemaTableDef table;
        table.name = tokens[1];
        table.recordsetClass = tokens[2];
        table.line = number;
        if (!IsName(table.name))
            Fail(number, "table name '" + table.name + "' is not letters, digits and '_'");
        if (!IsIdentifier(table.recordsetClass))
            Fail(number, "recordset class '" + table.recordsetClass + "' is not a C++ name");
        // Table names must differ by more than case, so People and PEOPLE clash, while the class
        // names below are compared exactly, as C++ does.
        if (const SchemaTableDef* other = FindTable(table.name))
            Fail(number, "table '" + table.name + "' is already defined on line " + std::to_string(other->line));
        for (const SchemaTableDef& t : m_def.tables) {
            if (t.recordsetClass == table.recordsetClass)
                Fail(number, "recordset class '" + table.recordsetClass + "' already serves table " + t.name);
        }
        // Remembers that the option was given, since openAsTable is false both for
        // opentype=dynaset and for no opentype.
        bool openType = false;
        for (std::size_t i = 3; i < tokens.size(); ++i) {
            const std::string& word = tokens[i];
            if (const std::optional<std::string> type = OptionValue(word, "opentype")) {
                if (*type != "table" && *type != "dynaset")
                    Fail(number, "opentype must be table or dynaset, not '" + *type + "'");
                if (openType)
                    Fail(number, "opentype given twice");
                openType = true;
                table.openAsTable = *type == "table";
            } else if (word == "custom" || word == "optional") {
                bool& flag = word == "custom" ? table.custom : table.optional;
                if (flag)
                    Fail(number, "'" + word + "' given twice");
                flag = true;
            } else {
                Fail(number, "unknown word '" + word + "'");
            }
        }
        m_def.tables.push_back(std::move(table));
    }

    void Column(const std::vector<std::string>& tokens, int number)
    {
        if (m_def.tables.empty())
            Fail(number, "column '" + tokens[0] + "' comes before the first table");
        SchemaTableDef& table = m_def.tables.back();
        if (tokens.size() < 2)
            Fail(number, "column '" + tokens[0] + "' needs a type");
        SchemaColumnDef column;
        column.name = tokens[0];
        column.line = number;
        if (!IsName(column.name))
            Fail(number, "column name '" + column.name + "' is not letters, digits and '_'");
        if (HidesRecordsetMember(column.name))
            Fail(number, "column '" + column.name + "' would hide the recordset's member m_" + column.name);
        for (const SchemaColumnDef& c : table.columns) {
            if (SchemaSameName(c.name, column.name))
                Fail(number, "column '" + column.name + "' is already in " + table.name + " on line " +
                                 std::to_string(c.line));
        }
        Type(tokens[1], column);
        for (std::size_t i = 2; i < tokens.size(); ++i) {
            const std::string& word = tokens[i];
            const std::optional<std::string> init = OptionValue(word, "init");
            const std::optional<std::string> literal = OptionValue(word, "default");
            // A token has one key at most, so init and literal are never both set. Their text is
            // stored as written, quotes included, and is not checked as C++ or SQL.
            if (init || literal) {
                std::string& target = init ? column.init : column.defaultValue;
                const std::string& value = init ? *init : *literal;
                if (value.empty())
                    Fail(number, "'" + word + "' needs a value");
                if (!target.empty())
                    Fail(number, "'" + word.substr(0, word.find('=') + 1) + "' given twice");
                target = value;
            } else if (word == "counter" || word == "required") {
                bool& flag = word == "counter" ? column.counter : column.required;
                if (flag)
                    Fail(number, "'" + word + "' given twice");
                flag = true;
            } else {
                Fail(number, "unknown word '" + word + "'");
            }
        }
        // Tested after the loop since options may come in any order: "counter default=1" and
        // "default=1 counter" must fail alike.
        if (column.counter) {
            if (column.type != SchemaColumnType::Long)
                Fail(number, "only a long column can be a counter");
            if (!column.defaultValue.empty())
                Fail(number, "a counter takes no default");
            for (const SchemaColumnDef& c : table.columns) {
                if (c.counter)
                    Fail(number, "table " + table.name + " already has the counter " + c.name);
            }
        }
        table.columns.push_back(std::move(column));
    }

    // "text", "text(40)", "long", ...
    void Type(const std::string& token, SchemaColumnDef& column) const
    {
        // For "text(40)" open is 4, word is "text" and digits becomes "40)". Without a bracket
        // open is npos and word is the whole token.
        const std::size_t open = token.find('(');
        const std::string word = token.substr(0, open);
        const SchemaTypeInfo* info = FindSchemaType(word);
        if (info == nullptr)
            Fail(column.line, "unknown type '" + token + "'");
        column.type = info->type;
        // Sized types start at 255, whatever bytes says (0 for binary); the others take the size
        // of their type, which is 0 for memo and longbinary.
        column.size = info->sized ? 255 : info->bytes;
        if (open == std::string::npos)
            return;
        if (!info->sized)
            Fail(column.line, "type '" + word + "' takes no size");
        const std::string digits = token.substr(open + 1);
        // The closing bracket counts, so one to three characters are left for the number: "text()"
        // has length 1 and "text(1000)" has 5, and both fail. The limit also keeps std::stol in
        // range.
        if (digits.size() < 2 || digits.size() > 4 || digits.back() != ')')
            Fail(column.line, "bad size in type '" + token + "'");
        for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
            if (!IsDigit(digits[i]))
                Fail(column.line, "bad size in type '" + token + "'");
        }
        column.size = std::stol(digits.substr(0, digits.size() - 1));
        if (column.size < 1 || column.size > 255)
            Fail(column.line, "the size of '" + token + "' must be 1 to 255");
    }

    // Called when a table's column list is complete.
    void FinishTable() const
    {
        if (!m_def.tables.empty() && m_def.tables.back().columns.empty())
            Fail(m_def.tables.back().line, "table " + m_def.tables.back().name + " has no columns");
    }

    SchemaDefinition m_def;
};

std::string ToLower(std::string s)
{
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

} // namespace

SchemaDefinition ParseSchema(std::string_view text, const std::string& path)
{
    return Parser(path).Run(text);
}

SchemaDefinition ReadSchemaFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SchemaError(path, 0, "cannot be read");
    // An empty file gives an empty text, which Run refuses for having no database line.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw SchemaError(path, 0, "cannot be read");
    return ParseSchema(text.str(), path);
}

void CheckSchemaSet(const std::vector<SchemaDefinition>& schemas)
{
    for (std::size_t i = 0; i < schemas.size(); ++i) {
        const SchemaDefinition& s = schemas[i];
        // The directory and the extension are dropped: "defs/personalfile.schema" gives
        // "personalfile", which fits the kind PersonalFile. The extension itself is not checked.
        const std::string stem = std::filesystem::path(s.path).stem().string();
        if (stem != ToLower(s.kind))
            throw SchemaError(s.path, s.line, "database " + s.kind + " belongs in " + ToLower(s.kind) + ".schema");
        // Comparing with earlier files only meets each pair once and puts the fault on the later
        // file.
        for (std::size_t j = 0; j < i; ++j) {
            const SchemaDefinition& earlier = schemas[j];
            if (earlier.kind == s.kind)
                throw SchemaError(s.path, s.line, "database " + s.kind + " is already defined in " + earlier.path);
            // The parser has already refused a class given twice within one file.
            for (const SchemaTableDef& t : s.tables) {
                for (const SchemaTableDef& e : earlier.tables) {
                    if (t.recordsetClass == e.recordsetClass)
                        throw SchemaError(s.path, t.line, "recordset class '" + t.recordsetClass +
                                                              "' already serves table " + e.name + " in " +
                                                              earlier.path);
                }
            }
        }
    }
}
