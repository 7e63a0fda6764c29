#pragma once
// Reads the schema language of the database kinds:
//   database <Kind> file=<FileName> info=<InfoTable> version=<a.b.c.d>
//   table <Name> <RecordsetClass> [opentype=table|dynaset] [custom] [optional]
//     <Column> <type> [init=<C++ expression>] [counter] [required] [default=<SQL literal>]
// with the types text(N) (text is text(255)), memo, long, short, bool, byte,
// single, double, datetime, binary(N) (binary is binary(255)) and
// longbinary. '#' starts a comment, blank lines are ignored, tokens are
// separated by blanks and quotes keep blanks and '#' inside a token.
// Every fault throws SchemaError naming the file and line.

#include "tools/schemagen/SchemaDefinition.h"

#include <string>
#include <string_view>
#include <vector>

SchemaDefinition ParseSchema(std::string_view text, const std::string& path);
SchemaDefinition ReadSchemaFile(const std::string& path);

// The faults between files: a kind or a recordset class given twice, and a
// file not named after its kind in lower case ("personalfile.schema" for
// PersonalFile), which is how the build finds the generated files.
void CheckSchemaSet(const std::vector<SchemaDefinition>& schemas);
