/*
 * Turns names and small expressions into numbers on demand. Define stores each body unevaluated;
 * Value looks the name up, wraps the stored tokens in a stream and runs Expression and Primary
 * over it, and Primary goes back to Value for a name inside that body. The depth passed along
 * grows by one per name followed, which is what ends a circular definition.
 */
#include "tools/rc/RcIdTable.h"

#include "tools/rc/RcError.h"

#include <charconv>
#include <utility>

namespace {

// Deep enough for any honest chain of names; a name defined in terms of
// itself gets here quickly.
constexpr int kMaxDepth = 64;

// Locations are left out of the comparison, so two headers may carry the same define. Text is
// compared as written: 16 and 0x10 count as different.
bool SameBody(const std::vector<RcToken>& a, const std::vector<RcToken>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].text != b[i].text)
            return false;
    }
    return true;
}

} // namespace

void RcIdTable::Define(const std::string& name, std::vector<RcToken> body, const RcLocation& where)
{
    const auto found = m_definitions.find(name);
    if (found != m_definitions.end()) {
        if (!SameBody(found->second.body, body))
            throw RcError(where, "'" + name + "' redefined (first defined at " +
                                     RcError::Place(found->second.where) + ")");
        // A repeat with the same body keeps the first location, which a later conflict will
        // report.
        return;
    }
    m_definitions.emplace(name, Definition{std::move(body), where});
}

long long RcIdTable::Value(const std::string& name, const RcLocation& usedAt) const
{
    return Value(name, usedAt, 0);
}

long long RcIdTable::Value(const std::string& name, const RcLocation& usedAt, int depth) const
{
    const auto found = m_definitions.find(name);
    if (found == m_definitions.end())
        throw RcError(usedAt, "unknown id '" + name + "'");
    // With A defined as A, the depth climbs 0, 1, 2 and throws at 65. Parentheses pass the depth
    // on unchanged and do not count.
    if (depth > kMaxDepth)
        throw RcError(usedAt, "id '" + name + "' is defined in terms of itself");
    const Definition& definition = found->second;
    if (definition.body.empty())
        throw RcError(usedAt, "id '" + name + "' has no value");
    // A name standing for text ('#define VERSION "1.0"') is fine until used as an id.
    const std::string notNumber = "id '" + name + "' is not a number";
    if (definition.body.front().kind == RcTokenKind::String)
        throw RcError(usedAt, notNumber);
    RcTokenList body(definition.body, definition.where);
    const long long value = Expression(body, depth + 1);
    // Tokens left over mean the body is no single expression: '1 2' yields 1 and then stops at the
    // 2.
    if (body.Peek().kind != RcTokenKind::End)
        throw RcError(usedAt, notNumber);
    return value;
}

// The three operators rank equally and apply left to right: 8 | 8 + 8 is (8 | 8) + 8 = 16.
long long RcIdTable::Expression(RcTokenStream& in, int depth) const
{
    long long value = Primary(in, depth);
    for (;;) {
        const RcToken& next = in.Peek();
        if (next.IsPunct('+')) {
            in.Next();
            value += Primary(in, depth);
        } else if (next.IsPunct('-')) {
            in.Next();
            value -= Primary(in, depth);
        } else if (next.IsPunct('|')) {
            in.Next();
            value |= Primary(in, depth);
        } else {
            return value;
        }
    }
}

long long RcIdTable::Primary(RcTokenStream& in, int depth) const
{
    const RcToken token = in.Next();
    if (token.IsPunct('(')) {
        const long long value = Expression(in, depth);
        const RcToken close = in.Next();
        if (!close.IsPunct(')'))
            throw RcError(close.where, "expected ')', found " + close.Describe());
        return value;
    }
    if (token.IsPunct('-'))
        return -Primary(in, depth);
    if (token.kind == RcTokenKind::Number)
        return ParseNumber(token);
    // Passing the token's own place makes an unknown name inside a body show up where it is
    // written.
    if (token.kind == RcTokenKind::Identifier)
        return Value(token.text, token.where, depth);
    throw RcError(token.where, "expected an id, found " + token.Describe());
}

long long RcIdTable::ParseNumber(const RcToken& token)
{
    std::string_view digits = token.text;
    while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' ||
                               digits.back() == 'U' || digits.back() == 'u'))
        digits.remove_suffix(1);
    int base = 10;
    // A bare '0x' stays decimal and fails at the x below. A leading zero does not mean octal: 010
    // is 10.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        value > 0xFFFFFFFFull)
        throw RcError(token.where, "bad number '" + token.text + "'");
    return static_cast<long long>(value);
}
