/*
 * Implements date-times and spans on the OLE DATE, a double that counts days from 1899-12-30.
 * Split turns a DATE, rounded to whole seconds, into calendar fields for the getters and
 * formatting, while FromFields checks fields and builds a DATE for setting and parsing. Arithmetic
 * and comparison go through Linear, because negative DATEs do not run in time order. Parsing cuts
 * the text into numbers and separators, then tests them against rules drawn from the user's date
 * and time pictures. A status of valid, null or invalid is checked before the number is used for
 * formatting, arithmetic or ordering.
 */
#include "platform/base/COleDateTime.h"

#include "platform/base/CArchive.h"
#include "platform/base/SystemTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <time.h>
#include <vector>

namespace {

using namespace std::chrono;

constexpr sys_days kOleEpoch = sys_days{year{1899} / December / 30};
// Negative, because the year 100 lies before the epoch. Both day limits are inclusive.
constexpr long long kMinDay = (sys_days{year{100} / January / 1} - kOleEpoch).count();
constexpr long long kMaxDay = (sys_days{year{9999} / December / 31} - kOleEpoch).count();
constexpr long long kSecondsPerDay = 86'400;
constexpr const char* kInvalidText = "Invalid DateTime";

// The DATE as a continuous day count. Below zero a DATE's fraction counts
// forward from its day's midnight, so -1.25 (1899-12-29 06:00) is -0.75.
double Linear(DATE dt)
{
    if (dt >= 0)
        return dt;
    // Truncation goes toward zero, so whole - dt is the positive part of the day. Compared raw,
    // -1.25 would come before -1.0 although it is six hours later.
    const double whole = std::trunc(dt);
    return whole + (whole - dt);
}

DATE FromLinear(double linear)
{
    // Undoes Linear: -0.75 has floor -1 and a day part of 0.25, which gives back -1.25. From day 0
    // on, both forms are the same.
    const double day = std::floor(linear);
    return day >= 0 ? linear : day - (linear - day);
}

// Seconds since 1899-12-30 00:00, rounded to the nearest second; false
// outside the years 100..9999.
bool RoundedSeconds(DATE dt, long long& seconds)
{
    // NaN must be caught here, since both range comparisons below would be false for it.
    if (!std::isfinite(dt))
        return false;
    const double s = std::round(Linear(dt) * static_cast<double>(kSecondsPerDay));
    // Compared as doubles before the cast, so a huge value cannot overflow long long. The upper
    // limit is the midnight after the last day, so 9999-12-31 23:59:59.6 rounds up to it and is
    // refused.
    if (s < static_cast<double>(kMinDay * kSecondsPerDay) || s >= static_cast<double>((kMaxDay + 1) * kSecondsPerDay))
        return false;
    seconds = static_cast<long long>(s);
    return true;
}

// A DATE broken down by Split; the getters and both Format functions read from it.
struct Fields {
    SYSTEMTIME st{};
    long long day = 0;        // days since 1899-12-30
    long long secondOfDay = 0;
    int dayOfYear = 0;        // 1-based
};

bool Split(DATE dt, Fields& f)
{
    long long s = 0;
    if (!RoundedSeconds(dt, s))
        return false;
    // Division must round down here, but C++ rounds toward zero. For 1899-12-29 06:00, s is
    // -64800: (64800 + 86399) / 86400 is 1, so the day is -1 and the rest is -64800 + 86400 =
    // 21600 seconds, or 06:00.
    f.day = s >= 0 ? s / kSecondsPerDay : -((-s + kSecondsPerDay - 1) / kSecondsPerDay);
    f.secondOfDay = s - f.day * kSecondsPerDay;
    const sys_days date = kOleEpoch + days{f.day};
    const year_month_day ymd{date};
    f.st.wYear = static_cast<WORD>(static_cast<int>(ymd.year()));
    f.st.wMonth = static_cast<WORD>(static_cast<unsigned>(ymd.month()));
    f.st.wDay = static_cast<WORD>(static_cast<unsigned>(ymd.day()));
    // Sunday is 0 here, as SYSTEMTIME has it; GetDayOfWeek adds 1.
    f.st.wDayOfWeek = static_cast<WORD>(weekday{date}.c_encoding());
    f.st.wHour = static_cast<WORD>(f.secondOfDay / 3600);
    f.st.wMinute = static_cast<WORD>(f.secondOfDay / 60 % 60);
    f.st.wSecond = static_cast<WORD>(f.secondOfDay % 60);
    f.st.wMilliseconds = 0;
    f.dayOfYear = static_cast<int>((date - sys_days{ymd.year() / January / 1}).count()) + 1;
    return true;
}

bool FromFields(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, DATE& out)
{
    // The ranges come first because month and day are cast to unsigned below. A leap second of 60
    // is refused too.
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 ||
        nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        return false;
    const year_month_day ymd{year{nYear}, month{static_cast<unsigned>(nMonth)}, day{static_cast<unsigned>(nDay)}};
    // Catches days the month does not have, such as 30 February, or 29 February outside a leap
    // year.
    if (!ymd.ok())
        return false;
    const long long dayNumber = (sys_days{ymd} - kOleEpoch).count();
    const double fraction = (nHour * 3600.0 + nMin * 60.0 + nSec) / static_cast<double>(kSecondsPerDay);
    // Before the epoch the time of day is subtracted: day -1 at 06:00 becomes -1.25, the form
    // Linear expects.
    out = dayNumber >= 0 ? static_cast<double>(dayNumber) + fraction : static_cast<double>(dayNumber) - fraction;
    return true;
}

// Status and value can be set separately from outside, so a valid status alone does not prove the
// value is in range.
bool IsValidDate(const COleDateTime& d)
{
    long long s = 0;
    return d.m_status == COleDateTime::valid && RoundedSeconds(d.m_dt, s);
}

long long SpanSeconds(double span)
{
    // Non-finite spans and those beyond 1e12 days count as 0 seconds. Within the limit the product
    // stays below 8.64e16 and fits long long.
    if (!std::isfinite(span) || std::fabs(span) > 1e12)
        return 0;
    return std::llround(span * static_cast<double>(kSecondsPerDay));
}

// --- Locale pictures ------------------------------------------------------

std::string Padded(long long value, int width)
{
    std::string digits = std::to_string(value);
    // The width is a minimum; longer numbers are not cut.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

std::string Render(const std::string& picture, const Fields& f)
{
    std::string out;
    const SYSTEMTIME& st = f.st;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = st.wHour % 12 == 0 ? 12 : st.wHour % 12;
    // Tokens with field 0 carry literal text; the others carry a field letter and how often it was
    // repeated.
    for (const AfxPictureToken& t : AfxSplitDateTimePicture(picture)) {
        const int n = t.nCount;
        switch (t.chField) {
        case 0: out += t.strLiteral; break;
        case 'd':
            // One or two letters give the number, three the short name and more the full name.
            // Months below follow the same rule.
            if (n <= 2)
                out += Padded(st.wDay, n);
            else
                out += AfxFormatSystemTime(n == 3 ? "%a" : "%A", st).str();
            break;
        case 'M':
            if (n <= 2)
                out += Padded(st.wMonth, n);
            else
                out += AfxFormatSystemTime(n == 3 ? "%b" : "%B", st).str();
            break;
        // The year 2005 gives 5 for y, 05 for yy and 2005 for anything longer.
        case 'y': out += n <= 2 ? Padded(st.wYear % 100, n) : Padded(st.wYear, 4); break;
        // Repeats beyond two add no further zeros; this holds for the other time fields as well.
        case 'H': out += Padded(st.wHour, std::min(n, 2)); break;
        case 'h': out += Padded(hour12, std::min(n, 2)); break;
        case 'm': out += Padded(st.wMinute, std::min(n, 2)); break;
        case 's': out += Padded(st.wSecond, std::min(n, 2)); break;
        case 't': out += std::string(st.wHour < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2); break;
        default: break;
        }
    }
    return out;
}

std::string Trimmed(std::string_view s)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

std::string Lower(std::string s)
{
    // Only ASCII letters change, so the bytes of non-ASCII characters pass through untouched.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// What the parser learns from the user's pictures.
struct PictureRules {
    std::string dateOrder;               // "dMy" in the picture's order
    // Kept in order so that Interpret can accept a picture whose two separators differ.
    std::vector<std::string> pictureDateSeparators;
    std::set<std::string> dateSeparators;
    std::set<std::string> timeSeparators;
    // Literals that may stand around the numbers: those at the ends of a
    // picture and those with letters or non-ASCII text; trimmed, lower case.
    std::set<std::string> literals;
    std::set<std::string> literalWords;   // letter runs of the literals, lower case
    std::set<std::string> meridiemLiterals; // literals next to AM/PM, trimmed
};

// Sorts the literal text of one picture into separators, which stand between two numeric fields,
// and literals, which may surround the numbers. One piece of text can be both.
void CollectSeparators(const std::string& picture, const char* numericFields, std::set<std::string>& separators,
                       std::vector<std::string>& inOrder, std::set<std::string>& literals)
{
    const std::vector<AfxPictureToken> tokens = AfxSplitDateTimePicture(picture);
    const auto isNumeric = [numericFields](const AfxPictureToken& t) {
        return t.chField && std::string_view(numericFields).find(t.chField) != std::string_view::npos;
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const AfxPictureToken& t = tokens[i];
        if (t.chField)
            continue;
        // Blanks around a separator don't matter. One made only of blanks becomes empty and so
        // matches numbers with nothing but blanks between them.
        const std::string trimmed = Trimmed(t.strLiteral);
        const bool wordy = std::any_of(trimmed.begin(), trimmed.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
        // Plain punctuation inside the picture, such as a slash between day and month, is left out
        // here and counts only as a separator.
        if (!trimmed.empty() && (i == 0 || i + 1 == tokens.size() || wordy))
            literals.insert(Lower(trimmed));
        if (i > 0 && i + 1 < tokens.size() && isNumeric(tokens[i - 1]) && isNumeric(tokens[i + 1])) {
            separators.insert(trimmed);
            inOrder.push_back(trimmed);
        }
    }
}

PictureRules UserRules()
{
    PictureRules rules;
    // These work whatever the user's picture says, so 2024-02-01 can be read under any setting.
    rules.dateSeparators = {"/", "-", "."};
    rules.timeSeparators = {":"};
    const std::string datePicture = AfxGetUserShortDatePattern().str();
    CollectSeparators(datePicture, "dMy", rules.dateSeparators, rules.pictureDateSeparators, rules.literals);
    std::vector<std::string> unused;
    const std::string timePicture = AfxGetUserTimePattern().str();
    // The AM/PM field is not in the list, so text next to it does not become a time separator.
    CollectSeparators(timePicture, "Hhms", rules.timeSeparators, unused, rules.literals);
    const std::vector<AfxPictureToken> timeTokens = AfxSplitDateTimePicture(timePicture);
    for (std::size_t i = 0; i < timeTokens.size(); ++i) {
        const bool nextToMeridiem = (i > 0 && timeTokens[i - 1].chField == 't') ||
                                    (i + 1 < timeTokens.size() && timeTokens[i + 1].chField == 't');
        if (!timeTokens[i].chField && nextToMeridiem)
            rules.meridiemLiterals.insert(Trimmed(timeTokens[i].strLiteral));
    }
    for (const std::string& literal : rules.literals) {
        std::string word;
        // The added blank ends a word that runs to the end of the literal; without it that word
        // would be lost.
        for (char c : literal + " ") {
            if (c >= 'a' && c <= 'z') {
                word += c;
            } else if (!word.empty()) {
                rules.literalWords.insert(word);
                word.clear();
            }
        }
    }
    // Each field counts once, at its first appearance, so dd.MM.yyyy gives dMy.
    for (const AfxPictureToken& t : AfxSplitDateTimePicture(datePicture))
        if (t.chField && std::string_view("dMy").find(t.chField) != std::string_view::npos &&
            rules.dateOrder.find(t.chField) == std::string::npos)
            rules.dateOrder += t.chField;
    // A picture lacking day, month or year cannot give an order, so month, day, year is used.
    if (rules.dateOrder.size() != 3)
        rules.dateOrder = "Mdy";
    return rules;
}

struct Number {
    int value = 0;
    // Digits as typed, leading zeros included. Interpret and ExpandYear use the count to tell a
    // year from a day or month.
    int digits = 0;
    std::string before;    // separator text before it, trimmed (words included)
};

// Splits the text into numbers with the separators between them. False for
// a word that is neither AM/PM, the ISO 'T' nor a literal of the pictures.
bool Tokenize(std::string_view text, const PictureRules& rules, std::vector<Number>& numbers, std::string& trailing,
              int& meridiem)
{
    // Collects everything since the last number. It becomes that text's "before" when the next
    // number starts, or the trailing text at the end.
    std::string pending;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            Number n;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                // Nine digits are at most 999999999, which still fits an int.
                if (++n.digits > 9)
                    return false;
                n.value = n.value * 10 + (text[i] - '0');
                ++i;
            }
            n.before = Trimmed(pending);
            pending.clear();
            numbers.push_back(std::move(n));
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            std::string word;
            while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z')))
                word += text[i++];
            const std::string lower = Lower(word);
            if (lower == "am" || lower == "pm") {
                // A second AM or PM makes the text ambiguous, so it fails.
                if (meridiem)
                    return false;
                meridiem = lower == "am" ? 1 : 2;
                // The picture's own text before AM/PM (as in 10:30:00.PM) is part of it.
                if (rules.meridiemLiterals.count(Trimmed(pending)))
                    pending.clear();
                // A blank takes the marker's place: it keeps the text on either side apart and is
                // trimmed away at the ends.
                pending += ' ';
            } else if (lower == "t" || rules.literalWords.count(lower)) {
                // The original case is kept; later checks lower it where case should not count.
                pending += word;
            } else {
                return false;
            }
        } else {
            // Punctuation and non-ASCII bytes are only gathered here. Whether they are allowed
            // depends on where they stand, which Interpret decides.
            pending += c;
            ++i;
        }
    }
    trailing = Trimmed(pending);
    return true;
}

int ExpandYear(const Number& n)
{
    // Three or more digits are taken literally, so 0024 means the year 24, which FromFields then
    // refuses.
    if (n.digits > 2)
        return n.value;
    // 49 becomes 2049 and 50 becomes 1950.
    return n.value < 50 ? 2000 + n.value : 1900 + n.value;
}

struct Scanned {
    std::vector<Number> numbers;
    std::string trailing;
    int meridiem = 0; // 1 AM, 2 PM
};

// Reads the numbers with the first timeStart of them as the date.
bool Interpret(const Scanned& in, std::size_t timeStart, const PictureRules& rules, DWORD dwFlags, DATE& out)
{
    const std::vector<Number>& numbers = in.numbers;
    const std::size_t n = numbers.size();
    const int meridiem = in.meridiem;
    const std::size_t dateCount = timeStart;
    const std::size_t timeCount = n - timeStart;
    // A date needs all three numbers. A time has one to three, and a lone hour counts only with AM
    // or PM, as in 5 PM.
    if ((dateCount != 0 && dateCount != 3) || timeCount > 3 || (timeCount == 1 && !meridiem) ||
        (meridiem && timeCount == 0))
        return false;

    const auto allowedOutside = [&rules](const std::string& sep) {
        return sep.empty() || rules.literals.count(Lower(sep)) != 0;
    };
    // Reading numbers[0] relies on Parse having turned away text without numbers.
    if (!allowedOutside(numbers[0].before) || !allowedOutside(in.trailing))
        return false;
    // Starts at the second number, as the text before the first was checked above. The time loop
    // below likewise skips the text between date and time.
    for (std::size_t i = 1; i < dateCount; ++i)
        if (!rules.dateSeparators.count(numbers[i].before))
            return false;
    // Separators of a date agree (01.02.2024, 2024-02-01) unless the picture's own differ.
    if (dateCount == 3 && numbers[1].before != numbers[2].before &&
        std::vector<std::string>{numbers[1].before, numbers[2].before} != rules.pictureDateSeparators)
        return false;
    for (std::size_t i = dateCount + 1; i < n; ++i)
        if (!rules.timeSeparators.count(numbers[i].before))
            return false;
    if (dateCount != 0 && timeCount != 0) {
        const std::string& between = numbers[dateCount].before;
        // Accepts forms such as 2024-02-01T10:30 and 1/2/2024, 10:30.
        if (!(allowedOutside(between) || between == "T" || between == "t" || between == ","))
            return false;
    }

    // This date is day 0, so a time without a date yields just the day fraction: 06:00 gives 0.25.
    int y = 1899, mo = 12, d = 30;
    if (dateCount == 3) {
        const Number* byField[3] = {nullptr, nullptr, nullptr}; // d, M, y
        // A first number of three or more digits can only be a year, so 2024-02-01 is read year
        // first even if the user's picture starts with the day.
        const std::string order = numbers[0].digits > 2 ? std::string("yMd") : rules.dateOrder;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t slot = order[i] == 'd' ? 0 : order[i] == 'M' ? 1 : 2;
            byField[slot] = &numbers[i];
        }
        // Only the year may have more than two digits. This also refuses a long number that the
        // chosen order puts in the day or month place.
        if (byField[0]->digits > 2 || byField[1]->digits > 2)
            return false;
        d = byField[0]->value;
        mo = byField[1]->value;
        y = ExpandYear(*byField[2]);
    }
    int h = 0, mi = 0, s = 0;
    if (timeCount != 0) {
        for (std::size_t i = dateCount; i < n; ++i)
            if (numbers[i].digits > 2)
                return false;
        h = numbers[dateCount].value;
        mi = timeCount > 1 ? numbers[dateCount + 1].value : 0;
        s = timeCount > 2 ? numbers[dateCount + 2].value : 0;
        if (meridiem) {
            if (h < 1 || h > 12)
                return false;
            // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
            h = h % 12 + (meridiem == 2 ? 12 : 0);
        }
    }
    // The part dropped by a flag has already passed the checks on separators and digit counts, but
    // its calendar or clock range is not checked, because FromFields sees only the replacement.
    if (dwFlags & VAR_DATEVALUEONLY)
        h = mi = s = 0;
    if (dwFlags & VAR_TIMEVALUEONLY) {
        y = 1899;
        mo = 12;
        d = 30;
    }
    return FromFields(y, mo, d, h, mi, s, out);
}

bool Parse(std::string_view text, DWORD dwFlags, DATE& out)
{
    // Built afresh for every call, so the current user pictures apply.
    const PictureRules rules = UserRules();
    Scanned in;
    if (!Tokenize(text, rules, in.numbers, in.trailing, in.meridiem) || in.numbers.empty())
        return false;
    const std::size_t n = in.numbers.size();

    // Where the time starts: at the first number followed by a separator
    // that only times use. Without one, three date numbers come first; where
    // dates and times share their separator (12.30.00), three numbers are a
    // date when they make one, else a time (a time first with VAR_TIMEVALUEONLY).
    std::vector<std::size_t> candidates;
    // For 1.2.2024 10:30 the colon comes before the fifth number, so the time starts at index 3.
    // Any start other than 0 or 3 is refused later by Interpret.
    for (std::size_t i = 0; i + 1 < n && candidates.empty(); ++i) {
        const std::string& sep = in.numbers[i + 1].before;
        if (rules.timeSeparators.count(sep) && !rules.dateSeparators.count(sep))
            candidates.push_back(i);
    }
    if (candidates.empty()) {
        // With no telling separator the count decides: 1/2/2024 5 PM has four numbers and a
        // marker, so the time starts at 3. A single number, or four without a marker, ends in the
        // last branch and fails.
        if (n >= 5 || (in.meridiem && n >= 4))
            candidates = {3};
        else if (in.meridiem || n == 2)
            candidates = {0};
        else if (n == 3)
            candidates = (dwFlags & VAR_TIMEVALUEONLY) ? std::vector<std::size_t>{0, 3} : std::vector<std::size_t>{3, 0};
        else
            candidates = {n};
    }
    // The order of the candidates matters, as the first that works wins. With day-first order,
    // 12.30.00 fails as a date because there is no month 30, and is then tried as a time.
    for (std::size_t timeStart : candidates)
        if (Interpret(in, timeStart, rules, dwFlags, out))
            return true;
    return false;
}

} // namespace

// --- COleDateTimeSpan ----------------------------------------------------

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    // The parts are not limited to their usual ranges and may be negative: 0 days and 36 hours
    // give 1.5.
    m_span = lDays + (nHours * 3600.0 + nMins * 60.0 + nSecs) / static_cast<double>(kSecondsPerDay);
    m_status = valid;
}

LONG COleDateTimeSpan::GetDays() const noexcept
{
    // Rounds toward zero, and the other parts carry the same sign: -1.5 days gives -1 day and -12
    // hours.
    return static_cast<LONG>(SpanSeconds(m_span) / kSecondsPerDay);
}

LONG COleDateTimeSpan::GetHours() const noexcept
{
    return static_cast<LONG>(SpanSeconds(m_span) / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const noexcept
{
    return static_cast<LONG>(SpanSeconds(m_span) / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const noexcept
{
    return static_cast<LONG>(SpanSeconds(m_span) % 60);
}

double COleDateTimeSpan::GetTotalDays() const noexcept
{
    // Despite the double result this is a whole number: 1.75 days gives 1. The other totals also
    // drop the unfinished unit, after rounding to seconds.
    return static_cast<double>(SpanSeconds(m_span) / kSecondsPerDay);
}

double COleDateTimeSpan::GetTotalHours() const noexcept
{
    return static_cast<double>(SpanSeconds(m_span) / 3600);
}

double COleDateTimeSpan::GetTotalMinutes() const noexcept
{
    return static_cast<double>(SpanSeconds(m_span) / 60);
}

double COleDateTimeSpan::GetTotalSeconds() const noexcept
{
    return static_cast<double>(SpanSeconds(m_span));
}

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString("Invalid DateTimeSpan");
    // The span is rounded to whole seconds before it is formatted.
    return CTimeSpan(static_cast<time_t>(SpanSeconds(m_span))).Format(pFormat);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& span) const noexcept
{
    COleDateTimeSpan result;
    // Invalid outranks null, and null outranks a value; COleDateTime's operators use the same
    // order.
    if (m_status == invalid || span.m_status == invalid)
        result.m_status = invalid;
    else if (m_status == null || span.m_status == null)
        result.m_status = null;
    else
        result.m_span = m_span + span.m_span;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& span) const noexcept
{
    // Going through operator+ keeps the status rules in one place; negation passes a null or
    // invalid status on unchanged.
    return *this + (-span);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const noexcept
{
    COleDateTimeSpan result = *this;
    if (m_status == valid)
        result.m_span = -m_span;
    return result;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& span) const noexcept
{
    // Values are compared exactly, without rounding to seconds. Two nulls are equal, while an
    // invalid span equals nothing, not even itself.
    if (m_status == valid && span.m_status == valid)
        return m_span == span.m_span;
    return m_status == null && span.m_status == null;
}

bool COleDateTimeSpan::operator<(const COleDateTimeSpan& span) const noexcept
{
    // Any ordering with a null or invalid side is false.
    return m_status == valid && span.m_status == valid && m_span < span.m_span;
}

bool COleDateTimeSpan::operator<=(const COleDateTimeSpan& span) const noexcept
{
    return m_status == valid && span.m_status == valid && m_span <= span.m_span;
}

// --- COleDateTime --------------------------------------------------------

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(::time(nullptr));
}

COleDateTime::COleDateTime(DATE dtSrc) noexcept : m_dt(dtSrc)
{
    long long s = 0;
    // Only the range is tested; the value keeps its fractions of a second. A refused value is
    // replaced by 0.
    if (!RoundedSeconds(dtSrc, s)) {
        m_dt = 0.0;
        m_status = invalid;
    }
}

COleDateTime::COleDateTime(time_t timeSrc) noexcept
{
    tm local{};
    // The conversion fails when the year does not fit the tm structure.
    if (!localtime_r(&timeSrc, &local)) {
        m_status = invalid;
        return;
    }
    // tm counts years from 1900 and months from 0. A leap second arrives as 60 and is held at 59,
    // since FromFields would refuse it.
    SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                std::min(local.tm_sec, 59));
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) noexcept
{
    // Milliseconds and the day of the week are not used.
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour, systimeSrc.wMinute,
                systimeSrc.wSecond);
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) noexcept
{
    FILETIME local;
    SYSTEMTIME st;
    // A FILETIME is in UTC, so it is shifted to local time before being split into fields.
    if (!FileTimeToLocalFileTime(&filetimeSrc, &local) || !FileTimeToSystemTime(&local, &st)) {
        m_status = invalid;
        return;
    }
    *this = COleDateTime(st);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
{
    DATE dt = 0.0;
    // The result is 0 for success and 1 for failure, so it must not be read as a truth value.
    if (!FromFields(nYear, nMonth, nDay, nHour, nMin, nSec, dt)) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    m_dt = dt;
    m_status = valid;
    return 0;
}

namespace {

// Common path of the numeric getters: checks the status, splits the DATE and lets the callable
// pick one field. Null, invalid and out-of-range dates all give AFX_OLE_DATETIME_ERROR.
template <typename Get>
int Field(const COleDateTime& date, Get get)
{
    Fields f;
    if (date.m_status != COleDateTime::valid || !Split(date.m_dt, f))
        return AFX_OLE_DATETIME_ERROR;
    return get(f);
}

} // namespace

int COleDateTime::GetYear() const noexcept
{
    return Field(*this, [](const Fields& f) { return static_cast<int>(f.st.wYear); });
}

int COleDateTime::GetMonth() const noexcept
{
    return Field(*this, [](const Fields& f) { return static_cast<int>(f.st.wMonth); });
}

int COleDateTime::GetDay() const noexcept
{
    return Field(*this, [](const Fields& f) { return static_cast<int>(f.st.wDay); });
}

int COleDateTime::GetHour() const noexcept
{
    return Field(*this, [](const Fields& f) { return static_cast<int>(f.st.wHour); });
}

int COleDateTime::GetMinute() const noexcept
{
    return Field(*this, [](const Fields& f) { return static_cast<int>(f.st.wMinute); });
}

int COleDateTime::GetSecond() const noexcept
{
    return Field(*this, [](const Fields& f) { return static_cast<int>(f.st.wSecond); });
}

int COleDateTime::GetDayOfWeek() const noexcept
{
    // Gives 1 for Sunday up to 7 for Saturday.
    return Field(*this, [](const Fields& f) { return f.st.wDayOfWeek + 1; });
}

int COleDateTime::GetDayOfYear() const noexcept
{
    return Field(*this, [](const Fields& f) { return f.dayOfYear; });
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const noexcept
{
    Fields f;
    // On failure the caller's structure is left untouched.
    if (m_status != valid || !Split(m_dt, f))
        return false;
    st = f.st;
    return true;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    // Null must be tested first: it gives empty text, whereas every other status but valid gives
    // the marker text.
    if (m_status == null)
        return CString();
    Fields f;
    if (m_status != valid || !Split(m_dt, f))
        return CString(kInvalidText);
    return AfxFormatSystemTime(lpszFormat, f.st);
}

CString COleDateTime::Format(DWORD dwFlags, LCID /*lcid*/) const
{
    if (m_status == null)
        return CString();
    Fields f;
    if (m_status != valid || !Split(m_dt, f))
        return CString(kInvalidText);
    // Setting both flags cancels them out, and the value then decides as if neither were given.
    const bool dateOnly = (dwFlags & VAR_DATEVALUEONLY) && !(dwFlags & VAR_TIMEVALUEONLY);
    const bool timeOnly = (dwFlags & VAR_TIMEVALUEONLY) && !(dwFlags & VAR_DATEVALUEONLY);
    bool showDate = true;
    bool showTime = true;
    // Without a single flag, day 0 shows only the time, so 0.25 prints as 06:00. Any other day
    // shows the date, and the time is added unless it is midnight.
    if (dateOnly)
        showTime = false;
    else if (timeOnly)
        showDate = false;
    else if (f.day == 0)
        showDate = false;
    else
        showTime = f.secondOfDay != 0;

    std::string out;
    if (showDate)
        out = Render(AfxGetUserShortDatePattern().str(), f);
    if (showTime) {
        if (!out.empty())
            out += ' ';
        out += Render(AfxGetUserTimePattern().str(), f);
    }
    return CString(std::move(out));
}

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID /*lcid*/)
{
    DATE dt = 0.0;
    // The null test must come before Parse, because a string_view cannot be built from a null
    // pointer.
    if (!lpszDate || !Parse(lpszDate, dwFlags, dt)) {
        m_dt = 0.0;
        m_status = invalid;
        return false;
    }
    m_dt = dt;
    m_status = valid;
    return true;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const noexcept
{
    COleDateTime result;
    // The sum is taken on the continuous count: -1.25 plus 2 days is -0.75 + 2 = 1.25, still
    // 06:00, while adding to the raw DATE would give 0.75, or 18:00. The DATE constructor then
    // marks a result outside the years 100 to 9999 invalid.
    if (m_status == invalid || dateSpan.m_status == COleDateTimeSpan::invalid)
        result.m_status = invalid;
    else if (m_status == null || dateSpan.m_status == COleDateTimeSpan::null)
        result.m_status = null;
    else if (!IsValidDate(*this))
        result.m_status = invalid;
    else
        result = COleDateTime(FromLinear(Linear(m_dt) + dateSpan.m_span));
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const noexcept
{
    return *this + (-dateSpan);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const noexcept
{
    COleDateTimeSpan result;
    // Here too the continuous counts are used: from -1.25 to 0.25 is 0.25 + 0.75 = 1 day, not 1.5.
    if (m_status == invalid || date.m_status == invalid)
        result.m_status = COleDateTimeSpan::invalid;
    else if (m_status == null || date.m_status == null)
        result.m_status = COleDateTimeSpan::null;
    else if (!IsValidDate(*this) || !IsValidDate(date))
        result.m_status = COleDateTimeSpan::invalid;
    else
        result.m_span = Linear(m_dt) - Linear(date.m_dt);
    return result;
}

bool COleDateTime::operator==(const COleDateTime& date) const noexcept
{
    // Linear makes -0.5 and 0.5 equal, as both stand for noon on 1899-12-30.
    if (m_status == valid && date.m_status == valid)
        return Linear(m_dt) == Linear(date.m_dt);
    return m_status == null && date.m_status == null;
}

bool COleDateTime::operator<(const COleDateTime& date) const noexcept
{
    return m_status == valid && date.m_status == valid && Linear(m_dt) < Linear(date.m_dt);
}

bool COleDateTime::operator<=(const COleDateTime& date) const noexcept
{
    return m_status == valid && date.m_status == valid && Linear(m_dt) <= Linear(date.m_dt);
}

std::size_t std::hash<COleDateTime>::operator()(const COleDateTime& date) const noexcept
{
    // All nulls are equal, so they must share one hash.
    if (date.m_status == COleDateTime::null)
        return 0x9e3779b9u;
    const double linear = Linear(date.m_dt);
    // Equal dates must hash alike. Hashing the linear value covers -0.5 and 0.5, and the test
    // folds -0.0 into 0.0.
    return std::hash<double>{}(linear == 0.0 ? 0.0 : linear);
}

// --- Archive -------------------------------------------------------------

CArchive& operator<<(CArchive& ar, const COleDateTime& dateSrc)
{
    // The status goes first as an int, then the DATE; operator>> must read them in the same order
    // and with the same types.
    ar << static_cast<int>(dateSrc.m_status);
    ar << dateSrc.m_dt;
    return ar;
}

CArchive& operator>>(CArchive& ar, COleDateTime& dateSrc)
{
    int status = 0;
    double dt = 0.0;
    ar >> status;
    ar >> dt;
    dateSrc.m_dt = dt;
    long long seconds = 0;
    // A stored valid status is believed only if the DATE is in range, and an unknown status number
    // becomes invalid. The number itself is kept as read in every case.
    if (status == COleDateTime::valid)
        dateSrc.m_status = RoundedSeconds(dt, seconds) ? COleDateTime::valid : COleDateTime::invalid;
    else if (status == COleDateTime::null)
        dateSrc.m_status = COleDateTime::null;
    else
        dateSrc.m_status = COleDateTime::invalid;
    return ar;
}
