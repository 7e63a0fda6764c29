#pragma once
// The tokens a resource script is cut into.

#include <string>

// Where a token or a definition came from, for file:line messages.
struct RcLocation {
    std::string file;
    int line = 0;
};

enum class RcTokenKind {
    End,         // end of the input
    Identifier,  // names and keywords
    Number,      // digits and letters after a leading digit; checked when evaluated
    String,      // a literal; text holds the decoded bytes (UTF-8)
    Punct,       // any other single character
    Directive,   // a whole preprocessor line; text is what follows '#'
};

struct RcToken {
    RcTokenKind kind = RcTokenKind::End;
    std::string text;
    RcLocation where;

    bool IsPunct(char c) const { return kind == RcTokenKind::Punct && text.size() == 1 && text[0] == c; }
    // Script keywords ignore case, as the classic compiler's do.
    bool IsKeyword(const char* keyword) const;
    bool IsBlockOpen() const;   // BEGIN or {
    bool IsBlockClose() const;  // END or }
    bool OnSameLine(const RcToken& other) const
    {
        return where.line == other.where.line && where.file == other.where.file;
    }
    // How the token reads in a message.
    std::string Describe() const;
};
