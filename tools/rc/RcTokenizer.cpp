/*
 * Cuts a text into tokens with a single cursor: Next passes over blanks and comments, notes the
 * location, and lets the first character choose the kind of token to read. The readers share that
 * cursor and must count each newline they cross, because the line number goes into tokens and
 * errors. A flag set at a newline and cleared by the next token decides whether '#' can open a
 * directive. SkipInactiveBlock moves the same cursor over raw lines, so it has to be called before
 * another token is read.
 */
#include "tools/rc/RcTokenizer.h"

#include "tools/rc/RcError.h"

#include <cctype>
#include <string_view>
#include <utility>

namespace {

bool IsIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Gives -1 for anything but a hex digit, including the '\0' that At returns past the end, which
// stops the digit loop in ReadEscape.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The directive word of a line ("endif" for "  #  endif // x"), or empty.
std::string_view DirectiveWord(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i == line.size() || line[i] != '#')
        return {};
    ++i;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    const std::size_t start = i;
    while (i < line.size() && IsIdentChar(line[i]))
        ++i;
    return line.substr(start, i - start);
}

} // namespace

RcTokenizer::RcTokenizer(std::string text, std::string file, int firstLine, bool directives)
    : m_text(std::move(text)), m_file(std::move(file)), m_line(firstLine), m_directives(directives)
{
    // Editors may leave a UTF-8 byte order mark in front.
    if (m_text.starts_with("\xEF\xBB\xBF"))
        m_pos = 3;
}

// Reads past the end give '\0', so look-ahead needs no bounds check. A NUL in the text looks the
// same, so loops compare m_pos with the size to detect the end.
char RcTokenizer::At(std::size_t offset) const
{
    return m_pos + offset < m_text.size() ? m_text[m_pos + offset] : '\0';
}

void RcTokenizer::SkipBlanksAndComments()
{
    while (m_pos < m_text.size()) {
        const char c = At();
        if (c == '\n') {
            ++m_pos;
            ++m_line;
            // Set only here, so a newline inside a block comment counts a line but does not let a
            // '#' after that comment open a directive.
            m_lineStart = true;
        } else if (IsBlank(c)) {
            ++m_pos;
        } else if (c == '/' && At(1) == '/') {
            // Stops in front of the newline, leaving it to the branch above to count the line and
            // set the flag.
            while (m_pos < m_text.size() && At() != '\n')
                ++m_pos;
        } else if (c == '/' && At(1) == '*') {
            const RcLocation opened = Here();
            m_pos += 2;
            while (!(At() == '*' && At(1) == '/')) {
                // At the end At keeps returning '\0', so without this test the loop would never
                // finish.
                if (m_pos >= m_text.size())
                    throw RcError(opened, "comment has no closing */");
                if (At() == '\n')
                    ++m_line;
                ++m_pos;
            }
            m_pos += 2;
        } else {
            return;
        }
    }
}

RcToken RcTokenizer::Next()
{
    SkipBlanksAndComments();
    RcToken token;
    token.where = Here();
    // The default kind is End, so further calls at the end keep returning an End token.
    if (m_pos >= m_text.size())
        return token;

    const bool lineStart = m_lineStart;
    m_lineStart = false;
    const char c = At();
    if (c == '#' && lineStart && m_directives)
        return ReadDirective();
    if (c == '"')
        return ReadString();

    const std::size_t start = m_pos;
    if (IsIdentStart(c)) {
        token.kind = RcTokenKind::Identifier;
        while (IsIdentChar(At()))
            ++m_pos;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
        token.kind = RcTokenKind::Number;
        // Letters are taken too, so "0x1F" and "10L" are one token each, while "1.5" becomes
        // three.
        while (IsIdentChar(At()))
            ++m_pos;
    } else {
        token.kind = RcTokenKind::Punct;
        // One byte per token: "<<" arrives as two tokens, and so does a two-byte UTF-8 character
        // outside a string.
        ++m_pos;
    }
    token.text = m_text.substr(start, m_pos - start);
    return token;
}

RcToken RcTokenizer::ReadDirective()
{
    RcToken token;
    token.kind = RcTokenKind::Directive;
    token.where = Here();
    ++m_pos; // '#'
    char quote = '\0';
    while (m_pos < m_text.size()) {
        const char c = At();
        // The newline stays unread: SkipBlanksAndComments needs it to set m_lineStart, and
        // SkipInactiveBlock starts by looking for the end of this line.
        if (c == '\n')
            break;
        // Tested before the quote state, so a continuation also works inside quotes. It skips two
        // characters for LF or three for CRLF.
        if (c == '\\' && (At(1) == '\n' || (At(1) == '\r' && At(2) == '\n'))) {
            m_pos += At(1) == '\n' ? 2 : 3;
            ++m_line;
            continue;
        }
        if (quote != '\0') {
            if (c == quote)
                quote = '\0';
        } else if (c == '"') {
            quote = c;
        } else if (c == '/' && At(1) == '/') {
            while (m_pos < m_text.size() && At() != '\n')
                ++m_pos;
            break;
        } else if (c == '/' && At(1) == '*') {
            const RcLocation opened = Here();
            m_pos += 2;
            while (!(At() == '*' && At(1) == '/')) {
                if (m_pos >= m_text.size())
                    throw RcError(opened, "comment has no closing */");
                if (At() == '\n')
                    ++m_line;
                ++m_pos;
            }
            m_pos += 2;
            token.text += ' ';
            continue;
        }
        token.text += c;
        ++m_pos;
    }
    const auto first = token.text.find_first_not_of(" \t\r\f\v");
    const auto last = token.text.find_last_not_of(" \t\r\f\v");
    token.text = first == std::string::npos ? std::string() : token.text.substr(first, last - first + 1);
    return token;
}

RcToken RcTokenizer::ReadString()
{
    RcToken token;
    token.kind = RcTokenKind::String;
    token.where = Here();
    ++m_pos; // opening quote
    for (;;) {
        // A literal cannot span lines, which is why m_line is never advanced in this function.
        if (m_pos >= m_text.size() || At() == '\n')
            throw RcError(token.where, "string has no closing quote");
        const char c = At();
        if (c == '"') {
            if (At(1) == '"') { // "" stands for one quote
                token.text += '"';
                m_pos += 2;
                continue;
            }
            ++m_pos;
            return token;
        }
        if (c == '\\') {
            ReadEscape(token.text, token.where);
            continue;
        }
        token.text += c;
        ++m_pos;
    }
}

// Entered with the cursor on the backslash. Each path moves it forward by at least one, so the
// loop in ReadString makes progress.
void RcTokenizer::ReadEscape(std::string& out, const RcLocation& literal)
{
    const char e = At(1);
    switch (e) {
    case 'n': out += '\n'; m_pos += 2; return;
    case 't': out += '\t'; m_pos += 2; return;
    case 'r': out += '\r'; m_pos += 2; return;
    case '\\': out += '\\'; m_pos += 2; return;
    case '"': out += '"'; m_pos += 2; return;
    default: break;
    }
    if (e == 'x' || e == 'X') {
        unsigned value = 0;
        std::size_t digits = 0;
        // Takes as many as four digits: "\x41g" is 'A' and then 'g', but "\x41bc" is the single
        // character 0x41BC.
        while (digits < 4 && HexValue(At(2 + digits)) >= 0) {
            value = value * 16 + static_cast<unsigned>(HexValue(At(2 + digits)));
            ++digits;
        }
        if (digits > 0) {
            AppendCodeUnit(out, value, literal);
            m_pos += 2 + digits;
            return;
        }
    } else if (e >= '0' && e <= '7') {
        unsigned value = 0;
        std::size_t digits = 0;
        // Stops after three digits: "\101" gives 1*64 + 0*8 + 1 = 65, 'A'. The largest value, 0777
        // or 511, still fits two UTF-8 bytes.
        while (digits < 3 && At(1 + digits) >= '0' && At(1 + digits) <= '7') {
            value = value * 8 + static_cast<unsigned>(At(1 + digits) - '0');
            ++digits;
        }
        AppendCodeUnit(out, value, literal);
        m_pos += 1 + digits;
        return;
    }
    // Anything else keeps its backslash, so that file names such as
    // "res\icon.ico" in other statements survive.
    out += '\\';
    // Only the backslash is consumed; ReadString then handles the character after it as usual.
    ++m_pos;
}

// Resource strings are text, so a numeric escape names a character (as in a
// 16-bit string table) and is stored as its UTF-8 bytes.
void RcTokenizer::AppendCodeUnit(std::string& out, unsigned value, const RcLocation& literal)
{
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        // For example 0xE9 becomes 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value >= 0xD800 && value <= 0xDFFF) {
        // Escapes are converted one at a time, so the halves of a surrogate pair are never joined
        // and each is refused.
        throw RcError(literal, "escape names a surrogate, not a character");
    } else {
        // Three bytes are enough because four hex digits end at 0xFFFF; 0x20AC becomes 0xE2 0x82
        // 0xAC.
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

// Looks at nothing but the first word of each directive line, so an unclosed string or comment in
// the skipped text raises no error. depth counts the conditionals opened inside the block: after a
// nested #ifdef it is 1, so that level's #else is passed over and its #endif brings it back to 0.
void RcTokenizer::SkipInactiveBlock(const RcLocation& opened)
{
    int depth = 0;
    while (m_pos < m_text.size() && At() != '\n')
        ++m_pos;
    while (m_pos < m_text.size()) {
        // The cursor is on a newline whenever the loop body starts, and on return it is again at
        // the end of a line, so Next sees a fresh line start.
        ++m_pos; // '\n'
        ++m_line;
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && At() != '\n')
            ++m_pos;
        const std::string_view word = DirectiveWord(std::string_view(m_text).substr(start, m_pos - start));
        if (word == "if" || word == "ifdef" || word == "ifndef") {
            ++depth;
        } else if (word == "endif") {
            if (depth == 0)
                return;
            --depth;
        } else if ((word == "else" || word == "elif") && depth == 0) {
            return;
        }
    }
    throw RcError(opened, "conditional block has no #endif");
}
