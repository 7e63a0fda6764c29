/*
 * Turns a field type, size and attributes into the text of a SQLite column definition, and turns a
 * declared type read from a schema back into type and size. Both directions go through the one
 * table kTypes, so what the first writes the others recognise. Input they do not know gives a
 * fallback value instead of an error.
 */
#include "platform/dao/DaoTypes.h"

#include "platform/dao/JetSql.h"

#include <cstdlib>

namespace {

struct TypeName {
    short type;
    const char* declared;   // without size
};

// Order matters for reading back: longer names before their prefixes.
constexpr TypeName kTypes[] = {
    {dbBoolean, "BOOLEAN"},
    {dbByte, "TINYINT"},
    {dbInteger, "SMALLINT"},
    {dbLong, "INTEGER"},
    {dbCurrency, "CURRENCY REAL"},
    {dbSingle, "FLOAT"},
    {dbDouble, "DOUBLE"},
    {dbDate, "DATETIME DOUBLE"},
    {dbBinary, "VARBINARY"},
    {dbText, "VARCHAR"},
    {dbLongBinary, "BLOB"},
    {dbMemo, "LONGTEXT"},
};

long TypeBytes(short type)
{
    switch (type) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    default: return 0;
    }
}

} // namespace

CString AfxDaoColumnDeclaration(const CString& name, short nType, long lSize, long lAttributes, BOOL bRequired,
                                const CString& defaultValue)
{
    const char* declared = nullptr;
    for (const TypeName& t : kTypes) {
        if (t.type == nType)
            declared = t.declared;
    }
    // An unknown type gives an empty text, not a column without a type.
    if (declared == nullptr)
        return CString();
    CString decl(QuoteSqlName(name.view()));
    decl += ' ';
    // The counter returns early, so bRequired and defaultValue have no effect on it.
    if (nType == dbLong && (lAttributes & dbAutoIncrField)) {
        // The engine's counter: SQLite's row id under the column's name.
        decl += "INTEGER PRIMARY KEY AUTOINCREMENT";
        return decl;
    }
    decl += declared;
    if (nType == dbText || nType == dbBinary) {
        CString size;
        size.Format("(%ld)", lSize > 0 ? lSize : 255L);
        decl += size;
    }
    if (nType == dbText || nType == dbMemo)
        decl += " COLLATE NOCASE";
    if (bRequired)
        decl += " NOT NULL";
    // The default goes in as SQL text, so a text value must arrive with its quotes.
    if (!defaultValue.IsEmpty())
        decl += " DEFAULT " + defaultValue;
    return decl;
}

CString AfxDaoBareName(LPCTSTR lpszName)
{
    CString name(lpszName != nullptr ? lpszName : "");
    name.Trim();
    if (name.GetLength() >= 2 && name[0] == '[' && name[name.GetLength() - 1] == ']')
        name = name.Mid(1, name.GetLength() - 2);
    return name;
}

short AfxDaoTypeFromDeclared(const CString& declaredType)
{
    CString upper(declaredType);
    upper.Trim();
    upper.MakeUpper();
    const int paren = upper.Find('(');
    CString base = paren >= 0 ? upper.Left(paren) : upper;
    base.Trim();
    // The match is on the whole name once the size is cut off: varchar(50) gives dbText, VARCHAR2
    // gives 0.
    for (const TypeName& t : kTypes) {
        if (base == t.declared)
            return t.type;
    }
    return 0;
}

long AfxDaoSizeFromDeclared(const CString& declaredType, short nType)
{
    if (nType == dbText || nType == dbBinary) {
        const int paren = declaredType.Find('(');
        if (paren >= 0) {
            // strtol stops at the ')': (50) gives 50, while (max) gives 0 and falls back to 255.
            const long size = std::strtol(declaredType.GetString() + paren + 1, nullptr, 10);
            if (size > 0)
                return size;
        }
        return 255;
    }
    return TypeBytes(nType);
}
