/*
 * Reads number and date/time conventions from the C library's locale data and presents them as
 * Windows-style settings and pictures, without changing the process's own locale. A query picks a
 * locale name (the override, else the environment), then SettingsFor reads that locale once and
 * caches the result. Reading turns strftime formats into pictures through Convert and
 * PictureBuilder, and falls back to fixed patterns when a format does not fit.
 * AfxSplitDateTimePicture is the reverse step, cutting a picture into fields and literals. One
 * mutex guards the override and the cache. The double conversions at the end use none of this
 * state; their caller passes the separator.
 */
#include "platform/base/Locale.h"

#include "platform/base/LastError.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <langinfo.h>
#include <locale.h>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

namespace {

constexpr const char* kCDatePattern = "MM/dd/yyyy";
constexpr const char* kCTimePattern = "HH:mm:ss";

// The defaults serve twice: as the result for a locale that cannot be opened, and as the base of
// the invariant locale in GetLocaleInfo. An empty thousand means that digits are not grouped.
struct Settings {
    std::string decimal = ".";
    std::string thousand;
    std::string datePattern = kCDatePattern;
    std::string timePattern = kCTimePattern;
};

// Guards g_overrideName and g_cache. It is not recursive, so no function may call another that
// locks it while holding it.
std::mutex g_mutex;
std::optional<std::string> g_overrideName;
// Keyed by locale name, so a changed override needs no clearing. Entries are never dropped, and a
// name that failed to open keeps its default settings until the process ends.
std::map<std::string, Settings> g_cache;

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Builds a Windows picture from a strftime format, literal runs quoted
// where they hold letters or quotes.
class PictureBuilder {
public:
    void Literal(char c) { m_literal += c; }
    // Pending literal text goes out first, so it lands before the field. The order letter records
    // which fields occurred and in what sequence; the AM/PM field passes none.
    void Field(const char* field, char orderLetter = 0)
    {
        Flush();
        m_picture += field;
        if (orderLetter)
            m_order += orderLetter;
        if (orderLetter == 'm') {
            // Remembers the position just after the minutes and the text just before them, for
            // AddMissingSeconds. The picture only grows at its end until then, so the position
            // stays right.
            m_afterMinute = m_picture.size();
            m_minuteSeparator = m_lastFlushed;
        }
    }
    // Seconds after the minutes, with the separator that stands before the
    // minutes, for time formats that leave seconds out.
    void AddMissingSeconds()
    {
        Flush();
        if (m_order.find('s') == std::string::npos && m_afterMinute != std::string::npos) {
            // "%I:%M %p" has become "hh:mm tt", with position 5 and separator ":", so inserting
            // ":ss" there gives "hh:mm:ss tt". Appending at the end would put the seconds after
            // the AM/PM mark.
            m_picture.insert(m_afterMinute, m_minuteSeparator + "ss");
            m_order += 's';
        }
    }
    std::string Finish()
    {
        Flush();
        return m_picture;
    }
    const std::string& Order() const { return m_order; }

private:
    // Keeps the literal as it was written to the picture, quotes included, so that a copy used as
    // the seconds separator is already quoted. It becomes empty when two fields touch.
    void Flush()
    {
        const std::size_t start = m_picture.size();
        FlushLiteral();
        m_lastFlushed = m_picture.substr(start);
    }
    void FlushLiteral()
    {
        if (m_literal.empty())
            return;
        // Unquoted letters would be read back as fields. The text o'clock is written as
        // 'o''clock', which AfxSplitDateTimePicture turns into o'clock again; a plain "." or "/"
        // stays bare.
        bool quote = false;
        for (char c : m_literal)
            quote = quote || IsAsciiLetter(c) || c == '\'';
        if (quote) {
            m_picture += '\'';
            for (char c : m_literal) {
                m_picture += c;
                if (c == '\'')
                    m_picture += '\'';
            }
            m_picture += '\'';
        } else {
            m_picture += m_literal;
        }
        m_literal.clear();
    }

    std::string m_picture;
    std::string m_literal;
    std::string m_order;
    std::string m_lastFlushed;
    std::string m_minuteSeparator;
    std::size_t m_afterMinute = std::string::npos;
};

// Feeds one strftime format into the builder. False for a conversion that
// has no picture form; hasNames is set by month and weekday names.
bool Convert(std::string_view fmt, locale_t loc, PictureBuilder& out, bool& hasNames, int depth)
{
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        if (c != '%') {
            out.Literal(c);
            continue;
        }
        bool noPad = false;
        ++i;
        // Of the flags only those that drop the leading zero matter: "%-d" gives "d" and "%d"
        // gives "dd". The width and the E and O modifiers are skipped, as a picture cannot express
        // them.
        while (i < fmt.size() && std::strchr("-_0^#", fmt[i])) {
            noPad = noPad || fmt[i] == '-' || fmt[i] == '_';
            ++i;
        }
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
            ++i;
        if (i < fmt.size() && (fmt[i] == 'E' || fmt[i] == 'O'))
            ++i;
        if (i >= fmt.size())
            return false;
        switch (fmt[i]) {
        case 'd': out.Field(noPad ? "d" : "dd", 'd'); break;
        case 'e': out.Field("d", 'd'); break;
        case 'm': out.Field(noPad ? "M" : "MM", 'M'); break;
        // Two-digit years are widened to four, so a locale's "%d.%m.%y" gives "dd.MM.yyyy".
        case 'y':
        case 'Y': out.Field("yyyy", 'y'); break;
        case 'D': Convert("%m/%d/%y", loc, out, hasNames, depth); break;
        case 'F': Convert("%Y-%m-%d", loc, out, hasNames, depth); break;
        case 'b':
        case 'B':
        case 'h': hasNames = true; out.Field("MM", 'M'); break;
        // A weekday adds no field, but the separators around it stay in the picture. Setting
        // hasNames makes DatePatternOf rebuild the picture without them.
        case 'a':
        case 'A': hasNames = true; break;
        case 'z':
        case 'Z': break; // zone names are not shown
        case 'H': out.Field(noPad ? "H" : "HH", 'H'); break;
        case 'k': out.Field("H", 'H'); break;
        // The 12-hour forms record 'H' too; the order string tells only that there is an hour,
        // while the picture keeps the difference between h and H.
        case 'I': out.Field(noPad ? "h" : "hh", 'H'); break;
        case 'l': out.Field("h", 'H'); break;
        case 'M': out.Field(noPad ? "m" : "mm", 'm'); break;
        case 'S': out.Field(noPad ? "s" : "ss", 's'); break;
        case 'p':
        case 'P': out.Field("tt"); break;
        case 'R': Convert("%H:%M", loc, out, hasNames, depth); break;
        case 'T': Convert("%H:%M:%S", loc, out, hasNames, depth); break;
        // The locale's own 12-hour format is expanded in place. The depth check stops endless
        // recursion should that format contain %r itself.
        case 'r':
            if (depth > 0 || !Convert(nl_langinfo_l(T_FMT_AMPM, loc), loc, out, hasNames, depth + 1))
                return false;
            break;
        case 'n':
        case 't': out.Literal(' '); break;
        case '%': out.Literal('%'); break;
        default: return false;
        }
    }
    return true;
}

std::string TrimBlanks(std::string s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// Works on tokens rather than searching the string, so a letter inside quoted text does not count
// as a field.
bool HasField(const std::string& picture, char field)
{
    for (const AfxPictureToken& t : AfxSplitDateTimePicture(picture))
        if (t.chField == field)
            return true;
    return false;
}

// Accepts a format only if it holds day, month and year exactly once each; otherwise the C pattern
// is used.
std::string DatePatternOf(locale_t loc)
{
    PictureBuilder b;
    bool hasNames = false;
    if (!Convert(nl_langinfo_l(D_FMT, loc), loc, b, hasNames, 0))
        return kCDatePattern;
    std::string picture = TrimBlanks(b.Finish());
    std::string order = b.Order();
    const bool complete = order.size() == 3 && order.find('d') != std::string::npos &&
                          order.find('M') != std::string::npos && order.find('y') != std::string::npos;
    if (!complete)
        return kCDatePattern;
    // Names leave odd separators behind, so only the field order is kept. "%a %d %b %Y" gives the
    // order d, M, y and thus "dd/MM/yyyy".
    if (hasNames) {
        picture.clear();
        for (char f : order) {
            if (!picture.empty())
                picture += '/';
            picture += f == 'd' ? "dd" : f == 'M' ? "MM" : "yyyy";
        }
    }
    return picture;
}

// The picture must hold an hour and minutes, else the C pattern is used. Trimming matters for
// formats such as "%r %Z", where the dropped zone name leaves a blank at the end.
std::string TimePatternOf(locale_t loc)
{
    PictureBuilder b;
    bool hasNames = false;
    if (!Convert(nl_langinfo_l(T_FMT, loc), loc, b, hasNames, 0) || hasNames)
        return kCTimePattern;
    b.AddMissingSeconds();
    std::string picture = TrimBlanks(b.Finish());
    if (!(HasField(picture, 'H') || HasField(picture, 'h')) || !HasField(picture, 'm'))
        return kCTimePattern;
    return picture;
}

Settings ReadSettings(const std::string& name)
{
    Settings s;
    // A separate locale object leaves the process's global locale untouched, so other code that
    // formats numbers is not affected.
    locale_t loc = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0))
        return s;
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    if (radix && *radix)
        s.decimal = radix;
    const char* thousand = nl_langinfo_l(THOUSEP, loc);
    s.thousand = thousand ? thousand : "";
    s.datePattern = DatePatternOf(loc);
    s.timePattern = TimePatternOf(loc);
    // The strings from nl_langinfo_l belong to the locale object, so everything has to be copied
    // into s before this.
    freelocale(loc);
    return s;
}

// Follows the POSIX precedence: LC_ALL beats the category's variable, which beats LANG. A variable
// set to an empty string counts as unset.
std::string EnvironmentName(const char* categoryVariable)
{
    for (const char* var : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value)
            return value;
    }
    return "C";
}

std::string UserName(int category)
{
    {
        // The inner block releases the lock before the environment is read and before UserSettings
        // goes on to SettingsFor, which locks the same mutex.
        std::lock_guard lock(g_mutex);
        if (g_overrideName)
            return *g_overrideName;
    }
    return EnvironmentName(category == LC_TIME ? "LC_TIME" : "LC_NUMERIC");
}

// Returns a copy, so callers use the settings without the lock. ReadSettings runs with the lock
// held and therefore must not call anything that takes g_mutex.
Settings SettingsFor(const std::string& name)
{
    std::lock_guard lock(g_mutex);
    auto it = g_cache.find(name);
    if (it == g_cache.end())
        it = g_cache.emplace(name, ReadSettings(name)).first;
    return it->second;
}

Settings UserSettings(int category)
{
    return SettingsFor(UserName(category));
}

// The text between the first two fields of a picture.
std::string FirstSeparator(const std::string& picture)
{
    bool seenField = false;
    for (const AfxPictureToken& t : AfxSplitDateTimePicture(picture)) {
        if (t.chField)
            seenField = true;
        else if (seenField)
            return t.strLiteral;
    }
    return {};
}

} // namespace

// The override replaces the environment for numbers and for dates and times alike. A null or empty
// name returns to the environment.
void AfxSetUserLocaleName(LPCTSTR lpszName)
{
    std::lock_guard lock(g_mutex);
    if (lpszName && *lpszName)
        g_overrideName = lpszName;
    else
        g_overrideName.reset();
}

CString AfxGetUserLocaleName(int nCategory)
{
    return CString(UserName(nCategory));
}

char AfxGetUserDecimalSeparator()
{
    const std::string sep = UserSettings(LC_NUMERIC).decimal;
    // A separator of several bytes, as some locales have in UTF-8, does not fit in a char and is
    // replaced by a point.
    return sep.size() == 1 ? sep[0] : '.';
}

CString AfxGetUserShortDatePattern()
{
    return CString(UserSettings(LC_TIME).datePattern);
}

CString AfxGetUserTimePattern()
{
    return CString(UserSettings(LC_TIME).timePattern);
}

int GetLocaleInfo(LCID Locale, LCTYPE LCType, LPTSTR lpLCData, int cchData)
{
    const bool invariant = Locale == LOCALE_INVARIANT;
    const LCTYPE type = LCType & ~LOCALE_NOUSEROVERRIDE;
    // Numbers and times may come from different locales, for instance with LC_NUMERIC and LC_TIME
    // set differently, so the requested type decides which category is read.
    const bool numeric = type == LOCALE_SDECIMAL || type == LOCALE_STHOUSAND;
    Settings s = invariant ? Settings{} : UserSettings(numeric ? LC_NUMERIC : LC_TIME);
    if (invariant)
        s.thousand = ",";

    std::string value;
    switch (type) {
    case LOCALE_SDECIMAL: value = s.decimal; break;
    case LOCALE_STHOUSAND: value = s.thousand; break;
    case LOCALE_SSHORTDATE: value = s.datePattern; break;
    case LOCALE_STIMEFORMAT: value = s.timePattern; break;
    case LOCALE_SDATE: value = FirstSeparator(s.datePattern); break;
    case LOCALE_STIME: value = FirstSeparator(s.timePattern); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
    if (cchData < 0 || (cchData > 0 && !lpLCData)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Sizes include the terminating null: for the separator "." a size query with cchData 0
    // returns 2, and so does a successful copy.
    const int needed = static_cast<int>(value.size()) + 1;
    if (cchData == 0)
        return needed;
    if (cchData < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpLCData, value.c_str(), value.size() + 1);
    return needed;
}

// Tokens with a zero chField are literals. "dd.MM" gives d with count 2, the literal "." and M
// with count 2. Letters are case-sensitive, M for months and m for minutes, and a letter outside
// the field set is taken as literal text.
std::vector<AfxPictureToken> AfxSplitDateTimePicture(std::string_view picture)
{
    std::vector<AfxPictureToken> tokens;
    // Joins neighbouring literal characters into one token, whether quoted or not: "h 'o''clock'"
    // gives the field h and the single literal " o'clock".
    auto literal = [&tokens](char c) {
        if (tokens.empty() || tokens.back().chField)
            tokens.emplace_back();
        tokens.back().strLiteral += c;
    };
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'') {
            // Quoted literal; a doubled quote stands for one quote.
            ++i;
            // A quote that is never closed runs to the end of the picture.
            while (i < picture.size()) {
                if (picture[i] == '\'') {
                    if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                        literal('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal(picture[i++]);
            }
        } else if (c != 0 && std::strchr("dMyHhmst", c)) {
            AfxPictureToken t;
            t.chField = c;
            while (i < picture.size() && picture[i] == c) {
                ++t.nCount;
                ++i;
            }
            tokens.push_back(std::move(t));
        } else {
            literal(c);
            ++i;
        }
    }
    return tokens;
}

// A negative nDecimals gives the shortest digits that read back as the same value, still without
// an exponent. With 2 decimals and ',' the value 2.5 becomes "2,50". Digits are never grouped.
CString AfxFormatDouble(double value, int nDecimals, char chSeparator)
{
    if (std::isnan(value))
        return CString("nan");
    if (std::isinf(value))
        return CString(value < 0 ? "-inf" : "inf");
    // Fixed notation of a double needs at most ~310 integer digits.
    const int decimals = nDecimals > 300 ? 300 : nDecimals;
    // The fixed part also covers the shortest form of the tiniest values, which needs more than
    // 320 characters of mostly zeros after the point.
    std::string buf(340 + (decimals > 0 ? decimals : 0), '\0');
    std::to_chars_result r = decimals < 0
        ? std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed)
        : std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return CString();
    buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
    // to_chars writes a point whatever the locale, so there is at most one character to replace.
    if (chSeparator != '.') {
        const auto dot = buf.find('.');
        if (dot != std::string::npos)
            buf[dot] = chSeparator;
    }
    return CString(std::move(buf));
}

// Rewrites the text into the form from_chars reads, then converts it. With ',' as separator "
// -1,5e3 " becomes "-1.5e3" and gives -1500, while "1.234,5" is refused because grouping is not
// accepted. On FALSE *pValue keeps its old value.
BOOL AfxParseDouble(LPCTSTR lpszText, char chSeparator, double* pValue)
{
    if (!lpszText || !pValue)
        return FALSE;
    std::string_view text(lpszText);
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    std::string number;
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        // A plus sign is dropped because from_chars does not accept one in front of the number.
        if (text[0] == '-')
            number += '-';
        i = 1;
    }
    // Only digits, the one separator and an exponent are allowed; this also
    // keeps out "inf", "nan" and hexadecimal forms.
    bool digits = false;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            number += c;
        } else if (c == chSeparator && !separator) {
            separator = true;
            number += '.';
        } else if ((c == 'e' || c == 'E') && digits) {
            // The rest is taken over unchecked here and verified below. An e before any digit is
            // refused, so "e5" is not a number.
            number += text.substr(i);
            break;
        } else {
            return FALSE;
        }
    }
    if (!digits)
        return FALSE;
    if (const std::size_t e = number.find_first_of("eE"); e != std::string::npos) {
        // The exponent: an optional sign, then digits only.
        std::size_t k = e + 1;
        if (k < number.size() && (number[k] == '+' || number[k] == '-'))
            ++k;
        if (k >= number.size())
            return FALSE;
        for (; k < number.size(); ++k)
            if (number[k] < '0' || number[k] > '9')
                return FALSE;
    }
    double value = 0.0;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    const std::from_chars_result r = std::from_chars(first, last, value, std::chars_format::general);
    // A value too large for a double, such as "1e999", is refused rather than turned into
    // infinity, and the whole text must have been consumed.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(value))
        return FALSE;
    *pValue = value;
    return TRUE;
}
