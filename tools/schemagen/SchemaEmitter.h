#pragma once
// Turns schema definitions into C++ for morvex_db: per kind a header and a
// source with one recordset base class per table (and the final class of
// every table not written by hand), and one source with the table
// catalogue of every kind.

#include "tools/schemagen/SchemaDefinition.h"

#include <string>
#include <vector>

// "ParametersSets": the generated files are <stem>.h and <stem>.cpp, included
// as "db/generated/<stem>.h".
std::string SetsFileStem(const SchemaDefinition& schema);

std::string EmitSetsHeader(const SchemaDefinition& schema);
std::string EmitSetsSource(const SchemaDefinition& schema);

// The definitions behind GetSchemaCatalogue (db/SchemaCatalogue.h).
std::string EmitCatalogue(const std::vector<SchemaDefinition>& schemas);
inline constexpr const char* kCatalogueFileName = "SchemaCatalogue.cpp";
