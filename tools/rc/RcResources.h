#pragma once
// What a script compiles to, gathered from all its files; the emitter
// writes it out as C++ tables or as a catalogue file.

#include "tools/rc/RcToken.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

struct RcStringEntry {
    std::string text;   // UTF-8
    RcLocation where;   // the entry's line, for duplicate reports
};

// A resource's type, name and language. A type or name is a number, or a
// string when typeName / name is set (kept upper-case). Ordered as the
// runtime's table is sorted: numbers before strings, then language.
struct RcResourceKey {
    unsigned typeId = 0;
    std::string typeName;
    unsigned id = 0;
    std::string name;
    unsigned language = 0;

    bool operator<(const RcResourceKey& other) const
    {
        return std::tie(typeName, typeId, name, id, language) <
               std::tie(other.typeName, other.typeId, other.name, other.id, other.language);
    }
    std::string Describe() const;
};

struct RcResourceEntry {
    std::vector<unsigned char> data;   // the compiled form (see platform/base/ResourceFormats.h)
    RcLocation where;
};

class RcResources {
public:
    // Throws RcError when the id already has a text.
    void AddString(unsigned id, std::string text, const RcLocation& where);
    // Ordered by id, as the lookup wants them.
    const std::map<unsigned, RcStringEntry>& Strings() const { return m_strings; }

    // Throws RcError when the same type, name and language came before.
    void AddResource(RcResourceKey key, std::vector<unsigned char> data, const RcLocation& where);
    const std::map<RcResourceKey, RcResourceEntry>& Entries() const { return m_entries; }

private:
    std::map<unsigned, RcStringEntry> m_strings;
    std::map<RcResourceKey, RcResourceEntry> m_entries;
};
