#pragma once
// Writes compiled resources as one C++ source. The string table is
//   extern const AFX_STRING_RESOURCE g_afxStringTable[];   sorted by id
//   extern const std::size_t g_afxStringTableCount;
// which platform/base/StringResource.cpp declares the same way.

#include "tools/rc/RcResources.h"

#include <string>

class RcEmitter {
public:
    static std::string CppSource(const RcResources& resources);

    // A C++ string literal for the bytes: printable ASCII as is, the rest
    // escaped, so the output reads the same whatever the compiler's charset.
    static std::string CppLiteral(const std::string& bytes);

private:
    static void WriteStringTable(const RcResources& resources, std::string& out);
};
