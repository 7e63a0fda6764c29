#pragma once
// Shipped rows of one table, res/data/<kind>/<Table>.rows: UTF-8 text,
// fields separated by tabs; the first line names the columns, then one row
// per line. A field that is exactly \N is NULL; inside a field \t, \n and
// \\ stand for a tab, a line break and a backslash. Empty lines are
// skipped. Every row has as many fields as the first line has names.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct MkdbRow {
    int line = 0;
    std::vector<std::optional<std::string>> fields;   // nullopt: NULL
};

struct MkdbRows {
    std::string path;
    std::vector<std::string> columns;
    std::vector<MkdbRow> rows;
};

// Throws MkdbError naming the line of the fault.
MkdbRows MkdbReadRows(const std::filesystem::path& path);
MkdbRows MkdbParseRows(const std::string& text, const std::string& sourceName);
