#pragma once
// One database kind as its schema file describes it, and the column types
// the schema language knows.

#include <string>
#include <string_view>
#include <vector>

enum class SchemaColumnType { Text, Memo, Long, Short, Bool, Byte, Single, Double, DateTime, Binary, LongBinary };

// What the generator needs to know of a column type.
struct SchemaTypeInfo {
    SchemaColumnType type;
    const char* word;        // in the schema file
    const char* jetType;     // the DaoTypes.h constant
    const char* memberType;  // of the recordset member
    const char* zero;        // the member's initial value without init=, empty: default-constructed
    const char* dfx;         // the field-exchange function
    long bytes;              // size of a type without (N); text and binary take their (N)
    bool sized;              // takes (N)
};

const SchemaTypeInfo& GetSchemaTypeInfo(SchemaColumnType type);
// nullptr for a word that is not a type (without its "(N)").
const SchemaTypeInfo* FindSchemaType(std::string_view word);

struct SchemaColumnDef {
    std::string name;
    SchemaColumnType type = SchemaColumnType::Text;
    long size = 0;              // text and binary: characters or bytes; others: bytes of the type
    std::string init;           // C++ expression; empty: the type's zero
    bool counter = false;
    bool required = false;
    std::string defaultValue;   // SQL literal; empty: none
    int line = 0;
};

struct SchemaTableDef {
    std::string name;           // as written
    std::string recordsetClass;
    bool openAsTable = false;   // default open type table instead of dynaset
    bool custom = false;        // the final class is written by hand
    bool optional = false;      // an older file may lack the table
    std::vector<SchemaColumnDef> columns;
    int line = 0;
};

struct SchemaDefinition {
    std::string path;           // the file it was read from
    std::string kind;
    std::string fileName;
    std::string infoTable;
    std::string version;
    std::vector<SchemaTableDef> tables;
    int line = 0;               // of the database line
};

// Names compare as the engine compares them: ASCII letters without case.
bool SchemaSameName(std::string_view a, std::string_view b);
