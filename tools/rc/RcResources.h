#pragma once
// What a script compiles to, gathered from all its files; the emitter
// writes it out as C++ tables.

#include "tools/rc/RcToken.h"

#include <map>
#include <string>

struct RcStringEntry {
    std::string text;   // UTF-8
    RcLocation where;   // the entry's line, for duplicate reports
};

class RcResources {
public:
    // Throws RcError when the id already has a text.
    void AddString(unsigned id, std::string text, const RcLocation& where);
    // Ordered by id, as the lookup wants them.
    const std::map<unsigned, RcStringEntry>& Strings() const { return m_strings; }

private:
    std::map<unsigned, RcStringEntry> m_strings;
};
