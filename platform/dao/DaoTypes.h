#pragma once
// The engine's field types and how they are declared in the SQLite
// schema. Declared types are chosen so that SQLite's type affinity stores
// each kind as the engine did (integers as integers, text as text, dates
// as REAL day numbers) and so that the field type can be read back from
// the schema. Text columns compare with the NOCASE collation.

#include "platform/base/CString.h"

enum : short {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,     // 16-bit
    dbLong = 4,        // 32-bit
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
};

// Field attributes.
enum : long {
    dbFixedField = 0x1,
    dbVariableField = 0x2,
    dbAutoIncrField = 0x10,
    dbUpdatableField = 0x20,
};

// The declaration of a column: "NAME TYPE [COLLATE NOCASE] ...". The name is quoted.
CString AfxDaoColumnDeclaration(const CString& name, short nType, long lSize, long lAttributes, BOOL bRequired,
                                const CString& defaultValue);

// A table or column name without the brackets the program's SQL puts
// around it ("[Value]" is Value; Jet names never hold brackets).
CString AfxDaoBareName(LPCTSTR lpszName);

// The field type of a declared SQLite type; 0 when it is not one of ours.
short AfxDaoTypeFromDeclared(const CString& declaredType);
// The declared size of text and binary columns (255 by default), else the type's size in bytes.
long AfxDaoSizeFromDeclared(const CString& declaredType, short nType);
