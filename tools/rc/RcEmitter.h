#pragma once
// Writes compiled resources as one C++ source. The string table is
//   extern const AFX_STRING_RESOURCE g_afxStringTable[];   sorted by id
//   extern const std::size_t g_afxStringTableCount;
// which platform/base/StringResource.cpp declares the same way, and the
// other resources are
//   extern const AFX_RESOURCE_ENTRY g_afxResourceTable[];  sorted by type, name, language
//   extern const std::size_t g_afxResourceTableCount;
// as platform/base/ResourceFormats.h declares them.

#include "tools/rc/RcResources.h"

#include <string>
#include <vector>

class RcEmitter {
public:
    static std::string CppSource(const RcResources& resources);

    // The same resources as a language catalogue file. A catalogue of
    // texts holds only the string table, dialogs, menus and accelerators,
    // and the language's own pictures (those with words in them) when
    // given: the other pictures and the toolbars are the same in every
    // language, and the program takes what a catalogue lacks from its own
    // resources.
    enum class CatalogueContent { Everything, Texts };
    static std::vector<unsigned char> Catalogue(const RcResources& resources,
                                                CatalogueContent content = CatalogueContent::Everything,
                                                const RcResources* pictures = nullptr);

    // A C++ string literal for the bytes: printable ASCII as is, the rest
    // escaped, so the output reads the same whatever the compiler's charset.
    static std::string CppLiteral(const std::string& bytes);

private:
    static void WriteStringTable(const RcResources& resources, std::string& out);
    static void WriteResourceTable(const RcResources& resources, std::string& out);
};
