#pragma once
// The symbolic ids of a script: every '#define NAME value' seen in the
// script and its headers, and the small expressions resource ids are
// written in (numbers and names joined by + - | and parentheses).

#include "tools/rc/RcToken.h"
#include "tools/rc/RcTokenStream.h"

#include <string>
#include <unordered_map>
#include <vector>

class RcIdTable {
public:
    // Bodies are kept as tokens and evaluated when used, so a header may
    // define names in terms of names defined further down. Defining a name
    // again with a different body is an error.
    void Define(const std::string& name, std::vector<RcToken> body, const RcLocation& where);
    bool IsDefined(const std::string& name) const { return m_definitions.contains(name); }

    // The value of a defined name; 'usedAt' locates the error for an unknown one.
    long long Value(const std::string& name, const RcLocation& usedAt) const;

    // Reads one expression from 'in', leaving the token after it.
    long long Evaluate(RcTokenStream& in) const { return Expression(in, 0); }

    // Decimal or 0x hex, with optional U/L suffixes.
    static long long ParseNumber(const RcToken& token);

private:
    struct Definition {
        std::vector<RcToken> body;
        RcLocation where;
    };

    long long Expression(RcTokenStream& in, int depth) const;
    long long Primary(RcTokenStream& in, int depth) const;
    long long Value(const std::string& name, const RcLocation& usedAt, int depth) const;

    std::unordered_map<std::string, Definition> m_definitions;
};
