/*
 * Maps column types to the facts the generator needs through one constant table, looked up by enum
 * value or by the word in the schema file, and compares names without regard to ASCII case. The
 * table lives as long as the program, so the references and pointers handed out stay valid.
 */
#include "tools/schemagen/SchemaDefinition.h"

namespace {

// Each enumerator needs its own row here; bytes is 0 for memo and the two binary types.
constexpr SchemaTypeInfo kTypes[] = {
    {SchemaColumnType::Text, "text", "dbText", "CString", "", "DFX_Text", 255, true},
    {SchemaColumnType::Memo, "memo", "dbMemo", "CString", "", "DFX_Text", 0, false},
    {SchemaColumnType::Long, "long", "dbLong", "LONG", "0", "DFX_Long", 4, false},
    {SchemaColumnType::Short, "short", "dbInteger", "short", "0", "DFX_Short", 2, false},
    {SchemaColumnType::Bool, "bool", "dbBoolean", "BOOL", "FALSE", "DFX_Bool", 1, false},
    {SchemaColumnType::Byte, "byte", "dbByte", "BYTE", "0", "DFX_Byte", 1, false},
    {SchemaColumnType::Single, "single", "dbSingle", "float", "0.0f", "DFX_Single", 4, false},
    {SchemaColumnType::Double, "double", "dbDouble", "double", "0.0", "DFX_Double", 8, false},
    {SchemaColumnType::DateTime, "datetime", "dbDate", "COleDateTime", "", "DFX_DateTime", 8, false},
    {SchemaColumnType::Binary, "binary", "dbBinary", "CByteArray", "", "DFX_Binary", 0, true},
    {SchemaColumnType::LongBinary, "longbinary", "dbLongBinary", "CByteArray", "", "DFX_LongBinary", 0, false},
};

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

const SchemaTypeInfo& GetSchemaTypeInfo(SchemaColumnType type)
{
    for (const SchemaTypeInfo& info : kTypes) {
        if (info.type == type)
            return info;
    }
    // Keeps the result a valid reference: a value without a row would get the text entry.
    return kTypes[0];
}

const SchemaTypeInfo* FindSchemaType(std::string_view word)
{
    // Words match exactly, so "Long" finds nothing.
    for (const SchemaTypeInfo& info : kTypes) {
        if (word == info.word)
            return &info;
    }
    return nullptr;
}

bool SchemaSameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}
