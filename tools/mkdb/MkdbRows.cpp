/*
 * Turns tab-separated text into column names and rows of optional strings. MkdbReadRows loads a
 * whole file and passes it to MkdbParseRows, which takes the first non-empty line as the names and
 * splits and unescapes the later ones. Values stay text here; faults are thrown with the source
 * name and line.
 */
#include "tools/mkdb/MkdbRows.h"

#include "tools/mkdb/MkdbError.h"

#include <fstream>
#include <sstream>

namespace {

// Empty fields are kept, so "a", tab, tab, "b" gives three fields and a trailing tab gives an
// empty last one. Even an empty line would give one field.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

std::optional<std::string> Unescape(const std::string& field, const std::string& file, int line)
{
    // The NULL mark is tested on the raw field before any unescaping. An empty field is therefore
    // an empty string, not NULL, and a doubled backslash followed by N gives the literal text \N.
    if (field == "\\N")
        return std::nullopt;
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // Checked first because the switch steps on to the character after the backslash.
        if (i + 1 == field.size())
            throw MkdbError(file, line, "a field ends in a lone backslash");
        switch (field[++i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case '\\': out += '\\'; break;
        case 'N': throw MkdbError(file, line, "\\N stands for NULL only as a whole field");
        default: throw MkdbError(file, line, std::string("unknown escape \\") + field[i]);
        }
    }
    return out;
}

} // namespace

MkdbRows MkdbParseRows(const std::string& text, const std::string& sourceName)
{
    MkdbRows result;
    result.path = sourceName;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so a reported number matches what an editor shows.
        ++lineNo;
        // getline leaves the carriage return of a CRLF file, which would otherwise end up in the
        // last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> fields = SplitTabs(line);
        if (result.columns.empty()) {
            for (const std::string& name : fields) {
                if (name.empty())
                    throw MkdbError(sourceName, lineNo, "an empty column name");
                // Names are compared exactly here, so "Name" and "NAME" both pass; matching them
                // to a table's columns is left to the caller.
                for (const std::string& earlier : result.columns) {
                    if (earlier == name)
                        throw MkdbError(sourceName, lineNo, "column '" + name + "' named twice");
                }
                result.columns.push_back(name);
            }
            continue;
        }
        // After this check fields[i] belongs to columns[i] in every row, which users of the result
        // can rely on.
        if (fields.size() != result.columns.size()) {
            throw MkdbError(sourceName, lineNo,
                            std::to_string(fields.size()) + " fields where the first line names " +
                                std::to_string(result.columns.size()));
        }
        MkdbRow row;
        row.line = lineNo;
        for (const std::string& field : fields)
            row.fields.push_back(Unescape(field, sourceName, lineNo));
        result.rows.push_back(std::move(row));
    }
    if (result.columns.empty())
        throw MkdbError(sourceName, 0, "no line names the columns");
    return result;
}

MkdbRows MkdbReadRows(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw MkdbError(path.string(), 0, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw MkdbError(path.string(), 0, "cannot be read");
    return MkdbParseRows(text.str(), path.string());
}
