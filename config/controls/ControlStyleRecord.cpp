/*
 * Turns the authored style texts into record definitions and moves record values to and from their
 * stored bytes. FindStyleRecordDef parses all texts on its first call, and each definition fixes
 * names, kinds, defaults and, above all, the order of the values. The stored body carries neither
 * names nor kinds, so writer and reader both rely on that order. A frame with marker, version and
 * length surrounds the body, which lets a reader take it out whole before interpreting it. Faults
 * in authored text throw std::invalid_argument with source and line, while damaged stored bytes
 * are reported as archive errors or as Damaged.
 */
#include "config/controls/ControlStyleRecord.h"

#include "model/CBMemFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "res/StyleSources.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// A font is stored as the raw structure, so its size and layout are part of the stored form.
constexpr ULONGLONG kFontBytes = sizeof(LOGFONT);
// Four 32-bit numbers, with the type at offset 0 and the stop count at offset 12.
constexpr ULONGLONG kGradientHeadBytes = 4 * 4;
// A position and a colour per stop: a gradient with 2 stops takes 16 + 2 * 8 = 32 bytes.
constexpr ULONGLONG kGradientStopBytes = 4 + 4;

// Never returns, so callers can go on as if the checked condition holds.
[[noreturn]] void Fail(std::string_view source, int nLine, const std::string& what)
{
    throw std::invalid_argument(std::string(source) + ":" + std::to_string(nLine) + ": " + what);
}

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t tab = line.find('\t', pos);
        const size_t end = tab == std::string_view::npos ? line.size() : tab;
        // Empty fields are dropped, so several tabs in a row act as one separator and columns can
        // be lined up.
        if (end > pos)
            fields.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

// Splits at spaces but keeps a quoted run together with its quotes: "Segoe UI" -12 400 gives three
// words.
std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        if (pos >= text.size())
            break;
        size_t end = pos;
        if (text[pos] == '"') {
            end = text.find('"', pos + 1);
            // An unclosed quote gives an empty list, which the callers refuse as having too few
            // words.
            if (end == std::string_view::npos)
                return {};
            words.push_back(text.substr(pos, end + 1 - pos));
            pos = end + 1;
            continue;
        }
        while (end < text.size() && text[end] != ' ')
            ++end;
        words.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

template <class T>
bool ParseNumber(std::string_view text, T& value, int nBase = 10)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(first, last, value);
    } else {
        // Integers may be written in hex: 0x1F gives 31. from_chars does not know the prefix, so
        // it is cut off first. With an explicit base 16 no prefix is accepted.
        if (nBase == 10 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            first += 2;
            nBase = 16;
        }
        result = std::from_chars(first, last, value, nBase);
    }
    // The whole text must be used up, so 12px fails instead of giving 12; a number too large for T
    // fails too.
    return result.ec == std::errc() && result.ptr == last;
}

bool ParseArgb(std::string_view text, std::int32_t& value)
{
    std::uint32_t u = 0;
    // Exactly eight hex digits, alpha included. They are read unsigned because FF0000FF is beyond
    // the range of a signed 32-bit number; the cast keeps the bits and gives -16776961.
    if (text.size() != 8 || !ParseNumber(text, u, 16))
        return false;
    value = static_cast<std::int32_t>(u);
    return true;
}

bool ParseGradient(std::string_view text, CColorGradient& gradient)
{
    const auto words = SplitWords(text);
    // The text is type, two parameters, then any number of stops written as position:AARRGGBB,
    // such as 0.5:FF112233. Three numbers without a stop are accepted.
    if (words.size() < 3)
        return false;
    int nType = 0, nParam1 = 0, nParam2 = 0;
    if (!ParseNumber(words[0], nType) || !ParseNumber(words[1], nParam1) || !ParseNumber(words[2], nParam2))
        return false;
    if (nType < CColorGradient::typeSolid || nType > CColorGradient::typeRadial)
        return false;
    // The target may hold earlier stops, which would otherwise mix with the new ones.
    gradient.RemoveAll();
    gradient.SetType(nType);
    gradient.SetParam1(nParam1);
    gradient.SetParam2(nParam2);
    for (size_t i = 3; i < words.size(); ++i) {
        const size_t colon = words[i].find(':');
        float fPosition = 0.0f;
        std::int32_t nColor = 0;
        if (colon == std::string_view::npos || !ParseNumber(words[i].substr(0, colon), fPosition) ||
            !ParseArgb(words[i].substr(colon + 1), nColor) || fPosition < 0.0f || fPosition > 1.0f)
            return false;
        // The text writes ARGB like every colour; a gradient keeps its
        // stops in COLORREF order with alpha on top.
        const DWORD argb = static_cast<DWORD>(nColor);
        // Alpha and green stay in place while red and blue change sides: FF112233 becomes
        // FF332211.
        const DWORD colorref = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
        gradient.AddStop(fPosition, colorref);
    }
    return true;
}

bool ParseFont(std::string_view text, LOGFONT& font)
{
    const auto words = SplitWords(text);
    // Face, height and weight are required, and the face must be quoted even when it is a single
    // word.
    if (words.size() < 3 || words[0].size() < 2 || words[0].front() != '"')
        return false;
    // Clears the unused fields and the bytes behind the face name as well, because
    // StyleValuesEqual compares fonts byte by byte.
    std::memset(&font, 0, sizeof(font));
    const std::string_view face = words[0].substr(1, words[0].size() - 2);
    // The face must be shorter than its array, so that the cleared last byte remains as the
    // terminator.
    if (face.empty() || face.size() >= sizeof(font.lfFaceName))
        return false;
    std::memcpy(font.lfFaceName, face.data(), face.size());
    if (!ParseNumber(words[1], font.lfHeight) || !ParseNumber(words[2], font.lfWeight) || font.lfHeight == 0)
        return false;
    font.lfCharSet = 1;   // DEFAULT_CHARSET
    font.lfQuality = 5;   // CLEARTYPE_QUALITY
    for (size_t i = 3; i < words.size(); ++i) {
        if (words[i] == "italic")
            font.lfItalic = 1;
        else if (words[i] == "underline")
            font.lfUnderline = 1;
        else if (words[i] == "strikeout")
            font.lfStrikeOut = 1;
        else
            return false;
    }
    return true;
}

// Compares count and content stop by stop, so the same stops in another order are not equal.
bool GradientsEqual(const CColorGradient& a, const CColorGradient& b)
{
    if (a.GetType() != b.GetType() || a.GetParam1() != b.GetParam1() || a.GetParam2() != b.GetParam2() ||
        a.GetStopCount() != b.GetStopCount())
        return false;
    for (INT_PTR i = 0; i < a.GetStopCount(); ++i) {
        if (a.GetStopPosition(i) != b.GetStopPosition(i) || a.GetStopColor(i) != b.GetStopColor(i))
            return false;
    }
    return true;
}

// Copies instead of casting the pointer, since a value can start at an unaligned offset. The
// caller must have checked that four bytes are there.
std::int32_t ReadInt32At(const CByteArray& bytes, ULONGLONG nOffset)
{
    std::int32_t n = 0;
    std::memcpy(&n, bytes.GetData() + nOffset, sizeof(n));
    return n;
}

} // namespace

// Reads one value per line as name, kind and default, separated by tabs. The two design sizes come
// first, and the order of the remaining lines becomes the index order and the stored order. Moving
// or inserting a line therefore changes how existing stored bodies are read.
CStyleRecordDef CStyleRecordDef::Parse(std::string_view text, std::string_view sourceName, const Resolver& resolve)
{
    CStyleRecordDef def;
    int nLine = 0;
    bool bWidth = false;
    bool bHeight = false;
    size_t pos = 0;
    // Runs up to and including the text's size; after the last line pos lies one past it and the
    // loop ends. A closing newline just gives an empty line, which is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++nLine;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const auto fields = SplitFields(line);
        if (fields.size() != 3)
            Fail(sourceName, nLine, "a value is written as name, kind and default");
        const std::string_view name = fields[0];
        const std::string_view kind = fields[1];
        const std::string_view value = fields[2];

        // The first two value lines must be DesignWidth and then DesignHeight. They go into their
        // own members and get no index.
        if (!bWidth || !bHeight) {
            const std::string_view expected = !bWidth ? "DesignWidth" : "DesignHeight";
            int nSize = 0;
            if (name != expected || kind != "int" || !ParseNumber(value, nSize) || nSize <= 0)
                Fail(sourceName, nLine, "the record starts with " + std::string(expected) + " as a positive int");
            (!bWidth ? def.m_nDesignWidth : def.m_nDesignHeight) = nSize;
            (!bWidth ? bWidth : bHeight) = true;
            continue;
        }

        if (name == "ValuesOf") {
            // In a ValuesOf line the second field is a class name and the third a count. The
            // resolver may parse that other class first, and without a resolver the line fails.
            const CStyleRecordDef* pOther = resolve ? resolve(kind) : nullptr;
            if (pOther == nullptr)
                Fail(sourceName, nLine, "no record of " + std::string(kind) + " to take values from");
            int nCount = 0;
            // Taking none or more than the other record holds is refused; a count equal to its
            // size takes all of them.
            if (!ParseNumber(value, nCount) || nCount <= 0 || nCount > static_cast<int>(pOther->m_values.size()))
                Fail(sourceName, nLine, "the record of " + std::string(kind) + " has no " + std::string(value) +
                                            " values to take");
            for (int i = 0; i < nCount; ++i) {
                const StyleValueDef& shared = pOther->m_values[static_cast<size_t>(i)];
                if (def.IndexOf(shared.strName) != -1)
                    Fail(sourceName, nLine, "the name " + std::string(shared.strName.str()) + " stands twice");
                // The index is the current size, so it has to be taken before the value is
                // appended. Taken values get positions in this record: after 3 own values the
                // first one taken has index 3.
                def.m_index.emplace(shared.strName.str(), static_cast<int>(def.m_values.size()));
                def.m_values.push_back(shared);
            }
            continue;
        }

        StyleValueDef valueDef;
        valueDef.strName = CString(std::string(name).c_str());
        // The design sizes are not in the index, so their names have to be refused separately.
        if (def.IndexOf(valueDef.strName) != -1 || valueDef.strName == "DesignWidth" ||
            valueDef.strName == "DesignHeight")
            Fail(sourceName, nLine, "the name " + std::string(name) + " stands twice");
        bool bParsed = false;
        if (kind == "int") {
            std::int32_t n = 0;
            bParsed = ParseNumber(value, n);
            valueDef.kind = StyleValueKind::Int;
            valueDef.defaultValue = n;
        } else if (kind == "color") {
            // A colour has its own notation but is kept as an Int, so it is stored and read
            // exactly like one.
            std::int32_t n = 0;
            bParsed = ParseArgb(value, n);
            valueDef.kind = StyleValueKind::Int;
            valueDef.defaultValue = n;
        } else if (kind == "float") {
            float f = 0.0f;
            // from_chars also accepts inf and nan, which are no usable defaults.
            bParsed = ParseNumber(value, f) && std::isfinite(f);
            valueDef.kind = StyleValueKind::Float;
            valueDef.defaultValue = f;
        } else if (kind == "gradient") {
            CColorGradient gradient;
            bParsed = ParseGradient(value, gradient);
            // As a load repairs it, so a default stores and reloads unchanged.
            gradient.Repair();
            valueDef.kind = StyleValueKind::Gradient;
            valueDef.defaultValue = gradient;
        } else if (kind == "font") {
            LOGFONT font{};
            bParsed = ParseFont(value, font);
            valueDef.kind = StyleValueKind::Font;
            valueDef.defaultValue = font;
        } else {
            Fail(sourceName, nLine, "unknown kind " + std::string(kind));
        }
        if (!bParsed)
            Fail(sourceName, nLine, "the default of " + std::string(name) + " is no " + std::string(kind));
        def.m_index.emplace(valueDef.strName.str(), static_cast<int>(def.m_values.size()));
        def.m_values.push_back(std::move(valueDef));
    }
    // Height follows width, so a set bHeight proves that both were read. An empty text ends here.
    if (!bHeight)
        Fail(sourceName, nLine, "the record has no design size");
    return def;
}

// Answers -1 for null and for unknown names; the comparison is case-sensitive.
int CStyleRecordDef::IndexOf(LPCSTR lpszName) const
{
    if (lpszName == nullptr)
        return -1;
    const auto found = m_index.find(std::string_view(lpszName));
    return found != m_index.end() ? found->second : -1;
}

// Every call builds a new list, so a style can change its values without touching the shared
// defaults.
std::vector<StyleValue> CStyleRecordDef::MakeDefaults() const
{
    std::vector<StyleValue> values;
    values.reserve(m_values.size());
    for (const StyleValueDef& def : m_values)
        values.push_back(def.defaultValue);
    return values;
}

const CStyleRecordDef* FindStyleRecordDef(LPCSTR lpszClassName)
{
    // Parsed once; a fault in a shipped text is a build fault, which the
    // tests of the texts catch.
    static std::once_flag once;
    // Kept until the program ends, so styles can hold plain pointers to their definitions.
    static std::map<std::string, std::unique_ptr<CStyleRecordDef>, std::less<>> defs;
    std::call_once(once, [] {
        std::map<std::string, const char*, std::less<>> texts;
        for (int i = 0; i < g_nMorvexStyleSources; ++i)
            texts.emplace(g_MorvexStyleSources[i].pszClassName, g_MorvexStyleSources[i].pszText);
        // A text that takes values of another class parses that one first;
        // a circle finds no record and fails its line.
        std::set<std::string, std::less<>> parsing;
        // Captured by reference, this function calls itself through Parse when it meets a ValuesOf
        // line. A record already finished is answered from defs.
        CStyleRecordDef::Resolver parse = [&](std::string_view className) -> const CStyleRecordDef* {
            if (const auto done = defs.find(className); done != defs.end())
                return done->second.get();
            const auto text = texts.find(className);
            // A name enters the set before its text is parsed. If A takes from B and B from A, the
            // second request for A finds the name there, gets null, and the ValuesOf line in B
            // fails.
            if (text == texts.end() || !parsing.emplace(className).second)
                return nullptr;
            auto def = std::make_unique<CStyleRecordDef>(CStyleRecordDef::Parse(text->second, text->first, parse));
            // Added only after a complete parse, so defs holds no half-read record.
            return defs.emplace(text->first, std::move(def)).first->second.get();
        };
        for (const auto& [className, text] : texts)
            parse(className);
    });
    if (lpszClassName == nullptr)
        return nullptr;
    const auto it = defs.find(lpszClassName);
    return it != defs.end() ? it->second.get() : nullptr;
}

bool StyleValuesEqual(const StyleValue& a, const StyleValue& b)
{
    // Past this check both sides hold the same kind, so the std::get calls on b cannot throw.
    if (a.index() != b.index())
        return false;
    if (const auto* pA = std::get_if<CColorGradient>(&a))
        return GradientsEqual(*pA, std::get<CColorGradient>(b));
    // Compares all bytes, including those after the end of the face name.
    if (const auto* pA = std::get_if<LOGFONT>(&a))
        return std::memcmp(pA, &std::get<LOGFONT>(b), sizeof(LOGFONT)) == 0;
    // Compares bits rather than numbers: 0.0 and -0.0 differ, while a NaN equals another with the
    // same bits.
    if (const auto* pA = std::get_if<float>(&a))
        return std::memcmp(pA, &std::get<float>(b), sizeof(float)) == 0;
    return std::get<std::int32_t>(a) == std::get<std::int32_t>(b);
}

// --- The stored form ---------------------------------------------------------

void WriteStoredRecord(CArchive& ar, UINT uMarker, const std::function<void(CArchive&)>& fnBody)
{
    // The body is built in memory first because its length has to be written before it.
    CByteArray body;
    StoreArchiveBytes(body, fnBody);
    ar << uMarker << kStoredRecordVersion << static_cast<UINT>(body.GetSize());
    if (body.GetSize() > 0)
        ar.Write(body.GetData(), static_cast<UINT>(body.GetSize()));
}

// Takes one framed record out of the archive. On success the archive stands right behind the
// record, even if the body holds more values than the caller knows.
void ReadStoredRecord(CArchive& ar, UINT uMarker, CByteArray& body)
{
    UINT uRead = 0;
    WORD wVersion = 0;
    UINT uLength = 0;
    ar >> uRead >> wVersion >> uLength;
    // Any version other than 0 is accepted; differences in content show up later as a shorter or
    // longer body.
    if (uRead != uMarker || wVersion == 0)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    try {
        // Checked before the buffer is sized, so a damaged length cannot ask for a huge
        // allocation. The error is reissued as badSchema, and callers see one cause for a damaged
        // record.
        ar.CheckAvailable(uLength);
    } catch (CArchiveException* e) {
        e->Delete();
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    }
    body.SetSize(static_cast<INT_PTR>(uLength));
    if (uLength > 0 && ar.Read(body.GetData(), uLength) != uLength)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
}

// Writes the design size and then the bare values in definition order. ReadStyleBody must take the
// same kinds in the same order, so a change here needs its counterpart there.
void WriteStyleBody(CArchive& ar, const StyleRecordData& data)
{
    ar << static_cast<int>(data.nDesignWidth) << static_cast<int>(data.nDesignHeight);
    for (const StyleValue& value : data.values) {
        if (const auto* pInt = std::get_if<std::int32_t>(&value)) {
            ar << static_cast<int>(*pInt);
        } else if (const auto* pFloat = std::get_if<float>(&value)) {
            ar << *pFloat;
        } else if (const auto* pGradient = std::get_if<CColorGradient>(&value)) {
            // Serialize is not const because it also loads; with a storing archive it is used for
            // writing here.
            const_cast<CColorGradient&>(*pGradient).Serialize(ar);
        } else {
            ar.Write(&std::get<LOGFONT>(value), static_cast<UINT>(kFontBytes));
        }
    }
}

StyleBodyRead ReadStyleBody(const CByteArray& body, const CStyleRecordDef& def, StyleRecordData& data)
{
    const auto nSize = static_cast<ULONGLONG>(body.GetSize());
    // The two design sizes take 8 bytes and must be there.
    if (nSize < 8)
        return StyleBodyRead::Damaged;
    // Works on a copy, so damage found halfway leaves data unchanged. The copy also supplies the
    // values a short body does not contain; a list of the wrong length is first replaced by the
    // defaults.
    StyleRecordData read = data;
    if (read.values.size() != def.GetValues().size())
        read.values = def.MakeDefaults();
    StyleBodyRead result = StyleBodyRead::Complete;
    try {
        LoadArchiveBytes(body, [&](CArchive& ar) {
            int nWidth = 0, nHeight = 0;
            ar >> nWidth >> nHeight;
            read.nDesignWidth = nWidth;
            read.nDesignHeight = nHeight;
            ULONGLONG nOffset = 8;
            for (size_t i = 0; i < def.GetValues().size(); ++i) {
                // An end exactly between two values is a shorter record, and the remaining values
                // stay as they are. With an int followed by a gradient, a body of 12 bytes is
                // Short, but one of 13 is Damaged because the gradient has begun and is cut off.
                if (nOffset == nSize) {
                    result = StyleBodyRead::Short;
                    return;
                }
                // nOffset follows the archive by hand and must grow by the bytes each case reads,
                // or the later size checks would look at the wrong place.
                const ULONGLONG nLeft = nSize - nOffset;
                StyleValue& value = read.values[i];
                switch (def.GetValues()[i].kind) {
                case StyleValueKind::Int: {
                    if (nLeft < 4)
                        AfxThrowArchiveException(CArchiveException::badSchema);
                    int n = 0;
                    ar >> n;
                    value = static_cast<std::int32_t>(n);
                    nOffset += 4;
                    break;
                }
                case StyleValueKind::Float: {
                    if (nLeft < 4)
                        AfxThrowArchiveException(CArchiveException::badSchema);
                    float f = 0.0f;
                    ar >> f;
                    value = f;
                    nOffset += 4;
                    break;
                }
                case StyleValueKind::Gradient: {
                    if (nLeft < kGradientHeadBytes)
                        AfxThrowArchiveException(CArchiveException::badSchema);
                    // Type and stop count are looked up in the bytes before the archive reads
                    // them, so Serialize does not start on a count the body cannot hold.
                    const std::int32_t nStops = ReadInt32At(body, nOffset + 12);
                    const int nType = ReadInt32At(body, nOffset);
                    // The sum is done in 64 bits, where even the largest stop count cannot
                    // overflow. With 40 bytes left, 3 stops fit exactly (16 + 24) and 4 are
                    // refused.
                    if (nStops < 0 || nType < CColorGradient::typeSolid || nType > CColorGradient::typeRadial ||
                        kGradientHeadBytes + static_cast<ULONGLONG>(nStops) * kGradientStopBytes > nLeft)
                        AfxThrowArchiveException(CArchiveException::badSchema);
                    CColorGradient gradient;
                    gradient.Serialize(ar);
                    value = gradient;
                    // Uses the stored stop count, not that of the loaded gradient, since the
                    // offset has to follow the bytes.
                    nOffset += kGradientHeadBytes + static_cast<ULONGLONG>(nStops) * kGradientStopBytes;
                    break;
                }
                case StyleValueKind::Font: {
                    if (nLeft < kFontBytes)
                        AfxThrowArchiveException(CArchiveException::badSchema);
                    LOGFONT font{};
                    ar.Read(&font, static_cast<UINT>(kFontBytes));
                    // The stored bytes may fill the face name completely, so the terminator is set
                    // by force.
                    font.lfFaceName[LF_FACESIZE - 1] = '\0';
                    value = font;
                    nOffset += kFontBytes;
                    break;
                }
                }
            }
            // Extra bytes behind the last known value are ignored and merely reported as Long.
            if (nOffset < nSize)
                result = StyleBodyRead::Long;
        });
    } catch (CArchiveException* e) {
        e->Delete();
        return StyleBodyRead::Damaged;
    }
    // Zero is let through, unlike in the authored text; HasUsableAspectRatio deals with such a
    // size.
    if (read.nDesignWidth < 0 || read.nDesignHeight < 0)
        return StyleBodyRead::Damaged;
    // The single place where the caller's data changes, reached after all checks have passed.
    data = std::move(read);
    return result;
}
