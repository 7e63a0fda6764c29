/*
 * Decides from a token's kind and text whether it is a given keyword or a block delimiter, and
 * words it for messages.
 */
#include "tools/rc/RcToken.h"

#include <cctype>

// Only the token's side is folded, so keyword must be given in upper case: the token "Begin"
// matches "BEGIN", but nothing matches "begin".
bool RcToken::IsKeyword(const char* keyword) const
{
    if (kind != RcTokenKind::Identifier)
        return false;
    std::size_t i = 0;
    for (; i < text.size() && keyword[i] != '\0'; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(keyword[i]))
            return false;
    }
    return i == text.size() && keyword[i] == '\0';
}

bool RcToken::IsBlockOpen() const
{
    return IsKeyword("BEGIN") || IsPunct('{');
}

bool RcToken::IsBlockClose() const
{
    return IsKeyword("END") || IsPunct('}');
}

std::string RcToken::Describe() const
{
    switch (kind) {
    case RcTokenKind::End: return "end of file";
    case RcTokenKind::String: return "string \"" + text + "\"";
    case RcTokenKind::Directive: return "'#" + text + "'";
    default: return "'" + text + "'";
    }
}
