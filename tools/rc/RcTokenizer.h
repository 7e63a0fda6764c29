#pragma once
// Cuts the text of one script or header into tokens: skips blanks and
// comments, decodes string literals and hands preprocessor lines over whole.

#include "tools/rc/RcToken.h"

#include <cstddef>
#include <string>

class RcTokenizer {
public:
    // With directives off (for the body of a #define) '#' is an ordinary character.
    RcTokenizer(std::string text, std::string file, int firstLine = 1, bool directives = true);

    RcToken Next();

    // Called right after an #if-style line whose block is inactive: skips
    // whole lines up to its #endif, or to an #else/#elif at the same level,
    // whose branch is then read normally.
    void SkipInactiveBlock(const RcLocation& opened);

private:
    char At(std::size_t offset = 0) const;
    RcLocation Here() const { return {m_file, m_line}; }
    void SkipBlanksAndComments();
    RcToken ReadDirective();
    RcToken ReadString();
    void ReadEscape(std::string& out, const RcLocation& literal);
    static void AppendCodeUnit(std::string& out, unsigned value, const RcLocation& literal);

    std::string m_text;
    std::string m_file;
    std::size_t m_pos = 0;
    int m_line = 1;
    bool m_directives = true;
    bool m_lineStart = true;
};
