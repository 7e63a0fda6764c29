/*
 * Translates one Jet SQL statement into SQLite's dialect or reports why it cannot. Tokenize cuts
 * the text into tokens, Translator::Run picks a method by the first word, and that method walks
 * the clauses in order, moving i_ forward and adding to out_. FindStop finds where a clause ends
 * and Expr translates the tokens up to there. What lies outside the supported subset throws
 * Failure through Fail, and TranslateJetSql turns that into an error text. A Translator holds the
 * state of one statement and serves for one Run.
 */
#include "platform/dao/JetSql.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Julian day of OLE day 0 (1899-12-30 00:00), the origin SQLite's date
// functions take a REAL day number from.
constexpr const char* kOleDayZeroJulian = "2415018.5";

// Word is an unbracketed name or a keyword, told apart later by context. Name came in brackets and
// is not tested as a keyword.
enum class Tok { Word, Name, String, Number, Param, Op, End };

struct Token {
    Tok kind;
    std::string text;   // Name: without brackets; String: the decoded value
    size_t pos;         // 1-based offset in the Jet text
};

struct Failure {
    std::string message;
};

[[noreturn]] void Fail(size_t pos, const std::string& what)
{
    throw Failure{what + " at position " + std::to_string(pos)};
}

// The cast is needed because toupper is undefined for negative values, which bytes above 0x7f are
// where char is signed.
std::string Upper(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// Bytes from 0x80 up count as letters, so a name with UTF-8 letters stays one token.
bool IsWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsWordChar(unsigned char c) { return IsWordStart(c) || std::isdigit(c); }

std::string QuoteString(std::string_view s)
{
    std::string r = "'";
    for (char c : s) {
        if (c == '\'')
            r += '\'';
        r += c;
    }
    return r + "'";
}

std::string Describe(const Token& t)
{
    switch (t.kind) {
    case Tok::End: return "end of text";
    case Tok::Name: return "'[" + t.text + "]'";
    case Tok::String: return "string " + QuoteString(t.text);
    default: return "'" + t.text + "'";
    }
}

// The list always ends with an End token. The parser relies on this to look at the current token,
// and at the one behind any token but End, without a bounds check.
std::vector<Token> Tokenize(std::string_view s)
{
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = s.size();
    // Past the end this gives 0, which is neither digit nor word character, so the scans below can
    // look ahead freely.
    auto at = [&](size_t k) -> unsigned char { return k < n ? static_cast<unsigned char>(s[k]) : 0; };
    while (i < n) {
        const unsigned char c = at(i);
        const size_t pos = i + 1;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (IsWordStart(c)) {
            size_t j = i;
            while (j < n && IsWordChar(at(j)))
                ++j;
            out.push_back({Tok::Word, std::string(s.substr(i, j - i)), pos});
            i = j;
        } else if (c == '[') {
            // Brackets have no escape: the first ']' ends the name, and what lies between is kept
            // as it stands, blanks included.
            const size_t close = s.find(']', i + 1);
            if (close == std::string_view::npos)
                Fail(pos, "unterminated bracketed name");
            if (close == i + 1)
                Fail(pos, "empty bracketed name");
            out.push_back({Tok::Name, std::string(s.substr(i + 1, close - i - 1)), pos});
            i = close + 1;
        } else if (c == '\'' || c == '"') {
            // Jet reads both quote kinds as text; a doubled quote is one.
            std::string value;
            size_t j = i + 1;
            for (;;) {
                if (j >= n)
                    Fail(pos, "unterminated string");
                // Only the opening kind of quote can end the text or be doubled; the other kind is
                // an ordinary character, so "it's" gives it's.
                if (at(j) == c) {
                    if (at(j + 1) != c)
                        break;
                    ++j;
                }
                value += s[j++];
            }
            out.push_back({Tok::String, value, pos});
            i = j + 1;
        } else if (std::isdigit(c) || (c == '.' && std::isdigit(at(i + 1)))) {
            size_t j = i;
            while (std::isdigit(at(j)))
                ++j;
            if (at(j) == '.') {
                ++j;
                while (std::isdigit(at(j)))
                    ++j;
            }
            // An exponent counts only with a digit in it, so j += 2 can skip the e and the sign or
            // first digit, as in 1.5e-3 or 1e5. In 1e or 12abc a letter is left over, which the
            // check below reports.
            if ((at(j) == 'e' || at(j) == 'E')
                && (std::isdigit(at(j + 1))
                    || ((at(j + 1) == '+' || at(j + 1) == '-') && std::isdigit(at(j + 2))))) {
                j += 2;
                while (std::isdigit(at(j)))
                    ++j;
            }
            if (IsWordChar(at(j)) || at(j) == '.')
                Fail(pos, "malformed number");
            out.push_back({Tok::Number, std::string(s.substr(i, j - i)), pos});
            i = j;
        } else if (c == '?') {
            // Parameters are passed on as written, with or without a number.
            size_t j = i + 1;
            while (std::isdigit(at(j)))
                ++j;
            out.push_back({Tok::Param, std::string(s.substr(i, j - i)), pos});
            i = j;
        } else if ((c == ':' || c == '@') && IsWordStart(at(i + 1))) {
            size_t j = i + 1;
            while (IsWordChar(at(j)))
                ++j;
            out.push_back({Tok::Param, std::string(s.substr(i, j - i)), pos});
            i = j;
        } else if ((c == '<' && (at(i + 1) == '>' || at(i + 1) == '='))
                   || (c == '>' && at(i + 1) == '=')) {
            // Longer operators come before the single characters; otherwise <= would become two
            // tokens and be written with a space inside.
            out.push_back({Tok::Op, std::string(s.substr(i, 2)), pos});
            i += 2;
        } else if (std::string_view("=<>+-*/&(),;.").find(static_cast<char>(c)) != std::string_view::npos) {
            out.push_back({Tok::Op, std::string(1, static_cast<char>(c)), pos});
            ++i;
        } else if (c == '#') {
            Fail(pos, "date literals (#...#) are not supported");
        } else {
            char buf[40];
            if (std::isprint(c))
                std::snprintf(buf, sizeof buf, "unexpected character '%c'", c);
            else
                std::snprintf(buf, sizeof buf, "unexpected character 0x%02X", c);
            Fail(pos, buf);
        }
    }
    // The position is one past the text, so an error about something missing at the end points
    // there.
    out.push_back({Tok::End, "", n + 1});
    return out;
}

// Words that are never names here; the program brackets them when it
// means a column.
bool IsReserved(const std::string& u)
{
    // GROUP, ORDER, TOP, LEFT and RIGHT are not listed: they can also be names, or a function, and
    // the parser decides by the words around them. The comparison is exact, so callers pass upper
    // case.
    static const char* const words[] = {
        "SELECT", "FROM", "WHERE", "HAVING", "BY", "ASC", "DESC", "DISTINCT",
        "INSERT", "INTO", "UPDATE", "SET", "DELETE", "AND", "OR", "NOT", "IS",
        "NULL", "LIKE", "IN", "BETWEEN", "AS", "TRUE", "FALSE", "JOIN",
        "INNER", "OUTER", "ON", "UNION",
    };
    for (const char* w : words)
        if (u == w)
            return true;
    return false;
}

// Builds the output text, spaced the way a person would write it.
class Out {
public:
    // operand: the piece ends a value (a name, literal or ')'), so a
    // following '-' or '+' is binary.
    void Put(std::string_view piece, bool operand)
    {
        // A name with its table is written without spaces around the '.', and a piece after a
        // unary sign follows it directly.
        const bool tight = s_.empty() || glue_ || s_.back() == '(' || s_.back() == '.'
                           || piece == ")" || piece == "," || piece == ".";
        if (!tight)
            s_ += ' ';
        s_ += piece;
        // A sign with no value before it is unary. In 5 - -3 the first '-' follows a value and is
        // spaced on both sides; the second does not, and the 3 sticks to it.
        glue_ = (piece == "-" || piece == "+") && !operand_;
        operand_ = operand;
    }
    const std::string& str() const { return s_; }

private:
    std::string s_;
    bool operand_ = false;
    bool glue_ = false;
};

class Translator {
public:
    explicit Translator(std::string_view jet) : t_(Tokenize(jet)) {}

    JetSqlResult Run()
    {
        JetSqlResult r;
        // The End token makes t_[0] exist even for an empty text. A bracketed [SELECT] is a Name
        // and starts no statement.
        const Token& first = t_[0];
        const std::string u = first.kind == Tok::Word ? Upper(first.text) : "";
        if (u == "SELECT")
            Select(r);
        else if (u == "DELETE")
            Delete(r);
        else if (u == "UPDATE")
            Update(r);
        else if (u == "INSERT")
            Insert(r);
        else if (first.kind == Tok::End)
            Fail(first.pos, "empty statement");
        else
            Fail(first.pos, "unsupported statement starting with " + Describe(first));
        // One closing ';' is allowed. The clause methods leave i_ at the first token they have no
        // use for, so leftovers and a second statement are both caught by the next check.
        if (Op(i_, ";"))
            ++i_;
        if (t_[i_].kind != Tok::End)
            Fail(t_[i_].pos, "unexpected " + Describe(t_[i_]));
        // Jet has the row limit in front, SQLite at the end, so it waits until the last clause is
        // written: SELECT TOP 5 a FROM t ends in LIMIT 5.
        if (!limit_.empty())
            out_.Put("LIMIT " + limit_, true);
        r.ok = true;
        r.sql = out_.str();
        return r;
    }

private:
    using Stop = std::function<bool(size_t)>;

    // Keywords match in any case, but only unbracketed: [Where] is a column.
    bool Word(size_t k, const char* upper) const
    {
        return t_[k].kind == Tok::Word && Upper(t_[k].text) == upper;
    }
    bool Op(size_t k, const char* op) const { return t_[k].kind == Tok::Op && t_[k].text == op; }
    // k + 1 is in range because a Word is never the last token.
    bool WordBy(size_t k, const char* upper) const { return Word(k, upper) && Word(k + 1, "BY"); }

    void Expect(const char* upper)
    {
        if (!Word(i_, upper))
            Fail(t_[i_].pos, std::string("expected ") + upper + " but found " + Describe(t_[i_]));
        out_.Put(upper, false);
        ++i_;
    }

    // The index of the first token at parenthesis depth 0 (from 'from' on)
    // where stop holds, or of ';' or the end.
    size_t FindStop(size_t from, const Stop& stop) const
    {
        // Keeps the places of the open parentheses, so the error can point at the innermost one
        // left unclosed.
        std::vector<size_t> open;
        size_t k = from;
        for (;; ++k) {
            const Token& t = t_[k];
            if (t.kind == Tok::End)
                break;
            // stop is asked before the test for ')', which lets ParenList halt at its own closing
            // ')' without an unbalanced error.
            if (open.empty() && (Op(k, ";") || stop(k)))
                break;
            if (Op(k, "(")) {
                open.push_back(k);
            } else if (Op(k, ")")) {
                if (open.empty())
                    Fail(t.pos, "unbalanced ')'");
                open.pop_back();
            }
        }
        if (!open.empty())
            Fail(t_[open.back()].pos, "missing ')'");
        return k;
    }

    // The ')' that closes the '(' at k (the range is known to balance).
    size_t Closing(size_t k) const
    {
        // The loop has no end check: it relies on FindStop having rejected a range with a missing
        // ')' before.
        int depth = 0;
        for (;; ++k) {
            if (Op(k, "("))
                ++depth;
            else if (Op(k, ")") && --depth == 0)
                return k;
        }
    }

    // Splits [b, e) at the commas of depth 0; every part must be non-empty.
    std::vector<std::pair<size_t, size_t>> SplitList(size_t b, size_t e, const char* what) const
    {
        std::vector<std::pair<size_t, size_t>> parts;
        size_t start = b;
        int depth = 0;
        // The loop runs to e itself to close the last part, and k < e keeps a ')' standing at e
        // out of the depth count. The list a, LEFT(b, 2) gives two parts. An empty range or a
        // trailing comma gives an empty part and fails.
        for (size_t k = b; k <= e; ++k) {
            if (k < e && Op(k, "("))
                ++depth;
            else if (k < e && Op(k, ")"))
                --depth;
            else if (k == e || (depth == 0 && Op(k, ","))) {
                if (k == start)
                    Fail(t_[k].pos, std::string("empty ") + what);
                parts.emplace_back(start, k);
                start = k + 1;
            }
        }
        return parts;
    }

    std::string Expr(size_t b, size_t e, bool aliases = false)
    {
        // A separate Out, so the spacing does not depend on what out_ holds and the caller can
        // place the finished text inside a larger piece.
        Out o;
        Emit(o, b, e, aliases);
        return o.str();
    }

    // Translates the tokens [b, e), a range with balanced parentheses.
    void Emit(Out& o, size_t b, size_t e, bool aliases)
    {
        for (size_t k = b; k < e; ++k) {
            const Token& t = t_[k];
            switch (t.kind) {
            case Tok::String: o.Put(QuoteString(t.text), true); break;
            case Tok::Number:
            case Tok::Param: o.Put(t.text, true); break;
            case Tok::Name: o.Put(QuoteSqlName(t.text), true); break;
            case Tok::Op:
                // Catches IN (SELECT ...) as well, since IN is written as a word and its '(' comes
                // through here.
                if (t.text == "(" && Word(k + 1, "SELECT"))
                    Fail(t_[k + 1].pos, "subqueries are not supported");
                if (t.text == ";")
                    Fail(t.pos, "unexpected ';'");
                // Both '&' and '||' join text. Of the operators only ')' ends a value, so a '-'
                // after any other is unary.
                o.Put(t.text == "&" ? "||" : t.text, t.text == ")");
                break;
            // A call or LIKE uses several tokens; k moves to the last of them and the loop steps
            // on from there.
            case Tok::Word: k = EmitWord(o, k, e, aliases); break;
            case Tok::End: Fail(t.pos, "unexpected end of text");
            }
        }
    }

    // Emits the word at k and whatever belongs to it; returns the index of
    // the last token used.
    size_t EmitWord(Out& o, size_t k, size_t e, bool aliases)
    {
        const Token& t = t_[k];
        const std::string u = Upper(t.text);
        const bool call = k + 1 < e && Op(k + 1, "(");
        // Tested before the function call, because IN (1, 2) or NOT (a) would otherwise be taken
        // for one.
        if (u == "AND" || u == "OR" || u == "NOT" || u == "IN" || u == "IS" || u == "BETWEEN") {
            o.Put(u, false);
            return k;
        }
        if (call)
            return EmitCall(o, k, u);
        if (u == "NULL") {
            o.Put(u, true);
        } else if (u == "TRUE" || u == "FALSE") {
            o.Put(u == "TRUE" ? "1" : "0", true);
        } else if (u == "LIKE") {
            // The wildcards are rewritten here, before the statement runs, so the pattern must be
            // known now; a parameter's value would keep its Jet wildcards.
            if (k + 1 >= e || t_[k + 1].kind != Tok::String)
                Fail(t.pos, "LIKE needs a literal pattern");
            o.Put("LIKE", false);
            o.Put(LikePattern(t_[k + 1]), true);
            return k + 1;
        } else if (u == "AS") {
            // Only the select list passes aliases as true. The word after AS is not tested for
            // being reserved, as its place makes it a name.
            if (!aliases)
                Fail(t.pos, "unexpected AS");
            if (k + 1 >= e || (t_[k + 1].kind != Tok::Word && t_[k + 1].kind != Tok::Name))
                Fail(t.pos, "AS needs a name");
            o.Put("AS", false);
            o.Put(QuoteSqlName(t_[k + 1].text), true);
            return k + 1;
        } else if (IsReserved(u)) {
            Fail(t.pos, "unexpected " + Describe(t));
        } else {
            // Quoted even when it looks plain, so a name that is a keyword to SQLite but not here,
            // such as Order, still works.
            o.Put(QuoteSqlName(t.text), true);
        }
        return k;
    }

    // A function call: the word at k, its '(' at k + 1.
    size_t EmitCall(Out& o, size_t k, const std::string& u)
    {
        const size_t close = Closing(k + 1);
        // A call with nothing in its parentheses is handled apart, since SplitList would report an
        // empty argument.
        const auto args = k + 2 == close ? std::vector<std::pair<size_t, size_t>>{}
                                         : SplitList(k + 2, close, "argument");
        auto wantArgs = [&](size_t count) {
            if (args.size() != count)
                Fail(t_[k].pos, t_[k].text + " takes " + std::to_string(count) + " argument"
                                    + (count == 1 ? "" : "s"));
        };
        if (u == "COUNT" || u == "MAX" || u == "MIN" || u == "SUM" || u == "AVG") {
            wantArgs(1);
            // Select reads this at its end to set singleTable. An aggregate in HAVING or ORDER BY
            // sets it too.
            aggregate_ = true;
            const bool star = args[0].second == args[0].first + 1 && Op(args[0].first, "*");
            if (star && u != "COUNT")
                Fail(t_[k].pos, u + "(*) is not valid");
            o.Put(u + "(" + (star ? std::string("*") : Expr(args[0].first, args[0].second)) + ")", true);
        } else if (u == "LEFT") {
            // substr() drops the column's collation; Jet compares text
            // ignoring case, so it is given back.
            wantArgs(2);
            o.Put("substr(" + Expr(args[0].first, args[0].second) + ", 1, "
                      + Expr(args[1].first, args[1].second) + ") COLLATE NOCASE",
                  true);
        } else if (u == "DATEPART") {
            wantArgs(2);
            const Token& iv = t_[args[0].first];
            if (args[0].second != args[0].first + 1 || iv.kind != Tok::String)
                Fail(iv.pos, "DatePart needs a literal interval");
            // The interval matches in any case. N is the minute, because M is the month.
            const std::string name = Upper(iv.text);
            const char* field = name == "YYYY" ? "%Y"
                                : name == "M"  ? "%m"
                                : name == "D"  ? "%d"
                                : name == "H"  ? "%H"
                                : name == "N"  ? "%M"
                                : name == "S"  ? "%S"
                                               : nullptr;
            if (!field)
                Fail(iv.pos, "unsupported DatePart interval " + QuoteString(iv.text));
            std::string x = Expr(args[1].first, args[1].second);
            // An argument of several tokens gets parentheses so the offset applies to all of it:
            // without them a = b would have it added to b alone.
            if (args[1].second != args[1].first + 1)
                x = "(" + x + ")";
            // strftime reads a number as a Julian day, while the value counts from OLE day 0,
            // hence the offset: day 2 becomes 2415020.5, which is 1900-01-01. The cast makes a
            // number of strftime's text, so 01 becomes 1.
            o.Put(std::string("CAST(strftime('") + field + "', " + x + " + " + kOleDayZeroJulian
                      + ") AS INTEGER)",
                  true);
        } else {
            Fail(t_[k].pos, "unsupported function " + t_[k].text);
        }
        return close;
    }

    // Jet wildcards in SQLite LIKE terms, escaping SQLite's own ones.
    static std::string LikePattern(const Token& t)
    {
        // For example a[*]b_* becomes 'a*b\_%' ESCAPE '\': the bracketed star is a plain
        // character, the underscore is escaped because SQLite would take it for a wildcard, and
        // the last star turns into %.
        std::string p;
        bool escaped = false;
        auto literal = [&](char c) {
            if (c == '%' || c == '_' || c == '\\') {
                p += '\\';
                escaped = true;
            }
            p += c;
        };
        const std::string& s = t.text;
        for (size_t k = 0; k < s.size(); ++k) {
            const char c = s[k];
            if (c == '*')
                p += '%';
            else if (c == '?')
                p += '_';
            else if (c == '#')
                Fail(t.pos, "the LIKE digit wildcard # is not supported");
            else if (c == '[') {
                // Brackets around a single wildcard or '[' make it a plain character, and k moves
                // on to the ']'. Other brackets, such as [a-z] or one left open, are refused.
                if (k + 2 < s.size() && s[k + 2] == ']' && std::string_view("*?#[").find(s[k + 1]) != std::string_view::npos) {
                    literal(s[k + 1]);
                    k += 2;
                } else {
                    Fail(t.pos, "LIKE character lists are not supported");
                }
            } else
                literal(c);
        }
        std::string r = QuoteString(p);
        // LIKE has no escape character in SQLite unless the statement names one, so this is added
        // when a backslash was put in.
        if (escaped)
            r += " ESCAPE '\\'";
        return r;
    }

    // A table name at i_, quoted into the output.
    std::string TableName()
    {
        // Serves for aliases too, whose return value is dropped. The caller gets the name
        // unquoted, the output gets it quoted.
        const Token& t = t_[i_];
        if (t.kind == Tok::Word && IsReserved(Upper(t.text)))
            Fail(t.pos, "expected a table name but found " + Describe(t));
        if (t.kind != Tok::Word && t.kind != Tok::Name)
            Fail(t.pos, "expected a table name but found " + Describe(t));
        out_.Put(QuoteSqlName(t.text), true);
        ++i_;
        return t.text;
    }

    bool ClauseStart(size_t k) const
    {
        // GROUP and ORDER begin a clause only with BY behind them.
        return Word(k, "WHERE") || WordBy(k, "GROUP") || Word(k, "HAVING") || WordBy(k, "ORDER");
    }

    void Where()
    {
        if (!Word(i_, "WHERE"))
            return;
        out_.Put("WHERE", false);
        ++i_;
        // After DELETE or UPDATE nothing reads a GROUP BY or ORDER BY that ends the clause here,
        // so Run reports it as unexpected.
        const size_t e = FindStop(i_, [this](size_t k) { return ClauseStart(k); });
        if (e == i_)
            Fail(t_[i_].pos, "empty WHERE clause");
        out_.Put(Expr(i_, e), true);
        i_ = e;
    }

    void Select(JetSqlResult& r)
    {
        r.isSelect = true;
        Expect("SELECT");
        bool distinct = false;
        if (Word(i_, "DISTINCT")) {
            out_.Put("DISTINCT", false);
            distinct = true;
            ++i_;
        }
        // Without a number behind it TOP is left alone and read as a column name.
        if (Word(i_, "TOP") && t_[i_ + 1].kind == Tok::Number) {
            limit_ = t_[i_ + 1].text;
            // The tokenizer also takes 1.5 and 1e3 as numbers, so the digits are checked here.
            if (limit_.find_first_not_of("0123456789") != std::string::npos)
                Fail(t_[i_ + 1].pos, "TOP needs a whole number");
            if (Word(i_ + 2, "PERCENT"))
                Fail(t_[i_ + 2].pos, "TOP ... PERCENT is not supported");
            i_ += 2;
        }
        const size_t from = FindStop(i_, [this](size_t k) { return Word(k, "FROM"); });
        if (!Word(from, "FROM"))
            Fail(t_[from].pos, "expected FROM but found " + Describe(t_[from]));
        if (from == i_)
            Fail(t_[i_].pos, "empty select list");
        r.selectList = Expr(i_, from, true);
        out_.Put(r.selectList, true);
        i_ = from;
        Expect("FROM");

        int tables = 0;
        // Marks the end of FROM in the output, so that fromClause can be cut out later with its
        // names quoted and its aliases in place. The space before the first table is then removed.
        const std::size_t fromStart = out_.str().size();
        for (;;) {
            r.table = TableName();
            ++tables;
            if (Word(i_, "AS")) {
                out_.Put("AS", false);
                ++i_;
                TableName();
            } else if ((t_[i_].kind == Tok::Word && !IsReserved(Upper(t_[i_].text)) && !ClauseStart(i_)
                        && !Word(i_, "LEFT") && !Word(i_, "RIGHT"))
                       || t_[i_].kind == Tok::Name) {
                // LEFT and RIGHT are kept out above because they are not reserved: in FROM a LEFT
                // JOIN b, LEFT would become the alias of a and the join error would be missed.
                TableName();   // alias
            }
            if (Word(i_, "JOIN") || Word(i_, "INNER") || Word(i_, "LEFT") || Word(i_, "RIGHT"))
                Fail(t_[i_].pos, "joins are not supported");
            if (!Op(i_, ","))
                break;
            out_.Put(",", false);
            ++i_;
        }
        r.fromClause = out_.str().substr(fromStart);
        while (!r.fromClause.empty() && r.fromClause.front() == ' ')
            r.fromClause.erase(0, 1);

        Where();
        bool grouped = false;
        if (WordBy(i_, "GROUP")) {
            grouped = true;
            out_.Put("GROUP BY", false);
            i_ += 2;
            const size_t e = FindStop(i_, [this](size_t k) { return Word(k, "HAVING") || WordBy(k, "ORDER"); });
            // Called for its check of empty items only; the range is translated as one piece.
            SplitList(i_, e, "GROUP BY item");
            out_.Put(Expr(i_, e), true);
            i_ = e;
            // HAVING is read only after GROUP BY. On its own it stays unread and Run reports it.
            if (Word(i_, "HAVING")) {
                out_.Put("HAVING", false);
                ++i_;
                const size_t h = FindStop(i_, [this](size_t k) { return WordBy(k, "ORDER"); });
                if (h == i_)
                    Fail(t_[i_].pos, "empty HAVING clause");
                out_.Put(Expr(i_, h), true);
                i_ = h;
            }
        }
        if (WordBy(i_, "ORDER")) {
            out_.Put("ORDER BY", false);
            i_ += 2;
            const size_t e = FindStop(i_, [](size_t) { return false; });
            std::string list;
            // The direction is taken off before Expr, which would refuse it as a reserved word,
            // and is put back behind the translated item. An item that is only DESC has nothing
            // left and fails.
            for (auto [b, end] : SplitList(i_, e, "ORDER BY item")) {
                std::string dir;
                if (Word(end - 1, "ASC") || Word(end - 1, "DESC"))
                    dir = " " + Upper(t_[--end].text);
                if (end == b)
                    Fail(t_[b].pos, "empty ORDER BY item");
                list += (list.empty() ? "" : ", ") + Expr(b, end) + dir;
            }
            out_.Put(list, true);
            i_ = e;
        }
        // Worked out last, because HAVING and ORDER BY can still set aggregate_. DISTINCT,
        // grouping and aggregates all break the link between a result row and one row of the
        // table.
        r.singleTable = tables == 1 && !distinct && !grouped && !aggregate_;
        // With several tables r.table holds just the last one read, so it is emptied.
        if (tables != 1)
            r.table.clear();
    }

    void Delete(JetSqlResult& r)
    {
        Expect("DELETE");
        if (Op(i_, "*"))
            ++i_;   // Jet's "DELETE * FROM t" means the same as "DELETE FROM t"
        Expect("FROM");
        r.table = TableName();
        Where();
    }

    void Update(JetSqlResult& r)
    {
        Expect("UPDATE");
        r.table = TableName();
        Expect("SET");
        const size_t e = FindStop(i_, [this](size_t k) { return Word(k, "WHERE"); });
        // Catches an empty item, as in SET a = 1, , b = 2. Whether each item really assigns
        // something is left to SQLite.
        SplitList(i_, e, "assignment");
        out_.Put(Expr(i_, e), true);
        i_ = e;
        Where();
    }

    void Insert(JetSqlResult& r)
    {
        Expect("INSERT");
        Expect("INTO");
        r.table = TableName();
        // The column list may be left out, the values may not. One list of values is read; a
        // second one after a comma is unexpected to Run.
        if (Op(i_, "(")) {
            ParenList("column");
        }
        if (Word(i_, "SELECT"))
            Fail(t_[i_].pos, "INSERT ... SELECT is not supported");
        Expect("VALUES");
        if (!Op(i_, "("))
            Fail(t_[i_].pos, "expected '(' after VALUES");
        ParenList("value");
    }

    // "( a, b, ... )" at i_.
    void ParenList(const char* what)
    {
        // The search starts behind the '(', so the ')' it finds at depth 0 is the matching one: in
        // (1, (2)) the inner pair is passed over. Ending at ';' or the end means it is missing.
        const size_t e = FindStop(i_ + 1, [this](size_t k) { return Op(k, ")"); });
        if (!Op(e, ")"))
            Fail(t_[i_].pos, "missing ')'");
        SplitList(i_ + 1, e, what);
        out_.Put("(" + Expr(i_ + 1, e) + ")", true);
        i_ = e + 1;
    }

    std::vector<Token> t_;
    // The index of the next unread token. Clause methods move it past what they have written.
    size_t i_ = 0;
    Out out_;
    std::string limit_;
    bool aggregate_ = false;
};

}   // namespace

// A backtick inside the name is doubled. SQLite may read an unknown name in double quotes as a
// text, but not one in backticks, so a misspelled column gives an error and not a constant.
std::string QuoteSqlName(std::string_view name)
{
    std::string r = "`";
    for (char c : name) {
        if (c == '`')
            r += '`';
        r += c;
    }
    return r + "`";
}

// The constructor tokenizes and can throw too, so it stands inside the try. A failure returns a
// new result with the error and none of the SQL written so far. Other exceptions, such as
// bad_alloc, pass through to the caller.
JetSqlResult TranslateJetSql(std::string_view jet)
{
    try {
        return Translator(jet).Run();
    } catch (const Failure& f) {
        JetSqlResult r;
        r.error = f.message;
        return r;
    }
}
